/*
 * Builds the modal dialog that edits a study's parameters directly on the study it is given by
 * reference. The constructor lists the screens in row order, and that order links a list row to
 * the screen the edits act on. Selecting a row copies its values into five edits; applying
 * validates those edits, writes them into the chosen screens and rebuilds the list. The two source
 * values take another path: they are read and stored only when OK is pressed.
 */
#include "analyses/ui/CRadioProtParamDlg.h"
#include "controls/ui/LargeurTexte.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analyses/radioprotection/CCalculRadioProtection.h"
#include "analyses/radioprotection/EtatRadioProtDlg.h"
#include "analyses/radioprotection/TextesRadioProt.h"
#include "controls/ui/BoutonsDialogue.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Set by the constructor and cleared by the destructor, so it is non-null only while a dialog
// object exists.
CRadioProtParamDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// Index 0 to 4 means the same field here, in Champ and in editions_, and list column index + 1
// shows it. The identifiers do not follow each other (3441, then 3445), so they are looked up
// rather than computed. Reordering one table means reordering the others.
const int kEditions[5] = {CRadioProtParamDlg::ID_S, CRadioProtParamDlg::ID_K1,
                          CRadioProtParamDlg::ID_K2, CRadioProtParamDlg::ID_K3,
                          CRadioProtParamDlg::ID_DEBIT_ADMIS};

// Index 4, the allowed dose rate, uses scientific notation because small rates would vanish in
// fixed notation: 0.000025 gives "2.500e-05", where "%.3f" would give "0.000".
std::string Valeur(int i, double v) { return i == 4 ? Format("%.3e", v) : Format("%.3f", v); }

// The array is local, but the pointer returned leads into the screen itself, so writing through it
// changes the study at once. The index must be 0 to 4; it is not checked.
double* Champ(CEcranRadioProt& e, int i) {
    double* champs[5] = {&e.s, &e.k1, &e.k2, &e.k3, &e.debitAdmissible};
    return champs[i];
}

}  // namespace

CRadioProtParamDlg* CRadioProtParamDlg::Courant() { return courant; }

CRadioProtParamDlg::CRadioProtParamDlg(CCalculRadioProtection& calcul, wxWindow* parent)
    : wxDialog(parent, IDD, W(Texte(TXT_RP_PARAM_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      calcul_(calcul) {
    courant = this;
    // Both vectors are filled in the same pass, so noms_[i] and ecrans_[i] describe the same
    // screen. The pointers are borrowed: the study's screens must outlive the dialog.
    for (auto& [nom, e] : calcul_.ecrans) {
        noms_.push_back(nom);
        ecrans_.push_back(e.get());
    }
    auto* principal = new wxBoxSizer(wxVERTICAL);

    auto* boiteSource = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_RP_PARAM_SOURCE)));
    auto* grilleSource = new wxFlexGridSizer(2, 6, 8);
    activite_ = new wxTextCtrl(boiteSource->GetStaticBox(), ID_ACTIVITE, wxString(),
                               wxDefaultPosition, wxSize(110, -1));
    debit_ = new wxTextCtrl(boiteSource->GetStaticBox(), ID_DEBIT, wxString(), wxDefaultPosition,
                            wxSize(110, -1));
    grilleSource->Add(
        new wxStaticText(boiteSource->GetStaticBox(), wxID_ANY, W(Texte(TXT_RP_PARAM_ACTIVITE))), 0,
        wxALIGN_CENTER_VERTICAL);
    grilleSource->Add(activite_);
    grilleSource->Add(
        new wxStaticText(boiteSource->GetStaticBox(), wxID_ANY, W(Texte(TXT_RP_PARAM_DEBIT))), 0,
        wxALIGN_CENTER_VERTICAL);
    grilleSource->Add(debit_);
    boiteSource->Add(grilleSource, 0, wxALL, 6);
    principal->Add(boiteSource, 0, wxEXPAND | wxALL, 8);

    auto* boiteEcrans = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_RP_PARAM_ECRANS)));
    wxWindow* cadreEcrans = boiteEcrans->GetStaticBox();
    liste_ = new wxListCtrl(cadreEcrans, ID_LISTE, wxDefaultPosition, wxSize(520, 200),
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    InsererColonne(*liste_, 0, W(Texte(TXT_RP_PARAM_COL_ECRAN)), wxLIST_FORMAT_LEFT, 100);
    const char* titres[4] = {"s", "k1", "k2", "k3"};
    for (int i = 0; i < 4; ++i) InsererColonne(*liste_, i + 1, titres[i], wxLIST_FORMAT_CENTRE, 80);
    InsererColonne(*liste_, 5, W(Texte(TXT_RP_PARAM_COL_DEBIT)), wxLIST_FORMAT_CENTRE, 80);
    boiteEcrans->Add(liste_, 1, wxEXPAND | wxALL, 6);

    auto* grille = new wxFlexGridSizer(5, 4, 6);
    const std::string libelles[5] = {"s", "k1", "k2", "k3", ::Texte(TXT_RP_PARAM_DEBIT_ADMIS)};
    // The grid has five columns, so adding the five labels first puts them on the top row, with
    // each edit below its own label.
    for (int i = 0; i < 5; ++i)
        grille->Add(new wxStaticText(cadreEcrans, wxID_ANY, W(libelles[i])));
    for (int i = 0; i < 5; ++i) {
        editions_[i] = new wxTextCtrl(cadreEcrans, kEditions[i], wxString(), wxDefaultPosition,
                                      wxSize(i == 4 ? 110 : 80, -1));
        grille->Add(editions_[i]);
    }
    boiteEcrans->Add(grille, 0, wxALL, 6);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutons->Add(new CButtonVE_Image(cadreEcrans, ID_APPLIQUER, ::Texte(TXT_RP_PARAM_APPLIQUER)), 0,
                 wxRIGHT, 6);
    boutons->Add(
        new CButtonVE_Image(cadreEcrans, ID_APPLIQUER_TOUS, ::Texte(TXT_RP_PARAM_APPLIQUER_TOUS)));
    boiteEcrans->Add(boutons, 0, wxALL, 6);
    principal->Add(boiteEcrans, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    principal->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 8);
    ChargerImagesBoutons(m_ok, m_annuler);
    SetSizerAndFit(principal);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAppliquerEcran(); }, ID_APPLIQUER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAppliquerTous(); }, ID_APPLIQUER_TOUS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
    Bind(
        wxEVT_LIST_ITEM_SELECTED,
        [this](wxListEvent& e) { Selectionner(static_cast<int>(e.GetIndex())); }, ID_LISTE);

    // ChangeValue sets the text without sending a text-changed event, unlike SetValue.
    activite_->ChangeValue(W(Format("%.2e", calcul_.activite)));
    debit_->ChangeValue(W(Format("%.2e", calcul_.debitA1m)));
    RemplirListe();
    selection_ = -1;
    CentreOnScreen();
}

