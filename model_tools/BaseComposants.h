#pragma once
// The component database: a folder tree of model files (".ray") holding reusable structures
// and regions. Entry and folder names come from the model or from the user: each is made a safe
// file name, and every path is checked to stay below the database's root before it is used.

#include <memory>
#include <string>
#include <vector>

class COrvaneDoc;
class CComposant;

// The root folder: the settings value "Components DataBase", else the installation folder
// followed by "Components Database"; no trailing separator.
std::string RacineBaseComposants();

// One folder or entry of the database, listed to four levels below the root.
struct ElementBase {
    std::string libelle;  // folder name, or entry file name up to its last '.'
    bool dossier = false;
    std::vector<ElementBase> enfants;  // sorted by label
};
// Lists the root; false when it is missing, unreadable or a file.
bool ListerBase(const std::string& racine, std::vector<ElementBase>& elements);

// racine + "/" + the folder labels + "/" + the safe name (+ ".ray" for an entry); "" when a
// label is empty or the result would leave the root.
std::string CheminBase(const std::string& racine, const std::vector<std::string>& dossiers,
                       const std::string& nom, bool entree);
// Whether the path lies strictly below the root (after resolving "." and "..").
bool SousRacine(const std::string& racine, const std::string& chemin);

// Writes the structure or region as an entry (a complete model file; a region is held by a
// structure of its name). The model's component is not changed. False with the reason.
bool EcrireEntree(COrvaneDoc& document, CComposant& composant, const std::string& chemin,
                  std::string& erreur);

// An entry read and checked, ready to be inserted.
struct EntreeLue {
    std::unique_ptr<CComposant> composant;  // the structure to insert, materials renumbered
    std::vector<int> nouveaux;              // indices in the scratch list of the materials to add
    std::unique_ptr<COrvaneDoc> brouillon;  // holds the read materials
};
// Reads the entry into a scratch document; the document's material list is not changed. False
// with the reason (newer format, damaged, truncated) and nothing kept.
bool LireEntree(COrvaneDoc& document, const std::string& chemin, EntreeLue& lu,
                std::string& erreur);
// Appends the entry's new materials to the document and renumbers its tree to them.
void AjouterMateriauxEntree(COrvaneDoc& document, EntreeLue& lu);
