#include "model_tools/ui/CRechercheDlg.h"

#include "controls/ui/DialogueNonModal.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/BoutonsDialogue.h"
#include "controls/ui/DialogueNonModal.h"
#include "model/CComposant.h"
#include "model/NomsComposants.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {
CRechercheDlg* ouvert = nullptr;

wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
}  // namespace

CRechercheDlg* DialogueRechercheOuvert() { return ouvert; }

CRechercheDlg::CRechercheDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(cadre, wxID_ANY, T(80500)), cadre_(cadre), document_(document) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, T(80501)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    texte_ = new wxTextCtrl(this, 2085,
                            wxString::FromUTF8(document ? document->m_strDerniereRecherche : ""),
                            wxDefaultPosition, wxSize(220, -1));
    ligne->Add(texte_, 1, wxEXPAND | wxALL, 4);
    principal->Add(ligne, 0, wxEXPAND | wxALL, 4);
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    casse_ = new wxCheckBox(this, 2086, T(80502));
    options->Add(casse_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    auto* suivant = new wxButton(this, 2087, T(80503));
    options->Add(suivant, 0, wxALL, 4);
    principal->Add(options, 0, wxEXPAND | wxALL, 4);
    principal->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);
    ChargerImagesBoutons(ok_, annuler_);
    if (document_) courant_ = document_->m_pRacine;

    texte_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (document_ && ouvert == this)
            document_->m_strDerniereRecherche = texte_->GetValue().utf8_string();
    });
    casse_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { respecterCasse = casse_->GetValue(); });
    suivant->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSuivant(); });
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE) OnCancel();
        else if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) OnOK();
        else e.Skip();
    });
    texte_->SelectAll();
    ouvert = this;
}

CRechercheDlg::~CRechercheDlg() {
    if (ouvert == this) ouvert = nullptr;
}

bool CRechercheDlg::Rechercher(CComposant* noeud, const std::string& texte) {
    CComposant* c = RechercherComposant(noeud, texte, respecterCasse);
    if (!c) return false;
    c->SelectionnerDansArbre();
    courant_ = c;
    return true;
}

void CRechercheDlg::Echec() {
    BoiteMessage(Texte(34408), MB_OK, MB_ICONINFORMATION);
    courant_ = document_ ? document_->m_pRacine : nullptr;
}

void CRechercheDlg::OnOK() {
    if (!document_ || !document_->m_pRacine) return;
    if (!Rechercher(document_->m_pRacine, texte_->GetValue().utf8_string())) Echec();
}

void CRechercheDlg::OnSuivant() {
    if (!document_ || !document_->m_pRacine) return;
    CComposant* c = RechercherSuivant(document_->m_pRacine, courant_,
                                      texte_->GetValue().utf8_string(), respecterCasse);
    if (!c) {
        Echec();
        return;
    }
    c->SelectionnerDansArbre();
    courant_ = c;
}

void CRechercheDlg::OnCancel() {
    if (ouvert == this) ouvert = nullptr;
    Hide();
    Destroy();
}

void OuvrirRecherche(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc) return;
    cadre.Journaliser(87);
    if (RamenerFenetre(ouvert)) return;
    if (!doc->m_pRacine) return;
    (new CRechercheDlg(&cadre, doc))->Show();
}
