// The sector-analysis engines against geometry whose answer is known: the radius of a sphere and
// the wall of a shell in every direction, the analytic mean dose in an infinite slab, the
// moments of the direction grid; and the runs' refusals, stops and result files.

#include <algorithm>
#include <cmath>
#include <functional>

#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"
#include "model/CInformation.h"
#include "platform/Interface.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "sector_analysis/tests/BancSecteurs.h"
#include "sector_analysis/tests/LangueEssai.h"

using banc::Banc;
using essai::Feuille;

namespace {

constexpr double kTour = 6.283185307179586;

enum class Moteur { Oblique, ObliqueListes, MinimumDirect, MinimumListes, MinimumNormales };
const Moteur kMoteurs[] = {Moteur::Oblique, Moteur::ObliqueListes, Moteur::MinimumDirect,
                           Moteur::MinimumListes, Moteur::MinimumNormales};
const char* Nom(Moteur m) {
    switch (m) {
        case Moteur::Oblique: return "slant direct";
        case Moteur::ObliqueListes: return "slant lists";
        case Moteur::MinimumDirect: return "minimum second ray";
        case Moteur::MinimumListes: return "minimum merged";
        default: return "minimum mean normals";
    }
}

// Runs one engine without dialog; the last detector's thicknesses and doses.
struct Resultat {
    bool ok = false;
    std::string erreur;
    std::vector<double> epaisseurs;
    double dose = 0;
};
Resultat Executer(Moteur m, ParametresSecteurs p) {
    Resultat r;
    if (m == Moteur::Oblique || m == Moteur::ObliqueListes) {
        CRayTracing e;
        p.parListes = m == Moteur::ObliqueListes;
        e.parametres = p;
        r.ok = e.LancerCalculSansDialogue(nullptr);
        r.erreur = e.erreur;
        for (int i = 0; i < e.epaisseurs.Dimension(); ++i)
            r.epaisseurs.push_back(e.epaisseurs.GetValeur(i));
        r.dose = e.doseElectrons;
    } else {
        CRayTracingCheminMinimum e;
        p.parListes = m != Moteur::MinimumDirect;
        p.normalesMoyennes = m == Moteur::MinimumNormales;
        e.parametres = p;
        r.ok = e.LancerCalculSansDialogue();
        r.erreur = e.erreur;
        for (int i = 0; i < e.epaisseurs.Dimension(); ++i)
            r.epaisseurs.push_back(e.epaisseurs.GetValeur(i));
        r.dose = e.doses[0];
    }
    return r;
}

// A run with the dialog by one engine or the other; its message.
// One thread, so that the dialog is pumped every 10 rays.
std::string LancerAvecDialogue(bool minimum, ParametresSecteurs p, banc::Dialogue& d,
                               size_t* traites = nullptr) {
    p.nombreFils = 1;
    if (minimum) {
        CRayTracingCheminMinimum e;
        e.parametres = p;
        e.dialogue = &d;
        return e.LancerCalcul().message;
    }
    CRayTracing e;
    e.parametres = p;
    e.dialogue = &d;
    const std::string texte = e.LancerCalcul(nullptr, true).message;
    if (traites) *traites = e.numerosTraites.size();
    return texte;
}

double E2(double x) {
    return std::exp(-x) + x * std::expint(-x);
}  // E2 = e^-x - x E1, E1 = -Ei(-x)

}  // namespace

