/*
 * Runs the dialog that sets up, starts and ends an inverse Monte Carlo calculation on the active
 * document. Settings are copied from the document into m_reglages when the dialog opens, edited
 * through the controls, and written back by EnregistrerReglages on closing, while spectrum edits
 * go straight to the object behind spectres_. A run goes from LancerCalcul, which checks the input
 * and builds volumes and calculations, through DemarrerRun and DemarrerThread to OnFinCalcul,
 * which shows the outcome and frees the run. The engine borrows pointers to calculs_, trace_ and
 * enregistreur_, so pilote_ has to be destroyed before them.
 */
#include "mc_runs/ui/CMonteCarloInverseDlg.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/ComboTree.h"
#include "controls/ui/DialogueNonModal.h"
#include "sector_analysis/ui/CChoixDetecteursDlg.h"
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_runs/drivers/CMonteCarloInverseMT.h"
#include "mc_runs/engine/CTraceMonteCarlo.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "mc_base/JeuFluxEnergie.h"
#include "mc_runs/ui/CFormatFluxDlg.h"
#include "mc_runs/ui/CMonteCarloOptionsDlg.h"
#include "mc_runs/ui/OutilsDialoguesMC.h"
#include "mc_runs/ui/ReglagesDocumentDirect.h"
#include "mc_runs/ui/TextesMcRuns.h"
#include "model/CComposant.h"
#include "model/CContexteMateriaux.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using mc_ui::T;
using mc_ui::W;

namespace {

// Set by OnInitDialog once the model has passed its check and cleared by the destructor, so
// Courant() returns null while no such dialog is open.
CMonteCarloInverseDlg* courant = nullptr;

constexpr int kJournal = 76;
// Identifiers of interface texts, looked up through Texte or T; the refusal messages among them
// reach the user through Refuser.
constexpr unsigned kSansComposant = 34170, kComptes = 36057, kSansSensible = 34173,
                   kFichierAbsent = 34175, kMateriaux = 34177, kSansMateriau = 34189,
                   kGeometrie = 34167, kPreparation = 36042, kPartageThreads = 36155,
                   kPasUnCompte = 82519, kPasUnNombre = 82518, kNonEcrivable = 82520, kFini = 36062,
                   kSansResultats = 36063, kPhoton = 36192, kContributionPhotons = 34187,
                   kFiltreSpectre = 34926, kHistoiresParGroupe = 91509, kArretParNombreSeul = 91510;

}  // namespace

CMonteCarloInverseDlg* CMonteCarloInverseDlg::Courant() { return courant; }

// Does nothing beyond the journal entry when there is no document, no root component, or a model
// that ModeleCalculable turns down.
void CMonteCarloInverseDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(kJournal);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr) return;
    if (!mc_ui::ModeleCalculable(*doc)) return;
    {
        // The inner block destroys the dialog, and with it the run data and the material context,
        // before the material list is refreshed below.
        CMonteCarloInverseDlg dlg(&cadre, doc, doc->m_pRacine);
        // Must come before ShowModal, because OnInitDialog copies the folder into dossierModele_
        // and builds the default results path from both strings.
        mc_ui::DossierEtNomModele(doc->GetPathName(), dlg.m_strDossierResultats,
                                  dlg.m_strNomModele);
        dlg.ShowModal();
    }
    cadre.OnRafraichirListeMats();
}

// Delegates to the constructor below and then builds this dialog's own controls, so a class that
// needs another layout can use the other constructor and get only the default settings.
CMonteCarloInverseDlg::CMonteCarloInverseDlg(wxWindow* parent, COrvaneDoc* document,
                                             CComposant* racine)
    : CMonteCarloInverseDlg(parent, document, racine, IDD, T(91500)) {
    Construire();
    AideDialogue(this, 312);  // F1: its section of the help
}

CMonteCarloInverseDlg::CMonteCarloInverseDlg(wxWindow* parent, COrvaneDoc* document,
                                             CComposant* racine, int id, const wxString& titre)
    : CDialogueRunMC(parent, id, titre, dynamic_cast<CMainFrame*>(parent), document, racine) {
    ReglagesParDefaut();
}

// The pilot goes before LibererRun because its engine holds raw pointers to the calculations that
// LibererRun destroys. The global pointer is cleared only if it still designates this dialog.
CMonteCarloInverseDlg::~CMonteCarloInverseDlg() {
    OublierRun();
    pilote_.reset();
    LibererRun();
    if (courant == this) courant = nullptr;
}

// The counts and the texts that mirror them are reset together, since EtatCalcul rewrites the
// fields from the texts while a run uses the numbers.
void CMonteCarloInverseDlg::ReglagesParDefaut() {
    m_reglages = ReglagesCalculInverse();
    m_reglages.totalHistoires = 0;
    m_reglages.nombreLots = 0;
    m_bEnregistrerEntrees = false;
    texteTotal_.clear();
    texteLots_.clear();
}

