/*
 * Lets the user choose spectrum files by slot, with a mission duration, an event factor and, on
 * request, a target error. The fields of m_spectres follow the controls as the user types, using a
 * lenient number conversion. OnOK then applies the strict check of LireNombreSaisi to the values
 * in use, loads the files and closes the dialog only if every step succeeds. A caller sets the
 * public fields first, since ShowModal fills the controls from them.
 */
#include "mc_runs/ui/DialogueFluxEnergie.h"

#include "controls/ui/BoutonsDialogue.h"
#include "mc_runs/ui/CFormatFluxDlg.h"
#include "mc_runs/ui/TextesMcRuns.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

CSpectreEnergieDlg* courant = nullptr;

// The target relative error of the Monte Carlo dose-depth curve.
constexpr unsigned kTexteErreurCible = 92508, kErreurCibleInvalide = 92509;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

bool EstElectron(int k) {
    return k == CSpectresEnergies::ELECTRONS_1 || k == CSpectresEnergies::ELECTRONS_2;
}

// The numeric value of a text as the set takes it while typing (an empty text gives 0).
double ValeurTexte(const std::string& texte) { return std::atof(texte.c_str()); }

}  // namespace

// Accepts one finite number with optional blanks around it: "1e3 " gives 1000, while an empty
// text, "12abc", "inf" and "nan" are refused. On failure valeur is left untouched.
bool LireNombreSaisi(const std::string& texte, double& valeur) {
    const char* debut = texte.c_str();
    char* fin = nullptr;
    // strtod sets errno on a range error but never resets it, so an old ERANGE would wrongly
    // refuse a good number.
    errno = 0;
    const double v = std::strtod(debut, &fin);
    if (fin == debut || errno == ERANGE || !std::isfinite(v)) return false;
    while (*fin == ' ' || *fin == '\t') ++fin;
    if (*fin != '\0') return false;
    valeur = v;
    return true;
}

CSpectreEnergieDlg* CSpectreEnergieDlg::Courant() { return courant; }

CSpectreEnergieDlg::CSpectreEnergieDlg(wxWindow* parent)
    : wxDialog(parent, IDD, W(Texte(TXT_SPECTRES_TITRE))) {
    m_spectres.Initialiser();
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(4, 6, 6);
    grille->AddGrowableCol(1, 1);
    for (int k = 0; k < NOMBRE_EMPLACEMENTS; ++k) {
        // Each slot takes four consecutive ids: check box, file, browse and format. Slot 2
        // therefore starts at ID_PREMIER_EMPLACEMENT + 8, and its format button is at + 11.
        const int id = ID_PREMIER_EMPLACEMENT + 4 * k;
        Ligne& l = lignes_[k];
        l.coche = new wxCheckBox(this, id, W(Texte(TXT_SPECTRES_EMPLACEMENT_0 + k)));
        l.fichier = new wxTextCtrl(this, id + 1, wxString(), wxDefaultPosition, wxSize(320, -1));
        l.parcourir = new CButtonVE_Image(this, id + 2, Texte(TXT_SPECTRES_PARCOURIR));
        l.parcourir->ChargerBitmap(109);
        l.format = new CButtonVE_Image(this, id + 3, Texte(TXT_SPECTRES_FORMAT));
        grille->Add(l.coche, 0, wxALIGN_CENTER_VERTICAL);
        grille->Add(l.fichier, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        grille->Add(l.parcourir, 0, wxALIGN_CENTER_VERTICAL);
        grille->Add(l.format, 0, wxALIGN_CENTER_VERTICAL);
        Bind(
            wxEVT_CHECKBOX, [this, k](wxCommandEvent&) { BasculerEmplacement(k); }, id);
        Bind(
            wxEVT_BUTTON, [this, k](wxCommandEvent&) { Parcourir(k); }, id + 2);
        Bind(
            wxEVT_BUTTON, [this, k](wxCommandEvent&) { Format(k); }, id + 3);
        Bind(
            wxEVT_TEXT,
            [this, k](wxCommandEvent&) {
                m_spectres.nomFichier[k] = lignes_[k].fichier->GetValue().utf8_string();
            },
            id + 1);
    }
    principal->Add(grille, 1, wxEXPAND | wxALL, 8);

    auto* valeurs = new wxFlexGridSizer(3, 6, 6);
    labelDuree_ = new wxStaticText(this, ID_LABEL_DUREE, W(Texte(TXT_SPECTRES_DUREE)));
    duree_ = new wxTextCtrl(this, ID_DUREE, wxString(), wxDefaultPosition, wxSize(100, -1));
    uniteDuree_ = new wxStaticText(this, ID_UNITE_DUREE, W(Texte(TXT_SPECTRES_ANNEES)));
    labelFacteur_ = new wxStaticText(this, ID_LABEL_FACTEUR, W(Texte(TXT_SPECTRES_FACTEUR)));
    facteur_ = new wxTextCtrl(this, ID_FACTEUR, wxString(), wxDefaultPosition, wxSize(100, -1));
    valeurs->Add(labelDuree_, 0, wxALIGN_CENTER_VERTICAL);
    valeurs->Add(duree_, 0);
    valeurs->Add(uniteDuree_, 0, wxALIGN_CENTER_VERTICAL);
    valeurs->Add(labelFacteur_, 0, wxALIGN_CENTER_VERTICAL);
    valeurs->Add(facteur_, 0);
    // The grid has three columns and this row has no unit, so the empty cell keeps the next label
    // in the first column.
    valeurs->AddSpacer(0);
    // The error row is always built; OnInitDialog shows it only when the caller asks for it.
    labelErreur_ = new wxStaticText(this, ID_LABEL_ERREUR, W(Texte(kTexteErreurCible)));
    erreur_ = new wxTextCtrl(this, ID_ERREUR, wxString(), wxDefaultPosition, wxSize(100, -1));
    valeurs->Add(labelErreur_, 0, wxALIGN_CENTER_VERTICAL);
    valeurs->Add(erreur_, 0);
    valeurs->AddSpacer(0);
    principal->Add(valeurs, 0, wxLEFT | wxRIGHT, 8);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            m_texteDuree = duree_->GetValue().utf8_string();
            // Unfinished text is tolerated here: "" gives 0 and "2x" gives 2. OnOK refuses such
            // text later if an active slot needs the duration.
            m_spectres.dureeMission = ValeurTexte(m_texteDuree);
        },
        ID_DUREE);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            m_texteFacteur = facteur_->GetValue().utf8_string();
            m_spectres.facteurEvenement = ValeurTexte(m_texteFacteur);
        },
        ID_FACTEUR);

    principal->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 8);
    ChargerImagesBoutons(m_ok, m_annuler);
    SetSizerAndFit(principal);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDOK);
}

