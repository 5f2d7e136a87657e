// Pair production by photons: an empirical parametrisation of the Bethe-Heitler cross section per
// atom, and the Bethe-Heitler energy sharing with screening and Coulomb correction. No pair below
// 2 mc^2 (the cross section is 0 there and TirerEnergies refuses it).
#pragma once

#include "foundation/CConstantes.h"
#include "foundation/CDVecteur.h"
#include "foundation/Vecteur.h"
#include "mc_base/CMobile.h"

class CElement;
class CListeMateriaux;
class CMateriau;
class CParticule;
class CTableParticules;

class CModelePhotonMaterialisation {
public:
    CModelePhotonMaterialisation();
    virtual ~CModelePhotonMaterialisation() = default;

    bool Initialiser(const CParticule* p);
    double SectionEfficaceParAtome(const CParticule* p, const CElement* e, double E) const;
    double SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double E);
    double SectionEfficace(const CParticule* p, CMateriau* m, double E);
    const CElement* ChoisirElement(const CParticule* p, CMateriau* m, double E);
    // Kinetic energies of electron and positron (T- + T+ = E - 2 mc^2); false for another
    // particle, without material or below 2 mc^2.
    bool TirerEnergies(const CMobile& photon, CMateriau* m, double& Tm, double& Tp);
    void TirerDirections(const CMobile& photon, double Tm, double Tp, Vecteur& dm,
                         Vecteur& dp) const;
    // The photon disappears (energie 0); electron then positron records.
    bool Interagir(const CMobile& photon, double& energie, CMobile& electron, CMobile& positron);

    CConstantes constantes;
    CTableParticules* tableParticules = nullptr;
    CListeMateriaux* listeMateriaux = nullptr;
    CDVecteur sommes;

private:
    double mc2_;
};
