// Sector files read back: the engine's own files, the grid of the reader, the blocks it must
// refuse, the accessors and the comparison of two files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dose/CSecteurData.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Texte.h"
#include "platform/tests/FixtureFichiers.h"
#include "sector_analysis/tests/BancSecteurs.h"

namespace {

using essai::Feuille;

// A sector file written here: header, then per detector its comment line, the counts line, and
// per polar bin a header line and its values, ten to a line.
std::string FichierSecteurs(const std::string& nom, int nTheta, int nPhi, bool mm,
                            const std::vector<int>& numeros = {3}, double decalage = 0) {
    // The unit appears only in this first line. The digits that follow are the same for both
    // units, so any difference after reading comes from the reader's conversion.
    std::string t = mm ? "# Thickness in millimeter\n" : "# Thickness in g/cm2\n";
    for (int n : numeros) {
        t += Format("# DETECTOR %05d \"d%d\" (0 0 0)\n", n, n);
        // The counts line gives the total first, then Nphi, then Ntheta.
        t += Format("%d %d %d\n", nTheta * nPhi, nPhi, nTheta);
        for (int i = 0; i < nTheta; ++i) {
            t += Format(" %d   1.0   2.0\n", i + 1);
            for (int j = 0; j < nPhi; ++j) {
                // Each value encodes its place: detector number plus decalage, plus the polar bin,
                // plus 0.01 per azimuth. For detector 3, bin 2, azimuth 35 this gives 5.35, so a
                // value read into the wrong sector shows up.
                t += Format(" %.3f", n + decalage + i + j * 0.01);
                // The second condition closes a short last line. With 40 azimuths both conditions
                // hold at j = 39 and still write one line break, so no blank line appears between
                // bins.
                if (j % 10 == 9 || j == nPhi - 1) t += "\n";
            }
        }
    }
    const std::string chemin = banc::DossierEssai("secteurs_" + nom) + "/f.dat";
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns a string.
    EXPECT_TRUE(EcrireFichierAtomique(chemin, t));
    return chemin;
}

// The success flag goes out through ok and the object is returned even after a failed read, so a
// caller can still print its erreur.
CSecteurData Lu(const std::string& chemin, int numero, bool& ok) {
    CSecteurData d;
    d.nomFichier = chemin;
    ok = d.Lire(numero, false);
    return d;
}

class SecteurData : public TestFichiersTexte {
protected:
    SecteurData() : TestFichiersTexte("secteur_data") {}
};

}  // namespace

// The reader's grid: the first sector at θ = acos(1 - 1/Ntheta), φ = π/Nphi; sector k is
// itheta Nphi + iphi whatever the number of value lines per bin (4, 4, 5 for 36, 40, 41).
TEST_F(SecteurData, GridAndValueLinesFollowTheAzimuthCount) {
    for (int nPhi : {36, 40, 41}) {
        SCOPED_TRACE(nPhi);
        // Detector 3 is written after detector 2, so the reader has to pass over a whole block,
        // with its varying number of lines, to reach it.
        const std::string f =
            FichierSecteurs("grille" + std::to_string(nPhi), 4, nPhi, true, {2, 3});
        bool ok = false;
        CSecteurData d = Lu(f, 3, ok);
        ASSERT_TRUE(ok) << d.erreur;
        ASSERT_EQ(d.GetNbSecteurs(), 4 * nPhi);
        EXPECT_DOUBLE_EQ(d.GetTheta(0), std::acos(1 - 1.0 / 4));
        EXPECT_NEAR(d.GetPhi(0), M_PI / nPhi, 1e-15);
        // The last azimuth of the third polar bin, sector 107 when Nphi is 36. An error in
        // counting value lines would have shifted it. Its expected angles are acos(-0.25) and 355
        // degrees.
        const int k = 2 * nPhi + (nPhi - 1);
        EXPECT_NEAR(d.GetEpaisseur(k), 3 + 2 + (nPhi - 1) * 0.01, 1e-9);
        EXPECT_NEAR(d.GetTheta(k), std::acos(1 - 2.5 * 2 / 4), 1e-12);
        EXPECT_NEAR(d.GetPhi(k), (nPhi - 0.5) * 2 * M_PI / nPhi, 1e-12);
        EXPECT_EQ(d.secteurs[static_cast<size_t>(k)].index, k);
    }
}

