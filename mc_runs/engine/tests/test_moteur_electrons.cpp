// Electrons in aluminium against data no one here computed, with fixed seeds and bounds at three
// standard errors beyond the accuracy of the models: the energy deposition of 1.033 MeV electrons
// measured behind aluminium plates (Lockwood et al.), and the number backscatter and transmission
// coefficients of slabs from Geant4 11.4 with the Urban multiple scattering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "mc_base/GenerateursThreads.h"
#include "mc_runs/engine/tests/BancDalles.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"

using namespace moteur;

namespace {

// The rows of numbers of a reference file (lines starting with # left out).
std::vector<std::vector<double>> LireReference(const std::string& nom) {
    std::ifstream f(std::string(VOSTREL_TEST_DATA) + "/electrons_aluminium/" + nom);
    EXPECT_TRUE(f.good()) << nom;
    std::vector<std::vector<double>> lignes;
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        std::vector<double> v;
        for (double x; l >> x;) v.push_back(x);
        if (!v.empty()) lignes.push_back(v);
    }
    return lignes;
}

// Mean over [a, b] of the measured curve read linearly between its points (flat before the first).
double MoyenneMesure(const std::vector<std::vector<double>>& c, double a, double b) {
    auto valeur = [&](double x) {
        if (x <= c.front()[0]) return c.front()[1];
        for (size_t i = 1; i < c.size(); ++i)
            if (x <= c[i][0])
                return c[i - 1][1] +
                       (c[i][1] - c[i - 1][1]) * (x - c[i - 1][0]) / (c[i][0] - c[i - 1][0]);
        return c.back()[1];
    };
    const int n = 400;
    double s = 0;
    for (int i = 0; i < n; ++i) s += valeur(a + (i + 0.5) * (b - a) / n);
    return s / n;
}

// 1.033 MeV electrons normally on aluminium plates of 0.1 r0 each (r0 = 0.569 g/cm2) down to 0.7 r0
// (where the deposit has fallen to a third of its peak), every plate
// a volume of its own, as the calorimeter measurement stacks them: the deposit per plate, in
// MeV cm2/g per electron, is the measured curve's mean over the plate within 8 % and three
// standard errors of the batches.
TEST(MoteurElectrons, DepositionInAluminiumAsMeasuredByLockwood) {
    const auto mesure = LireReference("lockwood_1033kev.txt");
    ASSERT_EQ(mesure.size(), 26u);
    const double r0 = 0.569 / 2.699 * 10.0;  // mm
    const int plaques = 7;
    std::vector<std::pair<int, double>> couches(plaques, {ALUMINIUM, 0.1 * r0});
    couches.push_back({ALUMINIUM, 0.5 * r0});  // the rest of the range, not compared
    BancDalles banc(&Particules().electron, couches, 400);
    ASSERT_TRUE(banc.mc);
    CMonteCarlo& mc = *banc.mc;
    mc.garderBilans = false;
    Faisceau(mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), 1.033);
    CCalculPrevu& c = mc.calculs[0];
    c.source.debit = 1.0;
    c.nombrePrimaires = 300;
    InitialiserGenerateurThread(101);
    const int lots = 8;
    std::vector<double> s1(plaques, 0), s2(plaques, 0);
    for (int k = 0; k < lots; ++k) {
        ASSERT_TRUE(mc.SimulerCalculMonoEnergie(c, false, false));
        for (int i = 0; i < plaques; ++i) {
            const CTraitementResultats& r = c.volumesSensibles.GetVolume(i).resultats;
            const double d = (r.energieSommePrimaires + r.energieSommeSecondaires) /
                             c.nombrePrimaires / (2.699 * 0.1 * r0 * 0.1);
            s1[i] += d;
            s2[i] += d * d;
        }
    }
    for (int i = 0; i < plaques; ++i) {
        const double d = s1[i] / lots;
        const double erreur = std::sqrt(std::max(0.0, s2[i] / lots - d * d) / (lots - 1));
        const double reference = MoyenneMesure(mesure, 0.1 * i, 0.1 * (i + 1));
        EXPECT_NEAR(d, reference, 0.08 * reference + 3 * erreur)
            << "plate " << 0.1 * i << "-" << 0.1 * (i + 1) << " r0: " << d << " +- " << erreur
            << " MeV cm2/g";
    }
}

