/*
 * Runs a driver on a worker thread while the dialog stays on the main thread, which alone touches
 * the controls. DemarrerTravailleur starts the worker, whose end is queued back as a call to
 * OnFinCalcul, and run events reach SurEvenement through the channel. Queued calls find the dialog
 * through the shared cell cible_, which OublierRun empties. A requested stop stays in
 * demandeArret_ and is sent again at each event.
 */
#include "mc_runs/ui/CDialogueRunMC.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/ComboTree.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_runs/engine/CTraceMonteCarlo.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "mc_runs/drivers/VPiloteMC.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Status texts for the two kinds of stop: keep (1) and discard (2).
constexpr unsigned kArretConserver = 36048, kArretAbandon = 36199;

}  // namespace

CDialogueRunMC::CDialogueRunMC(wxWindow* parent, int id, const wxString& titre, CMainFrame* cadre,
                               COrvaneDoc* document, CComposant* racine)
    : wxDialog(parent, id, titre, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      cadre_(cadre),
      document_(document),
      racine_(racine),
      cible_(std::make_shared<CDialogueRunMC*>(this)) {}

// The cell is emptied first, so calls already queued, or queued while join waits, find no dialog.
// The join must come before the driver is destroyed, since the worker holds a plain pointer to it.
// Pilote() is pure virtual here, so the call belongs in a derived destructor.
void CDialogueRunMC::OublierRun() {
    *cible_ = nullptr;
    if (travailleur_.joinable()) {
        if (VPiloteMC* pilote = Pilote()) pilote->Abandonner();
        travailleur_.join();
    }
}

VCanalEvenementsMC* CDialogueRunMC::Canal() {
    if (!canal_) canal_ = std::make_unique<mc_ui::CanalVersDialogue<CDialogueRunMC>>(cible_);
    return canal_.get();
}

// The worker gets copies of the driver pointer and of the cell, and does not touch the dialog
// itself. The driver must exist already, and the previous thread must have been joined: assigning
// over a joinable std::thread ends the program. The thread stays joinable after executer returns,
// so CalculEnCours remains true until it is joined.
void CDialogueRunMC::DemarrerTravailleur(std::function<bool()> executer) {
    VPiloteMC* pilote = Pilote();
    std::shared_ptr<CDialogueRunMC*> cible = cible_;
    travailleur_ = std::thread([pilote, cible, executer = std::move(executer)] {
        const bool reussi = executer();
        // Read on the worker and copied into the queued call, so the main thread need not ask the
        // driver for it.
        const std::string erreur = pilote->GetErreur();
        wxTheApp->CallAfter([cible, reussi, erreur] {
            if (*cible) (*cible)->OnFinCalcul(reussi, erreur);
        });
    });
}

void CDialogueRunMC::PreparerBarre(bool arretActif) {
    progression_->SetRange32(0, 100);
    progression_->SetPos(0);
    progression_->Enable(true);
    FindWindow(ID_ARRETER)->Enable(arretActif);
    // Forgets an old stop, which SurEvenement would otherwise send to the new run.
    demandeArret_ = 0;
}

void CDialogueRunMC::DemanderArretPilote() { mc_ui::DemanderArret(Pilote(), demandeArret_); }

// An event that AppliquerEvenement does not take is passed on as a possible refresh of the views.
void CDialogueRunMC::SurEvenement(const EvenementMC& e) {
    DemanderArretPilote();
    if (!mc_ui::AppliquerEvenement(
            *this, *progression_, e, [this](const wxString& t) { Statut1(t); }, suivi_))
        mc_ui::AppliquerRafraichissement(e, document_, cadre_, TracesDemandees());
}

void CDialogueRunMC::Statut1(const wxString& texte) {
    auto* statut = dynamic_cast<wxStaticText*>(FindWindow(ID_STATUT1));
    // Kept before Wrap, which puts line breaks into the label. AjouterStatuts must have made the
    // control already; its width of 420 is the one wrapped to.
    statut1_ = texte.utf8_string();
    statut->SetLabel(texte);
    statut->Wrap(420);
}

// EndModal is valid only for a dialog shown modally; otherwise Destroy is used and the code is
// dropped.
void CDialogueRunMC::Terminer(int code) {
    if (IsModal()) EndModal(code);
    else Destroy();
}

void CDialogueRunMC::OnArreter() {
    if (!CalculEnCours() || !Pilote()) return;
    const int r = mc_ui::QuestionArret();
    // 0 means go on with the run; 1 and 2 are stored as they are in demandeArret_.
    if (r == 0) return;
    Statut1(mc_ui::T(r == 1 ? kArretConserver : kArretAbandon));
    demandeArret_ = r;
    DemanderArretPilote();
    FindWindow(ID_RESTANT)->SetLabel(wxString());
}

void CDialogueRunMC::ArreterSansQuestion() {
    if (!CalculEnCours() || !Pilote()) return;
    DemanderAbandon();
}

void CDialogueRunMC::DemanderAbandon() {
    Statut1(mc_ui::T(kArretAbandon));
    demandeArret_ = 2;
    DemanderArretPilote();
}

// Settings are stored first so that the saved file contains them; they are stored even when there
// is no frame to save through.
void CDialogueRunMC::OnEnregistrerModele() {
    if (CalculEnCours() || ClavierBloque()) return;
    EnregistrerReglages();
    if (cadre_ == nullptr || document_ == nullptr) return;
    if (document_->GetPathName().empty()) cadre_->OnFileSaveAs();
    else cadre_->OnFileSave();
}

void CDialogueRunMC::SurTouche(wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    // Enter is consumed even during a run, so it does not reach the default button, OK.
    if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
        if (!CalculEnCours() && !ClavierBloque()) OnLancer();
        return;
    }
    // Swallowed, because wxDialog would otherwise treat Escape as a cancel and close.
    if (k == WXK_ESCAPE) return;
    if (e.ControlDown() && (k == 'S' || k == 's')) {
        OnEnregistrerModele();
        return;
    }
    e.Skip();
}

