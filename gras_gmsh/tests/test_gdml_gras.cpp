// The macro's volume names against the GDML file exported with it, read by an independent
// XML tool (xmllint): every name the macro writes is a physical volume of that file.
#include <algorithm>
#include <memory>
#include <sstream>

#include "OutilsGRAS.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "platform/Processus.h"
#include "platform/Texte.h"

namespace {

struct ModeleGRAS {
    std::unique_ptr<CComposant> racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Model");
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
    if (!FichierExiste("/usr/bin/xmllint")) FAIL() << "xmllint is not installed (package libxml2-utils, scripts/install-deps.sh)";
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
        ASSERT_TRUE(p.EcrireMacro()) << (FileReponsesTest::TextesMontres().empty() ? "" : FileReponsesTest::TextesMontres().back());
        ASSERT_EQ(p.CheminFichierGDML(), dossier + "projet/model.gdml");
        ASSERT_TRUE(FichierExiste(dossier + "projet/model.gdml"));
        ASSERT_TRUE(FichierExiste(dossier + "projet/model_materials.xml"));
        // The volume names read back from the written file: every logical volume, world included.
        ASSERT_TRUE(p.LireNomsVolumesGDML());
        EXPECT_EQ(p.m_NomsVolumes, (std::vector<std::string>{"Box_A__vol", "Box_A__N5__vol", "Shieldd2__vol", "Model"}));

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
            if (c.find("/addVolumeInterface") != std::string::npos) noms.push_back(m1), noms.push_back(m2);
            else if (c.find("/addVolume") != std::string::npos) noms.push_back(m1);
        }
        ASSERT_EQ(noms.size(), simulation == 1 ? 5u : 6u);
        const std::string sortie = dossier + "xmllint.txt";
        EXPECT_EQ(Sortie({"/usr/bin/xmllint", "--noout", "--noent", "--nonet", p.CheminFichierGDML()}, sortie), "");
        EXPECT_EQ(Sortie({"/usr/bin/xmllint", "--noout", "--nonet", dossier + "projet/model_materials.xml"}, sortie), "");
        for (const std::string& nom : noms) {
            EXPECT_FALSE(nom.empty());
            // Geant4 commands name physical volumes: a placement, or the world of the setup.
            const std::string xpath = "count(//*[local-name()='physvol'][@name='" + nom + "'] | //*[local-name()='world'][@ref='" +
                                      nom + "'])";
            EXPECT_EQ(TexteSupprimerEspaces(Sortie({"/usr/bin/xmllint", "--noent", "--nonet", "--xpath", xpath, p.CheminFichierGDML()}, sortie)), "1")
                << nom;
        }
    }
}
