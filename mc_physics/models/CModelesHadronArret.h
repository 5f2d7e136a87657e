// Stopping of charged hadrons and ions by the electrons of a material: the Bethe-Bloch model
// (with density effect, shell correction and the Barkas, Bloch and Mott terms) above a few MeV,
// and the Bragg model below: the ICRU 49 helium fit for helium ions (it holds their effective
// charge), the ICRU 49 proton fit scaled by energy per unit mass and charge squared for the rest. Both give restricted stopping powers (MeV/mm), delta-ray cross sections (per electron
// m2, per volume 1/m) and the sampled knock-on electron. The owning process sets the particle
// table and the material list.
#pragma once

#include "foundation/CConstantes.h"
#include "foundation/Vecteur.h"
#include "mc_physics/models/CCorrectionsElectromagnetiques.h"

class CListeMateriaux;
class CMateriau;
class CMobile;
class CParticule;
class CTableParticules;

// Kinematics of a hadron of rest energy M at kinetic energy T.
struct CCinematiqueHadron {
    CCinematiqueHadron(const CParticule* p, double T, double mc2);
    double gamma, beta2, bg2, tmax;
};

class CModeleHadronBetheEtBloch {
public:
    CModeleHadronBetheEtBloch();
    virtual ~CModeleHadronBetheEtBloch() = default;

    // Sets the form factor F and the transfer limit for the particle.
    bool Initialiser(const CParticule* p);
    double EnergieMaxTransferee(const CParticule* p, double T) const;
    // Never negative: the higher-order terms cannot turn the loss into a gain.
    double PerteEnergieRestreinte(const CParticule* p, CMateriau* m, double T,
                                  double coupure) const;
    double SectionEfficaceParElectron(const CParticule* p, double T, double coupure,
                                      double tmax) const;
    double SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double T, double coupure,
                                    double tmax) const;
    double SectionEfficace(const CParticule* p, CMateriau* m, double T, double coupure,
                           double tmax) const;
    double TirerEnergieDelta(const CMobile& mobile, CMateriau* m, double a, double b) const;
    Vecteur TirerDirectionDelta(const CMobile& mobile, double delta) const;
    bool Interagir(CMobile& mobile, double a, double b, CMobile& secondaire) const;

    CConstantes constantes;
    CTableParticules* tableParticules;
    CListeMateriaux* listeMateriaux;
    CCorrectionsElectromagnetiques corrections;
    double tlimit;
    double facteurForme;
};

class CModeleHadronBragg {
public:
    CModeleHadronBragg();
    virtual ~CModeleHadronBragg() = default;

    bool Initialiser(const CParticule* p);
    double EnergieMaxTransferee(const CParticule* p, double T) const;
    double PerteEnergieRestreinte(const CParticule* p, CMateriau* m, double T,
                                  double coupure) const;
    double SectionEfficaceParElectron(const CParticule* p, double T, double coupure,
                                      double tmax) const;
    double SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double T, double coupure,
                                    double tmax) const;
    double SectionEfficace(const CParticule* p, CMateriau* m, double T, double coupure,
                           double tmax) const;
    double TirerEnergieDelta(const CMobile& mobile, CMateriau* m, double a, double b) const;
    Vecteur TirerDirectionDelta(const CMobile& mobile, double delta) const;
    bool Interagir(CMobile& mobile, double a, double b, CMobile& secondaire) const;
    // Electronic stopping of the material for a proton of kinetic energy tp, MeV/m.
    double PouvoirArretElectronique(CMateriau* m, double tp) const;
    // Electronic stopping of the material for a helium-4 ion of kinetic energy t (MeV), MeV/m:
    // per element S_low = A0 (1000 t)^A1, S_high = ln(1 + A3/t + A4 t) A2/t,
    // S = S_low S_high / (S_low + S_high) in 1e-15 eV cm2; below 1 keV S(1 keV) sqrt(t / 1 keV).
    double PouvoirArretElectroniqueHelium(CMateriau* m, double t) const;
    // A nucleus of helium (any isotope): its stopping comes from the helium fit.
    static bool EstHelium(const CParticule* p);
    double EnergieCoupureMin(const CParticule* p, CMateriau* m) const;

    CConstantes constantes;
    CTableParticules* tableParticules;
    CListeMateriaux* listeMateriaux;
    double tlow;
    double facteurUnite;
    double coefficients[92][5];
    double coefficientsHelium[92][5];

private:
    void RemplirCoefficients();
};
