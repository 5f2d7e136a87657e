// The GRAS macro writer: the default project against its golden file, a checker of every
// command line against the command list on a table of projects, and the writer's refusals.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "OutilsGRAS.h"
#include "platform/Texte.h"

namespace {

// The commands a macro may hold: their number of words after the command ("-1": any) and,
// for a word, what it must be ("b" boolean, "L" length unit, "E" energy unit, "A" angle unit,
// "F" fluence unit, "*" anything, "n" number).
struct Forme {
    std::vector<const char*> mots;
};
const std::map<std::string, Forme>& Commandes() {
    static const std::map<std::string, Forme> c = {
        {"/gras/geometry/type", {{"*"}}},
        {"/gdml/file", {{"*"}}},
        {"/gdml/setup", {{"*"}}},
        {"/gdml/version", {{"*"}}},
        {"/gdml/schema", {{"*"}}},
        {"/gras/physics/addPhysics", {{"*"}}},
        {"/adjoint_physics/UseIonisation", {{"b"}}},
        {"/adjoint_physics/UseProtonIonisation", {{"b"}}},
        {"/adjoint_physics/UseEgainElossFluctuation", {{"b"}}},
        {"/adjoint_physics/UseBremsstrahlung", {{"b"}}},
        {"/adjoint_physics/UseMS", {{"b"}}},
        {"/adjoint_physics/UseCompton", {{"b"}}},
        {"/adjoint_physics/UsePEEffect", {{"b"}}},
        {"/gras/physics/setCuts", {{"n", "L"}}},
        {"/gras/physics/setGCut", {{"n", "L"}}},
        {"/gras/physics/setECut", {{"n", "L"}}},
        {"/gras/physics/setPCut", {{"n", "L"}}},
        {"/gras/physics/mscStepLimit", {{"b"}}},
        {"/gras/physics/productionCutsLowestEnergy", {{"n", "E"}}},
        {"/gras/physics/stepMax", {{"n", "L"}}},
        {"/adjoint_physics/SetEminForAdjointModels", {{"n", "E"}}},
        {"/adjoint_physics/SetEmaxForAdjointModels", {{"n", "E"}}},
        {"/run/initialize", {{}}},
        {"/gps/position", {{"n", "n", "n", "L"}}},
        {"/gps/pos/type", {{"*"}}},
        {"/gps/pos/shape", {{"*"}}},
        {"/gps/pos/radius", {{"n", "L"}}},
        {"/gps/pos/inner_radius", {{"n", "L"}}},
        {"/gps/pos/halfx", {{"n", "L"}}},
        {"/gps/pos/halfy", {{"n", "L"}}},
        {"/gps/pos/halfz", {{"n", "L"}}},
        {"/gps/pos/confine", {{"*"}}},
        {"/gps/direction", {{"n", "n", "n"}}},
        {"/gps/ang/type", {{"*"}}},
        {"/gps/ang/mintheta", {{"n", "A"}}},
        {"/gps/ang/maxtheta", {{"n", "A"}}},
        {"/gps/ang/minphi", {{"n", "A"}}},
        {"/gps/ang/maxphi", {{"n", "A"}}},
        {"/gps/ang/sigma_r", {{"n", "A"}}},
        {"/gps/ang/sigma_x", {{"n", "A"}}},
        {"/gps/ang/sigma_y", {{"n", "A"}}},
        {"/gps/ang/focuspoint", {{"n", "n", "n", "L"}}},
        {"/gps/ang/rot1", {{"n", "n", "n"}}},
        {"/gps/ang/rot2", {{"n", "n", "n"}}},
        {"/gps/particle", {{"*"}}},
        {"/gps/ion", {{"n", "n"}}},
        {"/gps/ene/type", {{"*"}}},
        {"/gps/ene/mono", {{"n", "E"}}},
        {"/gps/ene/sigma", {{"n", "E"}}},
        {"/gps/ene/min", {{"n", "E"}}},
        {"/gps/ene/max", {{"n", "E"}}},
        {"/gps/ene/gradient", {{"n"}}},
        {"/gps/ene/alpha", {{"n"}}},
        {"/gps/ene/ezero", {{"n"}}},
        {"/gps/ene/temp", {{"n"}}},
        {"/analysis/normalize", {{"n", "*"}}},
        {"/gps/hist/type", {{"*"}}},
        {"/gps/hist/point", {{"n", "n"}}},
        {"/gps/hist/inter", {{"*"}}},
        {"/adjoint/DefineSphericalAdjSource", {{"n", "n", "n", "n", "L"}}},
        {"/adjoint/DefineSphericalAdjSourceCenteredOnAVolume", {{"n", "L", "*"}}},
        {"/adjoint/DefineAdjSourceOnExtSurfaceOfAVolume", {{"*"}}},
        {"/adjoint/SetAdjSourceEmin", {{"n", "E"}}},
        {"/adjoint/SetAdjSourceEmax", {{"n", "E"}}},
        {"/adjoint/DefineSphericalExtSource", {{"n", "n", "n", "n", "L"}}},
        {"/adjoint/DefineSphericalExtSourceCenteredOnAVolume", {{"n", "L", "*"}}},
        {"/adjoint/DefineExtSourceOnExtSurfaceOfAVolume", {{"*"}}},
        {"/adjoint/SetExtSourceEmax", {{"n", "E"}}},
        {"/gras/analysis/adjoint/addPowerLawPrimSpectrum", {{"*", "n", "F", "n", "n", "n", "E"}}},
        {"/gras/analysis/adjoint/addExponentialPrimSpectrum",
         {{"*", "n", "F", "n", "n", "n", "E"}}},
        {"/gras/analysis/initialise", {{}}},
        {"/gras/histo/fileName", {{"*"}}},
        {"/gras/histo/AIDAFileType", {{"*"}}},
        {"/run/beamOn", {{"n", "*", "*"}}},
        {"/adjoint/start_run", {{"n"}}},
        {"/control/verbose", {{"n"}}},
        {"/gras/geometry/util/listLogicalVolumes", {{}}},
    };
    return c;
}

bool EstUnite(const std::string& mot, const char* table) {
    static const std::map<char, std::set<std::string>> t = {
        {'L', {"pc", "km", "m", "cm", "mm", "um", "nm", "Ang", "fm"}},
        {'E', {"eV", "keV", "MeV", "GeV", "TeV", "PeV", "J"}},
        {'A', {"deg", "rad"}},
        {'F', {"m-2", "cm-2"}}};
    return t.at(table[0]).count(mot) == 1;
}

bool EstNombre(const std::string& mot) {
    char* fin = nullptr;
    std::strtod(mot.c_str(), &fin);
    return !mot.empty() && *fin == '\0';
}

// Checks every line of a macro: comments, empty lines, the lines of `libres` (free blocks)
// or a listed command with the right words; the six parts in order. Answers the faults.
std::vector<std::string> Verifier(const std::vector<std::string>& lignes,
                                  const std::set<std::string>& libres) {
    std::vector<std::string> fautes;
    const std::vector<std::string> reperes = {"/gras/geometry/type", "/gras/physics/mscStepLimit",
                                              "/run/initialize", "/gras/analysis/initialise"};
    std::vector<size_t> positions;
    for (size_t i = 0; i < lignes.size(); ++i) {
        const std::string& l = lignes[i];
        if (l.empty() || l[0] == '#' || libres.count(l)) continue;
        std::istringstream in(l);
        std::string commande;
        in >> commande;
        std::vector<std::string> mots;
        for (std::string m; in >> m;) mots.push_back(m);
        for (size_t r = 0; r < reperes.size(); ++r)
            if (commande == reperes[r]) positions.push_back(i);
        auto it = Commandes().find(commande);
        const std::string module = "/gras/analysis/";
        if (it == Commandes().end() && commande.rfind(module, 0) == 0) {
            // Module commands: /gras/analysis/<type>/addModule or /gras/analysis/<type>/<name>/<cmd>.
            static const std::map<std::string, int> mod = {{"addModule", 1},
                                                           {"geometryType", 1},
                                                           {"geometryFile", 1},
                                                           {"addVolume", 2},
                                                           {"addVolumeInterface", 4},
                                                           {"setVisTrigger", 1},
                                                           {"verbose", 1},
                                                           {"setUnit", -1},
                                                           {"bookHistos", 1},
                                                           {"bookTuples", 1},
                                                           {"insertParticle", 1},
                                                           {"bothWayTally", 1},
                                                           {"neglectPrimaries", 1},
                                                           {"surfaceCorrection", 1},
                                                           {"particleTallyMode", 1},
                                                           {"setCurveSet", 1},
                                                           {"pathlengthCorrection", 1}};
            const std::string dernier = commande.substr(commande.rfind('/') + 1);
            auto m = mod.find(dernier);
            if (m == mod.end()) {
                fautes.push_back("unknown module command: " + l);
            } else if (m->second >= 0 && static_cast<int>(mots.size()) != m->second) {
                fautes.push_back("words: " + l);
            }
            continue;
        }
        if (it == Commandes().end()) {
            if (commande == "/gras/histo/setHistoByName" && mots.size() >= 6) continue;
            fautes.push_back("not a command of the list: " + l);
            continue;
        }
        const auto& forme = it->second.mots;
        if (mots.size() != forme.size() && !(commande == "/run/beamOn" && mots.size() >= 1)) {
            fautes.push_back("words: " + l);
            continue;
        }
        for (size_t k = 0; k < mots.size() && k < forme.size(); ++k) {
            const std::string f = forme[k];
            if (f == "b" && mots[k] != "true" && mots[k] != "false")
                fautes.push_back("boolean: " + l);
            if (f == "n" && !EstNombre(mots[k])) fautes.push_back("number: " + l);
            if ((f == "L" || f == "E" || f == "A" || f == "F") && !EstUnite(mots[k], f.c_str()))
                fautes.push_back("unit " + f + ": " + l);
        }
    }
    if (!std::is_sorted(positions.begin(), positions.end()) || positions.size() < 4)
        fautes.push_back("parts out of order or missing");
    return fautes;
}

std::vector<std::string> SansDate(std::vector<std::string> l) {
    if (l.size() > 1) l[1] = l[1].substr(0, l[1].find(" by the GRAS module"));
    return l;
}

}  // namespace

