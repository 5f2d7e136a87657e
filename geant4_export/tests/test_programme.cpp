// The whole generated project without scoring histograms, explicit and GDML geometry: every
// source compiled against the stand-in toolkit and linked into one program. The explicit one
// runs in batch mode and applies its commands in order through the recording user-interface
// manager; a missing user-interface manager ends it with its message and status 1.
#include <cstdlib>
#include <sstream>

#include "geant4_export/tests/OutilsGeant4.h"

namespace {

class ProgrammeTest : public Geant4Test {
protected:
    // Writes the project and links it; the program's path ("" on failure).
    std::string Construire(bool gdml) {
        CComposant* e = modele_.Element("Element 1");
        ModeleTest::Enfant(e, CComposant::Boite, "Box", true)->DefinirBoite(10, 20, 30, 0, 1);
        CGeant4 g;
        const std::string nom = gdml ? "gdml" : "explicite";
        Preparer(g, modele_, nom);
        g.utilisationGDML = gdml;
        g.volumeSensible = e->GetEnfant(0);
        g.nomVolumeSensible = "Element1__vol";
        g.nomParticule = "proton";
        g.energieIncidente = 100;
        g.nombreTirs = 250;
        g.scenario = "hadron-em-ln";
        g.typePosition = "Point";
        EXPECT_TRUE(g.EcrireProjet().empty());
        const std::string p = g.dossierProjet;
        std::vector<std::string> sources = {p + "/Essai.cc"};
        for (const std::string& f : ListerDossier(p + "/src")) sources.push_back(p + "/src/" + f);
        const std::vector<std::string> a = CommandeConstruction(
            p, sources, {"-Wall", "-Wno-unused-variable", "-Wno-unused-but-set-variable"},
            p + "/programme");
        const std::string journal = dossier + nom + "-cc.txt";
        const ResultatProcessus r = ProcessusExecuter(a, p, -1, journal);
        EXPECT_TRUE(r.Reussi()) << Lire(journal);
        EXPECT_EQ(Lire(journal), "");
        return r.Reussi() ? p + "/programme" : std::string();
    }

    std::vector<std::string> Commandes(const std::string& sortie) {
        std::vector<std::string> c;
        std::istringstream in(sortie);
        std::string l;
        while (std::getline(in, l))
            if (l.rfind("UI ", 0) == 0) c.push_back(l.substr(3));
        return c;
    }

    ModeleTest modele_;
};

}  // namespace

TEST_F(ProgrammeTest, BatchModeAppliesTheCommandsInOrderAndRunsTheTrackingMacro) {
    for (const bool gdml : {false, true}) {
        SCOPED_TRACE(gdml ? "GDML" : "explicit");
        const std::string programme = Construire(gdml);
        if (programme.empty()) return;
        // The stand-in GDML reader holds no world: that program is only linked.
        if (gdml) continue;
        const std::string sortie = dossier + "sortie.txt";
        ::unsetenv("G4STAND_SANS_UI");
        const ResultatProcessus r = ProcessusExecuter({programme}, dossier, 60, sortie);
        ASSERT_TRUE(r.termine) << Lire(sortie);
        EXPECT_EQ(r.code, 0) << Lire(sortie);
        const std::vector<std::string> attendu = {"/run/verbose 0",
                                                  "/event/verbose 0",
                                                  "/geom/update",
                                                  "/phys/cuts/global/gamma 1.E-6 m",
                                                  "/phys/cuts/global/electron 2.E-6 m",
                                                  "/phys/cuts/global/positron 10.E-6 m",
                                                  "/phys/scenario hadron-em-ln",
                                                  "/tracking/verbose 1",
                                                  "/control/execute EssaiTrack.mac"};
        EXPECT_EQ(Commandes(Lire(sortie)), attendu) << Lire(sortie);
        // The scenario reached the generated physics list through its messenger.
        EXPECT_NE(Lire(sortie).find("PhysicsList::SetScenario"), std::string::npos);
        EXPECT_NE(Lire(sortie).find("Run Total Duration : "), std::string::npos);

        // Without a user-interface manager: the message and status 1.
        ::setenv("G4STAND_SANS_UI", "1", 1);
        const ResultatProcessus s = ProcessusExecuter({programme}, dossier, 60, sortie);
        ::unsetenv("G4STAND_SANS_UI");
        ASSERT_TRUE(s.termine);
        EXPECT_EQ(s.code, 1);
        EXPECT_NE(Lire(sortie).find("G4UImanager::GetUIpointer() error"), std::string::npos);
        EXPECT_TRUE(Commandes(Lire(sortie)).empty());
    }
}
