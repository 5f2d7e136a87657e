// Radiation-protection study: direction grids, emission points, the screen contours (hull and
// point test against brute force, hits recorded by order), the model check, analytic rooms,
// a maze, the stop request and the display lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>

#include "analyses/radioprotection/CCalculRadioProtection.h"
#include "analyses/tests/SalleRadioProt.h"
#include "app/COrvaneDoc.h"
#include "model/CComposant.h"

namespace {

struct Etude {
    CCalculRadioProtection calcul;
    explicit Etude(Piece& p, CComposant* source, int N, unsigned ordre = 1) : calcul(&p.doc) {
        calcul.VerifierModele(calcul.racine);
        EXPECT_FALSE(calcul.modeleInvalide);
        calcul.source = source;
        EXPECT_TRUE(calcul.Initialiser());
        calcul.densiteGrille = N;
        calcul.ordreDiffusionMax = ordre;
    }
};

// A node on a face: s e1 + t e2 in the plane through the origin normal to n.
struct Face {
    Vecteur n, e1, e2;
    explicit Face(Vecteur normale) : n(normale) {
        Vecteur a = std::fabs(n.x) < 0.6 ? Vecteur(1, 0, 0) : Vecteur(0, 1, 0);
        e1 = n.ProduitVectoriel(a);
        e1.Normaliser();
        e2 = n.ProduitVectoriel(e1);
        e2.Normaliser();
    }
    std::unique_ptr<CPointRayon> Noeud(double s, double t, CComposant* c = nullptr) const {
        return std::make_unique<CPointRayon>(
            CDPoint(s * e1.x + t * e2.x, s * e1.y + t * e2.y, s * e1.z + t * e2.z), n, c);
    }
};

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Normals as a rotated room gives them, with rounding noise in the zero components.
const std::vector<Vecteur> kNormales = {{0, 0, 1},           {6e-17, 1, 0}, {1, 1e-17, -1e-17},
                                        {1e-17, -1e-17, -1}, {0.6, 0.8, 0}, {0.3, -0.4, 0.866}};

}  // namespace

TEST(RadioProtectionGrilles, CountsUnitVectorsAndZeroMeanCosine) {
    struct Cas {
        int N;
        size_t source, diffusion;
    };
    for (const Cas& c : {Cas{0, 1, 1}, Cas{1, 10, 3}, Cas{10, 451, 126}, Cas{20, 1701, 451},
                         Cas{-1, 0, 0}, Cas{-3, 0, 0}}) {
        const auto s = CCalculRadioProtection::GrilleSource(c.N),
                   d = CCalculRadioProtection::GrilleDiffusion(c.N);
        EXPECT_EQ(s.size(), c.source) << c.N;
        EXPECT_EQ(d.size(), c.diffusion) << c.N;
        for (const auto* g : {&s, &d}) {
            double somme = 0;
            for (const Vecteur& u : *g) {
                EXPECT_NEAR(u.Norme(), 1.0, 1e-12);
                somme += u.z;
            }
            if (!g->empty()) {
                EXPECT_NEAR(somme / g->size(), 0.0, 1e-12) << c.N;
            }
        }
    }
    const auto zero = CCalculRadioProtection::GrilleSource(0);
    EXPECT_NEAR(zero[0].x, -1, 1e-12);
    EXPECT_NEAR(zero[0].y, 0, 1e-12);
    EXPECT_NEAR(zero[0].z, 0, 1e-12);
}

