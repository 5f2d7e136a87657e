#pragma once
// A room built in code for the radiation-protection tests: structure > region (placed by the
// room's rotation) > one element per box, and the document's materials by name.

#include <memory>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"

// The room in a document given.
struct Salle {
    COrvaneDoc& document;
    CComposant* region = nullptr;

    explicit Salle(COrvaneDoc& d, const std::vector<CTransformation>& placement = {})
        : document(d) {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "Salle");
        for (const auto& t : placement) r->InsererTransformation(r->NbTransformations(), t);
        region = document.m_pRacine->InsererEnfant(document.m_pRacine->NbEnfants(), r);
    }
    // A box of centre c and sizes l in its own element.
    CComposant* Boite(const std::string& nom, CDPoint c, CDPoint l, int materiau = 1) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E_" + nom);
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, nom);
        b->dim1 = l.x, b->dim2 = l.y, b->dim3 = l.z;
        b->materiau = materiau, b->densite = 2.3;
        b->InsererTransformation(
            0, CTransformation(CTransformation::Translation, c.x, c.y, c.z, 0, 0, 0, 0));
        CComposant* boite = el->InsererEnfant(0, b);
        el->indexEnfantPrincipal = 0;
        return boite;
    }
    // Six walls of thickness t around the cavity |x|, |y|, |z| < a, without overlaps.
    void Cube(double a, double t, int materiau = 1) {
        const double L = 2 * a + 2 * t, m = a + t / 2;
        Boite("MurX+", {m, 0, 0}, {t, L, L}, materiau);
        Boite("MurX-", {-m, 0, 0}, {t, L, L}, materiau);
        Boite("MurY+", {0, m, 0}, {2 * a, t, L}, materiau);
        Boite("MurY-", {0, -m, 0}, {2 * a, t, L}, materiau);
        Boite("Plafond", {0, 0, m}, {2 * a, 2 * a, t}, materiau);
        Boite("Sol", {0, 0, -m}, {2 * a, 2 * a, t}, materiau);
    }
    // Adds a one-element material of that name to the document's list; answers its number (the
    // one asked unless the list already holds it).
    int Materiau(const std::string& nom, int numero) {
        if (!document.m_pMateriaux) document.m_pMateriaux = std::make_unique<CListeMateriaux>();
        CMateriau m;
        m.nom = nom;
        m.densite = 1.0 + numero;
        m.numero = numero;
        m.listeZ = {numero + 1};
        m.fractionsMassiques = {1.0};
        if (!document.m_pMateriaux->Ajouter(m)) return -1;
        return document.m_pMateriaux->materiaux.back().numero;
    }
};

// A room in a document of its own.
struct DocumentPiece {
    COrvaneDoc doc;
};
struct Piece : DocumentPiece, Salle {
    explicit Piece(const std::vector<CTransformation>& placement = {})
        : Salle(DocumentPiece::doc, placement) {}
};
