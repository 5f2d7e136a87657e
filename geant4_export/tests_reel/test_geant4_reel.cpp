// The generated projects against a real Geant4 installation: the export run writes the plain
// project, the GDML one and the single-event-effect one of the ion-transport analysis; each is
// configured with CMake (find_package(Geant4)), built, and run. No physics data are installed
// beside the toolkit, so the runs use what needs none: geantinos through the transport-only
// scenario "tra" of the generated physics list, an empty nuclide table (ENSDFSTATE.dat) and an
// empty folder of nuclear levels.
// The single-event-effect run is handed an empty list of ray files, so it builds its geometry
// and physics, shoots nothing and writes its rate file; its physics (QGSP_BERT) reads
// cross-section data at initialisation, so it runs only where G4PARTICLEXSDATA is set.
//
// The installation is the one of Geant4_DIR (the folder of Geant4Config.cmake), else the one
// find_package finds; without either the test is skipped.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "geant4_export/CExportGeant4.h"
#include "geant4_export/tests/OutilsGeant4.h"

namespace {

bool Contient(const std::string& texte, const std::string& morceau) { return texte.find(morceau) != std::string::npos; }

// The folder of Geant4Config.cmake: Geant4_DIR, else what find_package finds ("" for none).
std::string DossierGeant4(const std::string& travail) {
    const char* d = std::getenv("Geant4_DIR");
    if (d != nullptr && *d != 0) return FichierExiste(std::string(d) + "/Geant4Config.cmake") ? d : "";
    const std::string sonde = travail + "sonde";
    CreerDossiers(sonde);
    EcrireFichierAtomique(sonde + "/CMakeLists.txt",
                          "cmake_minimum_required(VERSION 3.16)\nproject(sonde CXX)\nfind_package(Geant4 QUIET)\n"
                          "if(Geant4_FOUND)\n  file(WRITE ${CMAKE_BINARY_DIR}/geant4.txt \"${Geant4_DIR}\")\nendif()\n");
    const ResultatProcessus r =
        ProcessusExecuter({"cmake", "-S", sonde, "-B", sonde + "/b"}, sonde, 120, sonde + "/journal.txt");
    std::string dossier;
    if (r.Reussi()) LireFichier(sonde + "/b/geant4.txt", dossier);
    return dossier;
}

// The toolkit's libraries, as its geant4.sh set-up script gives them (<prefix>/lib/cmake/Geant4).
void TrouverBibliotheques(const std::string& g4) {
    const char* chemins = std::getenv("LD_LIBRARY_PATH");
    const std::string bibliotheques = g4 + "/../.." + (chemins != nullptr && *chemins ? ":" + std::string(chemins) : "");
    ::setenv("LD_LIBRARY_PATH", bibliotheques.c_str(), 1);
}

class Geant4ReelTest : public Geant4Test {
protected:
    void SetUp() override {
        Geant4Test::SetUp();
        modeleExport_ = ConstruireModeleExport(modele_);
    }

    // The export run as the dialog (or, with see, the ion-transport analysis) runs it.
    CExportGeant4::Resultat Exporter(const std::string& sous, bool gdml, bool see) {
        CExportGeant4 x;
        CreerDossiers(dossier + sous);
        PreparerExport(x, modele_, modeleExport_, dossier + sous + "/model.ray");
        x.nombreTirs = 5;
        x.typeScenario = 102;
        x.utilisationGDML = gdml;
        x.faireHistogramme = true;
        x.typeDetecteur = 600;
        x.directionTir[0] = 1, x.directionTir[1] = 0, x.directionTir[2] = 0;
        if (see) {
            x.modeSEE = true;
            x.rayonMondeSEE = 200;
            x.nombreElectronsCritique = 1e-12 / 1.602176487e-19;
            x.volumesSensiblesSEE = {modeleExport_.cylindre->parent};
            x.fichierListeSpectres = dossier + sous + "/rays.dat";
            EcrireFichierAtomique(x.fichierListeSpectres, "");
            x.nombreFichiersSpectres = 0;
            x.matriceSEE = &matrice_;
            x.facteurSurface = 1;
        }
        return x.Exporter();
    }

    ModeleTest modele_;
    ModeleExport modeleExport_;
    CMatrice matrice_;

    struct Cas {
        const char* nom;
        bool gdml, see;
    };
    // Exports, configures, builds and runs one project.
    void Essayer(const Cas& c, const std::string& g4);
};

}  // namespace

