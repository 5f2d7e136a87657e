#include "gras_gmsh/gras/ui/CGRASGenerationDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gras_gmsh/gras/CProjetGRAS.h"
#include "gras_gmsh/gras/ui/OutilsEtapesGRAS.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
CGRASGenerationDlg* courant = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
}  // namespace

CGRASGenerationDlg* CGRASGenerationDlg::Courant() { return courant; }

CGRASGenerationDlg::CGRASGenerationDlg(CProjetGRAS* projet, wxWindow* parent)
    : wxDialog(parent, IDD, T(81530), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pProjet(projet) {
    CProjetGRAS& p = *projet;
    rangees_ = {
        {4003, 4004, 3, &p.m_VerboseControleActif, &p.m_VerboseControle},
        {4005, 4006, 4, &p.m_VerboseEvenementActif, &p.m_VerboseEvenement},
        {4009, 4010, 3, &p.m_VerboseRunActif, &p.m_VerboseRun},
        {4007, 4008, 4, &p.m_VerboseTrackingActif, &p.m_VerboseTracking},
        {3984, 3982, 4, &p.m_VerboseGeometrieActif, &p.m_VerboseGeometrie},
        {3986, 3985, 4, &p.m_DescriptionGeometrieActif, &p.m_DescriptionGeometrie},
        {3987, 3989, 4, &p.m_VerbosePhysiqueActif, &p.m_VerbosePhysique},
        {3988, 0, 0, &p.m_DescriptionPhysique, nullptr},
        {3996, 3997, 4, &p.m_VerboseHistogrammesActif, &p.m_VerboseHistogrammes},
        {3995, 3994, 4, &p.m_VerboseGestionAnalysesActif, &p.m_VerboseGestionAnalyses},
        {3991, 3990, 4, &p.m_VerboseAnalysesActif, &p.m_VerboseAnalyses},
        {3993, 3992, 4, &p.m_DescriptionAnalysesActif, &p.m_DescriptionAnalyses},
        {3999, 3998, 4, &p.m_VerboseVisualisationActif, &p.m_VerboseVisualisation},
        {4001, 4000, 4, &p.m_DescriptionVisualisationActif, &p.m_DescriptionVisualisation},
        {4002, 0, 0, &p.m_ListerVolumesLogiques, nullptr},
    };
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(2, 4, 12);
    unsigned texte = 81531;
    for (Rangee& r : rangees_) {
        r.boite = new wxCheckBox(this, r.idCase, T(texte++));
        grille->Add(r.boite, 0, wxALIGN_CENTER_VERTICAL);
        if (r.idListe != 0) {
            r.liste = new wxChoice(this, r.idListe);
            for (int i = 0; i < r.niveaux; ++i) r.liste->Append(wxString::Format("%d", i));
            grille->Add(r.liste, 0);
        } else {
            grille->AddSpacer(1);
        }
    }
    principal->Add(grille, 0, wxALL, 8);
    principal->Add(new wxStaticText(this, wxID_ANY, T(81546)), 0, wxLEFT | wxRIGHT, 8);
    texteRun_ = new wxTextCtrl(this, 3983, wxEmptyString, wxDefaultPosition, wxSize(420, 120),
                               wxTE_MULTILINE);
    principal->Add(texteRun_, 1, wxEXPAND | wxALL, 8);
    principal->Add(BoutonsEtapeGRAS(this, precedent_, 3981, suivant_, 3980, annuler_), 0,
                   wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);

    for (size_t i = 0; i < rangees_.size(); ++i)
        if (rangees_[i].liste)
            rangees_[i].boite->Bind(wxEVT_CHECKBOX,
                                    [this, i](wxCommandEvent&) { OnCase(rangees_[i]); });
    suivant_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSuivant(); });
    precedent_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrecedent(); });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(2); });
}

CGRASGenerationDlg::~CGRASGenerationDlg() {
    if (courant == this) courant = nullptr;
}

namespace {
void Selectionner(wxChoice* liste, const std::string& niveau) {
    int n = -1;
    if (!LireEntier(niveau, n) || n < 0 || n >= static_cast<int>(liste->GetCount())) n = -1;
    liste->SetSelection(n < 0 ? wxNOT_FOUND : n);
}
}  // namespace

int CGRASGenerationDlg::ShowModal() {
    annuler_.ChargerBitmap(108);
    for (Rangee& r : rangees_) {
        r.boite->SetValue(*r.actif);
        if (!r.liste) continue;
        r.liste->Enable(*r.actif);
        r.liste->SetSelection(wxNOT_FOUND);
        if (*r.actif) Selectionner(r.liste, *r.niveau);
    }
    texteRun_->ChangeValue(wxString::FromUTF8(m_pProjet->m_TexteRun));
    CGRASGenerationDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

void CGRASGenerationDlg::OnCase(Rangee& r) {
    *r.actif = !*r.actif;
    r.liste->Enable(*r.actif);
    r.liste->SetSelection(wxNOT_FOUND);
    if (*r.actif) Selectionner(r.liste, *r.niveau);
}

bool CGRASGenerationDlg::Enregistrer() {
    const std::string texte = texteRun_->GetValue().utf8_string();
    if (texte.size() > CProjetGRAS::kTailleMaxBloc) {
        BoiteMessage(
            Format(Texte(81505).c_str(), static_cast<unsigned long>(CProjetGRAS::kTailleMaxBloc)),
            MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    for (Rangee& r : rangees_) {
        *r.actif = r.boite->GetValue();
        // A ticked box without a selected level keeps the stored level.
        if (r.liste && *r.actif && r.liste->GetSelection() != wxNOT_FOUND)
            *r.niveau = Format("%d", r.liste->GetSelection());
    }
    m_pProjet->m_TexteRun = texte;
    return true;
}

void CGRASGenerationDlg::OnSuivant() {
    if (Enregistrer()) EndModal(1);
}

void CGRASGenerationDlg::OnPrecedent() {
    if (Enregistrer()) EndModal(0);
}
