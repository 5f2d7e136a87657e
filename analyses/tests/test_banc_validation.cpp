// The validation bench's text functions, its report name and archive, and the walk of the tests
// folder, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/validation/CTestsAutomatiques.h"
#include "app/tests/EnvironnementTest.h"
#include "platform/Fichiers.h"

namespace {

// In these member functions only the slash separates: "c:\d\e.ray" has no folder and keeps its
// backslashes in the name. The last dot starts the extension, so "a.b.RAY" splits into "a.b" and
// "RAY", with the letter case kept. A bare ".ray" has no extension, while "/a/.ray" has "ray" and
// still keeps ".ray" as its name.
TEST(BancTextes, PathFunctionsCutAtTheLastSeparator) {
    struct Cas {
        const char* entree;
        const char* extension;
        const char* nom;
        const char* dossier;
    } cas[] = {
        {"/boite.ray", "ray", "boite", ""},
        {"/sub/boite.ray", "ray", "boite", "/sub"},
        {".ray", "", ".ray", ""},
        {"/a/.ray", "ray", ".ray", "/a"},
        {"sans", "", "sans", ""},
        {"/x/a.b.RAY", "RAY", "a.b", "/x"},
        {"c:\\d\\e.ray", "ray", "c:\\d\\e", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entree);
        EXPECT_EQ(CTestsAutomatiques::GetExtension(c.entree), c.extension);
        EXPECT_EQ(CTestsAutomatiques::GetNomSansExtension(c.entree), c.nom);
        EXPECT_EQ(CTestsAutomatiques::GetDossier(c.entree), c.dossier);
    }
    // The free function also cuts at a backslash, unlike the member function of nearly the same
    // name checked above.
    EXPECT_EQ(NomSansExtension("c:\\tests\\a.b.ray"), "a.b");
    // Once a slash has cut off the file name, backslashes left in the folder part come back as
    // slashes.
    EXPECT_EQ(CTestsAutomatiques::GetDossier("/a\\b/c.ray"), "/a/b");
}

// Splitting drops empty pieces, so a text made only of separators gives an empty vector, not a
// vector of empty strings.
TEST(BancTextes, SplitComparisonAndDurationFollowTheirTables) {
    EXPECT_TRUE(DecouperChaine(";;", ";").empty());
    EXPECT_TRUE(DecouperChaine("", ";").empty());
    EXPECT_EQ(DecouperChaine(" 12  3 ", " "), (std::vector<std::string>{"12", "3"}));
    EXPECT_EQ(DecouperChaine("a;;b;", ";"), (std::vector<std::string>{"a", "b"}));

    // The third text names the columns, counted from 0, that must match exactly; the others may
    // differ by the relative tolerance. Against 5, 5.4 is 8 % away and passes at 0.1, while 5.6 is
    // 12 % away and fails. Exact columns compare as numbers: 1 equals 1.0 but not 1.001, and the
    // words x and y make no difference there.
    struct Cas {
        const char *a, *b, *exactes;
        double tolerance;
        bool attendu;
    } cas[] = {
        {"1 2 3", "1 2", "", 0.1, false},    {"0 5", "0 5.4", "", 0.1, true},
        {"0 5", "0 5.6", "", 0.1, false},    {"1 7", "1.0 7", "0", 0.1, true},
        {"1 7", "1.001 7", "0", 0.1, false}, {"0 0", "0 0", "", 0.1, true},
        {"1", "0", "", 0.1, false},          {"", "", "", 0.1, true},
        {"x 4", "y 4", "0", 0.0, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        EXPECT_EQ(ComparerLignes(c.a, c.b, c.exactes, c.tolerance), c.attendu);
    }

    // Leading blanks are skipped, and a word the function does not know counts as 1. That includes
    // "min": only "mn" gives 60.
    struct Duree {
        const char* texte;
        int facteur;
    } durees[] = {{"  mn", 60}, {"min", 1}, {"h", 3600}, {"", 1}, {"\ts", 1}, {"jours", 1}};
    for (const Duree& d : durees)
        EXPECT_EQ(FacteurDuree(d.texte), d.facteur) << '"' << d.texte << '"';
}

// Gives each test its own bench root with an empty AutoTests folder. The tests build
// CTestsAutomatiques from these settings and a fixed clock, so report names can be predicted.
class BancDossiers : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        reglages.racine = racine + "banc";
        validations = reglages.racine + "/Validations/";
        tests = validations + "AutoTests";
        ASSERT_TRUE(CreerDossiers(tests));
    }
    // std::tm counts months from 0 and years from 1900: 5 March 2015 is stored as month 2 and year
    // 115. The fields not set here stay 0.
    std::tm Date(int jour, int mois, int an, int heure, int minute) {
        std::tm t{};
        t.tm_mday = jour;
        t.tm_mon = mois - 1;
        t.tm_year = an - 1900;
        t.tm_hour = heure;
        t.tm_min = minute;
        return t;
    }
    ReglagesBanc reglages;
    std::string validations, tests;
};

