#include "app/ui/COrvaneApp.h"
#include "app/ui/CommandesImage.h"
#include "construction/ui/CommandesConstruction.h"
#include "dose/ui/CommandesDose.h"
#include "exchange/ui/CommandesExchange.h"
#include "mc_runs/ui/CommandesMcRuns.h"
#include "analyses/ui/CommandesAnalyses.h"
#include "model_tools/ui/CommandesMateriaux.h"
#include "model_tools/ui/CommandesModelTools.h"
#include "sector_analysis/ui/CommandesSecteurs.h"
#include "gras_gmsh/gras/ui/CommandesGRAS.h"
#include "geant4_export/ui/CommandesGeant4Traces.h"

#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(COrvaneApp);

// The window libraries above the frame's register their command handlers here, before the
// frame is built (app/ui/CommandesExternes.h).
static void EnregistrerModules()
{
    EnregistrerCommandesExchange();
    EnregistrerCommandesMcRuns();
    EnregistrerCommandesMateriaux();
    EnregistrerCommandesConstruction();
    EnregistrerCommandesModelTools();
    EnregistrerCommandesAnalyses();
    EnregistrerCommandesSecteurs();
    EnregistrerCommandesDose();
    EnregistrerCommandesGRAS();
    EnregistrerCommandesTraces();
    EnregistrerCommandesImage();
}

// The process ends with the application's own exit code: 0 after a run (also a "-autotests"
// run), 1 when the start failed.
int main(int argc, char** argv)
{
    EnregistrerModules();
    wxEntry(argc, argv);
    return COrvaneApp::CodeSortie();
}