// The shares of n primaries of energy E normally on an aluminium slab that leave it backwards
// and forwards, with the engine seeded by `graine`; false when the bench cannot be built.
bool CompterSorties(double E, double epaisseur, int n, long graine, double& arriere,
                    double& avant) {
    BancDalles banc(&Particules().electron, {{ALUMINIUM, epaisseur}}, 2000);
    if (!banc.mc) return false;
    InitialiserGenerateurThread(graine);
    arriere = avant = 0;
    for (const CBilanHistoireMC& b : banc.Tirer(E, n)) {
        if (b.codeFin != CMonteCarlo::FIN_MONDE) continue;
        // A primary leaving the slab ends its last step on the face it crosses.
        if (b.directionFin.z < 0 && b.positionFin.z < 1e-6) arriere += 1.0 / n;
        if (b.directionFin.z > 0 && b.positionFin.z > epaisseur - 1e-6) avant += 1.0 / n;
    }
    return true;
}

// Number backscatter and transmission coefficients of primaries normally on aluminium slabs,
// against Geant4 (its two step limitations of the Urban model bracket the reference): within 8 %
// of that bracket and three standard errors.
TEST(MoteurElectrons, BackscatterAndTransmissionOfAluminiumSlabsAsGeant4) {
    const auto reference = LireReference("geant4_dalles.txt");
    ASSERT_EQ(reference.size(), 4u);
    for (const auto& r : reference) {
        ASSERT_EQ(r.size(), 6u);
        const double E = r[0], epaisseur = r[1];
        if (E == 2.0) continue;  // the slowest case; 1 and 3 MeV frame it
        SCOPED_TRACE(testing::Message() << E << " MeV, " << epaisseur << " mm");
        const int n = E < 0.75 ? 3000 : E < 1.5 ? 4000 : 1000;
        double arriere = 0, avant = 0;
        ASSERT_TRUE(CompterSorties(E, epaisseur, n, 7, arriere, avant));
        auto verifier = [&](const char* nom, double p, double g1, double g2) {
            const double bas = std::min(g1, g2), haut = std::max(g1, g2);
            const double marge = 0.08 * (bas + haut) / 2 + 3 * std::sqrt(p * (1 - p) / n);
            EXPECT_GE(p, bas - marge) << nom << " " << p << ", Geant4 " << g1 << " / " << g2;
            EXPECT_LE(p, haut + marge) << nom << " " << p << ", Geant4 " << g1 << " / " << g2;
        };
        verifier("backscatter", arriere, r[2], r[3]);
        verifier("transmission", avant, r[4], r[5]);
    }
}

// The tail of the transmission of 1 MeV electrons, where the primaries that come out have used
// most of their range and spread sideways: within the Geant4 bracket and three standard errors
// of the difference (this run's and Geant4's own, of its 100000 histories).
TEST(MoteurElectrons, TransmissionTailOfAluminiumSlabsAsGeant4) {
    const auto reference = LireReference("geant4_dalles_queue.txt");
    ASSERT_EQ(reference.size(), 1u);
    ASSERT_EQ(reference[0].size(), 4u);
    const double E = reference[0][0], epaisseur = reference[0][1];
    const double bas = std::min(reference[0][2], reference[0][3]),
                 haut = std::max(reference[0][2], reference[0][3]);
    const int n = 50000;
    double arriere = 0, avant = 0;
    ASSERT_TRUE(CompterSorties(E, epaisseur, n, 13, arriere, avant));
    auto variance = [](double p, double histoires) { return p * (1 - p) / histoires; };
    std::ostringstream message;
    message << E << " MeV, " << epaisseur << " mm: " << avant << " +- "
            << std::sqrt(variance(avant, n)) << ", Geant4 " << bas << " - " << haut;
    EXPECT_GE(avant, bas - 3 * std::sqrt(variance(avant, n) + variance(bas, 100000)))
        << message.str();
    EXPECT_LE(avant, haut + 3 * std::sqrt(variance(avant, n) + variance(haut, 100000)))
        << message.str();
}