TEST_F(SecteurData, GramsPerSquareCentimetreAreTurnedIntoMillimetres) {
    bool ok = false;
    const CSecteurData mm = Lu(FichierSecteurs("mm", 2, 3, true), 3, ok);
    ASSERT_TRUE(ok);
    const CSecteurData g = Lu(FichierSecteurs("gcm2", 2, 3, false), 3, ok);
    ASSERT_TRUE(ok);
    // Both files hold identical digits, so the ratio of the two readings is the conversion factor
    // itself, and rounding in the file plays no part.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(g.GetEpaisseur(k), mm.GetEpaisseur(k) * 3.7052, 1e-12);
}

// The files of the sector-analysis engine read back into the thicknesses it traced.
TEST_F(SecteurData, TheEnginesSectorFilesReadBackIntoItsThicknesses) {
    banc::Banc b("relecture_dose");
    b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 2));
    b.modele.Element(Feuille(CComposant::Boite, 6, 4, 30));
    b.modele.Finir();
    ParametresSecteurs p = b.Parametres({CDPoint(1, 0, 0), CDPoint(0, 0, 3)}, 5, 12);
    // Only the second of the two detectors is traced, so the 60 values left in the engine are the
    // ones to compare with its block.
    p.selection = {2};
    CRayTracing e;
    e.parametres = p;
    ASSERT_TRUE(e.LancerCalculSansDialogue(nullptr)) << e.erreur;
    for (const std::string& chemin : {p.cheminSecteurMM, p.cheminSecteur}) {
        CSecteurData d;
        d.nomFichier = chemin;
        ASSERT_TRUE(d.Lire(2, false)) << d.erreur;
        ASSERT_EQ(d.GetNbSecteurs(), 60);
        ASSERT_EQ(e.epaisseurs.Dimension(), 60);
        // mm written with six decimals; the g/cm2 file is mm x 0.27, read back x 3.7052.
        const double tolerance = chemin == p.cheminSecteurMM ? 1e-6 : 2e-5 * 3.7052 + 0.0005;
        // 0.27 x 3.7052 is 1.000404, not 1, so 10 mm comes back from the g/cm2 file as 10.00404
        // mm. The expected value carries this product instead of hiding it in the tolerance.
        for (int k = 0; k < 60; ++k)
            EXPECT_NEAR(
                d.GetEpaisseur(k),
                e.epaisseurs.GetValeur(k) * (chemin == p.cheminSecteurMM ? 1 : 0.27 * 3.7052),
                tolerance)
                << chemin << " " << k;
        // The same object has just been filled by a successful read. A failed one must empty it,
        // or the earlier detector's sectors would pass for this one's.
        EXPECT_FALSE(d.Lire(1, false));  // not in the selection, not in the file
        EXPECT_TRUE(d.secteurs.empty());
    }
}

