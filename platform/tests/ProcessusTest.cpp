#include "platform/Processus.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Processus, ExitStatusOfTrueFalseAndExit) {
    struct Cas {
        std::vector<std::string> arguments;
        int code;
    } cas[] = {
        {{"/bin/true"}, 0},
        {{"/bin/false"}, 1},
        {{"sh", "-c", "exit 42"}, 42},  // found through PATH
    };
    for (const Cas& c : cas) {
        const ResultatProcessus r = ProcessusExecuter(c.arguments);
        EXPECT_TRUE(r.termine) << c.arguments[0];
        EXPECT_FALSE(r.parSignal);
        EXPECT_EQ(r.code, c.code) << c.arguments[0];
        EXPECT_EQ(r.Reussi(), c.code == 0);
    }
}

TEST(Processus, ArgumentsArriveVerbatim) {
    const std::string d = DossierTestFrais("processus");
    const std::vector<std::string> arguments = {
        "a b", "$(touch " + d + "pwned)", "; rm -rf x", "'\"`", "*", ""};
    std::vector<std::string> commande = {"/usr/bin/printf", "[%s]\\n"};
    commande.insert(commande.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(ProcessusExecuter(commande, "", 30, d + "sortie.txt").Reussi());
    std::string sortie;
    ASSERT_TRUE(LireFichier(d + "sortie.txt", sortie));
    std::string attendu;
    for (const auto& a : arguments) attendu += "[" + a + "]\n";
    EXPECT_EQ(sortie, attendu);
    EXPECT_FALSE(FichierExiste(d + "pwned"));
}

TEST(Processus, WorkingFolderAndOutputFile) {
    const std::string d = DossierTestFrais("dossier");
    ASSERT_TRUE(ProcessusExecuter({"sh", "-c", "pwd; echo err >&2"}, d, 30, d + "o.txt").Reussi());
    std::string sortie;
    ASSERT_TRUE(LireFichier(d + "o.txt", sortie));
    char vrai[4096];
    ASSERT_TRUE(realpath(d.c_str(), vrai));
    EXPECT_EQ(sortie, std::string(vrai) + "\nerr\n");
}

TEST(Processus, StartFailuresAreReported) {
    std::string erreur;
    EXPECT_EQ(ProcessusLancer({"/no/such/program"}, "", "", &erreur), -1);
    EXPECT_NE(erreur.find("/no/such/program"), std::string::npos);
    EXPECT_EQ(ProcessusLancer({}, "", "", &erreur), -1);
    EXPECT_EQ(ProcessusLancer({"/bin/true"}, "/no/such/folder"), -1);
    EXPECT_FALSE(ProcessusExecuter({"no-such-program-vostrel"}).termine);
}

TEST(Processus, TimeOutTerminatesTheChild) {
    const ResultatProcessus r = ProcessusExecuter({"sleep", "30"}, "", 0.2);
    EXPECT_FALSE(r.termine);
    const int pid = ProcessusLancer({"sleep", "30"});
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(ProcessusActif(pid));
    EXPECT_FALSE(ProcessusAttendre(pid, 0.05).termine);
    EXPECT_TRUE(ProcessusTerminer(pid));
    const ResultatProcessus fin = ProcessusAttendre(pid, 10);
    EXPECT_TRUE(fin.termine);
    EXPECT_TRUE(fin.parSignal);
    EXPECT_EQ(fin.code, 15);
    EXPECT_FALSE(ProcessusActif(pid));
}

TEST(Processus, ZombieIsNotActive) {
    const int pid = ProcessusLancer({"/bin/true"});
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 200 && ProcessusActif(pid); ++i) usleep(10000);  // ends, not yet reaped
    EXPECT_FALSE(ProcessusActif(pid));
    EXPECT_TRUE(ProcessusAttendre(pid).Reussi());
    EXPECT_FALSE(ProcessusActif(0));
    EXPECT_FALSE(ProcessusActif(-1));
}

TEST(Processus, ListingFindsThisProcess) {
    const std::vector<InfoProcessus> liste = ProcessusListe();
    const InfoProcessus* moi = nullptr;
    for (const auto& p : liste)
        if (p.pid == ProcessusCourant()) moi = &p;
    ASSERT_NE(moi, nullptr);
    EXPECT_EQ(moi->nom, std::string("test_platform").substr(0, 15));
    EXPECT_GT(moi->memoireResidente, 1u << 20);
    EXPECT_GE(moi->tempsProcesseur, 0);
    EXPECT_TRUE(std::is_sorted(
        liste.begin(), liste.end(),
        [](const InfoProcessus& a, const InfoProcessus& b) { return a.pid < b.pid; }));
}

TEST(Processus, OwnMemoryAndProcessorLoad) {
    const uint64_t avant = ProcessusMemoireCourante();
    EXPECT_GT(avant, 1u << 20);
    EXPECT_GT(MemoirePhysiqueTotale(), avant);
    EXPECT_GE(NombreProcesseurs(), 1u);
    // Touch 64 MB: resident memory grows by about that much.
    std::vector<char> bloc(64u << 20, 1);
    const uint64_t apres = ProcessusMemoireCourante();
    EXPECT_GT(apres, avant + (48u << 20));
    EXPECT_EQ(bloc[12345], 1);

    ChargeProcessus charge;
    const double t0 = ProcessusTempsProcesseur();
    volatile double x = 0;
    while (ProcessusTempsProcesseur() - t0 < 0.2) x = x + std::sqrt(x + 1);
    const double c = charge.Mesurer();
    // One busy thread: a share of the machine above zero and at most one processor's worth
    // (the machine may be loaded by other work, so the share has no lower bound beyond 0).
    EXPECT_GT(c, 0.0);
    EXPECT_LE(c, 100.0 / NombreProcesseurs() + 1.0);
}