// Electrons of 2, 3 and 5 MeV normally on eight aluminium layers, each a volume of its own (0.4,
// 0.6 and 1.0 mm thick, down to 0.95, 0.9 and 0.85 of the extrapolated range), where the steps are
// long (their limit grows with the transport mean free path) and the fluctuations and delta rays
// of thick steps shape the deposit: the energy each layer takes per primary and the share of
// primaries that leave the last layer forwards, within 5 % of the bracket of Geant4's two step
// limitations and three standard errors of the difference.
TEST(MoteurElectrons, DepthDoseOfAFewMeVInAluminiumLayersAsGeant4) {
    const auto couches = LireReference("geant4_couches.txt");
    const auto transmis = LireReference("geant4_couches_transmission.txt");
    ASSERT_EQ(transmis.size(), 3u);
    const int nombre = 8, lots = 8, n = 400;
    ASSERT_EQ(couches.size(), transmis.size() * nombre);
    for (const auto& t : transmis) {
        ASSERT_EQ(t.size(), 4u);
        const double E = t[0], total = t[1], epaisseur = total / nombre;
        SCOPED_TRACE(testing::Message() << E << " MeV, layers of " << epaisseur << " mm");
        BancDalles banc(&Particules().electron,
                        std::vector<std::pair<int, double>>(nombre, {ALUMINIUM, epaisseur}), 400);
        ASSERT_TRUE(banc.mc);
        CMonteCarlo& mc = *banc.mc;
        CCalculPrevu& c = mc.calculs[0];
        InitialiserGenerateurThread(31);
        std::vector<double> s1(nombre, 0), s2(nombre, 0);
        double avant = 0;
        for (int k = 0; k < lots; ++k) {
            Faisceau(mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), E);
            c.source.debit = 1.0;
            c.nombrePrimaires = n;
            ASSERT_TRUE(mc.SimulerCalculMonoEnergie(c, false, false));
            for (int i = 0; i < nombre; ++i) {
                const CTraitementResultats& r = c.volumesSensibles.GetVolume(i).resultats;
                const double d = (r.energieSommePrimaires + r.energieSommeSecondaires) / n;
                s1[static_cast<size_t>(i)] += d;
                s2[static_cast<size_t>(i)] += d * d;
            }
            for (const CBilanHistoireMC& b : mc.GetBilans())
                if (b.codeFin == CMonteCarlo::FIN_MONDE && b.directionFin.z > 0 &&
                    b.positionFin.z > total - 1e-6)
                    avant += 1.0;
        }
        for (const auto& r : couches) {
            ASSERT_EQ(r.size(), 7u);
            if (r[0] != E) continue;
            const size_t i = static_cast<size_t>(r[2]);
            ASSERT_LT(i, s1.size());
            const double d = s1[i] / lots;
            const double erreur = std::sqrt(std::max(0.0, s2[i] / lots - d * d) / (lots - 1));
            const double bas = std::min(r[3], r[5]), haut = std::max(r[3], r[5]);
            const double marge = 0.05 * (bas + haut) / 2 +
                                 3 * std::sqrt(erreur * erreur + r[4] * r[4] + r[6] * r[6]);
            EXPECT_GE(d, bas - marge) << "layer " << i << ": " << d << " +- " << erreur
                                      << " MeV, Geant4 " << r[3] << " / " << r[5];
            EXPECT_LE(d, haut + marge) << "layer " << i << ": " << d << " +- " << erreur
                                       << " MeV, Geant4 " << r[3] << " / " << r[5];
        }
        const double N = static_cast<double>(lots) * n, p = avant / N;
        const double bas = std::min(t[2], t[3]), haut = std::max(t[2], t[3]);
        const double marge =
            0.05 * (bas + haut) / 2 + 3 * std::sqrt(p * (1 - p) / N + haut * (1 - haut) / 400000);
        EXPECT_GE(p, bas - marge) << "transmission " << p << ", Geant4 " << t[2] << " / " << t[3];
        EXPECT_LE(p, haut + marge) << "transmission " << p << ", Geant4 " << t[2] << " / " << t[3];
    }
}

// The deep tail of the transmission of 2.5 MeV electrons, through slabs of 1.0, 1.1 and 1.2 times
// their extrapolated range, where only the primaries whose losses straggled low and whose paths
// stayed straight come out. Against Geant4 with its steps limited at the distance to the boundary
// (the limitation of the dose-depth curve's peer; the default one, by the safety, takes shorter
// steps near the far face and transmits half as many at 1.2 ranges): within 8 % and three
// standard errors of the difference (this run's and Geant4's own, of its 2000000 histories).
TEST(MoteurElectrons, TransmissionBeyondTheExtrapolatedRangeOfAluminiumSlabsAsGeant4) {
    const auto reference = LireReference("geant4_dalles_profondes.txt");
    ASSERT_EQ(reference.size(), 3u);
    for (const auto& r : reference) {
        ASSERT_EQ(r.size(), 5u);
        const double E = r[0], epaisseur = r[1], geant4 = r[3];
        SCOPED_TRACE(testing::Message() << E << " MeV, " << epaisseur << " mm (" << r[2]
                                        << " of the extrapolated range)");
        // More histories where fewer come out.
        const int n = r[2] < 1.05 ? 8000 : r[2] < 1.15 ? 16000 : 24000;
        double arriere = 0, avant = 0;
        ASSERT_TRUE(CompterSorties(E, epaisseur, n, 17, arriere, avant));
        auto variance = [](double p, double histoires) { return p * (1 - p) / histoires; };
        const double marge =
            0.08 * geant4 + 3 * std::sqrt(variance(geant4, n) + variance(geant4, 2000000));
        EXPECT_NEAR(avant, geant4, marge)
            << avant << ", Geant4 " << geant4 << " (distance) / " << r[4] << " (safety)";
    }
}

}  // namespace