// A detector at the centre of a solid sphere of radius R sees R in every direction, of a hollow
// sphere its wall; the density weights the length; the minimum path equals the slant path.
TEST(SecteurMoteur, SphereAndShellGiveRadiusAndWallInEveryDirectionForEveryEngine) {
    struct Cas {
        double rayon, paroi, densite, attendu;
    } cas[] = {{10, 0, 2.7, 10}, {10, 2, 2.7, 2}, {10, 0, 5.4, 20}, {25, 0.5, 2.7, 0.5}};
    for (const Cas& c : cas)
        for (Moteur m : kMoteurs) {
            SCOPED_TRACE(std::string(Nom(m)) + " R=" + std::to_string(c.rayon) +
                         " t=" + std::to_string(c.paroi));
            Banc b("sphere");
            auto s = Feuille(CComposant::Sphere, c.rayon, 0, 0, 0, c.paroi);
            s->densite = c.densite;
            b.modele.Element(std::move(s), {},
                             {CTransformation(CTransformation::Translation, 3, -4, 7, 0, 0, 0, 0)});
            b.modele.Finir();
            const Resultat r = Executer(m, b.Parametres({CDPoint(3, -4, 7)}, 6, 8));
            ASSERT_TRUE(r.ok) << r.erreur;
            ASSERT_EQ(r.epaisseurs.size(), 48u);
            for (double e : r.epaisseurs) EXPECT_NEAR(e, c.attendu, 1e-6);
            EXPECT_NEAR(r.dose, 100.0 * std::exp(-c.attendu / 5.0), 1e-6);
        }
}

// A detector at the centre of a solid aluminium sphere, its curve read from a file as the Monte
// Carlo curve writes it, the last thickness not estimated: the dose never rises from one radius
// to the next, and beyond the last point it falls on the last interval's exponential. A curve
// ending on a zero dose is refused by the reader, naming the file and the point, and the run
// without a curve is refused.
TEST(SecteurMoteur, SolidAluminiumSphereNeverReadsMoreDoseBehindMoreShielding) {
    const Banc textes("courbe_sphere");  // the language of the messages
    const std::string dossier = textes.dossier;
    const std::string entete =
        "# Columns: thickness (millimeter of aluminium), dose in silicon (rad), relative error (%).\n";
    const std::string points =
        " 0.01 1.18713e+08 5.00\n 1 2.40477e+07 5.00\n 5 1.99611e+05 6.56\n 10 4.10689e+03 23.62\n";
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "/flag.dat",
                                      entete + points + "#  100  not estimated: error 100.0 %\n"));
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "/zero.dat", entete + points + " 100 0 100.0\n"));
    FileReponsesTest::Vider();
    CCourbeDose zero;
    EXPECT_FALSE(zero.LireDeuxColonnes(dossier + "/zero.dat"));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(dossier + "/zero.dat"), std::string::npos);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("point 5 (100 mm, 0 rad)"),
              std::string::npos)
        << FileReponsesTest::TextesMontres()[0];
    for (bool minimum : {false, true}) {
        Banc b("sphere_vide");
        b.courbe = zero;
        b.modele.Element(Feuille(CComposant::Sphere, 10));
        b.modele.Finir();
        const Resultat r = Executer(minimum ? Moteur::MinimumDirect : Moteur::Oblique,
                                    b.Parametres({CDPoint(0, 0, 0)}, 4, 4));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.erreur.find("total dose curve is not loaded"), std::string::npos) << r.erreur;
    }

    CCourbeDose courbe;
    ASSERT_TRUE(courbe.LireDeuxColonnes(dossier + "/flag.dat"));
    EXPECT_EQ(courbe.GetNonEstimees(), std::vector<double>{100.0});
    const double pente = std::log(4.10689e+03 / 1.99611e+05) / 5.0;  // per mm, on 5-10 mm
    for (Moteur m : {Moteur::Oblique, Moteur::MinimumDirect}) {
        double avant = 0;
        for (double rayon : {5.0, 10.0, 50.0, 99.0, 150.0}) {
            SCOPED_TRACE(std::string(Nom(m)) + " R=" + std::to_string(rayon));
            Banc b("sphere_pleine");
            b.courbe = courbe;
            b.modele.Element(Feuille(CComposant::Sphere, rayon));
            b.modele.Finir();
            const Resultat r = Executer(m, b.Parametres({CDPoint(0, 0, 0)}, 4, 4));
            ASSERT_TRUE(r.ok) << r.erreur;
            const double attendu =
                rayon <= 5.0 ? 1.99611e+05 : 4.10689e+03 * std::exp(pente * (rayon - 10.0));
            EXPECT_NEAR(r.dose, attendu, 1e-9 * attendu);
            if (rayon > 5.0) EXPECT_LT(r.dose, avant);
            avant = r.dose;
        }
    }
}

