// The main of every test program: GoogleTest's, and the options of the sanitized build's runtime
// that every test program needs however it is started (CTest, test.sh or by hand).
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The runtime's record of dynamic thread-local blocks, kept by intercepting __tls_get_addr,
// guesses a block's bounds from the memory in front of it: a block whose address happened to fit
// the guess got bounds read from unrelated memory, and the leak check's scan of them crashed
// ("Tracer caught signal 11") after a test had passed. Those blocks are ordinary allocations of
// this C library, reached through the thread's vector like any other.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
