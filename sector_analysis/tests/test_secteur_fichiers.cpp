// Result files of the sector analysis: golden files of one small model for both engines (exact
// layout, CR-LF, UTF-8, three-digit exponents, dates masked), the files read back by readers written
// from their layouts, and the pieces of the layout (name column, number fields, unit ladder,
// path shortening, ten values to a line, names that would break the structure).

#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "sector_analysis/OutilsSecteurs.h"
#include "sector_analysis/tests/BancSecteurs.h"
#include "platform/Texte.h"

using banc::Banc;
using essai::Feuille;

namespace {

// A hollow sphere R = 10, wall 2, two detectors, 2 x 3 rays, run with a dialog.
ParametresSecteurs PetitModele(Banc& b) {
    b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 2));
    b.modele.Finir();
    ParametresSecteurs p = b.Parametres({CDPoint(0, 0, 0), CDPoint(0, 0, 5)}, 2, 3);
    p.detecteurs[0].nom = "Capteur_1";
    p.fichierElectrons = "/data/curves/electron_dose.dat";
    return p;
}

void ComparerGolden(const std::string& chemin, const std::string& golden) {
    const std::string ecrit = banc::Lire(chemin);
    std::vector<std::string> lignes;
    EXPECT_TRUE(banc::LignesCrLf(ecrit, lignes)) << chemin;
    const std::string attendu = banc::Lire(std::string(VOSTREL_TEST_DATA) + "/" + golden);
    ASSERT_FALSE(attendu.empty()) << golden;
    EXPECT_EQ(banc::SansDates(ecrit), attendu) << "written: " << chemin << " golden: " << golden;
}

}  // namespace

TEST(SecteurFichiers, SlantPathFilesMatchTheirGoldenFiles) {
    Banc b("golden_oblique");
    ParametresSecteurs p = PetitModele(b);
    banc::Dialogue d;
    CRayTracing e;
    e.parametres = p;
    e.dialogue = &d;
    ASSERT_NE(e.LancerCalcul(nullptr, true).message.find("completed"), std::string::npos);
    ComparerGolden(p.cheminDose, "oblique_dose.dat");
    ComparerGolden(p.cheminSecteur, "oblique_sector.dat");
    ComparerGolden(p.cheminSecteurMM, "oblique_sectorMM.dat");
}

TEST(SecteurFichiers, MinimumPathFilesMatchTheirGoldenFiles) {
    Banc b("golden_minimum");
    ParametresSecteurs p = PetitModele(b);
    banc::Dialogue d;
    CRayTracingCheminMinimum e;
    e.parametres = p;
    e.dialogue = &d;
    ASSERT_NE(e.LancerCalcul().message.find("completed"), std::string::npos);
    ComparerGolden(p.cheminDose, "minimum_dose.dat");
    ComparerGolden(p.cheminSecteur, "minimum_sector.dat");
    ComparerGolden(p.cheminSecteurMM, "minimum_sectorMM.dat");
}

// The result files are UTF-8 throughout: the degree signs of the sector files, the number sign
// of the dose table and a micro unit chosen for small doses, beside a detector name with accents.
TEST(SecteurFichiers, ResultFilesAreUtf8) {
    Banc b("utf8");
    b.courbe = banc::CourbeExponentielle(1e-4, 5.0);  // doses of some 1e-5 rad: the micro rung
    ParametresSecteurs p = PetitModele(b);
    p.detecteurs[0].nom = "D\xC3\xA9tecteur \xC2\xB5";
    banc::Dialogue d;
    CRayTracing e;
    e.parametres = p;
    e.dialogue = &d;
    ASSERT_NE(e.LancerCalcul(nullptr, true).message.find("completed"), std::string::npos);
    for (const std::string& chemin : {p.cheminDose, p.cheminSecteur, p.cheminSecteurMM}) {
        const std::string t = banc::Lire(chemin);
        EXPECT_TRUE(Utf8Valide(t)) << chemin;
        std::vector<std::string> l;
        EXPECT_TRUE(banc::LignesCrLf(t, l)) << chemin;
    }
    const std::string dose = banc::Lire(p.cheminDose);
    EXPECT_NE(dose.find("# Doses in \xC2\xB5rad (Si)\r\n"), std::string::npos) << dose;
    EXPECT_NE(dose.find("#  N\xC2\xB0  |   Total Dose |"), std::string::npos) << dose;
    EXPECT_NE(dose.find("#      |    \xC2\xB5rad (Si) |"), std::string::npos) << dose;
    EXPECT_NE(dose.find("D\xC3\xA9tecteur \xC2\xB5"), std::string::npos) << dose;
    EXPECT_NE(banc::Lire(p.cheminSecteurMM).find("60.000000\xC2\xB0   120.000000\xC2\xB0\r\n"),
              std::string::npos);
}

