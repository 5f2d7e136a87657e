// The tracking and visualisation macros, read by a checker that knows each
// command's argument count and units, for a table of sources; and golden files
// of the fixed texts (run manager, visualisation manager, physics-list
// messenger, both macros) written twice, dates masked.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "geant4_export/tests/OutilsGeant4.h"
#include "mc_base/FluxEnergie.h"

namespace {

// Argument forms: w a word, i a whole number, n a number; a unit is a literal
// word.
const std::map<std::string, std::vector<std::string>>& Grammaire() {
    // Built once, on the first call, and shared afterwards. Verifier relies on this when it
    // compares an iterator from one call with end() from another. An empty list stands for a
    // command without arguments, and a command that the export starts to write needs an entry
    // here.
    static const std::map<std::string, std::vector<std::string>> g = {
        {"/control/verbose", {"i"}},
        {"/run/verbose", {"i"}},
        {"/geom/detector", {"w"}},
        {"/gps/particle", {"w"}},
        {"/gps/ion", {"i", "i"}},
        {"/gps/pos/type", {"Point|Beam|Plane|Surface|Volume"}},
        {"/gps/pos/shape",
         {"Circle|Annulus|Ellipse|Square|Rectangle|Sphere|Ellipsoid|Cylinder|"
          "Para"}},
        {"/gps/pos/radius", {"n", "mm"}},
        {"/gps/pos/inner_radius", {"n", "mm"}},
        {"/gps/pos/halfx", {"n", "mm"}},
        {"/gps/pos/halfy", {"n", "mm"}},
        {"/gps/pos/halfz", {"n", "mm"}},
        {"/gps/pos/paralp", {"n", "deg"}},
        {"/gps/pos/parthe", {"n", "deg"}},
        {"/gps/pos/parphi", {"n", "deg"}},
        {"/gps/pos/centre", {"n", "n", "n", "mm"}},
        {"/gps/direction", {"n", "n", "n"}},
        {"/gps/ang/type", {"iso|cos"}},
        {"/gps/ang/mintheta", {"n", "deg"}},
        {"/gps/ang/maxtheta", {"n", "deg"}},
        {"/gps/ang/minphi", {"n", "deg"}},
        {"/gps/ang/maxphi", {"n", "deg"}},
        {"/gps/ene/type", {"Arb"}},
        {"/gps/hist/type", {"arb"}},
        {"/gps/hist/point", {"n", "n"}},
        {"/gps/hist/inter", {"Lin"}},
        {"/gps/ene/mono", {"n", "MeV"}},
        {"/tracking/verbose", {"i"}},
        {"/tracking/storeTrajectory", {"i"}},
        {"/run/beamOn", {"i"}},
        {"/vis/scene/create", {}},
        {"/vis/open", {"w"}},
        {"/vis/viewer/set/style", {"wireframe|surface"}},
        {"/vis/viewer/set/viewpointThetaPhi", {"n", "n", "deg"}},
        {"/vis/viewer/zoom", {"n"}},
        {"/vis/viewer/flush", {}},
        {"/vis/scene/endOfEventAction", {"accumulate|refresh"}},
    };
    return g;
}

// Tests one word against one form. Anything other than w, i or n is a list of literal words
// separated by '|', so a unit such as mm is simply a list of one.
bool Accepte(const std::string& forme, const std::string& mot) {
    if (forme == "w") return !mot.empty();
    if (forme == "i") {
        // Skips a leading minus sign; a plus sign is refused. With "-" alone, debut is 1 and the
        // size is also 1, so a sign without digits is refused too.
        const size_t debut = !mot.empty() && mot[0] == '-' ? 1 : 0;
        return mot.size() > debut &&
               mot.find_first_not_of("0123456789", debut) == std::string::npos;
    }
    if (forme == "n") {
        char* fin = nullptr;
        const double v = std::strtod(mot.c_str(), &fin);
        // The number must take up the whole word: "5mm" stops at the m and fails. strtod also
        // reads "nan" and "inf", which the last condition refuses.
        return fin != mot.c_str() && *fin == 0 && std::isfinite(v);
    }
    // The comparison is exact, including case: "Point|Beam" accepts "Beam" but not "beam".
    std::istringstream choix(forme);
    std::string c;
    while (std::getline(choix, c, '|'))
        if (c == mot) return true;
    return false;
}

struct Commande {
    std::string nom;
    std::vector<std::string> arguments;
};

// The commands of a macro; every line that is neither a comment nor empty must
// be a known command with its argument forms, else a failure names it.
std::vector<Commande> Verifier(const std::string& texte, const std::string& nom) {
    // Failures are recorded without stopping, so a single run reports all bad lines. A command
    // that is unknown or has the wrong number of arguments is left out of the result, while one
    // with a badly formed argument stays in it.
    std::vector<Commande> r;
    std::istringstream in(texte);
    std::string ligne;
    while (std::getline(in, ligne)) {
        // Only the very first character marks a comment; a line that begins with a space is read
        // as a command.
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        Commande c;
        l >> c.nom;
        std::string mot;
        while (l >> mot) c.arguments.push_back(mot);
        const auto g = Grammaire().find(c.nom);
        if (g == Grammaire().end()) {
            ADD_FAILURE() << nom << ": unknown command: " << ligne;
            continue;
        }
        // Comes before the loop over the forms, which indexes both lists with the same i.
        if (c.arguments.size() != g->second.size()) {
            ADD_FAILURE() << nom << ": argument count: " << ligne;
            continue;
        }
        for (size_t i = 0; i < c.arguments.size(); ++i)
            EXPECT_TRUE(Accepte(g->second[i], c.arguments[i])) << nom << ": " << ligne;
        r.push_back(c);
    }
    return r;
}

// Keeps the order and the repetitions of the macro, so comparing two results also compares the
// sequence in which the commands were written. rfind with position 0 matches at the start of the
// name only.
std::vector<std::string> Noms(const std::vector<Commande>& cs, const std::string& prefixe) {
    std::vector<std::string> r;
    for (const Commande& c : cs)
        if (c.nom.rfind(prefixe, 0) == 0) r.push_back(c.nom);
    return r;
}

// Returns a pointer into cs, valid as long as that vector lives and is not changed, or null when
// the command is absent. The tests check for null before reading the arguments.
const Commande* Premiere(const std::vector<Commande>& cs, const std::string& nom) {
    for (const Commande& c : cs)
        if (c.nom == nom) return &c;
    return nullptr;
}

// Each test fills a generator with Source, overrides the fields it is about, then calls Macros,
// which writes the project and returns the checked commands. Overrides made before Source would be
// lost where Source sets the same field.
class MacrosTest : public Geant4Test {
protected:
    // The model has one element with one box; Source needs both, as it takes the box as the
    // sensitive volume.
    void SetUp() override {
        Geant4Test::SetUp();
        CComposant* e = modele_.Element("Element 1");
        ModeleTest::Enfant(e, CComposant::Boite, "Box", true)->DefinirBoite(10, 20, 30, 0, 1);
    }
    void Source(CGeant4& g, const std::string& nom) {
        Preparer(g, modele_, nom);
        g.volumeSensible = modele_.region->GetEnfant(0)->GetEnfant(0);
        g.nomParticule = "proton";
        g.nombreTirs = 1000;
        g.typePosition = "Plane";
        g.formePosition = "Circle";
        // The six lengths all differ, so a dimension taken from the wrong field shows in the
        // written number: a halfy of 3 can only come from demiLongueurX.
        g.rayon = 5, g.demiLongueurX = 3, g.demiLongueurY = 4, g.demiLongueurZ = 6;
        g.rayonInterne = 1, g.rayonExterne = 2;
        g.alpha = 10, g.theta = 20, g.phi = 30;
        // Only the third component is set, here and for the direction below. The tests look for
        // "-50.000" as the third argument of the centre and for "0.000 0.000 1.000" as the
        // direction.
        g.centreSource[2] = -50;
        g.typeDirection = 300;
        g.directionTir[2] = 1;
        // A single energy, written as /gps/ene/mono. The spectrum test replaces the value by 111
        // and supplies a spectrum.
        g.typeEnergie = 110;
        g.energieIncidente = 100;
    }
    // Both macros, checked; [0] tracking, [1] visualisation.
    std::array<std::vector<Commande>, 2> Macros(CGeant4& g,
                                                std::array<std::string, 2>* textes = nullptr) {
        // Writing has to succeed before the files are read back. This is an expectation and not an
        // assertion because the function returns a value.
        EXPECT_TRUE(g.EcrireProjet().empty());
        std::array<std::vector<Commande>, 2> r;
        int k = 0;
        for (const char* m : {"Track", "Visu"}) {
            const std::string t = LireTexte(g.dossierProjet + "/Essai" + m + ".mac");
            if (textes != nullptr) (*textes)[k] = t;
            // k advances only here, after the optional copy above has used the same index. Track
            // thus fills entry 0 and Visu entry 1.
            r[k++] = Verifier(t, m);
        }
        return r;
    }
    ModeleTest modele_;
};

}  // namespace

