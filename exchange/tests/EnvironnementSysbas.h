// The SYSBAS importer run as the command runs it, on a scratch document of a sandboxed
// installation (the English texts and the generated reference material file), with the world
// matrices of the model brought up to date afterwards.
#pragma once

#include "app/tests/EnvironnementTest.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "exchange/sysbas/CDecodageSYSBAS.h"
#include "model/CComposant.h"
#include "model/CInformation.h"

class SysbasTest : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        InstallerTableMateriaux();
    }

    struct Import {
        std::unique_ptr<COrvaneDoc> document;
        std::unique_ptr<CDecodageSYSBAS> importeur;
        bool lu = false;
        CComposant* Racine() const { return document->m_pRacine; }
    };

    static std::string Donnee(const std::string& nom) {
        return std::string(VOSTREL_TEST_DATA) + "/sysbas/" + nom;
    }

    // Reads a file as the command does; the world matrices are then up to date.
    Import LireChemin(const std::string& chemin, std::function<bool()> arret = {}) {
        Import r;
        r.document = std::make_unique<COrvaneDoc>(true);
        r.importeur = std::make_unique<CDecodageSYSBAS>();
        r.importeur->document = r.document.get();
        EXPECT_TRUE(r.importeur->InitialiserMotsCles());
        CComposant* racine = r.document->m_pRacine;
        racine->type = CComposant::Structure;
        racine->nom = "SYSBAS MODEL";
        r.document->InitialiserMateriauxDefaut();
        r.importeur->racine = racine;
        r.importeur->cheminFichier = chemin;
        r.importeur->arret = std::move(arret);
        r.lu = r.importeur->Decoder();
        racine->MettreAJourMatrices();
        return r;
    }

    Import Lire(const std::string& contenu, std::function<bool()> arret = {}) {
        const std::string chemin = courant + "essai.sysbas";
        std::ofstream(chemin, std::ios::binary) << contenu;
        return LireChemin(chemin, std::move(arret));
    }

    // The leaves of the tree in order.
    static void Feuilles(CComposant* c, std::vector<CComposant*>& sortie) {
        if (c->EstFeuille()) sortie.push_back(c);
        for (auto& e : c->enfants) Feuilles(e.get(), sortie);
    }
    static std::vector<CComposant*> Feuilles(CComposant* c) {
        std::vector<CComposant*> f;
        Feuilles(c, f);
        return f;
    }
    static void Elements(CComposant* c, std::vector<CComposant*>& sortie) {
        if (c->type == CComposant::Element) sortie.push_back(c);
        for (auto& e : c->enfants) Elements(e.get(), sortie);
    }

    // The primitive's position: the translation part of its own records.
    static CDPoint Position(const CComposant* c) {
        const CMatrice m = CInformation::ComposerMatrice(CMatrice(), c);
        return CDPoint(m(0, 3), m(1, 3), m(2, 3));
    }
    // A point of a leaf's own frame in world coordinates.
    static CDPoint Monde(const CComposant* c, const CDPoint& p) {
        return c->matrice.Transformer(p);
    }

    static double Distance(const CDPoint& a, const CDPoint& b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                         (a.z - b.z) * (a.z - b.z));
    }
};

#define EXPECT_POINT_NEAR(a, b, tol)        \
    do {                                    \
        const CDPoint pa_ = (a), pb_ = (b); \
        EXPECT_NEAR(pa_.x, pb_.x, tol);     \
        EXPECT_NEAR(pa_.y, pb_.y, tol);     \
        EXPECT_NEAR(pa_.z, pb_.z, tol);     \
    } while (0)
