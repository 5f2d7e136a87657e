/*
 * Checks the loading of numbered texts from language files and their lookup by number. The loaded
 * table belongs to the whole process, so each test that looks up a text first loads the file it
 * needs. Lookup has two forms: ChargerTexte reports success and fills a string, while Texte
 * returns the text itself and writes a message when there is none. The last test reloads the table
 * while another thread reads it.
 */
#include "platform/Ressources.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

const std::string ESSAI = std::string(VOSTREL_TEST_DATA) + "/Essai.lang";

TEST(Ressources, LanguageFileNames) {
    struct Cas {
        int code;
        const char* nom;
    } cas[] = {
        {LANGUE_ANGLAIS, "VostrelLangEN.lang"},  {LANGUE_FRANCAIS, "VostrelLangFR.lang"},
        {LANGUE_RUSSE, "VostrelLangRU.lang"},    {LANGUE_CHINOIS, "VostrelLangCN.lang"},
        {LANGUE_ESPAGNOL, "VostrelLangES.lang"}, {-1, "VostrelLangEN.lang"},
        {1389843, "VostrelLangEN.lang"},
    };
    // The last two codes, -1 and 1389843, must give the English file name instead of an error or
    // an empty name.
    for (const Cas& c : cas) EXPECT_EQ(NomFichierLangue(c.code), c.nom) << c.code;
}

TEST(Ressources, EscapesCommentsAndMalformedLines) {
    ASSERT_TRUE(ChargerLangue(ESSAI));
    EXPECT_EQ(FichierLangueCharge(), ESSAI);
    struct Cas {
        unsigned numero;
        const char* texte;
    } cas[] = {
        {3, "VostrelLangXX.lang"},
        {10, "Line one\nLine two\tTabbed \\n kept"},  // CR before the line end dropped
        {11, ""},
        {12, "Trailing backslash \\"},
        {15, "Second"},                 // the later definition wins
        {16, "\xC3\xA9t\xC3\xA9 \\q"},  // unknown escape kept as written
    };
    for (const Cas& c : cas) {
        // The preset content separates two cases: text 11 exists but is empty, so "avant" is
        // overwritten, while an absent number leaves it in place.
        std::string s = "avant";
        EXPECT_TRUE(ChargerTexte(c.numero, s)) << c.numero;
        EXPECT_EQ(s, c.texte) << c.numero;
    }
    for (unsigned absent : {13u, 14u, 0u, 99999u}) {
        std::string s = "avant";
        EXPECT_FALSE(ChargerTexte(absent, s)) << absent;
        EXPECT_EQ(s, "avant");
    }
}

TEST(Ressources, MissingTextIsEmptyAndReportedOnce) {
    ASSERT_TRUE(ChargerLangue(ESSAI));
    // Capture starts after the load, so the load's own messages about bad lines stay out of the
    // comparison.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Texte(777), "");
    EXPECT_EQ(Texte(777), "");
    // A text that exists adds no message, so the captured output is exactly one line for the two
    // lookups of 777.
    EXPECT_EQ(Texte(4), "Vostrel");
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(erreurs, "language text 777 is missing\n");
}

TEST(Ressources, FailedLoadKeepsTheCurrentTable) {
    ASSERT_TRUE(ChargerLangue(ESSAI));
    EXPECT_FALSE(ChargerLangue(ESSAI + ".absent"));
    EXPECT_EQ(Texte(4), "Vostrel");
    // Clears both the table and the recorded file name; number 4, found just before, is then
    // absent.
    ViderLangue();
    EXPECT_EQ(FichierLangueCharge(), "");
    std::string s;
    EXPECT_FALSE(ChargerTexte(4, s));
}

TEST(Ressources, LoadsByCodeFromTheInstallationFolder) {
    const std::string d = DossierTestFrais("installation");
    ASSERT_TRUE(CreerDossiers(d + "Lang"));
    // A line is the number, a tab, then the text. French is the only file in this folder, so
    // loading Russian below has to fail.
    ASSERT_TRUE(EcrireFichierAtomique(d + "Lang/VostrelLangFR.lang", std::string("5\tBonjour\n")));
    setenv("VOSTREL_INSTALL_DIR", d.c_str(), 1);
    EXPECT_TRUE(ChargerLangueCode(LANGUE_FRANCAIS));
    EXPECT_EQ(Texte(5), "Bonjour");
    EXPECT_FALSE(ChargerLangueCode(LANGUE_RUSSE));
    // The variable would otherwise stay set for later tests in the same process.
    unsetenv("VOSTREL_INSTALL_DIR");
}

TEST(Ressources, TheEnglishFileOfTheInstallationLoads) {
    const std::string anglais = std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang";
    // Here capture must start before the load, because bad lines are reported while the file is
    // read.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ChargerLangue(anglais));
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(erreurs, "") << "malformed or repeated lines in the English language file";
    EXPECT_EQ(Texte(4), "Vostrel");
}

TEST(Ressources, ReadsWhileAnotherThreadReloads) {
    const std::string fichier = DossierTestFrais("langue") + "L.lang";
    ASSERT_TRUE(EcrireFichierAtomique(fichier, std::string("4\tVostrel\n")));
    ASSERT_TRUE(ChargerLangue(fichier));
    std::atomic<bool> fin{false};
    std::atomic<int> fautes{0};
    std::thread lecteur([&] {
        while (!fin) {
            std::string s;
            // Old and new tables hold the same text, so the reader may meet either one. An emptied
            // or half-filled table during a reload would count as a fault.
            if (!ChargerTexte(4, s) || s != "Vostrel") ++fautes;
        }
    });
    for (int i = 0; i < 50; ++i) ChargerLangue(fichier);
    // Ends the reader's loop; the fault count is read only after the join.
    fin = true;
    lecteur.join();
    EXPECT_EQ(fautes, 0);
}

}  // namespace