void CDialogueRunMC::AjouterStatuts(wxBoxSizer* principal) {
    progression_ = new CTextProgressCtrl(this, ID_PROGRESSION);
    principal->Add(progression_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    principal->Add(
        new wxStaticText(this, ID_STATUT1, wxString(), wxDefaultPosition, wxSize(420, 36)), 0,
        wxEXPAND | wxALL, 4);
    principal->Add(new wxStaticText(this, ID_STATUT2, wxString()), 0, wxEXPAND | wxLEFT | wxRIGHT,
                   4);
    principal->Add(new wxStaticText(this, ID_RESTANT, wxString()), 0, wxEXPAND | wxALL, 4);
}

wxBoxSizer* CDialogueRunMC::LigneBoutons() {
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    auto* lancer = new CButtonVE_Image(this, ID_LANCER, Texte(82513));
    lancer->ChargerBitmap(IMAGE_CALCULER);
    boutons->Add(lancer, 0, wxRIGHT, 6);
    auto* arreter = new CButtonVE_Image(this, ID_ARRETER, Texte(82514));
    arreter->ChargerBitmap(IMAGE_ARRETER);
    boutons->Add(arreter, 0, wxRIGHT, 24);
    // m_ok is a member already constructed, so it gets its window through Create, unlike the two
    // buttons above, which the dialog owns as children. The row must therefore be built only once.
    m_ok.Create(this, IDOK, Texte(65000), BS_DEFPUSHBUTTON);
    m_ok.ChargerBitmap(IMAGE_OK);
    boutons->Add(&m_ok, 0);
    return boutons;
}

void CDialogueRunMC::InitialiserBarre() {
    progression_->SetRange32(0, 100);
    progression_->SetBkColor(0xFFFFFF);
    progression_->SetBarColor(0x00FF00);
    progression_->SetPos(0);
    progression_->Enable(false);
}

// An unreadable text leaves valeur at its last good count, so a start must check invalides_ as
// well as the value.
void CDialogueRunMC::SurCompte(int id, int64_t& valeur, std::string& texte) {
    texte = mc_ui::Texte(dynamic_cast<wxTextCtrl*>(FindWindow(id)));
    int64_t n = 0;
    if (LireCompteSaisi(texte, n)) {
        valeur = n;
        invalides_.erase(id);
    } else {
        invalides_.insert(id);
    }
}

bool CDialogueRunMC::SurNotificationArbre(ComboTree& arbre, const wxCommandEvent& e) {
    switch (e.GetInt()) {
        case ComboTree::CBN_SELCHANGE: {
            // The element data are read back as component pointers, so the tree must have been
            // filled with them; an element without one is ignored.
            auto* c = reinterpret_cast<CComposant*>(
                arbre.GetDonneeElement(arbre.GetElementSelectionne()));
            if (cadre_ && c && c->itemArbre && cadre_->ArbreModele())
                cadre_->ArbreModele()->SelectionnerElement(c->itemArbre);
            return false;
        }
        case ComboTree::CBN_KILLFOCUS: arbre.FermerListe(); return false;
        case ComboTree::NOTIF_CASE:
            arbre.GetListe()->SetEtatCoche(arbre.GetElementClique(), 2);
            return true;
        default: return false;
    }
}