// Lays out the controls, swaps two placeholder choices for tree combos, then binds the handlers.
// The controls must exist before RemplacerControle looks for them by identifier.
void CMonteCarloInverseDlg::Construire() {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* arbres = new wxFlexGridSizer(3, 4, 6);
    arbres->AddGrowableCol(1);
    arbres->Add(new wxStaticText(this, ID_LABEL_ELEMENTS, T(91501)), 0, wxALIGN_CENTER_VERTICAL);
    arbres->Add(new wxChoice(this, ID_ELEMENTS, wxDefaultPosition, wxSize(300, -1)), 1, wxEXPAND);
    // Fills the third cell of the first row, so that the detector label starts the second row of
    // this three-column grid.
    arbres->AddSpacer(1);
    arbres->Add(new wxStaticText(this, ID_LABEL_DETECTEURS, T(91502)), 0, wxALIGN_CENTER_VERTICAL);
    arbres->Add(new wxChoice(this, ID_DETECTEURS, wxDefaultPosition, wxSize(300, -1)), 1, wxEXPAND);
    arbres->Add(new CButtonVE_Image(this, ID_CHOIX_DETECTEURS, Texte(91503)), 0);
    principal->Add(arbres, 0, wxEXPAND | wxALL, 8);

    principal->Add(LigneSpectre(), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* contributions = new wxBoxSizer(wxHORIZONTAL);
    contributions->Add(new wxCheckBox(this, ID_ELECTRONS, T(91508)), 0, wxRIGHT, 12);
    contributions->Add(
        new wxCheckBox(this, ID_PHOTONS, W(Texte(kPhoton) + " " + Texte(kContributionPhotons))), 0);
    principal->Add(contributions, 0, wxALL, 8);

    // Five columns: the first row holds the count choice with its two fields, the second the time
    // choice with its limit, its unit and a spacer for the fifth cell.
    auto* arret = new wxFlexGridSizer(5, 4, 6);
    // wxRB_GROUP opens the group; the time button is created without it and therefore joins the
    // same group, which makes the two choices exclusive.
    arret->Add(new wxRadioButton(this, ID_PAR_NOMBRE, T(82504), wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP),
               0);
    arret->Add(new wxStaticText(this, ID_LABEL_TOTAL, T(kHistoiresParGroupe)), 0,
               wxALIGN_CENTER_VERTICAL);
    arret->Add(new wxTextCtrl(this, ID_TOTAL, wxString(), wxDefaultPosition, wxSize(110, -1)), 0);
    arret->Add(new wxStaticText(this, ID_LABEL_LOTS, T(82507)), 0, wxALIGN_CENTER_VERTICAL);
    arret->Add(new wxTextCtrl(this, ID_LOTS, wxString(), wxDefaultPosition, wxSize(80, -1)), 0);
    auto* parDuree = new wxRadioButton(this, ID_PAR_DUREE, T(82505));
    parDuree->SetToolTip(T(kArretParNombreSeul));
    arret->Add(parDuree, 0);
    arret->Add(new wxStaticText(this, ID_LABEL_DUREE, T(82508)), 0, wxALIGN_CENTER_VERTICAL);
    arret->Add(new wxTextCtrl(this, ID_DUREE, wxString(), wxDefaultPosition, wxSize(110, -1)), 0);
    arret->Add(new wxStaticText(this, ID_LABEL_MINUTES, T(82509)), 0, wxALIGN_CENTER_VERTICAL);
    arret->AddSpacer(1);
    principal->Add(arret, 0, wxALL, 8);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    auto* boutonOptions = new CButtonVE_Image(this, ID_OPTIONS, Texte(82510));
    boutonOptions->ChargerBitmap(IMAGE_OUTILS);
    options->Add(boutonOptions, 0, wxRIGHT, 6);
    options->Add(new wxStaticText(this, ID_RESUME, wxString(), wxDefaultPosition, wxSize(260, 60)),
                 1);
    principal->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    principal->Add(LigneFichierResultats(82511), 0, wxEXPAND | wxALL, 8);
    AjouterStatuts(principal);
    principal->Add(LigneBoutons(), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(principal);

    // Each tree takes the place of the wxChoice created above under the same identifier. If the
    // replacement fails the tree is deleted and its pointer set to null, which is why the other
    // methods test both pointers before use.
    for (ComboTree** a : {&arbreElements_, &arbreDetecteurs_}) {
        *a = new ComboTree();
        (*a)->ActiverCases(true);
        if (!(*a)->RemplacerControle(a == &arbreElements_ ? ID_ELEMENTS : ID_DETECTEURS, this)) {
            delete *a;
            *a = nullptr;
        }
    }
    Bind(
        EVT_COMBOTREE, [this](wxCommandEvent& e) { SurArbre(e, false); }, ID_ELEMENTS);
    Bind(
        EVT_COMBOTREE, [this](wxCommandEvent& e) { SurArbre(e, true); }, ID_DETECTEURS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoixDetecteurs(); }, ID_CHOIX_DETECTEURS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, ID_LANCER);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // The setting is what gets toggled, and the box is then made to show it, so the two
            // agree after each click. SetValue on a check box sends no event, so this does not
            // call itself again.
            m_reglages.electrons = !m_reglages.electrons;
            dynamic_cast<wxCheckBox*>(Controle(ID_ELECTRONS))->SetValue(m_reglages.electrons);
        },
        ID_ELECTRONS);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            m_reglages.photons = !m_reglages.photons;
            dynamic_cast<wxCheckBox*>(Controle(ID_PHOTONS))->SetValue(m_reglages.photons);
        },
        ID_PHOTONS);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EtatCalcul(CalculEnCours()); }, ID_PAR_NOMBRE);
    // Runs stop by count only: the time choice goes back at once.
    Bind(
        wxEVT_RADIOBUTTON,
        [this](wxCommandEvent&) {
            dynamic_cast<wxRadioButton*>(Controle(ID_PAR_NOMBRE))->SetValue(true);
        },
        ID_PAR_DUREE);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) { SurCompte(ID_TOTAL, m_reglages.totalHistoires, texteTotal_); },
        ID_TOTAL);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) { SurCompte(ID_LOTS, m_reglages.nombreLots, texteLots_); },
        ID_LOTS);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            // Accepts only a finite duration above zero: "2.5" is stored at once, while "0", "-1"
            // or an empty field keeps the last good value and marks the field in invalides_, which
            // makes LancerCalcul refuse to start.
            double v = 0;
            const std::string t = mc_ui::Texte(dynamic_cast<wxTextCtrl*>(Controle(ID_EXPOSITION)));
            if (spectres_ && LireDouble(t, v) && std::isfinite(v) && v > 0) {
                spectres_->dureeMission = v;
                invalides_.erase(ID_EXPOSITION);
            } else {
                invalides_.insert(ID_EXPOSITION);
            }
        },
        ID_EXPOSITION);
    Lier();
}

