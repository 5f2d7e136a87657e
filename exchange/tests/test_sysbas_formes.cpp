// SYSBAS shapes of revolution, planar surfaces and facets: where the model's own world
// matrices put them, their volumes from the model, and the ear clipping on its own.
#include "exchange/tests/EnvironnementSysbas.h"
#include "exchange/tests/PolygonesTest.h"

#include <random>

#include "exchange/sysbas/Triangulation.h"
#include "platform/Texte.h"

namespace {

std::string P(const char* nom, const CDPoint& p) {
    return Format("%s=(%.17g, %.17g, %.17g)\n", nom, p.x, p.y, p.z);
}

std::string Groupe(double epaisseur, const std::string& axe = "") {
    return "<1> G\n" + (axe.empty() ? std::string() : "$AXIS " + axe + "\n") +
           Format("$RADIATION MATER=ALUMINIU THICK=%.17g\n$TSHAPE\n", epaisseur);
}

// The unit axis of a primitive of revolution in its own frame.
CDPoint AxeLocal(int type) {
    const int axe = CComposant::EstCone(type)       ? (type - 769) % 3
                    : CComposant::EstCylindre(type) ? (type - 513) % 3
                                                    : (type - 1281) % 3;
    return CDPoint(axe == 0, axe == 1, axe == 2);
}

double LongueurAxe(const CComposant* c) { return CComposant::EstCone(c->type) ? c->dim3 : c->dim2; }

CDPoint Ajouter(const CDPoint& a, const CDPoint& b, double k = 1.0) {
    return CDPoint(a.x + k * b.x, a.y + k * b.y, a.z + k * b.z);
}

// Rodrigues: v turned by angle (degrees) about the unit axis k.
CDPoint Tourner(const CDPoint& v, const Vecteur& k, double angle) {
    const double a = angle * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const Vecteur w(v);
    const Vecteur kv = k.ProduitVectoriel(w);
    const double d = k.ProduitScalaire(w);
    return CDPoint(w.x * c + kv.x * s + k.x * d * (1 - c), w.y * c + kv.y * s + k.y * d * (1 - c),
                   w.z * c + kv.z * s + k.z * d * (1 - c));
}

// Whether the point lies inside the polygon (even-odd rule).
bool Dedans(const std::vector<CDPoint>& poly, double x, double y) {
    bool dedans = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            dedans = !dedans;
    return dedans;
}

}  // namespace

// --- Ear clipping -------------------------------------------------------------------------------