CSpectreEnergieDlg::~CSpectreEnergieDlg() {
    // Avoids leaving Courant() with a dangling pointer if the dialog is destroyed while it is the
    // current one.
    if (courant == this) courant = nullptr;
}

void CSpectreEnergieDlg::ActiverLigne(int k, bool oui) {
    lignes_[k].fichier->Enable(oui);
    lignes_[k].parcourir->Enable(oui);
    lignes_[k].format->Enable(oui);
}

void CSpectreEnergieDlg::ActiverDuree(bool oui) {
    labelDuree_->Enable(oui);
    duree_->Enable(oui);
    uniteDuree_->Enable(oui);
}

void CSpectreEnergieDlg::ActiverFacteur(bool oui) {
    labelFacteur_->Enable(oui);
    facteur_->Enable(oui);
}

bool CSpectreEnergieDlg::OnInitDialog() {
    const auto& actif = m_spectres.actif;
    for (int k = 0; k < NOMBRE_EMPLACEMENTS; ++k) {
        lignes_[k].coche->SetValue(actif[k]);
        ActiverLigne(k, actif[k]);
        if (actif[k]) lignes_[k].fichier->ChangeValue(W(m_spectres.nomFichier[k]));
    }
    // Slots 0, 1, 3 and 4 share the duration, while slot 2 uses the event factor; OnOK checks the
    // values by the same grouping.
    ActiverDuree(actif[0] || actif[1] || actif[3] || actif[4]);
    ActiverFacteur(actif[2]);
    // The text is the source, not the number: dureeMission is recomputed from it, so a caller
    // presets the duration through m_texteDuree. An empty text becomes "1". The factor below works
    // the same way.
    if (m_texteDuree.empty()) m_texteDuree = "1";
    duree_->ChangeValue(W(m_texteDuree));
    m_spectres.dureeMission = ValeurTexte(m_texteDuree);
    if (m_texteFacteur.empty()) m_texteFacteur = "1";
    facteur_->ChangeValue(W(m_texteFacteur));
    m_spectres.facteurEvenement = ValeurTexte(m_texteFacteur);
    m_spectres.CompleterFormats();
    // A positive m_erreurCible is the caller's request for the error row; otherwise the row stays
    // hidden and OnOK skips it.
    const bool erreur = m_erreurCible > 0;
    labelErreur_->Show(erreur);
    erreur_->Show(erreur);
    // The :: is needed because the member Format(int) hides the global text function.
    if (erreur) erreur_->ChangeValue(W(::Format("%g", m_erreurCible)));
    Fit();
    return true;
}

