// The Monte Carlo dose-depth curve against Geant4 on its own geometry (an aluminium shell of
// radii 0.1 t to 1.1 t around a silicon sphere of radius 0.1 t, an isotropic fluence of 1 MeV or
// 3 MeV electrons), from 0.01 mm, where the sphere is 1 um across and the dose that of the
// fluence crossing it, to 2 mm, the end of the 1 MeV electrons' range. Geant4 runs the small
// application of tests/geant4/ with data-free standard models, its scattering's steps limited at
// the boundaries, and a production cut of 1 um, below the sphere's size at every thickness (a
// cut as large as the sphere leaves the energy of every delta ray below it in the sphere). Each
// point agrees within 5 % or two standard errors of the difference (3 MeV at 2 mm: 10 %, said
// below). Both sides run a fixed amount of work: the curve its stages to 3 % with a
// cap of histories, Geant4 a number of events per point.
//
// The Geant4 application is built when the configuration found a Geant4 installation
// (Geant4_DIR); without it the tests that run it say so and are skipped. The peer's draw of a
// spectrum's energies (tests/geant4/TirageSpectre.h) is held to the curve's source without it.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "dose/CCalculCourbeDeDose.h"
#include "dose/tests/geant4/TirageSpectre.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/sources/CSource.h"
#include "platform/Fichiers.h"
#include "platform/Processus.h"
#include "platform/Texte.h"

namespace {

// Messages kept, nothing shown.
struct SuiviMuet : VSuiviCourbeDose {
    void Statut(const std::string&) override {}
    void Message(const std::string& t, int) override { messages.push_back(t); }
    std::vector<std::string> messages;
};

struct PointGeant4 {
    double dose = -1, erreur = 100;  // rad cm2 per electron per cm2, %
    long long evenements = 0;
    double secondes = 0;
};

#ifdef VOSTREL_COURBE_GEANT4
// One point of the Geant4 peer: events at a 1 um cut on every core the machine has.
// The source is an energy in MeV or a spectrum file.
PointGeant4 Geant4(const std::string& source, double t, long long evenements, int graine,
                   const std::string& journal) {
    const ResultatProcessus r =
        ProcessusExecuter({VOSTREL_COURBE_GEANT4, source, Format("%g", t), "0.001",
                           std::to_string(evenements), "0", std::to_string(graine)},
                          "", -1, journal);
    PointGeant4 p;
    std::string texte;
    LireFichier(journal, texte);
    std::istringstream in(texte);
    std::string ligne;
    while (std::getline(in, ligne))
        if (ligne.rfind("events ", 0) == 0)
            std::sscanf(ligne.c_str(), "events %lld rad_cm2 %lf error_pct %lf seconds %lf",
                        &p.evenements, &p.dose, &p.erreur, &p.secondes);
    if (!r.Reussi()) p.dose = -1;
    return p;
}
#endif

class CourbeDoseGeant4 : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        std::string hartree;
        ASSERT_TRUE(
            LireFichier(std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/hartreeFunction.dat", hartree));
        ASSERT_TRUE(CreerDossiers(installation + "Bdd_nuc"));
        ASSERT_TRUE(EcrireFichierAtomique(installation + "Bdd_nuc/hartreeFunction.dat", hartree));
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        document.reset();
        EnvironnementShell::TearDown();
    }

    // The curve of a line of electrons at mev (flat over mev +- 0.01 MeV, 1 per cm2 per MeV per
    // second over one year); the dose of each thickness per unit fluence (rad cm2) and its error.
    void Courbe(double mev, const std::vector<double>& epaisseurs, std::vector<double>& doses,
                std::vector<double>& erreurs, std::vector<int64_t>& histoires,
                std::vector<double>& secondes) {
        const std::string ligne = courant + Format("ligne_%g.dat", mev);
        ASSERT_TRUE(EcrireFichierAtomique(
            ligne,
            Format("# E (MeV) flux\n%.4f 1.0\n%.4f 1.0\n%.4f 1.0\n", mev - 0.01, mev, mev + 0.01)));
        // Fluence: 0.02 MeV of 1 per cm2 per MeV per second.
        Courbe(ligne, 0.02, Format("DoseCurve_%g", mev), epaisseurs, doses, erreurs, histoires,
               secondes);
    }
    // The same for the spectrum of a file whose integral is `integrale` per cm2 per second.
    void Courbe(const std::string& spectre, double integrale, const std::string& dossier,
                const std::vector<double>& epaisseurs, std::vector<double>& doses,
                std::vector<double>& erreurs, std::vector<int64_t>& histoires,
                std::vector<double>& secondes) {
        CCalculCourbeDeDose c;
        c.document = document.get();
        c.dossierDonnees = std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/";
        c.DefinirSpectreElectrons(spectre, 1.0);
        c.epaisseurs.Vider();
        for (double t : epaisseurs) c.epaisseurs.Ajouter(t);
        c.nombrePrimaires = kPrimaires;
        c.nombreLots = 20;
        c.erreurCible = 3;
        c.nombreMaxPrimaires = kPlafond;
        c.dossierResultats = courant + dossier;
        SuiviMuet suivi;
        const std::atomic<bool> jamais{false};
        ASSERT_TRUE(c.Calculer(suivi, jamais)) << (suivi.messages.empty() ? "" : suivi.messages[0]);
        // Fluence over a year of 365.25 days.
        const double fluence = integrale * 365.25 * 86400;
        doses.clear();
        erreurs.clear();
        for (size_t i = 0; i < epaisseurs.size(); ++i) {
            doses.push_back(c.Doses()[i] / fluence);
            erreurs.push_back(c.Erreurs()[i]);
        }
        histoires = c.Histoires();
        secondes = c.Secondes();
    }

    static constexpr int64_t kPrimaires = 1000, kPlafond = 1024000;
    std::unique_ptr<COrvaneDoc> document;
};

}  // namespace

