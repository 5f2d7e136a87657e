// The mass-budget and information commands through the real frame: the messages they show, the
// mass-budget dialog's fit, and the information dialog's ray and matrix.
#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "app/ui/CMainFrame.h"
#include "controls/tests/BoucleEvenements.h"
#include "foundation/Formatage.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model_tools/ui/CBilanDeMasseDlg.h"
#include "model_tools/ui/CInformationDlg.h"
#include "model_tools/ui/CommandesModelTools.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

class CommandesOutils : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesModelTools();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        std::string table;
        ASSERT_TRUE(LireFichier(std::string(VOSTREL_BIN_DIR) + "/MaterialTab.dat", table));
        ASSERT_TRUE(EcrireFichierAtomique(installation + "MaterialTab.dat", table));
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        CComposant* racine = document->m_pRacine;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R1");
        region = racine->InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E1");
        CComposant* el = region->InsererEnfant(0, e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "Box");
        boite = el->InsererEnfant(0, b);
        boite->DefinirBoite(100, 100, 10, 0, 1);
        boite->materiau = 1;
        boite->densite = 2.7;
        racine->MettreAJourMatrices();
        document->m_bModelePret = 1;
        frame = new CMainFrame(document.get());
        ASSERT_TRUE(frame->EstCree());
        frame->MiseEnPlaceMenu();
        frame->Show(true);
        frame->OnRafraichirArbre();
        AttendreEvenements([] { return false; }, 0.2);
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        AttendreEvenements([] { return false; }, 0.2);
        document.reset();
        EnvironnementShell::TearDown();
    }
    void Selectionner(CComposant* c) {
        ASSERT_TRUE(c->SelectionnerDansArbre());
        AttendreEvenements([] { return false; }, 0.05);
        ASSERT_EQ(frame->ComposantSelectionne(), c);
    }
    template <class D>
    static void Piloter(D* (*trouver)(), const std::function<void()>& ouvrir,
                        std::function<void(D&)> pilote) {
        struct Etat {
            bool vu = false, fini = false;
        };
        auto etat = std::make_shared<Etat>();
        wxTheApp->CallAfter([etat, trouver, pilote] {
            if (!AttendreEvenements(
                    [&] { return etat->fini || (trouver() && trouver()->IsModal()); }, 10) ||
                etat->fini)
                return;
            etat->vu = true;
            pilote(*trouver());
            if (D* d = trouver(); d && d->IsModal()) d->EndModal(wxID_CANCEL);
        });
        ouvrir();
        etat->fini = true;
        EXPECT_TRUE(etat->vu) << "the dialog did not open";
    }
    static std::string Masse(double g) {
        std::string t;
        FormaterMasse(g, t, FORMAT_EXPOSANT, 12, 5);
        return Format(Texte(34799).c_str(), t.c_str());
    }
    std::unique_ptr<COrvaneDoc> document;
    CMainFrame* frame = nullptr;
    CComposant* region = nullptr;
    CComposant* boite = nullptr;
};

TEST_F(CommandesOutils, MassCommandsShowTheirMessages) {
    frame->ExecuterCommande(32829);  // nothing selected (the root is)
    Selectionner(boite);
    frame->ExecuterCommande(32829);
    Selectionner(region);
    boite->SetModeAffichage(CComposant::AffichageCache);
    frame->ExecuterCommande(32829);  // the group: hidden or not
    frame->ExecuterCommande(32863);  // the visible model: nothing
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_GE(textes.size(), 3u);
    EXPECT_EQ(textes[textes.size() - 3], Masse(270));
    EXPECT_EQ(textes[textes.size() - 2], Masse(270));
    EXPECT_EQ(textes.back(), Masse(0));
    // A primitive without material: message 34798.
    boite->materiau = -1;
    FileReponsesTest::Vider();
    frame->ExecuterCommande(32863);
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), Texte(34798));
}

TEST_F(CommandesOutils, MassDialogFitsTheDensity) {
    Selectionner(boite);
    Piloter<CBilanDeMasseDlg>(
        DialogueBilanOuvert, [&] { frame->ExecuterCommande(33023); },
        [&](CBilanDeMasseDlg& d) {
            EXPECT_EQ(d.ChampMasse()->GetValue(), "270.00");
            d.ChampMasse()->SetValue("500");
            FileReponsesTest::Ajouter(IDYES);
            d.OnValider();
            EXPECT_FALSE(d.IsModal());
        });
    EXPECT_NEAR(boite->densite, 5.0, 1e-12);
    EXPECT_EQ(boite->materiau, document->m_pMateriaux->materiaux.back().numero);
    // Undo gives the density back.
    frame->AnnulerDerniereAction(1);
    CComposant* b = document->m_pRacine->GetEnfant(0)->GetEnfant(0)->GetEnfant(0);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->densite, 2.7, 1e-12);
}

TEST_F(CommandesOutils, InformationDialogTracesARayAndShowsTheMatrix) {
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "Det");
    CComposant* el = region->InsererEnfant(1, e);
    auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D1");
    CComposant* det = el->InsererEnfant(0, d);
    det->z = -100;
    frame->OnRafraichirArbre();
    Selectionner(det);
    Piloter<CInformationDlg>(
        DialogueInformationOuvert, [&] { frame->ExecuterCommande(32825); },
        [&](CInformationDlg& i) {
            auto* texte = static_cast<wxTextCtrl*>(i.FindWindow(2050));
            EXPECT_NE(texte->GetValue().utf8_string().find(Texte(32806)), std::string::npos);
            EXPECT_FALSE(i.FindWindow(2060)->IsEnabled());
            EXPECT_FALSE(i.FindWindow(2070)->IsEnabled());
            EXPECT_FALSE(i.FindWindow(2061)->IsShown());
            auto* mode = static_cast<wxCheckBox*>(i.FindWindow(2057));
            ASSERT_TRUE(mode->IsEnabled());
            mode->SetValue(true);
            wxCommandEvent c(wxEVT_CHECKBOX, 2057);
            mode->ProcessWindowEvent(c);
            EXPECT_TRUE(i.FindWindow(2060)->IsEnabled());
            static_cast<wxTextCtrl*>(i.FindWindow(2058))->SetValue("abc");
            EXPECT_EQ(i.theta, 0);
            static_cast<wxTextCtrl*>(i.FindWindow(2058))->SetValue("0");
            i.OnTracerRayon();  // straight up through the 10 mm of aluminium
            EXPECT_NEAR(i.epaisseurRayon, 10, 1e-6);
            EXPECT_TRUE(document->EtatVue().rayonUniqueVu);
            i.OnAfficherMatrice();
        });
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 2u);
    EXPECT_NE(textes[0].find(Format(Texte(34399).c_str(), 10.0)), std::string::npos) << textes[0];
    EXPECT_EQ(textes[1].rfind("D1\n", 0), 0u);
    EXPECT_NE(textes[1].find(Format("%20.5f\n", -100.0)), std::string::npos) << textes[1];
}

}  // namespace
