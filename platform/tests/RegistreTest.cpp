/*
 * Exercises a store of typed values under backslash-separated keys, kept in a registry.sqlite3
 * file whose folder comes from environment variables. The fixture gives each test a fresh folder
 * and points VOSTREL_CONFIG_DIR at it, so the calls carry no store argument and depend on
 * process-wide state. The first tests cover single values and the key tree in one process. The
 * later ones switch folders in mid-test, then write from forked processes and from threads, and
 * two of them share one writer and one checker.
 */
#include "platform/Registre.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Two levels on purpose: the parent "Voredudov" is never written directly, yet the sub-key test
// expects it to exist and to list its child.
const char* const CLE = "Voredudov\\Azedevo Zuvazovado";

class Registre : public ::testing::Test {
protected:
    void SetUp() override {
        // The returned path ends with a slash, since file names are appended to it directly.
        dossier_ = DossierTestFrais("registre");
        // A fatal failure here makes googletest skip the test body, so nothing is written to a
        // store that an earlier setting of the variable names.
        ASSERT_FALSE(dossier_.empty());
        setenv("VOSTREL_CONFIG_DIR", dossier_.c_str(), 1);
    }
    // Runs even after an ASSERT has ended the test early, so an open connection does not carry
    // over into the next test's folder.
    void TearDown() override { RegistreFermer(); }
    std::string dossier_;
};

TEST_F(Registre, StoreLivesInTheConfiguredFolder) {
    EXPECT_EQ(RegistreChemin(), dossier_ + "registry.sqlite3");
    ASSERT_TRUE(RegistreEcrireInt32(CLE, "affichage", 201));
    EXPECT_TRUE(FichierExiste(dossier_ + "registry.sqlite3"));
    // Without the variable: the XDG folder.
    unsetenv("VOSTREL_CONFIG_DIR");
    // The folder need not exist, because only the path is computed while this setting is in force;
    // nothing is written.
    setenv("XDG_CONFIG_HOME", "/nowhere/cfg", 1);
    EXPECT_EQ(RegistreChemin(), "/nowhere/cfg/vostrel/registry.sqlite3");
    setenv("VOSTREL_CONFIG_DIR", dossier_.c_str(), 1);
}

TEST_F(Registre, ValuesRoundTrip) {
    // The 40 elements without an initializer are zero, so the round trip also proves that a binary
    // value is not cut at a zero byte.
    const uint8_t placement[44] = {1, 2, 3, 44};
    ASSERT_TRUE(RegistreEcrireOctets(CLE, "Placement", placement, sizeof placement));
    // Covers two-byte UTF-8 letters and a four-byte character, which needs a surrogate pair in the
    // stored UTF-16.
    ASSERT_TRUE(
        RegistreEcrireTexte(CLE, "Chemin", "/home/\xC3\xA9quipe/mod\xC3\xA8le \xF0\x9F\x98\x80"));
    ASSERT_TRUE(RegistreEcrireInt32(CLE, "LanguageUI", 2504019));
    // -12.75 is -51/4, exact in binary, so the value read back can be compared with plain
    // equality.
    ASSERT_TRUE(RegistreEcrireDouble(CLE, "Boite : Lx", -12.75));

    uint8_t lu[44] = {};
    size_t n = 0;
    EXPECT_TRUE(RegistreLireOctets(CLE, "Placement", lu, sizeof lu, &n));
    EXPECT_EQ(n, 44u);
    EXPECT_EQ(std::memcmp(lu, placement, 44), 0);
    std::string texte;
    EXPECT_TRUE(RegistreLireTexte(CLE, "Chemin", texte));
    EXPECT_EQ(texte, "/home/\xC3\xA9quipe/mod\xC3\xA8le \xF0\x9F\x98\x80");
    int32_t code = 0;
    EXPECT_TRUE(RegistreLireInt32(CLE, "LanguageUI", code));
    EXPECT_EQ(code, 2504019);
    double lx = 0;
    EXPECT_TRUE(RegistreLireDouble(CLE, "Boite : Lx", lx));
    EXPECT_EQ(lx, -12.75);
    // Replacing keeps one value.
    ASSERT_TRUE(RegistreEcrireInt32(CLE, "LanguageUI", 1389842));
    EXPECT_TRUE(RegistreLireInt32(CLE, "LanguageUI", code));
    EXPECT_EQ(code, 1389842);
    // The names come back sorted, not in the order written (Placement was first), and the second
    // write of LanguageUI has added no fifth entry.
    EXPECT_EQ(RegistreNomsValeurs(CLE),
              (std::vector<std::string>{"Boite : Lx", "Chemin", "LanguageUI", "Placement"}));
}

