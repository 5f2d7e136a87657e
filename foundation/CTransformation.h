#pragma once
// One placement record: a kind and seven parameters p1..p7 (valeurs[0..6]).
//   4097 translation      p1..p3 displacement
//   4098 rotation         p1..p3 axis direction, p4..p6 a point of the axis, p7 angle in
//                         degrees, counter-clockwise about the axis direction
//   4099 plane reflection p1..p3 normal, p4..p6 a point of the plane
//   4100 point symmetry   p4..p6 centre
//   4101 scaling          p1..p3 factors along x, y, z
// Layout is that of the 64-byte raw record of archived arrays: int32 kind, 4 bytes of
// padding, seven doubles.

#include <cstddef>
#include <cstdint>
#include <vector>

class CArchive;

class CTransformation {
public:
    static constexpr int32_t Translation = 4097;
    static constexpr int32_t Rotation = 4098;
    static constexpr int32_t Reflexion = 4099;
    static constexpr int32_t SymetriePoint = 4100;
    static constexpr int32_t Homothetie = 4101;

    static constexpr size_t TailleEnregistrement = 64;

    int32_t type = 0;
    double valeurs[7] = {0, 0, 0, 0, 0, 0, 0};

    CTransformation() = default;
    CTransformation(int32_t kind, double p1, double p2, double p3, double p4, double p5, double p6,
                    double p7);

    void Copier(const CTransformation& o) { *this = o; }
    // Kind or any value differs; values compared exactly.
    bool operator!=(const CTransformation& o) const;
    bool operator==(const CTransformation& o) const { return !(*this != o); }
    void Vider() { *this = CTransformation(); }

    // The 64-byte raw record (little-endian, padding written as zeros).
    void VersOctets(unsigned char* octets) const;
    static CTransformation DepuisOctets(const unsigned char* octets);

    // An array of records in the class library's array form: the element count, then
    // each record's 64 raw bytes. Reading checks the count against what the archive holds
    // and throws the archive's end-of-file error when it is short.
    static void EcrireTableau(CArchive& ar, const std::vector<CTransformation>& tableau);
    static void LireTableau(CArchive& ar, std::vector<CTransformation>& tableau);
};
