// The macro's volume names against the GDML file exported with it, read by an independent
// XML tool (xmllint): every name the macro writes is a physical volume of that file. The macro
// and its GDML run in Geant4 where an installation is found.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "OutilsGRAS.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "platform/Processus.h"
#include "platform/Texte.h"

namespace {

struct ModeleGRAS {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "Model");
    CListeMateriaux materiaux;
    CElement aluminium;
    ModeleGRAS() {
        aluminium.nom = "Aluminium";
        aluminium.symbole = "Al";
        aluminium.numeroAtomique = 13;
        aluminium.masseMolaire = 26.98;
        CMateriau m;
        m.nom = "Al 2024";
        m.numero = 1;
        m.densite = 2.7;
        m.listeZ = {13};
        m.fractionsMassiques = {1.0};
        m.elements = {&aluminium};
        materiaux.materiaux.push_back(m);
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "Region");
        CComposant* region = racine->InsererEnfant(0, r);
        for (const char* nom : {"Box A", "Box A", "Shield#2"}) {
            auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
            CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
            auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Plate");
            CComposant* boite = el->InsererEnfant(0, b);
            boite->materiau = 1;
            boite->densite = 2.7;
            boite->DefinirBoite(10, 8, 6, 0, 1);
        }
    }
};

std::string Sortie(const std::vector<std::string>& arguments, const std::string& fichier) {
    const ResultatProcessus r = ProcessusExecuter(arguments, "", 60, fichier);
    std::string s;
    LireFichier(fichier, s);
    return r.Reussi() ? s : "failed: " + s;
}

}  // namespace

TEST_F(GRASTest, NomsDeVolumesDeLaMacroDansLeFichierGDML) {
    if (!FichierExiste("/usr/bin/xmllint"))
        FAIL() << "xmllint is not installed (package libxml2-utils, scripts/install-deps.sh)";
    ModeleGRAS modele;
    // The GDML file named in full or, as the macro gives it to GRAS, relative to the project
    // folder; the checks below run in another working folder.
    for (int simulation : {1, 2, 3}) {
        SCOPED_TRACE(simulation);
        CProjetGRAS p;
        Preparer(p);
        p.m_pRacine = modele.racine.get();
        p.m_pMateriaux = &modele.materiaux;
        p.m_ExporterGDML = true;
        p.m_FichierGDML = simulation == 3 ? "model.gdml" : dossier + "projet/model.gdml";
        if (simulation == 3) simulation = 1;
        p.m_Composants.push_back(modele.racine.get());
        p.CollecterVolumes(modele.racine.get());
        ASSERT_EQ(p.m_Composants.size(), 4u);
        p.m_TypeSimulation = simulation;
        p.m_TypeSource = 4;
        p.m_FormeSource = 9;
        p.m_IndexVolumeConfinement = 1;
        p.m_TypeSourceAdjointe = 1;
        p.m_IndexVolumeAdj = 2;
        p.m_TypeSourceExterne = 2;
        p.m_IndexVolumeExt = 3;
        CAnalyseGRAS a;
        a.m_Nom = "Dose";
        a.m_Volumes.push_back({1, "", "0", false});
        a.m_Volumes.push_back({0, "", "0", false});
        a.m_Interfaces.push_back({{2, "", "0", false}, {3, "", "0", false}});
        p.m_Analyses.push_back(a);
        ASSERT_TRUE(p.EcrireMacro()) << (FileReponsesTest::TextesMontres().empty()
                                             ? ""
                                             : FileReponsesTest::TextesMontres().back());
        ASSERT_EQ(p.CheminFichierGDML(), dossier + "projet/model.gdml");
        ASSERT_TRUE(FichierExiste(dossier + "projet/model.gdml"));
        ASSERT_TRUE(FichierExiste(dossier + "projet/model_materials.xml"));
        // The volume names read back from the written file: every logical volume, world included.
        ASSERT_TRUE(p.LireNomsVolumesGDML());
        EXPECT_EQ(p.m_NomsVolumes, (std::vector<std::string>{"Box_A__vol", "Box_A__N5__vol",
                                                             "Shieldd2__vol", "Model"}));

        // Every volume word of the macro.
        std::vector<std::string> noms;
        for (const std::string& l : Lignes(p.CheminMacro())) {
            std::istringstream in(l);
            std::string c, m1, m2, m3;
            in >> c >> m1 >> m2 >> m3;
            if (c == "/gps/pos/confine" || c == "/adjoint/DefineAdjSourceOnExtSurfaceOfAVolume" ||
                c == "/adjoint/DefineExtSourceOnExtSurfaceOfAVolume")
                noms.push_back(m1);
            if (c == "/adjoint/DefineSphericalAdjSourceCenteredOnAVolume") noms.push_back(m3);
            if (c.find("/addVolumeInterface") != std::string::npos)
                noms.push_back(m1), noms.push_back(m2);
            else if (c.find("/addVolume") != std::string::npos) noms.push_back(m1);
        }
        ASSERT_EQ(noms.size(), simulation == 1 ? 5u : 6u);
        const std::string sortie = dossier + "xmllint.txt";
        EXPECT_EQ(
            Sortie({"/usr/bin/xmllint", "--noout", "--noent", "--nonet", p.CheminFichierGDML()},
                   sortie),
            "");
        EXPECT_EQ(Sortie({"/usr/bin/xmllint", "--noout", "--nonet",
                          dossier + "projet/model_materials.xml"},
                         sortie),
                  "");
        for (const std::string& nom : noms) {
            EXPECT_FALSE(nom.empty());
            // Geant4 commands name physical volumes: a placement, or the world of the setup.
            const std::string xpath = "count(//*[local-name()='physvol'][@name='" + nom +
                                      "'] | //*[local-name()='world'][@ref='" + nom + "'])";
            EXPECT_EQ(TexteSupprimerEspaces(Sortie({"/usr/bin/xmllint", "--noent", "--nonet",
                                                    "--xpath", xpath, p.CheminFichierGDML()},
                                                   sortie)),
                      "1")
                << nom;
        }
    }
}

