#include "app/CAction.h"

#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "foundation/CConfig.h"
#include "foundation/CFichAsc.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

const char* const JOURNAL = "log.txt";
const char* const JOURNAL_2 = "log2.txt";
const char* const JOURNAL_ENVOI = "sendlog.txt";
const char* const JOURNAL_CONVERTI = "convertedFile.txt";

// Command handler names by action code; 133 is written by the journal's own end.
const char* const NOMS_ACTIONS[135] = {"OnViewListe",
                                       "OnViewDescription",
                                       "OnViewMateriau",
                                       "OnViewPosition",
                                       "OnViewRepresentation",
                                       "OnRafraichirArbre",
                                       "OnRafraichirXYZ",
                                       "OnSelChangedTree",
                                       "OnSelChangeComboMat",
                                       "OnChangeEditNom",
                                       "OnChangeEditNotes",
                                       "OnChangeEditDensite",
                                       "OnChangeEditX",
                                       "OnChangeEditY",
                                       "OnChangeEditZ",
                                       "OnChangeEditLatitudeX",
                                       "OnChangeEditLatitudeY",
                                       "OnChangeEditLongitude",
                                       "OnDeltaposSpinLatitudeX",
                                       "OnDeltaposSpinLatitudeY",
                                       "OnDeltaposSpinLongitude",
                                       "OnCouleur",
                                       "OnRadioSolide",
                                       "OnRadioContoursSeuls",
                                       "OnRadioNonAffiche",
                                       "OnRadioTransparent",
                                       "OnDimensions",
                                       "OnTransformations",
                                       "OnInsererBoite",
                                       "OnInsererPlan",
                                       "OnInsererCylindre",
                                       "OnInsererPortionCylindre",
                                       "OnInsererCone",
                                       "OnInsererSphere",
                                       "OnInsererTriangle",
                                       "OnInsererDetecteur",
                                       "OnInsererStructure",
                                       "OnInsererRegion",
                                       "OnInsererElement",
                                       "OnEditClear",
                                       "OnUpdateEditClear",
                                       "OnEditCut",
                                       "OnUpdateEditCut",
                                       "OnSupprimer",
                                       "OnEditCopy",
                                       "OnEditPaste",
                                       "OnUpdateEditPaste",
                                       "OnDestroyClipboard",
                                       "OnChangeMateriaux",
                                       "OnRemplacerMateriau",
                                       "OnRafraichirListeMats",
                                       "OnCreate",
                                       "OnSetMessageString",
                                       "OnClose",
                                       "OnUpdateViewDescription",
                                       "OnUpdateViewMateriau",
                                       "OnUpdateViewPosition",
                                       "OnUpdateViewRepresentation",
                                       "OnUpdateDimensions",
                                       "OnDeleteContents",
                                       "OnUpdateTransformations",
                                       "OnViewCompbar",
                                       "OnUpdateViewCompbar",
                                       "OnViewVues",
                                       "OnUpdateViewVues",
                                       "OnViewFullScreen",
                                       "OnUpdateViewFullScreen",
                                       "OnTimer",
                                       "OnDestroy",
                                       "OnNettoyerMat",
                                       "OnVoirUnMateriau",
                                       "OnSupprimerMateriau",
                                       "OnListeDetecteur",
                                       "OnInfoSurComp",
                                       "OnRayTracing",
                                       "OnMonteCarloAdjoint",
                                       "OnMonteCarloDirect",
                                       "OnMcCalculCourbeDeDose",
                                       "OnCalculSommeDeSpectres",
                                       "OnBeginLabelEditTree",
                                       "OnEndLabelEditTree",
                                       "OnBilanDeMasse",
                                       "OnBilanDeMasseVisible",
                                       "OnPostproSecteur",
                                       "OnPostProListeDoseDlg",
                                       "OnPostproSixSecteurs",
                                       "OnRecherche",
                                       "OnRemplirNomVide",
                                       "OnTraitementNomBRUNDLEX",
                                       "OnAppDbl",
                                       "OnAppHelp",
                                       "OnSplitDetecteur",
                                       "OnOuvrirModeleSYSBAS",
                                       "OnOuvrirModeleGRIV",
                                       "OnEcritureFormatGeant4",
                                       "OnMatriceDeDose",
                                       "OnReset",
                                       "OnImportStep",
                                       "OnImportIges",
                                       "OnExportStep",
                                       "OnExportIges",
                                       "OnExportVrml",
                                       "OnImport3DS",
                                       "OnExportGdml",
                                       "OnBDDComposant",
                                       "OnClippingPlane",
                                       "OnUpdateClippingPlane",
                                       "OnReloadModel",
                                       "OnPtCtrlReconstruction",
                                       "OnPtCtrlTransformation",
                                       "OnTranslationManuelle",
                                       "OnRotationManuelle",
                                       "OnDetectOverlapping",
                                       "OnImprimerHierarchie",
                                       "OnNMRclickTreectrl",
                                       "OnContextMenu",
                                       "OnOptiqueGeometrique",
                                       "OnImportationVerboseG4",
                                       "OnAutoTests",
                                       "OnInspectionRayonXDlg",
                                       "OnCalculRadio",
                                       "OnImportStepSPE",
                                       "OnExportStepSPE",
                                       "OnGRASGeneration",
                                       "OnGRASExecution",
                                       "OnGRASPostProcessing",
                                       "OnAtomicDisplacement",
                                       "OnImportStepADV",
                                       "OnExportStepADV",
                                       "OnImportIgesADV",
                                       "OnExportIgesADV",
                                       "OnConvertSendLog",
                                       "",
                                       "DeplacerComposantSelectionne",
                                       "OnImportGdml"};

