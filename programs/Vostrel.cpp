#include "app/ui/COrvaneApp.h"
#include "programs/Modules.h"

#include "platform/Processus.h"

#include <wx/init.h>

wxIMPLEMENT_APP_NO_MAIN(COrvaneApp);

// The process ends with the application's own exit code: 0 after a run (also a "-autotests"
// run), 1 when the start failed.
int main(int argc, char** argv) {
    GarderMemoireLiberee();
    EnregistrerModules();
    wxEntry(argc, argv);
    return COrvaneApp::CodeSortie();
}
