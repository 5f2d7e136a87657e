// The reference material table: the materials of the reference file "MaterialTab.dat" (or the
// file the setting "Reference materiaux" names), looked up by name and density, copied into
// other lists, checked against the model's materials, and appended to.
//
// The file (UTF-8, CR-LF line ends) is a sequence of records: a name line (name, optionally a
// blank and a comment in square brackets or a chemical formula) and a data line (density in
// g/cm3, then pairs "element code, mass fraction"), with more pairs on continuation lines that
// begin with a digit or "."; the code is Z, or Z x 1000 + A. Lines whose first character is
// "C", "c" or "#" followed by "*" or a blank are comments; "# END" (current layout) or
// "C*****END" (old layout) on such a line ends the file.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/CListeMateriaux.h"

class CComposant;
class CTableElements;

// What the reference table needs of its document.
class VDocumentMateriaux {
public:
    virtual ~VDocumentMateriaux() = default;
    // Element table given to every material read (may be null).
    virtual CTableElements* TableElementsMateriaux() = 0;
    // The model's material list (may be null).
    virtual CListeMateriaux* ListeMateriauxModele() = 0;
    // Installation folder with its trailing '/' (CConfig's by default).
    virtual std::string DossierInstallationMateriaux();
};

class CTableMateriaux {
public:
    // Empty, then Charger.
    explicit CTableMateriaux(VDocumentMateriaux* document);
    // No document; nothing is read.
    CTableMateriaux();
    virtual ~CTableMateriaux() = default;

    // Reads the reference file; false, with message 34557, when it cannot be read.
    bool Charger();
    // chemin from the setting "Reference materiaux", else the installation's MaterialTab.dat;
    // true when that file can be opened.
    bool InitialiserChemin();
    // Reads the file at path into the list; false only when it cannot be opened.
    bool Lire(const std::string& chemin);
    // Copies into resultat the reference material of m's name (exact) and density (within
    // 1e-6), with m's number: true. Otherwise resultat = m and false (message 34558 when the
    // table is empty).
    bool RechercherReference(const CMateriau* m, CMateriau* resultat);
    // Index of the reference material whose name is the longest prefix (2 characters at least)
    // of the text, letter case ignored (ASCII) with an exact match first; -1 when none
    // (message 34558 when the table is empty).
    int RechercherParNom(const std::string& texte);
    // Copies the first material of that name (ignoring case); false, resultat untouched, if none.
    bool GetMateriauParNom(const std::string& nom, CMateriau* resultat) const;
    // When loaded, replaces liste's materials by copies of the reference materials. True.
    bool CopierVers(CListeMateriaux* liste) const;
    // False when the table is not loaded or a material of the model that is in use (density
    // above 1e-9, `utilise` true for its number) has no reference namesake (ignoring case).
    bool VerifierMateriauxUtilises(const std::function<bool(int numero)>& utilise) const;
    // The same, a number being in use when a component of the tree has it.
    bool VerifierMateriauxUtilises(const CComposant* racine) const;
    // The names of the materials in use that fail that check, each with the reference name
    // closest to it (NomLePlusProche), in the model list's order.
    std::vector<std::pair<std::string, std::string>> MateriauxSansReference(
        const CComposant* racine) const;
    // The name of the reference material whose name, or note (the formula in brackets: "Al",
    // "H2O"), is fewest single-letter edits away from the text, letter case ignored (ASCII); of
    // equal ones the first in the table. "" when the table is empty.
    std::string NomLePlusProche(const std::string& texte) const;
    // Append m to the reference file at chemin in the current or the old layout: the whole new
    // file is written beside the old one and renamed into place. False, with message 34539 and
    // the old file untouched, when it cannot be read or the new one cannot be written.
    bool AjouterNouveauFormat(const std::string& chemin, const CMateriau* m);
    bool AjouterAncienFormat(const std::string& chemin, const CMateriau* m);

    // True when the line (trimmed) is a comment line holding an end marker; ancien tells which.
    static bool EstMarqueurFin(const std::string& ligne, bool& ancien);

    std::string chemin;
    CListeMateriaux listeReference;
    bool charge = false;
    bool ancienFormat = false;
    VDocumentMateriaux* document = nullptr;

private:
    bool Ajouter(const std::string& chemin, const CMateriau* m, bool ancien);
};
