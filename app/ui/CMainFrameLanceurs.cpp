// The frame's modeless dialogs (one per command, brought back when asked again, checked while
// open, closed when the model is replaced) and the model-menu commands that the frame runs
// itself: material clean-up, empty names, the hierarchy file, material propagation to
// namesakes and the mesh reload.
#include "app/ui/CMainFrame.h"

#include <algorithm>
#include <filesystem>

#include <wx/toplevel.h>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/MaintenanceModele.h"
#include "app/TextesProgramme.h"
#include "app/ui/CommandesCadre.h"
#include "app/ui/CommandesExternes.h"
#include "controls/ui/DialogueNonModal.h"
#include "foundation/CFichAsc.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// The order in which a replaced model closes the modeless dialogs; the others follow.
constexpr int ORDRE_FERMETURE[] = {32969, 32968, 32872, 32936, 32833, 32853, 32827,
                                   32970, 33027, 32978, 32834, 32877, 32820, 32979};

constexpr int TXT_ANALYSE_EN_COURS = 84000;
constexpr int TXT_NETTOYAGE = 84001;
constexpr int TXT_SANS_MATERIAU = 84002;
constexpr int TXT_SANS_HOMONYME = 84003;

// Appends to noms in pre-order, a component before its children, without clearing the vector
// first. Two lists taken before and after an operation are therefore equal only if names, count
// and order are all unchanged.
void Noms(const CComposant& c, std::vector<std::string>& noms) {
    noms.push_back(c.nom);
    for (const auto& e : c.enfants) Noms(*e, noms);
}

}  // namespace

// --- Modeless dialogs ---------------------------------------------------------------------------

bool CMainFrame::OuvrirNonModal(int commande, const std::function<wxTopLevelWindow*()>& creer,
                                std::function<bool()> enCours, bool garderSurNouveau) {
    // A window already open for the command is brought back and creer is not called, so a command
    // never has two windows at once.
    if (RamenerFenetre(DialogueNonModal(commande))) return true;
    wxTopLevelWindow* d = creer ? creer() : nullptr;
    // A missing or failing factory leaves before nonModaux is touched, so no entry is made for a
    // dialog that does not exist.
    if (d == nullptr) return false;
    // operator[] also reuses an entry left behind by a window that has since gone, so the three
    // fields are all written again.
    NonModal& n = nonModaux[commande];
    n.fenetre = d;
    n.enCours = std::move(enCours);
    n.garder = garderSurNouveau;
    return true;
}

// The frame's own dialogs are looked up first, then the externally registered ones. An own entry
// whose window is gone counts as closed and falls through to the second lookup; nullptr means that
// neither side has an open window.
wxTopLevelWindow* CMainFrame::DialogueNonModal(int commande) const {
    const auto p = nonModaux.find(commande);
    if (p != nonModaux.end() && p->second.fenetre) return p->second.fenetre.get();
    const auto& externes = DialoguesNonModauxExternes();
    const auto e = externes.find(commande);
    if (e != externes.end() && e->second.ouvert) return e->second.ouvert();
    return nullptr;
}

bool CMainFrame::AnalyseEnCours() const {
    // The window is tested before enCours is called, so the callback of a dialog that is gone is
    // not run.
    for (const auto& [commande, n] : nonModaux)
        if (n.fenetre && n.enCours && n.enCours()) return true;
    for (const auto& [commande, e] : DialoguesNonModauxExternes())
        if (e.ouvert && e.ouvert() != nullptr && e.enCours && e.enCours()) return true;
    return false;
}

// To be asked before the model is replaced: true lets the caller go on, false means that the user
// has already been told that a run is in progress.
bool CMainFrame::ModeleRemplacable() {
    if (!AnalyseEnCours()) return true;
    BoiteMessage(Texte(TXT_ANALYSE_EN_COURS), MB_OK, MB_ICONEXCLAMATION);
    return false;
}