TEST_F(MacrosTest, EveryPositionTypeAndShapeGivesWellFormedCommands) {
    const char* types[] = {"Point", "Beam", "Plane", "Surface", "Volume"};
    const char* formes[] = {"Circle", "Annulus",   "Ellipse",  "Square", "Rectangle",
                            "Sphere", "Ellipsoid", "Cylinder", "Para"};
    // Numbers the projects, so each of the 5 * 9 = 45 combinations gets a name of its own.
    int n = 0;
    for (const char* t : types)
        for (const char* f : formes) {
            SCOPED_TRACE(std::string(t) + " " + f);
            CGeant4 g;
            Source(g, "s" + std::to_string(n++));
            // Replaces the Plane and Circle that Source has just set.
            g.typePosition = t, g.formePosition = f;
            const auto m = Macros(g);
            for (const auto& cs : m) {
                // Fatal, because back() on an empty list is undefined.
                ASSERT_FALSE(cs.empty());
                // A point source has no shape line, while the other four types must have one.
                EXPECT_EQ(Premiere(cs, "/gps/pos/shape") != nullptr, std::string(t) != "Point");
                ASSERT_NE(Premiere(cs, "/gps/pos/centre"), nullptr);
                EXPECT_EQ(Premiere(cs, "/gps/pos/centre")->arguments[2], "-50.000");
                // beamOn starts the run with the settings in force at that time, so a source
                // command written after it would have no effect on that run.
                EXPECT_EQ(cs.back().nom, "/run/beamOn");
                EXPECT_EQ(cs.back().arguments[0], "1000");
            }
            // The shape's dimensions are the same in both macros.
            EXPECT_EQ(Noms(m[0], "/gps/pos/"), Noms(m[1], "/gps/pos/"));
        }
}

