/*
 * Checks how CMCFluxDefinition stores itself in an archive and loads back. One record is pinned
 * byte by byte, and the others go through a store and load round trip that shows which values
 * change on the way. The remaining tests cover input that must leave the target as it was, then
 * assignment and the reset to defaults.
 */
#include "mc_base/CMCFluxDefinition.h"

#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// Stores a copy, since the one method Stocker both writes and reads and so cannot run on the const
// argument, then loads the bytes into a default object. An archive built without bytes writes, one
// built from bytes reads. Nothing may remain afterwards: a field written but not read back would
// shift whatever follows the record.
CMCFluxDefinition Relire(const CMCFluxDefinition& d, int version = 0x01030640) {
    CArchive ecriture;
    CMCFluxDefinition copie(d);
    copie.Stocker(ecriture, version);
    CMCFluxDefinition lu;
    CArchive lecture(ecriture.Octets());
    lu.Stocker(lecture, version);
    EXPECT_EQ(lecture.Restant(), 0u);
    return lu;
}

TEST(FluxDefinition, DefaultRecordIs47BytesAndAnEmptyText) {
    CMCFluxDefinition d;
    CArchive a;
    d.Stocker(a, 544);
    const std::vector<uint8_t> attendu = {
        0,    0,    0,    0,                 // particle
        1,    0,                             // predefined, file
        0,    0,    0,    0,                 // predefined index
        0x6F, 0x12, 0x83, 0x3A,              // 0.001f
        0x00, 0x00, 0x7A, 0x44,              // 1000.0f
        0x00, 0x00, 0x80, 0x3F,              // 1.0f
        2,    0,    0,    0,    2, 0, 0, 0,  // energy units
        1,    0,    0,    0,                 // flux unit
        0xFF, 0xFE, 0xFF, 0x00,              // empty file name
        0x2C, 0x01, 0,    0,                 // 300
        2,    0,    0,    0,    8, 0, 0, 0,  // file units
        0,                                   // confirmed
    };
    EXPECT_EQ(a.Octets(), attendu);
    // The fixed fields take 47 bytes; the empty text adds only its 4-byte prefix, 51 in all.
    EXPECT_EQ(attendu.size(), 47u + 4u);
}

TEST(FluxDefinition, RealsComeBackAsTheirSinglePrecisionValues) {
    CMCFluxDefinition d(2);
    d.indexPredefini = 1;
    d.energieMin = 0.001;
    d.energieMax = 1000.0;
    d.facteurEchelle = 1.0;
    d.nomFichier = "/home/ingénieur/flux protons.txt";
    d.predefini = false;
    d.depuisFichier = true;
    d.formatFichier = 301;
    d.uniteEnergieFichier = 1;
    d.uniteFluxFichier = 3;
    d.uniteEnergieMin = 1;
    d.uniteEnergieMax = 3;
    d.uniteFlux = 0;
    d.confirme = true;
    const CMCFluxDefinition l = Relire(d);
    // 0.001 has no exact float, so it returns as the nearest one; 1000 and 1 are exact in single
    // precision and return unchanged.
    EXPECT_EQ(l.energieMin, 0.0010000000474974513);
    EXPECT_EQ(l.energieMax, 1000.0);
    EXPECT_EQ(l.facteurEchelle, 1.0);
    EXPECT_EQ(l.particule, 2);
    EXPECT_EQ(l.indexPredefini, 1);
    EXPECT_EQ(l.nomFichier, d.nomFichier);
    EXPECT_FALSE(l.predefini);
    EXPECT_TRUE(l.depuisFichier);
    EXPECT_EQ(l.formatFichier, 301);
    EXPECT_EQ(l.uniteEnergieFichier, 1);
    EXPECT_EQ(l.uniteFluxFichier, 3);
    EXPECT_EQ(l.uniteEnergieMin, 1);
    EXPECT_EQ(l.uniteEnergieMax, 3);
    EXPECT_EQ(l.uniteFlux, 0);
    EXPECT_TRUE(l.confirme);

    d.facteurEchelle = 1e300;  // beyond a float: held at its largest value
    EXPECT_EQ(Relire(d).facteurEchelle, static_cast<double>(FLT_MAX));
}

TEST(FluxDefinition, BothFlagsLoadAsOne) {
    CMCFluxDefinition d;
    d.predefini = d.depuisFichier = true;
    d.nomFichier = "spectre.txt";
    // The file name settles the conflict on loading: with a name the file source wins, and without
    // one the predefined flux does.
    CMCFluxDefinition l = Relire(d);
    EXPECT_FALSE(l.predefini);
    EXPECT_TRUE(l.depuisFichier);

    d.nomFichier.clear();
    l = Relire(d);
    EXPECT_TRUE(l.predefini);
    EXPECT_FALSE(l.depuisFichier);
}

TEST(FluxDefinition, OldVersionsAndShortRecordsChangeNothing) {
    CMCFluxDefinition d(1);
    d.nomFichier = "a.txt";
    CArchive ecriture;
    d.Stocker(ecriture, 544);

    CMCFluxDefinition cible(2);
    cible.energieMin = 5.0;
    CArchive lecture(ecriture.Octets());
    cible.Stocker(lecture, 543);
    // Below version 544 the load must not consume a byte, or the fields that follow in an older
    // archive would be misread.
    EXPECT_EQ(lecture.Position(), 0u);
    EXPECT_EQ(cible.particule, 2);

    std::vector<uint8_t> court = ecriture.Octets();
    // The byte cut off is the last field, the confirmed flag, so the exception comes after the
    // other fields have been read. The target keeps its values only if loading assigns them once
    // the whole record is in.
    court.pop_back();
    CArchive tronquee(court);
    EXPECT_THROW(cible.Stocker(tronquee, 544), ArchiveFinFichier);
    EXPECT_EQ(cible.particule, 2);
    EXPECT_EQ(cible.energieMin, 5.0);
    EXPECT_EQ(cible.nomFichier, "");
}

TEST(FluxDefinition, AssignmentCopiesEverythingAndInitialiserResets) {
    CMCFluxDefinition d(3);
    d.nomFichier = "f.txt";
    d.confirme = true;
    d.energieMax = 20.0;
    CMCFluxDefinition e;
    e = d;
    EXPECT_EQ(e.nomFichier, "f.txt");
    EXPECT_TRUE(e.confirme);
    EXPECT_EQ(e.particule, 3);
    EXPECT_EQ(e.energieMax, 20.0);

    e.Initialiser();
    EXPECT_EQ(e.particule, 0);
    EXPECT_EQ(e.nomFichier, "");
    EXPECT_FALSE(e.confirme);
    EXPECT_TRUE(e.predefini);
    EXPECT_EQ(e.energieMin, 0.001);
    EXPECT_EQ(e.uniteFluxFichier, 8);
}

}  // namespace
