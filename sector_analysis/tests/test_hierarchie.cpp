// The boxes' hierarchy against the flat tree walk: on random models (every primitive kind,
// placed, rotated, scaled, hollow, with voids, elements nested in groups, elements without a
// box, damaged boxes) every random ray gets the same hit list, hit for hit and in the same order, and every
// classified point the same answer; sector runs write the same files either way.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "foundation/CTransformation.h"
#include "model/CListeMateriaux.h"
#include "ray_query/CBvhBoites.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "ray_query/CTireRayon.h"
#include "sector_analysis/tests/BancSecteurs.h"
#include "ray_query/tests/OutilsRayons.h"

using essai::Feuille;
using essai::Loin;

namespace {

struct Compteur : VDocumentModele {
    uint64_t n = 1;
    uint64_t GetCompteurModifications() const override { return n; }
};

struct Modele {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CListeMateriaux materiaux;
    std::mt19937 g;

    explicit Modele(unsigned graine) : g(graine) {
        CMateriau vide, alu;
        vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
        alu.nom = "Aluminium", alu.densite = 2.7, alu.numero = 1;
        materiaux.Ajouter(vide);
        materiaux.Ajouter(alu);
        Remplir(racine.get(), 0);
    }
    double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }
    int I(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); }

    std::unique_ptr<CComposant> Primitive(double t) {
        switch (I(8)) {
            case 0: return Feuille(CComposant::Boite, U(2, 12), U(2, 12), U(2, 12), 0, t);
            case 1: return Feuille(CComposant::Plan, U(4, 12), U(4, 12), 0, 0, U(0.5, 2));
            case 2: return Feuille(CComposant::Sphere, U(2, 6), 0, 0, 0, t);
            case 3: return Feuille(CComposant::CylindreX + I(3), U(1, 5), U(3, 12), 0, 0, t);
            case 4: return Feuille(CComposant::ConeX + I(3), U(2, 5), U(0.5, 2), U(3, 10), 0, t);
            case 5:
                return Feuille(CComposant::PortionCylindreX + I(3), U(2, 5), U(3, 10), U(0, 90),
                               U(120, 300), 0);
            case 6:
                return essai::Prisme(CComposant::PrismeX + I(3), U(3, 10), CDPoint(0, 0, 0),
                                     CDPoint(6, 0, 0), CDPoint(2, 5, 0), t);
            default: return Feuille(CComposant::Boite, U(1, 3), U(1, 3), U(1, 3), 0, 0);
        }
    }
    void Placer(CComposant* c, double etendue) {
        int i = 0;
        c->InsererTransformation(
            i++, CTransformation(CTransformation::Translation, U(-etendue, etendue),
                                 U(-etendue, etendue), U(-etendue, etendue), 0, 0, 0, 0));
        if (I(3) == 0)
            c->InsererTransformation(i++, CTransformation(CTransformation::Rotation, U(-1, 1),
                                                          U(-1, 1), 1, 0, 0, 0, U(0, 360)));
        if (I(5) == 0)
            c->InsererTransformation(i++, CTransformation(CTransformation::Homothetie, U(0.5, 2),
                                                          U(0.5, 2), U(0.5, 2), 0, 0, 0, 0));
    }
    void Remplir(CComposant* parent, int niveau) {
        const int n = niveau == 0 ? 40 : 2 + I(5);
        for (int k = 0; k < n; ++k) {
            if (niveau < 2 && I(4) == 0) {
                auto gr = std::make_unique<CComposant>(
                    niveau == 0 ? CComposant::Region : CComposant::Groupe, 0, "G");
                CComposant* p = parent->InsererEnfant(parent->NbEnfants(), gr);
                Placer(p, 10);
                Remplir(p, niveau + 1);
                continue;
            }
            auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
            CComposant* el = parent->InsererEnfant(parent->NbEnfants(), e);
            Placer(el, 25);
            const double t = I(3) == 0 ? U(0.3, 1) : 0;
            auto corps = Primitive(t);
            el->InsererEnfant(0, corps);
            const int cas = I(10);
            if (cas < 3) {  // a void child
                auto v = Primitive(0);
                v->densite = 0;
                v->materiau = 0;
                el->InsererEnfant(1, v);
            } else if (cas == 3) {  // two solids: no box, entered by every ray
                auto second = Primitive(0);
                el->InsererEnfant(1, second);
            }
        }
    }
};

