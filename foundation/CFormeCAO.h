#pragma once
// The record behind every solid held as a triangle mesh rather than as a primitive (a CAD solid,
// or an element cut by void primitives): its mesh (or nothing while the mesh lives only in its
// cache file), the display lists that draw it, its boxes, and a two-level triangle index (an
// octree over the boxes of the face triangle lists, and one octree per face over its
// triangles) for ray and track queries, with a hierarchy over all the triangle boxes that ray
// queries walk when it has been built.
//
// Meshing a kernel shape gives corners counter-clockwise seen from outside (right-hand rule
// gives the outward normal) and unit corner normals.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CBvhTriangles.h"
#include "foundation/CDPoint.h"
#include "foundation/CFPoint.h"
#include "foundation/CMaillage.h"
#include "foundation/CMatrice.h"
#include "foundation/COctree.h"
#include "foundation/Vecteur.h"

class CGrillePoints;
class Message_ProgressIndicator;
class TopoDS_Shape;
class VIntersecteurMaillage;
namespace opencascade {
template <class T>
class handle;
}

class CFormeCAO {
public:
    // OpenGL display lists of the views, and the pair made for one off-screen drawing; 0: none.
    uint32_t listeAretes = 0;
    uint32_t listeFaces = 0;
    uint32_t listeAretesHorsEcran = 0;
    uint32_t listeFacesHorsEcran = 0;
    int32_t numero = -1;                  // solid number in the converter's reply; -1 otherwise
    int32_t identifiantCache = 0;         // the owner's component identifier
    std::unique_ptr<CMaillage> maillage;  // null while the mesh is only in its cache file
    std::vector<CFPoint> boitesFacesMin;  // one box per face triangle list
    std::vector<CFPoint> boitesFacesMax;
    CFPoint boiteMinMaillage;
    CFPoint boiteMaxMaillage;
    double boiteMinForme[3] = {0, 0, 0};
    double boiteMaxForme[3] = {0, 0, 0};
    double centreForme[3] = {0, 0, 0};
    int32_t nbTriangles = 0;
    std::vector<std::unique_ptr<COctree>> octreesFaces;  // items: triangles of face list f
    std::unique_ptr<COctree> octree;                     // items: face lists
    CMatrice
        matriceIndex;  // frame of the index: identity (the mesh's own) or the world matrix it was built with
    CBvhTriangles bvhTriangles;  // every triangle's box in the index frame, built with the octrees
    // The faces and edges of the shape being meshed (foundation/CartesFormeCAO.h), only while
    // meshing.
    struct Cartes;
    std::unique_ptr<Cartes> cartes;

    CFormeCAO();
    CFormeCAO(const CFormeCAO&) = delete;
    CFormeCAO& operator=(const CFormeCAO&) = delete;
    ~CFormeCAO();

    // Why the last meshing or cache operation failed (empty after a success).
    const std::string& GetErreur() const { return erreur_; }

    // --- Meshing -------------------------------------------------------------------------------
    // Meshes the shape into the record's (fresh, empty) mesh with the absolute deflection in mm;
    // a deflection of -1 becomes max(0.001 x box diagonal, 1e-7) and is written back. False when
    // the kernel fails, a face's triangulation has no triangle, or the mesh would need more than
    // 65,536 vertices or normals (GetErreur says which). With an indicator, the kernel's mesher
    // polls its user break and a stop fails the meshing too.
    bool Mailler(const TopoDS_Shape& forme, double& deflection);
    bool Mailler(const TopoDS_Shape& forme, double& deflection,
                 const opencascade::handle<Message_ProgressIndicator>& indicateur);
    // The finest deflection a shape read from a file is meshed with: 1e-5 x its box diagonal
    // (0 for a shape without a box). Below it the mesher runs for minutes and the mesh overflows.
    static double DeflexionPlancher(const TopoDS_Shape& forme);
    // First step of Mailler: cleans the shape, takes its box, sets the automatic deflection and
    // runs the kernel's incremental mesher. False when the mesher fails.
    bool Trianguler(const TopoDS_Shape& forme, double& deflection);
    bool Trianguler(const TopoDS_Shape& forme, double& deflection,
                    const opencascade::handle<Message_ProgressIndicator>& indicateur);
    // Appends the polyline of edge cartes->aretes(index); false when it overflows 16-bit indices.
    bool ExtraireArete(int index, CGrillePoints& grilleSommets);
    // Appends the triangles of face cartes->faces(index) as a new face list; false when its
    // triangulation has no triangle or an index overflows.
    bool ExtraireFace(int index, CGrillePoints& grilleSommets, CGrillePoints& grilleNormales);

