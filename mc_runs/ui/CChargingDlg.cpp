/*
 * Keeps the charging dialog's list on screen and its pair model in step, and turns the pairs into
 * an adjoint electron run followed by a report. Edits, deletions and menu commands change paires_
 * first, then AfficherPaires redraws the list from it. OnLancer checks the settings, builds one
 * volume per detector returned by DetecteursDuRun and hands over to DemarrerRun; ApresCalcul later
 * reads the recorded entries out of calculs_. Detectors are numbered from 1 in the pairs but from
 * 0 in detecteurs_ and Positions, so both must keep the same order.
 */
#include "mc_runs/ui/CChargingDlg.h"
#include "controls/ui/LargeurTexte.h"

#include <algorithm>
#include <ctime>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/CEditList.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/MenuSurgissant.h"
#include "foundation/CConstantes.h"
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_base/JeuFluxEnergie.h"
#include "mc_runs/ui/OutilsDialoguesMC.h"
#include "mc_runs/ui/ReglagesDocumentDirect.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

using mc_ui::T;
using mc_ui::W;

namespace {

// The dialog that Courant returns: set when OnInitDialog runs, not at construction, and null once
// that dialog is destroyed.
CChargingDlg* courantCharging = nullptr;

constexpr int kJournal = 76;
constexpr unsigned kPreparationCharging = 34169, kModeleVide = 34188, kSansSensible = 34173,
                   kComptes = 36057, kPasUnCompte = 82519, kNonEcrivable = 82520;
// One second of exposure, in years of 365.25 days.
constexpr double kUneSeconde = 1.0 / (365.25 * 86400.0);

}  // namespace

CChargingDlg* CChargingDlg::Courant() { return courantCharging; }

// Returns without a dialog when there is no document, no root component or no calculable model.
// The folder and model name are set before ShowModal because OnInitDialog copies the folder from
// the member. The dialog is modal and owned here, so it is destroyed on return.
void CChargingDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(kJournal);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr) return;
    if (!mc_ui::ModeleCalculable(*doc)) return;
    auto dlg = std::make_unique<CChargingDlg>(&cadre, doc, doc->m_pRacine);
    mc_ui::DossierEtNomModele(doc->GetPathName(), dlg->m_strDossierResultats, dlg->m_strNomModele);
    dlg->ShowModal();
}

CChargingDlg::CChargingDlg(wxWindow* parent, COrvaneDoc* document, CComposant* racine)
    : CMonteCarloInverseDlg(parent, document, racine, IDD, T(91520)) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    principal->Add(new wxStaticText(this, wxID_ANY, T(91522)), 0, wxLEFT | wxTOP, 8);
    liste_ = new CEditList(this, ID_PAIRES, wxDefaultPosition, wxSize(380, 170));
    // One selected row at most: SurToucheListe can identify a deletion only when a single row has
    // gone.
    liste_->SetWindowStyleFlag(liste_->GetWindowStyleFlag() | wxLC_SINGLE_SEL);
    InsererColonne(*liste_, 0, " #", wxLIST_FORMAT_CENTRE, 30);
    InsererColonne(*liste_, 1, "Detector 1", wxLIST_FORMAT_CENTRE, 165);
    InsererColonne(*liste_, 2, "Detector 2", wxLIST_FORMAT_CENTRE, 165);
    principal->Add(liste_, 1, wxEXPAND | wxALL, 8);
    principal->Add(LigneSpectre(false), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, ID_LABEL_TOTAL, T(91509)), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    ligne->Add(new wxTextCtrl(this, ID_TOTAL, wxString(), wxDefaultPosition, wxSize(110, -1)), 0,
               wxRIGHT, 12);
    auto* options = new CButtonVE_Image(this, ID_OPTIONS, Texte(82510));
    options->ChargerBitmap(IMAGE_OUTILS);
    ligne->Add(options, 0);
    principal->Add(ligne, 0, wxALL, 8);
    principal->Add(LigneFichierResultats(91521), 0, wxEXPAND | wxALL, 8);
    AjouterStatuts(principal);
    principal->Add(LigneBoutons(), 0, wxALIGN_RIGHT | wxALL, 8);
    // The dialog owns the sizer from here on, and its first size comes from the controls added
    // above.
    SetSizerAndFit(principal);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, ID_LANCER);
    // Runs at each change of the text, so an unreadable count is already marked in invalides_ by
    // the time Run is pressed.
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) { SurCompte(ID_TOTAL, m_reglages.totalHistoires, texteTotal_); },
        ID_TOTAL);
    Bind(EVT_FIN_EDITION_CELLULE, &CChargingDlg::SurFinEdition, this, ID_PAIRES);
    Bind(wxEVT_LIST_KEY_DOWN, &CChargingDlg::SurToucheListe, this, ID_PAIRES);
    Bind(
        wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent& e) { OnMenuListe(e.GetIndex()); },
        ID_PAIRES);
    Lier();
}

