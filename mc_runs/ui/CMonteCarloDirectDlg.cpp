/*
 * Sets up, starts and follows a forward Monte Carlo run. OnInitDialog loads the document's
 * settings into m_reglages, and the handlers keep that structure current as the user edits.
 * LancerCalcul checks it, prepares an engine and gives it to a pilot that executes on a worker
 * thread; OnFinCalcul then shows the doses and tracks and releases the pilot. Closing the dialog
 * when idle writes the settings back to the document. While arretExterne_ is set the dialog only
 * follows a calculation run elsewhere: it starts none and passes stop requests on.
 */
#include "mc_runs/ui/CMonteCarloDirectDlg.h"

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
#include "mc_base/CMCFluxDefinition.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_runs/engine/CTraceMonteCarlo.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_runs/drivers/PreparationCalculDirect.h"
#include "mc_base/JeuFluxEnergie.h"
#include "mc_runs/ui/CMCFluxDlg.h"
#include "mc_runs/ui/CMCSourceDlg.h"
#include "mc_runs/ui/CMonteCarloOptionsDlg.h"
#include "mc_runs/ui/OutilsDialoguesMC.h"
#include "mc_runs/ui/ReglagesDocumentDirect.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableParticules.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using mc_ui::T;
using mc_ui::W;

namespace {

// Set by OnInitDialog and cleared by the destructor, so that Ouvrir can find a dialog that is
// already open.
CMonteCarloDirectDlg* courant = nullptr;

constexpr int kJournal = 77;
constexpr unsigned kAucunCoche = 82528, kTexteAucunCoche = 82590;
constexpr unsigned kSansComposant = 34170, kComptes = 36057, kSansSensible = 34173,
                   kListeVide = 34175, kPreparation = 36042, kPartageThreads = 36155,
                   kPasUnNombre = 82518, kPasUnCompte = 82519, kNonEcrivable = 82520,
                   kReglagesInvalides = 82517, kFini = 36062, kSansResultats = 36063,
                   kArretAbandon = 36199;

}  // namespace

CMonteCarloDirectDlg* CMonteCarloDirectDlg::Courant() { return courant; }

// Requires a document with a root component and a model that can be computed. If the dialog is
// already open, that window is brought back and no second one is made.
void CMonteCarloDirectDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(kJournal);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr) return;
    if (RamenerFenetre(courant)) return;
    if (!mc_ui::ModeleCalculable(*doc)) return;
    CMonteCarloDirectDlg dlg(&cadre, doc);
    // Must precede ShowModal: OnInitDialog passes the folder and name on when it works out the
    // result and energy file paths.
    mc_ui::DossierEtNomModele(doc->GetPathName(), dlg.m_strDossierModele, dlg.m_strNomModele);
    dlg.ShowModal();
}

CMonteCarloDirectDlg::CMonteCarloDirectDlg(CMainFrame* cadre, COrvaneDoc* document)
    : CDialogueRunMC(cadre, IDD, T(82500), cadre, document,
                     document ? document->m_pRacine : nullptr) {
    // Starting value for the thread count; ChargerReglages keeps it for a model that has never
    // been run.
    m_reglages.nombreThreads = NombreMaxThreads();
    Construire();
    AideDialogue(this, 311);  // F1: its section of the help
}

CMonteCarloDirectDlg::~CMonteCarloDirectDlg() {
    OublierRun();
    // Leaves the pointer alone if another dialog has taken it over.
    if (courant == this) courant = nullptr;
}

wxTextCtrl* CMonteCarloDirectDlg::Edit(int id) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

