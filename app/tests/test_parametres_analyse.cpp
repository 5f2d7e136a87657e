// Analysis settings of the document: path rules, resets, Geant4 values, new and opened models.
#include "app/tests/EnvironnementTest.h"

#include "app/COrvaneDoc.h"
#include "foundation/CConfig.h"

#include <cstring>

namespace {

// TearDown runs after the test body has ended, when the lambdas a test stored in the shared
// factory and reader hooks hold references to locals that no longer exist. Both hooks are
// therefore emptied before the base class tears down its own part, so a later test starts from the
// defaults.
class ParametresTest : public EnvironnementShell {
protected:
    void TearDown() override {
        FabriqueObjetsAnalyse() = FabriqueAnalyse();
        COrvaneDoc::LecteurModele() = nullptr;
        EnvironnementShell::TearDown();
    }
};

// The fakes below keep a reference to one Compteurs, so it has to outlive the document that owns
// them. A test declares it before the document for that reason.
struct Compteurs {
    int courbesCreees = 0, courbesReinitialisees = 0;
    int listesCreees = 0, vidages = 0, racines = 0;
    std::vector<int> codesParticule;
};

struct CourbeEssai : VCourbeDose {
    explicit CourbeEssai(Compteurs& c) : c(c) {}
    void Reinitialiser() override { ++c.courbesReinitialisees; }
    Compteurs& c;
};
struct DetecteursEssai : VDetecteurs {
    explicit DetecteursEssai(Compteurs& c) : c(c) {}
    void Vider() override { ++c.vidages; }
    void SetRacine(CComposant*) override { ++c.racines; }
    Compteurs& c;
};
struct FluxEssai : VFluxDefinition {
    explicit FluxEssai(Compteurs& c) : c(c) {}
    void Initialiser() override {}
    // The codes are kept in call order, so a test can check which code each flux received as well
    // as how many there are.
    void SetCodeParticule(int code) override { c.codesParticule.push_back(code); }
    Compteurs& c;
};

}  // namespace

TEST(CheminsModele, FolderTitleAndParentOfAPath) {
    const CheminsModele m = DecomposerChemin("/A/B/m.ray", "VostrelModel");
    EXPECT_EQ(m.dossier, "/A/B");
    EXPECT_EQ(m.nomFichier, "m.ray");
    EXPECT_EQ(m.titre, "m");
    EXPECT_EQ(m.parent, "/A");
    // Nothing stands before the extension, so the title would be empty and the second argument
    // takes its place.
    EXPECT_EQ(DecomposerChemin("/A/B/.ray", "VostrelModel").titre, "VostrelModel");
    // Only the last extension is cut off; earlier dots belong to the title.
    EXPECT_EQ(DecomposerChemin("/A/abc.def.ray", "X").titre, "abc.def");
}

TEST(CheminsModele, Geant4ProjectNameOfAPath) {
    struct Cas {
        const char* chemin;
        const char* projet;
    };
    // The project name is the title with its first letter in upper case. A name without extension
    // is taken whole, and a path that ends at the folder gives an empty name, with no fallback as
    // DecomposerChemin has.
    const Cas cas[] = {
        {"/A/B/m.ray", "M"}, {"/w/abc.def.ray", "Abc.def"}, {"/w/sans", "Sans"}, {"/w/", ""}};
    for (const Cas& c : cas) EXPECT_EQ(NomProjetGeant4(c.chemin), c.projet) << c.chemin;
}

TEST(CheminsModele, Geant4DefaultsHaveTheirOrderAndWidths) {
    const auto valeurs = ValeursGeant4Defaut("M");
    ASSERT_EQ(valeurs.size(), 44u);
    EXPECT_EQ(valeurs.front().nom, "G4 Nom projet");
    EXPECT_EQ(valeurs.front().chaine, "M");
    EXPECT_EQ(valeurs.back().nom, "G4 Sortir Geant4");
    int texte = 0, un = 0, quatre = 0, huit = 0;
    // A value that is neither text nor 1, 4 or 8 bytes wide would be counted nowhere. The expected
    // counts add up to the asserted size, 3 + 5 + 10 + 26 = 44, so no other width can slip in.
    for (const auto& v : valeurs) {
        if (v.texte) ++texte;
        else if (v.octets.size() == 1) ++un;
        else if (v.octets.size() == 4) ++quatre;
        else if (v.octets.size() == 8) ++huit;
    }
    EXPECT_EQ(texte, 3);
    EXPECT_EQ(un, 5);
    EXPECT_EQ(quatre, 10);
    EXPECT_EQ(huit, 26);
}

