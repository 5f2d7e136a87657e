// Clear, copy, cut and paste of the main frame. With a bar field (or the tree's label editor)
// focused they work on its text; otherwise on the selected sub-tree, which travels with the
// materials it uses as a private clipboard format holding the copy block (app/CopieComposant.h),
// also between two running instances. When the clipboard refuses the block, the block is kept in
// the instance's "copy.dat" and the clipboard holds a text marker naming that file.
#include "app/ui/CMainFrame.h"

#include <chrono>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "app/COrvaneDoc.h"
#include "app/CopieComposant.h"
#include "app/TextesProgramme.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "foundation/Application.h"
#include "foundation/CChaine.h"
#include "foundation/CConfig.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

// Copy and paste both build their wxDataFormat from this string. Two running instances exchange
// blocks only if they use exactly the same one.
const char* CMainFrame::FORMAT_COPIE = "application/x-vostrel-composant";

namespace {

// The fields that accept a paste only when the text is numeric; OnEditPaste() asks this before it
// touches the field.
bool EstChampPlacement(int id) {
    return id == Champ::Longitude || id == Champ::LatitudeX || id == Champ::X || id == Champ::Y ||
           id == Champ::Z || id == Champ::LatitudeY;
}

// Line breaks and other control characters become blanks (the fields hold one line).
wxString SansControles(wxString texte) {
    // Replaced one for one, so the length is unchanged: "12\n34" becomes "12 34". Tabs are below
    // 0x20 and become blanks too.
    for (auto it = texte.begin(); it != texte.end(); ++it)
        if (*it < 0x20 || *it == 0x7F) *it = ' ';
    return texte;
}

// When the clipboard was last asked what it offers (none after a command: CMainFrame::RedemanderCollage).
std::chrono::steady_clock::time_point collageDemande;

// Whether the clipboard offers a block or text, asked at most twice a second.
bool CollageDisponible() {
    // Both statics live across calls: disponible is the last answer, given again until the delay
    // has passed.
    static bool disponible = false;
    static bool enCours = false;
    const auto maintenant = std::chrono::steady_clock::now();
    // A call 300 ms after the last query gets the stored answer, one after 600 ms asks again. A
    // nested call made while the clipboard is being queried returns at once instead of opening it
    // a second time.
    if (enCours || maintenant - collageDemande < std::chrono::milliseconds(500)) return disponible;
    enCours = true;
    // The time is noted before the clipboard is opened, so a clipboard that cannot be opened is
    // also left alone for the next half second, and counts as empty.
    collageDemande = maintenant;
    disponible = false;
    if (wxTheClipboard->Open()) {
        disponible = wxTheClipboard->IsSupported(wxDataFormat(CMainFrame::FORMAT_COPIE)) ||
                     wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT)) ||
                     wxTheClipboard->IsSupported(wxDataFormat(wxDF_TEXT));
        wxTheClipboard->Close();
    }
    enCours = false;
    return disponible;
}

}  // namespace

// A zeroed time point lies far back on the steady clock, so the 500 ms test no longer holds and
// the next update handler asks the clipboard again.
void CMainFrame::RedemanderCollage() { collageDemande = std::chrono::steady_clock::time_point(); }

wxTextCtrl* CMainFrame::ChampTexte() const {
    switch (champFocalise) {
        case Champ::Nom:
        case Champ::Notes:
        case Champ::Densite:
        case Champ::Longitude:
        case Champ::LatitudeX:
        case Champ::X:
        case Champ::Y:
        case Champ::Z:
        case Champ::LatitudeY: return ChampBarre(champFocalise);
        // With no bar field focused, the tree's label editor is used; GetEditControl() gives
        // nullptr when no label is being edited, which callers take as "work on the component".
        default: return arbreModele ? arbreModele->Controle()->GetEditControl() : nullptr;
    }
}