int CSpectreEnergieDlg::ShowModal() {
    OnInitDialog();
    CSpectreEnergieDlg* precedent = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = precedent;
    return r;
}

// Switching a slot off leaves the duration fields enabled, even if no other slot needs them; OnOK
// then ignores their content. The factor fields follow their single slot both ways.
void CSpectreEnergieDlg::BasculerEmplacement(int k) {
    if (k < 0 || k >= NOMBRE_EMPLACEMENTS) return;
    if (m_spectres.actif[k]) {
        ActiverLigne(k, false);
        m_spectres.actif[k] = false;
        if (k == CSpectresEnergies::PROTONS_EVENEMENT) ActiverFacteur(false);
    } else {
        ActiverLigne(k, true);
        m_spectres.actif[k] = true;
        if (k == CSpectresEnergies::PROTONS_EVENEMENT) ActiverFacteur(true);
        else ActiverDuree(true);
    }
    lignes_[k].coche->SetValue(m_spectres.actif[k]);
}

void CSpectreEnergieDlg::Parcourir(int k) {
    if (k < 0 || k >= NOMBRE_EMPLACEMENTS) return;
    DemandeFichier d;
    d.fichierExistant = true;
    d.extensionDefaut = "dat";
    d.cheminInitial = m_spectres.nomFichier[k];
    d.filtre = Texte(EstElectron(k) ? TXT_FILTRE_ELECTRONS : TXT_FILTRE_PROTONS) +
               " (*.dat)|*.dat|All files (*.*)|*.*||";
    const std::string choisi = ChoisirFichier(d);
    // An empty result keeps the previous file. The name is stored directly because ChangeValue
    // sends no text event to do it.
    if (!choisi.empty()) m_spectres.nomFichier[k] = choisi;
    lignes_[k].fichier->ChangeValue(W(m_spectres.nomFichier[k]));
}

// Cancel keeps the slot's previous format and units.
void CSpectreEnergieDlg::Format(int k) {
    if (k < 0 || k >= NOMBRE_EMPLACEMENTS) return;
    // A reference into the set, so the assignment after IDOK updates the slot itself.
    CSpectresEnergies::CodesFichier& codes = m_spectres.codes[k];
    CFormatFluxDlg dlg(this);
    dlg.m_format = codes.format;
    dlg.m_uniteEnergie = codes.uniteEnergie;
    dlg.m_uniteFlux = codes.uniteFlux;
    dlg.m_parEvenement = k == CSpectresEnergies::PROTONS_EVENEMENT;
    if (dlg.ShowModal() == IDOK) codes = {dlg.m_format, dlg.m_uniteEnergie, dlg.m_uniteFlux};
}

// Zero is refused as well as negative numbers. The field gets the focus with its text selected,
// ready to be retyped.
bool CSpectreEnergieDlg::VerifierValeur(wxTextCtrl* champ, unsigned message) {
    double v = 0.0;
    if (LireNombreSaisi(champ->GetValue().utf8_string(), v) && v > 0.0) return true;
    BoiteMessage(Texte(message), MB_OK | MB_ICONEXCLAMATION);
    champ->SetFocus();
    champ->SelectAll();
    return false;
}

void CSpectreEnergieDlg::OnOK() {
    const auto& actif = m_spectres.actif;
    // A duration or factor that is empty, zero, negative or not a number would scale every
    // fluence by it: refused before anything is read.
    if ((actif[0] || actif[1] || actif[3] || actif[4]) &&
        !VerifierValeur(duree_, TXT_SPECTRES_DUREE_INVALIDE))
        return;
    if (actif[2] && !VerifierValeur(facteur_, TXT_SPECTRES_FACTEUR_INVALIDE)) return;
    if (erreur_->IsShown()) {
        double v = 0.0;
        // The accepted range is above 0 and up to 100 inclusive: 100 passes, 0 and 100.5 do not.
        if (!LireNombreSaisi(erreur_->GetValue().utf8_string(), v) || !(v > 0.0) || v > 100.0) {
            BoiteMessage(Texte(kErreurCibleInvalide), MB_OK | MB_ICONEXCLAMATION);
            erreur_->SetFocus();
            erreur_->SelectAll();
            return;
        }
        m_erreurCible = v;
    }
    // The files are read last, once the typed values are known to be valid; a failed read leaves
    // the dialog open with its entries kept.
    if (!m_spectres.LireTout()) return;
    if (!Validate() || !TransferDataFromWindow()) return;
    EndModal(IDOK);
}
