#include "app/ui/COrvaneApp.h"

#include "app/ui/CMainFrame.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

bool COrvaneApp::OnInit()
{
    if (!ChargerLangue(DossierInstallation() + "Lang/VostrelLangEN.lang"))
    {
        BoiteMessage("The language library Lang/VostrelLangEN.lang cannot be loaded.", MB_OK, MB_ICONERROR);
        return false;
    }
    frame = new CMainFrame();
    frame->Show(true);
    return true;
}
