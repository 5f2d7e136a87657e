// The Monte Carlo dose-depth curve against Geant4 on its own geometry (an aluminium shell of
// radii 0.1 t to 1.1 t around a silicon sphere of radius 0.1 t, an isotropic fluence of 1 MeV or
// 3 MeV electrons), from 0.01 mm, where the sphere is 1 um across and the dose that of the
// fluence crossing it, to 2 mm, the end of the 1 MeV electrons' range. Geant4 runs the small
// application of tests/geant4/ with data-free standard models, its scattering's steps limited at
// the boundaries, and a production cut of 1 um, below the sphere's size at every thickness (a
// cut as large as the sphere leaves the energy of every delta ray below it in the sphere). Each point agrees within 5 % or two standard errors
// of the difference. Both sides run a fixed amount of work: the curve its stages to 3 % with a
// cap of histories, Geant4 a number of events per point.
//
// The Geant4 application is built when the configuration found a Geant4 installation
// (Geant4_DIR); without it the test says so and is skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "dose/CCalculCourbeDeDose.h"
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
PointGeant4 Geant4(double mev, double t, long long evenements, int graine,
                   const std::string& journal) {
    const ResultatProcessus r =
        ProcessusExecuter({VOSTREL_COURBE_GEANT4, Format("%g", mev), Format("%g", t), "0.001",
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
        CCalculCourbeDeDose c;
        c.document = document.get();
        c.dossierDonnees = std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/";
        c.DefinirSpectreElectrons(ligne, 1.0);
        c.epaisseurs.Vider();
        for (double t : epaisseurs) c.epaisseurs.Ajouter(t);
        c.nombrePrimaires = kPrimaires;
        c.nombreLots = 20;
        c.erreurCible = 3;
        c.nombreMaxPrimaires = kPlafond;
        c.dossierResultats = courant + Format("DoseCurve_%g", mev);
        SuiviMuet suivi;
        const std::atomic<bool> jamais{false};
        ASSERT_TRUE(c.Calculer(suivi, jamais)) << (suivi.messages.empty() ? "" : suivi.messages[0]);
        // Fluence: 0.02 MeV of 1 per cm2 per MeV per second, over a year of 365.25 days.
        const double fluence = 0.02 * 365.25 * 86400;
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
            const PointGeant4 g = Geant4(k.mev, t, k.evenements[i], static_cast<int>(i + 1),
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
            EXPECT_LE(std::fabs(d[i] - g.dose), std::max(0.05 * g.dose, 2 * sigma))
                << "curve " << d[i] << " (" << e[i] << " %), Geant4 " << g.dose << " (" << g.erreur
                << " %)";
        }
    }
#endif
}