TEST_F(Geant4ReelTest, GeneratedProjectsConfigureBuildAndRunWithGeantinos) {
    const std::string g4 = DossierGeant4(dossier);
    if (g4.empty())
        GTEST_SKIP() << "No Geant4 installation (neither Geant4_DIR nor find_package found Geant4Config.cmake): "
                        "the generated projects are not built against Geant4.";
    std::cout << "Geant4 from " << g4 << std::endl;

    // The nuclide table the toolkit reads at start-up, empty, and an empty folder for the
    // nuclear levels the decay physics looks up (none for geantinos): no data set is installed.
    const std::string donnees = dossier + "donnees";
    CreerDossiers(donnees);
    ASSERT_TRUE(EcrireFichierAtomique(donnees + "/ENSDFSTATE.dat", ""));
    ::setenv("G4ENSDFSTATEDATA", donnees.c_str(), 1);
    ::setenv("G4LEVELGAMMADATA", donnees.c_str(), 1);
    TrouverBibliotheques(g4);

    // One project after the other; a failure in one does not hide the others.
    for (const Cas& c : {Cas{"plain", false, false}, Cas{"gdml", true, false}, Cas{"see", false, true}}) {
        SCOPED_TRACE(c.nom);
        Essayer(c, g4);
    }
}

void Geant4ReelTest::Essayer(const Cas& c, const std::string& g4) {
    const CExportGeant4::Resultat r = Exporter(c.nom, c.gdml, c.see);
    ASSERT_TRUE(r.reussi) << r.message;
    const std::string p = r.dossierProjet;
    ASSERT_TRUE(FichierExiste(p + "/CMakeLists.txt"));
    std::string principal = Lire(p + "/Essai.cc");
    if (!c.see) {
        // The scenario of the export needs physics data; the transport-only one does not.
        const std::string ligne = "\"/phys/scenario %s\", \"Binary\"";
        ASSERT_TRUE(Contient(principal, ligne)) << principal.substr(0, 200);
        principal.replace(principal.find(ligne), ligne.size(), "\"/phys/scenario %s\", \"tra\"");
        ASSERT_TRUE(EcrireFichierAtomique(p + "/Essai.cc", principal));
    }

    const std::string b = p + "/build";
    const ResultatProcessus conf =
        ProcessusExecuter({"cmake", "-S", p, "-B", b, "-DGeant4_DIR=" + g4, "-DCMAKE_BUILD_TYPE=Release"}, p, 300,
                          dossier + c.nom + "-cmake.txt");
    ASSERT_TRUE(conf.Reussi()) << Lire(dossier + c.nom + "-cmake.txt");
    const ResultatProcessus construit =
        ProcessusExecuter({"cmake", "--build", b, "-j", "2"}, p, 1800, dossier + c.nom + "-build.txt");
    const std::string journal = Lire(dossier + c.nom + "-build.txt");
    ASSERT_TRUE(construit.Reussi()) << journal;
    std::cout << c.nom << ": built (" << journal.size() << " bytes of build output)" << std::endl;

    if (!c.see) {
        // The tracking macro the build copied (CR-LF line ends, which the toolkit strips),
        // shooting geantinos.
        std::string macro = Lire(b + "/EssaiTrack.mac");
        const std::string avant = "/gps/particle proton";
        ASSERT_TRUE(Contient(macro, avant)) << macro;
        macro.replace(macro.find(avant), avant.size(), "/gps/particle geantino");
        ASSERT_TRUE(Contient(macro, "/run/beamOn 5"));
        ASSERT_TRUE(EcrireFichierAtomique(b + "/EssaiTrack.mac", macro));
    }
    // The build copied the geometry file beside the program, which reads it from there.
    if (c.gdml) EXPECT_TRUE(FichierExiste(b + "/Essai.gdml"));
    // The single-event-effect program builds the toolkit's QGSP_BERT list, whose initialisation
    // reads cross-section data (G4PARTICLEXSDATA): it runs only where the data sets are installed.
    if (c.see && std::getenv("G4PARTICLEXSDATA") == nullptr) {
        std::cout << c.nom << ": built; not run (QGSP_BERT needs the G4PARTICLEXS data set, G4PARTICLEXSDATA unset)"
                  << std::endl;
        return;
    }
    const std::string sortie = dossier + c.nom + "-run.txt";
    const ResultatProcessus run = ProcessusExecuter({b + "/Essai"}, b, 300, sortie);
    const std::string texte = Lire(sortie);
    std::cout << c.nom << ": run exit " << run.code << "\n" << texte.substr(texte.size() > 1500 ? texte.size() - 1500 : 0)
              << std::endl;
    EXPECT_TRUE(run.termine && !run.parSignal) << texte;
    EXPECT_TRUE(Contient(texte, "Run Total Duration")) << texte;
    // Warnings about the missing data sets are expected; nothing fatal.
    EXPECT_FALSE(Contient(texte, "Fatal")) << texte;
    if (c.see) {
        EXPECT_EQ(run.code, 0) << texte;
        EXPECT_TRUE(Contient(Lire(b + "/SEE.csv"), " Nom particule ; Nom VS ; Charge (eV) ; Poids Particule\n"));
    } else {
        EXPECT_EQ(run.code, 0) << texte;
        EXPECT_TRUE(Contient(texte, "Number of events processed : 5")) << texte;
        EXPECT_TRUE(FichierExiste(b + "/resu.dat"));
    }
}

