// The about box and the commands the document handles whatever pane has the focus: the mouse
// tools, the grid switch and the display reset.
#include "app/ui/CMainFrame.h"

#include "app/COrvaneDoc.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CommandesCadre.h"

void CMainFrame::CommandesDocument()
{
    AjouterCommande(Commande::APropos, [this] { CAboutDlg::Afficher(this); });
    AjouterCommande(Commande::AProposBis, [this] { CAboutDlg::Afficher(this); });
}