// Voids inside the body are subtracted once even where they overlap.
TEST(SecteurMoteur, OverlappingVoidsAreSubtractedOnce) {
    for (Moteur m : {Moteur::Oblique, Moteur::ObliqueListes}) {
        SCOPED_TRACE(Nom(m));
        Banc b("vides");
        std::vector<std::unique_ptr<CComposant>> vides;
        vides.push_back(Feuille(CComposant::Sphere, 3));
        vides.push_back(Feuille(CComposant::Sphere, 4));
        vides[0]->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 0, 0, 0, 0, 0, 0, 0));
        vides[1]->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 2, 0, 0, 0, 0, 0, 0));
        b.modele.Element(Feuille(CComposant::Sphere, 10), std::move(vides));
        b.modele.Finir();
        // From the centre, voids [0, 3] and [0, 6] along +X: 4 mm of matter; along -X [0, 3] and [0, 2].
        ParametresSecteurs p = b.Parametres({CDPoint(0, 0, 0)}, 2, 2);
        CRayTracing e;
        e.parametres = p;
        e.parametres.parListes = m == Moteur::ObliqueListes;
        e.parametres.racine->MettreAJourMatrices();
        ASSERT_TRUE(e.PreparerModeleSansDialogue());
        double t = 0;
        e.EpaisseurDirection(90, 0, CDPoint(0, 0, 0), t);
        EXPECT_NEAR(t, 4, 1e-6);
        e.EpaisseurDirection(90, 180, CDPoint(0, 0, 0), t);
        EXPECT_NEAR(t, 7, 1e-6);
    }
}

// Length of the ray inside the annular sector ri <= r <= R, 0 <= angle <= s (degrees) of the
// plane z = 0: the crossings of both circles and both radial lines split the ray, and the
// midpoint of each part says whether it is matter.
double CordeSecteur(double R, double ri, double s, const CDPoint& o, double phi) {
    const double ux = std::cos(phi * kTour / 360), uy = std::sin(phi * kTour / 360);
    std::vector<double> t = {0.0, 1e3};
    for (double r : {R, ri}) {
        const double b = o.x * ux + o.y * uy, c = o.x * o.x + o.y * o.y - r * r, d = b * b - c;
        if (d > 0)
            for (double x : {-b - std::sqrt(d), -b + std::sqrt(d)})
                if (x > 0) t.push_back(x);
    }
    for (double a : {0.0, s}) {
        const double nx = -std::sin(a * kTour / 360), ny = std::cos(a * kTour / 360),
                     den = nx * ux + ny * uy;
        if (den != 0) {
            const double x = -(nx * o.x + ny * o.y) / den;
            if (x > 0) t.push_back(x);
        }
    }
    std::sort(t.begin(), t.end());
    double l = 0;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        const double m = (t[i] + t[i + 1]) / 2, x = o.x + m * ux, y = o.y + m * uy,
                     r = std::hypot(x, y);
        double a = std::atan2(y, x) * 360 / kTour;
        if (a < 0) a += 360;
        if (r >= ri && r <= R && a <= s) l += t[i + 1] - t[i];
    }
    return l;
}

// An annular cake of a wide sweep is crossed in up to three pieces (six hits), or five hits
// from a point in its wall: both engines count every piece and no vacuum gap.
TEST(SecteurMoteur, WideAnnularCakeCountsEveryPieceInBothMethods) {
    struct Cas {
        const char* nom;
        double sweep, paroi;
        CDPoint origine;
        double phi;
    };
    const Cas cas[] = {
        {"270, outside, through the hole", 270, 2, {-20, -20, 0}, 45},
        {"270, outside, across the notch", 270, 6, {20, -9, 0}, 150},
        {"270, in the wall", 270, 2, {-9, 0.5, 0}, 20},
        {"270, in the hole", 270, 2, {1, 2, 0}, 250},
        {"320, outside, three pieces", 320, 7, {-20, -20, 0}, 39},
        {"320, in the wall, five hits", 320, 7, {9, 1, 0}, 204},
        {"320, in the wall, five hits again", 320, 7, {2, 4, 0}, 285},
    };
    for (const Cas& c : cas) {
        const double attendu = CordeSecteur(10, 10 - c.paroi, c.sweep, c.origine, c.phi);
        EXPECT_GT(attendu, 0) << c.nom;
        for (Moteur m : {Moteur::Oblique, Moteur::ObliqueListes}) {
            SCOPED_TRACE(std::string(c.nom) + ", " + Nom(m));
            Banc b("cake");
            b.modele.Element(Feuille(CComposant::PortionCylindreZ, 10, 20, 0, c.sweep, c.paroi),
                             {});
            b.modele.Finir();
            CRayTracing e;
            e.parametres = b.Parametres({c.origine}, 2, 2);
            e.parametres.parListes = m == Moteur::ObliqueListes;
            e.parametres.racine->MettreAJourMatrices();
            ASSERT_TRUE(e.PreparerModeleSansDialogue());
            double t = -1;
            e.EpaisseurDirection(90, c.phi, c.origine, t);
            EXPECT_NEAR(t, attendu, 1e-6);
        }
    }
}

