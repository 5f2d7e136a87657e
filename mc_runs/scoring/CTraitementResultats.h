// The scores of one sensitive volume for a run: the energy deposited per level (step, history,
// single-energy sum, energy group, spectrum, calculation, run) by primaries, by secondaries and
// by the bremsstrahlung lineage; the running sums S1 = sum x, S2 = sum x^2 of the weighted
// history doses x (dose times the history's weight, so that S1 is the dose the run reports) that
// give the relative error of the mean dose; and 21 spectra: entering particles, fluences,
// secondaries by process, adjoint counters.
//
// The histories of a spectrum run are drawn group by group, N per group and batch: a stratified
// estimate. Its variance is the sum over the strata s of N_s var_s, estimated by
// S2 - C with C = sum_s T_s^2 / N_s, T_s the part of S1 that stratum s scored; the relative
// error is 100 sqrt(S2 - C) / S1 per cent. With one stratum of N histories this is the
// familiar 100 sqrt(S2 / S1^2 - 1 / N).
// Doses in rad: d = E x 1.602176487e-13 J/MeV / m x 100, E in MeV, m in kg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "foundation/CDataSet.h"
#include "mc_runs/histograms/CHistogrammeContinue.h"
#include "mc_runs/histograms/CHistogrammeContinueErreur.h"

class CFichAsc;
class CParticule;
class CSource;

// A name written on one line of a listing: blanks, control characters and line breaks become "_".
std::string NomSurUneLigne(const std::string& nom);

class CTraitementResultats {
public:
    static constexpr double kJoulesParMeV = 1.602176487e-13;

    // Answer of InitialiserHistogrammes.
    enum Binning { BINS_OK = 0, BINS_ENERGIE_NULLE = 1 };

    CTraitementResultats() { Vider(); }
    CTraitementResultats(const CTraitementResultats& autre) { *this = autre; }
    // Everything but the adjoint relative error, which the adjoint code keeps.
    CTraitementResultats& operator=(const CTraitementResultats& autre);
    virtual ~CTraitementResultats() = default;

    // Dose in rad of E MeV in the volume's mass; 0 without a positive mass.
    double DoseRad(double energie) const;
    // Adds the dose of the history just ended times its weight to S1 and S2 and updates the
    // running relative error 100 sqrt(|S2 / S1^2 - 1 / n|) (n histories so far, as one stratum):
    // 100 while fewer than two histories scored, clamped to [0, 100].
    void CumulerDose(int64_t n, double poids = 1.0);
    // Ends the stratum (an energy group, or a single-energy calculation, of one batch) of the n
    // histories scored since the last one: adds its T^2 / n to C and sets the relative error to
    // ErreurStratifiee().
    void FermerStrate(int64_t n);
    // 100 sqrt(S2 - C) / S1 per cent, clamped to [0, 100]; 100 when S1 is not positive.
    double ErreurStratifiee() const;
    // w at x into the spectrum of all secondaries and into that of the creating process.
    void AjouterSpectre(double x, int processus, double poids);
    // Fluences += crossing counts x facteur / bin width; a bin narrower than 1e-15 is set to 0.
    void CumulerFluence(double facteur);
    // Bins of the spectra for the calculation's source. A single-energy source without spectrum
    // is binned as a point source; the source's kind is left as it was. BINS_ENERGIE_NULLE (and
    // no bins) when the source has neither a positive energy nor a usable spectrum.
    Binning InitialiserHistogrammes(CSource& source);
    void RemiseAZeroSpectres();
    // The energy list's bin edges (ascending MeV, at least two): the user-bins flag, the list
    // and the bins of the two histograms on it. False, and no user bins, for fewer than two
    // ascending edges.
    bool DefinirCanauxUtilisateur(const std::vector<double>& bornes);
    // One batch's results b into this run's total: the energy-list fluence of b as one value
    // per bin.
    void AjouterLotUtilisateur(const CTraitementResultats& b);
    void RemiseAZeroGroupe();
    void RemiseAZeroNiveau(bool partieGroupe);
    // Particle, sizes, tallies and sums to zero; the relative errors to 100; most spectra emptied.
    void Vider();

