// The transported particle of the Monte Carlo transport: what it is, where it is and goes, its
// energy and weight, its medium and next boundary, and the bookkeeping shared by the engines and
// the physics during a history. A value: copies share the pointed-to type, component and
// material. Positions and lengths in mm, energies in MeV.
#pragma once

#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/Vecteur.h"

class CParticule;
class CComposant;
class CMateriau;
class CMobile;

// The boundary search of a step put off by the engine: distanceFrontiere then holds only a
// distance within which no surface lies, and the step's proposal that would reach it asks for the
// search (Resoudre), which sets the boundary and its distance and clears the request.
class VFrontiereDifferee {
public:
    virtual ~VFrontiereDifferee() = default;
    virtual void Resoudre(CMobile& mobile) = 0;
};

class CMobile {
public:
    CMobile();
    // Every field but the search direction, which starts zero.
    CMobile(const CMobile& autre);
    // Every field but the search direction, which keeps its value.
    CMobile& operator=(const CMobile& autre);
    virtual ~CMobile() = default;

    // Reset state: no type, component or material, index -1, position and boundary point 1e30,
    // zero direction and energy, weight 1, previous process 301, search needed. The origin and
    // the initial, source and search directions are left as they are.
    void Initialiser();

    Vecteur& GetDirection() { return direction; }
    const Vecteur& GetDirection() const { return direction; }
    double GetEnergie() const { return energieCinetique; }
    // sqrt(T^2 + 2 M T) at the current kinetic energy (MeV/c); 0 without a type.
    double GetImpulsion() const;
    CDPoint GetPosition() const { return position; }

    CParticule* particule;
    CComposant* composant;
    CMateriau* materiau;
    int indiceMateriau;
    double energieInitiale;
    CDPoint origine;
    Vecteur directionInitiale;
    Vecteur directionSource;
    CDPoint position;
    Vecteur direction;
    Vecteur directionRecherche;
    // Unit vector of the straight segment of the step: the step ends at position + length x this.
    Vecteur directionCorde;
    double energieCinetique;
    double energieDeposee;
    CDPoint pointFrontiere;
    double distanceFrontiere;
    double longueurTrace;
    int codeFrontiere;
    Vecteur normaleFrontiere;
    Vecteur directionFrontiere;
    int faceFrontiere;
    unsigned char dansVolumeSensible;
    double longueurVolume;
    int generation;
    int processusPrecedent;
    int processus;
    int codeOrigine;
    unsigned char photonBremsstrahlung;
    double libresParcoursBremsstrahlung;
    double facteurPoidsInteraction;
    double epaisseurMassique;
    double libresParcoursIonisation;
    double poids;
    unsigned char annihile;
    unsigned char surFrontiere;
    unsigned char rechercheNecessaire;
    // Set on a particle transported by the adjoint method (the physics models read it).
    unsigned char adjoint;
    // New kinetic energies an adjoint step proposal chose for its bremsstrahlung, Compton and
    // ionisation final states (MeV), read by the processes' adjoint final state.
    double energieAdjointeBremsstrahlung;
    double energieAdjointeCompton;
    double energieAdjointeIonisation;
    // Set by the engine on the first step of a track (the forced flight of adjoint photons).
    unsigned char premierPas;
    // Set by the engine for the step whose boundary search it has put off; null otherwise.
    VFrontiereDifferee* frontiereDifferee;
};

// The engine's stack of secondaries still to follow.
using CPileSecondaires = std::vector<CMobile>;
