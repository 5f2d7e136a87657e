// Writes the installation's models of one box around a detector through the program's own model
// writer, so that the files are always of the current format:
//   testg4   the validation bench's "TestG4.ray": a full aluminium box of 100 mm named
//            "Boîte Détecteur" in its element, a detector at its centre; the element and the
//            detector are selected for the adjoint Monte Carlo run;
//   exemple  the example model of a first analysis: a detector at the centre of a 100 mm
//            aluminium box whose walls are 2 mm thick;
//   entree   that model as the example entry of the component database.
//
// The example model names its curve relative to its own folder, never by the build tree's path.
//
// Usage: gen_modeles_boite testg4|exemple|entree <output .ray>
#include "app/COrvaneDoc.h"
#include "model/CComposant.h"
#include "model_tools/BaseComposants.h"
#include "platform/Ressources.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <memory>

int main(int argc, char** argv) {
    const bool testg4 = argc == 3 && std::strcmp(argv[1], "testg4") == 0;
    const bool entree = argc == 3 && std::strcmp(argv[1], "entree") == 0;
    if (argc != 3 || (!testg4 && !entree && std::strcmp(argv[1], "exemple") != 0)) {
        std::fprintf(stderr, "usage: gen_modeles_boite testg4|exemple|entree <output .ray>\n");
        return 2;
    }
    // The default names of the groups and of the root come from the language library, as in
    // the program: without it they would be written empty.
    if (!ChargerLangueCode(LANGUE_ANGLAIS)) {
        std::fprintf(stderr, "gen_modeles_boite: no English language file in the installation\n");
        return 1;
    }
    COrvaneDoc d(true);
    if (!d.OnNewDocument()) return 1;
    // The example curve a new document names is named from the model's own folder, as the curve
    // dialog reads a relative name: the model finds it wherever the installation is copied.
    std::string& courbe = d.m_parametresRayTracing.fichierElectron;
    if (!testg4 && !entree && !courbe.empty() && courbe[0] == '/')
        courbe = std::filesystem::path(courbe)
                     .lexically_relative(std::filesystem::absolute(argv[2]).parent_path())
                     .string();
    auto boite = std::make_unique<CComposant>(CComposant::Boite, 0,
                                              testg4 ? "Boîte Détecteur" : "Aluminium box");
    CComposant* b = boite.get();
    boite->dim1 = boite->dim2 = boite->dim3 = 100;
    boite->epaisseur = testg4 ? -1 : 2;  // full, or 2 mm walls
    boite->modeAffichage = CComposant::AffichagePlein;
    ElementArbre item = nullptr;
    d.m_pRacine->AjouterComposant(boite, nullptr, nullptr, item, nullptr, false);
    if (boite != nullptr || b->parent == nullptr) return 1;
    b->SetMateriau(1);
    b->SetDensite(2.7);
    b->SetCouleur(testg4 ? 0x00FF00 : 0xC0C0C0);
    CComposant* element = b->parent;
    element->nom = testg4 ? "Element Aluminium" : "Shield";
    auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, "Detector 1");
    CComposant* det = detecteur.get();
    b->AjouterComposant(detecteur, nullptr, nullptr, item, nullptr, false);
    if (detecteur != nullptr) return 1;
    det->SetPosition(0, 0, 0);
    element->selectionMCInverse = testg4;
    det->selectionMCInverse = testg4;
    if (!entree) return d.OnSaveDocument(argv[2]) ? 0 : 1;
    d.m_pRacine->nom = "Shielded detector";
    std::string erreur;
    if (!EcrireEntree(d, *d.m_pRacine, argv[2], erreur)) {
        std::fprintf(stderr, "gen_modeles_boite: %s\n", erreur.c_str());
        return 1;
    }
    return 0;
}