TEST(Triangulation, EarClippingCoversSimplePolygonsWithCounterClockwiseTriangles) {
    std::mt19937 g(7);
    std::vector<std::pair<const char*, std::vector<CDPoint>>> cas = {
        {"triangle", polygones::Convexe(3)},
        {"convex 500", polygones::Convexe(500)},
        {"star 60", polygones::Etoile(60, g)},
        {"star 300", polygones::Etoile(300, g)},
        {"L", polygones::EnL()},
        {"comb 40", polygones::Peigne(40)},
        {"spiral 200", polygones::Spirale(200)},
        {"spiral 500", polygones::Spirale(500)}};
    for (int n : {4, 17, 120}) cas.emplace_back("star", polygones::Etoile(n, g));
    for (auto& [nom, poly] : cas)
        for (bool inverse : {false, true}) {
            std::vector<CDPoint> contour = poly;
            if (inverse) std::reverse(contour.begin(), contour.end());
            const double aire = std::fabs(AireSignee(contour));
            std::vector<CDPoint> t;
            EXPECT_TRUE(TriangulerPolygone(contour, t)) << nom;
            ASSERT_EQ(t.size(), 3 * (contour.size() - 2)) << nom << (inverse ? " clockwise" : "");
            double somme = 0;
            for (size_t i = 0; i < t.size(); i += 3) {
                const double a = 0.5 * ((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                                        (t[i + 1].y - t[i].y) * (t[i + 2].x - t[i].x));
                EXPECT_GT(a, 0) << nom;
                somme += a;
                const double cx = (t[i].x + t[i + 1].x + t[i + 2].x) / 3,
                             cy = (t[i].y + t[i + 1].y + t[i + 2].y) / 3;
                EXPECT_TRUE(Dedans(contour, cx, cy)) << nom << " triangle " << i / 3;
            }
            EXPECT_NEAR(somme, aire, 1e-5 * aire) << nom;
        }
}

TEST(Triangulation, DegenerateContoursGiveNoTriangle) {
    std::vector<CDPoint> t;
    EXPECT_FALSE(TriangulerPolygone({CDPoint(0, 0, 0), CDPoint(1, 1, 0), CDPoint(2, 2, 0)}, t));
    EXPECT_FALSE(TriangulerPolygone({CDPoint(0, 0, 0), CDPoint(1, 1, 0)}, t));
    EXPECT_TRUE(t.empty());
    EXPECT_DOUBLE_EQ(AireSignee(polygones::EnL()), 300.0);
}

class SysbasFormes : public SysbasTest {};

// --- Shapes of revolution -----------------------------------------------------------------------

TEST_F(SysbasFormes, AxisEndsOfCylindersConesAndDiscsAreTheFilePoints) {
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(-50, 50);
    struct Cas {
        CDPoint p1, p2;
    };
    std::vector<Cas> cas;
    for (int i = 0; i < 12; ++i) {
        const CDPoint p1(u(g), u(g), u(g));
        CDPoint p2(u(g), u(g), u(g));
        if (i % 4 < 3) {
            // Parallel to X, Y or Z.
            p2 = p1;
            (i % 4 == 0 ? p2.x : i % 4 == 1 ? p2.y : p2.z) += u(g);
        }
        cas.push_back({p1, p2});
    }
    const double t = 1.5;
    std::string fichier = Groupe(t);
    for (const Cas& c : cas) {
        fichier += "CYLINDER\n" + P("P1", c.p1) + P("P2", c.p2) +
                   "P3=(0,0,0)\nDIAM=8 ANGLE1=0 ANGLE2=360\nEND\n";
        fichier += "CONE\n" + P("P1", c.p1) + P("P2", c.p2) +
                   "P3=(0,0,0)\nDIAM1=6 DIAM2=10 ANGLE1=0\nANGLE2=360\nEND\n";
        fichier += "DISC\n" + P("P1", c.p1) + P("P2", c.p2) +
                   "P3=(0,0,0)\nDIAM1=12 DIAM2=4 ANGLE1=0\nANGLE2=360\nEND\n";
    }
    Import r = Lire(fichier);
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 3 * cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        const CDPoint& p1 = cas[i].p1;
        const CDPoint& p2 = cas[i].p2;
        Vecteur axe(p2.x - p1.x, p2.y - p1.y, p2.z - p1.z);
        axe.Normaliser();
        for (int k = 0; k < 3; ++k) {
            const CComposant* c = f[3 * i + static_cast<size_t>(k)];
            const CDPoint a = AxeLocal(c->type);
            const double l = LongueurAxe(c);
            const CDPoint bas = Monde(c, CDPoint(-a.x * l / 2, -a.y * l / 2, -a.z * l / 2));
            const CDPoint haut = Monde(c, CDPoint(a.x * l / 2, a.y * l / 2, a.z * l / 2));
            const CDPoint q2 = k == 2 ? Ajouter(p1, CDPoint(axe.x, axe.y, axe.z), t) : p2;
            const bool direct = Distance(bas, p1) < Distance(haut, p1);
            EXPECT_POINT_NEAR(direct ? bas : haut, p1, 1e-9);
            EXPECT_POINT_NEAR(direct ? haut : bas, q2, 1e-9);
            if (k == 1) {
                EXPECT_DOUBLE_EQ(direct ? c->dim1 : c->dim2, 3.0)
                    << "the cone's end at P1 has DIAM1 / 2";
            }
        }
    }
}

