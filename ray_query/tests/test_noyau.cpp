// The ray shooter and the point classification against the geometry kernel: for every
// primitive kind, full and hollow, placed at random, the length of random rays inside the
// element equals the length inside the kernel's solid (face crossings, pieces classified), and
// the medium found for the ray's origin is the solid's material exactly when the kernel puts the
// origin inside.

#include <cmath>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "model/CListeMateriaux.h"
#include "ray_query/CTireRayon.h"
#include "ray_query/tests/OutilsRayons.h"
#include "ray_query/tests/OutilsRayonsNoyau.h"

using essai::Feuille;

namespace {

// A full turn in radians, handed to the sphere's solid; the cake rows below give their angles in
// degrees.
constexpr double kTour = 6.283185307179586;

// Both factories must describe the same shape in its own local frame. They are functions, not
// stored objects, since the model takes ownership of the component and each test needs a fresh
// one.
struct CasNoyau {
    const char* nom;
    std::function<std::unique_ptr<CComposant>()> composant;
    std::function<TopoDS_Shape()> forme;
    double taille;  // half extent of the region the origins are drawn from
};

// The two argument lists of a row must be kept in step although their orders differ: the hollow
// box has its wall of 2 sixth in Feuille and fourth in FormeBoite. Both tests walk this table with
// one running generator, so a row added or moved changes the random draws of the rows after it.
const CasNoyau kCas[] = {
    {"box", [] { return Feuille(257, 10, 20, 30); }, [] { return FormeBoite(10, 20, 30, 0); }, 20},
    {"hollow box", [] { return Feuille(257, 10, 20, 30, 0, 2); },
     [] { return FormeBoite(10, 20, 30, 2); }, 20},
    {"plate", [] { return Feuille(258, 30, 20, 0, 0, 4); }, [] { return FormePlan(30, 20, 4); },
     20},
    {"sphere", [] { return Feuille(1025, 10); }, [] { return FormeSphere(10, 0, kTour, 0, false); },
     15},
    {"hollow sphere", [] { return Feuille(1025, 10, 0, 0, 0, 3); },
     [] { return FormeSphere(10, 3, kTour, 0, false); }, 15},
    {"cylinder X", [] { return Feuille(513, 6, 30); },
     [] { return FormeCylindre(513, 6, 30, 0, 0, 0); }, 20},
    {"cylinder Y", [] { return Feuille(514, 6, 30); },
     [] { return FormeCylindre(514, 6, 30, 0, 0, 0); }, 20},
    {"hollow cylinder Z", [] { return Feuille(515, 6, 30, 0, 0, 1.5); },
     [] { return FormeCylindre(515, 6, 30, 0, 0, 1.5); }, 20},
    {"cone X", [] { return Feuille(769, 10, 4, 20); },
     [] { return FormeCone(769, 10, 4, 20, 0, 0, 0, 0, 0); }, 15},
    {"cone Y, radii swapped", [] { return Feuille(770, 3, 9, 20); },
     [] { return FormeCone(770, 3, 9, 20, 0, 0, 0, 0, 0); }, 15},
    {"full cone Z", [] { return Feuille(771, 8, 0, 20); },
     [] { return FormeCone(771, 8, 0, 20, 0, 0, 0, 0, 0); }, 15},
    {"hollow cone X", [] { return Feuille(769, 10, 4, 20, 0, 1); },
     [] { return FormeCone(769, 10, 4, 20, 1, 0, 0, 0, 0); }, 15},
    {"hollow cone Z, radii swapped", [] { return Feuille(771, 4, 10, 20, 0, 1.5); },
     [] { return FormeCone(771, 4, 10, 20, 1.5, 0, 0, 0, 0); }, 15},
    {"hollow cone closing at an apex", [] { return Feuille(771, 10, 1, 20, 0, 2); },
     [] { return FormeCone(771, 10, 1, 20, 2, 0, 0, 0, 0); }, 15},
    {"cake Z, 120 degrees", [] { return Feuille(1283, 10, 20, 30, 150); },
     [] { return FormeCylindre(1283, 10, 20, 30, 150, 0); }, 15},
    {"cake X, 270 degrees", [] { return Feuille(1281, 10, 20, 0, 270); },
     [] { return FormeCylindre(1281, 10, 20, 0, 270, 0); }, 15},
    {"annular cake Y, 300 degrees", [] { return Feuille(1282, 10, 20, 200, 140, 3); },
     [] { return FormeCylindre(1282, 10, 20, 200, 140, 3); }, 15},
    {"prism Z",
     [] {
         return essai::Prisme(1539, 15, {0, 0, 0}, {12, 0, 0}, {3, 9, 0}, 0);
     },
     [] {
         return FormePrisme(1539, 15, 0, {0, 0, 0}, {12, 0, 0}, {3, 9, 0}, {}, {}, {});
     },
     15},
    {"hollow prism X",
     [] {
         return essai::Prisme(1537, 15, {0, 0, 0}, {0, 12, 0}, {0, 3, 9}, 1);
     },
     [] {
         // The component is built again just to read its inner triangle, so the kernel's solid
         // gets the very cavity corners that the primitive holds.
         auto p = essai::Prisme(1537, 15, {0, 0, 0}, {0, 12, 0}, {0, 3, 9}, 1);
         return FormePrisme(1537, 15, 1, p->coinsPrisme[0], p->coinsPrisme[1], p->coinsPrisme[2],
                            p->triangleInterieur[0], p->triangleInterieur[1],
                            p->triangleInterieur[2]);
     },
     15},
};

}  // namespace