// With complet, the row has a check box to switch the spectrum on and a second line for the
// exposure time. Without it there is only a plain label, so ID_SPECTRE_EXTERNE and ID_EXPOSITION
// do not exist, and code using them must allow for a null control.
wxBoxSizer* CMonteCarloInverseDlg::LigneSpectre(bool complet) {
    auto* ligne = new wxBoxSizer(wxVERTICAL);
    auto* fichier = new wxBoxSizer(wxHORIZONTAL);
    if (complet)
        fichier->Add(new wxCheckBox(this, ID_SPECTRE_EXTERNE, T(91504)), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    else
        fichier->Add(new wxStaticText(this, wxID_ANY, T(91504)), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    fichier->Add(
        new wxTextCtrl(this, ID_FICHIER_SPECTRE, wxString(), wxDefaultPosition, wxSize(260, -1)), 1,
        wxEXPAND | wxRIGHT, 6);
    auto* parcourir = new CButtonVE_Image(this, ID_CHOISIR_SPECTRE, Texte(82575));
    parcourir->ChargerBitmap(IMAGE_EXPORTER);
    fichier->Add(parcourir, 0, wxRIGHT, 6);
    fichier->Add(new CButtonVE_Image(this, ID_UNITES_SPECTRE, Texte(91505)), 0);
    ligne->Add(fichier, 0, wxEXPAND);
    if (!complet) return ligne;
    auto* duree = new wxBoxSizer(wxHORIZONTAL);
    duree->Add(new wxStaticText(this, ID_LABEL_EXPOSITION, T(91506)), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    duree->Add(new wxTextCtrl(this, ID_EXPOSITION, wxString(), wxDefaultPosition, wxSize(100, -1)),
               0, wxRIGHT, 6);
    duree->Add(new wxStaticText(this, ID_LABEL_ANNEES, T(91507)), 0, wxALIGN_CENTER_VERTICAL);
    ligne->Add(duree, 0, wxTOP, 6);
    return ligne;
}

// The sizer belongs to nobody until the caller adds it to a parent sizer; only the label text
// varies between callers.
wxBoxSizer* CMonteCarloInverseDlg::LigneFichierResultats(unsigned etiquette) {
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, T(etiquette)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
               6);
    ligne->Add(
        new wxTextCtrl(this, ID_FICHIER_RESULTATS, wxString(), wxDefaultPosition, wxSize(300, -1)),
        1, wxEXPAND | wxRIGHT, 6);
    auto* parcourir = new CButtonVE_Image(this, ID_CHOISIR_RESULTATS, Texte(82575));
    parcourir->ChargerBitmap(IMAGE_EXPORTER);
    ligne->Add(parcourir, 0);
    return ligne;
}

// The handlers both run dialogs share (the charging dialog binds its own Run).
void CMonteCarloInverseDlg::Lier() {
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnArreter(); }, ID_ARRETER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); }, ID_OPTIONS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFichierResultats(); }, ID_CHOISIR_RESULTATS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFichierSpectre(); }, ID_CHOISIR_SPECTRE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnUnitesSpectre(); }, ID_UNITES_SPECTRE);
    Bind(wxEVT_BUTTON, &CMonteCarloInverseDlg::SurOK, this, IDOK);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSpectreExterne(); }, ID_SPECTRE_EXTERNE);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            // Keeps the setting in step with each keystroke. Code that fills this field uses
            // ChangeValue, which sends no text event, so the handler sees only what the user
            // types.
            m_reglages.fichierResultats =
                mc_ui::Texte(dynamic_cast<wxTextCtrl*>(Controle(ID_FICHIER_RESULTATS)));
        },
        ID_FICHIER_RESULTATS);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            // spectres_ stays null until ChargerReglages has found a document.
            if (spectres_ == nullptr) return;
            spectres_->nomFichier[kEmplacement] =
                mc_ui::Texte(dynamic_cast<wxTextCtrl*>(Controle(ID_FICHIER_SPECTRE)));
            // Electron and photon contributions need a spectrum file. Emptying the name unticks
            // and disables both boxes; typing a name enables them again but does not bring the
            // ticks back.
            if (spectres_->nomFichier[kEmplacement].empty()) SupprimerContributions();
            else ActiverContributions();
        },
        ID_FICHIER_SPECTRE);
    Bind(wxEVT_CHAR_HOOK, &CMonteCarloInverseDlg::SurTouche, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMonteCarloInverseDlg::SurFermer, this);
}

// The order matters: settings are loaded before the controls that show them, materials are
// prepared before the model volume that uses them, and EtatCalcul comes after the trees because it
// enables or disables them too.
bool CMonteCarloInverseDlg::OnInitDialog() {
    // Kept apart because LancerCalcul later points m_strDossierResultats at the folder of the
    // results file, while the model's own folder is still needed to form the model name given to
    // the engine.
    dossierModele_ = m_strDossierResultats;
    // A model that fails its element check ends the dialog with code 1 before it is shown.
    if (racine_ && !racine_->VerifierElements()) {
        Terminer(1);
        return false;
    }
    courant = this;
    InitialiserBarre();
    ChargerReglages();
    InitialiserSpectre();
    if (spectres_) spectres_->CompleterFormats();
    // The refusal has already been reported by PreparerMateriaux. The dialog still opens, but
    // without its summary, trees and model volume.
    if (!PreparerMateriaux()) {
        Layout();
        Fit();
        return true;
    }
    AfficherResume();
    InitialiserContributions();
    InitialiserFichierResultats("ResuRMC.dat");
    ConstruireArbres();
    CreerVolumeModele();
    EtatCalcul(false);
    Controle(ID_ARRETER)->Enable(false);
    Layout();
    Fit();
    return true;
}

// Initialises explicitly and returns 1, the code given to Terminer, when initialisation refused
// and the window is not on screen.
int CMonteCarloInverseDlg::ShowModal() {
    if (!OnInitDialog() && !IsShown()) return 1;
    return wxDialog::ShowModal();
}

// Without a document the default settings stay and spectres_ remains null, a case the spectrum
// methods test for.
void CMonteCarloInverseDlg::ChargerReglages() {
    if (document_ == nullptr) return;
    spectres_ = document_->Spectres();
    LireReglagesInverse(*document_, m_reglages);
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires. With a maximum of
    // 8, a stored 16 becomes 8 and a stored 0 becomes 1.
    m_reglages.nombreThreads =
        std::clamp(m_reglages.nombreThreads, 1, std::max(1, NombreMaxThreads()));
    // Recording trajectories or writing lists restricts the run to a single thread, whatever the
    // document had stored.
    if (m_reglages.traces || m_reglages.listes) m_reglages.nombreThreads = 1;
    // Counts shown whole; the time limit is the forward run's, shown and left as stored.
    texteTotal_ = FormaterCompte(m_reglages.totalHistoires);
    texteLots_ = FormaterCompte(m_reglages.nombreLots);
    // ChangeValue rather than SetValue, so that filling the fields does not set off the SurCompte
    // handlers.
    dynamic_cast<wxTextCtrl*>(Controle(ID_TOTAL))->ChangeValue(W(texteTotal_));
    dynamic_cast<wxTextCtrl*>(Controle(ID_LOTS))->ChangeValue(W(texteLots_));
    dynamic_cast<wxTextCtrl*>(Controle(ID_DUREE))
        ->ChangeValue(W(Format("%g", document_->m_dDureeCalcul)));
    // The fields have just been filled from stored values, so marks left by earlier typing no
    // longer apply.
    invalides_.clear();
}

// Brings the check box, file name and enabled states in line with the active flag. It changes no
// setting, so it can be called after each change to spectres_.
void CMonteCarloInverseDlg::AfficherSpectre() {
    const bool actif = spectres_ && spectres_->actif[kEmplacement];
    if (auto* c = dynamic_cast<wxCheckBox*>(Controle(ID_SPECTRE_EXTERNE))) c->SetValue(actif);
    for (int id : {ID_FICHIER_SPECTRE, ID_CHOISIR_SPECTRE, ID_UNITES_SPECTRE, ID_LABEL_EXPOSITION,
                   ID_EXPOSITION, ID_LABEL_ANNEES})
        if (Controle(id)) Controle(id)->Enable(actif);
    if (spectres_)
        dynamic_cast<wxTextCtrl*>(Controle(ID_FICHIER_SPECTRE))
            ->ChangeValue(W(spectres_->nomFichier[kEmplacement]));
}

