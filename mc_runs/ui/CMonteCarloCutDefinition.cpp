/*
 * Keeps a slider and an edit in step for the production cut of each particle. An edit's change
 * goes through SurEdit to DefinirCoupure, which clamps, stores and moves the slider; a slider's
 * change rewrites the edit and so arrives by the same way. The flag occupe_ stops the events that
 * DefinirCoupure itself raises from coming back in. m_coupures and m_modeUnite must be set before
 * ShowModal, because OnInitDialog fills the controls from them.
 */
#include "mc_runs/ui/CMonteCarloCutDefinition.h"

#include <cmath>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/BoutonsDialogue.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "mc_runs/ui/OutilsDialoguesMC.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using mc_ui::T;
using mc_ui::W;

namespace {

CMonteCarloCutDefinition* courant = nullptr;

// Index i here goes with kNoms, idBasse_, idHaute_ and idUnite_, so their orders must agree. Edits
// and sliders are looked up by particle code instead.
constexpr int kParticules[4] = {11, -11, 22, 2212};  // rows in order
constexpr unsigned kNoms[4] = {82562, 82563, 82564, 82565};
constexpr int kTitreProton = 7164;

// The value of an edit's text; anything but a finite number counts as 0.
double Valeur(const wxTextCtrl* e) {
    double v = 0.0;
    if (!LireDouble(mc_ui::Texte(e), v)) v = 0.0;
    return v;
}

}  // namespace

CMonteCarloCutDefinition* CMonteCarloCutDefinition::Courant() { return courant; }

CMonteCarloCutDefinition::CMonteCarloCutDefinition(wxWindow* parent)
    : wxDialog(parent, IDD, T(82560)) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* ligneUnite = new wxBoxSizer(wxHORIZONTAL);
    ligneUnite->Add(new wxStaticText(this, wxID_ANY, T(82561)), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    unite_ = new wxChoice(this, ID_UNITE);
    unite_->Append(T(34086) + " (keV)");
    unite_->Append(T(36197) + W(" (µm)"));
    ligneUnite->Add(unite_, 1);
    principal->Add(ligneUnite, 0, wxEXPAND | wxALL, 8);

    auto* grille = new wxFlexGridSizer(6, 4, 6);
    grille->AddGrowableCol(2);
    for (int i = 0; i < 4; ++i) {
        const int p = kParticules[i];
        grille->Add(new wxStaticText(this, p == 2212 ? kTitreProton : wxID_ANY, T(kNoms[i])), 0,
                    wxALIGN_CENTER_VERTICAL);
        grille->Add(new wxStaticText(this, idBasse_[i], wxString()), 0, wxALIGN_CENTER_VERTICAL);
        grille->Add(
            new wxSlider(this, idCurseur_[p], 0, 0, 100, wxDefaultPosition, wxSize(180, -1)), 1,
            wxEXPAND);
        grille->Add(new wxStaticText(this, idHaute_[i], wxString()), 0, wxALIGN_CENTER_VERTICAL);
        grille->Add(new wxTextCtrl(this, idEdit_[p], wxString(), wxDefaultPosition, wxSize(80, -1)),
                    0);
        grille->Add(
            new wxStaticText(this, idUnite_[i], wxString(), wxDefaultPosition, wxSize(30, -1)), 0,
            wxALIGN_CENTER_VERTICAL);
        // The hidden proton row gets no handlers; its value changes through DefinirCoupure when
        // the unit is changed.
        if (p != 2212) {
            FindWindow(idEdit_[p])->Bind(wxEVT_TEXT, [this, p](wxCommandEvent&) { SurEdit(p); });
            FindWindow(idCurseur_[p])->Bind(wxEVT_SLIDER, [this, p](wxCommandEvent&) {
                SurCurseur(p);
            });
        }
    }
    principal->Add(grille, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    principal->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 8);
    ChargerImagesBoutons(m_ok, m_annuler);
    SetSizerAndFit(principal);
    unite_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChangerUnite(); });
}

wxTextCtrl* CMonteCarloCutDefinition::Edit(int particule) const {
    auto it = idEdit_.find(particule);
    return it == idEdit_.end() ? nullptr : dynamic_cast<wxTextCtrl*>(FindWindow(it->second));
}

