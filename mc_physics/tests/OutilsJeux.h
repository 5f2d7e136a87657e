// Process sets of the stepping tests, loaded from the generated data folder.
#pragma once

#include "mc_physics/processes/CProcessusPhysiquesPhotonDirect.h"
#include "mc_physics/tests/OutilsPhotons.h"

// Wires each photon process and its model to the shared particle table, a material list and a data
// subfolder, then builds the set's tables on first use. PreparerModele points the model at
// MateriauxPhotons(), so the list argument reaches the process and the set but not the model.
template <class Processus>
void PreparerProcessus(Processus& p, const std::string& sousDossier, CListeMateriaux* liste) {
    PreparerModele(p.modele);
    p.modele.dossierDonnees = DossierBdd() + sousDossier;
    p.tableParticules = &Particules();
    p.listeMateriaux = liste;
}

inline void PreparerJeuPhotons(CProcessusPhysiquesPhotonDirect& jeu, CListeMateriaux* liste) {
    PreparerProcessus(jeu.compton, "Com_Effect/CS/", liste);
    PreparerProcessus(jeu.photoElectrique, "PE_Effect/", liste);
    jeu.tableParticules = &Particules();
    jeu.listeMateriaux = liste;
}

// The photon set over the photon-test materials, built once.
inline CProcessusPhysiquesPhotonDirect& JeuPhotons() {
    static CProcessusPhysiquesPhotonDirect jeu;
    // A static initialiser runs once, so later calls skip the wiring and the table build.
    static const bool ok = [] {
        PreparerJeuPhotons(jeu, &MateriauxPhotons());
        return jeu.ConstruireTables();
    }();
    (void)ok;
    return jeu;
}

// The name resolves to an element inside the shared list, not a copy, so Rechercher gets a pointer
// into the list it searches; an unknown name passes null.
inline int IndicePhotons(const std::string& nom) {
    return MateriauxPhotons().Rechercher(MateriauPhotons(nom));
}
