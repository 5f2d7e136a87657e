// The GDML export through mode 4 of the import/export dialog: its options button opens the
// GDML options dialog, whose values are stored and come back, and the export writes them.
#include <functional>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "app/ui/CMainFrame.h"
#include "controls/tests/BoucleEvenements.h"
#include "exchange/gdml/OptionsGdml.h"
#include "exchange/ui/CExportDlg.h"
#include "exchange/ui/CGdmlOptionsDlg.h"
#include "exchange/ui/CommandesExchange.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Fichiers.h"

namespace {

// Exercises the GDML options dialog from inside the export dialog, then reads the exported file
// back from disk. The suite starts wx and registers the commands once, while each test gets a new
// document and creates its own frame on it. A modal dialog blocks the call that opens it, so the
// steps that drive it are queued with CallAfter before that call and run inside the dialog's own
// event loop. Two such levels are nested here: the command opens the export dialog, whose options
// button opens the second one.
class DialogueGdml : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests("test_exchange"));
        EnregistrerCommandesExchange();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        // The frame was built on this document's raw pointer, so the document is released only
        // after the frame has been told to go.
        document.reset();
        EnvironnementShell::TearDown();
    }
    // The event is handled before ProcessWindowEvent returns, so a click that opens a modal dialog
    // does not come back until that dialog is closed.
    static void Cliquer(wxWindow* b, wxEventType type = wxEVT_BUTTON) {
        ASSERT_NE(b, nullptr);
        wxCommandEvent e(type, b->GetId());
        e.SetEventObject(b);
        // wxCheckBox::SetValue sends no event, so callers set the box first and this copies its
        // new state into the event for the handler to read.
        if (type == wxEVT_CHECKBOX) e.SetInt(static_cast<wxCheckBox*>(b)->GetValue());
        b->ProcessWindowEvent(e);
    }
    static CGdmlOptionsDlg* Options() {
        // The IsModal condition skips a dialog that exists but has not entered its loop yet, for
        // which EndModal would be too early.
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CGdmlOptionsDlg*>(w); d && d->IsModal()) return d;
        return nullptr;
    }
    // Clicks the options button of the export dialog and drives the options dialog.
    static void AvecOptions(CExportDlg& d, const std::function<void(CGdmlOptionsDlg&)>& pilote) {
        bool vu = false;
        // Queued before the click because the click blocks. The locals taken by reference are
        // still alive when the lambda runs, since this function waits in the click meanwhile.
        wxTheApp->CallAfter([&] {
            ASSERT_TRUE(AttendreEvenements([] { return Options() != nullptr; }, 10));
            vu = true;
            pilote(*Options());
            // When pilote has already closed the dialog, Options() gives null and nothing is done;
            // otherwise it is ended here so that the blocked click can return.
            if (CGdmlOptionsDlg* o = Options()) o->EndModal(2);
        });
        Cliquer(d.BoutonOptionsGdml());
        EXPECT_TRUE(vu);
    }
    std::unique_ptr<COrvaneDoc> document;
    CMainFrame* frame = nullptr;
};

