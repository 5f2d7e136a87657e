/*
 * Checks how a set of flux spectrum slots resets itself, completes its format codes, loads
 * spectrum files and passes through an archive. The loading tests fill a slot's active flag, file
 * name and codes, call a reader, then look at the loaded flag, the particle, the scaled points and
 * the message texts. The archive tests write one object and read the bytes into another. The
 * fixture provides a three-point file in a fresh folder.
 */
#include "mc_base/JeuFluxEnergie.h"

#include "platform/Archive.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

class JeuSpectres : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        InstallerGestionnaireInterface(nullptr);
        // The record of shown texts is shared between tests, so it is emptied before and after
        // each one; a text left over would upset the counts below.
        FileReponsesTest::Vider();
        dossier_ = DossierTestFrais("spectres");
        ASSERT_FALSE(dossier_.empty());
        fichier_ = dossier_ + "flux.txt";
        // The temporary stream closes at the end of the statement, so the file is complete when a
        // reader opens it. Its second point, flux 10 at 1 MeV, is the one the scaling checks use.
        std::ofstream(fichier_) << "# E (MeV)  flux (/cm2/s/MeV)\n0.1 100\n1 10\n10 1\n";
    }
    void TearDown() override { FileReponsesTest::Vider(); }

    std::string dossier_, fichier_;
};

TEST_F(JeuSpectres, InitialiserResetsFlagsNamesCodesAndFactors) {
    CSpectresEnergies j;
    j.actif[3] = j.charge[3] = true;
    j.nomFichier[3] = "x";
    j.codes[3] = {301, 1, 5};
    j.dureeMission = 4.0;
    j.facteurEvenement = 9.0;
    j.spectre[3].SetParticule(11);
    j.Initialiser();
    EXPECT_FALSE(j.actif[3]);
    EXPECT_FALSE(j.charge[3]);
    EXPECT_EQ(j.nomFichier[3], "");
    EXPECT_EQ(j.codes[3].format, 0);
    EXPECT_EQ(j.dureeMission, 1.0);
    EXPECT_EQ(j.facteurEvenement, 1.0);
    // The particle set before the reset remains, so after Initialiser the charge flag, not the
    // spectrum's content, tells whether a slot is loaded.
    EXPECT_EQ(j.spectre[3].GetParticule(), 11);  // spectra untouched
}

TEST_F(JeuSpectres, CompleterFormatsFillsOnlyUnsetSlots) {
    CSpectresEnergies j;
    j.codes[4] = {301, 1, 5};
    // A negative format counts as unset, like the value of an untouched slot: slot 6 ends with
    // 300, 2, 8, while slot 4 keeps its whole triple.
    j.codes[6] = {-2, 0, 0};
    j.CompleterFormats();
    for (int i = 0; i < CSpectresEnergies::NOMBRE_EMPLACEMENTS; ++i) {
        const auto& c = j.codes[i];
        if (i == 4) {
            EXPECT_EQ(c.format, 301);
            EXPECT_EQ(c.uniteEnergie, 1);
            EXPECT_EQ(c.uniteFlux, 5);
        } else {
            EXPECT_EQ(c.format, 300) << i;
            EXPECT_EQ(c.uniteEnergie, 2) << i;
            EXPECT_EQ(c.uniteFlux, 8) << i;
        }
    }
}

TEST_F(JeuSpectres, MissionDurationScalesFluxSlotsInSeconds) {
    CSpectresEnergies j;
    j.CompleterFormats();
    j.dureeMission = 2.0;
    j.facteurEvenement = 1000.0;
    j.actif[5] = j.actif[2] = true;
    j.nomFichier[5] = j.nomFichier[2] = fichier_;
    ASSERT_TRUE(j.LireElectronsMC());
    EXPECT_TRUE(j.charge[5]);
    const CSpectreEnergie& s = j.spectre[5];
    EXPECT_EQ(s.GetParticule(), 11);
    // Exact comparison works because 365.25 x 86400 is the whole number 31557600, and twice that
    // is exact in a double.
    EXPECT_EQ(s.GetFacteurEchelle(), 63115200.0);  // 2 x 365.25 x 86400
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetY(1), 10.0 * 63115200.0);

    ASSERT_TRUE(j.LireTout());  // slot 2 is read inline with the event factor
    EXPECT_EQ(j.spectre[2].GetParticule(), 2212);
    EXPECT_DOUBLE_EQ(j.spectre[2].GetTableBrute().GetY(1), 10.0 * 1000.0);
}

