// The adjoint results file: the dose table (rows, columns, factors, placeholders), the external
// flux lines, the blocks of element and point-detector volumes, CR-LF line ends, UTF-8 text
// and a refused path that keeps the previous file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "mc_runs/engine/CMonteCarloInverse.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using namespace moteur;
namespace fs = std::filesystem;

namespace {

// The lines of a CR-LF text, without their ends.
std::vector<std::string> Lignes(const std::string& t) {
    // The loop stops when debut reaches the end, so a final CR-LF adds no empty line, while an
    // empty line inside the text is kept: "a\r\n\r\nb" gives "a", "" and "b".
    std::vector<std::string> l;
    size_t debut = 0;
    while (debut < t.size()) {
        const size_t fin = t.find("\r\n", debut);
        // Text after the last CR-LF still counts as a line, so an unterminated ending is not lost
        // to the checks.
        if (fin == std::string::npos) {
            l.push_back(t.substr(debut));
            break;
        }
        l.push_back(t.substr(debut, fin - debut));
        debut = fin + 2;
    }
    return l;
}

// Whole lines are compared, so column padding and trailing blanks are part of what the tests
// require.
bool Contient(const std::vector<std::string>& l, const std::string& ligne) {
    return std::find(l.begin(), l.end(), ligne) != l.end();
}

// A calculation of the particle on a volume of the kind, with its run dose and error.
std::unique_ptr<CCalculPrevu> Calcul(CParticule* p, const std::string& nom, double dose,
                                     double erreur, int type = CVolumeSensible::ELEMENT) {
    // The particle is stored by pointer both in the calculation and in its results, so it must
    // outlive them. The 400 primaries set here are what the test of the "Number of primaries" line
    // expects.
    auto c = std::make_unique<CCalculPrevu>();
    c->particule = p;
    c->codeParticule = p->GetCodePDG();
    c->nombrePrimaires = 400;
    c->volumeSensible.nom = nom;
    c->volumeSensible.type = type;
    c->volumeSensible.resultats.particule = p;
    c->volumeSensible.resultats.doseTotaleRun = dose;
    c->volumeSensible.resultats.erreurRelativeAdjoint = erreur;
    return c;
}

// Holds a writer and its calculations: propres owns them, and calculs lists the same objects as
// the raw pointers that EcrireResultats takes. Growing propres moves only the unique_ptrs, so the
// raw pointers stay valid as long as the struct lives.
struct RunAdjoint {
    CMonteCarloInverse mc;
    std::vector<std::unique_ptr<CCalculPrevu>> propres;
    std::vector<CCalculPrevu*> calculs;
    CCalculPrevu* Ajouter(std::unique_ptr<CCalculPrevu> c) {
        // The raw pointer has to be taken before the move below, which leaves c null.
        calculs.push_back(c.get());
        propres.push_back(std::move(c));
        return calculs.back();
    }
    RunAdjoint() {
        // The expected lines are in English, so the language file is loaded before anything is
        // written. A constructor cannot use the ASSERT macros, so a failed load is reported and
        // the test goes on.
        EXPECT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        mc.nomModele = "/tmp/modele";
        mc.fichierFlux = "flux.txt";
        mc.indiceUniteFlux = 3;
    }
};

// The name column is 25 characters wide and the electron, photon and total columns 28 each; the
// rows expected in the tests follow the same widths.
const std::string kTete =
    "                     Name          Electron ( Error )            Photon ( Error )"
    "                       Total";
// Fills one whole 28-character dose column when the run has no calculation of that kind.
const std::string kVide = "                -           ";

TEST(ResultatsAdjoints, ElectronsAndPhotonsForThreeVolumes) {
    Dossier d;
    RunAdjoint run;
    // Electrons of V1 to V3, then photons in the same order; the photon calculations carry a
    // factor A / B of their own, the electron ones 1.
    for (int i = 0; i < 3; ++i)
        run.Ajouter(Calcul(&Particules().electron, "V" + std::to_string(i + 1), (i + 1) * 1e-3, 5));
    for (int i = 0; i < 3; ++i) {
        CCalculPrevu* c = run.Ajouter(
            Calcul(&Particules().photon, "V" + std::to_string(i + 1), (i + 1) * 1e-4, 10));
        // These factors multiply the photon dose by 1/2, which cancels the global factor of 2.0
        // passed below; the electron rows show that factor alone.
        c->volumeSensible.resultats.facteurA = 1;
        c->volumeSensible.resultats.facteurB = 2;
    }
    const std::string chemin = d.Fichier("run_ResuRMC.dat");
    // The 2.0 scales every dose, 12.5 is the run time and 3 the thread count. For V1, 1e-3 x 2
    // gives 2.000e-03 for electrons, 1e-4 x 2 x 1/2 gives 1.000e-04 for photons, and the total is
    // 2.100e-03.
    ASSERT_TRUE(run.mc.EcrireResultats(run.calculs, chemin, 2.0, 12.5, 3));
    const std::string t = Lire(chemin);
    const std::vector<std::string> l = Lignes(t);
    EXPECT_TRUE(Contient(l, kTete));
    // Row r: electrons of calculation r (x 2), photons of calculation 3 + r (x 2 x 1/2).
    EXPECT_TRUE(
        Contient(l,
                 "                       V1     2.000e-03 rad (  5.0 %)     1.000e-04 rad ( 10.0 %)"
                 "               2.100e-03 rad"));
    // V3 pairs calculations 2 and 5: 6.000e-03 + 3.000e-04 = 6.300e-03. Each volume has its own
    // dose, so a wrong pairing of rows would change the figures.
    EXPECT_TRUE(
        Contient(l,
                 "                       V3     6.000e-03 rad (  5.0 %)     3.000e-04 rad ( 10.0 %)"
                 "               6.300e-03 rad"));
    // The count is that of one calculation, not the 2400 of all six.
    EXPECT_TRUE(Contient(l, "Number of primaries  : 400"));
    EXPECT_TRUE(Contient(l, "Model                : /tmp/modele.ray"));
    EXPECT_TRUE(Contient(l, "## External flux"));
    EXPECT_TRUE(Contient(l, "Spectrum files       : flux.txt"));
    EXPECT_TRUE(Contient(l, "Unit                 : /m\xC2\xB2 /s /MeV"));
    EXPECT_NE(t.find("(Threads : 3)"), std::string::npos);
    // One block per calculation.
    size_t blocs = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 0 or 1.
    for (const std::string& x : l) blocs += x.rfind("# Results for run : ", 0) == 0;
    EXPECT_EQ(blocs, 6u);
    // Every line ends in CR-LF; the text is UTF-8 (no lone 0xB2 byte).
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == '\n') {
            ASSERT_TRUE(i > 0 && t[i - 1] == '\r') << i;
        }
    for (size_t i = 0; i < t.size(); ++i)
        if (static_cast<unsigned char>(t[i]) == 0xB2) {
            ASSERT_EQ(static_cast<unsigned char>(t[i - 1]), 0xC2) << i;
        }
}

