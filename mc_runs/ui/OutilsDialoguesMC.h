// Small pieces shared by the Monte Carlo run dialogs: language texts as wx strings, numbers read
// from edits, and the element tree of the model (groups and elements, with check boxes).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include "mc_runs/engine/CMCEvenements.h"

class CMainFrame;
class COrvaneDoc;

class CComposant;
class ComboTree;
class CTextProgressCtrl;
class VPiloteMC;
class wxTextCtrl;
class wxWindow;

namespace mc_ui {

inline wxString W(const std::string& s) { return wxString::FromUTF8(s); }
// The language text of a number as a wx string.
wxString T(unsigned numero);
std::string Texte(const wxTextCtrl* edit);

// Fills the tree with the model's groups from the root: a component below the element kind is
// content of its group (a detector is not) and gets no item, a group without content in its
// subtree is removed, an empty name shows text 34960. Every visited group gets volume index -1;
// a group for which coche answers true is checked. Answers the root's item.
wxTreeItemId RemplirArbreGroupes(ComboTree& arbre, CComposant* racine,
                                 const std::function<bool(const CComposant*)>& coche);
// Fills the tree with the model's point detectors and the groups that hold some: a component
// without a detector in its subtree gets no item. A detector for which coche answers true is
// checked. Answers the root's item (none when the model has no detector).
wxTreeItemId RemplirArbreDetecteurs(ComboTree& arbre, CComposant* racine,
                                    const std::function<bool(const CComposant*)>& coche);
// The checked items' components of that kind (CComposant's type) in tree order.
std::vector<CComposant*> ComposantsCoches(const ComboTree& arbre, int32_t type);
// The checked items' components in tree order, elements only.
std::vector<CComposant*> ElementsCoches(const ComboTree& arbre);
// The components of that kind in tree order (display order), with their items.
void ParcourirComposants(const ComboTree& arbre, int32_t type,
                         const std::function<void(CComposant*, const wxTreeItemId&)>& action);
// Every element item of the tree with its check state (2 checked).
void ParcourirElements(const ComboTree& arbre,
                       const std::function<void(CComposant*, int coche)>& action);

// The run's events queued to the main thread for the dialog while it exists (the token is read
// and cleared on the main thread only): D::SurEvenement receives each one.
template <class D>
class CanalVersDialogue : public VCanalEvenementsMC {
public:
    explicit CanalVersDialogue(std::shared_ptr<D*> cible) : cible_(std::move(cible)) {}
    void Poster(EvenementMC e) override {
        std::shared_ptr<D*> cible = cible_;
        wxTheApp->CallAfter([cible, e] {
            if (*cible) (*cible)->SurEvenement(e);
        });
    }

private:
    std::shared_ptr<D*> cible_;
};

// A progress event of the run on the bar: range, position, one step or the step size.
void AppliquerProgression(CTextProgressCtrl& barre, const EvenementMC& e);

// The progress a run dialog shows, from the run's events: the finished batches (the bar's
// positions) and, in a run of one batch, the histories of the calculation under way ("k/K : "
// of status line 1, "NN%" of status line 2). The percentage never goes back, and status line 2
// shows the bar's own.
class SuiviProgressionMC {
public:
    // A new run of that many batches: 0 %.
    void Debut(int64_t lots);
    // Takes the event; true when the shown percentage changed.
    bool Prendre(const EvenementMC& e);
    int Pourcentage() const { return pourcentage_; }
    // Status line 2 of a progress text: 36043, " : ", the percentage, "% ", 36047.
    std::string TexteLigne2() const;
    // Whether status line 2's text is a progress text (36043 and a percentage).
    static bool EstTexteProgression(const std::string& texte);

private:
    void Monter(double pourcentage);
    int64_t lots_ = 1;
    int calcul_ = 1, calculs_ = 1;
    int pourcentage_ = 0;
};

// An event of the run on a run dialog's controls: status line 1 (through statut1), status line 2
// (2431) and the remaining time (2391) when the text is not empty, the progress bar, which moves
// with the progress (a progress text of status line 2 gives the bar's percentage). False for the
// other kinds.
bool AppliquerEvenement(wxWindow& dialogue, CTextProgressCtrl& barre, const EvenementMC& e,
                        const std::function<void(const wxString&)>& statut1,
                        SuiviProgressionMC& suivi);
// The doses of an adjoint results file, one line per calculation in the file's order:
// "k. <sensitive volume> - <particle> : <dose> rad"; "" when the file holds none.
std::string TexteDosesAdjoint(const std::string& chemin);
// The refresh event of a run: the document shows the recorded tracks or not, and every pane
// is redrawn. False for the other kinds.
bool AppliquerRafraichissement(const EvenementMC& e, COrvaneDoc* document, CMainFrame* cadre,
                               bool traces);
// A model a run can take: every leaf has a material and every element passes its rules;
// otherwise message 34798 and false.
bool ModeleCalculable(const COrvaneDoc& document);
// The end of a run's worker: the thread joined, the stop request cleared, the temporary results
// file beside the results removed. Whether the run was discarded (stop "No", or the driver's
// own abandon).
bool FinirTravailleur(std::thread& travailleur, int& demandeArret, const VPiloteMC* pilote,
                      const std::string& fichierResultats);
// The stop asked again of the driver until it has it: 1 keep what has run, 2 discard.
void DemanderArret(VPiloteMC* pilote, int demande);
// The stop question (36198): 1 keep (Yes), 2 discard (No), 0 go on (Cancel).
int QuestionArret();
// The save dialog of a results path (".dat"); the path given back when cancelled.
std::string ChoisirFichierResultats(const std::string& chemin);
// The model's folder and its name without extension, from the document's path.
void DossierEtNomModele(const std::string& chemin, std::string& dossier, std::string& nom);

}  // namespace mc_ui