// Damaged blocks are refused with a message naming the file and the detector, never read as 0.
TEST_F(SecteurData, DamagedBlocksAreRefusedWithTheirReason) {
    const std::string bon =
        "# Thickness in millimeter\n# DETECTOR 00003 d\n4 2 2\n 1\n 1.0 2.0\n 2\n 3.0 4.0\n";
    // Zero and negative counts keep a consistent total (0 = 2 x 0, -4 = -2 x 2), so the product
    // check alone would let them through and the sign has to be tested too.
    struct Cas {
        const char* nom;
        std::string texte;
    } cas[] = {
        {"counts of two words", "# DETECTOR 00003 d\n4 2\n 1\n 1.0 2.0\n 2\n 3.0 4.0\n"},
        {"Ntheta 0", "# DETECTOR 00003 d\n0 2 0\n"},
        {"negative Nphi", "# DETECTOR 00003 d\n-4 -2 2\n"},
        {"beyond the grid bounds", "# DETECTOR 00003 d\n40000 20001 2\n"},
        {"total that disagrees", "# DETECTOR 00003 d\n5 2 2\n 1\n 1.0 2.0\n 2\n 3.0 4.0\n"},
        {"counts not numbers", "# DETECTOR 00003 d\n4 two 2\n"},
        {"truncated block", "# DETECTOR 00003 d\n4 2 2\n 1\n 1.0 2.0\n 2\n"},
        {"non-numeric thickness", "# DETECTOR 00003 d\n4 2 2\n 1\n 1.0 x\n 2\n 3.0 4.0\n"},
        {"bin with three values", "# DETECTOR 00003 d\n4 2 2\n 1\n 1.0 2.0 9.0\n 2\n 3.0 4.0\n"},
        {"bin with one value", "# DETECTOR 00003 d\n4 2 2\n 1\n 1.0\n 2\n 3.0 4.0\n"},
        {"missing detector", "# DETECTOR 00004 d\n4 2 2\n 1\n 1.0 2.0\n 2\n 3.0 4.0\n"},
        {"non-numeric detector number", "# DETECTOR 0000x d\n4 2 2\n 1\n 1.0 2.0\n 2\n 3.0 4.0\n"},
    };
    const std::string dossier = banc::DossierEssai("refus");
    {
        // The intact block is read first. It shows that the refusals below come from the damage
        // and not from the layout these texts share.
        ASSERT_TRUE(EcrireFichierAtomique(dossier + "/bon.dat", bon));
        bool ok = false;
        Lu(dossier + "/bon.dat", 3, ok);
        EXPECT_TRUE(ok);
    }
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = dossier + "/f.dat";
        ASSERT_TRUE(EcrireFichierAtomique(chemin, "# Thickness in millimeter\n" + c.texte));
        // Messages accumulate in the queue, so it is emptied before each case for the count of
        // exactly one to hold.
        FileReponsesTest::Vider();
        CSecteurData d;
        d.nomFichier = chemin;
        EXPECT_FALSE(d.Lire(3, true));
        const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_NE(textes[0].find(chemin), std::string::npos);
        EXPECT_NE(textes[0].find(" 3:"), std::string::npos);
        // A refused read may leave sectors behind or none; the loop accepts both, provided no
        // thickness is 0, which would count as no shielding.
        for (const CSecteur& s : d.secteurs) EXPECT_NE(s.epaisseur, 0.0);
    }
    FileReponsesTest::Vider();
    CSecteurData d;
    d.nomFichier = dossier + "/absent.dat";
    // With false as second argument a failure shows no message, and the return value alone reports
    // it.
    EXPECT_FALSE(d.Lire(1, false));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(SecteurData, AccessorsClampAndAnswerTheirDefaultsWhenEmpty) {
    CSecteurData d;
    EXPECT_EQ(d.GetEpaisseur(0), 0.0);
    EXPECT_EQ(d.GetTheta(3), 999.0);
    EXPECT_EQ(d.GetPhi(-1), 999.0);
    double t = 1, f = 1;
    EXPECT_FALSE(d.GetAngles(0, t, f));
    // With no sector the scan returns its starting value 1e30 and sets thetaMin to 0, unlike
    // Reinitialiser, which leaves 1e10 there.
    EXPECT_EQ(d.CalculerEpaisseurMin(), 1e30);
    EXPECT_EQ(d.thetaMin, 0.0);
    d.nTheta = 1;
    d.nPhi = 3;
    d.AjouterSecteur(0.1, 0.2, 5.0);
    d.AjouterSecteur(0.3, 0.4, 2.0);
    d.AjouterSecteur(0.5, 0.6, 2.0);
    d.AjouterSecteur(0.7, 0.8, 1.0);  // beyond Ntheta x Nphi: not scanned
    // Thickness indices are clamped to the stored sectors, not to Ntheta x Nphi: 99 gives the
    // fourth sector, which the minimum scan leaves out.
    EXPECT_EQ(d.GetEpaisseur(-3), 5.0);
    EXPECT_EQ(d.GetEpaisseur(99), 1.0);
    EXPECT_EQ(d.secteurs[2].index, 2);
    ASSERT_TRUE(d.GetAngles(1, t, f));
    EXPECT_EQ(t, 0.3);
    EXPECT_EQ(d.CalculerEpaisseurMin(), 2.0);  // the first of the tie
    EXPECT_NEAR(d.thetaMin, 0.3 * 180 / M_PI, 1e-12);
    EXPECT_NEAR(d.phiMin, 0.4 * 180 / M_PI, 1e-12);
    CSecteurData copie = d;
    EXPECT_EQ(copie.epaisseurMin, 2.0);
    EXPECT_EQ(copie.GetNbSecteurs(), 4);
    d.Reinitialiser();
    EXPECT_EQ(d.GetNbSecteurs(), 0);
    EXPECT_EQ(d.epaisseurMin, 1e30);
    EXPECT_EQ(d.thetaMin, 1e10);
}

