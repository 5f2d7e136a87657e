#include "novice/ui/CommandesCalculNovice.h"

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "exchange/novice/DocumentNovice.h"
#include "exchange/novice/FichiersNovice.h"
#include "novice/ui/CNoviceDlg.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

constexpr int ID_LANCER_NOVICE_FICHIERS = 32816;
constexpr int ID_EXPORTER_LANCER_NOVICE = 32830;

COrvaneDoc* DocumentPret(CMainFrame& cadre)
{
    COrvaneDoc* document = cadre.GetActiveDocument();
    return document != nullptr && document->m_pRacine != nullptr ? document : nullptr;
}

void Refuser(unsigned numero)
{
    BoiteMessage(Texte(numero), MB_OK, MB_ICONEXCLAMATION, Texte(4));
}

}  // namespace

void OnExporterEtLancerNovice(CMainFrame& cadre)
{
    COrvaneDoc* document = DocumentPret(cadre);
    if (document == nullptr || !VerifierModeleNovice(*document, false))
        return;
    FichiersNoviceModele fichiers;
    if (const int refus = NommerFichiersNovice(document->GetPathName(), fichiers); refus != 0)
    {
        Refuser(static_cast<unsigned>(refus));
        return;
    }
    if (!ExporterGeometrieNovice(*document, fichiers.geometrie, false))
    {
        Refuser(34850);
        return;
    }
    if (!ExporterMateriauxNovice(*document, fichiers.materiaux))
    {
        Refuser(34851);
        return;
    }
    if (!ExporterDetecteursNovice(*document, fichiers.detecteurs))
    {
        Refuser(34852);
        return;
    }
    ParametresNovice& p = document->m_parametresNovice;
    p.fichierGeometrie = fichiers.geometrie;
    p.fichierMateriaux = fichiers.materiaux;
    p.fichierDetecteurs = fichiers.detecteurs;
    CNoviceDlg dialogue(&cadre, *document, true, fichiers.geometrie, fichiers.materiaux, fichiers.detecteurs);
    dialogue.ShowModal();
}

void OnLancerNoviceFichiers(CMainFrame& cadre)
{
    COrvaneDoc* document = DocumentPret(cadre);
    if (document == nullptr || !VerifierModeleNovice(*document, false))
        return;
    CNoviceDlg dialogue(&cadre, *document, false);
    dialogue.ShowModal();
}

void EnregistrerCommandesCalculNovice()
{
    EnregistrerCommandeExterne(ID_EXPORTER_LANCER_NOVICE, [](CMainFrame& cadre) { OnExporterEtLancerNovice(cadre); });
    EnregistrerCommandeExterne(ID_LANCER_NOVICE_FICHIERS, [](CMainFrame& cadre) { OnLancerNoviceFichiers(cadre); });
}
