/*
 * Checks the byte format of CArchive and how it behaves on bad input. Most tests write with one
 * archive, compare its bytes or hand them to a second one, and read the values back in the same
 * order, since nothing in the stream names their types. The others build the bytes by hand to
 * reach truncated data, huge lengths and 8-bit texts. A failed read must throw and leave the
 * position, and where it is tested the target, as they were.
 */
#include "platform/Archive.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Octets = std::vector<uint8_t>;

TEST(Archive, NumbersAreLittleEndianAndRoundTrip) {
    CArchive ar;
    ar << int32_t(-2) << uint32_t(0xA1B2C3D4u) << uint16_t(0x1234) << uint8_t(7) << true << false
       << 1.5f << -0.1 << int16_t(-3);
    ar.EcrireInt64(-5);
    // Lowest byte first: -2 is FE FF FF FF and 0x1234 is 34 12. A bool takes one byte, and nothing
    // is added between values for alignment.
    const Octets attendu = {0xFE, 0xFF, 0xFF, 0xFF, 0xD4, 0xC3, 0xB2, 0xA1, 0x34, 0x12,
                            7,    1,    0,    0x00, 0x00, 0xC0, 0x3F,        // 1.5f
                            0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF,  // -0.1
                            0xFD, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ar.Octets(), attendu);

    CArchive in(ar.Octets());
    int32_t i;
    uint32_t u;
    uint16_t w;
    uint8_t b;
    bool vrai, faux;
    float f;
    double d;
    int16_t s;
    in >> i >> u >> w >> b >> vrai >> faux >> f >> d >> s;
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0xA1B2C3D4u);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(b, 7);
    EXPECT_TRUE(vrai);
    EXPECT_FALSE(faux);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -0.1);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(in.LireInt64(), -5);
    // Nothing left over shows that each read took exactly the size that was written.
    EXPECT_EQ(in.Restant(), 0u);
}

TEST(Archive, AnyNonZeroByteReadsAsTrue) {
    CArchive in(Octets{2, 0xFF, 0});
    bool a, b, c;
    in >> a >> b >> c;
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
    EXPECT_FALSE(c);
}

// The bytes in front of the UTF-16 units for a text of n units.
Octets EnteteUnicode(size_t n) {
    Octets e = {0xFF, 0xFE, 0xFF};
    // After the FF FE FF tag the length takes the smallest field that fits, and a full field
    // announces the next size: 254 is FE, 255 is FF FF 00, and 65534 is FF FF FF FE FF 00 00.
    // 0xFFFE itself already goes to the 32-bit form.
    if (n < 0xFF) {
        e.push_back(static_cast<uint8_t>(n));
    } else if (n < 0xFFFE) {
        e.insert(e.end(), {0xFF, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)});
    } else {
        e.insert(e.end(), {0xFF, 0xFF, 0xFF, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                           static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)});
    }
    return e;
}

TEST(Archive, TextLengthPrefixAtEachThreshold) {
    // Lengths on both sides of each change of form, where an error by one would show.
    for (size_t n : {size_t(0), size_t(1), size_t(254), size_t(255), size_t(256), size_t(65533),
                     size_t(65534), size_t(65535), size_t(70000)}) {
        const std::string texte(n, 'q');
        CArchive ar;
        ar << texte;
        const Octets entete = EnteteUnicode(n);
        // Each 'q' is one UTF-16 unit of two bytes, low byte first.
        ASSERT_EQ(ar.Octets().size(), entete.size() + 2 * n) << n;
        EXPECT_TRUE(std::equal(entete.begin(), entete.end(), ar.Octets().begin())) << n;
        if (n) {
            EXPECT_EQ(ar.Octets()[entete.size()], 'q');
            EXPECT_EQ(ar.Octets()[entete.size() + 1], 0);
        }
        CArchive in(ar.Octets());
        std::string lu;
        in >> lu;
        EXPECT_EQ(lu, texte) << n;
        EXPECT_EQ(in.Restant(), 0u);
    }
}