// Clears the pointer only if it still designates this dialog, so that destroying an older one
// leaves a newer one registered.
CChargingDlg::~CChargingDlg() {
    if (courantCharging == this) courantCharging = nullptr;
}

bool CChargingDlg::OnInitDialog() {
    dossierModele_ = m_strDossierResultats;
    courantCharging = this;
    progression_->SetRange32(0, 10000);
    progression_->SetStep(1);
    progression_->SetBkColor(0xFFFFFF);
    progression_->SetBarColor(0x0000FF);
    progression_->SetPos(0);
    if (document_) {
        ReglagesCalculInverse lu;
        LireReglagesInverse(*document_, lu);
        // Brings the stored thread count into 1 to the machine's maximum: with a maximum of 8, a
        // stored 0 becomes 1 and a stored 12 becomes 8. The inner max keeps the upper bound at 1
        // or more, as clamp needs bounds in order.
        m_reglages.nombreThreads = std::clamp(lu.nombreThreads, 1, std::max(1, NombreMaxThreads()));
        m_reglages.traces = lu.traces;
        m_reglages.listes = lu.listes;
        m_reglages.choixAdjoint = lu.choixAdjoint;
        m_reglages.totalHistoires = lu.totalHistoires;
        // Tracks or listings force a single thread, whatever count was stored.
        if (m_reglages.traces || m_reglages.listes) m_reglages.nombreThreads = 1;
        spectres_ = document_->Spectres();
    }
    if (spectres_) {
        spectres_->actif[kEmplacement] = true;
        spectres_->CompleterFormats();
    }
    AfficherSpectre();
    m_reglages.fichierResultats.clear();
    InitialiserFichierResultats("ResuESD.dat");
    PreparerMateriaux();
    // Has to come before InitialiserListePaires, which takes the cells' choices from the detector
    // names given to the pair model here.
    ConstruireListesDetecteurs();
    CreerVolumeModele();
    InitialiserListePaires();
    texteTotal_ = FormaterCompte(m_reglages.totalHistoires);
    // ChangeValue sends no text event, so SurCompte does not run for this initial value.
    dynamic_cast<wxTextCtrl*>(Controle(ID_TOTAL))->ChangeValue(W(texteTotal_));
    m_reglages.electrons = true;
    m_reglages.photons = false;
    EtatCalcul(false);
    // Stop is not among the controls EtatCalcul switches, so it is disabled separately.
    Controle(ID_ARRETER)->Enable(false);
    Layout();
    Fit();
    return true;
}

// Empties the table before collecting, so a second call does not list the detectors twice. The
// name at index i belongs to the detector the pairs call i + 1.
void CChargingDlg::ConstruireListesDetecteurs() {
    detecteurs_.Vider();
    detecteurs_.racine = racine_;
    detecteurs_.AjouterDetecteursComposant(racine_);
    std::vector<std::string> noms;
    for (int i = 0; i < detecteurs_.GetNombre(); ++i) noms.push_back(detecteurs_.GetNom(i));
    paires_.SetDetecteurs(noms);
}

void CChargingDlg::InitialiserListePaires() {
    liste_->choix = paires_.Choix();
    // Column 0 holds the row number and has no editor (-1); the two detector columns are edited by
    // choosing from a list.
    liste_->typeColonne = [](int colonne) { return colonne == 0 ? -1 : CEditList::TYPE_LISTE; };
    AfficherPaires();
}

void CChargingDlg::AfficherPaires() {
    liste_->DeleteAllItems();
    const auto& lignes = paires_.Lignes();
    for (size_t i = 0; i < lignes.size(); ++i) {
        const long l =
            liste_->InsertItem(static_cast<long>(i), W(Format("%d", static_cast<int>(i + 1))));
        liste_->SetItem(l, 1, W(lignes[i].cellule1));
        liste_->SetItem(l, 2, W(lignes[i].cellule2));
    }
}