TEST_F(GRASTest, ProjetParDefautSelonSonFichierDeReference) {
    CProjetGRAS p;
    Preparer(p);
    ASSERT_TRUE(p.EcrireMacro()) << (FileReponsesTest::TextesMontres().empty()
                                         ? ""
                                         : FileReponsesTest::TextesMontres()[0]);
    EXPECT_EQ(p.m_Repertoire, dossier + "projet/");
    const std::vector<std::string> lignes = SansDate(Lignes(dossier + "projet/Essai.g4mac"));
    std::string texte;
    for (const std::string& l : lignes) texte += l + "\n";
    const std::string reference = std::string(VOSTREL_TEST_DATA) + "/golden/defaut.g4mac";
    if (std::getenv("VOSTREL_REGENERER")) EcrireFichierAtomique(reference, texte);
    std::string attendu;
    ASSERT_TRUE(LireFichier(reference, attendu));
    EXPECT_EQ(texte, attendu);
    EXPECT_TRUE(Verifier(lignes, {Texte(34062), Texte(34063), Texte(34064)}).empty());
    // A second writing with or without the trailing slash gives the same file.
    p.m_Repertoire = dossier + "projet";
    ASSERT_TRUE(p.EcrireMacro());
    EXPECT_EQ(SansDate(Lignes(dossier + "projet/Essai.g4mac")), lignes);
}

