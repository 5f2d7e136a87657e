// The proton-charging dialog of command 32978 in the real frame: a 4 mm cube inside an aluminium
// shell, the cube checked in the drop tree, a two-column fluence file; a run writes one row per
// element in <model>_charging.dat with a current no larger than the one-way current of the field
// over the cube's surface, and leaves the model as it was. An unreadable fluence file is told; an
// element without a shape is named and has no row; Stop ends the run without a result file.
#include "controls/tests/ActionsControles.h"

#include <wx/weakref.h>

#include "controls/ui/CButtonVE.h"
#include "controls/ui/ComboTree.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "dose/ui/ArbreComposants.h"
#include "dose/ui/CProtonChargingDlg.h"
#include "dose/tests/EssaiDialogueDerive.h"
#include "sector_analysis/tests/ui/ModeleEssaiSecteurs.h"

namespace {

class DialogueChargeProtons : public EssaiDialogueDerive<CProtonChargingDlg> {
protected:
    void SetUp() override {
        EssaiDialogueDerive::SetUp();
        for (const char* f : {"Hydrogen in Aluminum", "Hydrogen in Silicon"}) {
            std::string t;
            ASSERT_TRUE(LireFichier(std::string(VOSTREL_BIN_DIR) + "/" + f, t));
            ASSERT_TRUE(Ecrire(installation + f, t));
        }
        CComposant* modele = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "Satellite");
        CComposant* rg = modele->InsererEnfant(0, region);
        for (const char* nom : {"Blindage", "Cible"}) {
            auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
            CComposant* el = rg->InsererEnfant(rg->NbEnfants(), e);
            std::unique_ptr<CComposant> f;
            if (std::string(nom) == "Blindage") {
                f = std::make_unique<CComposant>(CComposant::Sphere, 0, "Coque");
                f->dim1 = 30;
                f->epaisseur = 0.5;
            } else {
                f = std::make_unique<CComposant>(CComposant::Boite, 0, "Cube");
                f->dim1 = f->dim2 = f->dim3 = 4;
            }
            f->materiau = 1;
            f->densite = 2.7;
            el->InsererEnfant(0, f);
            el->indexEnfantPrincipal = 0;
        }
        modele->MettreAJourMatrices();
        document->m_bModelePret = 1;
        dossier = racine + "modele";
        ASSERT_TRUE(CreerDossiers(dossier));
        ASSERT_TRUE(document->EnregistrerModele(dossier + "/sat.ray"));
        document->m_parametresRayTracing.nTheta = 2;
        document->m_parametresRayTracing.nPhi = 4;
        fluence = racine + "fluence.dat";
        std::string t;
        for (double e = 0.1; e <= 100; e *= 1.5) t += Format("%g %g\n", e, 1e6 / (e * e));
        ASSERT_TRUE(Ecrire(fluence, t));
    }

    void CocherCible(CProtonChargingDlg* d) {
        Cocher(d, document->m_pRacine->GetEnfant(0)->GetEnfant(1), 1);
    }

    // Checks the component's item in the drop tree; n components are then chosen.
    void Cocher(CProtonChargingDlg* d, CComposant* c, size_t n) {
        ComboTree* a = d->Arbre();
        const wxTreeItemId e = ElementDuComposant(*a, a->GetElementSelectionne(), c);
        ASSERT_TRUE(e.IsOk());
        a->DeplierElement(e);
        a->Notifier(ComboTree::NOTIF_CASE);
        ASSERT_EQ(d->Composants().size(), n);
    }

    std::string fluence;
};

