#include "gras_gmsh/gras/ui/CommandesGRAS.h"

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "gras_gmsh/gmsh/ui/CGestionGMSHDlg.h"
#include "gras_gmsh/gras/CAssistantGRAS.h"
#include "gras_gmsh/gras/ui/CEtapesGRASDialogues.h"
#include "gras_gmsh/gras/ui/CGRASExecutionDlg.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The GRAS wizard on the active document.
void OnGRASGeneration(CMainFrame& cadre) {
    cadre.Journaliser(124);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc) return;
    CAssistantGRAS assistant;
    assistant.m_pDoc = doc;
    CEtapesGRASDialogues etapes(doc, &cadre);
    assistant.Executer(etapes);
}

void OnGRASExecution(CMainFrame& cadre) {
    cadre.Journaliser(125);
    CProjetGRAS projet;  // the defaults only
    projet.m_pDoc = cadre.GetActiveDocument();
    CGRASExecutionDlg d(&projet, &cadre);
    d.m_pDoc = cadre.GetActiveDocument();
    d.ShowModal();
}

// The dose results of a GRAS run, one line per module; a missing dose shows "---".
void OnGRASResultatsDose(CMainFrame& cadre) {
    cadre.Journaliser(126);
    DemandeFichier demande;
    demande.fichierExistant = true;
    demande.extensionDefaut = "csv";
    demande.filtre = Texte(81550) + " (*.csv)|*.csv|All Files (*.*)|*.*||";
    const std::string chemin = ChoisirFichier(demande);
    if (chemin.empty()) return;
    CAssistantGRAS a;
    const bool complet = a.LireResultatsDose(chemin);
    if (!complet && a.m_Noms.empty()) {
        BoiteMessage(Format(Texte(81551).c_str(), chemin.c_str()), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    std::string texte = Texte(81552) + "\n";
    for (size_t i = 0; i < a.m_Noms.size(); ++i) {
        const std::string dose =
            a.m_Doses[i] ? Format("%g", *a.m_Doses[i]) + " " + a.m_Unites[i] : std::string("---");
        texte += Format("%d", a.m_Identifiants[i]) + "  " + a.m_Noms[i] + " : " + dose + "\n";
    }
    if (a.m_Noms.empty()) texte += Texte(81553) + "\n";
    if (!complet) texte += Texte(81554);
    BoiteMessage(texte, MB_OK, complet ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
}

}  // namespace

void EnregistrerCommandesGRAS() {
    EnregistrerCommandeExterne(32964, OnGRASGeneration);
    EnregistrerCommandeExterne(32965, OnGRASExecution);
    EnregistrerCommandeExterne(32966, OnGRASResultatsDose);
    EnregistrerDialogueNonModal(
        33020, {[] { return static_cast<wxTopLevelWindow*>(CGestionGMSHDlg::Courant()); }});
    EnregistrerCommandeExterne(
        33020, [](CMainFrame& c) { CGestionGMSHDlg::Ouvrir(c); },
        [](CMainFrame& c, wxUpdateUIEvent& e) {
            e.Enable(c.GetActiveDocument() != nullptr);
            e.Check(CGestionGMSHDlg::Courant() != nullptr);
        });
}
