// Mission fluence sums: the electron spectra of slots 0 and 3 and the proton spectra of slots 1,
// 2 and 4 of a spectrum set, summed on the union of their energies and written to the two sum
// files (settings "Somme fluences : electrons" and "Somme fluences : protons", by default
// "somme_fluences_electrons.dat" and "somme_fluences_protons.dat" in the current folder).
//
// A spectrum contributes its log-log interpolated flux between its first and last energy and
// nothing outside them. The sum of one spectrum is that spectrum. The spectra are those the set
// read, so the fluxes are mission fluences per cm² per MeV.
#pragma once

#include "mc_base/FluxEnergie.h"

#include <string>
#include <vector>

class CSpectresEnergies;

// What a sum did: how many slots were enabled and whether its file was written.
struct BilanSomme {
    int emplacements = 0;
    bool ecrit = false;
};

CSpectreEnergie SommeFluencesElectrons(const CSpectresEnergies& jeu, BilanSomme* bilan = nullptr);
CSpectreEnergie SommeFluencesProtons(const CSpectresEnergies& jeu, BilanSomme* bilan = nullptr);

// The sum of the enabled slots among `emplacements`: a reset spectrum when none is enabled, a
// copy of the slot's spectrum when one is, else the raw table of the summed fluxes.
CSpectreEnergie SommeEmplacements(const CSpectresEnergies& jeu,
                                  const std::vector<int>& emplacements, int* actifs = nullptr);
// Writes a sum file (header, column line, one row per point) through a temporary name; on
// failure shows the text file's message and keeps any previous file.
bool EcrireSommeFluences(const CSpectreEnergie& somme, const std::string& chemin, bool protons);

// Paths of the sum files from the settings, with their defaults.
std::string CheminSommeFluences(bool protons);