TEST_F(DialogueGdml, OptionsComeBackAndTheExportWritesThem) {
    // An element with a box of a material the list writes.
    CComposant* racine = document->m_pRacine;
    // Picks the first material with a positive number and density and an element record for every
    // fraction. It stays -1 when none qualifies, which the assertion after the loop catches.
    int numero = -1;
    for (const CMateriau& m : document->m_pMateriaux->materiaux)
        if (m.numero > 0 && m.densite > 0 && !m.fractionsMassiques.empty() &&
            m.elements.size() >= m.fractionsMassiques.size()) {
            numero = m.numero;
            break;
        }
    ASSERT_GT(numero, 0);
    auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, "Box");
    CComposant* e = region->InsererEnfant(0, element);
    auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Box solid");
    CComposant* b = e->InsererEnfant(0, boite);
    b->DefinirBoite(10, 20, 30, 0, 1);
    b->materiau = numero;
    b->densite = 1.0;
    racine->InsererEnfant(racine->NbEnfants(), region);
    racine->MettreAJourMatrices();
    document->m_bModelePret = 1;
    frame = new CMainFrame(document.get());
    ASSERT_TRUE(frame->EstCree());
    frame->MiseEnPlaceMenu();
    frame->Show(true);
    // The predicate is never true, so this simply runs pending events for the whole delay.
    AttendreEvenements([] { return false; }, 0.3);

    std::string chemin;
    // ExecuterCommande below blocks in the export dialog, so everything that acts on that dialog
    // is queued first.
    wxTheApp->CallAfter([&] {
        CExportDlg* d = CExportDlg::Courant();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(AttendreEvenements([&] { return d->IsModal(); }, 10));
        ASSERT_TRUE(d->BoutonOptionsGdml()->IsShown());
        ASSERT_TRUE(d->BoutonOptionsGdml()->IsEnabled());
        AvecOptions(*d, [](CGdmlOptionsDlg& o) {
            auto* materiaux = static_cast<wxCheckBox*>(o.FindWindow(CGdmlOptionsDlg::ID_MATERIAUX));
            auto* tess = static_cast<wxCheckBox*>(o.FindWindow(CGdmlOptionsDlg::ID_TESSELLATION));
            auto* nommage = static_cast<wxCheckBox*>(o.FindWindow(CGdmlOptionsDlg::ID_NOMMAGE));
            // Nothing stored: the defaults.
            EXPECT_EQ(static_cast<wxTextCtrl*>(o.FindWindow(CGdmlOptionsDlg::ID_SETUP))->GetValue(),
                      "Setup");
            EXPECT_EQ(
                static_cast<wxTextCtrl*>(o.FindWindow(CGdmlOptionsDlg::ID_SCHEMA))->GetValue(),
                CGdmlExport::kSchemaDefaut);
            EXPECT_FALSE(materiaux->GetValue());
            EXPECT_TRUE(nommage->GetValue());
            tess->SetValue(true);
            // Ticking tessellation must force the materials box on and lock it; unticking must
            // give back the earlier unticked state.
            Cliquer(tess, wxEVT_CHECKBOX);
            EXPECT_TRUE(materiaux->GetValue());
            EXPECT_FALSE(materiaux->IsEnabled());
            tess->SetValue(false);
            Cliquer(tess, wxEVT_CHECKBOX);
            EXPECT_FALSE(materiaux->GetValue());
            EXPECT_TRUE(materiaux->IsEnabled());
            tess->SetValue(true);
            Cliquer(tess, wxEVT_CHECKBOX);
            static_cast<wxTextCtrl*>(o.FindWindow(CGdmlOptionsDlg::ID_SETUP))
                ->SetValue("My <Setup>");
            Cliquer(o.FindWindow(1));
        });
        // A second opening shows that the values outlive the first dialog. This lambda presses no
        // button, so AvecOptions ends the dialog.
        AvecOptions(*d, [](CGdmlOptionsDlg& o) {
            EXPECT_EQ(static_cast<wxTextCtrl*>(o.FindWindow(CGdmlOptionsDlg::ID_SETUP))->GetValue(),
                      "My <Setup>");
            EXPECT_TRUE(static_cast<wxCheckBox*>(o.FindWindow(CGdmlOptionsDlg::ID_TESSELLATION))
                            ->GetValue());
            EXPECT_TRUE(
                static_cast<wxCheckBox*>(o.FindWindow(CGdmlOptionsDlg::ID_MATERIAUX))->GetValue());
            EXPECT_FALSE(
                static_cast<wxCheckBox*>(o.FindWindow(CGdmlOptionsDlg::ID_MATERIAUX))->IsEnabled());
        });
        // Read before OK is pressed, while the dialog is sure to exist.
        chemin = d->Chemin();
        Cliquer(d->BoutonOK());
        EXPECT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 60));
        AttendreEvenements([] { return false; }, 0.1);
        // A dialog left open after the export would keep ExecuterCommande from returning, so it is
        // cancelled.
        if (CExportDlg::Courant() && CExportDlg::Courant()->IsModal())
            Cliquer(CExportDlg::Courant()->BoutonAnnuler());
    });
    EXPECT_TRUE(frame->ExecuterCommande(32882));
    // A separate options object reads the stored values, so the check does not depend on any
    // dialog state.
    COptionsGdml stocke;
    ASSERT_TRUE(stocke.Lire());
    EXPECT_EQ(stocke.nomSetup, "My <Setup>");
    EXPECT_TRUE(stocke.tessellation);
    EXPECT_TRUE(stocke.materiaux);
    ASSERT_FALSE(chemin.empty());
    std::string base = NomDe(chemin);
    // Drops the extension from the last dot on; the cleaned remainder names the output folder
    // after "GDML_".
    base = base.substr(0, base.rfind('.'));
    const std::string dossier =
        DossierDe(chemin) + "/GDML_" + NomFichierSur(CGdmlExport::NettoyerNom(base)) + "/";
    std::string texte;
    ASSERT_TRUE(LireFichier(dossier + NomDe(chemin), texte)) << dossier;
    // The setup name typed with angle brackets has to arrive escaped inside the attribute.
    EXPECT_NE(texte.find("<setup name=\"My &lt;Setup&gt;\" version=\"1.0\">"), std::string::npos);
    EXPECT_NE(texte.find("&materials;"), std::string::npos);
}

}  // namespace