TEST_F(Registre, TextIsUtf16WithoutTerminatingNul) {
    ASSERT_TRUE(RegistreEcrireTexte(CLE, "Nom", "ab\xC3\xA9"));
    std::vector<uint8_t> octets;
    ASSERT_TRUE(RegistreLireOctets(CLE, "Nom", octets));
    // U+00E9 is C3 A9 in UTF-8 and E9 00 in little-endian UTF-16; three characters give six bytes,
    // with no 00 00 after them.
    EXPECT_EQ(octets, (std::vector<uint8_t>{'a', 0, 'b', 0, 0xE9, 0}));
    EXPECT_EQ(RegistreTypeValeur(CLE, "Nom"), REGISTRE_TEXTE);
    // A text read stops at an embedded NUL.
    const uint8_t avecNul[] = {'x', 0, 0, 0, 'y', 0};
    // The type argument stores raw bytes as text, which allows a content that the text writer
    // would not produce from "x".
    ASSERT_TRUE(RegistreEcrireOctets(CLE, "Nul", avecNul, sizeof avecNul, REGISTRE_TEXTE));
    std::string t;
    EXPECT_TRUE(RegistreLireTexte(CLE, "Nul", t));
    EXPECT_EQ(t, "x");
}

TEST_F(Registre, MissingOrTooLargeValueLeavesTheCallersBuffer) {
    uint8_t tampon[8];
    // The 0xAB pattern makes a stray write visible, also one made by a read that then reports
    // failure.
    std::memset(tampon, 0xAB, sizeof tampon);
    EXPECT_FALSE(RegistreLireOctets(CLE, "absent", tampon, sizeof tampon));
    // Ten bytes against a buffer of eight: the read must fail as a whole, not deliver the first
    // eight.
    ASSERT_TRUE(RegistreEcrireOctets(CLE, "grand", "0123456789", 10));
    EXPECT_FALSE(RegistreLireOctets(CLE, "grand", tampon, sizeof tampon));
    for (uint8_t b : tampon) EXPECT_EQ(b, 0xAB);
    // A 4-byte value fills only the first 4 bytes of an 8-byte buffer.
    ASSERT_TRUE(RegistreEcrireInt32(CLE, "couleur", 0x00FFFFFF));
    size_t n = 0;
    EXPECT_TRUE(RegistreLireOctets(CLE, "couleur", tampon, sizeof tampon, &n));
    EXPECT_EQ(n, 4u);
    // 0x00FFFFFF is stored as FF FF FF 00, so index 3 holds the value's last byte and index 4
    // still holds the fill pattern.
    EXPECT_EQ(tampon[3], 0x00);
    EXPECT_EQ(tampon[4], 0xAB);

    std::string texte = "defaut";
    EXPECT_FALSE(RegistreLireTexte(CLE, "absent", texte));
    EXPECT_EQ(texte, "defaut");
    int32_t i = 5;
    EXPECT_FALSE(RegistreLireInt32(CLE, "absent", i));
    EXPECT_FALSE(RegistreLireInt32(CLE, "grand", i));  // wrong size
    EXPECT_EQ(i, 5);
    double d = 1.5;
    // The value has 4 bytes and a double needs 8, so the read fails and leaves d alone.
    EXPECT_FALSE(RegistreLireDouble(CLE, "couleur", d));
    EXPECT_EQ(d, 1.5);
}

TEST_F(Registre, NamesCompareWithoutCase) {
    ASSERT_TRUE(RegistreEcrireInt32("Voredudov\\AZEDEVO Zuvazovado", "Couleur", 7));
    int32_t v = 0;
    // Key and value name both differ in case from those written, and the trailing backslash must
    // be ignored.
    EXPECT_TRUE(RegistreLireInt32("voredudov\\azedevo zuvazovado\\", "COULEUR", v));
    EXPECT_EQ(v, 7);
    // Read through a third spelling of the key: one name means that the spellings did not create
    // separate entries.
    EXPECT_EQ(RegistreNomsValeurs(CLE).size(), 1u);
}

