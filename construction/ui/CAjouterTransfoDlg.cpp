/*
 * Builds a modal dialog with two independent radio groups, one for the insertion side and one for
 * the kind of transformation. The constructor reads the stored settings and creates the controls;
 * ShowModal then puts the starting choices on them and runs the dialog. OnOK copies the radios
 * back into the public fields and writes the settings before closing. A file-level pointer tracks
 * the running dialog so that code outside can reach it.
 */
#include "construction/ui/CAjouterTransfoDlg.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "platform/Ressources.h"

namespace {

// Not an owner: set only while ShowModal runs.
CAjouterTransfoDlg* dialogueOuvert = nullptr;

wxString Wx(const std::string& s) { return wxString::FromUTF8(s); }

}  // namespace

CAjouterTransfoDlg::CAjouterTransfoDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, Wx(Texte(88020))) {
    {
        liste_transformations::ReglagesAjout r;
        r.Lire();
        insertion = r.insertion;
        typeTransformation = r.type;
    }
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* boiteInsertion = new wxStaticBoxSizer(wxVERTICAL, this, Wx(Texte(88021)));
    for (int i = 0; i < 2; ++i) {
        // wxRB_GROUP on the first button starts a new group, so this choice stays independent of
        // the kind below.
        radiosInsertion[size_t(i)] = new wxRadioButton(
            boiteInsertion->GetStaticBox(), 1134 + i, Wx(Texte(88022u + unsigned(i))),
            wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        boiteInsertion->Add(radiosInsertion[size_t(i)], 0, wxALL, 3);
    }
    auto* boiteType = new wxStaticBoxSizer(wxVERTICAL, this, Wx(Texte(88024)));
    // In the order of the settings value: translation, rotation, reflection, symmetry, scaling.
    const unsigned textes[5] = {34741, 34742, 34744, 34743, 34745};
    for (int i = 0; i < 5; ++i) {
        // The index is the value stored as the type: button 3 has id 1131 and shows text 34743.
        radiosType[size_t(i)] =
            new wxRadioButton(boiteType->GetStaticBox(), 1128 + i, Wx(Texte(textes[i])),
                              wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        boiteType->Add(radiosType[size_t(i)], 0, wxALL, 3);
    }
    principal->Add(boiteInsertion, 0, wxEXPAND | wxALL, 6);
    principal->Add(boiteType, 0, wxEXPAND | wxALL, 6);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutonOK.Create(this, 1121, Texte(65000), BS_DEFPUSHBUTTON);
    boutonAnnuler.Create(this, wxID_CANCEL, Texte(65001));
    boutonOK.SetMinSize(wxSize(90, 34));
    boutonAnnuler.SetMinSize(wxSize(90, 34));
    boutons->Add(&boutonOK, 0, wxALL, 4);
    boutons->Add(&boutonAnnuler, 0, wxALL, 4);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);
    boutonOK.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    boutonAnnuler.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
}

CAjouterTransfoDlg::~CAjouterTransfoDlg() {
    // Another dialog may be the registered one, so only this one's own entry is cleared.
    if (dialogueOuvert == this) dialogueOuvert = nullptr;
}

void CAjouterTransfoDlg::Echanger(bool versControles) {
    if (versControles) {
        // Any stored value other than 1 selects "before", which keeps the index within the array.
        radiosInsertion[insertion == 1 ? 1 : 0]->SetValue(true);
        return;
    }
    insertion = radiosInsertion[1]->GetValue() ? 1 : 0;
    typeTransformation = 0;
    for (int i = 0; i < 5; ++i)
        if (radiosType[size_t(i)]->GetValue()) typeTransformation = i;
}

int CAjouterTransfoDlg::ShowModal() {
    Echanger(true);
    boutonOK.ChargerBitmap(107);
    boutonAnnuler.ChargerBitmap(108);
    // The kind starts on translation whatever was stored; scaling is not offered.
    radiosType[0]->SetValue(true);
    radiosType[4]->Enable(false);
    radiosType[4]->Hide();
    // The constructor sized the window with five kinds, so it is fitted again once the last is
    // hidden.
    Layout();
    Fit();
    // Restoring the previous pointer keeps nested dialogs correct.
    CAjouterTransfoDlg* precedent = dialogueOuvert;
    dialogueOuvert = this;
    const int r = wxDialog::ShowModal();
    dialogueOuvert = precedent;
    return r;
}

void CAjouterTransfoDlg::OnOK() {
    // Must come first, since the fields still hold the values read at construction. Cancelling
    // skips this and leaves the settings untouched.
    Echanger(false);
    liste_transformations::ReglagesAjout r;
    r.insertion = insertion;
    r.type = typeTransformation;
    r.Ecrire();
    EndModal(wxID_OK);
}

CAjouterTransfoDlg* DialogueAjoutTransformationOuvert() { return dialogueOuvert; }
