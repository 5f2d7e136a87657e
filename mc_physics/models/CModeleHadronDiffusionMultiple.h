// Condensed-history multiple scattering of charged hadrons and ions (Urban's model): transport
// cross section per atom (screened Rutherford with tabulated correction factors), transport mean
// free path, limitation of the true step length and the conversions between true path length t
// and geometric length z. Lengths in mm, energies in MeV, cross sections per atom in m2 and per
// volume in 1/m. The step state carries from LimiterPas through CalculerLongueurGeometrique to
// CalculerLongueurVraie of the same step, so an instance serves one thread.
#pragma once

#include "foundation/CConstantes.h"
#include "mc_physics/models/SectionTransportUrban.h"

class CElement;
class CListeMateriaux;
class CMateriau;
class CMobile;
class CParticule;
class VTablesParcours;

class CModeleHadronDiffusionMultiple {
public:
    CModeleHadronDiffusionMultiple();
    virtual ~CModeleHadronDiffusionMultiple() = default;

    // A charged particle, a material list and range tables: without ranges every step would
    // be limited to 0, so the model does not apply.
    bool EstApplicable(const CParticule* p) const;
    double SectionEfficaceParAtome(const CParticule* p, const CElement& e, double T) const;
    double SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double T) const;
    double SectionEfficace(const CParticule* p, CMateriau* m, double T) const;
    double LibreParcoursTransport(const CParticule* p, CMateriau* m, double T) const;
    double LimiterPas(const CMobile& mobile, double pasPropose);
    double CalculerLongueurGeometrique(const CMobile& mobile, double& t);
    double CalculerLongueurVraie(const CMobile& mobile, double t, double z, double g);
    // Sets the process whose range tables the model reads (null: none).
    void SetTablesParcours(const VTablesParcours* tables);
    void Reinitialiser();

    CConstantes constantes;
    CListeMateriaux* listeMateriaux;
    bool tablesParcoursDisponibles;
    const VTablesParcours* tablesParcours;
    double lambda0;
    unsigned char premierPasDansMateriau;
    int nombrePasDansMateriau;
    double mc2, sigmaf, epsmin, epsmax, epsfacteur, Tlim, beta2lim, bg2lim;
    double Zdat[15];
    double Tdat[22];
    double celectron[15][22];
    double cpositron[15][22];
    double sig0[15];  // m2
    double hecorr[15];
    double tmin0, tlimitmin, tlimit, distanceFrontiere, parcours, tausmall, taulim;
    double par1, par2, par3;

private:
    void RemplirTablesCorrection();
    // The derived constants with the pointers to this model's own tables (set at each call, so a
    // copied model reads its own arrays).
    CParametresUrban Parametres() const;

    CParametresUrban urbain_;  // derived constants of constantes, table pointers null
    // The elements' cross sections for the tables Zdat, celectron and cpositron, which do not
    // change after construction.
    mutable CSectionsElementsUrban sections_;
    const CParametresUrban& ParametresSection() const;
};
