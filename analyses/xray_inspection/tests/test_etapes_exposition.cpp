// The X-ray inspection scenario: step editing, tube spectra, per-component sources, sensitive
// volumes, design-dose tags and the report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "analyses/xray_inspection/ExpositionCartes.h"
#include "app/COrvaneDoc.h"
#include "dose/Blindage.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Exercises the X-ray scenario object directly, without a window, and compares its results with
// numbers worked out by hand. Steps come from this helper and small boards from Puce; the fixture
// empties the recorded messages and loads the English texts before a test, so message counts and
// report wording start from a known state. The report tests run no calculation: they write
// debitsDose into the steps themselves, one rate per entry of composants in the same order, and
// must add the steps first. The last test hands the written report to a spreadsheet converter and
// compares its totals with the same sums made here.
CEtapeRayonX Etape(double tension, double intensite, double duree, bool pourcent = false,
                   double distance = 100) {
    CEtapeRayonX e;
    e.distance = distance;
    e.tension = tension;
    e.intensite = intensite;
    e.duree = duree;
    e.pourcent = pourcent;
    return e;
}

// An element holding one box of the density, centred at c with sizes l.
CComposant* Puce(CComposant* parent, const std::string& nom, double densite, CDPoint c, CDPoint l) {
    // The element carries the prefixed name and its box the plain one, so a test can tell from a
    // name which of the two nodes was found.
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E_" + nom);
    CComposant* el = parent->InsererEnfant(parent->NbEnfants(), e);
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, nom);
    b->dim1 = l.x, b->dim2 = l.y, b->dim3 = l.z;
    // The material number stays 1 whatever the density, so in the density cases nothing but the
    // density varies.
    b->materiau = 1, b->densite = densite;
    b->InsererTransformation(
        0, CTransformation(CTransformation::Translation, c.x, c.y, c.z, 0, 0, 0, 0));
    el->InsererEnfant(0, b);
    // Index 0 refers to the box inserted just above as the first child.
    el->indexEnfantPrincipal = 0;
    el->densite = densite;
    return el;
}

// A plain sum is already the integral over energy, because the bins are 1 keV wide and hold
// photons per bin.
double Total(const double* t) {
    double s = 0;
    for (int j = 0; j < kBinsSpectreTube; ++j) s += t[j];
    return s;
}

// GoogleTest builds a new fixture object for each test, so the scenario starts empty every time;
// the recorded messages are static and have to be emptied by hand.
class ScenarioRayonX : public ::testing::Test {
protected:
    void SetUp() override {
        FileReponsesTest::Vider();
        ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang");
    }
    CAnalyseRayonX a;
};

}  // namespace

TEST_F(ScenarioRayonX, StepLimitsAreAcceptedOrRefused) {
    // The limits themselves are accepted (10 and 160 kV, 5 and 1000 uA) and values just outside
    // are refused, as are a zero duration and a zero distance. NaN has its own rows because every
    // ordered comparison with it is false: a test such as "below the minimum or above the maximum"
    // would let it through.
    struct Cas {
        double tension, intensite, duree, distance;
        bool accepte;
    } cas[] = {
        {10, 5, 1, 100, true},         {160, 1000, 1, 100, true}, {9.99, 30, 1, 100, false},
        {160.01, 30, 1, 100, false},   {70, 4.9, 1, 100, false},  {70, 1000.5, 1, 100, false},
        {70, 30, 0, 100, false},       {70, 30, 1, 0, false},     {NAN, 30, 1, 100, false},
        {70, INFINITY, 1, 100, false}, {70, 30, NAN, 100, false},
    };
    for (const Cas& c : cas) {
        // A new scenario per case keeps the count at 0 or 1 and stops an accepted step from fixing
        // the duration kind for the next case.
        CAnalyseRayonX s;
        EXPECT_EQ(s.AjouterEtape(Etape(c.tension, c.intensite, c.duree, false, c.distance), -1),
                  c.accepte)
            << c.tension << " kV " << c.intensite << " uA " << c.duree << " s " << c.distance
            << " mm";
        EXPECT_EQ(s.nombreEtapes, c.accepte ? 1 : 0);
        // An accepted step in seconds sets mode 0, while a refused one must leave the empty list
        // at mode 2.
        EXPECT_EQ(s.mode, c.accepte ? 0 : 2);
    }
    // A value out of limits is reported through the return value alone; no message is shown at
    // this level.
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(ScenarioRayonX, DurationKindsCannotBeMixedUntilTheListIsEmpty) {
    ASSERT_TRUE(a.AjouterEtape(Etape(70, 30, 25, true), -1));
    // The mode follows the list: 0 for durations in seconds, 1 for shares in percent, 2 when there
    // is no step and either kind may come first.
    EXPECT_EQ(a.mode, 1);
    EXPECT_FALSE(a.AjouterEtape(Etape(70, 30, 10, false), -1));
    // Unlike a value out of limits, a mixed kind does show a message, and exactly one.
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(34240));
    // The only step may change its kind.
    EXPECT_TRUE(a.ModifierEtape(Etape(70, 30, 10, false), 0));
    EXPECT_EQ(a.mode, 0);
    EXPECT_FALSE(a.etapes[0].pourcent);
    // With two steps it may not.
    ASSERT_TRUE(a.AjouterEtape(Etape(80, 30, 5, false), 0));
    // Position 0 inserts in front, so the 80 kV step comes first and the 70 kV step moves to index
    // 1, which the next call tries to change.
    EXPECT_DOUBLE_EQ(a.etapes[0].tension, 80);
    EXPECT_FALSE(a.ModifierEtape(Etape(70, 30, 50, true), 1));
    EXPECT_EQ(a.mode, 0);
    // Two steps occupy indices 0 and 1, so index 2 is just past the end; changing and deleting
    // both refuse it.
    EXPECT_FALSE(a.ModifierEtape(Etape(70, 30, 5), 2));
    EXPECT_FALSE(a.SupprimerEtape(2));
    EXPECT_TRUE(a.SupprimerEtape(0));
    EXPECT_TRUE(a.SupprimerEtape(0));
    // Deleting the last step returns the mode to 2, which is what lets the following share step in
    // after a list in seconds.
    EXPECT_EQ(a.mode, 2);
    // Adding is more lenient than changing or deleting: position 7 in an empty list is accepted
    // and the step still goes in.
    EXPECT_TRUE(a.AjouterEtape(Etape(70, 30, 50, true), 7));
    EXPECT_EQ(a.mode, 1);
}

