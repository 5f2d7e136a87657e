/*
 * Computes, from a composition by element, a state and an electron density, the mean excitation
 * energy, shell corrections, density-effect parameters and fluctuation model. The owner fills the
 * inputs and calls Calculer, whose three steps run in a fixed order because the later ones use the
 * excitation energy found by the first. CorrectionDensite then evaluates the density-effect curve
 * from the stored parameters. electronsParVolume must be above zero, since the steps divide by it.
 */
#include "model/CParametresIonisationMateriau.h"

#include <cmath>

#include "foundation/Unites.h"
#include "model/CDonneesEffetDensite.h"

namespace {
const double deuxLn10 = 2.0 * std::log(10.0);
}

CParametresIonisationMateriau::CParametresIonisationMateriau() { Vider(); }

// The source is ignored: nbElements is 0 in the copy, so Calculer does nothing on it until the
// inputs are filled again.
CParametresIonisationMateriau::CParametresIonisationMateriau(const CParametresIonisationMateriau&) {
    Vider();
}

CParametresIonisationMateriau& CParametresIonisationMateriau::operator=(
    const CParametresIonisationMateriau&) {
    Vider();
    return *this;
}

void CParametresIonisationMateriau::Vider() {
    nomMateriau.clear();
    nbElements = 0;
    std::vector<CElement>().swap(elements);
    std::vector<double>().swap(fractionsMassiques);
    std::vector<double>().swap(atomesParVolume);
    totalAtomesParVolume = 0;
    electronsParVolume = 0;
    etat = 100;
    densite = pression = temperature = 0;
    energieExcitationMoyenne = logEnergieExcitationMoyenne = 0;
    correctionsCouches[0] = correctionsCouches[1] = correctionsCouches[2] = 0;
    taul = 0;
    cDensite = mDensite = aDensite = x0Densite = x1Densite = delta0Densite = 0;
    f1Fluct = f2Fluct = 0;
    energie1Fluct = logEnergie1Fluct = energie2Fluct = logEnergie2Fluct = energie0Fluct = 0;
    tauxIonisationExcitation = 0;
}

void CParametresIonisationMateriau::Calculer() {
    // The three steps index elements, atoms per volume and fractions by the element count.
    if (nbElements <= 0 || static_cast<int>(elements.size()) < nbElements ||
        static_cast<int>(atomesParVolume.size()) < nbElements ||
        static_cast<int>(fractionsMassiques.size()) < nbElements)
        return;
    CalculerParametresMoyens();
    CalculerEffetDensite();
    CalculerModeleFluctuations();
}

void CParametresIonisationMateriau::CalculerParametresMoyens() {
    taul = elements[0].parametresIonisation.taul;
    double somme = 0;
    for (int i = 0; i < nbElements; ++i) {
        CElement& e = elements[i];
        e.CalculerGrandeursDerivees();
        somme += atomesParVolume[i] * e.numeroAtomique *
                 std::log(e.parametresIonisation.energieExcitationMoyenne);
    }
    logEnergieExcitationMoyenne = somme / electronsParVolume;
    // A compound of the density-effect table takes the mean excitation energy of its fit (water
    // 75 eV, not the 69 eV of additivity over gas-phase element values); additivity stays for
    // the others.
    if (nbElements > 1) {
        std::vector<int> listeZ;
        for (int i = 0; i < nbElements; ++i)
            listeZ.push_back(static_cast<int>(elements[i].numeroAtomique));
        const int ligne = donneesEffetDensite.GetIndexCompose(nomMateriau, listeZ,
                                                              fractionsMassiques, densite, etat);
        if (ligne >= 0)
            logEnergieExcitationMoyenne = std::log(donneesEffetDensite.energiesExcitation[ligne]);
    }
    energieExcitationMoyenne = std::exp(logEnergieExcitationMoyenne);
    for (int j = 0; j < 3; ++j) {
        double s = 0;
        for (int i = 0; i < nbElements; ++i)
            s += atomesParVolume[i] * elements[i].parametresIonisation.correctionCouches[j];
        correctionsCouches[j] = 2.0 / electronsParVolume * s;
    }
}

