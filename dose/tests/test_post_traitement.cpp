// Post-processing of a sector block: the colour of a thickness, the thickness extremes, the
// percentage search against a brute-force scan, the sphere facets and the total dose against
// the one the sector-analysis engine wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "dose/CSecteurData.h"
#include "dose/CSecteurMappingBox.h"
#include "dose/PostTraitementSecteurs.h"
#include "sector_analysis/tests/BancSecteurs.h"

namespace {

using essai::Feuille;

// A block of nTheta x nPhi sectors on the reader's grid with the given thicknesses.
CSecteurData Bloc(int nTheta, int nPhi, const std::vector<double>& t) {
    CSecteurData d;
    d.nTheta = nTheta;
    d.nPhi = nPhi;
    d.pasCosinus = 2.0 / nTheta;
    d.pasAzimut = 2 * M_PI / nPhi;
    for (int i = 0; i < nTheta; ++i)
        for (int j = 0; j < nPhi; ++j)
            d.AjouterSecteur(std::acos(1 - (i + 0.5) * 2 / nTheta), (j + 0.5) * 2 * M_PI / nPhi,
                             t[static_cast<size_t>(i * nPhi + j)]);
    return d;
}

// The repeated scan of the search as first written: the largest remaining dose, the later
// sector on ties, until the share exceeds x.
SeuilPourcentage ScanBrut(const CSecteurData& d, const CCourbeDose& c, double total, double x) {
    SeuilPourcentage s;
    bool h = false;
    int nh = 0;
    const int n = d.nTheta * d.nPhi;
    std::vector<double> doses(n);
    for (int k = 0; k < n; ++k) doses[k] = c.GetDose(d.GetEpaisseur(k), h, nh);
    double somme = 0, e = 0;
    do {
        int choisi = -1;
        double meilleur = 1e-10;
        for (int k = 0; k < n; ++k)
            if (doses[k] >= meilleur) meilleur = doses[k], choisi = k;
        if (choisi < 0) {
            s.seuilDose = 1e-10;
            return s;
        }
        s.seuilDose = doses[choisi];
        if (s.doseMax == -1) s.doseMax = doses[choisi];
        s.borneTrouvee = true;
        s.borneSup = d.GetEpaisseur(choisi);
        s.dernierSecteur = choisi;
        somme += doses[choisi];
        doses[choisi] = -1;
        e = somme / n * 100 / total;
    } while (e <= x);
    return s;
}

}  // namespace

