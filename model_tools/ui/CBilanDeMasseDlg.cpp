/*
 * Shows one component's mass, lets the user type another and passes that text to the CBilanDeMasse
 * member, which does the work on the model. ShowModal fills the field before the modal loop
 * starts. OK ends the loop once bilan accepts the text, while Cancel, Escape and the close box
 * share one path that undoes the changes bilan has counted.
 */
#include "model_tools/ui/CBilanDeMasseDlg.h"

#include <cmath>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/CMainFrame.h"
#include "controls/ui/BoutonsDialogue.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
CBilanDeMasseDlg* ouvert = nullptr;
}

CBilanDeMasseDlg::CBilanDeMasseDlg(COrvaneDoc* document, CComposant* composant, CMainFrame* cadre,
                                   wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(Texte(71600))), cadre_(cadre) {
    bilan.document = document;
    bilan.composant = composant;
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(Texte(71601))), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 6);
    masse_ = new wxTextCtrl(this, 7007, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    ligne->Add(masse_, 1, wxEXPAND | wxALL, 6);
    principal->Add(ligne, 0, wxEXPAND | wxALL, 6);
    principal->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(principal);
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnValider(); });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE) OnCancel();
        else if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) OnValider();
        else e.Skip();
    });
}

CBilanDeMasseDlg::~CBilanDeMasseDlg() {
    // A dialog that is no longer the registered one must leave the pointer alone.
    if (ouvert == this) ouvert = nullptr;
}

bool CBilanDeMasseDlg::OnInitDialog() {
    ChargerImagesBoutons(ok_, annuler_);
    if (!bilan.document || !bilan.composant) return false;
    double m = 0;
    // The sign is dropped for display, so -12.5 shows as "12.50"; a mass that can't be given shows
    // as "?".
    if (bilan.MasseAffichee(m)) masse_->ChangeValue(Format("%.2f", std::fabs(m)));
    else masse_->ChangeValue("?");
    return true;
}

int CBilanDeMasseDlg::ShowModal() {
    OnInitDialog();
    // The previous pointer is put back afterwards, so a dialog run from inside another one doesn't
    // erase the outer registration.
    CBilanDeMasseDlg* avant = ouvert;
    ouvert = this;
    const int r = wxDialog::ShowModal();
    ouvert = avant;
    return r;
}

void CBilanDeMasseDlg::OnValider() {
    // A refused text leaves the dialog open with what was typed still in the field.
    if (!bilan.Valider(masse_->GetValue().utf8_string())) return;
    if (cadre_) cadre_->RemplirChampsSelection();
    EndModal(wxID_OK);
}

void CBilanDeMasseDlg::OnCancel() {
    // One undo step for each counted change: with nombreChangements at 3, three actions are taken
    // back.
    if (cadre_)
        for (int i = 0; i < bilan.nombreChangements; ++i) cadre_->AnnulerDerniereAction(1);
    // With the count at zero, a second call undoes nothing more.
    bilan.nombreChangements = 0;
    if (cadre_) cadre_->RemplirChampsSelection();
    if (IsModal()) EndModal(wxID_CANCEL);
}

CBilanDeMasseDlg* DialogueBilanOuvert() { return ouvert; }