TEST_F(ScenarioRayonX, TubeTablesPassThroughTheirRowsAndTotals) {
    struct Ligne {
        double e, v160, v100, v60;
    } lignes[] = {
        {4.5, 6.5e-5, 4e-5, 2.6e-5},
        {5.5, 7.776055, 4.798042, 3.079022},
        {9.5, 1809046.11, 1097394.948518, 681382.121948},
        {20.5, 15151537.91, 8710656.7316, 4815746.908659},
        {59.5, 67425930.16, 14659799.009403, 51303.639655},
        {60.5, 8944978.46, 3582238.993629, 0},
        {99.5, 2981605.436, 24857.997876, 0},
        {100.5, 2898632.91, 0, 0},
        {159.5, 13752.26369, 0, 0},
    };
    for (const Ligne& l : lignes) {
        // The first column is a bin centre, and dropping its half gives the index: 59.5 keV is bin
        // 59.
        const int j = static_cast<int>(l.e);
        // The comparison is exact, without tolerance, so a table regenerated with other rounding
        // fails here even if the physics is unchanged.
        EXPECT_EQ(kSpectreTube160[j], l.v160) << l.e;
        EXPECT_EQ(kSpectreTube100[j], l.v100) << l.e;
        EXPECT_EQ(kSpectreTube60[j], l.v60) << l.e;
    }
    // The sums have a 1 % tolerance and catch an error in rows that are not listed above.
    EXPECT_NEAR(Total(kSpectreTube160), 1.0676e9, 0.01 * 1.0676e9);
    EXPECT_NEAR(Total(kSpectreTube100), 4.1984e8, 0.01 * 4.1984e8);
    int pic = 0;
    for (int j = 0; j < kBinsSpectreTube; ++j)
        if (kSpectreTube60[j] > kSpectreTube60[pic]) pic = j;
    // Index 24 is the bin centred at 24.5 keV; the strict comparison in the search keeps the first
    // bin if two were equal.
    EXPECT_EQ(pic, 24);
    EXPECT_EQ(kSpectreTube60[24], 5243666.731077);
    // Tungsten K lines: the 100 and 160 kV tables peak locally in 57.5-59.5 and 66.5-69.5 keV.
    for (const double* t : {kSpectreTube160, kSpectreTube100}) {
        // Bin 59 is centred at 59.5 keV and is compared with 56.5 keV below the lines and 60.5 keV
        // just above them.
        EXPECT_GT(t[59], t[56]);
        EXPECT_GT(t[59], t[60]);
        // The highest of four bins is taken, so the second group may peak in any of them as long
        // as it rises above its neighbours at 65.5 and 70.5 keV.
        double raie = std::max({t[66], t[67], t[68], t[69]});
        EXPECT_GT(raie, t[65]);
        EXPECT_GT(raie, t[70]);
    }
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(kSpectreTube160[j] + kSpectreTube100[j] + kSpectreTube60[j], 0.0);
}