bool MemesImpacts(const CListeIntersections& a, const CListeIntersections& b) {
    if (a.GetNombre() != b.GetNombre()) return false;
    for (int i = 0; i < a.GetNombre(); ++i) {
        const CIntersection& x = *a.GetIntersection(i);
        const CIntersection& y = *b.GetIntersection(i);
        if (!(x.point == y.point) || x.distance != y.distance || x.cote != y.cote ||
            x.surface != y.surface || x.composant != y.composant || x.normale.x != y.normale.x ||
            x.normale.y != y.normale.y || x.normale.z != y.normale.z)
            return false;
    }
    return true;
}

// The same queries through the hierarchy (avec) and by the flat walk (sans).
struct Tireurs {
    CTireRayon avec, sans;
    Tireurs(Modele& m, CBoitesEnglobantes& boites) {
        for (CTireRayon* t : {&avec, &sans}) {
            t->racine = m.racine.get();
            t->materiaux = &m.materiaux;
            t->boites = &boites;
        }
        sans.hierarchie = false;
    }
    void Collecter(const CDPoint& o, const CDPoint& f, bool garderProches) {
        for (CTireRayon* t : {&avec, &sans}) {
            t->PreparerRayon(o, f);
            t->resultat.Vider();
            t->CollecterIntersections(t->racine, o, f, garderProches);
        }
    }
};

TEST(Hierarchie, MemesImpactsQueLeParcoursPlat) {
    int rayonsTouches = 0, horsHierarchie = 0;
    for (unsigned graine = 1; graine <= 12; ++graine) {
        Modele m(graine);
        Compteur doc;
        CBoitesEnglobantes boites;
        boites.document = &doc;
        ASSERT_TRUE(boites.MettreAJour(m.racine.get(), false));
        if (graine % 3 == 0) {
            // Boxes of a damaged model: endless, and not a number.
            const double nan = std::nan("");
            boites.Hierarchie(m.racine.get())->GetElement(0)->boiteMin =
                CDPoint(-1e300, -1e300, -1e300);
            boites.Hierarchie(m.racine.get())->GetElement(0)->boiteMax =
                CDPoint(1e300, 1e300, 1e300);
            boites.Hierarchie(m.racine.get())->GetElement(1)->boiteMin = CDPoint(nan, 0, 0);
            boites.Hierarchie(m.racine.get())->GetElement(1)->boiteMax = CDPoint(nan, 1, 1);
            boites.ConstruireHierarchie(m.racine.get());
        }
        const CBvhBoites* h = boites.Hierarchie(m.racine.get());
        ASSERT_NE(h, nullptr);
        ASSERT_GT(h->GetNombreElements(), 1);
        for (int i = 0; i < h->GetNombreElements(); ++i)
            horsHierarchie += CBvhBoites::BoiteConnue(*h->GetElement(i)) ? 0 : 1;

        Tireurs t(m, boites);
        CTireRayon &avec = t.avec, &sans = t.sans;
        for (int r = 0; r < 400; ++r) {
            // Origins inside and outside the model, some on an axis-aligned direction.
            const double e = r % 2 ? 30 : 90;
            const CDPoint o(m.U(-e, e), m.U(-e, e), m.U(-e, e));
            CDPoint u(m.U(-1, 1), m.U(-1, 1), m.U(-1, 1));
            if (r % 17 == 0) u = CDPoint(0, 0, r % 2 ? 1 : -1);
            const CDPoint f = Loin(o, u);
            t.Collecter(o, f, r % 3 == 0);
            ASSERT_TRUE(MemesImpacts(avec.resultat, sans.resultat))
                << "model " << graine << " ray " << r;
            rayonsTouches += sans.resultat.GetNombre() > 0;

            const Vecteur d(u.x, u.y, u.z);
            const CIntersection a = avec.ClasserPoint(o, d), b = sans.ClasserPoint(o, d);
            ASSERT_TRUE(a.point == b.point && a.distance == b.distance &&
                        a.composant == b.composant && a.materiau == b.materiau)
                << "model " << graine << " ray " << r;
        }
    }
    // The rays did cross matter, and elements without a box were among the models.
    EXPECT_GT(rayonsTouches, 500);
    EXPECT_GT(horsHierarchie, 0);
}

// The boxes of m bound to doc and brought up to date: their hierarchy (null on failure).
const CBvhBoites* MettreAJour(Modele& m, Compteur& doc, CBoitesEnglobantes& boites) {
    boites.document = &doc;
    if (!boites.MettreAJour(m.racine.get(), false)) return nullptr;
    return boites.Hierarchie(m.racine.get());
}

