// One kind of particle followed by the transport: names, rest mass, charge, quantum numbers,
// PDG code and stability. A plain value; copies are independent.
#pragma once

#include <string>

class CParticule {
public:
    // Named "bidon", family and subtype "unknown", every number 0, stable, lifetime 0.
    CParticule();
    // The fields in declaration order.
    CParticule(std::string nom, std::string famille, std::string sousType, double masse,
               double masseKg, double charge, double chargeCoulomb, double spin, double isospin,
               double projectionIsospin, int parite, int pariteC, int nombreLeptonique,
               int nombreBaryonique, int codePDG, int codeAntiparticule, bool stable,
               double dureeVie);
    CParticule(const CParticule&) = default;
    CParticule& operator=(const CParticule&) = default;
    virtual ~CParticule() = default;

    // Back to the default particle.
    void Initialiser();

    double GetMasse() const { return masse; }    // MeV
    double GetCharge() const { return charge; }  // units of e
    int GetCodePDG() const { return codePDG; }

    // The name in the interface language: string 34960, replaced by the particle's own string
    // (36190 electron, 36191 neutron, 36192 photon, 36193 proton, 36195 positron) when the
    // language library has it.
    std::string GetNomLocalise() const;

    // A baryon (lepton number 0, baryon number not 0), a meson, or an ion.
    bool EstUnHadron() const;
    // A charged baryon of family "nucleus", "noyau" or "ion" (a NaN charge counts as charged).
    bool EstUnIon() const;
    // An ion whose subtype (its Z as decimal text) reads above 1: any nucleus heavier than hydrogen.
    bool EstUnIonLourd() const;

    std::string nom;  // "electron", "photon", "12C", "14C*" (a star marks a radioactive nucleus)
    std::string famille;   // "lepton", "boson", "baryon", "nucleus"
    std::string sousType;  // "e-", "e+", "gamma", "photon", "nucleon"; Z of a nucleus ("6")
    double masse;          // rest energy, MeV
    double masseKg;        // rest mass, kg
    double charge;         // units of e
    double chargeCoulomb;  // C
    double spin;
    double isospin;
    double projectionIsospin;  // I3
    int parite;
    int pariteC;
    int nombreLeptonique;
    int nombreBaryonique;  // A of a nucleus
    int codePDG;
    int codeAntiparticule;
    bool stable;
    double
        dureeVie;  // mean life tau = T1/2 / ln 2, s; -1 stable (neutron 886.7 s), 0 photon or unknown
};