TEST_F(SysbasFormes, PortionStartEdgeLiesAtAngle1FromP3AboutTheAxis) {
    const struct {
        CDPoint p2, p3;
        double a1, a2;
    } cas[] = {
        {CDPoint(0, 0, 10), CDPoint(0, 5, 0), 30, 120},
        {CDPoint(0, 0, -10), CDPoint(0, 5, 0), 30, 120},
        {CDPoint(10, 0, 0), CDPoint(0, 0, 5), 10, 100},
        {CDPoint(-10, 0, 0), CDPoint(0, -3, 0), 10, 100},
        {CDPoint(0, 10, 0), CDPoint(4, 0, 0), -45, 45},
        {CDPoint(0, -10, 0), CDPoint(0, 0, -2), 60, 200},
    };
    for (const auto& c : cas) {
        Import r = Lire(Groupe(1) + "CYLINDER\nP1=(0,0,0)\n" + P("P2", c.p2) + P("P3", c.p3) +
                        Format("DIAM=10 ANGLE1=%g ANGLE2=%g\nEND\n", c.a1, c.a2));
        const std::vector<CComposant*> f = Feuilles(r.Racine());
        ASSERT_EQ(f.size(), 1u);
        const CComposant* k = f[0];
        ASSERT_TRUE(CComposant::EstPortionCylindre(k->type));
        // The primitive's angle s points along cos s e + sin s (c x e), (c, e) by axis.
        const int axe = (k->type - 1281) % 3;
        const CDPoint e((axe + 1) % 3 == 0, (axe + 1) % 3 == 1, (axe + 1) % 3 == 2);
        const CDPoint ce((axe + 2) % 3 == 0, (axe + 2) % 3 == 1, (axe + 2) % 3 == 2);
        Vecteur u(c.p2);
        u.Normaliser();
        const bool renverse = u.ProduitScalaire(Vecteur(AxeLocal(k->type))) < 0;
        const double s = (renverse ? k->dim4 : k->dim3) * M_PI / 180;
        const CDPoint local(std::cos(s) * e.x + std::sin(s) * ce.x,
                            std::cos(s) * e.y + std::sin(s) * ce.y,
                            std::cos(s) * e.z + std::sin(s) * ce.z);
        const CDPoint origine = Monde(k, CDPoint());
        const CDPoint bout = Monde(k, local);
        Vecteur r3(c.p3);
        r3.Normaliser();
        EXPECT_POINT_NEAR(CDPoint(bout.x - origine.x, bout.y - origine.y, bout.z - origine.z),
                          Tourner(CDPoint(r3.x, r3.y, r3.z), u, c.a1), 1e-9);
        EXPECT_NEAR(k->dim4 - k->dim3, c.a2 - c.a1, 1e-12);
    }
}

TEST_F(SysbasFormes, RevolutionEdgeCases) {
    struct Cas {
        const char* forme;
        double epaisseur;
        int type;
        CDPoint position;
        double d1, d2, d3, d4, paroi;
    };
    const Cas cas[] = {
        {"CYLINDER\nP1=(0,0,0)\nP2=(0,0,100)\nP3=(0,0,0)\nDIAM=20 ANGLE1=0 ANGLE2=360", 2, 515,
         CDPoint(0, 0, 50), 10, 100, 0, 360, 2},
        {"CYLINDER\nP1=(0,0,100)\nP2=(0,0,0)\nP3=(0,0,0)\nDIAM=20 ANGLE1=0 ANGLE2=360", 2, 515,
         CDPoint(0, 0, 50), 10, 100, 0, 360, 2},
        {"CYLINDER\nP1=(0,0,0)\nP2=(10,5e-7,0)\nP3=(0,0,0)\nDIAM=20 ANGLE1=0 ANGLE2=360", 2, 513,
         CDPoint(5, 5e-7, 0), 10, 10, 0, 360, 2},
        {"CYLINDER\nP1=(0,0,0)\nP2=(0,0,10)\nP3=(0,0,0)\nDIAM=20 ANGLE1=0 ANGLE2=360", 15, 515,
         CDPoint(0, 0, 5), 10, 10, 0, 360, -5},
        {"CYLINDER\nP1=(0,0,0)\nP2=(0,0,10)\nP3=(0,5,0)\nDIAM=20 ANGLE1=0 ANGLE2=90", 1, 1283,
         CDPoint(0, 0, 5), 10, 10, 90, 180, 1},
        {"CYLINDER\nP1=(0,0,0)\nP2=(0,0,-10)\nP3=(0,5,0)\nDIAM=20 ANGLE1=0 ANGLE2=90", 1, 1283,
         CDPoint(0, 0, -5), 10, 10, 0, 90, 1},
        {"CYLINDER\nP1=(0,0,0)\nP2=(0,0,10)\nP3=(0,5,0)\nDIAM=20 ANGLE1=0 ANGLE2=359.5", 1, 515,
         CDPoint(0, 0, 5), 10, 10, 0, 359.5, 1},
        // A missing angle is 0.
        {"CYLINDER\nP1=(0,0,0)\nP2=(0,0,10)\nP3=(5,0,0)\nDIAM=20 ANGLE2=90", 1, 1283,
         CDPoint(0, 0, 5), 10, 10, 0, 90, 1},
        {"DISC\nP1=(0,0,0)\nP2=(0,0,-1)\nP3=(0,0,0)\nDIAM1=40 DIAM2=10 ANGLE1=0\nANGLE2=360", 2,
         515, CDPoint(0, 0, -1), 20, 2, 90, 450, 15},
        {"DISC\nP1=(0,0,0)\nP2=(0,3,0)\nP3=(0,0,0)\nDIAM1=40 ANGLE1=10\nANGLE2=370", -2, 514,
         CDPoint(0, 1, 0), 20, 2, 100, 460, 0},
        {"CONE\nP1=(0,0,10)\nP2=(0,0,0)\nP3=(0,0,0)\nDIAM1=4 DIAM2=8 ANGLE1=0\nANGLE2=90", 1, 771,
         CDPoint(0, 0, 5), 4, 2, 10, 0, 1},
        {"CONE\nP1=(0,0,0)\nP2=(7,0,0)\nP3=(0,0,0)\nDIAM=5 DIAM2=8\n", 1, 769, CDPoint(3.5, 0, 0),
         2.5, 4, 7, 0, 1},
    };
    for (const Cas& c : cas) {
        Import r = Lire(Groupe(c.epaisseur) + c.forme + "\nEND\n");
        const std::vector<CComposant*> f = Feuilles(r.Racine());
        ASSERT_EQ(f.size(), 1u) << c.forme;
        const CComposant* k = f[0];
        EXPECT_EQ(k->type, c.type) << c.forme;
        EXPECT_POINT_NEAR(Position(k), c.position, 1e-12);
        EXPECT_NEAR(k->dim1, c.d1, 1e-12) << c.forme;
        EXPECT_NEAR(k->dim2, c.d2, 1e-12) << c.forme;
        EXPECT_NEAR(k->dim3, c.d3, 1e-12) << c.forme;
        EXPECT_NEAR(k->dim4, c.d4, 1e-12) << c.forme;
        EXPECT_NEAR(k->epaisseur, c.paroi, 1e-12) << c.forme;
        EXPECT_EQ(k->nbDivisions2, 24);
    }
}

