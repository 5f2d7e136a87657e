// The frame's side of the document: the undo item and history pop-up of the edit menu with
// their commands, the save question, and what the document asks of its frame.
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"

#include <wx/menu.h>

#include "app/COrvaneDoc.h"
#include "app/PalettesPoints.h"
#include "app/TextesProgramme.h"
#include "app/CListPointControle.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CMyBar.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"

// Both pointers are tested, so with no document open or a null component nothing is recorded.
// Callers here record before they touch the model, so that the stored state is the one to come
// back to.
void CMainFrame::EnregistrerAnnulation(CComposant* composant, int genre,
                                       const std::string& libelle) {
    if (document != nullptr && composant != nullptr)
        document->m_pAction->EnregistrerEtat(composant, genre, libelle);
}

void CMainFrame::ViderAnnulations() {
    if (document != nullptr) document->m_pAction->ViderHistorique();
}

// Returns -1 without a document or a tree and hands a negative result of Annuler straight back,
// the display untouched. Otherwise fields, centre and views are refreshed before the result is
// returned.
int CMainFrame::AnnulerDerniereAction(int n) {
    if (document == nullptr || !arbreModele) return -1;
    const int reste = document->m_pAction->Annuler(n);
    if (reste < 0) return reste;
    // The point tools' preview may hang from a group the undo took away: it is placed again
    // under the current component.
    if (document->m_pApercu && document->m_nModeOutil >= 5 && document->m_nModeOutil <= 9) {
        document->m_pApercu->parent = nullptr;
        document->EtatVue().apercuVu = false;
        if (CListPointControle* l = document->m_pPointsControle.get();
            l && l->barres.construction && l->barres.construction->Deployee())
            l->barres.construction->ActualiserPage();
    }
    RemplirChampsSelection();
    recentrer = true;
    // The whole model is centred here, with its boxes recomputed since the undo may have changed
    // them. The call lowers recentrer at its end, so the update below does not centre again on the
    // selection.
    CentrerVueSurNoeud(document->m_pRacine, true);
    MettreAJourVues();
    return reste;
}

// The argument is only a guard: a negative one leaves the menu as it stands, zero or more rebuilds
// it from the history.
void CMainFrame::MettreAJourMenuAnnuler(int n) {
    wxMenuBar* barre = GetMenuBar();
    if (document == nullptr || n < 0 || barre == nullptr || barre->GetMenuCount() < 2) return;
    // Menu and entries are found by position: second menu of the bar, undo command at 0, history
    // pop-up at 1. Moving any of them means changing these indices.
    wxMenu* edition = barre->GetMenu(1);
    if (edition->GetMenuItemCount() < 2) return;
    wxMenuItem* itemHistorique = edition->FindItemByPosition(1);
    wxMenu* historique = itemHistorique->GetSubMenu();
    if (historique == nullptr) return;
    // Each removal shifts the rest up, so position 0 is the next one to go until the pop-up is
    // empty.
    while (historique->GetMenuItemCount() > 0)
        historique->Destroy(historique->FindItemByPosition(0));
    const std::string texte = document->m_pAction->TexteCommandeAnnuler();
    if (!texte.empty()) edition->FindItemByPosition(0)->SetItemLabel(wxString::FromUTF8(texte));
    const std::vector<std::string> libelles = document->m_pAction->LibellesHistorique();
    // At most ten steps are listed. Row i takes the id Annuler + 1 + i, so rows 0 to 9 use Annuler
    // + 1 to Annuler + 10, which no other command may take.
    for (size_t i = 0; i < libelles.size() && i < 10; ++i)
        historique->Append(IdFenetre(Commande::Annuler + 1 + int(i)),
                           wxString::FromUTF8(libelles[i]));
    itemHistorique->Enable(!libelles.empty());
    barre->Refresh();
    MettreAJourVues();
}

// True means the caller may go on. Yes returns the result of the save, so a save that reports
// false stops the caller just as Cancel does; No goes on without saving.
bool CMainFrame::QuestionEnregistrement() {
    if (document == nullptr || !document->IsModified()) return true;
    switch (
        BoiteMessage(TexteFormate(62221, document->GetTitle()), MB_YESNOCANCEL, MB_ICONQUESTION)) {
        case IDCANCEL: return false;
        case IDYES: return OnFileSave();
        default: return true;
    }
}

void CMainFrame::AppliquerModeConstruction() {
    // Point tools show their palettes, model editing its dialog bars.
    const bool points = modeTravail == 1;
    for (CBarreDialogue* b : {barreNom, barreMateriau, barrePlacement, barreAffichage})
        if (b) gestionnaire.GetPane(b).Show(!points);
    for (CBarreDialogue* b : barresPoints)
        if (b) gestionnaire.GetPane(b).Show(points);
    // Show only marks the panes; the new layout appears with this single update.
    gestionnaire.Update();
}

// --- VCadreDocument ---------------------------------------------------------------------------

bool CMainFrame::VueActive() { return GetVueActive() != nullptr; }

void CMainFrame::CurseurAttente() { wxSetCursor(*wxHOURGLASS_CURSOR); }

void CMainFrame::RafraichirArbre() {
    // Queued rather than called, so the items are not deleted under a caller that is still working
    // on the tree. The queue takes ownership of the event.
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, IdFenetre(Commande::RafraichirArbre)));
}

void CMainFrame::ViderArbre() {
    if (arbreModele) arbreModele->Controle()->DeleteAllItems();
}

void CMainFrame::ReappliquerModeConstruction() {
    if (!pleinEcran) AppliquerModeConstruction();
}

void CMainFrame::OublierModele() {
    if (pagesPoints) pagesPoints->OublierModele();
}

void CMainFrame::InvaliderAffichage() {
    // The lists live in the panes' shared space: freed with one of its contexts current.
    if (document != nullptr && document->m_pRacine != nullptr) {
        COrvaneView* v = groupeVues ? groupeVues->VueHautGauche() : nullptr;
        if (v != nullptr && v->GetContexte() != nullptr && v->IsShownOnScreen() &&
            v->SetCurrent(*v->GetContexte()))
            document->m_pRacine->InvaliderAffichage();
    }
    MettreAJourVues(0);
}

void CMainFrame::MettreAJourVues(int indice) {
    // A recentring request with no component selected stays pending, because CentrerVueSurNoeud
    // returns before lowering the flag.
    if (document != nullptr) document->SynchroniserEtatVue();
    // The views re-centre on the selection when an edit asked for it.
    if (recentrer && document != nullptr && document->m_bModelePret)
        CentrerVueSurNoeud(document->m_pComposantSelectionne, true);
    for (COrvaneView* v : vues)
        if (v) v->OnUpdate(nullptr, indice);
}

void CMainFrame::DemanderRecentrage() { recentrer = true; }

void CMainFrame::PreparerConversion() {
    // Restored first, so that the size set next is that of the normal window; its width is kept.
    Maximize(false);
    SetSize(GetSize().x, 120);
}

void CMainFrame::DemanderFermeture() {
    // Deferred until the current handler has returned, so the frame does not close under the code
    // that asked. The false argument lets the close handler refuse.
    CallAfter([this] { Close(false); });
}