TEST_F(ScenarioRayonX, VoltageSpectraAreIntegralAndZeroAboveTheVoltage) {
    for (double G : {10.0, 40.0, 60.0, 80.0, 100.0, 130.0, 160.0}) {
        CSpectreEnergie s;
        a.SpectreTension(G, s);
        // The table is cumulative: entry j holds the photons of bin j and of all bins above it,
        // not those of bin j alone.
        const CDataSet& t = s.GetTableBrute();
        ASSERT_EQ(t.Dimension(), kBinsSpectreTube) << G;
        // A sum taken from the top can only grow towards low energies, so a rise from one entry to
        // the next would mean a negative bin.
        for (int j = 0; j + 1 < t.Dimension(); ++j)
            EXPECT_GE(t.GetY(j), t.GetY(j + 1)) << G << " kV, bin " << j;
        for (int j = 0; j < t.Dimension(); ++j) {
            // The bin centre decides: at 60 kV the bin at 59.5 keV may hold photons and the one at
            // 60.5 keV may not.
            if (t.GetX(j) > G) {
                EXPECT_EQ(t.GetY(j), 0.0) << G << " kV, bin " << t.GetX(j);
            }
        }
        // Index G - 1 is the last bin centred below the voltage, for example bin 59 at 60 kV. It
        // must not be empty, so the spectrum reaches right up to its limit.
        EXPECT_GT(t.GetY(static_cast<int>(G) - 1), 0.0) << G;
    }
    // The built-in voltages use their tables unchanged; 59.9999995 kV is 60 kV.
    struct Cas {
        double G;
        const double* table;
    } exacts[] = {{160, kSpectreTube160},
                  {100, kSpectreTube100},
                  {60, kSpectreTube60},
                  {59.9999995, kSpectreTube60}};
    for (const Cas& c : exacts) {
        CSpectreEnergie s;
        a.SpectreTension(c.G, s);
        double cumul = 0;
        // The sum runs down from the top bin because entry j includes everything above it; after
        // adding bin j, cumul is the expected entry.
        for (int j = kBinsSpectreTube - 1; j >= 0; --j) {
            cumul += c.table[j];
            EXPECT_DOUBLE_EQ(s.GetTableBrute().GetY(j), cumul) << c.G << " " << j;
        }
    }
    // 80 kV lies between 60 and 100 kV, bin by bin, at the geometric mean below 60 keV.
    CSpectreEnergie s60, s80, s100;
    a.SpectreTension(60, s60);
    a.SpectreTension(80, s80);
    a.SpectreTension(100, s100);
    // 80 kV is halfway between the two tables, so both have weight one half and the interpolated
    // value is the square root of their product. Bins 0 to 3 are left out: they are zero in the
    // tables, so in the 60 and 100 kV spectra their cumulative entries just repeat that of bin 4.
    for (int j = 4; j < 59; ++j)
        EXPECT_NEAR(s80.GetTableBrute().GetY(j),
                    std::sqrt(s60.GetTableBrute().GetY(j) * s100.GetTableBrute().GetY(j)),
                    1e-3 * s80.GetTableBrute().GetY(j))
            << j;
    // 1 kV is the 60 kV table over 60, integrated.
    CSpectreEnergie s1;
    a.SpectreTension(1, s1);
    // Entry 0 of a cumulative table is its whole sum, so scaling by 1/60 shows directly in this
    // one value.
    EXPECT_NEAR(s1.GetTableBrute().GetY(0), Total(kSpectreTube60) / 60,
                1e-6 * Total(kSpectreTube60));
}

TEST_F(ScenarioRayonX, ApertureFollowsTheObliqueness) {
    const double w = 10, L = 100;
    // The reference angle is in degrees: atan(10 / 100) is about 5.71.
    const double A = std::atan(w / L) * 180 / M_PI;
    // A third argument of -1 or 0 leaves the angle uncorrected. A cosine of 0 put through the
    // power law would give an angle of 0 instead.
    EXPECT_DOUBLE_EQ(CAnalyseRayonX::Ouverture(w, L, -1), A);
    EXPECT_DOUBLE_EQ(CAnalyseRayonX::Ouverture(w, L, 0), A);
    // At 45 degrees the factor is 0.7071 to the power 0.25, about 0.917, which narrows 5.71
    // degrees to about 5.24.
    EXPECT_DOUBLE_EQ(CAnalyseRayonX::Ouverture(w, L, std::cos(M_PI / 4)),
                     A * std::pow(std::cos(M_PI / 4), 0.25));
}