// Run times and mission durations whose units are not ASCII (micro sign, French years) are
// written in UTF-8 like the rest of the file, and the whole file stays well-formed UTF-8.
TEST(ResultatsAdjoints, DurationUnitsAreUtf8) {
    struct Cas {
        double duree, mission;
        const char* unite;
    };
    // The first two cases check the run time unit. The last also has a mission of 1e-5 s, which
    // must be written in microseconds.
    const Cas cas[] = {{2.5e-5, 1.0, "\xC2\xB5s"}, {12.5, 1.0, "s "}, {2.5e-3, 1e-5, "ms"}};
    Dossier d;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.duree);
        RunAdjoint run;
        CCalculPrevu* calcul = run.Ajouter(Calcul(&Particules().electron, "V\xC3\xA9", 1e-3, 5));
        calcul->spectre.SetFacteurEchelle(c.mission);
        // The cases share one path, so each run replaces the file of the case before it.
        const std::string chemin = d.Fichier("duree_ResuRMC.dat");
        ASSERT_TRUE(run.mc.EcrireResultats(run.calculs, chemin, 1.0, c.duree, 1));
        const std::string t = Lire(chemin);
        EXPECT_TRUE(Utf8Valide(t));
        // Both stay empty if their line is absent, and the search for a unit in them then fails.
        std::string temps, mission;
        for (const std::string& l : Lignes(t)) {
            if (l.rfind("Run time", 0) == 0) temps = l;
            if (l.rfind(Texte(36200), 0) == 0) mission = l;
        }
        EXPECT_NE(temps.find(c.unite), std::string::npos) << temps;
        if (c.mission < 1e-3) {
            EXPECT_NE(mission.find("\xC2\xB5s"), std::string::npos) << mission;
        }
    }
}

TEST(ResultatsAdjoints, OneKindRuns) {
    struct Cas {
        const char* nom;
        CParticule* p;
        std::string ligne;
    };
    // The total adds only electron and photon doses: the proton run has a dose of 1e-3, yet shows
    // two placeholders and a total of zero.
    const Cas cas[] = {
        {"photons only", &Particules().photon,
         "                       V1" + kVide +
             "     1.000e-03 rad (  5.0 %)               1.000e-03 rad"},
        {"electrons only", &Particules().electron,
         "                       V1     1.000e-03 rad (  5.0 %)" + kVide +
             "               1.000e-03 rad"},
        {"protons only", &Particules().proton,
         "                       V1" + kVide + kVide + "               0.000e+00 rad"},
    };
    Dossier d;
    for (const Cas& c : cas) {
        RunAdjoint run;
        run.Ajouter(Calcul(c.p, "V1", 1e-3, 5));
        run.Ajouter(Calcul(c.p, "V2", 2e-3, 5));
        const std::string chemin = d.Fichier("un.dat");
        ASSERT_TRUE(run.mc.EcrireResultats(run.calculs, chemin, 1.0, 0, 1)) << c.nom;
        const std::vector<std::string> l = Lignes(Lire(chemin));
        EXPECT_TRUE(Contient(l, c.ligne)) << c.nom;
        // Two rows, and no run-time line without a run time.
        int lignes = 0;
        // The header does not match this prefix, as its name starts after fewer blanks.
        for (const std::string& x : l) lignes += x.rfind("                       V", 0) == 0;
        EXPECT_EQ(lignes, 2) << c.nom;
        for (const std::string& x : l) EXPECT_EQ(x.find("Threads"), std::string::npos) << c.nom;
    }
}

