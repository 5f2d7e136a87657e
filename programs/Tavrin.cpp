// The converter program: one conversion per run, driven by the request of the installation folder.
#include "converter/CTavrinApp.h"
#include "platform/Fichiers.h"

int main() {
    CTavrinApp app(DossierInstallation());
    return app.InitInstance();
}