TEST_F(ScenarioRayonX, SourceCountsThePhotonsOfTheConeAtTheComponent) {
    // A component 100 mm below the focal spot, 10 mm across, 60 kV at 500 uA.
    const CEtapeRayonX e = Etape(60, 500, 1);
    // Lengths are in mm here, whereas the areas below are in cm²; the division by 10 in R makes
    // the change.
    const double w = 10, L = 100;
    CSpectreEnergie s;
    ASSERT_TRUE(a.SpectreSource(e, CDPoint(0, 0, 0), w, s));
    // A is the full opening of the cone, so its radius at the component uses A / 2: 100 mm x tan(A
    // / 2) is 4.99 mm, or 0.499 cm.
    const double A = std::atan(w / L);
    const double R = L * std::tan(A / 2) / 10;  // cm
    // 500 uA is 0.5 mA, and going from 1 m to 0.1 m multiplies the fluence by 100. With a cone
    // area of about 0.78 cm², the expected count is about 39 times the table's sum.
    const double attendu = Total(kSpectreTube60) * 0.5 / (0.1 * 0.1) * M_PI * R * R;
    // Per cm² of the 0.2 mm disc, per MeV: the disc's area times the integral gives the count.
    const double disque = M_PI * 0.01 * 0.01;
    const CDataSet& t = s.GetTableBrute();
    double n = 0;
    // Trapezoid rule over the points of the spectrum; the loop stops one short of the end because
    // each interval reads point j + 1.
    for (int j = 0; j + 1 < t.Dimension(); ++j)
        n += 0.5 * (t.GetY(j) + t.GetY(j + 1)) * (t.GetX(j + 1) - t.GetX(j));
    EXPECT_NEAR(n * disque, attendu, 0.05 * attendu);
    // Energies are in MeV in this spectrum, so 60 kV ends at 0.060, unlike the keV used by
    // SpectreTension.
    EXPECT_LE(t.GetX(t.Dimension() - 1), 0.060);
}

TEST_F(ScenarioRayonX, SensitiveVolumesAreFoundByDensity) {
    // Around silicon 2.335 is accepted and 2.32 and 2.34 are refused; around gallium arsenide 5.31
    // is accepted and 5.30 and 5.33 are refused. Aluminium at 2.699 belongs to neither band.
    struct Cas {
        double densite;
        bool trouve;
    } cas[] = {{2.33, true}, {2.335, true}, {2.34, false}, {2.32, false}, {5.32, true},
               {5.31, true}, {5.33, false}, {5.30, false}, {2.699, false}};
    for (const Cas& c : cas) {
        // The document is declared before the scenario that points to it, so it is destroyed after
        // it.
        COrvaneDoc doc;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "Carte");
        CComposant* region = doc.m_pRacine->InsererEnfant(0, r);
        // This larger aluminium cover must be ignored: if it counted, the centre and size expected
        // below would no longer be those of the chip.
        Puce(region, "Capot", 2.699, {0, 0, 5}, {20, 20, 1});
        Puce(region, "Puce", c.densite, {3, 4, 0}, {10, 10, 0.1});
        CAnalyseRayonX s;
        s.document = &doc;
        CComposantSensible k;
        k.nom = "puce";
        // The record names the region, not the chip, so the search has to go down through the
        // elements to their boxes.
        k.noeud = region;
        s.composants.push_back(k);
        std::vector<std::string> sans;
        // The result is false as soon as the one component has no sensitive volume, and its name
        // is then put in the list for the user.
        EXPECT_EQ(s.PlacerVolumes(&sans), c.trouve) << c.densite;
        if (c.trouve) {
            EXPECT_NEAR(s.composants[0].centre.x, 3, 1e-9);
            EXPECT_NEAR(s.composants[0].centre.y, 4, 1e-9);
            // The size is the box's diagonal: 10² + 10² + 0.1² = 200.01, whose root is about 14.14
            // mm.
            EXPECT_NEAR(s.composants[0].taille, std::sqrt(200 + 0.01), 1e-9);
        } else {
            EXPECT_EQ(sans, std::vector<std::string>{"puce"});
        }
    }
}

