// Condensed-history multiple Coulomb scattering of electrons and positrons (Urban's model):
// transport cross section per atom (screened Rutherford with tabulated correction factors up to
// 10 MeV and a fitted high-energy form above), a step limit from the range and the transport
// mean free path lambda (randomised at the first step in a volume), the conversions between the
// true path length t and the geometric length z (z = lambda (1 - exp(-t / lambda)) for a
// constant lambda), the deflection cosine sampled from a mixture of two model functions that
// keeps <cos theta> = exp(-tau) exact (tau = t / lambda), and a lateral displacement correlated
// with the deflection. Lengths mm, energies MeV, cross sections per atom m2 and per volume 1/m.
// The state of a step carries from LimiterPas to the sampling, so an instance serves one thread.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/CConstantes.h"
#include "foundation/CDPoint.h"
#include "foundation/Vecteur.h"
#include "mc_physics/models/SectionTransportUrban.h"
#include "mc_physics/tables/TableOctaves.h"

class CComposant;
class CElement;
class CListeMateriaux;
class CMateriau;
class CMobile;
class CParticule;
class VListingPhysique;
class VTablesParcours;

// First boundary met along the chord of a step.
struct CIntersectionDiffusion {
    CComposant* composant = nullptr;
    double distance = 1e30;
    int code = 0;
};

// What the scattering asks of the navigation: the first boundary from a point along a unit
// direction within a length (false when the particle is lost: the search fails; true with no
// component when nothing is met within the length), and the surface the start point of that
// search lies on, the component last crossed, with its side along the searched direction
// (-1000 leaving it, 1000 entering it).
class VGeometrieDiffusion {
public:
    virtual ~VGeometrieDiffusion() = default;
    virtual bool ChercherFrontiere(const CMobile& mobile, const CDPoint& depart,
                                   const Vecteur& direction, double longueur,
                                   CIntersectionDiffusion& intersection) = 0;
    // False when the start point of the last search lies on no surface.
    virtual bool DerniereTraversee(CComposant*& composant, int& cote) const {
        composant = nullptr;
        cote = 0;
        return false;
    }
    // True when no surface lies within longueur of the point: a search from it within that
    // length, along any direction, meets nothing and starts on no surface. False when unknown.
    virtual bool Libre(const CDPoint& point, double longueur) { return false; }
};

// The rules by which the displaced end of a scattered step is accepted. A particle inside a
// component (side -1000) fails when the chord meets a component of another material, or when it
// sits on a surface it is leaving: the component it is in (forward sets), or any component not
// of the world's material (adjoint model). A particle outside fails when the chord leaves a
// component, or when it sits on a surface that it enters into another material or leaves
// without being in the world's material. A step the geometry limited (code 300) must end on a
// boundary of the chord within the tolerance (or have none ahead at all); any other step that
// crosses one ends there (code 300).
struct ReglesFinDeplacement {
    int numeroMateriauMonde = 0;
    double tolerance = 1e-6;       // mm; 0 for positrons
    bool sortieHorsMonde = false;  // the adjoint model's rule for a particle leaving a surface
};

class CModeleDiffusionMultiple {
public:
    // Draws of the randomised first-step limit before the limit itself is taken.
    static constexpr int kTiragesLimite = 1000;
    // Randomised limit of a first step: tlim + 0.3 tlim g inside [tmin, 2 tlim - tmin]; tlim
    // after kTiragesLimite draws outside that window, tmin when tlim is not above tmin.
    static double TirerLimite(double tlim, double tmin);

    CModeleDiffusionMultiple();
    virtual ~CModeleDiffusionMultiple() = default;

    void InitialiserDefauts();
    void ConstruireTablesCorrection();
    // Per-track reset; false without a material list.
    bool Initialiser();
    // A particle of non-zero charge.
    bool EstApplicable(const CParticule* p) const;

