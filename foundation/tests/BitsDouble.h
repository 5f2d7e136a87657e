#pragma once
// The bits of a double, for tests that ask two values to be the same bit for bit (the sign of a
// zero and a NaN's payload included).

#include <cstdint>
#include <cstring>

inline std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
