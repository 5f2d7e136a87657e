/*
 * Builds the X-ray inspection dialog, edits the scenario's steps and runs the calculation on a
 * worker thread. Field handlers copy what is typed into textes_; the step commands turn those
 * texts into a step or back again, then rebuild the list and push the texts to the controls.
 * OnLancer prepares the scenario on the main thread before starting the worker, whose beams, run
 * window line and end come back as queued tasks. Those tasks reach the dialog through a shared
 * cell that the destructor empties. A joinable worker means a run is on, and it stays so until
 * FinCalcul joins it.
 */
#include "analyses/xray_inspection/ui/CInspectionRayonXDlg.h"
#include "analyses/xray_inspection/ui/OutilsDialoguesRayonX.h"

#include <cmath>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analyses/xray_inspection/ui/CComposantSensibleDlg.h"
#include "app/COrvaneDoc.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/LargeurTexte.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/DialogueNonModal.h"
#include "foundation/CMatrice.h"
#include "mc_runs/engine/CEnregistreurTrajectoires.h"
#include "mc_base/CMobile.h"
#include "mc_runs/ui/CMonteCarloDirectDlg.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

// The one open dialog: set by the constructor, cleared by Fermer or by the destructor, and used by
// Ouvrir to avoid a second one.
CInspectionRayonXDlg* courant = nullptr;

// Text numbers for ::Texte. kModifier and kAjouter each label a button of their own, and the add
// button also switches between them and kInserer in MettreAJourChamps.
constexpr unsigned kDistance = 34024, kPosition = 34019, kTension = 34243, kIntensite = 34244,
                   kDuree = 34245, kModifier = 34082, kAjouter = 34083, kInserer = 34084,
                   kSansDuree = 34246, kRefusModifier = 34247, kRefusAjouter = 34248,
                   kEchec = 34918, kNombres = 89029, kRapportEcrit = 89003;

// The text must be valid UTF-8, which includes literals of this file such as "µA";
// wxString::FromUTF8 gives an empty string otherwise.
wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// A duration text counts as empty when it is a leading part of "----" (the empty text too).
bool DureeVide(const std::string& t) {
    // Both placeholders used in this file, "---" and "----", pass this test, and so does a lone
    // "-" while a number is being typed. "-5" and "-----" do not.
    return t.size() <= 4 && std::string("----").compare(0, t.size(), t) == 0;
}

// The value of a step field: a text that is not a number counts 0 (its leading number as the
// C runtime reads it); false for a value that is not finite ("nan", "inf", overflow).
bool Valeur(const std::string& t, double& v) {
    // v is written even when the result is false, so a caller must not use it without testing the
    // result.
    v = TexteEnDouble(t.c_str(), nullptr);
    return std::isfinite(v);
}

// A task of the worker for the main thread, queued to the window loop.
void SurFilPrincipal(std::function<void()> tache) {
    // Without a wxApp there is no CallAfter, so the task goes to the platform's own queue. Either
    // way the caller does not wait: whatever the task captures must still be valid when it runs
    // later.
    if (wxTheApp != nullptr) wxTheApp->CallAfter(std::move(tache));
    else PosterThreadPrincipal(std::move(tache));
}

