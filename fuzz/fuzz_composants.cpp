// Component records of every layout: the first byte picks the version the records are read as.
#include "fuzz/EnvironnementFuzz.h"
#include "model/CComposant.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    if (taille < 1) return 0;
    static const int32_t versions[] = {0x1000100, 0x1000101, 0x1010000,
                                       0x1020000, 0x1020300, 0x1030000,
                                       0x1030500, 0x1030600, CComposant::VersionArchive};
    const int32_t version = versions[donnees[0] % (sizeof versions / sizeof versions[0])];
    CArchive ar(std::vector<uint8_t>(donnees + 1, donnees + taille));
    CComposant c(0, 0, std::string());
    try {
        c.LireArbre(ar, version);
    } catch (const ArchiveErreur&) {}
    return 0;
}