void CMonteCarloInverseDlg::InitialiserSpectre() {
    AfficherSpectre();
    if (spectres_ && Controle(ID_EXPOSITION))
        dynamic_cast<wxTextCtrl*>(Controle(ID_EXPOSITION))
            ->ChangeValue(W(Format("%g", spectres_->dureeMission)));
}

// Clears the two settings as well as the ticks, so a run cannot include a contribution whose box
// is disabled. The previous choices are lost; a caller that wants them must save them first.
void CMonteCarloInverseDlg::SupprimerContributions() {
    m_reglages.electrons = m_reglages.photons = false;
    for (int id : {ID_ELECTRONS, ID_PHOTONS}) {
        auto* c = dynamic_cast<wxCheckBox*>(Controle(id));
        if (c) {
            c->SetValue(false);
            c->Enable(false);
        }
    }
}

// Makes the boxes available without ticking them, and leaves them disabled while a run is in
// progress.
void CMonteCarloInverseDlg::ActiverContributions() {
    for (int id : {ID_ELECTRONS, ID_PHOTONS})
        if (Controle(id)) Controle(id)->Enable(!CalculEnCours());
}

// Restores the stored choices only when the spectrum is active and has a file name; otherwise both
// end up false even if the document had them set.
void CMonteCarloInverseDlg::InitialiserContributions() {
    // Copied first because SupprimerContributions resets both fields.
    const bool electrons = m_reglages.electrons, photons = m_reglages.photons;
    SupprimerContributions();
    if (spectres_ == nullptr || !spectres_->actif[kEmplacement] ||
        spectres_->nomFichier[kEmplacement].empty())
        return;
    ActiverContributions();
    m_reglages.electrons = electrons;
    m_reglages.photons = photons;
    dynamic_cast<wxCheckBox*>(Controle(ID_ELECTRONS))->SetValue(electrons);
    dynamic_cast<wxCheckBox*>(Controle(ID_PHOTONS))->SetValue(photons);
}

// CheminResultats combines the stored path, the model's folder and name, and the given default;
// the result goes into both the setting and the field.
void CMonteCarloInverseDlg::InitialiserFichierResultats(const std::string& defaut) {
    m_reglages.fichierResultats =
        CheminResultats(m_reglages.fichierResultats, m_strDossierResultats, m_strNomModele, defaut);
    Controle(ID_FICHIER_RESULTATS)->Enable(true);
    Controle(ID_CHOISIR_RESULTATS)->Enable(true);
    dynamic_cast<wxTextCtrl*>(Controle(ID_FICHIER_RESULTATS))
        ->ChangeValue(W(m_reglages.fichierResultats));
}

// Shows three lines: trajectories, lists and thread count. OnOptions calls it again after each
// accepted change, so the summary follows m_reglages.
void CMonteCarloInverseDlg::AfficherResume() {
    if (Controle(ID_RESUME) == nullptr) return;
    const auto ligne = [](unsigned etiquette, const std::string& valeur) {
        return Texte(etiquette) + " : " + valeur;
    };
    const std::string texte = ligne(36054, Texte(m_reglages.traces ? 36050 : 36049)) + "\n" +
                              ligne(36055, Texte(m_reglages.listes ? 36052 : 36051)) + "\n" +
                              ligne(36056, Format("%d", m_reglages.nombreThreads));
    Controle(ID_RESUME)->SetLabel(W(texte));
    if (Controle(ID_OPTIONS)) Controle(ID_OPTIONS)->Enable(true);
}

// Rebuilds both trees from the selectionMCInverse flags of the components, then reads the chosen
// lists back from the ticks, so lists and trees start out in agreement.
void CMonteCarloInverseDlg::ConstruireArbres() {
    m_elementsChoisis.clear();
    m_detecteursChoisis.clear();
    // Unfolds and selects the root if there is one, then widens the drop-down list by a factor:
    // twice its width for elements, four times for detectors.
    const auto remplir = [](ComboTree* arbre, wxTreeItemId racine, int facteur) {
        if (racine.IsOk()) {
            arbre->DeplierElement(racine);
            arbre->SelectionnerElement(racine);
        }
        arbre->ActualiserTexte(false);
        arbre->SetLargeurListe(facteur * arbre->GetLargeurListe());
    };
    if (arbreElements_) {
        arbreElements_->ToutSupprimer();
        remplir(arbreElements_,
                mc_ui::RemplirArbreGroupes(*arbreElements_, racine_,
                                           [](const CComposant* c) {
                                               return c->type == CComposant::Element &&
                                                      c->selectionMCInverse;
                                           }),
                2);
        m_elementsChoisis = mc_ui::ElementsCoches(*arbreElements_);
    }
    if (arbreDetecteurs_) {
        arbreDetecteurs_->ToutSupprimer();
        remplir(arbreDetecteurs_,
                mc_ui::RemplirArbreDetecteurs(
                    *arbreDetecteurs_, racine_,
                    [](const CComposant* c) { return c->selectionMCInverse; }),
                4);
        m_detecteursChoisis = mc_ui::ComposantsCoches(*arbreDetecteurs_, CComposant::Detecteur);
    }
}

// The chosen list is reread in full from the ticks rather than adjusted, and only when
// SurNotificationArbre returns true for the event.
void CMonteCarloInverseDlg::SurArbre(wxCommandEvent& e, bool detecteurs) {
    ComboTree* arbre = detecteurs ? arbreDetecteurs_ : arbreElements_;
    if (arbre == nullptr || !SurNotificationArbre(*arbre, e)) return;
    if (detecteurs) m_detecteursChoisis = mc_ui::ComposantsCoches(*arbre, CComposant::Detecteur);
    else m_elementsChoisis = mc_ui::ElementsCoches(*arbre);
}