void CParametresIonisationMateriau::CalculerEffetDensite() {
    int idx = -1;
    // z stays 0 for a compound, so the hydrogen and helium cases below apply only to one-element
    // materials.
    const int z = nbElements == 1 ? static_cast<int>(elements[0].numeroAtomique) : 0;
#pragma omp critical
    {
        // Unnamed critical sections share one lock, so this lookup and the row read below exclude
        // each other; nesting them would deadlock.
        if (nbElements == 1) idx = donneesEffetDensite.GetIndexElement(z, etat);
    }
    if (idx >= 0) {
#pragma omp critical
        {
            const double* ligne = donneesEffetDensite.valeurs[idx];
            cDensite = ligne[2];
            x0Densite = ligne[3];
            x1Densite = ligne[4];
            aDensite = ligne[5];
            mDensite = ligne[6];
            delta0Densite = ligne[7];
        }
    } else {
        const double hbarc = constantes.hbarC / megaElectronVolt;  // MeV m
        // MeV2 m2 times m times 1/m3 gives MeV2, so Ep is in MeV like I. Liquid water, with I = 75
        // eV and Ep near 21.5 eV, gives C = 3.50.
        const double ep = std::sqrt(4.0 * constantes.pi * hbarc * hbarc *
                                    constantes.rayonClassiqueElectron * electronsParVolume);
        cDensite = 1.0 + 2.0 * std::log(energieExcitationMoyenne / ep);
        const double c = cDensite;
        if (etat == 101 || etat == 102) {
            static const double climi[2] = {3.681, 5.215};
            static const double x0val[2] = {1.0, 1.5};
            static const double x1val[2] = {2.0, 3.0};
            // 1e-4 MeV is 100 eV. Each limit on C is where 0.326 C - x0val comes down to 0.2
            // (0.326 x 3.681 - 1 = 0.200), so X0 has no jump. Water, with C = 3.50, takes X0 = 0.2
            // and X1 = 2.
            const int icase = energieExcitationMoyenne < 1e-4 ? 0 : 1;
            x0Densite = c < climi[icase] ? 0.2 : 0.326 * c - x0val[icase];
            x1Densite = x1val[icase];
            mDensite = 3.0;
            if (z == 1) {
                x0Densite = 0.425;
                x1Densite = 2.0;
                mDensite = 5.949;
            }
        } else if (etat == 103) {
            mDensite = 3.0;
            x1Densite = 4.0;
            // The pieces join: X0 reaches 1.9 at C = 11.5 and 2.0 at 12.25, then X1 climbs from 4
            // to 5 until 13.804, where 0.326 C - 2.5 is 2.0 again.
            if (c < 10.0) {
                x0Densite = 1.6;
            } else if (c < 11.5) {
                x0Densite = 1.6 + 0.2 * (c - 10.0);
            } else if (c < 12.25) {
                x0Densite = 1.9 + (c - 11.5) / 7.5;
            } else if (c < 13.804) {
                x0Densite = 2.0;
                x1Densite = 4.0 + (c - 12.25) / 1.554;
            } else {
                x0Densite = 0.326 * c - 2.5;
                x1Densite = 5.0;
            }
            if (z == 1) {
                x0Densite = 1.837;
                x1Densite = 3.0;
                mDensite = 4.754;
            } else if (z == 2) {
                x0Densite = 2.191;
                x1Densite = 3.0;
                mDensite = 3.297;
            }
        }
        delta0Densite = 0;
    }
    if (etat == 103 && pression > 0 && temperature > 0) {
        // Density over the density of the same gas at 273.15 K and 101325 Pa.
        const double parCorr = std::log(pression * 273.15 / (101325.0 * temperature));
        // Twice the reference density gives parCorr = 0.693: C falls by 0.693, X0 and X1 by
        // 0.1505. The width X1 - X0 and 2 ln10 X0 - C do not change, so the curve is only shifted
        // along x.
        cDensite -= parCorr;
        x0Densite -= parCorr / deuxLn10;
        x1Densite -= parCorr / deuxLn10;
    }
    // a is solved so that delta is 0 at X0, where the zero branch of CorrectionDensite ends. It
    // replaces the table's value too when delta0 is 0; a row with a non-zero delta0 keeps its own.
    if (delta0Densite == 0.0 && x1Densite != x0Densite)
        aDensite = deuxLn10 * (cDensite / deuxLn10 - x0Densite) /
                   std::pow(x1Densite - x0Densite, mDensite);
}

void CParametresIonisationMateriau::CalculerModeleFluctuations() {
    double zeff = 0;
    for (int i = 0; i < nbElements; ++i) zeff += fractionsMassiques[i] * elements[i].numeroAtomique;
    f2Fluct = zeff > 2.0 ? 2.0 / zeff : 0.0;
    f1Fluct = 1.0 - f2Fluct;
    energie2Fluct = 10.0 * zeff * zeff * electronVolt / megaElectronVolt;
    logEnergie2Fluct = std::log(energie2Fluct);
    // Solves f1 ln E1 + f2 ln E2 = ln I, so the two levels keep the mean excitation energy. With
    // zeff of 2 or less, f2 is 0 and E1 equals I.
    logEnergie1Fluct = (logEnergieExcitationMoyenne - f2Fluct * logEnergie2Fluct) / f1Fluct;
    energie1Fluct = std::exp(logEnergie1Fluct);
    energie0Fluct = 10.0 * electronVolt / megaElectronVolt;
    tauxIonisationExcitation = 0.4;
}

// The outer ranges are tested first so that the power gets a positive base X1 - x. At x = X1 that
// term vanishes and the last two formulas agree.
double CParametresIonisationMateriau::CorrectionDensite(double x) const {
    if (x < x0Densite) {
        if (delta0Densite > 0) return delta0Densite * std::pow(10.0, 2.0 * (x - x0Densite));
        return 0.0;
    }
    if (x >= x1Densite) return deuxLn10 * x - cDensite;
    return deuxLn10 * x - cDensite + aDensite * std::pow(x1Densite - x, mDensite);
}
