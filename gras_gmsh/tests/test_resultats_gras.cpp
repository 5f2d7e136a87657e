// The GRAS dose-output reader, the project's tables and volume lists, and the start of GRAS
// through a stand-in launcher.
#include <cmath>
#include <fstream>
#include <sys/stat.h>

#include "OutilsGRAS.h"
#include "gras_gmsh/gras/CAssistantGRAS.h"
#include "gras_gmsh/gras/LancementGRAS.h"
#include "model/CComposant.h"
#include "platform/Processus.h"
#include "platform/Texte.h"

namespace {

// One row of the reader's table: the file text, the expected return value and the four lists
// expected afterwards. The lists are parallel, so entry i of each one describes the same module.
struct CasDose {
    const char* nom;
    const char* contenu;
    bool resultat;
    std::vector<std::string> noms;
    std::vector<int> identifiants;
    std::vector<double> doses;  // NAN: missing
    std::vector<std::string> unites;
};

// The two modules differ on purpose. The first has quoted fields, the second has bare fields with
// blanks around them and CRLF line ends. The names expected are "Dose1" and "Second", and the
// units "rad" and "Gy", so quotes, blanks and the carriage return must all be stripped. "1.5e+02"
// must read as 150.0.
const char* const kDeuxModules =
    "Header line\n"
    "  GRAS DOSE ANALYSIS MODULE  \n"
    "'MODULE NAME', 3, 'Dose1'\n"
    "'Total Dose', 'rad', 1.5e+02, 0.3\n"
    "other, line\n"
    "GRAS DOSE ANALYSIS MODULE\r\n"
    "NAME, 7 , Second \r\n"
    "Dose, Gy, 2.25, 0.1\r\n";

}  // namespace

// A file without a marker is a valid empty result, whereas a file that ends inside a module makes
// the reader return false. The last row shows that a module already named stays in the lists even
// then, with a missing dose and an empty unit.
TEST_F(GRASTest, LecteurDesDoses) {
    const double X = NAN;
    const CasDose cas[] = {
        {"two modules",
         kDeuxModules,
         true,
         {"Dose1", "Second"},
         {3, 7},
         {150.0, 2.25},
         {"rad", "Gy"}},
        {"single apostrophe",
         "GRAS DOSE ANALYSIS MODULE\nNAME,1,'\nDose,Gy,1,0\n",
         true,
         {""},
         {1},
         {1.0},
         {"Gy"}},
        {"marker without NAME, then a marker",
         "GRAS DOSE ANALYSIS MODULE\nnothing here\nGRAS DOSE ANALYSIS MODULE\nNAME,2,B\nDose,Gy,4,0\n",
         true,
         {"B"},
         {2},
         {4.0},
         {"Gy"}},
        {"marker followed by a marker",
         "GRAS DOSE ANALYSIS MODULE\nGRAS DOSE ANALYSIS MODULE\nNAME,2,B\nDose,Gy,4,0\n",
         true,
         {"B"},
         {2},
         {4.0},
         {"Gy"}},
        {"name without Dose line: missing dose, empty unit",
         "GRAS DOSE ANALYSIS MODULE\nNAME,1,A\nno value\nGRAS DOSE ANALYSIS MODULE\nNAME,2,B\nDose,krad,8,0\n",
         true,
         {"A", "B"},
         {1, 2},
         {X, 8.0},
         {"", "krad"}},
        {"word in place of the dose",
         "GRAS DOSE ANALYSIS MODULE\nNAME,1,A\nDose,Gy,abc,0\n",
         true,
         {"A"},
         {1},
         {X},
         {"Gy"}},
        {"no marker", "a,b,c\n1,2,3\n", true, {}, {}, {}, {}},
        {"empty file", "", true, {}, {}, {}, {}},
        {"ends after a marker", "GRAS DOSE ANALYSIS MODULE\n", false, {}, {}, {}, {}},
        {"ends after a name line",
         "GRAS DOSE ANALYSIS MODULE\nNAME,5,C\n",
         false,
         {"C"},
         {5},
         {X},
         {""}},
    };
    for (const CasDose& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string chemin = dossier + "dose.csv";
        ASSERT_TRUE(EcrireFichierAtomique(chemin, std::string(c.contenu)));
        CAssistantGRAS a;
        a.m_Noms = {"stale"};  // the lists are cleared first
        a.m_Doses = {1.0};
        a.m_Unites = {"x"};
        a.m_Identifiants = {9};
        // The lists are compared whatever the return value, because a failed read also has a
        // defined content.
        EXPECT_EQ(a.LireResultatsDose(chemin), c.resultat);
        EXPECT_EQ(a.m_Noms, c.noms);
        EXPECT_EQ(a.m_Identifiants, c.identifiants);
        // The sizes must match before the loop indexes both lists with the same i.
        ASSERT_EQ(a.m_Doses.size(), c.doses.size());
        for (size_t i = 0; i < c.doses.size(); ++i) {
            // NaN compares unequal to itself, so a missing dose is checked through has_value. In
            // the other branch -1 replaces an absent value, and as no row expects -1, a dose lost
            // by the reader fails the comparison.
            if (std::isnan(c.doses[i])) EXPECT_FALSE(a.m_Doses[i].has_value()) << i;
            else EXPECT_EQ(a.m_Doses[i].value_or(-1), c.doses[i]) << i;
        }
        EXPECT_EQ(a.m_Unites, c.unites);
    }
    CAssistantGRAS a;
    EXPECT_FALSE(a.LireResultatsDose(dossier + "missing.csv"));
    EXPECT_TRUE(a.m_Noms.empty());
}