// A hollow prism whose wall reaches the inscribed circle (radius 2.93 for this triangle) has no
// cavity: rays, volume and classification all see a full prism; a thinner wall keeps its cavity.
TEST(SecteurMoteur, PrismWallBeyondTheInscribedCircleMakesAFullPrism) {
    const double r = 100 / (20 + 10 * std::sqrt(2.0));  // 2 x area / perimeter
    for (double paroi : {1.0, 4.0, 6.0}) {
        const bool creux = paroi < r;
        // The cavity: the triangle scaled about the incentre by (r - t) / r.
        const double k = creux ? (r - paroi) / r : 0.0;
        const double volume = 5 * 50 * (1 - k * k);
        // Along +X at y = 1.5, z = 2.5: matter x in [0, 8.5] less the cavity's [1, 8.586 - 1.5].
        const double corde = 8.5 - (creux ? (10 - std::sqrt(2.0) * paroi - 1.5) - paroi : 0.0);
        const CDPoint o(-20, 1.5, 2.5);
        for (Moteur m : {Moteur::Oblique, Moteur::ObliqueListes}) {
            SCOPED_TRACE("wall " + std::to_string(paroi) + ", " + Nom(m));
            Banc b("prisme");
            CComposant* e = b.modele.Element(
                essai::Prisme(CComposant::PrismeZ, 5, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, paroi));
            b.modele.Finir();
            CComposant* prisme = e->GetEnfant(0);
            EXPECT_EQ(prisme->triangleInterieur.empty(), !creux);
            CInformation info;
            EXPECT_NEAR(info.VolumePrisme(*prisme), volume, 1e-9);
            EXPECT_DOUBLE_EQ(CInformation::ParoiEffective(*prisme), creux ? paroi : 0.0);
            const CDPoint incentre(r, r, 2.5);
            EXPECT_EQ(info.PositionPoint(prisme, incentre),
                      creux ? CInformation::PointDehors : CInformation::PointDedans);
            CRayTracing t;
            t.parametres = b.Parametres({o}, 2, 2);
            t.parametres.parListes = m == Moteur::ObliqueListes;
            t.parametres.racine->MettreAJourMatrices();
            ASSERT_TRUE(t.PreparerModeleSansDialogue());
            double epaisseur = -1;
            t.EpaisseurDirection(90, 0, o, epaisseur);
            EXPECT_NEAR(epaisseur, corde, 1e-6);
        }
    }
}