TEST_F(ScenarioRayonX, DesignDoseTags) {
    // An empty comment gets the tag alone; other text gets a line break first, even if it already
    // ends with one. A complete tag is replaced where it stands, with the text on both sides kept.
    // A tag without a number or without its equals sign does not count as one, so it stays and a
    // new tag follows it.
    struct Cas {
        std::string avant;
        double dose;
        std::string apres;
    } cas[] = {
        {"", 100, "#designDose=100.00krad"},
        {"Board rev B\r\n", 10, "Board rev B\r\n\r\n#designDose=10.00krad"},
        {"a #designDose=5.00krad b", 12.5, "a #designDose=12.50krad b"},
        {"#designDose=krad", 3, "#designDose=krad\r\n#designDose=3.00krad"},
        {"#designDose 7", 3, "#designDose 7\r\n#designDose=3.00krad"},
    };
    for (const Cas& c : cas) EXPECT_EQ(EcrireDoseDesign(c.avant, c.dose), c.apres) << c.avant;
    EXPECT_DOUBLE_EQ(LireDoseDesign("x\r\n#designDose=42.50krad"), 42.5);
    // Zero means that no usable dose was read, whether the tag is absent, empty or not a number.
    EXPECT_DOUBLE_EQ(LireDoseDesign("#designDose=abckrad"), 0);
    EXPECT_DOUBLE_EQ(LireDoseDesign("#designDose=krad"), 0);
    EXPECT_DOUBLE_EQ(LireDoseDesign("none"), 0);

    COrvaneDoc doc;
    auto g = std::make_unique<CComposant>(CComposant::Region, 0, "G");
    CComposant* groupe = doc.m_pRacine->InsererEnfant(0, g);
    groupe->commentaire = "#designDose=1.00krad";
    CComposant* e = Puce(groupe, "P", 2.33, {0, 0, 0}, {1, 1, 1});
    // The tag is on the box itself, so the entry found is called P and the untagged element E_P
    // does not appear.
    e->GetEnfant(0)->commentaire = "#designDose=2.00krad";
    auto h = std::make_unique<CComposant>(CComposant::Region, 0, "H");
    doc.m_pRacine->InsererEnfant(1, h)->commentaire = "#designDose=3.00krad";
    std::vector<CComposantSensible> liste;
    // The list follows the tree with a parent before its descendants and then the next sibling: G,
    // P inside it, then H.
    ChercherComposantsAvecDose(doc.m_pRacine, liste);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0].nom, "G");
    EXPECT_EQ(liste[1].nom, "P");
    EXPECT_EQ(liste[2].nom, "H");
    EXPECT_EQ(liste[1].texteA, "----");
}

TEST_F(ScenarioRayonX, ColumnNamesGoPastZ) {
    // The names have no digit for zero, so this is not plain base 26: 26 one-letter and 676
    // two-letter names fill indices 0 to 701, and 702 starts the three-letter ones.
    EXPECT_EQ(CAnalyseRayonX::NomColonne(0), "A");
    EXPECT_EQ(CAnalyseRayonX::NomColonne(25), "Z");
    EXPECT_EQ(CAnalyseRayonX::NomColonne(26), "AA");
    EXPECT_EQ(CAnalyseRayonX::NomColonne(27), "AB");
    EXPECT_EQ(CAnalyseRayonX::NomColonne(701), "ZZ");
    EXPECT_EQ(CAnalyseRayonX::NomColonne(702), "AAA");
}

TEST_F(ScenarioRayonX, AdvisedDurationTakesOneSecondOffTheFirstLimit) {
    ASSERT_TRUE(a.AjouterEtape(Etape(70, 30, 50, true), -1));
    ASSERT_TRUE(a.AjouterEtape(Etape(70, 30, 50, true), -1));
    CComposantSensible c;
    // 1 krad is 1000 rad, the unit the rates use. The two shares of 50 % make each component's
    // mean rate the average of its two step rates.
    c.doseConception = 1;  // krad
    a.composants = {c, c, c};
    // Component 0: S = 1 rad/s -> t = 1000 s -> m = 999; component 1: t = 999.5 leaves it;
    // component 2: t = 500 -> 499.
    a.etapes[0].debitsDose = {1, 1000.0 / 999.5, 2};
    a.etapes[1].debitsDose = {1, 1000.0 / 999.5, 2};
    // The limit is lowered in list order, and the second is taken off when a component lowers it.
    // Component 1 at 999.5 s is above the 999 s already held and changes nothing; taking the plain
    // minimum and then one second would give 998.5 without component 2.
    EXPECT_NEAR(a.DureeConseillee(), 499, 1e-9);
    a.etapes[0].debitsDose = {1, 1000.0 / 999.5, 0};
    a.etapes[1].debitsDose = {1, 1000.0 / 999.5, 0};
    // A component with no dose rate sets no limit, and no division by its zero rate may reach the
    // result.
    EXPECT_NEAR(a.DureeConseillee(), 999, 1e-9);
    for (CEtapeRayonX& e : a.etapes) e.debitsDose = {0, 0, 0};
    // With no rate at all, the starting value of 1e10 seconds comes back unchanged.
    EXPECT_EQ(a.DureeConseillee(), 1e10);
}

