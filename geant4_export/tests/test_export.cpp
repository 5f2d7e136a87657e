// The export run without a window, as the ion-transport analysis and the validation bench run
// it: the world size, the dialog's rules (scenarios, project name, number of events), the checks
// made before anything is created, a project written with and without GDML, and the settings
// kept in the settings store.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "foundation/Application.h"
#include "geant4_export/CExportGeant4.h"
#include "geant4_export/tests/OutilsGeant4.h"
#include "mc_base/FluxEnergie.h"
#include "platform/Registre.h"

namespace {

// The search starts again one character after each hit, so overlapping matches count as well: "aa"
// is found twice in "aaa".
int Compter(const std::string& texte, const std::string& mot) {
    int n = 0;
    for (size_t i = texte.find(mot); i != std::string::npos; i = texte.find(mot, i + 1)) ++n;
    return n;
}

// Holds a small model with a casing, a void and a cylinder, and an export already set up to
// succeed. Each test changes just what it is about. The plain project lands in Geant4 beside the
// model file, the GDML one in Geant4GDML.
class ExportTest : public Geant4Test {
protected:
    void SetUp() override {
        // The base comes first because the folder names below are built on dossier.
        Geant4Test::SetUp();
        const ModeleExport e = ConstruireModeleExport(modele_);
        boite_ = e.boite, vide_ = e.vide, cylindre_ = e.cylindre;
        CreerDossiers(dossier + "modele");
        PreparerExport(x_, modele_, e, dossier + "modele/model.ray");
        x_.nombreTirs = 100;
    }
    std::string Projet() const { return dossier + "modele/Geant4"; }

    // Declared before x_, so it is destroyed after it: the export points into this model and must
    // not outlive it.
    ModeleTest modele_;
    CComposant *boite_ = nullptr, *vide_ = nullptr, *cylindre_ = nullptr;
    CExportGeant4 x_;
};

}  // namespace

// A result above 10 becomes its whole part plus 1, so 10.2 gives 11 and an exact 11 gives 12,
// while 10 and 9.5 stay. The first vector counts as it is; the box and the source are enlarged by
// 1.1 first: 10 gives 11 and so 12.
TEST(ExportGeant4Regles, WorldSizeTable) {
    struct Cas {
        double c, boite, source, attendu;
    } cas[] = {{10.0, 0, 0, 10.0},
               {10.2, 0, 0, 11.0},
               {11.0, 0, 0, 12.0},
               {9.5, 0, 0, 9.5},
               // 1.1 x 10 from the model, 1.1 x 100 from a far source: the source wins.
               {0, 10, 0, 12.0},
               {0, 10, 100, 111.0}};
    for (const Cas& k : cas) {
        const double c[3] = {k.c, 0, 0}, bmin[3] = {0, 0, 0}, bmax[3] = {k.boite, 0, 0},
                     s[3] = {0, 0, k.source};
        double r = 0;
        EXPECT_DOUBLE_EQ(CExportGeant4::RayonMonde(c, bmin, bmax, s, &r), k.attendu)
            << k.c << " " << k.boite;
        // The last argument returns the bare radius of the box, without the factor 1.1 and
        // whatever the source distance.
        EXPECT_DOUBLE_EQ(r, k.boite);
    }
    // The box corner of larger magnitude per axis.
    const double c[3] = {0, 0, 0}, bmin[3] = {-6, -1, 0}, bmax[3] = {2, 8, 0}, s[3] = {0, 0, 0};
    double r = 0;
    CExportGeant4::RayonMonde(c, bmin, bmax, s, &r);
    // Per axis the larger magnitude is 6, 8 and 0, so the radius is sqrt(36 + 64) = 10. Either of
    // the two given corners alone would be shorter: about 6.1 and 8.2.
    EXPECT_DOUBLE_EQ(r, 10.0);
}

