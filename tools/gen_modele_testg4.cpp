// Writes "TestG4.ray" of the validation bench through the program's own model writer, so that
// the file is always of the current format: one aluminium box of 100 mm named "Boîte Détecteur"
// in its element, and a detector at its centre; the element and the detector are selected for
// the adjoint Monte Carlo run.
//
// Usage: gen_modele_testg4 <output file>
#include "app/COrvaneDoc.h"
#include "model/CComposant.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_modele_testg4 <output .ray>\n");
        return 2;
    }
    COrvaneDoc d(true);
    if (!d.OnNewDocument())
        return 1;
    auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Boîte Détecteur");
    CComposant* b = boite.get();
    boite->dim1 = boite->dim2 = boite->dim3 = 100;
    boite->epaisseur = -1;
    boite->modeAffichage = CComposant::AffichagePlein;
    ElementArbre item = nullptr;
    d.m_pRacine->AjouterComposant(boite, nullptr, nullptr, item, nullptr, false);
    if (boite != nullptr || b->parent == nullptr)
        return 1;
    b->SetMateriau(1);
    b->SetDensite(2.7);
    b->SetCouleur(0x00FF00);
    CComposant* element = b->parent;
    element->nom = "Element Aluminium";
    auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, "Detector 1");
    CComposant* det = detecteur.get();
    b->AjouterComposant(detecteur, nullptr, nullptr, item, nullptr, false);
    if (detecteur != nullptr)
        return 1;
    det->SetPosition(0, 0, 0);
    element->selectionMCInverse = true;
    det->selectionMCInverse = true;
    return d.OnSaveDocument(argv[1]) ? 0 : 1;
}