void CMainFrame::CommandesPressePapiers() {
    AjouterCommande(Commande::Effacer, [this] {
        if (document == nullptr) return;
        Journaliser(40);
        OnSupprimer(true);
    });
    // Update handlers only look: they change nothing in the document.
    const auto parentComposant = [this]() {
        if (!arbreModele) return false;
        wxTreeCtrl* arbre = arbreModele->Controle();
        const wxTreeItemId item = arbre->GetSelection();
        // The item is checked before its parent is asked for, as GetItemParent() needs a valid
        // item.
        if (!item.IsOk() || arbreModele->Composant(item) == nullptr) return false;
        const wxTreeItemId parent = arbre->GetItemParent(item);
        // The component must hang under another component. The model's root does not, so it can be
        // neither cleared nor cut.
        return parent.IsOk() && parent != arbre->GetRootItem() &&
               arbreModele->Composant(parent) != nullptr;
    };
    misesAJour[Commande::Effacer] = [this, parentComposant](wxUpdateUIEvent& e) {
        e.Enable(document != nullptr && parentComposant());
    };
    AjouterCommande(Commande::Copier, [this] { OnEditCopy(); });
    AjouterCommande(Commande::Couper, [this] { OnEditCut(); });
    misesAJour[Commande::Couper] = [this, parentComposant](wxUpdateUIEvent& e) {
        const bool selection =
            arbreModele && arbreModele->Composant(arbreModele->Controle()->GetSelection());
        // While a text field is active the cut concerns its text, so it is allowed even on the
        // model's root; a tree drag or no field brings back the parent condition.
        e.Enable(document != nullptr && selection &&
                 ((ChampTexte() != nullptr && !glissementArbre) || parentComposant()));
    };
    AjouterCommande(Commande::Coller, [this] { OnEditPaste(); });
    misesAJour[Commande::Coller] = [this](wxUpdateUIEvent& e) {
        e.Enable(document != nullptr && CollageDisponible());
    };
}

void CMainFrame::OnEditCopy() {
    if (document == nullptr) return;
    Journaliser(45);
    int composant = 1;
    CopyBySerialize(&composant, false);
}

void CMainFrame::OnEditCut() {
    if (document == nullptr) return;
    Journaliser(42);
    int composant = 1;
    // false covers both a cut that was done on text and a copy that failed. In either case the
    // component must stay, so it is removed only after the clipboard has accepted the block (true
    // with composant at 1). With nothing selected the result is true with 0, and the message is
    // shown.
    if (!CopyBySerialize(&composant, true)) return;
    if (composant == 1) OnSupprimer(true);
    else BoiteMessage(Texte(34777), MB_OK, MB_ICONINFORMATION);
}