TEST_F(JeuSpectres, SlotReadersGiveTheirParticles) {
    CSpectresEnergies j;
    j.CompleterFormats();
    j.actif.fill(true);
    j.nomFichier.fill(fichier_);
    // Slot 2 is absent from the table because LireTout reads it itself, as the previous test
    // shows.
    const struct {
        bool (CSpectresEnergies::*lire)();
        int emplacement, particule;
    } cas[] = {
        {&CSpectresEnergies::LireElectrons1, 0, 11},  {&CSpectresEnergies::LireProtons1, 1, 2212},
        {&CSpectresEnergies::LireElectrons2, 3, 11},  {&CSpectresEnergies::LireProtons2, 4, 2212},
        {&CSpectresEnergies::LireElectronsMC, 5, 11}, {&CSpectresEnergies::LirePhotonsMC, 6, 22},
        {&CSpectresEnergies::LireProtonsMC, 7, 2212},
    };
    for (const auto& c : cas) {
        EXPECT_TRUE((j.*c.lire)()) << c.emplacement;
        EXPECT_TRUE(j.charge[c.emplacement]);
        EXPECT_EQ(j.spectre[c.emplacement].GetParticule(), c.particule);
        EXPECT_EQ(j.spectre[c.emplacement].GetNombrePoints(), 3);
    }
    // The loop left slot 6 loaded. Reading it once inactive returns false, clears the loaded flag
    // and shows no text, so false alone does not mean that a file failed.
    j.actif[6] = false;
    EXPECT_FALSE(j.LirePhotonsMC());
    EXPECT_FALSE(j.charge[6]);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(JeuSpectres, LireToutTellsEachSlotThatFailed) {
    CSpectresEnergies j;
    j.CompleterFormats();
    j.actif[6] = true;
    j.nomFichier[6] = dossier_ + "absent.txt";
    EXPECT_FALSE(j.LireTout());
    std::vector<std::string> textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 2u);  // the open failure, then the slot's text
    EXPECT_NE(textes[0].find("absent.txt"), std::string::npos);
    EXPECT_EQ(textes[1], Texte(34137));
    // An empty text would let the comparison above pass without proving anything.
    EXPECT_FALSE(Texte(34137).empty());

    FileReponsesTest::Vider();
    j.actif[1] = true;
    j.nomFichier[1] = fichier_;
    j.actif[3] = true;
    j.nomFichier[3] = dossier_ + "absent.txt";
    // One loaded slot is enough for true: slot 1 succeeds while slots 3 and 6 fail. Slot 6 is
    // still active from the first part, so 34137 is its text again and 34135 is that of slot 3.
    EXPECT_TRUE(j.LireTout());
    textes = FileReponsesTest::TextesMontres();
    EXPECT_EQ(std::count(textes.begin(), textes.end(), Texte(34135)), 1);
    EXPECT_EQ(std::count(textes.begin(), textes.end(), Texte(34137)), 1);
    EXPECT_EQ(textes.back(), Texte(34137));  // messages follow the slot order
}