TEST_F(Registre, SubKeysAreCreatedEnumeratedAndDeleted) {
    EXPECT_FALSE(RegistreCleExiste(CLE));
    // Writing a value creates its key and the missing parents.
    ASSERT_TRUE(RegistreEcrireTexte(std::string(CLE) + "\\Calcul12", "Nom", "a"));
    ASSERT_TRUE(RegistreEcrireTexte(std::string(CLE) + "\\Calcul3", "Nom", "b"));
    // The intermediate key Deveruvuz is created on the way, and appears in the list below.
    ASSERT_TRUE(RegistreCreerCle(std::string(CLE) + "\\Deveruvuz\\Recent File List"));
    ASSERT_TRUE(
        RegistreEcrireInt32(std::string(CLE) + "\\Calcul30", "Threads", 2));  // shares a prefix
    EXPECT_TRUE(RegistreCleExiste(CLE));
    EXPECT_TRUE(RegistreCleExiste("Voredudov"));
    // Direct children only, so "Recent File List" is absent. The order is that of text, not of
    // numbers: Calcul12 comes before Calcul3.
    EXPECT_EQ(RegistreSousCles(CLE),
              (std::vector<std::string>{"Calcul12", "Calcul3", "Calcul30", "Deveruvuz"}));
    EXPECT_EQ(RegistreSousCles("Voredudov"), std::vector<std::string>{"Azedevo Zuvazovado"});

    // Calcul30 begins with the same letters, so a deletion that matched on the bare prefix would
    // take it too.
    EXPECT_TRUE(RegistreSupprimerCle(std::string(CLE) + "\\Calcul3"));
    EXPECT_FALSE(RegistreCleExiste(std::string(CLE) + "\\Calcul3"));
    int32_t t = 0;
    EXPECT_TRUE(
        RegistreLireInt32(std::string(CLE) + "\\Calcul30", "Threads", t));  // sibling untouched
    EXPECT_FALSE(RegistreSupprimerCle(std::string(CLE) + "\\Calcul3"));

    // A key goes with all below it.
    EXPECT_TRUE(RegistreSupprimerCle(std::string(CLE) + "\\Deveruvuz"));
    EXPECT_FALSE(RegistreCleExiste(std::string(CLE) + "\\Deveruvuz\\Recent File List"));
    // Removing the top key also removes the values of Calcul12, two levels down, which the last
    // check reads.
    EXPECT_TRUE(RegistreSupprimerCle("Voredudov"));
    EXPECT_TRUE(RegistreSousCles("").empty());
    EXPECT_TRUE(RegistreNomsValeurs(std::string(CLE) + "\\Calcul12").empty());
}

TEST_F(Registre, DeleteValue) {
    ASSERT_TRUE(RegistreEcrireInt32(CLE, "a", 1));
    EXPECT_TRUE(RegistreSupprimerValeur(CLE, "a"));
    EXPECT_FALSE(RegistreSupprimerValeur(CLE, "a"));
    // Type 0 stands for a value that does not exist.
    EXPECT_EQ(RegistreTypeValeur(CLE, "a"), 0);
    EXPECT_TRUE(RegistreCleExiste(CLE));  // the key stays
}

