/*
 * Builds 3DS byte streams in memory from the inside out. Small helpers append low-byte-first
 * numbers, floats and strings to an Octets, and Bloc wraps finished data, so the length is known
 * when the header is written. Sommets, Faces, Objet and Materiau return whole chunks, which
 * operator+ joins as siblings and Fichier sets behind the version chunks.
 */
#pragma once
// 3DS files written byte by byte from the chunk table: a chunk is a 16-bit identifier, a 32-bit
// length counting its 6-byte header, then its data.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Octets = std::vector<uint8_t>;

inline void U16(Octets& o, uint16_t v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
}
inline void U32(Octets& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies the bit pattern, not the value: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
inline void F32(Octets& o, float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    U32(o, u);
}
inline void Chaine(Octets& o, const std::string& s) {
    o.insert(o.end(), s.begin(), s.end());
    o.push_back(0);
}
inline Octets operator+(Octets a, const Octets& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A chunk: identifier, length counting the header, data.
inline Octets Bloc(uint16_t id, const Octets& donnees) {
    Octets o;
    U16(o, id);
    // The cube's 8 vertices take 2 + 8 * 12 = 98 data bytes, so the stored length is 104.
    U32(o, static_cast<uint32_t>(donnees.size() + 6));
    return o + donnees;
}

inline Octets Sommets(const std::vector<std::array<float, 3>>& v) {
    Octets o;
    U16(o, static_cast<uint16_t>(v.size()));
    for (const auto& p : v)
        for (float c : p) F32(o, c);
    return Bloc(0x4110, o);
}
inline Octets Faces(const std::vector<std::array<uint16_t, 3>>& f, const Octets& sousBlocs = {}) {
    Octets o;
    U16(o, static_cast<uint16_t>(f.size()));
    for (const auto& t : f) {
        for (uint16_t k : t) U16(o, k);
        U16(o, 7);  // face flags
    }
    // Sub-chunks follow the last triangle inside this chunk, so its length covers them too.
    return Bloc(0x4120, o + sousBlocs);
}
inline Octets Objet(const std::string& nom, const Octets& contenu) {
    Octets o;
    Chaine(o, nom);
    return Bloc(0x4000, o + contenu);
}
inline Octets Fichier(const Octets& editeur) {
    Octets version;
    U32(version, 3);
    Octets mv;
    U32(mv, 3);
    return Bloc(0x4D4D, Bloc(0x0002, version) + Bloc(0x3D3D, Bloc(0x3D3E, mv) + editeur));
}

// A 1 x 2 x 3 block, its corner (1, 2, 3) in 3DS axes, 12 triangles facing out.
inline const std::vector<std::array<float, 3>> kCube = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0},
                                                        {0, 0, 3}, {1, 0, 3}, {1, 2, 3}, {0, 2, 3}};
// Corner order sets the outward side: {0, 2, 1} runs (0,0,0), (1,2,0), (1,0,0), whose cross
// product is (0, 0, -2), pointing down from the bottom face.
inline const std::vector<std::array<uint16_t, 3>> kFacesCube = {
    {0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
    {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};

inline Octets Materiau(const std::string& nom, const std::string& texture) {
    Octets n, t, couleur;
    Chaine(n, nom);
    Chaine(t, texture);
    couleur = {10, 20, 30};
    return Bloc(0xAFFF, Bloc(0xA000, n) + Bloc(0xA020, Bloc(0x0011, couleur)) +
                            Bloc(0xA200, Bloc(0xA300, t)));
}

inline Octets FichierCube() {
    Octets mat;
    Chaine(mat, "Steel");
    Octets cles;
    U32(cles, 0xDEADBEEF);
    return Fichier(
               Materiau("Steel", "steel.png") +
               Objet("Cube", Bloc(0x4100, Sommets(kCube) + Faces(kFacesCube, Bloc(0x4130, mat)))) +
               Objet("Camera01", Bloc(0x4700, Octets(32, 0)))) +
           Octets{};
}
