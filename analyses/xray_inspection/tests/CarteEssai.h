#pragma once
// A board built in code for the X-ray inspection tests: a document whose materials are a
// vacuum world (0), silicon (1), aluminium (2) and gallium arsenide (3), and a region of
// elements holding one box each.

#include <memory>
#include <string>

#include "app/COrvaneDoc.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/tests/OutilsMateriaux.h"

struct CarteRayonX {
    enum { MONDE = 0, SILICIUM = 1, ALUMINIUM = 2, ARSENIURE = 3 };
    COrvaneDoc doc;
    CComposant* region = nullptr;

    // nouveau: the document is first made a new model, as File New does (window tests).
    explicit CarteRayonX(bool nouveau = false) {
        if (nouveau) doc.OnNewDocument();
        doc.ConstruireTables();
        doc.m_pMateriaux = std::make_unique<CListeMateriaux>();
        doc.m_pMateriaux->tableElements = doc.m_pTableElements.get();
        auto ajouter = [&](CMateriau m, int numero) {
            m.numero = numero;
            m.tableElements = doc.m_pTableElements.get();
            m.LierElements();
            m.CalculerGrandeurs();
            doc.m_pMateriaux->Ajouter(m);
        };
        ajouter(Materiau("monde", 0.0, {{7, 1.0}}, 103), MONDE);
        ajouter(Materiau("Si", 2.33, {{14, 1.0}}), SILICIUM);
        ajouter(Materiau("Al", 2.699, {{13, 1.0}}), ALUMINIUM);
        ajouter(Materiau("GaAs", 5.32, {{31, 0.482}, {33, 0.518}}), ARSENIURE);
        doc.m_nMateriauMonde = MONDE;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "Carte");
        region = doc.m_pRacine->InsererEnfant(doc.m_pRacine->NbEnfants(), r);
        doc.m_bModelePret = 1;
    }

    static double Densite(int materiau) {
        return materiau == SILICIUM    ? 2.33
               : materiau == ALUMINIUM ? 2.699
               : materiau == ARSENIURE ? 5.32
                                       : 0.0;
    }

    // An element holding one box of the material, centred at c with sizes l (mm).
    CComposant* Boite(const std::string& nom, int materiau, CDPoint c, CDPoint l,
                      CComposant* parent = nullptr) {
        CComposant* p = parent != nullptr ? parent : region;
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        CComposant* el = p->InsererEnfant(p->NbEnfants(), e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, nom + "_b");
        b->dim1 = l.x, b->dim2 = l.y, b->dim3 = l.z;
        b->materiau = materiau, b->densite = Densite(materiau);
        b->InsererTransformation(
            0, CTransformation(CTransformation::Translation, c.x, c.y, c.z, 0, 0, 0, 0));
        el->densite = b->densite;
        el->InsererEnfant(0, b);
        el->indexEnfantPrincipal = 0;
        doc.m_pRacine->MettreAJourMatrices();
        return el;
    }
};
