#include "foundation/CFichAsc.h"
#include "foundation/tests/DossierTest.h"

#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A fresh folder per test below the build's test folder.
class FichAscTest : public ::testing::Test {
protected:
    void SetUp() override { dossier_ = CreerDossierTest("fichasc"); }
    void TearDown() override { SupprimerArborescence(dossier_); }

    std::string Chemin(const std::string& nom) const { return dossier_ + "/" + nom; }

    std::string Ecrire(const std::string& nom, const std::string& contenu) const {
        const std::string chemin = Chemin(nom);
        EXPECT_TRUE(EcrireFichierAtomique(chemin, contenu));
        return chemin;
    }

    static std::string Contenu(const std::string& chemin) {
        std::string c;
        EXPECT_TRUE(LireFichier(chemin, c));
        return c;
    }

    std::string dossier_;
};

}  // namespace

TEST_F(FichAscTest, HeaderHasTheThreeLinesWithCrLf) {
    CFichAsc f(Chemin("entete.txt"));
    ASSERT_TRUE(f.OuvrirEcriture(false));
    std::tm date{};
    date.tm_year = 2026 - 1900;
    date.tm_mon = 11;
    date.tm_mday = 14;
    date.tm_hour = 6;
    date.tm_min = 40;
    date.tm_sec = 5;
    f.EnTete("Spectre", date);
    f.Separateur("-");
    ASSERT_TRUE(f.Fermer());
    const std::string egal = "#" + std::string(120, '=') + "\r\n";
    EXPECT_EQ(Contenu(f.Nom()), egal + "# Vostrel 3.4.4.0 -  Spectre \t2026-12-14    06:40:05\r\n" +
                                    egal + "#" + std::string(60, '-') + "\r\n");
}

TEST_F(FichAscTest, WrittenLineFeedsBecomeCrLfAndReadBackAsLineFeeds) {
    CFichAsc f(Chemin("crlf.txt"));
    ASSERT_TRUE(f.OuvrirEcriture(false));
    std::fprintf(f.fichier, "%d\n%s\n", 12, "deux");
    ASSERT_TRUE(f.Fermer());
    EXPECT_EQ(Contenu(f.Nom()), "12\r\ndeux\r\n");

    ASSERT_TRUE(f.OuvrirLecture(false));
    std::string ligne;
    EXPECT_EQ(f.LireLigne(ligne, 1024), 3);
    EXPECT_EQ(ligne, "12\n");
    EXPECT_EQ(f.LireLigne(ligne, 1024), 5);
    EXPECT_EQ(ligne, "deux\n");
    EXPECT_EQ(f.LireLigne(ligne, 1024), 0);
    EXPECT_EQ(ligne, "");
    EXPECT_TRUE(f.Fermer());

    // Appending keeps what is there.
    ASSERT_TRUE(f.OuvrirEcriturePlus(false));
    std::fputs("trois\n", f.fichier);
    EXPECT_TRUE(f.Fermer());
    EXPECT_EQ(Contenu(f.Nom()), "12\r\ndeux\r\ntrois\r\n");
}

TEST_F(FichAscTest, RewrittenFileKeepsItsPreviousContentUntilClosed) {
    const std::string chemin = Ecrire("resultat.dat", "ancien\r\n");
    {
        CFichAsc f(chemin);
        ASSERT_TRUE(f.OuvrirEcriture(false));
        std::fputs("nouveau\n", f.fichier);
        std::fflush(f.fichier);
        EXPECT_EQ(Contenu(chemin), "ancien\r\n");
        ASSERT_TRUE(f.Fermer());
        EXPECT_EQ(Contenu(chemin), "nouveau\r\n");
        // A file left open is put in place when the object goes.
        ASSERT_TRUE(f.OuvrirEcriture(false));
        std::fputs("final\n", f.fichier);
    }
    EXPECT_EQ(Contenu(chemin), "final\r\n");
    EXPECT_EQ(ListerDossier(dossier_), (std::vector<std::string>{"resultat.dat"}));
}