TEST_F(MacrosTest, DimensionLinesOfThePartsCases) {
    using V = std::vector<std::string>;
    // One row for each case: the dimension commands expected, in writing order, and the value of
    // halfy. The 0 in rows without halfy is never compared.
    struct Cas {
        const char *type, *forme;
        V dimensions;
        double demiY;  // halfy written, when there is one
    } cas[] = {
        {"Beam", "Circle", {"/gps/pos/radius"}, 0},
        {"Beam",
         "Annulus",
         {"/gps/pos/halfx", "/gps/pos/halfy", "/gps/pos/radius", "/gps/pos/inner_radius"},
         4},
        {"Point", "Circle", {"/gps/pos/radius"}, 0},
        {"Plane", "Square", {"/gps/pos/halfx", "/gps/pos/halfy"}, 3},  // a square: halfy from halfx
        {"Beam", "Square", {"/gps/pos/halfx", "/gps/pos/halfy"}, 3},
        {"Plane", "Rectangle", {"/gps/pos/halfx", "/gps/pos/halfy"}, 4},
        {"Volume",
         "Para",
         {"/gps/pos/halfx", "/gps/pos/halfy", "/gps/pos/halfz", "/gps/pos/paralp",
          "/gps/pos/parthe", "/gps/pos/parphi"},
         4},
        {"Volume", "Cylinder", {"/gps/pos/radius", "/gps/pos/halfz"}, 0},
        {"Plane", "Annulus", {"/gps/pos/radius", "/gps/pos/inner_radius"}, 0},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.type) + " " + c.forme);
        CGeant4 g;
        Source(g, "d" + std::to_string(n++));
        g.typePosition = c.type, g.formePosition = c.forme;
        const auto m = Macros(g);
        // What remains under /gps/pos/ once type, shape and centre are taken out. A command that
        // is missing, added or moved makes the comparison fail.
        V dims;
        for (const std::string& x : Noms(m[0], "/gps/pos/"))
            if (x != "/gps/pos/type" && x != "/gps/pos/shape" && x != "/gps/pos/centre")
                dims.push_back(x);
        EXPECT_EQ(dims, c.dimensions);
        // Looks at the value only if halfy was written. Squares expect 3, the half length along X,
        // and the other shapes 4, the one along Y.
        if (const Commande* y = Premiere(m[0], "/gps/pos/halfy")) {
            EXPECT_DOUBLE_EQ(std::atof(y->arguments[0].c_str()), c.demiY);
        }
        // The values also show which fields are used: 2 and 1 are rayonExterne and rayonInterne,
        // whereas a circle's rayon is 5 in Source.
        if (std::string(c.forme) == "Annulus") {
            // The outer radius first, then the inner one.
            EXPECT_EQ(Premiere(m[0], "/gps/pos/radius")->arguments[0], "2.000");
            EXPECT_EQ(Premiere(m[0], "/gps/pos/inner_radius")->arguments[0], "1.000");
        }
    }
}

