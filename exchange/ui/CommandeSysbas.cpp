#include "exchange/ui/CommandeSysbas.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "exchange/sysbas/CDecodageSYSBAS.h"
#include "exchange/ui/RemplacementModele.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Journal code of the command.
constexpr int kCodeJournal = 93;

}  // namespace

std::function<bool()>& ArretImportSysbas() {
    static std::function<bool()> arret = [] { return wxGetKeyState(WXK_ESCAPE); };
    return arret;
}

void OnOuvrirModeleSYSBAS(CMainFrame& cadre) {
    COrvaneDoc* document = cadre.GetActiveDocument();
    if (document == nullptr) return;
    cadre.Journaliser(kCodeJournal);
    if (!cadre.ModeleRemplacable()) return;

    // The file is read into a document of its own: the model changes only when it succeeded.
    COrvaneDoc essai(true);
    essai.m_bInteractif = 0;
    CDecodageSYSBAS importeur;
    importeur.document = &essai;
    if (!importeur.InitialiserMotsCles()) {
        BoiteMessage(Texte(34800), MB_OK, MB_ICONERROR);
        return;
    }
    if (!cadre.QuestionEnregistrement()) return;
    DemandeFichier demande;
    demande.fichierExistant = true;
    demande.titre = Texte(67500);
    demande.filtre = Texte(34956) + " (*.sysbas)|*.sysbas|(*.*)|*.*||";
    demande.extensionDefaut = "sysbas";
    const std::string chemin = ChoisirFichier(demande);
    if (chemin.empty()) return;

    CComposant* racine = essai.m_pRacine;
    racine->type = CComposant::Structure;
    racine->nom = "SYSBAS MODEL";
    racine->commentaire = "Quen - 2014";
    essai.InitialiserMateriauxDefaut();
    importeur.cheminFichier = chemin;
    importeur.racine = racine;
    long lignes = 0;
    importeur.arret = [&lignes] {
        return (lignes++ % 64) == 0 && ArretImportSysbas() && ArretImportSysbas()();
    };
    TexteStatut(SubstituerArguments(Texte(67501), {chemin}));
    cadre.SetOccupe(true);
    const bool lu = importeur.Decoder();
    cadre.SetOccupe(false);
    int construites = 0;
    for (int n : importeur.nbConstruites) construites += n;
    if (!lu) return;
    if (construites == 0) {
        TexteStatut(SubstituerArguments(Texte(67503), {chemin}));
        return;
    }

    RemplacerModeleParEssai(*document, essai);
    const std::string titre =
        wxFileName(wxString::FromUTF8(chemin)).GetFullName().utf8_string() + ".ray";
    document->SetPathName(chemin + ".ray");
    document->SetTitle(titre);
    document->SetModifiedFlag(true);
    document->m_bModelePret = 1;
    document->SynchroniserEtatVue();
    cadre.SetTitle(wxString::FromUTF8(titre));
    cadre.RafraichirArbre();
    // The new model shown whole, as a model opened from its file.
    cadre.RecentrerVues();
}

void EnregistrerCommandeSysbas() {
    EnregistrerCommandeExterne(ID_OUVRIR_MODELE_SYSBAS,
                               [](CMainFrame& cadre) { OnOuvrirModeleSYSBAS(cadre); });
}