TEST_F(CourbeDoseGeant4, DoseDepthOfOneAndThreeMeVElectronsAgreesWithGeant4AtEveryThickness) {
#ifndef VOSTREL_COURBE_GEANT4
    GTEST_SKIP()
        << "No Geant4 installation was found at configuration (Geant4_DIR): the dose-depth curve is not "
           "compared with Geant4.";
#else
    const std::vector<double> epaisseurs = {0.01, 0.05, 0.1, 0.2, 0.5, 1, 2};
    struct Cas {
        double mev;
        std::vector<long long> evenements;  // Geant4's, per thickness
    };
    const Cas cas[] = {{1, {800000, 800000, 800000, 400000, 400000, 400000, 400000}},
                       {3, {800000, 800000, 800000, 400000, 400000, 400000, 400000}}};
    for (const Cas& k : cas) {
        std::vector<double> d, e;
        std::vector<int64_t> h;
        std::vector<double> s;
        Courbe(k.mev, epaisseurs, d, e, h, s);
        ASSERT_EQ(d.size(), epaisseurs.size());
        for (size_t i = 0; i < epaisseurs.size(); ++i) {
            const double t = epaisseurs[i];
            SCOPED_TRACE(Format("%g MeV, %g mm", k.mev, t));
            const PointGeant4 g =
                Geant4(Format("%g", k.mev), t, k.evenements[i], static_cast<int>(i + 1),
                       courant + Format("geant4_%g_%g.txt", k.mev, t));
            ASSERT_GT(g.dose, 0) << "the Geant4 peer failed or left no dose";
            ASSERT_GT(d[i], 0);
            const double sigma = std::hypot(d[i] * e[i], g.dose * g.erreur) / 100;
            std::printf(
                "%g MeV %5g mm: curve %.4e rad cm2 (%.1f %%, %lld per group, %.1f s), Geant4 %.4e (%.1f %%, "
                "%lld events, %.1f s), ratio %.3f\n",
                k.mev, t, d[i], e[i], static_cast<long long>(h[i]), s[i], g.dose, g.erreur,
                g.evenements, g.secondes, d[i] / g.dose);
            // At the end of the range (1 MeV, 2 mm) the bounded work leaves both doses uncertain:
            // both stay below 1 % of the thinnest shell's, as electrons that stop in the shell give.
            if (g.erreur > 20) {
                EXPECT_LT(d[i], 0.01 * d[0]);
                EXPECT_LT(g.dose, 0.01 * d[0]);
            }
            // 3 MeV at 2 mm: the scattering's step limit there is about 0.9 mm (0.04 of the
            // transport mean free path of 8 mm, raised by its growth with that path), twice the
            // sphere's diameter, and the lateral move of steps that long brings about 7 % more
            // fluence into the sphere than steps limited at the boundaries, as Geant4's are (a
            // range factor of 0.01 reads Geant4's value). The step rule is the model's own: this
            // point is held to 10 %, every other to 5 %.
            const double ecart = k.mev == 3 && t == 2 ? 0.10 : 0.05;
            EXPECT_LE(std::fabs(d[i] - g.dose), std::max(ecart * g.dose, 2 * sigma))
                << "curve " << d[i] << " (" << e[i] << " %), Geant4 " << g.dose << " (" << g.erreur
                << " %)";
        }
    }
#endif
}