namespace {

// The project on the model with its GDML export and a source energy (the wizard refuses none).
void SurLeModele(CProjetGRAS& p, ModeleGRAS& m) {
    p.m_pRacine = m.racine.get();
    p.m_pMateriaux = &m.materiaux;
    p.m_ExporterGDML = true;
    p.m_Composants.push_back(m.racine.get());
    p.CollecterVolumes(m.racine.get());
    p.m_Energie1 = "1.", p.m_UniteEnergie1 = 2;
}

// The world sphere's radius of a written GDML file (-1 when absent).
double RayonMonde(const std::string& gdml) {
    const size_t n = gdml.find("name=\"__World__SphereRef\"");
    if (n == std::string::npos) return -1;
    const size_t r = gdml.find("rmax=\"", n);
    return r == std::string::npos ? -1 : std::atof(gdml.c_str() + r + 6);
}

// The numbers after a command of the macro, for its first line that has it.
std::vector<double> Valeurs(const std::vector<std::string>& lignes, const std::string& commande) {
    std::vector<double> v;
    for (const std::string& l : lignes) {
        if (l.rfind(commande + " ", 0) != 0) continue;
        std::istringstream in(l.substr(commande.size()));
        for (double x; in >> x;) v.push_back(x);
        break;
    }
    return v;
}

}  // namespace