TEST(Archive, NonAsciiTextsTravelAsUtf16) {
    const std::string texte = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";  // été € 😀
    CArchive ar;
    ar << texte;
    // Index 3 is the length byte behind the three-byte tag. It counts units, neither characters
    // nor UTF-8 bytes.
    EXPECT_EQ(ar.Octets()[3], 8);  // 8 UTF-16 units: the emoji takes two
    CArchive in(ar.Octets());
    EXPECT_EQ(in.LireTexte(), texte);
}

TEST(Archive, Untagged8BitTextsAreReadAsLatin1) {
    // Without the FF FE FF tag the length counts bytes: 300 is 0x012C behind one FF, 70000 is
    // 0x00011170 behind three.
    struct Cas {
        size_t n;
        Octets prefixe;
    } cas[] = {
        {3, {3}},
        {300, {0xFF, 0x2C, 0x01}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Cas& c : cas) {
        Octets donnees = c.prefixe;
        donnees.insert(donnees.end(), c.n, 0xE9);  // 'é' in Latin-1
        // A marker behind the text: reading 42 afterwards proves that the reader stopped at the
        // right byte.
        donnees.push_back(42);
        CArchive in(donnees);
        std::string lu;
        in >> lu;
        std::string attendu;
        for (size_t i = 0; i < c.n; ++i) attendu += "\xC3\xA9";
        EXPECT_EQ(lu, attendu) << c.n;
        uint8_t suite;
        in >> suite;
        EXPECT_EQ(suite, 42);
    }
    // And the writer of that form.
    CArchive ar;
    ar.EcrireTexte8("\xC3\xA9\xE2\x82\xAC");
    // The length is that of the converted text, 2, not of the five UTF-8 bytes given; the euro
    // sign is outside Latin-1 and becomes '?'.
    EXPECT_EQ(ar.Octets(), (Octets{2, 0xE9, '?'}));
}

TEST(Archive, ReadingPastTheEndThrowsAndKeepsThePosition) {
    CArchive in(Octets{1, 2, 3});
    int32_t i;
    EXPECT_THROW(in >> i, ArchiveFinFichier);
    // Four bytes were asked of three and none was consumed, so the same bytes can still be read as
    // a smaller type.
    EXPECT_EQ(in.Position(), 0u);
    uint16_t w;
    in >> w;
    EXPECT_EQ(w, 0x0201);
    EXPECT_THROW(in >> w, ArchiveFinFichier);
    uint8_t b;
    in >> b;
    EXPECT_THROW(in >> b, ArchiveFinFichier);
    EXPECT_THROW(CArchive(Octets{}) >> i, ArchiveErreur);
}

TEST(Archive, TruncatedOrHugeTextLengthsAreRefusedBeforeAllocation) {
    struct Cas {
        const char* nom;
        Octets donnees;
    } cas[] = {
        {"unicode, 4 bytes of 6", {0xFF, 0xFE, 0xFF, 3, 'a', 0, 'b', 0}},
        {"unicode, huge uint32",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}},
        {"8-bit, huge uint32", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"8-bit, 5 of 2", {5, 'a', 'b'}},
        {"prefix cut", {0xFF, 0xFE}},
    };
    for (const Cas& c : cas) {
        CArchive in(c.donnees);
        // A value set beforehand shows whether a failed read touches its target.
        std::string lu = "avant";
        EXPECT_THROW(in >> lu, ArchiveErreur) << c.nom;
        EXPECT_EQ(lu, "avant") << c.nom;
        EXPECT_EQ(in.Position(), 0u) << c.nom;
    }
}