TEST_F(JeuSpectres, StoredRecordRoundTripsSlotsFiveToSeven) {
    CSpectresEnergies j;
    // The names cover plain text, characters outside ASCII and an empty string, each of which must
    // come back unchanged.
    const std::string noms[3] = {"/data/e-.txt", "/données/γ spectre.dat", ""};
    for (int i = 0; i < 3; ++i) {
        j.nomFichier[5 + i] = noms[i];
        j.codes[5 + i] = {300 + (i % 2), i, 5 + i};
        j.actif[5 + i] = i != 1;
    }
    j.nomFichier[0] = "not stored";
    j.actif[0] = true;
    j.dureeMission = 0.1;
    j.facteurEvenement = 7.0;
    CArchive ecriture;
    j.Stocker(ecriture, 0x01030640);

    CSpectresEnergies l;
    CArchive lecture(ecriture.Octets());
    l.Stocker(lecture, 0x01030640);
    EXPECT_EQ(lecture.Restant(), 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.nomFichier[5 + i], noms[i]);
        EXPECT_EQ(l.codes[5 + i].format, 300 + (i % 2));
        EXPECT_EQ(l.codes[5 + i].uniteEnergie, i);
        EXPECT_EQ(l.codes[5 + i].uniteFlux, 5 + i);
        EXPECT_EQ(l.actif[5 + i], i != 1);
    }
    // The duration is stored as a 32-bit float, so 0.1 returns as about 0.10000000149 and must be
    // compared with the rounded value.
    EXPECT_EQ(l.dureeMission, static_cast<double>(0.1f));
    EXPECT_NEAR(l.dureeMission, 0.10000000149, 1e-11);
    EXPECT_EQ(l.nomFichier[0], "");
    EXPECT_FALSE(l.actif[0]);
    // The event factor is not in the record: the 7.0 set before writing is lost and the reading
    // object keeps its 1.0.
    EXPECT_EQ(l.facteurEvenement, 1.0);
}

TEST_F(JeuSpectres, StoredRecordLayout) {
    CSpectresEnergies j;
    j.codes[5] = {300, 2, 8};
    j.actif[5] = true;
    j.dureeMission = 1.5;
    CArchive a;
    j.Stocker(a, 544);
    const std::vector<uint8_t>& o = a.Octets();
    // Per slot: empty text (FF FE FF 00), three int32, one byte; then a float.
    ASSERT_EQ(o.size(), 3u * (4 + 12 + 1) + 4);
    // Integers are little-endian: 2C 01 00 00 is 0x012C, that is 300. One slot with an empty name
    // takes 17 bytes, and the whole record 3 x 17 + 4 = 55.
    const std::vector<uint8_t> premier = {0xFF, 0xFE, 0xFF, 0x00, 0x2C, 0x01, 0, 0, 2,
                                          0,    0,    0,    8,    0,    0,    0, 1};
    EXPECT_EQ(std::vector<uint8_t>(o.begin(), o.begin() + 17), premier);
    const std::vector<uint8_t> duree = {0x00, 0x00, 0xC0, 0x3F};  // 1.5f
    EXPECT_EQ(std::vector<uint8_t>(o.end() - 4, o.end()), duree);
}

TEST_F(JeuSpectres, OldVersionsAndShortRecordsChangeNothing) {
    CSpectresEnergies j;
    j.nomFichier[5] = "kept.txt";
    j.dureeMission = 3.0;
    j.actif[6] = true;
    CArchive ecriture;
    j.Stocker(ecriture, 544);

    CSpectresEnergies ancien;
    CArchive lecture(ecriture.Octets());
    ancien.Stocker(lecture, 543);
    // Below version 544 nothing is consumed, so whatever follows in an older archive is still read
    // from the right place.
    EXPECT_EQ(lecture.Position(), 0u);
    EXPECT_EQ(ancien.nomFichier[5], "");

    std::vector<uint8_t> court = ecriture.Octets();
    // Two of the final float's four bytes are cut, so the end comes after all three slots could be
    // read. The target must still be unchanged, which means no field may be assigned before the
    // whole record has been read.
    court.resize(court.size() - 2);
    CSpectresEnergies cible;
    cible.nomFichier[5] = "before";
    CArchive tronquee(court);
    EXPECT_THROW(cible.Stocker(tronquee, 544), ArchiveFinFichier);
    EXPECT_EQ(cible.nomFichier[5], "before");
    EXPECT_FALSE(cible.actif[6]);
    EXPECT_EQ(cible.dureeMission, 1.0);
}

}  // namespace