void CMainFrame::FermerDialoguesNonModaux() {
    // The order is built as a separate list of command numbers because the loop below erases from
    // nonModaux, which it could not do while iterating over it.
    std::vector<int> ordre(std::begin(ORDRE_FERMETURE), std::end(ORDRE_FERMETURE));
    // Skips numbers already listed: an open 32968 keeps its second place from ORDRE_FERMETURE and
    // is not closed a second time through the map.
    const auto ajouter = [&ordre](int c) {
        if (std::find(ordre.begin(), ordre.end(), c) == ordre.end()) ordre.push_back(c);
    };
    for (const auto& [commande, n] : nonModaux) ajouter(commande);
    for (const auto& [commande, e] : DialoguesNonModauxExternes()) ajouter(commande);
    const auto& externes = DialoguesNonModauxExternes();
    for (int commande : ordre) {
        // A dialog whose run is on the stack is never deleted under it.
        const auto p = nonModaux.find(commande);
        if (p != nonModaux.end()) {
            wxTopLevelWindow* d = p->second.fenetre.get();
            if (d != nullptr && !p->second.garder && !(p->second.enCours && p->second.enCours())) {
                // Destroy() on a top-level window may put off the deletion until idle time; Hide()
                // takes the dialog off the screen at once.
                d->Hide();
                d->Destroy();
                // The entry goes with its window. A dialog that is kept or still running keeps its
                // entry, so its command can bring it back.
                nonModaux.erase(p);
            }
            // A command found in nonModaux is settled here, whether closed or kept; the external
            // table is not consulted for it.
            continue;
        }
        const auto e = externes.find(commande);
        if (e == externes.end() || e->second.garderSurNouveau || !e->second.ouvert) continue;
        wxTopLevelWindow* d = e->second.ouvert();
        if (d == nullptr || (e->second.enCours && e->second.enCours())) continue;
        // A registered closing function takes the place of Destroy(), so it is responsible for the
        // whole closing of its dialog.
        if (e->second.fermer) e->second.fermer(*d);
        else d->Destroy();
    }
    // These run last and whatever was skipped above; each gets the frame and decides for itself
    // what to close.
    for (const auto& fermer : FermeturesNonModales()) fermer(*this);
}

// --- Model maintenance ------------------------------------------------------------------------

void CMainFrame::OnNettoyerMat() {
    if (document == nullptr || document->m_pRacine == nullptr || !document->m_pMateriaux) return;
    Journaliser(70);
    const BilanNettoyageMateriaux bilan = NettoyerMateriaux(
        *document->m_pMateriaux, *document->m_pRacine, {document->m_nMateriauMonde});
    // A clean-up that merged and removed nothing leaves the document's modified state as it was.
    if (bilan.fusionnes > 0 || bilan.supprimes > 0) document->SetModifiedFlag(true);
    OnRafraichirListeMats();
    // The merged count is substituted first and the removed count second, so the message text has
    // to take its arguments in that order.
    const std::string texte =
        RemplacerArgument(RemplacerArgument(Texte(TXT_NETTOYAGE), std::to_string(bilan.fusionnes)),
                          std::to_string(bilan.supprimes));
    BoiteMessage(texte, MB_OK, MB_ICONINFORMATION);
    MettreAJourVues(3);
}

void CMainFrame::OnRemplirNomVide() {
    if (document == nullptr || document->m_pRacine == nullptr || ArbreModele() == nullptr) return;
    Journaliser(88);
    CComposant* racine = document->m_pRacine;
    std::vector<std::string> avant, apres;
    // The names are listed before and after the two tree operations. A renamed component changes
    // an entry and a removed group shortens the list: {"A", "", "B"} turned into {"A", "B"}
    // differs, so the document is marked modified.
    Noms(*racine, avant);
    racine->ActualiserNomArbre(ArbreModele());
    racine->SupprimerGroupesVides(ArbreModele());
    Noms(*racine, apres);
    if (avant != apres) document->SetModifiedFlag(true);
    OnRafraichirArbre();
    MettreAJourVues(3);
}