// Random rays from within etendue of the centre: the hierarchy's hits are the flat walk's.
void ComparerRayons(Modele& m, CBoitesEnglobantes& boites, double etendue, int rayons) {
    Tireurs t(m, boites);
    int touches = 0;
    for (int r = 0; r < rayons; ++r) {
        const CDPoint o(m.U(-etendue, etendue), m.U(-etendue, etendue), m.U(-etendue, etendue));
        const CDPoint u(m.U(-1, 1), m.U(-1, 1), m.U(-1, 1));
        t.Collecter(o, Loin(o, u), false);
        ASSERT_TRUE(MemesImpacts(t.avec.resultat, t.sans.resultat)) << "ray " << r;
        touches += t.sans.resultat.GetNombre() > 0;
    }
    EXPECT_GT(touches, rayons / 5);
}

// Shapes and placements changed, then the model's change seen by the box update: the records
// the hierarchy keeps of its elements are made again, and the hits stay those of the flat walk.
TEST(Hierarchie, FormesChangeesPuisMisesAJour) {
    Modele m(4);
    Compteur doc;
    CBoitesEnglobantes boites;
    const CBvhBoites* h = MettreAJour(m, doc, boites);
    ASSERT_NE(h, nullptr);
    for (int i = 0; i < h->GetNombreElements(); ++i) {
        CComposant* e = h->GetElement(i);
        e->GetEnfant(e->indexEnfantPrincipal)->dim1 *= 0.8;
        e->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 0.5, -0.25, 0.75, 0, 0, 0, 0));
    }
    ++doc.n;
    ASSERT_NE(MettreAJour(m, doc, boites), nullptr);
    ComparerRayons(m, boites, 30, 300);
}

// One element's crossings from the record the hierarchy keeps of it are those read from the
// components, for every element of random models (voids, hollows, two solids, CAD-free).
TEST(Hierarchie, ElementParSonNumero) {
    for (unsigned graine : {3u, 8u}) {
        Modele m(graine);
        Compteur doc;
        CBoitesEnglobantes boites;
        const CBvhBoites* h = MettreAJour(m, doc, boites);
        ASSERT_NE(h, nullptr);
        CTireRayon t;
        t.racine = m.racine.get();
        t.materiaux = &m.materiaux;
        t.boites = &boites;
        CListeIntersections parNumero, parComposant;
        int touches = 0;
        for (int r = 0; r < 40; ++r) {
            // Towards the centre of an element's box, in turn.
            const CComposant& cible = *h->GetElement(r % h->GetNombreElements());
            const CDPoint c((cible.boiteMin.x + cible.boiteMax.x) / 2,
                            (cible.boiteMin.y + cible.boiteMax.y) / 2,
                            (cible.boiteMin.z + cible.boiteMax.z) / 2);
            const CDPoint o(m.U(-40, 40), m.U(-40, 40), m.U(-40, 40));
            const CDPoint f = Loin(o, c.Difference(o));
            t.PreparerRayon(o, f);
            for (int k = 0; k < h->GetNombreElements(); ++k) {
                const int n = t.IntersectionsElementNumero(*h, k, o, f, parNumero);
                EXPECT_EQ(n, t.IntersectionsElement(h->GetElement(k), o, f, parComposant));
                ASSERT_TRUE(MemesImpacts(parNumero, parComposant))
                    << "model " << graine << " ray " << r << " element " << k;
                touches += n > 0;
            }
        }
        EXPECT_GT(touches, 20);
    }
}

// The node tests two lanes at a time and four at once answer the same elements, and the hits
// stay those of the flat walk either way.
TEST(Hierarchie, DeuxOuQuatreVoies) {
    const bool avant = CBvhBoites::quatreVoies;
    Modele m(9);
    Compteur doc;
    CBoitesEnglobantes boites;
    const CBvhBoites* h = MettreAJour(m, doc, boites);
    ASSERT_NE(h, nullptr);
    CBvhBoites::quatreVoies = false;
    ComparerRayons(m, boites, 30, 200);
    if (CBvhBoites::QuatreVoiesDisponibles()) {
        std::vector<int32_t> deux, quatre;
        size_t trouves = 0;
        for (int r = 0; r < 300; ++r) {
            const CDPoint o(m.U(-40, 40), m.U(-40, 40), m.U(-40, 40));
            boites.SetRayon(o, Vecteur(m.U(-1, 1), m.U(-1, 1), r % 13 == 0 ? 0.0 : m.U(-1, 1)));
            CBvhBoites::quatreVoies = false;
            h->Collecter(boites, deux);
            CBvhBoites::quatreVoies = true;
            h->Collecter(boites, quatre);
            ASSERT_EQ(deux, quatre) << "ray " << r;
            trouves += quatre.size();
        }
        EXPECT_GT(trouves, 100u);
        ComparerRayons(m, boites, 30, 200);
    }
    CBvhBoites::quatreVoies = avant;
}