// A name of 5000 characters must come back whole, and the Dose line after it must still be found.
// Reading lines into a shorter fixed buffer would break both.
TEST_F(GRASTest, LecteurDesDosesLigneEnorme) {
    std::string s =
        "GRAS DOSE ANALYSIS MODULE\nNAME,1," + std::string(5000, 'N') + "\nDose,Gy,3,0\n";
    const std::string chemin = dossier + "dose.csv";
    ASSERT_TRUE(EcrireFichierAtomique(chemin, s));
    CAssistantGRAS a;
    EXPECT_TRUE(a.LireResultatsDose(chemin));
    ASSERT_EQ(a.m_Noms.size(), 1u);
    EXPECT_EQ(a.m_Noms[0], std::string(5000, 'N'));
    EXPECT_EQ(a.m_Doses[0].value_or(-1), 3.0);
}

// An index with no entry gives an empty string, as -1 does for lengths and 7 for the NIEL units.
// The names are compared exactly, letter case included: index 3 gives "Inp" while index 6 ends in
// "InP".
TEST(TablesGRAS, HorsTableVide) {
    EXPECT_EQ(CProjetGRAS::UniteFluence(1), "cm-2");
    EXPECT_EQ(CProjetGRAS::UniteFluence(0), "m-2");
    EXPECT_EQ(CProjetGRAS::UniteLongueur(-1), "");
    EXPECT_EQ(CProjetGRAS::UniteLongueur(8), "fm");
    EXPECT_EQ(CProjetGRAS::UniteLET(1), "");
    EXPECT_EQ(CProjetGRAS::NomJeuCourbesNiel(3), "Inp");
    EXPECT_EQ(CProjetGRAS::NomJeuCourbesNiel(6), "JPL_NRL_NASA_InP");
    EXPECT_EQ(CProjetGRAS::NomPhysiqueEM(6), "rmc_em_standard");
    EXPECT_EQ(CProjetGRAS::NomPhysiqueEM(0), "");
    EXPECT_EQ(CProjetGRAS::UniteNiel(7), "");
}

// Of the five names only "World" and "Apos" are expected. A leading tab or blanks and either kind
// of quote are accepted, while the unindented first line, the empty name and the name inside an
// XML comment are left out.
TEST_F(GRASTest, NomsDeVolumesGDML) {
    const std::string chemin = dossier + "f.gdml";
    ASSERT_TRUE(
        EcrireFichierAtomique(chemin, std::string("<volume name=\"Premier\">\n"
                                                  "\t<volume name=\"World\">\n"
                                                  "  <volume name=\"\">\n"
                                                  "  <volume name='Apos'>\n"
                                                  "<!-- <volume name=\"Commentaire\"> -->\n")));
    CProjetGRAS p;
    p.m_FichierGDML = chemin;
    // An earlier entry shows that reading replaces the list instead of adding to it.
    p.m_NomsVolumes = {"old"};
    ASSERT_TRUE(p.LireNomsVolumesGDML());
    EXPECT_EQ(p.m_NomsVolumes, (std::vector<std::string>{"World", "Apos"}));
    // The file is still readable here, so this refusal comes from the geometry type alone. The
    // type goes back to 0 before the next check, so that one depends on the absent file.
    p.m_TypeGeometrie = 1;
    EXPECT_FALSE(p.LireNomsVolumesGDML());
    p.m_TypeGeometrie = 0;
    p.m_FichierGDML = dossier + "none.gdml";
    EXPECT_FALSE(p.LireNomsVolumesGDML());
}