TEST_F(BancDossiers, ReportNamesAreDatedNeverReusedAndOlderOnesArchived) {
    const std::tm t = Date(5, 3, 2015, 14, 7);
    EXPECT_EQ(CTestsAutomatiques::NomRapport(t), "AutoTestsLog_5.03.2015_14.07.txt");
    // The clock stands still, so the three runs below all want the same report name and the
    // collision is certain.
    const auto horloge = [&] { return t; };
    {
        // The block destroys this bench before the next one is built, as with two successive runs.
        CTestsAutomatiques banc(reglages, horloge);
        EXPECT_EQ(banc.Rapport().Chemin(), validations + "AutoTestsLog_5.03.2015_14.07.txt");
        banc.Rapport().Ecrire("premier");
    }
    // The second run archives the first report.
    {
        CTestsAutomatiques banc(reglages, horloge);
        banc.Rapport().Ecrire("second");
    }
    // Ecrire ends each line with CR-LF, hence the two bytes after the text.
    EXPECT_EQ(Contenu(validations + "ArchivesRapports/AutoTestsLog_5.03.2015_14.07.txt"),
              "premier\r\n");
    // A report that could not be archived (its name is taken there) stays, and the new one
    // gets a numbered name beside it.
    {
        CTestsAutomatiques banc(reglages, horloge);
        EXPECT_EQ(banc.Rapport().Chemin(), validations + "AutoTestsLog_5.03.2015_14.07_2.txt");
        banc.Rapport().Ecrire("troisieme");
        // The report is UTF-8 text: accented letters and the separator sign stay as they are.
        banc.Rapport().Ecrire(
            "\xC2\xA4\xC2\xA4 Lancement du calcul Monte Carlo direct sur le mod\xC3\xA8le : \xC3\xA9t\xC3\xA9");
    }
    // The second report is neither overwritten nor extended by the third run.
    EXPECT_EQ(Contenu(validations + "AutoTestsLog_5.03.2015_14.07.txt"), "second\r\n");
    EXPECT_EQ(
        Contenu(validations + "AutoTestsLog_5.03.2015_14.07_2.txt"),
        "troisieme\r\n\xC2\xA4\xC2\xA4 Lancement du calcul Monte Carlo direct sur le mod\xC3\xA8le : \xC3\xA9t\xC3\xA9\r\n");
}