TEST_F(FichAscTest, UsefulLinesSkipCommentsAndEmptyLines) {
    CFichAsc f(Ecrire("utile.txt", "# titre\r\n\r\n!note\r\nx 1\r\n"));
    ASSERT_TRUE(f.OuvrirLecture(false));
    std::string ligne;
    EXPECT_EQ(f.LireLigneUtile(ligne, "#!"), 1);
    EXPECT_EQ(ligne, "x 1\n");
    EXPECT_EQ(f.LireLigneUtile(ligne, "#!"), -1);
    f.Fermer();
    // With no comment characters the first line is taken.
    ASSERT_TRUE(f.OuvrirLecture(false));
    EXPECT_EQ(f.LireLigneUtile(ligne, ""), 1);
    EXPECT_EQ(ligne, "# titre\n");
    f.Fermer();
    CFichAsc ferme;
    EXPECT_EQ(ferme.LireLigneUtile(ligne, "#"), 0);
}

TEST_F(FichAscTest, LastLineWithoutLineEndIsDelivered) {
    CFichAsc f(Ecrire("fin.txt", "a\nderniere"));
    ASSERT_TRUE(f.OuvrirLecture(false));
    std::string ligne;
    EXPECT_EQ(f.LireLigneUtile(ligne, "#"), 1);
    EXPECT_EQ(ligne, "a\n");
    EXPECT_EQ(f.LireLigneUtile(ligne, "#"), 1);
    EXPECT_EQ(ligne, "derniere\n");
    EXPECT_EQ(f.LireLigneUtile(ligne, "#"), -1);
    EXPECT_EQ(f.NbLigne(), 2);
    // The narrow reader delivers it without a line feed.
    EXPECT_EQ(f.LireLigne(ligne, 1024), 2);
    EXPECT_EQ(f.LireLigne(ligne, 1024), 8);
    EXPECT_EQ(ligne, "derniere");
    f.Fermer();
}

TEST_F(FichAscTest, LongLineComesInPiecesWithoutLosingBytes) {
    std::string longue;
    for (int i = 0; i < 1500; ++i) longue += static_cast<char>('a' + i % 26);
    CFichAsc f(Ecrire("longue.txt", longue + "\nfin\n"));
    ASSERT_TRUE(f.OuvrirLecture(false));
    std::string ligne, relu;
    EXPECT_EQ(f.LireLigneUtile(ligne, "#"), 1);
    EXPECT_EQ(ligne.size(), 1024u);  // 1023 bytes and the line feed that ends the piece
    relu += ligne.substr(0, ligne.size() - 1);
    EXPECT_EQ(f.LireLigneUtile(ligne, "#"), 1);
    relu += ligne.substr(0, ligne.size() - 1);
    EXPECT_EQ(relu, longue);
    EXPECT_EQ(f.LireLigneUtile(ligne, "#"), 1);
    EXPECT_EQ(ligne, "fin\n");
    EXPECT_EQ(f.NbLigne(), 3);
    f.Fermer();
}

TEST_F(FichAscTest, ColumnReaderAppliesCommentRulesAndChecks) {
    const std::string donnees =
        "   # blanks then a comment\n"
        "cobalt 60\n"
        "% percent\n"
        "!bang\n"
        "\n"
        "1\t10\n"
        "  2   20  \n"
        "3 30\n";
    struct Cas {
        const char* nom;
        std::string contenu;
        int colonne;
        bool sansVerification;
        bool resultat;
        std::vector<double> valeurs;
    };
    const Cas cas[] = {
        {"column 1", donnees, 1, false, true, {1, 2, 3}},
        {"column 2", donnees, 2, false, true, {10, 20, 30}},
        {"not increasing", "1 10\n2 20\n3 15\n", 2, false, false, {10, 20, 15}},
        {"capital C is data", "Cobalt 1\n", 1, false, false, {0}},
        {"non-positive", "0\n1\n", 1, false, false, {0}},
        {"unchecked", "3 5\n1\n2 x\n", 2, true, true, {5, 0, 0}},
        {"column 6", "1 2 3 4 5 6\n", 6, false, false, {}},
    };
    for (const Cas& c : cas) {
        CFichAsc f(Ecrire("colonne.txt", c.contenu));
        ASSERT_TRUE(f.OuvrirLecture(false));
        std::vector<double> valeurs;
        EXPECT_EQ(f.LireColonneDouble(valeurs, c.colonne, c.sansVerification), c.resultat) << c.nom;
        EXPECT_EQ(valeurs, c.valeurs) << c.nom;
        f.Fermer();
    }
    // Values are appended, and a second read starts again at the top of the file.
    CFichAsc f(Ecrire("colonne.txt", donnees));
    ASSERT_TRUE(f.OuvrirLecture(false));
    std::vector<double> valeurs = {-1};
    EXPECT_TRUE(f.LireColonneDouble(valeurs, 1, false));
    EXPECT_TRUE(f.LireColonneDouble(valeurs, 2, false));
    EXPECT_EQ(valeurs, (std::vector<double>{-1, 1, 2, 3, 10, 20, 30}));
    f.Fermer();
}

