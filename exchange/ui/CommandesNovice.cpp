#include "exchange/ui/CommandesNovice.h"

#include <string>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "controls/ui/CFenetreProgression.h"
#include "exchange/novice/DocumentNovice.h"
#include "exchange/ui/CNoviceFormatGRIVDlg.h"
#include "exchange/ui/RemplacementModele.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Ressources.h"

#include <wx/utils.h>

namespace {

constexpr int ID_EXPORTER_NOVICE = 32803;
constexpr int ID_EXPORTER_NOVICE_VISIBLE = 32824;
constexpr int ID_IMPORTER_NOVICE = 32815;
constexpr int ID_OUVRIR_MODELE_GRIV = 32866;
constexpr unsigned TXT_LECTURE = 95501;
constexpr unsigned TXT_ARRETER = 95502;
constexpr int64_t kPasBarre = 1000;

// The file of one NOVICE deck: save or open dialog with its filter ("" when cancelled).
std::string DemanderFichier(bool enregistrer, unsigned texteFiltre, const std::string& extension,
                            const std::string& proposition) {
    DemandeFichier demande;
    demande.enregistrer = enregistrer;
    demande.confirmerEcrasement = enregistrer;
    demande.fichierExistant = !enregistrer;
    demande.filtre = Texte(texteFiltre) + " (*." + extension + ")|*." + extension + "| (*.*)|*.*||";
    demande.extensionDefaut = extension;
    demande.cheminInitial = proposition;
    return ChoisirFichier(demande);
}

COrvaneDoc* DocumentPret(CMainFrame& cadre) {
    COrvaneDoc* document = cadre.GetActiveDocument();
    return document != nullptr && document->m_pRacine != nullptr ? document : nullptr;
}

}  // namespace

bool LireAvecProgressionNovice(
    CMainFrame& cadre, const std::function<bool(const std::function<bool(double)>&)>& lire) {
    CFenetreProgression fenetre(&cadre, Texte(TXT_LECTURE), Texte(TXT_ARRETER));
    fenetre.DefinirPlage(kPasBarre);
    fenetre.Show();
    // Only Stop answers while the window lets events through.
    wxWindowDisabler desactivation(&fenetre);
    cadre.SetOccupe(true);
    const bool lu = lire([&fenetre](double fraction) {
        fenetre.Avancer(static_cast<int64_t>(fraction * kPasBarre));
        return !fenetre.ArretDemande();
    });
    cadre.SetOccupe(false);
    return lu;
}

void OnExporterNovice(CMainFrame& cadre) {
    COrvaneDoc* document = DocumentPret(cadre);
    if (document == nullptr || !VerifierModeleNovice(*document, false)) return;
    const std::string modele = document->GetPathName();
    const std::string geometrie =
        DemanderFichier(true, 81000, "geo", NomFichierNoviceCourt(modele, "geo"));
    if (geometrie.empty()) return;
    ExporterGeometrieNovice(*document, geometrie, false);
    const std::string detecteurs =
        DemanderFichier(true, 81001, "det", NomFichierNoviceCourt(modele, "det"));
    if (detecteurs.empty()) return;
    ExporterDetecteursNovice(*document, detecteurs);
    const std::string materiaux =
        DemanderFichier(true, 81002, "mat", NomFichierNoviceCourt(modele, "mat"));
    if (materiaux.empty()) return;
    ExporterMateriauxNovice(*document, materiaux);
}

void OnExporterNoviceVisible(CMainFrame& cadre) {
    COrvaneDoc* document = DocumentPret(cadre);
    if (document == nullptr || !VerifierModeleNovice(*document, true)) return;
    const std::string geometrie =
        DemanderFichier(true, 81000, "geo", NomFichierNoviceCourt(document->GetPathName(), "geo"));
    if (!geometrie.empty()) ExporterGeometrieNovice(*document, geometrie, true);
}

void OnImporterNovice(CMainFrame& cadre) {
    COrvaneDoc* document = DocumentPret(cadre);
    if (document == nullptr || !cadre.ModeleRemplacable() || !cadre.QuestionEnregistrement())
        return;
    const std::string materiaux = DemanderFichier(false, 81002, "mat", "");
    if (materiaux.empty()) return;
    const std::string geometrie = DemanderFichier(false, 81000, "geo", "");
    if (geometrie.empty()) return;
    const std::string detecteurs = DemanderFichier(false, 81001, "det", "");  // optional
    // Read into a scratch document: the model changes only when the deck was read.
    COrvaneDoc essai(true);
    essai.InitialiserMateriauxDefaut();
    essai.m_pRacine->type = CComposant::Structure;
    const bool lu =
        LireAvecProgressionNovice(cadre, [&](const std::function<bool(double)>& avancement) {
            return LireDeckNovice(essai, materiaux, geometrie, detecteurs, avancement);
        });
    if (!lu) return;
    RemplacerModeleParEssai(*document, essai);
    document->SetPathName("");
    document->SetModifiedFlag(true);
    document->m_bModelePret = 1;
    document->SynchroniserEtatVue();
    cadre.RafraichirArbre();
    // The new model shown whole, as a model opened from its file.
    cadre.RecentrerVues();
}

void EnregistrerCommandesNovice() {
    EnregistrerCommandeExterne(ID_EXPORTER_NOVICE,
                               [](CMainFrame& cadre) { OnExporterNovice(cadre); });
    EnregistrerCommandeExterne(ID_EXPORTER_NOVICE_VISIBLE,
                               [](CMainFrame& cadre) { OnExporterNoviceVisible(cadre); });
    EnregistrerCommandeExterne(ID_IMPORTER_NOVICE,
                               [](CMainFrame& cadre) { OnImporterNovice(cadre); });
    EnregistrerCommandeExterne(ID_OUVRIR_MODELE_GRIV,
                               [](CMainFrame& cadre) { OnOuvrirModeleGRIV(cadre); });
}