TEST(Noyau, ChordsAndMediaOfEveryPrimitiveMatchTheKernelSolid) {
    std::mt19937 gen(11);
    CListeMateriaux materiaux;
    CMateriau vide, alu;
    vide.nom = "Vacuum";
    // Density zero is what marks empty space in the medium check below, which counts a material as
    // solid only when its density is above zero.
    vide.densite = 0;
    vide.numero = 0;
    alu.nom = "Aluminium";
    alu.densite = 2.7;
    alu.numero = 1;
    materiaux.Ajouter(vide);
    materiaux.Ajouter(alu);
    for (const CasNoyau& cas : kCas) {
        SCOPED_TRACE(cas.nom);
        essai::Modele modele;
        // The braces fix the order of evaluation: the translation is drawn before the rotation.
        const std::vector<CTransformation> placement{essai::TranslationAleatoire(gen, 30),
                                                     essai::RotationAleatoire(gen)};
        CComposant* e = modele.Element(cas.composant(), {}, placement);
        // The matrices have to be brought up to date before the body's matrix is read for the
        // solid and for the centre.
        modele.Finir();
        const CComposant* corps = e->GetEnfant(0);
        // The solid is built in local coordinates and moved by the body's own matrix, so an error
        // in that matrix would shift both sides alike: the comparison is about shapes, not
        // placement.
        const TopoDS_Shape solide = AppliquerMatrice(cas.forme(), corps->matrice);
        ASSERT_FALSE(solide.IsNull());
        const CDPoint centre = corps->matrice.Transformer(CDPoint());
        CBoitesEnglobantes boites;
        CTireRayon tireur;
        // The shooter is given plain pointers; the boxes, the model and the materials are declared
        // before it and so outlive it.
        tireur.boites = &boites;
        tireur.racine = modele.racine.get();
        tireur.materiaux = &materiaux;
        CListeIntersections l;
        std::uniform_real_distribution<double> pos(-cas.taille, cas.taille), dir(-1, 1);
        int dedans = 0;
        for (int r = 0; r < 40; ++r) {
            // With a half extent of 20, even rays start up to 20 from the centre on each axis and
            // odd ones up to 6, which favours origins inside the solid.
            const double k = r % 2 == 0 ? 1.0 : 0.3;  // every other origin near the centre
            const CDPoint o(centre.x + k * pos(gen), centre.y + k * pos(gen),
                            centre.z + k * pos(gen));
            const CDPoint u = essai::Unite(CDPoint(dir(gen), dir(gen), dir(gen)));
            const CDPoint f = essai::Loin(o, u);
            tireur.PreparerRayon(o, f);
            // The list is reused for every ray and not emptied here, so the checks below also rely
            // on the call starting it afresh.
            tireur.IntersectionsElement(e, o, f, l);
            // Every list opens with an entry and alternates, ascending.
            for (int i = 0; i < l.GetNombre(); ++i) {
                EXPECT_EQ(l.GetIntersection(i)->cote, i % 2 == 0 ? 1000 : -1000) << "ray " << r;
                if (i > 0) {
                    EXPECT_GE(l.GetIntersection(i)->distance, l.GetIntersection(i - 1)->distance);
                }
                // Crossings of a cavity wall must name the body too, not a separate component.
                EXPECT_EQ(l.GetIntersection(i)->composant, corps);
            }
            EXPECT_EQ(l.GetNombre() % 2, 0);
            EXPECT_NEAR(essai::Corde(l), essai::CordeNoyau(solide, o, u), 1e-5) << "ray " << r;
            // Classification of the origin.
            const bool interieur = essai::DansNoyau(solide, o);
            dedans += interieur;
            const CIntersection c = tireur.ClasserPoint(o, Vecteur(u.x, u.y, u.z));
            // A null material counts as empty space, just like one of zero density.
            EXPECT_EQ(c.materiau != nullptr && c.materiau->densite > 0, interieur) << "ray " << r;
            if (l.GetNombre() > 0) {
                // From inside, the list opens with an entry at the origin, which is no real
                // boundary, while the classification reports the next face. Distances 0 and 10
                // give 10; distances 20 and 40, from outside, give 20.
                const double premier = l.GetIntersection(0)->distance > 1e-6
                                           ? l.GetIntersection(0)->distance
                                           : l.GetIntersection(1)->distance;
                // This compares two paths through the shooter with each other, not with the
                // kernel, and its tolerance is far tighter than the chord's.
                EXPECT_NEAR(c.distance, premier, 1e-9) << "ray " << r;
                EXPECT_EQ(c.composant, corps);
            } else {
                // The value 1e30 stands for no boundary ahead.
                EXPECT_EQ(c.distance, 1e30);
            }
        }
        // Without an inside origin, the medium check would only have seen empty space.
        EXPECT_GT(dedans, 0);  // some origins fell inside
    }
}