TEST_F(MacrosTest, DirectionsEnergiesIonAndHistograms) {
    // A fixed direction; each angular distribution, whatever its language label.
    struct Dir {
        // With type 300 the distribution is ignored, which is why the first row can carry the same
        // 302 as the second. With type 301 it selects the word written to the macro.
        int type, distribution;
        const char* motAttendu;  // null: a fixed direction
    } dirs[] = {{300, 302, nullptr}, {301, 302, "iso"}, {301, 303, "cos"}};
    int n = 0;
    for (const Dir& d : dirs) {
        CGeant4 g;
        Source(g, "a" + std::to_string(n++));
        g.typeDirection = d.type;
        g.typeDistributionAngulaire = d.distribution;
        // The same label is used in all three rows, so it cannot be what decides between "iso" and
        // "cos".
        g.typeAngulaire = "Cosine-law label";
        g.angleThetaMin = 0, g.angleThetaMax = 90, g.anglePhiMin = 0, g.anglePhiMax = 360;
        for (const auto& cs : Macros(g)) {
            if (d.motAttendu == nullptr) {
                ASSERT_NE(Premiere(cs, "/gps/direction"), nullptr);
                EXPECT_EQ(Premiere(cs, "/gps/direction")->arguments,
                          (std::vector<std::string>{"0.000", "0.000", "1.000"}));
                // The two ways to give a direction exclude each other: a fixed one writes no
                // angular command, and the other branch expects no /gps/direction.
                EXPECT_TRUE(Noms(cs, "/gps/ang/").empty());
            } else {
                ASSERT_NE(Premiere(cs, "/gps/ang/type"), nullptr);
                EXPECT_EQ(Premiere(cs, "/gps/ang/type")->arguments[0], d.motAttendu);
                // The type and the four limits mintheta, maxtheta, minphi and maxphi.
                EXPECT_EQ(Noms(cs, "/gps/ang/").size(), 5u);
                EXPECT_EQ(Premiere(cs, "/gps/ang/maxphi")->arguments[0], "360.000");
                EXPECT_EQ(Premiere(cs, "/gps/direction"), nullptr);
            }
        }
    }
    // A mono energy below 0.5 keV keeps its digits in both macros.
    {
        CGeant4 g;
        Source(g, "mono");
        // With three decimals this value would be written as 0.000, a source without energy. The
        // exponent form keeps it.
        g.energieIncidente = 0.0004;
        for (const auto& cs : Macros(g)) {
            ASSERT_NE(Premiere(cs, "/gps/ene/mono"), nullptr);
            EXPECT_EQ(Premiere(cs, "/gps/ene/mono")->arguments[0], "4.000e-04");
        }
    }
    // An ion: the isotope chosen (He-3), not the element's reference mass number.
    {
        CGeant4 g;
        Source(g, "ion");
        g.nomParticule = "ion";
        // The three numbers differ, so the expected "2 3" shows that 4, the reference mass, is not
        // what gets written.
        g.numeroAtomiqueIon = 2, g.nombreMasseIon = 3, g.masseReferenceIon = 4;
        for (const auto& cs : Macros(g)) {
            ASSERT_NE(Premiere(cs, "/gps/ion"), nullptr);
            EXPECT_EQ(Premiere(cs, "/gps/ion")->arguments, (std::vector<std::string>{"2", "3"}));
        }
    }
    // Histograms on and off: the detector command.
    for (const bool histo : {false, true}) {
        CGeant4 g;
        Source(g, histo ? "h1" : "h0");
        // The command must be there exactly when the flag is set, so the case without histograms
        // is checked as well.
        g.faireHistogramme = histo;
        for (const auto& cs : Macros(g)) {
            EXPECT_EQ(Premiere(cs, "/geom/detector") != nullptr, histo);
            if (histo) {
                EXPECT_EQ(Premiere(cs, "/geom/detector")->arguments[0], "Dose");
            }
        }
    }
}

