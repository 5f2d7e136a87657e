/*
 * Fills, copies and empties an element's record and computes the quantities derived from it.
 * Assignment and Copier both empty the target, then share CopierChamps; they differ in how the
 * ionisation constants are obtained. The derived quantities are computed in a fixed order, since
 * the Tsai factor reads the Coulomb factor. The flag grandeursCalculees travels with a copy and
 * blocks a second computation, so changing Z, density or molar mass afterwards does not refresh
 * them.
 */
#include "physics_data/CElement.h"

#include <cmath>

#include "foundation/CConstantes.h"

CElement::CElement() { Initialiser(); }

CElement::CElement(const CElement& source) {
    Initialiser();
    Copier(source);
}

void CElement::Initialiser() {
    nom.clear();
    nomFrancais.clear();
    symbole.clear();
    nombreMasseReference = 0;
    numeroAtomique = 0;
    masseMolaire = 0;
    configuration = " ";
    // Swapping with a temporary releases the storage, which clear() is not bound to do.
    std::vector<CIsotope>().swap(isotopes);
    energieMasse = 0;
    densite = 0;
    energieIonisation = 0;
    energieExcitationMoyenne = 0;
    gcrC = gcrDeltaC = gcrGamma = gcrAlpha = 0;
    atomesParVolume = electronsParVolume = facteurCoulomb = facteurRadTsai = 0;
    grandeursCalculees = false;
    energieSeuilDeplacement = 25.0;
}

// Leaves out the displacement threshold and the ionisation constants, which both callers set
// themselves. A field added to the class must be added here too, or a copy keeps the value given
// by Initialiser.
void CElement::CopierChamps(const CElement& source) {
    nom = source.nom;
    nomFrancais = source.nomFrancais;
    symbole = source.symbole;
    numeroAtomique = source.numeroAtomique;
    masseMolaire = source.masseMolaire;
    nombreMasseReference = source.nombreMasseReference;
    configuration = source.configuration;
    isotopes = source.isotopes;
    energieMasse = source.energieMasse;
    densite = source.densite;
    energieIonisation = source.energieIonisation;
    energieExcitationMoyenne = source.energieExcitationMoyenne;
    gcrC = source.gcrC;
    gcrDeltaC = source.gcrDeltaC;
    gcrGamma = source.gcrGamma;
    gcrAlpha = source.gcrAlpha;
    grandeursCalculees = source.grandeursCalculees;
    atomesParVolume = source.atomesParVolume;
    electronsParVolume = source.electronsParVolume;
    facteurCoulomb = source.facteurCoulomb;
    facteurRadTsai = source.facteurRadTsai;
}

CElement& CElement::operator=(const CElement& source) {
    // Without this test, Initialiser would erase the source before it is read.
    if (this == &source) return *this;
    Initialiser();
    if (source.numeroAtomique <= 0) return *this;
    CopierChamps(source);
    parametresIonisation.Calculer(numeroAtomique);
    energieSeuilDeplacement = source.energieSeuilDeplacement;
    return *this;
}

void CElement::Copier(const CElement& source) {
    if (this == &source) return;
    Initialiser();
    if (source.numeroAtomique <= 0) return;
    CopierChamps(source);
    parametresIonisation = source.parametresIonisation;
    energieSeuilDeplacement = source.energieSeuilDeplacement;
}

void CElement::CalculerGrandeursDerivees() {
    if (grandeursCalculees || numeroAtomique <= 0) return;
    const CConstantes c;
    // The factor 1e6 goes from cm3 to m3: iron, at 55.845 g/mol and 7.874 g/cm3, gives about
    // 8.49e28 atoms per m3. A molar mass of 0 gives densities of 0 instead of a division by zero.
    atomesParVolume = masseMolaire > 0 ? c.nombreAvogadro / masseMolaire * densite * 1e6 : 0.0;
    electronsParVolume = atomesParVolume * numeroAtomique;
    CalculerFacteurCoulomb();
    CalculerFacteurRadTsai();
    parametresIonisation.Calculer(numeroAtomique);
    grandeursCalculees = true;
}

void CElement::CalculerFacteurCoulomb() {
    const CConstantes c;
    const double az = numeroAtomique * c.constanteStructureFine;
    // For Z = 82, az is about 0.598 and the factor about 0.332.
    const double a2 = az * az;
    const double a4 = a2 * a2;
    facteurCoulomb = (0.20206 + 0.0083 * a4 + 1.0 / (1.0 + a2)) * a2 - (0.0369 + 0.002 * a4) * a4;
}

void CElement::CalculerFacteurRadTsai() {
    static const double Lrad_light[] = {5.31, 4.79, 4.74, 4.71};
    static const double Lprad_light[] = {6.144, 5.621, 5.805, 5.924};
    const CConstantes c;
    const double Z = numeroAtomique;
    // Z is rounded to the nearest integer, then shifted to a table index: Z = 4 gives 3, the last
    // tabulated entry, and Z = 5 gives 4, which goes to the logarithmic formulas.
    const int i = static_cast<int>(std::trunc(Z + 0.5)) - 1;
    double Lrad, Lprad;
    if (i >= 0 && i <= 3) {
        Lrad = Lrad_light[i];
        Lprad = Lprad_light[i];
    } else {
        // For Z = 5 these give about 4.68 and 6.01. The logarithm needs Z > 0, which
        // CalculerGrandeursDerivees ensures before calling.
        Lrad = std::log(184.15) - std::log(Z) / 3.0;
        Lprad = std::log(1194.0) - 2.0 * std::log(Z) / 3.0;
    }
    facteurRadTsai = 4.0 * c.alphaRe2 * Z * (Z * (Lrad - facteurCoulomb) + Lprad);
}
