// The run trace: a scripted history written into the listings of thread 2, stop texts and
// alarms, energy balances, and the profiler lines of the timing file under a fake clock.
#include "mc_runs/engine/CTraceMonteCarlo.h"

#include "foundation/Formatage.h"
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_base/CCouple.h"
#include "mc_base/CMobile.h"
#include "model/CComposant.h"
#include "model/CMateriau.h"
#include "physics_data/CTableParticules.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "platform/tests/OutilsTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The file without its three header lines, line ends checked to be CR-LF.
std::string Corps(const std::string& chemin) {
    // Binary mode keeps the bytes as written. A text stream could turn CR-LF into a bare line feed
    // on some platforms, and the check below would then fail.
    std::ifstream in(chemin, std::ios::binary);
    EXPECT_TRUE(in.good()) << chemin;
    std::stringstream s;
    s << in.rdbuf();
    std::string brut = s.str(), texte;
    for (size_t i = 0; i < brut.size(); ++i) {
        if (brut[i] == '\n') {
            EXPECT_TRUE(i > 0 && brut[i - 1] == '\r') << chemin << " at " << i;
        }
        // Carriage returns are dropped once checked, so the expected texts below can use "\n"
        // alone.
        if (brut[i] != '\r') texte += brut[i];
    }
    size_t p = 0;
    // Each pass moves p just past one line end, so after three passes it stands at the start of
    // the fourth line.
    for (int k = 0; k < 3 && p != std::string::npos; ++k) p = texte.find('\n', p) + 1;
    return texte.substr(p);
}

// Expected numbers come from the formatter itself, so the tests check which value stands in which
// column, not how digits are rounded. Corps returns the file's bytes as they are, hence the
// conversion to UTF-8 here.
std::string L(double mm) {
    std::string s;
    FormaterLongueur(mm, s, FORMAT_FIXE, 12, 5);
    return Latin1VersUtf8(s);
}
std::string E(double mev) {
    std::string s;
    FormaterEnergie(mev, s, FORMAT_FIXE, 12, 5);
    return Latin1VersUtf8(s);
}
std::string D(double sec) {
    std::string s;
    FormaterDuree(sec, s, FORMAT_FIXE, 12, 5);
    return Latin1VersUtf8(s);
}
// The separator is "#" plus sixty copies of the motif: 61 characters for "-", 121 for "##".
std::string Sep(const std::string& t) {
    std::string r = "#";
    for (int i = 0; i < 60; ++i) r += t;
    return r + "\n";
}

// The particle table belongs to the fixture because mobiles and calculations hold pointers into
// it; it must outlive them.
class Trace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        particules.Remplir();
        // File names are appended straight to this path, without adding a separator.
        dossier = DossierTestFrais("trace");
    }
    CTableParticules particules;
    std::string dossier;
};

