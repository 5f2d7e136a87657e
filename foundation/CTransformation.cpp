/*
 * Compares placement records and converts them to and from a fixed little-endian byte form, singly
 * or as counted arrays in an archive. Array writing and reading both go through the single-record
 * conversions, so a change of layout must be made in VersOctets and DepuisOctets together.
 */
#include "foundation/CTransformation.h"

#include <cstring>

#include "platform/Archive.h"

static_assert(sizeof(double) == 8, "IEEE doubles expected");

CTransformation::CTransformation(int32_t kind, double p1, double p2, double p3, double p4,
                                 double p5, double p6, double p7)
    : type(kind), valeurs{p1, p2, p3, p4, p5, p6, p7} {}

bool CTransformation::operator!=(const CTransformation& o) const {
    if (type != o.type) return true;
    // A NaN differs from itself, so a record holding one is unequal even to its own copy, while
    // 0.0 and -0.0 compare equal.
    for (int i = 0; i < 7; ++i)
        if (valeurs[i] != o.valeurs[i]) return true;
    return false;
}

namespace {

void EcrireLE(unsigned char* p, uint64_t v, int n) {
    // Shifting makes the byte order independent of the machine: 4097 is 0x1001 and is written on 4
    // bytes as 01 10 00 00.
    for (int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint64_t LireLE(const unsigned char* p, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

}  // namespace

void CTransformation::VersOctets(unsigned char* octets) const {
    // Clears bytes 4 to 7 as well, which no later write touches; the doubles start at 8, and the
    // last one fills bytes 56 to 63.
    std::memset(octets, 0, TailleEnregistrement);
    EcrireLE(octets, static_cast<uint32_t>(type), 4);
    for (int i = 0; i < 7; ++i) {
        uint64_t bits;
        std::memcpy(&bits, &valeurs[i], 8);
        EcrireLE(octets + 8 + 8 * i, bits, 8);
    }
}

CTransformation CTransformation::DepuisOctets(const unsigned char* octets) {
    CTransformation t;
    t.type = static_cast<int32_t>(static_cast<uint32_t>(LireLE(octets, 4)));
    for (int i = 0; i < 7; ++i) {
        const uint64_t bits = LireLE(octets + 8 + 8 * i, 8);
        std::memcpy(&t.valeurs[i], &bits, 8);
    }
    return t;
}

// The class library's element count: uint16 below 0xFFFF, else 0xFFFF and uint32 below
// 0xFFFFFFFF, else 0xFFFFFFFF and uint64.
void CTransformation::EcrireTableau(CArchive& ar, const std::vector<CTransformation>& tableau) {
    const uint64_t n = tableau.size();
    // 0xFFFF itself announces the longer form, so 65534 is the largest count written on two bytes
    // and 65535 already takes six.
    if (n < 0xFFFF) {
        ar << static_cast<uint16_t>(n);
    } else {
        ar << static_cast<uint16_t>(0xFFFF);
        if (n < 0xFFFFFFFFu) {
            ar << static_cast<uint32_t>(n);
        } else {
            ar << static_cast<uint32_t>(0xFFFFFFFFu);
            ar.EcrireUint64(n);
        }
    }
    unsigned char octets[TailleEnregistrement];
    for (const CTransformation& t : tableau) {
        t.VersOctets(octets);
        ar.Ecrire(octets, sizeof octets);
    }
}

void CTransformation::LireTableau(CArchive& ar, std::vector<CTransformation>& tableau) {
    uint16_t n16 = 0;
    ar >> n16;
    uint64_t n = n16;
    if (n16 == 0xFFFF) {
        uint32_t n32 = 0;
        ar >> n32;
        n = n32;
        if (n32 == 0xFFFFFFFFu) n = ar.LireUint64();
    }
    // The count must be checked before reserve, or a damaged one could ask for a huge allocation.
    ar.VerifierCompte(n, TailleEnregistrement);
    std::vector<CTransformation> lus;
    lus.reserve(static_cast<size_t>(n));
    unsigned char octets[TailleEnregistrement];
    for (uint64_t i = 0; i < n; ++i) {
        ar.Lire(octets, sizeof octets);
        lus.push_back(DepuisOctets(octets));
    }
    // Swapping only after the last record leaves the caller's array untouched when a read throws.
    tableau.swap(lus);
}
