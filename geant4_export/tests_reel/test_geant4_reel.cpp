// The generated projects against a real Geant4 installation: the export run writes the plain
// project, the GDML one and the single-event-effect one of the ion-transport analysis; each is
// configured with CMake (find_package(Geant4)), built, and run. No physics data are installed
// beside the toolkit, so the runs use what needs none: geantinos through the transport-only
// scenario "tra" of the generated physics list, an empty nuclide table (ENSDFSTATE.dat) and an
// empty folder of nuclear levels.
// The single-event-effect run is handed an empty list of ray files, so it builds its geometry
// and physics, shoots nothing and writes its rate file; its physics (QGSP_BERT) reads
// cross-section data at initialisation, so it runs only where G4PARTICLEXSDATA is set.
// A dose run builds both variants of a shielded ball's project and runs them on electrons with
// electromagnetic physics (data-free models where no data set is installed), against the
// program's own forward run.
//
// The installation is the one of Geant4_DIR (the folder of Geant4Config.cmake), else the one
// find_package finds; without either the test is skipped.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "geant4_export/CExportGeant4.h"
#include "geant4_export/ModelesGeant4.h"
#include "geant4_export/tests/OutilsGeant4.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"

namespace {

bool Contient(const std::string& texte, const std::string& morceau) {
    return texte.find(morceau) != std::string::npos;
}

// The folder of Geant4Config.cmake: Geant4_DIR, else what find_package finds ("" for none).
std::string DossierGeant4(const std::string& travail) {
    const char* d = std::getenv("Geant4_DIR");
    if (d != nullptr && *d != 0)
        return FichierExiste(std::string(d) + "/Geant4Config.cmake") ? d : "";
    const std::string sonde = travail + "sonde";
    CreerDossiers(sonde);
    EcrireFichierAtomique(
        sonde + "/CMakeLists.txt",
        "cmake_minimum_required(VERSION 3.16)\nproject(sonde CXX)\nfind_package(Geant4 QUIET)\n"
        "if(Geant4_FOUND)\n  file(WRITE ${CMAKE_BINARY_DIR}/geant4.txt \"${Geant4_DIR}\")\nendif()\n");
    const ResultatProcessus r = ProcessusExecuter({"cmake", "-S", sonde, "-B", sonde + "/b"}, sonde,
                                                  120, sonde + "/journal.txt");
    std::string dossier;
    if (r.Reussi()) LireFichier(sonde + "/b/geant4.txt", dossier);
    return dossier;
}

// The toolkit's libraries, as its geant4.sh set-up script gives them (<prefix>/lib/cmake/Geant4).
void TrouverBibliotheques(const std::string& g4) {
    const char* chemins = std::getenv("LD_LIBRARY_PATH");
    const std::string bibliotheques =
        g4 + "/../.." + (chemins != nullptr && *chemins ? ":" + std::string(chemins) : "");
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
        GTEST_SKIP()
            << "No Geant4 installation (neither Geant4_DIR nor find_package found Geant4Config.cmake): "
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
    for (const Cas& c :
         {Cas{"plain", false, false}, Cas{"gdml", true, false}, Cas{"see", false, true}}) {
        SCOPED_TRACE(c.nom);
        Essayer(c, g4);
    }
}

void Geant4ReelTest::Essayer(const Cas& c, const std::string& g4) {
    const CExportGeant4::Resultat r = Exporter(c.nom, c.gdml, c.see);
    ASSERT_TRUE(r.reussi) << r.message;
    const std::string p = r.dossierProjet;
    ASSERT_TRUE(FichierExiste(p + "/CMakeLists.txt"));
    // The template files of fixed text are what the build compiles: each such file of the
    // project is its template after the banner (and before a header's closing line).
    int fixes = 0;
    for (std::size_t i = 0; i < kNombreModelesEmbarques; ++i) {
        const std::string nom = kModelesEmbarques[i].nom;
        const std::string& t = TexteModele(nom);
        const bool entete = nom.size() > 3 && nom.compare(nom.size() - 3, 3, ".hh") == 0;
        const std::string f = p + (entete ? "/include/" : "/src/") + nom;
        if (t.find('@') != std::string::npos || !FichierExiste(f)) continue;
        const std::string texte = LireTexte(f), fin = entete ? t + "\n#endif\n" : t;
        EXPECT_TRUE(texte.size() >= fin.size() &&
                    texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0)
            << nom;
        ++fixes;
    }
    // Both files of the run, visualisation and field managers, the detector messenger, the hit,
    // the tracking action and the step printout, and the headers of six more classes.
    EXPECT_GE(fixes, 20);
    std::string principal = Lire(p + "/Essai.cc");
    if (!c.see) {
        // The scenario of the export needs physics data; the transport-only one does not.
        const std::string ligne = "\"/phys/scenario %s\", \"Binary\"";
        ASSERT_TRUE(Contient(principal, ligne)) << principal.substr(0, 200);
        principal.replace(principal.find(ligne), ligne.size(), "\"/phys/scenario %s\", \"tra\"");
        ASSERT_TRUE(EcrireFichierAtomique(p + "/Essai.cc", principal));
    }

    const std::string b = p + "/build";
    const ResultatProcessus conf = ProcessusExecuter(
        {"cmake", "-S", p, "-B", b, "-DGeant4_DIR=" + g4, "-DCMAKE_BUILD_TYPE=Release"}, p, 300,
        dossier + c.nom + "-cmake.txt");
    ASSERT_TRUE(conf.Reussi()) << Lire(dossier + c.nom + "-cmake.txt");
    const ResultatProcessus construit = ProcessusExecuter({"cmake", "--build", b, "-j", "2"}, p,
                                                          1800, dossier + c.nom + "-build.txt");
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
        std::cout
            << c.nom
            << ": built; not run (QGSP_BERT needs the G4PARTICLEXS data set, G4PARTICLEXSDATA unset)"
            << std::endl;
        return;
    }
    const std::string sortie = dossier + c.nom + "-run.txt";
    const ResultatProcessus run = ProcessusExecuter({b + "/Essai"}, b, 300, sortie);
    const std::string texte = Lire(sortie);
    std::cout << c.nom << ": run exit " << run.code << "\n"
              << texte.substr(texte.size() > 1500 ? texte.size() - 1500 : 0) << std::endl;
    EXPECT_TRUE(run.termine && !run.parSignal) << texte;
    EXPECT_TRUE(Contient(texte, "Run Total Duration")) << texte;
    // Warnings about the missing data sets are expected; nothing fatal.
    EXPECT_FALSE(Contient(texte, "Fatal")) << texte;
    if (c.see) {
        EXPECT_EQ(run.code, 0) << texte;
        EXPECT_TRUE(Contient(Lire(b + "/SEE.csv"),
                             " Nom particule ; Nom VS ; Charge (eV) ; Poids Particule\n"));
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
#include <cmath>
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
        GTEST_SKIP()
            << "No Geant4 installation (neither Geant4_DIR nor find_package found Geant4Config.cmake): "
               "the written GDML is not read by Geant4.";
    TrouverBibliotheques(g4);
    // Two elements named alike, and a bracket of two touching aluminium boxes far along Z.
    for (double x : {60.0, 90.0}) {
        CComposant* b =
            ModeleTest::Enfant(modele_.Element("Panel"), CComposant::Boite, "Panel", true);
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
    ASSERT_TRUE(EcrireFichierAtomique(
        p + "/CMakeLists.txt",
        "cmake_minimum_required(VERSION 3.16)\nproject(lecteur CXX)\n"
        "find_package(Geant4 REQUIRED gdml)\ninclude(${Geant4_USE_FILE})\n"
        "add_executable(lecteur lecteur.cc)\ntarget_link_libraries(lecteur ${Geant4_LIBRARIES})\n"));
    const ResultatProcessus conf = ProcessusExecuter(
        {"cmake", "-S", p, "-B", p + "/b", "-DGeant4_DIR=" + g4}, p, -1, p + "/cmake.txt");
    ASSERT_TRUE(conf.Reussi()) << Lire(p + "/cmake.txt");
    const ResultatProcessus construit =
        ProcessusExecuter({"cmake", "--build", p + "/b"}, p, -1, p + "/build.txt");
    ASSERT_TRUE(construit.Reussi()) << Lire(p + "/build.txt");

    // The schema that the toolkit's validating read uses, when the installation has one at hand.
    std::vector<std::string> a = {p + "/b/lecteur", r.dossierProjet + "/Essai.gdml", "0", "0",
                                  "1500"};
    const char* impose = std::getenv("G4GDML_SCHEMA_FILE");
    std::string schema = impose != nullptr ? impose
                                           : std::string(VOSTREL_SOURCE_DIR) +
                                                 "/../shared/data/gdml-schema/gdml.xsd";
    if (impose == nullptr && !FichierExiste(schema))
        schema = "/work/shared/data/gdml-schema/gdml.xsd";
    if (FichierExiste(schema)) a.insert(a.begin(), {"env", "G4GDML_SCHEMA_FILE=" + schema});
    else
        std::cout
            << "no GDML schema at hand (G4GDML_SCHEMA_FILE): the file is read without validation"
            << std::endl;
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

namespace {

// Data-free electromagnetic physics, the generated EMPhysics class, for an installation without
// data sets.
std::string SourceEMPhysicsSansDonnees() {
    std::string s;
    LireFichier(std::string(VOSTREL_TEST_DATA) + "/emphysics_sans_donnees.cc", s);
    return s;
}

// The path of a Geant4 data set, given its environment variable: the variable's folder, else the
// one geant4-config lists for the installation; "" when neither exists.
std::string DossierDonneesGeant4(const std::string& g4, const std::string& variable,
                                 const std::string& travail) {
    const char* v = std::getenv(variable.c_str());
    if (v != nullptr && *v != 0) return DossierExiste(v) ? v : "";
    const std::string sortie = travail + "datasets.txt";
    const ResultatProcessus r =
        ProcessusExecuter({g4 + "/../../../bin/geant4-config", "--datasets"}, travail, -1, sortie);
    std::string texte;
    if (!r.Reussi() || !LireFichier(sortie, texte)) return "";
    std::istringstream in(texte);
    std::string nom, variableLue, chemin;
    while (in >> nom >> variableLue >> chemin)
        if (variableLue == variable) return DossierExiste(chemin) ? chemin : "";
    return "";
}

// The number that follows the first occurrence of the label in the text; NaN without the label.
double NombreApres(const std::string& texte, const std::string& libelle) {
    const size_t i = texte.find(libelle);
    if (i == std::string::npos) return std::nan("");
    return std::strtod(texte.c_str() + i + libelle.size(), nullptr);
}

// The dose figures of a generated application's resu.dat: the energy its three kinds of
// particles left in the detector (MeV) and the dose they gave it (Gy), summed, and the mass.
struct DoseGeant4 {
    double depot = 0, dose = 0, masse = 0;
    int lignes = 0;  // kinds read, of 3
};
DoseGeant4 LireResu(const std::string& texte) {
    DoseGeant4 d;
    d.masse = NombreApres(texte, "# Detector mass = ");
    for (const char* k : {"primaries", "secondary gamma", "secondary electrons"}) {
        const double e = NombreApres(texte, std::string("# Deposited energy by ") + k + " = ");
        const double g = NombreApres(texte, std::string("# Total dose due to ") + k + " = ");
        if (std::isnan(e) || std::isnan(g)) continue;
        d.depot += e, d.dose += g;
        ++d.lignes;
    }
    return d;
}

}  // namespace

// A silicon ball of 8 mm inside an aluminium shell of 9 to 10 mm, under a pencil beam of 1 MeV
// electrons from 20 mm straight at the centre: both variants of the generated project, built
// against the toolkit and run on 10,000 electrons, give the dose of the program's own forward
// run of the same model and source within 5 % (or two combined standard errors). Geant4 checks
// the placements of both variants for overlaps before the run.
TEST_F(Geant4ReelTest, BothVariantsGiveTheForwardRunsDoseInABallBehindAShell) {
    const std::string g4 = DossierGeant4(dossier);
    if (g4.empty())
        GTEST_SKIP()
            << "No Geant4 installation (neither Geant4_DIR nor find_package found Geant4Config.cmake): "
               "the generated projects are not run against Geant4.";
    const int64_t electrons = 10000;
    const CDPoint source(0, 0, 20);
    moteur::Modele m;
    ASSERT_TRUE(moteur::AjouterSilicium(m.materiaux));
    CComposant* boule = m.Sphere(8, CDPoint(0, 0, 0), moteur::SILICIUM, "Ball");
    m.Sphere(10, CDPoint(0, 0, 0), moteur::ALUMINIUM, "Shell")->GetEnfant(0)->epaisseur = 1;
    ASSERT_TRUE(m.Finir()) << m.grille.GetErreur();

    // The program's forward run: 20 batches of 500 on two threads, its results file read.
    double doseMc = 0, erreurMc = 0, depotMc = 0;
    {
        auto mc = moteur::Moteur(m, &moteur::Particules().electron, {boule});
        ASSERT_TRUE(mc);
        mc->garderBilans = false;
        moteur::Faisceau(*mc, source, Vecteur(0, 0, -1), 1.0);
        mc->calculs[0].source.debit = 1.0;  // one electron a history
        CMonteCarloMT pilote;
        const std::string fichier = dossier + "direct.dat";
        ASSERT_TRUE(moteur::ExecuterDirect(pilote, std::move(mc), 2, 20, electrons / 20, fichier))
            << pilote.GetErreur();
        const std::string texte = Lire(fichier);
        const double n = NombreApres(texte, "Number of primaries  : ");
        ASSERT_EQ(n, electrons) << texte;
        depotMc = NombreApres(texte, "# Total deposited energy = ") / n;
        doseMc = NombreApres(texte, "# Total deposited dose = ") / n;
        const size_t ligne = texte.find("\n1 - ");
        ASSERT_NE(ligne, std::string::npos) << texte;
        const size_t erreur = texte.find(" rad  (", ligne);
        ASSERT_NE(erreur, std::string::npos) << texte;
        erreurMc = std::strtod(texte.c_str() + erreur + 7, nullptr) / 100 * doseMc;
        ASSERT_GT(doseMc, 0) << texte;
        ASSERT_GT(erreurMc, 0) << texte;
    }
    std::cout << "forward run: " << depotMc << " MeV per electron in the ball, " << doseMc << " +- "
              << erreurMc << " rad" << std::endl;

    // The data sets the electromagnetic scenario reads. Without them the data-free constructor
    // takes the place of the generated one, and the scenario's checks and the toolkit's start-up
    // are handed empty folders: an empty nuclide table, no nuclear levels (the run makes no
    // nucleus), no low-energy data (the constructor reads none).
    const std::vector<std::string> variables = {"G4ENSDFSTATEDATA", "G4LEDATA", "G4LEVELGAMMADATA"};
    bool donnees = true;
    for (const std::string& v : variables)
        donnees = donnees && !DossierDonneesGeant4(g4, v, dossier).empty();
    std::vector<std::string> environnement = {"env", "LD_LIBRARY_PATH=" + g4 + "/../.."};
    if (!donnees) {
        const std::string vide = dossier + "donnees";
        ASSERT_TRUE(CreerDossiers(vide));
        ASSERT_TRUE(EcrireFichierAtomique(vide + "/ENSDFSTATE.dat", ""));
        for (const std::string& v : variables) environnement.push_back(v + "=" + vide);
    }
    std::cout
        << (donnees
                ? "Geant4 data sets installed: the generated electromagnetic constructor"
                : "no Geant4 data set: a data-free electromagnetic constructor in place of the generated one")
        << std::endl;

    for (const bool gdml : {false, true}) {
        const std::string nom = gdml ? "gdml" : "plain";
        SCOPED_TRACE(nom);
        CExportGeant4 x;
        CreerDossiers(dossier + "coque");
        x.cheminModele = dossier + "coque/shell.ray";
        x.racine = m.racine.get();
        x.listeMateriaux = &m.materiaux;
        x.tableElements = &TableRemplie();
        x.volumeSensible = boule->GetEnfant(0);
        x.nomProjet = "Coque";
        x.codeParticule = 11;
        x.nombreTirs = static_cast<int32_t>(electrons);
        x.typeScenario = 100;
        x.utilisationGDML = gdml;
        x.faireHistogramme = true;
        x.typeDetecteur = 600;
        x.centreSource[0] = source.x, x.centreSource[1] = source.y, x.centreSource[2] = source.z;
        x.typePosition = "Point";
        x.typeDirection = 300;
        x.directionTir[0] = 0, x.directionTir[1] = 0, x.directionTir[2] = -1;
        x.typeEnergie = 110;
        x.energieIncidente = 1.0;
        const CExportGeant4::Resultat r = x.Exporter();
        ASSERT_TRUE(r.reussi) << r.message;
        const std::string p = r.dossierProjet;
        ASSERT_TRUE(Contient(Lire(p + "/Coque.cc"), "\"/phys/scenario %s\", \"Electromagnetic\""));
        if (!donnees) {
            ASSERT_TRUE(FichierExiste(p + "/src/EMPhysics.cc"));
            const std::string sansDonnees = SourceEMPhysicsSansDonnees();
            ASSERT_TRUE(Contient(sansDonnees, "void EMPhysics::ConstructProcess()"));
            ASSERT_TRUE(EcrireFichierAtomique(p + "/src/EMPhysics.cc", sansDonnees));
        }
        // The toolkit's overlap check of every placement, before the run.
        const std::string macro = p + "/CoqueTrack.mac";
        std::string texteMacro = Lire(macro);
        const size_t tir = texteMacro.find("/run/beamOn 10000");
        ASSERT_NE(tir, std::string::npos) << texteMacro;
        texteMacro.insert(tir, "/geometry/test/run\n");
        ASSERT_TRUE(EcrireFichierAtomique(macro, texteMacro));

        const std::string b = p + "/build";
        const ResultatProcessus conf = ProcessusExecuter(
            {"cmake", "-S", p, "-B", b, "-DGeant4_DIR=" + g4, "-DCMAKE_BUILD_TYPE=Release"}, p, -1,
            dossier + nom + "-cmake.txt");
        ASSERT_TRUE(conf.Reussi()) << Lire(dossier + nom + "-cmake.txt");
        const ResultatProcessus construit = ProcessusExecuter({"cmake", "--build", b, "-j", "3"}, p,
                                                              -1, dossier + nom + "-build.txt");
        ASSERT_TRUE(construit.Reussi()) << Lire(dossier + nom + "-build.txt");

        // The GDML variant reads the file the build copied beside the program.
        if (gdml) ASSERT_TRUE(FichierExiste(b + "/Coque.gdml"));
        std::vector<std::string> commande = environnement;
        commande.push_back(b + "/Coque");
        const ResultatProcessus run =
            ProcessusExecuter(commande, b, -1, dossier + nom + "-run.txt");
        const std::string sortie = Lire(dossier + nom + "-run.txt");
        const std::string fin = sortie.substr(sortie.size() > 3000 ? sortie.size() - 3000 : 0);
        ASSERT_TRUE(run.Reussi()) << fin;
        EXPECT_TRUE(Contient(sortie, "Number of events processed : 10000")) << fin;
        EXPECT_FALSE(Contient(sortie, "G4Exception")) << sortie.substr(0, 20000);
        // Both placements checked, and neither overlaps.
        size_t verifiees = 0, bonnes = 0;
        for (size_t i = sortie.find("Checking overlaps for volume"); i != std::string::npos;
             i = sortie.find("Checking overlaps for volume", i + 1)) {
            ++verifiees;
            const size_t l = sortie.find('\n', i);
            if (sortie.substr(i, l == std::string::npos ? std::string::npos : l - i).find("OK!") !=
                std::string::npos)
                ++bonnes;
        }
        EXPECT_GE(verifiees, 2u) << fin;
        EXPECT_EQ(bonnes, verifiees) << sortie.substr(0, 20000);

        const std::string resu = Lire(b + "/resu.dat");
        const DoseGeant4 d = LireResu(resu);
        ASSERT_EQ(d.lignes, 3) << resu;
        // The mass that turns the energy into a dose: 4/3 pi (0.8 cm)^3 of silicon at 2.33 g/cm3.
        const double masse = 4.0 / 3.0 * M_PI * std::pow(0.8, 3) * 2.33e-3;  // kg
        EXPECT_NEAR(d.masse, masse, 1e-4 * masse) << resu;
        const double dose = d.dose * 100 / electrons;  // rad per electron
        std::cout << nom << ": Geant4 " << d.depot / electrons << " MeV per electron in the ball, "
                  << dose << " rad, detector " << d.masse << " kg; forward run " << doseMc
                  << " rad (ratio " << dose / doseMc << ")" << std::endl;
        // The toolkit's error, not written, is taken as the forward run's relative one (the same
        // histories of the same problem).
        const double combinee = std::sqrt(2.0) * erreurMc;
        EXPECT_NEAR(dose, doseMc, std::max(0.05 * doseMc, 2 * combinee))
            << "Geant4 " << dose << " rad, forward run " << doseMc << " +- " << erreurMc << " rad";
    }
}