TEST(RadioProtectionContours, HullMatchesBruteForceOnRotatedFaces) {
    std::mt19937 g(7);
    std::uniform_real_distribution<double> u(-500, 500);
    for (const Vecteur& n0 : kNormales) {
        const Face f(n0.Norme() > 0 ? n0 : n0);
        for (int essai = 0; essai < 20; ++essai) {
            std::vector<std::unique_ptr<CPointRayon>> noeuds;
            std::vector<std::array<double, 2>> st;
            const int nombre = 3 + essai % 12;
            for (int i = 0; i < nombre; ++i) {
                st.push_back({u(g), u(g)});
                noeuds.push_back(f.Noeud(st.back()[0], st.back()[1]));
            }
            std::vector<CPointRayon*> liste;
            for (auto& p : noeuds) liste.push_back(p.get());
            ContourRayon contour;
            ASSERT_TRUE(CEcranRadioProt::EnveloppeConvexe(liste, contour));
            ASSERT_GE(contour.size(), 4u);
            EXPECT_EQ(contour.front(), contour.back());
            // Brute force: the pairs that leave every other point on one side.
            std::set<int> attendus;
            for (int i = 0; i < nombre; ++i)
                for (int j = 0; j < nombre; ++j) {
                    if (i == j) continue;
                    bool gauche = true;
                    for (int k = 0; k < nombre; ++k)
                        if (k != i && k != j &&
                            Cross(st[j][0] - st[i][0], st[j][1] - st[i][1], st[k][0] - st[i][0],
                                  st[k][1] - st[i][1]) <= 0)
                            gauche = false;
                    if (gauche) attendus.insert(i), attendus.insert(j);
                }
            std::set<int> obtenus;
            for (size_t k = 0; k + 1 < contour.size(); ++k)
                obtenus.insert(static_cast<int>(std::find(liste.begin(), liste.end(), contour[k]) -
                                                liste.begin()));
            EXPECT_EQ(obtenus, attendus);
            EXPECT_EQ(contour.size(), attendus.size() + 1);
            // Shoelace area of the brute-force hull, its vertices ordered by angle round their centre.
            std::vector<int> v(attendus.begin(), attendus.end());
            double cx = 0, cy = 0;
            for (int i : v) cx += st[i][0] / v.size(), cy += st[i][1] / v.size();
            std::sort(v.begin(), v.end(), [&](int a, int b) {
                return std::atan2(st[a][1] - cy, st[a][0] - cx) <
                       std::atan2(st[b][1] - cy, st[b][0] - cx);
            });
            double aire = 0;
            for (size_t k = 0; k < v.size(); ++k) {
                const auto& a = st[v[k]];
                const auto& b = st[v[(k + 1) % v.size()]];
                aire += Cross(a[0], a[1], b[0], b[1]) / 2;
            }
            EXPECT_NEAR(CEcranRadioProt::AireContour(contour), std::fabs(aire) * 1e-6,
                        1e-9 * std::fabs(aire) * 1e-6);
        }
    }
}

TEST(RadioProtectionContours, PointInsideMatchesEdgeSignsAlsoThroughVerticesAndAlongEdges) {
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(-500, 500);
    for (const Vecteur& n0 : kNormales) {
        const Face f(n0);
        std::vector<std::unique_ptr<CPointRayon>> noeuds;
        std::vector<CPointRayon*> liste;
        for (int i = 0; i < 9; ++i) {
            noeuds.push_back(f.Noeud(u(g), u(g)));
            liste.push_back(noeuds.back().get());
        }
        ContourRayon c;
        ASSERT_TRUE(CEcranRadioProt::EnveloppeConvexe(liste, c));
        auto coord = [&](const CPointRayon* p) {
            const Vecteur d(p->point);
            return std::array<double, 2>{d.ProduitScalaire(f.e1), d.ProduitScalaire(f.e2)};
        };
        for (int k = 0; k < 300; ++k) {
            const auto p = f.Noeud(u(g), u(g));
            const auto q = coord(p.get());
            int positifs = 0, negatifs = 0;
            for (size_t j = 1; j < c.size(); ++j) {
                const auto a = coord(c[j - 1]), b = coord(c[j]);
                (Cross(b[0] - a[0], b[1] - a[1], q[0] - a[0], q[1] - a[1]) > 0 ? positifs
                                                                               : negatifs)++;
            }
            EXPECT_EQ(CEcranRadioProt::PointDansContour(*p, c), positifs == 0 || negatifs == 0);
        }
    }
    // The test segment from P towards the middle of the first edge runs through a vertex (-2, 0),
    // then along an edge's line.
    const Face z(Vecteur(0, 0, 1));
    struct Cas {
        std::vector<std::array<double, 2>> contour;
        double px, py;
        bool dedans;
    };
    const std::vector<Cas> cas = {
        {{{1, -1}, {1, 1}, {-2, 0}, {1, -1}}, -3, 0, false},
        {{{1, -1}, {1, 1}, {-2, 0}, {1, -1}}, 0, 0, true},
        {{{-1, 0}, {1, 0}, {1, 2}, {-1, 2}, {-1, 0}}, -3, 0, false},
        {{{-1, 0}, {1, 0}, {1, 2}, {-1, 2}, {-1, 0}}, 3, 0, false},
        {{{-1, 0}, {1, 0}, {1, 2}, {-1, 2}, {-1, 0}}, 0, 1, true},
    };
    for (const Cas& k : cas) {
        std::vector<std::unique_ptr<CPointRayon>> n;
        ContourRayon contour;
        for (const auto& s : k.contour) {
            n.push_back(std::make_unique<CPointRayon>(CDPoint(s[0], s[1], 0), z.n, nullptr));
            contour.push_back(n.back().get());
        }
        const CPointRayon p(CDPoint(k.px, k.py, 0), z.n, nullptr);
        EXPECT_EQ(CEcranRadioProt::PointDansContour(p, contour), k.dedans) << k.px << " " << k.py;
    }
}