    // Transport cross section per atom (m2); -1 for a neutral particle.
    double SectionEfficaceAtomique(const CParticule* p, const CElement& e, double E) const;
    // Sum over the elements (1/m); 0 for a material without elements, -1 for a neutral particle.
    double SectionEfficaceMateriau(const CParticule* p, CMateriau* m, double E) const;
    double SectionEfficaceVolumique(const CParticule* p, CMateriau* m, double E) const;
    // 1000 / cross section (mm); 1e33 for a non-positive one, -1 for a neutral particle.
    double LibreParcoursTransport(const CParticule* p, CMateriau* m, double E) const;
    // The transport cross section per volume (1/m) of the particle p in each material of the
    // list, on a grid of 2^kBitsSection points an octave from emin to emax: the step's mean free
    // paths read it in place of the sum over the elements (a relative 1e-4 of it at most). For
    // electrons and positrons only, with a list; forgotten when the correction data are made.
    static constexpr int kBitsSection = 7;
    void ConstruireTablesSection(const CParticule* p, double emin, double emax);
    void OublierTablesSection();
    // Mean free path (mm) of the mobile's particle in its material at E: from the table of its
    // material's index where it was made for that particle and material and holds E, from
    // LibreParcoursTransport otherwise.
    double LibreParcoursPas(const CMobile& mobile, double E) const;
    // Range from the range source (mm), 0 without one.
    double Parcours(double E, int indiceMateriau) const;

    // True step limit (mm); the proposed length for a particle that does not apply.
    double LimiterPas(const CMobile& mobile, double t);
    // Geometric length of the true length t (t may be shortened to the range).
    double CalculerLongueurGeometrique(const CMobile& mobile, double& t);
    // True length of the geometric length z, from the true and geometric lengths T and G of
    // the step; never below z.
    double CalculerLongueurVraie(const CMobile& mobile, double T, double G, double z);
    // Deflection cosine over t with end energy E1; 1 for a particle that does not apply.
    double TirerCosinusTheta(const CMobile& mobile, double t, double E1);
    // Cosine of a distribution with the first two moments m1 and m2.
    double TirerCosinusSimple(double m1, double m2) const;
    // Lateral displacement (mm), never above sqrt(t^2 - z^2); 0 on the first step in a volume.
    double TirerDeplacement(double z, double t) const;
    // Azimuth (rad) of the lateral displacement of a step deflected at azimuth phi: phi +- v,
    // v on [0, pi] of density proportional to exp(-2.16 v), the side by a second draw.
    static double TirerAzimutDeplacement(double phi);
    // How far the end point P of a step may be moved laterally along the line through P of unit
    // direction u without reaching a surface: the nearer boundary along +u and -u within r (a
    // move towards a surface and its mirror image are limited alike), r when none lies within
    // it, 0 when P lies on a surface or the search fails; r without a geometry. A face with the
    // particle's material on both sides does not count.
    static double DistanceLaterale(VGeometrieDiffusion* geometrie, const CMobile& mobile,
                                   const CDPoint& P, const Vecteur& u, double r);
    // The length of the lateral displacement kept within the surfaces around the end point P: r
    // when no surface lies within it along the displacement's line, 0.99 of the distance to the
    // nearer one otherwise (0 on a surface), so that a displaced end stays in its medium.
    static double LimiterDeplacement(VGeometrieDiffusion* geometrie, const CMobile& mobile,
                                     const CDPoint& P, const Vecteur& deplacement);
    // Deflection and displacement of a step (adjoint electrons) of true length t and geometric
    // length z: z becomes the length of the chord to the displaced end, or to the boundary the
    // chord meets first; false when the particle is lost.
    bool Diffuser(VGeometrieDiffusion* geometrie, CMobile& mobile, double t, double& z, CDPoint& P,
                  Vecteur& d);
    // The boundary test of the adjoint model along the chord of length `longueur` (mm), with the
    // world as the material list's first entry.
    bool TesterFinDeplacement(VGeometrieDiffusion* geometrie, CIntersectionDiffusion& intersection,
                              CMobile& mobile, const CDPoint& P, double longueur);
    // The search along the particle's search direction over the length (and the grid's 1e-6 mm
    // beyond it), then the rules. An element met is replaced by its main child. True without a
    // geometry (an infinite medium).
    static bool TesterFinDeplacement(VGeometrieDiffusion* geometrie,
                                     CIntersectionDiffusion& intersection, CMobile& mobile,
                                     double longueur, const ReglesFinDeplacement& regles);