TEST_F(BancDossiers, WalkListsModelsInByteOrderToFourteenLevels) {
    // ASSERT_TRUE needs a function returning void. A failure here leaves only the lambda, and the
    // test goes on.
    const auto poser = [&](const std::string& rel) { ASSERT_TRUE(Ecrire(tests + rel, "x")); };
    poser("/b.ray");
    poser("/a.ray");
    poser("/MAJ.RAY");
    poser("/.ray");
    poser("/notes.txt");
    poser("/sub/a.ray");
    poser("/sub/Z/c.ray");
    poser("/sub/\xC3\xA9t\xC3\xA9.ray");
    std::string profond14, profond15;
    // Builds "/p1/p2/.../p14". The model in the fourteenth folder must be listed, the one in the
    // folder below it must not.
    for (int i = 1; i <= 14; ++i) profond14 += "/p" + std::to_string(i);
    profond15 = profond14 + "/p15";
    poser(profond14 + "/d14.ray");
    poser(profond15 + "/d15.ray");

    CTestsAutomatiques banc(reglages, [&] { return Date(1, 1, 2020, 0, 0); });
    banc.CreerListeModeles();
    // Byte order puts "Z" (0x5A) before "a" (0x61), and the accented name, starting with 0xC3,
    // after both. MAJ.RAY, the nameless .ray and notes.txt are left out: the extension must be
    // "ray" in lower case, after a name.
    const std::vector<std::string> attendu = {
        "/a.ray",       "/b.ray",     profond14 + "/d14.ray",
        "/sub/Z/c.ray", "/sub/a.ray", "/sub/\xC3\xA9t\xC3\xA9.ray"};
    EXPECT_EQ(banc.Modeles(), attendu);
    // The same entry found twice is listed once.
    EXPECT_FALSE(banc.AjouterModele("/a.ray"));
    // The whole relative path identifies a model, so a second a.ray in another folder is accepted.
    EXPECT_TRUE(banc.AjouterModele("/autre/a.ray"));

    // The list file dates from CreerListeModeles: the model added by hand just above does not
    // appear in it.
    std::string liste = Contenu(validations + "listeDesFichiersAutoTests.dat");
    const std::string tete = tests + "\r\n\r\n";
    ASSERT_EQ(liste.substr(0, tete.size()), tete);
    // Each number is right-aligned on ten characters, followed by the folder and the name. At the
    // root the folder is empty, which leaves two spaces before "a.ray".
    EXPECT_EQ(liste.substr(tete.size()),
              "         1  a.ray\r\n"
              "         2  b.ray\r\n"
              "         3 " +
                  profond14 +
                  " d14.ray\r\n"
                  "         4 /sub/Z c.ray\r\n"
                  "         5 /sub a.ray\r\n"
                  "         6 /sub \xC3\xA9t\xC3\xA9.ray\r\n");
}

TEST_F(BancDossiers, RootComesFromTheEnvironmentThenTheStateFolder) {
    ::setenv("VOSTREL_RACINE_BANC", "/x/banc/", 1);
    ::setenv("VOSTREL_BANC_REDUIT", "1", 1);
    // The checks are EXPECT, not ASSERT, so that a failure still reaches the unsetenv calls below.
    ReglagesBanc r = ReglagesBanc::Lire();
    // The final slash of the variable is dropped, as paths are built by adding "/Validations/" to
    // the root.
    EXPECT_EQ(r.racine, "/x/banc");
    EXPECT_TRUE(r.reduit);
    // The reduced bench keeps 200 directions in all, against 200 by 200, or 40000, in the full
    // one.
    EXPECT_EQ(r.nTheta * r.nPhi, 200);
    EXPECT_EQ(r.attenteSecondes, 0);
    ::unsetenv("VOSTREL_RACINE_BANC");
    ::setenv("VOSTREL_BANC_REDUIT", "0", 1);
    // The value "0" turns the reduced bench off: the variable being set is not enough.
    r = ReglagesBanc::Lire();
    // Written into the user's state folder, the inputs taken from the installation.
    EXPECT_EQ(r.racine + "/", etat);
    EXPECT_EQ(r.entrees, installation + "Validations/");
    EXPECT_FALSE(r.reduit);
    EXPECT_EQ(r.nTheta, 200);
    EXPECT_EQ(r.nPhi, 200);
    ::unsetenv("VOSTREL_BANC_REDUIT");
    // A root given by the environment takes no inputs from the installation.
    ::setenv("VOSTREL_RACINE_BANC", "/x/banc", 1);
    EXPECT_TRUE(ReglagesBanc::Lire().entrees.empty());
    ::unsetenv("VOSTREL_RACINE_BANC");
}