TEST_F(SysbasFormes, ObliqueCylinderRecords) {
    Import r =
        Lire(Groupe(1) +
             "CYLINDER\nP1=(0,0,0)\nP2=(10,10,10)\nP3=(0,0,0)\nDIAM=4 ANGLE1=0 ANGLE2=360\nEND\n");
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 1u);
    const CComposant* k = f[0];
    EXPECT_EQ(k->type, 515);
    EXPECT_NEAR(k->dim2, 17.320508075688775, 1e-12);
    EXPECT_EQ(k->NbTransformations(), 0);
    const CComposant* element = k->parent;
    ASSERT_EQ(element->NbTransformations(), 2);
    const CTransformation& a = *element->transformations[0];
    EXPECT_NEAR(a.valeurs[0], -0.70710678118654757, 1e-12);
    EXPECT_NEAR(a.valeurs[1], 0.70710678118654757, 1e-12);
    EXPECT_NEAR(a.valeurs[2], 0, 1e-15);
    EXPECT_NEAR(a.valeurs[6], 54.735610317245346, 1e-9);
    const CTransformation& b = *element->transformations[1];
    EXPECT_EQ(b.valeurs[2], 1);
    EXPECT_NEAR(b.valeurs[6], 45, 1e-12);
    const CComposant* region = element->parent;
    ASSERT_EQ(region->NbTransformations(), 1);
    EXPECT_EQ(region->transformations[0]->type, CTransformation::Translation);
    EXPECT_POINT_NEAR(
        CDPoint(region->transformations[0]->valeurs[0], region->transformations[0]->valeurs[1],
                region->transformations[0]->valeurs[2]),
        CDPoint(5, 5, 5), 1e-12);
}

