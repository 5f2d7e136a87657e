#pragma once
// Integer triple (cell indices, cell counts).

#include <cstdint>

class CIPoint {
public:
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    CIPoint() = default;
    CIPoint(int32_t px, int32_t py, int32_t pz) : x(px), y(py), z(pz) {}
    CIPoint(const CIPoint&) = default;
    CIPoint& operator=(const CIPoint&) = default;
    virtual ~CIPoint() = default;
};