TEST(CouleurSecteurs, BinsRunFromRedAtTheLowerBoundToBlueAtTheUpper) {
    struct Cas {
        double t, lo, hi;
        int attendu;
    };
    const double w = (78.0 - 1.0) / 77;  // bins of 1 mm
    const Cas cas[] = {
        {78, 1, 78, 0},             // at hi
        {1, 1, 78, 77},             // at lo
        {1 + 10.5 * w, 1, 78, 67},  // inside bin 10
        {1 + 10 * w, 1, 78, 67},    // on a bin's lower edge
        {77.999, 1, 78, 1},
        {5, 5, 5, 0},  // equal bounds: one colour
        {0.3, 0.3, 0.3, 0},
        {0.1, 0.2, 0.9, 0},  // outside
        {NAN, 0, 1, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(IndiceCouleurEpaisseur(c.t, c.lo, c.hi), c.attendu) << c.t << " " << c.lo;
    const auto& table = TableCouleursSecteurs();
    EXPECT_EQ(table[0], 0xFF0000u);   // blue
    EXPECT_EQ(table[77], 0x0000FFu);  // red
}

TEST(ExtremesSecteurs, NewBlockBoundsSelectAboutOneMillimetreAboveTheThinnest) {
    const CSecteurData d = Bloc(2, 3, {5, 2.346, 9, 9, 3, 2.346});
    const ExtremesSecteurs e = CalculerExtremesSecteurs(d);
    EXPECT_DOUBLE_EQ(e.maximum, 9);
    EXPECT_NEAR(e.thetaMax, d.GetTheta(2) * 180 / M_PI, 1e-12);  // first of the tie
    EXPECT_NEAR(e.phiMin, d.GetPhi(1) * 180 / M_PI, 1e-12);
    EXPECT_DOUBLE_EQ(e.minimumArrondi, 2.34);
    EXPECT_DOUBLE_EQ(e.borneInf, 2.34);
    EXPECT_NEAR(e.borneSup, 3.35, 1e-12);
    const ExtremesSecteurs un = CalculerExtremesSecteurs(Bloc(1, 1, {4}));
    EXPECT_EQ(un.thetaMax, un.thetaMin);
    EXPECT_EQ(un.phiMax, un.phiMin);
}

// The one sort agrees with the repeated scan on random blocks with many equal doses.
TEST(SeuilPourcentage, AgreesWithTheRepeatedScanTiesToTheLastSector) {
    std::mt19937 alea(7);
    const CCourbeDose c = banc::CourbeExponentielle(100.0, 5.0);
    CourbesSecteurs courbes;
    courbes.totale = &c;
    for (int essai = 0; essai < 40; ++essai) {
        const int nt = 3 + essai % 5, np = 4 + essai % 7;
        std::vector<double> t(nt * np);
        for (double& v : t) v = std::uniform_int_distribution<int>(1, 12)(alea) * 0.5;  // ties
        if (essai % 4 == 0) t[0] = 400;  // a dose below 1e-10 is never taken
        const CSecteurData d = Bloc(nt, np, t);
        const double total = DoseTotaleSecteurs(d, courbes);
        for (double x : {-1.0, 0.0, 5.0, 37.5, 80.0, 99.9, 99.999999, 120.0}) {
            SCOPED_TRACE(testing::Message() << essai << " x=" << x);
            const SeuilPourcentage s = ChercherSeuilPourcentage(d, c, total, x);
            if (x >= 99.999999) {
                EXPECT_EQ(s.seuilDose, -1);
                continue;
            }
            if (x < 0) {
                EXPECT_EQ(s.seuilDose, 0);
                EXPECT_FALSE(s.borneTrouvee);
                continue;
            }
            const SeuilPourcentage b = ScanBrut(d, c, total, x);
            EXPECT_EQ(s.seuilDose, b.seuilDose);
            EXPECT_EQ(s.doseMax, b.doseMax);
            EXPECT_EQ(s.borneTrouvee, b.borneTrouvee);
            EXPECT_EQ(s.borneSup, b.borneSup);
            EXPECT_EQ(s.dernierSecteur, b.dernierSecteur);
        }
    }
}

// A curve giving 0 behind every sector: no share, no search.
TEST(SeuilPourcentage, ZeroTotalDoseGivesNoPercentage) {
    CCourbeDose zero;
    zero.AjouterCourbe({1, 10}, {0, 0});
    CourbesSecteurs c;
    c.totale = &zero;
    const CSecteurData d = Bloc(2, 2, {1, 2, 3, 4});
    const double total = DoseTotaleSecteurs(d, c);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(PourcentageDose(0, 4, total), -1);
    EXPECT_EQ(ChercherSeuilPourcentage(d, zero, total, 50).seuilDose, -1);
    EXPECT_DOUBLE_EQ(PourcentageDose(2, 4, 1.0), 50);
}

// Facets on the sphere around the detector, tiling it: their solid angles add up to 4 pi.
TEST(SelectionSecteurs, SphereFacetsTileTheSphereAndRaysTakeTheInRangeSectors) {
    const int nt = 6, np = 10;
    std::vector<double> t(nt * np);
    for (size_t k = 0; k < t.size(); ++k) t[k] = 1 + static_cast<double>(k % 7);
    const CSecteurData d = Bloc(nt, np, t);
    OptionsSelectionSecteurs o;
    o.borneInf = 0;
    o.borneSup = 100;
    o.sphere = true;
    o.detecteur = CDPoint(1, -2, 3);
    o.rayonSphere = 7;
    o.longueurRayons = 50;
    SelectionSecteurs a;
    CalculerAffichageSecteurs(d, o, a);
    ASSERT_EQ(a.facettes.size(), t.size());
    double angle = 0;
    for (const CQuadrilatere& q : a.facettes) {
        for (const CDPoint* p : {&q.A, &q.B, &q.C, &q.D})
            EXPECT_NEAR(std::hypot(p->x - 1, p->y + 2, p->z - 3), 7, 1e-9);
        const double c1 = (q.A.z - 3) / 7, c2 = (q.D.z - 3) / 7;
        double dp = std::atan2(q.B.y + 2, q.B.x - 1) - std::atan2(q.A.y + 2, q.A.x - 1);
        if (dp < 0) dp += 2 * M_PI;
        if (std::fabs(c1) > 1 - 1e-12) dp = 2 * M_PI / np;  // corners at the pole
        angle += (c1 - c2) * dp;
        EXPECT_FLOAT_EQ(q.opacite, 0.5f);
    }
    EXPECT_NEAR(angle, 4 * M_PI, 1e-9);

    o.borneInf = 2;
    o.borneSup = 4;
    o.sphere = false;
    CalculerAffichageSecteurs(d, o, a);
    EXPECT_TRUE(a.facettes.empty());
    ASSERT_EQ(a.nbDansBornes, static_cast<int>(a.finsRayons.size()));
    for (size_t r = 0; r < a.finsRayons.size(); ++r) {
        const int k = a.numerosRayons[r];
        EXPECT_GE(t[k], 2);
        EXPECT_LE(t[k], 4);
        const CDPoint& f = a.finsRayons[r];
        EXPECT_NEAR(std::hypot(f.x - 1, f.y + 2, f.z - 3), 50, 1e-9);
        EXPECT_NEAR((f.z - 3) / 50, std::cos(d.GetTheta(k)), 1e-12);
        EXPECT_EQ(a.couleursRayons[r], TableCouleursSecteurs()[IndiceCouleurEpaisseur(t[k], 2, 4)]);
    }
    int attendus = 0;
    for (double v : t) attendus += v >= 2 && v <= 4;
    EXPECT_EQ(a.nbDansBornes, attendus);
}

// The total dose from the engine's sector file equals the dose it wrote, to the file's digits.
TEST(DoseTotaleSecteurs, EqualsTheDoseTheEngineWrote) {
    banc::Banc b("post_dose_totale");
    b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 2));
    b.modele.Element(Feuille(CComposant::Boite, 6, 4, 30));
    b.modele.Finir();
    ParametresSecteurs p = b.Parametres({CDPoint(1, 0, 0), CDPoint(0, 0, 3)}, 8, 12);
    CRayTracing e;
    e.parametres = p;
    ASSERT_TRUE(e.LancerCalculSansDialogue(nullptr)) << e.erreur;
    const std::vector<banc::LigneDose> ecrites = banc::LireDoses(p.cheminDose);
    ASSERT_EQ(ecrites.size(), 2u);
    CourbesSecteurs c;
    c.totale = &b.courbe;
    for (const banc::LigneDose& l : ecrites) {
        CSecteurData d;
        d.nomFichier = p.cheminSecteurMM;
        ASSERT_TRUE(d.Lire(l.numero, false)) << d.erreur;
        const double total = DoseTotaleSecteurs(d, c) * e.facteurUnite;
        EXPECT_NEAR(total, l.dose, std::fabs(l.dose) * 6e-4) << l.numero;
    }
}