// The world of the written GDML holds the sources the macro places by coordinates: the
// model's boxes (half-lengths 5, 4, 3 mm about the origin) reach sqrt(50) mm only.
TEST_F(GRASTest, LeMondeDuGDMLContientLesSources) {
    const double modele = std::sqrt(50.0);
    const struct {
        const char* nom;
        void (*regler)(CProjetGRAS&);
        double rayon;  // the sources' reach, mm
    } cas[] = {
        {"point at the origin", [](CProjetGRAS&) {}, modele},
        {"circle of 5 mm at 40 mm",
         [](CProjetGRAS& p) {
             p.m_PositionZ = "40.";
             p.m_TypeSource = 1, p.m_Dimension1 = "5.";
         },
         45},
        {"point at -4 cm",
         [](CProjetGRAS& p) {
             p.m_PositionX = "-4.";
             p.m_UnitePosition = 3;
         },
         40},
        {"point at 1 m",
         [](CProjetGRAS& p) {
             p.m_PositionY = "1.";
             p.m_UnitePosition = 2;
         },
         1000},
        {"square of 10 mm",
         [](CProjetGRAS& p) { p.m_TypeSource = 1, p.m_FormeSource = 3, p.m_Dimension1 = "10."; },
         10 * std::sqrt(2.0)},
        {"para of 8, 6, 24 mm at 20 mm",
         [](CProjetGRAS& p) {
             p.m_PositionX = "20.";
             p.m_TypeSource = 4, p.m_FormeSource = 8;
             p.m_Dimension1 = "8.", p.m_Dimension2 = "6.", p.m_Dimension3 = "24.";
         },
         20 + 26},
        {"confined volume source",
         [](CProjetGRAS& p) {
             p.m_TypeSource = 4, p.m_FormeSource = 9, p.m_IndexVolumeConfinement = 1;
         },
         modele},
        {"adjoint, external sphere of 1 cm at 10 cm",
         [](CProjetGRAS& p) {
             p.m_TypeSimulation = 2, p.m_TypeSourceAdjointe = 1, p.m_IndexVolumeAdj = 1;
             p.m_TypeSourceExterne = 0, p.m_CentreExtZ = "10.", p.m_RayonExt = "1.",
             p.m_UniteExt = 3;
         },
         110},
        {"adjoint, sphere of 2 mm at 30 mm, external source on a volume",
         [](CProjetGRAS& p) {
             p.m_TypeSimulation = 2, p.m_TypeSourceAdjointe = 0, p.m_CentreAdjX = "30.",
             p.m_RayonAdj = "2.";
             p.m_TypeSourceExterne = 2, p.m_IndexVolumeExt = 1;
         },
         32},
    };
    ModeleGRAS m;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        CProjetGRAS p;
        Preparer(p);
        SurLeModele(p, m);
        c.regler(p);
        ASSERT_TRUE(p.EcrireMacro()) << (FileReponsesTest::TextesMontres().empty()
                                             ? ""
                                             : FileReponsesTest::TextesMontres().back());
        const double r = RayonMonde(Lire(p.CheminFichierGDML()));
        // Enclosed, with a margin of at most a few millimetres.
        EXPECT_GT(r, c.rayon) << r;
        EXPECT_LT(r, c.rayon * 1.002 + 2) << r;
    }
}

// A confined volume source samples a box around its volume, centred on it; with a typed name
// and no model the box is unknown and the volume alone is written.
TEST_F(GRASTest, SourceConfineeEchantillonneLaBoiteDeSonVolume) {
    ModeleGRAS m;
    CComposant* region = m.racine->GetEnfant(0);
    region->GetEnfant(0)->InsererTransformation(
        0, CTransformation(CTransformation::Translation, 30, -12, 7, 0, 0, 0, 0));
    for (bool modele : {true, false}) {
        SCOPED_TRACE(modele);
        CProjetGRAS p;
        Preparer(p);
        SurLeModele(p, m);
        p.m_ExporterGDML = modele;
        p.m_TypeSource = 4, p.m_FormeSource = 9, p.m_IndexVolumeConfinement = 1,
        p.m_NomVolumeConfinement = "Plate";
        ASSERT_TRUE(p.EcrireMacro()) << (FileReponsesTest::TextesMontres().empty()
                                             ? ""
                                             : FileReponsesTest::TextesMontres().back());
        const std::vector<std::string> l = Lignes(p.CheminMacro());
        EXPECT_EQ(Valeurs(l, "/gps/pos/confine").size(), 0u);  // a name, not a number
        EXPECT_NE(std::find(l.begin(), l.end(),
                            modele ? "/gps/pos/confine Box_A" : "/gps/pos/confine Plate"),
                  l.end());
        const std::vector<double> centre = Valeurs(l, "/gps/position"),
                                  hx = Valeurs(l, "/gps/pos/halfx"),
                                  hy = Valeurs(l, "/gps/pos/halfy"),
                                  hz = Valeurs(l, "/gps/pos/halfz");
        if (!modele) {
            EXPECT_TRUE(centre.empty() && hx.empty() && hy.empty() && hz.empty());
            EXPECT_EQ(std::find(l.begin(), l.end(), "/gps/pos/shape Para"), l.end());
            continue;
        }
        EXPECT_NE(std::find(l.begin(), l.end(), "/gps/pos/shape Para"), l.end());
        ASSERT_EQ(centre.size(), 3u);
        EXPECT_NEAR(centre[0], 30, 1e-9);
        EXPECT_NEAR(centre[1], -12, 1e-9);
        EXPECT_NEAR(centre[2], 7, 1e-9);
        ASSERT_TRUE(hx.size() == 1 && hy.size() == 1 && hz.size() == 1);
        // The half-lengths 5, 4, 3 mm, just over.
        EXPECT_GT(hx[0], 5);
        EXPECT_LT(hx[0], 5.01);
        EXPECT_GT(hy[0], 4);
        EXPECT_LT(hy[0], 4.01);
        EXPECT_GT(hz[0], 3);
        EXPECT_LT(hz[0], 3.01);
    }
}