// In an infinite slab of half-thickness a, the ray at cos θ = μ crosses a / |μ|; with
// D = D0 exp(-t/λ) the mean over the sphere is D0 E2(a/λ), reached as the grid grows.
TEST(SecteurMoteur, SlabMeanDoseConvergesToTheExponentialIntegral) {
    const double a = 5, lambda = 5, d0 = 100;
    const double exact = d0 * E2(a / lambda);
    for (Moteur m : {Moteur::Oblique, Moteur::ObliqueListes, Moteur::MinimumNormales}) {
        SCOPED_TRACE(Nom(m));
        double erreurPrecedente = 1e30;
        for (int n : {4, 16, 64}) {
            Banc b("dalle");
            b.modele.Element(Feuille(CComposant::Boite, 2e6, 2e6, 2 * a));
            b.modele.Finir();
            const Resultat r = Executer(m, b.Parametres({CDPoint(0, 0, 0)}, n, 3));
            ASSERT_TRUE(r.ok) << r.erreur;
            if (m != Moteur::MinimumNormales) {
                // Ray order: polar bin after polar bin, the thickness a / |μ| of its bin.
                for (int j = 0; j < n; ++j)
                    for (int k = 0; k < 3; ++k)
                        EXPECT_NEAR(r.epaisseurs[static_cast<size_t>(j * 3 + k)],
                                    a / std::fabs(1 - (j + 0.5) * 2.0 / n), 1e-6);
            } else {
                for (double e : r.epaisseurs) EXPECT_NEAR(e, a, 1e-6);  // the plate's own thickness
            }
            const double attendu =
                m == Moteur::MinimumNormales ? d0 * std::exp(-a / lambda) : exact;
            const double erreur = std::fabs(r.dose - attendu);
            if (m != Moteur::MinimumNormales) EXPECT_LT(erreur, erreurPrecedente);
            erreurPrecedente = erreur;
            if (n == 64) EXPECT_LT(erreur / attendu, 2e-3);
        }
    }
}

// A plate crossed at 60° from its normal: chord 2e, both minimum-path rules give e.
TEST(SecteurMoteur, MinimumPathRulesGiveThePlateThicknessAtSixtyDegrees) {
    for (Moteur m :
         {Moteur::MinimumDirect, Moteur::MinimumListes, Moteur::MinimumNormales, Moteur::Oblique}) {
        SCOPED_TRACE(Nom(m));
        Banc b("plaque");
        b.modele.Element(Feuille(CComposant::Boite, 1e4, 1e4, 3), {},
                         {CTransformation(CTransformation::Translation, 0, 0, 20, 0, 0, 0, 0)});
        b.modele.Finir();
        // Ntheta = 6: the second bin has cos θ = 1 - 1.5 / 3 = 0.5.
        const Resultat r = Executer(m, b.Parametres({CDPoint(0, 0, 0)}, 6, 4));
        ASSERT_TRUE(r.ok) << r.erreur;
        const double attendu = m == Moteur::Oblique ? 6.0 : 3.0;
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(r.epaisseurs[static_cast<size_t>(4 + k)], attendu, 1e-6);
        for (int k = 12; k < 24; ++k)
            EXPECT_NEAR(r.epaisseurs[static_cast<size_t>(k)], 0, 1e-9);  // downwards
    }
}

// The grid of the walk: mean cos θ is 0, mean cos² θ tends to 1/3 (midpoint rule:
// 1/3 - 1/(3 N²)), the azimuths average out, and every ray is a unit direction from P.
TEST(SecteurMoteur, DirectionGridHasTheMomentsOfTheSphere) {
    for (int n : {2, 7, 40}) {
        ParametresSecteurs p;
        p.nTheta = n;
        p.nPhi = 9;
        const CDPoint P(0.3, -2, 5);
        p.detecteurs.push_back({"d", "d", P});
        CParcoursSecteurs parcours(p, nullptr);
        double mz = 0, mz2 = 0, mx = 0, my = 0, mx2 = 0;
        int rayons = 0;
        parcours.mesurer = [&](const CDPoint& o, const CDPoint& f) {
            const CDPoint d = f.Difference(o);
            const double l = d.Norme();
            mz += d.z / l, mz2 += d.z * d.z / (l * l), mx += d.x / l, my += d.y / l,
                mx2 += d.x * d.x / (l * l);
            ++rayons;
            return 0.0;
        };
        ASSERT_TRUE(parcours.Executer());
        ASSERT_EQ(rayons, n * 9);
        EXPECT_NEAR(mz / rayons, 0, 1e-12);
        EXPECT_NEAR(mz2 / rayons, 1.0 / 3 - 1.0 / (3.0 * n * n), 1e-12);
        EXPECT_NEAR(mx / rayons, 0, 1e-12);
        EXPECT_NEAR(my / rayons, 0, 1e-12);
        EXPECT_NEAR(mx2 / rayons, (1 - (1.0 / 3 - 1.0 / (3.0 * n * n))) / 2, 1e-12);
    }
}