// A spectrum that falls a thousandfold from 0.3 to 1.2 MeV as a power law (three points), behind
// 0.5 mm, where only its upper part passes: the peer draws the energies as the curve's source
// does (each interval halved at its geometric mean, each half as often as its trapezium, uniform
// within it), and the doses per unit fluence agree within 5 % or two standard errors. Drawn
// linearly between the points, as the peer did, the dose reads 1.5 times as high.
TEST_F(CourbeDoseGeant4, ASteepSpectrumIsDrawnByGeant4AsTheCurveReadsIt) {
#ifndef VOSTREL_COURBE_GEANT4
    GTEST_SKIP()
        << "No Geant4 installation was found at configuration (Geant4_DIR): the dose-depth "
           "curve of a spectrum is not compared with Geant4.";
#else
    const double e0 = 0.3, e1 = 1.2, f0 = 1.0, f1 = 1e-3;
    const std::string spectre = courant + "pente.dat";
    const double em = std::sqrt(e0 * e1), fm = std::sqrt(f0 * f1);  // on the same power law
    ASSERT_TRUE(EcrireFichierAtomique(
        spectre,
        Format("# E (MeV) flux\n%.6g %.6g\n%.6g %.6g\n%.6g %.6g\n", e0, f0, em, fm, e1, f1)));
    // The fluence the source emits: the trapezia of its halves, whose ends lie on the power law.
    double integrale = 0;
    for (int j = 0; j < 4; ++j) {
        const auto x = [&](int m) { return e0 * std::pow(e1 / e0, m / 4.0); };
        const auto f = [&](int m) { return f0 * std::pow(f1 / f0, m / 4.0); };
        integrale += 0.5 * (f(j) + f(j + 1)) * (x(j + 1) - x(j));
    }
    std::vector<double> d, e, s;
    std::vector<int64_t> h;
    Courbe(spectre, integrale, "DoseCurve_pente", {0.5}, d, e, h, s);
    ASSERT_EQ(d.size(), 1u);
    const PointGeant4 g = Geant4(spectre, 0.5, 400000, 3, courant + "geant4_pente.txt");
    ASSERT_GT(g.dose, 0) << "the Geant4 peer failed or left no dose";
    ASSERT_GT(d[0], 0);
    const double sigma = std::hypot(d[0] * e[0], g.dose * g.erreur) / 100;
    std::printf(
        "spectrum 0.3-1.2 MeV, 0.5 mm: curve %.4e rad cm2 (%.1f %%), Geant4 %.4e (%.1f %%), "
        "ratio %.3f\n",
        d[0], e[0], g.dose, g.erreur, d[0] / g.dose);
    EXPECT_LE(std::fabs(d[0] - g.dose), std::max(0.05 * g.dose, 2 * sigma))
        << "curve " << d[0] << " (" << e[0] << " %), Geant4 " << g.dose << " (" << g.erreur
        << " %)";
#endif
}