// The selection dialog knows detectors by their rank, starting at 1, in the order the tree is
// walked. The ranks it returns are turned back into ticks by a second walk in the same order.
void CMonteCarloInverseDlg::OnChoixDetecteurs() {
    if (arbreDetecteurs_ == nullptr) return;
    std::vector<std::string> noms;
    std::vector<int32_t> selection;
    mc_ui::ParcourirComposants(*arbreDetecteurs_, CComposant::Detecteur,
                               [&](CComposant* c, const wxTreeItemId& e) {
                                   noms.push_back(c->nom);
                                   // State 2 is the one counted as ticked, here as in
                                   // MarquerComposantsChoisis. The name has already been added, so
                                   // noms.size() is this detector's rank from 1.
                                   if (arbreDetecteurs_->GetCoche(e) == 2)
                                       selection.push_back(static_cast<int32_t>(noms.size()));
                               });
    CChoixDetecteursMatriceDlg dlg(this, noms, selection);
    if (dlg.ShowModal() != IDOK) return;
    std::vector<int32_t> choisis = dlg.Selection();
    // binary_search below needs sorted input. If the dialog returns 3 and 1, the list becomes 1,
    // 3, and the second walk ticks the first and third detectors and unticks the second.
    std::sort(choisis.begin(), choisis.end());
    int k = 0;
    mc_ui::ParcourirComposants(
        *arbreDetecteurs_, CComposant::Detecteur, [&](CComposant*, const wxTreeItemId& e) {
            ++k;
            arbreDetecteurs_->SetCoche(e, std::binary_search(choisis.begin(), choisis.end(), k));
        });
    arbreDetecteurs_->ActualiserTexte(false);
    // Read again here so that the list used to build the volumes matches the ticks just set by
    // code.
    m_detecteursChoisis = mc_ui::ComposantsCoches(*arbreDetecteurs_, CComposant::Detecteur);
}

// Switching the spectrum off keeps its file name, so switching it on again needs no new choice of
// file. With no name yet, the file dialog opens at once; the spectrum is already active by then
// and stays so if the user cancels.
void CMonteCarloInverseDlg::OnSpectreExterne() {
    if (spectres_ == nullptr) return;
    if (spectres_->actif[kEmplacement]) {
        spectres_->actif[kEmplacement] = false;
        SupprimerContributions();
        AfficherSpectre();
        return;
    }
    spectres_->actif[kEmplacement] = true;
    AfficherSpectre();
    if (spectres_->nomFichier[kEmplacement].empty()) OnFichierSpectre();
    else ActiverContributions();
}

void CMonteCarloInverseDlg::OnFichierSpectre() {
    if (spectres_ == nullptr) return;
    DemandeFichier d;
    d.fichierExistant = true;
    d.extensionDefaut = "dat";
    d.filtre = Texte(kFiltreSpectre) + " (*.dat)|*.dat|All files (*.*)|*.*||";
    // Starts the dialog at the current file; an empty result below leaves that name in place.
    d.cheminInitial = spectres_->nomFichier[kEmplacement];
    const std::string chemin = ChoisirFichier(d);
    std::string& nom = spectres_->nomFichier[kEmplacement];
    if (!chemin.empty()) nom = chemin;
    // Applies to the kept name as well as to a new one: if the stored file has disappeared, its
    // name is cleared even when the user cancels, and the contributions are switched off with it.
    if (!nom.empty() && !FichierExiste(CheminPortable(nom))) {
        nom.clear();
        Refuser(Texte(kFichierAbsent));
    }
    if (nom.empty()) SupprimerContributions();
    else ActiverContributions();
    dynamic_cast<wxTextCtrl*>(Controle(ID_FICHIER_SPECTRE))->ChangeValue(W(nom));
}

void CMonteCarloInverseDlg::OnUnitesSpectre() {
    if (spectres_ == nullptr) return;
    // A reference into spectres_, so the assignment at the end updates the spectrum directly; the
    // dialog works on copies until then.
    CSpectresEnergies::CodesFichier& codes = spectres_->codes[kEmplacement];
    CFormatFluxDlg dlg(this);
    dlg.m_format = codes.format;
    dlg.m_uniteEnergie = codes.uniteEnergie;
    dlg.m_uniteFlux = codes.uniteFlux;
    // Cancel leaves the format and units as they were.
    if (dlg.ShowModal() != IDOK) return;
    codes = {dlg.m_format, dlg.m_uniteEnergie, dlg.m_uniteFlux};
}

void CMonteCarloInverseDlg::OnFichierResultats() {
    m_reglages.fichierResultats = mc_ui::ChoisirFichierResultats(m_reglages.fichierResultats);
    dynamic_cast<wxTextCtrl*>(Controle(ID_FICHIER_RESULTATS))
        ->ChangeValue(W(m_reglages.fichierResultats));
}

// The dialog edits copies, and nothing reaches m_reglages unless it closes with OK.
void CMonteCarloInverseDlg::OnOptions() {
    CMonteCarloInverseOptionsDlg dlg(this);
    dlg.m_bListes = m_reglages.listes;
    dlg.m_bTraces = m_reglages.traces;
    dlg.m_nThreads = m_reglages.nombreThreads;
    dlg.m_nChoixInverse = m_reglages.choixAdjoint;
    dlg.m_pRacine = racine_;
    if (dlg.ShowModal() != IDOK) return;
    m_reglages.listes = dlg.m_bListes;
    m_reglages.traces = dlg.m_bTraces;
    m_reglages.nombreThreads = dlg.m_nThreads;
    m_reglages.choixAdjoint = dlg.m_nChoixInverse;
    // Held outside m_reglages; DemarrerRun passes its first two entries to the engine as grid
    // options.
    choixSecondaires_ = dlg.m_choixSecondaires;
    AfficherResume();
}

// Gives a detector its own results path, which also depends on the two contribution flags, so
// those must be set before the call.
void CMonteCarloInverseDlg::NomFichierResultatsDetecteur(int64_t n) {
    m_reglages.fichierResultats = CheminResultatsDetecteur(
        m_strDossierResultats, m_strNomModele, n, m_reglages.electrons, m_reglages.photons);
    // Creates the folder part if there is one: "out/d1/r.dat" creates "out/d1", while a bare file
    // name creates nothing.
    const size_t barre = m_reglages.fichierResultats.rfind('/');
    if (barre != std::string::npos) CreerDossiers(m_reglages.fichierResultats.substr(0, barre));
    if (Controle(ID_FICHIER_RESULTATS))
        dynamic_cast<wxTextCtrl*>(Controle(ID_FICHIER_RESULTATS))
            ->ChangeValue(W(m_reglages.fichierResultats));
}

