#include "model_tools/ui/CClipPlaneDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "platform/Texte.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {
CClipPlaneDlg* ouvert = nullptr;

wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }

// The axis of each radio button (Z, X, Y), its name and its index in a point.
constexpr unsigned nomsAxes[3] = {34211, 34209, 34210};
constexpr int indicesAxes[3] = {2, 0, 1};

double Composante(const CDPoint& p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }

// World boxes of the visible model; an empty model gets the empty box (1e30, -1e30).
void CalculerBoitesVisibles(CComposant& racine) {
    racine.MettreAJourMatrices();
    CBoitesEnglobantes boites;
    boites.racine = &racine;
    if (!boites.CalculerBoiteVisible(CMatrice(), &racine)) {
        racine.boiteMin = CDPoint(1e30, 1e30, 1e30);
        racine.boiteMax = CDPoint(-1e30, -1e30, -1e30);
    }
}
}  // namespace

CClipPlaneDlg* DialogueClipOuvert() { return ouvert; }

CClipPlaneDlg::CClipPlaneDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(cadre, wxID_ANY, T(80507)), cadre_(cadre), document_(document) {
    SetExtraStyle(GetExtraStyle() | wxWS_EX_CONTEXTHELP);
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* axes = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 3; ++i) {
        auto* r = new wxRadioButton(this, 2918 + i, T(nomsAxes[i]), wxDefaultPosition,
                                    wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        r->SetValue(i == 0);
        r->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { ChoisirAxe(i); });
        axes->Add(r, 0, wxALL, 4);
    }
    principal->Add(axes, 0, wxALL, 4);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    moins_ = new wxStaticText(this, 2923, "- " + T(34211));
    plus_ = new wxStaticText(this, 2922, "+ " + T(34211));
    curseur_ = new wxSlider(this, 2921, 5000, 0, 10000, wxDefaultPosition, wxSize(260, -1));
    ligne->Add(plus_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    ligne->Add(curseur_, 1, wxEXPAND | wxALL, 4);
    ligne->Add(moins_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    principal->Add(ligne, 0, wxEXPAND | wxALL, 4);
    valeur_ = new wxStaticText(this, 2927, "0.0000");
    wxFont gras = valeur_->GetFont();
    gras.SetWeight(wxFONTWEIGHT_BOLD);
    valeur_->SetFont(gras);
    principal->Add(valeur_, 0, wxALIGN_CENTER | wxALL, 4);
    auto* cases = new wxBoxSizer(wxHORIZONTAL);
    inverse_ = new wxCheckBox(this, 2925, T(80508));
    montre_ = new wxCheckBox(this, 2926, T(80509));
    inverse_->SetValue(true);
    montre_->SetValue(true);
    cases->Add(inverse_, 0, wxALL, 4);
    cases->Add(montre_, 0, wxALL, 4);
    principal->Add(cases, 0, wxALL, 4);
    auto* fermer = new wxButton(this, wxID_CANCEL, T(80510));
    principal->Add(fermer, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);

    curseur_->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnPositionChangee(); });
    inverse_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { InverserCote(); });
    montre_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { BasculerAffichage(); });
    fermer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFermer(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnFermer(); });
    // Enter or Escape in another control than the button does nothing.
    // F1 or the window's help: the help page at the dialog's topic.
    Bind(wxEVT_HELP, [this](wxHelpEvent&) { OnAide(); });
    Bind(wxEVT_CHAR_HOOK, [this, fermer](wxKeyEvent& e) {
        const int k = e.GetKeyCode();
        if (k == WXK_F1) {
            OnAide();
            return;
        }
        if (k == WXK_ESCAPE || k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
            if (FindFocus() == fermer) OnFermer();
            return;
        }
        e.Skip();
    });

    if (document_) {
        document_->m_dPlanCoupe[0] = 0;
        document_->m_dPlanCoupe[1] = 0;
        document_->m_dPlanCoupe[2] = -1;
        document_->m_bPlanCoupe = 1;
        document_->m_bPlanCoupeVu = true;
    }
    ReprendreBornes();
    ouvert = this;
}

CClipPlaneDlg::~CClipPlaneDlg() {
    if (ouvert == this) ouvert = nullptr;
}

void CClipPlaneDlg::ReprendreBornes() {
    borneMin = 1e30;
    borneMax = -1e30;
    CComposant* racine = document_ ? document_->m_pRacine : nullptr;
    if (racine) CalculerBoitesVisibles(*racine);
    if (racine && racine->boiteMin.x <= racine->boiteMax.x) {
        borneMin = Composante(racine->boiteMin, indicesAxes[axe]);
        borneMax = Composante(racine->boiteMax, indicesAxes[axe]);
    }
    MettreAJourPlan();
    Redessiner();
}

void CClipPlaneDlg::ChoisirAxe(int a) {
    axe = a;
    if (document_)
        for (int i = 0; i < 3; ++i)
            document_->m_dPlanCoupe[i] = i == indicesAxes[axe] ? cote : 0 * cote;
    plus_->SetLabel("+ " + T(nomsAxes[axe]));
    moins_->SetLabel("- " + T(nomsAxes[axe]));
    ReprendreBornes();
}

void CClipPlaneDlg::InverserCote() {
    cote = -cote;
    if (document_)
        for (int i = 0; i < 3; ++i) document_->m_dPlanCoupe[i] = -document_->m_dPlanCoupe[i];
    MettreAJourPlan();
    Redessiner();
}

void CClipPlaneDlg::BasculerAffichage() {
    if (document_) document_->m_bPlanCoupeVu = !document_->m_bPlanCoupeVu;
    Redessiner();
}

void CClipPlaneDlg::OnPositionChangee() {
    if (curseur_->GetValue() == position) return;
    position = curseur_->GetValue();
    MettreAJourPlan();
    Redessiner();
}

void CClipPlaneDlg::MettreAJourPlan() {
    coordonnee_ = borneMax - (position / 10000.0) * (borneMax - borneMin);
    const bool vide = borneMin >= 1e19 && borneMax <= 1e-19;
    if (vide) coordonnee_ = 0;
    if (document_) document_->m_dPlanCoupe[3] = -cote * coordonnee_;
    valeur_->SetLabel(vide ? wxString("0.0000") : wxString(Format("%6.4f", coordonnee_)));
}

void CClipPlaneDlg::Redessiner() {
    if (cadre_) cadre_->MettreAJourVues(3);
}

void CClipPlaneDlg::OnFermer() {
    if (ouvert == this) ouvert = nullptr;
    if (document_) {
        document_->m_bPlanCoupe = 0;
        document_->m_bPlanCoupeVu = false;
    }
    Redessiner();
    Hide();
    Destroy();
}

void OuvrirClipPlane(CMainFrame& cadre) {
    if (ouvert) {
        ouvert->Iconize(false);
        ouvert->Raise();
        return;
    }
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc || !doc->m_pRacine) return;
    cadre.Journaliser(106);
    (new CClipPlaneDlg(&cadre, doc))->Show();
}

void CClipPlaneDlg::OnAide() {
    if (cadre_) cadre_->AideContexte(202);
}