void CMainFrame::OnImprimerHierarchie() {
    if (document == nullptr || document->m_pRacine == nullptr) return;
    Journaliser(114);
    const std::string nom = NomFichierHierarchie(document->m_strTitreDefaut);
    std::error_code erreur;
    // The error_code overload does not throw; if the absolute path cannot be formed, the bare name
    // is used instead.
    const std::string chemin = std::filesystem::absolute(nom, erreur).string();
    CFichAsc fichier(erreur ? nom : chemin);
    if (!fichier.OuvrirEcriture(true)) return;
    // Reported only once the file is whole under its name.
    if (!fichier.EcrireTexte(TexteHierarchie(*document->m_pRacine)) || !fichier.Fermer()) {
        // Reached when the write fails, in which case Fermer() is not called, or when Fermer()
        // itself fails.
        fichier.Abandonner();
        BoiteMessage(Texte(34005) + " " + fichier.Nom(), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    BoiteMessage("Fichier " + fichier.Nom() + " créé avec succés", MB_OK, MB_ICONINFORMATION);
}

void CMainFrame::OnPropagerMateriauHomonymes() {
    CComposant* courant = document ? ComposantSelectionne() : nullptr;
    if (courant == nullptr || document->m_pRacine == nullptr) return;
    // Copied before the loop, because the selected component is itself one of the namesakes being
    // changed.
    const int32_t materiau = courant->materiau;
    const double densite = courant->densite;
    const std::vector<CComposant*> homonymes = document->m_pRacine->RechercherParNom(courant->nom);
    // The count includes the selected component: 1 means that it has no namesake, which is
    // reported in the status bar only, with no undo entry and no change.
    if (homonymes.size() < 2) {
        TexteStatut(RemplacerArgument(Texte(TXT_SANS_HOMONYME), courant->nom));
        return;
    }
    // One entry restores every namesake: it is taken on the root.
    if (document->m_pAction)
        document->m_pAction->EnregistrerEtat(document->m_pRacine, 503,
                                             Texte(34013) + ":" + homonymes.front()->nom);
    // The undo state is already recorded at this point; taken after the loop it would hold the new
    // values. The density is set after the material, so each namesake ends with the selected
    // component's density whatever SetMateriau does to it.
    for (auto c = homonymes.rbegin(); c != homonymes.rend(); ++c) {
        (*c)->SetMateriau(materiau);
        (*c)->SetDensite(densite);
    }
    document->SetModifiedFlag(true);
    // Stays at -1 without a material list or when the number is not in it; the message then shows
    // the text for no material in place of a name.
    const int index =
        document->m_pMateriaux ? document->m_pMateriaux->RechercherNumero(materiau) : -1;
    const std::string nomMateriau =
        index >= 0 ? document->m_pMateriaux->materiaux[static_cast<size_t>(index)].nom
                   : Texte(TXT_SANS_MATERIAU);
    MettreAJourMenuAnnuler(document->m_pAction ? document->m_pAction->NombreEntrees() : -1);
    MettreAJourVues(3);
    BoiteMessage(RemplacerArgument(RemplacerArgument(Texte(35007), nomMateriau),
                                   std::to_string(homonymes.size())),
                 MB_OK, MB_ICONINFORMATION);
}

void CMainFrame::OnReloadModel() {
    if (document == nullptr || document->m_pRacine == nullptr) return;
    Journaliser(108);
    // The meshes are invalidated before the display, and the views are refreshed last, so that the
    // redraw does not start from the old meshes. The document is not marked modified.
    document->m_pRacine->InvaliderMaillages();
    InvaliderAffichage();
    MettreAJourVues(3);
}

void CMainFrame::CommandesLanceurs() {
    AjouterCommande(32822, [this] { OnNettoyerMat(); });
    AjouterCommande(32835, [this] { OnRemplirNomVide(); });
    AjouterCommande(32919, [this] { OnImprimerHierarchie(); });
    AjouterCommande(33024, [this] { OnPropagerMateriauHomonymes(); });
    AjouterCommande(32909, [this] { OnReloadModel(); });
}