// The worker's progress, posted to the main thread for the dialog and its run window.
class SuiviDialogue : public VSuiviRayonX {
public:
    // Lives on the worker's stack for the length of one run. fenetre tells whether the run window
    // is shown, in which case no beams are drawn.
    SuiviDialogue(std::shared_ptr<CInspectionRayonXDlg*> cible, bool fenetre)
        : cible_(std::move(cible)), fenetre_(fenetre) {}
    void Statut(const std::string& t) override { TexteStatut(t); }
    void Calcul(const std::string& t, int64_t n, int64_t total) override {
        // The task captures a copy of the shared cell and not this object, which may be gone when
        // the task runs. The cell itself survives the dialog and then holds null.
        auto cible = cible_;
        SurFilPrincipal([cible, t, n, total] {
            if (*cible != nullptr && (*cible)->FenetreCalcul() != nullptr)
                (*cible)->FenetreCalcul()->AfficherCalculExterne(t, n, total);
        });
    }
    // Without the run window, each component's beam: 20 segments from the focal spot to its box.
    void Faisceau(const CDPoint& foyer, const CDPoint& centre, double taille) override {
        // fenetre_ never changes after construction, so the worker can read it without a lock and
        // avoid queueing a task that would draw nothing.
        if (fenetre_) return;
        auto cible = cible_;
        SurFilPrincipal([cible, foyer, centre, taille] {
            if (*cible == nullptr || (*cible)->Document() == nullptr) return;
            COrvaneDoc* doc = (*cible)->Document();
            // A recorder local to the task, attached to the document: its tables are reset, filled
            // with this beam alone and then stored by MemoriserTrajectoire.
            CEnregistreurTrajectoires e;
            e.Attacher(doc);
            e.enregistrement = 1;
            e.ReinitialiserTables();
            CMobile m;
            // Forty elements, the focal spot alternating with a point of a circle of radius taille
            // around centre, at the height centre.z. With i = 5, t is pi/2 and the point is
            // (centre.x, centre.y + taille).
            for (int i = 0; i < 20; ++i) {
                const double t = i * 2 * M_PI / 20;
                m.position = foyer;
                e.AjouterElement(m);
                m.position = CDPoint(centre.x + taille * std::cos(t),
                                     centre.y + taille * std::sin(t), centre.z);
                e.AjouterElement(m);
            }
            doc->m_bAfficherTraces = true;
            e.MemoriserTrajectoire();
            if ((*cible)->Cadre() != nullptr) (*cible)->Cadre()->MettreAJourVues(3);
        });
    }
    void Message(const std::string& t) override { BoiteMessage(t, MB_OK, MB_ICONEXCLAMATION); }

private:
    // Shared with the dialog. Only its destructor writes null here, on the main thread, where the
    // queued tasks also read it, so no lock is needed.
    std::shared_ptr<CInspectionRayonXDlg*> cible_;
    bool fenetre_;
};

}  // namespace

CInspectionRayonXDlg* CInspectionRayonXDlg::Courant() { return courant; }

// The command is journalled even when no model is active. The new dialog is not kept by the
// caller: it registers itself in courant and ends through Destroy in Fermer.
void CInspectionRayonXDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(120);
    if (cadre.GetActiveDocument() == nullptr) return;
    if (RamenerFenetre(courant)) return;
    auto* d = new CInspectionRayonXDlg(cadre.GetActiveDocument(), &cadre);
    d->Show();
}