// The temporary replaces the target only when the writing completed and the close succeeded.
TEST_F(FichAscTest, UnfinishedOrFailedWritingKeepsThePreviousFile) {
    const std::string chemin = Ecrire("resultat.dat", "ancien\r\n");
    // An exception leaves the writer before it closes: nothing replaces the file.
    try {
        CFichAsc f(chemin);
        ASSERT_TRUE(f.OuvrirEcriture(false));
        std::fputs("moitie\n", f.fichier);
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(Contenu(chemin), "ancien\r\n");
    EXPECT_EQ(ListerDossier(dossier_), (std::vector<std::string>{"resultat.dat"}));

    // A writer opened while an exception is being handled still puts its file in place.
    try {
        throw std::runtime_error("earlier");
    } catch (const std::runtime_error&) {
        CFichAsc f(Chemin("pendant.dat"));
        ASSERT_TRUE(f.OuvrirEcriture(false));
        std::fputs("ok\n", f.fichier);
    }
    EXPECT_EQ(Contenu(Chemin("pendant.dat")), "ok\r\n");
    SupprimerFichier(Chemin("pendant.dat"));

    // A write that fails on the way (the file-size limit here): the close says so.
    {
        CFichAsc f(chemin);
        ASSERT_TRUE(f.OuvrirEcriture(false));
        rlimit ancienne{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
        const auto signalPrecedent = std::signal(SIGXFSZ, SIG_IGN);
        rlimit petite = ancienne;
        petite.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
        const std::string bloc(1000, 'x');
        for (int i = 0; i < 20; ++i) std::fputs(bloc.c_str(), f.fichier);
        std::fflush(f.fichier);
        setrlimit(RLIMIT_FSIZE, &ancienne);
        std::signal(SIGXFSZ, signalPrecedent);
        std::fputs("fin\n", f.fichier);  // later writes succeed again: the error stays
        EXPECT_FALSE(f.Fermer());
    }
    EXPECT_EQ(Contenu(chemin), "ancien\r\n");
    EXPECT_EQ(ListerDossier(dossier_), (std::vector<std::string>{"resultat.dat"}));

    // Given up on purpose.
    CFichAsc f(chemin);
    ASSERT_TRUE(f.OuvrirEcriture(false));
    std::fputs("abandon\n", f.fichier);
    f.Abandonner();
    EXPECT_EQ(f.fichier, nullptr);
    EXPECT_FALSE(f.Fermer());
    EXPECT_EQ(Contenu(chemin), "ancien\r\n");
    EXPECT_EQ(ListerDossier(dossier_), (std::vector<std::string>{"resultat.dat"}));
}

TEST_F(FichAscTest, CloseAnswersSuccessOnlyForAnOpenStream) {
    CFichAsc vide;
    EXPECT_FALSE(vide.Fermer());
    CFichAsc f(Chemin("ferme.txt"));
    ASSERT_TRUE(f.OuvrirEcriture(false));
    EXPECT_TRUE(f.Fermer());
    EXPECT_EQ(f.fichier, nullptr);
    EXPECT_FALSE(f.Fermer());
    // A copy takes the name, not the stream.
    ASSERT_TRUE(f.OuvrirLecture(false));
    CFichAsc copie(f);
    EXPECT_EQ(copie.Nom(), f.Nom());
    EXPECT_EQ(copie.fichier, nullptr);
    EXPECT_TRUE(f.Fermer());
}

TEST_F(FichAscTest, OpenFailureShowsTheMessageWhenAsked) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    FileReponsesTest::Vider();
    const std::string absent = Chemin("absent/fichier.dat");
    CFichAsc f(absent);
    EXPECT_FALSE(f.OuvrirLecture(false));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_FALSE(f.OuvrirLecture(true));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(34005) + " " + absent);
    EXPECT_FALSE(Texte(34005).empty());
    CFichAsc sansNom;
    EXPECT_FALSE(sansNom.OuvrirEcriture(false));
    FileReponsesTest::Vider();
}