// Creates the controls first, then puts the tree in place, then binds the handlers. Values are
// filled in later by OnInitDialog.
void CMonteCarloDirectDlg::Construire() {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    // An image number of 0 gives a button with text alone.
    const auto bouton = [this](int id, unsigned texte, int image) {
        auto* b = new CButtonVE_Image(this, id, Texte(texte));
        if (image > 0) b->ChargerBitmap(image);
        return b;
    };

    auto* ligneArbre = new wxBoxSizer(wxHORIZONTAL);
    ligneArbre->Add(new wxStaticText(this, wxID_ANY, T(82501)), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // A placeholder that holds the position and id until the tree replaces it below.
    ligneArbre->Add(new wxChoice(this, ID_ARBRE, wxDefaultPosition, wxSize(300, -1)), 1, wxEXPAND);
    principal->Add(ligneArbre, 0, wxEXPAND | wxALL, 8);

    auto* flux = new wxBoxSizer(wxHORIZONTAL);
    flux->Add(new wxStaticText(this, wxID_ANY, T(82502)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    choixFlux_ = new wxChoice(this, ID_CHOIX_FLUX);
    // Positions 0 and 1 are also the indexes into choixFlux and the argument of FluxDefinition, so
    // the order matters.
    choixFlux_->Append("Electrons");
    choixFlux_->Append("Photons");
    flux->Add(choixFlux_, 0, wxRIGHT, 6);
    flux->Add(bouton(ID_FLUX, 82516, IMAGE_EXPORTER), 0, wxRIGHT, 6);
    flux->Add(bouton(ID_SOURCE, 82503, 0), 0);
    principal->Add(flux, 0, wxLEFT | wxRIGHT, 8);
    principal->Add(
        new wxStaticText(this, ID_DESCRIPTION_FLUX, wxString(), wxDefaultPosition, wxSize(380, 70)),
        0, wxEXPAND | wxALL, 8);

    auto* arret = new wxFlexGridSizer(5, 4, 6);
    arret->Add(new wxRadioButton(this, ID_PAR_NOMBRE, T(82504), wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP),
               0);
    arret->Add(new wxStaticText(this, ID_LABEL_TOTAL, T(82506)), 0, wxALIGN_CENTER_VERTICAL);
    arret->Add(new wxTextCtrl(this, ID_TOTAL, wxString(), wxDefaultPosition, wxSize(110, -1)), 0);
    arret->Add(new wxStaticText(this, ID_LABEL_LOTS, T(82507)), 0, wxALIGN_CENTER_VERTICAL);
    arret->Add(new wxTextCtrl(this, ID_LOTS, wxString(), wxDefaultPosition, wxSize(80, -1)), 0);
    arret->Add(new wxRadioButton(this, ID_PAR_DUREE, T(82505)), 0);
    arret->Add(new wxStaticText(this, ID_LABEL_DUREE, T(82508)), 0, wxALIGN_CENTER_VERTICAL);
    arret->Add(new wxTextCtrl(this, ID_DUREE, wxString(), wxDefaultPosition, wxSize(110, -1)), 0);
    arret->Add(new wxStaticText(this, ID_LABEL_MINUTES, T(82509)), 0, wxALIGN_CENTER_VERTICAL);
    // Fills the tenth cell, so that the second row has five like the first.
    arret->AddSpacer(1);
    principal->Add(arret, 0, wxALL, 8);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    options->Add(bouton(ID_OPTIONS, 82510, IMAGE_OUTILS), 0, wxRIGHT, 6);
    options->Add(bouton(ID_PROCESSUS, 82515, IMAGE_OUTILS), 0, wxRIGHT, 6);
    options->Add(new wxStaticText(this, ID_RESUME, wxString(), wxDefaultPosition, wxSize(260, 90)),
                 1);
    principal->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* fichiers = new wxFlexGridSizer(3, 4, 6);
    fichiers->AddGrowableCol(1);
    fichiers->Add(new wxStaticText(this, wxID_ANY, T(82511)), 0, wxALIGN_CENTER_VERTICAL);
    fichiers->Add(
        new wxTextCtrl(this, ID_FICHIER_RESULTATS, wxString(), wxDefaultPosition, wxSize(300, -1)),
        1, wxEXPAND);
    fichiers->Add(bouton(ID_CHOISIR_RESULTATS, 82575, IMAGE_EXPORTER), 0);
    fichiers->Add(new wxCheckBox(this, ID_UTILISER_ENERGIES, T(82512)), 0, wxALIGN_CENTER_VERTICAL);
    fichiers->Add(
        new wxTextCtrl(this, ID_FICHIER_ENERGIES, wxString(), wxDefaultPosition, wxSize(300, -1)),
        1, wxEXPAND);
    fichiers->Add(bouton(ID_CHOISIR_ENERGIES, 82575, IMAGE_EXPORTER), 0);
    principal->Add(fichiers, 0, wxEXPAND | wxALL, 8);

    AjouterStatuts(principal);
    principal->Add(LigneBoutons(), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(principal);

    arbre_ = new ComboTree();
    arbre_->ActiverCases(true);
    // If the replacement fails the tree is deleted and arbre_ stays null; the methods that use it
    // test for that.
    if (!arbre_->RemplacerControle(ID_ARBRE, this)) {
        delete arbre_;
        arbre_ = nullptr;
    }

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, ID_LANCER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnArreter(); }, ID_ARRETER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); }, ID_OPTIONS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnProcessus(); }, ID_PROCESSUS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFlux(); }, ID_FLUX);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSource(); }, ID_SOURCE);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SurChoisirResultats(); }, ID_CHOISIR_RESULTATS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SurChoisirEnergies(); }, ID_CHOISIR_ENERGIES);
    Bind(wxEVT_BUTTON, &CMonteCarloDirectDlg::SurOK, this, IDOK);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { SurUtiliserEnergies(); }, ID_UTILISER_ENERGIES);
    Bind(
        wxEVT_RADIOBUTTON,
        [this](wxCommandEvent&) {
            m_reglages.modeArret = 1;
            ActiverGroupeNombre();
        },
        ID_PAR_NOMBRE);
    Bind(
        wxEVT_RADIOBUTTON,
        [this](wxCommandEvent&) {
            m_reglages.modeArret = 0;
            ActiverGroupeDuree();
        },
        ID_PAR_DUREE);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent& e) {
            // Rebuilds the three flags together, so at most one particle is chosen and the third
            // flag is off.
            m_reglages.choixFlux = {{e.GetSelection() == 0, e.GetSelection() == 1, false}};
            AfficherFlux();
        },
        ID_CHOIX_FLUX);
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
            // The text is kept beside the number because ActiverGroupeDuree shows it again when
            // the user returns to this stop mode.
            texteDuree_ = mc_ui::Texte(Edit(ID_DUREE));
            double v = 0.0;
            if (LireDouble(texteDuree_, v)) {
                m_reglages.dureeMinutes = v;  // the value entered, not whole minutes
                invalides_.erase(ID_DUREE);
            } else {
                // dureeMinutes still holds the last valid number, so the field is marked and
                // LancerCalcul refuses to use that older value.
                invalides_.insert(ID_DUREE);
            }
        },
        ID_DUREE);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            m_reglages.fichierResultats = mc_ui::Texte(Edit(ID_FICHIER_RESULTATS));
        },
        ID_FICHIER_RESULTATS);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            m_reglages.fichierEnergies = mc_ui::Texte(Edit(ID_FICHIER_ENERGIES));
        },
        ID_FICHIER_ENERGIES);
    Bind(EVT_COMBOTREE, &CMonteCarloDirectDlg::SurArbre, this, ID_ARBRE);
    Bind(wxEVT_CHAR_HOOK, &CMonteCarloDirectDlg::SurTouche, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMonteCarloDirectDlg::SurFermer, this);
}

