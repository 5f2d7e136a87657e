#include "gras_gmsh/gras/ui/CommandesGRAS.h"

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "gras_gmsh/gras/CAssistantGRAS.h"
#include "gras_gmsh/gras/ui/CGRASExecutionDlg.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

void OnGRASExecution(CMainFrame& cadre) {
    cadre.Journaliser(125);
    CProjetGRAS projet;  // the defaults only
    projet.m_pDoc = cadre.GetActiveDocument();
    CGRASExecutionDlg d(&projet, &cadre);
    d.m_pDoc = cadre.GetActiveDocument();
    d.ShowModal();
}

// The GRAS post-processing is the dose-list post-processing, journalled under both codes.
void OnGRASPostProcessing(CMainFrame& cadre) {
    if (cadre.GetActiveDocument() == nullptr) return;
    cadre.Journaliser(126);
    cadre.ExecuterCommande(32936);
}

}  // namespace

void EnregistrerCommandesGRAS() {
    EnregistrerCommandeExterne(32965, OnGRASExecution);
    EnregistrerCommandeExterne(32966, OnGRASPostProcessing);
}
