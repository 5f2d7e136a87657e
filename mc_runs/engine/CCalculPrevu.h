// One planned Monte Carlo calculation: what is shot (particle, source and spectrum, number of
// primaries or time allowed), where doses are scored (the single sensitive volume, kind 101, or
// every volume of the table, kind 100), and the lists of the table's volumes that the current
// track, history and calculation touched. A value: every engine works on its own copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mc_runs/sources/CSource.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_base/FluxEnergie.h"

class CFichAsc;
class CParticule;

class CCalculPrevu {
public:
    enum { DOSES_TABLE = 100, DOSE_VOLUME = 101 };

    CCalculPrevu();
    // Resets, then copies as the assignment does.
    CCalculPrevu(const CCalculPrevu& autre);
    // Resets, then copies every setting, the volumes and their scores; the three index lists
    // are not copied (a copy starts with them empty).
    CCalculPrevu& operator=(const CCalculPrevu& autre);
    virtual ~CCalculPrevu() = default;

    // Empty name, kind 101, no primaries, no particle, source, spectrum and single volume
    // reset, table emptied, adjoint response mode 1. The index lists are left as they are.
    void RemiseAZero();

    // Records that the step scored volume i of the table: appended once to each list.
    // False (nothing recorded) for an index outside the table.
    bool MarquerVolume(int i) {
        // Successive steps mostly score the volume scored last: the lists' ends answer.
        if (volumesSensibles.IndiceValide(i) && !volumesTrace.empty() && volumesTrace.back() == i &&
            !volumesHistoire.empty() && volumesHistoire.back() == i && !volumesCalcul.empty() &&
            volumesCalcul.back() == i)
            return true;
        return AjouterVolume(i);
    }
    // Adds the history dose of every volume the history touched, times the history's weight,
    // to its sums, once each (n histories done so far).
    void CumulerDoses(int64_t n, double poids = 1.0);
    // Ends the stratum of n histories of every volume (CTraitementResultats::FermerStrate).
    void FermerStrates(int64_t n);
    // Whether every index list refers to volumes of the table (a copy is checked before a run).
    bool IndicesValides() const;

    void EcrireDescription(CFichAsc& f) const;
    void EcrireTitre(CFichAsc& f) const;

    std::string nom;
    int type;
    int64_t nombrePrimaires;
    int codeParticule;
    CParticule* particule;  // not owned
    CSource source;
    CSpectreEnergie spectre;
    unsigned char emissionIsotrope;
    int modeReponseAdjointe;
    CTableDeVolumesSensibles volumesSensibles;
    std::vector<int32_t> volumesTrace;
    std::vector<int32_t> volumesHistoire;
    std::vector<int32_t> volumesCalcul;
    CVolumeSensible volumeSensible;
    double dureeAllouee;  // s
    // Rays of the adjoint starts that hit the volume, and all rays drawn for them (a start
    // whose material cannot be found counts as an attempt).
    int64_t touchesAdjointes;
    int64_t tentativesAdjointes;

private:
    // MarquerVolume past the lists' ends.
    bool AjouterVolume(int i);
};
