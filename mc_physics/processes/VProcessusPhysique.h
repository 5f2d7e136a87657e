// Common base of the interaction processes of the Monte Carlo transport: per-material tables,
// the interaction-length bookkeeping of the current track (integral method), and the
// stopping-power, range and inverse-range look-ups over the shared energy-loss tables of the
// owning set. Energies MeV, lengths mm, macroscopic cross sections 1/mm, dE/dx MeV/mm.
//
// Look-ups by material index answer 0 for an index outside the tables (never another
// material's table), and table building reports through ConstruireTables whether every
// material got its tables.
#pragma once

#include <limits>
#include <string>

#include "foundation/CConstantes.h"
#include "foundation/Vecteur.h"
#include "mc_physics/tables/CTableMC.h"
#include "mc_physics/tables/VTablesParcours.h"
#include "mc_base/CMobile.h"

class CListeElements;
class CListeMateriaux;
class CMateriau;
class CParticule;
class CTableParticules;
class VListingPhysique;

class VProcessusPhysique : public VTablesParcours {
public:
    VProcessusPhysique();
    ~VProcessusPhysique() override = default;

    // Slot 1: the process handles this particle (false for null).
    virtual bool EstApplicable(const CParticule* p) const = 0;
    // Slot 2: first table from slot 4, second from slot 5 for the material at the index; empty
    // when slot 1 refuses or for the world material of non-positive density.
    virtual CDonneesPhysiques ConstruireDonneesMateriau(const CParticule* p, int indice);
    // Slot 3: model, per-material data and maximum table; false when any of them cannot be made.
    virtual bool ConstruireTables(const CParticule* p) = 0;
    // Slots 4 to 6.
    virtual CTableMC TableSectionEfficace(const CParticule* p, CMateriau* m) = 0;
    virtual CTableMC TableSectionEfficaceBrute(const CParticule* p, CMateriau* m) = 0;
    virtual CTableMC TablePerteEnergie(const CParticule* p, CMateriau* m, bool nonRestreint) = 0;
    // Slot 7: forward interaction.
    virtual bool Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                           CPileSecondaires& pile) = 0;
    // Slot 8: adjoint final state of the primary.
    virtual bool MettreAJourPrimaire(CMobile& mobile, double& energie, Vecteur& direction,
                                     bool& secondaireCree, CMobile& secondaire, double poids) = 0;
    // Slot 9: partial cross section between two bounds (1/mm); 0 here.
    virtual double SectionEfficacePartielle(int indice, double E, bool adjoint, double bas,
                                            double haut);
    // Slot 10: slot 9 from 0 to the largest double.
    virtual double SectionEfficaceTotale(int indice, double E, bool adjoint);

    void Initialiser();
    double SectionEfficace(double E, int indice) const;
    double SectionEfficaceDepuisProduit(double E, int indice) const;
    double SectionEfficacePourPas(double E, int indice);
    // SectionEfficace for the rejection test of an interaction at the end of a step, kept for
    // the next proposal: a rejected interaction leaves the energy as it was.
    double SectionEfficacePourRejet(double E, int indice);
    double SectionEfficaceIntegrale(double E, int indice);
    double LongueurInteraction(double E, int indice, double pasPrecedent, bool decompter);
    int DecompterLongueursInteraction(double E, int indice, double pasPrecedent);
    void TirerLongueursInteraction();
    void ReinitialiserPas();
    void ReinitialiserLongueurInteraction();
    double PouvoirArret(double E, int indice) const;
    double Parcours(double E, int indice) const;
    double EnergieDepuisParcours(double R, int indice) const;
    CTableMC ConstruireTableParcours(const CTableMC* perte, CMateriau* m) const;
    CTableMC ConstruireTableParcoursInverse(const CTableMC* parcours, CMateriau* m) const;
    void ConstruireTableMaximum();

    double GetParcours(double T, int indice) const final { return Parcours(T, indice); }
    double GetEnergieDuParcours(double r, int indice) const final {
        return EnergieDepuisParcours(r, indice);
    }
    double GetPouvoirArret(double T, int indice) const override { return PouvoirArret(T, indice); }

    // Number of materials of the run (0 without a list).
    int NombreMateriaux() const;
    // True when the per-material data hold one record per material of the list.
    bool DonneesCompletes() const;

    std::wstring nom;
    std::string nomCourt;
    bool adjoint;
    int codeProcessus;
    CConstantes constantes;
    int nombreBins;
    double energieMin;
    double energieMax;
    CTableParticules* tableParticules;
    CListeElements* listeElements;
    CListeMateriaux* listeMateriaux;
    CVecteurDeDonneesPhysiques donneesMateriaux;
    CVecteurDeTableauxPerteEnergie* tablesPerte;
    CTableMC tableMaximum;
    double longueursInteractionRestantes;
    double sectionEfficaceCourante;
    double energieRecalcul;
    double seuilProduit;
    double libreParcoursMoyen;
    VListingPhysique* trace;

protected:
    // The table set of the index, null outside the energy-loss tables.
    const CTableauxPerteEnergie* Tableaux(int indice) const;

private:
    // SectionEfficace(E, indice), the last rejection's when it was at E in that material (read
    // once: the proposal after a rejection).
    double SectionEfficaceRelue(double E, int indice);

    struct SectionRejet {
        bool valide = false;
        double E = 0;
        int indice = -1;
        double s = 0;
    };
    SectionRejet sectionRejet_;
};