TEST_F(SecteurData, AFileComparedWithItselfHasNoDifference) {
    const std::string f = FichierSecteurs("soi", 3, 4, true);
    // Starts at -1 so that the 0 expected below must have been written by the comparison.
    int n = -1;
    std::string rapport;
    ComparerFichiersSecteurs(f, f, 3, 1.0, n, rapport);
    EXPECT_EQ(n, 0);
    EXPECT_NE(
        rapport.find(
            "0 secteur(s) diff\xC3\xA9rent(s)\nDiff\xC3\xA9rence relative max = 0.000000 %\n"),
        std::string::npos);
    // Detector 9 is in neither file. The count then takes the value 99999999, which cannot be
    // mistaken for "no difference".
    ComparerFichiersSecteurs(f, f, 9, 1.0, n, rapport);
    EXPECT_EQ(n, 99999999);
}

// Three thicknesses altered in the copy: exactly those three, by decreasing difference; a
// thickness of 0 against 2 mm differs by 2 (mm, not a percentage).
TEST_F(SecteurData, ThreeAlteredThicknessesAreReportedByDecreasingDifference) {
    const std::string dossier = banc::DossierEssai("comparaison");
    const std::string entete = "# Thickness in millimeter\n# DETECTOR 00001 d\n4 2 2\n";
    ASSERT_TRUE(
        EcrireFichierAtomique(dossier + "/a.dat", entete + " 1\n 10.0 20.0\n 2\n 0.0 40.0\n"));
    // Sector 2 goes from 20.0 to 20.1, a change of 0.5 %, under the threshold of 1.0 passed below,
    // so it is not counted.
    ASSERT_TRUE(
        EcrireFichierAtomique(dossier + "/b.dat", entete + " 1\n 11.0 20.1\n 2\n 2.0 50.0\n"));
    int n = -1;
    std::string r;
    ComparerFichiersSecteurs(dossier + "/a.dat", dossier + "/b.dat", 1, 1.0, n, r);
    EXPECT_EQ(n, 3);
    // The centres of the two polar bins, 60 and 120 degrees.
    const double t0 = std::acos(1 - 0.5) * 180 / M_PI, t1 = std::acos(1 - 1.5) * 180 / M_PI;
    // Differences are relative to the first file: 10/40 gives 25 % and 1/10 gives 10 %. The report
    // numbers sectors from 1, so number 4 is index 3, at azimuth 270 degrees.
    const std::string attendu =
        "Fichier 1 : " + dossier + "/a.dat\nFichier 2 : " + dossier + "/b.dat\n" +
        "\nComparaison pour le d\xC3\xA9tecteur N\xC2\xB0 1 : 4 valeurs\n\n3 secteur(s) diff\xC3\xA9rent(s)\n"
        "Diff\xC3\xA9rence relative max = 25.000000 %\n\n\n"
        "valeur n\xC2\xB0 4 : ep1 = 40.000000 mm et ep2 = 50.000000 mm\n\n"
        "    k          phi\xC2\xB0        theta\xC2\xB0    ep fic1 mm    ep fic2 mm             %\n" +
        Format("%5d    %10.5f    %10.5f    %10.5f    %10.5f    %10.5f\n", 4, 270.0, t1, 40.0, 50.0,
               25.0) +
        Format("%5d    %10.5f    %10.5f    %10.5f    %10.5f    %10.5f\n", 1, 90.0, t0, 10.0, 11.0,
               10.0) +
        Format("%5d    %10.5f    %10.5f    %10.5f    %10.5f    %10.5f\n", 3, 90.0, t1, 0.0, 2.0,
               2.0);
    // The whole text is compared at once, so order, column widths and accents are all fixed by
    // this test.
    EXPECT_EQ(r, attendu);
}
