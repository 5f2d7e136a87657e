// The copy block of a sub-tree: what Copy puts on the clipboard and Paste reads back, also
// between two running instances. A class-library archive, little-endian:
//   int32 version (0x01030640, that of the model file)
//   int32 n, the number of the document's materials that a leaf of the sub-tree uses
//   int32 N, a bound on the material numbers of the source document
//   n x { text name [+ " " + comment], double density, int32 number,
//         int32 k, k x { int32 Z, double mass fraction } }
//   int32 node count of the source model (the range of the progress bar)
//   the component record of the sub-tree (CComposant::Serialize), shapes included
//
// The block is outside input when pasted: it is read and checked completely (counts against the
// bytes left, densities finite and not negative, Z from 1 to 111, finite fractions, material
// numbers within the renumbering table) before anything of the document changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CMateriau.h"

class CComposant;
class CListeMateriaux;
class CTableElements;

// The bound N of the block: from 1, every material of the list (in order) whose number is above
// N raises N to that number + 1.
int32_t BorneNumerosMateriaux(const CListeMateriaux& liste);

// Writes the block of the sub-tree; with progression, pane 0's progress advances once per
// component. Throws ArchiveErreur when a record cannot be written (a mesh cache file unreadable).
std::vector<uint8_t> EcrireBlocCopie(CListeMateriaux& liste, CComposant& selection,
                                     int32_t nombreNoeuds, bool progression = false);

// A block read and checked, ready to go into the document.
struct CCopieLue {
    std::unique_ptr<CComposant> composant;  // the sub-tree, materials already renumbered
    std::vector<CMateriau> nouveaux;        // materials the document lacks, numbers given
    std::vector<int32_t> table;             // stored number -> document number (-1: none)
    int32_t nombreNoeuds = 0;
};

// Reads the block against the document's list (left unchanged). A material equal to one of the
// list (density 0: the list's first; else density within 0.001 and the same name in upper case)
// takes its number; any other is new and takes the largest number so far + 1 (1 for an empty
// list). False with the reason in erreur when the block is damaged or of another version.
bool LireBlocCopie(const std::vector<uint8_t>& octets, const CListeMateriaux& liste,
                   CTableElements* elements, CCopieLue& lu, std::string& erreur,
                   bool progression = false);

// The material of the list, else of the new ones, that a stored material stands for (see
// LireBlocCopie); null when none.
const CMateriau* MateriauEquivalent(const CMateriau& m, const CListeMateriaux& liste,
                                    const std::vector<CMateriau>& nouveaux);

// Adds the new materials of a block read to the list.
void AjouterMateriauxCopie(CCopieLue& lu, CListeMateriaux& liste);

// The fallback marker names a file holding the block; only "copy.dat" directly inside an
// instance folder of this installation ("Temp<n>" with its "info.proc" marker) is honoured.
bool CheminCopieAutorise(const std::string& chemin, const std::string& dossierInstallation);

// The marker's prefix, followed by the file's full path.
constexpr const char* MARQUEUR_COPIE = "CopyBySerialize - ";