// A text reader given a pipe without a writer, a device that never ends or a folder gets a
// refusal at the open, naming the file and what it is, instead of waiting or reading for ever.
TEST_F(FichAscTest, ReadingRefusesPipesDevicesAndFoldersAtTheOpen) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    ASSERT_EQ(mkfifo(Chemin("tube.txt").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", Chemin("zero.txt").c_str()), 0);
    ASSERT_TRUE(CreerDossiers(Chemin("dossier.txt")));
    const std::pair<std::string, unsigned> cas[] = {{Chemin("tube.txt"), 64743},
                                                    {Chemin("zero.txt"), 64742},
                                                    {"/dev/zero", 64742},
                                                    {Chemin("dossier.txt"), 64741}};
    for (const auto& [chemin, texte] : cas) {
        SCOPED_TRACE(chemin);
        FileReponsesTest::Vider();
        CFichAsc f(chemin);
        EXPECT_FALSE(f.OuvrirLecture(true));
        EXPECT_EQ(f.fichier, nullptr);
        std::string attendu = Texte(texte);
        attendu.replace(attendu.find("%s"), 2, chemin);
        EXPECT_EQ(f.ErreurOuverture(), attendu);
        EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{attendu});
        errno = 0;
        EXPECT_EQ(OuvrirFluxTexte(chemin, "r"), nullptr);
        EXPECT_NE(errno, 0);
    }
    // A regular file still opens and reads.
    CFichAsc texte(Ecrire("texte.txt", "ligne\n"));
    EXPECT_TRUE(texte.OuvrirLecture(false));
    EXPECT_TRUE(texte.ErreurOuverture().empty());
    std::string ligne;
    EXPECT_EQ(texte.LireLigne(ligne, 100), 6);
    EXPECT_TRUE(texte.Fermer());
    FileReponsesTest::Vider();
}

TEST_F(FichAscTest, WriteAndOpenTests) {
    const std::string chemin = Ecrire("test.out", "contenu");
    EXPECT_TRUE(CFichAsc::TesterOuverture(chemin));
    EXPECT_TRUE(CFichAsc::TesterEcriture(chemin));
    EXPECT_EQ(Contenu(chemin), "");
    EXPECT_FALSE(CFichAsc::TesterEcriture(""));
    EXPECT_FALSE(CFichAsc::TesterOuverture(""));
    EXPECT_FALSE(CFichAsc::TesterOuverture(Chemin("absent")));
    EXPECT_FALSE(CFichAsc::TesterEcriture(Chemin("absent/x")));
}

TEST_F(FichAscTest, TextReadersDecodeLatin1AndUtf8) {
    CFichAsc latin(Ecrire("latin.txt", "caf\xE9\r\n"));
    ASSERT_TRUE(latin.OuvrirLecture(false));
    std::string texte;
    EXPECT_EQ(latin.LireLigneTexte(texte, 1024), 5);
    EXPECT_EQ(texte, "caf\xC3\xA9\n");
    latin.Fermer();

    CFichAsc utf8(Ecrire("utf8.txt",
                         "\xEF\xBB\xBF"
                         "\xC3\xA9t\xC3\xA9\r\nz"));
    ASSERT_TRUE(utf8.OuvrirLecture(false, CFichAsc::Encodage::Utf8));
    EXPECT_EQ(utf8.LireLigneTexte(texte, 1024), 4);
    EXPECT_EQ(texte, "\xC3\xA9t\xC3\xA9\n");
    EXPECT_EQ(utf8.LireLigneTexte(texte, 3), 1);
    EXPECT_EQ(texte, "z");
    EXPECT_EQ(utf8.LireLigneTexte(texte, 3), 0);
    utf8.Fermer();

    // Writing a UTF-8 text into a file opened as 8-bit narrows it.
    CFichAsc sortie(Chemin("sortie.txt"));
    ASSERT_TRUE(sortie.OuvrirEcriture(false, CFichAsc::Encodage::Latin1));
    EXPECT_TRUE(sortie.EcrireTexte("\xC3\xA9\n"));
    sortie.Fermer();
    EXPECT_EQ(Contenu(sortie.Nom()), "\xE9\r\n");
}

