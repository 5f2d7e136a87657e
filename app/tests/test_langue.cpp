// Choice and loading of the interface language.
#include "app/tests/EnvironnementTest.h"

#include "app/ChoixLangue.h"

#include <cstdint>
#include <functional>

namespace {

class LangueTest : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(variable);
            sauvegarde.emplace_back(variable, v ? v : "");
            ::unsetenv(variable);
        }
        for (const char* suffixe : {"FR", "ES", "RU"}) {
            const std::string nom = std::string("VostrelLang") + suffixe + ".lang";
            ASSERT_TRUE(Ecrire(installation + "Lang/" + nom, "3\t" + nom + "\n4\tVostrel\n"));
        }
    }
    void TearDown() override {
        for (const auto& [variable, valeur] : sauvegarde)
            if (!valeur.empty()) ::setenv(variable.c_str(), valeur.c_str(), 1);
        EnvironnementShell::TearDown();
    }
    std::vector<std::pair<std::string, std::string>> sauvegarde;
};

}  // namespace

TEST(ChoixLangue, SystemLanguageIdentifiersGiveTheirCode) {
    struct Cas {
        unsigned id;
        int code;
    };
    const Cas cas[] = {
        {0x040C, LANGUE_FRANCAIS}, {0x0C0C, LANGUE_FRANCAIS}, {0x180C, LANGUE_FRANCAIS},
        {0x0404, LANGUE_CHINOIS},  {0x1004, LANGUE_CHINOIS},  {0x0419, LANGUE_RUSSE},
        {0x0423, LANGUE_RUSSE},    {0x419C, LANGUE_RUSSE},    {0x0409, LANGUE_ANGLAIS},
        {0x0C0A, LANGUE_ANGLAIS},  {0x0407, LANGUE_ANGLAIS},  {0x1C0C, LANGUE_ANGLAIS},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CodeLangueDepuisIdentifiant(c.id), c.code) << std::hex << c.id;
}

TEST(ChoixLangue, LocaleNamesGiveWindowsIdentifiers) {
    struct Cas {
        const char* locale;
        unsigned id;
    };
    const Cas cas[] = {
        {"fr_CA.UTF-8", 0x0C0C},
        {"fr_FR", 0x040C},
        {"fr", 0x040C},
        {"zh_TW.Big5", 0x0404},
        {"zh_CN.UTF-8", 0x0804},
        {"ru", 0x0419},
        {"be_BY.UTF-8@latin", 0x0423},
        {"es_ES.UTF-8", 0x0C0A},
        {"C", 0x0409},
        {"POSIX", 0x0409},
        {"C.UTF-8", 0x0409},
        {"xx_YY", 0x0409},
    };
    for (const Cas& c : cas) EXPECT_EQ(IdentifiantLangueLocale(c.locale), c.id) << c.locale;
}

TEST(ChoixLangue, StoredChoiceWinsUnlessItIsNoLanguage) {
    EXPECT_EQ(DeciderCodeLangue(true, LANGUE_ESPAGNOL, 0x0C0C), LANGUE_ESPAGNOL);
    EXPECT_EQ(DeciderCodeLangue(false, 0, 0x0C0C), LANGUE_FRANCAIS);
    EXPECT_EQ(DeciderCodeLangue(true, 42, 0x0419), LANGUE_RUSSE);
    EXPECT_EQ(DeciderCodeLangue(false, 0, 0x0C0A), LANGUE_ANGLAIS);  // Spanish only when stored
}

TEST_F(LangueTest, StoredSpanishLoadsTheSpanishFile) {
    const int32_t espagnol = LANGUE_ESPAGNOL;
    ASSERT_TRUE(RegistreEcrireOctets(cleRegistreApplication, "LanguageUI", &espagnol, 4));
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(ChoisirLangueInterface(), LANGUE_ESPAGNOL);
    EXPECT_EQ(LangueInterface, LANGUE_ESPAGNOL);
    EXPECT_EQ(NomDe(FichierLangueCharge()), "VostrelLangES.lang");
}

