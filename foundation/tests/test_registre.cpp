/*
 * Exercises the settings store, the register of running computations kept in it, the process
 * measurements and the check of the program's name. The fixture directs the store to a fresh
 * directory, and the tests then create the application key, open it, and read or write through the
 * key held by the current thread. Functions taking a full key path serve to check the result
 * without that open key. The register writes one sub-key per process number, and only when the
 * value "Internal" holds the expected code. The last tests use real processes or plain names and
 * need no store.
 */
#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "foundation/CConfig.h"
#include "foundation/CSystemInfo.h"
#include "foundation/tests/DossierTest.h"

#include "platform/Fichiers.h"
#include "platform/Processus.h"
#include "platform/Registre.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every test gets an empty settings store of its own.
class RegistreTest : public ::testing::Test {
protected:
    // The variable is set before the store is closed, so that the next access starts from the new
    // directory and nothing held from an earlier test carries over.
    void SetUp() override {
        dossier_ = CreerDossierTest("registre");
        setenv("VOSTREL_CONFIG_DIR", dossier_.c_str(), 1);
        RegistreFermer();
    }
    // Key, store, variable, then directory: the files are deleted once nothing uses them any more.
    // A test may already have closed its key or never opened one, so closing must accept that.
    void TearDown() override {
        FermerCleRegistre();
        RegistreFermer();
        unsetenv("VOSTREL_CONFIG_DIR");
        SupprimerArborescence(dossier_);
    }

    // Full path of a sub-key, joined with a backslash; an empty name gives the application key
    // itself.
    static std::string Cle(const std::string& sousCle = "") {
        return sousCle.empty() ? cleRegistreApplication : cleRegistreApplication + "\\" + sousCle;
    }

    std::string dossier_;
};

}  // namespace

TEST_F(RegistreTest, WithoutTheApplicationKeyEveryValueKeepsItsDefault) {
    // Opening does not create the key. The calls below therefore run with no key open: they return
    // false and leave the caller's variables as they were.
    EXPECT_FALSE(OuvrirCleRegistre());
    int valeur = 7;
    EXPECT_FALSE(LireValeurRegistre("Boite : Lx", &valeur, sizeof valeur));
    EXPECT_EQ(valeur, 7);
    std::string texte = "defaut";
    EXPECT_FALSE(LireChaineRegistre("Reference materiaux", texte));
    EXPECT_EQ(texte, "defaut");
    EXPECT_FALSE(EcrireValeurRegistre("Boite : Lx", &valeur, sizeof valeur));
    EXPECT_FALSE(RegistreCleExiste(Cle()));
}

TEST_F(RegistreTest, RawValuesRoundTrip) {
    ASSERT_TRUE(CreerCleRegistreApplication());
    // Creating the application key also creates its profile sub-key, but does not open anything:
    // writing still needs the open call that follows.
    EXPECT_TRUE(RegistreCleExiste(Cle(SOUS_CLE_PROFIL)));
    ASSERT_TRUE(OuvrirCleRegistre());
    const bool booleen = true;
    const std::int32_t entier = -123456;
    const double reel = 2.5e-7;
    std::uint8_t placement[44];
    // The bytes run from 0 to 43 * 5 = 215 without wrapping, so the 44 values differ and a shifted
    // or shortened copy would show.
    for (int i = 0; i < 44; ++i) placement[i] = static_cast<std::uint8_t>(i * 5);
    struct Cas {
        const char* nom;
        const void* donnees;
        std::size_t taille;
    };
    const Cas cas[] = {{"Pleine Ecran :", &booleen, 1},
                       {"Division : largeur", &entier, 4},
                       {"Boite : Lx", &reel, 8},
                       {"Placement", placement, 44}};
    for (const Cas& c : cas) EXPECT_TRUE(EcrireValeurRegistre(c.nom, c.donnees, c.taille)) << c.nom;
    // Closing and reopening shows that the values outlive the key they were written through.
    FermerCleRegistre();
    ASSERT_TRUE(OuvrirCleRegistre());
    for (const Cas& c : cas) {
        std::uint8_t lu[64];
        // The filler keeps an untouched buffer from passing for the value that was written.
        std::memset(lu, 0xEE, sizeof lu);
        EXPECT_TRUE(LireValeurRegistre(c.nom, lu, c.taille)) << c.nom;
        EXPECT_EQ(std::memcmp(lu, c.donnees, c.taille), 0) << c.nom;
        // One byte short is refused rather than cut; for the one-byte boolean this means a
        // capacity of 0.
        EXPECT_FALSE(LireValeurRegistre(c.nom, lu, c.taille - 1)) << c.nom;  // too small
    }
    // Four bytes read into eight fill the first four only.
    std::uint8_t huit[8];
    std::memset(huit, 0xAB, sizeof huit);
    EXPECT_TRUE(LireValeurRegistre("Division : largeur", huit, sizeof huit));
    EXPECT_EQ(std::memcmp(huit, &entier, 4), 0);
    EXPECT_EQ(huit[4], 0xAB);
    EXPECT_EQ(huit[7], 0xAB);
}