struct CasProjet {
    const char* nom;
    void (*preparer)(CProjetGRAS&);
    std::vector<const char*> lignesAttendues;  // in this order, among others
    std::vector<const char*> lignesAbsentes;
};

TEST_F(GRASTest, ChaqueProjetDonneDesCommandesDeLaListe) {
    const CasProjet cas[] = {
        {"adjoint",
         [](CProjetGRAS& p) {
             p.m_TypeSimulation = 2;
             p.m_AdjCompton = false;
             p.m_TypeSourceAdjointe = 1;
             p.m_NomVolumeAdj = "Box";
             p.m_TypeSourceExterne = 2;
             p.m_NomVolumeExt = "World";
             p.m_SpectresPrimaires.resize(2);
             p.m_SpectresPrimaires[1].m_Forme = 1;
             p.m_SpectresPrimaires[1].m_Particule = 0;
         },
         {"/adjoint_physics/UseIonisation true", "/adjoint_physics/UseCompton false",
          "/adjoint_physics/UsePEEffect true", "/adjoint_physics/SetEminForAdjointModels 10 keV",
          "/adjoint_physics/SetEmaxForAdjointModels 100 MeV",
          "/adjoint/DefineSphericalAdjSourceCenteredOnAVolume 0.1 mm Box",
          "/adjoint/SetAdjSourceEmin 1 keV", "/adjoint/SetAdjSourceEmax 10 MeV",
          "/adjoint/DefineExtSourceOnExtSurfaceOfAVolume World",
          "/adjoint/SetExtSourceEmax 100 MeV",
          "/gras/analysis/adjoint/addPowerLawPrimSpectrum proton 1. cm-2 1. 1. 10. MeV",
          "/gras/analysis/adjoint/addExponentialPrimSpectrum e- 1. cm-2 1. 1. 10. MeV",
          "/adjoint/start_run 1"},
         {"/gps/pos/type Point", "/run/beamOn 1  "}},
        {"adjoint spheres",
         [](CProjetGRAS& p) {
             p.m_TypeSimulation = 2;
             p.m_CentreAdjX = "1.";
             p.m_RayonExt = "5.";
             p.m_UniteExt = 3;
         },
         {"/adjoint/DefineSphericalAdjSource 1. 0. 0. 0.1 mm",
          "/adjoint/DefineSphericalExtSource 0. 0. 0. 5. cm"},
         {}},
        {"square plane, iso",
         [](CProjetGRAS& p) {
             p.m_TypeSource = 1;
             p.m_FormeSource = 3;
             p.m_Dimension1 = "4.";
             p.m_Dimension2 = "9.";
             p.m_DistributionAngulaire = true;
         },
         {"/gps/pos/type Plane", "/gps/pos/shape Square", "/gps/pos/halfx 4. mm",
          "/gps/pos/halfy 4. mm", "/gps/ang/type iso", "/gps/ang/maxtheta 180. deg",
          "/gps/ang/maxphi 360. deg", "/gps/ang/rot1 1. 0. 0.", "/gps/ang/rot2 0. 1. 0."},
         {"/gps/direction 0. 0. -1.", "/gps/pos/halfy 9. mm"}},
        {"confined volume, beam2d",
         [](CProjetGRAS& p) {
             p.m_TypeSource = 4;
             p.m_FormeSource = 9;
             p.m_NomVolumeConfinement = "Box";
             p.m_DistributionAngulaire = true;
             p.m_TypeAngulaire = 4;
             p.m_SigmaR = "2.";
             p.m_SigmaY = "3.";
             p.m_UniteSigmaY = 1;
         },
         {"/gps/pos/type Volume", "/gps/pos/confine Box", "/gps/ang/type beam2d",
          "/gps/ang/sigma_x 2. deg", "/gps/ang/sigma_y 3. rad"},
         {"/gps/position 0. 0. 0. mm"}},
        {"ellipsoid, focused, ion, Gauss",
         [](CProjetGRAS& p) {
             p.m_TypeSource = 4;
             p.m_FormeSource = 6;
             p.m_DistributionAngulaire = true;
             p.m_TypeAngulaire = 5;
             p.m_Particule = 4;
             p.m_IonZ = "6";
             p.m_IonA = "12";
             p.m_TypeSpectre = 4;
             p.m_ParametreSpectre = "5.";
             p.m_UniteParametreSpectre = 2;
         },
         {"/gps/pos/shape Ellipsoid", "/gps/pos/halfz 0. mm", "/gps/ang/type focused",
          "/gps/ang/focuspoint 0. 0. 0. mm", "/gps/particle ion", "/gps/ion 6 12",
          "/gps/ene/type Gauss", "/gps/ene/min 0. keV", "/gps/ene/sigma 5. MeV"},
         {}},
        {"cylinder, beam1d, Pow",
         [](CProjetGRAS& p) {
             p.m_TypeSource = 3;
             p.m_FormeSource = 7;
             p.m_DistributionAngulaire = true;
             p.m_TypeAngulaire = 3;
             p.m_TypeSpectre = 2;
             p.m_ParametreSpectre = "-2.";
         },
         {"/gps/pos/shape Cylinder", "/gps/pos/radius 0. mm", "/gps/pos/halfz 0. mm",
          "/gps/ang/type beam1d", "/gps/ang/sigma_r 0. deg", "/gps/ene/type Pow",
          "/gps/ene/alpha -2."},
         {}},
        {"annulus, cos, Lin",
         [](CProjetGRAS& p) {
             p.m_TypeSource = 1;
             p.m_FormeSource = 1;
             p.m_DistributionAngulaire = true;
             p.m_TypeAngulaire = 1;
             p.m_TypeSpectre = 1;
         },
         {"/gps/pos/shape Annulus", "/gps/pos/inner_radius 0. mm", "/gps/ang/type cos",
          "/gps/ene/type Lin", "/gps/ene/gradient 0."},
         {}},
        {"shapes 2, 4, 5, 8 and circle; planar; Exp, Brem, Bbody",
         [](CProjetGRAS& p) {
             p.m_TypeSource = 1;
             p.m_FormeSource = 8;
             p.m_DistributionAngulaire = true;
             p.m_TypeAngulaire = 2;
             p.m_TypeSpectre = 6;
         },
         {"/gps/pos/shape Para", "/gps/pos/halfz 0. mm", "/gps/ang/type planar",
          "/gps/ene/type Bbody", "/gps/ene/temp 0."},
         {}},
        {"cosmic diffuse gamma: min and max only",
         [](CProjetGRAS& p) {
             p.m_TypeSpectre = 7;
             p.m_Energie1 = "20.";
             p.m_Energie2 = "300.";
             p.m_ParametreSpectre = "2.";
         },
         {"/gps/ene/type Cdg", "/gps/ene/min 20. keV", "/gps/ene/max 300. keV"},
         {"/gps/ene/alpha 2.", "/gps/ene/temp 2.", "/gps/ene/gradient 2.", "/gps/ene/ezero 2."}},
        {"single cut 0",
         [](CProjetGRAS& p) {
             p.m_CoupureUnique = true;
             p.m_CoupureGamma = "0";
         },
         {"/gras/physics/mscStepLimit false"},
         {"/gras/physics/setGCut 0.1 mm", "/gras/physics/setECut 0.1 mm",
          "/gras/physics/setPCut 0.1 mm"}},
        {"single cut",
         [](CProjetGRAS& p) {
             p.m_CoupureUnique = true;
             p.m_CoupureGamma = "2";
             p.m_UniteCoupureGamma = 3;
             p.m_PasMax = "";
         },
         {"/gras/physics/setCuts 2 cm"},
         {"/gras/physics/setGCut 0.1 mm", "/gras/physics/stepMax 0.01 mm"}},
        {"modules",
         [](CProjetGRAS& p) {
             CAnalyseGRAS d;
             d.m_Nom = "Dose1";
             d.m_Unite = 1;
             d.m_Volumes.push_back({-1, "Box", "0", true});
             d.m_Interfaces.push_back({{-1, "Box", "1", true}, {-1, "World", "2", true}});
             d.m_HistoParNom = true;
             d.m_HistoBins = "100";
             d.m_HistoMin = "0.";
             d.m_HistoMax = "10.";
             d.m_HistoEchelle = 1;
             CAnalyseGRAS f = d;
             f.m_Nom = "Flu";
             f.m_Type = 1;
             f.m_HistoParNom = false;
             f.m_Particules = {0, 3};
             f.m_ComptageToutesParticules = true;
             CAnalyseGRAS n = f;
             n.m_Nom = "Niel";
             n.m_Type = 2;
             n.m_JeuCourbes = 3;
             n.m_Unite = 0;
             CAnalyseGRAS l = f;
             l.m_Nom = "Let";
             l.m_Type = 3;
             l.m_Unite = 0;
             p.m_Analyses = {d, f, n, l};
             p.m_FichierHistogrammes = "sortie";
             p.m_TypeFichierAIDA = 2;
         },
         {"/gras/analysis/dose/addModule Dose1", "/gras/analysis/dose/Dose1/addVolume Box 0",
          "/gras/analysis/dose/Dose1/addVolumeInterface Box World 1 2",
          "/gras/analysis/dose/Dose1/setUnit Gy", "/gras/analysis/fluence/Flu/setUnit cm-2",
          "/gras/analysis/fluence/Flu/insertParticle e-",
          "/gras/analysis/fluence/Flu/insertParticle proton",
          "/gras/analysis/fluence/Flu/particleTallyMode all",
          "/gras/analysis/niel/Niel/setUnit 10 MeVp", "/gras/analysis/niel/Niel/setCurveSet Inp",
          "/gras/analysis/LET/Let/setUnit MeV/cm", "/gras/analysis/initialise",
          "/gras/histo/fileName sortie", "/gras/histo/AIDAFileType root",
          "/gras/histo/setHistoByName Dose1_dose 100 0. 10. Gy Log"},
         {}},
    };
    for (const CasProjet& c : cas) {
        SCOPED_TRACE(c.nom);
        CProjetGRAS p;
        Preparer(p);
        c.preparer(p);
        ASSERT_TRUE(p.EcrireMacro());
        const std::vector<std::string> lignes = Lignes(p.CheminMacro());
        for (const std::string& f : Verifier(lignes, {Texte(34062), Texte(34063), Texte(34064)}))
            ADD_FAILURE() << f;
        auto debut = lignes.begin();
        for (const char* attendue : c.lignesAttendues) {
            auto it = std::find(debut, lignes.end(), attendue);
            EXPECT_NE(it, lignes.end()) << "missing or out of order: " << attendue;
            if (it != lignes.end()) debut = it + 1;
        }
        for (const char* absente : c.lignesAbsentes)
            EXPECT_EQ(std::find(lignes.begin(), lignes.end(), absente), lignes.end()) << absente;
    }
}