// A row outside the list, -1 included, gives two empty strings.
std::pair<std::string, std::string> CChargingDlg::Cellules(long ligne) const {
    if (ligne < 0 || ligne >= liste_->GetItemCount()) return {};
    return {liste_->GetItemText(ligne, 1).utf8_string(),
            liste_->GetItemText(ligne, 2).utf8_string()};
}

// Redraws even when nothing was accepted, so the cells go back to what the model holds.
void CChargingDlg::SurFinEdition(CEvenementEdition& e) {
    // The cells are the pair model's: only a current detector's choice is taken.
    e.Veto();
    if (e.AvecTexte() && e.GetLigne() >= 0)
        paires_.Editer(static_cast<size_t>(e.GetLigne()), e.GetColonne(),
                       e.GetTexte().utf8_string());
    AfficherPaires();
}

// Compares the shown rows with the model's from the top; the first that differs is the one
// removed. With A/B, C/D and the placeholder, deleting the first row leaves C/D on top, which
// differs from A/B, so r = 0. Between two identical neighbours the second is removed instead, with
// the same result. If the list is not exactly one row shorter, the model is left alone.
void CChargingDlg::SurToucheListe(wxListEvent& e) {
    e.Skip();
    if (e.GetKeyCode() != WXK_DELETE) return;
    // The list has removed the selected row itself (never the last): find which one it was.
    const auto& lignes = paires_.Lignes();
    if (static_cast<size_t>(liste_->GetItemCount()) + 1 == lignes.size()) {
        size_t r = 0;
        while (r < static_cast<size_t>(liste_->GetItemCount()) &&
               Cellules(static_cast<long>(r)) ==
                   std::make_pair(lignes[r].cellule1, lignes[r].cellule2))
            ++r;
        paires_.Supprimer(r);
    }
    AfficherPaires();
}

void CChargingDlg::OnMenuListe(long ligne) {
    wxMenu menu;
    menu.Append(MENU_SUPPRIMER, W(Texte(34021)));
    // Delete is offered only on a real pair: not off the rows (-1), nor on the placeholder. The
    // first test also keeps -1 from being cast to a huge unsigned index.
    menu.Enable(MENU_SUPPRIMER, ligne >= 0 && !paires_.EstPlaceholder(static_cast<size_t>(ligne)));
    menu.Append(MENU_TOUT_SUPPRIMER, W(Texte(35040)));
    menu.Append(MENU_AJOUTER_TOUT, "Ajouter Tout");
    AppliquerMenu(ligne, ChoixMenuSurgissant()(*liste_, menu));
}

// Kept apart from the menu so a command can be applied without showing it. A command that matches
// none of the three, or Delete without a row, changes no pair.
void CChargingDlg::AppliquerMenu(long ligne, int commande) {
    if (commande == MENU_SUPPRIMER && ligne >= 0) paires_.Supprimer(static_cast<size_t>(ligne));
    else if (commande == MENU_TOUT_SUPPRIMER) paires_.SupprimerTout();
    else if (commande == MENU_AJOUTER_TOUT) paires_.AjouterTout();
    AfficherPaires();
}

// Absolute positions in the order of detecteurs_: detector k of the pairs is at index k - 1.
std::vector<CDPoint> CChargingDlg::Positions() const {
    std::vector<CDPoint> positions;
    for (int i = 0; i < detecteurs_.GetNombre(); ++i)
        positions.push_back(detecteurs_.GetDetecteur(i).CalculerPositionAbsolue());
    return positions;
}

// Common way out of OnLancer once Run has been disabled. An empty message, as passed when
// preparing the materials or the calculations fails, shows nothing here. The silent flag is
// dropped too, so it does not carry over to the next start.
void CChargingDlg::RefuserRun(const std::string& message) {
    LibererRun();
    if (!message.empty()) Refuser(message);
    m_reglages.silencieux = false;
    Controle(ID_LANCER)->Enable(true);
}