// First byte of an existing journal taken as a digit: -1 when the file cannot be opened (missing,
// or held by a running instance), 0 for an empty file or a byte that is not a digit.
int MarqueurJournal(const char* nom) {
    const int fd = ::open(nom, O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    char octet = 0;
    const ssize_t lu = ::read(fd, &octet, 1);
    ::close(fd);
    if (lu != 1 || octet < '0' || octet > '9') return 0;
    return octet - '0';
}

void MettreDeCote(const char* nom) {
    std::remove(JOURNAL_ENVOI);
    std::rename(nom, JOURNAL_ENVOI);
    // The journal is kept in the current folder: the box names it with its full path.
    char dossier[PATH_MAX];
    const std::string chemin = ::getcwd(dossier, sizeof dossier)
                                   ? std::string(dossier) + "/" + JOURNAL_ENVOI
                                   : std::string(JOURNAL_ENVOI);
    BoiteMessage(TexteFormate(34373, chemin), MB_OK);
}

// Creates (truncating) a journal held exclusively; -1 when it cannot be created or another
// instance holds it.
int CreerJournal(const char* nom) {
    const int fd = ::open(nom, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string DateCourante() {
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    std::ostringstream texte;
    texte.imbue(std::locale::classic());
    texte << std::put_time(&local, "%d/%B/%Y - %H:%M:%S");
    return texte.str();
}

// The next word of the stream separated by white space, cut to 511 bytes (the rest of a longer
// word is skipped); "" at the end of the input.
std::string LireMot(std::FILE* f) {
    std::string mot;
    int c;
    while ((c = std::fgetc(f)) != EOF && (c == ' ' || (c >= '\t' && c <= '\r'))) {}
    while (c != EOF && !(c == ' ' || (c >= '\t' && c <= '\r'))) {
        if (mot.size() < 511) mot += static_cast<char>(c);
        c = std::fgetc(f);
    }
    return mot;
}

// The leading decimal number of a word (0 when it has none), clamped to the range of int.
int ValeurMot(const std::string& mot) {
    errno = 0;
    const long v = std::strtol(mot.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

CAction::CAction(COrvaneDoc* document)
    : CAction(document, document == nullptr || document->m_bDocumentSecondaire) {}

CAction::CAction(COrvaneDoc* proprietaire, bool secondaire)
    : documentSecondaire(secondaire), document(proprietaire) {
    if (secondaire) return;
    CalculerBudget();
    journalOuvert = OuvrirJournal();
    Ecrire("1");
    Ecrire(DateCourante());
}

CAction::~CAction() {
    if (journalOuvert && FichierExiste(cheminJournal)) {
        Ecrire("133");
        if (::lseek(descripteur, 0, SEEK_SET) == 0) {
            const char fin[2] = {'0', '\r'};
            if (::write(descripteur, fin, 2) != 2) {}
        }
    }
    if (descripteur >= 0) ::close(descripteur);
    entrees.clear();
}

bool CAction::OuvrirJournal() {
    const int marqueur = MarqueurJournal(JOURNAL);
    if (marqueur == 1) MettreDeCote(JOURNAL);
    else if (marqueur < 2 && MarqueurJournal(JOURNAL_2) == 1) MettreDeCote(JOURNAL_2);

    for (const char* nom : {JOURNAL, JOURNAL_2}) {
        descripteur = CreerJournal(nom);
        if (descripteur >= 0) {
            nomJournal = nom;
            // Kept by its absolute path: a later change of the current folder loses no entry.
            char dossier[PATH_MAX];
            cheminJournal = ::getcwd(dossier, sizeof dossier) != nullptr
                                ? std::string(dossier) + "/" + nom
                                : nom;
            return true;
        }
    }
    return false;
}

void CAction::Ecrire(const std::string& texte) {
    if (!journalOuvert || !FichierExiste(cheminJournal)) return;
    // One entry a line, CR-LF: the marker, the date and each code read apart in any viewer.
    const std::string entree = texte + "\r\n";
    if (::lseek(descripteur, 0, SEEK_END) < 0) return;
    size_t ecrit = 0;
    while (ecrit < entree.size()) {
        const ssize_t n = ::write(descripteur, entree.data() + ecrit, entree.size() - ecrit);
        if (n <= 0) return;
        ecrit += static_cast<size_t>(n);
    }
}

void CAction::AjouterAction(const std::string& texte) { Ecrire(texte); }

std::string CAction::LigneLegende(int code) {
    if (code < 1 || code > 135) return std::string();
    std::string nom = code == 133 ? "Destruction de classe d'historique" : NOMS_ACTIONS[code - 1];
    if (code >= 133) nom += ' ';
    const char* separateur = (code <= 9 || code == 133) ? "\t\t" : "\t";
    return "Code " + std::to_string(code) + " " + separateur + ": " + nom;
}

bool CAction::ConvertirJournal() {
    std::FILE* entree = OuvrirFluxTexte(JOURNAL_ENVOI, "r");
    CFichAsc sortie(JOURNAL_CONVERTI);
    const bool sortieOuverte = sortie.OuvrirEcriture(false);
    if (entree == nullptr || !sortieOuverte) {
        if (entree != nullptr) std::fclose(entree);
        sortie.Fermer();
        return false;
    }
    std::FILE* f = sortie.fichier;
    const std::string etat = LireMot(entree);
    std::fputs(ValeurMot(etat) == 0 ? "Kelmora termin\xC3\xA9 correctement\n"
                                    : "Kelmora termin\xC3\xA9 incorrectement\n",
               f);
    const std::string date = LireMot(entree);
    LireMot(entree);
    const std::string heure = LireMot(entree);
    std::fprintf(f, "Date d'utilisation : %s - %s\n", date.c_str(), heure.c_str());
    std::fputs("\nDEBUT DE L'HISTORIQUE\n\n", f);
    for (;;) {
        const std::string mot = LireMot(entree);
        const int code = ValeurMot(mot);
        if (code == 0) {
            std::fputs("\nFIN DE L'HISTORIQUE\n", f);
            break;
        }
        if (code >= 1 && code <= 135) std::fprintf(f, "%s\n", LigneLegende(code).c_str());
        else std::fprintf(f, "Code inconnu : %d\n", code);
    }
    std::fclose(entree);
    return sortie.Fermer();  // false: the converted journal was not written, the old one stays
}
