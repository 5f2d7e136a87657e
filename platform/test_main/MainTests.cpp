// The main of every test program: GoogleTest's, with the leak check of the sanitized build run
// as soon as the tests are done, while the process's other threads (the Monte Carlo team, the
// renderer's, the toolkit's) are idle. Left to the end of exit, the check's tracer ran while
// libraries' exit handlers were ending those threads, and now and then crashed on a thread
// half torn down ("Tracer caught signal 11") after every test had passed.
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