// An element is kept or left out according to its children. "Det" holds just a detector and
// "SansEnfant" holds nothing, so both are left out. "Vide" is left out too, yet the walk still
// goes below it and finds "Interieur".
TEST(VolumesGRAS, CollecterVolumes) {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Model");
    // Adds a last child and returns a plain pointer to it; the tree keeps the component alive. The
    // material follows from the density: 2.7 gives material 1, and 0 gives material 0, the void.
    auto ajouter = [](CComposant* parent, int32_t type, const char* nom, double densite) {
        auto c = std::make_unique<CComposant>(type, 0, nom);
        CComposant* x = parent->InsererEnfant(parent->NbEnfants(), c);
        x->type = type;
        x->densite = densite;
        x->materiau = densite > 0 ? 1 : 0;
        return x;
    };
    CComposant* plein = ajouter(racine.get(), CComposant::Element, "Plein", 2.7);
    ajouter(plein, CComposant::Boite, "b", 2.7);
    CComposant* detecteurs = ajouter(racine.get(), CComposant::Element, "Det", 2.7);
    ajouter(detecteurs, CComposant::Detecteur, "d", 0);
    CComposant* vide = ajouter(racine.get(), CComposant::Element, "Vide", 0);
    ajouter(vide, CComposant::Boite, "void", 0);  // children of different densities
    CComposant* interieur = ajouter(vide, CComposant::Element, "Interieur", 1.0);
    ajouter(interieur, CComposant::Boite, "c", 1.0);
    ajouter(racine.get(), CComposant::Element, "SansEnfant", 2.7);
    CProjetGRAS p;
    // The root is put in the list by the caller. "Model" is expected once, so CollecterVolumes
    // must not add its own argument again.
    p.m_Composants.push_back(racine.get());
    p.CollecterVolumes(racine.get());
    std::vector<std::string> noms;
    for (CComposant* c : p.m_Composants) noms.push_back(c->nom);
    EXPECT_EQ(noms, (std::vector<std::string>{"Model", "Plein", "Interieur"}));
}

// GRAS started through a stand-in launcher that records its arguments.
TEST_F(GRASTest, LancementParVecteurDArguments) {
    // The blank in the folder name checks that the launcher's path reaches the system as one
    // piece.
    const std::string gras = dossier + "GRAS install/";
    ASSERT_TRUE(CreerDossiers(gras));
    const std::string trace = dossier + "args.txt";
    const std::string script = gras + "gras_rmc.sh";
    ASSERT_TRUE(EcrireLanceurTest(script, trace, "GRAS ran"));
    // A shell command line built from this name would be cut at the quotes, the blanks and the
    // semicolon. The trace must instead hold the script path and then this whole name, as one
    // argument.
    const std::string macro = dossier + "my \"macro\"; rm x.g4mac";
    ASSERT_TRUE(EcrireFichierAtomique(macro, std::string("#\n")));
    const std::string sortie = dossier + "run out.g4out";
    std::string message;
    int pid = -1;
    ASSERT_TRUE(LancerGRAS(gras, macro, sortie, &message, &pid)) << message;
    // The child process writes both the trace and the output, so it must have ended before either
    // is read.
    ProcessusAttendre(pid, 20);
    EXPECT_EQ(Lire(trace), script + "\n" + macro + "\n");
    EXPECT_EQ(Lire(sortie), "GRAS ran\n");

    // The first launcher name wins.
    const std::string premier = gras + "gras_rmc";
    // Both launchers now exist in the folder, and "gras_rmc" must be taken before "gras_rmc.sh".
    // The output file is the one of the first run, so finding exactly "first" also shows that it
    // is overwritten and not extended.
    ASSERT_TRUE(EcrireFichierAtomique(premier, std::string("#!/bin/sh\necho first\n")));
    // The script needs its execute permission to be started as a program.
    chmod(premier.c_str(), 0755);
    ASSERT_TRUE(LancerGRAS(gras, macro, sortie, &message, &pid)) << message;
    ProcessusAttendre(pid, 20);
    EXPECT_EQ(Lire(sortie), "first\n");
}