TEST_F(RegistreTest, TextValuesRoundTripWithinTheirLimit) {
    ASSERT_TRUE(CreerCleRegistreApplication());
    ASSERT_TRUE(OuvrirCleRegistre());
    struct Cas {
        std::string texte;
        bool relu;
    };
    // Text is stored with two bytes per UTF-16 unit, so 260 letters take 520 bytes, the most that
    // can be read back. The limit applies to reading only: 261 letters are still written, then the
    // read returns false and leaves the variable alone.
    const Cas cas[] = {
        {"C:/mod\xC3\xA8les/Plaque.ray", true},                      // accented
        {"\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB5\xD0\xBB\xD1\x8C", true},  // Cyrillic
        {std::string(260, 'x'), true},                               // 520 bytes
        {std::string(261, 'y'), false},                              // 522 bytes
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(EcrireChaineRegistre("Texte", c.texte));
        std::vector<std::uint8_t> octets;
        ASSERT_TRUE(RegistreLireOctets(Cle(), "Texte", octets));
        EXPECT_NE(octets.size() % 2, 1u);
        EXPECT_FALSE(octets.size() >= 2 && octets[octets.size() - 1] == 0 &&
                     octets[octets.size() - 2] == 0);  // no terminating NUL
        std::string lu = "avant";
        EXPECT_EQ(LireChaineRegistre("Texte", lu), c.relu);
        EXPECT_EQ(lu, c.relu ? c.texte : std::string("avant"));
    }
    // An empty text is a successful read that does not assign: a caller cannot rely on the
    // variable being cleared.
    ASSERT_TRUE(EcrireChaineRegistre("Vide", ""));
    std::string lu = "inchange";
    EXPECT_TRUE(LireChaineRegistre("Vide", lu));
    EXPECT_EQ(lu, "inchange");
}

TEST_F(RegistreTest, SubKeysAreCreatedWrittenAndDeleted) {
    ASSERT_TRUE(CreerCleRegistreApplication());
    ASSERT_TRUE(OuvrirCleRegistre());
    auto sousCle = CreerSousCleRegistre("Calcul12");
    ASSERT_TRUE(sousCle);
    // The handle passed last sends the value to the sub-key; without it the write goes to the key
    // this thread has open.
    EXPECT_TRUE(EcrireChaineRegistre("Model", "Plaque", sousCle.get()));
    std::string modele;
    ASSERT_TRUE(RegistreLireTexte(Cle("Calcul12"), "Model", modele));
    EXPECT_EQ(modele, "Plaque");
    auto parent = CreerSousCleRegistre("Parent");
    ASSERT_TRUE(parent);
    // The child key is what makes the later deletion of Parent leave it in place.
    ASSERT_TRUE(RegistreCreerCle(Cle("Parent\\Enfant")));

    SupprimerCleRegistre("Calcul12");
    EXPECT_FALSE(CleRegistreOuverte());  // the delete closes the key
    EXPECT_FALSE(RegistreCleExiste(Cle("Calcul12")));
    SupprimerCleRegistre("Parent");  // has a sub-key of its own: kept
    EXPECT_TRUE(RegistreCleExiste(Cle("Parent\\Enfant")));
    EXPECT_FALSE(CreerSousCleRegistre("Autre"));  // no key open any more
}

// Each thread holds its own key: a worker that did not open the key cannot use the one the
// main thread holds, and workers going through their own sequences lose nothing.
TEST_F(RegistreTest, ThreadsDoNotShareTheOpenKey) {
    ASSERT_TRUE(CreerCleRegistreApplication());
    ASSERT_TRUE(OuvrirCleRegistre());
    // Starts as true so that the check fails unless the thread has really run and stored its
    // answer.
    bool luSansOuvrir = true;
    std::thread([&] {
        int v = 0;
        luSansOuvrir = CleRegistreOuverte() || EcrireValeurRegistre("x", &v, sizeof v);
    }).join();
    EXPECT_FALSE(luSansOuvrir);

    // The workers only count failures in an atomic, and the main thread checks the total once they
    // have been joined.
    std::atomic<int> echecs{0};
    std::vector<std::thread> fils;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run; the counter is
        // shared by reference and outlives them through the joins.
        fils.emplace_back([t, &echecs] {
            for (int i = 0; i < 25; ++i) {
                if (!OuvrirCleRegistre()) {
                    ++echecs;
                    continue;
                }
                // Values and names are unique across threads: thread 2 at step 7 writes 2007 under
                // "Fil 2 : 7", so a mix-up between workers would be read back as a wrong number.
                const std::int32_t v = t * 1000 + i;
                const std::string nom = "Fil " + std::to_string(t) + " : " + std::to_string(i);
                std::int32_t relu = -1;
                if (!EcrireValeurRegistre(nom, &v, sizeof v) ||
                    !LireValeurRegistre(nom, &relu, sizeof relu) || relu != v)
                    ++echecs;
                // The key is closed at each step, so opening and closing overlap with the writes
                // of the other threads.
                FermerCleRegistre();
            }
        });
    }
    // The main thread keeps using its own key meanwhile.
    for (int i = 0; i < 25; ++i) {
        const std::int32_t v = i;
        EXPECT_TRUE(EcrireValeurRegistre("Principal", &v, sizeof v));
    }
    for (auto& f : fils) f.join();
    EXPECT_EQ(echecs.load(), 0);
    // 4 threads times 25 names, plus "Principal", which is overwritten 25 times but counts once:
    // 101.
    EXPECT_EQ(RegistreNomsValeurs(Cle()).size(), 101u);
}

