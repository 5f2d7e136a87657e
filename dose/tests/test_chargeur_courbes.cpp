// The curve-set loader: each format through its reader with the chosen units, the three-file
// total as the sum of its partial curves, and a failed set leaving no curve behind.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/COrvaneDoc.h"
#include "dose/CCourbeDoseDlg.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Texte.h"
#include "platform/tests/FixtureFichiers.h"

namespace {

const std::string kDonnees = std::string(VOSTREL_TEST_DATA) + "/";

class ChargeurCourbes : public TestFichiersTexte {
protected:
    ChargeurCourbes() : TestFichiersTexte("chargeur_courbes") {}
    void TearDown() override {
        if (!ancienDossier_.empty()) EXPECT_EQ(chdir(ancienDossier_.c_str()), 0);
        TestFichiersTexte::TearDown();
    }
    CCourbeDose totale, electrons, protons, photons;

    // The working folder until the test ends; the model folder with "DoseElectron.dat" (doses 500,
    // 40, 0.1) and a new document saved there as satellite.ray.
    void TravaillerDans(const std::string& dossier) {
        char* cwd = getcwd(nullptr, 0);
        ASSERT_NE(cwd, nullptr);
        if (ancienDossier_.empty()) ancienDossier_ = cwd;
        free(cwd);
        ASSERT_EQ(chdir(dossier.c_str()), 0);
    }
    void ModeleAvecCourbe(COrvaneDoc& doc, const std::string& modele) {
        ASSERT_TRUE(CreerDossiers(modele));
        std::ofstream(modele + "DoseElectron.dat") << "0.1 500\n1 40\n10 0.1\n";
        doc.OnNewDocument();
        ASSERT_TRUE(doc.EnregistrerModele(modele + "satellite.ray"));
    }
    std::string ancienDossier_;

    CCourbeDoseDlg Chargeur(int format, int type = CCourbeDose::SPHERE_PLEINE) {
        CCourbeDoseDlg d;
        d.format = format;
        d.typeCourbe = type;
        d.totale = &totale;
        d.electrons = &electrons;
        d.protons = &protons;
        d.photons = &photons;
        return d;
    }

    // A line-format file: the fixture's thickness block replaced, the solid-sphere doses scaled.
    std::string FichierLigne(const std::string& nom, const std::string& epaisseurs,
                             double facteur) {
        std::ifstream in(kDonnees + "ligne_total.dat");
        std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string grille = " 1 2 3\n 4 5",
                          doses = " 1.0E+04 1.0E+03 1.0E+02\n 1.0E+01 1.0E+00";
        t.replace(t.find(grille), grille.size(), epaisseurs);
        t.replace(t.find(doses, t.find("SOLID SPHERE\n")), doses.size(),
                  Format(" %g %g %g\n %g %g", 1e4 * facteur, 1e3 * facteur, 1e2 * facteur,
                         10 * facteur, facteur));
        return Fichier(nom, t);
    }
};

}  // namespace

