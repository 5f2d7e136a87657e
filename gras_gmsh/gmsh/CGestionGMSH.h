// Surface meshes of chosen model volumes for an outside surface-charging computation, in the
// GMSH mesh format 2.2 (ASCII): "geometryFused.msh", the union of all volumes with the run
// parameters, and one "geometrySV_<n>.msh" per volume with its surfaces' materials and values.
//
// Meshes are taken straight from the kernel's triangulation with 32-bit node numbers, so a
// mesh of any size is written whole; the 16-bit mesh record serves the preview only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <Message_ProgressIndicator.hxx>
#include <TopoDS_Shape.hxx>

class CComposant;
class CFormeCAO;
class COrvaneDoc;

// A triangle mesh: nodes (mm) and one triangle list per kernel face, corners as 0-based node
// numbers, counter-clockwise seen from outside.
struct MaillageGMSH {
    std::vector<std::array<double, 3>> noeuds;
    std::vector<std::vector<std::array<int32_t, 3>>> faces;
    size_t NombreTriangles() const;
};

// Meshes the shape with the absolute deflection (mm; -1: the automatic one, 0.001 of the box
// diagonal, written back). Nodes shared by faces are merged. False with the reason when the
// kernel fails, is stopped through the indicator, or leaves a face without triangles.
bool TrianglerGMSH(
    const TopoDS_Shape& forme, double& deflexion, MaillageGMSH& sortie, std::string& erreur,
    const Handle(Message_ProgressIndicator) & indicateur = Handle(Message_ProgressIndicator)());

// One surface of a volume: its face in the volume's mesh, its charging material (-1 none) and
// its value (negative: not applicable).
struct CPartieSurface {
    int face = 0;
    int32_t materiau = -1;
    double valeur = -1.0;
};

// A chosen volume: its element, material, value and surfaces, all numbered in one mesh.
struct CVolumeGMSH {
    int32_t indiceElement = -1;
    CComposant* element = nullptr;
    int32_t materiau = -1;
    double valeur = 300.0;
    std::vector<CPartieSurface> parties;
    std::shared_ptr<const MaillageGMSH> maillage;
};

// Whether the element can be meshed for charging: an element whose main child is a primitive
// solid (not a CAD solid nor a detector). False with the reason otherwise.
bool ElementMaillableGMSH(CComposant* element, std::string& raison);
// The element's solid with its voids cut, placed in the world (the model's matrices must be up
// to date). A null shape with the reason when it cannot be built.
TopoDS_Shape FormeVolumeGMSH(CComposant* element, std::string& raison);
// Builds the record's surfaces from its element: one part per face of its mesh, no material,
// value -1. The main solid's automatic deflection is stored back into it. False with the
// reason (the record then has no parts).
bool ConstruirePartiesGMSH(CVolumeGMSH& volume, std::string& raison);
// A mesh record holding the part's triangles alone (for drawing it); null when the part does
// not exist or its surface needs more than 16-bit indices.
std::unique_ptr<CFormeCAO> FormeApercuGMSH(const CVolumeGMSH& volume, int partie);

// The Alpha value written for a part's value v: 1/v, 1e30 for 0, 0 for a negative value.
double AlphaGMSH(double v);

class CGestionGMSH {
public:
    CGestionGMSH();
    virtual ~CGestionGMSH();

    COrvaneDoc* document = nullptr;
    std::vector<CVolumeGMSH> volumes;
    std::string dossierSortie;
    double parametre1 = 0, parametre2 = 0, parametre7 = 0;
    int32_t parametre6 = 1;
    double parametre3 = 0, parametre4 = 0, parametre5 = 0;
    std::unique_ptr<MaillageGMSH> maillageFusionne;

    // The header's model path and date when no document is set, and a fixed date (tests).
    std::string cheminModele;
    std::string dateImposee;
    // Polled between volumes and by the kernel; true stops the request, which writes nothing.
    std::function<bool()> arret;
    // Told after each volume fused and each file prepared (done, total).
    std::function<void(int, int)> progression;

    // Time scheme 1, other parameters 0, no volume, no document, no fused mesh; the folder stays.
    void Vider();

    // The whole request: fuse, mesh, write every file under a temporary name and rename them all
    // once every one is written, remove the older volume files numbered beyond the new count,
    // and tell the user the outcome. True when the files were written.
    bool Ecrire();
    // The reason of the last failure (empty after a success or a stop).
    const std::string& Erreur() const { return erreur_; }
    // True when the last request was stopped.
    bool Arrete() const { return arrete_; }
    // True when the last fusion left several solids (message 34870 was shown).
    bool PlusieursSolides() const { return plusieursSolides_; }

    // Fuses the volumes' solids and meshes the union into maillageFusionne; false with the reason.
    bool FusionnerGeometrie();
    // The texts of the files (CR-LF line ends); false with the reason.
    bool TexteGeometrieFusionnee(std::string& s);
    bool TexteVolume(size_t index, std::string& s);
    void EcrireEntete(std::string& s) const;
    static void EcrireMaillage(std::string& s, const MaillageGMSH& m,
                               const std::vector<int>* faces = nullptr);

    static std::string NomVolume(size_t index);  // "geometrySV_<index + 1>.msh"

private:
    bool Echouer(const std::string& raison);
    bool Arreter();

    std::string erreur_;
    bool arrete_ = false;
    bool plusieursSolides_ = false;
};
