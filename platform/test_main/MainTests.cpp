// The main of every test program: GoogleTest's, with the leak check of the sanitized build run
// as soon as the tests are done, before the libraries' exit handlers tear down their threads and
// unload their modules beside the checker.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int resultat = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Ends the process with LeakSanitizer's exit code when something leaked; no second check
    // runs at exit.
    __lsan_do_leak_check();
#endif
    return resultat;
}
