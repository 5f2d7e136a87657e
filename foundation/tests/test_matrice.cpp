// Matrices of placement records: exact entries where the snapping rule fixes them,
// composition order, inverses and the axis-angle decomposition.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "platform/Interface.h"

namespace {

using T = CTransformation;

void AttendreBloc(const CMatrice& m, const double (&attendu)[12]) {
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.m[i], attendu[i]) << "entry " << i;
}

void AttendreDernierRang(const CMatrice& m) {
    EXPECT_EQ(m.m[12], 0.0);
    EXPECT_EQ(m.m[13], 0.0);
    EXPECT_EQ(m.m[14], 0.0);
    EXPECT_EQ(m.m[15], 1.0);
}

void AttendrePoint(const CDPoint& p, double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

void AttendreProches(const CMatrice& a, const CMatrice& b, double tol) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "entry " << i;
}

TEST(CMatrice, RecordsGiveExactBlocks) {
    struct Cas {
        const char* nom;
        CTransformation t;
        double bloc[12];
    };
    const Cas cas[] = {
        {"rotation 90 about z",
         T(T::Rotation, 0, 0, 1, 0, 0, 0, 90),
         {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"half turn about x",
         T(T::Rotation, 3, 0, 0, 0, 0, 0, 180),
         {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0}},
        {"reflection x = 5",
         T(T::Reflexion, 2, 0, 0, 5, 0, 0, 0),
         {-1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0}},
        {"reflection z = -1",
         T(T::Reflexion, 0, 0, -4, 7, 8, -1, 0),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -2}},
        {"point symmetry",
         T(T::SymetriePoint, 9, 9, 9, 1, -2, 0.5, 9),
         {-1, 0, 0, 2, 0, -1, 0, -4, 0, 0, -1, 1}},
        {"scaling", T(T::Homothetie, 2, 3, 4, 9, 9, 9, 9), {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0}},
        {"translation",
         T(T::Translation, 1, -2, 3, 9, 9, 9, 9),
         {1, 0, 0, 1, 0, 1, 0, -2, 0, 0, 1, 3}},
        {"kind 0", T(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
        {"unknown kind", T(1234, 1, 2, 3, 4, 5, 6, 7), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const CMatrice m(c.t);
        AttendreBloc(m, c.bloc);
        AttendreDernierRang(m);
    }
}

TEST(CMatrice, SmallEntriesSnapToZeroExceptInTranslations) {
    struct Cas {
        const char* nom;
        CTransformation t;
        int indice;
        double attendu;
    };
    const Cas cas[] = {
        {"translation keeps 1e-7", T(T::Translation, 1e-7, 0, 0, 0, 0, 0, 0), 3, 1e-7},
        {"translation keeps -5e-7", T(T::Translation, 0, 0, -5e-7, 0, 0, 0, 0), 11, -5e-7},
        {"scaling factor 1e-7", T(T::Homothetie, 1e-7, 1, 1, 0, 0, 0, 0), 0, 0.0},
        {"scaling factor 1e-6 stays", T(T::Homothetie, 1, 1e-6, 1, 0, 0, 0, 0), 5, 1e-6},
        {"symmetry centre 4e-7", T(T::SymetriePoint, 0, 0, 0, 4e-7, 0, 0, 0), 3, 0.0},
        {"reflection offset 1e-7", T(T::Reflexion, 1, 0, 0, 5e-8, 0, 0, 0), 3, 0.0},
        {"rotation centre offset", T(T::Rotation, 0, 0, 1, 1e-7, 0, 0, 90), 3, 0.0},
        {"rotation by 1e-5 degrees", T(T::Rotation, 0, 0, 1, 0, 0, 0, 1e-5), 1, 0.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CMatrice(c.t).m[c.indice], c.attendu);
    }
}

TEST(CMatrice, RecordsMovePoints) {
    struct Cas {
        const char* nom;
        CTransformation t;
        CDPoint p, attendu;
    };
    const Cas cas[] = {
        {"rotation about z", T(T::Rotation, 0, 0, 1, 0, 0, 0, 90), {1, 0, 0}, {0, 1, 0}},
        {"centre stays", T(T::Rotation, 0, 0, 1, 1, 0, 0, 90), {1, 0, 0}, {1, 0, 0}},
        {"about the centre", T(T::Rotation, 0, 0, 1, 1, 0, 0, 90), {2, 0, 0}, {1, 1, 0}},
        {"clockwise for -90", T(T::Rotation, 0, 0, 1, 0, 0, 0, -90), {1, 0, 0}, {0, -1, 0}},
        {"about x", T(T::Rotation, 1, 0, 0, 0, 0, 0, 90), {0, 1, 0}, {0, 0, 1}},
        {"about (1,1,1) by 120", T(T::Rotation, 1, 1, 1, 0, 0, 0, 120), {1, 0, 0}, {0, 1, 0}},
        {"reflection", T(T::Reflexion, 2, 0, 0, 5, 0, 0, 0), {1, 2, 3}, {9, 2, 3}},
        {"oblique reflection", T(T::Reflexion, 1, 1, 0, 1, 1, 0, 0), {0, 0, 7}, {2, 2, 7}},
        {"point symmetry", T(T::SymetriePoint, 0, 0, 0, 1, 2, 3, 0), {0, 0, 0}, {2, 4, 6}},
        {"scaling", T(T::Homothetie, 2, 3, 4, 0, 0, 0, 0), {1, 1, -1}, {2, 3, -4}},
        {"translation", T(T::Translation, 10, 0, -1, 0, 0, 0, 0), {1, 2, 3}, {11, 2, 2}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        AttendrePoint(CMatrice(c.t).Transformer(c.p), c.attendu.x, c.attendu.y, c.attendu.z);
    }
}

TEST(CMatrice, RotationUsesTheRecordsShortDegreeFactor) {
    // 0.01745329251994 is short of pi/180 by 3.3e-15: a 1e6-degree turn shows it.
    const CMatrice m(T(T::Rotation, 0, 0, 1, 0, 0, 0, 1e6));
    EXPECT_EQ(m.m[0], std::cos(1e6 * 0.01745329251994));
    EXPECT_EQ(m.m[4], std::sin(1e6 * 0.01745329251994));
    const CMatrice r = CMatrice::CreerRotation(1e6, CDPoint(0, 0, 3));
    EXPECT_EQ(r.m[4], m.m[4]);
}

TEST(CMatrice, RotationAboutTheOriginHasNoTranslation) {
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> d(-5, 5);
    for (int i = 0; i < 200; ++i) {
        const CDPoint axe(d(gen), d(gen), d(gen));
        const double angle = d(gen) * 70;
        CMatrice m;
        m.Rotation(angle, axe);
        EXPECT_EQ(m.m[3], 0.0);
        EXPECT_EQ(m.m[7], 0.0);
        EXPECT_EQ(m.m[11], 0.0);
        AttendreDernierRang(m);
        const CMatrice r(T(T::Rotation, axe.x, axe.y, axe.z, 0, 0, 0, angle));
        for (int k = 0; k < 12; ++k) {
            if (k % 4 == 3) continue;
            EXPECT_EQ(m.m[k], r.m[k]);
        }
    }
    CMatrice q;
    q.Rotation(90, CDPoint(0, 0, 1));
    AttendreBloc(q, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
}

TEST(CMatrice, CompositionAppliesTheLastRecordFirst) {
    CMatrice m;
    m.Composer(T(T::Translation, 10, 0, 0, 0, 0, 0, 0));
    m.Composer(T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    AttendrePoint(m.Transformer(1, 0, 0), 10, 1, 0);
    const CMatrice produit = CMatrice(T(T::Translation, 10, 0, 0, 0, 0, 0, 0)) *
                             CMatrice(T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    EXPECT_TRUE(m == produit);
    CMatrice inverse;
    inverse.InverserRigide(m);
    AttendrePoint(inverse.Transformer(10, 1, 0), 1, 0, 0);
    AttendrePoint(m.InverseRigide().Transformer(CDPoint(10, 1, 0)), 1, 0, 0);
}

TEST(CMatrice, ComparisonIsExact) {
    CMatrice a, b;
    EXPECT_TRUE(a == b);
    b.m[6] = 1e-15;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
}

TEST(CMatrice, TransposeScaleAndTransforms) {
    CMatrice m(T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    m.Composer(T(T::Translation, 1, 2, 3, 0, 0, 0, 0));
    // m = R(z, 90) * T(1, 2, 3): translation (-2, 1, 3).
    const CMatrice t = m.Transposee();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    EXPECT_EQ(t.m[12], -2.0);
    EXPECT_EQ(t.m[13], 1.0);
    EXPECT_EQ(t.m[14], 3.0);
    const CMatrice e = m.Echelle(2, 3, 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(e(r, 0), m(r, 0) * 2);
        EXPECT_EQ(e(r, 1), m(r, 1) * 3);
        EXPECT_EQ(e(r, 2), m(r, 2) * 4);
        EXPECT_EQ(e(r, 3), m(r, 3));
    }
    AttendrePoint(e.Transformer(1, 1, 1), -3 - 2, 2 + 1, 4 + 3);
    const CDPoint f = m.Transformer(CFPoint(0.1f, 0, 0));
    EXPECT_EQ(f.y, static_cast<double>(0.1f) + 1.0);  // widened before the product
    const Vecteur v = m * Vecteur(1, 0, 0);           // a vector is taken as a point
    EXPECT_EQ(v.x, -2.0);
    EXPECT_EQ(v.y, 2.0);
    EXPECT_EQ(v.z, 3.0);
}

TEST(CMatrice, InverseOfAnAffineMatrix) {
    CMatrice m;
    m.Composer(T(T::Translation, 3, -1, 2, 0, 0, 0, 0));
    m.Composer(T(T::Rotation, 1, 2, 3, 0.5, 0, 1, 33));
    m.Composer(T(T::Homothetie, 2, 0.5, 3, 0, 0, 0, 0));
    const CMatrice i = m.Inverse();
    AttendreProches(m * i, CMatrice(), 1e-14);
    AttendreProches(i * m, CMatrice(), 1e-14);
    AttendreDernierRang(i);
    // In place: the argument is copied before it is overwritten.
    CMatrice enPlace(m);
    EXPECT_TRUE(enPlace.Inverser(enPlace));
    EXPECT_TRUE(enPlace == i);
    // A last row (0, 0, 0, w).
    CMatrice w(m);
    w.m[15] = 2.0;
    AttendreProches(w * w.Inverse(), CMatrice(), 1e-14);
    EXPECT_EQ(w.Inverse().m[15], 0.5);
}

TEST(CMatrice, SingularInverseIsNotFiniteAndReportsFailure) {
    CMatrice sansPoids;
    sansPoids.m[15] = 0.0;
    const CMatrice cas[] = {CMatrice(T(T::Homothetie, 1, 0, 1, 0, 0, 0, 0)), sansPoids};
    for (const CMatrice& m : cas) {
        CMatrice i;
        EXPECT_FALSE(i.Inverser(m));
        bool fini = true;
        for (double v : i.m) fini = fini && std::isfinite(v);
        EXPECT_FALSE(fini);
        const CMatrice inverse = m.Inverse();  // the same entries
        for (int k = 0; k < 16; ++k)
            EXPECT_TRUE(std::memcmp(&i.m[k], &inverse.m[k], sizeof(double)) == 0) << k;
    }
    CMatrice i;
    EXPECT_TRUE(i.Inverser(CMatrice(T(T::Homothetie, 1e-3, 2, 1, 0, 0, 0, 0))));
}

TEST(CMatrice, GaussInverse) {
    // A permutation needs row exchanges: the first pivot found is in the last row.
    CMatrice p;
    for (double& v : p.m) v = 0;
    p(0, 3) = 1;
    p(1, 2) = 2;
    p(2, 1) = 4;
    p(3, 0) = 1;
    AttendreProches(p * p.InverseGauss(), CMatrice(), 1e-15);
    CMatrice m;
    m.Composer(T(T::Rotation, 0, 1, 1, 2, 2, 2, 71));
    m.Composer(T(T::Reflexion, 1, 0, 2, 0, 1, 0, 0));
    m.m[12] = 0.5;  // not affine: only Gauss-Jordan inverts this
    AttendreProches(m * m.InverseGauss(), CMatrice(), 1e-14);
    // A zero first column stops the elimination at once: the identity comes back.
    CMatrice z;
    for (int r = 0; r < 4; ++r) z(r, 0) = 0.0;
    z(0, 1) = 5;
    EXPECT_TRUE(z.InverseGauss() == CMatrice());
}

struct AxeAngle {
    const char* nom;
    CMatrice m;
    double angle;
    CDPoint axe;
};

TEST(CMatrice, AxisAndAngleOfKnownRotations) {
    const double r = std::sqrt(0.5);
    const AxeAngle cas[] = {
        {"identity", CMatrice(), 0, {0, 0, 0}},
        {"half turn about x", CMatrice(T(T::Rotation, 1, 0, 0, 0, 0, 0, 180)), 180, {1, 0, 0}},
        {"half turn about y", CMatrice(T(T::Rotation, 0, -2, 0, 0, 0, 0, 180)), 180, {0, 1, 0}},
        {"half turn about z", CMatrice(T(T::Rotation, 0, 0, 1, 4, 4, 4, 180)), 180, {0, 0, 1}},
        {"half turn about (0,1,1)",
         CMatrice(T(T::Rotation, 0, 1, 1, 0, 0, 0, 180)),
         180,
         {0, r, r}},
        {"half turn about (1,1,0)",
         CMatrice(T(T::Rotation, 1, 1, 0, 0, 0, 0, 180)),
         180,
         {r, r, 0}},
        {"30 about (0,0,2)", CMatrice(T(T::Rotation, 0, 0, 2, 0, 0, 0, 30)), 30, {0, 0, 1}},
        {"-30 about z", CMatrice(T(T::Rotation, 0, 0, 1, 0, 0, 0, -30)), 30, {0, 0, -1}},
    };
    for (const AxeAngle& c : cas) {
        SCOPED_TRACE(c.nom);
        double angle = -1;
        CDPoint axe(9, 9, 9);
        c.m.GetAxeAngle(angle, axe);
        EXPECT_NEAR(angle, c.angle, 1e-9);
        AttendrePoint(axe, c.axe.x, c.axe.y, c.axe.z, 1e-9);
    }
    double angle = 0;
    CDPoint axe;
    CMatrice(T(T::Rotation, 1, 0, 0, 0, 0, 0, 180)).GetAxeAngle(angle, axe);
    EXPECT_EQ(angle, 180.0);
}

// Random records of every kind, with factors and normals kept away from zero.
class Tirage {
public:
    explicit Tirage(unsigned graine) : gen_(graine) {}
    double Uniforme(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(gen_);
    }
    CDPoint Direction() {
        for (;;) {
            CDPoint d(Uniforme(-1, 1), Uniforme(-1, 1), Uniforme(-1, 1));
            const double l = d.Norme();
            if (l > 0.2 && l <= 1) return CDPoint(d.x / l, d.y / l, d.z / l);
        }
    }
    CTransformation Rigide() {
        if (Uniforme(0, 1) < 0.5)
            return T(T::Translation, Uniforme(-50, 50), Uniforme(-50, 50), Uniforme(-50, 50), 0, 0,
                     0, 0);
        const CDPoint a = Direction();
        return T(T::Rotation, a.x * 3, a.y * 3, a.z * 3, Uniforme(-9, 9), Uniforme(-9, 9),
                 Uniforme(-9, 9), Uniforme(-360, 360));
    }
    CTransformation Quelconque() {
        const double u = Uniforme(0, 1);
        if (u < 0.6) return Rigide();
        if (u < 0.75) {
            const CDPoint n = Direction();
            return T(T::Reflexion, n.x, n.y, n.z, Uniforme(-9, 9), Uniforme(-9, 9), Uniforme(-9, 9),
                     0);
        }
        if (u < 0.85)
            return T(T::SymetriePoint, 0, 0, 0, Uniforme(-9, 9), Uniforme(-9, 9), Uniforme(-9, 9),
                     0);
        auto facteur = [this] { return (Uniforme(0, 1) < 0.5 ? -1 : 1) * Uniforme(0.2, 5); };
        return T(T::Homothetie, facteur(), facteur(), facteur(), 0, 0, 0, 0);
    }

private:
    std::mt19937 gen_;
};

TEST(CMatrice, RotationBlocksAreOrthonormal) {
    Tirage tirage(101);
    for (int i = 0; i < 500; ++i) {
        const CDPoint a = tirage.Direction();
        const CMatrice m(T(T::Rotation, a.x, a.y, a.z, 1, 2, 3, tirage.Uniforme(-720, 720)));
        CMatrice bloc(m);
        bloc.m[3] = bloc.m[7] = bloc.m[11] = 0;
        AttendreProches(bloc * bloc.Transposee(), CMatrice(), 1e-12);
        const double det = m.m[0] * (m.m[5] * m.m[10] - m.m[6] * m.m[9]) -
                           m.m[1] * (m.m[4] * m.m[10] - m.m[6] * m.m[8]) +
                           m.m[2] * (m.m[4] * m.m[9] - m.m[5] * m.m[8]);
        EXPECT_NEAR(det, 1.0, 1e-12);
        // The axis through the centre is fixed.
        AttendrePoint(m.Transformer(1 + 4 * a.x, 2 + 4 * a.y, 3 + 4 * a.z), 1 + 4 * a.x,
                      2 + 4 * a.y, 3 + 4 * a.z, 1e-11);
    }
}

TEST(CMatrice, InversesUndoRandomPlacements) {
    Tirage tirage(202);
    for (int i = 0; i < 300; ++i) {
        CMatrice quelconque, rigide;
        const int n = 1 + i % 6;
        for (int k = 0; k < n; ++k) {
            quelconque.Composer(tirage.Quelconque());
            rigide.Composer(tirage.Rigide());
        }
        SCOPED_TRACE(i);
        AttendreProches(quelconque * quelconque.Inverse(), CMatrice(), 1e-10);
        AttendreProches(quelconque * quelconque.InverseGauss(), CMatrice(), 1e-10);
        AttendreProches(rigide * rigide.InverseRigide(), CMatrice(), 1e-10);
        AttendreProches(rigide.InverseRigide(), rigide.Inverse(), 1e-10);
        const CDPoint p(tirage.Uniforme(-9, 9), tirage.Uniforme(-9, 9), tirage.Uniforme(-9, 9));
        const CDPoint q = quelconque.Inverse().Transformer(quelconque.Transformer(p));
        AttendrePoint(q, p.x, p.y, p.z, 1e-9);
    }
}

TEST(CMatrice, TransposedCompositionIsExactlyTheTranspose) {
    Tirage tirage(303);
    for (int i = 0; i < 200; ++i) {
        CMatrice m, t;
        for (int k = 0; k < 1 + i % 5; ++k) {
            const CTransformation r = tirage.Quelconque();
            m.Composer(r);
            t.ComposerTransposee(r);
        }
        EXPECT_TRUE(t == m.Transposee()) << i;
    }
}

TEST(CMatrice, AxisAngleRoundTrip) {
    Tirage tirage(404);
    for (int i = 0; i < 500; ++i) {
        const CDPoint a = tirage.Direction();
        // Within (5, 175) degrees the block is far from symmetric for every axis.
        const double angle = tirage.Uniforme(5, 175);
        const double s = tirage.Uniforme(0.5, 4);
        const CMatrice m(T(T::Rotation, a.x * s, a.y * s, a.z * s, 0, 0, 0, angle));
        double angleLu = 0;
        CDPoint axe;
        m.GetAxeAngle(angleLu, axe);
        // The degree factor of records differs from pi/180 in the 14th digit.
        EXPECT_NEAR(angleLu, angle, 1e-9);
        EXPECT_NEAR(axe.Norme(), 1.0, 1e-12);
        AttendrePoint(axe, a.x, a.y, a.z, 1e-12);
        AttendreProches(CMatrice::CreerRotation(angleLu, axe), m, 1e-11);
    }
}

// Small rotations typed by a user, and rotations just short of a half turn, are kept (the
// matrix itself drops entries below 1e-6, so 0.001 degree is about the least it holds).
TEST(CMatrice, AxisAngleKeepsSmallAndNearHalfTurnRotations) {
    const CDPoint axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.48, -0.6, 0.64}};
    const double angles[] = {0.001, 0.01, 0.1, 0.25, 0.29, 179.71, 179.9, 179.999};
    for (const CDPoint& a : axes) {
        for (const double angle : angles) {
            SCOPED_TRACE(::testing::Message()
                         << angle << " about " << a.x << "," << a.y << "," << a.z);
            const CMatrice m(T(T::Rotation, a.x, a.y, a.z, 0, 0, 0, angle));
            double angleLu = -1;
            CDPoint axe;
            m.GetAxeAngle(angleLu, axe);
            EXPECT_NEAR(angleLu, angle, 1e-9);
            AttendrePoint(axe, a.x, a.y, a.z, 1e-9);
        }
    }
}

TEST(CMatrice, WritesItsRowsToATextStream) {
    CMatrice m(T(T::Translation, 1.5, -2, 1e-7, 0, 0, 0, 0));
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    m.Ecrire(f, "Matrice");
    std::rewind(f);
    std::string texte;
    char tampon[256];
    size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) texte.append(tampon, n);
    std::fclose(f);
    EXPECT_EQ(texte,
              "Matrice\n"
              "1.00000\t0.00000\t0.00000\t1.50000\t\n"
              "0.00000\t1.00000\t0.00000\t-2.00000\t\n"
              "0.00000\t0.00000\t1.00000\t0.00000\t\n"
              "0.00000\t0.00000\t0.00000\t1.00000\t\n");
}

TEST(CMatrice, ShowsItsRowsInAMessageBox) {
    FileReponsesTest::Vider();
    CMatrice(T(T::Homothetie, 2, 1, 1, 0, 0, 0, 0)).AfficherMessage("M");
    const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    const std::string rang =
        "             2.00000             0.00000             0.00000             0.00000\n";
    EXPECT_EQ(textes[0].substr(0, 2 + rang.size()), "M\n" + rang);
    EXPECT_EQ(textes[0].size(), 2 + 4 * rang.size());
    EXPECT_EQ(FileReponsesTest::TypesMontres()[0] & MB_TYPEMASK, MB_OK);
    FileReponsesTest::Vider();
}

}  // namespace