// A CAD body with a void beside it: the direct slant path subtracts the void as the merged
// lists do; the minimum path weights the element mesh's hits by the element's density even
// when its region mixes densities.
TEST(SecteurMoteur, CadBodyWithVoidIsMeasuredWithoutTheVoidAndWithTheElementsDensity) {
    for (Moteur m : kMoteurs) {
        SCOPED_TRACE(Nom(m));
        Banc b("cao");
        ASSERT_NE(banc::ElementCaoAvecVide(b.modele), nullptr);
        // Another element far away, of another density: the region's density is mixed.
        auto autre = Feuille(CComposant::Boite, 1, 1, 1);
        autre->densite = 8;
        b.modele.Element(
            std::move(autre), {},
            {CTransformation(CTransformation::Translation, 500, 500, 500, 0, 0, 0, 0)});
        b.modele.Finir();
        // Rays at cos θ = ±0.5 and φ = 90°, 270° cross the 5 mm wall normal to Y: 5 / sin 60° on the
        // slant path, 5 on the minimum path.
        const Resultat r = Executer(m, b.Parametres({CDPoint(0, 0, 0)}, 2, 2));
        ASSERT_TRUE(r.ok) << r.erreur;
        ASSERT_EQ(r.epaisseurs.size(), 4u);
        const bool oblique = m == Moteur::Oblique || m == Moteur::ObliqueListes;
        for (double t : r.epaisseurs) EXPECT_NEAR(t, oblique ? 5 / std::sqrt(0.75) : 5.0, 1e-3);
    }
}

// --- Runs: refusals, stops, results ------------------------------------------------------------

namespace {
// Puts marker files where the results go, to see that a refused or stopped run keeps them.
void Marquer(const ParametresSecteurs& p) {
    for (const auto& c : {p.cheminDose, p.cheminSecteur, p.cheminSecteurMM})
        ASSERT_TRUE(EcrireFichierAtomique(c, "ancien"));
}
void VerifierMarques(const ParametresSecteurs& p) {
    for (const auto& c : {p.cheminDose, p.cheminSecteur, p.cheminSecteurMM})
        EXPECT_EQ(banc::Lire(c), "ancien") << c;
    EXPECT_EQ(ListerDossier(DossierDe(p.cheminDose)).size(), 3u);  // no temporary left behind
}
}  // namespace

TEST(SecteurMoteur, RunsThatCannotGoAreRefusedBeforeAnyFileIsTouched) {
    struct Cas {
        const char* nom;
        std::function<void(ParametresSecteurs&)> changer;
        const char* message;
    } cas[] = {
        {"no curve", [](ParametresSecteurs& p) { p.courbeTotale = nullptr; },
         "total dose curve is not loaded"},
        {"photon curve of format 304 empty",
         [](ParametresSecteurs& p) {
             static CCourbeDose vide;
             static CourbeSecteur<CCourbeDose> v(vide);
             p.formatCourbe = 304, p.courbeElectrons = p.courbeTotale, p.avecPhotons = true,
             p.courbePhotons = &v;
         },
         "photon dose curve is not loaded"},
        {"stale detector number",
         [](ParametresSecteurs& p) {
             p.selection = {1, 3};
         },
         "(3)"},
        {"detector number 0", [](ParametresSecteurs& p) { p.selection = {0}; }, "(0)"},
        {"no detector", [](ParametresSecteurs& p) { p.detecteurs.clear(); }, "no detector"},
        {"too many bins", [](ParametresSecteurs& p) { p.nTheta = 30000; }, "too fine"},
        {"too many rays", [](ParametresSecteurs& p) { p.nTheta = 20000, p.nPhi = 1000; },
         "too fine"},
        {"no model", [](ParametresSecteurs& p) { p.racine = nullptr; }, "cannot start"},
    };
    for (const Cas& c : cas)
        for (bool minimum : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (minimum ? " minimum" : " slant"));
            Banc b("refus");
            b.modele.Element(Feuille(CComposant::Sphere, 10));
            b.modele.Finir();
            ParametresSecteurs p = b.Parametres({CDPoint(), CDPoint(1, 0, 0)}, 4, 4);
            Marquer(p);
            c.changer(p);
            banc::Dialogue d;
            std::string texte;
            if (minimum) {
                CRayTracingCheminMinimum e;
                e.parametres = p;
                e.dialogue = &d;
                texte = e.LancerCalcul().message;
                e.dialogue = nullptr;
                EXPECT_FALSE(e.LancerCalculSansDialogue());
                EXPECT_EQ(e.erreur, texte);
            } else {
                CRayTracing e;
                e.parametres = p;
                e.dialogue = &d;
                texte = e.LancerCalcul(nullptr, true).message;
                EXPECT_FALSE(e.LancerCalculSansDialogue(nullptr));
                EXPECT_EQ(e.erreur, texte);
            }
            EXPECT_NE(texte.find(c.message), std::string::npos) << texte;
            EXPECT_FALSE(d.enCours);
            VerifierMarques(p);
        }
}