// Every reference physics list offered is one that Geant4 11's physics-list factory builds
// (its list typed here from that release's factory), and the default one is among them.
TEST_F(GRASTest, ListesPhysiquesDeGeant4_11) {
    const std::set<std::string> geant4 = {
        "FTFP_BERT",    "FTFP_BERT_HP", "FTFP_BERT_TRV", "FTFP_BERT_ATL",  "FTFQGSP_BERT",
        "FTFP_INCLXX",  "FTF_BIC",      "LBE",           "QBBC",           "QGSP_BERT",
        "QGSP_BERT_HP", "QGSP_BIC",     "QGSP_BIC_HP",   "QGSP_BIC_AllHP", "QGSP_FTFP_BERT",
        "QGS_BIC",      "QGSP_INCLXX",  "Shielding",     "NuBeam"};
    std::set<std::string> vus;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(geant4.count(CProjetGRAS::NomListePhysique(i)), 1u)
            << i << " " << CProjetGRAS::NomListePhysique(i);
        vus.insert(CProjetGRAS::NomListePhysique(i));
    }
    EXPECT_EQ(vus.size(), 8u);
    CProjetGRAS p;
    EXPECT_EQ(geant4.count(CProjetGRAS::NomListePhysique(p.m_ListePhysique)), 1u);
    // The schema the macro names by default is no folder of another system.
    EXPECT_EQ(p.m_SchemaGDML, CGdmlExport::kSchemaDefaut);
}