TEST_F(SysbasFormes, AnalyticVolumesOfRevolution) {
    const double pi = M_PI;
    const struct {
        const char* forme;
        double epaisseur;
        double volume;
    } cas[] = {
        {"CYLINDER\nP1=(0,0,0)\nP2=(0,0,30)\nP3=(0,0,0)\nDIAM=20 ANGLE1=0 ANGLE2=360", 20,
         pi * 100 * 30},
        {"CYLINDER\nP1=(1,2,3)\nP2=(11,-8,23)\nP3=(0,0,0)\nDIAM=20 ANGLE1=0 ANGLE2=360", 2,
         pi * (100 - 64) * std::sqrt(600.0)},
        {"CYLINDER\nP1=(0,0,0)\nP2=(30,0,0)\nP3=(0,1,0)\nDIAM=20 ANGLE1=0 ANGLE2=90", 20,
         0.25 * pi * 100 * 30},
        {"CYLINDER\nP1=(0,0,0)\nP2=(0,30,0)\nP3=(1,0,0)\nDIAM=20 ANGLE1=20 ANGLE2=140", 3,
         120.0 / 360 * pi * (100 - 49) * 30},
        {"DISC\nP1=(0,0,0)\nP2=(0,0,5)\nP3=(0,0,0)\nDIAM1=20 DIAM2=8 ANGLE1=0\nANGLE2=360", 2,
         pi * (100 - 16) * 2},
        {"DISC\nP1=(0,0,0)\nP2=(3,4,5)\nP3=(0,0,0)\nDIAM1=20 ANGLE1=0\nANGLE2=360", 2,
         pi * 100 * 2},
        {"CONE\nP1=(0,0,0)\nP2=(0,0,-12)\nP3=(0,0,0)\nDIAM1=8 DIAM2=20 ANGLE1=0\nANGLE2=0", 0,
         pi * 12 / 3 * (16 + 40 + 100)},
        {"CONE\nP1=(0,0,0)\nP2=(5,5,5)\nP3=(0,0,0)\nDIAM1=8 DIAM2=2 ANGLE1=0\nANGLE2=0", 0,
         pi * std::sqrt(75.0) / 3 * (16 + 4 + 1)},
    };
    for (const auto& c : cas) {
        Import r = Lire(Groupe(c.epaisseur) + c.forme + "\nEND\n");
        std::vector<CComposant*> elements;
        Elements(r.Racine(), elements);
        ASSERT_EQ(elements.size(), 1u) << c.forme;
        CInformation info;
        EXPECT_NEAR(info.Volume(elements[0]), c.volume, c.volume * 2e-3) << c.forme;
    }
}

TEST_F(SysbasFormes, NonFiniteShapesAreNotBuiltAndCounted) {
    Import r = Lire("$DATA UNIT=M\n" + Groupe(0.001) +
                    "CYLINDER\nP1=(0,0,0)\nP2=(0,0,1)\nP3=(0,0,0)\nDIAM=1e306\nEND\n" +
                    "TRIANGLE\nP1=(1e306,0,0)\nP2=(0,1,0)\nP3=(0,0,1)\nEND\n");
    EXPECT_EQ(Feuilles(r.Racine()).size(), 0u);
    EXPECT_EQ(r.importeur->nbNonConstruites[CDecodageSYSBAS::FormeCylindre], 1);
    EXPECT_EQ(r.importeur->nbNonConstruites[CDecodageSYSBAS::FormeTriangle], 1);
    EXPECT_NE(r.importeur->TexteRapport().find("Shapes not built: 2"), std::string::npos);
}

// --- Planar shapes ------------------------------------------------------------------------------

TEST_F(SysbasFormes, RectangleInAPlaneOfConstantZ) {
    Import r = Lire(Groupe(2) + "RECTANGLE\nP1=(0,0,5)\nP2=(10,0,5)\nP3=(0,20,5)\nEND\n");
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0]->parent->parent, f[1]->parent->parent);
    for (const CComposant* k : f) {
        EXPECT_EQ(k->type, CComposant::PrismeZ);
        EXPECT_EQ(k->dim1, 2);
        EXPECT_NEAR(Position(k).z, 5, 1e-12);
    }
    EXPECT_POINT_NEAR(Position(f[0]), CDPoint(20.0 / 3, 20.0 / 3, 5), 1e-12);
    EXPECT_POINT_NEAR(f[0]->coinsPrisme[0], CDPoint(-20.0 / 3, -20.0 / 3, 0), 1e-12);
    EXPECT_POINT_NEAR(f[0]->coinsPrisme[1], CDPoint(10.0 / 3, -20.0 / 3, 0), 1e-12);
    EXPECT_POINT_NEAR(f[0]->coinsPrisme[2], CDPoint(10.0 / 3, 40.0 / 3, 0), 1e-12);
    CInformation info;
    EXPECT_NEAR(info.Volume(f[0]->parent) + info.Volume(f[1]->parent), 10 * 20 * 2, 1e-6);
}