CInspectionRayonXDlg::CInspectionRayonXDlg(COrvaneDoc* document, CMainFrame* cadre)
    : wxDialog(cadre, IDD, W(::Texte(89004)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      document_(document),
      cadre_(cadre),
      cible_(std::make_shared<CInspectionRayonXDlg*>(this)) {
    courant = this;
    scenario_.document = document_;
    // The remembered voltage and current must be set before ReinitialiserChamps, which copies them
    // into the visible fields; otherwise both would start empty.
    textes_[TENSION_MEMO] = "70.0";
    textes_[INTENSITE_MEMO] = "30.0";
    ReinitialiserChamps();

    auto libelle = [](wxWindow* p, unsigned n) {
        return new wxStaticText(p, wxID_ANY, W(::Texte(n)));
    };
    auto edit = [](wxWindow* p, int id) {
        return new wxTextCtrl(p, id, wxString(), wxDefaultPosition, wxSize(80, -1));
    };
    auto bouton = [](wxWindow* p, int id, unsigned n, int image = 0) {
        auto* b = new CButtonVE_Image(p, id, ::Texte(n));
        if (image != 0) b->ChargerBitmap(image);
        return b;
    };
    auto* principal = new wxBoxSizer(wxVERTICAL);
    // Single selection matters: the step commands act on the one row that IndexSelectionne
    // returns.
    auto* liste = new wxListCtrl(this, ID_LISTE, wxDefaultPosition, wxSize(470, 180),
                                 wxLC_REPORT | wxLC_SINGLE_SEL);
    principal->Add(liste, 1, wxEXPAND | wxALL, 8);

    auto* etape = new wxBoxSizer(wxHORIZONTAL);
    auto* foyer = new wxStaticBoxSizer(wxVERTICAL, this, W(::Texte(89006)));
    // The fields are children of the static box, not of the dialog. FindWindow still finds them
    // because it searches descendants, and their command events climb to the handlers bound on the
    // dialog below.
    wxWindow* pf = foyer->GetStaticBox();
    auto* gf = new wxFlexGridSizer(2, 4, 6);
    gf->Add(libelle(pf, 89007), 0, wxALIGN_CENTER_VERTICAL);
    gf->Add(edit(pf, ID_DISTANCE));
    gf->Add(libelle(pf, 89008), 0, wxALIGN_CENTER_VERTICAL);
    gf->Add(edit(pf, ID_X));
    gf->Add(libelle(pf, 89009), 0, wxALIGN_CENTER_VERTICAL);
    gf->Add(edit(pf, ID_Y));
    foyer->Add(gf, 0, wxALL, 4);
    foyer->Add(bouton(pf, ID_CENTRER, 89011, IMAGE_CIBLE), 0, wxEXPAND | wxALL, 4);
    etape->Add(foyer, 0, wxEXPAND | wxRIGHT, 6);
    auto* tube = new wxStaticBoxSizer(wxVERTICAL, this, W(::Texte(89012)));
    wxWindow* pt = tube->GetStaticBox();
    auto* gt = new wxFlexGridSizer(2, 4, 6);
    gt->Add(libelle(pt, 89013), 0, wxALIGN_CENTER_VERTICAL);
    gt->Add(edit(pt, ID_TENSION));
    gt->Add(libelle(pt, 89014), 0, wxALIGN_CENTER_VERTICAL);
    gt->Add(edit(pt, ID_INTENSITE));
    gt->Add(libelle(pt, 89015), 0, wxALIGN_CENTER_VERTICAL);
    gt->Add(edit(pt, ID_SECONDES));
    gt->Add(libelle(pt, 89016), 0, wxALIGN_CENTER_VERTICAL);
    gt->Add(edit(pt, ID_POURCENT));
    tube->Add(gt, 0, wxALL, 4);
    etape->Add(tube, 0, wxEXPAND);
    principal->Add(etape, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutons->Add(bouton(this, ID_AJOUTER, kAjouter), 0, wxRIGHT, 4);
    boutons->Add(bouton(this, ID_MODIFIER, kModifier, IMAGE_EDITER), 0, wxRIGHT, 4);
    boutons->Add(bouton(this, ID_SUPPRIMER, 89020), 0, wxRIGHT, 4);
    boutons->Add(bouton(this, ID_COMPOSANTS, 89021), 0);
    principal->Add(boutons, 0, wxALL, 8);

    auto* run = new wxBoxSizer(wxHORIZONTAL);
    run->Add(libelle(this, 89017), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    run->Add(edit(this, ID_HISTOIRES), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    auto* afficher = new wxCheckBox(this, ID_AFFICHER_CALCUL, W(::Texte(89018)));
    // The handler below flips afficherCalcul_ instead of reading the box, so the box and the
    // member must start out equal. SetValue sends no event and does not flip it.
    afficher->SetValue(afficherCalcul_ != 0);
    run->Add(afficher, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    lancer_ = bouton(this, ID_LANCER, 89019, IMAGE_CALCULER);
    run->Add(lancer_, 0);
    principal->Add(run, 0, wxALL, 8);
    SetSizerAndFit(principal);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouterEtape(); }, ID_AJOUTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifierEtape(); }, ID_MODIFIER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupprimerEtape(); }, ID_SUPPRIMER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCentrerSurSelection(); }, ID_CENTRER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnComposantsSensibles(); }, ID_COMPOSANTS);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, ID_LANCER);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { afficherCalcul_ = afficherCalcul_ ? 0 : 1; },
        ID_AFFICHER_CALCUL);
    Bind(
        wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { SurSelection(e, true); }, ID_LISTE);
    Bind(
        wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) { SurSelection(e, false); }, ID_LISTE);
    const std::pair<int, Champ> simples[] = {{ID_TENSION, TENSION},
                                             {ID_INTENSITE, INTENSITE},
                                             {ID_DISTANCE, DISTANCE},
                                             {ID_X, X},
                                             {ID_Y, Y}};
    for (const auto& [id, champ] : simples) {
        // Plain copies, because C++17 does not let a lambda capture structured bindings.
        const Champ c = champ;
        const int i = id;
        Bind(
            wxEVT_TEXT,
            [this, c, i](wxCommandEvent&) { textes_[c] = TexteSupprimerEspaces(TexteControle(i)); },
            i);
    }
    // The two duration fields exclude each other, so they share a handler that also blanks the
    // opposite one.
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { SurDuree(ID_SECONDES); }, ID_SECONDES);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { SurDuree(ID_POURCENT); }, ID_POURCENT);
    Bind(wxEVT_CHAR_HOOK, &CInspectionRayonXDlg::SurTouche, this);
    Bind(wxEVT_CLOSE_WINDOW, &CInspectionRayonXDlg::SurFermeture, this);

    // Initialisation.
    dynamic_cast<wxTextCtrl*>(FindWindow(ID_HISTOIRES))->ChangeValue("1000");
    RemplirListe();
    MettreAJourChamps();
    // A first value only: OnLancer sets the path again before each run.
    scenario_.cheminModele = document_ != nullptr ? document_->GetPathName() : std::string();
    FindWindow(ID_MODIFIER)->Enable(false);
    FindWindow(ID_SUPPRIMER)->Enable(false);
    if (cadre_ != nullptr) CentreOnParent();
    AideDialogue(this, 322);  // F1: its section of the help
}