// Prepares the dialog for display. ChargerReglages comes early because the steps after it show or
// adjust what it puts in m_reglages.
bool CMonteCarloDirectDlg::OnInitDialog() {
    courant = this;
    InitialiserBarre();
    ChargerReglages();
    InitialiserChoixFlux();
    // A source element that is not under the current root is dropped, since the tree could not
    // show it.
    if (m_reglages.source.composant != nullptr &&
        !DansSousArbre(m_reglages.source.composant, racine_))
        m_reglages.source.composant = nullptr;
    if (document_ && document_->Spectres()) document_->Spectres()->CompleterFormats();
    ConstruireArbreElements();
    AfficherResume();
    FindWindow(ID_PROCESSUS)->Enable(false);
    FindWindow(ID_PROCESSUS)->Hide();
    InitialiserFichierEnergies();
    InitialiserFichierResultats();
    // Cleared only now because ChargerReglages leaves m_reglages untouched in test mode. From here
    // on EnregistrerReglages writes to the document.
    m_bModeTest = false;
    RetourEtatRepos(false);
    FindWindow(ID_ARRETER)->Enable(false);
    Layout();
    Fit();
    return true;
}

int CMonteCarloDirectDlg::ShowModal() {
    OnInitDialog();
    return wxDialog::ShowModal();
}

void CMonteCarloDirectDlg::ChargerReglages() {
    if (document_ == nullptr || m_bModeTest) return;
    // Copied before the document is read, because the read overwrites m_reglages and the defaults
    // may be needed again.
    const ReglagesCalculDirect defauts = m_reglages;
    LireReglagesDocument(*document_, m_reglages);
    if (!ReglagesPresents(*document_)) {
        // A model never run: the dialog's own counts, threads and cuts.
        m_reglages.totalHistoires = defauts.totalHistoires;
        m_reglages.nombreLots = defauts.nombreLots;
        m_reglages.nombreThreads = defauts.nombreThreads;
        m_reglages.typeCoupure = defauts.typeCoupure;
        m_reglages.coupures = defauts.coupures;
    }
    const std::vector<unsigned> notes = ValiderReglages(m_reglages, NombreMaxThreads());
    if (!notes.empty()) {
        std::string texte = Texte(kReglagesInvalides);
        // The first note follows the heading after a space and the later ones after commas, as in
        // "heading a, b".
        for (size_t i = 0; i < notes.size(); ++i) texte += (i == 0 ? " " : ", ") + Texte(notes[i]);
        Statut1(W(texte));
    }
    Vecteur& d = m_reglages.source.direction;
    // Scales the direction to length 1: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). A null
    // vector is left as it is, which avoids a division by zero.
    const double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (n > 0.0) d = Vecteur(d.x / n, d.y / n, d.z / n);
    // CollecterElementsMarques only appends, so the list has to be emptied first.
    m_elementsMarques.clear();
    CollecterElementsMarques(racine_);
    texteTotal_ = FormaterCompte(m_reglages.totalHistoires);
    texteLots_ = FormaterCompte(m_reglages.nombreLots);
    texteDuree_ = Format("%g", m_reglages.dureeMinutes);
    Edit(ID_TOTAL)->ChangeValue(W(texteTotal_));
    Edit(ID_LOTS)->ChangeValue(W(texteLots_));
    Edit(ID_DUREE)->ChangeValue(W(texteDuree_));
    // ChangeValue raises no text event, so the marks left by earlier invalid entries have to be
    // removed here.
    invalides_.clear();
}

// Shows the kept texts again and enables the count fields in place of the duration fields. An
// invalid text comes back as it was typed, with its mark. Setting a radio button from code raises
// no event, so the handler that calls this is not entered again.
void CMonteCarloDirectDlg::ActiverGroupeNombre() {
    dynamic_cast<wxRadioButton*>(FindWindow(ID_PAR_NOMBRE))->SetValue(true);
    Edit(ID_TOTAL)->ChangeValue(W(texteTotal_));
    Edit(ID_LOTS)->ChangeValue(W(texteLots_));
    for (int id : {ID_LABEL_DUREE, ID_DUREE, ID_LABEL_MINUTES}) FindWindow(id)->Enable(false);
    for (int id : {ID_TOTAL, ID_LABEL_TOTAL, ID_LOTS, ID_LABEL_LOTS}) FindWindow(id)->Enable(true);
}

void CMonteCarloDirectDlg::ActiverGroupeDuree() {
    dynamic_cast<wxRadioButton*>(FindWindow(ID_PAR_DUREE))->SetValue(true);
    Edit(ID_DUREE)->ChangeValue(W(texteDuree_));
    for (int id : {ID_LABEL_DUREE, ID_DUREE, ID_LABEL_MINUTES}) FindWindow(id)->Enable(true);
    for (int id : {ID_TOTAL, ID_LABEL_TOTAL, ID_LOTS, ID_LABEL_LOTS}) FindWindow(id)->Enable(false);
}

void CMonteCarloDirectDlg::InitialiserChoixFlux() {
    std::array<bool, 3>& c = m_reglages.choixFlux;
    // Leaves a single particle chosen: electrons win if both flags are set. With neither, the
    // combo shows no selection and the flags stay unchanged.
    if (c[0]) {
        choixFlux_->SetSelection(0);
        c = {{true, false, false}};
    } else if (c[1]) {
        choixFlux_->SetSelection(1);
        c = {{false, true, false}};
    } else {
        choixFlux_->SetSelection(wxNOT_FOUND);
    }
    AfficherFlux();
}

// The description is empty when neither electrons nor photons are chosen. It does not follow the
// settings by itself, so callers run this after changing choixFlux or a definition.
void CMonteCarloDirectDlg::AfficherFlux() {
    std::string texte;
    for (int p = 0; p < 2; ++p)
        if (m_reglages.choixFlux[static_cast<size_t>(p)])
            texte = DecrireFlux(document_ ? document_->FluxDefinition(p) : nullptr, true);
    FindWindow(ID_DESCRIPTION_FLUX)->SetLabel(W(texte));
}