namespace {

std::string LireRapport(const std::string& chemin) {
    std::string t;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(LireFichier(chemin, t)) << chemin;
    return t;
}

std::vector<std::string> Lignes(const std::string& t) {
    std::vector<std::string> l;
    size_t d = 0;
    // Lines end at CR-LF and the search resumes two characters on. Text after the last CR-LF is
    // dropped, and a bare line feed would stay inside its line.
    for (size_t f; (f = t.find("\r\n", d)) != std::string::npos; d = f + 2)
        l.push_back(t.substr(d, f - d));
    return l;
}

std::string Dossier() {
    const char* t = std::getenv("VOSTREL_TEST_TMP");
    // The process id keeps parallel test runs apart, while repeated calls in one process give the
    // same folder, so callers can build the expected path again.
    std::string d =
        (t != nullptr ? std::string(t) : std::filesystem::temp_directory_path().string()) +
        "/rapport_rx_" + std::to_string(::getpid());
    CreerDossiers(d);
    return d;
}

std::tm Date() {
    std::tm d{};
    // In std::tm months count from 0 and years from 1900, so month 1 is printed as 02. A fixed
    // moment makes the report's file name predictable.
    d.tm_year = 125, d.tm_mon = 1, d.tm_mday = 3, d.tm_hour = 14, d.tm_min = 5, d.tm_sec = 9;
    return d;
}

// The report of one 10 s step at 0.5 rad/s on one component, written on Date(); its path.
std::string RapportUneEtape(CAnalyseRayonX& a, const std::string& modele, const std::string& nom,
                            double dose) {
    a.cheminModele = modele;
    EXPECT_TRUE(a.AjouterEtape(Etape(70, 30, 10), -1));
    CComposantSensible c;
    c.nom = nom;
    c.doseConception = dose;
    a.composants = {c};
    // This stands for the result of a run: one rate, since there is one component.
    a.etapes[0].debitsDose = {0.5};
    const std::tm d = Date();
    std::string chemin;
    EXPECT_TRUE(a.EcrireRapport(&chemin, &d));
    return chemin;
}

}  // namespace

TEST_F(ScenarioRayonX, ReportOfOneComponentAndOneStepInSeconds) {
    // A name that starts with an equals sign would be read as a formula, so the report puts a
    // quote before it.
    const std::string chemin = RapportUneEtape(a, Dossier() + "/card.ray", "=U1", 0.004);
    EXPECT_EQ(chemin, Dossier() + "/Rx_card_03-02-2025_14h05mn09s.xls");
    const std::vector<std::string> l = Lignes(LireRapport(chemin));
    // Spreadsheet rows count from 1 and this vector from 0: l[9] is row 10 and l[16] is row 17,
    // which is where B10 and F17 in the formula come from.
    ASSERT_EQ(l.size(), 17u);
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(l[4], "Vostrel Model : card.ray");
    EXPECT_EQ(l[5], "Total duration of the analysis (in s) :\t10.000000");
    EXPECT_EQ(l[7], "\tDose 1\tTotal deposited dose\tDesign dose");
    EXPECT_EQ(l[8], "\t(in rad/s)\t(in krad)\t(in krad)");
    // 0.5 rad/s x 10 s = 5 rad = 0.005 krad, above the design dose: out of specification.
    EXPECT_EQ(l[9], "'=U1\t5.00e-01\t=( B10 * F17 ) / 1000\t0.004000\t(!) Out of Spec");
    EXPECT_EQ(l[12], "Parameters defining the analysis scenario:");
    EXPECT_EQ(l[13], "");
    EXPECT_EQ(l[14], "\tVoltage\tIntensity\tPosition\tDistance\tDuration");
    // The literal is split before the A because a hex escape takes in every hex digit that
    // follows, and A is one.
    EXPECT_EQ(l[15],
              "\t(in kV)\t(in \xC2\xB5"
              "A)\t(in mm)\t(in mm)\t(in s)");
    EXPECT_EQ(l[16], "Step 1\t70.0\t30.0\t x=0.0, y=0.0\t100.0\t10.0");
}

TEST_F(ScenarioRayonX, ReportOfAShareScenarioEndsItsStepsWithPercent) {
    a.cheminModele = "";
    ASSERT_TRUE(a.AjouterEtape(Etape(70, 30, 40, true), -1));
    ASSERT_TRUE(a.AjouterEtape(Etape(90, 30, 60, true), -1));
    CComposantSensible c;
    c.nom = "U1";
    c.doseConception = 1;
    a.composants = {c, c};
    a.etapes[0].debitsDose = {0, 0};
    a.etapes[1].debitsDose = {0, 0};
    // The body uses bare line feeds; the CR-LF endings appear in the written file.
    const std::string corps = a.TexteRapport();
    EXPECT_NE(corps.find("advised durection for the analysis (in s) :\t10000000000.000000\n"),
              std::string::npos);
    // A second component pushes the steps down one row, to 18 and 19. B6 is the advised duration,
    // by which the shares must be multiplied to become seconds.
    EXPECT_NE(
        corps.find(
            "U1\t0.00e+00\t0.00e+00\t=( B10 * F18 * B6 + C10 * F19 * B6 ) / 1000\t1.000000\n"),
        std::string::npos);
    EXPECT_NE(corps.find("\t(in kV)\t(in \xC2\xB5"
                         "A)\t(in mm)\t(in mm)\t(in %)\n"),
              std::string::npos);
    // The percent sign matters for the formulas: a spreadsheet reads 60.0% as 0.6, so they contain
    // no division by 100.
    EXPECT_NE(corps.find("\t60.0%\n"), std::string::npos);
    EXPECT_NE(corps.find("\t40.0%\n"), std::string::npos);
    // A model never saved: the documents folder, not the root.
    const std::string chemin = a.CheminRapport(Date());
    EXPECT_EQ(chemin.rfind(DossierDocuments() + "/Rx__03-02-2025_14h05mn09s.xls", 0), 0u) << chemin;
}