TEST_F(DialogueChargeProtons, RunWritesOneRowPerElementAndLeavesTheModelAlone) {
    const std::string avant = ArbreEssai(*document->m_pRacine);
    CProtonChargingDlg* d = Ouvrir(32978);
    ASSERT_NE(d, nullptr);
    CocherCible(d);
    Saisir(d, 6710, fluence);
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    ASSERT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 120));
    for (const std::string& t : FileReponsesTest::TextesMontres()) ADD_FAILURE() << t;
    ASSERT_EQ(d->Resultats().size(), 1u);
    EXPECT_EQ(d->Resultats()[0].nom, "Cible");
    // At most every proton entering the cube's 96 mm2 (one-way current Phi / 4) stops in it.
    double phi = 0;
    for (double e = 0.1; e * 1.5 <= 100; e *= 1.5) phi += 1e6 * (1 / e - 1 / (e * 1.5));
    EXPECT_GT(d->Resultats()[0].protonsParSeconde, 0);
    EXPECT_LT(d->Resultats()[0].protonsParSeconde, 1.05 * phi / 4 * 0.96);
    EXPECT_EQ(d->CheminResultat(), dossier + "/ray/sat_charging.dat");
    std::string texte;
    ASSERT_TRUE(LireFichier(d->CheminResultat(), texte));
    EXPECT_NE(texte.find(" 00001 |\t "), std::string::npos);
    EXPECT_NE(texte.find(" Cible"), std::string::npos);
    EXPECT_FALSE(FichierExiste(dossier + "/ray/sat_sector.dat"));
    EXPECT_EQ(ArbreEssai(*document->m_pRacine), avant);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DialogueChargeProtons, UnreadableFluenceIsToldAndNothingIsWritten) {
    CProtonChargingDlg* d = Ouvrir(32978);
    ASSERT_NE(d, nullptr);
    // Nothing checked: nothing runs.
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    CocherCible(d);
    Saisir(d, 6710, racine + "absent.dat");
    Cliquer(d, 2012);
    const std::vector<std::string> t = FileReponsesTest::TextesMontres();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), Texte(90522));
    EXPECT_FALSE(FichierExiste(dossier + "/ray/sat_charging.dat"));
}

// An element whose solid has no shape is left out of the table and named, in the message and
// in the file; the row of the element beside it stays its own.
TEST_F(DialogueChargeProtons, ElementWithoutShapeIsNamedAndHasNoRow) {
    CComposant* region = document->m_pRacine->GetEnfant(0);
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, "Vide");
    auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "SansForme");
    CComposant* vide = region->InsererEnfant(region->NbEnfants(), element);
    CComposant* solide = vide->InsererEnfant(0, cao);
    solide->materiau = 1;
    solide->densite = 2.7;
    vide->indexEnfantPrincipal = 0;
    document->m_pRacine->MettreAJourMatrices();
    const std::string avant = ArbreEssai(*document->m_pRacine);
    CProtonChargingDlg* d = Ouvrir(32978);
    ASSERT_NE(d, nullptr);
    CocherCible(d);
    Cocher(d, vide, 2);
    Saisir(d, 6710, fluence);
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    ASSERT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 120));
    ASSERT_EQ(d->Resultats().size(), 1u);
    EXPECT_EQ(d->Resultats()[0].nom, "Cible");
    EXPECT_GT(d->Resultats()[0].protonsParSeconde, 0);
    EXPECT_EQ(d->Ignores(), std::vector<std::string>{"Vide"});
    const std::vector<std::string> t = FileReponsesTest::TextesMontres();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].rfind(Texte(90525), 0), 0u);
    EXPECT_NE(t[0].find("Vide"), std::string::npos);
    std::string texte;
    ASSERT_TRUE(LireFichier(d->CheminResultat(), texte));
    EXPECT_NE(texte.find(" 00001 |"), std::string::npos);
    EXPECT_EQ(texte.find(" 00002 |"), std::string::npos);
    EXPECT_NE(texte.find("# Skipped (no shape): Vide"), std::string::npos);
    EXPECT_EQ(ArbreEssai(*document->m_pRacine), avant);
}

// Stop during the tracing: the frame is busy until the run ends, and no result file is written.
// A million directions, so that the walk outlasts the pumps before the stop on any machine.
TEST_F(DialogueChargeProtons, StopEndsTheRunWithoutAResultFile) {
    document->m_parametresRayTracing.nTheta = 1000;
    document->m_parametresRayTracing.nPhi = 1000;
    CProtonChargingDlg* d = Ouvrir(32978);
    ASSERT_NE(d, nullptr);
    CocherCible(d);
    Saisir(d, 6710, fluence);
    FileReponsesTest::Vider();
    bool occupe = false, enCours = false;
    int pompes = 0;
    d->suiviPompe = [&] {
        if (++pompes != 2) return;
        occupe = frame->EstOccupe();
        enCours = d->EnCours();
        wxTheApp->CallAfter([d] { static_cast<CButtonVE*>(d->FindWindow(2031))->Cliquer(); });
    };
    Cliquer(d, 2012);
    d->suiviPompe = nullptr;
    ASSERT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 120));
    EXPECT_TRUE(occupe);
    EXPECT_TRUE(enCours);
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_TRUE(d->Resultats().empty());
    EXPECT_FALSE(FichierExiste(dossier + "/ray/sat_charging.dat"));
    EXPECT_TRUE(d->FindWindow(2012)->IsEnabled());
}

}  // namespace
