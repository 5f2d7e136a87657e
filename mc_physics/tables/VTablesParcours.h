// Range, inverse-range and stopping-power look-ups of an energy-loss process, as the multiple-scattering model
// reads them (material index in the run's material list; energies MeV, ranges mm).
#pragma once

class VTablesParcours {
public:
    virtual ~VTablesParcours() = default;
    // Range at kinetic energy T.
    virtual double GetParcours(double T, int indiceMateriau) const = 0;
    // Kinetic energy whose range is r (0 for r <= 0).
    virtual double GetEnergieDuParcours(double r, int indiceMateriau) const = 0;
    // Stopping power at T (MeV/mm); 0 where the source has none.
    virtual double GetPouvoirArret(double, int) const { return 0.0; }
    // Energy lost between the ranges haut and bas < haut: both energies from the inverse table,
    // so that its interpolation error at either range (up to 1.3e-3 of the energy below 1 MeV,
    // the whole of a loss of 1 % of it) cancels. The lower range is read first: the scattering's
    // conversion of a forward step has just asked it.
    double EnergieEntreParcours(double bas, double haut, int indiceMateriau) const {
        const double e = GetEnergieDuParcours(bas, indiceMateriau);
        return GetEnergieDuParcours(haut, indiceMateriau) - e;
    }
};