namespace {

// A project of the model: the wizard's defaults with a source energy (the wizard refuses none),
// then what the case changes.
struct CasGeant4 {
    const char* nom;
    void (*regler)(CProjetGRAS&);
};

const CasGeant4 kCasGeant4[] = {
    {"defaults", [](CProjetGRAS&) {}},
    {"plane circle, cosine law, power law, verbose, overlap check",
     [](CProjetGRAS& p) {
         p.m_ListePhysique = 6;
         p.m_PositionZ = "40.";
         p.m_TypeSource = 1, p.m_FormeSource = 0, p.m_Dimension1 = "5.";
         p.m_DistributionAngulaire = true, p.m_TypeAngulaire = 1, p.m_ThetaMax = "90.";
         p.m_Particule = 0;
         p.m_TypeSpectre = 2, p.m_Energie1 = "0.1", p.m_Energie2 = "10.", p.m_UniteEnergie2 = 2,
         p.m_ParametreSpectre = "-2.";
         p.m_VerboseControleActif = p.m_VerboseRunActif = p.m_VerboseEvenementActif =
             p.m_VerboseTrackingActif = true;
         p.m_VerboseControle = p.m_VerboseRun = p.m_VerboseEvenement = p.m_VerboseTracking = "1";
         // Blocks of the user's own: Geant4's overlap check of the model once it is built.
         p.m_TextePhysique += "\n/control/echo physics built";
         p.m_TexteRun += "\n/geometry/test/run\n";
     }},
    {"sphere surface, 1D beam, Gaussian spectrum",
     [](CProjetGRAS& p) {
         p.m_ListePhysique = 7;
         p.m_TypeSource = 3, p.m_FormeSource = 5, p.m_Dimension1 = "60.";
         p.m_DistributionAngulaire = true, p.m_TypeAngulaire = 3, p.m_SigmaR = "2.";
         p.m_Particule = 2;
         p.m_TypeSpectre = 4, p.m_Energie1 = "1.", p.m_Energie2 = "5.", p.m_UniteEnergie2 = 2,
         p.m_ParametreSpectre = "100.";
     }},
    {"volume confined to an element, focused, 2D beam rotations",
     [](CProjetGRAS& p) {
         p.m_TypeSource = 4, p.m_FormeSource = 9, p.m_IndexVolumeConfinement = 1;
         p.m_DistributionAngulaire = true, p.m_TypeAngulaire = 5, p.m_FocusZ = "10.";
         p.m_Particule = 1;
     }},
    {"ellipsoid volume, 2D beam",
     [](CProjetGRAS& p) {
         p.m_TypeSource = 4, p.m_FormeSource = 6, p.m_Dimension1 = "5.", p.m_Dimension2 = "4.",
         p.m_Dimension3 = "3.";
         p.m_DistributionAngulaire = true, p.m_TypeAngulaire = 4, p.m_SigmaR = "1.",
         p.m_SigmaY = "2.";
         p.m_TypeSpectre = 1, p.m_Energie1 = "1.", p.m_Energie2 = "2.", p.m_UniteEnergie2 = 2,
         p.m_ParametreSpectre = "1.";
     }},
    {"annulus plane, isotropic, exponential spectrum",
     [](CProjetGRAS& p) {
         p.m_TypeSource = 1, p.m_FormeSource = 1, p.m_Dimension1 = "8.", p.m_Dimension2 = "3.";
         p.m_DistributionAngulaire = true, p.m_TypeAngulaire = 0;
         p.m_TypeSpectre = 3, p.m_Energie1 = "1.", p.m_Energie2 = "10.", p.m_UniteEnergie2 = 2,
         p.m_ParametreSpectre = "2.";
     }},
    {"rectangle beam, planar, bremsstrahlung spectrum",
     [](CProjetGRAS& p) {
         p.m_TypeSource = 2, p.m_FormeSource = 4, p.m_Dimension1 = "4.", p.m_Dimension2 = "2.";
         p.m_DistributionAngulaire = true, p.m_TypeAngulaire = 2;
         p.m_Particule = 2;
         p.m_TypeSpectre = 5, p.m_Energie1 = "0.1", p.m_Energie2 = "1.", p.m_UniteEnergie2 = 2,
         p.m_ParametreSpectre = "1e9";
     }},
    {"cylinder volume, black body spectrum",
     [](CProjetGRAS& p) {
         p.m_TypeSource = 4, p.m_FormeSource = 7, p.m_Dimension1 = "3.", p.m_Dimension2 = "2.";
         p.m_Particule = 2;
         p.m_TypeSpectre = 6, p.m_Energie1 = "0.1", p.m_UniteEnergie1 = 0, p.m_Energie2 = "10.",
         p.m_UniteEnergie2 = 0, p.m_ParametreSpectre = "5000.";
     }},
    {"square plane, cosmic diffuse gamma spectrum",
     [](CProjetGRAS& p) {
         p.m_TypeSource = 1, p.m_FormeSource = 3, p.m_Dimension1 = "5.";
         p.m_Particule = 2;
         p.m_TypeSpectre = 7, p.m_Energie1 = "20.", p.m_UniteEnergie1 = 1, p.m_Energie2 = "1.",
         p.m_UniteEnergie2 = 2;
     }},
    {"ellipse plane",
     [](CProjetGRAS& p) {
         p.m_TypeSource = 1, p.m_FormeSource = 2, p.m_Dimension1 = "5.", p.m_Dimension2 = "2.";
     }},
    {"carbon ions, tabulated spectrum",
     [](CProjetGRAS& p) {
         p.m_Particule = 4, p.m_IonZ = "6", p.m_IonA = "12";
         p.m_SpectreAnalytique = false, p.m_InterpolationSpectre = 1;
         CDataSet& t = p.m_Spectre.GetTableBrute();
         for (double e : {1.0, 2.0, 5.0, 10.0, 20.0}) t.InsererX(e), t.InsererY(1 / e);
     }},
};

}  // namespace