namespace {

// The map of a block around a detector at the centre of a 2 mm cube, the box equal to it.
CSecteurMappingBox Carte(const CSecteurData& d, int n) {
    static const int detecteur = 0;
    CSecteurMappingBox m;
    m.detecteur = &detecteur;
    m.taille[0] = m.taille[1] = m.taille[2] = 2;
    m.data = d;
    m.resolution = n;
    m.borneInf = 0;
    m.borneSup = 100;
    EXPECT_TRUE(m.Calculer());
    return m;
}

// The face a direction leaves the cube by: its largest component (through an edge, the first
// face tried).
int FaceAttendue(double theta, double phi) {
    const double u[3] = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                         std::cos(theta)};
    int axe = 0;
    for (int a = 1; a < 3; ++a)
        if (std::fabs(u[a]) > std::fabs(u[axe]) + 1e-12) axe = a;
    return CSecteurMappingBox::FACE_PX + 2 * axe + (u[axe] < 0 ? 1 : 0);
}

}  // namespace

TEST(CarteSecteurs, EverySectorLandsOnTheFaceItsDirectionLeavesBy) {
    const CSecteurData d = Bloc(30, 60, std::vector<double>(1800, 5.0));
    const CSecteurMappingBox m = Carte(d, 32);
    std::map<int, int> comptes, attendus;
    for (int q = 0; q < d.GetNbSecteurs(); ++q) {
        int face = 0;
        const double th = d.GetTheta(q), ph = d.GetPhi(q);
        const CDPoint dir(1e9 * std::sin(th) * std::cos(ph), 1e9 * std::sin(th) * std::sin(ph),
                          1e9 * std::cos(th));
        ASSERT_GE(m.ChercherCellule(CDPoint(), dir, face), 0) << q;
        ++comptes[face];
        ++attendus[FaceAttendue(th, ph)];
        EXPECT_EQ(face, FaceAttendue(th, ph)) << q;
    }
    EXPECT_EQ(comptes, attendus);
    EXPECT_EQ(comptes.size(), 6u);
}

