/*
 * Keeps a set of spectrum slots, each with a file name, format and unit codes, an enabled flag and
 * a loaded flag, and fills their spectra from text files. Reading a slot hands its codes, particle
 * and time or event factor to its spectrum, which scales the fluxes while it reads. Codes, flags
 * and factors must therefore be set before a read, and a later change shows only after another
 * one. The archive holds the settings of the last slots and the mission length, not the tables.
 */
#include "mc_base/JeuFluxEnergie.h"

#include "foundation/Unites.h"
#include "mc_base/ArchiveMC.h"
#include "platform/Archive.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

#include <cstdint>

namespace {

// Mission years to seconds: the Julian year.
constexpr double kSecondesParAnnee = 365.25 * jour;

struct Emplacement {
    int particule;
    unsigned messageEchec;  // string shown when the enabled slot could not be read
};

// Indexed by slot number, so the rows must stay in the order of the slot constants.
constexpr Emplacement kEmplacements[CSpectresEnergies::NOMBRE_EMPLACEMENTS] = {
    {11, 34134},    // electrons 1
    {2212, 34132},  // protons 1
    {2212, 34133},  // protons per event
    {11, 34135},    // electrons 2
    {2212, 34136},  // protons 2
    {11, 34135},    // electrons of the forward run
    {22, 34137},    // photons of the forward run
    {2212, 34136},  // protons of the forward run
};

constexpr int kPremierStocke = CSpectresEnergies::ELECTRONS_MC;

}  // namespace

CSpectresEnergies::CSpectresEnergies() { Initialiser(); }

CSpectresEnergies::~CSpectresEnergies() = default;

void CSpectresEnergies::Initialiser() {
    actif.fill(false);
    charge.fill(false);
    nomFichier.fill(std::string());
    codes.fill(CodesFichier{});
    dureeMission = 1.0;
    facteurEvenement = 1.0;
}

// A format of zero or less marks a slot as unset, and its two unit codes are then replaced as
// well, whatever they held.
void CSpectresEnergies::CompleterFormats() {
    for (CodesFichier& c : codes) {
        if (c.format <= 0) {
            c.format = CSpectreEnergie::FORMAT_DEUX_COLONNES;
            c.uniteEnergie = CSpectreEnergie::UNITE_MEV;
            c.uniteFlux = CSpectreEnergie::UNITE_FLUX_CM2_MEV;
        }
    }
}

int CSpectresEnergies::ParticuleEmplacement(int emplacement) {
    return kEmplacements[emplacement].particule;
}

// A mission of 2 years gives 2 * 365.25 = 730.5 days in seconds; the per-event slot ignores the
// mission length.
double CSpectresEnergies::FacteurEmplacement(int emplacement) const {
    return emplacement == PROTONS_EVENEMENT ? facteurEvenement : dureeMission * kSecondesParAnnee;
}

bool CSpectresEnergies::LireEmplacement(int emplacement) {
    // A disabled slot keeps its former table, so test charge before using the spectrum.
    if (!actif[emplacement]) {
        charge[emplacement] = false;
        return false;
    }
    CSpectreEnergie& s = spectre[emplacement];
    s.SetFormatFichier(codes[emplacement].format);
    s.SetUniteEnergie(codes[emplacement].uniteEnergie);
    s.SetUniteFlux(codes[emplacement].uniteFlux);
    s.SetParticule(ParticuleEmplacement(emplacement));
    s.SetFacteurEchelle(FacteurEmplacement(emplacement));
    charge[emplacement] = s.LireFichier(nomFichier[emplacement]);
    return charge[emplacement];
}

bool CSpectresEnergies::LireElectrons1() { return LireEmplacement(ELECTRONS_1); }
bool CSpectresEnergies::LireProtons1() { return LireEmplacement(PROTONS_1); }
bool CSpectresEnergies::LireElectrons2() { return LireEmplacement(ELECTRONS_2); }
bool CSpectresEnergies::LireProtons2() { return LireEmplacement(PROTONS_2); }
bool CSpectresEnergies::LireElectronsMC() { return LireEmplacement(ELECTRONS_MC); }
bool CSpectresEnergies::LirePhotonsMC() { return LireEmplacement(PHOTONS_MC); }
bool CSpectresEnergies::LireProtonsMC() { return LireEmplacement(PROTONS_MC); }

bool CSpectresEnergies::LireTout() {
    // Every slot is read before the first message box opens. A false result alone does not tell a
    // disabled slot from a failed one, hence the test of both flags.
    for (int i = 0; i < NOMBRE_EMPLACEMENTS; ++i) LireEmplacement(i);
    for (int i = 0; i < NOMBRE_EMPLACEMENTS; ++i)
        if (actif[i] && !charge[i]) BoiteMessage(Texte(kEmplacements[i].messageEchec), MB_OK);
    // Slots outside this range don't count: if only a forward-run spectrum loads, the result is
    // false.
    for (int i = ELECTRONS_1; i <= PROTONS_2; ++i)
        if (charge[i]) return true;
    return false;
}

void CSpectresEnergies::Stocker(CArchive& ar, int version) {
    if (ar.IsStoring()) {
        for (int i = kPremierStocke; i < NOMBRE_EMPLACEMENTS; ++i) {
            ar << nomFichier[i];
            ar << static_cast<int32_t>(codes[i].format)
               << static_cast<int32_t>(codes[i].uniteEnergie)
               << static_cast<int32_t>(codes[i].uniteFlux);
            ar << actif[i];
        }
        ar << ReelSimplePrecision(dureeMission);
        return;
    }
    // An older archive has no such block: nothing is read and the current settings stay.
    if (version < VERSION_BLOC_MONTE_CARLO) return;
    // Read into locals first, so that a short record changes nothing.
    std::array<std::string, NOMBRE_EMPLACEMENTS> noms;
    std::array<int32_t, NOMBRE_EMPLACEMENTS * 3> valeurs{};
    std::array<bool, NOMBRE_EMPLACEMENTS> actifs{};
    for (int i = kPremierStocke; i < NOMBRE_EMPLACEMENTS; ++i) {
        ar >> noms[i];
        ar >> valeurs[3 * i] >> valeurs[3 * i + 1] >> valeurs[3 * i + 2];
        ar >> actifs[i];
    }
    // Must be a float to match the single-precision value written; 0.1 comes back as about
    // 0.1000000015.
    float duree = 0.0f;
    ar >> duree;
    for (int i = kPremierStocke; i < NOMBRE_EMPLACEMENTS; ++i) {
        nomFichier[i] = noms[i];
        codes[i] = CodesFichier{valeurs[3 * i], valeurs[3 * i + 1], valeurs[3 * i + 2]};
        actif[i] = actifs[i];
    }
    dureeMission = duree;
}