TEST(ExportGeant4Regles, ScenarioNamesProjectNamesAndEvents) {
    // The three boxes matter for scenario 108, whose name is put together from them; the codes
    // checked here have fixed names, and 109 gives an empty one.
    const int32_t aucune[3] = {1, 1, 1};
    EXPECT_EQ(CExportGeant4::NomScenario(100, aucune), "Electromagnetic");
    EXPECT_EQ(CExportGeant4::NomScenario(101, aucune), "LowEnergyElectromagnetic");
    EXPECT_EQ(CExportGeant4::NomScenario(107, aucune), "Mars5GeV_WithoutNeutron");
    EXPECT_EQ(CExportGeant4::NomScenario(109, aucune), "");
    // Boxes: EM (0 low-energy, 1 standard), neutrons (0 -ln, 1 +ln), muons (0 -, 1 +).
    struct Compose {
        int32_t em, ln, mu;
        const char* nom;
    } composes[] = {{1, 1, 1, "hadron+em+ln"}, {0, 1, 1, "hadron+leem+ln"},
                    {1, 0, 1, "hadron+em-ln"}, {0, 0, 1, "hadron+leem-ln"},
                    {1, 1, 0, "hadron-em+ln"}, {0, 1, 0, "hadron-leem+ln"},
                    {1, 0, 0, "hadron-em-ln"}, {0, 0, 0, "hadron-leem-ln"}};
    // The eight rows are the full set of combinations. The muon box sets the sign after hadron,
    // the EM box picks em or leem, and the neutron box sets the sign before ln.
    for (const Compose& c : composes) {
        const int32_t o[3] = {c.em, c.ln, c.mu};
        EXPECT_EQ(CExportGeant4::NomScenario(108, o), c.nom);
    }
    // A project name becomes part of file names such as EssaiTrack.mac. Letters, digits, dot, dash
    // and underscore pass. A leading dot, blanks, separators, quotes, accented letters and an
    // empty name do not.
    for (const char* n : {"Essai", "a.b-c_9", "X"})
        EXPECT_TRUE(CExportGeant4::NomProjetValide(n)) << n;
    for (const char* n : {"", ".cache", "a b", "a/b", "a\"b", "caf\xC3\xA9", "$(x)", "a;b"})
        EXPECT_FALSE(CExportGeant4::NomProjetValide(n)) << n;
    // Length is limited as well: 101 plain letters are refused.
    EXPECT_FALSE(CExportGeant4::NomProjetValide(std::string(101, 'a')));
    struct Tirs {
        const char* texte;
        bool valide;
        int32_t n;
    } tirs[] = {{"100", true, 100},
                {" 7 ", true, 7},
                {"2147483647", true, 2147483647},
                {"abc", false, 0},
                {"-5", false, 0},
                {"0", false, 0},
                {"", false, 0},
                {"2147483648", false, 0},
                {"1e3", false, 0},
                {"12x", false, 0},
                {"99999999999999", false, 0}};
    // The whole text must be a positive decimal number that fits in 32 bits, with blanks allowed
    // round it. 2147483647 is the greatest such value and one more is refused, not wrapped. "1e3"
    // and "12x" fail because digits alone do not make up the text.
    for (const Tirs& t : tirs) {
        int32_t n = -1;
        EXPECT_EQ(CExportGeant4::LireNombreTirs(t.texte, n), t.valide) << t.texte;
        // After a refusal just the return value is checked, not what n holds.
        if (t.valide) {
            EXPECT_EQ(n, t.n) << t.texte;
        }
    }
}

TEST_F(ExportTest, StableIsotopesAndTheChosenIonReachTheMacros) {
    const std::vector<IonGeant4> ions = CExportGeant4::Ions(TableElementsTest());
    ASSERT_FALSE(ions.empty());
    EXPECT_EQ(ions[0].Libelle(), "H - 1");
    // The ion is found by symbol and mass number, not by a fixed index, so the test does not
    // depend on the length or order of the list.
    int he3 = -1;
    for (size_t i = 0; i < ions.size(); ++i)
        if (ions[i].symbole == "He" && ions[i].nombreMasse == 3) he3 = static_cast<int>(i);
    ASSERT_GE(he3, 0);
    // This code selects an ion instead of a named particle, and indexIon then picks it from the
    // list. The macro gives the atomic number first and the mass number second: 2 3 for helium 3.
    x_.codeParticule = 1000000000;
    x_.indexIon = he3;
    const CExportGeant4::Resultat r = x_.Exporter();
    ASSERT_TRUE(r.reussi) << r.message;
    const std::string track = LireTexte(Projet() + "/EssaiTrack.mac");
    EXPECT_NE(track.find("/gps/particle ion\n/gps/ion 2 3\n"), std::string::npos);
    // The ion's mass in GeV in the commented block of Particles.
    const std::string masse =
        Format("%.3f*GeV", ions[static_cast<size_t>(he3)].masseAtomique * 0.931494028);
    EXPECT_NE(LireTexte(Projet() + "/src/Particles.cc").find(masse), std::string::npos) << masse;
}