// Uniform shielding gives one value in every cell; an empty cell takes the mean of its smallest
// coarser cell with data, computed here from the sectors' own cells.
TEST(CarteSecteurs, EmptyCellsTakeTheMeanOfTheirSmallestCoarserCellWithData) {
    for (int n : {32, 128, 256}) {
        SCOPED_TRACE(n);
        const CSecteurMappingBox u = Carte(Bloc(12, 24, std::vector<double>(288, 5.0)), n);
        for (int f = CSecteurMappingBox::FACE_PX; f <= CSecteurMappingBox::FACE_MZ; ++f)
            for (double v : u.Valeurs(f)) ASSERT_DOUBLE_EQ(v, 5.0);

        std::vector<double> t(6 * 8);
        for (size_t k = 0; k < t.size(); ++k) t[k] = 1 + static_cast<double>(k);
        const CSecteurData d = Bloc(6, 8, t);
        const CSecteurMappingBox m = Carte(d, n);
        struct Touche {
            int face, ligne, colonne;
            double t;
        };
        std::vector<Touche> touches;
        for (int q = 0; q < d.GetNbSecteurs(); ++q) {
            int face = 0;
            const double th = d.GetTheta(q), ph = d.GetPhi(q);
            const int i = m.ChercherCellule(
                CDPoint(),
                CDPoint(std::sin(th) * std::cos(ph), std::sin(th) * std::sin(ph), std::cos(th)),
                face);
            ASSERT_GE(i, 0);
            touches.push_back({face, i / n, i % n, d.GetEpaisseur(q)});
        }
        for (int f = CSecteurMappingBox::FACE_PX; f <= CSecteurMappingBox::FACE_MZ; ++f) {
            const std::vector<double>& v = m.Valeurs(f);
            ASSERT_EQ(v.size(), static_cast<size_t>(n * n));
            for (int i = 0; i < n * n; i += 37) {
                double attendu = -1;
                for (int j = 0; (n >> j) > 0 && attendu < 0; ++j) {
                    double somme = 0;
                    int nb = 0;
                    for (const Touche& h : touches)
                        if (h.face == f && (h.ligne >> j) == ((i / n) >> j) &&
                            (h.colonne >> j) == ((i % n) >> j))
                            somme += h.t, ++nb;
                    if (nb > 0) attendu = somme / nb;
                }
                ASSERT_NEAR(v[static_cast<size_t>(i)], attendu, 1e-12) << f << " " << i;
            }
        }
    }
}

TEST(CarteSecteurs, ColoursRunFromRedAtTheLowerBoundToBlueAtTheUpper) {
    CSecteurMappingBox m;
    m.borneInf = 2;
    m.borneSup = 10;
    uint32_t c = 0;
    ASSERT_TRUE(m.ChoisirCouleur(10, c));
    EXPECT_EQ(c, CSecteurMappingBox::Palette()[0]);
    EXPECT_EQ(c, 0xFF0000u);  // blue
    ASSERT_TRUE(m.ChoisirCouleur(2, c));
    EXPECT_EQ(c, 0x0000FFu);  // red
    EXPECT_FALSE(m.ChoisirCouleur(10.5, c));
    EXPECT_FALSE(m.ChoisirCouleur(1.9, c));
    m.borneSup = 2;  // equal bounds: one colour, no division by zero
    ASSERT_TRUE(m.ChoisirCouleur(2, c));
    EXPECT_EQ(c, 0x0000FFu);
    EXPECT_FALSE(CSecteurMappingBox().Calculer());  // no detector
}

// A box flat in x, centred at x < 0: only its -X face is drawn, on its own plane.
TEST(CarteSecteurs, AFlatBoxDrawsOnlyItsFaceOnTheSideOfItsCentre) {
    static const int detecteur = 0;
    CSecteurMappingBox m;
    m.detecteur = &detecteur;
    m.taille[0] = 0;
    m.taille[1] = m.taille[2] = 4;
    m.centre = CDPoint(-3, 0, 0);
    m.data = Bloc(8, 16, std::vector<double>(128, 1.0));
    m.resolution = 32;
    m.borneSup = 2;
    ASSERT_TRUE(m.Calculer());
    const std::vector<CQuadrilatere> q = m.Cellules();
    ASSERT_FALSE(q.empty());
    for (const CQuadrilatere& c : q) {
        EXPECT_NEAR(c.normale.x, -1, 1e-12);
        EXPECT_NEAR(c.A.x, -3, 1e-12);
    }
    m.resolution = 0;
    EXPECT_TRUE(m.Calculer());
    EXPECT_TRUE(m.Cellules().empty());
}
