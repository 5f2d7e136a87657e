#pragma once
// rand() of the Windows C runtime: x = x * 214013 + 2531011 (mod 2^32), result (x >> 16) & 0x7FFF.
// The state is per thread, as in that runtime's multithreaded library: each thread starts
// with seed 1 (sequence 41, 18467, 6334, 26500, 19169, ...).

#include <cstdint>

constexpr int CRT_RAND_MAX = 0x7FFF;

int CrtRand();                   // 0..CRT_RAND_MAX
void CrtSrand(unsigned graine);  // sets this thread's state

// The same generator as an object with its own state.
class GenerateurCrt {
public:
    explicit GenerateurCrt(uint32_t graine = 1) : etat_(graine) {}
    void Graine(uint32_t graine) { etat_ = graine; }
    int Tirer() {
        etat_ = etat_ * 214013u + 2531011u;
        return static_cast<int>((etat_ >> 16) & 0x7FFF);
    }

private:
    uint32_t etat_;
};