// Does the work of both copy and cut. On the component path, true with *composant at 1 means the
// clipboard holds the block. false means that text was handled or that something failed, and it
// must be tested first, because *composant is not updated on every such path. The component itself
// is never removed here: that is left to the caller.
bool CMainFrame::CopyBySerialize(int* composant, bool couper) {
    if (document == nullptr || !arbreModele) return true;
    CComposant* c = document->m_pComposantSelectionne;
    if (c == nullptr) {
        if (composant) *composant = 0;
        return true;
    }
    wxTextCtrl* champ = ChampTexte();
    if (champ != nullptr && !glissementArbre) {
        long debut = 0, fin = 0;
        champ->GetSelection(&debut, &fin);
        const wxString selection = champ->GetRange(debut, fin);
        if (!wxTheClipboard->Open()) {
            BoiteMessage(Texte(34791), MB_OK, MB_ICONWARNING);
            return false;
        }
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(selection));
        wxTheClipboard->Close();
        // The density field can be copied from but not cut, and an empty selection removes
        // nothing.
        if (couper && champFocalise != Champ::Densite && debut < fin) {
            // Remove() reports the change as a text event: the field's handler runs.
            champ->Remove(debut, fin);
            champ->SetInsertionPoint(debut);
            champ->ShowPosition(debut);
        }
        // false keeps OnEditCut() from deleting the selected component after a text cut.
        return false;
    }

    wxBusyCursor attente;
    std::vector<uint8_t> bloc;
    try {
        // The block is written before the clipboard is opened and cleared: if serialization
        // throws, the clipboard still has its earlier content.
        bloc = EcrireBlocCopie(*document->m_pMateriaux, *c,
                               COrvaneDoc::CompterObjets(document->m_pRacine), true);
    } catch (const ArchiveErreur& e) {
        if (composant) *composant = 0;
        BoiteMessage(TexteFormate(71003, e.what()), MB_OK, MB_ICONWARNING);
        return false;
    }
    if (!wxTheClipboard->Open()) {
        BoiteMessage(Texte(34791), MB_OK, MB_ICONWARNING);
        return false;
    }
    wxTheClipboard->Clear();
    auto* donnees = new wxCustomDataObject(wxDataFormat(FORMAT_COPIE));
    // The data object makes its own copy of the bytes, so bloc can go out of scope while the
    // clipboard still offers them.
    donnees->SetData(bloc.size(), bloc.data());
    bool accepte = wxTheClipboard->SetData(donnees);
    if (!accepte && !dossierTemporaire.empty()) {
        // The block stays in the instance's folder; the clipboard names it.
        const std::string fichier = dossierTemporaire + "/copy.dat";
        // The file is written first and the marker offered only if that succeeded, so the
        // clipboard does not name a file that was never completed.
        if (EcrireFichierAtomique(fichier, std::string(bloc.begin(), bloc.end())))
            accepte = wxTheClipboard->SetData(
                new wxTextDataObject(wxString::FromUTF8(MARQUEUR_COPIE + fichier)));
    }
    wxTheClipboard->Close();
    if (composant) *composant = accepte ? 1 : 0;
    if (!accepte) {
        BoiteMessage(Texte(34791), MB_OK, MB_ICONWARNING);
        return false;
    }
    return true;
}

void CMainFrame::OnEditPaste() {
    if (document == nullptr) return;
    Journaliser(46);
    // A selected component is required even for pasting plain text into a field.
    if (!arbreModele || arbreModele->Composant(arbreModele->Controle()->GetSelection()) == nullptr)
        return;
    // The drag flag is kept locally and cleared at once, so that it counts for this paste only,
    // whichever return is taken below.
    const bool glisse = glissementArbre;
    glissementArbre = false;
    if (!wxTheClipboard->Open()) return;
    std::vector<uint8_t> bloc;
    bool blocLu = false;
    wxString texte;
    bool texteLu = false;
    const wxDataFormat format(FORMAT_COPIE);
    if (wxTheClipboard->IsSupported(format)) {
        wxCustomDataObject donnees(format);
        if (wxTheClipboard->GetData(donnees)) {
            const auto* p = static_cast<const uint8_t*>(donnees.GetData());
            // The bytes are copied because the data object and its buffer end with this block,
            // while the block is used after the clipboard is closed.
            bloc.assign(p, p + donnees.GetSize());
            blocLu = true;
        }
    }
    // Text is looked at only if no block could be read, so a component takes precedence over text
    // when the clipboard offers both.
    if (!blocLu && (wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT)) ||
                    wxTheClipboard->IsSupported(wxDataFormat(wxDF_TEXT)))) {
        wxTextDataObject donnees;
        if (wxTheClipboard->GetData(donnees)) {
            texte = donnees.GetText();
            texteLu = true;
        }
    }
    const std::string utf8 = texte.utf8_string();
    // rfind with position 0 is a prefix test: only a text that starts with the marker is taken as
    // a file name, not one that contains it further on.
    if (texteLu && utf8.rfind(MARQUEUR_COPIE, 0) == 0) {
        // Only the fallback file of an instance folder of this user is read.
        const std::string chemin = utf8.substr(std::string(MARQUEUR_COPIE).size());
        std::string contenu;
        // The path is checked before the file is opened, since the text on the clipboard can come
        // from any program.
        if (!CheminCopieAutorise(chemin, DossierEtatUtilisateur()) ||
            !LireFichier(chemin, contenu)) {
            // A marker whose file cannot be used is removed, so that the next paste does not meet
            // it again.
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
            BoiteMessage(Texte(34791), MB_OK, MB_ICONWARNING);
            return;
        }
        bloc.assign(contenu.begin(), contenu.end());
        blocLu = true;
        texteLu = false;
    }
    // Closed before the block is pasted or a field is changed: those steps can show messages and
    // run other handlers.
    wxTheClipboard->Close();
    if (blocLu) {
        CollerBloc(bloc);
        return;
    }
    if (!texteLu) return;

    const wxString propre = SansControles(texte);
    wxTextCtrl* champ = ChampTexte();
    // The density field takes no pasted text, just as cut does not remove from it.
    if (champFocalise == Champ::Densite) return;
    if (EstChampPlacement(champFocalise) && !EstNumerique(propre.utf8_string())) return;
    if (champ != nullptr && !glisse) {
        long debut = 0, fin = 0;
        // With the selection from 2 to 4 and "XYZ" pasted, characters 2 and 3 are replaced and the
        // insertion point goes to 2 + 3 = 5. An empty selection makes this a plain insertion.
        champ->GetSelection(&debut, &fin);
        champ->Replace(debut, fin, propre);
        champ->SetInsertionPoint(debut + long(propre.length()));
        champ->ShowPosition(debut + long(propre.length()));
    } else if (wxTextCtrl* nom = ChampBarre(Champ::Nom)) nom->SetValue(propre);
    // No field has the focus, so the bar is filled again from the selected component.
    if (champFocalise == -1) RemplirChampsSelection();
}

