// Annihilation of positrons with atomic electrons into two photons: in flight with Heitler's cross
// section and distribution, at rest back to back (two photons of mc^2).
#pragma once

#include "foundation/CConstantes.h"
#include "foundation/CDVecteur.h"
#include "foundation/Vecteur.h"
#include "mc_base/CMobile.h"

class CListeMateriaux;
class CMateriau;
class CParticule;
class CTableParticules;

class CModelePositronAnnihilation {
public:
    CModelePositronAnnihilation();
    virtual ~CModelePositronAnnihilation() = default;

    bool Initialiser(const CParticule* p);
    // Heitler's cross section per electron (m2); -1 for another particle.
    double SectionEfficaceParElectron(const CParticule* p, double T) const;
    double SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double T);
    double SectionEfficace(const CParticule* p, CMateriau* m, double T);
    // Energies and directions of the two photons (E1 + E2 = T + 2 mc^2, P d = E1 d1 + E2 d2).
    bool TirerPhotons(const CMobile& positron, double& E1, double& E2, Vecteur& d1,
                      Vecteur& d2) const;
    // The positron disappears (energie 0); the two photon records.
    bool Interagir(const CMobile& positron, double& energie, CMobile& photon1, CMobile& photon2);

    CConstantes constantes;
    CTableParticules* tableParticules = nullptr;
    CListeMateriaux* listeMateriaux = nullptr;
    CDVecteur sommes;

private:
    double mc2_;
};