// A detector model node given as the model is refused.
TEST(SecteurMoteur, ADetectorAsTheModelIsRefused) {
    Banc b("detecteur");
    b.modele.Element(Feuille(CComposant::Sphere, 10));
    b.modele.Finir();
    CComposant detecteur(CComposant::Detecteur, 0, "d");
    CRayTracing e;
    e.parametres = b.Parametres({CDPoint()}, 2, 2);
    EXPECT_FALSE(e.LancerCalculSansDialogue(&detecteur));
    EXPECT_EQ(e.erreur, Texte(34259));
}

TEST(SecteurMoteur, AStoppedRunKeepsThePreviousResultsAndSaysSo) {
    for (bool minimum : {false, true}) {
        SCOPED_TRACE(minimum ? "minimum" : "slant");
        Banc b("arret");
        b.modele.Element(Feuille(CComposant::Sphere, 10));
        b.modele.Finir();
        ParametresSecteurs p = b.Parametres({CDPoint(), CDPoint(1, 0, 0), CDPoint(2, 0, 0)}, 4, 5);
        Marquer(p);
        banc::Dialogue d;
        d.arreterA = 5;  // ray 50 of 60: during the third detector
        size_t traites = 2;
        const std::string texte = LancerAvecDialogue(minimum, p, d, &traites);
        EXPECT_EQ(traites, 2u);
        EXPECT_EQ(texte, Texte(34261));
        EXPECT_FALSE(d.enCours);
        EXPECT_FALSE(d.visibles[CtrlTempsRestant]);
        EXPECT_EQ(d.progression.back(), 0);
        VerifierMarques(p);
    }
}

// Ntheta 1 and Nphi 0 run as 2 x 2, shown in the edits; fewer than 200 rays never show an
// estimate; every detector processed (no selection) has its row in the dose table.
TEST(SecteurMoteur, SmallGridsAreRaisedAndEveryProcessedDetectorHasItsDose) {
    for (bool minimum : {false, true}) {
        SCOPED_TRACE(minimum ? "minimum" : "slant");
        Banc b("petit");
        b.modele.Element(Feuille(CComposant::Sphere, 10));
        b.modele.Finir();
        ParametresSecteurs p = b.Parametres({CDPoint(), CDPoint(0, 0, 4)}, 1, 0);
        banc::Dialogue d;
        const std::string texte = LancerAvecDialogue(minimum, p, d);
        EXPECT_EQ(d.textes[CtrlNTheta], "2");
        EXPECT_EQ(d.textes[CtrlNPhi], "2");
        EXPECT_NE(texte.find("completed"), std::string::npos) << texte;
        if (!minimum) EXPECT_EQ(d.textes[CtrlTempsRestant], "???");
        EXPECT_EQ(d.textes[CtrlDetecteur], Texte(34138) + " 2 : Det_2");
        const auto blocs = banc::LireSecteurs(p.cheminSecteurMM);
        ASSERT_EQ(blocs.size(), 2u);
        EXPECT_EQ(blocs[1].rayons, 4);
        EXPECT_EQ(blocs[1].nPhi, 2);
        EXPECT_EQ(blocs[1].nTheta, 2);
        const auto doses = banc::LireDoses(p.cheminDose);
        ASSERT_EQ(doses.size(), 2u);
        EXPECT_EQ(doses[0].numero, 1);
        EXPECT_EQ(doses[1].numero, 2);
        EXPECT_EQ(doses[1].nom, "Det 2");
        // Detector 1 at the centre sees 10 mm everywhere: 100 exp(-2) rad (krad on the minimum path).
        const double attendu = minimum ? 100 * std::exp(-2.0) / 1000 : 100 * std::exp(-2.0);
        EXPECT_NEAR(doses[0].dose, attendu, attendu * 1e-3);
    }
}

