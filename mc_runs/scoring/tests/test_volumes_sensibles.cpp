// Sensitive volumes and their scores: dose and error arithmetic, fluences, the spectra by
// process, the binning for every source kind, the forward and adjoint result blocks, the
// description blocks, and volumes built from elements and around detectors.
#include "mc_runs/scoring/CVolumeSensible.h"

#include "foundation/CFichAsc.h"
#include "foundation/CTransformation.h"
#include "mc_runs/sources/CSource.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "platform/tests/OutilsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

namespace {

// What a writer puts in a fresh file, read back raw (CR-LF kept).
std::string Ecrit(const std::function<void(CFichAsc&)>& ecrire) {
    // The path goes through a helper that takes a folder name, and the block below closes the
    // writer before the file is opened again for reading.
    const std::string chemin = DossierTestFrais("volumes") + "bloc.txt";
    {
        CFichAsc f(chemin);
        EXPECT_TRUE(f.OuvrirEcriture(false, CFichAsc::Encodage::Utf8));
        // The callback gets a file that is already open, so each caller writes its block and
        // leaves opening and closing to this helper.
        ecrire(f);
        EXPECT_TRUE(f.Fermer());
    }
    // Binary mode keeps the stream from translating line ends, which lets a test check for CR-LF
    // itself.
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Drops each carriage return so that expected blocks can be written with plain \n. A test that
// cares about CR-LF must look at the raw text before calling this.
std::string SansCR(const std::string& t) {
    std::string r;
    for (char c : t)
        if (c != '\r') r += c;
    return r;
}

class Volumes : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so a missing language file shows up
    // as a set-up failure and not as a series of text mismatches.
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        particules.Remplir();
    }
    CTableParticules particules;
};

// A spectrum of n points log-spaced from 0.1 to 10 MeV, groups on the raw points.
CSource SourceSpectre(int type, int n) {
    // Needs n of at least 2, because n - 1 divides the exponent. With n = 3 the points fall at
    // 0.1, 1 and 10 MeV, each with the value 1.
    CSource s;
    s.typeSource = type;
    CDataSet& brute = s.spectre.GetTableBrute();
    for (int i = 0; i < n; ++i) brute.InsererValeurs(0.1 * std::pow(100.0, i / double(n - 1)), 1.0);
    s.spectre.Initialisation(1);
    return s;
}