// Format by format, the loader reads what the reader of that format reads with the chosen units.
TEST_F(ChargeurCourbes, EachFormatLoadsThroughItsReaderWithTheChosenUnits) {
    struct Cas {
        int format, type, uniteEpaisseur, uniteDose;
        const char* fichier;
    } cas[] = {
        {300, 201, CCourbeDose::UNITE_G_CM2_AL, CCourbeDose::UNITE_RAD, "commun_gcm2.dat"},
        {300, 201, CCourbeDose::UNITE_MM, CCourbeDose::UNITE_RAD, "commun_gcm2.dat"},
        {300, 201, CCourbeDose::UNITE_MILS_AL, CCourbeDose::UNITE_GRAY, "commun_gcm2.dat"},
        {300, 201, CCourbeDose::UNITE_G_CM2_AL, CCourbeDose::UNITE_GRAY, "commun_mm_gray.dat"},
        {301, 201, CCourbeDose::UNITE_G_CM2_AL, CCourbeDose::UNITE_RAD, "karvi_gcm2.dat"},
        {302, 201, CCourbeDose::UNITE_G_CM2_AL, CCourbeDose::UNITE_RAD, "ligne_total.dat"},
        {302, 202, CCourbeDose::UNITE_G_CM2_AL, CCourbeDose::UNITE_RAD, "ligne_total.dat"},
        {302, 203, CCourbeDose::UNITE_G_CM2_AL, CCourbeDose::UNITE_RAD, "ligne_total.dat"},
        {303, 201, CCourbeDose::UNITE_G_CM2_AL, CCourbeDose::UNITE_RAD, "separe_12.dat"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.format) + " " + c.fichier + " " +
                     std::to_string(c.uniteEpaisseur));
        CCourbeDoseDlg d = Chargeur(c.format, c.type);
        d.uniteEpaisseur = c.uniteEpaisseur;
        d.uniteDose = c.uniteDose;
        d.utiliser[0] = true;
        d.fichiers[0] = kDonnees + c.fichier;
        ASSERT_TRUE(d.ChargerCourbes());
        CCourbeDose attendue;
        attendue.SetUniteEpaisseur(c.uniteEpaisseur);
        attendue.SetUniteDose(c.uniteDose);
        bool lu = false;
        switch (c.format) {
            case 300: lu = attendue.LireDeuxColonnes(d.fichiers[0]); break;
            case 301: lu = attendue.LireFormatKarvi(d.fichiers[0]); break;
            case 302: lu = attendue.LireTableau(d.fichiers[0], c.type); break;
            default: lu = attendue.LireTableauSepare(d.fichiers[0], c.type); break;
        }
        ASSERT_TRUE(lu);
        EXPECT_EQ(totale.GetEpaisseurs(), attendue.GetEpaisseurs());
        EXPECT_EQ(totale.GetDoses(), attendue.GetDoses());
        EXPECT_EQ(electrons.GetNombrePoints(), 0);
        EXPECT_EQ(totale.GetUniteDose(), c.uniteDose);
    }
}

// The unit a loaded set is shown and written in is the one its files were read in: a file that
// says "millimeter", or a KARVI file naming its unit, overrides the choice; line files are
// g/cm2. The document's setting follows, so its labels and result headers agree with the file.
TEST_F(ChargeurCourbes, TheThicknessUnitOfALoadedSetIsTheOneItsFileWasReadIn) {
    setenv("VOSTREL_CONFIG_DIR", dossier_.c_str(), 1);
    EnregistrerCourbesDose();
    COrvaneDoc doc;
    doc.OnNewDocument();
    struct Cas {
        int format, choisie;
        const char* fichier;
        int lue;
        double premiere;  // first thickness of the file, mm: the file's number in the unit read
    } cas[] = {
        {300, CCourbeDose::UNITE_G_CM2_AL, "commun_gcm2.dat", CCourbeDose::UNITE_G_CM2_AL,
         0.5 * 3.7052},
        {300, CCourbeDose::UNITE_MILS_AL, "commun_gcm2.dat", CCourbeDose::UNITE_MILS_AL,
         0.5 * 0.0254},
        {300, CCourbeDose::UNITE_G_CM2_AL, "commun_mm_gray.dat", CCourbeDose::UNITE_MM, 1.0},
        {300, CCourbeDose::UNITE_MILS_AL, "commun_mm_gray.dat", CCourbeDose::UNITE_MM, 1.0},
        {301, CCourbeDose::UNITE_MM, "karvi_gcm2.dat", CCourbeDose::UNITE_G_CM2_AL, 0.1 * 3.7052},
        {301, CCourbeDose::UNITE_G_CM2_AL, "karvi_mils.dat", CCourbeDose::UNITE_MILS_AL,
         100 * 0.0254},
        {302, CCourbeDose::UNITE_MM, "ligne_total.dat", CCourbeDose::UNITE_G_CM2_AL,
         1 * 2.0 * 3.7052},  // multiplier 2
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.format) + " " + c.fichier + " " + std::to_string(c.choisie));
        doc.m_parametresRayTracing.uniteEpaisseur = c.choisie;
        CCourbeDoseDlg d;
        d.LierDocument(&doc);
        d.format = c.format;
        d.utiliser[0] = true;
        d.fichiers[0] = kDonnees + c.fichier;
        ASSERT_TRUE(d.ChargerCourbes());
        EXPECT_EQ(d.uniteEpaisseur, c.lue);
        EXPECT_EQ(doc.m_parametresRayTracing.uniteEpaisseur, c.lue);
        EXPECT_EQ(CourbeDocument(doc, 0)->GetUniteEpaisseur(), c.lue);
        ASSERT_GT(CourbeDocument(doc, 0)->GetNombrePoints(), 0);
        EXPECT_NEAR(CourbeDocument(doc, 0)->GetEpaisseurs()[0], c.premiere, 1e-9);
    }
    // Three line files: g/cm2 whatever was chosen.
    const std::string e = FichierLigne("e.dat", " 1 2 3\n 4 5", 1.0);
    CCourbeDoseDlg trois = Chargeur(304);
    trois.uniteEpaisseur = CCourbeDose::UNITE_MM;
    trois.utiliser[0] = true;
    trois.fichiers[0] = e;
    ASSERT_TRUE(trois.ChargerCourbes());
    EXPECT_EQ(trois.uniteEpaisseur, CCourbeDose::UNITE_G_CM2_AL);
    EXPECT_EQ(totale.GetUniteEpaisseur(), CCourbeDose::UNITE_G_CM2_AL);
}