// ---------------------------------------------------------------------------------------------

TEST_F(RegistreTest, RegisterStaysEmptyWithoutTheInternalCode) {
    ASSERT_TRUE(CreerCleRegistreApplication());
    ASSERT_TRUE(RegistreCreerCle(Cle("Calcul77")));
    std::string code = CodeUsageInterne();
    ASSERT_EQ(code.size(), 4u);
    // Same code with the case of its first letter flipped, to show that the comparison is
    // case-sensitive.
    std::string autreCasse = code;
    autreCasse[0] =
        static_cast<char>(std::islower(code[0]) ? std::toupper(code[0]) : std::tolower(code[0]));
    // The first pass writes no "Internal" value at all; the next two store a wrong one, each
    // replacing the last.
    for (const std::string& interne : {std::string(), autreCasse, std::string("Autre")}) {
        if (!interne.empty()) ASSERT_TRUE(RegistreEcrireTexte(Cle(), "Internal", interne));
        CSystemInfo info;
        info.SetPid(4242);
        info.EnregistrerDebutCalcul("Plate", 4);
        info.EnregistrerFinCalcul(90000);
        // Only 4242 is given as running, so an active register would remove Calcul77 here. That it
        // stays shows that purging depends on the code as well.
        info.PurgerHistorique({4242});
        EXPECT_FALSE(RegistreCleExiste(Cle("Calcul4242"))) << interne;
        EXPECT_TRUE(RegistreCleExiste(Cle("Calcul77"))) << interne;
    }
}

TEST_F(RegistreTest, RegisterRecordsARunningComputation) {
    ASSERT_TRUE(CreerCleRegistreApplication());
    ASSERT_TRUE(RegistreEcrireTexte(Cle(), "Internal", CodeUsageInterne()));
    CSystemInfo info;
    // The number given here names the entry, Calcul4242, in place of the real process number.
    info.SetPid(4242);
    info.EnregistrerFinCalcul(100);  // nothing registered yet: no entry appears
    EXPECT_FALSE(RegistreCleExiste(Cle("Calcul4242")));
    info.EnregistrerDebutCalcul("Plate", 4);
    std::string texte;
    ASSERT_TRUE(RegistreLireTexte(Cle("Calcul4242"), "Model", texte));
    EXPECT_EQ(texte, "Plate");
    ASSERT_TRUE(RegistreLireTexte(Cle("Calcul4242"), "NbThread", texte));
    EXPECT_EQ(texte, "4");

    // Noon keeps the start well away from a change of day, and -1 lets mktime work out daylight
    // saving time.
    std::tm midi{};
    midi.tm_year = 2026 - 1900;
    midi.tm_mon = 11;
    midi.tm_mday = 30;
    midi.tm_hour = 12;
    midi.tm_isdst = -1;
    // The end is the start plus the duration in seconds: 90000 s is 25 hours, so noon on the 30th
    // becomes 13:00 on the 31st, written month first.
    info.EnregistrerFinCalcul(90000.9, std::mktime(&midi));
    ASSERT_TRUE(RegistreLireTexte(Cle("Calcul4242"), "FinishingDate", texte));
    EXPECT_EQ(texte, "12/31/2026");
    ASSERT_TRUE(RegistreLireTexte(Cle("Calcul4242"), "MemoryUsed", texte));
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_GT(std::strtoull(texte.c_str(), nullptr, 10), 0u);

    info.EffacerCalcul();
    EXPECT_FALSE(RegistreCleExiste(Cle("Calcul4242")));
    info.EffacerCalcul();  // a missing entry is no error
}