// The three checks build on each other: no file, then the sigma file alone, then both. At the last
// one the sigma file still exists, which shows that the ray file has priority and is not just the
// only one left.
TEST_F(ParametresTest, SectorFileChoiceFollowsTheFilesThatExist) {
    const std::string dossier = racine + "A/B";
    const CheminsModele m = DecomposerChemin(dossier + "/m.ray", "X");
    const std::string ray = dossier + "/ray/m_sector.dat", sigma = dossier + "/sigma/m_sector.new";
    EXPECT_EQ(ChoisirNomFichierSecteurs(m), ray);  // neither: where the analysis will write it
    ASSERT_TRUE(Ecrire(sigma, "s"));
    EXPECT_EQ(ChoisirNomFichierSecteurs(m), sigma);
    ASSERT_TRUE(Ecrire(ray, "r"));
    EXPECT_EQ(ChoisirNomFichierSecteurs(m), ray);
}

TEST_F(ParametresTest, ResetsPointTheResultFilesAtTheModel) {
    COrvaneDoc document;
    const std::string dossier = racine + "A/B";
    // Written before the results are loaded, because the choice of the sector file depends on what
    // is on disk at that moment. Without it the expected path would be the one under ray.
    ASSERT_TRUE(Ecrire(dossier + "/sigma/m_sector.new", "s"));
    document.SetPathName(dossier + "/m.ray");
    // Both fields are moved away from their defaults first, so that the 30 and the response path
    // checked below can only come from the reset.
    document.m_parametresRayTracing.nTheta = 7;
    document.m_parametresNovice.fichierReponse.clear();
    LangueInterface = LANGUE_FRANCAIS;
    document.ChargerResultats();

    const ParametresSixSecteurs& six = document.m_parametresSixSecteurs;
    // The dose files belong to the folder above the model's, here A for a model in A/B, while the
    // detector and result files sit beside the model.
    EXPECT_EQ(six.fichierDoseElectron, racine + "A/DoseElec.dat");
    EXPECT_EQ(six.fichierDosePhoton, racine + "A/DosePhot.dat");
    EXPECT_EQ(six.fichierDoseProton, racine + "A/DoseProt.dat");
    EXPECT_EQ(six.fichierDetecteurs, dossier + "/m.det");
    EXPECT_EQ(six.fichierResultats, dossier + "/ResultatsSixFaces.dat");
    EXPECT_EQ(six.fichierSecteurs, dossier + "/sigma/m_sector.new");
    EXPECT_EQ(document.m_parametresPostTraitement.fichierSecteurs, dossier + "/sigma/m_sector.new");
    EXPECT_EQ(document.m_parametresRayTracing.nTheta, 30);
    EXPECT_EQ(document.m_parametresNovice.fichierReponse, "C:/Novice/utiles/response.dat");

    // The default name of the results file depends on the interface language when the reset runs,
    // so a change of language shows only after another reset. The reference six sees the new value
    // without being taken again.
    LangueInterface = LANGUE_ANGLAIS;
    document.ReinitialiserParametresSixSecteurs();
    EXPECT_EQ(six.fichierResultats, dossier + "/SixSectorsResults.dat");

    // These settings are read back from the registry, each with the reader for its type. The
    // project name M comes from m.ray.
    std::string projet;
    ASSERT_TRUE(RegistreLireTexte(cleRegistreApplication, "G4 Nom projet", projet));
    EXPECT_EQ(projet, "M");
    int32_t particule = 0;
    ASSERT_TRUE(RegistreLireInt32(cleRegistreApplication, "G4 Type de particule", particule));
    EXPECT_EQ(particule, 2212);
    double energie = 0;
    ASSERT_TRUE(RegistreLireDouble(cleRegistreApplication, "G4 Energie Min histo Log", energie));
    EXPECT_EQ(energie, 0.001);
}