// Adds the component read from the block under the selected one. Returns false with the tree
// unchanged when the frame is busy, nothing is selected, the block cannot be read or the target
// refuses it.
bool CMainFrame::CollerBloc(const std::vector<uint8_t>& octets) {
    if (document == nullptr || occupe || !arbreModele || !document->m_pMateriaux) return false;
    CComposant* cible = arbreModele->Composant(arbreModele->Controle()->GetSelection());
    if (cible == nullptr) return false;
    wxBusyCursor attente;
    CListeMateriaux& liste = *document->m_pMateriaux;
    CCopieLue lu;
    std::string erreur;
    if (!LireBlocCopie(octets, liste, document->m_pTableElements.get(), lu, erreur, true)) {
        BoiteMessage(erreur, MB_OK, MB_ICONWARNING);
        return false;
    }
    // Read before lu.composant is handed to the tree; the refusal message and the undo label still
    // need the name afterwards.
    const std::string nom = lu.composant->nom;
    ElementArbre item = nullptr;
    CComposant* recu =
        cible->AjouterComposant(lu.composant, nullptr, nullptr, item, arbreModele.get(), false);
    if (recu == nullptr) {
        BoiteMessage(TexteFormate(71002, nom), MB_OK, MB_ICONWARNING);
        return false;
    }
    // The copied materials join the list only once the tree has accepted the component, and before
    // the reconciliation below, which works on that list over the whole tree.
    AjouterMateriauxCopie(lu, liste);
    if (CComposant* racine = document->m_pRacine) {
        racine->PropagerMateriaux();
        int compteur = 1;
        racine->ReconcilierMateriaux(liste, compteur);
    }
    document->SetModifiedFlag(true);
    if (item != nullptr) arbreModele->SelectionnerElement(item);
    OnRafraichirListeMats();
    // Set before the refresh that follows it, so that the request to re-centre is already in
    // place.
    recentrer = true;
    MettreAJourVues(3);
    // Recorded last because the entry refers to recu, which exists only after the insertion.
    EnregistrerAnnulation(recu, 510, Texte(34793) + nom);
    return true;
}
