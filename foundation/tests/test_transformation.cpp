// Placement records: value semantics and the 64-byte raw record of archived arrays.

#include <gtest/gtest.h>

#include <cstddef>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/CTransformation.h"
#include "platform/Archive.h"

namespace {

using T = CTransformation;

// A default record is all zeros, and Vider brings a filled one back to that state.
TEST(CTransformation, RecordValues) {
    const T vide;
    EXPECT_EQ(vide.type, 0);
    for (double v : vide.valeurs) EXPECT_EQ(v, 0.0);
    T r(T::Rotation, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(r.type, 4098);
    EXPECT_EQ(r.valeurs[6], 7.0);
    T copie;
    copie.Copier(r);
    EXPECT_FALSE(copie != r);
    // Each value in turn moves by the smallest representable step, which shows that all seven take
    // part in the comparison and that it has no tolerance.
    for (int i = 0; i < 7; ++i) {
        T autre(r);
        autre.valeurs[i] = std::nextafter(autre.valeurs[i], 100.0);  // values compare exactly
        EXPECT_TRUE(autre != r) << i;
    }
    T autreType(r);
    autreType.type = T::Reflexion;
    EXPECT_TRUE(autreType != r);
    r.Vider();
    EXPECT_FALSE(r != vide);
}

TEST(CTransformation, RawRecordIsSixtyFourLittleEndianBytes) {
    // A 4-byte kind, 4 bytes of padding and seven 8-byte values: 8 + 56 = 64.
    static_assert(sizeof(T) == 64, "raw record size");
    static_assert(offsetof(T, valeurs) == 8, "values after 4 bytes of padding");
    const T t(T::Translation, 1.0, -2.0, 0.5, 0, 0, 0, 3.0);
    unsigned char octets[64];
    // The buffer starts with a non-zero pattern, so a byte that VersOctets did not write, padding
    // included, would show in the comparison below.
    std::memset(octets, 0xAB, sizeof octets);
    t.VersOctets(octets);
    // The kind 4097 is 0x1001, stored low byte first as 01 10. The three zero values fill bytes 32
    // to 55, and the last value starts at byte 56.
    const unsigned char attendu[64] = {
        0x01, 0x10, 0x00, 0x00, 0,    0,    0,    0,     // 4097, padding
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // -2.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // 0.5
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40,  // 3.0
    };
    EXPECT_EQ(std::memcmp(octets, attendu, 64), 0);
    const T lu = T::DepuisOctets(attendu);
    EXPECT_FALSE(lu != t);
    // Four 0xFF bytes read as a signed kind give -1; the bytes not listed are zero.
    const unsigned char negatif[64] = {0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(T::DepuisOctets(negatif).type, -1);  // padding is not read
}

TEST(CTransformation, ArrayRoundTripsThroughAnArchive) {
    const std::vector<T> tableau = {T(T::Translation, 1, 2, 3, 0, 0, 0, 0),
                                    T(T::Rotation, 0, 0, 1, 5, 6, 7, 90),
                                    T(T::Homothetie, 2, 2, 2, 0, 0, 0, 0)};
    CArchive ecriture;
    T::EcrireTableau(ecriture, tableau);
    const std::vector<uint8_t>& octets = ecriture.Octets();
    // Two bytes of count, then the records end to end without alignment: 2 + 192 = 194.
    ASSERT_EQ(octets.size(), 2u + 3 * 64);
    EXPECT_EQ(octets[0], 3);  // uint16 count
    EXPECT_EQ(octets[1], 0);
    EXPECT_EQ(octets[2], 0x01);  // first record's kind 4097
    EXPECT_EQ(octets[3], 0x10);
    CArchive lecture(octets);
    std::vector<T> lu;
    T::LireTableau(lecture, lu);
    ASSERT_EQ(lu.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(lu[i] != tableau[i]) << i;
    // The reader must use up exactly what the writer produced, or whatever follows the array in an
    // archive would be read from the wrong place.
    EXPECT_EQ(lecture.Restant(), 0u);
}

TEST(CTransformation, LargeArraysUseTheEscapedCount) {
    // 65535 is the smallest count that needs the long form, since 0xFFFF in the two-byte field is
    // the escape mark. The real count follows in four bytes, low byte first, which makes a 6-byte
    // header.
    const std::vector<T> tableau(0xFFFF, T(T::Translation, 1, 0, 0, 0, 0, 0, 0));
    CArchive ecriture;
    T::EcrireTableau(ecriture, tableau);
    const std::vector<uint8_t>& o = ecriture.Octets();
    ASSERT_EQ(o.size(), 6u + 0xFFFFu * 64);
    const uint8_t entete[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(o.data(), entete, 6), 0);
    CArchive lecture(o);
    std::vector<T> lu;
    T::LireTableau(lecture, lu);
    EXPECT_EQ(lu.size(), 0xFFFFu);
}

TEST(CTransformation, DamagedArraysAreRefusedAndLeaveTheTargetAlone) {
    CArchive ecriture;
    T::EcrireTableau(ecriture, {T(T::Translation, 1, 0, 0, 0, 0, 0, 0), T()});
    const std::vector<uint8_t> bon = ecriture.Octets();
    // One record, unlike those in the archive, so that a target cleared or partly filled before
    // the failure would be noticed.
    const std::vector<T> avant = {T(T::Rotation, 1, 0, 0, 0, 0, 0, 45)};

    // The first record is still whole here, yet it must not reach the target.
    std::vector<uint8_t> coupe(bon.begin(), bon.end() - 1);  // last record one byte short
    std::vector<uint8_t> gonfle(bon);
    gonfle[0] = 0xFE;  // claims 65534 records
    gonfle[1] = 0xFF;
    // Two, then four bytes of 0xFF, then eight that read 0x7FFFFFFFFFFFFFFF low byte first: a
    // count whose product with 64 does not fit in 64 bits.
    const std::vector<uint8_t> immense = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    // Shorter than the two-byte count itself.
    const std::vector<uint8_t> vide = {0x01};
    const std::vector<const std::vector<uint8_t>*> tous = {&coupe, &gonfle, &immense, &vide};
    for (const std::vector<uint8_t>* cas : tous) {
        CArchive lecture(*cas);
        std::vector<T> cible = avant;
        EXPECT_THROW(T::LireTableau(lecture, cible), ArchiveErreur);
        ASSERT_EQ(cible.size(), 1u);
        EXPECT_FALSE(cible[0] != avant[0]);
    }
}

}  // namespace