TEST(RadioProtectionContours, HitsAreRecordedByOrderAndContoursClose) {
    const Face z(Vecteur(0, 0, 1)), x(Vecteur(1, 0, 0));
    std::vector<std::unique_ptr<CPointRayon>> n;
    auto noeud = [&](const Face& f, double s, double t) {
        n.push_back(f.Noeud(s, t));
        return n.back().get();
    };
    CPointRayon* e = noeud(z, 0, 0);
    CEcranRadioProt carre;
    for (auto st : {std::array<double, 2>{-100, -100}, {100, -100}, {100, 100}, {-100, 100}})
        EXPECT_EQ(carre.AjouterImpact(noeud(z, st[0], st[1]), {e}), 0);
    ASSERT_EQ(carre.contoursPrimaires.size(), 1u);
    const ContourRayon& c = carre.contoursPrimaires.begin()->second;
    EXPECT_EQ(c.size(), 5u);
    EXPECT_EQ(c.front(), c.back());
    CPointRayon* primaire = carre.cheminsPrimaires.begin()->second[0][1];
    EXPECT_EQ(carre.AjouterImpact(noeud(z, 10, 20), {e, primaire}),
              1);  // inside the primary contour
    EXPECT_EQ(carre.AjouterImpact(noeud(z, 300, 20), {e, primaire}),
              2);  // outside it: primaries exist
    EXPECT_EQ(carre.AjouterImpact(noeud(x, 10, 20), {e, primaire}),
              2);  // another face of the screen

    CEcranRadioProt ligne;
    for (double s : {0.0, 300.0, -200.0, 100.0})
        EXPECT_EQ(ligne.AjouterImpact(noeud(z, s, 2 * s), {e}), 0);
    const ContourRayon& l = ligne.contoursPrimaires.begin()->second;
    ASSERT_EQ(l.size(), 3u);
    const std::set<double> bouts{std::round(l[0]->point.Norme()), std::round(l[1]->point.Norme())};
    EXPECT_EQ(bouts, (std::set<double>{std::round(std::sqrt(5.0) * 200),
                                       std::round(std::sqrt(5.0) * 300)}));
    EXPECT_EQ(l[0], l[2]);

    struct Cas {
        size_t avant;
        int attendu;
    };
    for (const Cas& k : {Cas{1, 0}, Cas{2, 0}, Cas{3, 0}, Cas{4, 0}, Cas{5, -1}}) {
        CEcranRadioProt vide;
        EXPECT_EQ(vide.AjouterImpact(noeud(z, 1, 1), CheminRayon(k.avant, e)), k.attendu)
            << k.avant;
    }
    CEcranRadioProt secondaire;
    EXPECT_EQ(secondaire.AjouterImpact(noeud(z, 1, 1), {e, primaire}), 0);
    EXPECT_EQ(secondaire.AjouterImpact(noeud(z, 2, 1), {e, primaire, primaire}), 2);
    EXPECT_EQ(secondaire.cheminsSecondaires.begin()->second.size(), 1u);
}

