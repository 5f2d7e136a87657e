/*
 * Runs the reference material table against real files: a test writes text into a test folder, has
 * CTableMateriaux read it, then compares the records, the lookups or the rewritten bytes with
 * expected values. The fixture prepares the folder, the texts, the configuration folder and the
 * queue of shown messages before a test, and undoes the environment afterwards. A small test
 * document supplies the elements table, the model's material list and the installation folder.
 * Tests of appending read the file back afterwards, so the writer is checked against the reader as
 * well as byte by byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "foundation/tests/DossierTest.h"
#include "model/CTableMateriaux.h"
#include "model/tests/OutilsMateriaux.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Texte.h"

namespace {

// Tables hold a pointer to their document, so an instance must outlive the tables built on it.
class DocumentTest : public VDocumentMateriaux {
public:
    explicit DocumentTest(std::string dossier) : dossier_(std::move(dossier)) {}
    CTableElements* TableElementsMateriaux() override { return &TableRemplie(); }
    CListeMateriaux* ListeMateriauxModele() override { return &liste; }
    // The slash is added here, and the loading test expects the file name joined straight after
    // it. An empty folder therefore gives "/".
    std::string DossierInstallationMateriaux() override { return dossier_ + "/"; }
    // Public so that a test can fill it with the materials the model uses before
    // VerifierMateriauxUtilises goes through them.
    CListeMateriaux liste;

private:
    std::string dossier_;
};

class TableMateriauxTest : public ::testing::Test {
protected:
    // The variable is set before RegistreFermer, so a registry opened from now on finds the test's
    // folder. The message queue is emptied last, which lets a test compare the whole list of shown
    // texts with what it caused itself.
    void SetUp() override {
        ChargerTextesAnglais();
        dossier_ = CreerDossierTest("materiaux");
        setenv("VOSTREL_CONFIG_DIR", (dossier_ + "/config").c_str(), 1);
        RegistreFermer();
        FileReponsesTest::Vider();
    }
    // The key and the registry are closed before the folder that holds the configuration is
    // deleted.
    void TearDown() override {
        FermerCleRegistre();
        RegistreFermer();
        unsetenv("VOSTREL_CONFIG_DIR");
        SupprimerArborescence(dossier_);
    }
    // Uses EXPECT because the ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    std::string Ecrire(const std::string& contenu, const std::string& nom = "MaterialTab.dat") {
        const std::string chemin = dossier_ + "/" + nom;
        EXPECT_TRUE(EcrireFichierAtomique(chemin, contenu));
        return chemin;
    }
    // The file read into a new table of the test document.
    CTableMateriaux Lire(const std::string& contenu) {
        // A table made without a document loads nothing by itself, so the document is set by hand
        // before reading. The returned table still points to the fixture's document_, which lives
        // as long as the test.
        CTableMateriaux t;
        t.document = &document_;
        EXPECT_TRUE(t.Lire(Ecrire(contenu)));
        return t;
    }
    std::string dossier_;
    DocumentTest document_{""};
};

// Keeps the order of the table, so one comparison shows missing, extra, repeated and misplaced
// records together.
std::vector<std::string> Noms(const CTableMateriaux& t) {
    std::vector<std::string> noms;
    for (const CMateriau& m : t.listeReference.materiaux) noms.push_back(m.nom);
    return noms;
}

std::string Aujourdhui(const char* format) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char texte[64];
    std::strftime(texte, sizeof texte, format, &local);
    return texte;
}

}  // namespace

TEST_F(TableMateriauxTest, ReadsARecordInBothLayouts) {
    // The old layout writes the plain Z, 13, and ends with a c***** line; the new one writes Z x
    // 1000, 13000, and ends with "# END". Both must give the same record.
    for (const bool ancien : {false, true}) {
        // The byte order mark stands in a literal of its own because a hexadecimal escape takes
        // all the hex digits that follow: joined to the name, \xBF would swallow the "A" of
        // Aluminium.
        CTableMateriaux t = Lire(ancien ? "Aluminium [Al]\r\n2.7 13 1\r\nc*****End\r\n"
                                        : "\xEF\xBB\xBF"
                                          "Aluminium [Al]\r\n2.7 13000 1.\r\n# END");
        ASSERT_EQ(t.listeReference.GetTaille(), 1);
        const CMateriau& al = t.listeReference.materiaux[0];
        EXPECT_EQ(al.nom, "Aluminium");
        EXPECT_EQ(al.commentaire, "Al");
        EXPECT_DOUBLE_EQ(al.densite, 2.7);
        EXPECT_EQ(al.listeZ, std::vector<int>{13});
        EXPECT_EQ(al.fractionsMassiques, std::vector<double>{1.0});
        EXPECT_EQ(al.numero, 1);
        // Reading stores what the file says; the derived quantities are left uncomputed.
        EXPECT_FALSE(al.grandeursCalculees);
        EXPECT_EQ(t.ancienFormat, ancien);
        EXPECT_TRUE(t.charge);
    }
}

TEST_F(TableMateriauxTest, DataLinesTakeCommasTabsCutsAndContinuations) {
    // The first number of a record is its density, followed by pairs of code and mass fraction.
    // "Half" reaches only 0.5 on its first line, so reading goes on past the blank line to "8
    // 0.5". Densities come out rounded to six decimals: 0.0000005 becomes 0.000001, 2.7000004
    // becomes 2.7, and 0.0000004 becomes 0, which drops the record.
    CTableMateriaux t = Lire(
        "# comment\n"
        "Polystyrene\n"
        "1,032\t1 0,0774 6 0,9226\n"
        "Half\n"
        "1.0 1 0.5\n"
        "\n"
        "8 0.5\n"
        "Too thin\n"
        "0.0000004 7 1\n"
        "Thin\n"
        "0.0000005 7 1\n"
        "Cut\n"
        "2.7000004 13027 1\n"
        "# END\n");
    ASSERT_EQ(Noms(t), (std::vector<std::string>{"Polystyrene", "Half", "Thin", "Cut"}));
    const CMateriau& ps = t.listeReference.materiaux[0];
    EXPECT_DOUBLE_EQ(ps.densite, 1.032);
    EXPECT_EQ(ps.listeZ, (std::vector<int>{1, 6}));
    EXPECT_DOUBLE_EQ(ps.fractionsMassiques[0], 0.0774);
    EXPECT_DOUBLE_EQ(ps.fractionsMassiques[1], 0.9226);
    EXPECT_EQ(t.listeReference.materiaux[1].listeZ, (std::vector<int>{1, 8}));
    EXPECT_DOUBLE_EQ(t.listeReference.materiaux[2].densite, 1e-6);
    EXPECT_DOUBLE_EQ(t.listeReference.materiaux[3].densite, 2.7);
    // The code 13027 holds Z 13 and mass number 27; the mass number is not kept in the list.
    EXPECT_EQ(t.listeReference.materiaux[3].listeZ, std::vector<int>{13});
}

TEST_F(TableMateriauxTest, FractionsMustAddUpWithinTheTolerance) {
    // The sums are 1.005, 1.02, 0.99 and 1. An excess of 0.005 passes, while 0.02 too much or 0.01
    // too little drops the record. "Exact" shows that a record left short does not take the next
    // one with it.
    CTableMateriaux t = Lire(
        "Slightly over\n1 1 0.5 8 0.505\n"
        "Over\n1 1 0.5 8 0.52\n"
        "Under\n1 1 0.5 8 0.49\n"
        "Exact\n1 1 1\n");
    EXPECT_EQ(Noms(t), (std::vector<std::string>{"Slightly over", "Exact"}));
}

// Every data line takes the elements of the table, Z 1 to 111, as codes Z or Z x 1000 + A.
TEST_F(TableMateriauxTest, OneElementRuleForFirstAndContinuationLines) {
    // Codes above the element range are divided by 1000: 94239 and 94000 both give 94. The values
    // 111 and 112 lie on either side of the upper limit, and 0 is below the lower one. "Beyond"
    // fails on its first data line and "Beyond later" on a continuation; neither stops the reading
    // of "Next".
    CTableMateriaux t = Lire(
        "Plutonium [Pu]\n19.84 94239 1\n"
        "Plutonium dioxide\n11.46\n94000 0.882 8000 0.118\n"
        "Roentgenium\n20 111 1\n"
        "Hydrogen\n0.0708 1000 1.\n"
        "Beyond\n20 112 1\n8 1\n"
        "Beyond later\n20 1 0.5\n112 0.5\n"
        "Zero\n20 0 1\n"
        "Next\n1 1 1\n");
    ASSERT_EQ(Noms(t), (std::vector<std::string>{"Plutonium", "Plutonium dioxide", "Roentgenium",
                                                 "Hydrogen", "Next"}));
    // Code 1000 is the smallest of the Z x 1000 kind and gives hydrogen, Z 1.
    EXPECT_EQ(t.listeReference.materiaux[3].listeZ, std::vector<int>{1});
    EXPECT_EQ(t.listeReference.materiaux[0].listeZ, std::vector<int>{94});
    EXPECT_EQ(t.listeReference.materiaux[1].listeZ, (std::vector<int>{94, 8}));
}

TEST_F(TableMateriauxTest, EndMarkersCommentsAndNameLines) {
    CTableMateriaux t = Lire(
        "C steel\n"   // a comment: its data line is then read as a name line, whose
        "7.8 26 1\n"  // record takes the next two lines and adds up to 26
        "Iron\n7.87 26 1\n"
        "Glass*END\n"  // a marker only counts on a comment line
        "2.2 14 1\n"
        "#\n"
        "1 1 1\n"
        "Water\n1 1 0.111894 8 0.888106\n"
        "Water\n1 1 0.111894 8 0.888106\n"
        "# END of list\n"
        "Iron\n7.87 26 1\n");
    // The lone "#" is a name, unlike "# comment", which is skipped. The second Water is dropped as
    // a duplicate. The first Iron was used up as data of the record before it, and the last one
    // stands after "# END of list", which ends the reading in spite of its extra words.
    EXPECT_EQ(Noms(t), (std::vector<std::string>{"Glass*END", "#", "Water"}));
    // A comment line starting with "C" does not select the old layout by itself.
    EXPECT_FALSE(t.ancienFormat);
}

TEST_F(TableMateriauxTest, ReferenceNumbersStayUnique) {
    // Numbers follow the order of reading and start at 1, so they are one more than the index in
    // the list.
    CTableMateriaux t = Lire("A1\n1 1 1\nA2\n2 2 1\nA3\n3 3 1\n");
    ASSERT_EQ(t.listeReference.GetTaille(), 3);
    EXPECT_EQ(t.listeReference.materiaux[0].numero, 1);
    EXPECT_EQ(t.listeReference.materiaux[1].numero, 2);
    EXPECT_EQ(t.listeReference.materiaux[2].numero, 3);
}

TEST_F(TableMateriauxTest, LoadTakesTheSettingOrTheInstallationFile) {
    Ecrire("Aluminium [Al]\n2.7 13000 1.\n# END");
    // Here the installation folder is the test folder, so the default file is the one just
    // written.
    DocumentTest doc(dossier_);
    {
        // Building a table on a document loads it at once; charge tells whether that worked.
        CTableMateriaux t(&doc);
        EXPECT_TRUE(t.charge);
        EXPECT_EQ(t.chemin, dossier_ + "/MaterialTab.dat");
        EXPECT_EQ(t.listeReference.GetTaille(), 1);
    }
    // A setting naming a missing file: no fall-back to the installation's file.
    ASSERT_TRUE(CreerCleRegistreApplication());
    // These steps are asserted because without the stored setting the table would load the
    // installation's file, and the checks below would fail for a misleading reason.
    ASSERT_TRUE(OuvrirCleRegistre());
    ASSERT_TRUE(EcrireChaineRegistre("Reference materiaux", dossier_ + "/missing.dat"));
    FermerCleRegistre();
    CTableMateriaux t(&doc);
    EXPECT_FALSE(t.charge);
    EXPECT_EQ(t.listeReference.GetTaille(), 0);
    // The failed load shows exactly one message.
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(34557)});
    // Without a document there is nowhere to look for a file, so loading returns false.
    CTableMateriaux sansDocument;
    EXPECT_FALSE(sansDocument.Charger());
}

TEST_F(TableMateriauxTest, LookupsByNameAndDensity) {
    CTableMateriaux t = Lire(
        "Aluminium [Al]\n2.7 13 1\nAluminium oxide\n3.97 8 0.4708 13 0.5292\nAir\n0.001205 7 0.76 8 0.24\n");
    // The table's name must begin the text searched, not the other way round: "Aluminium alloy"
    // finds "Aluminium", but "Ai" does not find "Air". When both "Aluminium" and "Aluminium oxide"
    // begin the text, the more specific one is returned. The result is an index, or -1.
    EXPECT_EQ(t.RechercherParNom("Aluminium alloy"), 0);
    EXPECT_EQ(t.RechercherParNom("Aluminium oxide, fused"), 1);
    EXPECT_EQ(t.RechercherParNom("Air conditioned"), 2);
    EXPECT_EQ(t.RechercherParNom("Ai"), -1);
    EXPECT_EQ(t.RechercherParNom("A"), -1);
    EXPECT_EQ(t.RechercherParNom(""), -1);
    // Letter case ignored, as the importers search in capitals.
    EXPECT_EQ(t.RechercherParNom("ALUMINIUM"), 0);
    EXPECT_EQ(t.RechercherParNom("aluminium OXIDE"), 1);
    EXPECT_EQ(t.RechercherParNom("AIR"), 2);
    // Two names differing only by case: the exact one first, else the first in the table.
    CTableMateriaux c = Lire("SILICON [Si]\n2.33 14 1\nSilicon\n2.32 14 1\n");
    EXPECT_EQ(c.RechercherParNom("Silicon"), 1);
    EXPECT_EQ(c.RechercherParNom("SILICON"), 0);
    EXPECT_EQ(c.RechercherParNom("silicon"), 0);

    // The composition differs from the reference on purpose: the match rests on name and density
    // alone. A difference of 0.0000005 in density is accepted, 0.01 is not.
    CMateriau m = Materiau("Aluminium", 2.7000005, {{13, 0.9}, {14, 0.1}});
    m.numero = 12;
    CMateriau r;
    ASSERT_TRUE(t.RechercherReference(&m, &r));
    // The result mixes two sources: the number comes from the material asked for, the elements and
    // the note from the reference.
    EXPECT_EQ(r.numero, 12);
    EXPECT_EQ(r.listeZ, std::vector<int>{13});
    EXPECT_EQ(r.commentaire, "Al");
    EXPECT_FALSE(r.grandeursCalculees);
    m.densite = 2.71;
    EXPECT_FALSE(t.RechercherReference(&m, &r));
    // After a failed search the result holds a copy of the material asked for, here with its
    // density of 2.71.
    EXPECT_DOUBLE_EQ(r.densite, 2.71);
    m.nom = "aluminium";  // case counts here
    m.densite = 2.7;
    EXPECT_FALSE(t.RechercherReference(&m, &r));

    CMateriau trouve;
    EXPECT_TRUE(t.GetMateriauParNom("AIR", &trouve));
    EXPECT_EQ(trouve.nom, "Air");
    // A marker value, to show that a failed search by name leaves the caller's material untouched,
    // unlike RechercherReference.
    trouve.nom = "kept";
    EXPECT_FALSE(t.GetMateriauParNom("Vacuum", &trouve));
    EXPECT_EQ(trouve.nom, "kept");

    CListeMateriaux liste;
    liste.tableElements = &TableRemplie();
    liste.Ajouter(Materiau("Other", 1.0, {{1, 1.0}}));
    // The copy replaces the whole list: "Other" is gone, and the pointer to the elements table
    // becomes null. A caller that needs derived quantities must set that pointer again.
    EXPECT_TRUE(t.CopierVers(&liste));
    EXPECT_EQ(liste.GetTaille(), 3);
    EXPECT_EQ(liste.tableElements, nullptr);
    // Searches that find nothing in a filled table stay silent.
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(TableMateriauxTest, EmptyTableLookupsShowTheirMessage) {
    // A file holding just the end marker is read successfully and gives an empty table.
    CTableMateriaux t = Lire("# END\n");
    const CMateriau m = Materiau("Aluminium", 2.7, {{13, 1.0}});
    CMateriau r;
    EXPECT_FALSE(t.RechercherReference(&m, &r));
    EXPECT_EQ(r.nom, "Aluminium");
    EXPECT_EQ(t.RechercherParNom("Aluminium"), -1);
    // One message for each of the two searches, since the table is empty.
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              (std::vector<std::string>{Texte(34558), Texte(34558)}));
    CListeMateriaux liste;
    liste.Ajouter(m);
    // With nothing loaded, the copy reports success and leaves the target list as it was instead
    // of emptying it.
    CTableMateriaux nonCharge;
    EXPECT_TRUE(nonCharge.CopierVers(&liste));
    EXPECT_EQ(liste.GetTaille(), 1);
}

TEST_F(TableMateriauxTest, AppendRewritesTheFileWithTheNewRecordLast) {
    // The input has an old date, indented lines, a blank line and text after the end marker, each
    // of which the rewrite treats in its own way.
    const std::string chemin = Ecrire(
        "\xEF\xBB\xBF# Reference materials file : updated the 01/02/2003\r\n"
        "   Water [H2O]\r\n"
        "\r\n"
        "  1. 1000 0.111894 8000 0.888106\r\n"
        "# END\r\n"
        "Ignored\r\n1 1000 1\r\n");
    CTableMateriaux t;
    t.document = &document_;
    ASSERT_TRUE(t.Lire(chemin));
    CMateriau al = Materiau("Aluminium", 2.7, {{13, 1.0}});
    al.commentaire = "Al";
    ASSERT_TRUE(t.AjouterNouveauFormat(chemin, &al));
    std::string contenu;
    ASSERT_TRUE(LireFichier(chemin, contenu));
    // The date becomes today's, indents and the blank line go, and whatever followed the marker is
    // dropped. The old data line keeps its wording, such as "1.", and the new record goes just
    // before the marker, with 13 written as 13000. No line break follows "# END".
    EXPECT_EQ(contenu, "\xEF\xBB\xBF# Reference materials file : updated the " +
                           Aujourdhui("%m/%d/%Y") +
                           "\r\nWater [H2O]\r\n1. 1000 0.111894 8000 0.888106\r\n"
                           "Aluminium [Al]\r\n2.7 13000 1.\r\n# END");
    ASSERT_TRUE(t.Lire(chemin));
    EXPECT_EQ(Noms(t), (std::vector<std::string>{"Water", "Aluminium"}));
    // Nothing but the file is left in the folder.
    for (const std::string& nom : ListerDossier(dossier_))
        EXPECT_TRUE(nom == "MaterialTab.dat" || nom == "config") << nom;
}

TEST_F(TableMateriauxTest, AppendInTheOldLayoutKeepsNamesHoldingTheMarkerText) {
    // "Glass*END" holds the text of a marker inside a name. Taking it for the end would insert the
    // new record in the wrong place and lose the glass.
    const std::string chemin = Ecrire(
        "C***** Update the 01/02/2003\nGlass*END [SiO2]\n2.2 14 0.4674 8 0.5326\nc*****End\n");
    CTableMateriaux t;
    t.document = &document_;
    ASSERT_TRUE(t.Lire(chemin));
    // The flag set by this reading decides the layout of the append, hence lead is written as 82
    // and not 82000.
    ASSERT_TRUE(t.ancienFormat);
    const CMateriau pb = Materiau("Lead", 11.35, {{82, 1.0}});
    ASSERT_TRUE(t.AjouterNouveauFormat(chemin, &pb));  // follows the layout of the file read
    std::string contenu;
    ASSERT_TRUE(LireFichier(chemin, contenu));
    // The rewritten file gains a byte order mark and CRLF line ends that the input did not have.
    // The mark is again a separate literal, as "C" is a hex digit.
    EXPECT_EQ(
        contenu,
        "\xEF\xBB\xBF"
        "C***** Update the " +
            Aujourdhui("%m/%d/%Y") +
            "\r\nGlass*END [SiO2]\r\n2.2 14 0.4674 8 0.5326\r\nLead\r\n11.35 82 1.\r\nc*****End");
    ASSERT_TRUE(t.Lire(chemin));
    EXPECT_EQ(Noms(t), (std::vector<std::string>{"Glass*END", "Lead"}));
}

TEST_F(TableMateriauxTest, AppendedNumbersReadBackExactly) {
    const std::string chemin = Ecrire("# END");
    CTableMateriaux t;
    t.document = &document_;
    // The two fractions have sixteen decimals and add up to 1. They are compared for equality
    // below, so writing fewer digits would fail, while the density has just the six decimals that
    // reading keeps.
    CMateriau m = Materiau("Precise", 1.234567, {{1, 0.1118983441234567}, {8, 0.8881016558765433}});
    ASSERT_TRUE(t.AjouterNouveauFormat(chemin, &m));
    ASSERT_TRUE(t.Lire(chemin));
    ASSERT_EQ(t.listeReference.GetTaille(), 1);
    EXPECT_EQ(t.listeReference.materiaux[0].fractionsMassiques, m.fractionsMassiques);
    EXPECT_DOUBLE_EQ(t.listeReference.materiaux[0].densite, 1.234567);
}

TEST_F(TableMateriauxTest, AppendBesideAFileWithoutExtensionInADottedFolder) {
    ASSERT_TRUE(CreerDossiers(dossier_ + "/a.b"));
    // The only dot of the path is in the folder's name. Placing a temporary suffix at the last dot
    // of the whole path would point to another folder, "atmp.b".
    const std::string chemin = Ecrire("# END", "a.b/MaterialTab");
    CTableMateriaux t;
    const CMateriau m = Materiau("Lead", 11.35, {{82, 1.0}});
    // The append works on a table without a document; the document is set afterwards for the
    // reading.
    ASSERT_TRUE(t.AjouterNouveauFormat(chemin, &m));
    EXPECT_EQ(ListerDossier(dossier_ + "/a.b"), std::vector<std::string>{"MaterialTab"});
    EXPECT_FALSE(FichierExiste(dossier_ + "/atmp.b/MaterialTab"));
    t.document = &document_;
    ASSERT_TRUE(t.Lire(chemin));
    EXPECT_EQ(Noms(t), std::vector<std::string>{"Lead"});
}

TEST_F(TableMateriauxTest, AppendFailuresLeaveTheOldFileAndSayWhy) {
    CTableMateriaux t;
    const CMateriau m = Materiau("Lead", 11.35, {{82, 1.0}});
    // Appending does not create a missing file: it fails with its own message.
    EXPECT_FALSE(t.AjouterNouveauFormat(dossier_ + "/missing.dat", &m));
    EXPECT_FALSE(FichierExiste(dossier_ + "/missing.dat"));
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(34539)});
    // Root may write despite the folder's mode, so the rest could not fail as intended. The
    // missing-file part has already run.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const std::string chemin = Ecrire("Water\n1 1 0.111894 8 0.888106\n# END");
    // Without write permission on the folder no file can be created or renamed in it, so the new
    // version cannot take the old one's place.
    ASSERT_EQ(chmod(dossier_.c_str(), 0555), 0);
    EXPECT_FALSE(t.AjouterNouveauFormat(chemin, &m));
    // Restored before any assertion that could leave the test, otherwise TearDown could not delete
    // the file.
    chmod(dossier_.c_str(), 0755);
    std::string contenu;
    ASSERT_TRUE(LireFichier(chemin, contenu));
    EXPECT_EQ(contenu, "Water\n1 1 0.111894 8 0.888106\n# END");
}

TEST_F(TableMateriauxTest, ConcurrentAppendsKeepEveryRecord) {
    const std::string chemin = Ecrire("# END");
    std::vector<std::thread> fils;
    // The threads have separate tables but share one file. An append rewrites the whole file, so
    // two that overlapped without mutual exclusion would lose records. The loop variable f is
    // captured by value because it changes while the threads run.
    for (int f = 0; f < 2; ++f)
        fils.emplace_back([&, f]() {
            CTableMateriaux t;
            for (int i = 0; i < 10; ++i) {
                CMateriau m;
                // Names differ for each thread and turn, from M0_0 to M1_9, because reading drops
                // duplicates and would hide a kept record.
                m.nom = "M" + std::to_string(f) + "_" + std::to_string(i);
                m.densite = 1.0;
                m.listeZ = {1};
                m.fractionsMassiques = {1.0};
                EXPECT_TRUE(t.AjouterNouveauFormat(chemin, &m));
            }
        });
    // All writing must be over before the file is read back; 2 threads with 10 records each give
    // 20.
    for (auto& f : fils) f.join();
    CTableMateriaux t;
    t.document = &document_;
    ASSERT_TRUE(t.Lire(chemin));
    EXPECT_EQ(t.listeReference.GetTaille(), 20);
}

// The installation's reference file: every record passes the reader's checks.
TEST_F(TableMateriauxTest, InstalledReferenceFileLoadsEveryRecord) {
    const std::string chemin = std::string(VOSTREL_BIN_DIR) + "/MaterialTab.dat";
    std::string contenu;
    ASSERT_TRUE(LireFichier(chemin, contenu)) << chemin;
    std::vector<std::string> noms;
    bool premiere = true;
    // Builds the expected names without the table's reader. The first line, blank lines, the
    // marker and data lines are skipped; a line starting with a digit counts as data unless it
    // holds a hyphen, which lets a name begin with a digit.
    for (std::string ligne : TexteDecouper(contenu, '\n')) {
        ligne = TexteSupprimerEspaces(ligne);
        // The test for an empty line comes before those that look at the first character.
        if (premiere || ligne.empty() || ligne == "# END" || ligne[0] == '.' ||
            (ligne[0] >= '0' && ligne[0] <= '9' && ligne.find('-') == std::string::npos)) {
            premiere = false;
            continue;
        }
        // Cuts the note: "Aluminium [Al]" gives "Aluminium". With no " [" in the line, find
        // returns npos and the whole line is kept.
        noms.push_back(ligne.substr(0, ligne.find(" [")));
    }
    CTableMateriaux t;
    t.document = &document_;
    ASSERT_TRUE(t.Lire(chemin));
    EXPECT_FALSE(t.ancienFormat);
    EXPECT_GT(t.listeReference.GetTaille(), 300);
    // Equal lists mean that no record was dropped and that the order is that of the file.
    EXPECT_EQ(Noms(t), noms);
    // The radiation length x0mm is in millimetres.
    struct Attendu {
        const char* nom;
        double densite;
        double x0mm;
    };
    for (const Attendu& a : {Attendu{"Aluminium", 2.699, 88.97}, Attendu{"Lead", 11.35, 5.612},
                             Attendu{"Water", 1.0, 360.8}, Attendu{"Kapton", 1.42, 286.0},
                             Attendu{"Silicon", 2.33, 93.70}}) {
        CMateriau m;
        ASSERT_TRUE(t.GetMateriauParNom(a.nom, &m)) << a.nom;
        EXPECT_NEAR(m.densite, a.densite, 0.01) << a.nom;
        CListeMateriaux liste;
        // Adding to the list computes the radiation length from the elements table, so the table
        // must be set first. The ratio may be off by 1.5 %: for aluminium about 87.6 to 90.3 mm.
        liste.tableElements = &TableRemplie();
        ASSERT_TRUE(liste.Ajouter(m));
        EXPECT_NEAR(liste.materiaux[0].longueurRadiation / a.x0mm, 1.0, 0.015) << a.nom;
    }
    for (const char* nom :
         {"Air", "Polyethylene", "FR4 epoxy glass", "Stainless steel", "Carbon steel", "Tantalum",
          "Tungsten", "Gold", "Copper", "Titanium", "Plutonium"})
        EXPECT_TRUE(t.GetMateriauParNom(nom, nullptr)) << nom;
}

TEST_F(TableMateriauxTest, ClosestReferenceNameIsTheFewestEditsAwayIgnoringCase) {
    Ecrire(
        "Aluminium [Al]\n2.7 13000 1.\nAluminum oxide [Al2O3]\n3.97 13000 0.529 8000 0.471\n"
        "Lead [Pb]\n11.35 82000 1.\nSilicon [Si]\n2.33 14000 1.\nSilicon dioxide\n2.32 14000 0.467 8000 0.533\n"
        "Air\n0.0012 7000 0.755 8000 0.245\nWater [H2O]\n1.0 1000 0.112 8000 0.888\n# END");
    DocumentTest doc(dossier_);
    CTableMateriaux t(&doc);
    ASSERT_TRUE(t.charge);
    // The text is compared with both the name and the note in brackets, without regard to case.
    // "PB" is zero edits from the note of Lead, and "H20", with a zero, is one substitution from
    // "H2O".
    const std::pair<const char*, const char*> cas[] = {
        {"Aluminum", "Aluminium"},              // one insertion
        {"ALUMINIUM", "Aluminium"},             // case only
        {"Aluminium oxyde", "Aluminum oxide"},  // two edits, against six to "Aluminium"
        {"Leda", "Lead"},                       // two substitutions, against far longer names
        {"silicone", "Silicon"},
        {"Silicon dioxyde", "Silicon dioxide"},
        {"Al", "Aluminium"},  // the formula of its note, before "Air" one edit away
        {"si", "Silicon"},
        {"H20", "Water"},  // one edit from the formula
        {"PB", "Lead"},
        {"", "Aluminium"},  // two edits to "Al", "Pb" and "Si": the first of them
    };
    for (const auto& [texte, attendu] : cas) EXPECT_EQ(t.NomLePlusProche(texte), attendu) << texte;
    // With no records there is no closest name, and the result is empty.
    CTableMateriaux vide;
    EXPECT_EQ(vide.NomLePlusProche("Lead"), "");
}

TEST_F(TableMateriauxTest, MaterialsInUseMustComeFromTheReferenceSet) {
    Ecrire("Aluminium [Al]\n2.7 13000 1.\n# END");
    DocumentTest doc(dossier_);
    CTableMateriaux t(&doc);
    ASSERT_TRUE(t.charge);
    // The first name is in the reference but for its case, the second is not, and the third has
    // density 0 and passes without being there.
    const char* noms[] = {"ALUMINIUM", "Unobtainium", "Void"};
    for (int i = 0; i < 3; ++i) {
        CMateriau m = Materiau(noms[i], i == 2 ? 0.0 : 2.5, {{13, 1.0}});
        m.numero = i;
        ASSERT_TRUE(doc.liste.Ajouter(m));
    }
    // Builds the predicate that says which material numbers are in use. The list is captured by
    // value because the argument is gone by the time the predicate is called.
    const auto utilises = [](std::vector<int> numeros) {
        return [numeros](int n) {
            return std::find(numeros.begin(), numeros.end(), n) != numeros.end();
        };
    };
    EXPECT_TRUE(t.VerifierMateriauxUtilises(utilises({0, 2})));
    // Number 1, "Unobtainium", is enough to make the check fail.
    EXPECT_FALSE(t.VerifierMateriauxUtilises(utilises({0, 1})));
    CTableMateriaux nonCharge;
    // Without a loaded reference the check fails even when no material is in use.
    EXPECT_FALSE(nonCharge.VerifierMateriauxUtilises(utilises({})));
}