// The cell is emptied first, so tasks still queued, FinCalcul among them, find null and do
// nothing. The worker uses scenario_ and arret_ directly, so it is stopped and joined before the
// members go; destroying a joinable std::thread would also end the program. The join blocks until
// Lancer returns.
CInspectionRayonXDlg::~CInspectionRayonXDlg() {
    *cible_ = nullptr;
    if (travailleur_.joinable()) {
        arret_ = true;
        travailleur_.join();
    }
    if (fenetreCalcul_ != nullptr) fenetreCalcul_->Destroy();
    if (composantsDlg_ != nullptr) composantsDlg_->Destroy();
    // After Fermer the deletion is deferred, and a new dialog may already be registered here; the
    // test keeps its entry.
    if (courant == this) courant = nullptr;
}

wxListCtrl* CInspectionRayonXDlg::Liste() const {
    return dynamic_cast<wxListCtrl*>(FindWindow(ID_LISTE));
}

std::string CInspectionRayonXDlg::TexteControle(int id) const { return TexteDeControle(*this, id); }

// Empty when the list has no such column. The mask must be set beforehand, since it tells
// GetColumn which parts to fetch.
std::string CInspectionRayonXDlg::TitreColonne(int colonne) const {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    if (!Liste()->GetColumn(colonne, item)) return std::string();
    return item.GetText().utf8_string();
}