// The written GDML read by Geant4's parser and the macro's Geant4 commands applied by its UI
// manager, in a small application (tests/data/application_geant4) built with the Geant4 that
// CMake finds (Geant4_DIR). GRAS's own commands (/gras/, /gdml/, /analysis/normalize) are not
// Geant4's: they are listed; the physics lists are checked by Geant4's reference list factory.
TEST_F(GRASTest, LaMacroEcriteTourneDansGeant4) {
    const std::string b = dossier + "application";
    std::vector<std::string> conf = {
        "cmake", "-S", std::string(VOSTREL_TEST_DATA) + "/application_geant4",
        "-B",    b,    "-DCMAKE_BUILD_TYPE=Release"};
    const char* g4 = std::getenv("Geant4_DIR");
    if (g4 != nullptr && *g4 != 0) conf.push_back(std::string("-DGeant4_DIR=") + g4);
    const ResultatProcessus configure = ProcessusExecuter(conf, dossier, -1, dossier + "cmake.txt");
    ASSERT_TRUE(configure.Reussi()) << Lire(dossier + "cmake.txt");
    if (FichierExiste(b + "/geant4-absent.txt"))
        GTEST_SKIP()
            << "No Geant4 installation (Geant4_DIR, else find_package): the macro is not run in Geant4.";
    const ResultatProcessus construit =
        ProcessusExecuter({"cmake", "--build", b}, dossier, -1, dossier + "build.txt");
    ASSERT_TRUE(construit.Reussi()) << Lire(dossier + "build.txt");

    // The nuclide table Geant4 reads when it builds its ions, empty: no data set is installed.
    const std::string donnees = dossier + "donnees";
    ASSERT_TRUE(CreerDossiers(donnees));
    ASSERT_TRUE(EcrireFichierAtomique(donnees + "/ENSDFSTATE.dat", ""));
    // The elements side by side along X, the first off the origin (a confined source is sampled
    // around it).
    ModeleGRAS modele;
    CComposant* region = modele.racine->GetEnfant(0);
    for (int i = 0; i < region->NbEnfants(); ++i)
        region->GetEnfant(i)->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 30.0 * (i + 1), 0, 0, 0, 0, 0, 0));
    int numero = 0;
    for (const CasGeant4& c : kCasGeant4) {
        SCOPED_TRACE(c.nom);
        CProjetGRAS p;
        Preparer(p);
        SurLeModele(p, modele);
        c.regler(p);
        ASSERT_TRUE(p.EcrireMacro()) << (FileReponsesTest::TextesMontres().empty()
                                             ? ""
                                             : FileReponsesTest::TextesMontres().back());

        // Every reference list the wizard offers, beside the macro's.
        std::vector<std::string> a = {"env", "G4ENSDFSTATEDATA=" + donnees, b + "/macro_gras",
                                      p.CheminMacro(), dossier + "projet"};
        for (int i = 0; !CProjetGRAS::NomListePhysique(i).empty(); ++i)
            a.push_back(CProjetGRAS::NomListePhysique(i));
        // A validating read with the schema of the shared data, unless one is given already.
        if (std::getenv("G4GDML_SCHEMA_FILE") == nullptr) {
            const std::string schema =
                std::string(VOSTREL_SOURCE_DIR) + "/../shared/data/gdml-schema/gdml.xsd";
            if (FichierExiste(schema)) a.insert(a.begin() + 1, "G4GDML_SCHEMA_FILE=" + schema);
            else
                std::cout
                    << "no GDML schema at hand (G4GDML_SCHEMA_FILE): the GDML is read without validation"
                    << std::endl;
        }
        // Run from another folder than the project's: the materials file is found from the GDML.
        const std::string fichier = dossier + "sortie" + std::to_string(++numero) + ".txt";
        const ResultatProcessus lance = ProcessusExecuter(a, dossier, -1, fichier);
        const std::string sortie = Lire(fichier);
        ASSERT_TRUE(lance.Reussi()) << sortie;
        EXPECT_EQ(sortie.find("G4Exception"), std::string::npos) << sortie;
        EXPECT_EQ(sortie.find("VALIDATION ERROR"), std::string::npos) << sortie;

        // Each line of the macro, applied and accepted, or GRAS's own. The normalisation of a
        // tabulated source is GRAS's too, outside its /gras/ tree: Geant4 has no such command
        // (code 100, not found).
        std::vector<std::string> attendu, gras;
        for (const std::string& l : Lignes(p.CheminMacro())) {
            if (l.empty() || l[0] == '#') continue;
            const bool propre = l.rfind("/gras/", 0) == 0 || l.rfind("/gdml/", 0) == 0;
            const bool normalisation = l.rfind("/analysis/normalize ", 0) == 0;
            attendu.push_back((propre          ? "GRAS "
                               : normalisation ? "COMMAND 100 "
                                               : "COMMAND 0 ") +
                              l);
            if (propre || normalisation) gras.push_back(l);
        }
        std::vector<std::string> lu;
        std::vector<std::string> listes, volumes;
        std::istringstream in(sortie);
        int evenements = -1;
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("COMMAND ", 0) == 0 || l.rfind("GRAS ", 0) == 0) lu.push_back(l);
            if (l.rfind("LIST ", 0) == 0) listes.push_back(l);
            if (l.rfind("VOLUME ", 0) == 0) volumes.push_back(l);
            if (l.rfind("EVENTS ", 0) == 0) evenements = std::atoi(l.c_str() + 7);
        }
        EXPECT_EQ(lu, attendu) << sortie;
        for (const std::string& l : listes) EXPECT_EQ(l.rfind("LIST 1 ", 0), 0u) << l;
        EXPECT_EQ(listes.size(), 8u + 1u) << sortie;
        for (const std::string& l : volumes) EXPECT_EQ(l.rfind("VOLUME 1 ", 0), 0u) << l;
        EXPECT_EQ(volumes.size(), p.m_FormeSource == 9 && p.m_TypeSource != 0 ? 1u : 0u) << sortie;
        EXPECT_EQ(evenements, 1) << sortie;
        std::cout << c.nom << ": GRAS's own commands, not Geant4's:\n";
        for (const std::string& l : gras) std::cout << "  " << l << '\n';
    }
}