TEST_F(ScenarioRayonX, ReportIsUtf8WithItsNamesWhole) {
    // A model folder and name, a component named in Latin-1 letters and beyond them (Greek, CJK).
    const std::string dossier = Dossier() + "/cart\xC3\xA9s";
    CreerDossiers(dossier);
    const std::string nom = "R\xC3\xA9sistance \xCE\xA9 \xE4\xB8\xAD";
    const std::string chemin = RapportUneEtape(a,
                                               dossier +
                                                   "/r\xC3\xA9"
                                                   "gulateur.ray",
                                               nom, 10);
    const std::string t = LireRapport(chemin);
    EXPECT_TRUE(Utf8Valide(t));
    const std::vector<std::string> l = Lignes(t);
    ASSERT_EQ(l.size(), 17u);
    EXPECT_EQ(l[4], "Vostrel Model : r\xC3\xA9gulateur.ray");
    // 0.005 krad is below the design dose of 10, so the line ends after the dose without the
    // remark about the specification.
    EXPECT_EQ(l[9], nom + "\t5.00e-01\t=( B10 * F17 ) / 1000\t10.000000");
    EXPECT_EQ(l[15],
              "\t(in kV)\t(in \xC2\xB5"
              "A)\t(in mm)\t(in mm)\t(in s)");
    // Every line ends with CR-LF: no bare line feed is left.
    size_t lf = 0, crlf = 0;
    // Each line feed is counted by the character before it; the test on i keeps the first
    // character from reading before the string.
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == '\n') (i > 0 && t[i - 1] == '\r' ? crlf : lf)++;
    EXPECT_EQ(lf, 0u);
    EXPECT_EQ(crlf, 17u);
    std::filesystem::remove_all(dossier);
}

TEST_F(ScenarioRayonX, ReportFormulasNameColumnsPastZ) {
    // Column A holds the names, so step 25 has its rate in Z, step 26 in AA and step 30 in AE.
    // Their durations are in rows 41, 42 and 46, counted from row 17.
    for (int k = 0; k < 30; ++k) ASSERT_TRUE(a.AjouterEtape(Etape(70, 30, 1), -1));
    CComposantSensible c;
    c.nom = "U1";
    c.doseConception = 1;
    a.composants = {c};
    for (CEtapeRayonX& e : a.etapes) e.debitsDose = {1};
    const std::string corps = a.TexteRapport();
    EXPECT_NE(corps.find("Z10 * F41 +AA10 * F42 +"), std::string::npos);
    EXPECT_NE(corps.find("AE10 * F46 ) / 1000\t"), std::string::npos);
    // The bracket follows Z in ASCII, and adding the step number to the letter A would produce it.
    EXPECT_EQ(corps.find('['), std::string::npos);
}

TEST_F(ScenarioRayonX, ReportThatCannotBeWrittenSaysSo) {
    a.cheminModele = "/nonexistent_folder_rx/card.ray";
    ASSERT_TRUE(a.AjouterEtape(Etape(70, 30, 1), -1));
    CComposantSensible c;
    c.nom = "U1";
    a.composants = {c};
    a.etapes[0].debitsDose = {1};
    EXPECT_FALSE(a.EcrireRapport());
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    // A prefix match is enough, as the message may go on after its fixed text.
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0].rfind(Texte(34232), 0), 0u);
    // Nothing to report without a component.
    a.composants.clear();
    EXPECT_FALSE(a.EcrireRapport());
    // The count is still 1: with no component the call fails without a message.
    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
}