// Forty elements at one place (a leaf the splits cannot divide) among others.
TEST(Hierarchie, ElementsSuperposes) {
    Modele m(6);
    CComposant* region = m.racine.get();
    for (int k = 0; k < 40; ++k) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        el->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 5, -3, 2, 0, 0, 0, 0));
        auto corps = Feuille(CComposant::Sphere, 4 + 0.01 * k, 0, 0, 0, k % 2 ? 0.5 : 0);
        el->InsererEnfant(0, corps);
    }
    Compteur doc;
    CBoitesEnglobantes boites;
    ASSERT_NE(MettreAJour(m, doc, boites), nullptr);
    ComparerRayons(m, boites, 20, 300);
}

// A row of small spheres that rays run along: a query answers far more elements than one node
// holds or a ray usually meets, all of them, in the flat walk's order; along the longer row the
// nodes met outnumber the walk's queue, which then goes on depth first.
TEST(Hierarchie, RangeeEntiereRencontree) {
    for (int spheres : {200, 3000}) {
        Modele m(7);
        CComposant* region = m.racine.get();
        for (int k = 0; k < spheres; ++k) {
            auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
            CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
            el->InsererTransformation(
                0, CTransformation(CTransformation::Translation, 60 + 3 * k, 0, 0, 0, 0, 0, 0));
            auto corps = Feuille(CComposant::Sphere, 1, 0, 0, 0, 0);
            el->InsererEnfant(0, corps);
        }
        Compteur doc;
        CBoitesEnglobantes boites;
        ASSERT_NE(MettreAJour(m, doc, boites), nullptr);
        Tireurs t(m, boites);
        int plus = 0;
        for (int r = 0; r < 50; ++r) {
            const CDPoint o(50, m.U(-0.3, 0.3), m.U(-0.3, 0.3));
            const CDPoint u(1, m.U(-1e-4, 1e-4), m.U(-1e-4, 1e-4));
            t.Collecter(o, Loin(o, u), false);
            ASSERT_TRUE(MemesImpacts(t.avec.resultat, t.sans.resultat))
                << spheres << " spheres, ray " << r;
            plus = std::max(plus, t.sans.resultat.GetNombre());
        }
        EXPECT_GE(plus, 2 * spheres) << spheres << " spheres";  // every sphere of the row crossed
    }
}

TEST(Hierarchie, AbandonneeQuandLeModeleChange) {
    Modele m(3);
    Compteur doc;
    CBoitesEnglobantes boites;
    boites.document = &doc;
    ASSERT_TRUE(boites.MettreAJour(m.racine.get(), false));
    EXPECT_NE(boites.Hierarchie(m.racine.get()), nullptr);
    // Another root, a changed document, a fresh box computation: no hierarchy until rebuilt.
    EXPECT_EQ(boites.Hierarchie(m.racine->GetEnfant(0)), nullptr);
    ++doc.n;
    EXPECT_EQ(boites.Hierarchie(m.racine.get()), nullptr);
    ASSERT_TRUE(boites.MettreAJour(m.racine.get(), false));
    EXPECT_NE(boites.Hierarchie(m.racine.get()), nullptr);
    boites.CalculerBoite(CMatrice(), m.racine.get());
    EXPECT_EQ(boites.Hierarchie(m.racine.get()), nullptr);
}

TEST(Hierarchie, ModeleSansElementTrace) {
    CComposant racine(CComposant::Structure, 0, "S");
    auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
    racine.InsererEnfant(0, r);
    Compteur doc;
    CBoitesEnglobantes boites;
    boites.document = &doc;
    ASSERT_TRUE(boites.MettreAJour(&racine, false));
    const CBvhBoites* h = boites.Hierarchie(&racine);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetNombreElements(), 0);
    CTireRayon t;
    t.racine = &racine;
    t.boites = &boites;
    const CDPoint o(0, 0, 0), f = Loin(o, CDPoint(1, 0, 0));
    t.PreparerRayon(o, f);
    t.CollecterIntersections(&racine, o, f, false);
    EXPECT_EQ(t.resultat.GetNombre(), 0);
}