wxSlider* CMonteCarloCutDefinition::Curseur(int particule) const {
    auto it = idCurseur_.find(particule);
    return it == idCurseur_.end() ? nullptr : dynamic_cast<wxSlider*>(FindWindow(it->second));
}

bool CMonteCarloCutDefinition::OnInitDialog() {
    initialisation_ = true;
    // Ids 7164 to 7169 are the proton row: title, lower bound, slider, upper bound, edit and unit.
    for (int id = kTitreProton; id <= 7169; ++id)
        if (wxWindow* w = FindWindow(id)) w->Hide();
    unite_->SetSelection(m_modeUnite == 1 ? 1 : 0);
    for (int p : kParticules) {
        Curseur(p)->SetRange(0, 100);
        Curseur(p)->SetValue(CurseurDepuisCoupure(m_coupures[p], m_modeUnite == 1 ? 1 : 0));
        // For the rows with handlers this also clamps the caller's value: 250 in keV is stored as
        // 100 and the edit becomes "100.00".
        Edit(p)->SetValue(W(Format("%g", m_coupures[p])));  // raises the edits' change handlers
    }
    // With initialisation_ still set, this fills the labels without putting the values back to 1.
    OnChangerUnite();
    initialisation_ = false;
    Layout();
    return true;
}

int CMonteCarloCutDefinition::ShowModal() {
    OnInitDialog();
    CMonteCarloCutDefinition* precedent = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = precedent;
    return r;
}

void CMonteCarloCutDefinition::DefinirCoupure(int particule, double valeur) {
    // Rewriting the edit below raises its change event, which leads back here and must stop.
    if (occupe_) return;
    occupe_ = true;
    wxTextCtrl* edit = Edit(particule);
    const double t = Valeur(edit);
    const int mode = m_modeUnite == 1 ? 1 : 0;
    const double v = CoupureBornee(valeur, mode);
    // Has to compare with the old stored value, so it comes before the assignment.
    if (std::fabs(m_coupures[particule] - v) > 1e-4)
        Curseur(particule)->SetValue(CurseurDepuisCoupure(v, mode));
    m_coupures[particule] = v;
    // The text is left alone when it already reads as the stored value, so typing is not
    // disturbed. In keV "50" stays as typed, while "150" becomes "100.00".
    if (std::fabs(t - v) > 1e-4 && edit) edit->SetValue(W(Format("%.2f", v)));
    occupe_ = false;
}

void CMonteCarloCutDefinition::SurEdit(int particule) {
    wxTextCtrl* edit = Edit(particule);
    // An emptied edit keeps the stored value, which lets the user clear the field and type again.
    if (edit == nullptr || edit->GetValue().empty()) return;
    DefinirCoupure(particule, Valeur(edit));
}

void CMonteCarloCutDefinition::SurCurseur(int particule) {
    const double v = CoupureDepuisCurseur(Curseur(particule)->GetValue(), m_modeUnite == 1 ? 1 : 0);
    // Stored before the edit is rewritten, so DefinirCoupure compares with the new value. It then
    // stores the value of the two-decimal text: 12.346 ends as 12.35.
    m_coupures[particule] = v;
    Edit(particule)->SetValue(W(Format("%.2f", v)));
}

void CMonteCarloCutDefinition::OnChangerUnite() {
    const int selection = unite_->GetSelection() == 1 ? 1 : 0;
    if (!initialisation_) {
        // Set before the reset because DefinirCoupure takes its bounds from m_modeUnite. A number
        // in one unit means nothing in the other, so the values return to 1.
        m_modeUnite = selection;
        for (int p : kParticules) DefinirCoupure(p, 1.0);
    }
    m_modeUnite = selection;
    const char* unite = selection == 1 ? "µm" : "keV";
    for (int i = 0; i < 4; ++i) {
        dynamic_cast<wxStaticText*>(FindWindow(idBasse_[i]))
            ->SetLabel(W(TexteBorneCoupure(1.0, selection)));
        dynamic_cast<wxStaticText*>(FindWindow(idHaute_[i]))
            ->SetLabel(W(TexteBorneCoupure(CoupureMax(selection), selection)));
        dynamic_cast<wxStaticText*>(FindWindow(idUnite_[i]))->SetLabel(W(unite));
    }
    Layout();
}