// Cores first: each core's first processor, then the second ones; the system's list formats;
// a core's processor outside the list does not count; no list is a core alone.
TEST(Processus, CoresBeforeTheirSecondThreads) {
    const std::map<int, std::string> paires = {{0, "0-1"}, {1, "0-1"}, {2, "2-3"},
                                               {3, "2-3"}, {4, "4-5"}, {5, "4-5"}};
    // Four cores of two threads, numbered core by core.
    const std::map<int, std::string> quatre = {{0, "0,4"}, {1, "1,5"}, {2, "2,6"}, {3, "3,7"},
                                               {4, "0,4"}, {5, "1,5"}, {6, "2,6"}, {7, "3,7"}};
    struct Cas {
        std::vector<int> processeurs;
        int premier;
        std::map<int, std::string> fratries;
        std::vector<int> attendu;
    };
    const Cas cas[] = {
        {{0, 1, 2, 3}, -1, {{0, "0,2"}, {1, "1,3"}, {2, "0,2"}, {3, "1,3"}}, {0, 1, 2, 3}},
        {{0, 1, 2, 3, 4, 5}, -1, paires, {0, 2, 4, 1, 3, 5}},
        // Started on 3, second of its core: each rank turned by one.
        {{0, 1, 2, 3, 4, 5}, 3, paires, {2, 4, 0, 3, 5, 1}},
        {{1, 2, 3}, -1, {{1, "0-1"}, {2, "2-3"}, {3, "2-3"}}, {1, 2, 3}},
        {{0, 1, 4, 5}, -1, {{0, "0,4"}, {4, "0,4"}}, {0, 1, 5, 4}},
        // Six of the eight allowed, started on a second thread: the first three are three cores.
        {{0, 1, 2, 3, 4, 5}, 4, quatre, {0, 1, 2, 3, 4, 5}},
        {{0, 1, 2, 3, 4, 5}, 5, quatre, {1, 2, 3, 0, 5, 4}},
        {{3, 5}, 5, {}, {5, 3}},
        {{3, 5}, 9, {}, {3, 5}},
    };
    for (const Cas& c : cas) {
        const auto fratrie = [&](int p) {
            const auto i = c.fratries.find(p);
            return i == c.fratries.end() ? std::string() : i->second;
        };
        EXPECT_EQ(CoeursDabord(c.processeurs, c.premier, fratrie), c.attendu)
            << c.processeurs.size() << " " << c.premier;
    }
    // This machine's own lists: the same processors, each once.
    std::vector<int> ici = CoeursDabord(ProcesseursPermis(), ProcesseurDuFil());
    std::sort(ici.begin(), ici.end());
    EXPECT_EQ(ici, ProcesseursPermis());
}

// A thread held on one processor runs there, and gets its processors back when let go; a
// processor outside the thread's own set, or none, holds nothing. Run on threads of their own,
// so that the test program's thread keeps its processors.
TEST(Processus, ThreadHeldOnOneProcessor) {
    const std::vector<int> tous = ProcesseursPermis();
    ASSERT_FALSE(tous.empty());
    for (int cible : {tous.front(), tous.back()}) {
        std::thread([&] {
            {
                FilSurProcesseur place(cible);
                EXPECT_TRUE(place.Retenu());
                EXPECT_EQ(ProcesseursPermis(), std::vector<int>{cible});
                EXPECT_EQ(ProcesseurDuFil(), cible);
            }
            EXPECT_EQ(ProcesseursPermis(), tous);
        }).join();
    }
    std::thread([&] {
        FilSurProcesseur rien(-1);
        EXPECT_FALSE(rien.Retenu());
        FilSurProcesseur horsMachine(1 << 20);
        EXPECT_FALSE(horsMachine.Retenu());
        EXPECT_EQ(ProcesseursPermis(), tous);
        if (tous.size() < 2) return;
        // Held on the first; the last is then outside its set: the inner hold does nothing and
        // leaves the outer one in place when it goes.
        {
            FilSurProcesseur exterieur(tous.front());
            {
                FilSurProcesseur interieur(tous.back());
                EXPECT_FALSE(interieur.Retenu());
                FilSurProcesseur memeProcesseur(tous.front());
                EXPECT_TRUE(memeProcesseur.Retenu());
                // What the thread had before its outermost hold, for the threads it starts.
                EXPECT_EQ(ProcesseursHorsRetenue(), tous);
            }
            EXPECT_EQ(ProcesseursPermis(), std::vector<int>{tous.front()});
            EXPECT_EQ(ProcesseursHorsRetenue(), tous);
        }
        EXPECT_EQ(ProcesseursPermis(), tous);
        EXPECT_EQ(ProcesseursHorsRetenue(), tous);
    }).join();
}

}  // namespace