// The macro exists for the first three calls, so those refusals come from the folder: an empty
// path, a folder that does not exist, then one without a launcher.
TEST_F(GRASTest, LancementRefuse) {
    const std::string macro = dossier + "m.g4mac";
    ASSERT_TRUE(EcrireFichierAtomique(macro, std::string("#\n")));
    CreerDossiers(dossier + "vide");
    std::string message;
    EXPECT_FALSE(LancerGRAS("", macro, "", &message));
    EXPECT_EQ(message, Texte(34053));
    EXPECT_FALSE(LancerGRAS(dossier + "absent", macro, "", &message));
    EXPECT_NE(message.find(dossier + "absent"), std::string::npos);
    EXPECT_FALSE(LancerGRAS(dossier + "vide", macro, "", &message));
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the text.
    EXPECT_EQ(message.rfind(Texte(34054), 0), 0u);
    EXPECT_NE(message.find(dossier + "vide/gras_rmc.sh"), std::string::npos);
    EXPECT_FALSE(LancerGRAS(dossier + "vide", dossier + "nomacro.g4mac", "", &message));
}

// Writes a macro from one project and reads it into a fresh one, so each value found in q has
// passed through the file.
TEST_F(GRASTest, RelectureDeLaMacro) {
    CProjetGRAS p;
    Preparer(p);
    p.m_TypeSimulation = 2;
    ASSERT_TRUE(p.EcrireMacro());
    CProjetGRAS q;
    const ResumeMacroGRAS r = LireResumeMacro(q, p.CheminMacro());
    ASSERT_TRUE(r.lu);
    EXPECT_EQ(q.m_NomProjet, "Essai");
    EXPECT_EQ(q.m_TypeSimulation, 2);
    EXPECT_EQ(r.genre, Texte(81501));
    EXPECT_EQ(r.geometrie, "gdml");
    EXPECT_EQ(q.m_FichierGDML, "model.gdml");
    EXPECT_NE(r.texte.find(Texte(34055) + ": Essai\n"), std::string::npos);

    // No header: adjoint by its physics, the name from the file name.
    const std::string sans = dossier + "Autre.g4mac";
    // With no header to read, type 2 must be deduced from the physics name, which is also the one
    // the table gives for index 6. The CRLF ends must not stay attached to "g.gdml".
    ASSERT_TRUE(EcrireFichierAtomique(
        sans, std::string("/gras/physics/addPhysics rmc_em_standard\r\n/gdml/file g.gdml\r\n")));
    CProjetGRAS s;
    const ResumeMacroGRAS rs = LireResumeMacro(s, sans);
    EXPECT_EQ(s.m_NomProjet, "Autre");
    EXPECT_EQ(s.m_TypeSimulation, 2);
    EXPECT_EQ(s.m_FichierGDML, "g.gdml");

    // Binary content and a missing file change nothing.
    CProjetGRAS b;
    // A recognisable name shows whether a failed read touched the project.
    b.m_NomProjet = "garde";
    EXPECT_FALSE(LireResumeMacro(b, dossier + "absent.g4mac").lu);
    EXPECT_EQ(b.m_NomProjet, "garde");
    const std::string binaire = dossier + "bin.g4mac";
    // The length 6 is given explicitly because the literal starts with a zero byte; built from the
    // pointer alone, the string would be empty.
    ASSERT_TRUE(EcrireFichierAtomique(
        binaire, std::string("\0\x01\xff\xfe#\0", 6) + std::string(3000, 'z')));
    // A binary file still counts as read, and as it holds no project name, the name comes from the
    // file name "bin".
    EXPECT_TRUE(LireResumeMacro(b, binaire).lu);
    EXPECT_EQ(b.m_NomProjet, "bin");
}