TEST(Archive, VerifierCompteComparesWithWhatRemains) {
    CArchive in(Octets(16, 0));
    uint32_t n;
    in >> n;  // 12 remain
    // Three items of four bytes fill the 12 that remain exactly; the limit itself is allowed.
    EXPECT_NO_THROW(in.VerifierCompte(3, 4));
    EXPECT_NO_THROW(in.VerifierCompte(0, 8));
    EXPECT_THROW(in.VerifierCompte(4, 4), ArchiveInvalide);
    EXPECT_THROW(in.VerifierCompte(UINT64_MAX, 8), ArchiveInvalide);  // no overflow in the product
    // 2^62 times 16 is 2^66, which wraps to 0 in 64 bits, so a check that multiplied would accept
    // it.
    EXPECT_THROW(in.VerifierCompte(uint64_t(1) << 62, 16), ArchiveInvalide);
}

TEST(Archive, BlocksAndRawBytes) {
    CArchive ar;
    // The length is given because the text begins with a NUL, at which a plain literal would end.
    ar.EcrireBloc(std::string("\0\1\2", 3));
    ar.Ecrire("xy", 2);
    CArchive in(ar.Octets());
    EXPECT_EQ(in.LireBloc(), std::string("\0\1\2", 3));
    char tampon[4] = {};
    // Ecrire stores no length, so the reader asks for up to four bytes and learns from the result
    // that two were there.
    EXPECT_EQ(in.LireAuPlus(tampon, 4), 2u);
    EXPECT_EQ(std::string(tampon, 2), "xy");

    CArchive faux(Octets{10, 0, 0, 0, 1, 2});  // block of 10 with 2 bytes left
    EXPECT_THROW(faux.LireBloc(), ArchiveInvalide);
    // The four length bytes had already been read when the block proved too long, yet the position
    // is back at the start.
    EXPECT_EQ(faux.Position(), 0u);
}

TEST(Archive, ModeMisuseIsRefused) {
    // The constructor sets the direction: without bytes the archive writes, with bytes it reads.
    CArchive ar;
    int32_t i;
    EXPECT_THROW(ar >> i, ArchiveInvalide);
    CArchive in(Octets{0, 0, 0, 0});
    EXPECT_THROW(in << int32_t(1), ArchiveInvalide);
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_TRUE(in.IsLoading());
}

TEST(Archive, FileRoundTripAndMissingFile) {
    const std::string d = DossierTestFrais("archive");
    CArchive ar;
    ar << int32_t(12) << std::string("modele");
    ASSERT_TRUE(ar.EnregistrerFichier(d + "m.ray"));
    EXPECT_EQ(ListerDossier(d), std::vector<std::string>{"m.ray"});  // no temporary left
    CArchive in;
    ASSERT_TRUE(in.ChargerFichier(d + "m.ray"));
    int32_t n;
    std::string s;
    in >> n >> s;
    EXPECT_EQ(n, 12);
    EXPECT_EQ(s, "modele");
    CArchive absent;
    EXPECT_FALSE(absent.ChargerFichier(d + "absent.ray"));
    // A failed load leaves the archive in its writing mode.
    EXPECT_TRUE(absent.IsStoring());
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(ar.EnregistrerFichier(d + "no/such/folder/m.ray"));
}

}  // namespace

TEST(Archive, ReadingPositionMovesWithinTheLoadedBytesOnly) {
    CArchive ecrit;
    ecrit << int32_t(7) << int32_t(9);
    CArchive ar(std::vector<uint8_t>(ecrit.Octets()));
    // Each int32_t takes four bytes, so offset 4 is the start of the second value.
    ar.AllerA(4);
    int32_t v = 0;
    ar >> v;
    EXPECT_EQ(v, 9);
    ar.AllerA(0);
    ar >> v;
    EXPECT_EQ(v, 7);
    // Only eight bytes are loaded. The refused move leaves the position at 4, where the last read
    // ended.
    EXPECT_THROW(ar.AllerA(9), ArchiveInvalide);
    EXPECT_EQ(ar.Position(), 4u);
}