// What is written reads back: blocks in selection order with their names, positions, angles
// and every ray's value in both units; the dose rows with their numbers and names.
TEST(SecteurFichiers, ResultFilesReadBackThroughTheirLayouts) {
    for (bool minimum : {false, true}) {
        SCOPED_TRACE(minimum ? "minimum" : "slant");
        Banc b("relecture");
        b.modele.Element(Feuille(CComposant::Sphere, 10, 0, 0, 0, 2));
        b.modele.Finir();
        ParametresSecteurs p =
            b.Parametres({CDPoint(), CDPoint(0, 1, 0), CDPoint(0, 0, 3), CDPoint(1, 2, 3)}, 3, 25);
        p.selection = {4, 2};
        // Names that would break the files: quotes, a line break, a bar.
        p.detecteurs[3].nom = "Tube \"A\"\r\n|x";
        p.detecteurs[3].nomPropre = "Tube \"A\"\nB";
        double premier = 0;
        if (minimum) {
            CRayTracingCheminMinimum e;
            e.parametres = p;
            ASSERT_TRUE(e.LancerCalculSansDialogue()) << e.erreur;
            premier = e.doses[0];
        } else {
            CRayTracing e;
            e.parametres = p;
            ASSERT_TRUE(e.LancerCalculSansDialogue(nullptr)) << e.erreur;
            premier = e.dosesElectrons.at(0);
        }
        const auto mm = banc::LireSecteurs(p.cheminSecteurMM);
        const auto gcm2 = banc::LireSecteurs(p.cheminSecteur);
        ASSERT_EQ(mm.size(), 2u);
        ASSERT_EQ(gcm2.size(), 2u);
        EXPECT_EQ(mm[0].numero, 4);
        EXPECT_EQ(mm[1].numero, 2);
        EXPECT_EQ(mm[0].nom, "Tube 'A' B");
        EXPECT_DOUBLE_EQ(mm[0].z, 3);
        EXPECT_EQ(mm[0].rayons, 75);
        ASSERT_EQ(mm[0].valeurs.size(), 75u);
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(mm[0].thetas[static_cast<size_t>(j)],
                        std::acos(1 - (j + 0.5) * 2 / 3.0) * 180 / M_PI, 1e-6);
            EXPECT_NEAR(mm[0].pas[static_cast<size_t>(j)], 14.4, 1e-6);
        }
        for (size_t i = 0; i < 75; ++i) {
            EXPECT_GT(mm[0].valeurs[i], 1.99);
            EXPECT_NEAR(gcm2[0].valeurs[i], mm[0].valeurs[i] * 0.27, 1e-6);
        }
        const auto doses = banc::LireDoses(p.cheminDose);
        ASSERT_EQ(doses.size(), 2u);
        EXPECT_EQ(doses[0].numero, 4);
        EXPECT_EQ(doses[0].nom, "Tube 'A'  /x");
        EXPECT_EQ(doses[1].numero, 2);
        // The minimum path writes krad; the slant path its ladder (mrad to rad here).
        if (minimum) EXPECT_NEAR(doses[0].dose, premier / 1000, premier / 1000 * 1e-3);
    }
}

TEST(SecteurFichiers, NameColumnFollowsTheLongestName) {
    struct Cas {
        std::vector<std::string> noms;
        std::string espace;
        int largeur;
    } cas[] = {
        {{"ab", "abcdef"}, " ", 6},
        {{"abcdefg"}, "   ", 10},
        {{"Detect_3", "x"}, "   ", 10},
        {{"abcdefghij"}, "    ", 12},
        {{"\xC2\xB5"
          "abcdef"},
         "   ",
         10},  // characters, not bytes
    };
    for (const Cas& c : cas) {
        const ColonneNoms col = CalculerColonneNoms(c.noms);
        EXPECT_EQ(col.espace, c.espace);
        EXPECT_EQ(col.largeur, c.largeur);
    }
    EXPECT_EQ(CelluleNom("abcdef", 6), " abcdef|");
    EXPECT_EQ(CelluleNom("ab", 6), " ab   |");
    EXPECT_EQ(CelluleNom("Detect_3", 10), " Detect_3 |");
}

