/*
 * Holds a particle's properties and tells which kind it is. The tests build on one another: the
 * baryon test reads the quantum numbers, the ion test adds family and charge, and the heavy-ion
 * test adds the number that begins sousType. A default record has an unknown family and zero
 * numbers, so it passes none of them.
 */
#include "physics_data/CParticule.h"

#include <utility>

#include "platform/Ressources.h"

CParticule::CParticule() { Initialiser(); }

CParticule::CParticule(std::string nom_, std::string famille_, std::string sousType_, double masse_,
                       double masseKg_, double charge_, double chargeCoulomb_, double spin_,
                       double isospin_, double projectionIsospin_, int parite_, int pariteC_,
                       int nombreLeptonique_, int nombreBaryonique_, int codePDG_,
                       int codeAntiparticule_, bool stable_, double dureeVie_)
    : nom(std::move(nom_)),
      famille(std::move(famille_)),
      sousType(std::move(sousType_)),
      masse(masse_),
      masseKg(masseKg_),
      charge(charge_),
      chargeCoulomb(chargeCoulomb_),
      spin(spin_),
      isospin(isospin_),
      projectionIsospin(projectionIsospin_),
      parite(parite_),
      pariteC(pariteC_),
      nombreLeptonique(nombreLeptonique_),
      nombreBaryonique(nombreBaryonique_),
      codePDG(codePDG_),
      codeAntiparticule(codeAntiparticule_),
      stable(stable_),
      dureeVie(dureeVie_) {}

void CParticule::Initialiser() {
    nom = "bidon";
    famille = "unknown";
    sousType = "unknown";
    masse = masseKg = 0.0;
    charge = chargeCoulomb = 0.0;
    spin = isospin = projectionIsospin = 0.0;
    parite = pariteC = 0;
    nombreLeptonique = nombreBaryonique = 0;
    codePDG = codeAntiparticule = 0;
    stable = true;
    dureeVie = 0.0;
}

std::string CParticule::GetNomLocalise() const {
    std::string texte;
    // The fallback text is loaded first and stays for a PDG code not listed below; a listed one,
    // such as 2212, then replaces it.
    ChargerTexte(34960, texte);
    unsigned numero = 0;
    switch (codePDG) {
        case 11: numero = 36190; break;
        case 2112: numero = 36191; break;
        case 22: numero = 36192; break;
        case 2212: numero = 36193; break;
        case -11: numero = 36195; break;
        default: break;
    }
    if (numero != 0) ChargerTexte(numero, texte);
    return texte;
}

namespace {
// The baryon number is compared with 0, not tested for being positive, so antibaryons count as
// well.
bool EstUnBaryon(const CParticule& p) { return p.nombreLeptonique == 0 && p.nombreBaryonique != 0; }
}  // namespace

bool CParticule::EstUnHadron() const {
    return EstUnBaryon(*this) || famille == "meson" || EstUnIon();
}

bool CParticule::EstUnIon() const {
    // English and French family names are both accepted, by exact comparison, so case matters.
    const bool noyau = famille == "nucleus" || famille == "noyau" || famille == "ion";
    // Written as !(charge == 0) so that a NaN charge counts as charged.
    return noyau && EstUnBaryon(*this) && !(charge == 0.0);
}

bool CParticule::EstUnIonLourd() const {
    if (!EstUnIon()) return false;
    long z = 0;
    // Reads the leading digits as a number and stops at the first other character: "12C" gives
    // true at its second digit, "1H" stops at 1 and "alpha" at 0, both false. Leaving as soon as z
    // exceeds 1 also keeps a long run of digits from overflowing it.
    for (char c : sousType) {
        if (c < '0' || c > '9') break;
        z = z * 10 + (c - '0');
        if (z > 1) return true;  // already above 1; more digits cannot lower it
    }
    return z > 1;
}