// Has to be called again after the options change; OnOptions does so when its dialog is accepted.
void CMonteCarloDirectDlg::AfficherResume() {
    const ReglagesCalculDirect& r = m_reglages;
    const auto ligne = [](unsigned etiquette, const std::string& valeur) {
        return Texte(etiquette) + " : " + valeur;
    };
    const std::string texte = "\n" + ligne(36153, Texte(r.optionElements ? 36052 : 36051)) + "\n" +
                              ligne(36054, Texte(r.traces ? 36050 : 36049)) + "\n" +
                              ligne(36055, Texte(r.listes ? 36052 : 36051)) + "\n" +
                              ligne(36056, Format("%d", r.nombreThreads));
    FindWindow(ID_RESUME)->SetLabel(W(texte));
    FindWindow(ID_OPTIONS)->Enable(true);
}

void CMonteCarloDirectDlg::ConstruireArbreElements() {
    // Emptied before the test on the tree, so that without a tree no element counts as chosen and
    // LancerCalcul refuses to start.
    m_elementsChoisis.clear();
    if (arbre_ == nullptr) return;
    arbre_->ToutSupprimer();
    // The predicate picks the elements whose selectionMCDirect flag is set, the flag
    // MarquerElementsSensibles writes from the ticks when the settings are saved.
    const wxTreeItemId racine = mc_ui::RemplirArbreGroupes(
        *arbre_, racine_,
        [](const CComposant* c) { return c->type == CComposant::Element && c->selectionMCDirect; });
    if (racine.IsOk()) {
        arbre_->DeplierElement(racine);
        arbre_->SelectionnerElement(racine);
    }
    arbre_->SetLargeurListe(2 * arbre_->GetLargeurListe());
    // Read back from the tree, as SurArbre does after a change, so the list matches what is
    // displayed.
    m_elementsChoisis = mc_ui::ElementsCoches(*arbre_);
    AfficherCoches();
}

void CMonteCarloDirectDlg::AfficherCoches() {
    if (arbre_ == nullptr) return;
    std::string texte;
    // Two ticked elements A and B give "A, B". With none ticked, a fixed text takes the place of
    // the list.
    for (const CComposant* c : m_elementsChoisis) texte += (texte.empty() ? "" : ", ") + c->nom;
    arbre_->SetText(texte.empty() ? T(kTexteAucunCoche) : W(texte));
}

void CMonteCarloDirectDlg::SurArbre(wxCommandEvent& e) {
    // The list is rebuilt only for the notifications that SurNotificationArbre answers with true.
    if (arbre_ == nullptr || !SurNotificationArbre(*arbre_, e)) return;
    m_elementsChoisis = mc_ui::ElementsCoches(*arbre_);
    AfficherCoches();
}

void CMonteCarloDirectDlg::InitialiserFichierResultats() {
    m_reglages.fichierResultats =
        CheminResultats(m_reglages.fichierResultats, m_strDossierModele, m_strNomModele);
    Edit(ID_FICHIER_RESULTATS)->ChangeValue(W(m_reglages.fichierResultats));
}

void CMonteCarloDirectDlg::InitialiserFichierEnergies() {
    m_reglages.fichierEnergies =
        CheminListeEnergies(m_reglages.fichierEnergies, m_strDossierModele, m_strNomModele);
    Edit(ID_FICHIER_ENERGIES)->ChangeValue(W(m_reglages.fichierEnergies));
    // SetValue raises no checkbox event, so this does not go through SurUtiliserEnergies and flip
    // the setting.
    dynamic_cast<wxCheckBox*>(FindWindow(ID_UTILISER_ENERGIES))
        ->SetValue(m_reglages.utiliserListeEnergies);
    FindWindow(ID_FICHIER_ENERGIES)->Enable(m_reglages.utiliserListeEnergies);
    FindWindow(ID_CHOISIR_ENERGIES)->Enable(m_reglages.utiliserListeEnergies);
}

void CMonteCarloDirectDlg::SurUtiliserEnergies() {
    // Flips the stored setting and then sets the box from it, rather than reading the box. The two
    // agree because InitialiserFichierEnergies starts the box from the setting.
    m_reglages.utiliserListeEnergies = !m_reglages.utiliserListeEnergies;
    dynamic_cast<wxCheckBox*>(FindWindow(ID_UTILISER_ENERGIES))
        ->SetValue(m_reglages.utiliserListeEnergies);
    FindWindow(ID_FICHIER_ENERGIES)->Enable(m_reglages.utiliserListeEnergies);
    FindWindow(ID_CHOISIR_ENERGIES)->Enable(m_reglages.utiliserListeEnergies);
}

void CMonteCarloDirectDlg::SurChoisirResultats() {
    m_reglages.fichierResultats = mc_ui::ChoisirFichierResultats(m_reglages.fichierResultats);
    Edit(ID_FICHIER_RESULTATS)->ChangeValue(W(m_reglages.fichierResultats));
}

void CMonteCarloDirectDlg::SurChoisirEnergies() {
    DemandeFichier d;
    d.fichierExistant = true;
    d.extensionDefaut = "dat";
    d.filtre = " (*.dat)|*.dat|All files (*.*)|*.*||";
    d.cheminInitial = m_reglages.fichierEnergies;
    const std::string chemin = ChoisirFichier(d);
    // An empty path leaves the earlier one in place.
    if (!chemin.empty()) m_reglages.fichierEnergies = chemin;
    Edit(ID_FICHIER_ENERGIES)->ChangeValue(W(m_reglages.fichierEnergies));
}

