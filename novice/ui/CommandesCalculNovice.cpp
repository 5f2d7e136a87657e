/*
 * Connects four command numbers to handlers that open the NOVICE run dialog or the post-processing
 * dialog. The export path checks the document, derives three file names from its path, then writes
 * geometry, materials and detectors in that order, stopping with a message at the first refusal.
 * The names reach the document's parameters, and the run dialog opens, after all three files are
 * written. Running on existing files makes the same model check but exports nothing, and
 * post-processing asks for no document.
 */
#include "novice/ui/CommandesCalculNovice.h"

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/TextesProgramme.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "exchange/novice/DocumentNovice.h"
#include "exchange/novice/FichiersNovice.h"
#include "novice/ui/CNoviceDlg.h"
#include "novice/ui/CPostProcessingNoviceDlg.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

constexpr int ID_LANCER_NOVICE_FICHIERS = 32816;
constexpr int ID_EXPORTER_LANCER_NOVICE = 32830;
constexpr int ID_POST_TRAITEMENT_SIGMA = 32831;
constexpr int ID_POST_TRAITEMENT_ADJOINT = 32832;

// Null stands for both "no active document" and "a document without a root", so callers have a
// single pointer to test.
COrvaneDoc* DocumentPret(CMainFrame& cadre) {
    COrvaneDoc* document = cadre.GetActiveDocument();
    return document != nullptr && document->m_pRacine != nullptr ? document : nullptr;
}

constexpr unsigned kNomModeleValide = 97201;

// The refusal, followed by the file it speaks of when there is one.
void Refuser(unsigned numero, const std::string& fichier = std::string()) {
    BoiteMessage(Texte(numero) + (fichier.empty() ? std::string() : "\n" + fichier), MB_OK,
                 MB_ICONEXCLAMATION, Texte(4));
}

}  // namespace

void OnExporterEtLancerNovice(CMainFrame& cadre) {
    COrvaneDoc* document = DocumentPret(cadre);
    if (document == nullptr || !VerifierModeleNovice(*document, false)) return;
    FichiersNoviceModele fichiers;
    // The result is 0 on success, otherwise the number of the text to show, which is why it can go
    // straight to Refuser.
    if (const int refus = NommerFichiersNovice(document->GetPathName(), fichiers); refus != 0) {
        if (refus == 34849) {
            // The way forward: a model name NOVICE takes, made from this one.
            const std::string court = NomFichierNoviceCourt(document->GetPathName(), "ray");
            // Below the message come the geometry name built from the current path and a suggested
            // name without its folder. When court holds no '/', find_last_of gives npos, and npos
            // + 1 wraps to 0, so the whole name is kept.
            Refuser(34849,
                    NomFichierNovice(document->GetPathName(), "geo") + "\n" +
                        TexteFormate(kNomModeleValide, court.substr(court.find_last_of('/') + 1)));
        } else Refuser(static_cast<unsigned>(refus));
        return;
    }
    // A refusal at a later step leaves the files of the earlier steps on disk, while the
    // document's parameters still hold their former names.
    if (!ExporterGeometrieNovice(*document, fichiers.geometrie, false)) {
        Refuser(34850, fichiers.geometrie);
        return;
    }
    if (!ExporterMateriauxNovice(*document, fichiers.materiaux)) {
        Refuser(34851, fichiers.materiaux);
        return;
    }
    if (!ExporterDetecteursNovice(*document, fichiers.detecteurs)) {
        Refuser(34852, fichiers.detecteurs);
        return;
    }
    // A reference, so the names are written into the document itself, before the dialog is built
    // on that same document.
    ParametresNovice& p = document->m_parametresNovice;
    p.fichierGeometrie = fichiers.geometrie;
    p.fichierMateriaux = fichiers.materiaux;
    p.fichierDetecteurs = fichiers.detecteurs;
    CNoviceDlg dialogue(&cadre, *document, true, fichiers.geometrie, fichiers.materiaux,
                        fichiers.detecteurs);
    dialogue.ShowModal();
}

void OnLancerNoviceFichiers(CMainFrame& cadre) {
    COrvaneDoc* document = DocumentPret(cadre);
    if (document == nullptr || !VerifierModeleNovice(*document, false)) return;
    CNoviceDlg dialogue(&cadre, *document, false);
    dialogue.ShowModal();
}

void OnPostTraitementNovice(CMainFrame& cadre, int type, int geometrie) {
    CPostProcessingNoviceDlg dialogue(&cadre);
    // The calculation type and geometry must be set before ShowModal, which returns once the
    // dialog is closed.
    dialogue.traitement.typeCalcul = type;
    dialogue.traitement.geometrieSigma = geometrie;
    dialogue.ShowModal();
}

void EnregistrerCommandesCalculNovice() {
    // The lambdas capture nothing: the frame arrives as an argument when the command runs, so
    // registration needs no window.
    EnregistrerCommandeExterne(ID_POST_TRAITEMENT_SIGMA,
                               [](CMainFrame& cadre) { OnPostTraitementNovice(cadre, 100, 201); });
    EnregistrerCommandeExterne(ID_POST_TRAITEMENT_ADJOINT,
                               [](CMainFrame& cadre) { OnPostTraitementNovice(cadre, 110, 0); });
    EnregistrerCommandeExterne(ID_EXPORTER_LANCER_NOVICE,
                               [](CMainFrame& cadre) { OnExporterEtLancerNovice(cadre); });
    EnregistrerCommandeExterne(ID_LANCER_NOVICE_FICHIERS,
                               [](CMainFrame& cadre) { OnLancerNoviceFichiers(cadre); });
}