TEST_F(SysbasFormes, PlaneCasesAndTolerances) {
    struct Cas {
        const char* forme;
        int type;
        CDPoint position;
        bool oblique;
    };
    const Cas cas[] = {
        {"RECTANGLE\nP1=(0,0,0)\nP2=(10,0,0)\nP3=(0,20,0)", 1539, CDPoint(20.0 / 3, 20.0 / 3, 0),
         false},
        {"TRIANGLE\nP1=(3,0,0)\nP2=(3.0000005,3,0)\nP3=(3,0,3)", 1537, CDPoint(3, 1, 1), false},
        {"RECTANGLE\nP1=(3,0,0)\nP2=(3.0000005,3,0)\nP3=(3,0,3)", 1539, CDPoint(0, 0, 0), true},
        {"TRAPEZE\nP1=(0,4,0)\nP2=(6,4,0)\nP3=(6,4,6)\nP4=(0,9,6)", 1538, CDPoint(4, 4, 2), false},
        {"QUADRANGLE\nP1=(1,1,1)\nP2=(2,1,2)\nP3=(2,3,2)\nP4=(1,3,1)", 1539, CDPoint(0, 0, 0),
         true},
    };
    for (const Cas& c : cas) {
        Import r = Lire(Groupe(1) + c.forme + "\nEND\n");
        const std::vector<CComposant*> f = Feuilles(r.Racine());
        ASSERT_GE(f.size(), 1u) << c.forme;
        EXPECT_EQ(f[0]->type, c.type) << c.forme;
        EXPECT_POINT_NEAR(Position(f[0]), c.position, 1e-9);
        EXPECT_EQ(f[0]->parent->NbTransformations() >= 2, c.oblique) << c.forme;
        if (!c.oblique) {
            for (const CDPoint& k : f[0]->coinsPrisme)
                EXPECT_EQ(c.type == 1537 ? k.x : c.type == 1538 ? k.y : k.z, 0.0) << c.forme;
        }
    }
    // The TRAPEZE's fourth corner is brought into the plane of the first three.
    Import t = Lire(Groupe(1) + "TRAPEZE\nP1=(0,4,0)\nP2=(6,4,0)\nP3=(6,4,6)\nP4=(0,9,6)\nEND\n");
    const std::vector<CComposant*> f = Feuilles(t.Racine());
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NEAR(Monde(f[1], f[1]->coinsPrisme[2]).y, 4, 1e-12);
}

TEST_F(SysbasFormes, TriangleAcrossAGroupTranslationKeepsItsOwnPlane) {
    Import r = Lire(Groupe(1, "TRAZ=100") +
                    "TRIANGLE\nP1=(0,0,7)\nP2=(5,0,7)\nP3=(0,5,7)\nEND\nTRI\nP1=(0,0,0)\n");
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(Position(f[0]).z, 7, 1e-12);
    EXPECT_NEAR(Monde(f[0], f[0]->coinsPrisme[0]).z, 107, 1e-12);
    // "TRI" builds nothing and reads no line: its next line reaches the parser.
    EXPECT_EQ(r.importeur->nbConstruites[CDecodageSYSBAS::FormeTriangle], 1);
}