// The energies the Geant4 peer draws from a spectrum file against those the curve's sphere source
// hands to its primaries, group by group with the group's particles over its surface as weight,
// on steep spectra of a few wide intervals (no Geant4 needed). Both are held to the content of
// seven logarithmic bins that straddle the groups, computed here from the points: each interval
// halved at its geometric mean, the flux there the geometric mean of the ends' (the power law
// through them; the mean of the ends' at that energy, the straight line, for an interval with a
// flux of 0), each half the trapezium of its ends spread evenly over it. A draw that is
// log-uniform within a half, or linear between all the points of a spectrum with a 0 in it,
// misses several bins by far more than the bounds (four standard errors).
TEST_F(CourbeDoseGeant4, TheGeant4PeerDrawsASpectrumsEnergiesAsTheCurvesSourceDoes) {
    struct Point {
        double e, f;
    };
    struct Cas {
        const char* nom;
        std::vector<Point> points;
    };
    const Cas cas[] = {
        // The four highest points of the installation's example spectrum (exponential, 0.5 MeV).
        {"example's tail",
         {{3.5688, 1.5892e4}, {4.4674, 2.6347e3}, {5.5921, 2.7784e2}, {7.0, 1.6631e1}}},
        // E^-3 over two decades.
        {"power law", {{0.1, 1e3}, {1, 1}, {10, 1e-3}}},
        // Rising, then 0: the interval that ends at 0 on the straight line, the other on the
        // power law.
        {"ends at 0", {{0.5, 1}, {1, 4}, {2, 0}}},
    };
    std::mt19937_64 alea(31);
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    constexpr int kBins = 7;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const std::string chemin = courant + "tirage.dat";
        std::string texte = "# E (MeV) flux\n";
        for (const Point& p : k.points) texte += Format("%.6g %.6g\n", p.e, p.f);
        ASSERT_TRUE(EcrireFichierAtomique(chemin, texte));

        // The groups computed from the points.
        std::vector<double> bas, haut, poids;
        for (size_t i = 0; i + 1 < k.points.size(); ++i) {
            const Point a = k.points[i], b = k.points[i + 1];
            const double fa = a.f, fb = b.f, m = std::sqrt(a.e * b.e);
            const double fm =
                fa > 0 && fb > 0 ? std::sqrt(fa * fb) : fa + (fb - fa) * (m - a.e) / (b.e - a.e);
            bas.insert(bas.end(), {a.e, m});
            haut.insert(haut.end(), {m, b.e});
            poids.insert(poids.end(), {0.5 * (fa + fm) * (m - a.e), 0.5 * (fm + fb) * (b.e - m)});
        }
        double total = 0;
        for (double w : poids) total += w;
        const double e0 = k.points.front().e, e1 = k.points.back().e;
        const auto bord = [&](int j) { return e0 * std::pow(e1 / e0, j / double(kBins)); };
        const auto bin = [&](double e) {
            return std::clamp(static_cast<int>(kBins * std::log(e / e0) / std::log(e1 / e0)), 0,
                              kBins - 1);
        };
        // Expected content of each bin, and of each group within it.
        std::vector<std::vector<double>> part(poids.size(), std::vector<double>(kBins, 0.0));
        std::vector<double> attendu(kBins, 0.0);
        for (size_t g = 0; g < poids.size(); ++g)
            for (int j = 0; j < kBins; ++j) {
                const double recouvrement =
                    std::max(0.0, std::min(haut[g], bord(j + 1)) - std::max(bas[g], bord(j)));
                part[g][j] = recouvrement / (haut[g] - bas[g]);
                attendu[j] += poids[g] * part[g][j];
            }

        // The curve's source: N primaries per group, each standing for the group's particles / N.
        CSpectreEnergie spectre;
        ASSERT_TRUE(spectre.LireFormatDeuxColonnes(chemin, 2, 8));
        CSource source;
        ASSERT_TRUE(source.DefinirSourceSphere(10.0, CDPoint(), spectre));
        const double surface = source.GetSurfaceSource();
        ASSERT_EQ(source.poidsGroupes.Dimension(), static_cast<int>(poids.size()));
        constexpr int kParGroupe = 100000;
        std::vector<double> programme(kBins, 0.0), varianceProgramme(kBins, 0.0);
        double emis = 0;
        int64_t horsGroupe = 0;
        // On a thread of its own: its generator, seeded here, goes with it.
        std::thread tirages([&] {
            InitialiserGenerateurThread(29);
            for (int g = 0; g < source.poidsGroupes.Dimension(); ++g) {
                const double w = source.GetPoidsGroupe(g) / surface;
                emis += w;
                for (int n = 0; n < kParGroupe; ++n) {
                    CDPoint p;
                    Vecteur d;
                    double e = 0;
                    source.TirerParticule(p, d, e, g, false, nullptr);
                    if (e < bas[g] * (1 - 1e-9) || e > haut[g] * (1 + 1e-9)) ++horsGroupe;
                    programme[bin(e)] += w / kParGroupe;
                }
                for (int j = 0; j < kBins; ++j)
                    varianceProgramme[j] += w * w * part[g][j] * (1 - part[g][j]) / kParGroupe;
            }
        });
        tirages.join();
        EXPECT_EQ(horsGroupe, 0) << "energies drawn outside their group";
        EXPECT_NEAR(emis, total, 1e-9 * total) << "the fluence the source emits";

        // The peer: its groups' fluence, then its draw from uniform deviates.
        TirageSpectre peer;
        ASSERT_TRUE(peer.Lire(chemin, 1.0));
        EXPECT_NEAR(peer.Total(), total, 1e-9 * total) << "the peer's fluence";
        constexpr int kTirages = 1000000;
        std::vector<double> pair(kBins, 0.0);
        for (int n = 0; n < kTirages; ++n)
            pair[bin(peer.Tirer(uniforme(alea)))] += total / kTirages;

        for (int j = 0; j < kBins; ++j) {
            SCOPED_TRACE(Format("bin %d (%.4g-%.4g MeV)", j, bord(j), bord(j + 1)));
            const double p = attendu[j] / total;
            const double sigmaPair = total * std::sqrt(p * (1 - p) / kTirages);
            EXPECT_NEAR(programme[j], attendu[j],
                        4 * std::sqrt(varianceProgramme[j]) + 1e-12 * total)
                << "the curve's source";
            EXPECT_NEAR(pair[j], attendu[j], 4 * sigmaPair + 1e-12 * total) << "the Geant4 peer";
        }
    }
}