TEST_F(GRASTest, SpectreTabuleLimiteA1024PointsEtSautsDesNegatifs) {
    CProjetGRAS p;
    Preparer(p);
    p.m_SpectreAnalytique = false;
    p.m_InterpolationSpectre = 1;
    CDataSet& t = p.m_Spectre.GetTableBrute();
    for (int i = 0; i < 2000; ++i) {
        t.InsererX(1.0 + i);
        t.InsererY(i % 10 == 0 ? -1.0 : 2.0);
    }
    ASSERT_TRUE(p.EcrireMacro());
    const std::vector<std::string> lignes = Lignes(p.CheminMacro());
    const long points = std::count_if(lignes.begin(), lignes.end(), [](const std::string& l) {
        return l.rfind("/gps/hist/point ", 0) == 0;
    });
    EXPECT_EQ(points, 1024 - 103);  // 103 negative values among the first 1024
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "/gps/hist/point 2.000e+00  2.000e+00 "),
              lignes.end());
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "/gps/hist/inter Log"), lignes.end());
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "/analysis/normalize 1. cm2"), lignes.end());
    EXPECT_TRUE(Verifier(lignes, {Texte(34062), Texte(34063), Texte(34064)}).empty());
}

TEST_F(GRASTest, LignesDeScoringDuMaillageUneFoisParFichier) {
    CProjetGRAS p;
    Preparer(p);
    CAnalyseGRAS m;
    m.m_Nom = "Maillage";
    m.m_Type = 4;
    p.m_Analyses.push_back(m);
    const std::string avant = p.m_TexteRun;
    for (int fois = 0; fois < 2; ++fois) {
        ASSERT_TRUE(p.EcrireMacro());
        const std::vector<std::string> lignes = Lignes(p.CheminMacro());
        EXPECT_EQ(std::count(lignes.begin(), lignes.end(), "# /score/open Maillage"), 1);
        EXPECT_EQ(std::count(lignes.begin(), lignes.end(), "# /score/close"), 1);
        EXPECT_NE(std::find(lignes.begin(), lignes.end(),
                            "/gras/analysis/mesh/Maillage/geometryType gmsh"),
                  lignes.end());
        EXPECT_EQ(p.m_TexteRun, avant);
    }
}