TEST(SecteurFichiers, NumberFieldsTakeTheirWidthByRange) {
    struct Cas {
        int n;
        const char *tableau, *oblique, *minimum;
    } cas[] = {
        {7, " 00007 |", "00007", "00007"},      {42, " 00042 |", "00042", "00042"},
        {123, " 00123 |", "00123", "00123"},    {1234, " 01234 |", " 01234", "01234"},
        {12345, " 12345 |", " 12345", "12345"}, {123456, " 123456 |", "123456", "123456"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(ChampNumeroTableau(c.n), c.tableau);
        EXPECT_EQ(NumeroBlocSecteur(c.n, false), c.oblique);
        EXPECT_EQ(NumeroBlocSecteur(c.n, true), c.minimum);
    }
}

TEST(SecteurFichiers, DoseUnitLadderTakesTheRungThatHoldsTheLargestDose) {
    struct Cas {
        double m;
        const char* libelle;
        double facteur;
    } cas[] = {
        {-1, "prad (Si)", 1e12},         {5e-10, "prad (Si)", 1e12}, {1e-9, "nrad (Si)", 1e9},
        {2e-4, "\xC2\xB5rad (Si)", 1e6}, {0.5, "mrad (Si)", 1e3},    {12.3, "rad (Si)", 1},
        {1000, "krad (Si)", 1e-3},       {1e6, "Mrad (Si)", 1e-6},   {3e9, "Grad (Si)", 1e-9}};
    for (const Cas& c : cas) {
        const UniteDose u = ChoisirUniteDose(c.m);
        EXPECT_EQ(u.libelle, c.libelle) << c.m;
        EXPECT_EQ(u.facteur, c.facteur) << c.m;
    }
}

TEST(SecteurFichiers, LongPathsAreShortenedKeepingTheirTail) {
    EXPECT_EQ(RaccourcirChemin("C:\\data\\curves\\electron_dose_curve.dat", 20),
              "C:\\...\\dose_curve.dat");
    EXPECT_EQ(RaccourcirChemin("\\\\server\\share\\dir\\file.dat", 20),
              "\\\\server\\...\\file.dat");
    EXPECT_EQ(RaccourcirChemin("/home/user/curves/electron.dat", 20), "/home/.../lectron.dat");
    EXPECT_EQ(RaccourcirChemin("C:\\short\\path.dat", 20), "C:\\short\\path.dat");
    EXPECT_EQ(RaccourcirChemin("abcdefghijklmnopqrstuvwxyz", 5), "abc...\\");
}

// Ten values to a line, a line end after the last; 20 values make exactly two lines.
TEST(SecteurFichiers, SectorBlocksWriteTenValuesToALine) {
    for (int nPhi : {20, 25, 3}) {
        SCOPED_TRACE(nPhi);
        const std::string chemin = banc::DossierEssai("bloc") + "/bloc.dat";
        CFichierResultat f;
        ASSERT_TRUE(f.Ouvrir(chemin, false));
        CDVecteur v;
        for (int i = 0; i < 2 * nPhi; ++i) v.Ajouter(10.0);
        EcrireBlocSecteur(f, 7, {"n", "n", CDPoint(1, 2, 3)}, v, 2, nPhi, false, false);
        ASSERT_TRUE(f.Valider());
        std::vector<std::string> l;
        ASSERT_TRUE(banc::LignesCrLf(banc::Lire(chemin), l));
        const size_t parBin = static_cast<size_t>((nPhi + 9) / 10);
        ASSERT_EQ(l.size(), 2 + 2 * (1 + parBin));
        EXPECT_EQ(l[0], "# DETECTOR 00007 : \"n\" (     1.00000      2.00000      3.00000)");
        EXPECT_EQ(l[1], Format("%d %d 2", 2 * nPhi, nPhi));
        EXPECT_EQ(l[2], Format(" 1   60.000000\xC2\xB0   %f\xC2\xB0", 360.0 / nPhi));
        EXPECT_EQ(l[3].substr(0, 14), "      2.700000");  // 10 mm in g/cm2
        EXPECT_EQ(l[3 + parBin], Format(" 2   120.000000\xC2\xB0   %f\xC2\xB0", 360.0 / nPhi));
    }
}

// The sector values come out as printf's " %13.6f" would write them, for every magnitude, sign,
// rounding tie, wide value and value that is not a number.
TEST(SecteurFichiers, SectorValuesAreWrittenAsTheirFormatWouldWriteThem) {
    std::vector<double> valeurs = {0.0,       -0.0,         1.0,           2.5e-7,   5e-7, 1.5e-6,
                                   0.1234565, 12.3456785,   123456789.125, -3.25,    1e15, 1e300,
                                   -1e-300,   std::nan(""), HUGE_VAL,      -HUGE_VAL};
    std::mt19937 g(2);
    std::uniform_real_distribution<double> u(-6, 9);
    for (int i = 0; i < 2000; ++i) valeurs.push_back((i % 2 ? -1 : 1) * std::pow(10.0, u(g)));
    // Exact ties at the sixth decimal (even and odd digits), halves of a millionth and their
    // neighbours, values that carry into the integer part, and the edges of every magnitude.
    for (double v : {0.0078125, 1.0078125, 0.0234375, 3.0000005, 0.9999995, 9.9999995,
                     999999.9999995, 0.0000015, 123.4567885, 4503599627370495.5, 999999999999999.9,
                     1e15 - 0.5, 5e-324, -5e-7, -4e-7, 2.0 / 3.0}) {
        valeurs.push_back(v);
        valeurs.push_back(std::nextafter(v, 0.0));
        valeurs.push_back(std::nextafter(v, HUGE_VAL));
    }
    std::uniform_int_distribution<int64_t> millioniemes(0, int64_t{1} << 40);
    for (int i = 0; i < 2000; ++i) {
        const double milieu = (static_cast<double>(millioniemes(g)) + 0.5) / 1e6;
        valeurs.push_back(milieu);
        valeurs.push_back(std::nextafter(milieu, 0.0));
        valeurs.push_back(-std::nextafter(milieu, HUGE_VAL));
    }
    for (double v : valeurs) {
        std::string ligne;
        AjouterValeurSecteur(ligne, v);
        EXPECT_EQ(ligne, Format(" %13.6f", v)) << v;
    }
}

// Syncs started while the text is still being written (each one skipped while the previous one
// runs) lose nothing: the previous results stay whole until Valider, which then puts every byte
// in place, and an abandoned file leaves the previous results and no temporary.
TEST(SecteurFichiers,
     ResultFilesSyncedWhileWrittenKeepEveryByteAndThePreviousResultsUntilCommitted) {
    const std::string dossier = banc::DossierEssai("amorce");
    const std::string chemin = dossier + "/resultat.dat";
    for (const bool valider : {true, false}) {
        SCOPED_TRACE(valider);
        ASSERT_TRUE(EcrireFichierAtomique(chemin, std::string("previous results\r\n")));
        CFichierResultat f;
        ASSERT_TRUE(f.Ouvrir(chemin, false));
        std::string attendu;
        for (int k = 0; k < 400; ++k) {
            const std::string ligne =
                std::to_string(k) + std::string(static_cast<size_t>(k % 97) * 41, 'x');
            f.Ecrire(ligne + "\n");
            attendu += ligne + "\r\n";
            f.AmorcerEcriture(k % 3 == 0 ? 0 : size_t{1} << 16);
            if (k == 200) EXPECT_EQ(banc::Lire(chemin), "previous results\r\n");
        }
        if (valider) {
            ASSERT_TRUE(f.Valider());
            EXPECT_EQ(banc::Lire(chemin), attendu);
        } else {
            f.Abandonner();
            EXPECT_EQ(banc::Lire(chemin), "previous results\r\n");
        }
        EXPECT_EQ(ListerDossier(dossier), std::vector<std::string>{"resultat.dat"});
    }
}