TEST_F(BancDossiers, DefaultRootGetsTheMissingInputsOfTheInstallationAndKeepsItsOwn) {
    // Creates the parent folders first, so each file below can be given by its full path alone.
    const auto Ecrire = [](const std::string& chemin, const std::string& texte) {
        return CreerDossiers(DossierDe(chemin)) && EcrireFichierAtomique(chemin, texte);
    };
    const std::string source = installation + "Validations/";
    ASSERT_TRUE(Ecrire(source + "AutoTests/DoseElec.dat", "installe\n"));
    ASSERT_TRUE(Ecrire(source + "AutoTests/TestG4.ray", "modele"));
    ASSERT_TRUE(Ecrire(source + "ResultatsDeReference/mtc/a.dat", "reference"));
    ASSERT_TRUE(Ecrire(source + "AutoTestsLog_1.01.2020_00.00.txt", "ancien"));
    ReglagesBanc r = reglages;
    r.racine = racine + "etat/banc";
    r.entrees = source;
    const std::string cible = r.racine + "/Validations/";
    // The target already holds its own DoseElec.dat, with other text than the installed one, so an
    // overwrite would show.
    ASSERT_TRUE(Ecrire(cible + "AutoTests/DoseElec.dat", "modifie\n"));
    const auto horloge = [&] { return Date(1, 2, 2021, 3, 4); };
    {
        // The constructor does the copying: the files are checked below without any other step of
        // the bench being started.
        CTestsAutomatiques banc(r, horloge);
        EXPECT_EQ(banc.DossierTests(), cible + "AutoTests");
        EXPECT_EQ(banc.Rapport().Chemin(), cible + "AutoTestsLog_1.02.2021_03.04.txt");
        EXPECT_EQ(banc.NombreEchecs(), 0);
    }
    EXPECT_EQ(Contenu(cible + "AutoTests/DoseElec.dat"), "modifie\n");
    EXPECT_EQ(Contenu(cible + "AutoTests/TestG4.ray"), "modele");
    EXPECT_EQ(Contenu(cible + "ResultatsDeReference/mtc/a.dat"), "reference");
    // Only the inputs are taken: the installation's reports stay where they are.
    EXPECT_FALSE(FichierExiste(cible + "AutoTestsLog_1.01.2020_00.00.txt"));
    EXPECT_TRUE(FichierExiste(source + "AutoTestsLog_1.01.2020_00.00.txt"));
    // A second run copies nothing over what the first left.
    ASSERT_TRUE(Ecrire(cible + "AutoTests/TestG4.ray", "regenere"));
    {
        CTestsAutomatiques banc(r, horloge);
        EXPECT_EQ(banc.NombreEchecs(), 0);
    }
    EXPECT_EQ(Contenu(cible + "AutoTests/TestG4.ray"), "regenere");

    // An input that cannot be copied is a failure the report names.
    ASSERT_TRUE(CreerDossiers(source + "AutoTests/sous"));
    ASSERT_TRUE(Ecrire(source + "AutoTests/sous/x.dat", "x"));
    // A plain file takes the name of the folder that x.dat needs, so that copy must fail. The
    // other inputs are already in the target, which leaves exactly one failure.
    ASSERT_TRUE(EcrireFichierAtomique(cible + "AutoTests/sous", "pas un dossier"));
    std::string chemin;
    {
        CTestsAutomatiques banc(r, horloge);
        EXPECT_EQ(banc.NombreEchecs(), 1);
        chemin = banc.Rapport().Chemin();
    }
    // The report gives the full source path of the input, not only its name.
    EXPECT_NE(Contenu(chemin).find(source + "AutoTests/sous/x.dat"), std::string::npos)
        << Contenu(chemin);
}

}  // namespace