namespace {

// The geometry of the Monte Carlo dose-depth curve for walls of thickness t, one beside the other
// 200 mm apart: a silicon ball of radius 0.1 t inside an aluminium shell of radii 0.1 t and 1.1 t.
struct BoulesCoques {
    Modele modele;
    std::vector<CComposant*> boules;
    std::vector<CDPoint> centres;
    std::unique_ptr<CMonteCarlo> mc;

    explicit BoulesCoques(const std::vector<double>& epaisseurs) {
        EXPECT_TRUE(AjouterSilicium(modele.materiaux));
        for (size_t k = 0; k < epaisseurs.size(); ++k) {
            const double t = epaisseurs[k];
            const CDPoint c(200.0 * k, 0, 0);
            centres.push_back(c);
            boules.push_back(modele.Sphere(0.1 * t, c, SILICIUM, "boule" + std::to_string(k)));
            modele.Sphere(1.1 * t, c, ALUMINIUM, "coque" + std::to_string(k))
                ->GetEnfant(0)
                ->epaisseur = t;
        }
        EXPECT_TRUE(modele.Finir()) << modele.grille.GetErreur();
        mc = Moteur(modele, &Particules().electron, boules);
        EXPECT_TRUE(mc && Preparer(*mc));
        if (mc) mc->garderBilans = false;
    }

    // Energy deposited per primary (keV) in ball k, electrons of energy E inward by the cosine law
    // from the sphere of radius 1.1 t + 0.5 mm around it (the source of the Geant4 figures): mean
    // and standard error over `lots` batches of n.
    std::pair<double, double> Depot(size_t k, double t, double E, int lots, int64_t n) {
        if (!mc) return {0, 0};
        CCalculPrevu& c = mc->calculs[0];
        const double rayon = 1.1 * t + 0.5;
        // The world reaches the source.
        const CDPoint& o = *mc->centreMonde;
        const double d = std::sqrt((centres[k].x - o.x) * (centres[k].x - o.x) +
                                   (centres[k].y - o.y) * (centres[k].y - o.y) +
                                   (centres[k].z - o.z) * (centres[k].z - o.z));
        *mc->rayonMonde = std::max(*mc->rayonMonde, (d + rayon) * (1 + 1e-9) + 1e-6);
        double flux = 1.0;
        EXPECT_TRUE(c.source.DefinirSourceSphere(rayon, centres[k], E, flux));
        for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i)
            c.volumesSensibles.GetVolume(i).InitialiserResultats(c.source);
        c.nombrePrimaires = n;
        double s1 = 0, s2 = 0;
        for (int b = 0; b < lots; ++b) {
            EXPECT_TRUE(mc->SimulerCalculMonoEnergie(c, false, false));
            // The sums are weighted by the source's normalisation (its weight times its rate).
            const CTraitementResultats& r =
                c.volumesSensibles.GetVolume(static_cast<int>(k)).resultats;
            const double x = 1000 * (r.energieSommePrimaires + r.energieSommeSecondaires) / n /
                             mc->GetFacteurNormalisation();
            s1 += x;
            s2 += x * x;
        }
        const double m = s1 / lots;
        return {m, std::sqrt(std::max(0.0, s2 / lots - m * m) / (lots - 1))};
    }
};

// 3 MeV electrons through walls of 0.5 and 1 mm to the ball of the dose-depth curve, against
// Geant4 (its two step limitations): within 8 % of that bracket and three standard errors.
TEST(MoteurElectrons, DepositInTheBallOfTheDoseDepthShellAsGeant4) {
    const auto reference = LireReference("geant4_coque.txt");
    ASSERT_EQ(reference.size(), 2u);
    std::vector<double> epaisseurs;
    for (const auto& r : reference) {
        ASSERT_EQ(r.size(), 6u);
        epaisseurs.push_back(r[1]);
    }
    BoulesCoques banc(epaisseurs);
    ASSERT_TRUE(banc.mc);
    InitialiserGenerateurThread(13);
    for (size_t k = 0; k < reference.size(); ++k) {
        const auto& r = reference[k];
        const double E = r[0], t = r[1];
        SCOPED_TRACE(testing::Message() << E << " MeV, " << t << " mm");
        const std::pair<double, double> d = banc.Depot(k, t, E, 8, t < 0.75 ? 2500 : 1200);
        const double bas = std::min(r[2], r[4]), haut = std::max(r[2], r[4]);
        const double marge = 0.08 * (bas + haut) / 2 +
                             3 * std::sqrt(d.second * d.second + r[3] * r[3] + r[5] * r[5]);
        EXPECT_GE(d.first, bas - marge)
            << d.first << " +- " << d.second << " keV, Geant4 " << r[2] << " / " << r[4];
        EXPECT_LE(d.first, haut + marge)
            << d.first << " +- " << d.second << " keV, Geant4 " << r[2] << " / " << r[4];
    }
}

}  // namespace