// ClearAll removes the columns along with the rows, so both are rebuilt each time and the duration
// title follows the scenario's current mode. The selection is lost too: callers that need the
// selected index must read it before this call.
void CInspectionRayonXDlg::RemplirListe() {
    wxListCtrl* l = Liste();
    l->ClearAll();
    const std::string unite = scenario_.mode == 2   ? " (s or %)"
                              : scenario_.mode == 0 ? " (s)"
                                                    : " (%)";
    const std::pair<std::string, int> colonnes[] = {{" ", 20},
                                                    {::Texte(kDistance) + " (mm)", 85},
                                                    {::Texte(kPosition) + " (mm)", 115},
                                                    {::Texte(kTension) + " (kV)", 75},
                                                    {::Texte(kIntensite) + " (µA)", 75},
                                                    {::Texte(kDuree) + unite, 80}};
    for (int i = 0; i < 6; ++i)
        InsererColonne(*l, i, W(colonnes[i].first), wxLIST_FORMAT_CENTRE, colonnes[i].second);
    LargeurListeSelonColonnes(*l);
    // Row k holds step k, which lets a row index serve directly as a step index; only the number
    // shown starts at 1.
    for (size_t k = 0; k < scenario_.etapes.size(); ++k) {
        const CEtapeRayonX& e = scenario_.etapes[k];
        const long r =
            l->InsertItem(static_cast<long>(k), W(Format("%d", static_cast<int>(k + 1))));
        l->SetItem(r, 1, W(Format("%6.2f", e.distance)));
        l->SetItem(r, 2, W(Format("%6.2f , %6.2f", e.x, e.y)));
        l->SetItem(r, 3, W(Format("%6.1f", e.tension)));
        l->SetItem(r, 4, W(Format("%6.1f", e.intensite)));
        l->SetItem(r, 5, W(Format("%6.2f", e.duree)));
    }
}

// Copies textes_ to the controls. ChangeValue sends no text event, so the field handlers are not
// called back from here.
void CInspectionRayonXDlg::MettreAJourChamps() {
    const std::pair<int, Champ> champs[] = {{ID_TENSION, TENSION},
                                            {ID_INTENSITE, INTENSITE},
                                            {ID_DISTANCE, DISTANCE},
                                            {ID_X, X},
                                            {ID_Y, Y},
                                            {ID_SECONDES, SECONDES},
                                            {ID_POURCENT, POURCENT}};
    for (const auto& [id, champ] : champs)
        if (auto* t = dynamic_cast<wxTextCtrl*>(FindWindow(id))) t->ChangeValue(W(textes_[champ]));
    // The label announces what OnAjouterEtape will do: change the edited step, insert at the
    // selected row, or add. An edit takes precedence, because selection_ can still be true during
    // one.
    if (wxWindow* b = FindWindow(ID_AJOUTER))
        b->SetLabel(W(::Texte(edition_ ? kModifier : selection_ ? kInserer : kAjouter)));
    // This only disables; SurSelection enables the two buttons when a row is selected.
    if (!edition_ && !selection_) {
        if (wxWindow* b = FindWindow(ID_MODIFIER)) b->Enable(false);
        if (wxWindow* b = FindWindow(ID_SUPPRIMER)) b->Enable(false);
    }
}

// Changes the stored texts and the edit state only, so MettreAJourChamps must follow for the
// dialog to show it. Voltage and current come back from the last step entered, the rest from
// defaults. In mode 1 the share starts at "0.0" and the seconds at "---"; in the other modes it is
// the reverse.
void CInspectionRayonXDlg::ReinitialiserChamps() {
    textes_[TENSION] = textes_[TENSION_MEMO];
    textes_[INTENSITE] = textes_[INTENSITE_MEMO];
    textes_[DISTANCE] = "0.00";
    textes_[X] = textes_[Y] = "0.0";
    textes_[SECONDES] = scenario_.mode == 1 ? "---" : "0.0";
    textes_[POURCENT] = scenario_.mode == 1 ? "0.0" : "---";
    indexEdite_ = -1;
    edition_ = selection_ = false;
}

int CInspectionRayonXDlg::IndexSelectionne() const { return LigneSelectionnee(*Liste()); }

