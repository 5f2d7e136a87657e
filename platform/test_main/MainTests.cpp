// The main of every test program: GoogleTest's, and the options of the sanitized build's runtime
// that every test program needs however it is started (CTest, test.sh or by hand).
#include <gtest/gtest.h>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The runtime's record of dynamic thread-local blocks, kept by intercepting __tls_get_addr,
// guesses a block's bounds from the memory in front of it: a block whose address happened to fit
// the guess got bounds read from unrelated memory, and the leak check's scan of them crashed
// ("Tracer caught signal 11") after a test had passed. Those blocks are ordinary allocations of
// this C library, reached through the thread's vector like any other.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace {

int Supprimer(const char* chemin, const struct stat*, int, struct FTW*) {
    return std::remove(chemin);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The user's folders (state, cache, runtime) of the program under test in a folder of this
    // run, removed at the end: a test writes nothing into the account's own.
    const char* tmp = std::getenv("VOSTREL_TEST_TMP");
    std::string base = std::string(tmp && *tmp ? tmp : "/tmp");
    ::mkdir(base.c_str(), 0755);
    std::string modele = base + "/xdg.XXXXXX";
    if (::mkdtemp(modele.data()) == nullptr) {
        std::perror(modele.c_str());
        return 1;
    }
    // The compiler cache stays the account's (its folder is found from XDG_CACHE_HOME when no
    // CCACHE_DIR is set): the generated projects the tests build would otherwise be compiled
    // into an empty cache of each test's own.
    if (!std::getenv("CCACHE_DIR")) {
        const char* cache = std::getenv("XDG_CACHE_HOME");
        const char* home = std::getenv("HOME");
        std::string dossier;
        struct stat s;
        if (home && *home && ::stat((std::string(home) + "/.ccache").c_str(), &s) == 0 &&
            S_ISDIR(s.st_mode))
            dossier = std::string(home) + "/.ccache";
        else if (cache && *cache) dossier = std::string(cache) + "/ccache";
        else if (home && *home) dossier = std::string(home) + "/.cache/ccache";
        if (!dossier.empty()) ::setenv("CCACHE_DIR", dossier.c_str(), 1);
    }
    for (const char* nom : {"XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        std::string d = modele + "/" + nom;
        ::mkdir(d.c_str(), 0700);
        ::setenv(nom, d.c_str(), 1);
    }
    const int r = RUN_ALL_TESTS();
    ::nftw(modele.c_str(), Supprimer, 16, FTW_DEPTH | FTW_PHYS);
    return r;
}