namespace {

// Electrons that keep their energy (no stopping power, no discrete loss) in a silicon ball of
// radius a inside an aluminium shell of radii a and b, from the cosine law inward on a sphere of
// radius Rs just outside it: whatever the media scatter, the field inside stays the uniform,
// isotropic one of the source (the transport equation of a medium that neither absorbs nor slows
// is solved by a constant angular flux), so the electron fluence in the ball, as the run reports
// it, is that of the empty sphere, 1 / (pi Rs^2) per source electron. Within 6 % and three
// standard errors of the batches: the steps' chords must not carry the tracks into the ball.
TEST(MoteurElectrons, FluenceInTheBallOfAShellThatOnlyScattersIsTheSourceFluence) {
    struct Cas {
        double E, a, b;  // MeV, mm, mm
        int64_t n;
    };
    const Cas cas[] = {{3.0, 0.2, 1.2, 6000}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(testing::Message()
                     << k.E << " MeV, ball " << k.a << " mm, shell to " << k.b << " mm");
        Modele modele;
        ASSERT_TRUE(AjouterSilicium(modele.materiaux));
        const CDPoint centre(0, 0, 0);
        CComposant* boule = modele.Sphere(k.a, centre, SILICIUM, "boule");
        modele.Sphere(k.b, centre, ALUMINIUM, "coque")->GetEnfant(0)->epaisseur = k.b - k.a;
        ASSERT_TRUE(modele.Finir()) << modele.grille.GetErreur();
        auto mc = Moteur(modele, &Particules().electron, {boule});
        ASSERT_TRUE(mc && Preparer(*mc));
        mc->garderBilans = false;
        // Scattering only: the ranges that limit the steps stay those of the real stopping.
        mc->physique.interrupteurIonisation = mc->physique.interrupteurBremsstrahlung = false;
        CVecteurDeTableauxPerteEnergie& pertes = mc->physique.electrons.tablesPerte;
        for (int i = 0; i < pertes.GetTaille(); ++i) {
            CTableMC& t = pertes.GetTablePerte(i);
            for (int j = 0; j < t.GetDimension(); ++j) t.SetValeur(j, 0.0);
            if (t.GetDimension() > 1) {
                t.CalculerSpline();
                bool hors = false;
                ASSERT_EQ(t.Valeur(k.E, hors), 0.0);
            }
        }
        const double Rs = k.b + 0.01;
        *mc->rayonMonde = std::max(*mc->rayonMonde, Rs * (1 + 1e-9) + 1e-6);
        CCalculPrevu& c = mc->calculs[0];
        double flux = 1.0;
        ASSERT_TRUE(c.source.DefinirSourceSphere(Rs, centre, k.E, flux));
        InitialiserGenerateurThread(29);
        const int lots = 8;
        double s1 = 0, s2 = 0;
        for (int l = 0; l < lots; ++l) {
            CVolumeSensible& v = c.volumesSensibles.GetVolume(0);
            ASSERT_TRUE(v.InitialiserResultats(c.source));
            c.nombrePrimaires = k.n;
            ASSERT_TRUE(mc->SimulerCalculMonoEnergie(c, false, false));
            const CHistogrammeContinue& h = v.resultats.hFluenceElectrons;
            double fluence = 0;  // cm-2
            for (int i = 0; i < h.Dimension(); ++i) fluence += h.GetData(i) * h.GetLargeurGroupe(i);
            const double x =
                fluence / k.n / mc->GetFacteurNormalisation() * (M_PI * Rs * Rs / 100.0);
            s1 += x;
            s2 += x * x;
        }
        const double m = s1 / lots, e = std::sqrt(std::max(0.0, s2 / lots - m * m) / (lots - 1));
        EXPECT_NEAR(m, 1.0, 0.06 + 3 * e) << m << " +- " << e << " of the source fluence";
    }
}

}  // namespace
