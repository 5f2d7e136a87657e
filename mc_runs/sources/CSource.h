// The particle source of one Monte Carlo calculation: where the primaries start, in which
// direction, with which energy, and how many real particles one primary stands for.
//
// Kinds: 101 a sphere irradiated from outside (isotropic fluence: inward directions with the
// cosine law), 102 a disc emitting into a cone around its axis, 103 a fixed point, 104 an
// emissive sphere (isotropic), 105 the surface and 106 the volume of a model component
// (isotropic), 107 the surface of a sensitive volume for the adjoint method (the adjoint start
// walks from the bounding sphere to the component).
//
// Densities drawn: points uniform per unit area on every face of a surface and uniform per
// unit volume inside a volume; directions isotropic (cos theta uniform in [-1, 1]) or uniform in
// solid angle within a cone (cos theta uniform in [cos alpha, 1]); energies by inversion of the
// spectrum's cumulative table (linear between its points) or uniform inside one energy group.
// Every deviate is one TirageUniforme of the calling thread, drawn in a fixed order per
// operation, so that a seed gives the same primaries.
//
// A draw that cannot give a point (a degenerate shape, an empty or zero-area mesh, a singular
// placement, a loop that reaches its cap) answers the zero point and raises echecTirage; the
// caller stops the calculation with MessageEchec. Lengths mm, surfaces of sources cm², energies
// MeV, angles degrees.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/CDataSet.h"
#include "foundation/Vecteur.h"
#include "mc_base/FluxEnergie.h"

class CComposant;
class CMaillage;
class CRayTracingCone;
class CTireRayon;
class VHistogramme;

class CSource {
public:
    enum {
        SPHERE = 101,
        DISQUE = 102,
        PONCTUELLE = 103,
        SPHERE_EMISSIVE = 104,
        SURFACIQUE = 105,
        VOLUMIQUE = 106,
        SURFACIQUE_ADJOINTE = 107,
    };
    // Face codes of the last surface point (codeFace).
    enum {
        FACE_PLUS_X = 100,
        FACE_MOINS_X = 101,
        FACE_PLUS_Y = 102,
        FACE_MOINS_Y = 103,
        FACE_PLUS_Z = 104,
        FACE_MOINS_Z = 105,
        FACE_BOUT_HAUT = 110,    // end face at +h/2 along the axis
        FACE_BOUT_BAS = 111,     // end face at -h/2
        FACE_INTERIEURE = 120,   // inner curved face of a hollow shape
        FACE_EXTERIEURE = 121,   // outer curved face
        FACE_ANGLE_DEBUT = 122,  // radial face of a cylinder portion at its first angle
        FACE_ANGLE_FIN = 123,    // and at its second angle
    };
    // Candidates a primitive's rejection loop may try before the draw gives up.
    static constexpr long kCandidatsMax = 1000000;
    // Rays the adjoint start may shoot before it gives up.
    static constexpr long kTentativesAdjointMax = 1000000;
    // Cap of the rejection sampler of CAD solids and elements with cavities, raised tenfold
    // from maxTentatives until it reaches this value.
    static constexpr int kTentativesRejetMax = 100000000;

    int typeSource;
    double surfaceSource;    // cm²; 0 until computed
    double rayonDeLaSphere;  // mm (kinds 101, 104; the adjoint start's bounding sphere)
    CDPoint centreSphere;
    double energieFixe;     // MeV
    CDPoint positionFixe;   // disc centre (102) or fixed point (103)
    Vecteur directionFixe;  // disc axis (102) or fixed direction (103)
    double rayonDisque;     // mm
    double demiAngleCone;   // degrees, in [0, 180]
    CComposant* composant;  // kinds 105 to 107; not owned, must outlive every draw
    void* donneesCalcul;    // caller data of kind 107; not owned, never read
    int codeFace;
    Vecteur normaleTriangle;  // last mesh triangle, in the solid's own frame (not unit)
    std::unique_ptr<CRayTracingCone> aideCone;  // kept for the cone normals only
    double debit;                               // flux x surface in cm²
    CSpectreEnergie spectre;
    CDataSet energiesAleatoires;  // X cumulative fraction in [0, 1], Y energy (MeV)
    CDataSet poidsGroupes;        // X lower energy of a group, Y its particles over the surface
    double poidsCourant;
    double nombreTotalDeParticules;
    int maxTentatives;
    bool echecTirage;

    CSource();
    CSource(const CSource& autre);
    CSource& operator=(const CSource& autre);
    virtual ~CSource();