// A result folder that cannot be written: no run, the message of string 34258.
TEST(SecteurMoteur, AnUnwritableResultFolderStopsTheRunBeforeAnyRay) {
    Banc b("interdit");
    b.modele.Element(Feuille(CComposant::Sphere, 10));
    b.modele.Finir();
    ParametresSecteurs p = b.Parametres({CDPoint()}, 2, 2);
    p.cheminSecteur = b.dossier + "/absent/x_sector.dat";
    banc::Dialogue d;
    CRayTracing e;
    e.parametres = p;
    e.dialogue = &d;
    const ResultatCalcul r = e.LancerCalcul(nullptr, true);
    EXPECT_EQ(r.fin, FinCalcul::Echec);
    EXPECT_EQ(r.message, Texte(34258));
    EXPECT_FALSE(FichierExiste(p.cheminDose));
    EXPECT_TRUE(d.progression.size() <= 1);
}

// A run's end is told by its state, not by its words: with a language whose completion text
// says "Errata" and whose file failure says nothing of an error, a completed run is still
// completed and a failed one failed.
TEST(SecteurMoteur, ARunsEndIsItsStateWhateverItsMessageSays) {
    const std::string termine = "Errata sheet noted: sector analysis completed.";
    const std::string rate = "Result files: see the folder.";
    Banc b("issue");
    const essai::LangueModifiee langue({{34266, termine}, {34258, rate}},
                                       b.dossier + "/essai.lang");

    b.modele.Element(Feuille(CComposant::Sphere, 10));
    b.modele.Finir();
    struct Cas {
        const char* nom;
        std::function<void(ParametresSecteurs&, banc::Dialogue&)> changer;
        FinCalcul fin;
        std::string message;
    } cas[] = {
        {"completed", [](ParametresSecteurs&, banc::Dialogue&) {}, FinCalcul::Termine, termine},
        {"unwritable folder",
         [&](ParametresSecteurs& p, banc::Dialogue&) {
             p.cheminSecteur = b.dossier + "/absent/x_sector.dat";
         },
         FinCalcul::Echec, rate},
        {"no detector", [](ParametresSecteurs& p, banc::Dialogue&) { p.detecteurs.clear(); },
         FinCalcul::Refuse, Texte(34173)},
        {"stopped", [](ParametresSecteurs&, banc::Dialogue& d) { d.arreterA = 2; },
         FinCalcul::Arrete, Texte(34261)},
    };
    for (const Cas& c : cas)
        for (bool minimum : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (minimum ? " minimum" : " slant"));
            ParametresSecteurs p =
                b.Parametres({CDPoint(), CDPoint(1, 0, 0), CDPoint(2, 0, 0)}, 4, 5);
            p.nombreFils = 1;
            banc::Dialogue d;
            c.changer(p, d);
            ResultatCalcul r;
            if (minimum) {
                CRayTracingCheminMinimum e;
                e.parametres = p;
                e.dialogue = &d;
                r = e.LancerCalcul();
            } else {
                CRayTracing e;
                e.parametres = p;
                e.dialogue = &d;
                r = e.LancerCalcul(nullptr, true);
            }
            EXPECT_EQ(r.fin, c.fin);
            EXPECT_EQ(r.Termine(), c.fin == FinCalcul::Termine);
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(FichierExiste(p.cheminDose), c.fin == FinCalcul::Termine);
            SupprimerFichier(p.cheminDose);
        }
}