// Format 304: the total is the sum of the used partial curves at every point of the union of
// their grids, each read piecewise log-linearly between its own points.
TEST_F(ChargeurCourbes, ThreeFileTotalIsTheSumOfItsPartsOnTheUnionOfTheirGrids) {
    const std::string e = FichierLigne("e.dat", " 1 2 3\n 4 5", 1.0);
    const std::string p = FichierLigne("p.dat", " 0.5 1.5 2.5\n 3.5 4.5", 3.0);
    const std::string g = FichierLigne("g.dat", " 1 2.5 3\n 4 6", 0.5);
    struct Cas {
        bool e, p, g;
    } cas[] = {{true, true, true}, {false, true, false}, {true, false, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.e) + std::to_string(c.p) + std::to_string(c.g));
        CCourbeDoseDlg d = Chargeur(304);
        d.utiliser[0] = c.e, d.utiliser[1] = c.p, d.utiliser[2] = c.g;
        d.fichiers[0] = e, d.fichiers[1] = p, d.fichiers[2] = g;
        ASSERT_TRUE(d.ChargerCourbes());
        std::set<double> grille;
        for (const CCourbeDose* part : {&electrons, &protons, &photons})
            for (double t : part->GetEpaisseurs()) grille.insert(t);
        EXPECT_EQ(electrons.GetNombrePoints() > 0, c.e);
        EXPECT_EQ(protons.GetNombrePoints() > 0, c.p);
        EXPECT_EQ(photons.GetNombrePoints() > 0, c.g);
        ASSERT_EQ(totale.GetNombrePoints(), static_cast<int>(grille.size()));
        EXPECT_TRUE(totale.EstValide());
        size_t i = 0;
        for (double t : grille) {
            double somme = 0;
            bool hors = false;
            int n = 0;
            for (const CCourbeDose* part : {&electrons, &protons, &photons})
                if (part->GetNombrePoints() > 0) somme += part->GetDose(t, hors, n);
            EXPECT_NEAR(totale.GetEpaisseurs()[i], t, 1e-12);
            EXPECT_NEAR(totale.GetDoses()[i], somme, 1e-9 * somme) << t;
            ++i;
        }
        if (!c.e && !c.g) EXPECT_EQ(totale.GetDoses(), protons.GetDoses());
    }
}

// A set with a missing file names that file (and Curves...) in one message; a set without any
// file says 34252; both leave the four curves empty.
TEST_F(ChargeurCourbes, AFailedSetLeavesNoCurveBehind) {
    const std::string e = FichierLigne("e.dat", " 1 2 3\n 4 5", 1.0);
    CCourbeDoseDlg d = Chargeur(304);
    d.utiliser[0] = d.utiliser[1] = true;
    d.fichiers[0] = e;
    d.fichiers[1] = dossier_ + "absent.dat";
    EXPECT_FALSE(d.ChargerCourbes());
    for (const CCourbeDose* c : {&totale, &electrons, &protons, &photons})
        EXPECT_EQ(c->GetNombrePoints(), 0);
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_NE(textes[0].find(dossier_ + "absent.dat"), std::string::npos) << textes[0];
    EXPECT_NE(textes[0].find("Curves..."), std::string::npos) << textes[0];
    // The same in the single-file formats.
    FileReponsesTest::Vider();
    CCourbeDoseDlg commun = Chargeur(300);
    commun.utiliser[0] = true;
    commun.fichiers[0] = dossier_ + "DoseElectron.dat";
    EXPECT_FALSE(commun.ChargerCourbes());
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(dossier_ + "DoseElectron.dat"),
              std::string::npos);

    FileReponsesTest::Vider();
    CCourbeDoseDlg rien = Chargeur(300);
    rien.fichiers[0] = kDonnees + "commun_gcm2.dat";
    EXPECT_FALSE(rien.ChargerCourbes());
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(34252)});
    EXPECT_EQ(totale.GetNombrePoints(), 0);

    CCourbeDoseDlg inconnu = Chargeur(305);
    inconnu.utiliser[0] = true;
    inconnu.fichiers[0] = kDonnees + "commun_gcm2.dat";
    EXPECT_FALSE(inconnu.ChargerCourbes());
}

