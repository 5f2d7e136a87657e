// Point and vector value types, positions and position lists.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "foundation/CDPoint.h"
#include "foundation/CFPoint.h"
#include "foundation/CPosition.h"
#include "foundation/CPositionTab.h"
#include "foundation/Vecteur.h"
#include "platform/Aleatoire.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

void AttendreProche(const Vecteur& v, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

TEST(CDPoint, EqualityUsesAStrictTolerancePerCoordinate) {
    struct Cas {
        CDPoint a, b;
        bool egaux;
    };
    const Cas cas[] = {
        {{0, 0, 0}, {1e-6, 0, 0}, false},
        {{0, 0, 0}, {0, -1e-6, 0}, false},
        {{0, 0, 0}, {0, 0, 2e-6}, false},
        {{0, 0, 0}, {9.9e-7, 9.9e-7, 9.9e-7}, true},
        {{5, -3, 2}, {5 + 5e-7, -3 - 5e-7, 2}, true},
        {{1e9, 0, 0}, {1e9 + 1e-6, 0, 0}, true},  // spacing of doubles near 1e9 is 1.2e-7
        {{0, 0, 0}, {kNaN, 0, 0}, false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.a == c.b, c.egaux) << c.b.x << " " << c.b.y << " " << c.b.z;
        EXPECT_EQ(c.a != c.b, !c.egaux) << c.b.x << " " << c.b.y << " " << c.b.z;
        EXPECT_EQ(c.b == c.a, c.egaux);
    }
}

TEST(CDPoint, SignIsMinusOneOnlyBelowZero) {
    struct Cas {
        double v, signe;
    };
    const Cas cas[] = {{0.0, 1.0},  {-0.0, 1.0},
                       {kNaN, 1.0}, {-1e-300, -1.0},
                       {3.0, 1.0},  {-std::numeric_limits<double>::infinity(), -1.0}};
    for (const Cas& c : cas) {
        EXPECT_EQ(CDPoint(c.v, 0, 0).SigneX(), c.signe) << c.v;
        EXPECT_EQ(CDPoint(0, c.v, 0).SigneY(), c.signe) << c.v;
        EXPECT_EQ(CDPoint(0, 0, c.v).SigneZ(), c.signe) << c.v;
    }
}

TEST(CDPoint, SumDifferenceLengthAndCrossProduct) {
    const CDPoint a(1, 2, 3), b(4, -5, 6);
    const CDPoint s = a.Somme(b), d = a.Difference(b);
    EXPECT_EQ(s.x, 5);
    EXPECT_EQ(s.y, -3);
    EXPECT_EQ(s.z, 9);
    EXPECT_EQ(d.x, -3);
    EXPECT_EQ(d.y, 7);
    EXPECT_EQ(d.z, -3);
    EXPECT_EQ(CDPoint(2, 3, 6).Norme(), 7.0);
    CDPoint c;
    c.ProduitVectoriel(a, b);  // (2*6 - 3*-5, 3*4 - 1*6, 1*-5 - 2*4)
    EXPECT_EQ(c.x, 27);
    EXPECT_EQ(c.y, 6);
    EXPECT_EQ(c.z, -13);
}

TEST(CDPoint, TriangleNormalHasTheLengthOfTheSineAtTheFirstCorner) {
    CDPoint n;
    n.NormaleTriangle({0, 0, 0}, {2, 0, 0}, {0, 3, 0});
    EXPECT_EQ(n.x, 0.0);
    EXPECT_EQ(n.y, 0.0);
    EXPECT_EQ(n.z, 1.0);
    n.NormaleTriangle({0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    EXPECT_NEAR(n.Norme(), std::sqrt(2.0) / 2.0, 1e-15);
    EXPECT_NEAR(n.z, std::sqrt(2.0) / 2.0, 1e-15);
    const Vecteur v = NormaleTriangle({1, 1, 1}, {1, 1, 4}, {1, 3, 1});  // AB along z, AC along y
    AttendreProche(v, -1, 0, 0);
    n.NormaleTriangle({1, 1, 1}, {1, 1, 1}, {0, 3, 0});
    EXPECT_FALSE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
}

TEST(CDPointNorme, AssignmentKeepsTheLength) {
    CDPointNorme p;
    EXPECT_EQ(p.norme, 0.0);
    p = CDPoint(3, 4, 12);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(p.z, 12);
    EXPECT_EQ(p.norme, 13.0);
}

TEST(CFPoint, ComparesInSinglePrecisionAndComputesItsLength) {
    EXPECT_TRUE(CFPoint(1, 2, 3) == CFPoint(1.0000005f, 2, 3));
    EXPECT_FALSE(CFPoint(0, 0, 0) == CFPoint(0, 0, 2e-6f));
    // Near 100 the spacing of floats (7.6e-6) is above the tolerance: neighbours differ.
    EXPECT_FALSE(CFPoint(100, 0, 0) == CFPoint(std::nextafter(100.0f, 200.0f), 0, 0));
    const CFPoint a(1, 2, 3), b(0.5f, -1, 2);
    const CFPoint s = a + b, d = a - b, m = a * 2.0f, q = a / 4.0f;
    EXPECT_EQ(s.x, 1.5f);
    EXPECT_EQ(s.y, 1.0f);
    EXPECT_EQ(d.y, 3.0f);
    EXPECT_EQ(d.z, 1.0f);
    EXPECT_EQ(m.z, 6.0f);
    EXPECT_EQ(q.x, 0.25f);
    EXPECT_EQ(CFPoint(3, 4, 12).Norme(), 13.0f);
    EXPECT_EQ(CFPoint().x, 0.0f);
    // Cross product, right-handed, as the tessellation orients its triangles by it.
    const CFPoint z = CFPoint(1, 0, 0).ProduitVectoriel(CFPoint(0, 1, 0));
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    EXPECT_EQ(z.z, 1.0f);
    const CFPoint c = a.ProduitVectoriel(b);  // (2*2 - 3*-1, 3*0.5 - 1*2, 1*-1 - 2*0.5)
    EXPECT_EQ(c.x, 7.0f);
    EXPECT_EQ(c.y, -0.5f);
    EXPECT_EQ(c.z, -2.0f);
    EXPECT_EQ(b.ProduitVectoriel(a).x, -7.0f);
}

TEST(Vecteur, ArithmeticIsComponentWise) {
    const Vecteur a(1, 2, 3), b(0.5, -1, 4);
    AttendreProche(a / 2.0, 0.5, 1, 1.5, 0);
    AttendreProche(a * -3.0, -3, -6, -9, 0);
    AttendreProche(a + b, 1.5, 1, 7, 0);
    AttendreProche(a - b, 0.5, 3, -1, 0);
    AttendreProche(a + CDPoint(1, 1, 1), 2, 3, 4, 0);
    AttendreProche(a - CDPoint(1, 1, 1), 0, 1, 2, 0);
    EXPECT_TRUE(a == Vecteur(1.0000005, 2, 3));
    EXPECT_FALSE(a == Vecteur(1, 2, 3.000001));
    const Vecteur z = a / 0.0;
    EXPECT_TRUE(std::isinf(z.x));
    EXPECT_EQ(a.ProduitScalaire(b), 0.5 - 2 + 12);
    const Vecteur c = a.ProduitVectoriel(b);  // (2*4 - 3*-1, 3*0.5 - 1*4, 1*-1 - 2*0.5)
    AttendreProche(c, 11, -2.5, -2, 0);
}

TEST(Vecteur, NormalisingKeepsAZeroVectorZero) {
    Vecteur v(3, 0, 4);
    v.Normaliser();
    AttendreProche(v, 0.6, 0, 0.8, 1e-15);
    Vecteur zero;
    zero.Normaliser();
    AttendreProche(zero, 0, 0, 0, 0);
    const Vecteur n =
        Vecteur::NormaleUnitaire(Vecteur(0, 0, 0), Vecteur(1, 1, 1), Vecteur(2, 2, 2));
    AttendreProche(n, 0, 0, 0, 0);
    const Vecteur u =
        Vecteur::NormaleUnitaire(CDPoint(0, 0, 0), CDPoint(5, 0, 0), CDPoint(1, 1, 0));
    AttendreProche(u, 0, 0, 1, 1e-15);
}

TEST(Vecteur, AngleIsClampedAndAZeroVectorGivesARightAngle) {
    struct Cas {
        Vecteur a, b;
        double angle;
    };
    const Cas cas[] = {
        {{1, 0, 0}, {0, 0, 0}, M_PI / 2}, {{0, 0, 0}, {0, 0, 0}, M_PI / 2},
        {{1, 0, 0}, {-2, 0, 0}, M_PI},    {{1, 0, 0}, {3, 0, 0}, 0.0},
        {{1, 1, 0}, {1, 0, 0}, M_PI / 4}, {{0, 2, 0}, {0, 0, -5}, M_PI / 2},
    };
    for (const Cas& c : cas) EXPECT_NEAR(c.a.Angle(c.b), c.angle, 1e-15) << c.a.x << c.b.x;
    // Parallel vectors whose rounded cosine leaves [-1, 1] still give a finite angle.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> d(-10, 10);
    for (int i = 0; i < 1000; ++i) {
        const Vecteur a(d(gen), d(gen), d(gen));
        const double k = d(gen);
        const double angle = a.Angle(a * k);
        ASSERT_TRUE(std::isfinite(angle));
        EXPECT_NEAR(angle, k > 0 ? 0.0 : M_PI, 1e-7);
    }
}

TEST(Vecteur, RotationIntoANewZAxis) {
    struct Cas {
        Vecteur u, v, attendu;
    };
    const double r = std::sqrt(0.5);
    const Cas cas[] = {
        {{0, 0, 1}, {1, 2, 3}, {1, 2, 3}},         {{0, 0, -1}, {1, 2, 3}, {-1, 2, -3}},
        {{1, 0, 0}, {0, 0, 1}, {1, 0, 0}},         {{0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
        {{r, r, 0}, {0, 0, 2}, {2 * r, 2 * r, 0}},
    };
    for (const Cas& c : cas) {
        Vecteur v = c.v;
        Vecteur& retour = v.RotationUz(c.u);
        EXPECT_EQ(&retour, &v);
        AttendreProche(v, c.attendu.x, c.attendu.y, c.attendu.z, 1e-15);
    }
}

TEST(Vecteur, RotationIntoANewZAxisIsARotation) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> d(-1, 1);
    for (int i = 0; i < 500; ++i) {
        Vecteur u(d(gen), d(gen), d(gen));
        u.Normaliser();
        const Vecteur a(d(gen), d(gen), d(gen)), b(d(gen), d(gen), d(gen));
        Vecteur ra = a, rb = b, ez(0, 0, 1);
        ra.RotationUz(u);
        rb.RotationUz(u);
        ez.RotationUz(u);
        AttendreProche(ez, u.x, u.y, u.z, 1e-12);
        EXPECT_NEAR(ra.ProduitScalaire(rb), a.ProduitScalaire(b), 1e-12);
        EXPECT_NEAR(ra.Norme(), a.Norme(), 1e-12);
        // Orientation is kept: (ra x rb) is the rotated (a x b).
        Vecteur c = a.ProduitVectoriel(b);
        c.RotationUz(u);
        EXPECT_TRUE(ra.ProduitVectoriel(rb) == c);
    }
}

TEST(Vecteur, RandomDirectionUsesThreeDrawsOfTheRuntimeGenerator) {
    CrtSrand(1);  // draws 41, 18467, 6334, 26500, 19169, 15724
    Vecteur v;
    v.DirectionAleatoire();
    const double x = 2 * 41 - 32767, y = 2 * 18467 - 32767, z = 2 * 6334 - 32767;
    const double l = std::sqrt(x * x + y * y + z * z);
    AttendreProche(v, x / l, y / l, z / l, 1e-15);
    v.DirectionAleatoire();
    const double x2 = 2 * 26500 - 32767, y2 = 2 * 19169 - 32767, z2 = 2 * 15724 - 32767;
    const double l2 = std::sqrt(x2 * x2 + y2 * y2 + z2 * z2);
    AttendreProche(v, x2 / l2, y2 / l2, z2 / l2, 1e-15);
    for (int i = 0; i < 1000; ++i) {
        v.DirectionAleatoire();
        ASSERT_NEAR(v.Norme(), 1.0, 1e-15);
    }
}

TEST(CPosition, CopiesOwnTheirText) {
    CPosition a;
    EXPECT_EQ(a.x, 0.0);
    EXPECT_EQ(a.entier2, 0);
    EXPECT_FALSE(a.texte.has_value());
    a.x = 1;
    a.y = 2;
    a.z = 3;
    a.valeur1 = 4.5;
    a.valeur2 = -1;
    a.entier1 = 22;
    a.entier2 = 7;
    a.texte = "compt";
    CPosition b(a);
    a.texte->assign("phot");
    ASSERT_TRUE(b.texte.has_value());
    EXPECT_EQ(*b.texte, "compt");
    EXPECT_EQ(b.z, 3);
    EXPECT_EQ(b.valeur1, 4.5);
    EXPECT_EQ(b.entier1, 22);
    EXPECT_EQ(b.entier2, 7);
    CPosition c;
    c = a;
    EXPECT_EQ(*c.texte, "phot");
    c = CPosition();  // a source without text leaves the target without text
    EXPECT_FALSE(c.texte.has_value());
}

TEST(CPositionTab, AppendsCopiesAndEmpties) {
    CPositionTab t;
    EXPECT_EQ(t.GetSize(), 0);
    t.Vider();
    EXPECT_EQ(t.GetSize(), 0);
    EXPECT_EQ(t.entier1, 0);
    CPosition p;
    p.texte = "premier";
    EXPECT_EQ(t.Ajouter(p), 1);
    p.x = 5;
    p.texte = "second";
    EXPECT_EQ(t.Ajouter(p), 2);
    t.entier1 = 11;
    t.entier2 = 1;
    const CPositionTab copie(t);
    t.Vider();
    EXPECT_EQ(t.GetSize(), 0);
    EXPECT_EQ(t.entier1, 0);
    EXPECT_EQ(t.entier2, 0);
    ASSERT_EQ(copie.GetSize(), 2);
    EXPECT_EQ(copie.entier1, 11);
    EXPECT_EQ(copie.entier2, 1);
    EXPECT_EQ(*copie[0].texte, "premier");
    EXPECT_EQ(copie[1].x, 5);
    EXPECT_EQ(*copie[1].texte, "second");
    CPositionTab affectee;
    affectee.Ajouter(CPosition());
    affectee = copie;
    EXPECT_EQ(affectee.GetSize(), 2);
    EXPECT_EQ(affectee.entier1, 11);
}

}  // namespace