TEST_F(SysbasFormes, PlanarCornersInWorldAreTheFileCornersAndExtrudeAlongTheNormal) {
    std::mt19937 g(5);
    std::uniform_real_distribution<double> u(-40, 40);
    const double t = -1.25;  // a negative thickness extrudes backwards
    const Vecteur z(0, 0, 1), x(1, 0, 0);
    // TRAX=3 TRAY=-2 TRAZ=7 ROTZ=30 ROTX=50: p -> T + Rz(30) Rx(50) p.
    const auto groupe = [&](const CDPoint& p) {
        const CDPoint q = Tourner(Tourner(p, x, 50), z, 30);
        return CDPoint(q.x + 3, q.y - 2, q.z + 7);
    };
    std::string fichier = Groupe(t, "TRAX=3 TRAY=-2 TRAZ=7 ROTZ=30 ROTX=50");
    std::vector<std::vector<CDPoint>> surfaces;
    for (int i = 0; i < 16; ++i) {
        CDPoint p1(u(g), u(g), u(g)), p2(u(g), u(g), u(g)), p3(u(g), u(g), u(g));
        if (i % 4 < 3) {
            // In a plane of constant x, y or z.
            double& a = i % 4 == 0 ? p2.x : i % 4 == 1 ? p2.y : p2.z;
            double& b = i % 4 == 0 ? p3.x : i % 4 == 1 ? p3.y : p3.z;
            a = b = (i % 4 == 0 ? p1.x : i % 4 == 1 ? p1.y : p1.z);
        }
        if (i % 2 == 0) {
            fichier += "TRIANGLE\n" + P("P1", p1) + P("P2", p2) + P("P3", p3) + "END\n";
            surfaces.push_back({p1, p2, p3});
        } else {
            fichier += "RECTANGLE\n" + P("P1", p1) + P("P2", p2) + P("P3", p3) + "END\n";
            const CDPoint d(p2.x + p3.x - p1.x, p2.y + p3.y - p1.y, p2.z + p3.z - p1.z);
            surfaces.push_back({p1, p2, d});
            surfaces.push_back({p1, d, p3});
        }
    }
    Import r = Lire(fichier);
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), surfaces.size());
    for (size_t i = 0; i < f.size(); ++i) {
        const CComposant* k = f[i];
        for (int j = 0; j < 3; ++j)
            EXPECT_POINT_NEAR(Monde(k, k->coinsPrisme[static_cast<size_t>(j)]),
                              groupe(surfaces[i][static_cast<size_t>(j)]), 1e-9);
        // The extrusion vector, in world coordinates, is |t| along the surface's normal.
        const int axe = k->type - CComposant::PrismeX;
        const CDPoint c0 = k->coinsPrisme[0];
        const CDPoint bout(c0.x + (axe == 0) * k->dim1, c0.y + (axe == 1) * k->dim1,
                           c0.z + (axe == 2) * k->dim1);
        const CDPoint a = Monde(k, c0), b = Monde(k, bout);
        const Vecteur e(b.x - a.x, b.y - a.y, b.z - a.z);
        const CDPoint s0 = groupe(surfaces[i][0]), s1 = groupe(surfaces[i][1]),
                      s2 = groupe(surfaces[i][2]);
        Vecteur n = Vecteur(s1.x - s0.x, s1.y - s0.y, s1.z - s0.z)
                        .ProduitVectoriel(Vecteur(s2.x - s0.x, s2.y - s0.y, s2.z - s0.z));
        n.Normaliser();
        EXPECT_NEAR(e.Norme(), std::fabs(t), 1e-9);
        EXPECT_NEAR(std::fabs(e.ProduitScalaire(n)), std::fabs(t), 1e-9) << "surface " << i;
    }
}

// --- Facets -------------------------------------------------------------------------------------

TEST_F(SysbasFormes, SquareFacetEitherWayGivesTwoPrismsInItsPlane) {
    for (const char* contour : {",(0,0,5)\n,(10,0,5)\n,(10,10,5)\n,(0,10,5)\n",
                                ",(0,0,5)(0,10,5)\n,(10,10,5),(10,0,5)\n"}) {
        Import r = Lire(Groupe(1) + "FACET\n" + contour + "SURFACE\n");
        CComposant* g = r.Racine()->GetEnfant(0);
        ASSERT_EQ(g->NbEnfants(), 2) << contour;
        for (const CComposant* k : Feuilles(g)) {
            EXPECT_EQ(k->type, CComposant::PrismeZ);
            EXPECT_NEAR(Position(k).z, 5, 1e-12);
        }
        EXPECT_EQ(r.importeur->nbConstruites[CDecodageSYSBAS::FormeFacetteSurface], 1);
    }
}

