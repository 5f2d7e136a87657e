#include "model_tools/ui/CChoixMateriauDlg.h"

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CMainFrame.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Ressources.h"

namespace {
CChoixMateriauDlg* courant = nullptr;
wxString W(const std::string& s) { return wxString::FromUTF8(s); }
}  // namespace

CChoixMateriauDlg* CChoixMateriauDlg::Courant() { return courant; }

std::function<bool(wxWindow&, uint32_t&)>& CChoixMateriauDlg::ChoixCouleur() {
    static std::function<bool(wxWindow&, uint32_t&)> choix = [](wxWindow& parent, uint32_t& c) {
        wxColourData donnees;
        donnees.SetChooseFull(true);
        donnees.SetColour(wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        wxColourDialog d(&parent, &donnees);
        if (d.ShowModal() != wxID_OK) return false;
        const wxColour r = d.GetColourData().GetColour();
        c = static_cast<uint32_t>(r.Red()) | (static_cast<uint32_t>(r.Green()) << 8) |
            (static_cast<uint32_t>(r.Blue()) << 16);
        return true;
    };
    return choix;
}

CChoixMateriauDlg::CChoixMateriauDlg(CMainFrame* cadre, int modele)
    : VDialogueNonModal(cadre, modele), cadre_(cadre) {}

CChoixMateriauDlg::~CChoixMateriauDlg() {
    if (courant == this) courant = nullptr;
}

void CChoixMateriauDlg::Ouvrir(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc) return;
    cadre.Journaliser(71);
    if (RamenerFenetre(courant)) return;
    auto* d = new CChoixMateriauDlg(&cadre, ID_MODELE);
    d->document = doc;
    d->filtre = doc->m_bUnSeulMateriau != 0;
    d->numeroChoisi = doc->m_nMateriauAffiche;
    d->appliquerCouleur = false;
    d->couleur = GRIS;
    courant = d;
    if (!CreerDialogueNonModal(*d)) {
        courant = nullptr;
        delete d;
        return;
    }
    d->Show();
}

bool CChoixMateriauDlg::CreerFenetre(wxWindow* parent, int modele) {
    if (!Create(parent, modele, W(Texte(72013)), wxDefaultPosition, wxDefaultSize,
                wxDEFAULT_DIALOG_STYLE))
        return false;
    liste_ = new wxListBox(this, ID_LISTE, wxDefaultPosition, wxSize(240, 220));
    caseCouleur_ = new wxCheckBox(this, ID_APPLIQUER, W(Texte(72014)));
    boutonCouleur_ = new CBoutonCouleur(this, ID_COULEUR);
    ok_.Create(this, IDOK, Texte(65000), BS_DEFPUSHBUTTON);
    fermer_.Create(this, IDCANCEL, Texte(72019));
    ok_.ChargerBitmap(107);
    fermer_.ChargerBitmap(108);
    auto* couleurs = new wxBoxSizer(wxHORIZONTAL);
    couleurs->Add(caseCouleur_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    couleurs->Add(boutonCouleur_, 0);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutons->Add(&ok_, 0, wxRIGHT, 6);
    boutons->Add(&fermer_, 0);
    auto* haut = new wxBoxSizer(wxVERTICAL);
    haut->Add(liste_, 1, wxEXPAND | wxALL, 8);
    haut->Add(couleurs, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    haut->Add(boutons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(haut);

    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelchangeListe(); }, ID_LISTE);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAppliquerCouleur(); }, ID_APPLIQUER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCouleur(); }, ID_COULEUR);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, IDCANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // A new or opened model closes the dialog; the materials it shows follow the list.
    racine_ = document ? document->m_pRacine : nullptr;
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        e.Skip();
        if (IsBeingDeleted()) return;
        if (!document || document->m_pRacine != racine_) return OnCancel();
        SuivreMateriaux();
    });

    Remplir();
    int selection = -1;
    if (filtre)
        for (size_t i = 0; i + 1 < numeros_.size(); ++i)
            if (numeros_[i] == numeroChoisi) {
                liste_->SetSelection(static_cast<int>(i));
                selection = static_cast<int>(i);
                int32_t c = 0;
                if (document->m_pRacine && document->m_pRacine->GetCouleurMateriau(numeroChoisi, c))
                    couleur = static_cast<uint32_t>(c);
            }
    if (selection < 0) {
        liste_->SetSelection(static_cast<int>(numeros_.size()) - 1);
        caseCouleur_->Disable();
    }
    boutonCouleur_->SetCouleur(couleur);
    boutonCouleur_->Disable();
    return true;
}

