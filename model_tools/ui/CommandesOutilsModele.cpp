#include "model_tools/ui/CommandesOutilsModele.h"

#include <wx/app.h>
#include <wx/event.h>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "model/CComposant.h"
#include "model/NomsComposants.h"
#include "model_tools/ui/CBddComposantDlg.h"
#include "model_tools/ui/CClipPlaneDlg.h"
#include "model_tools/ui/CRechercheDlg.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

void OnTraitementNomBRUNDLEX(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc || !doc->m_pRacine) return;
    cadre.Journaliser(89);
    const bool annulable =
        doc->m_pAction && doc->m_pAction->EnregistrerEtats(ComposantsEnOrdre(doc->m_pRacine),
                                                           CAction::NOM, Texte(80504));
    if (!annulable && BoiteMessage(Texte(80505), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    TraiterNomBRUNDLEX(*doc->m_pRacine, cadre.ArbreModele());
    doc->SetModifiedFlag(true);
    cadre.OnRafraichirArbre();
}

void EnregistrerCommandesOutilsModele() {
    EnregistrerCommandeExterne(32834, OuvrirRecherche);
    EnregistrerCommandeExterne(32868, OnTraitementNomBRUNDLEX);
    EnregistrerCommandeExterne(32883, OuvrirBddComposant);
    EnregistrerCommandeExterne(32901, OuvrirClipPlane, [](CMainFrame&, wxUpdateUIEvent& e) {
        e.Check(DialogueClipOuvert() != nullptr);
    });
    // The search dialog refers to the model's components: a replaced model closes it. The
    // component database stays open.
    EnregistrerDialogueNonModal(
        32834, {[] { return static_cast<wxTopLevelWindow*>(DialogueRechercheOuvert()); },
                {},
                [](wxTopLevelWindow& d) { d.Destroy(); }});
    EnregistrerDialogueNonModal(
        32883, {[] { return static_cast<wxTopLevelWindow*>(DialogueBddOuvert()); }, {}, {}, true});
    // A model replaced under the open clipping dialog: the plane takes the new model's bounds.
    EnregistrerFermetureNonModale([](CMainFrame&) {
        wxTheApp->CallAfter([] {
            if (CClipPlaneDlg* d = DialogueClipOuvert()) d->ReprendreBornes();
        });
    });
}
