/*
 * Runs the registration function of each window library in turn, one plain call per library, so
 * the main program and the frame tests start with the same commands.
 */
#include "programs/Modules.h"

#include "analyses/ui/CommandesAnalyses.h"
#include "app/ui/CommandesImage.h"
#include "construction/ui/CommandesConstruction.h"
#include "dose/ui/CommandesDose.h"
#include "exchange/ui/CommandesExchange.h"
#include "geant4_export/ui/CommandesGeant4.h"
#include "gras_gmsh/gras/ui/CommandesGRAS.h"
#include "mc_runs/ui/CommandesMcRuns.h"
#include "novice/ui/CommandesCalculNovice.h"
#include "model_tools/ui/CommandesMateriaux.h"
#include "model_tools/ui/CommandesModelTools.h"
#include "sector_analysis/ui/CommandesSecteurs.h"

// Vostrel's main calls this ahead of wxEntry, so no registration here may create a window or rely
// on wxTheApp.
void EnregistrerModules() {
    EnregistrerCommandesExchange();
    EnregistrerCommandesMcRuns();
    EnregistrerCommandesMateriaux();
    EnregistrerCommandesConstruction();
    EnregistrerCommandesModelTools();
    EnregistrerCommandesAnalyses();
    EnregistrerCommandesSecteurs();
    EnregistrerCommandesDose();
    EnregistrerCommandesGRAS();
    EnregistrerCommandesGeant4();
    EnregistrerCommandesImage();
    // A further library needs both its include and its call in this list.
    EnregistrerCommandesCalculNovice();
}