// Feeds histories one at a time and compares the summed dose and its relative error in percent
// with values worked out by hand.
TEST(ResultatsDose, DoseAndErrorCases) {
    struct Cas {
        const char* nom;
        double masse;
        std::vector<double> energies;  // MeV per history
        double dose, erreur;
    };
    // One MeV is 1.602e-13 J. Spread over 1 kg that is the same number of gray, and 100 rad per
    // gray gives 1.602e-11.
    const double k = 1.602176487e-11;  // rad for 1 MeV in 1 kg
    // The dose is a sum over histories, not a mean, hence 2k for two equal deposits. For doses 1
    // and 0 the mean is 0.5 and the variance 0.25, so the error is sqrt(0.25 / 2) / 0.5 =
    // sqrt(0.5), or 70.7 %. One history, or a mass of zero, reports 100 %.
    const Cas cas[] = {
        {"one history", 1.0, {1.0}, k, 100.0},
        {"two equal doses", 1.0, {1.0, 1.0}, 2 * k, 0.0},
        {"doses 1 and 0", 1.0, {1.0, 0.0}, k, 100 * std::sqrt(0.5)},
        {"mass 0", 0.0, {1.0, 1.0, 3.0}, 0.0, 100.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CTraitementResultats r;
        r.masse = c.masse;
        for (size_t i = 0; i < c.energies.size(); ++i) {
            r.energieHistoirePrimaires = c.energies[i];
            // The rank passed in counts from 1 and includes the current history, whose energy must
            // be set before the call.
            r.CumulerDose(static_cast<int64_t>(i + 1));
        }
        // The doses are near 1e-11, so the tolerance has to be far smaller than that for the
        // comparison to mean anything.
        EXPECT_NEAR(r.sommeDoses, c.dose, 1e-24);
        EXPECT_NEAR(r.erreurRelative, c.erreur, 1e-9);
    }
    CTraitementResultats r;
    // DoseRad is checked alone here, since the later tests use it to build their expected values.
    r.masse = 1.0;
    EXPECT_DOUBLE_EQ(r.DoseRad(1.0), k);
}

// Compares the error updated history by history with a two-pass calculation over all the stored
// doses.
TEST(ResultatsDose, ErrorIsTheRelativeStandardErrorOfTheMean) {
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 g(7);
    std::uniform_real_distribution<double> u(0, 1);
    CTraitementResultats r;
    r.masse = 0.01;
    std::vector<double> doses;
    const int n = 500;
    for (int i = 1; i <= n; ++i) {
        const double e = u(g) < 0.4 ? 0.0 : 5 * u(g);  // many histories miss the volume
        doses.push_back(r.DoseRad(e));
        // The deposit is split 30/70 between primaries and secondaries while the expected dose
        // uses the whole of e, so the test fails if either part is left out of the sum.
        r.energieHistoirePrimaires = 0.3 * e;
        r.energieHistoireSecondaires = 0.7 * e;
        // Zero deposits are passed in too. Skipping them would leave n too small and change both
        // the mean and the spread.
        r.CumulerDose(i);
    }
    ASSERT_EQ(doses.back() > 0, true);
    double moyenne = 0, m2 = 0;
    for (double d : doses) moyenne += d / n;
    // The variance divides by n, not n - 1, and the accumulated error is expected to follow the
    // same convention.
    for (double d : doses) m2 += (d - moyenne) * (d - moyenne) / n;
    // Standard error of the mean over the mean, in percent. The tolerance on the next line scales
    // with it, so it is a relative one.
    const double attendu = 100 * std::sqrt(m2 / n) / moyenne;
    EXPECT_NEAR(r.erreurRelative, attendu, 1e-6 * attendu);
}

// Two energy groups of very different weights, as a spectrum run draws them: the error is that of
// the weighted stratified mean, sqrt(sum over the groups of n var(x)) / sum x with x the weighted
// history doses, not that of the unweighted doses pooled over the groups.
TEST(ResultatsDose, ErrorOfGroupsOfDifferentWeightsIsThatOfTheStratifiedMean) {
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(0, 1);
    CTraitementResultats r;
    r.masse = 0.01;
    struct Groupe {
        double poids, energie;  // history weight, largest deposit (MeV)
        int n;
    };
    // The second group deposits up to 25 times more per history but weighs a thousandth. On
    // average the groups bring about 20 MeV and 0.375 MeV of weighted energy, so pooling the
    // unweighted doses would let the minor group dominate the error.
    const Groupe groupes[] = {{1.0, 0.2, 400}, {1e-3, 5.0, 300}};
    double somme = 0, variance = 0;
    int64_t histoires = 0;
    for (const Groupe& gr : groupes) {
        std::vector<double> x;
        for (int i = 0; i < gr.n; ++i) {
            const double e = u(g) < 0.5 ? 0.0 : gr.energie * u(g);
            // The weight is applied by hand to the expected dose, while the energy given to the
            // results stays unweighted and the weight goes in as a separate argument.
            x.push_back(r.DoseRad(e) * gr.poids);
            r.energieHistoirePrimaires = e;
            // The history count runs on across the groups, from 1 to 700, and does not restart
            // with the second one.
            r.CumulerDose(++histoires, gr.poids);
        }
        // Closing a stratum takes the number of histories of that group alone, not the running
        // total. It has to come after the group's last history and before the first of the next.
        r.FermerStrate(gr.n);
        double t = 0, m2 = 0;
        // Each group's spread is taken about its own mean, so the difference between the two group
        // means adds nothing to the variance.
        for (double v : x) t += v;
        for (double v : x) m2 += (v - t / gr.n) * (v - t / gr.n);
        somme += t;
        variance += m2;  // n times the group's variance
    }
    EXPECT_NEAR(r.sommeDoses, somme, 1e-12 * somme);
    // Both numerator and denominator refer to sums over the histories, so no further division by
    // the number of histories is needed.
    const double attendu = 100 * std::sqrt(variance) / somme;
    EXPECT_NEAR(r.erreurRelative, attendu, 1e-6 * attendu);
    // The stored error and the one calculated on demand must agree once the last group is closed.
    EXPECT_NEAR(r.ErreurStratifiee(), attendu, 1e-6 * attendu);
    // One group alone is the familiar error of the mean.
    CTraitementResultats seul;
    seul.masse = 0.01;
    // Deposits of 1, 2 and 3 MeV have mean 2 and variance 2/3, so the error is sqrt(2/9) / 2,
    // about 23.6 %.
    for (int i = 1; i <= 3; ++i) {
        seul.energieHistoirePrimaires = i;
        seul.CumulerDose(i);
    }
    // Saved before the stratum is closed, because closing it may rewrite the stored error. With a
    // single group the two values have to match.
    const double courant = seul.erreurRelative;
    seul.FermerStrate(3);
    EXPECT_NEAR(seul.erreurRelative, courant, 1e-9);
}

// Sends one secondary through AjouterSpectre for each process code and checks which histogram
// receives it besides the one for all secondaries.
TEST(ResultatsSpectres, SecondariesByProcess) {
    struct Cas {
        int code;
        int histogramme;  // -1: only the spectrum of all secondaries
    };
    // Codes 310 and 340 share one histogram. Codes 312 and 350 have none of their own and must
    // still be counted in the overall spectrum.
    const Cas cas[] = {{310, 13}, {340, 13}, {311, 14}, {330, 15},
                       {331, 16}, {332, 17}, {312, -1}, {350, -1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        CTraitementResultats r;
        // The order matters: entry 0 holds all the secondaries, and entries 1 to 5 stand for the
        // numbers 13 to 17 of the table above.
        CHistogrammeContinue* h[] = {&r.hSecondaires,      &r.hSecondairesIonisation,
                                     &r.hSecondairesBrems, &r.hSecondaires330,
                                     &r.hSecondaires331,   &r.hSecondaires332};
        for (CHistogrammeContinue* x : h) ASSERT_TRUE(x->InitialisationGroupesLog(0.01, 10, 3));
        // The energy of 0.5 lies inside the 0.01 to 10 range, so the weight 2.5 lands in a regular
        // group.
        r.AjouterSpectre(0.5, c.code, 2.5);
        EXPECT_DOUBLE_EQ(h[0]->Somme(), 2.5);
        // Entry i matches number 12 + i. Code 330 expects 15, so entry 3 must hold 2.5 and the
        // others 0. The value -1 matches no entry, so all five must stay empty.
        for (int i = 1; i < 6; ++i)
            EXPECT_DOUBLE_EQ(h[i]->Somme(), 12 + i == c.histogramme ? 2.5 : 0.0) << i;
    }
}

TEST(ResultatsSpectres, FluenceDividesByWidthAndGuardsNarrowBins) {
    CTraitementResultats r;
    for (CHistogrammeContinue* h :
         {&r.hEntree, &r.hFluence, &r.hTraverseeElectrons, &r.hTraverseePhotons,
          &r.hFluenceElectrons, &r.hFluencePhotons}) {
        // The first bin is 2 MeV wide, which gives the divisor 2.0 in the expected values below.
        h->InsertionGroupe(1.0, 3.0, 0.0);
        h->InsertionGroupe(3.0, 3.0 + 1e-16, 0.0);  // a bin narrower than the guard
    }
    // Checks that the degenerate bin was really kept. Near 3 the spacing of doubles is about
    // 4e-16, so 3.0 + 1e-16 rounds back to 3.0 and the width is exactly zero.
    ASSERT_EQ(r.hFluence.Dimension(), 2);
    r.hEntree.InsertionData(0, 4.0);
    r.hTraverseeElectrons.InsertionData(0, 6.0);
    r.hTraverseePhotons.InsertionData(0, 8.0);
    // Puts a stale value in the narrow bin. The check for 0 further down then proves that the
    // guard overwrites it and does not merely skip the bin.
    r.hFluence.InsertionData(1, 7.0);
    r.hEntree.InsertionData(1, 1.0);
    // Two calls show that the results add up. Each adds 4 * 0.5 / 2 = 1 to the first bin, for a
    // total of 2.
    r.CumulerFluence(0.5);
    r.CumulerFluence(0.5);
    EXPECT_DOUBLE_EQ(r.hFluence.GetData(0), 2 * 4.0 * 0.5 / 2.0);
    EXPECT_DOUBLE_EQ(r.hFluenceElectrons.GetData(0), 2 * 6.0 * 0.5 / 2.0);
    EXPECT_DOUBLE_EQ(r.hFluencePhotons.GetData(0), 2 * 8.0 * 0.5 / 2.0);
    EXPECT_EQ(r.hFluence.GetData(1), 0.0);
    // Dividing by the zero width would give infinity or NaN here, and either would spread to sums
    // taken over the table.
    EXPECT_TRUE(std::isfinite(r.hFluencePhotons.GetData(1)));
}

// Runs the kinds 101 to 107 with a single energy of 2 MeV and expects the same 32 bins for each.
TEST_F(Volumes, BinsOfSingleEnergySourcesKeepTheKind) {
    for (int type : {101, 102, 103, 104, 105, 106, 107}) {
        SCOPED_TRACE(type);
        CSource s;
        s.typeSource = type;
        s.energieFixe = 2.0;
        CTraitementResultats r;
        ASSERT_EQ(r.InitialiserHistogrammes(s), CTraitementResultats::BINS_OK);
        // Choosing the bins must leave the source's kind as it was, since the source goes on to be
        // used after this call.
        EXPECT_EQ(s.typeSource, type);
        ASSERT_EQ(r.hEntreePrimaires.Dimension(), 32);  // underflow, 30, overflow
        // Bin 0 is the underflow, so the regular groups are 1 to 30. They run from a thousandth of
        // the source energy to 1.01 times it, which keeps a 2 MeV particle below the overflow bin.
        EXPECT_NEAR(r.hEntreePrimaires.GetXMin(1), 0.002, 1e-12);
        EXPECT_NEAR(r.hEntreePrimaires.GetXMax(30), 2.02, 1e-12);
        EXPECT_EQ(r.hFluencePhotons.Dimension(), 32);
    }
}

// With neither an energy nor a spectrum there is no range to divide, so the set-up has to return
// false and leave the kind untouched.
TEST_F(Volumes, SourceWithoutEnergyOrSpectrumIsRefused) {
    for (int type : {101, 103, 105, 107, 109}) {
        SCOPED_TRACE(type);
        CSource s;
        s.typeSource = type;
        s.energieFixe = 0.0;
        CVolumeSensible v;
        EXPECT_FALSE(v.InitialiserResultats(s));
        EXPECT_EQ(s.typeSource, type);
        // Bins may or may not exist after a refusal, but an edge that does exist must be finite.
        // Log-spaced edges built from zero energy would not be.
        for (int i = 0; i < v.resultats.hEntree.Dimension(); ++i)
            EXPECT_TRUE(std::isfinite(v.resultats.hEntree.GetXMin(i)));
    }
}

TEST_F(Volumes, BinsOfAdjointSpectrumSources) {
    struct Cas {
        int type, points, particule;
        int groupes;  // underflow + n below the table + its intervals + overflow
        double bas;
    };
    // A spectrum of 40 points has 39 intervals. With 10 groups below them, the underflow and the
    // overflow, that makes 51 bins. The number of groups added below depends on the point count:
    // 10, 1 and 5 for 40, 60 and 120 points.
    const Cas cas[] = {
        {107, 40, 11, 1 + 10 + 39 + 1, 0.001},  {107, 60, 11, 1 + 1 + 59 + 1, 0.001},
        {107, 120, 11, 1 + 5 + 119 + 1, 0.001}, {107, 40, 22, 1 + 10 + 39 + 1, 0.01},
        {109, 40, 11, 1 + 10 + 39 + 1, 0.001},  {109, 60, 11, 1 + 1 + 59 + 1, 0.001},
        {109, 120, 11, 1 + 5 + 119 + 1, 0.001},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.points << " " << c.particule);
        CSource s = SourceSpectre(c.type, c.points);
        CTraitementResultats r;
        // The particle code has to be set before the bins are made, because the lowest edge
        // depends on it: 0.001 for code 11 and 0.01 for code 22.
        r.codeParticule = c.particule;
        ASSERT_EQ(r.InitialiserHistogrammes(s), CTraitementResultats::BINS_OK);
        EXPECT_EQ(s.typeSource, c.type);  // the source keeps its kind
        EXPECT_EQ(r.hEntree.Dimension(), c.groupes);
        EXPECT_NEAR(r.hEntree.GetXMin(1), c.bas, 1e-12);
        // The last index is the overflow, so c.groupes - 2 is the highest regular group, and its
        // upper edge must meet the top of the spectrum at 10 MeV.
        EXPECT_NEAR(r.hEntree.GetXMax(c.groupes - 2), 10.0, 1e-9);
        EXPECT_EQ(r.hAngles.Dimension(), 32);
        // Kind 107 gets the histograms for leaving the world and for transmitted fluence but no
        // plain fluence. Kind 109 gets the photon fluence and nothing for leaving the world.
        if (c.type == 107) {
            EXPECT_EQ(r.hSortieMonde.Dimension(), c.groupes);
            EXPECT_EQ(r.hFluenceTransmise.Dimension(), c.groupes);
            EXPECT_EQ(r.hFluence.Dimension(), 0);
        } else {
            EXPECT_EQ(r.hFluencePhotons.Dimension(), c.groupes);
            EXPECT_EQ(r.hSortieMonde.Dimension(), 0);
        }
    }
}

// Builds the expected report piece by piece and compares it whole, so any change of spacing, order
// or number format makes the test fail.
TEST_F(Volumes, ForwardBlocks) {
    CTraitementResultats r;
    r.particule = &particules.photon;
    r.typeSource = 101;
    // Each total is the sum of its primary and secondary parts. The writer is called with a factor
    // of 2.0, so these appear doubled: 4 MeV and 8 rad.
    r.energieTotaleRun = 2;
    r.energieRunPrimaires = 1.5;
    r.energieRunSecondaires = 0.5;
    r.doseTotaleRun = 4;
    r.doseRunPrimaires = 3;
    r.doseRunSecondaires = 1;
    for (CHistogrammeContinue* h : {&r.hSourceGroupes, &r.hFluencePhotons, &r.hFluenceElectrons}) {
        h->InsertionGroupe(0.1, 1.0, 0.0);
        h->InsertionGroupe(1.0, 10.0, 0.0);
    }
    // The stored fluence is per MeV and the table prints it per group, so 10 over a width of 0.9
    // times the factor 2 gives 18. The electron value of 1 over a width of 9 also gives 18.
    r.hFluencePhotons.InsertionData(0, 10.0);
    r.hFluenceElectrons.InsertionData(1, 1.0);
    // The 2 in this heading matches the two bins put in hSourceGroupes, not the number of fluence
    // rows.
    const std::string tete = "# Particle type : " + particules.photon.nom +
                             "\n# Number of primary energy groups : 2 \n#\n";
    const std::string totaux =
        "#\n# Total deposited energy = 4.000000e+00 MeV \n"
        "# Total deposited energy by primaries   = 3.000000e+00 MeV \n"
        "# Total deposited energy by secondaries = 1.000000e+00 MeV \n#\n"
        "# Total deposited dose = 8.000000e+00 rad \n"
        "# Total deposited dose by primaries   = 6.000000e+00 rad \n"
        "# Total deposited dose by secondaries = 2.000000e+00 rad \n#\n";
    const std::string enTete =
        "#      Gr         Energy         Energy Particle Fluence\n"
        "#       #            MeV            MeV          #/cm2\n";
    const std::string photons = "#\n# Flux of Detected Photons\n#\n" + enTete +
                                "        1    1.00000e-01    1.00000e+00    1.80000e+01\n"
                                "        2    1.00000e+00    1.00000e+01    0.00000e+00\n" +
                                Format("%39s %14.5e %s\n", "- Sum = ", 18.0, "#/cm2") + "#\n";
    const std::string electrons = "#\n# Flux of Detected Electrons\n#\n" + enTete +
                                  "        1    1.00000e-01    1.00000e+00    0.00000e+00\n"
                                  "        2    1.00000e+00    1.00000e+01    1.80000e+01\n" +
                                  Format("%39s %14.5e %s\n", "- Sum = ", 18.0, "#/cm2") + "#\n";
    const std::string complet =
        Ecrit([&](CFichAsc& f) { r.EcrireResultatsDirect(f, nullptr, false, 2.0); });
    // Checked on the raw text, because the comparisons that follow remove the carriage returns.
    EXPECT_NE(complet.find("\r\n"), std::string::npos);
    EXPECT_EQ(SansCR(complet), tete + totaux + photons + electrons);
    // With the flag true the report is short: the totals and the electron table are left out here.
    EXPECT_EQ(SansCR(Ecrit([&](CFichAsc& f) { r.EcrireResultatsDirect(f, nullptr, true, 2.0); })),
              tete + photons);
    r.typeSource = 103;  // a point source writes no fluence table
    EXPECT_EQ(SansCR(Ecrit([&](CFichAsc& f) { r.EcrireResultatsDirect(f, nullptr, true, 2.0); })),
              tete);
    // Without a particle the writer must leave the file empty and not fail on the name it prints
    // in the heading.
    r.particule = nullptr;
    EXPECT_EQ(Ecrit([&](CFichAsc& f) { r.EcrireResultatsDirect(f, nullptr, false, 2.0); }), "");
}

// Sets A = 3 and B = 2, so energy, dose and fluence are expected at 1.5 times their stored values:
// 2 becomes 3 MeV, 4 becomes 6 rad and a fluence of 2 becomes 3.
TEST_F(Volumes, AdjointBlocksScaleByAOverB) {
    CTraitementResultats r;
    r.particule = &particules.electron;
    r.energieTotaleRun = 2;
    r.doseTotaleRun = 4;
    r.facteurA = 3;
    r.facteurB = 2;
    // Naming the base pointer type for the list lets one loop fill histograms through their common
    // interface.
    for (VHistogramme* h :
         std::initializer_list<VHistogramme*>{&r.hEntree, &r.hSortieMonde, &r.hFluenceTransmise})
        h->InsertionGroupe(1.0, 2.0, 0.0);
    r.hEntree.InsertionData(0, 7.0);
    r.hSortieMonde.InsertionData(0, 5.0);
    r.hFluenceTransmise.InsertionData(0, 2.0);
    // The error column is read from the histogram, so the errors have to be worked out before
    // printing. A single inserted value gives 100 %.
    r.hFluenceTransmise.CalculerErreurs();
    // The particle counts, 7 and 5, are printed as they are. They do not take the A over B factor.
    auto compte = [](const std::string& titre, double n) {
        return titre +
               "#\n#      Gr         Energy         Energy         Number \n"
               "#       #            MeV            MeV              # \n" +
               Format("  %7d %14.5e %14.5e %14.0f\n", 1, 1.0, 2.0, n) +
               Format("%39s %14.0f %s\n", "- Sum = ", n, "#") + "#\n";
    };
    // The two reports differ in one line, the name of the method, which the boolean passed to the
    // writer selects.
    auto bloc = [&](const char* methode) {
        return "# Particle type : " + particules.electron.nom + "\n#\n" +
               "# Total deposited energy = 3.000000e+00 MeV \n#\n"
               "# Total deposited dose = 6.000000e+00 rad \n#\n#\n" +
               compte("# Number of Adjoint Particles \n", 7) +
               compte("#\n# Adjoint Particles Out of the World \n", 5) +
               "#\n# Transmitted fluence \n" + methode +
               "#\n#      Gr         Energy         Energy        Fluence      Error\n"
               "#       #            MeV            MeV      #/cm2/MeV          %\n" +
               Format("  %7d %14.5e %14.5e %14.5e %9.2f%%\n", 1, 1.0, 2.0, 3.0, 100.0) + "#\n";
    };
    EXPECT_EQ(SansCR(Ecrit([&](CFichAsc& f) { r.EcrireResultatsAdjoint(f, true, 1.0); })),
              bloc("# Volumic method \n"));
    EXPECT_EQ(SansCR(Ecrit([&](CFichAsc& f) { r.EcrireResultatsAdjoint(f, false, 1.0); })),
              bloc("# Surfacic method \n"));
}

// Assignment carries over the mass, doses, factors and histograms but leaves the target's adjoint
// error alone: 3 stays although the source holds 12. Code that needs this value in a copy must set
// it itself.
TEST_F(Volumes, CopyKeepsEverythingButTheAdjointError) {
    CTraitementResultats r;
    r.masse = 2;
    r.sommeDoses = 5;
    r.facteurA = 4;
    r.erreurRelativeAdjoint = 12;
    r.hEntree.InitialisationGroupesLog(0.1, 1, 4);
    CTraitementResultats c;
    c.erreurRelativeAdjoint = 3;
    c = r;
    EXPECT_EQ(c.masse, 2);
    EXPECT_EQ(c.sommeDoses, 5);
    EXPECT_EQ(c.facteurA, 4);
    // Four log groups plus underflow and overflow.
    EXPECT_EQ(c.hEntree.Dimension(), 6);
    EXPECT_EQ(c.erreurRelativeAdjoint, 3);
}

// --- Volumes --------------------------------------------------------------------------------

CMateriau Pur(const std::string& nom, double densite, int numero, int z) {
    CMateriau m;
    m.nom = nom;
    m.densite = densite;
    m.numero = numero;
    // One atomic number and one mass fraction, in lists that go together entry by entry.
    m.listeZ = {z};
    m.fractionsMassiques = {1.0};
    return m;
}

std::unique_ptr<CComposant> Element(const std::string& nom) {
    return std::make_unique<CComposant>(CComposant::Element, 0, nom);
}

// The parent takes ownership of the child. The returned pointer is a plain view for further set-up
// and must not be deleted by the caller.
CComposant* AjouterEnfant(CComposant* parent, std::unique_ptr<CComposant> c) {
    std::unique_ptr<CComposant> p = std::move(c);
    return parent->InsererEnfant(parent->NbEnfants(), p);
}

// A density of 0 stands for a void in these tests. The material number is an arbitrary placeholder
// that some cases replace.
std::unique_ptr<CComposant> Primitive(int32_t type, double densite) {
    auto c = std::make_unique<CComposant>(type, 0, "");
    c->densite = densite;
    c->materiau = 3;
    return c;
}

// Compares a volume's surface, volume and mass with what CInformation gives for the solid itself,
// over three shapes.
TEST_F(Volumes, ElementMeasuresEqualTheExactOnes) {
    struct Cas {
        const char* nom;
        std::function<void(CComposant&)> definir;
    };
    const Cas cas[] = {
        {"box", [](CComposant& c) { c.DefinirBoite(10, 20, 30, 0, 1); }},
        {"hollow cylinder",
         [](CComposant& c) { c.DefinirCylindre(40, 10, 2, CComposant::CylindreZ, 1); }},
        {"sphere shell", [](CComposant& c) { c.DefinirSphere(15, 3, 1); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto e = Element(c.nom);
        // The child starts as a box whatever the case, and the case's function then redefines it
        // as the wanted shape.
        CComposant* p = AjouterEnfant(e.get(), Primitive(CComposant::Boite, 2.7));
        c.definir(*p);
        CVolumeSensible v;
        ASSERT_TRUE(v.DefinirDepuisComposant(e.get(), 4));
        CInformation info;
        EXPECT_EQ(v.type, CVolumeSensible::ELEMENT);
        EXPECT_EQ(v.nom, c.nom);
        EXPECT_EQ(e->indexVolumeSensible, 4);
        EXPECT_DOUBLE_EQ(v.surface, info.Surface(p));
        EXPECT_DOUBLE_EQ(v.volume, info.Volume(p));
        // Turns mm3 and g/cm3 into kg: a factor of 1e-3 for cm3 and another for kg. For example,
        // 6000 mm3 at 2.7 g/cm3 is 0.0162 kg.
        EXPECT_DOUBLE_EQ(v.masse, info.Volume(p) * 1e-6 * 2.7);
        EXPECT_GT(v.masse, 0);
        // The element belongs to the geometry, so a volume defined from it must not free it.
        EXPECT_FALSE(v.proprietaireNoeud);
    }
}

// Solids alternate with voids. The last child of positive density has index 3, and its material,
// 89, becomes that of the element.
TEST_F(Volumes, MainSolidIsTheLastOfPositiveDensity) {
    auto e = Element("E");
    for (double d : {0.0, 2.7, 0.0, 8.9}) {
        CComposant* p = AjouterEnfant(e.get(), Primitive(CComposant::Boite, d));
        p->DefinirBoite(1, 1, 1, 0, 1);
        p->materiau = d > 0 ? static_cast<int>(d * 10) : 0;
    }
    // Clears any choice made earlier, so the index checked below can come only from the definition
    // of the volume.
    e->indexEnfantPrincipal = -1;
    CVolumeSensible v;
    ASSERT_TRUE(v.DefinirDepuisComposant(e.get(), 0));
    EXPECT_EQ(e->indexEnfantPrincipal, 3);
    EXPECT_EQ(e->materiau, 89);
}

TEST_F(Volumes, ElementsThatCannotBeVolumesAreRefusedByName) {
    auto vide = Element("empty one");
    auto vides = Element("voids only");
    AjouterEnfant(vides.get(), Primitive(CComposant::Boite, 0.0))->DefinirBoite(1, 1, 1, 0, 1);
    auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
    auto infini = Element("infinite");
    // The product of three sides of 1e308 overflows a double to infinity, which gives an element
    // whose measures are not finite.
    AjouterEnfant(infini.get(), Primitive(CComposant::Boite, 1.0))
        ->DefinirBoite(1e308, 1e308, 1e308, 0, 1);
    // In order: no component, a component that is not an element, an element without children, one
    // with voids alone, and one with infinite measures.
    CComposant* cas[] = {nullptr, region.get(), vide.get(), vides.get(), infini.get()};
    for (CComposant* c : cas) {
        CVolumeSensible v;
        std::string erreur;
        EXPECT_FALSE(v.DefinirDepuisComposant(c, 0, &erreur));
        EXPECT_FALSE(erreur.empty());
        if (c) {
            // Searching from position 0 and expecting 0 means the message must begin with the
            // component's name, so the user can tell which element was refused.
            EXPECT_EQ(erreur.rfind(c->nom, 0), 0u) << erreur;
        }
        // A refused definition must not leave the volume pointing at the component.
        EXPECT_EQ(v.noeud, nullptr);
    }
}

// The root shifts the region, which has a rotation followed by a shift of its own, and the
// element's matrix has to include all of them.
TEST_F(Volumes, WorldPlacementUnderNestedTransformations) {
    CComposant racine(CComposant::Structure, 0, "S");
    racine.InsererTransformation(0, CTransformation(4097, 10, 0, 0, 0, 0, 0, 0));
    auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
    CComposant* region = AjouterEnfant(&racine, std::move(r));
    region->InsererTransformation(0,
                                  CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 90));
    region->InsererTransformation(1, CTransformation(4097, 0, 5, 0, 0, 0, 0, 0));
    CComposant* e = AjouterEnfant(region, Element("E"));
    // The element needs a solid of positive density, or the definition would be refused before any
    // matrix is calculated.
    AjouterEnfant(e, Primitive(CComposant::Boite, 1.0))->DefinirBoite(2, 2, 2, 0, 1);
    CVolumeSensible v;
    // Set before the definition, which needs the root to bring in the transformations above the
    // region.
    v.racine = &racine;
    ASSERT_TRUE(v.DefinirDepuisComposant(e, 0));
    // The root's matrix is composed first and the region's on top of it. Rotations and shifts do
    // not commute, so the reverse order would place the point elsewhere.
    const CMatrice attendu =
        CInformation::ComposerMatrice(CInformation::ComposerMatrice(CMatrice(), &racine), region);
    const CDPoint p = e->matrice.Transformer(1, 2, 3), q = attendu.Transformer(1, 2, 3);
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
    EXPECT_NEAR(p.z, q.z, 1e-9);
    EXPECT_GT(std::fabs(p.x - 1) + std::fabs(p.y - 2), 1.0);  // the placement really moved it
}

// Builds a cylinder and a sphere with one material list, and checks that silicon is added once and
// that building does not overwrite the radius the user gave.
TEST_F(Volumes, StandardVolumesShareOneSiliconAndKeepTheirRadius) {
    CListeMateriaux liste;
    // The list starts with a single material numbered 4, so the silicon added by the first build
    // is expected at index 1 with number 5.
    ASSERT_TRUE(liste.Ajouter(Pur("Aluminium", 2.7, 4, 13)));
    CVolumeSensible cylindre;
    cylindre.materiaux = &liste;
    cylindre.type = CVolumeSensible::CYLINDRE;
    cylindre.rayon = 1;
    cylindre.hauteur = 2;
    cylindre.centre = CDPoint(5, 6, 7);
    ASSERT_TRUE(cylindre.ConstruireVolumeStandard());
    ASSERT_NE(cylindre.noeud, nullptr);
    EXPECT_TRUE(cylindre.proprietaireNoeud);
    EXPECT_EQ(cylindre.rayon, 1);
    // Half the diagonal of the box around the cylinder: diameter 2 and height 2 give 0.5 *
    // sqrt(12) = 1.732. It is kept apart from the radius, which must remain 1.
    EXPECT_NEAR(cylindre.rayonEnglobant, 0.5 * std::sqrt(4.0 + 4.0 + 4.0), 1e-6);
    EXPECT_NEAR(cylindre.volume, M_PI * 2, 1e-9);
    // 6.283 mm3 at 2.33e-6 kg/mm3 gives about 1.46e-5 kg.
    EXPECT_NEAR(cylindre.masse, M_PI * 2 * 2.33e-6, 1e-15);
    // Adding the two dimensions checks radius 1 and height 2 without depending on which of them is
    // stored first.
    EXPECT_EQ(cylindre.noeud->GetEnfant(0)->dim2 + cylindre.noeud->GetEnfant(0)->dim1, 3);
    // The local origin must land on the requested centre, whose coordinates 5, 6 and 7 add up to
    // 18.
    const CDPoint c = cylindre.noeud->matrice.Transformer(0, 0, 0);
    EXPECT_NEAR(c.x + c.y + c.z, 18, 1e-12);

    CVolumeSensible sphere;
    // The copied definition brings the material list along, which is how the second build finds
    // the silicon already there.
    sphere.CopierDefinition(cylindre);
    sphere.type = CVolumeSensible::SPHERE;
    sphere.rayon = 3;
    ASSERT_TRUE(sphere.ConstruireVolumeStandard());
    EXPECT_EQ(sphere.rayon, 3);
    // Still two materials after the second build, so the silicon was reused and not added again.
    EXPECT_EQ(liste.GetTaille(), 2);
    EXPECT_EQ(liste.GetMateriau(1)->numero, 5);
    EXPECT_EQ(sphere.noeud->materiau, 5);
    EXPECT_EQ(cylindre.noeud->materiau, 5);

    // The description prints the primitive's radius.
    const std::string d = SansCR(Ecrit([&](CFichAsc& f) { cylindre.EcrireDescription(f); }));
    EXPECT_NE(d.find("    Radius = 1.000000 mm\n"), std::string::npos) << d;
    EXPECT_NE(d.find("Material: Silicon\n"), std::string::npos) << d;

    CVolumeSensible copie(cylindre);
    // Copying a volume copies the pointer to its element and not the element, so two objects refer
    // to the same one until one of them lets go.
    EXPECT_EQ(copie.noeud, cylindre.noeud);
    copie.noeud = nullptr;  // the shared element is freed once
    cylindre.Liberer();
    sphere.Liberer();
    EXPECT_EQ(cylindre.noeud, nullptr);

    CVolumeSensible mauvais;
    mauvais.type = CVolumeSensible::BOITE;
    // A dimension that is not a number must be refused with a message and without leaving an
    // element behind.
    mauvais.longueurX = std::nan("");
    std::string erreur;
    EXPECT_FALSE(mauvais.ConstruireVolumeStandard(&erreur));
    EXPECT_FALSE(erreur.empty());
    EXPECT_EQ(mauvais.noeud, nullptr);
}

// Checks the printed block for an element, a box, a cylinder and a sphere, and the unit selected
// for each mass.
TEST_F(Volumes, DescriptionsForEveryKindAndMassUnit) {
    CListeMateriaux liste;
    // The percent sign in the name shows that names are not used as format strings. The space is
    // expected to come out as an underscore.
    ASSERT_TRUE(liste.Ajouter(Pur("Cu 100%", 8.9, 7, 29)));
    CComposant noeud(CComposant::Element, 0, "n");
    noeud.materiau = 7;
    // The position printed at the end of the block comes from these three values.
    noeud.x = 1;
    noeud.y = 2;
    noeud.z = 3;
    struct Cas {
        int type;
        double masse;
        const char* forme;
        const char* ligneMasse;
    };
    // Masses are in kg. 2.5 prints in kg, exactly 1.0 still prints as 1000 g, 0.5 as 500 g and
    // 2e-4 as 200 mg. At 2e-7 the line is left out.
    const Cas cas[] = {
        {205, 1.0,
         "Element\nPlacement matrix\n1.00000\t0.00000\t0.00000\t0.00000\t\n"
         "0.00000\t1.00000\t0.00000\t0.00000\t\n0.00000\t0.00000\t1.00000\t0.00000\t\n"
         "0.00000\t0.00000\t0.00000\t1.00000\t\n",
         "Mass   : 1.000000e+03 g\n"},
        {206, 2.5, "Box\n    dimensions = 1.000000 2.000000 3.000000 mm\n",
         "Mass   : 2.500000e+00 kg\n"},
        {207, 0.5, "Cylinder \n    Radius = 4.000000 mm\n    Height = 5.000000 mm\n",
         "Mass   : 5.000000e+02 g\n"},
        {208, 2e-4, "Sphere\n    Radius = 4.000000 mm\n", "Mass   : 2.000000e+02 mg\n"},
        {208, 2e-7, "Sphere\n    Radius = 4.000000 mm\n", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.masse);
        CVolumeSensible v;
        v.materiaux = &liste;
        // The volume borrows this local element, which outlives it and must not be freed by it.
        v.noeud = &noeud;
        v.type = c.type;
        // The space, tab and line break must each turn into an underscore, or the name would split
        // the line, while the %s has to come out unchanged.
        v.nom = "my vol\tume\n%s";
        v.longueurX = 1;
        v.longueurY = 2;
        v.longueurZ = 3;
        v.rayon = 4;
        v.hauteur = 5;
        v.surface = 10;
        v.volume = 20;
        v.masse = c.masse;
        // The two escaped bytes are the UTF-8 form of the superscript 2, in line with the encoding
        // the test file is opened with.
        const std::string attendu =
            std::string("Name: my_vol_ume_%s\n\nMaterial: Cu_100%\n\n") + c.forme +
            "\nArea : 1.000000e+01 mm\xc2\xb2\nVolume  : 2.000000e+01 mm3\n" + c.ligneMasse +
            "\nPosition : 1.000000 2.000000 3.000000 mm\n\n#" + std::string(60, '-') + "\n";
        EXPECT_EQ(SansCR(Ecrit([&](CFichAsc& f) { v.EcrireDescription(f); })), attendu);
    }
}

// Initialising the results takes over the kind of source and the measures of the volume. The list
// of entries stays with the object that recorded it.
TEST_F(Volumes, InitialisationCopiesMeasuresAndCopiesDropEntries) {
    CVolumeSensible v;
    v.surface = 300;
    v.volume = 1000;
    v.masse = 2.33e-3;
    v.entrees.push_back({Vecteur(0, 0, 1), 0.5});
    CSource s;
    s.typeSource = 103;
    s.energieFixe = 1.0;
    ASSERT_TRUE(v.InitialiserResultats(s));
    EXPECT_EQ(v.resultats.typeSource, 103);
    EXPECT_EQ(v.resultats.surface, 300);
    EXPECT_EQ(v.resultats.masse, 2.33e-3);
    // 300 mm2 divided by 100 is 3 cm2.
    EXPECT_DOUBLE_EQ(v.GetSurfaceCm2(), 3.0);
    // A copy starts with no entries but does receive the results with their 32 bins.
    const CVolumeSensible copie(v);
    EXPECT_TRUE(copie.entrees.empty());
    EXPECT_EQ(copie.resultats.hEntree.Dimension(), 32);
    CVolumeSensible autre;
    autre.entrees.push_back({Vecteur(1, 0, 0), 1.0});
    autre.entrees.push_back({Vecteur(1, 0, 0), 1.0});
    // Assignment neither takes the entries of v nor clears those of the target, so its two remain.
    autre = v;
    EXPECT_EQ(autre.entrees.size(), 2u);
    // Emptying a volume resets measures such as the mass and again leaves the entries in place.
    autre.Vider();
    EXPECT_EQ(autre.entrees.size(), 2u);
    EXPECT_EQ(autre.masse, 0);
}

}  // namespace

namespace {

// The energy list's fluence: each batch's crossings become one value per bin of the run's total,
// whose errors are the standard errors of the batch mean; the forward block prints it with them.
TEST_F(Volumes, EnergyListFluenceHoldsOneValuePerBatch) {
    // Serves as the blank from which the total and each batch are copied, so all of them share the
    // same bins.
    CTraitementResultats vierge;
    vierge.particule = &particules.electron;
    vierge.typeSource = 101;
    // Edges not ascending, or a single edge: no bins.
    EXPECT_FALSE(vierge.DefinirCanauxUtilisateur({1.0, 0.5}));
    EXPECT_FALSE(vierge.DefinirCanauxUtilisateur({1.0}));
    // A refused list must leave the results as if no list had been given, with the flag off and no
    // bins.
    EXPECT_FALSE(vierge.canauxUtilisateur);
    EXPECT_EQ(vierge.hFluenceUtilisateur.Dimension(), 0);
    // These bins have no underflow or overflow, so three edges give exactly two of them.
    ASSERT_TRUE(vierge.DefinirCanauxUtilisateur({0.1, 1.0, 10.0}));
    EXPECT_TRUE(vierge.canauxUtilisateur);
    // One bin per interval of the list.
    ASSERT_EQ(vierge.hFluenceUtilisateur.Dimension(), 2);
    EXPECT_DOUBLE_EQ(vierge.hFluenceUtilisateur.GetXMin(0), 0.1);
    EXPECT_DOUBLE_EQ(vierge.hFluenceUtilisateur.GetXMax(1), 10.0);
    EXPECT_EQ(vierge.hTraverseeUtilisateur.Dimension(), 2);

    // Batches: crossings at 0.5 MeV (bin 0, 0.9 MeV wide) and at 2 MeV (bin 1, 9 MeV wide),
    // the last batch crossing nothing in bin 1; one outside the list scores nowhere.
    const double bas[] = {3.0, 1.0, 2.0, 6.0}, haut[] = {9.0, 18.0, 27.0, 0.0};
    // The copy carries the user's bins, and the batches need the same ones to be added to it.
    CTraitementResultats total = vierge;
    std::vector<double> v1, v2;
    for (int b = 0; b < 4; ++b) {
        CTraitementResultats lot = vierge;
        lot.hTraverseeUtilisateur.CumulerData(0.5, bas[b]);
        // Skipping the zero leaves the bin untouched in the last batch, which is the case of a
        // batch that records nothing there.
        if (haut[b] > 0) lot.hTraverseeUtilisateur.CumulerData(2.0, haut[b]);
        EXPECT_FALSE(lot.hTraverseeUtilisateur.CumulerData(50.0, 7.0));
        // Turns crossings into fluence with a factor of 2: 3 crossings over 0.9 MeV give 6.67, and
        // 9 over 9 MeV give 2.
        lot.CumulerFluence(2.0);
        v1.push_back(bas[b] * 2.0 / 0.9);
        v2.push_back(haut[b] * 2.0 / 9.0);
        EXPECT_NEAR(lot.hFluenceUtilisateur.GetData(0), v1.back(), 1e-12);
        EXPECT_NEAR(lot.hFluenceUtilisateur.GetData(1), v2.back(), 1e-12);
        // Adds the batch as one value per bin. Called after CumulerFluence, because it is the
        // fluence and not the raw crossings that the total keeps.
        total.AjouterLotUtilisateur(lot);
    }
    // Errors are worked out once all the batches are in.
    total.hFluenceUtilisateur.CalculerErreurs();
    // The standard error of the mean of the batch values, from a running mean and variance.
    auto erreur = [](const std::vector<double>& v) {
        double moyenne = 0, m2 = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            const double d = v[i] - moyenne;
            moyenne += d / static_cast<double>(i + 1);
            m2 += d * (v[i] - moyenne);
        }
        const double n = static_cast<double>(v.size());
        return 100 * std::sqrt(m2 / (n - 1) / n) / moyenne * std::sqrt((n - 1) / n);
    };
    // The total holds the sum over the batches and not their mean: 26.67 in the first bin and 12
    // in the second.
    double s1 = 0, s2 = 0;
    for (int b = 0; b < 4; ++b) {
        s1 += v1[b];
        s2 += v2[b];
    }
    EXPECT_NEAR(total.hFluenceUtilisateur.GetData(0), s1, 1e-9);
    EXPECT_NEAR(total.hFluenceUtilisateur.GetData(1), s2, 1e-9);
    EXPECT_EQ(total.hFluenceUtilisateur.GetNombre(1), 4u);  // the empty batch counts
    EXPECT_NEAR(total.hFluenceUtilisateur.GetErreur(0), erreur(v1), 1e-9);
    EXPECT_NEAR(total.hFluenceUtilisateur.GetErreur(1), erreur(v2), 1e-9);

    // Printed after the fluence tables, with the errors; absent without an energy list.
    const std::string bloc =
        SansCR(Ecrit([&](CFichAsc& f) { total.EcrireResultatsDirect(f, nullptr, true, 1.0); }));
    const std::string titre = "# Fluence of Detected Electrons and Photons on the Energy List\n";
    ASSERT_NE(bloc.find(titre), std::string::npos);
    // The search starts at the title, so the same number printed in an earlier table cannot
    // satisfy the check.
    EXPECT_NE(bloc.find(Format("%.5e", s1), bloc.find(titre)), std::string::npos);
    EXPECT_NE(bloc.find(Format("%.2f", erreur(v1)), bloc.find(titre)), std::string::npos) << bloc;
    // A list that has been defined but has scored nothing still gets its table.
    EXPECT_NE(SansCR(Ecrit([&](CFichAsc& f) {
                  vierge.EcrireResultatsDirect(f, nullptr, true, 1.0);
              })).find(titre),
              std::string::npos);
    CTraitementResultats sans = vierge;
    // Passing an empty list removes the user's bins from the copy, and the table goes with them.
    sans.DefinirCanauxUtilisateur({});
    EXPECT_EQ(SansCR(Ecrit([&](CFichAsc& f) {
                  sans.EcrireResultatsDirect(f, nullptr, true, 1.0);
              })).find(titre),
              std::string::npos);
}

}  // namespace