// Plays one group, shot, step and secondary by hand, then compares whole files, so a line sent to
// the wrong listing or written twice fails the test.
TEST_F(Trace, ScriptedHistoryOnThreadTwo) {
    CComposant element(CComposant::Element, 0, "Main box");
    // The tab here and the spaces in the other names must come out as underscores, which keeps
    // each name a single word in its column.
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Box\tA");
    // The element takes the box over; boite remains usable as long as element lives.
    CComposant* boite = element.InsererEnfant(0, b);
    CMateriau al;
    al.nom = "Al alloy";

    {
        // The inner block destroys the trace, and so closes its files, before they are read back.
        CTraceMonteCarlo t;
        for (bool& a : t.actif) a = true;
        t.dossierResultats = dossier + "results";
        ASSERT_TRUE(t.OuvrirFichiers(2));
        ASSERT_TRUE(t.OuvrirFichierDuree());
        // The caller sets the counters before announcing the event. Group and shot are printed as
        // given, while step and secondary count from zero and are printed plus one: numeroEtape 0
        // gives "Step N° 1".
        t.numeroGroupe = 1;
        t.Evenement(603, nullptr, nullptr);
        t.numeroTir = 1;
        t.Evenement(605, nullptr, nullptr);
        t.numeroEtape = 0;
        t.Evenement(607, nullptr, nullptr);

        CMobile p;
        p.particule = &particules.electron;
        p.composant = boite;
        p.position = CDPoint(1, 2, 3);
        p.energieCinetique = 0.5;
        p.energieDeposee = 0.25;
        CCouple s;
        s.longueur = 2.0;
        s.materiau = &al;
        s.processus = 311;
        // Stop 501 has no text, yet its indented line and the blank line after it are still
        // written.
        t.EcrireListeEtapes(p, s, 501);

        CMobile sec;
        // This mobile gets no component and its step no material: the listing then names the
        // surrounding sphere and leaves the material empty, hence two spaces before "None".
        sec.particule = &particules.photon;
        sec.generation = 1;
        t.numeroSecondaire = 0;
        t.Evenement(611, nullptr, &sec);
        sec.position = CDPoint(0, 0, 100);
        sec.energieCinetique = 0.1;
        sec.energieDeposee = 0;
        CCouple s2;
        s2.longueur = 50;
        s2.processus = 999;
        t.EcrireListeEtapes(sec, s2, 500);  // energy written as 0 on a 500 stop

        t.EcrireFinHistoire(nullptr, 1, 1, 503);  // leaves the world: no alarm
        // The shot number in the alarm comes from the argument, 2, although numeroTir is still 1.
        t.EcrireFinHistoire(nullptr, 1, 2, 501);  // empty text, still an alarm

        CVolumeSensible v;
        v.noeud = &element;
        // These running sums appear after "sum=" in the group line only; the 625 line prints just
        // the two energies passed in.
        v.resultats.energieGroupePrimaires = 3;
        v.resultats.energieGroupeSecondaires = 4;
        t.numeroCalcul = 0;
        t.EcrireBilanEnergie(603, 0, 0, &v);  // nothing, not even the header
        t.EcrireBilanEnergie(603, 1, 2, &v);
        t.EcrireBilanEnergie(605, 1, 2, &v);  // no header, no line
        // One non-zero energy is enough for a line: the secondaries' 0 is printed beside the
        // primaries' 1.
        t.EcrireBilanEnergie(625, 1, 0, &v);
    }
    const std::string mtc = dossier + "results/mtc/";
    // Thread 2 must write only under its own suffix, leaving the unsuffixed name uncreated.
    EXPECT_FALSE(FichierExiste(mtc + "CalculMonteCarlo_Debug.dat"));
    const std::string etape1 = L(1) + L(2) + L(3) + E(0.5) + E(0.25) + L(2) +
                               " Al_alloy Brems Box_A_in_Main_box\n" + "          \n\n";
    const std::string etape2 = L(0) + L(0) + L(100) + E(0) + E(0) + L(50) +
                               "  None Surrounding_Sphere\n" +
                               "          PARTICLE LOSES ALL ENERGY\n\n";
    EXPECT_EQ(Corps(mtc + "CalculMonteCarlo_Debug_t2.dat"),
              Sep("##") + "Group N° 1\n" + Sep("//") + "\nShoot N°1\n\n" + "\nStep N° 1\n" +
                  etape1 + Sep("%%") + "Secondary N° 1 (Niv. 1) : " + particules.photon.nom +
                  "\n\n" + etape2);
    // The short listing keeps the group and shot titles and the ends of histories, but no steps or
    // secondaries. The debug listing above has the steps and not those ends.
    EXPECT_EQ(Corps(mtc + "CalculMonteCarlo_Listes_t2.dat"),
              Sep("##") + "Group N° 1\n" + Sep("//") + "\nShoot N°1\n\n" +
                  "          PARTICLE REACHES END OF THE WORLD\n\n" + "          \n\n");
    EXPECT_EQ(Corps(mtc + "CalculMonteCarlo_Alarms_t2.dat"),
              "#       Gr        Tir\n" + Format("%10d %10lld      %s\n", 1, 2LL, ""));
    EXPECT_EQ(Corps(mtc + "CalculMonteCarlo_EDep_t2.dat"),
              Sep("--") + "Calculation N°0 - Group N°1 - Shoot N°1\n\n" + "Group  : Main_box - P:" +
                  E(1) + " sum= " + E(3) + " - S: " + E(2) + " sum= " + E(4) + "\n" + Sep("--") +
                  "Calculation N°0 - Group N°1 - Shoot N°1\n\n" + "Cal.DMC : Main_box - P:" + E(1) +
                  " - S: " + E(0) + "\n");
}

TEST_F(Trace, ProfilerLinesWithAFakeClock) {
    // Declared outside the block because the clock lambda reads it by reference. At 1000 ticks per
    // second, 1500 ticks make 1.5 s.
    int64_t temps = 0;
    {
        CTraceMonteCarlo t;
        t.actif[CTraceMonteCarlo::DUREE] = true;
        t.dossierResultats = dossier;
        t.compteur = [&] { return temps; };
        t.frequence = 1000;
        ASSERT_TRUE(t.OuvrirFichiers(0));  // no listing wanted: nothing opens
        ASSERT_TRUE(t.OuvrirFichierDuree());
        t.Marquer(603);
        temps = 1500;
        t.Terminer(603, 7, -1);
        // Marks are kept per event code: the shot starts at 1500 and ends at 1750, giving 0.25 s
        // whatever the group measured.
        t.Marquer(605);
        temps = 1750;
        t.Terminer(605, 3, 10, 0, -1);
        t.Marquer(611);
        temps = 2750;
        t.Terminer(611, 4, 0, 25, 0);
        t.Marquer(607);
        temps = 3000;
        t.Terminer(607);  // kept, no line
        t.Marquer(601);
        // Here 1 + 1 * 2^32 = 4294967297, the number expected in the file.
        t.Terminer(601, 1, 1);  // (x1, x2) is one 64-bit number, x1 its low half
        t.Demarrer();
        temps = 5000;
        // Measured from Demarrer at 3000 to 5000, so 2 s; no separator follows this line.
        t.EcrireTempsEcoule("Position");
    }
    EXPECT_FALSE(FichierExiste(dossier + "mtc/CalculMonteCarlo_Debug.dat"));
    EXPECT_EQ(Corps(dossier + "mtc/CalculMonteCarlo_Time.dat"),
              "Group     7 : " + D(1.5) + "\n" + Sep("-") + "Shoot     3 (10 step): " + D(0.25) +
                  "\n" + Sep("-") + "    Secondary 4 (25 step) : " + D(1.0) + "\n" + Sep("-") +
                  "Calculation N°4294967297 : " + D(0) + "\n" + Sep("-") + "Position : " + D(2.0) +
                  "\n");
}