    // Kind 103 at the origin, every value 0, weight 1, attempt cap 1000, no failure, the
    // spectrum emptied; the two tables are left (InitialisationSpectre rebuilds them).
    void Initialisation();

    // --- Set-ups ------------------------------------------------------------------------------
    // Single-energy forms multiply the flux in place by the surface in cm² and keep it in debit.
    // Spectrum forms copy and resample the spectrum, take the surface and build the tables.
    // Each answers false, with the source left as far as it got, for a geometry it cannot draw
    // from (radius not positive, zero axis) or a spectrum without particles between its bounds.
    bool DefinirSourceSphere(double rayon, const CDPoint& centre, double energie, double& flux);
    bool DefinirSourceSphere(double rayon, const CDPoint& centre, const CSpectreEnergie& s);
    bool DefinirSourceDisque(const CDPoint& centre, double diametre, const Vecteur& axe,
                             double ouverture, double energie, double& flux);
    bool DefinirSourceDisque(const CDPoint& centre, double diametre, const Vecteur& axe,
                             double ouverture, const CSpectreEnergie& s);
    void DefinirSourcePonctuelle(const CDPoint& point, const Vecteur& direction, double energie);
    bool DefinirSourceSphereEmissive(double rayon, const CDPoint& centre, double energie,
                                     double& flux);
    bool DefinirSourceSphereEmissive(double rayon, const CDPoint& centre, const CSpectreEnergie& s);
    bool DefinirSourceSurfacique(CComposant* c, double energie, double& flux);
    bool DefinirSourceSurfacique(CComposant* c, const CSpectreEnergie& s);
    bool DefinirSourceVolumique(CComposant* c, double energie, double& flux);
    bool DefinirSourceVolumique(CComposant* c, const CSpectreEnergie& s);
    // Kind 107: no tables are built (the adjoint engine draws its energies by group).
    void DefinirSourceSurfaciqueAdjointe(CComposant* c, void* donnees, const CSpectreEnergie& s);

    // Tables of the spectrum once the surface is known; false (tables empty) when the spectrum
    // holds no particle between its bounds.
    bool InitialisationSpectre();

    // --- Queries ------------------------------------------------------------------------------
    // Stores and answers the surface in cm²: the component's sampled surface for kinds 105 to
    // 107 (0 without a component), the sphere's 4 pi r² otherwise.
    double CalculSurfaceSource();
    double GetSurfaceSource();
    double GetEnergieFixe() const { return energieFixe; }
    double GetPoidsGroupe(int i) const { return poidsGroupes.GetY(i); }
    const Vecteur& GetDirectionFixe() const { return directionFixe; }
    // "The source could not place a primary on the component ..." naming the bound component.
    std::string MessageEchec() const;
    // The run preparation's refusal of a spectrum without particles, naming its file.
    static std::string MessageSpectreVide(const std::string& nomFichier);

    // --- Elementary laws --------------------------------------------------------------------
    // Isotropic unit vector (Marsaglia's pair in the unit disc).
    Vecteur GetDirectionIsotrope();
    // Unit vector uniform in solid angle inside the cone of half-angle alpha (degrees) around
    // the axis (normalised here); alpha 0 gives the axis.
    Vecteur TirerDirectionCone(const Vecteur& axe, double alpha);
    // Point uniform on the disc of radius r centred on c, across the axis.
    CDPoint TirerPointDisque(const CDPoint& c, const Vecteur& axe, double r);
    CDPoint TirerPointSurSphere(double r, const CDPoint& c);
    // Energy by inversion of the cumulative table; 0 without a table.
    double GetEnergieAleatoire();
    // Energy uniform inside group i of the resampled table (i clamped to the groups).
    double GetEnergieAleatoire(int i);
    // Energy uniform inside bin i of the histogram (i clamped to the bins); 0 without bins.
    double GetEnergieAleatoireHistogramme(const VHistogramme& h, int i);

    // --- Surfaces of components -------------------------------------------------------------
    CDPoint TirerPointSurSurface();
    CDPoint TirerPointSurBoite(double lx, double ly, double lz, const CDPoint& c);
    // withInner adds the bore's face of a tube; a positive t makes the end faces rings.
    CDPoint TirerPointSurCylindre(int kind, double r, double h, double t, const CDPoint& c,
                                  bool withInner);
    CDPoint TirerPointSurCone(int kind, double r1, double r2, double h, double t, const CDPoint& c);
    CDPoint TirerPointSurPortionCylindre(int kind, double ri, double r, double h, double a1,
                                         double a2, const CDPoint& c);
    CDPoint TirerPointSurPrisme(CComposant* s);
    CDPoint TirerPointSurMaillage(CComposant* s);
    // Unit outward normal in the world frame at the point just drawn; zero when there is none.
    Vecteur GetNormale(const CDPoint& p);