// The document's settings drive the loader, its four curves receive the set.
TEST_F(ChargeurCourbes, TheDocumentsSettingsLoadIntoItsOwnCurves) {
    setenv("VOSTREL_CONFIG_DIR", dossier_.c_str(), 1);
    EnregistrerCourbesDose();
    COrvaneDoc doc;
    doc.OnNewDocument();
    ASSERT_NE(CourbeDocument(doc, 0), nullptr);
    ParametresRayTracing& p = doc.m_parametresRayTracing;
    p.formatCourbe = 302;
    p.typeCourbe = 202;
    p.courbeElectron = true;
    p.fichierElectron = kDonnees + "ligne_total.dat";
    ASSERT_TRUE(ChargerCourbesDocument(doc));
    CCourbeDose attendue;
    ASSERT_TRUE(attendue.LireTableau(p.fichierElectron, 202));
    EXPECT_EQ(CourbeDocument(doc, 0)->GetDoses(), attendue.GetDoses());
    // A reset of the document empties them.
    doc.ReinitialiserCourbesDose();
    EXPECT_EQ(CourbeDocument(doc, 0)->GetNombrePoints(), 0);
}

// A relative curve path is read from the model's folder, not from the working folder (which holds
// a different file of the same name here), and stays relative in the settings.
TEST_F(ChargeurCourbes, RelativePathsAreReadFromTheModelsFolder) {
    setenv("VOSTREL_CONFIG_DIR", dossier_.c_str(), 1);
    EnregistrerCourbesDose();
    const std::string modele = dossier_ + "modele/", ailleurs = dossier_ + "ailleurs/";
    ASSERT_TRUE(CreerDossiers(ailleurs));
    std::ofstream(ailleurs + "DoseElectron.dat") << "0.1 7\n1 6\n10 5\n";
    TravaillerDans(ailleurs);
    COrvaneDoc doc;
    ModeleAvecCourbe(doc, modele);
    ParametresRayTracing& p = doc.m_parametresRayTracing;
    for (const char* chemin : {"./DoseElectron.dat", "DoseElectron.dat"}) {
        SCOPED_TRACE(chemin);
        p.formatCourbe = 300;
        p.courbeElectron = true;
        p.fichierElectron = chemin;
        ASSERT_TRUE(ChargerCourbesDocument(doc));
        EXPECT_EQ(CourbeDocument(doc, 0)->GetDoses(), (std::vector<double>{500, 40, 0.1}));
        EXPECT_EQ(p.fichierElectron, chemin);
    }
    // An absolute path is read as it stands.
    p.fichierElectron = ailleurs + "DoseElectron.dat";
    ASSERT_TRUE(ChargerCourbesDocument(doc));
    EXPECT_EQ(CourbeDocument(doc, 0)->GetDoses(), (std::vector<double>{7, 6, 5}));
}

// The curve beside the model is found whatever the working folder holds; one that is nowhere is
// named where it was looked for.
TEST_F(ChargeurCourbes, ACurveBesideTheModelIsFoundFromAnEmptyWorkingFolder) {
    setenv("VOSTREL_CONFIG_DIR", dossier_.c_str(), 1);
    EnregistrerCourbesDose();
    const std::string modele = dossier_ + "modele/", vide = dossier_ + "vide/";
    ASSERT_TRUE(CreerDossiers(vide));
    TravaillerDans(vide);
    COrvaneDoc doc;
    ModeleAvecCourbe(doc, modele);
    ParametresRayTracing& p = doc.m_parametresRayTracing;
    p.formatCourbe = 300;
    p.courbeElectron = true;
    p.fichierElectron = "./DoseElectron.dat";
    FileReponsesTest::Vider();
    ASSERT_TRUE(ChargerCourbesDocument(doc));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(CourbeDocument(doc, 0)->GetDoses(), (std::vector<double>{500, 40, 0.1}));
    p.fichierElectron = "./Absente.dat";
    EXPECT_FALSE(ChargerCourbesDocument(doc));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0],
              Format(Texte(96000).c_str(), (modele + "Absente.dat").c_str()));
}