TEST_F(Registre, UnusableFolderFailsWithoutCrash) {
    const std::string fichier = dossier_ + "plain-file";
    ASSERT_TRUE(EcrireFichierAtomique(fichier, std::string("x")));
    setenv("VOSTREL_CONFIG_DIR", fichier.c_str(), 1);  // a file where a folder is expected
    int32_t v = 3;
    EXPECT_FALSE(RegistreEcrireInt32(CLE, "a", 1));
    // With no usable store a read acts as for a missing value: it returns false and leaves v at 3.
    EXPECT_FALSE(RegistreLireInt32(CLE, "a", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(RegistreCleExiste(CLE));
    EXPECT_TRUE(RegistreSousCles(CLE).empty());
}

TEST_F(Registre, EachStoreAnswersItsOwnValues) {
    const std::string autre = DossierTestFrais("registre-autre");
    ASSERT_FALSE(autre.empty());
    ASSERT_TRUE(RegistreEcrireInt32(CLE, "n", 1));
    // The folder changes while the first store is in use, without a call to RegistreFermer; the
    // next write must go to the new folder.
    setenv("VOSTREL_CONFIG_DIR", autre.c_str(), 1);
    ASSERT_TRUE(RegistreEcrireInt32(CLE, "n", 2));
    // Several rounds bring each store back after the other was used, so a connection or value kept
    // from the wrong folder would show.
    for (int tour = 0; tour < 3; ++tour) {
        for (const auto& [dossier, attendu] :
             {std::pair<std::string, int32_t>{dossier_, 1}, {autre, 2}}) {
            setenv("VOSTREL_CONFIG_DIR", dossier.c_str(), 1);
            int32_t v = 0;
            EXPECT_TRUE(RegistreLireInt32(CLE, "n", v)) << dossier;
            EXPECT_EQ(v, attendu) << dossier;
            EXPECT_EQ(RegistreNomsValeurs(CLE), std::vector<std::string>{"n"}) << dossier;
        }
    }
    setenv("VOSTREL_CONFIG_DIR", dossier_.c_str(), 1);
}

TEST_F(Registre, ValueWrittenByAnotherProcessIsReadAtOnce) {
    // Each read sees the store as it is now, not as it was at an earlier read.
    for (int32_t attendu = 1; attendu <= 3; ++attendu) {
        const pid_t p = fork();
        ASSERT_GE(p, 0);
        // _exit skips the exit handlers and the buffers inherited from the parent, so the child
        // cannot run the rest of the test program or print its output twice.
        if (p == 0)
            _exit(RegistreEcrireInt32(CLE, "n", attendu) &&
                          RegistreCreerCle(std::string(CLE) + "\\k" + std::to_string(attendu))
                      ? 0
                      : 1);
        int etat = 0;
        // The child has ended before the parent reads, so an old value can only come from the
        // parent's own state.
        ASSERT_EQ(waitpid(p, &etat, 0), p);
        ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
        int32_t v = 0;
        EXPECT_TRUE(RegistreLireInt32(CLE, "n", v));
        EXPECT_EQ(v, attendu);
        // Each round adds one sub-key, k1 then k2 then k3, so the count follows attendu.
        EXPECT_EQ(RegistreSousCles(CLE).size(), static_cast<size_t>(attendu));
        EXPECT_TRUE(RegistreCleExiste(std::string(CLE) + "\\k" + std::to_string(attendu)));
    }
}

constexpr int PAR_ECRIVAIN = 150;

// Writes PAR_ECRIVAIN values of its own and rewrites one shared value; true when all succeeded.
bool Ecrire(int ecrivain) {
    bool ok = true;
    for (int i = 0; i < PAR_ECRIVAIN; ++i) {
        // The write stands to the left of &&, so it still runs after an earlier failure and the
        // load on the store stays the same.
        ok = RegistreEcrireInt32(std::string(CLE) + "\\Calcul" + std::to_string(ecrivain),
                                 "v" + std::to_string(i), i) &&
             ok;
        ok = RegistreEcrireInt32(CLE, "dernier", ecrivain) && ok;
    }
    return ok;
}

// Expects writers numbered from 0 to nombre - 1. The names are all counted, but only the values 0,
// 37, 74, 111 and 148 are read back. "dernier" is left out because its final content depends on
// which writer came last.
void VerifierEcrivains(int nombre) {
    for (int e = 0; e < nombre; ++e) {
        const std::string cle = std::string(CLE) + "\\Calcul" + std::to_string(e);
        EXPECT_EQ(RegistreNomsValeurs(cle).size(), static_cast<size_t>(PAR_ECRIVAIN)) << cle;
        for (int i = 0; i < PAR_ECRIVAIN; i += 37) {
            int32_t v = -1;
            EXPECT_TRUE(RegistreLireInt32(cle, "v" + std::to_string(i), v));
            EXPECT_EQ(v, i);
        }
    }
    EXPECT_EQ(RegistreSousCles(CLE).size(), static_cast<size_t>(nombre));
}

TEST_F(Registre, ProcessesWritingAtOnceLoseNothing) {
    ASSERT_TRUE(RegistreCreerCle(CLE));  // the parent's connection is open when the children fork
    constexpr int ENFANTS = 3;
    std::vector<pid_t> enfants;
    for (int e = 0; e < ENFANTS; ++e) {
        const pid_t p = fork();
        ASSERT_GE(p, 0);
        if (p == 0) _exit(Ecrire(e) ? 0 : 1);
        enfants.push_back(p);
    }
    // The parent writes too, as number 3 after children 0 to 2. Its result is checked only after
    // the children have been waited for.
    const bool parent = Ecrire(ENFANTS);
    for (pid_t p : enfants) {
        int etat = 0;
        ASSERT_EQ(waitpid(p, &etat, 0), p);
        EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    }
    EXPECT_TRUE(parent);
    RegistreFermer();  // read back through a new connection
    VerifierEcrivains(ENFANTS + 1);
}

TEST_F(Registre, ThreadsWritingAtOnceLoseNothing) {
    std::vector<std::thread> fils;
    std::atomic<int> echecs{0};
    for (int e = 0; e < 4; ++e)
        fils.emplace_back([e, &echecs] {
            if (!Ecrire(e)) ++echecs;
        });
    // Joining comes first: both the failure count and the stored values are final only when the
    // threads have ended.
    for (auto& f : fils) f.join();
    EXPECT_EQ(echecs, 0);
    VerifierEcrivains(4);
}

}  // namespace
