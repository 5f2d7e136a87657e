// Replays kept fuzz inputs through a target's entry point, once each, in the ordinary build:
// a crash or a sanitizer report fails the run. Arguments: files or folders of inputs.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Fichiers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <input file or folder>...\n", argv[0]);
        return 2;
    }
    int rejoues = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::string> fichiers;
        if (DossierExiste(argv[i])) {
            for (const std::string& nom : ListerDossier(argv[i]))
                fichiers.push_back(std::string(argv[i]) + "/" + nom);
        } else {
            fichiers.push_back(argv[i]);
        }
        for (const std::string& f : fichiers) {
            std::vector<uint8_t> octets;
            if (!LireFichier(f, octets)) {
                std::fprintf(stderr, "%s: cannot read %s\n", argv[0], f.c_str());
                return 1;
            }
            static const uint8_t vide = 0;
            LLVMFuzzerTestOneInput(octets.empty() ? &vide : octets.data(), octets.size());
            ++rejoues;
        }
    }
    std::printf("%d inputs replayed\n", rejoues);
    // A corpus that lost its files would otherwise pass.
    return rejoues > 0 ? 0 : 1;
}