TEST_F(MacrosTest, SpectrumPointsAreCappedAndNegativeOrNonFiniteFluxesLeftOut) {
    // A two-column file as the export reads it.
    CSpectreEnergie lu;
    ASSERT_TRUE(
        lu.LireFormatDeuxColonnes(std::string(VOSTREL_TEST_DATA) + "/spectre_deux_colonnes.txt",
                                  CSpectreEnergie::UNITE_MEV, CSpectreEnergie::UNITE_FLUX_CM2_MEV));
    {
        CGeant4 g;
        Source(g, "fichier");
        g.typeEnergie = 111;
        // The generator holds the address of the spectrum, so lu must outlive the writing of the
        // macros.
        g.spectre = &lu;
        // Starts at a value that is no possible count, so the 0 expected below proves that
        // PointsSpectre has set it.
        int ecartes = -1;
        EXPECT_EQ(g.PointsSpectre(&ecartes).size(), static_cast<size_t>(lu.GetNombrePoints()));
        EXPECT_EQ(ecartes, 0);
        const auto m = Macros(g);
        for (const auto& cs : m) {
            const std::vector<std::string> e = Noms(cs, "/gps/");
            EXPECT_EQ(static_cast<int>(std::count(e.begin(), e.end(), "/gps/hist/point")),
                      lu.GetNombrePoints());
            // A spectrum and a single energy must not both be written.
            EXPECT_EQ(Premiere(cs, "/gps/ene/mono"), nullptr);
            EXPECT_EQ(Premiere(cs, "/gps/ene/type")->arguments[0], "Arb");
            EXPECT_EQ(Premiere(cs, "/gps/hist/point")->arguments[0],
                      "4.000e-04");  // first energy of the file
        }
    }
    // 2000 points; every third flux negative, one NaN, beyond 1024 all cut.
    CSpectreEnergie grand;
    // The number of points expected to survive, counted by the same rules as the export but
    // independently of it.
    int gardes = 0;
    for (int i = 0; i < 2000; ++i) {
        // Index 7 is tested first; it is not a multiple of 3, so the NaN removes a point of its
        // own in addition to the negative ones.
        const double flux = i == 7 ? std::nan("") : i % 3 == 0 ? -1.0 : 1.0 / (i + 1);
        grand.GetTableBrute().InsererValeurs(0.01 * (i + 1), flux);
        // The limit applies to the points read, not to those kept, so a negative flux among the
        // first 1024 still uses up a place. Those 1024 hold 342 multiples of 3 and one NaN, which
        // leaves 1024 - 342 - 1 = 681 points.
        if (i < 1024 && i != 7 && i % 3 != 0) ++gardes;
    }
    CGeant4 g;
    Source(g, "grand");
    g.typeEnergie = 111;
    g.spectre = &grand;
    int ecartes = -1;
    EXPECT_EQ(static_cast<int>(g.PointsSpectre(&ecartes).size()), gardes);
    // The points behind the limit count as left out too: 2000 - 681 = 1319.
    EXPECT_EQ(ecartes, 2000 - gardes);
    for (const auto& cs : Macros(g)) {
        const std::vector<std::string> e = Noms(cs, "/gps/hist/point");
        EXPECT_EQ(static_cast<int>(e.size()), gardes);
        for (const Commande& c : cs)
            if (c.nom == "/gps/hist/point") {
                // A NaN would fail this comparison as well, since it is not greater than or equal
                // to anything.
                EXPECT_GE(std::atof(c.arguments[1].c_str()), 0.0);
            }
    }
    // An empty spectrum writes no histogram at all.
    CSpectreEnergie vide;
    CGeant4 v;
    Source(v, "vide");
    v.typeEnergie = 111;
    v.spectre = &vide;
    // The energy commands must be absent along with the histogram, so an empty spectrum does not
    // fall back on the single energy that Source has set.
    for (const auto& cs : Macros(v))
        EXPECT_TRUE(Noms(cs, "/gps/ene/").empty() && Noms(cs, "/gps/hist/").empty());
}

