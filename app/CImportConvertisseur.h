// STEP and IGES import through the converter program Tavrin. For each CAD file the request
// "Temp/step.temp" of the user's state folder (DossierEtatUtilisateur) is written (UTF-8 with a byte-order mark, six CR-LF
// lines: language, kind, path, deflection, isolated-shells flag, isolated-faces flag), Tavrin is
// started from the installation folder with no arguments and waited for, and its reply
// "Temp/echangeStep.temp" (a class-library archive: int32 solid count, -1 on failure; model
// name; the solid records) becomes a structure named after the model holding, per solid, a
// region and an element with the CAD solid, the element placed at the solid's centre.
//
// The whole import is built apart from the model and goes into the tree only once complete, under
// one import group, as one undo entry: a file that fails (Tavrin missing or crashed, reply missing,
// damaged or reporting failure) adds nothing, and the files converted before it stay. The request
// and reply have fixed names shared by every running instance; a lock file "Temp/step.lock" held
// from the writing of the request to the reading of the reply keeps two imports from mixing them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class COrvaneDoc;
class CComposant;

struct OptionsImportConvertisseur {
    int type = 0;                      // 0 STEP, 1 IGES
    std::vector<std::string> chemins;  // at most 100 are taken, up to the first empty one
    int32_t couleur = 0xC0C0C0;        // colour of the imported solids (red in the low byte)
    double deflexion = 0.1;            // meshing deflection
    bool coquesIsolees = false;
    bool facesIsolees = false;
};

class CImportConvertisseur {
public:
    enum { STEP = 0, IGES = 1 };
    static constexpr int MAX_FICHIERS = 100;

    // How the conversion of one file ended.
    enum Issue {
        REUSSI = 0,     // the structure of the file is built
        ECHEC_SIGNALE,  // Tavrin reported the failure (it has told the user)
        ECHEC           // anything else; the user has been told here
    };

    // dossierInstallation "" takes the document's configuration (else the running program's
    // folder); the converter is "Tavrin" in that folder unless cheminTavrin is set.
    explicit CImportConvertisseur(COrvaneDoc* document, std::string dossierInstallation = "");
    virtual ~CImportConvertisseur() = default;

    std::string dossierInstallation;  // ends with '/'
    std::string cheminTavrin;
    // Called about ten times a second while the converter runs (the frame pumps its events
    // there, so its windows stay painted); may be unset.
    std::function<void()> pendantAttente;
    // Asked as often: true stops the converter (the user's Stop); may be unset.
    std::function<bool()> arretDemande;
    // Seconds the converter is given for one file before it is stopped (<= 0: no limit). A
    // converter stopped either way is told to end, then killed when it does not within
    // kDelaiFinArret seconds; nothing of its file is imported and the user is told.
    double delaiConvertisseur = kDelaiConvertisseurParDefaut;
    static constexpr double kDelaiConvertisseurParDefaut = 1800.0, kDelaiFinArret = 5.0;

    // Exit codes of the converter: done; failed and told the user in its window; failed with
    // no window to tell it in (its output, kept in CheminJournal, is then shown here).
    enum { SORTIE_REUSSIE = 0, SORTIE_ECHEC_SIGNALE = 1, SORTIE_ECHEC_MUET = 2 };
    // IGES only: the CAD solids of a converted file whose normals could not be established;
    // unset, the check is skipped.
    std::function<std::vector<CComposant*>(CComposant* structureFichier)> verifierNormales;
    // The check every new import starts with (the model tools install the normals repair);
    // unset by default.
    static std::function<std::vector<CComposant*>(CComposant* structureFichier)>&
    VerificationParDefaut();

    // The journal code of the command (98 STEP, 99 IGES).
    static int CodeJournal(int type);
    // The six lines of the request, byte-order mark first.
    static std::string TexteRequete(int langueInterface, int type, const std::string& cheminCao,
                                    double deflexion, bool coques, bool faces);
    // The reply as a structure (its records read in full); null with ECHEC_SIGNALE (count -1)
    // or ECHEC (damaged or cut short; raison says why).
    static std::unique_ptr<CComposant> LireReponse(const std::vector<uint8_t>& octets, int type,
                                                   int32_t couleur, Issue& issue,
                                                   std::string* raison = nullptr);

    // The whole command after the file dialog: tells which files are converted, converts them in
    // order up to the first that fails and puts the import group (a structure named with text
    // 34810 or 34817) under `cible` (null: the selection, else the root) with one undo entry;
    // the tree is rebuilt and the views re-centred and redrawn. Answers the group, or null when
    // nothing was imported (the model is then unchanged).
    CComposant* Importer(const OptionsImportConvertisseur& options, CComposant* cible = nullptr);

    // One file: request, run, reply; the file's structure or null (see Issue).
    std::unique_ptr<CComposant> ConvertirFichier(const std::string& cheminCao,
                                                 const OptionsImportConvertisseur& options,
                                                 Issue& issue);

    // The CAD file being converted (empty between conversions).
    const std::string& FichierEnCours() const { return fichierEnCours; }

    std::string CheminRequete() const;
    std::string CheminReponse() const;
    std::string CheminVerrou() const;
    // The converter's standard output and error of the last run.
    std::string CheminJournal() const;

private:
    void TraiterFormesInvalides(CComposant* structureFichier, const std::string& cheminCao);

    COrvaneDoc* document;
    std::string fichierEnCours;
};

// The invalid-shape file of an IGES import: the path with the text from its last "." (after the
// last '/') replaced by "_InvalidShapes.ray"; a file name without "." gets it appended.
std::string CheminFormesInvalides(const std::string& cheminCao);
// Writes the group (in place of the model's root) as a model file of its own, atomically; false
// when the file could not be written.
bool EnregistrerFormesInvalides(COrvaneDoc& document, CComposant* groupe,
                                const std::string& chemin);
