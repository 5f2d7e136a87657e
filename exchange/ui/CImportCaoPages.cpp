/*
 * Builds a modal sheet of two pages that gathers the settings of a STEP or IGES import, and copies
 * them into the caller's options once OK is accepted. The properties page keeps its path list and
 * deflection factor current through its control events, while the colour stays in its button and
 * the check boxes are read only after OK. ChoisirOptionsImportCao drives the sequence: build the
 * pages, initialise the properties page, run the sheet, then read the pages while the sheet, which
 * owns them, still exists.
 */
#include "exchange/ui/CImportCaoPages.h"

#include <cmath>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/propdlg.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CImportConvertisseur.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CButtonVE.h"
#include "exchange/ModesEchange.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {
wxString W(const std::string& s) { return wxString::FromUTF8(s); }
}  // namespace

CImportStepOptionDlg::CImportStepOptionDlg(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    auto* s = new wxBoxSizer(wxVERTICAL);
    caseCoques = new wxCheckBox(this, ID_COQUES, W(Texte(79020)));
    caseFaces = new wxCheckBox(this, ID_FACES, W(Texte(79021)));
    s->Add(caseCoques, 0, wxALL, 10);
    s->Add(caseFaces, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(s);
}

// No check box event is bound, so both flags stay 0 until this is called, whatever the boxes show.
void CImportStepOptionDlg::Lire() {
    coquesIsolees = caseCoques->GetValue() ? 1 : 0;
    facesIsolees = caseFaces->GetValue() ? 1 : 0;
}

CImportStepProprieteDlg::CImportStepProprieteDlg(wxWindow* parent, int iges)
    : wxPanel(parent, wxID_ANY), estIges(iges) {
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(new wxStaticText(this, wxID_ANY, W(Texte(79016))), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    champ = new wxTextCtrl(this, ID_CHEMIN, wxString(), wxDefaultPosition, wxSize(320, -1));
    // A typed path is the one file to import (the browse dialog may give several).
    champ->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        const std::string tape = champ->GetValue().utf8_string();
        ViderChemins();
        cheminsTronques = false;
        if (!tape.empty()) chemins = {tape};
    });
    boutonParcourir = new CButtonVE_Image(this, ID_PARCOURIR, "...");
    ligne->Add(champ, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    ligne->Add(boutonParcourir, 0, wxALIGN_CENTER_VERTICAL);
    s->Add(ligne, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    auto* couleur = new wxBoxSizer(wxHORIZONTAL);
    couleur->Add(new wxStaticText(this, wxID_ANY, W(Texte(79017))), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    boutonCouleur = new CBoutonCouleur(this, ID_COULEUR);
    couleur->Add(boutonCouleur, 0);
    s->Add(couleur, 0, wxALL, 10);
    auto* reglage = new wxBoxSizer(wxHORIZONTAL);
    reglage->Add(new wxStaticText(this, wxID_ANY, W(Texte(79018))), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    curseur = new wxSlider(this, ID_CURSEUR, 93, 1, 150, wxDefaultPosition, wxSize(220, -1));
    reglage->Add(curseur, 1, wxALIGN_CENTER_VERTICAL);
    indicateur = new wxStaticText(this, ID_INDICATEUR, W(Texte(79013)));
    reglage->Add(indicateur, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    s->Add(reglage, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(s);
    // Button and slider events are command events: they climb from the child control to this
    // panel, where the id selects the handler.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); }, ID_PARCOURIR);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCouleur(); }, ID_COULEUR);
    Bind(
        wxEVT_SLIDER, [this](wxCommandEvent&) { SurCurseur(); }, ID_CURSEUR);
}

// Exponential scale: position 1 gives about 0.011, 90 gives exactly 0.9, 93 about 1.05 and 150
// about 18. The division is by 90.0, since an integer one would leave only two steps over the
// slider's range.
double CImportStepProprieteDlg::Facteur(int p) { return std::pow(90.0, p / 90.0) / 100.0; }

// Setting a slider from code sends no wxEVT_SLIDER, so SurCurseur is called by hand to bring the
// indicator and the factor in line with position 93.
void CImportStepProprieteDlg::OnInitDialog() {
    boutonParcourir->ChargerBitmap(106);
    curseur->SetValue(93);
    boutonCouleur->SetCouleur(0xFF0000);
    SurCurseur();
}

void CImportStepProprieteDlg::SurCurseur() {
    const int p = curseur->GetValue();
    // The indicator shows only for positions 91 to 99, factors of about 0.95 to 1.41, so it is
    // visible at the starting position.
    indicateur->Show(p >= 91 && p <= 99);
    facteurDeflexion = Facteur(p);
}

std::uint32_t CImportStepProprieteDlg::Couleur() const { return boutonCouleur->GetCouleur(); }

void CImportStepProprieteDlg::OnParcourir() {
    DemandeFichier d;
    d.fichierExistant = true;
    d.filtre = estIges ? Texte(34941) + " (*.igs,*.iges)|*.igs;*.iges| (*.*)|*.*||"
                       : Texte(34952) + " (*.stp,*.step)|*.stp;*.step| (*.*)|*.*||";
    std::vector<std::string> choisis = ChoisirFichiers(d);
    // An empty choice keeps the previous list and its truncation flag.
    if (!choisis.empty()) {
        ViderChemins();
        // The flag is taken before the resize, which would hide the excess: 130 files give true
        // and 100 kept paths, exactly 100 give false.
        cheminsTronques = choisis.size() > kCheminsMax;
        if (cheminsTronques) choisis.resize(kCheminsMax);
        chemins = choisis;
    }
    // ChangeValue, unlike SetValue, sends no wxEVT_TEXT. With an event, the field's handler would
    // replace a multiple choice by the single path displayed here.
    champ->ChangeValue(W(chemins.empty() ? std::string() : chemins.front()));
}

// The dialog works on a copy of the colour, so a refusal leaves the button unchanged.
void CImportStepProprieteDlg::OnCouleur() {
    std::uint32_t c = boutonCouleur->GetCouleur();
    const bool ok = choixCouleur ? choixCouleur(c) : ChoisirCouleurDialogue(this, c);
    if (ok) boutonCouleur->SetCouleur(c & 0xFFFFFF);
}

// Returned by reference so that callers can install a hook; it then stays in place for every later
// sheet until replaced.
std::function<void(wxPropertySheetDialog&)>& CrochetFeuilleImportCao() {
    static std::function<void(wxPropertySheetDialog&)> crochet;
    return crochet;
}

bool ChoisirOptionsImportCao(CMainFrame& cadre, int type, OptionsImportConvertisseur& options) {
    // Any type other than IGES gets the STEP title and file filter.
    const bool iges = type == CImportConvertisseur::IGES;
    wxPropertySheetDialog feuille(&cadre, wxID_ANY, W(Texte(iges ? 34811 : 34805)));
    feuille.CreateButtons(wxOK | wxCANCEL);
    auto* proprietes = new CImportStepProprieteDlg(feuille.GetBookCtrl(), iges ? 1 : 0);
    auto* optionsPage = new CImportStepOptionDlg(feuille.GetBookCtrl());
    proprietes->choixCouleur = cadre.choixCouleur;
    feuille.GetBookCtrl()->AddPage(proprietes, W(Texte(79022)), true);
    feuille.GetBookCtrl()->AddPage(optionsPage, W(Texte(79019)));
    proprietes->OnInitDialog();
    feuille.LayoutDialog();
    // OK with a file that is not there names it and keeps the sheet open.
    feuille.Bind(
        wxEVT_BUTTON,
        [&](wxCommandEvent& e) {
            for (const std::string& c : proprietes->chemins)
                if (const std::string refus = RefusChemin(c, true); !refus.empty()) {
                    BoiteMessage(refus, MB_OK, MB_ICONEXCLAMATION);
                    return;
                }
            // Skip passes the click on to the dialog's own OK handling, which closes the sheet;
            // the return above withholds it. An empty path list has nothing to refuse and is
            // accepted, so the caller may receive no file.
            e.Skip();
        },
        wxID_OK);
    if (CrochetFeuilleImportCao()) CrochetFeuilleImportCao()(feuille);
    // Cancelling returns before the first write, leaving the caller's options untouched.
    if (feuille.ShowModal() != wxID_OK) return false;
    // The factor of the position at OK, whatever was drawn last.
    proprietes->SurCurseur();
    optionsPage->Lire();
    options.type = type;
    options.chemins = proprietes->chemins;
    options.couleur = static_cast<int32_t>(proprietes->Couleur() & 0xFFFFFF);
    options.deflexion = proprietes->facteurDeflexion;
    options.coquesIsolees = optionsPage->coquesIsolees != 0;
    options.facesIsolees = optionsPage->facesIsolees != 0;
    if (proprietes->cheminsTronques) BoiteMessage(Texte(79001), MB_OK, MB_ICONINFORMATION);
    return true;
}
