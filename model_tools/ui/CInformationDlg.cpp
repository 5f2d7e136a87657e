#include "model_tools/ui/CInformationDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "model/CComposant.h"
#include "model_tools/InformationComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

CInformationDlg* ouvert = nullptr;
wxString Wx(const std::string& s) { return wxString::FromUTF8(s); }

// A number typed in an angle edit: its leading number in the C locale, 0 when there is none.
double Angle(const wxString& texte) {
    const std::string s = texte.utf8_string();
    char* fin = nullptr;
    const double v = TexteEnDouble(s.c_str(), &fin);
    return fin == s.c_str() ? 0.0 : v;
}

}  // namespace

CInformationDlg::CInformationDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, Wx(Texte(71650))) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    texte_ = new wxTextCtrl(this, 2050, wxEmptyString, wxDefaultPosition, wxSize(460, 300),
                            wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    principal->Add(texte_, 1, wxEXPAND | wxALL, 8);

    auto* rayon = new wxStaticBoxSizer(wxVERTICAL, this, Wx(Texte(71651)));
    rayon->GetStaticBox()->SetId(2056);
    caseRayon_ = new wxCheckBox(rayon->GetStaticBox(), 2057, Wx(Texte(71652)));
    rayon->Add(caseRayon_, 0, wxALL, 4);
    auto* angles = new wxFlexGridSizer(3, 4, 6);
    angles->Add(new wxStaticText(rayon->GetStaticBox(), 2052, Wx(Texte(71653))), 0,
                wxALIGN_CENTER_VERTICAL);
    theta_ = new wxTextCtrl(rayon->GetStaticBox(), 2058, Wx(texteTheta));
    angles->Add(theta_);
    angles->Add(new wxStaticText(rayon->GetStaticBox(), 2054, "°"), 0, wxALIGN_CENTER_VERTICAL);
    angles->Add(new wxStaticText(rayon->GetStaticBox(), 2053, Wx(Texte(71654))), 0,
                wxALIGN_CENTER_VERTICAL);
    phi_ = new wxTextCtrl(rayon->GetStaticBox(), 2059, Wx(textePhi));
    angles->Add(phi_);
    angles->Add(new wxStaticText(rayon->GetStaticBox(), 2055, "°"), 0, wxALIGN_CENTER_VERTICAL);
    rayon->Add(angles, 0, wxALL, 4);
    rayon->Add(new wxButton(rayon->GetStaticBox(), 2060, Wx(Texte(71655))), 0, wxALL, 4);
    principal->Add(rayon, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutons->Add(new wxButton(this, 2070, Wx(Texte(71656))), 0, wxALL, 4);
    boutons->Add(new wxButton(this, 2071, Wx(Texte(71657))), 0, wxALL, 4);
    boutons->AddStretchSpacer();
    boutons->Add(new wxButton(this, wxID_OK, Wx(Texte(65000))), 0, wxALL, 4);
    principal->Add(boutons, 0, wxEXPAND | wxALL, 4);
    for (int id : {2051, 2061, 2062, 2072}) principal->Add(new wxStaticText(this, id, " "), 0);
    SetSizerAndFit(principal);

    caseRayon_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnModeRayon(); });
    theta_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangementTheta(); });
    phi_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangementPhi(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnTracerRayon(); }, 2060);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreerDetecteur(); }, 2070);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAfficherMatrice(); }, 2071);
}

CInformationDlg::~CInformationDlg() {
    if (ouvert == this) ouvert = nullptr;
}

void CInformationDlg::RemplirInformations(CComposant* noeud) {
    if (!document) return;
    const CInformationsComposant i = ::RemplirInformations(*document, noeud);
    information = i.texte;
    matrice = i.matrice;
    position = i.position;
    if (texte_) texte_->ChangeValue(Wx(information));
}

void CInformationDlg::InitialiserControles() {
    texte_->ChangeValue(Wx(information));
    for (int id : {2056, 2057, 2058, 2059, 2054, 2055, 2052, 2053, 2060})
        if (wxWindow* w = Controle(id)) w->Enable(false);
    if (type == CComposant::Detecteur) {
        Controle(2056)->Enable(true);
        Controle(2057)->Enable(true);
    }
    Controle(2070)->Enable(type < CComposant::Detecteur);
    theta = phi = 0;
    modeRayon = 0;
    caseRayon_->SetValue(false);
    for (int id : {2051, 2062, 2061, 2072})
        if (wxWindow* w = Controle(id)) {
            w->Enable(false);
            w->SetLabel(" ");
            w->Hide();
        }
}

int CInformationDlg::ShowModal() {
    InitialiserControles();
    CInformationDlg* avant = ouvert;
    ouvert = this;
    const int r = wxDialog::ShowModal();
    ouvert = avant;
    return r;
}

void CInformationDlg::OnModeRayon() {
    modeRayon = !modeRayon;
    for (int id : {2058, 2059, 2054, 2055, 2052, 2053, 2060})
        if (wxWindow* w = Controle(id)) w->Enable(modeRayon != 0);
}

void CInformationDlg::OnChangementTheta() { theta = Angle(theta_->GetValue()); }
void CInformationDlg::OnChangementPhi() { phi = Angle(phi_->GetValue()); }

void CInformationDlg::OnTracerRayon() {
    if (!document || !composant || type != CComposant::Detecteur) return;
    const CRayonTrace r = TracerRayon(*document, composant, position, theta, phi);
    finRayon = r.fin;
    epaisseurRayon = r.epaisseur;
    if (cadre) cadre->MettreAJourVues(3);
    TexteStatut(Format("%f %s\n", r.epaisseur, Texte(34203).c_str()));
    BoiteMessage(TexteRayon(r, theta, phi), MB_OK);
}

void CInformationDlg::OnCreerDetecteur() {
    if (!cadre || !composant || composant->EstGroupe() || composant->EstDetecteur()) return;
    const std::string nom = NomDetecteurSurSolide(*composant);
    cadre->ExecuterCommande(32912);  // the frame puts a detector at the centre and selects it
    CComposant* d = cadre->ComposantSelectionne();
    if (!d || !d->EstDetecteur()) return;
    d->nom = nom;
    cadre->OnRafraichirArbre();
    d->SelectionnerDansArbre();
    composant = d;
    type = d->type;
    RemplirInformations(d);
    InitialiserControles();
}

void CInformationDlg::OnAfficherMatrice() {
    if (!composant) return;
    BoiteMessage(TexteMatrice(composant->nom, matrice), MB_OK, 0, Texte(4));
}

CInformationDlg* DialogueInformationOuvert() { return ouvert; }