// Each file is read in the encoding it holds: well-formed UTF-8 as UTF-8, anything else as
// Latin-1, with CR-LF or LF line ends, whether the line comes through the character reader or
// the useful-line reader.
TEST_F(FichAscTest, ReadersDetectTheEncodingOfEachFile) {
    struct Cas {
        const char* nom;
        std::string octets;
        CFichAsc::Encodage attendu;
        std::string ligne1, ligne2;  // UTF-8 texts read after the comment lines
        std::string commentaires;    // their UTF-8 text
    };
    const std::string texte1 = "\xC3\xA9t\xC3\xA9 2 \xC2\xB5m\n",
                      texte2 = "90\xC2\xB0 g/cm\xC2\xB2\n";
    // Comment lines longer than one read block of the detection (65536 bytes).
    std::string ascii;
    for (int i = 0; i < 6000; ++i) ascii += "# aaaaaaaaa\n";
    // Comment lines ending one byte before the block's end, then a two-byte character across it.
    std::string coupe;
    for (int i = 0; i < 5461; ++i) coupe += "# aaaaaaaaa\n";
    coupe += "# a";
    const Cas cas[] = {
        {"utf8-crlf", "\xC3\xA9t\xC3\xA9 2 \xC2\xB5m\r\n90\xC2\xB0 g/cm\xC2\xB2\r\n",
         CFichAsc::Encodage::Utf8, texte1, texte2, ""},
        {"utf8-lf", "\xC3\xA9t\xC3\xA9 2 \xC2\xB5m\n90\xC2\xB0 g/cm\xC2\xB2\n",
         CFichAsc::Encodage::Utf8, texte1, texte2, ""},
        {"latin1-crlf", "\xE9t\xE9 2 \xB5m\r\n90\xB0 g/cm\xB2\r\n", CFichAsc::Encodage::Latin1,
         texte1, texte2, ""},
        {"latin1-lf", "\xE9t\xE9 2 \xB5m\n90\xB0 g/cm\xB2", CFichAsc::Encodage::Latin1, texte1,
         texte2, ""},
        {"ascii", "a b\r\nc\n", CFichAsc::Encodage::Utf8, "a b\n", "c\n", ""},
        // "\xC3" then a blank: not UTF-8, so the whole file is Latin-1.
        {"mixte", "\xC3\xA9\n\xC3 \n", CFichAsc::Encodage::Latin1, "\xC3\x83\xC2\xA9\n",
         "\xC3\x83 \n", ""},
        // A Latin-1 character only after more than one block of ASCII.
        {"tard", ascii + "z\n\xE9\n", CFichAsc::Encodage::Latin1, "z\n", "\xC3\xA9\n", ascii},
        // A sequence cut by the read block boundary is still well-formed.
        {"coupe", coupe + "\xC2\xB0\nz\n\xC3\xA9\n", CFichAsc::Encodage::Utf8, "z\n", "\xC3\xA9\n",
         coupe + "\xC2\xB0\n"},
        // A last sequence left unfinished by the end of the file.
        {"fin-coupee", "ab\n\xE2\x82", CFichAsc::Encodage::Latin1, "ab\n", "\xC3\xA2\xC2\x82\n",
         ""},
        {"vide", "", CFichAsc::Encodage::Utf8, "", "", ""},
    };
    for (const Cas& c : cas) {
        const std::string chemin = Ecrire(std::string(c.nom) + ".txt", c.octets);
        CFichAsc utile(chemin);
        ASSERT_TRUE(utile.OuvrirLecture(false)) << c.nom;
        EXPECT_EQ(utile.GetEncodage(), c.attendu) << c.nom;
        std::string ligne;
        if (!c.ligne1.empty()) {
            EXPECT_EQ(utile.LireLigneUtile(ligne, "#"), 1) << c.nom;
            EXPECT_EQ(ligne, c.ligne1) << c.nom;
            EXPECT_EQ(utile.LireLigneUtile(ligne, "#"), 1) << c.nom;
            EXPECT_EQ(ligne, c.ligne2) << c.nom;
        }
        EXPECT_EQ(utile.LireLigneUtile(ligne, "#"), -1) << c.nom;
        utile.Fermer();

        // The character reader gives the same text (a last line without its line end as it is).
        CFichAsc caracteres(chemin);
        ASSERT_TRUE(caracteres.OuvrirLecture(false)) << c.nom;
        std::string tout, morceau;
        while (caracteres.LireLigneTexte(morceau, 1 << 20) > 0) tout += morceau;
        std::string attendu = c.commentaires + c.ligne1 + c.ligne2;
        if (!c.octets.empty() && c.octets.back() != '\n') attendu.pop_back();
        EXPECT_EQ(tout, attendu) << c.nom;
    }
}