namespace {

// A reader built against the toolkit: reads a GDML file with Geant4's own parser (validating it
// against the schema of G4GDML_SCHEMA_FILE when that is set), then prints what the toolkit
// made of it: whether the point given lies inside the world, each logical volume with its
// mass in grams, and each placement with the answer of the toolkit's overlap check.
const char kLecteurGdml[] = R"(#include "G4GDMLParser.hh"
#include "G4LogicalVolume.hh"
#include "G4LogicalVolumeStore.hh"
#include "G4SystemOfUnits.hh"
#include "G4VPhysicalVolume.hh"
#include "G4VSolid.hh"
#include <cstdio>
#include <cstdlib>
int main(int argc, char** argv)
{
    if (argc < 5) return 2;
    G4GDMLParser parser;
    parser.Read(argv[1], std::getenv("G4GDML_SCHEMA_FILE") != nullptr);
    G4VPhysicalVolume* world = parser.GetWorldVolume();
    if (world == nullptr) return 3;
    const G4ThreeVector source(std::atof(argv[2]) * mm, std::atof(argv[3]) * mm, std::atof(argv[4]) * mm);
    std::printf("SOURCE %d\n", world->GetLogicalVolume()->GetSolid()->Inside(source) == kInside ? 1 : 0);
    for (G4LogicalVolume* lv : *G4LogicalVolumeStore::GetInstance())
        if (lv != world->GetLogicalVolume()) std::printf("LV %s %.6g\n", lv->GetName().c_str(), lv->GetMass(true, false) / g);
    G4LogicalVolume* monde = world->GetLogicalVolume();
    for (size_t i = 0; i < monde->GetNoDaughters(); ++i) {
        G4VPhysicalVolume* pv = monde->GetDaughter(i);
        std::printf("PV %s %d\n", pv->GetName().c_str(), pv->CheckOverlaps(2000, 0., false) ? 1 : 0);
    }
    return 0;
}
)";

}  // namespace

