// The ion-transport dialog of command 32979 in the real frame: a target box inside an aluminium
// shell, the volume and component chosen in the drop trees, a hydrogen flux file, the critical
// charge; a run writes the face flux files and their list in SEE_MC and the Geant4 project with
// its build description, and leaves the model and the detectors as they were. Bad input (flux
// file unreadable, charge typed as text or negative, nothing checked) changes nothing.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/ActionsControles.h"
#include "controls/tests/BoucleEvenements.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/ComboTree.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "dose/ui/ArbreComposants.h"
#include "dose/ui/CIonTransportDlg.h"
#include "sector_analysis/ui/CommandesSecteurs.h"
#include "dose/tests/EssaiDialogueDerive.h"
#include "sector_analysis/tests/ui/ModeleEssaiSecteurs.h"

namespace {

class DialogueTransportIons : public EssaiDialogueDerive<CIonTransportDlg> {
protected:
    void SetUp() override {
        EssaiDialogueDerive::SetUp();
        std::string table;
        ASSERT_TRUE(LireFichier(std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/SRIM/tabeltA.dat", table));
        ASSERT_TRUE(Ecrire(installation + "Bdd_nuc/SRIM/tabeltA.dat", table));
        Modele();
    }

    // An aluminium shell (radius 30, wall 2) around a 4 mm aluminium cube "Cible", a detector.
    void Modele() {
        CComposant* modele = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "Satellite");
        CComposant* rg = modele->InsererEnfant(0, region);
        const auto element = [&](const char* nom, std::unique_ptr<CComposant> forme) {
            auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
            CComposant* el = rg->InsererEnfant(rg->NbEnfants(), e);
            forme->materiau = 1;
            forme->densite = 2.7;
            el->InsererEnfant(0, forme);
            el->indexEnfantPrincipal = 0;
            return el;
        };
        auto s = std::make_unique<CComposant>(CComposant::Sphere, 0, "Coque");
        s->dim1 = 30;
        s->epaisseur = 2;
        element("Blindage", std::move(s));
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Cube");
        b->dim1 = b->dim2 = b->dim3 = 4;
        element("Cible", std::move(b));
        auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D1");
        d->x = 10;
        modele->InsererEnfant(1, d);
        modele->MettreAJourMatrices();
        document->m_bModelePret = 1;
        // A backslash in the folder's name shows how the list path reaches the generated source.
        dossier = racine + "mod\\ele";
        ASSERT_TRUE(CreerDossiers(dossier));
        ASSERT_TRUE(document->EnregistrerModele(dossier + "/sat.ray"));
        ParametresRayTracing& p = document->m_parametresRayTracing;
        p.nTheta = 2;
        p.nPhi = 4;
        flux = racine + "protons.dat";
        std::string t = "Energy Flux\n";
        for (double e = 0.1; e <= 1000; e *= 2) t += Format("%g %g\n", e, 1e4 / (e * e));
        ASSERT_TRUE(Ecrire(flux, t));
    }

    CIonTransportDlg* Dialogue() { return Ouvrir(32979); }

    // A click on the item's check box: the combo names the item and tells the dialog, which
    // toggles it.
    static void Basculer(ComboTree* arbre, const wxTreeItemId& e) {
        arbre->DeplierElement(e);
        ASSERT_TRUE(arbre->GetElementClique() == e);
        arbre->Notifier(ComboTree::NOTIF_CASE);
    }
    static void Cocher(ComboTree* arbre, const CComposant* c, const wxTreeItemId& debut) {
        const wxTreeItemId e = ElementDuComposant(*arbre, debut, c);
        ASSERT_TRUE(e.IsOk()) << c->nom;
        Basculer(arbre, e);
        EXPECT_EQ(arbre->GetCoche(e), 2) << c->nom;
    }
    CComposant* Composant(const char* nom) {
        CComposant* rg = document->m_pRacine->GetEnfant(0);
        for (int i = 0; i < rg->NbEnfants(); ++i)
            if (rg->GetEnfant(i)->nom == nom) return rg->GetEnfant(i);
        return nullptr;
    }
    void Choisir(CIonTransportDlg* d) {
        ComboTree* v = d->ArbreVolume();
        // Only the target is the volume: the root's check comes off.
        const wxTreeItemId r = v->GetPremierCoche();
        ASSERT_TRUE(r.IsOk());
        Basculer(v, r);
        EXPECT_FALSE(v->GetPremierCoche().IsOk());
        EXPECT_TRUE(d->Volumes().empty());
        Cocher(v, Composant("Cible"), r);
        ASSERT_EQ(d->Volumes().size(), 1u);
        EXPECT_EQ(d->Volumes()[0], Composant("Cible"));
        ComboTree* c = d->ArbreComposants();
        // Its tree starts at the volume.
        Cocher(c, Composant("Cible"), c->GetElementSelectionne());
        ASSERT_EQ(d->Composants().size(), 1u);
    }

    std::string flux;
};

TEST_F(DialogueTransportIons, RunWritesTheFaceFilesAndTheProjectAndLeavesTheModelAlone) {
    const std::string avant = ArbreEssai(*document->m_pRacine);
    CIonTransportDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Choisir(d);
    Saisir(d, 6720, flux);
    Saisir(d, 6724, "1.0");
    d->OnChangeChargeCritique();
    EXPECT_DOUBLE_EQ(d->ChargeCritique(), 1e-12);
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    ASSERT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 120));
    for (const std::string& t : FileReponsesTest::TextesMontres()) ADD_FAILURE() << t;

