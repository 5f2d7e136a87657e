// The NOVICE text files of a model: the comment header that opens each of them, the materials
// file (one card per material of the model, indexed by its place in the model's list) in both
// directions, and the detector file (one DETECT card per detector, world position in mm).
//
// Files are written in 8-bit text with CR-LF line ends, beside their target and renamed into
// place. Readers accept LF ends, keep the 1023-byte line limit of the format and refuse a file
// that is not text (a NUL byte).
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CComposant;
class CFichAsc;
class CListeMateriaux;
class CMatrice;
class CTableElements;
class CTableMateriaux;

// Reads the next line of at most 1023 bytes (the rest of a longer line is dropped), without its
// line end. False at the end of the file. A NUL byte marks a file that is not text.
bool LireLigneNovice(CFichAsc& fichier, std::string& ligne, bool& binaire);

// The clock of the headers (local time); tests replace it.
std::function<std::tm()>& HorlogeNovice();

// Writes the eleven header lines: section "GEOMETRY", "MATERIALS" or "DETECTORS", the path of
// the file written and of the model, the date and time in the C locale. French labels for the
// French interface code.
bool EcrireEnTeteNovice(CFichAsc& fichier, const std::string& cheminFichier,
                        const std::string& cheminModele, const std::string& section, int langue);

// The materials file of the list: every material from index 1 (never the void at index 0) that
// the reference table knows by name, written under its reference name and comment with its list
// index. False when the file cannot be written (reported). The names the table does not know are
// left out and returned in manquants.
bool EcrireMateriauxNovice(const std::string& chemin, const std::string& cheminModele, int langue,
                           const CListeMateriaux& liste, const CTableMateriaux& reference,
                           std::vector<std::string>& manquants);

// The detectors below the node, in tree order: the counter is increased for each and numbers
// its card; matrice is the placement of the node's parent.
void EcrireDetecteursNovice(const CComposant* noeud, CFichAsc& fichier, int& compteur,
                            const CMatrice& matrice);
// The detector file of the model: header, then every detector. False when the model holds no
// detector (nothing written) or the file cannot be written.
bool ExporterDetecteursNovice(const std::string& chemin, const std::string& cheminModele,
                              int langue, const CComposant* racine);

// The NOVICE file proposed for the model: its path without a final ".ray", "." and the
// extension; "" when the model has no path.
std::string NomFichierNovice(const std::string& cheminModele, const std::string& extension);
// A file title NOVICE takes (at most 8 characters before the extension) made from a title:
// letters and digits (accented Latin letters without their accent), '_' and '-', a blank as
// '_', every other character dropped, cut to 8; "model" when nothing is left.
std::string TitreCourtNovice(const std::string& titre);
// The NOVICE file proposed for exporting the model: in the model's folder, the model's short
// title (TitreCourtNovice of its name without ".ray"), "." and the extension; "" when the model
// has no path.
std::string NomFichierNoviceCourt(const std::string& cheminModele, const std::string& extension);

// The three files written beside the model for a NOVICE run, with the run's folder and title.
struct FichiersNoviceModele {
    std::string geometrie, materiaux, detecteurs;
    std::string dossier, titre;
};
// 0 when the model's files can be named, else the message refusing them: 34848 without a
// path, 34654 for an empty file name, 34849 for a file name of 13 characters or more (NOVICE
// takes at most 12).
int NommerFichiersNovice(const std::string& cheminModele, FichiersNoviceModele& fichiers);

// The material index map of a geometry export: entry at each material's number (at its list
// index when the number is negative) gives that list index, the index its body cards carry;
// entry 0 is 0. With verifier, a negative number is refused (34844). A number above 1,000,000
// is always refused (34845): the map would not fit. 0 when built, else the message.
int CorrespondanceMateriauxNovice(const CListeMateriaux& liste, bool verifier,
                                  std::vector<int32_t>& correspondance);

// After a NOVICE import: materials named with the import prefix (text 34854) may take, once
// the user agrees (question 34843), the name of the reference material of nearest density
// (within 0.021 g/cm3); materials of unknown density (-1) take their reference namesake's.
// Nothing without a loaded reference table.
void CompleterMateriauxImportes(CListeMateriaux& liste, const CTableMateriaux& reference);

// What a materials file read gave.
struct LectureMateriauxNovice {
    // Index of the file -> index in the model's list, for the geometry that names them.
    std::map<int, int> correspondance;
    std::vector<std::string> inconnus;  // names neither known nor described: added as "_Unknown"
    std::vector<std::string> refuses;   // lines refused, with the reason
    std::string erreur;                 // why the file was refused as a whole ("" when read)
};

// Why the path cannot be read as a NOVICE file, naming it: missing (message 34005), or not a
// regular file (a folder, a device, a pipe); empty when it is one.
std::string RefusFichierNovice(const std::string& chemin);

// Reads a materials file into the list: the list first returns to the three default materials
// (given as defauts), file index 1 and 2 replace materials 1 and 2 (keeping their numbers), the
// others are appended unless an equal material is listed. False when the file cannot be opened,
// is not a regular file, is not text or holds no material line; the list is then unchanged.
bool LireMateriauxNovice(const std::string& chemin, CListeMateriaux& liste,
                         const CListeMateriaux& defauts, const CTableMateriaux& reference,
                         CTableElements* elements, LectureMateriauxNovice& resultat);

// What a detector file read gave.
struct LectureDetecteursNovice {
    int detecteurs = 0;
    std::vector<std::string> refuses;  // cards skipped, with the reason
    std::string erreur;                // why the file was refused ("" when read)
};

// Reads a detector file: its detectors go, in file order, into a new structure named nomGroupe
// inserted first under the root, their positions brought into the root's frame. A file without
// a detector card changes nothing. False when the file cannot be opened or is not text.
bool LireDetecteursNovice(const std::string& chemin, CComposant* racine,
                          const std::string& nomGroupe, const std::string& nomDetecteur,
                          LectureDetecteursNovice& resultat);
