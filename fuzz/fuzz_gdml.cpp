// GDML files through the whole read (materials, solids, volumes, placements, the summary). The input is a
// small set of files separated by lines "@@": the chosen file (entree.gdml), then g1.gdml,
// g2.gdml and so on up to g9.gdml, which its "file" elements and entities may include.
#include "exchange/gdml/CGdmlImport.h"
#include "fuzz/EnvironnementFuzz.h"
#include "model/CListeMateriaux.h"
#include "model/CComposant.h"
#include "physics_data/CTableElements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    static CTableElements* table = [] {
        auto* t = new CTableElements();
        t->Remplir();
        return t;
    }();
    static const std::vector<std::string> noms = [] {
        std::vector<std::string> n{"entree.gdml"};
        for (int i = 1; i < 10; ++i) n.push_back("g" + std::to_string(i) + ".gdml");
        return n;
    }();
    const std::string chemin = fuzz::EcrireFichiers(donnees, taille, "gdml", noms) + "/entree.gdml";
    CListeMateriaux liste;
    liste.tableElements = table;
    CGdmlImport lecteur;
    lecteur.m_materiaux = &liste;
    lecteur.m_tableElements = table;
    // Bounds lowered to keep each input quick; the refusals are reached all the same.
    lecteur.m_fichiersMax = 64;
    lecteur.m_octetsMax = 8 << 20;
    try {
        lecteur.Lire(chemin);
    } catch (const ErreurEvaluation&) {
        return 0;
    }
    lecteur.Resume();
    return 0;
}