void CMonteCarloDirectDlg::OnOptions() {
    // The options dialog works on copies of the settings. They are copied back only after OK, so
    // cancelling changes nothing here.
    CMonteCarloOptionsDlg dlg(this);
    ReglagesCalculDirect& r = m_reglages;
    dlg.m_bListes = r.listes;
    dlg.m_bTraces = r.traces;
    dlg.m_bCase2469 = false;
    dlg.m_choixSecondaires = r.optionsMoteur;
    dlg.m_nThreads = r.nombreThreads;
    dlg.m_bSousOption = r.sousOption;
    dlg.m_bOptionElements = r.optionElements;
    dlg.m_pRacine = racine_;
    dlg.m_elementsChoisis = m_elementsMarques;
    dlg.m_bFluxElectrons = r.choixFlux[0];
    dlg.m_bFluxPhotons = r.choixFlux[1];
    dlg.m_nTypeCoupure = r.typeCoupure;
    dlg.m_coupures = r.coupures;
    if (dlg.ShowModal() != IDOK) return;
    r.listes = dlg.m_bListes;
    r.traces = dlg.m_bTraces;
    r.optionsMoteur = dlg.m_choixSecondaires;
    r.nombreThreads = dlg.m_nThreads;
    r.sousOption = dlg.m_bSousOption;
    r.optionElements = dlg.m_bOptionElements;
    r.optionStockee = false;
    m_elementsMarques = dlg.m_elementsChoisis;
    r.typeCoupure = dlg.m_nTypeCoupure;
    r.coupures = dlg.m_coupures;
    AfficherResume();
}

void CMonteCarloDirectDlg::OnProcessus() {
    CMonteCarloProcessusDlg dlg(this);
    dlg.m_processus = m_reglages.processus;
    if (dlg.ShowModal() == IDOK) m_reglages.processus = dlg.m_processus;
}

void CMonteCarloDirectDlg::OnFlux() {
    if (document_ == nullptr || document_->Spectres() == nullptr) return;
    // Without a selection the combo returns wxNOT_FOUND, which counts as electrons here.
    const int p = choixFlux_->GetSelection() == 1 ? 1 : 0;
    CMCFluxDefinition* definition = document_->FluxDefinition(p);
    if (definition == nullptr) return;
    CSpectresEnergies& spectres = *document_->Spectres();
    // The photon spectrum occupies the slot just after the electron one.
    const int emplacement = CSpectresEnergies::ELECTRONS_MC + p;
    CMCFluxDlg dlg(this, document_);
    dlg.m_definition = *definition;
    dlg.m_definition.particule = p;
    // The file part of the definition is held in the document's spectra, so the values from the
    // slot replace those that came with the copied definition.
    dlg.m_definition.depuisFichier = spectres.actif[emplacement];
    // A spectrum file and a predefined flux exclude each other.
    if (dlg.m_definition.depuisFichier) dlg.m_definition.predefini = false;
    dlg.m_definition.nomFichier = spectres.nomFichier[emplacement];
    dlg.m_definition.formatFichier = spectres.codes[emplacement].format;
    dlg.m_definition.uniteEnergieFichier = spectres.codes[emplacement].uniteEnergie;
    dlg.m_definition.uniteFluxFichier = spectres.codes[emplacement].uniteFlux;
    dlg.m_dDuree = spectres.dureeMission;
    dlg.m_dDuree2 = spectres.facteurEvenement;
    dlg.m_nEntier = m_reglages.source.types[SourceCalculDirect::DEFINITION_FLUX];
    if (dlg.ShowModal() != IDOK) return;
    *definition = dlg.m_definition;
    // Comes after the copy, which would otherwise overwrite the flag with the dialog's value.
    definition->confirme = true;
    spectres.actif[emplacement] = dlg.m_definition.depuisFichier;
    spectres.nomFichier[emplacement] = dlg.m_definition.nomFichier;
    spectres.codes[emplacement] = {dlg.m_definition.formatFichier,
                                   dlg.m_definition.uniteEnergieFichier,
                                   dlg.m_definition.uniteFluxFichier};
    spectres.dureeMission = dlg.m_dDuree;
    spectres.facteurEvenement = dlg.m_dDuree2;
    m_reglages.source.types[SourceCalculDirect::DEFINITION_FLUX] = dlg.m_nEntier != 0;
    m_reglages.choixFlux = {{p == 0, p == 1, false}};
    // A file flux without a file name cannot serve as a source, so the particle is deselected and
    // the description becomes empty.
    if (dlg.m_definition.depuisFichier && dlg.m_definition.nomFichier.empty()) {
        choixFlux_->SetSelection(wxNOT_FOUND);
        m_reglages.choixFlux[static_cast<size_t>(p)] = false;
    }
    AfficherFlux();
}

void CMonteCarloDirectDlg::OnSource() {
    CMCSourceDlg dlg(this, racine_);
    dlg.m_pCadre = cadre_;
    dlg.m_saisie.source = m_reglages.source;
    // The dialog edits a radius while the settings hold a diameter: 0.5 goes in as 0.25 and comes
    // back as 0.5.
    dlg.m_saisie.rayon = m_reglages.source.diametre / 2.0;
    if (dlg.ShowModal() != IDOK) return;
    m_reglages.source = dlg.m_saisie.source;
    // Recomputed from the radius because the dialog can raise a tiny radius without touching its
    // own copy of the diameter.
    m_reglages.source.diametre = 2.0 * dlg.m_saisie.rayon;
}

// Appends the elements below c whose selectionMCInverse flag is set, in tree order. An element
// ends the descent. This is not the flag behind the ticks of this dialog's tree, which is
// selectionMCDirect.
void CMonteCarloDirectDlg::CollecterElementsMarques(CComposant* c) {
    if (c == nullptr) return;
    if (c->type == CComposant::Element) {
        if (c->selectionMCInverse) m_elementsMarques.push_back(c);
        return;
    }
    for (int i = 0; i < c->NbEnfants(); ++i) CollecterElementsMarques(c->GetEnfant(i));
}