TEST_F(MacrosTest, GoldenFilesDifferOnlyInTheirDates) {
    const char* fichiers[] = {"include/RunManager.hh", "src/RunManager.cc",
                              "src/VisManager.cc",     "src/PhysicsListMessenger.cc",
                              "EssaiTrack.mac",        "EssaiVisu.mac"};
    // Creation dates (yyyy/mm/dd) and the years behind "(C)" masked.
    auto masquer = [](std::string t) {
        // True if n digits start at i. The length is checked first, so the loop never reads behind
        // the end of the text.
        auto chiffres = [&](size_t i, size_t n) {
            if (i + n > t.size()) return false;
            for (size_t k = i; k < i + n; ++k)
                if (t[k] < '0' || t[k] > '9') return false;
            return true;
        };
        // Both masks are as long as what they replace, ten characters and four, so the positions
        // stay valid while the text is changed in place.
        for (size_t i = 0; i < t.size(); ++i) {
            // The length test stands before the reads at i + 4 and i + 7, which rely on it. Only
            // the full form, such as 2001/02/03, is masked; 2001/2/3 is left as it is.
            if (chiffres(i, 4) && i + 10 <= t.size() && t[i + 4] == '/' && chiffres(i + 5, 2) &&
                t[i + 7] == '/' && chiffres(i + 8, 2))
                t.replace(i, 10, "YYYY/MM/DD");
            if (t.compare(i, 3, "(C)") == 0) {
                // Skips at most one space, so "(C) 2001" and "(C)2001" are both masked. In a range
                // of years only the first one would be.
                const size_t j = i + 3 + (i + 3 < t.size() && t[i + 3] == ' ' ? 1 : 0);
                if (chiffres(j, 4)) t.replace(j, 4, "YYYY");
            }
        }
        return t;
    };
    // One map for each of the two writings, from file name to unmasked text.
    std::array<std::map<std::string, std::string>, 2> ecrits;
    for (int k = 0; k < 2; ++k) {
        CGeant4 g;
        // The two projects have different names, so a text that depends on that name would fail
        // the comparison between them.
        Source(g, "golden" + std::to_string(k));
        g.dateImposee = false;
        g.faireHistogramme = true;
        g.typeEnergie = 110;
        // Small enough to need the exponent form, so the stored macros cover that way of writing
        // too.
        g.energieIncidente = 0.0004;
        ASSERT_TRUE(g.EcrireProjet().empty());
        for (const char* f : fichiers)
            ecrits[static_cast<size_t>(k)][f] = LireTexte(g.dossierProjet + "/" + f);
    }
    for (const char* f : fichiers) {
        SCOPED_TRACE(f);
        // Comparing the two writings first separates a text that changes from run to run from one
        // that merely differs from the stored file.
        EXPECT_EQ(masquer(ecrits[0][f]), masquer(ecrits[1][f]));
        std::string golden;
        ASSERT_TRUE(LireFichier(std::string(VOSTREL_TEST_DATA) + "/golden/" + NomDe(f), golden));
        // The stored file is compared as it is, without masking, so it must already contain
        // YYYY/MM/DD and YYYY in place of its dates.
        EXPECT_EQ(masquer(ecrits[0][f]), golden);
    }
}