    // The volume's part of a forward results block; nothing without file or particle.
    void EcrireResultatsDirect(CFichAsc& f, const void* reference, bool resultatsCourts,
                               double facteur) const;
    // The volume's part of an adjoint results block, scaled by A / B when B is not 0.
    void EcrireResultatsAdjoint(CFichAsc& f, bool volumique, double facteur) const;

    CConstantes constantes;
    int codeParticule;
    CParticule* particule;  // not owned
    int typeSource;
    double surface;  // mm²
    double volume;   // mm3
    double masse;    // kg

    CHistogrammeContinue hSourceGroupes;       // H1
    CHistogrammeContinue hSourceEnergie;       // H2
    CHistogrammeContinue hEntreePrimaires;     // H3
    CHistogrammeContinue hEntree;              // H4 (adjoint runs: adjoint particles)
    CHistogrammeContinue hSourceCanaux;        // H5
    CHistogrammeContinue hFluence;             // H6
    CHistogrammeContinue hTraverseeElectrons;  // H7
    CHistogrammeContinue hTraverseePhotons;    // H8
    CHistogrammeContinue hFluenceElectrons;    // H9
    CHistogrammeContinue hFluencePhotons;      // H10
    CHistogrammeContinue hAngles;              // H11

    double energieTotaleRun;
    double energieEtapePrimaires, energieEtapeSecondaires;
    double energieHistoirePrimaires, energieHistoireSecondaires;
    double energieSommePrimaires, energieSommeSecondaires;  // single-energy sum
    double energieGroupePrimaires, energieGroupeSecondaires;
    double energieSpectrePrimaires, energieSpectreSecondaires;
    double energieCalculPrimaires, energieCalculSecondaires;
    double energieRunPrimaires, energieRunSecondaires;
    double doseTotaleRun;
    double doseRunPrimaires, doseRunSecondaires;
    double doseCalculPrimaires, doseCalculSecondaires;
    double doseGroupePrimaires, doseGroupeSecondaires;
    double copieEnergieBremsRun, copieDoseBremsRun;
    double energieBremsEtape, energieBremsHistoire, energieBremsSomme, energieBremsGroupe,
        energieBremsSpectre;
    double doseBremsGroupe;
    double energieBremsCalcul, doseBremsCalcul;
    double energieBremsRun, doseBremsRun;

    double erreurRelativeAdjoint;  // %
    double erreurRelative;         // %
    double sommeDoses;             // S1, rad
    double sommeCarres;            // S2, rad²
    double sommeStrates;           // C, rad²
    double debutStrate;            // S1 when the current stratum began, rad
    double erreurRelative2, sommeDoses2, sommeCarres2;

    CHistogrammeContinue hSecondaires;             // H12
    CHistogrammeContinue hSecondairesIonisation;   // H13: processes 310, 340
    CHistogrammeContinue hSecondairesBrems;        // H14: 311
    CHistogrammeContinue hSecondaires330;          // H15
    CHistogrammeContinue hSecondaires331;          // H16
    CHistogrammeContinue hSecondaires332;          // H17
    CHistogrammeContinue hSortieMonde;             // H18: adjoint particles leaving the world
    CHistogrammeContinue hAdjoint19;               // H19
    CHistogrammeContinueErreur hFluenceTransmise;  // H20
    CHistogrammeContinueErreur hAdjoint21;         // H21

    bool canauxUtilisateur;
    CDataSet energiesUtilisateur;
    // On the energy list's bins: the crossings of electrons and photons of the current level
    // (as H7 and H8), and their fluence per MeV (as H9 plus H10). In a run's total the fluence
    // holds one value per batch, which gives each bin its batch error.
    CHistogrammeContinue hTraverseeUtilisateur;
    CHistogrammeContinueErreur hFluenceUtilisateur;
    int64_t facteurA, facteurB;
};
