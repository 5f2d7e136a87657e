// Bare nuclei as particles: one record of family "nucleus" per isotope entry of the element
// table, under its PDG nuclear code 100ZZZAAA0, and a copy of the helium-4 nucleus (alpha).
//
// A nucleus's rest energy is its atom's less the electrons' (Lunney, Pearson & Thibault, Rev.
// Mod. Phys. 75 (2003) 1021):
//   M_nuc c2 = M_atom c2 - Z me c2 + B_e(Z),   B_e(Z) = 14.4381 Z^2.39 + 1.55468e-6 Z^5.35 eV,
// B_e being the total binding energy of the atom's electrons.
#pragma once

#include <string>
#include <vector>

#include "physics_data/CParticule.h"

class CTableElements;

class CTableIons {
public:
    static constexpr int CODE_ALPHA = 1000020040;

    // Alpha the default particle, no element table, no nucleus.
    CTableIons() = default;
    CTableIons(const CTableIons&) = default;
    CTableIons& operator=(const CTableIons&) = default;
    virtual ~CTableIons() = default;

    // Rebuilds the nuclei from the element table, by ascending Z and, within an element, in the
    // order of its isotope list, and copies the nucleus of code CODE_ALPHA into alpha (alpha stays
    // the default particle when the table has none). False, table emptied, without element table.
    bool Remplir();

    // The nucleus of that PDG code, or null.
    const CParticule* GetIon(int codePDG) const;

    // A in decimal, then the symbol, then "*" when not stable: "12C", "14C*".
    static std::string GetNomIon(int A, const std::string& symbole, bool stable);
    // 1000000000 + 10000 Z + 10 A (1000020040 for helium 4); 0 unless 0 <= Z, A <= 999.
    static int GetCodeIon(int Z, int A);
    // Rest energy (MeV) of the nucleus of an atom of mass masseAtomique (u) and atomic number Z;
    // 0 when the mass is not positive.
    static double MasseNoyau(double masseAtomique, int Z);
    // Mean life (s) from a half-life (s): T1/2 / ln 2; a negative half-life (stable) gives -1, 0 gives 0.
    static double VieMoyenne(double demiVie);

    CParticule alpha;
    CTableElements* tableElements = nullptr;  // not owned; set before Remplir
    std::vector<CParticule> noyaux;
};
