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
    // The toolkit's libraries, as its geant4.sh set-up script gives them (<prefix>/lib/cmake/Geant4).
    const char* chemins = std::getenv("LD_LIBRARY_PATH");
    const std::string bibliotheques = g4 + "/../.." + (chemins != nullptr && *chemins ? ":" + std::string(chemins) : "");
    ::setenv("LD_LIBRARY_PATH", bibliotheques.c_str(), 1);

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