// Builds the material context used by the volumes and the run. Each failure is reported through
// Refuser and returns false.
bool CMonteCarloInverseDlg::PreparerMateriaux() {
    contexte_.reset();
    if (document_ == nullptr || document_->m_pMateriaux == nullptr) {
        Refuser(Texte(kMateriaux));
        return false;
    }
    // The context gets raw pointers to tables and a material list that the document owns, so the
    // document must outlive contexte_.
    contexte_ = std::make_unique<CContexteMateriaux>(document_->m_pTableParticules.get(),
                                                     document_->m_pTableElements.get(),
                                                     document_->m_pTableIons.get());
    contexte_->listeMateriaux = document_->m_pMateriaux.get();
    if (!contexte_->Preparer()) {
        Refuser(Texte(kMateriaux));
        return false;
    }
    const int n = contexte_->GetNombreMateriaux();
    if (n == 0) {
        Refuser(Texte(kSansMateriau));
        return false;
    }
    // Starts at 1, so material 0 is neither checked nor computed here; with n = 3, materials 1 and
    // 2 are handled. One material without elements is enough to refuse the whole preparation.
    for (int i = 1; i < n; ++i) {
        CMateriau* m = contexte_->GetMateriau(i);
        if (m == nullptr || m->GetNombreElements() == 0) {
            Refuser(Texte(kMateriaux));
            return false;
        }
        m->CalculerGrandeurs();
    }
    return true;
}

// The height is read from index 4 because EnregistrerReglages stores five values in the order X,
// Y, Z, radius, height. Without a document it defaults to 0.02.
void CMonteCarloInverseDlg::CreerVolumeModele() {
    const double hauteur = document_ ? document_->m_parametresMonteCarlo.valeurs[4] : 0.02;
    modele_ =
        VolumeModeleDetecteur(document_, racine_, contexte_ ? contexte_->tableElements : nullptr,
                              contexte_ ? contexte_->listeMateriaux : nullptr, hauteur);
}

// Copies the ticks to the components, where ConstruireArbres finds them next time. States other
// than 2 clear the flag, and a missing tree leaves its components untouched.
void CMonteCarloInverseDlg::MarquerComposantsChoisis() {
    for (auto [arbre, type] : {std::pair{arbreElements_, CComposant::Element},
                               std::pair{arbreDetecteurs_, CComposant::Detecteur}})
        if (arbre)
            mc_ui::ParcourirComposants(*arbre, type,
                                       [arbre = arbre](CComposant* c, const wxTreeItemId& e) {
                                           // The init capture arbre = arbre in this lambda is
                                           // needed because a structured binding cannot be
                                           // captured directly before C++20.
                                           c->selectionMCInverse = arbre->GetCoche(e) == 2;
                                       });
}

// The component flags are saved even without a document, since they live on the components
// themselves.
void CMonteCarloInverseDlg::EnregistrerReglages() {
    MarquerComposantsChoisis();
    if (document_ == nullptr) return;
    EcrireReglagesInverse(*document_, m_reglages);
    // The order must stay as it is, because CreerVolumeModele reads the height back by its index.
    document_->m_parametresMonteCarlo.valeurs = {
        {modele_.longueurX, modele_.longueurY, modele_.longueurZ, modele_.rayon, modele_.hauteur}};
}

VPiloteMC* CMonteCarloInverseDlg::Pilote() const { return pilote_.get(); }

// Always returns false, so a check can report and leave in one statement. In silent mode, or when
// the dialog is waiting to close, the message goes to standard error, because a message box would
// hold things up until someone answered it.
bool CMonteCarloInverseDlg::Refuser(const std::string& message) {
    m_strDerniereErreur = message;
    Statut1(W(message));
    if (m_reglages.silencieux || m_reglages.fermerALaFin) std::cerr << message << std::endl;
    else BoiteMessage(message, MB_OK, MB_ICONEXCLAMATION);
    return false;
}

// Frees the previous volumes first, so that table_ holds only those built from the current
// selection.
bool CMonteCarloInverseDlg::ConstruireVolumesSensibles() {
    LibererRun();
    std::string erreur;
    if (!ConstruireVolumesInverse(table_, modele_, racine_, m_detecteursChoisis, m_elementsChoisis,
                                  erreur))
        return Refuser(erreur);
    return true;
}

// Needs a filled table_ and a non-null contexte_, both of which LancerCalcul makes sure of first.
// A positive expositionAnnees replaces the mission duration for this reading only; zero or less
// uses the stored one.
bool CMonteCarloInverseDlg::PreparerCalculsPrevus(double expositionAnnees) {
    if (table_.GetNombre() == 0 || spectres_ == nullptr || !spectres_->actif[kEmplacement])
        return Refuser(Texte(34184));
    const double duree = spectres_->dureeMission;
    if (expositionAnnees > 0) spectres_->dureeMission = expositionAnnees;
    const bool charge = spectres_->LireElectronsMC();
    // Restored whether or not the reading succeeded, so the temporary exposure neither shows in
    // the dialog nor stays in the spectrum.
    spectres_->dureeMission = duree;
    std::vector<unsigned> refus =
        RefusCalculsPrevus(charge, m_reglages.electrons, m_reglages.photons);
    if (refus.empty()) {
        calculs_ = PreparerCalculsInverse(table_, spectres_->spectre[kEmplacement],
                                          m_reglages.electrons, m_reglages.photons,
                                          contexte_->GetElectron(), contexte_->GetPhoton(),
                                          m_reglages.totalHistoires, m_reglages.choixAdjoint);
        // A preparation that yields no calculation is treated as a refusal, with the same text as
        // a missing spectrum or an empty table.
        if (calculs_.empty()) refus = {34184};
    }
    if (refus.empty()) return true;
    std::string texte;
    // Joins the reasons one per line: the separator is added only once there is text before it.
    for (unsigned r : refus) texte += (texte.empty() ? "" : "\n") + Texte(r);
    return Refuser(texte);
}

// Lists are optional: trace_ stays null when they are not asked for, and also when the files
// cannot be opened, in which case the run goes on without them.
void CMonteCarloInverseDlg::CreerTrace() {
    trace_.reset();
    if (!m_reglages.listes) return;
    trace_ = std::make_unique<CTraceMonteCarlo>();
    trace_->typeCalcul = kTypeCalcul;
    std::fill(std::begin(trace_->actif), std::end(trace_->actif), false);
    trace_->actif[CTraceMonteCarlo::LISTE] = true;
    // LancerCalcul has by now set this to the folder of the chosen results file, so the lists are
    // written beside it.
    trace_->dossierResultats = m_strDossierResultats;
    if (!trace_->OuvrirFichiers(0) || !trace_->OuvrirFichierDuree()) trace_.reset();
}

void CMonteCarloInverseDlg::CreerEnregistreur() {
    if (document_) {
        // Hides the trajectories and redraws the views before the recorder is emptied; OnFinCalcul
        // sets the flag again from the traces option.
        document_->m_bAfficherTraces = false;
        if (cadre_) cadre_->MettreAJourVues(3);
    }
    enregistreur_ = std::make_unique<CEnregistreurTrajectoires>();
    enregistreur_->Attacher(document_);
    enregistreur_->typeCalcul = kTypeCalcul;
    enregistreur_->enregistrement = m_reglages.traces ? 1 : 0;
    enregistreur_->budget = CEnregistreurTrajectoires::BudgetDesReglages();
    enregistreur_->ViderTrajectoires();
}