CRadioProtParamDlg::~CRadioProtParamDlg() {
    // The test keeps a dialog being destroyed from clearing the pointer of another one created
    // after it.
    if (courant == this) courant = nullptr;
}

// Returns null for an identifier that is neither a screen edit nor a source edit.
wxTextCtrl* CRadioProtParamDlg::Edition(int id) const {
    for (int i = 0; i < 5; ++i)
        if (kEditions[i] == id) return editions_[i];
    return id == ID_ACTIVITE ? activite_ : id == ID_DEBIT ? debit_ : nullptr;
}

void CRadioProtParamDlg::ViderEditions() {
    for (wxTextCtrl* e : editions_) e->ChangeValue(wxString());
}

void CRadioProtParamDlg::RemplirListe() {
    liste_->DeleteAllItems();
    for (size_t i = 0; i < ecrans_.size(); ++i) {
        CEcranRadioProt& e = *ecrans_[i];
        // The component's present name is preferred; the name stored with the study is used when
        // the screen has no component. Rows are inserted in vector order, which Selectionner
        // relies on to turn a row into a screen.
        const long ligne = liste_->InsertItem(
            static_cast<long>(i), W(e.composant != nullptr ? e.composant->nom : noms_[i]));
        for (int k = 0; k < 5; ++k) liste_->SetItem(ligne, k + 1, W(Valeur(k, *Champ(e, k))));
    }
    // The rebuilt rows have no selection, so values left in the edits would no longer match a
    // highlighted screen.
    ViderEditions();
}

void CRadioProtParamDlg::Selectionner(int ligne) {
    // A row outside the list drops the selection and empties the edits, which makes
    // OnAppliquerEcran do nothing.
    if (ligne < 0 || ligne >= static_cast<int>(ecrans_.size())) {
        selection_ = -1;
        ViderEditions();
        return;
    }
    selection_ = ligne;
    for (int k = 0; k < 5; ++k)
        editions_[k]->ChangeValue(W(Valeur(k, *Champ(*ecrans_[static_cast<size_t>(ligne)], k))));
}

// Reading stops at the first refused edit, which gets the focus with its text selected. On
// success, lues[k] is meaningful only where presentes[k] is true.
bool CRadioProtParamDlg::LireEditions(double lues[5], bool presentes[5]) {
    for (int k = 0; k < 5; ++k) {
        const std::string t = TexteSupprimerEspaces(editions_[k]->GetValue().utf8_string());
        presentes[k] = !t.empty();
        if (presentes[k] && !LireValeurStrictementPositive(t, lues[k])) {
            BoiteMessage(::Texte(TXT_RP_VALEUR_POSITIVE), MB_OK | MB_ICONWARNING);
            editions_[k]->SetFocus();
            editions_[k]->SelectAll();
            return false;
        }
    }
    return true;
}

void CRadioProtParamDlg::Appliquer(const std::vector<CEcranRadioProt*>& cibles) {
    double lues[5] = {};
    bool presentes[5] = {};
    // All five edits are checked before the first write, so one refused value leaves every target
    // unchanged. With only "2.5" typed in k1, presentes is true at index 1 alone, and the targets
    // keep their other four values.
    if (!LireEditions(lues, presentes)) return;
    for (CEcranRadioProt* e : cibles)
        for (int k = 0; k < 5; ++k)
            if (presentes[k]) *Champ(*e, k) = lues[k];
    RemplirListe();
}

void CRadioProtParamDlg::OnAppliquerEcran() {
    if (selection_ < 0 || selection_ >= static_cast<int>(ecrans_.size())) return;
    Appliquer({ecrans_[static_cast<size_t>(selection_)]});
}

void CRadioProtParamDlg::OnAppliquerTous() { Appliquer(ecrans_); }

void CRadioProtParamDlg::OnOK() {
    // Both values go into locals first, so a refused D does not leave a new A in the study. Unlike
    // the screen edits, an empty text gets no exemption here. Screen edits typed but not applied
    // are not read.
    double A = 0, D = 0;
    wxTextCtrl* champs[2] = {activite_, debit_};
    double* valeurs[2] = {&A, &D};
    for (int i = 0; i < 2; ++i)
        if (!LireValeurStrictementPositive(champs[i]->GetValue().utf8_string(), *valeurs[i])) {
            BoiteMessage(::Texte(TXT_RP_VALEUR_POSITIVE), MB_OK | MB_ICONWARNING);
            champs[i]->SetFocus();
            champs[i]->SelectAll();
            return;
        }
    calcul_.activite = A;
    calcul_.debitA1m = D;
    EndModal(IDOK);
}
