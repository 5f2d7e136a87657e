/*
 * Copies and resets the transported particle and derives its momentum. The copy constructor goes
 * through the assignment, so the list of fields there serves both, while directionRecherche stays
 * out of it. Pointers are copied as they are, and the objects they refer to stay shared.
 */
#include "mc_base/CMobile.h"

#include <cmath>

#include "mc_base/CodesProcessus.h"
#include "physics_data/CParticule.h"

CMobile::CMobile() { Initialiser(); }

CMobile::CMobile(const CMobile& autre) {
    *this = autre;
    // A CPileSecondaires that grows relocates its particles through this constructor, since the
    // class has no move of its own; their search direction is therefore zero afterwards.
    directionRecherche = Vecteur();
}

// A field added to the class must be added to this list too: otherwise an assignment keeps the old
// value and a copy-constructed particle holds an unset one.
CMobile& CMobile::operator=(const CMobile& autre) {
    if (this == &autre) return *this;
    const Vecteur recherche = directionRecherche;
    particule = autre.particule;
    composant = autre.composant;
    materiau = autre.materiau;
    indiceMateriau = autre.indiceMateriau;
    energieInitiale = autre.energieInitiale;
    origine = autre.origine;
    directionInitiale = autre.directionInitiale;
    directionSource = autre.directionSource;
    position = autre.position;
    direction = autre.direction;
    directionCorde = autre.directionCorde;
    energieCinetique = autre.energieCinetique;
    energieDeposee = autre.energieDeposee;
    pointFrontiere = autre.pointFrontiere;
    distanceFrontiere = autre.distanceFrontiere;
    longueurTrace = autre.longueurTrace;
    codeFrontiere = autre.codeFrontiere;
    normaleFrontiere = autre.normaleFrontiere;
    directionFrontiere = autre.directionFrontiere;
    faceFrontiere = autre.faceFrontiere;
    dansVolumeSensible = autre.dansVolumeSensible;
    longueurVolume = autre.longueurVolume;
    generation = autre.generation;
    processusPrecedent = autre.processusPrecedent;
    processus = autre.processus;
    codeOrigine = autre.codeOrigine;
    photonBremsstrahlung = autre.photonBremsstrahlung;
    libresParcoursBremsstrahlung = autre.libresParcoursBremsstrahlung;
    facteurPoidsInteraction = autre.facteurPoidsInteraction;
    epaisseurMassique = autre.epaisseurMassique;
    libresParcoursIonisation = autre.libresParcoursIonisation;
    poids = autre.poids;
    annihile = autre.annihile;
    surFrontiere = autre.surFrontiere;
    rechercheNecessaire = autre.rechercheNecessaire;
    adjoint = autre.adjoint;
    energieAdjointeBremsstrahlung = autre.energieAdjointeBremsstrahlung;
    energieAdjointeCompton = autre.energieAdjointeCompton;
    energieAdjointeIonisation = autre.energieAdjointeIonisation;
    premierPas = autre.premierPas;
    frontiereDifferee = autre.frontiereDifferee;
    directionRecherche = recherche;
    return *this;
}

void CMobile::Initialiser() {
    particule = nullptr;
    composant = nullptr;
    materiau = nullptr;
    indiceMateriau = -1;
    energieInitiale = 0;
    // 1e30 mm stands for "nowhere yet" and goes with rechercheNecessaire set below: no boundary is
    // known until a search has run.
    position = CDPoint(1e30, 1e30, 1e30);
    pointFrontiere = CDPoint(1e30, 1e30, 1e30);
    distanceFrontiere = 1e30;
    direction = directionCorde = normaleFrontiere = directionFrontiere = Vecteur();
    energieCinetique = energieDeposee = 0;
    longueurTrace = 0;
    codeFrontiere = -1;
    faceFrontiere = -1;
    dansVolumeSensible = 0;
    longueurVolume = 0;
    generation = 0;
    processusPrecedent = PROCESSUS_DEPART;
    processus = PROCESSUS_AUCUN;
    codeOrigine = 0;
    photonBremsstrahlung = 0;
    libresParcoursBremsstrahlung = libresParcoursIonisation = 0;
    facteurPoidsInteraction = 1.0;
    epaisseurMassique = 0;
    poids = 1.0;
    annihile = surFrontiere = 0;
    rechercheNecessaire = 1;
    adjoint = 0;
    energieAdjointeBremsstrahlung = energieAdjointeCompton = energieAdjointeIonisation = 0;
    premierPas = 1;
    frontiereDifferee = nullptr;
}

// Uses the relativistic relation between kinetic energy and momentum: for M = 0.511 and T = 1 MeV,
// p2 = 1 + 1.022 = 2.022 and the result is about 1.422 MeV/c.
double CMobile::GetImpulsion() const {
    if (!particule) return 0.0;
    const double m = particule->GetMasse();
    const double t = energieCinetique;
    const double p2 = t * t + 2.0 * m * t;
    // A particle at rest gives 0, and so does a negative or NaN p2, which never reaches the square
    // root.
    return p2 > 0 ? std::sqrt(p2) : 0.0;
}