    // Meshing with normals smoothed across faces that meet at less than 72 degrees (solids of
    // imported volumes): angle-weighted vertex normals made unit, triangle normals at creases.
    // The mesh is emptied first. False on a kernel failure or a 16-bit overflow.
    bool MaillerLisse(const TopoDS_Shape& forme, double deflection);
    // First vertex (normal) within 1e-5 of the point on every coordinate, -1 when none.
    int ChercherSommet(const CFPoint& p) const;
    int ChercherNormale(const Vecteur& v) const;

    // --- Display (defined in the windows library) -----------------------------------------------
    void CreerListeAretes(bool horsEcran, bool contours);
    void CreerListeFaces(bool horsEcran);
    void LibererListes();
    // The line strips that CreerListeAretes draws: the edge polylines, or with contours every
    // triangle's outline closed on its first vertex.
    std::vector<std::vector<CFPoint>> LignesAretes(bool contours) const;

    // --- Shapes, copies, memory -----------------------------------------------------------------
    // A kernel shape sewn from the mesh triangles, oriented so that its volume is positive
    // (null shape when the mesh is not in memory or the kernel fails).
    TopoDS_Shape FormeDepuisMaillage() const;
    // The source's mesh, boxes, number and triangle index with its frame; this record's display
    // lists stay its own (none for a new record: it compiles them when first drawn).
    void Copier(const CFormeCAO& source);
    int TailleMemoire() const;

    // --- Cache files ----------------------------------------------------------------------------
    // Names are unique to this record (a key that no reset reuses and that a copy does not
    // share), so that records of different threads or of renumbered components never meet.
    std::string CheminCache(const std::string& prefixe) const;
    // Writes the mesh to its cache file and, once the file is complete, frees it. False (mesh
    // kept in memory) when it cannot be written.
    bool MettreEnCache(const std::string& prefixe);
    // A fresh mesh read from the cache file: its triangle count, 0 when there is no file,
    // -1 when it is damaged (the mesh is then empty).
    int RechargerMaillage(const std::string& prefixe);
    // This record's cache file becomes a copy of the source's; false when it cannot.
    bool CopierFichierCache(const CFormeCAO& source, const std::string& prefixe) const;
    void SupprimerFichierCache(const std::string& prefixe) const;

    // --- Triangle index ---------------------------------------------------------------------------
    // Builds the index in the mesh's frame; with etatMaillage 0 the mesh is reloaded from its
    // cache file first. Nothing happens when etatMaillage is not 0 and no mesh is in memory.
    void SommetsEtTriangles(int etatMaillage, int profondeurMax, const std::string& prefixe);
    // The same in world coordinates through the matrix; answers the solid's world box.
    void TrianglesMonde(int etatMaillage, int profondeurMax, const CMatrice& matrice,
                        CDPoint& coinMin, CDPoint& coinMax, const std::string& prefixe);
    void LibererOctrees();
    // Writes (stocker) or reads the index cache file. Reading a missing file changes nothing;
    // a damaged one leaves the octrees read before the damage. False on any failure.
    bool SerialiserOctrees(bool stocker, int identifiant);
    std::string CheminOctrees(int identifiant) const;

    // (face list, triangle) pairs whose boxes the segment [a, b] meets, in the frame of the last
    // index build. Empty without an index.
    void TrianglesSurSegment(const CDPoint& a, const CDPoint& b,
                             std::vector<std::pair<int, int>>& sortie) const;

    // Crossings of the ray from p towards loin with the mesh placed by the matrix, through a mesh
    // intersector: the turning search with a budget of 5, then the plain search when it gives up.
    // Answers the number of crossings (odd: p lies inside).
    int CompterTraversees(VIntersecteurMaillage& intersecteur, const CMatrice& placement,
                          const CDPoint& p, const CDPoint& loin) const;

    // The inverse of the placement when it is exactly the matrix the index was built with (its
    // inverse is kept from the build, so rays through a world index invert nothing); null
    // otherwise, or when that matrix is singular.
    const CMatrice* InverseIndex(const CMatrice& placement) const {
        return inverseValide_ && placement == inverseDe_ ? &inverse_ : nullptr;
    }

private:
    void ConstruireIndex(const CMatrice* matrice, int profondeurMax, CDPoint* coinMin,
                         CDPoint* coinMax);
    bool PreparerMaillageIndex(int etatMaillage, const std::string& prefixe);
    void RetenirInverse(const CMatrice& m);

    uint64_t cle_;  // unique to this record within the process
    std::string erreur_;
    CMatrice inverseDe_;  // the index build's matrix, and its inverse
    CMatrice inverse_;
    bool inverseValide_ = false;
};