TEST(RadioProtectionModele, DuplicateNamesBecomeUniqueAndTheDocumentIsModified) {
    Piece p;
    p.Boite("Mur A", {0, 0, 0}, {10, 10, 10});
    p.Boite("Mur_A2", {100, 0, 0}, {10, 10, 10});
    p.Boite("Mur A", {200, 0, 0}, {10, 10, 10});
    CComposant* s = p.Boite("Source", {300, 0, 0}, {10, 10, 10});
    p.doc.SetModifiedFlag(false);
    CCalculRadioProtection c(&p.doc);
    c.VerifierModele(c.racine);
    EXPECT_FALSE(c.modeleInvalide);
    EXPECT_TRUE(c.modeleRenomme);
    EXPECT_EQ(c.renommages, (std::vector<std::string>{"Mur_A", "Mur_A3"}));
    EXPECT_EQ(c.nomsEcrans, (std::vector<std::string>{"Mur_A", "Mur_A2", "Mur_A3", "Source"}));
    EXPECT_TRUE(p.doc.IsModified());
    c.source = s;
    ASSERT_TRUE(c.Initialiser());
    EXPECT_EQ(c.ecrans.size(), 3u);  // every wall has its record
    for (const auto& [nom, e] : c.ecrans) EXPECT_EQ(e->composant->nom, nom);
}

TEST(RadioProtectionModele, InvalidComponentsAreNamed) {
    Piece p;
    CComposant* deux = p.Boite("Double", {0, 0, 0}, {10, 10, 10});
    auto cyl = std::make_unique<CComposant>(CComposant::CylindreZ, 0, "Cyl");
    deux->parent->InsererEnfant(1, cyl);
    CComposant* sphere = p.Boite("Boule", {50, 0, 0}, {10, 10, 10});
    sphere->type = CComposant::Sphere;
    p.Boite("Infini", {100, 0, 0}, {10, NAN, 10});
    p.Boite("Loin", {std::numeric_limits<double>::infinity(), 0, 0}, {10, 10, 10});
    auto vide = std::make_unique<CComposant>(CComposant::Region, 0, "Vide");
    p.doc.m_pRacine->InsererEnfant(p.doc.m_pRacine->NbEnfants(), vide);
    CCalculRadioProtection c(&p.doc);
    c.VerifierModele(c.racine);
    EXPECT_TRUE(c.modeleInvalide);
    EXPECT_EQ(c.composantsInvalides,
              (std::vector<std::string>{"E_Double", "Boule", "Infini", "Loin", "Vide"}));
}

TEST(RadioProtectionModele, DensityAboveTheMaximumIsRefused) {
    EXPECT_TRUE(CCalculRadioProtection::DensiteAdmise(CCalculRadioProtection::kDensiteMax));
    EXPECT_FALSE(CCalculRadioProtection::DensiteAdmise(CCalculRadioProtection::kDensiteMax + 1));
    Piece p;
    p.Cube(1000, 200);
    CComposant* s = p.Boite("Source", {0, 0, 0}, {100, 100, 100});
    Etude e(p, s, CCalculRadioProtection::kDensiteMax + 1);
    EXPECT_EQ(e.calcul.CalculerPrimaire(), 0);
    EXPECT_EQ(e.calcul.nbLances, 0);
    Etude negatif(p, s, -2);
    EXPECT_EQ(negatif.calcul.CalculerPrimaire(), 14);
    EXPECT_EQ(negatif.calcul.nbLances, 0);
    negatif.calcul.CalculerDiffusions();
    EXPECT_EQ(negatif.calcul.nbLances, 0);
}

TEST(RadioProtectionPrimaire, EmissionPointsFollowTheSourceSize) {
    struct Cas {
        CDPoint taille;
        int points;
    };
    for (const Cas& k : {Cas{{10, 10, 10}, 1}, Cas{{200, 200, 200}, 14}, Cas{{400, 400, 20}, 9}}) {
        Piece p;
        p.Cube(1000, 200);  // diagonal 4157 mm: dmin 41.6 mm
        CComposant* s = p.Boite("Source", {0, 0, 0}, k.taille);
        Etude e(p, s, 0);
        EXPECT_EQ(e.calcul.CalculerPrimaire(), k.points) << k.taille.x;
        EXPECT_EQ(e.calcul.nbLances, k.points);
    }
}

