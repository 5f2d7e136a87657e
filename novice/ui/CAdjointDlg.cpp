/*
 * Lets the user edit the adjoint options held in the public members. The caller fills them before
 * ShowModal, which loads them into the controls; after that each control's handler writes straight
 * back to its member, so the members follow the screen at each key or click. OnOK only checks the
 * counts and closes, and the caller reads the members after IDOK. A file-level pointer holds the
 * instance being shown and is put back when its modal loop ends.
 */
#include "novice/ui/CAdjointDlg.h"

#include <cstdlib>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/BoutonsDialogue.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Set only for the length of a ShowModal call, so Courant gives null when no such dialog is being
// shown.
CAdjointDlg* courant = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
wxString U(const std::string& s) { return wxString::FromUTF8(s); }

// The leading digits of a count (0 when none).
int Entier(const wxTextCtrl* e) { return std::atoi(e->GetValue().utf8_string().c_str()); }

}  // namespace

CAdjointDlg* CAdjointDlg::Courant() { return courant; }

CAdjointDlg::CAdjointDlg(wxWindow* parent) : wxDialog(parent, IDD, T(85770)) {
    auto* s = new wxBoxSizer(wxVERTICAL);
    auto* genre = new wxStaticBoxSizer(wxHORIZONTAL, this, T(85771));
    adjoint_ =
        new wxRadioButton(this, 1400, T(85772), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    courant_ = new wxRadioButton(this, 1401, T(85773));
    courbe_ = new wxRadioButton(this, 1402, T(85774));
    for (wxWindow* w : std::initializer_list<wxWindow*>{adjoint_, courant_, courbe_})
        genre->Add(w, 0, wxALL, 4);
    s->Add(genre, 0, wxEXPAND | wxALL, 4);

    auto* electron = new wxStaticBoxSizer(wxVERTICAL, this, T(85775));
    auto* particules = new wxBoxSizer(wxHORIZONTAL);
    // A second wxRB_GROUP starts a new exclusive set, so that picking a particle does not clear
    // the adjoint kind chosen above.
    electrons_ =
        new wxRadioButton(this, 1406, T(85776), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    freinage_ = new wxRadioButton(this, 1407, T(85777));
    deux_ = new wxRadioButton(this, 1408, T(85778));
    for (wxWindow* w : std::initializer_list<wxWindow*>{electrons_, freinage_, deux_})
        particules->Add(w, 0, wxALL, 4);
    electron->Add(particules);
    auto* ligneE = new wxBoxSizer(wxHORIZONTAL);
    ligneE->Add(new wxStaticText(this, wxID_ANY, T(85779)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    histoiresElectron_ =
        new wxTextCtrl(this, 1404, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    ligneE->Add(histoiresElectron_, 0, wxALL, 4);
    electron->Add(ligneE);
    s->Add(electron, 0, wxEXPAND | wxALL, 4);

    auto* proton = new wxStaticBoxSizer(wxHORIZONTAL, this, T(85780));
    proton->Add(new wxStaticText(this, wxID_ANY, T(85779)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    histoiresProton_ =
        new wxTextCtrl(this, 1403, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    proton->Add(histoiresProton_, 0, wxALL, 4);
    proton->Add(new wxStaticText(this, wxID_ANY, T(85781)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    charge_ = new wxTextCtrl(this, 1405, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
    proton->Add(charge_, 0, wxALL, 4);
    s->Add(proton, 0, wxEXPAND | wxALL, 4);

    auto* niel = new wxBoxSizer(wxHORIZONTAL);
    nielUtilise_ = new wxCheckBox(this, 1409, T(85782));
    niel->Add(nielUtilise_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    niel_ = new wxTextCtrl(this, 1410, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
    niel->Add(niel_, 1, wxALL, 4);
    // The image buttons are members built here in a second step; the sizer only places them, and
    // they die with the dialog object.
    parcourir_.Create(this, 1411, "...");
    niel->Add(&parcourir_, 0, wxALL, 4);
    s->Add(niel, 0, wxEXPAND | wxALL, 4);
    s->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(s);

    // The kind and the NIEL controls change together: 110 and 111 can use a NIEL file, 112 cannot.
    adjoint_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_TypeAdjoint = 110;
        ActiverNiel(true);
    });
    courbe_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_TypeAdjoint = 111;
        ActiverNiel(true);
    });
    courant_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
        m_TypeAdjoint = 112;
        ActiverNiel(false);
    });
    electrons_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_PartieElectron = 200; });
    freinage_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_PartieElectron = 201; });
    deux_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_PartieElectron = 202; });
    // An emptied field gives 0 here at once, which OnOK refuses if the electron part is enabled.
    histoiresElectron_->Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { m_HistoiresElectron = Entier(histoiresElectron_); });
    histoiresProton_->Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { m_HistoiresProton = Entier(histoiresProton_); });
    charge_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_NumeroCharge = Entier(charge_); });
    // The flag is flipped, not read from the box, which works because ShowModal first sets the box
    // from m_Niel.
    nielUtilise_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_Niel = !m_Niel;
        niel_->Enable(m_Niel);
        parcourir_.Enable(m_Niel);
    });
    niel_->Bind(wxEVT_TEXT,
                [this](wxCommandEvent&) { m_FichierNiel = niel_->GetValue().utf8_string(); });
    parcourir_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); });
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
}