TEST_F(LangueTest, WithoutStoredChoiceTheSystemLanguageIsUsedAndStored) {
    ::setenv("LANG", "fr_CA.UTF-8", 1);
    EXPECT_EQ(ChoisirLangueInterface(), LANGUE_FRANCAIS);
    EXPECT_EQ(NomDe(FichierLangueCharge()), "VostrelLangFR.lang");
    int32_t stocke = 0;
    ASSERT_TRUE(RegistreLireInt32(cleRegistreApplication, "LanguageUI", stocke));
    EXPECT_EQ(stocke, LANGUE_FRANCAIS);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(LangueTest, FileCarryingAnotherLanguagesNameFailsItsCheck) {
    ASSERT_TRUE(Ecrire(installation + "Lang/VostrelLangRU.lang", "3\tVostrelLangFR.lang\n"));
    EXPECT_FALSE(ChargerDllLangue(LANGUE_RUSSE));
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0], "Resource DLL " + installation +
                             "Lang/VostrelLangRU.lang is corrupted.\n"
                             "Vostrel is not able to load language capabilities.\n\n"
                             "Please contact us for more information !");
}

TEST_F(LangueTest, MissingFileIsReportedWithItsPath) {
    EXPECT_FALSE(ChargerDllLangue(LANGUE_CHINOIS));
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0], "Vostrel is not able to load resource DLL:\n\n" + installation +
                             "Lang/VostrelLangCN.lang\n\nPlease contact us for more information !");
}

TEST_F(LangueTest, CodeBelowEnglishMeansTheCurrentLanguage) {
    LangueInterface = LANGUE_FRANCAIS;
    EXPECT_TRUE(ChargerDllLangue(-1));
    EXPECT_EQ(NomDe(FichierLangueCharge()), "VostrelLangFR.lang");
    EXPECT_TRUE(ChargerDllLangue(123456789));  // any other code: English
    EXPECT_EQ(Texte(3), "VostrelLangEN.lang");
}

TEST_F(LangueTest, UnloadableChoiceFallsBackToEnglishOnceAndStoresNothing) {
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        std::string fichier;
    };
    const std::vector<Cas> cas = {
        {"system language without its file",
         [this] {
             SupprimerFichier(installation + "Lang/VostrelLangFR.lang");
             ::setenv("LANG", "fr_FR.UTF-8", 1);
         },
         "VostrelLangFR.lang"},
        {"stored choice whose file fails its check",
         [this] {
             const int32_t russe = LANGUE_RUSSE;
             ASSERT_TRUE(RegistreEcrireOctets(cleRegistreApplication, "LanguageUI", &russe, 4));
             ASSERT_TRUE(
                 Ecrire(installation + "Lang/VostrelLangRU.lang", "3\tVostrelLangFR.lang\n"));
         },
         "VostrelLangRU.lang"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        RegistreSupprimerValeur(cleRegistreApplication, "LanguageUI");
        FileReponsesTest::Vider();
        c.preparer();
        std::vector<uint8_t> avant;
        const bool stockeAvant = RegistreLireOctets(cleRegistreApplication, "LanguageUI", avant);
        EXPECT_EQ(ChoisirLangueInterface(), LANGUE_ANGLAIS);
        EXPECT_EQ(LangueInterface, LANGUE_ANGLAIS);
        EXPECT_TRUE(LangueDeRepli());
        // English texts are loaded, whole.
        EXPECT_EQ(Texte(3), "VostrelLangEN.lang");
        EXPECT_FALSE(Texte(34831).empty());
        const auto textes = FileReponsesTest::TextesMontres();
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_NE(textes[0].find(installation + "Lang/" + c.fichier), std::string::npos)
            << textes[0];
        EXPECT_NE(textes[0].find("English"), std::string::npos) << textes[0];
        // What was stored before is still all there is.
        std::vector<uint8_t> apres;
        EXPECT_EQ(RegistreLireOctets(cleRegistreApplication, "LanguageUI", apres), stockeAvant);
        EXPECT_EQ(apres, avant);
        ::unsetenv("LANG");
    }
}