    // 12 triangles x 8 directions counted; the files are those leaving through their face.
    EXPECT_EQ(d->CompteurDirections(), 96);
    EXPECT_EQ(d->CheminListe(), dossier + "/SEE_MC/sat_fileName.dat");
    ASSERT_FALSE(d->FichiersEcrits().empty());
    std::string liste;
    ASSERT_TRUE(LireFichier(d->CheminListe(), liste));
    std::string attendu;
    for (const std::string& f : d->FichiersEcrits()) {
        EXPECT_TRUE(FichierExiste(f)) << f;
        attendu += f + "\n";
    }
    EXPECT_EQ(liste, attendu);
    EXPECT_EQ(d->FichiersEcrits().front().rfind(dossier + "/SEE_MC/sat_VS1_Det1_Dir", 0), 0u);
    // Behind 2 mm of aluminium the protons keep a spectrum.
    std::string premier;
    ASSERT_TRUE(LireFichier(d->FichiersEcrits().front(), premier));
    EXPECT_NE(premier.find("\t# Z = 1\n"), std::string::npos);
    EXPECT_EQ(premier.find("\t# Z = 2\n"), std::string::npos);

    // The Geant4 project with its build description.
    EXPECT_EQ(d->DossierProjet(), dossier + "/Geant4");
    std::string cmake;
    ASSERT_TRUE(LireFichier(dossier + "/Geant4/CMakeLists.txt", cmake));
    EXPECT_NE(cmake.find("project(sat_proj)"), std::string::npos);
    // The list path stands in the main program as one C++ literal: each backslash doubled, once.
    std::string litteral;
    for (char c : d->CheminListe()) litteral += c == '\\' ? std::string("\\\\") : std::string(1, c);
    bool trouve = false;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dossier + "/Geant4")) {
        std::string texte;
        if (!e.is_regular_file() || !LireFichier(e.path().string(), texte)) continue;
        if (texte.find("Fichier liste(") == std::string::npos) continue;
        trouve = true;
        EXPECT_NE(texte.find("Fichier liste(\"" + litteral + "\")"), std::string::npos) << e.path();
    }
    EXPECT_TRUE(trouve);

    EXPECT_EQ(ArbreEssai(*document->m_pRacine), avant);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DialogueTransportIons, StopEndsTheRunAndLeavesNoList) {
    document->m_parametresRayTracing.nTheta = 40;
    document->m_parametresRayTracing.nPhi = 80;
    CIonTransportDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Choisir(d);
    Saisir(d, 6720, flux);
    Saisir(d, 6724, "1");
    FileReponsesTest::Vider();
    bool occupe = false;
    wxTheApp->CallAfter([&] {
        AttendreEvenements([] { return false; }, 0.5);
        occupe = frame->EstOccupe();
        Cliquer(d, 2031);
    });
    Cliquer(d, 2012);
    EXPECT_TRUE(occupe);
    EXPECT_FALSE(d->EnCours());
    EXPECT_FALSE(frame->EstOccupe());
    std::string liste = "x";
    ASSERT_TRUE(LireFichier(dossier + "/SEE_MC/sat_fileName.dat", liste));
    EXPECT_EQ(liste, "");
    EXPECT_FALSE(FichierExiste(dossier + "/Geant4/CMakeLists.txt"));
}

TEST_F(DialogueTransportIons, BadInputChangesNothing) {
    CIonTransportDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // The charge keeps its value when text or a negative number is typed.
    Saisir(d, 6724, "2.5");
    d->OnChangeChargeCritique();
    for (const char* t : {"abc", "-1", "", "3 pC"}) {
        Saisir(d, 6724, t);
        d->OnChangeChargeCritique();
        EXPECT_DOUBLE_EQ(d->ChargeCritique(), 2.5e-12) << t;
        EXPECT_EQ(TexteDe(d, 6724), "2.50e+000") << t;
    }
    // Nothing checked among the components: the run does nothing.
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_FALSE(DossierExiste(dossier + "/SEE_MC"));
    // An unreadable flux file is told and nothing is written.
    Choisir(d);
    Saisir(d, 6720, racine + "absent.dat");
    Cliquer(d, 2012);
    const std::vector<std::string> t = FileReponsesTest::TextesMontres();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), Texte(90515));
    EXPECT_FALSE(DossierExiste(dossier + "/SEE_MC"));
    EXPECT_EQ(document->m_fichierFluxIons, racine + "absent.dat");
}

}  // namespace