    // --- Volumes of components --------------------------------------------------------------
    CDPoint TirerPointDansVolume(CTireRayon* tireur);
    CDPoint TirerPointDansVolumeSimple();
    CDPoint TirerPointDansVolumeParRejet(CTireRayon* tireur, CComposant* e, bool estCAO);
    CDPoint TirerPointDansBoite(double lx, double ly, double lz, double t, const CDPoint& c);
    CDPoint TirerPointDansCylindre(int kind, double ri, double r, double h, const CDPoint& c);
    CDPoint TirerPointDansCone(int kind, double r1, double r2, double t, double h,
                               const CDPoint& c);
    CDPoint TirerPointDansSphere(double ri, double r, const CDPoint& c);
    CDPoint TirerPointDansPortionCylindre(int kind, double ri, double r, double h, double a1,
                                          double a2, const CDPoint& c);
    CDPoint TirerPointDansPrisme(int kind, double profondeur, const std::vector<CDPoint>& v,
                                 double t, const std::vector<CDPoint>& w);
    // Whether p and a lie on the same side of the line through b and c (on the line counts).
    static bool PointsDuMemeCote(const CDPoint& p, const CDPoint& a, const CDPoint& b,
                                 const CDPoint& c);

    // --- Primaries ----------------------------------------------------------------------------
    // One primary: point, unit direction, energy (group < 0: the whole spectrum); sets
    // poidsCourant. The draws come in the order point, direction, energy.
    void TirerParticule(CDPoint& p, Vecteur& d, double& e, int groupe, bool monoEnergie,
                        CTireRayon* tireur);
    // One adjoint start on the bound component, leaving it outwards along the line of a ray
    // from the bounding sphere; hits and attempts count that start's rays.
    void TirerParticuleAdjointe(CDPoint& p, Vecteur& d, Vecteur& normale, double& e,
                                const VHistogramme& h, int groupe, CTireRayon* tireur,
                                int64_t& touches, int64_t& tentatives, double& poids);
    CDPoint GetPositionInitiale();
    Vecteur GetDirectionInitiale(const CDPoint& p);
    Vecteur GetDirectionSortante(const CDPoint& p);

    void TirerParticuleSphereMono(CDPoint& p, Vecteur& d, double& e);
    void TirerParticuleSphereSpectre(CDPoint& p, Vecteur& d, double& e, int groupe);
    void TirerParticuleDisqueMono(CDPoint& p, Vecteur& d, double& e);
    void TirerParticuleDisqueSpectre(CDPoint& p, Vecteur& d, double& e, int groupe);
    void TirerParticuleSphereEmissiveMono(CDPoint& p, Vecteur& d, double& e);
    void TirerParticuleSphereEmissiveSpectre(CDPoint& p, Vecteur& d, double& e, int groupe);
    void TirerParticuleSurfaciqueMono(CDPoint& p, Vecteur& d, double& e);
    void TirerParticuleSurfaciqueSpectre(CDPoint& p, Vecteur& d, double& e, int groupe);
    void TirerParticuleVolumiqueMono(CDPoint& p, Vecteur& d, double& e, CTireRayon* tireur);
    void TirerParticuleVolumiqueSpectre(CDPoint& p, Vecteur& d, double& e, int groupe,
                                        CTireRayon* tireur);

private:
    // Cumulative areas of a mesh's faces and of each face's triangles, kept for the mesh they
    // were computed on.
    struct AiresMaillage {
        const CMaillage* maillage = nullptr;
        size_t nbFaces = 0, nbSommets = 0;
        std::vector<double> faces;                   // cumulative over the faces
        std::vector<std::vector<double>> triangles;  // cumulative inside each face
    };

    // The set-ups' common steps.
    void PreparerMaillage(bool surfacique);
    void PrendreSpectre(const CSpectreEnergie& s, int mode);
    // The surface in mm² that TirerPointSurSurface samples on the component.
    double SurfaceEchantillonnee(CComposant* c) const;
    // The component a source works on: the single child of an element holding exactly one.
    CComposant* ComposantEffectif() const;
    double EnergieSpectre(int groupe);
    // After a point: true, with the primary emptied, when the point could not be drawn.
    bool PointManque(Vecteur& d, double& e);
    CDPoint Echec();
    const AiresMaillage& Aires(const CMaillage& m);

    AiresMaillage aires_;
};