// The peer's reader refuses what is no spectrum, without reading it whole: a device that never
// ends, a folder, an empty file, a single point, falling energies, a negative flux, a line that is
// not two numbers, an infinite flux; it reads the same file again after a refusal, and reads
// comments, tabs and further columns as the program's reader does.
TEST_F(CourbeDoseGeant4, ThePeersSpectrumReaderRefusesWhatIsNoSpectrum) {
    struct Cas {
        const char* nom;
        const char* texte;  // nullptr: the path itself
        std::string chemin;
    };
    const std::string bon = courant + "bon.dat";
    ASSERT_TRUE(EcrireFichierAtomique(bon, "# E flux\n0.5 1\n1 0.5\n2 0.1\n"));
    const Cas cas[] = {
        {"/dev/zero", nullptr, "/dev/zero"},
        {"a folder", nullptr, courant},
        {"empty", "", courant + "vide.dat"},
        {"one point", "1 1\n", courant + "un.dat"},
        {"falling energies", "2 1\n1 1\n", courant + "descend.dat"},
        {"negative flux", "1 1\n2 -1\n", courant + "negatif.dat"},
        {"a damaged line", "0.5 1.0\n1.0 x\n2.0 0.1\n", courant + "abime.dat"},
        {"a number run into text", "0.5 1.0\n1.0 0.5abc\n2.0 0.1\n", courant + "colle.dat"},
        {"an infinite flux", "0.5 1.0\n1.0 inf\n2.0 0.1\n", courant + "infini.dat"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        if (k.texte) ASSERT_TRUE(EcrireFichierAtomique(k.chemin, k.texte));
        TirageSpectre t;
        EXPECT_FALSE(t.Lire(k.chemin, 1.0));
        EXPECT_TRUE(t.energies.empty() && t.flux.empty() && t.bornes.empty())
            << "a refusal's points";
        ASSERT_TRUE(t.Lire(bon, 1.0));
        EXPECT_EQ(t.energies.size(), 3u);
        EXPECT_EQ(t.bornes.size(), 5u);  // two groups an interval
    }
    // The program's reader and the peer's take the same points from comments, blank lines, tabs,
    // leading blanks and a third column.
    const std::string mixte = courant + "mixte.dat";
    ASSERT_TRUE(EcrireFichierAtomique(
        mixte, "c header\n! note\n% note\n\n  0.5\t1.0\n1.0 0.5 extra\n\t2 0.1\n3 1\n"));
    TirageSpectre t;
    ASSERT_TRUE(t.Lire(mixte, 1.0));
    EXPECT_EQ(t.energies, (std::vector<double>{0.5, 1.0, 2.0, 3.0}));
    CSpectreEnergie programme;
    ASSERT_TRUE(programme.LireFormatDeuxColonnes(mixte, CSpectreEnergie::UNITE_MEV, 8));
    ASSERT_EQ(programme.GetNombrePoints(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(programme.GetTableBrute().GetX(i), t.energies[size_t(i)]) << i;
}