// A run over model m, its detectors on a grid of nTheta x nPhi, one total dose curve.
void Parametrer(ParametresSecteurs& p, Modele& m, Compteur& doc,
                const std::vector<DetecteurSecteur>& detecteurs, int nTheta, int nPhi,
                const VCourbeSecteur& courbe, bool hierarchie) {
    p.document = &doc;
    p.racine = m.racine.get();
    p.materiaux = &m.materiaux;
    p.detecteurs = detecteurs;
    p.nTheta = nTheta;
    p.nPhi = nPhi;
    p.formatCourbe = 300;
    p.avecElectrons = true;
    p.courbeTotale = &courbe;
    p.hierarchie = hierarchie;
}

// Sector runs of every engine find their elements through the hierarchy: on random models the
// result files are the bytes of a run that walks the tree.
TEST(Hierarchie, SectorRunsGiveTheFilesOfTheTreeWalk) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    const CCourbeDose courbe = banc::CourbeExponentielle(100.0, 5.0);
    const CourbeSecteur<CCourbeDose> vue(courbe);
    for (unsigned graine : {2u, 5u, 7u}) {
        Modele m(graine);
        Compteur doc;
        std::vector<DetecteurSecteur> detecteurs;
        for (int k = 0; k < 3; ++k)
            detecteurs.push_back(
                {"D" + std::to_string(k), "D", CDPoint(m.U(-20, 20), m.U(-20, 20), m.U(-20, 20))});
        for (banc::Moteur moteur : banc::kMoteurs) {
            SCOPED_TRACE("model " + std::to_string(graine) + ", engine " + std::to_string(moteur));
            std::vector<std::string> fichiers[2];
            for (bool hierarchie : {false, true}) {
                ParametresSecteurs p;
                Parametrer(p, m, doc, detecteurs, 8, 12, vue, hierarchie);
                ASSERT_TRUE(PreparerCheminsResultats(
                    banc::DossierEssai(hierarchie ? "bvh_avec" : "bvh_sans"), "m", p));
                ASSERT_EQ(banc::LancerSansDialogue(moteur, p), "");
                for (const std::string& c : {p.cheminDose, p.cheminSecteurMM})
                    fichiers[hierarchie].push_back(banc::SansDates(banc::Lire(c)));
            }
            EXPECT_EQ(fichiers[1], fichiers[0]);
        }
    }
}

// The direct method's thickness of every ray through the hierarchy (world matrices and frames
// read from the components and the hierarchy's records) against the tree walk (composed along
// the way), bit for bit: one detector a run, its rays' thicknesses compared.
TEST(Hierarchie, DirectMethodThicknessesKeepTheirBitsThroughTheHierarchy) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    const CCourbeDose courbe = banc::CourbeExponentielle(100.0, 5.0);
    const CourbeSecteur<CCourbeDose> vue(courbe);
    int touches = 0;
    for (unsigned graine : {2u, 4u, 5u, 7u, 11u}) {
        Modele m(graine);
        Compteur doc;
        const DetecteurSecteur d{"D", "D", CDPoint(m.U(-15, 15), m.U(-15, 15), m.U(-15, 15))};
        std::vector<double> epaisseurs[2];
        for (bool hierarchie : {false, true}) {
            CRayTracing e;
            ParametresSecteurs& p = e.parametres;
            Parametrer(p, m, doc, {d}, 24, 36, vue, hierarchie);
            ASSERT_TRUE(PreparerCheminsResultats(
                banc::DossierEssai(hierarchie ? "bvh_direct_avec" : "bvh_direct_sans"), "m", p));
            ASSERT_TRUE(e.LancerCalculSansDialogue(nullptr)) << e.erreur;
            for (int r = 0; r < e.epaisseurs.Dimension(); ++r)
                epaisseurs[hierarchie].push_back(e.epaisseurs.GetValeur(r));
        }
        ASSERT_EQ(epaisseurs[1].size(), size_t(24 * 36));
        ASSERT_EQ(epaisseurs[0].size(), epaisseurs[1].size());
        for (size_t r = 0; r < epaisseurs[0].size(); ++r) {
            ASSERT_EQ(std::memcmp(&epaisseurs[0][r], &epaisseurs[1][r], sizeof(double)), 0)
                << "model " << graine << " ray " << r << ": " << epaisseurs[0][r] << " against "
                << epaisseurs[1][r];
            touches += epaisseurs[0][r] > 0;
        }
    }
    EXPECT_GT(touches, 500);
}

}  // namespace
