#pragma once
// Pieces shared by the readers and the writer of component records: the mesh record of a
// CAD-solid record, the per-face-list boxes computed while a mesh is taken in, the shape
// block, and the guard that bounds how deeply a damaged archive can nest records.
//
// Mesh record (little-endian, nothing between values): int32 nV and nV x (3 floats); int32 nN
// and nN x (3 floats); int32 nE and per edge int32 m and m uint16 vertex indices; int32 nF and
// per face list int32 t and t triangles, each three (uint16 normal, uint16 vertex) corners.
// The CAD-solid form of data older than 0x1030603 is followed by nine floats per face list.
//
// Shape block: uint32 byte count, then the shape in the kernel's binary format, without
// triangulation, followed by the CRC-32 of those bytes (the kernel's reader does not survive
// damaged input, so a block whose check fails is refused before it reaches the kernel). A legacy block (the storage-schema form) has no length of its own and cannot
// be framed without its kernel: such data is refused, never guessed at.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/CDPoint.h"
#include "foundation/CFPoint.h"

class CArchive;
class CComposant;
class CFormeCAO;
class CMaillage;
class TopoDS_Shape;

// Version below which a CAD solid's mesh is followed by nine floats per face list.
constexpr int32_t kVersionSansBoitesFaces = 0x1030603;

// On a storing archive, writes the record's mesh (which must be in memory; ArchiveErreur when
// it is not); the version and the flag play no part. On a loading archive, reads a mesh into the
// record (its previous mesh is replaced), sets nbTriangles, appends one box per face list to
// boitesFacesMin/Max and sets boiteMinMaillage/Max to their union (1e30 / -1e30 when there is
// no triangle); with formeCAO and a version below kVersionSansBoitesFaces, skips the nine
// trailing floats per face list. Damaged data throws ArchiveInvalide, short data ArchiveFinFichier.
void SerialiserMaillage(CFormeCAO& forme, CArchive& ar, int32_t version, bool formeCAO);

// Boxes of the vertices used by each face list's triangles, appended to the record's face
// boxes; every box starts at (debut, debut, debut) - (-debut, -debut, -debut). The union is
// widened into coinMin / coinMax (not reset here). Answers the mesh's triangle count.
int CalculerBoitesFaces(const CMaillage& maillage, float debut, CFormeCAO& forme, CFPoint& coinMin,
                        CFPoint& coinMax);

// The shape block. Reading checks the length against the archive and the kernel's header, and
// answers a non-null shape or throws ArchiveInvalide naming the component.
void EcrireBlocForme(CArchive& ar, const TopoDS_Shape& forme);
TopoDS_Shape LireBlocForme(CArchive& ar, const std::string& nomComposant);

// Counts the nesting of records being read on this thread; ArchiveInvalide past kProfondeurMax
// (a real model nests a few levels; a damaged count could otherwise exhaust the stack).
class CGardeProfondeur {
public:
    static constexpr int kProfondeurMax = 200;
    CGardeProfondeur();
    ~CGardeProfondeur();
    CGardeProfondeur(const CGardeProfondeur&) = delete;
    CGardeProfondeur& operator=(const CGardeProfondeur&) = delete;
};

// Reads an int32 count of entries of at least tailleMin bytes each, checked against what
// remains; answers 0 for a count of zero or less.
int32_t LireCompte(CArchive& ar, size_t tailleMin);

// Smallest possible record: two empty untagged texts and the kind.
constexpr size_t kTailleEnregistrementMin = 6;

// Which parameters of a transformation entry are stored: p1..p3, p4..p6, p7. The current rule
// (also that of layout 4) carries exactly what the kind uses; the old rule of layout 3 stores
// p1..p3 for every kind but a point symmetry and p4..p6 for every kind but a translation.
struct ParametresPortes {
    bool p1a3, p4a6, p7;
};
ParametresPortes PortesTransformation(int32_t kind, bool regleAncienne);

// Replaces the component's transformation list by the stored one (doubles or floats). Under the
// current rule an entry of kind 0 is dropped; under the old rule it stays.
void LireTransformations(CArchive& ar, CComposant& c, bool doubles, bool regleAncienne);

double LireReel(CArchive& ar, bool doubles);
CDPoint LirePoint(CArchive& ar);  // three doubles
// The fields after dim1 of the current table (doubles); a prism's corners replace its corner
// list and give its inner triangle.
void LireChampsType(CArchive& ar, CComposant& c);
// The colour and its derived components.
void LireCouleur(CArchive& ar, CComposant& c);
// Material number and density (doubles or floats); a density of exactly 0 makes a void.
void LireMateriau(CArchive& ar, CComposant& c, bool doubles);
// The start of a leaf's part: its position, then a detector's colour and display mode (true:
// the detector's part is complete), or another leaf's material, density, colour and display mode.
bool LireDebutFeuille(CArchive& ar, CComposant& c, bool doubles);
// After a group's children: an element of several children runs the element analysis and, when
// it names a main child, reads its display mode and mesh state; true when a mesh follows (the
// state is not "to rebuild"). Any other group gets the state "to rebuild".
bool LireEnteteMaillageElement(CArchive& ar, CComposant& c);
// Reads the child count, then for each child makes a fresh component (kind 0), attaches it to
// c and has lireEnfant read its record.
void LireEnfants(CArchive& ar, CComposant& c, const std::function<void(CComposant&)>& lireEnfant);