void CMonteCarloDirectDlg::MarquerElementsSensibles() {
    if (arbre_ != nullptr)
        mc_ui::ParcourirElements(
            *arbre_, [](CComposant* c, int coche) { c->selectionMCDirect = coche == 2; });
}

void CMonteCarloDirectDlg::EnregistrerReglages() {
    // Done before the test below, so the ticks reach the components even in test mode, when the
    // document's settings are not written.
    MarquerElementsSensibles();
    if (document_ == nullptr || m_bModeTest) return;
    EcrireReglagesDocument(*document_, m_reglages);
}

VPiloteMC* CMonteCarloDirectDlg::Pilote() const { return pilote_.get(); }

int CMonteCarloDirectDlg::PositionProgression() const { return progression_->GetPos(); }

// Always returns false, so that LancerCalcul can report and leave in one statement. An automated
// run writes to the error stream, since a message box would wait for a user. Clearing
// m_bAutomatique ends the automated handling.
bool CMonteCarloDirectDlg::Refuser(const std::string& message) {
    m_strDerniereErreur = message;
    Statut1(W(message));
    if (m_bAutomatique) std::cerr << message << std::endl;
    else BoiteMessage(message, MB_OK, MB_ICONEXCLAMATION);
    m_bAutomatique = false;
    return false;
}

// Returns true once the worker has been started, and false after any refusal. The inputs are
// disabled from the start; on a refusal OnLancer enables them again. The checks on the entries
// come before the preparation of the engine, and the thread starts last.
bool CMonteCarloDirectDlg::LancerCalcul() {
    Statut1(T(kPreparation));
    m_strDerniereErreur.clear();
    fermeture_ = false;
    RetourEtatRepos(true);
    if (racine_ == nullptr || racine_->NbEnfants() == 0) return Refuser(Texte(kSansComposant));
    ReglagesCalculDirect& r = m_reglages;
    // From here on T is a number of histories and hides the text function of the same name, so the
    // messages below use Texte.
    int64_t T = r.totalHistoires, B = r.nombreLots;
    if (r.modeArret == 1) {
        // The settings still hold the last valid counts, and without this test the run would
        // silently use them instead of the text on display.
        if (invalides_.count(ID_TOTAL) || invalides_.count(ID_LOTS))
            return Refuser(Texte(kPasUnCompte));
        if (T < 1 || B < 1) return Refuser(Texte(kComptes));
        // A lot needs at least one history: 100 histories in 500 lots become 100 lots. The kept
        // text is changed too, so the edit shows the new count when its group is next activated.
        if (B > T) {
            r.nombreLots = B = T;
            texteLots_ = FormaterCompte(B);
        }
    } else {
        if (invalides_.count(ID_DUREE)) return Refuser(Texte(kPasUnNombre));
        // Written as a negation so that a NaN is refused as well as zero and negative durations.
        if (!(r.dureeMinutes > 0.0)) return Refuser(Texte(kComptes));
        // With a duration as the stop, these two numbers serve only the thread check further down;
        // the counts in the settings are not changed.
        T = 1000000000;
        B = 10;
    }
    if (m_elementsChoisis.empty()) {
        progression_->SetPos(0);
        return Refuser(Texte(kAucunCoche));
    }
    m_energies.clear();
    LignesIllisibles illisibles;
    if (r.utiliserListeEnergies &&
        !LireListeEnergies(CheminPortable(r.fichierEnergies), m_energies, &illisibles)) {
        // Turning the option off along with the refusal lets the next launch go ahead without the
        // list. Setting the box raises no event, so both have to be changed.
        r.utiliserListeEnergies = false;
        dynamic_cast<wxCheckBox*>(FindWindow(ID_UTILISER_ENERGIES))->SetValue(false);
        progression_->SetPos(0);
        return Refuser(Texte(kListeVide));
    }
    // Unreadable lines only cause a warning; the run continues with the energies that were read.
    if (r.utiliserListeEnergies && illisibles.nombre > 0)
        BoiteMessage(AvertissementListeEnergies(CheminPortable(r.fichierEnergies), illisibles),
                     MB_OK, MB_ICONWARNING);
    m_elementsMarques.clear();
    // For a photon flux the list stays empty; otherwise it is collected afresh from the
    // components' flags.
    if (!r.choixFlux[1]) CollecterElementsMarques(racine_);
    const std::string resultats = CheminPortable(r.fichierResultats);
    // Tested before the engine is prepared, so that a long run does not end with results it cannot
    // write.
    if (!FichierResultatsEcrivable(resultats)) {
        progression_->SetPos(0);
        return Refuser(Texte(kNonEcrivable) + " " + resultats);
    }
    if (!ThreadsCompatibles(T, B, r.nombreThreads)) return Refuser(Texte(kPartageThreads));

    // Without a document the tables and flux definitions are passed as null and the world material
    // as 0.
    ContexteCalculDirect ctx;
    ctx.document = document_;
    ctx.racine = racine_;
    ctx.particules = document_ ? document_->m_pTableParticules.get() : nullptr;
    ctx.elements = document_ ? document_->m_pTableElements.get() : nullptr;
    ctx.materiaux = document_ ? document_->m_pMateriaux.get() : nullptr;
    ctx.materiauMonde = document_ ? document_->m_nMateriauMonde : 0;
    for (int p = 0; p < 3; ++p)
        ctx.flux[static_cast<size_t>(p)] = document_ ? document_->FluxDefinition(p) : nullptr;
    ctx.spectres = document_ ? document_->Spectres() : nullptr;
    if (document_) {
        std::string dossier = document_->DossierInstallationMateriaux();
        // Adds the slash only when it is missing: both "/data" and "/data/" lead to
        // "/data/Bdd_nuc/". An empty folder gives the relative "Bdd_nuc/".
        if (!dossier.empty() && dossier.back() != '/') dossier += '/';
        ctx.dossierDonnees = dossier + "Bdd_nuc/";
    }
    ctx.cheminModele =
        m_strDossierModele.empty() ? m_strNomModele : m_strDossierModele + "/" + m_strNomModele;
    // Kept in a member because the engine is prepared with a reference to it and goes on working
    // after this method returns.
    boites_ = std::make_unique<CBoitesEnglobantes>();
    std::string erreur;
    std::unique_ptr<CMonteCarlo> moteur =
        PreparerMoteurDirect(ctx, r, m_elementsChoisis,
                             r.optionElements ? &m_elementsMarques : nullptr, *boites_, erreur);
    if (!moteur) {
        progression_->SetPos(0);
        return Refuser(erreur);
    }
    // The trace and the recorder are attached while the engine is still held here; after the
    // release below the pointer is empty.
    CreerTrace(*moteur);
    CreerEnregistreur(*moteur);
    pilote_ = std::make_unique<CMonteCarloMT>(document_);
    if (document_ != nullptr) pilote_->SetRegistre(document_->m_pSystemInfo.get());
    // release gives up ownership to the pilot, so the local pointer no longer deletes the engine.
    pilote_->SetMoteurMaitre(moteur.release());
    pilote_->SetReglages(ReglagesPilote(r));
    pilote_->SetCanal(Canal());
    // Reads the lot count back from the pilot, so it must follow SetReglages.
    suivi_.Debut(pilote_->GetReglages().nombreLots);
    DemarrerThread();
    return true;
}

