#pragma once
// Displacement damage behind the shielding: a sector analysis whose dose-depth curve is a
// displacement curve (two columns: aluminium-equivalent thickness, displacement quantity). The
// quantity is an equivalent number of particles of one kind and energy per cm2; these texts name
// it in the dialog and in the result file.

#include <string>

// Particle codes (110 electrons, 111 neutrons, 112 protons) and energy units (105 eV to 109 TeV).
enum ParticuleDeplacement : int {
    DEPLACEMENT_ELECTRONS = 110,
    DEPLACEMENT_NEUTRONS = 111,
    DEPLACEMENT_PROTONS = 112
};

// The label of the dialog: ",  <flux text> ( # 1.00 MeV Electron / cm2 ) ]" for a positive
// energy, ",    Flux ( # Electron / cm2 )    ]" otherwise.
std::string LibelleUniteDeplacement(int particule, int uniteEnergie, double energie);
// The header of the result's unit line: "# electrons of <energy as typed> Mev" (" de " in French).
std::string EnTeteDeplacement(int particule, const std::string& energieTapee, int uniteEnergie,
                              bool francais);

// The three result paths of a model in <dossier>/ray: <nom>_displacement.dat and its own sector
// files <nom>_displacement_sector.dat and _displacement_sectorMM.dat (the sector analysis's files
// are left alone). Creates the folder; false when it cannot.
struct CheminsDeplacement {
    std::string resultat, secteur, secteurMM;
};
bool PreparerCheminsDeplacement(const std::string& dossierModele, const std::string& nomModele,
                                CheminsDeplacement& chemins);