// The same solids tessellated: the mesh intersector's length inside a CAD solid meshed from the
// kernel's solid stays within a few deflections of the exact primitive's, and its lists through
// the shooter open with an entry and alternate.
TEST(Noyau, MeshedSolidsGiveTheExactChordWithinTheirDeflection) {
    std::mt19937 gen(21);
    const double deflection = 0.01;
    for (const CasNoyau& cas : kCas) {
        SCOPED_TRACE(cas.nom);
        essai::Modele m;
        // Both elements share this placement, so the exact body and its mesh coincide.
        const std::vector<CTransformation> placement{essai::TranslationAleatoire(gen, 30),
                                                     essai::RotationAleatoire(gen)};
        CComposant* exact = m.Element(cas.composant(), {}, placement);
        auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "cad");
        cao->densite = 2.7;
        // Mailler gets a copy, so the limits below keep using the constant 0.01.
        double d = deflection;
        // The mesh is made in local coordinates and must exist before the boxes are computed with
        // mesh preparation on.
        ASSERT_TRUE(cao->formeCAO->Mailler(cas.forme(), d));
        CComposant* maille = m.Element(std::move(cao), {}, placement);
        m.racine->MettreAJourMatrices();
        CBoitesEnglobantes boites;
        boites.preparerMaillages = true;
        // The draw picks the octree mode per case; the same limits must hold in either.
        boites.octreesMonde = gen() % 2 == 0;
        boites.CalculerBoite(CMatrice(), m.racine.get());
        CTireRayon t;
        // Root and materials stay unset: elements are passed directly and no point is classified.
        t.boites = &boites;
        CListeIntersections a, b;
        const CDPoint centre = exact->GetEnfant(0)->matrice.Transformer(CDPoint());
        std::uniform_real_distribution<double> u(-1, 1);
        int proches = 0;
        for (int r = 0; r < 40; ++r) {
            // From 40 mm away towards a point near the centre.
            const CDPoint vise(centre.x + 0.3 * cas.taille * u(gen),
                               centre.y + 0.3 * cas.taille * u(gen),
                               centre.z + 0.3 * cas.taille * u(gen));
            const CDPoint dir = essai::Unite(CDPoint(u(gen), u(gen), u(gen)));
            // Stepping back 40 puts the origin outside. For the 10 x 20 x 30 box, the aim is at
            // most 10.4 from the centre and the farthest corner 18.7, while the origin is at least
            // 29.6 away.
            const CDPoint o(vise.x - 40 * dir.x, vise.y - 40 * dir.y, vise.z - 40 * dir.z);
            const CDPoint f = essai::Loin(o, dir);
            t.PreparerRayon(o, f);
            t.IntersectionsElement(exact, o, f, a);
            t.IntersectionsElement(maille, o, f, b);
            // Near a tangent the inscribed facets shorten a chord by up to sqrt(8 R deflection).
            const double ecart = std::fabs(essai::Corde(b) - essai::Corde(a));
            // The 10 is the largest radius in the table, giving a limit of about 0.894. A ray 0.01
            // deep in a circle of radius 10 has a chord of about that length, which a facet can
            // miss entirely.
            EXPECT_LT(ecart, std::sqrt(8 * 10 * deflection)) << "ray " << r;
            proches += ecart < 10 * deflection;
            EXPECT_EQ(b.GetNombre() % 2, 0);
            for (int i = 0; i < b.GetNombre(); ++i)
                EXPECT_EQ(b.GetIntersection(i)->cote, i % 2 == 0 ? 1000 : -1000);
        }
        // At 0.1 per ray, up to four of the 40 may graze a surface and exceed this closer limit.
        EXPECT_GE(proches, 36);  // away from tangents, within ten deflections
    }
}