void CMonteCarloDirectDlg::CreerTrace(CMonteCarlo& moteur) {
    // Detached before the old trace is destroyed, so the engine is never left pointing at a
    // deleted object.
    moteur.trace = nullptr;
    trace_.reset();
    if (!m_reglages.listes) return;
    trace_ = std::make_unique<CTraceMonteCarlo>();
    trace_->typeCalcul = CCalculPrevu::DOSES_TABLE;
    std::fill(std::begin(trace_->actif), std::end(trace_->actif), false);
    trace_->actif[CTraceMonteCarlo::LISTE] = true;
    const std::string resultats = CheminPortable(m_reglages.fichierResultats);
    // Keeps the part before the last slash: "/a/b/r.txt" gives "/a/b". A bare file name gives an
    // empty folder.
    const size_t barre = resultats.rfind('/');
    trace_->dossierResultats =
        barre == std::string::npos ? std::string() : resultats.substr(0, barre);
    // The trace is attached only if both files open; if not, the run continues without it.
    if (trace_->OuvrirFichiers(0) && trace_->OuvrirFichierDuree()) moteur.trace = trace_.get();
}

void CMonteCarloDirectDlg::CreerEnregistreur(CMonteCarlo& moteur) {
    if (document_) {
        document_->m_bAfficherTraces = false;
        // The tracks of the previous run leave the views with it.
        AffichageTraces& traces = document_->EtatVue().traces;
        traces.vues = traces.pointsVus = false;
        // Swapping with an empty temporary frees the memory of the old tracks, whereas clear()
        // would keep the capacity.
        std::vector<CPositionTab>().swap(traces.traces);
        if (cadre_) cadre_->MettreAJourVues(3);
    }
    moteur.enregistreur = nullptr;
    enregistreur_ = std::make_unique<CEnregistreurTrajectoires>();
    enregistreur_->Attacher(document_);
    enregistreur_->typeCalcul = CCalculPrevu::DOSES_TABLE;
    enregistreur_->enregistrement = m_reglages.traces ? 1 : 0;
    enregistreur_->budget = CEnregistreurTrajectoires::BudgetDesReglages();
    // The recorder is emptied even when no tracks are asked for; it is attached to the engine only
    // if they are.
    enregistreur_->ViderTrajectoires();
    if (m_reglages.traces) moteur.enregistreur = enregistreur_.get();
}

void CMonteCarloDirectDlg::DemarrerThread() {
    PreparerBarre();
    // The worker holds a plain pointer, so pilote_ must stay alive until the worker has ended.
    // OnFinCalcul resets it only after FinirTravailleur.
    CMonteCarloMT* pilote = pilote_.get();
    DemarrerTravailleur([pilote] { return pilote->Executer(); });
}

void CMonteCarloDirectDlg::OnFinCalcul(bool reussi, const std::string& erreur) {
    // Comes first because the rest reads the pilot's results, and its return value tells an
    // abandoned run from a finished one.
    const bool abandon = mc_ui::FinirTravailleur(travailleur_, demandeArret_, pilote_.get(),
                                                 m_reglages.fichierResultats);
    RetourEtatRepos(false);
    // A run that wrote its results shows its volumes' doses, its progress full.
    const bool resultats = reussi && !abandon && pilote_ && pilote_->GetLotsFaits() > 0;
    // Turned into text now, since the pilot that holds the results is released at the end of this
    // method.
    m_strDosesFin = resultats
                        ? TexteDosesVolumes(pilote_->GetResultats(), pilote_->GetFacteurEchelle())
                        : std::string();
    FindWindow(ID_STATUT2)->SetLabel(wxString::FromUTF8(m_strDosesFin));
    FindWindow(ID_RESTANT)->SetLabel(wxString());
    m_strDerniereErreur = reussi ? std::string() : erreur;
    // Three endings: the error text after a failure, a "without results" message for an abandoned
    // run, and the finished message otherwise.
    Statut1(reussi ? T(abandon ? kSansResultats : kFini) : W(erreur));
    if (!reussi && !m_bAutomatique) BoiteMessage(erreur, MB_OK, MB_ICONEXCLAMATION);
    if (!reussi && m_bAutomatique) std::cerr << erreur << std::endl;
    if (resultats && m_reglages.traces && document_) {
        // The recorded tracks are drawn as the views draw imported ones.
        AffichageTraces& traces = document_->EtatVue().traces;
        {
            // The inner block limits the lock to the copy, so it is released before the views are
            // refreshed.
            const auto verrou = document_->m_trajectoires.Verrouiller();
            traces.traces = document_->m_trajectoires.Trajectoires();
        }
        traces.vues = traces.pointsVus = !traces.traces.empty();
        if (cadre_) cadre_->MettreAJourVues(3);
    }
    progression_->SetPos(resultats ? 100 : 0);
    FindWindow(ID_ARRETER)->Enable(false);
    // The doses make the status text taller, so the dialog is resized to show them.
    if (resultats) Fit();
    pilote_.reset();
    if (m_bAutomatique) {
        // An automated run, or a close asked during the run: the dialog closes now.
        m_bAutomatique = false;
        fermeture_ = true;
        EnregistrerReglages();
        Terminer(IDOK);
    }
}

