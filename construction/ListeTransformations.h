// The arithmetic of the transformation-list dialog, without windows: the seven values shown for
// a record (vector, point, angle), in the frame in which the record acts or in the global frame,
// storing them back with their checks, and adding or removing records. Records of a kind this
// program does not know are listed but never changed.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/CTransformation.h"

class CComposant;

using ValeursTransformation = std::array<double, 7>;  // vector 1-3, point 4-6, angle 7

namespace liste_transformations {

// Which of the seven values a kind uses.
bool UtiliseVecteur(int32_t genre);  // translation, rotation, reflection, scaling
bool UtilisePoint(int32_t genre);    // rotation, reflection, point symmetry
bool UtiliseAngle(int32_t genre);    // rotation
bool GenreConnu(int32_t genre);

// The list text of a kind (34741 translation, 34742 rotation, 34743 point symmetry, 34744 plane
// reflection, 34745 scaling), 0 for an unknown kind.
unsigned TexteGenre(int32_t genre);

// The record added for the add dialog's choice: 0 translation, 1 rotation (axis (0, 0, 1)),
// 2 plane reflection, 3 point symmetry, 4 scaling (factors 1); any other value a translation.
CTransformation ParDefaut(int choix);

// Refusals of Stocker.
constexpr unsigned kVecteurNul = 34747;       // rotation or reflection with a null vector
constexpr unsigned kFacteurNul = 34748;       // scaling with a zero factor
constexpr unsigned kRepereSingulier = 88000;  // the placement up to the record cannot be inverted

// The values of record `index` (values the kind does not use are 0, factors 1 for a scaling).
// With `global`, vectors are shown as M v - M 0 and points as M p, M being the placement of
// the ancestors and of the records before it. An index outside the list gives the defaults of
// a translation.
ValeursTransformation Charger(const CComposant& c, int index, bool global);

// Stores the values into record `index`: 0 on success, else the message number. The record takes
// the values even when a check refuses them (the dialog keeps them on show). A record of an
// unknown kind and an index outside the list are left alone (0). With `global`, a placement that
// cannot be inverted refuses (kRepereSingulier) and the record is not touched.
unsigned Stocker(CComposant& c, int index, bool global, const ValeursTransformation& v);

// The values on show converted when the global-frame check box changes (versGlobal: it was just
// ticked): vectors unless the record is a point symmetry, points unless it is a translation.
// False, values unchanged, when the matrix to apply cannot be inverted.
bool ConvertirRepere(const CComposant& c, int index, bool versGlobal, ValeursTransformation& v);

// Inserts the default record of `choix` at the position the add dialog asks for: 0 when
// nothing is selected (selection -1), else selection + insertion (0 before, 1 after). Answers
// the position.
int Ajouter(CComposant& c, int selection, int insertion, int choix);

// Removes record `selection`; answers the line to select next (the one before, the new last line
// when the first was removed, -1 when the list is empty), or -2 when nothing was removed.
int Supprimer(CComposant& c, int selection);

// The add dialog's two settings ("Insertion" 0 before, 1 after; "Type de transformation" 0 to 4),
// four raw bytes each. Lire keeps 0 for a missing value or one outside its radio range; Ecrire
// writes the kind then the insertion, nothing when the application key cannot be opened.
struct ReglagesAjout {
    int32_t insertion = 0;
    int32_t type = 0;
    void Lire();
    void Ecrire() const;
};

// The parent element's mesh to rebuild after a leaf changed, unless its building failed.
void MarquerMaillageParent(CComposant& c);

}  // namespace liste_transformations