// The GDML variant's file read by the toolkit itself: two elements named alike stay two
// volumes, the world holds the model and a far source, no placement overlaps (a two-solid
// element included), and the union weighs what its solids weigh.
TEST_F(Geant4ReelTest, TheWrittenGdmlReadsInGeant4WithItsNamesWorldAndMasses) {
    const std::string g4 = DossierGeant4(dossier);
    if (g4.empty())
        GTEST_SKIP() << "No Geant4 installation (neither Geant4_DIR nor find_package found Geant4Config.cmake): "
                        "the written GDML is not read by Geant4.";
    TrouverBibliotheques(g4);
    // Two elements named alike, and a bracket of two touching aluminium boxes far along Z.
    for (double x : {60.0, 90.0}) {
        CComposant* b = ModeleTest::Enfant(modele_.Element("Panel"), CComposant::Boite, "Panel", true);
        b->DefinirBoite(10, 10, 10, 0, 1);
        b->InsererTransformation(0, Translation(x, 0, 0));
    }
    CComposant* e = modele_.Element("Bracket");
    CComposant* pied = ModeleTest::Enfant(e, CComposant::Boite, "Foot", true);
    pied->DefinirBoite(20, 20, 2, 0, 1);
    pied->InsererTransformation(0, Translation(0, 0, 100));
    CComposant* bras = ModeleTest::Enfant(e, CComposant::Boite, "Arm", true);
    bras->DefinirBoite(2, 20, 30, 0, 1);
    bras->InsererTransformation(0, Translation(9, 0, 116));

    CExportGeant4 x;
    CreerDossiers(dossier + "lecture");
    PreparerExport(x, modele_, modeleExport_, dossier + "lecture/model.ray");
    x.utilisationGDML = true;
    x.centreSource[0] = 0, x.centreSource[1] = 0, x.centreSource[2] = 1500;
    const CExportGeant4::Resultat r = x.Exporter();
    ASSERT_TRUE(r.reussi) << r.message;

    const std::string p = dossier + "lecteur";
    CreerDossiers(p);
    ASSERT_TRUE(EcrireFichierAtomique(p + "/lecteur.cc", kLecteurGdml));
    ASSERT_TRUE(EcrireFichierAtomique(p + "/CMakeLists.txt",
                                      "cmake_minimum_required(VERSION 3.16)\nproject(lecteur CXX)\n"
                                      "find_package(Geant4 REQUIRED gdml)\ninclude(${Geant4_USE_FILE})\n"
                                      "add_executable(lecteur lecteur.cc)\ntarget_link_libraries(lecteur ${Geant4_LIBRARIES})\n"));
    const ResultatProcessus conf = ProcessusExecuter({"cmake", "-S", p, "-B", p + "/b", "-DGeant4_DIR=" + g4}, p, -1,
                                                     p + "/cmake.txt");
    ASSERT_TRUE(conf.Reussi()) << Lire(p + "/cmake.txt");
    const ResultatProcessus construit = ProcessusExecuter({"cmake", "--build", p + "/b"}, p, -1, p + "/build.txt");
    ASSERT_TRUE(construit.Reussi()) << Lire(p + "/build.txt");

    // The schema that the toolkit's validating read uses, when the installation has one at hand.
    std::vector<std::string> a = {p + "/b/lecteur", r.dossierProjet + "/Essai.gdml", "0", "0", "1500"};
    const char* impose = std::getenv("G4GDML_SCHEMA_FILE");
    std::string schema = impose != nullptr ? impose : std::string(VOSTREL_SOURCE_DIR) + "/../shared/data/gdml-schema/gdml.xsd";
    if (impose == nullptr && !FichierExiste(schema)) schema = "/work/shared/data/gdml-schema/gdml.xsd";
    if (FichierExiste(schema)) a.insert(a.begin(), {"env", "G4GDML_SCHEMA_FILE=" + schema});
    else std::cout << "no GDML schema at hand (G4GDML_SCHEMA_FILE): the file is read without validation" << std::endl;
    const ResultatProcessus lu = ProcessusExecuter(a, r.dossierProjet, -1, p + "/sortie.txt");
    const std::string texte = Lire(p + "/sortie.txt");
    std::cout << texte.substr(texte.size() > 3000 ? texte.size() - 3000 : 0) << std::endl;
    ASSERT_TRUE(lu.Reussi()) << texte;
    EXPECT_FALSE(Contient(texte, "G4Exception")) << texte;
    EXPECT_FALSE(Contient(texte, "VALIDATION ERROR")) << texte;
    EXPECT_TRUE(Contient(texte, "SOURCE 1\n")) << texte;

    int panneaux = 0;
    double masseBracket = -1;
    std::istringstream in(texte);
    std::string ligne;
    while (std::getline(in, ligne)) {
        std::istringstream l(ligne);
        std::string tete, nom;
        double v = 0;
        l >> tete >> nom >> v;
        if (tete == "LV" && nom.rfind("Panel", 0) == 0) ++panneaux;
        if (tete == "LV" && nom.rfind("Bracket", 0) == 0) masseBracket = v;
        if (tete == "PV") EXPECT_EQ(v, 0) << nom << " overlaps\n" << texte;
    }
    EXPECT_EQ(panneaux, 2) << texte;
    // (20 x 20 x 2 + 2 x 20 x 30) mm3 of aluminium at 2.7 g/cm3; the toolkit estimates the
    // volume of a union by sampling.
    EXPECT_NEAR(masseBracket, 2000 * 2.7e-3, 0.01 * 2000 * 2.7e-3) << texte;
}
