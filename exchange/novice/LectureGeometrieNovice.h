// Reading a NOVICE geometry deck into a subtree: "c wsp:" and "c fin wsp:" markers rebuild
// named groups, "*address,R/" opens regions, "*rotate" cards build placements, and each zone of
// body cards becomes an element.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchange/novice/DecodageGEO.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"

class CComposant;
class CListeMateriaux;

// The state of one deck read. Groups whose kind is not yet known have kind 0.
struct CEtatLectureNovice {
    std::string ligne;                 // the line being read, UTF-8, without its line end
    std::string commentaireEnAttente;  // last "dimensions :" comment, for the next element
    CComposant* courant = nullptr;     // the group receiving markers and bodies
    std::vector<CTransformation> transformations;  // pending records, in the order read
    std::vector<int> niveaux;                      // nesting level of each pending record
    int niveau = 0;
    CListeMateriaux* materiaux = nullptr;
    TableMateriauxDeck table;           // deck material number -> list index
    CMatrice repere;                    // composition of the pending records
    std::vector<std::string> messages;  // refused cards, in order
    int corpsImplicites = 0;            // bodies placed in a region and element opened for them
    const CComposant* regionImplicite = nullptr;  // the last region opened so
    // Local records put on a group that had no body yet (a cake's placement): the group, the
    // level of the record, and whether its scope has ended. A body read into the group after
    // the scope ended is outside the record: the record then moves down to the bodies read in
    // its scope, so that the group's later bodies (the voids after a translated cake) stay put.
    struct RecordGroupe {
        CComposant* groupe;
        int niveau;
        bool ferme;
    };
    std::vector<RecordGroupe> recordsGroupe;
};

// Reads etat.ligne on the current group.
void LireGeometrieNovice(CEtatLectureNovice& etat);
// One "*rotate" card (text after the "*"; options from position: 6 after "rotate", 3 after "rot").
void LireRotateNovice(CEtatLectureNovice& etat, const std::string& carte, size_t position);
// One card of the short quoted form ("'tra' 1 2 3").
void LireRotateAbregeNovice(CEtatLectureNovice& etat, const std::string& carte);
// Opens a group of the kind (0: not yet known) below the current group or the nearest ancestor
// that may hold it; it becomes the current group and takes the pending records made relative to
// its ancestors. A trailing " _IDF_<digits>" of the name is dropped. Null when nothing opens.
CComposant* OuvrirGroupeNovice(CEtatLectureNovice& etat, int32_t type, const std::string& nom);
// The name of a marker without its trailing " _IDF_<digits>".
std::string NomSansIdentifiantNovice(const std::string& nom);

// What a deck read gave.
struct LectureGeometrieNovice {
    std::vector<std::string> messages;  // refused cards
    int corps = 0;                      // bodies placed
    int corpsImplicites = 0;            // of which in a region and element opened for them
    bool arrete = false;                // stopped by the user
    std::string erreur;                 // why the file was refused ("" when read)
};

// Reads the deck into a new tree that replaces nothing: on success its groups are appended to
// the root (a deck root holding one structure is unwrapped, its name, notes and records going
// to the root), positions become translations and groups still of unknown kind become elements
// under a region, else structures. avancement receives the fraction read and answers false to
// stop (the root is then unchanged). table: the deck's material numbers, from its materials
// file; null for the identity over the list.
bool LireFichierGeometrieNovice(const std::string& chemin, CComposant& racine,
                                CListeMateriaux& liste, const TableMateriauxDeck* table,
                                LectureGeometrieNovice& resultat,
                                const std::function<bool(double)>& avancement = {});