namespace {

struct Convergence {
    double ecartS1, ecartD0;
};

// S1 of every wall of the cube against (2a)2, d0 against a - b.
Convergence CubeAnalytique(int N, const std::vector<CTransformation>& rotation) {
    const double a = 1000, b = 50;
    Piece p(rotation);
    p.Cube(a, 200);
    CComposant* s = p.Boite("Source", {0, 0, 0}, {2 * b, 2 * b, 2 * b});
    Etude e(p, s, N);
    EXPECT_EQ(e.calcul.CalculerPrimaire(), 14);
    e.calcul.CalculerEcrans();
    Convergence c{0, 0};
    EXPECT_EQ(e.calcul.ecrans.size(), 6u);
    for (const auto& [nom, ecran] : e.calcul.ecrans) {
        EXPECT_FALSE(ecran->cheminsPrimaires.empty()) << nom;
        EXPECT_LT(ecran->S1, 4.0) << nom;
        EXPECT_GT(ecran->S1, 0.0) << nom;
        EXPECT_GE(ecran->d0, (a - b) * 0.001 - 1e-9) << nom;
        c.ecartS1 = std::max(c.ecartS1, 4.0 - ecran->S1);
        c.ecartD0 = std::max(c.ecartD0, ecran->d0 - (a - b) * 0.001);
    }
    return c;
}

}  // namespace

TEST(RadioProtectionPiece, AnalyticCubeConvergesAlsoWhenRotated) {
    const std::vector<std::vector<CTransformation>> rotations = {
        {},
        {CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 30)},
        {CTransformation(CTransformation::Rotation, 1, 2, 3, 0, 0, 0, 40)}};
    std::vector<Convergence> references;
    for (size_t r = 0; r < rotations.size(); ++r) {
        const Convergence c10 = CubeAnalytique(10, rotations[r]);
        const Convergence c20 = CubeAnalytique(20, rotations[r]);
        EXPECT_LT(c20.ecartS1, c10.ecartS1) << r;
        EXPECT_LE(c20.ecartD0, c10.ecartD0 + 1e-12) << r;
        EXPECT_LT(c20.ecartS1, 1.0) << r;
        EXPECT_LT(c20.ecartD0, 0.1) << r;
        if (r == 0) references = {c10, c20};
        else {
            // The rotated room's rays see the same walls: the same convergence within the grid's reach.
            EXPECT_NEAR(c20.ecartS1, references[1].ecartS1, 0.5) << r;
            EXPECT_NEAR(c20.ecartD0, references[1].ecartD0, 0.05) << r;
        }
    }
}

namespace {

// A reflecting wall facing the source, and a wall hidden behind a maze wall that only radiation
// scattered by the reflector reaches.
struct Chicane : Piece {
    CComposant* source;
    Chicane() {
        source = Boite("Source", {0, 0, 0}, {60, 60, 60});
        Boite("Reflecteur", {1050, 0, 0}, {100, 2000, 1000});
        Boite("Chicane", {-150, 325, 0}, {100, 550, 1200});
        Boite("Cache", {-350, 500, 0}, {100, 400, 1000});
    }
};

// Counts the pumps and asks for the stop at the chosen one.
struct Arreteur : VSuiviRadioProt {
    CCalculRadioProtection* calcul = nullptr;
    int arretA = -1, pompes = 0, pas = 0;
    void Pas() override { ++pas; }
    void Pomper() override {
        if (pompes++ == arretA) calcul->DemanderArret();
    }
};

}  // namespace

