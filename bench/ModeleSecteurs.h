// The models of the sector-analysis benchmarks (one sphere, a thousand elements of mixed kinds
// with hollows and voids), their materials, an exponential curve and a result folder; shared by
// the benchmarks that run other walks over the same models.
#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "sector_analysis/ParametresSecteurs.h"
#include "sector_analysis/OutilsSecteurs.h"

namespace banc_secteurs {

struct Document : VDocumentModele {
    uint64_t GetCompteurModifications() const override { return 1; }
};

struct CourbeExponentielle : VCourbeSecteur {
    double GetDose(double t, bool&, int&) const override { return 100.0 * std::exp(-t / 5.0); }
    bool EstChargee() const override { return true; }
};

struct ModeleSecteurs {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CComposant* region = nullptr;
    CListeMateriaux materiaux;
    Document document;
    CourbeExponentielle courbe;
    bool raffinement = false;
    std::string dossier;

    explicit ModeleSecteurs(const char* nom) {
        static const bool langue =
            ChargerLangue(DossierInstallation() + "Lang/" + NomFichierLangue(LANGUE_ANGLAIS));
        (void)langue;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
        CMateriau vide, alu;
        vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
        alu.nom = "Aluminium", alu.densite = 2.7, alu.numero = 1;
        materiaux.Ajouter(vide);
        materiaux.Ajouter(alu);
        const char* base = std::getenv("TMPDIR");
        dossier = std::string(base ? base : "/tmp") + "/vostrel_bench_secteurs_" + nom;
        CreerDossiers(dossier);
    }
    static std::unique_ptr<CComposant> Feuille(int kind, double d1, double d2 = 0, double d3 = 0,
                                               double d4 = 0, double t = 0) {
        auto c = std::make_unique<CComposant>(kind, 0, "f");
        c->dim1 = d1, c->dim2 = d2, c->dim3 = d3, c->dim4 = d4, c->epaisseur = t;
        c->densite = 2.7;
        c->materiau = 1;
        return c;
    }
    void Element(std::unique_ptr<CComposant> corps, const CDPoint& p,
                 std::unique_ptr<CComposant> vide = nullptr) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        e->InsererTransformation(
            0, CTransformation(CTransformation::Translation, p.x, p.y, p.z, 0, 0, 0, 0));
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        el->InsererEnfant(0, corps);
        if (vide) {
            vide->densite = 0, vide->materiau = 0;
            el->InsererEnfant(1, vide);
        }
        el->indexEnfantPrincipal = 0;
    }
    ParametresSecteurs Parametres(int nTheta, int nPhi, const CDPoint& detecteur) {
        racine->MettreAJourMatrices();
        ParametresSecteurs p;
        p.document = &document;
        p.racine = racine.get();
        p.materiaux = &materiaux;
        p.raffinementOctree = &raffinement;
        p.detecteurs.push_back({"d", "d", detecteur});
        p.nTheta = nTheta, p.nPhi = nPhi;
        p.avecElectrons = true, p.courbeTotale = &courbe, p.formatCourbe = 300;
        PreparerCheminsResultats(dossier, "bench", p);
        return p;
    }
};

inline ModeleSecteurs& Sphere() {
    static ModeleSecteurs m("sphere");
    static bool fait = false;
    if (!fait) {
        m.Element(ModeleSecteurs::Feuille(CComposant::Sphere, 10, 0, 0, 0, 2), CDPoint());
        fait = true;
    }
    return m;
}

// n x n x n elements 30 mm apart around the origin, of eight kinds in turn, some hollow, some
// with a void.
inline void RemplirElements(ModeleSecteurs& m, int n) {
    const double c = 15.0 * (n - 1);
    int k = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int l = 0; l < n; ++l, ++k) {
                const CDPoint p(30.0 * i - c, 30.0 * j - c, 30.0 * l - c);
                using F = ModeleSecteurs;
                switch (k % 8) {
                    case 0: m.Element(F::Feuille(CComposant::Boite, 20, 15, 10), p); break;
                    case 1: m.Element(F::Feuille(CComposant::Boite, 20, 20, 20, 0, 2), p); break;
                    case 2: m.Element(F::Feuille(CComposant::Sphere, 10, 0, 0, 0, 1.5), p); break;
                    case 3:
                        m.Element(F::Feuille(CComposant::CylindreZ, 8, 20), p,
                                  F::Feuille(CComposant::Sphere, 3));
                        break;
                    case 4: m.Element(F::Feuille(CComposant::ConeZ, 10, 4, 20, 0, 1), p); break;
                    case 5:
                        m.Element(F::Feuille(CComposant::PortionCylindreZ, 10, 20, 30, 290, 2), p);
                        break;
                    case 6: {
                        auto c = F::Feuille(CComposant::PrismeY, 20, 0, 0, 0, 1);
                        c->coinsPrisme = {CDPoint(-10, 0, -8), CDPoint(10, 0, -8),
                                          CDPoint(0, 0, 10)};
                        c->CalculerTriangleInterieur(1);
                        m.Element(std::move(c), p);
                        break;
                    }
                    default: m.Element(F::Feuille(CComposant::Plan, 20, 20, 0, 0, 3), p); break;
                }
            }
}

inline ModeleSecteurs& MilleElements() {
    static ModeleSecteurs m("mille");
    static bool fait = (RemplirElements(m, 10), true);
    (void)fait;
    return m;
}

// 22 x 22 x 22 = 10,648 elements.
inline ModeleSecteurs& DixMilleElements() {
    static ModeleSecteurs m("dixmille");
    static bool fait = (RemplirElements(m, 22), true);
    (void)fait;
    return m;
}

}  // namespace banc_secteurs
