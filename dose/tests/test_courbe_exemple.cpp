// The installation's example dose-depth curve (data/Curves/), computed by the program's Monte
// Carlo dose-depth curve for the example trapped-electron spectrum, checked against physics
// computed here apart from it:
//   - behind the thinnest shield the silicon dose is the spectrum's fluence times the electrons'
//     collision stopping power in silicon (Bethe formula for electrons, ICRU Report 37, mean
//     excitation energy 173 eV), integrated over the spectrum file and the 10-year mission;
//   - beyond the range of the spectrum's most energetic electrons (Katz and Penfold's range-energy
//     relation, R = 0.530 E - 0.106 g/cm2 above 2.5 MeV) only bremsstrahlung is left: under 1 %;
//   - the dose falls with every thickness and each point states the error it reached, the target
//     where it was reached, never above 50 % (a thickness beyond that is flagged, not a point).
// A new model points to that curve and the sector analysis's loader reads it in millimetres.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/tests/EnvironnementTest.h"
#include "dose/CCourbeDoseDlg.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"

namespace {

struct Point {
    double epaisseur, dose, erreur;  // mm of aluminium, rad, per cent
};

// The points, the header, and the thicknesses flagged "# <t> not estimated".
std::vector<Point> LireCourbe(const std::string& chemin, std::string& entete,
                              std::vector<double>* nonEstimees = nullptr) {
    std::ifstream f(chemin);
    std::vector<Point> p;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l[0] == '#') {
            std::istringstream in(l.substr(1));
            double t = 0;
            std::string mot;
            if (in >> t >> mot && mot == "not" && nonEstimees != nullptr) nonEstimees->push_back(t);
            else entete += l + "\n";
            continue;
        }
        std::istringstream in(l);
        Point q{};
        if (in >> q.epaisseur >> q.dose >> q.erreur) p.push_back(q);
    }
    return p;
}

// Collision stopping power of electrons (MeV cm2/g) in silicon, kinetic energy T in MeV.
double PouvoirArretSilicium(double T) {
    const double me = 0.51099895, re = 2.8179403262e-13, NA = 6.02214076e23;
    const double Z = 14, A = 28.0855, I = 173e-6;
    const double tau = T / me, g = tau + 1, b2 = 1 - 1 / (g * g);
    const double F = 1 - b2 + (tau * tau / 8 - (2 * tau + 1) * std::log(2.0)) / (g * g);
    return 2 * M_PI * re * re * me * NA * Z / A / b2 *
           (std::log(tau * tau * (tau + 2) / (2 * (I / me) * (I / me))) + F);
}

const std::string kCourbe = std::string(VOSTREL_SOURCE_DIR) + "/data/" + COURBE_DOSE_EXEMPLE;

TEST(CourbeExemple, TheDoseFallsWithThicknessAndEachPointIsWithinItsStatedError) {
    std::string entete;
    std::vector<double> nonEstimees;
    const std::vector<Point> p = LireCourbe(kCourbe, entete, &nonEstimees);
    // Every thickness of the program's list, a point or flagged.
    ASSERT_EQ(p.size() + nonEstimees.size(), 8u);
    ASSERT_GE(p.size(), 2u);
    // The file says how it was made: the tool, the spectrum, the primaries, the target and the
    // cap, and that no time limit made it depend on the machine.
    EXPECT_NE(entete.find("gen_courbes_exemples"), std::string::npos);
    EXPECT_NE(entete.find("ExampleTrappedElectrons.dat"), std::string::npos);
    EXPECT_NE(entete.find("Primaries"), std::string::npos);
    EXPECT_NE(entete.find("no time limit"), std::string::npos);
    EXPECT_NE(entete.find("millimeter"), std::string::npos);
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_GT(p[i].dose, 0) << i;
        EXPECT_GT(p[i].erreur, 0) << i;
        if (i == 0) continue;
        EXPECT_GT(p[i].epaisseur, p[i - 1].epaisseur) << i;
        EXPECT_LT(p[i].dose, p[i - 1].dose) << i;
    }
    // Where most electrons still get through (up to 1 mm) the target of 5 % was reached; behind
    // thicker shields the few that do, and the bremsstrahlung, may end at the cap short of it.
    for (const Point& q : p) EXPECT_LE(q.erreur, q.epaisseur <= 1 ? 5.0 : 50.0) << q.epaisseur;
    EXPECT_LE(p.back().epaisseur, 100.0);
}