// Puts the dialog in the running state for a calculation it does not own. Storing the callback is
// what marks this mode: OnLancer then refuses to start, and stopping or closing calls the callback
// instead.
void CMonteCarloDirectDlg::SuivreCalculExterne(std::function<void()> arret) {
    arretExterne_ = std::move(arret);
    RetourEtatRepos(true);
    progression_->Enable(true);
    progression_->SetRange32(0, 100);
    progression_->SetPos(0);
    FindWindow(ID_ARRETER)->Enable(true);
}

void CMonteCarloDirectDlg::AfficherCalculExterne(const std::string& titre, int64_t numero,
                                                 int64_t total) {
    Statut1(wxString::FromUTF8(titre) + wxString::Format(" (%lld / %lld)",
                                                         static_cast<long long>(numero),
                                                         static_cast<long long>(total)));
    // Item 30 of 120 gives 25. Capping the number at the total keeps the bar at 100 or below, and
    // a total of 0 leaves it where it is.
    if (total > 0) progression_->SetPos(static_cast<int>(100 * std::min(numero, total) / total));
}

void CMonteCarloDirectDlg::OnArreter() {
    if (arretExterne_) {
        Statut1(T(kArretAbandon));
        // Disabled before the callback is called, so the button cannot send a second request.
        FindWindow(ID_ARRETER)->Enable(false);
        arretExterne_();
        return;
    }
    CDialogueRunMC::OnArreter();
}

void CMonteCarloDirectDlg::ArreterSansQuestion() {
    // Stopping an external calculation asks no question in this class, so the ordinary path serves
    // here too.
    if (arretExterne_) {
        OnArreter();
        return;
    }
    CDialogueRunMC::ArreterSansQuestion();
}

void CMonteCarloDirectDlg::OnLancer() {
    if (arretExterne_) return;
    // LancerCalcul has already disabled the inputs, so a refusal must bring back the idle state.
    if (!LancerCalcul()) RetourEtatRepos(false);
}

// The argument says whether a run is in progress: true disables the inputs, false restores them.
// The Stop button is left to the callers.
void CMonteCarloDirectDlg::RetourEtatRepos(bool enCours) {
    const bool r = !enCours;
    for (int id : {ID_SOURCE, ID_FLUX, ID_DESCRIPTION_FLUX, ID_CHOIX_FLUX, ID_PAR_NOMBRE, ID_TOTAL,
                   ID_LABEL_TOTAL, ID_LOTS, ID_LABEL_LOTS, ID_PAR_DUREE, ID_LABEL_DUREE, ID_DUREE,
                   ID_LABEL_MINUTES})
        FindWindow(id)->Enable(r);
    if (arbre_) arbre_->Activer(r);
    if (enCours) {
        FindWindow(ID_FICHIER_ENERGIES)->Enable(false);
    } else {
        // The loop above has enabled the fields of both stop modes; this narrows them to the
        // active one and so must come after it.
        if (m_reglages.modeArret == 0) ActiverGroupeDuree();
        else ActiverGroupeNombre();
        FindWindow(ID_FICHIER_ENERGIES)->Enable(m_reglages.utiliserListeEnergies);
    }
    for (int id :
         {ID_OPTIONS, ID_RESUME, ID_UTILISER_ENERGIES, ID_FICHIER_RESULTATS, ID_CHOISIR_RESULTATS})
        FindWindow(id)->Enable(r);
    // Needs both an idle dialog and the energy list option, like the file edit beside it.
    FindWindow(ID_CHOISIR_ENERGIES)->Enable(r && m_reglages.utiliserListeEnergies);
    FindWindow(ID_LANCER)->Enable(r);
}

// Three cases: an external calculation is asked to stop and the dialog stays open, a run of its
// own is abandoned and the dialog closes later, and an idle dialog closes now. The settings are
// saved even though the result is IDCANCEL.
void CMonteCarloDirectDlg::SurFermer(wxCloseEvent&) {
    if (arretExterne_) {
        OnArreter();
        return;
    }
    if (CalculEnCours()) {
        // The run is discarded and the dialog closes when it has ended.
        DemanderAbandon();
        // Makes OnFinCalcul save the settings and close the dialog once the worker has ended, and
        // sends a failure message to the error stream rather than a box.
        m_bAutomatique = true;
        return;
    }
    if (racine_) racine_->indexVolumeSensible = -1;
    fermeture_ = true;
    EnregistrerReglages();
    Terminer(IDCANCEL);
}

void CMonteCarloDirectDlg::SurOK(wxCommandEvent&) {
    if (CalculEnCours() || arretExterne_) {
        // During a calculation OK behaves like closing the window: the close event leads to
        // SurFermer, which decides what to stop.
        Close();
        return;
    }
    fermeture_ = true;
    EnregistrerReglages();
    Terminer(IDOK);
}