CAdjointDlg::~CAdjointDlg() {
    if (courant == this) courant = nullptr;
}

// m_Niel is kept when boite is false, so the choice survives a detour: with m_Niel true, kind 112
// greys all three controls and going back to 110 enables all three again.
void CAdjointDlg::ActiverNiel(bool boite) {
    nielUtilise_->Enable(boite);
    niel_->Enable(boite && m_Niel);
    parcourir_.Enable(boite && m_Niel);
}

int CAdjointDlg::ShowModal() {
    ChargerImagesBoutons(ok_, annuler_);
    parcourir_.ChargerBitmap(106);
    // A kind other than 111 and 112 shows as the first radio, and an electron part other than 200
    // and 201 shows as the third.
    adjoint_->SetValue(m_TypeAdjoint != 111 && m_TypeAdjoint != 112);
    courant_->SetValue(m_TypeAdjoint == 112);
    courbe_->SetValue(m_TypeAdjoint == 111);
    electrons_->SetValue(m_PartieElectron == 200);
    freinage_->SetValue(m_PartieElectron == 201);
    deux_->SetValue(m_PartieElectron != 200 && m_PartieElectron != 201);
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{histoiresElectron_, electrons_, freinage_, deux_})
        w->Enable(m_Electrons);
    histoiresProton_->Enable(m_Protons);
    charge_->Enable(m_Protons);
    // ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so loading the fields does not run the
    // handlers that write to the members.
    histoiresElectron_->ChangeValue(U(Format("%d", m_HistoiresElectron)));
    histoiresProton_->ChangeValue(U(Format("%d", m_HistoiresProton)));
    charge_->ChangeValue(U(Format("%d", m_NumeroCharge)));
    nielUtilise_->SetValue(m_Niel);
    niel_->Enable(m_Niel);
    parcourir_.Enable(m_Niel);
    niel_->ChangeValue(U(m_FichierNiel));
    // The former pointer is saved and restored so that a nested call hands Courant back to the
    // outer dialog.
    CAdjointDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

// Only enabled parts are checked: with m_Protons false, a proton count of 0 passes. On refusal the
// dialog stays open with the typed values.
void CAdjointDlg::OnOK() {
    // A count below 1 would reach NOVICE's card as it stands.
    if ((m_Electrons && m_HistoiresElectron < 1) ||
        (m_Protons && (m_HistoiresProton < 1 || m_NumeroCharge < 1))) {
        BoiteMessage(Texte(85509), MB_OK, MB_ICONEXCLAMATION, Texte(4));
        return;
    }
    EndModal(IDOK);
}

void CAdjointDlg::OnParcourir() {
    DemandeFichier d;
    d.fichierExistant = true;
    d.extensionDefaut = "dat";
    d.cheminInitial = m_FichierNiel;
    d.filtre = Texte(85783) + " (*.dat)|*.dat|" + Texte(85615) + " (*.*)|*.*||";
    const std::string chemin = ChoisirFichier(d);
    if (chemin.empty()) return;
    m_FichierNiel = chemin;
    // ChangeValue does not run the text handler, which is why the member is set by hand just
    // above.
    niel_->ChangeValue(U(chemin));
}