TEST(RadioProtectionPiece, HiddenWallIsSecondaryWithItsMeanLeg) {
    Chicane p;
    Etude e(p, p.source, 10, 1);
    ASSERT_EQ(e.calcul.CalculerPrimaire(), 14);
    EXPECT_TRUE(e.calcul.ecrans.at("Cache")->cheminsPrimaires.empty());
    EXPECT_TRUE(e.calcul.ecrans.at("Cache")->contoursPrimaires.empty());
    e.calcul.CalculerDiffusions();
    EXPECT_EQ(e.calcul.nbConserves, static_cast<int64_t>(e.calcul.noeuds.size()));
    e.calcul.CalculerEcrans();
    const CEcranRadioProt& cache = *e.calcul.ecrans.at("Cache");
    EXPECT_TRUE(cache.cheminsPrimaires.empty());
    ASSERT_FALSE(cache.cheminsSecondaires.empty());
    EXPECT_GT(cache.S2, 0.0);
    EXPECT_EQ(cache.S1 > 0, true);  // the scatterer's zone on the reflector
    EXPECT_EQ(cache.diffuseur, "Reflecteur");
    double somme = 0;
    size_t nombre = 0;
    for (const auto& [face, chemins] : cache.cheminsSecondaires)
        for (const auto& c : chemins) {
            ASSERT_EQ(c.size(), 3u);
            EXPECT_EQ(c[1]->composant->nom, "Reflecteur");
            somme += c[1]->point.Difference(c[2]->point).Norme();
            ++nombre;
        }
    EXPECT_NEAR(cache.d1, somme / nombre * 0.001, 1e-12);
    for (const char* nom : {"Reflecteur", "Chicane"}) {
        const CEcranRadioProt& s = *e.calcul.ecrans.at(nom);
        EXPECT_FALSE(s.cheminsPrimaires.empty()) << nom;
        EXPECT_TRUE(s.cheminsSecondaires.empty()) << nom;
        EXPECT_GT(s.S1, 0) << nom;
    }

    // The display lists of one screen, of the hidden one and of the source.
    CAffichageRadioProtection& a = p.doc.m_radioProtection;
    e.calcul.AfficherEcran("Reflecteur");
    size_t primaires = 0;
    for (const auto& [f, l] : e.calcul.ecrans.at("Reflecteur")->cheminsPrimaires)
        primaires += l.size();
    EXPECT_EQ(a.points[0].size(), primaires);
    EXPECT_TRUE(a.points[1].empty() && a.points[2].empty() && a.polygones[0].empty());
    EXPECT_EQ(a.bAfficher, 1);
    e.calcul.AfficherEcran("Cache");
    EXPECT_EQ(a.points[0].size(), nombre);
    EXPECT_EQ(a.points[2].size(), nombre);
    EXPECT_EQ(a.polygones[1].size(), cache.contoursSecondaires.size());
    EXPECT_TRUE(a.polygones[0].empty());  // primary contours only for a study read from a file
    e.calcul.AfficherEcran("Source");
    EXPECT_EQ(a.points[1].size(), e.calcul.pointsDiffusion.size());
    EXPECT_FALSE(a.points[1].empty());
    EXPECT_TRUE(a.points[0].empty());
}

TEST(RadioProtectionArret, AStopInEachStageLeavesAFreshStudyAndRestoresTheSource) {
    for (int etape = 0; etape < 3; ++etape) {
        Chicane p;
        CComposant* element = p.source->parent;
        Etude e(p, p.source, 10, 1);
        Arreteur suivi;
        suivi.calcul = &e.calcul;
        e.calcul.suivi = &suivi;
        if (etape == 0) suivi.arretA = 2;  // at the third emission point
        e.calcul.CalculerPrimaire();
        EXPECT_EQ(e.calcul.arret, etape == 0);
        if (etape == 1) suivi.arretA = suivi.pompes + 3;  // after 30,000 scattered rays
        e.calcul.CalculerDiffusions();
        EXPECT_EQ(e.calcul.arret, etape <= 1);
        if (etape == 2) suivi.arretA = suivi.pompes + 2;  // at the third screen
        e.calcul.CalculerEcrans();
        EXPECT_TRUE(e.calcul.arret) << etape;
        EXPECT_TRUE(e.calcul.noeuds.empty()) << etape;
        EXPECT_TRUE(e.calcul.pointsDiffusion.empty()) << etape;
        ASSERT_EQ(e.calcul.ecrans.size(), 3u) << etape;
        for (const auto& [nom, s] : e.calcul.ecrans) {
            EXPECT_TRUE(s->cheminsPrimaires.empty() && s->cheminsSecondaires.empty() &&
                        s->contoursPrimaires.empty())
                << nom;
            EXPECT_EQ(s->S1, 0) << nom;
        }
        for (const auto& l : p.doc.m_radioProtection.points) EXPECT_TRUE(l.empty()) << etape;
        EXPECT_EQ(p.source->materiau, 1) << etape;
        EXPECT_EQ(p.source->densite, 2.3) << etape;
        EXPECT_EQ(element->indexEnfantPrincipal, 0) << etape;
    }
}
