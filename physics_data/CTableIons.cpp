/*
 * Derives one bare-nucleus particle from each usable isotope of the element table, which must be
 * set and filled beforehand. Remplir combines the static helpers for name, code, mass and mean
 * life, then looks up helium 4 through GetIon and keeps a copy of it.
 */
#include "physics_data/CTableIons.h"

#include <cmath>

#include "foundation/CConstantes.h"
#include "physics_data/CTableElements.h"

bool CTableIons::Remplir() {
    noyaux.clear();
    alpha.Initialiser();
    if (tableElements == nullptr) return false;

    const CConstantes k;
    for (int Z = 1; Z <= tableElements->nombreElements; ++Z) {
        const CElement* element = tableElements->GetElement(Z);
        if (element == nullptr || static_cast<int>(element->numeroAtomique) != Z) continue;
        const std::string sousType = std::to_string(Z);
        for (const CIsotope& isotope : element->isotopes) {
            const int A = isotope.nombreMasse;
            const int code = GetCodeIon(Z, A);
            // A = 0 passes the range check of GetCodeIon, so it is refused separately.
            if (code == 0 || A < 1) continue;
            // A half-life of 0 (no value) counts as unstable, so such a nucleus gets the star.
            const bool stable = isotope.demiVie < 0.0;
            const double masse = MasseNoyau(isotope.masseIsotopique, Z);
            noyaux.emplace_back(GetNomIon(A, element->symbole, stable), "nucleus", sousType, masse,
                                masse / k.uniteMasseAtomiqueMeV * k.uniteMasseAtomiqueKg,
                                static_cast<double>(Z), Z * k.chargeElementaire, 0.0, 0.0, 0.0, 1,
                                0, 0, A, code, -code, stable, VieMoyenne(isotope.demiVie));
        }
    }
    if (const CParticule* a = GetIon(CODE_ALPHA)) alpha = *a;
    return true;
}

// Linear search; the pointer leads into noyaux and is invalid once Remplir rebuilds it.
const CParticule* CTableIons::GetIon(int codePDG) const {
    for (const CParticule& noyau : noyaux)
        if (noyau.codePDG == codePDG) return &noyau;
    return nullptr;
}

std::string CTableIons::GetNomIon(int A, const std::string& symbole, bool stable) {
    std::string nom = std::to_string(A) + symbole;
    if (!stable) nom += '*';
    return nom;
}

int CTableIons::GetCodeIon(int Z, int A) {
    // Three digits each for Z and A keep the fields apart, and the largest code, 1009999990, fits
    // a 32-bit int.
    if (Z < 0 || Z > 999 || A < 0 || A > 999) return 0;
    return 1000000000 + 10000 * Z + 10 * A;
}

double CTableIons::MasseNoyau(double masseAtomique, int Z) {
    // Written as a negation so that a NaN mass also gives 0.
    if (!(masseAtomique > 0.0)) return 0.0;
    static const CConstantes k;
    const double z = Z;
    // The fit is in eV, hence the 1e-6 to MeV; helium gives about 75.7 eV.
    const double liaisonElectrons =
        (14.4381 * std::pow(z, 2.39) + 1.55468e-6 * std::pow(z, 5.35)) * 1e-6;
    return masseAtomique * k.uniteMasseAtomiqueMeV - z * k.masseElectronMeV + liaisonElectrons;
}

double CTableIons::VieMoyenne(double demiVie) {
    // Tested before dividing, so that the stable mark stays exactly -1; 5700 years would give
    // about 8223 years.
    if (demiVie < 0.0) return -1.0;
    return demiVie / std::log(2.0);
}