namespace {

// The report read by a spreadsheet program (gnumeric's converter), its formulas evaluated, as
// tab-separated cells. The converter guesses the separator from the first lines: the copy it
// reads has the three header lines (blanks, no tab) emptied, every row staying in its place.
std::vector<std::vector<std::string>> Tableur(const std::string& rapport) {
    const std::string copie = rapport + ".copie.xls", tsv = rapport + ".txt",
                      journal = rapport + ".log";
    std::string texte;
    EXPECT_TRUE(LireFichier(rapport, texte));
    std::vector<std::string> lignes = TexteDecouper(texte, '\n');
    // The carriage return is kept so that an emptied line still ends in CR-LF; removing the lines
    // would shift the cells that the formulas name.
    for (size_t i = 0; i < 3 && i < lignes.size(); ++i) lignes[i] = "\r";
    std::string vide;
    // The separator goes between lines and not after the last, which gives back the original line
    // structure.
    for (size_t i = 0; i < lignes.size(); ++i)
        vide += lignes[i] + (i + 1 < lignes.size() ? "\n" : "");
    EXPECT_TRUE(EcrireFichierAtomique(copie, vide));
    const ResultatProcessus r =
        ProcessusExecuter({"ssconvert", "--export-type=Gnumeric_stf:stf_assistant", "-O",
                           "separator=\"\t\" quoting-mode=never", copie, tsv},
                          "", 60, journal);
    std::string t;
    LireFichier(journal, t);
    EXPECT_TRUE(r.Reussi()) << t;
    std::vector<std::vector<std::string>> cellules;
    std::string lu;
    // If the converter produced nothing, the empty table makes the caller stop when it looks for
    // its row.
    if (!LireFichier(tsv, lu)) return cellules;
    for (std::string l : TexteDecouper(lu, '\n')) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        cellules.push_back(TexteDecouper(l, '\t'));
    }
    return cellules;
}

}  // namespace

TEST_F(ScenarioRayonX, SpreadsheetEvaluatesTheTotalDoseFormulas) {
    // Thirty steps take the formulas past column Z, and the two share cases add the factor B6.
    struct Cas {
        bool pourcent;
        int etapes;
    } cas[] = {{false, 2}, {false, 30}, {true, 2}, {true, 3}};
    int numero = 0;
    for (const Cas& k : cas) {
        CAnalyseRayonX s;
        // All cases use the same date, so a different model name is what keeps their reports from
        // having the same path.
        s.cheminModele = Dossier() + Format("/board%d.ray", numero++);
        for (int j = 0; j < k.etapes; ++j) {
            // Shares that add up to 100 %, durations of 1 to 30 s.
            const double d =
                k.pourcent ? (j + 1 == k.etapes ? 100.0 - 10.0 * (k.etapes - 1) : 10.0) : 1.0 + j;
            ASSERT_TRUE(s.AjouterEtape(Etape(70, 30, d, k.pourcent), -1));
        }
        CComposantSensible c;
        c.nom = "U1";
        c.doseConception = 50;
        s.composants = {c, c};
        s.composants[1].nom = "-U2";
        // The spreadsheet works from the printed rates, which have three significant digits; 0.25
        // to 7.50 in steps of 0.25 and 1.5 pass through that format unchanged.
        for (int j = 0; j < k.etapes; ++j)
            s.etapes[static_cast<size_t>(j)].debitsDose = {0.25 * (j + 1), 1.5};
        const std::tm d = Date();
        std::string chemin;
        ASSERT_TRUE(s.EcrireRapport(&chemin, &d));
        const auto cellules = Tableur(chemin);
        // For shares of 10 and 90 %, the second component absorbs 1.5 rad/s and reaches 50 krad
        // after 33333.3 s, so the advice is about 33332.3 s.
        const double B6 = s.DureeConseillee();
        for (size_t i = 0; i < 2; ++i) {
            // The quote keeps "-U2" a name, not a formula.
            const std::string nom = i == 0 ? "U1" : "-U2";
            const auto l = std::find_if(
                cellules.begin(), cellules.end(),
                [&](const std::vector<std::string>& c) { return !c.empty() && c[0] == nom; });
            ASSERT_NE(l, cellules.end()) << nom;
            const std::vector<std::string>& ligne = *l;
            // The name is cell 0 and the rates are cells 1 to the number of steps, so the total is
            // the next one.
            ASSERT_GT(ligne.size(), static_cast<size_t>(k.etapes + 1)) << i;
            double attendu = 0;
            for (int j = 0; j < k.etapes; ++j) {
                const CEtapeRayonX& e = s.etapes[static_cast<size_t>(j)];
                // With two steps of 1 and 2 s the first component receives 0.25 x 1 + 0.5 x 2 =
                // 1.25 rad, or 0.00125 krad.
                attendu += k.pourcent ? e.debitsDose[i] * e.duree / 100 * B6 / 1000
                                      : e.debitsDose[i] * e.duree / 1000;
            }
            // A formula left as text gives 0 here, which is outside the tolerance of every
            // expected total.
            const double lu = std::atof(ligne[static_cast<size_t>(k.etapes + 1)].c_str());
            EXPECT_NEAR(lu, attendu, 1e-6 * std::max(1.0, attendu))
                << k.etapes << " steps, row " << i;
        }
    }
}