// Save As into another folder: the files named after the model follow it, the six-sector results
// left at the earlier model's default too (a run would write over the earlier model's results);
// a results file the user chose stays.
TEST_F(ParametresTest, SaveAsPointsTheModelsResultFilesAtTheNewModel) {
    LangueInterface = LANGUE_ANGLAIS;
    for (const bool choisi : {false, true}) {
        SCOPED_TRACE(choisi ? "chosen results file" : "default results file");
        COrvaneDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        ASSERT_TRUE(CreerDossiers(racine + "old") && CreerDossiers(racine + "new"));
        ASSERT_TRUE(document.EnregistrerModele(racine + "old/first.ray"));
        document.ChargerResultats();
        ParametresSixSecteurs& six = document.m_parametresSixSecteurs;
        // Fixes the starting point: the path has to be the first model's default before the save,
        // or the default case below would prove nothing.
        ASSERT_EQ(six.fichierResultats, racine + "old/SixSectorsResults.dat");
        // The chosen file lies in neither model folder, so it cannot be confused with a default of
        // the old or the new model.
        if (choisi) six.fichierResultats = racine + "mine.dat";
        ASSERT_TRUE(document.EnregistrerModele(racine + "new/second.ray"));
        // A search backwards from position 0 can match only at the very start, so a result of 0
        // means that the path begins with the new folder.
        EXPECT_EQ(six.fichierDetecteurs.rfind(racine + "new/", 0), 0u) << six.fichierDetecteurs;
        EXPECT_EQ(six.fichierResultats,
                  choisi ? racine + "mine.dat" : racine + "new/SixSectorsResults.dat");
        EXPECT_EQ(six.fichierSecteurs.rfind(racine + "new/", 0), 0u) << six.fichierSecteurs;
    }
}

TEST_F(ParametresTest, ReopeningKeepsTheCurveAndDetectorObjects) {
    Compteurs c;
    // The factories have to be in place before the document is constructed: the flux codes are
    // already recorded when the constructor returns, as the first check shows.
    FabriqueObjetsAnalyse().courbeDose = [&] {
        ++c.courbesCreees;
        return std::make_unique<CourbeEssai>(c);
    };
    FabriqueObjetsAnalyse().detecteurs = [&] {
        ++c.listesCreees;
        return std::make_unique<DetecteursEssai>(c);
    };
    FabriqueObjetsAnalyse().fluxDefinition = [&] { return std::make_unique<FluxEssai>(c); };
    COrvaneDoc document;
    EXPECT_EQ(c.codesParticule, (std::vector<int>{0, 1, 2, 3}));
    document.ChargerResultats();
    document.ChargerResultats();
    // Four curves serve both loads. Each load resets them, 4 x 2 = 8, while a load that made new
    // curves would raise the creation count.
    EXPECT_EQ(c.courbesCreees, 4);
    EXPECT_EQ(c.courbesReinitialisees, 8);
    EXPECT_EQ(c.listesCreees, 4);  // sector analysis, dose matrix, six sectors, NOVICE
    EXPECT_EQ(c.vidages, 4);       // emptied once, when created
    EXPECT_EQ(c.racines, 8);       // the root given again at every reset
}

TEST_F(ParametresTest, NewModelIsTitledAndPlacedInTheCurrentFolder) {
    COrvaneDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    const std::string titre = Texte(34831) + CConfig().version;
    EXPECT_EQ(document.GetPathName(), courant + titre + ".ray");
    // No sector file exists for the new model, so the path falls back on the one under ray.
    EXPECT_EQ(document.m_parametresPostTraitement.fichierSecteurs,
              courant + "ray/" + titre + "_sector.dat");
    EXPECT_EQ(document.m_bModelePret, 1);
    // A path ending in .temp leaves the document's path as it was, so the model keeps its name.
    document.SetPathName(courant + "copy.temp");
    EXPECT_EQ(document.GetPathName(), courant + titre + ".ray");
}

TEST_F(ParametresTest, OpeningChecksTheExtensionWhateverItsCase) {
    std::vector<std::string> lus;
    // This reader records the path and reports success, so the test needs no model file on disk.
    COrvaneDoc::LecteurModele() = [&](COrvaneDoc&, const std::string& chemin) {
        lus.push_back(chemin);
        return true;
    };
    COrvaneDoc document;
    // The wrong extension is refused before the reader is called: lus later holds the second path
    // alone. The user gets one message, which names the file.
    EXPECT_FALSE(document.OnOpenDocument(racine + "model.ray2"));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("model.ray2"), std::string::npos);
    EXPECT_TRUE(document.OnOpenDocument(racine + "MODEL.RAY"));
    EXPECT_EQ(lus, std::vector<std::string>{racine + "MODEL.RAY"});
    EXPECT_EQ(document.m_parametresSixSecteurs.fichierDetecteurs, racine + "MODEL.det");

    // When the reader fails, the document does not keep the path of the broken file or of the
    // model opened before; it ends up with the path of a new model.
    COrvaneDoc::LecteurModele() = [](COrvaneDoc&, const std::string&) { return false; };
    EXPECT_FALSE(document.OnOpenDocument(racine + "broken.ray"));
    EXPECT_EQ(document.GetPathName(), courant + Texte(34831) + CConfig().version + ".ray");
}