TEST_F(RegistreTest, PurgeRemovesEntriesOfEndedProcessesOnly) {
    ASSERT_TRUE(CreerCleRegistreApplication());
    ASSERT_TRUE(RegistreEcrireTexte(Cle(), "Internal", CodeUsageInterne()));
    // Only "Calcul" followed by a positive process number is an entry that can be purged. 77 and
    // 78 are not in the running set and go; 0, X and the unrelated name are not process numbers
    // and stay.
    for (const char* nom : {"Calcul4242", "Calcul77", "Calcul78", "Calcul0", "CalculX", "Autre"})
        ASSERT_TRUE(RegistreEcrireTexte(Cle(nom), "Model", "m"));
    CSystemInfo info;
    // 5 is running but has no entry, which must do no harm.
    info.PurgerHistorique({4242, 5});
    for (const char* garde : {"Calcul4242", "Calcul0", "CalculX", "Autre", SOUS_CLE_PROFIL})
        EXPECT_TRUE(RegistreCleExiste(Cle(garde))) << garde;
    EXPECT_FALSE(RegistreCleExiste(Cle("Calcul77")));
    EXPECT_FALSE(RegistreCleExiste(Cle("Calcul78")));
}

TEST(CSystemInfo, MeasuresTheProcess) {
    CSystemInfo info;
    EXPECT_GT(info.MemoirePhysique(), 0u);
    EXPECT_GT(info.MemoireUtilisee(), 0u);
    EXPECT_LT(info.MemoireUtilisee(), info.MemoirePhysique());
    EXPECT_EQ(info.NombreProcesseurs(), static_cast<int>(::NombreProcesseurs()));
    info.ChargeProcesseur();
    // Keep one processor busy for a while: the share is then above 0 and at most all of them.
    const std::clock_t debut = std::clock();
    // volatile keeps the compiler from removing the loop. clock() counts processor time, so the
    // loop uses a fifth of a second of it however loaded the machine is.
    volatile double x = 0;
    while (std::clock() - debut < CLOCKS_PER_SEC / 5) x = x + 1.0;
    const double charge = info.ChargeProcesseur();
    // Only above 0: on a loaded machine the busy loop's wall time, and so the share, varies.
    EXPECT_GT(charge, 0.0);
    EXPECT_LE(charge, 110.0);
}

// The running instances of the program file: this process and a copy of it (fork), not a
// process of another program file; an ended copy is no longer one.
TEST(CSystemInfo, InstancesAreTheProcessesOfThisProgramFile) {
    const int moi = static_cast<int>(::getpid());
    const pid_t copie = ::fork();
    ASSERT_GE(copie, 0);
    // The child only waits to be killed. _exit keeps it from going on with the tests, or running
    // the parent's exit handlers, should a signal wake it.
    if (copie == 0) {
        ::pause();
        ::_exit(0);
    }
    const int autre = ProcessusLancer({"sleep", "30"});
    ASSERT_GT(autre, 0);
    const std::set<int> instances = CSystemInfo::InstancesDuProgramme();
    EXPECT_EQ(instances.count(moi), 1u);
    EXPECT_EQ(instances.count(static_cast<int>(copie)), 1u);
    EXPECT_EQ(instances.count(autre), 0u);
    ::kill(copie, SIGKILL);
    ::waitpid(copie, nullptr, 0);
    ProcessusTerminer(autre, true);
    ProcessusAttendre(autre, -1);
    // The copy was killed and then reaped by waitpid, so not even a zombie entry is left to be
    // counted.
    EXPECT_EQ(CSystemInfo::InstancesDuProgramme().count(static_cast<int>(copie)), 0u);
}

// The six accepted names of the program file, letter case aside, whatever its folder; any
// other name is refused.
TEST(CConfig, OnlyTheAcceptedProgramNamesAreRecognised) {
    const CConfig config;
    ASSERT_EQ(config.nomsAcceptes.size(), 6u);
    // The whole last path component has to match. A prefix, a suffix, an extension or a folder
    // with the right name is not enough, and an empty path or one ending in a slash has no name to
    // match.
    struct Cas {
        const char* chemin;
        bool accepte;
    } cas[] = {{"Vostrel", true},
               {"/opt/vostrel/bin/Vostrel", true},
               {"./VOSTRELPERSO", true},
               {"vostrelebug", true},
               {"/x/VostrelDebug", true},
               {"VostrelEbugPerso", true},
               {"VostrelDebugPerso", true},
               {"Vostrel2", false},
               {"/opt/Vostrel/bin/other", false},
               {"xVostrel", false},
               {"Vostrel.sh", false},
               {"", false},
               {"/usr/bin/", false},
               {"test_foundation", false}};
    for (const Cas& c : cas) EXPECT_EQ(config.NomAccepte(c.chemin), c.accepte) << c.chemin;
}