TEST_F(ExportTest, EveryRefusalComesBeforeAnythingIsCreated) {
    struct Cas {
        const char* nom;
        // Breaks one setting of an otherwise valid export, so the refusal can have just that
        // cause.
        std::function<void(CExportGeant4&)> defaire;
        unsigned texte;  // 0: only refused
    } cas[] = {
        {"never saved", [](CExportGeant4& x) { x.cheminModele = ""; }, 85000},
        {"bad name", [](CExportGeant4& x) { x.nomProjet = "a b"; }, 85001},
        {"unknown particle", [](CExportGeant4& x) { x.codeParticule = 13; }, 85002},
        {"no sensitive volume", [](CExportGeant4& x) { x.volumeSensible = nullptr; }, 34652},
        {"a void as sensitive volume", [this](CExportGeant4& x) { x.volumeSensible = vide_; },
         85004},
        {"no material list", [](CExportGeant4& x) { x.listeMateriaux = nullptr; }, 85005},
        {"empty spectrum", [](CExportGeant4& x) { x.typeEnergie = 111; }, 85006},
        {"no energy", [](CExportGeant4& x) { x.energieIncidente = std::nan(""); }, 85052},
        {"zero direction", [](CExportGeant4& x) { x.directionTir[2] = 0; }, 85052},
        {"negative energy", [](CExportGeant4& x) { x.energieIncidente = -1; }, 85052},
        {"zero step",
         [](CExportGeant4& x) {
             // The bins of a histogram are checked when histograms are asked for, so the switch
             // has to be on for the zero step to count.
             x.faireHistogramme = true;
             x.spectreLET.pasLin = 0;
         },
         85008},
        {"log bound 0",
         [](CExportGeant4& x) {
             x.faireHistogramme = true;
             // The logarithmic bound is used once the linear scale is off, and 0 has no logarithm.
             x.dose.lineaire = false;
             x.dose.eminLog = 0;
         },
         85008},
        {"material without composition",
         [this](CExportGeant4& x) {
             // This row changes the shared model instead of the export: the casing is given a
             // material that has a density but no elements.
             modele_.materiaux.Ajouter(Materiau("Mystery", 3, 1.0, {}, {}));
             boite_->materiau = 3;
             (void)x;
         },
         0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new export for each row, with just the valid settings copied, so that one row's damage
        // does not reach the next.
        CExportGeant4 x;
        x.cheminModele = x_.cheminModele;
        x.racine = x_.racine, x.listeMateriaux = x_.listeMateriaux,
        x.tableElements = x_.tableElements;
        x.volumeSensible = x_.volumeSensible, x.nomProjet = x_.nomProjet;
        c.defaire(x);
        const CExportGeant4::Resultat r = x.Exporter();
        EXPECT_FALSE(r.reussi);
        if (c.texte != 0) {
            EXPECT_EQ(r.message, Texte(c.texte));
        } else {
            // rfind from position 0 asks whether the message begins with this text. The material's
            // name follows it, so the two are checked apart.
            EXPECT_EQ(r.message.rfind(Texte(34917), 0), 0u) << r.message;
            EXPECT_NE(r.message.find("Mystery"), std::string::npos);
            // The casing gets its first material back, as the model is shared by the rows.
            boite_->materiau = 1;
        }
        // The checks must all come before the first folder is made, so a refused run leaves
        // nothing behind in either variant.
        EXPECT_FALSE(FichierExiste(Projet())) << "a folder was made";
        EXPECT_FALSE(FichierExiste(Projet() + "GDML"));
    }
}

TEST_F(ExportTest, TheRunWritesTheWholeLayoutAndSaysWhere) {
    std::vector<int> pas;
    // The callback notes each step reported. It keeps a reference to pas, which has to live
    // through both runs below.
    x_.progression = [&](int fait, int) { pas.push_back(fait); };
    const CExportGeant4::Resultat r = x_.Exporter();
    ASSERT_TRUE(r.reussi) << r.message;
    EXPECT_EQ(r.dossierProjet, Projet());
    EXPECT_EQ(r.message, Format(Texte(85010).c_str(), Projet().c_str(), "11.4"));
    for (const char* f :
         {"/Essai.cc", "/EssaiTrack.mac", "/EssaiVisu.mac", "/GNUmakefile", "/src/PhysicsList.cc",
          "/include/DetectorConstruction.hh", "/src/LowEnergyEMPhysics.cc"})
        EXPECT_TRUE(FichierExiste(Projet() + f)) << f;
    EXPECT_FALSE(pas.empty());
    // The model's bounding radius is written into the root; the world encloses it.
    EXPECT_GT(modele_.racine->dim1, 0);
    // The project equals the one the generator writes for the same settings: the scenario and
    // the particle reach the macros and the main program's physics.
    const std::string track = LireTexte(Projet() + "/EssaiTrack.mac");
    EXPECT_NE(track.find("/gps/particle proton\n"), std::string::npos);
    EXPECT_NE(track.find("/run/beamOn 100\n"), std::string::npos);
    // The cylinder, main solid of its element, carries the sensitive detector.
    EXPECT_NE(LireTexte(Projet() + "/src/DetectorConstruction.cc")
                  .find("->SetSensitiveDetector( pTrackerSD_ )"),
              std::string::npos);

    // A stop before the run: the project is incomplete and says so.
    std::atomic<bool> arret{true};
    // The flag is already set when the second run starts, so the run ends early. Its result is a
    // failure that lists the files not written, even though the folder still holds those of the
    // first run.
    x_.arret = &arret;
    const CExportGeant4::Resultat s = x_.Exporter();
    EXPECT_FALSE(s.reussi);
    EXPECT_EQ(s.message.rfind(Texte(85013), 0), 0u);
    EXPECT_FALSE(s.nonEcrits.empty());
}

// The detector source and the GDML file are written apart and meet just through names. If the
// volume or the setup were named differently in the two, the generated program would find nothing
// when it starts.
TEST_F(ExportTest, WithGdmlTheSensitiveVolumeIsAVolumeOfTheWrittenFile) {
    x_.utilisationGDML = true;
    x_.nomSetupGDML = "Essai setup";
    const CExportGeant4::Resultat r = x_.Exporter();
    ASSERT_TRUE(r.reussi) << r.message;
    const std::string p = dossier + "modele/Geant4GDML";
    EXPECT_EQ(r.dossierProjet, p);
    const std::string gdml = Lire(p + "/Essai.gdml");
    ASSERT_FALSE(gdml.empty());
    const std::string dc = LireTexte(p + "/src/DetectorConstruction.cc");
    const std::string appel = "G4LogicalVolumeStore::GetInstance()->GetVolume(\"";
    const size_t i = dc.find(appel);
    ASSERT_NE(i, std::string::npos) << dc;
    // Takes the text between the quotes of the generated call, then looks for a volume of that
    // very name in the file.
    const size_t debut = i + appel.size();
    const std::string nom = dc.substr(debut, dc.find('"', debut) - debut);
    EXPECT_NE(gdml.find("<volume name=\"" + nom + "\""), std::string::npos) << nom;
    EXPECT_NE(dc.find("GetWorldVolume(\"Essai setup\")"), std::string::npos);
    EXPECT_NE(gdml.find("<setup name=\"Essai setup\""), std::string::npos);
}

// The GDML world is the world of the run: it encloses the model and every point of the source,
// near or far, point or extended (the GDML writer alone sizes it from the model).
TEST_F(ExportTest, WithGdmlTheWorldSphereEnclosesTheModelAndTheSource) {
    x_.utilisationGDML = true;
    struct Cas {
        double z;
        const char* type;
        double rayon;
    };
    // The rows place the source inside the model, outside it, far away and on the negative side,
    // then give it an extent. All source settings are set again in each pass because x_ is reused.
    for (const Cas& k : {Cas{20, "Point", 0}, Cas{60, "Point", 0}, Cas{1500, "Point", 0},
                         Cas{-300, "Point", 0}, Cas{60, "Plane", 80}, Cas{0, "Surface", 150}}) {
        x_.centreSource[0] = 0, x_.centreSource[1] = 0, x_.centreSource[2] = k.z;
        x_.typePosition = k.type;
        // Both radii get the same value, so the extent is the same whichever of them the source
        // type uses.
        x_.rayon = k.rayon, x_.rayonExterne = k.rayon;
        x_.demiLongueurX = x_.demiLongueurY = x_.demiLongueurZ = 0;
        const CExportGeant4::Resultat r = x_.Exporter();
        ASSERT_TRUE(r.reussi) << r.message;
        const std::string gdml = Lire(dossier + "modele/Geant4GDML/Essai.gdml");
        const size_t i = gdml.find("<sphere name=\"__World__SphereRef\"");
        ASSERT_NE(i, std::string::npos);
        const size_t a = gdml.find("rmax=\"", i) + 6;
        const double rmax = std::stod(gdml.substr(a, gdml.find('"', a) - a));
        // The box corner (20, 20, 20) of the casing and the farthest source point.
        EXPECT_GT(rmax, std::sqrt(3.0) * 20) << k.z;
        // Distance plus radius bounds the farthest point for any direction of the source. The
        // plane at 60 with radius 80 reaches 100 if it lies across Z and 140 along it, and the
        // world must exceed 140.
        EXPECT_GT(rmax, std::fabs(k.z) + k.rayon) << k.z << " " << k.type;
    }
}

// An element of two solids (a foot and an arm of another material, touching): both are in the
// world of either variant, and the plain variant places each with its own material.
TEST_F(ExportTest, BothSolidsOfATwoSolidElementAreWrittenAndInsideTheWorld) {
    CComposant* e = modele_.Element("Bracket");
    CComposant* pied = ModeleTest::Enfant(e, CComposant::Boite, "Foot", true);
    pied->DefinirBoite(20, 20, 2, 0, 1);
    // The foot fills z from 99 to 101 and the arm, centred at 116 with a height of 30, from 101 to
    // 131. They share a face without overlapping.
    pied->InsererTransformation(0, Translation(0, 0, 100));
    CComposant* bras = ModeleTest::Enfant(e, CComposant::Boite, "Arm", true, 2);
    bras->DefinirBoite(2, 20, 30, 0, 1);
    bras->densite = 2.33;
    bras->InsererTransformation(0, Translation(9, 0, 116));
    // The arm's farthest corner (10, 10, 131).
    const double coin = std::sqrt(10.0 * 10 + 10 * 10 + 131 * 131);
    for (const bool gdml : {false, true}) {
        SCOPED_TRACE(gdml ? "GDML" : "plain");
        x_.utilisationGDML = gdml;
        const CExportGeant4::Resultat r = x_.Exporter();
        ASSERT_TRUE(r.reussi) << r.message;
        const std::string dc = LireTexte(r.dossierProjet + "/src/DetectorConstruction.cc");
        double rmax = 0;
        if (gdml) {
            const std::string f = Lire(r.dossierProjet + "/Essai.gdml");
            // The inner search finds the world's sphere first, so that the rmax read is the
            // world's and not another sphere's.
            const size_t i = f.find("rmax=\"", f.find("<sphere name=\"__World__SphereRef\""));
            ASSERT_NE(i, std::string::npos);
            rmax = std::stod(f.substr(i + 6));
            // The union of the two in the file.
            EXPECT_NE(f.find("<union name=\"Bracket__Hollow1\">"), std::string::npos) << f;
        } else {
            const size_t i = dc.find("G4double radius = ");
            ASSERT_NE(i, std::string::npos);
            // 18 is the length of the text searched for. stod reads the number and stops at the
            // unit.
            rmax = std::stod(dc.substr(i + 18));
            // The world, the casing, the diode, then the foot of aluminium and the arm of silicon
            // each at its place.
            EXPECT_EQ(Compter(dc, "= new G4LogicalVolume("), 5) << dc;
            const size_t p = dc.find("box3Logic = new G4LogicalVolume(box3,"),
                         b = dc.find("box4Logic = new G4LogicalVolume(box4,");
            ASSERT_NE(p, std::string::npos);
            ASSERT_NE(b, std::string::npos);
            // The first mat_. after each logical volume's opening is its material argument, so
            // this ties the material to the right solid instead of just finding it somewhere in
            // the file.
            EXPECT_EQ(dc.compare(dc.find("mat_.", p), 15, "mat_.aluminium,"), 0);
            EXPECT_EQ(dc.compare(dc.find("mat_.", b), 12, "mat_.silicon"), 0);
            EXPECT_NE(dc.find("box3PosZ = 100*mm;"), std::string::npos);
            EXPECT_NE(dc.find("box4PosZ = 116*mm;"), std::string::npos);
        }
        // The corner lies at sqrt(100 + 100 + 17161), about 131.8. A world sized on the first
        // solid alone, which ends at z = 101, would cut the arm off.
        EXPECT_GT(rmax, coin);
    }
}

TEST_F(ExportTest, SettingsRoundTripThroughTheStore) {
    // The key is global to the program. It is kept here and put back at the end for the tests that
    // follow.
    const std::string ancienne = cleRegistreApplication;
    ::setenv("VOSTREL_CONFIG_DIR", (dossier + "config").c_str(), 1);
    CreerDossiers(dossier + "config");
    // The store is closed so that it opens again in the folder just set, away from the user's own
    // settings.
    RegistreFermer();
    ASSERT_TRUE(CreerCleRegistreApplication());
    CExportGeant4 a;
    // The values differ from the defaults where these are seen below, 1234 against 50 shots and
    // 0.25 against 1.0, so a setting that was not saved would show.
    a.nomProjet = "Round";
    a.codeParticule = 22;
    a.nombreTirs = 1234;
    a.typeScenario = 104;
    a.centreSource[2] = -50;
    a.energieIncidente = 0.25;
    a.directionTir[0] = 1, a.directionTir[2] = 0;
    a.faireHistogramme = true;
    a.typeDetecteur = 601;
    a.dose.pasLin = 0.5;
    a.dose.lineaire = false;
    a.typePosition = "Plane";
    a.utilisationGDML = true;
    ASSERT_TRUE(a.Sauver());
    // A new object, so the values can have come just from the store.
    CExportGeant4 b;
    ASSERT_TRUE(b.Charger());
    EXPECT_EQ(b.nomProjet, "Round");
    EXPECT_EQ(b.codeParticule, 22);
    EXPECT_EQ(b.nombreTirs, 1234);
    EXPECT_EQ(b.typeScenario, 104);
    EXPECT_EQ(b.centreSource[2], -50);
    // Exact comparison is right here: 0.25 and 0.5 have exact binary forms, and a stored double
    // must come back unchanged.
    EXPECT_EQ(b.energieIncidente, 0.25);
    EXPECT_EQ(b.directionTir[0], 1);
    EXPECT_EQ(b.directionTir[2], 0);
    EXPECT_TRUE(b.faireHistogramme);
    EXPECT_EQ(b.typeDetecteur, 601);
    EXPECT_EQ(b.dose.pasLin, 0.5);
    EXPECT_FALSE(b.dose.lineaire);
    EXPECT_EQ(b.typePosition, "Plane");
    EXPECT_TRUE(b.utilisationGDML);
    // A value of the wrong size, a text stored empty and a non-finite double keep the member.
    const uint16_t court = 7;
    // Two bytes where the setting takes four. These three writes replace the good values saved
    // above, so the reader has to fall back on what the member already holds.
    RegistreEcrireOctets(cleRegistreApplication, "G4 Nombre de tirs", &court, sizeof court);
    RegistreEcrireTexte(cleRegistreApplication, "G4 Nom projet", "");
    const double nan = std::nan("");
    RegistreEcrireOctets(cleRegistreApplication, "G4 Energie incidente", &nan, sizeof nan);
    CExportGeant4 c;
    // Neither the default nor the saved "Round", so the check below can tell which one was kept.
    c.nomProjet = "Kept";
    ASSERT_TRUE(c.Charger());
    // 50 is the default of a new export. Neither the saved 1234 nor the short 7 may come through.
    EXPECT_EQ(c.nombreTirs, 50);
    EXPECT_EQ(c.nomProjet, "Kept");
    EXPECT_EQ(c.energieIncidente, 1.0);
    // Closed before the key is restored, so that later tests do not go on with this test's store.
    RegistreFermer();
    cleRegistreApplication = ancienne;
}