TEST_F(ParametresTest, ColourScaleRunsFromBlueToRed) {
    COrvaneDoc document;
    const auto& e = document.m_echelleCouleurs;
    ASSERT_EQ(e.size(), 78u);
    // Colours are laid out as 0xBBGGRR, with blue in the high byte. Steps of 10 lead from one pure
    // colour to the next: at index 25 blue is 255 - 250 = 5 and green 250, then index 26 starts
    // again at pure green.
    EXPECT_EQ(e[0], 0xFF0000u);
    EXPECT_EQ(e[1], 0xF50A00u);
    EXPECT_EQ(e[25], 0x05FA00u);
    EXPECT_EQ(e[26], 0x00FF00u);
    // Red has risen by 24 x 10 = 240 here and jumps to 255 at the next index, which gives pure
    // yellow. From there green falls by 10 to 255 - 240 = 15 at index 75, and ends with 7 and 0.
    EXPECT_EQ(e[50], 0x00FFF0u);
    EXPECT_EQ(e[51], 0x00FFFFu);
    EXPECT_EQ(e[52], 0x00F5FFu);
    EXPECT_EQ(e[75], 0x000FFFu);
    EXPECT_EQ(e[76], 0x0007FFu);
    EXPECT_EQ(e[77], 0x0000FFu);
}

TEST_F(ParametresTest, DisplaySettingsComeFromTheRegistryAndPathsAreFilledIn) {
    const int32_t couleur = 0x123456;
    // The registry is filled before the document exists because the constructor reads it. The last
    // argument is the size in bytes and has to match the type of the value.
    ASSERT_TRUE(RegistreEcrireOctets(cleRegistreApplication, "Grille : couleur", &couleur, 4));
    const double zoom = 3.5;
    ASSERT_TRUE(RegistreEcrireOctets(cleRegistreApplication, "Zoom", &zoom, 8));
    ASSERT_TRUE(
        RegistreEcrireTexte(cleRegistreApplication, "Reference materiaux", "/mine/Tab.dat"));
    COrvaneDoc document;
    EXPECT_EQ(document.m_nGrilleCouleur, 0x123456);
    EXPECT_EQ(document.m_dZoom, 1.0);  // the constructor sets the zoom again
    std::string texte;
    ASSERT_TRUE(RegistreLireTexte(cleRegistreApplication, "Components DataBase", texte));
    // This path was not in the registry, so it is filled in from the installation folder. The
    // materials path was there already and stays as the user set it.
    EXPECT_EQ(texte, installation + "Components Database");
    ASSERT_TRUE(RegistreLireTexte(cleRegistreApplication, "Reference materiaux", texte));
    EXPECT_EQ(texte, "/mine/Tab.dat");
}

TEST_F(ParametresTest, Geant4SettingsOfTheUserSurviveNewAndOpen) {
    COrvaneDoc document;
    document.SetPathName(racine + "premier.ray");
    // Writes the defaults first, so that the 11 stored next replaces an existing value, as a
    // user's choice would.
    document.ReinitialiserParametresGeant4();
    // The user's own choice, as the export dialog stores it.
    ASSERT_TRUE(RegistreEcrireInt32(cleRegistreApplication, "G4 Type de particule", 11));
    ASSERT_TRUE(document.OnNewDocument());
    const std::string chemin = racine + "second.ray";
    ASSERT_TRUE(document.OnSaveDocument(chemin));
    ASSERT_TRUE(document.OnOpenDocument(chemin));
    // The second document shares the registry with the first but none of its members, so what it
    // finds there is what a new start would find.
    COrvaneDoc autre;  // a later start
    ASSERT_TRUE(autre.OnNewDocument());
    int32_t particule = 0;
    ASSERT_TRUE(RegistreLireInt32(cleRegistreApplication, "G4 Type de particule", particule));
    EXPECT_EQ(particule, 11);
    // The project name follows the model.
    std::string projet;
    ASSERT_TRUE(RegistreLireTexte(cleRegistreApplication, "G4 Nom projet", projet));
    EXPECT_EQ(projet, NomProjetGeant4(autre.GetPathName()));
    // A value missing (a first start) gets its default.
    ASSERT_TRUE(RegistreSupprimerValeur(cleRegistreApplication, "G4 Type de particule"));
    autre.ReinitialiserParametresGeant4();
    ASSERT_TRUE(RegistreLireInt32(cleRegistreApplication, "G4 Type de particule", particule));
    EXPECT_EQ(particule, 2212);
}