TEST_F(GRASTest, BlocsLibresEntiersEnUtf8) {
    CProjetGRAS p;
    Preparer(p);
    std::string long2000(2000, 'x');
    p.m_TexteRun = "/control/echo \xC3\xA9t\xC3\xA9\r\n" + long2000 + "\nderniere\rfin";
    ASSERT_TRUE(p.EcrireMacro());
    const std::vector<std::string> l = Lignes(p.CheminMacro());
    auto it = std::find(l.begin(), l.end(), "/control/echo \xC3\xA9t\xC3\xA9");
    ASSERT_NE(it, l.end());
    ASSERT_LT(it + 3, l.end());
    EXPECT_EQ(*(it - 1), "");
    EXPECT_EQ(*(it + 1), long2000);
    EXPECT_EQ(*(it + 2), "derniere");
    EXPECT_EQ(*(it + 3), "fin");
}

// Each refusal leaves the previous macro whole and says why.
TEST_F(GRASTest, RefusGardentLaMacroPrecedente) {
    struct Cas {
        const char* nom;
        void (*gater)(CProjetGRAS&);
    } cas[] = {
        {"line break in a value",
         [](CProjetGRAS& p) { p.m_PositionX = "0.\n/control/shell rm -rf ~"; }},
        {"line break in a volume name",
         [](CProjetGRAS& p) {
             p.m_TypeSource = 4, p.m_FormeSource = 9,
             p.m_NomVolumeConfinement = "A\r/control/shell x";
         }},
        {"blank in a module name",
         [](CProjetGRAS& p) {
             CAnalyseGRAS a;
             a.m_Nom = "two words";
             p.m_Analyses.push_back(a);
         }},
        {"quote in a path", [](CProjetGRAS& p) { p.m_FichierGDML = "a\"b.gdml"; }},
        {"block too long",
         [](CProjetGRAS& p) {
             p.m_TextePhysique = std::string(CProjetGRAS::kTailleMaxBloc + 1, 'a');
         }},
        {"geometry not gdml", [](CProjetGRAS& p) { p.m_TypeGeometrie = 2; }},
        {"export without a model", [](CProjetGRAS& p) { p.m_ExporterGDML = true; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CProjetGRAS p;
        Preparer(p);
        ASSERT_TRUE(p.EcrireMacro());
        const std::string bon = Lire(p.CheminMacro());
        c.gater(p);
        FileReponsesTest::Vider();
        EXPECT_FALSE(p.EcrireMacro());
        EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        EXPECT_EQ(Lire(p.CheminMacro()), bon);
        EXPECT_EQ(ListerDossier(dossier + "projet").size(), 1u) << "a temporary was left";
    }
}

TEST_F(GRASTest, CheminAvecBlancsEntreGuillemets) {
    CProjetGRAS p;
    Preparer(p);
    p.m_FichierGDML = "/tmp/my model.gdml";
    ASSERT_TRUE(p.EcrireMacro());
    const std::vector<std::string> l = Lignes(p.CheminMacro());
    EXPECT_NE(std::find(l.begin(), l.end(), "/gdml/file \"/tmp/my model.gdml\""), l.end());
}
