// The cache of data-file reads: a read is handed out again while its files are unchanged, read
// again when one of them changed, was removed or is too fresh to be told apart, never kept when
// it failed, and read once when many threads ask for it together; the photon cross-section
// reader refuses a file damaged after it was once read.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/tests/DossierTest.h"
#include "mc_physics/tables/CacheLectures.h"
#include "mc_physics/tables/LectureSectionsPhotons.h"
#include "mc_physics/tests/OutilsPhotons.h"

namespace fs = std::filesystem;

namespace {

std::string Dossier(const std::string& nom) {
    return CreerDossierTest("cache_lectures_" + nom) + "/";
}

// Writes the file and dates it `age` before now (the file system's clock).
void Ecrire(const std::string& chemin, const std::string& texte, std::chrono::seconds age) {
    std::ofstream(chemin, std::ios::trunc) << texte;
    fs::last_write_time(chemin, fs::file_time_type::clock::now() - age);
}

// A reader of the whole text of one file that counts its calls.
struct Lecteur {
    std::string chemin;
    std::atomic<int> appels{0};
    bool operator()(std::string& texte, std::vector<std::string>& fichiers) {
        ++appels;
        fichiers.push_back(chemin);
        std::ifstream f(chemin);
        if (!f) return false;
        std::ostringstream s;
        s << f.rdbuf();
        texte = s.str();
        return true;
    }
};

using namespace std::chrono_literals;

}  // namespace

TEST(CacheLectures, AReadIsKeptWhileItsFileIsUnchangedAndReadAgainWhenItChanges) {
    const std::string d = Dossier("change");
    Lecteur lire{d + "a.txt"};
    auto appel = [&](CCacheLectures<std::string>& cache, std::string& v) {
        return cache.Obtenir(
            "a", v, [&](std::string& t, std::vector<std::string>& f) { return lire(t, f); });
    };
    CCacheLectures<std::string> cache;
    Ecrire(lire.chemin, "alpha 1", 3600s);
    std::string v;
    ASSERT_TRUE(appel(cache, v));
    ASSERT_TRUE(appel(cache, v));
    EXPECT_EQ(v, "alpha 1");
    EXPECT_EQ(lire.appels, 1);
    // The same size, another date: read again.
    Ecrire(lire.chemin, "alpha 2", 1800s);
    ASSERT_TRUE(appel(cache, v));
    EXPECT_EQ(v, "alpha 2");
    EXPECT_EQ(lire.appels, 2);
    // Another size at the same date: read again.
    const auto date = fs::last_write_time(lire.chemin);
    std::ofstream(lire.chemin, std::ios::trunc) << "alpha 33";
    fs::last_write_time(lire.chemin, date);
    ASSERT_TRUE(appel(cache, v));
    EXPECT_EQ(v, "alpha 33");
    EXPECT_EQ(lire.appels, 3);
    // Removed: the reader is asked, and fails.
    fs::remove(lire.chemin);
    EXPECT_FALSE(appel(cache, v));
    EXPECT_EQ(lire.appels, 4);
    // Emptied: read again from scratch.
    Ecrire(lire.chemin, "beta", 3600s);
    ASSERT_TRUE(appel(cache, v));
    cache.Vider();
    ASSERT_TRUE(appel(cache, v));
    EXPECT_EQ(v, "beta");
    EXPECT_EQ(lire.appels, 6);
}

TEST(CacheLectures, AFailedOrFreshReadIsNotKept) {
    const std::string d = Dossier("refus");
    CCacheLectures<std::string> cache;
    int appels = 0;
    std::string v;
    // A reader that refuses: asked every time.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(cache.Obtenir("refus", v, [&](std::string&, std::vector<std::string>& f) {
            ++appels;
            f.push_back(d + "absent.txt");
            return false;
        }));
    EXPECT_EQ(appels, 3);
    // A file written just now could be rewritten within the file system's time step unseen.
    Lecteur lire{d + "frais.txt"};
    Ecrire(lire.chemin, "frais", 0s);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(cache.Obtenir(
            "frais", v, [&](std::string& t, std::vector<std::string>& f) { return lire(t, f); }));
    EXPECT_EQ(v, "frais");
    EXPECT_EQ(lire.appels, 3);
    // A read naming a file that cannot be found is answered but not kept.
    appels = 0;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(
            cache.Obtenir("sans fichier", v, [&](std::string& t, std::vector<std::string>& f) {
                ++appels;
                f.push_back(d + "absent.txt");
                t = "x";
                return true;
            }));
    EXPECT_EQ(appels, 2);
}

TEST(CacheLectures, ThreadsAskingTogetherReadOnce) {
    const std::string d = Dossier("fils");
    Lecteur lire{d + "a.txt"};
    Ecrire(lire.chemin, "commun", 3600s);
    CCacheLectures<std::string> cache;
    std::vector<std::string> valeurs(8);
    std::vector<std::thread> fils;
    for (auto& v : valeurs)
        fils.emplace_back([&] {
            cache.Obtenir("a", v,
                          [&](std::string& t, std::vector<std::string>& f) { return lire(t, f); });
        });
    for (auto& f : fils) f.join();
    EXPECT_EQ(lire.appels, 1);
    for (const auto& v : valeurs) EXPECT_EQ(v, "commun");
}

TEST(CacheLectures, APhotonFileDamagedAfterItWasReadIsRefused) {
    ChargerTextesAnglais();
    const std::string d = Dossier("photons");
    const std::string chemin = d + "ce-cs-13.dat";
    Ecrire(chemin, "0.001 2.0\n0.01 3.0\n0.1 4.0\n-1 -1\n", 3600s);
    std::vector<CDataSet> tables;
    std::string erreur;
    ASSERT_TRUE(LireSectionsPhotons(chemin, FormatSectionsPhotons::Points, tables, erreur))
        << erreur;
    ASSERT_TRUE(LireSectionsPhotons(chemin, FormatSectionsPhotons::Points, tables, erreur))
        << erreur;
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].Dimension(), 3);
    EXPECT_EQ(tables[0].GetY(0), 2.0);
    EXPECT_EQ(tables[0].GetY(2), 4.0);
    // The same file read in another layout is another read: its first line is a threshold.
    ASSERT_TRUE(LireSectionsPhotons(chemin, FormatSectionsPhotons::PremiereEnergie, tables, erreur))
        << erreur;
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].GetY(0), 0.0);
    // A negative cross section written over it later, at the same size.
    Ecrire(chemin, "0.001 2.0\n0.01 3.0\n0.1 -4.\n-1 -1\n", 1800s);
    EXPECT_FALSE(LireSectionsPhotons(chemin, FormatSectionsPhotons::Points, tables, erreur));
    EXPECT_NE(erreur.find(chemin + ":3"), std::string::npos) << erreur;
    EXPECT_NE(erreur.find("negative cross section"), std::string::npos) << erreur;
    EXPECT_TRUE(tables.empty());
}