// Drops the calculations before the volumes they were prepared from. With nothing built it has no
// effect, so it can be called on any exit path.
void CMonteCarloInverseDlg::LibererRun() {
    calculs_.clear();
    for (int i = 0; i < table_.GetNombre(); ++i) table_.GetVolume(i).Liberer();
    table_.Vider();
}

// Checks everything before starting, and returns false with a message at the first problem. The
// controls are disabled before the checks, so after a refusal the caller must call
// EtatCalcul(false), as OnLancer does.
bool CMonteCarloInverseDlg::LancerCalcul(bool synchrone) {
    Statut1(T(kPreparation));
    m_strDerniereErreur.clear();
    m_bDernierRunReussi = false;
    demandeArret_ = 0;
    EtatCalcul(true);
    ReglagesCalculInverse& r = m_reglages;
    if (invalides_.count(ID_TOTAL) || invalides_.count(ID_LOTS))
        return Refuser(Texte(kPasUnCompte));
    // An invalid text leaves the last good number in the settings, so without this test the run
    // would use a duration other than the one displayed.
    if (invalides_.count(ID_EXPOSITION)) return Refuser(Texte(kPasUnNombre));
    const std::vector<unsigned> comptes =
        VerifierComptesInverse(racine_ == nullptr || racine_->NbEnfants() == 0, r);
    if (!comptes.empty()) {
        // Only the first problem found is reported. silencieux is reset after Refuser, which reads
        // it to decide between message box and standard error.
        Refuser(Texte(comptes.front()));
        r.silencieux = false;
        return false;
    }
    // Makes the field show the number of lots the run will really use, in its usual format, if the
    // text differs from it.
    if (texteLots_ != FormaterCompte(r.nombreLots)) {
        texteLots_ = FormaterCompte(r.nombreLots);
        dynamic_cast<wxTextCtrl*>(Controle(ID_LOTS))->ChangeValue(W(texteLots_));
    }
    if (contexte_ == nullptr) return Refuser(Texte(kMateriaux));
    // Brings the component matrices up to date before the volumes are built from the components.
    racine_->MettreAJourMatrices();
    if (!ConstruireVolumesSensibles()) return false;
    if (table_.GetNombre() == 0) return Refuser(Texte(kSansSensible));
    if (!PreparerCalculsPrevus()) {
        // The volumes already built have to be given back, as no run will end to free them.
        LibererRun();
        return false;
    }
    const std::string resultats = CheminPortable(r.fichierResultats);
    // "out/a.dat" gives the folder "out"; a name without a slash gives an empty folder. The search
    // is for '/' and is made on the path returned by CheminPortable.
    const size_t barre = resultats.rfind('/');
    m_strDossierResultats = barre == std::string::npos ? std::string() : resultats.substr(0, barre);
    // Checked without touching the file: a refused or discarded run leaves the previous one.
    if (!FichierResultatsEcrivable(resultats)) {
        LibererRun();
        return Refuser(Texte(kNonEcrivable) + " " + resultats);
    }
    return DemarrerRun(resultats, r.totalHistoires, r.nombreLots, synchrone);
}

// Connects the engine to the prepared data and hands it to the pilot. N is the total number of
// histories and B the number of lots; B must not be zero, because N is divided by it. Expects
// calculs_ and spectres_ to be ready.
bool CMonteCarloInverseDlg::DemarrerRun(const std::string& resultats, int64_t N, int64_t B,
                                        bool synchrone) {
    ReglagesCalculInverse& r = m_reglages;
    if (!ThreadsCompatibles(N, B, r.nombreThreads)) {
        LibererRun();
        Refuser(Texte(kPartageThreads));
        r.silencieux = false;
        return false;
    }
    CreerTrace();
    CreerEnregistreur();

    ContexteCalculInverse ctx;
    ctx.document = document_;
    ctx.racine = racine_;
    ctx.contexte = contexte_.get();
    ctx.materiauMonde = document_ ? document_->m_nMateriauMonde : 0;
    if (document_) {
        std::string dossier = document_->DossierInstallationMateriaux();
        // "/data" becomes "/data/Bdd_nuc/" and "/data/" gives the same; an empty folder gives the
        // relative path "Bdd_nuc/".
        if (!dossier.empty() && dossier.back() != '/') dossier += '/';
        ctx.dossierDonnees = dossier + "Bdd_nuc/";
    }
    // Uses the folder saved at opening, since m_strDossierResultats now follows the results file.
    ctx.nomModele = dossierModele_.empty() ? m_strNomModele : dossierModele_ + "/" + m_strNomModele;
    ctx.fichierSpectre = spectres_->nomFichier[kEmplacement];
    ctx.indiceUniteFlux = spectres_->codes[kEmplacement].uniteFlux;
    ctx.enregistrerEntrees = m_bEnregistrerEntrees;
    // Plain pointers for the engine; calculs_ keeps ownership and must not change until the pilot
    // is gone.
    std::vector<CCalculPrevu*> pointeurs;
    for (auto& c : calculs_) pointeurs.push_back(c.get());
    std::unique_ptr<CMonteCarloInverse> moteur = PreparerMoteurInverse(ctx, pointeurs, resultats);
    moteur->trace = trace_.get();
    // The recorder exists for each run, but the engine receives it only when trajectories are
    // wanted.
    moteur->enregistreur = m_reglages.traces ? enregistreur_.get() : nullptr;
    moteur->liens.grilleTriangles = choixSecondaires_[0];
    moteur->liens.grilleExacte = choixSecondaires_[1];
    pilote_ = std::make_unique<CMonteCarloInverseMT>(document_);
    // release() gives up ownership of the engine to the pilot, so the links above must be set
    // before this line.
    pilote_->SetMoteurMaitre(moteur.release());
    CReglagesRunMCA rp;
    rp.nombreThreads = r.nombreThreads;
    rp.nombreLots = B;
    // Integer division: 100000 histories in 10 lots give 10000 per lot, and a remainder would be
    // dropped.
    rp.primairesParLot = N / B;
    // A run that will close the dialog at its end is silent too.
    rp.silencieux = r.silencieux || r.fermerALaFin;
    pilote_->SetReglages(rp);
    pilote_->SetCanal(Canal());
    suivi_.Debut(B);
    DemarrerThread(synchrone);
    // A synchronous run has already been through OnFinCalcul, so its real outcome is returned.
    // Otherwise true only means that the run has started.
    return synchrone ? m_bDernierRunReussi : true;
}