void CChargingDlg::OnLancer() {
    if (CalculEnCours()) return;
    m_reglages.electrons = true;
    m_reglages.photons = false;
    m_strDerniereErreur.clear();
    m_bDernierRunReussi = false;
    // A stop left from the previous run would otherwise be sent to the new driver at its first
    // event.
    demandeArret_ = 0;
    Statut1(T(kPreparationCharging));
    Controle(ID_LANCER)->Enable(false);
    if (racine_ == nullptr || racine_->NbEnfants() == 0) return RefuserRun(Texte(kModeleVide));
    racine_->MettreAJourMatrices();
    if (!PreparerMateriaux()) return RefuserRun(std::string());
    CreerVolumeModele();
    LibererRun();
    const std::vector<CDPoint> positions = Positions();
    // Detector numbers start at 1: k = 3 takes positions[2] and GetNom(2).
    for (int k : DetecteursDuRun(paires_, positions)) {
        CVolumeSensible v;
        v.CopierDefinition(modele_);
        v.centre = positions[static_cast<size_t>(k - 1)];
        std::string erreur;
        if (!v.ConstruireVolumeStandard(&erreur)) {
            // The volume is not in table_ yet, so it has to be released here; LibererRun could not
            // reach it.
            v.Liberer();
            return RefuserRun(erreur);
        }
        v.nom = detecteurs_.GetNom(k - 1);
        table_.Ajouter(v);
    }
    if (table_.GetNombre() == 0) return RefuserRun(Texte(kSansSensible));
    // After an unreadable entry totalHistoires still holds the last good count, so without this
    // test the run would silently use a number that is no longer on screen.
    if (invalides_.count(ID_TOTAL)) return RefuserRun(Texte(kPasUnCompte));
    // The environment's fluxes per second: one second of exposure.
    if (!PreparerCalculsPrevus(kUneSeconde)) return RefuserRun(std::string());
    // Both files are tested before the run, as the report is written only at its end and a long
    // calculation could finish with nowhere to put it.
    const std::string rapport = CheminPortable(m_reglages.fichierResultats);
    const std::string adjoint = CheminResultatsCharging(rapport);
    for (const std::string& f : {rapport, adjoint})
        if (!FichierResultatsEcrivable(f)) return RefuserRun(Texte(kNonEcrivable) + " " + f);
    // The folder part of the path: "etude/ResuESD.dat" gives "etude", a bare "ResuESD.dat" an
    // empty folder.
    const size_t barre = rapport.rfind('/');
    m_strDossierResultats = barre == std::string::npos ? std::string() : rapport.substr(0, barre);
    const int64_t N = m_reglages.totalHistoires;
    if (N <= 0) return RefuserRun(Texte(kComptes));
    // Must be set before DemarrerRun: ApresCalcul computes the currents from the entries recorded
    // during the run.
    m_bEnregistrerEntrees = true;
    if (!DemarrerRun(adjoint, N, NombreLotsCharging(N), false)) Controle(ID_LANCER)->Enable(true);
}

// Stop is left out of the list on purpose, being needed exactly when these are disabled. An id
// without a control is passed over.
void CChargingDlg::EtatCalcul(bool enCours) {
    for (int id : std::initializer_list<int>{
             ID_CHOISIR_SPECTRE, ID_FICHIER_SPECTRE, ID_UNITES_SPECTRE, ID_PAIRES, ID_OPTIONS,
             ID_FICHIER_RESULTATS, ID_CHOISIR_RESULTATS, ID_TOTAL, ID_LANCER})
        if (Controle(id)) Controle(id)->Enable(!enCours);
}

// The volumes handed to the report only point to the entries inside calculs_, so calculs_ must
// stay untouched until the lines are computed.
void CChargingDlg::ApresCalcul() {
    std::vector<VolumeCharging> volumes;
    for (const auto& c : calculs_) {
        const CVolumeSensible& v = c->volumeSensible;
        volumes.push_back({v.centre, v.nom, &v.entrees, v.resultats.erreurRelativeAdjoint});
    }
    const CConstantes constantes;
    const std::vector<LigneRapportCharging> lignes =
        LignesRapportCharging(paires_, Positions(), volumes, constantes.chargeElementaire);
    const std::time_t maintenant = std::time(nullptr);
    std::tm date{};
    localtime_r(&maintenant, &date);
    const std::string application =
        wxTheApp ? wxTheApp->GetAppDisplayName().utf8_string() : std::string("Vostrel");
    // The last argument is true only when the run is neither silent nor set to close at its end. A
    // failed write leaves its message in m_strDerniereErreur, and Run is enabled again either way.
    if (!EcrireRapportCharging(CheminPortable(m_reglages.fichierResultats), application, date,
                               lignes, !(m_reglages.silencieux || m_reglages.fermerALaFin)))
        m_strDerniereErreur =
            Texte(kNonEcrivable) + " " + CheminPortable(m_reglages.fichierResultats);
    Controle(ID_LANCER)->Enable(true);
    Statut1(" ");
}
