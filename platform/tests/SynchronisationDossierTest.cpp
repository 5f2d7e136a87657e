// The folder of an atomic write is flushed after the rename, so that the new name survives a
// power cut. The program's calls to fsync are watched here: this test program's own fsync
// notes the path of each descriptor synced, with the target's content at that moment, and
// hands the call on to the system's.

#include "platform/Fichiers.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Appel {
    std::string chemin;   // what the descriptor names
    std::string contenu;  // the watched target's content at the call
};

bool observer = false;
std::string cibleObservee;
std::vector<Appel> appels;

}  // namespace

extern "C" int fsync(int fd) {
    using Fonction = int (*)(int);
    static const Fonction systeme = reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, "fsync"));
    if (observer) {
        char chemin[PATH_MAX];
        const ssize_t n =
            readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), chemin, sizeof chemin - 1);
        std::string contenu;
        LireFichier(cibleObservee, contenu);
        appels.push_back(
            {n > 0 ? std::string(chemin, static_cast<size_t>(n)) : std::string(), contenu});
    }
    return systeme ? systeme(fd) : 0;
}

namespace {

TEST(Fichiers, FolderIsFlushedAfterTheRename) {
    const std::string d = DossierTestFrais("synchro");
    ASSERT_FALSE(d.empty());
    char resolu[PATH_MAX];
    ASSERT_NE(realpath(d.c_str(), resolu), nullptr);
    const std::string dossier = resolu;
    cibleObservee = d + "m.ray";
    ASSERT_TRUE(EcrireFichierAtomique(cibleObservee, std::string("ancien")));
    appels.clear();
    observer = true;
    const bool ecrit = EcrireFichierAtomique(cibleObservee, std::string("nouveau"));
    observer = false;
    ASSERT_TRUE(ecrit);
    // The temporary first, with the old file still in place; then the folder, renamed into.
    ASSERT_EQ(appels.size(), 2u);
    EXPECT_EQ(appels[0].chemin.rfind(dossier + "/m.ray.tmp-", 0), 0u) << appels[0].chemin;
    EXPECT_EQ(appels[0].contenu, "ancien");
    EXPECT_EQ(appels[1].chemin, dossier);
    EXPECT_EQ(appels[1].contenu, "nouveau");
}

}  // namespace