// The worker uses a raw pointer to the pilot, so pilote_ must not be reset before that thread has
// ended. The synchronous path runs in the calling thread and calls OnFinCalcul itself, taking an
// empty error text as success.
void CMonteCarloInverseDlg::DemarrerThread(bool synchrone) {
    PreparerBarre(!synchrone);
    CMonteCarloInverseMT* pilote = pilote_.get();
    if (!synchrone) {
        DemarrerTravailleur([pilote] { return pilote->Executer(); });
        return;
    }
    // Marks the run as in progress while Executer blocks here, as there is no worker thread to
    // show it.
    enCoursSynchrone_ = true;
    pilote->Executer();
    enCoursSynchrone_ = false;
    OnFinCalcul(pilote_->GetErreur().empty(), pilote_->GetErreur());
}

// Ends the worker first, then shows the outcome, then frees the run. A run can succeed and still
// be abandoned; it then counts as not successful and shows no doses.
void CMonteCarloInverseDlg::OnFinCalcul(bool reussi, const std::string& erreur) {
    const bool abandon = mc_ui::FinirTravailleur(travailleur_, demandeArret_, pilote_.get(),
                                                 m_reglages.fichierResultats);
    if (document_) document_->m_bAfficherTraces = m_reglages.traces;
    if (cadre_) cadre_->MettreAJourVues(3);
    EtatCalcul(false);
    Controle(ID_STATUT2)->SetLabel(wxString());
    Controle(ID_RESTANT)->SetLabel(wxString());
    m_bDernierRunReussi = reussi && !abandon;
    if (reussi) {
        m_strDerniereErreur.clear();
        Statut1(T(abandon ? kSansResultats : kFini));
    } else {
        // Must come before fermerALaFin is cleared below, so that a dialog about to close writes
        // the error to standard error instead of opening a box.
        Refuser(erreur);
    }
    progression_->SetPos(0);
    Controle(ID_ARRETER)->Enable(false);
    // The doses of the results file the run wrote, as the file gives them.
    if (reussi && !abandon)
        Controle(ID_STATUT2)
            ->SetLabel(W(mc_ui::TexteDosesAdjoint(CheminPortable(m_reglages.fichierResultats))));
    // Called while the pilot, calculations and volumes still exist; they are freed just after.
    if (reussi && !abandon) ApresCalcul();
    // The pilot goes first because its engine points to the calculations, the recorder and the
    // trace released on the next lines.
    pilote_.reset();
    LibererRun();
    enregistreur_.reset();
    trace_.reset();
    // Completes a close asked for during the run. The flag is cleared before OnFermer is called,
    // so the request is carried out once.
    if (m_reglages.fermerALaFin) {
        m_reglages.fermerALaFin = false;
        m_reglages.silencieux = false;
        OnFermer();
    }
}

// Ignores a second click during a run, and makes the controls usable again if the start was
// refused.
void CMonteCarloInverseDlg::OnLancer() {
    if (CalculEnCours()) return;
    if (!LancerCalcul(false)) EtatCalcul(false);
}

// Sets the enabled state of the controls for a run in progress or for editing. Missing controls
// are skipped, so a dialog with fewer of them can use it too.
void CMonteCarloInverseDlg::EtatCalcul(bool enCours) {
    const bool r = !enCours;
    for (int id : std::initializer_list<int>{
             ID_SPECTRE_EXTERNE, ID_CHOIX_DETECTEURS, ID_LABEL_ELEMENTS, ID_LABEL_DETECTEURS,
             ID_PAR_NOMBRE, ID_TOTAL, ID_LABEL_TOTAL, ID_LOTS, ID_LABEL_LOTS, ID_OPTIONS, ID_RESUME,
             ID_FICHIER_RESULTATS, ID_CHOISIR_RESULTATS, ID_LANCER})
        if (Controle(id)) Controle(id)->Enable(r);
    const bool spectre = spectres_ && spectres_->actif[kEmplacement];
    for (int id : {ID_FICHIER_SPECTRE, ID_CHOISIR_SPECTRE, ID_UNITES_SPECTRE, ID_LABEL_EXPOSITION,
                   ID_EXPOSITION, ID_LABEL_ANNEES})
        if (Controle(id)) Controle(id)->Enable(r && spectre);
    for (ComboTree* a : {arbreElements_, arbreDetecteurs_})
        if (a) a->Activer(r);
    // Three conditions together: no run in progress, an active spectrum and a file name. Removing
    // any one of them disables both boxes.
    for (int id : {ID_ELECTRONS, ID_PHOTONS})
        if (Controle(id))
            Controle(id)->Enable(r && spectre && spectres_ &&
                                 !spectres_->nomFichier[kEmplacement].empty());
    // Runs stop by count: the time choice and its limit are shown, never edited here.
    for (int id : {ID_PAR_DUREE, ID_LABEL_DUREE, ID_DUREE, ID_LABEL_MINUTES})
        if (Controle(id)) Controle(id)->Enable(false);
    // On return to editing, the count fields are refilled from the kept texts, with ChangeValue so
    // that no text event follows.
    if (r && Controle(ID_PAR_NOMBRE)) {
        dynamic_cast<wxRadioButton*>(Controle(ID_PAR_NOMBRE))->SetValue(true);
        dynamic_cast<wxTextCtrl*>(Controle(ID_TOTAL))->ChangeValue(W(texteTotal_));
        if (Controle(ID_LOTS))
            dynamic_cast<wxTextCtrl*>(Controle(ID_LOTS))->ChangeValue(W(texteLots_));
    }
}

// During a run it only asks for the run to be abandoned and returns; OnFinCalcul calls it again
// when the run has ended. Otherwise it frees the run, saves the settings and closes, so closing
// with IDCANCEL keeps the changes just as OK does.
void CMonteCarloInverseDlg::OnFermer() {
    if (CalculEnCours()) {
        // The run is discarded and the dialog closes when it has ended.
        DemanderAbandon();
        m_reglages.fermerALaFin = true;
        return;
    }
    pilote_.reset();
    LibererRun();
    contexte_.reset();
    EnregistrerReglages();
    Terminer(IDCANCEL);
}

// The event is not skipped, so the default handling does not destroy the window, and closing
// during a run can wait for its end.
void CMonteCarloInverseDlg::SurFermer(wxCloseEvent&) { OnFermer(); }

// OK during a run behaves like closing: the run is abandoned and the dialog later ends with
// IDCANCEL. With no run it ends with IDOK.
void CMonteCarloInverseDlg::SurOK(wxCommandEvent&) {
    if (CalculEnCours()) {
        OnFermer();
        return;
    }
    pilote_.reset();
    LibererRun();
    contexte_.reset();
    EnregistrerReglages();
    Terminer(IDOK);
}