TEST_F(Trace, UncreatableFolderIsReportedOnce) {
    const std::string bloque = dossier + "file";
    { std::ofstream(bloque) << "x"; }
    CTraceMonteCarlo t;
    for (bool& a : t.actif) a = true;
    t.dossierResultats = bloque;  // a file where the folder should be
    // Messages left by earlier tests would spoil the count below.
    FileReponsesTest::Vider();
    EXPECT_FALSE(t.OuvrirFichiers(0));
    EXPECT_FALSE(t.OuvrirFichierDuree());
    EXPECT_FALSE(t.OuvrirFichiers(0));
    const std::vector<std::string> montres = FileReponsesTest::TextesMontres();
    // Three openings failed but one message was shown. The assertion is fatal because the next
    // line reads element 0.
    ASSERT_EQ(montres.size(), 1u);
    EXPECT_NE(montres[0].find(bloque + "/mtc/"), std::string::npos);
    t.Evenement(605, nullptr, nullptr);  // closed files are skipped
    EXPECT_EQ(t.Dossier(), bloque + "/mtc/");
}

TEST_F(Trace, CalculationHeadersAndVolumeDescriptions) {
    CCalculPrevu calcul;
    // The "%s" in the name must reach the listing unchanged, which shows that names are not used
    // as format strings.
    calcul.nom = "Electrons 100%s";
    calcul.particule = &particules.electron;
    CVolumeSensible v;
    v.type = CVolumeSensible::SPHERE;
    v.nom = "S1";
    v.rayon = 2;
    {
        CTraceMonteCarlo t;
        t.actif[CTraceMonteCarlo::DEBUG] = t.actif[CTraceMonteCarlo::LISTE] = true;
        t.dossierResultats = dossier;
        ASSERT_TRUE(t.OuvrirFichiers(0));
        t.Evenement(601, &calcul, nullptr);
        t.EcrireVolumeSensible(v);
        t.Evenement(625, nullptr, nullptr);
    }
    const std::string titre = Sep("==") + Texte(34139) + " : Electrons 100%s\n\n";
    const std::string dmc = Sep("##") + "DMC CALCULATION - Deposited Energy\n\n";
    const std::string debug = Corps(dossier + "mtc/CalculMonteCarlo_Debug.dat");
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(debug.rfind(titre, 0), 0u) << debug;
    EXPECT_NE(debug.find("Name: S1\n\n"), std::string::npos) << debug;
    EXPECT_NE(debug.find("    " + Texte(34014) + " = 2.000000 mm\n"), std::string::npos) << debug;
    EXPECT_EQ(debug.substr(debug.size() - dmc.size()), dmc);
    // The volume description goes to the debug listing alone; this one holds just the two titles.
    EXPECT_EQ(Corps(dossier + "mtc/CalculMonteCarlo_Listes.dat"), titre + dmc);
}

TEST(TraceTextes, StopAndProcessWords) {
    EXPECT_EQ(CTraceMonteCarlo::TexteArret(501), "");
    EXPECT_EQ(CTraceMonteCarlo::TexteArret(510), "");
    EXPECT_EQ(CTraceMonteCarlo::TexteArret(513), "BAD PARTICLE WEIGHT");
    EXPECT_EQ(CTraceMonteCarlo::MotProcessus(312), "EIoni");
    EXPECT_EQ(CTraceMonteCarlo::MotProcessus(341), "HIoni");
    EXPECT_EQ(CTraceMonteCarlo::MotProcessus(1), "None");
    EXPECT_EQ(CTraceMonteCarlo::NomFichier(CTraceMonteCarlo::DEBUG, 2),
              "CalculMonteCarlo_Debug_t2.dat");
    // Thread number 0 gives a name without suffix.
    EXPECT_EQ(CTraceMonteCarlo::NomFichier(CTraceMonteCarlo::ALARMES, 0),
              "CalculMonteCarlo_Alarms.dat");
}

}  // namespace