TEST(ResultatsAdjoints, FluxUnitTexts) {
    struct Cas {
        int code;
        const char* texte;
    };
    // Codes 0 and 4 are per square metre, 5 and 9 per square centimetre; a code outside the table,
    // negative or too large, gives "Unknown".
    for (const Cas& c :
         {Cas{0, "/m\xC2\xB2 /s"}, Cas{4, "/m\xC2\xB2 /s /GeV"}, Cas{5, "/cm\xC2\xB2 /s"},
          Cas{9, "/cm\xC2\xB2 /s /GeV"}, Cas{12, "Unknown"}, Cas{-1, "Unknown"}})
        EXPECT_STREQ(CMonteCarloInverse::TexteUniteFlux(c.code), c.texte) << c.code;
    Dossier d;
    RunAdjoint run;
    // An unknown unit does not stop the writing; its text goes into the file like the others.
    run.mc.indiceUniteFlux = 12;
    run.Ajouter(Calcul(&Particules().electron, "V1", 1e-3, 5));
    ASSERT_TRUE(run.mc.EcrireResultats(run.calculs, d.Fichier("u.dat"), 1.0, 0, 1));
    EXPECT_TRUE(Contient(Lignes(Lire(d.Fichier("u.dat"))), "Unit                 : Unknown"));
}

TEST(ResultatsAdjoints, VolumeBlocks) {
    Modele m;
    CComposant* boule = m.Sphere(5, CDPoint(0, 0, 0), ALUMINIUM, "boule");
    ASSERT_TRUE(m.Finir());
    Dossier d;
    RunAdjoint run;
    // The blank in this name becomes an underscore in the block's title.
    CCalculPrevu* element = run.Ajouter(Calcul(&Particules().electron, "la boule", 1e-3, 5));
    element->volumeSensible.noeud = boule;
    // The volume points into the model's material list, where the "Al" of its block comes from, so
    // m is declared before run and outlives it.
    element->volumeSensible.materiaux = &m.materiaux;
    element->modeReponseAdjointe = 1;
    // A point detector's silicon sphere, asked for the volumic method: surfacic all the same.
    CCalculPrevu* point =
        run.Ajouter(Calcul(&Particules().electron, "detecteur", 1e-3, 5, CVolumeSensible::SPHERE));
    // No node or material list is set on this volume, yet its block must name silicon.
    point->volumeSensible.proprietaireNoeud = true;
    point->modeReponseAdjointe = 1;
    ASSERT_TRUE(run.mc.EcrireResultats(run.calculs, d.Fichier("b.dat"), 1.0, 0, 1));
    const std::string t = Lire(d.Fichier("b.dat"));
    const std::vector<std::string> l = Lignes(t);
    EXPECT_TRUE(Contient(l, "# Sensitive volume : la_boule (Element volume)"));
    EXPECT_TRUE(Contient(l, "# Material : Al"));
    EXPECT_TRUE(Contient(l, "# Sensitive volume : detecteur (punctual detector)"));
    EXPECT_TRUE(Contient(l, "# Material : Silicon "));
    // This offset separates the two blocks: the first volumic heading must come before it, and a
    // surfacic one is searched for from it onwards.
    const size_t p = t.find("detecteur (punctual");
    ASSERT_NE(p, std::string::npos);
    EXPECT_NE(t.find("# Volumic method ", 0), std::string::npos);
    EXPECT_LT(t.find("# Volumic method "), p);
    EXPECT_NE(t.find("# Surfacic method ", p), std::string::npos);
}

TEST(ResultatsAdjoints, RefusedPathAndEmptyRun) {
    Dossier d;
    RunAdjoint run;
    run.Ajouter(Calcul(&Particules().electron, "V1", 1e-3, 5));
    // The directory "absent" is never created, so the file cannot be opened and the call must
    // return false.
    EXPECT_FALSE(run.mc.EcrireResultats(run.calculs, d.Fichier("absent/x.dat"), 1.0, 0, 1));
    EXPECT_FALSE(fs::exists(d.Fichier("absent/x.dat")));
    // No calculation: a file with an empty table.
    RunAdjoint vide;
    ASSERT_TRUE(vide.mc.EcrireResultats(vide.calculs, d.Fichier("vide.dat"), 1.0, 0, 1));
    EXPECT_TRUE(Contient(Lignes(Lire(d.Fichier("vide.dat"))), kTete));
}

}  // namespace
