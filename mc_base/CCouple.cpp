/*
 * Resets, measures and prints one transport step; longueur is a stored result, so moving p1 or p2
 * leaves it unchanged until CalculerLongueur runs again.
 */
#include "mc_base/CCouple.h"

#include "platform/Texte.h"
#include "model/CMateriau.h"

CCouple::CCouple() { Initialiser(); }

void CCouple::Initialiser() {
    longueur = -1.0;
    longueurParcours = 0;
    energiePerdue = 0;
    energieApres = 0;
    materiau = nullptr;
    fin = 0;
    processus = -1;
}

double CCouple::CalculerLongueur() {
    longueur = p2.Difference(p1).Norme();
    return longueur;
}

std::string CCouple::Decrire() {
    // Refreshes longueur first, so printing a step overwrites the -1 of a reset one.
    CalculerLongueur();
    const std::string nom = materiau ? materiau->nom : std::string("-");
    return Format(
        "P1(%10.5f, %10.5f, %10.5f) - %15s - P2(%10.5f, %10.5f, %10.5f) : d = %12.5e mm : dE = %12.5e MeV",
        p1.x, p1.y, p1.z, nom.c_str(), p2.x, p2.y, p2.z, longueur, energiePerdue);
}