// The encoding is looked for when a text is first read: bytes read before are not lost and the
// stream goes on from where it was.
TEST_F(FichAscTest, EncodingFoundAfterBytesWereReadKeepsThePosition) {
    CFichAsc f(Ecrire("latin1.txt", "\xE9t\xE9\r\n90\xB0\r\n\xB5m\r\n"));
    ASSERT_TRUE(f.OuvrirLecture(false));
    std::string octets, ligne;
    EXPECT_EQ(f.LireLigne(octets, 1024), 4);
    EXPECT_EQ(octets, "\xE9t\xE9\n");
    EXPECT_EQ(f.LireLigneUtile(ligne, ""), 1);
    EXPECT_EQ(ligne, "90\xC2\xB0\n");
    EXPECT_EQ(f.GetEncodage(), CFichAsc::Encodage::Latin1);
    EXPECT_EQ(f.LireLigneTexte(ligne, 1024), 3);
    EXPECT_EQ(ligne, "\xC2\xB5m\n");
}

// The program's own files are written in UTF-8; appending keeps the encoding of a file already
// there, so an older Latin-1 file does not become a mixture.
TEST_F(FichAscTest, WritersUseUtf8AndAppendingKeepsTheFileEncoding) {
    CFichAsc neuf(Chemin("neuf.txt"));
    ASSERT_TRUE(neuf.OuvrirEcriture(false));
    neuf.EnTete("Essai \xC2\xB5");
    EXPECT_TRUE(neuf.EcrireTexte("90\xC2\xB0 \xC3\xA9\n"));
    ASSERT_TRUE(neuf.Fermer());
    const std::string contenu = Contenu(neuf.Nom());
    EXPECT_NE(contenu.find("Essai \xC2\xB5 \t"), std::string::npos) << contenu;
    const std::string fin = "\r\n90\xC2\xB0 \xC3\xA9\r\n";
    ASSERT_GT(contenu.size(), fin.size());
    EXPECT_EQ(contenu.substr(contenu.size() - fin.size()), fin);

    struct Cas {
        const char* nom;
        std::string avant, apres;
    };
    const Cas cas[] = {
        {"ancien.txt", "caf\xE9\r\n", "caf\xE9\r\n\xB0\r\n"},
        {"recent.txt", "caf\xC3\xA9\r\n", "caf\xC3\xA9\r\n\xC2\xB0\r\n"},
        {"absent.txt", "", "\xC2\xB0\r\n"},
    };
    for (const Cas& c : cas) {
        const std::string chemin = c.avant.empty() ? Chemin(c.nom) : Ecrire(c.nom, c.avant);
        CFichAsc f(chemin);
        ASSERT_TRUE(f.OuvrirEcriturePlus(false)) << c.nom;
        EXPECT_TRUE(f.EcrireTexte("\xC2\xB0\n")) << c.nom;
        ASSERT_TRUE(f.Fermer()) << c.nom;
        EXPECT_EQ(Contenu(chemin), c.apres) << c.nom;
    }
}