std::vector<std::pair<int, std::string>> CChoixMateriauDlg::Signature() const {
    std::vector<std::pair<int, std::string>> s;
    if (document && document->m_pMateriaux)
        for (const CMateriau& m : document->m_pMateriaux->materiaux)
            s.emplace_back(m.numero, m.nom);
    return s;
}

void CChoixMateriauDlg::Remplir() {
    signature_ = Signature();
    liste_->Clear();
    numeros_.clear();
    for (const auto& [numero, nom] : signature_) {
        liste_->Append(W(nom));
        numeros_.push_back(numero);
    }
    liste_->Append(W(Texte(34540)));
    numeros_.push_back(SANS_FILTRE);
}

void CChoixMateriauDlg::SuivreMateriaux() {
    if (!liste_ || Signature() == signature_) return;
    const int i = liste_->GetSelection();
    const int numero =
        i >= 0 && i < static_cast<int>(numeros_.size()) ? numeros_[static_cast<size_t>(i)] : -1;
    Remplir();
    for (size_t k = 0; k < numeros_.size(); ++k)
        if (numeros_[k] == numero) return liste_->SetSelection(static_cast<int>(k));
    // The chosen material went: back to no filter.
    liste_->SetSelection(static_cast<int>(numeros_.size()) - 1);
    OnSelchangeListe();
}

void CChoixMateriauDlg::OnSelchangeListe() {
    const int i = liste_->GetSelection();
    const int dernier = static_cast<int>(numeros_.size()) - 1;
    if (i >= 0 && i < dernier) {
        filtre = true;
        numeroChoisi = numeros_[static_cast<size_t>(i)];
        caseCouleur_->Enable();
        int32_t c = 0;
        if (document->m_pRacine && document->m_pRacine->GetCouleurMateriau(numeroChoisi, c))
            couleur = static_cast<uint32_t>(c);
    } else {
        filtre = false;
        numeroChoisi = SANS_FILTRE;
        couleur = GRIS;
        caseCouleur_->Disable();
    }
    boutonCouleur_->SetCouleur(couleur);
    caseCouleur_->SetValue(false);
    appliquerCouleur = false;
    boutonCouleur_->Disable();
}

void CChoixMateriauDlg::OnAppliquerCouleur() {
    appliquerCouleur = !appliquerCouleur;
    caseCouleur_->SetValue(appliquerCouleur);
    boutonCouleur_->Enable(appliquerCouleur);
}

void CChoixMateriauDlg::OnCouleur() {
    uint32_t c = boutonCouleur_->GetCouleur();
    if (!ChoixCouleur()(*this, c)) return;
    couleur = c;
    boutonCouleur_->SetCouleur(c);
    Refresh();
}

void CChoixMateriauDlg::OnOK() {
    document->m_bUnSeulMateriau = filtre ? 1 : 0;
    document->m_nMateriauAffiche = numeroChoisi;
    if (appliquerCouleur && document->m_pRacine) {
        document->m_pRacine->SetCouleurMateriau(numeroChoisi, static_cast<int32_t>(couleur));
        document->SetModifiedFlag(true);
        cadre_->InvaliderAffichage();
    }
    cadre_->MettreAJourVues(3);
}

void CChoixMateriauDlg::OnCancel() {
    if (courant == this) courant = nullptr;
    Destroy();
}