TEST(CourbeExemple, BehindTheThinnestShieldTheDoseIsTheFluenceTimesTheStoppingPower) {
    std::string entete;
    const std::vector<Point> p = LireCourbe(kCourbe, entete);
    ASSERT_FALSE(p.empty());
    ASSERT_LE(p[0].epaisseur, 0.01);
    // The spectrum file: energy (MeV), differential flux (per cm2 per s per MeV), log-linear
    // between its points.
    std::ifstream f(std::string(VOSTREL_SOURCE_DIR) + "/data/Spectres/ExampleTrappedElectrons.dat");
    std::vector<double> e, phi;
    for (std::string l; std::getline(f, l);) {
        std::istringstream in(l);
        double a = 0, b = 0;
        if (l[0] != '#' && in >> a >> b) e.push_back(a), phi.push_back(b);
    }
    ASSERT_GE(e.size(), 2u);
    double integrale = 0;  // MeV / (g s)
    for (size_t i = 0; i + 1 < e.size(); ++i)
        for (int k = 0; k < 200; ++k) {
            const double u = (k + 0.5) / 200, E = e[i] + u * (e[i + 1] - e[i]);
            const double flux = phi[i] * std::pow(phi[i + 1] / phi[i], u);
            integrale += flux * PouvoirArretSilicium(E) * (e[i + 1] - e[i]) / 200;
        }
    const double mission = 10 * 365.25 * 86400;
    const double rad = integrale * mission / 6.241509e7;  // 1 rad = 100 erg/g = 6.2415e7 MeV/g
    EXPECT_GT(rad, 9e7);
    EXPECT_LT(rad, 1.1e8);
    // The shell's backscatter adds a little to the fluence inside; no factor of two either way.
    EXPECT_NEAR(p[0].dose / rad, 1.0, 0.3) << p[0].dose << " against " << rad;
}

TEST(CourbeExemple, BeyondTheRangeOfTheFastestElectronsOnlyBremsstrahlungIsLeft) {
    std::string entete;
    const std::vector<Point> p = LireCourbe(kCourbe, entete);
    ASSERT_FALSE(p.empty());
    const double portee = (0.530 * 7.0 - 0.106) / 2.699 * 10;  // mm of aluminium, 7 MeV electrons
    int au_dela = 0;
    for (const Point& q : p)
        if (q.epaisseur > portee) {
            ++au_dela;
            EXPECT_LT(q.dose, 0.01 * p[0].dose) << q.epaisseur;
        }
    EXPECT_GE(au_dela, 1);
}

class CourbeExempleModele : public EnvironnementShell {};

TEST_F(CourbeExempleModele, ANewModelReadsTheInstallationsExampleCurveInMillimetres) {
    // Without the curve in the installation, a new model keeps the plain default names.
    {
        COrvaneDoc d;
        ASSERT_TRUE(d.OnNewDocument());
        EXPECT_EQ(d.m_parametresRayTracing.fichierElectron, "./DoseElectron.dat");
        EXPECT_FALSE(d.m_parametresRayTracing.courbeElectron);
    }
    std::string courbe;
    ASSERT_TRUE(LireFichier(kCourbe, courbe));
    ASSERT_TRUE(Ecrire(installation + COURBE_DOSE_EXEMPLE, courbe));
    EnregistrerCourbesDose();
    COrvaneDoc d;
    ASSERT_TRUE(d.OnNewDocument());
    EXPECT_EQ(d.m_parametresRayTracing.fichierElectron, installation + COURBE_DOSE_EXEMPLE);
    EXPECT_TRUE(d.m_parametresRayTracing.courbeElectron);
    FileReponsesTest::Vider();
    ASSERT_TRUE(ChargerCourbesDocument(d));
    std::string entete;
    std::vector<double> nonEstimees;
    const std::vector<Point> p = LireCourbe(kCourbe, entete, &nonEstimees);
    // Silent, unless a thickness is flagged: then the loader says it bridges it.
    const std::vector<std::string> montres = FileReponsesTest::TextesMontres();
    ASSERT_EQ(montres.size(), nonEstimees.empty() ? 0u : 1u);
    if (!nonEstimees.empty()) {
        EXPECT_NE(montres[0].find("could not be estimated"), std::string::npos) << montres[0];
    }
    CCourbeDose* c = CourbeDocument(d, 0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->GetNombrePoints(), static_cast<int>(p.size()));
    // Thicknesses kept in g/cm2 of aluminium inside: mm x 0.1 x the density read.
    const double rapport = c->GetEpaisseurs()[1] / c->GetEpaisseurs()[0];
    EXPECT_NEAR(rapport, p[1].epaisseur / p[0].epaisseur, 1e-9);
    EXPECT_DOUBLE_EQ(c->GetDoses()[0], p[0].dose);
}

}  // namespace