    CConstantes constantes;
    // Set-up fields.
    CListeMateriaux* listeMateriaux;
    const VTablesParcours* sourceParcours;
    bool tablesIonisationConstruites;
    const VTablesParcours* sourceParcoursHadron;
    VListingPhysique* trace;
    // Per-step inputs.
    bool premierPasDansVolume;
    int nombrePasVolume;

    double lambda0, lambdaEff, tfix, tfix2, tmin, tlim, longueurDansVolume, limiteGeometrique, R;
    double tauPetit, tauGrand, tauLimite, tauCourant;
    double par1, par2, par3;
    // A step of an adjoint electron (energy gained along it): the mean free path grows from
    // lambdaDebut at its start to lambda0 at its end, and par1 to par3 describe that growth.
    bool gainCroissant = false;
    double lambdaDebut = 1e30;
    double facteurParcours, facteur, parcoursInitial, smin, fractionParcours;

    // Derived constants.
    double masseElectron, kSigma, kEpsilon, epsMin, epsMax, TL, beta2L, gamma2L;
    // Correction data of the transport cross section.
    double Zgrille[15];
    double Tgrille[22];
    double celectron[15][22];
    double cpositron[15][22];
    double sigmaH[15];  // m2
    double pente[15];

private:
    // CalculerLongueurGeometrique for an adjoint electron (gain flag), t at least tfix.
    double LongueurGeometriqueGain(const CMobile& mobile, double t);
    // CalculerLongueurVraie for an adjoint electron, the geometric length z below the step's.
    double LongueurVraieGain(double T, double z) const;
    // The derived constants of the cross section (no table pointers), made once with the rest.
    CParametresUrban constantesUrban_{};
    // Those constants with the pointers to this model's own tables.
    CParametresUrban ParametresUrban() const;

    // The elements' cross sections for this model's tables; and the last material sum, kept with
    // all it was made from. Values, no pointers into the model: a copy keeps them.
    mutable CSectionsElementsUrban sections_;
    const CParametresUrban& ParametresSection() const;
    struct DerniereSection {
        static constexpr size_t kElementsMax = 4;
        size_t n = 0;  // 0: none kept
        double E = 0, q = 0, M = 0, s = 0;
        bool electron = false;
        bool constantes = false;  // every element's constants made in sections_
        double Z[kElementsMax] = {}, atomes[kElementsMax] = {};
    };
    mutable DerniereSection derniere_;
    // The material sum at a new energy E > 0 from the elements kept with the last sum, of the
    // same material and particle, all with their constants.
    double SommeGardee(double E) const;
    // The tables of ConstruireTablesSection, by material index, and the particle (PDG code) they
    // were made for.
    struct SectionMateriau {
        const CMateriau* materiau = nullptr;
        CTableOctaves table;
    };
    std::vector<SectionMateriau> tablesSection_;
    int codeSection_ = 0;
    // Step state of a new track, with the smallest converted and limited steps given.
    void ReinitialiserEtat(double tfixInitial, double tminInitial);

    // What the angle sampling draws from the material's effective atomic number alone, kept with
    // the (electrons, atoms) per volume they were made from: the tail's coefficients c1..c4 in
    // Z^(1/3), the width's correction k and the two terms of its logarithmic factor.
    struct ConstantesAngle {
        double electrons = -1, atomes = -1;
        double c1 = 0, c2 = 0, c3 = 0, c4 = 0, k = 0, terme0 = 0, pente = 0;
    };
    // Those of the material m at index i of the list: the last material's (angle_) when m has
    // its numbers, else those kept for index i (made again when its numbers changed), or made
    // afresh for an index outside the list.
    const ConstantesAngle& ConstantesAngleDe(const CMateriau& m, int i);
    const ConstantesAngle& ChangerConstantesAngle(const CMateriau& m, int i);
    static void FaireConstantesAngle(const CMateriau& m, ConstantesAngle& a);
    std::vector<ConstantesAngle> anglesMateriaux_;
    ConstantesAngle angle_;
};