// Serves adding, inserting and changing alike. Any refusal returns before the list and fields are
// reset, so the typed values stay for correction.
void CInspectionRayonXDlg::OnAjouterEtape() {
    // The worker reads the scenario until it ends.
    if (EnCours()) return;
    CEtapeRayonX e;
    bool fini = Valeur(textes_[DISTANCE], e.distance) && Valeur(textes_[X], e.x) &&
                Valeur(textes_[Y], e.y) && Valeur(textes_[TENSION], e.tension) &&
                Valeur(textes_[INTENSITE], e.intensite);
    // Exactly one duration is used. A share that is filled in wins over the seconds; with "----"
    // as share and "12.5" as seconds, the step lasts 12.5 and pourcent is false.
    const bool pourcent = !DureeVide(textes_[POURCENT]);
    if (!pourcent && DureeVide(textes_[SECONDES])) {
        BoiteMessage(::Texte(kSansDuree), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    fini = fini && Valeur(pourcent ? textes_[POURCENT] : textes_[SECONDES], e.duree);
    if (!fini) {
        BoiteMessage(::Texte(kNombres), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    e.pourcent = pourcent;
    // Remembered as soon as the numbers are valid, even if the scenario then refuses the step.
    textes_[TENSION_MEMO] = Format("%6.1f", e.tension);
    textes_[INTENSITE_MEMO] = Format("%6.1f", e.intensite);
    const int i = IndexSelectionne();
    // The edit applies only while the selected row is still the one loaded by OnModifierEtape;
    // otherwise the values go in as a new step at the selected row.
    if (edition_ && i == indexEdite_) {
        if (!scenario_.ModifierEtape(e, i)) {
            BoiteMessage(::Texte(kRefusModifier), MB_OK, MB_ICONEXCLAMATION);
            return;
        }
    } else if (!scenario_.AjouterEtape(e, i)) {
        BoiteMessage(::Texte(kRefusAjouter), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // The order counts: the reset clears the edit state, and MettreAJourChamps then shows the
    // default texts and the matching button label.
    RemplirListe();
    ReinitialiserChamps();
    MettreAJourChamps();
}

// Loads the selected step into the fields without changing the scenario; the step is replaced when
// OnAjouterEtape next runs with this row still selected.
void CInspectionRayonXDlg::OnModifierEtape() {
    // The worker reads the scenario until it ends.
    if (EnCours()) return;
    const int i = IndexSelectionne();
    if (i < 0 || i >= scenario_.nombreEtapes) return;
    const CEtapeRayonX& e = scenario_.etapes[static_cast<size_t>(i)];
    textes_[DISTANCE] = TexteSupprimerEspaces(Format("%9.2f", e.distance));
    textes_[X] = TexteSupprimerEspaces(Format("%9.1f", e.x));
    textes_[Y] = TexteSupprimerEspaces(Format("%9.1f", e.y));
    textes_[TENSION] = TexteSupprimerEspaces(Format("%9.1f", e.tension));
    textes_[INTENSITE] = TexteSupprimerEspaces(Format("%9.1f", e.intensite));
    const std::string d = TexteSupprimerEspaces(Format("%9.1f", e.duree));
    // The unused side gets the placeholder that DureeVide recognises, so applying the edit keeps
    // the step's kind of duration. A share of 40 gives "----" and "40.0".
    textes_[SECONDES] = e.pourcent ? "----" : d;
    textes_[POURCENT] = e.pourcent ? d : "----";
    edition_ = true;
    indexEdite_ = i;
    MettreAJourChamps();
}

void CInspectionRayonXDlg::OnSupprimerEtape() {
    // The worker reads the scenario until it ends.
    if (EnCours()) return;
    scenario_.SupprimerEtape(IndexSelectionne());
    RemplirListe();
    // Drops any edit in progress as well, since indexEdite_ may no longer point to the same step
    // after a removal.
    ReinitialiserChamps();
    MettreAJourChamps();
}

// Selecting a row ends an edit but does not load the step: the typed texts stay, ready to be
// inserted there. A deselection, or an index outside the steps, puts the dialog back to plain
// adding.
void CInspectionRayonXDlg::SurSelection(wxListEvent& e, bool selectionne) {
    const long i = e.GetIndex();
    if (selectionne && i >= 0 && i < scenario_.nombreEtapes) {
        edition_ = false;
        selection_ = true;
        FindWindow(ID_MODIFIER)->Enable(true);
        FindWindow(ID_SUPPRIMER)->Enable(true);
    } else {
        edition_ = selection_ = false;
        FindWindow(ID_MODIFIER)->Enable(false);
        FindWindow(ID_SUPPRIMER)->Enable(false);
    }
    MettreAJourChamps();
}

// Typing "5" as seconds sets the share to "----". Clearing the seconds afterwards leaves the share
// alone, so both count as empty and OnAjouterEtape asks for a duration.
void CInspectionRayonXDlg::SurDuree(int id) {
    const Champ c = id == ID_SECONDES ? SECONDES : POURCENT;
    const Champ autre = id == ID_SECONDES ? POURCENT : SECONDES;
    const std::string t = TexteControle(id);
    if (t == textes_[c]) return;
    textes_[c] = TexteSupprimerEspaces(t);
    if (DureeVide(textes_[c])) return;
    textes_[autre] = "----";
    if (auto* w =
            dynamic_cast<wxTextCtrl*>(FindWindow(autre == SECONDES ? ID_SECONDES : ID_POURCENT)))
        w->ChangeValue("----");
}

void CInspectionRayonXDlg::OnCentrerSurSelection() {
    if (document_ == nullptr) return;
    CComposant* c = document_->m_pComposantSelectionne;
    if (c == nullptr) return;
    // For a type below Groupe that has a parent, the parent's box is used instead of the
    // component's own.
    if (c->type < CComposant::Groupe && c->parent != nullptr) c = c->parent;
    // The stored boxes may be out of date, so the matrices are updated and the boxes computed from
    // them before boiteMin and boiteMax are read.
    if (document_->m_pRacine != nullptr) {
        document_->m_pRacine->MettreAJourMatrices();
        CBoitesEnglobantes b;
        b.CalculerBoite(CMatrice(), document_->m_pRacine);
    }
    // The middle of the box in plan: from x = 10 to x = 30 the field gets 20.00. The distance is
    // left as it is.
    textes_[X] = Format("%6.2f", (c->boiteMin.x + c->boiteMax.x) / 2);
    textes_[Y] = Format("%6.2f", (c->boiteMin.y + c->boiteMax.y) / 2);
    MettreAJourChamps();
}

void CInspectionRayonXDlg::OnComposantsSensibles() {
    // The worker reads the scenario until it ends.
    if (EnCours()) return;
    if (composantsDlg_ != nullptr) {
        composantsDlg_->Remplacer(scenario_.composants);
        composantsDlg_->Raise();
    } else {
        // The list is handed over before OnInitDialog, which reads the comment tags only when the
        // list is empty; in the other order the tags could be read although the scenario already
        // has components.
        composantsDlg_ = new CComposantSensibleDlg(document_, this);
        composantsDlg_->Remplacer(scenario_.composants);
        composantsDlg_->OnInitDialog();
    }
    Hide();
}

// Every check that can refuse the run comes before the thread starts, so a return on the way
// leaves no worker behind.
void CInspectionRayonXDlg::OnLancer() {
    if (EnCours()) return;
    long long n = 0;
    const double h = TexteEnDouble(TexteControle(ID_HISTOIRES).c_str(), nullptr);
    // A text that is not a number reads as 0 and is refused here. The upper bound keeps the later
    // conversion to int within range; a fraction is cut, so 1000.7 gives 1000.
    if (!std::isfinite(h) || h < 1 || h > 2e9) {
        BoiteMessage(::Texte(kNombres), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    n = static_cast<long long>(h);
    scenario_.nombreHistoires = static_cast<int>(n);
    // Without components the run is not started: their dialog opens instead, and the user launches
    // again afterwards.
    if (scenario_.composants.empty()) {
        OnComposantsSensibles();
        return;
    }
    // A Stop during an earlier run leaves the flag true, and the next run would find it already
    // set.
    arret_ = false;
    // The report goes beside the model as it is now saved (a model saved since the dialog opened
    // included); a model without a file of its own has no folder.
    if (document_ != nullptr)
        scenario_.cheminModele =
            document_->CheminChoisi() ? document_->GetPathName() : std::string();
    // The run window first: setting itself up, it marks the model's elements for its own runs,
    // so the volumes are placed after it.
    if (afficherCalcul_) {
        fenetreCalcul_ = new CMonteCarloDirectDlg(cadre_, document_);
        fenetreCalcul_->OnInitDialog();
    }
    std::string message;
    const bool pret = scenario_.PreparerLancement(message);
    // The preparation may have something to say even when it succeeds, so the message is shown
    // whatever pret is.
    if (!message.empty()) BoiteMessage(message, MB_OK, MB_ICONEXCLAMATION);
    if (!pret) {
        // The run window was created before the preparation and must go when that fails; the
        // pointer is cleared because FinCalcul and the destructor also destroy what it holds.
        if (fenetreCalcul_ != nullptr) fenetreCalcul_->Destroy();
        fenetreCalcul_ = nullptr;
        if (!scenario_.composants.empty() && !scenario_.etapes.empty())
            BoiteMessage(::Texte(kEchec), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    lancer_->Enable(false);
    if (fenetreCalcul_ != nullptr) {
        // Stop only raises the atomic flag. The window stays until the worker returns and
        // FinCalcul destroys it.
        fenetreCalcul_->SuivreCalculExterne([this] { arret_ = true; });
        fenetreCalcul_->Show();
        Hide();
    }
    if (cadre_ != nullptr) cadre_->SetOccupe(true);
    auto cible = cible_;
    // Copied for the whole run, because the check box can still be clicked when the dialog stays
    // visible.
    const bool fenetre = afficherCalcul_ != 0;
    // Assigning to a joinable std::thread would end the program; the EnCours test at the top rules
    // that out. Capturing this is acceptable because the destructor joins before scenario_ is
    // destroyed.
    travailleur_ = std::thread([this, cible, fenetre] {
        SuiviDialogue suivi(cible, fenetre);
        const bool ok = scenario_.Lancer(suivi, arret_);
        // The end goes through the same queue as the progress, so it runs after the tasks queued
        // before it. The thread cannot join itself, which is why FinCalcul does it on the main
        // thread.
        SurFilPrincipal([cible, ok] {
            if (*cible != nullptr) (*cible)->FinCalcul(ok);
        });
    });
}

void CInspectionRayonXDlg::FinCalcul(bool reussi) {
    // Queueing this call was the worker's last act, so the wait is short. From here EnCours is
    // false, which allows editing, closing and a new run.
    if (travailleur_.joinable()) travailleur_.join();
    if (fenetreCalcul_ != nullptr) {
        fenetreCalcul_->Destroy();
        fenetreCalcul_ = nullptr;
    }
    if (cadre_ != nullptr) {
        cadre_->SetOccupe(false);
        cadre_->MettreAJourVues(3);
    }
    // The dialog was hidden if the run window was used; when it stayed visible this changes
    // nothing.
    Show();
    lancer_->Enable(true);
    if (reussi)
        BoiteMessage(::Texte(kRapportEcrit) + "\n" + scenario_.CheminDernierRapport(), MB_OK,
                     MB_ICONINFORMATION);
    else if (!scenario_.Arrete()) BoiteMessage(::Texte(kEchec), MB_OK, MB_ICONEXCLAMATION);
}

void CInspectionRayonXDlg::SurTouche(wxKeyEvent& e) {
    // The helper decides which keys count; the action given to it is the same as the add button's,
    // so it also applies an edit in progress.
    ToucheDialogueRayonX(*this, e, [this] { OnAjouterEtape(); });
}

// courant is cleared at once because Destroy deletes a dialog later; until then Ouvrir could
// otherwise bring back a window that is about to go.
void CInspectionRayonXDlg::Fermer() {
    if (EnCours()) return;
    if (composantsDlg_ != nullptr) {
        composantsDlg_->Destroy();
        composantsDlg_ = nullptr;
    }
    if (courant == this) courant = nullptr;
    Destroy();
}

void CInspectionRayonXDlg::SurFermeture(wxCloseEvent& e) {
    // The veto tells wxWidgets that the window stays open. It may be used only when CanVeto allows
    // it.
    if (EnCours() && e.CanVeto()) {
        e.Veto();
        return;
    }
    Fermer();
}