TEST_F(SysbasFormes, FacetWithAHoleCutsItsVoidsFromEveryBodyTriangle) {
    Import r = Lire(
        Groupe(2) +
        "FACET/OUTER\n,(0,0,0)\n,(10,0,0)\n,(10,10,0)\n,(0,10,0)\nFACET/HOLE\n,(3,3,0)\n,(8,3,0)\n"
        ",(8,8,0)\n,(3,8,0)\nREMOVE\n");
    std::vector<CComposant*> elements;
    Elements(r.Racine(), elements);
    ASSERT_EQ(elements.size(), 2u);
    CInformation info;
    double volume = 0;
    for (CComposant* e : elements) {
        ASSERT_EQ(e->NbEnfants(), 3);
        EXPECT_GT(e->GetEnfant(0)->materiau, 0);
        EXPECT_EQ(e->GetEnfant(1)->materiau, 0);
        EXPECT_EQ(e->GetEnfant(2)->materiau, 0);
        volume += info.Volume(e);
    }
    EXPECT_NEAR(volume, (100 - 25) * 2, 1e-6);
    EXPECT_EQ(r.importeur->nbConstruites[CDecodageSYSBAS::FormeFacetteTrouee], 1);
}

TEST_F(SysbasFormes, RevolutionFacetsAreThinAndLeaveTheThicknessAlone) {
    Import r = Lire(
        Groupe(3) +
        "FACET\n,(0,0,0)\n,(4,0,0)\n,(0,4,0)\nREVOL\nFACET\n,(0,0,1)\n,(4,0,1)\n,(0,4,1)\nREVOL\n"
        "TRIANGLE\nP1=(0,0,9)\nP2=(1,0,9)\nP3=(0,1,9)\nEND\n");
    const std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 3u);
    EXPECT_DOUBLE_EQ(f[0]->dim1, 0.1);
    EXPECT_DOUBLE_EQ(f[1]->dim1, 0.1);
    EXPECT_DOUBLE_EQ(f[2]->dim1, 3);
    EXPECT_EQ(r.Racine()->GetEnfant(0)->nom, "<1>  G_*REVOL*_*REVOL*");
    EXPECT_EQ(r.importeur->nbNonConstruites[CDecodageSYSBAS::FormeFacetteRevolution], 2);
}

TEST_F(SysbasFormes, FacetEndLineWithoutItsWordsGoesBackToTheParser) {
    Import r = Lire(
        Groupe(1) +
        "FACET\n,(0,0,0)\n,(4,0,0)\n,(0,4,0)\n<2> NEXT\n$RADIATION MATER=ALUMINIU THICK=1\n$TSHAPE\n"
        "BOX6\nDX=1 DY=1 DZ=1\nEND\nFAC\n(0,0,0)\n");
    ASSERT_EQ(r.Racine()->NbEnfants(), 2);
    EXPECT_EQ(r.Racine()->GetEnfant(0)->NbEnfants(), 0);
    EXPECT_EQ(r.Racine()->GetEnfant(1)->nom, "<2>  NEXT");
    EXPECT_EQ(Feuilles(r.Racine()).size(), 1u);
}

TEST_F(SysbasFormes, ObliqueFacetsAndLongContoursAreTriangulated) {
    // A plane that holds the z direction projects edge-on on (x, y).
    Import r = Lire(Groupe(1) + "FACET\n,(0,0,0)\n,(10,10,0)\n,(10,10,10)\n,(0,0,10)\nSURFACE\n");
    std::vector<CComposant*> f = Feuilles(r.Racine());
    ASSERT_EQ(f.size(), 2u);
    CInformation info;
    EXPECT_NEAR(info.Volume(f[0]->parent) + info.Volume(f[1]->parent), 10 * std::sqrt(200.0) * 1,
                1e-6);
    EXPECT_EQ(r.importeur->nbFacettesVides, 0);

    // 150 points on one line each, beyond any fixed array.
    std::string points;
    const std::vector<CDPoint> cercle = polygones::Convexe(150, 30);
    for (size_t i = 0; i < cercle.size(); ++i)
        points += (i % 10 == 0 ? (i ? "\n," : ",") : "") +
                  Format("(%.12g,%.12g,2)", cercle[i].x, cercle[i].y);
    Import longue = Lire(Groupe(1) + "FACET\n" + points + "\nSURFACE\n");
    f = Feuilles(longue.Racine());
    EXPECT_EQ(f.size(), 148u);

    Import vide = Lire(Groupe(1) + "FACET\n,(0,0,0)\n,(1,1,1)\n,(2,2,2)\nSURFACE\n");
    EXPECT_EQ(Feuilles(vide.Racine()).size(), 0u);
    EXPECT_EQ(vide.importeur->nbFacettesVides, 1);
    EXPECT_NE(vide.importeur->TexteRapport().find(SubstituerArguments(Texte(34707), {"1"})),
              std::string::npos);
}
