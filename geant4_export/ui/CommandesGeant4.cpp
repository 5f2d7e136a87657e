/*
 * Links two command numbers of the main frame to their dialogs. The export handler checks the
 * document and the selection before opening its dialog; the import handler does its own checks.
 */
#include "geant4_export/ui/CommandesGeant4.h"

#include <wx/event.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "geant4_export/ui/CGeant4Dlg.h"
#include "geant4_export/ui/CGeant4ImportationVerboseDlg.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

void OnEcritureFormatGeant4(CMainFrame& cadre) {
    // Logged first, so a refused command is recorded too.
    cadre.Journaliser(95);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr) return;
    // The selected solid is the sensitive volume; a group or a detector cannot be one.
    CComposant* c = cadre.ComposantSelectionne();
    // No selection is accepted: the dialog then opens without a sensitive volume.
    if (c != nullptr && (c->EstGroupe() || c->EstDetecteur())) {
        BoiteMessage(Texte(34803), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    CGeant4Dlg d(&cadre, doc, c);
    d.ShowModal();
}

}  // namespace

void EnregistrerCommandesGeant4() {
    EnregistrerCommandeExterne(32862, OnEcritureFormatGeant4,
                               [](CMainFrame& cadre, wxUpdateUIEvent& e) {
                                   // The same condition as in the handler, so the command is
                                   // greyed when it would do nothing.
                                   const COrvaneDoc* doc = cadre.GetActiveDocument();
                                   e.Enable(doc != nullptr && doc->m_pRacine != nullptr);
                               });
    EnregistrerCommandeExterne(32925, OnImportationVerboseG4);
}
