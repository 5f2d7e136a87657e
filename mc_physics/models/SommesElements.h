// Per-volume cross section of a material as the sum over its elements of n_i sigma_i, with the
// running sums kept for the choice of the interacting element (the photon and positron models).
#pragma once

#include <cstddef>

#include "foundation/CDVecteur.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CMateriau.h"

class CElement;

// Sum of n_i sectionAtome(element i) over the elements of m (1/m for sigma in m2); `sommes` gets
// each running sum. 0 without a material.
template <class Section>
double SommerParElement(CMateriau* m, CDVecteur& sommes, Section sectionAtome) {
    sommes.Vider();
    if (!m) return 0.0;
    m->CalculerGrandeurs();
    double somme = 0.0;
    for (int i = 0; i < m->GetNombreElements(); ++i) {
        const CElement* e = m->GetElement(i);
        const double n =
            static_cast<std::size_t>(i) < m->atomesParVolume.size() ? m->atomesParVolume[i] : 0.0;
        if (e) somme += n * sectionAtome(e);
        sommes.Ajouter(somme);
    }
    return somme;
}

// Index of the interacting element: none (-1) without elements, the only one, else the first whose
// running sum reaches u times the total of a fresh evaluation `evaluer()` (which refreshes `sommes`).
template <class Evaluation>
int ChoisirParSommes(CMateriau* m, const CDVecteur& sommes, Evaluation evaluer) {
    if (!m || m->GetNombreElements() == 0) return -1;
    const int n = m->GetNombreElements();
    if (n == 1) return 0;
    const double u = TirageUniforme();
    const double total = evaluer();
    for (int i = 0; i < n; ++i)
        if (sommes.GetValeur(i) >= u * total) return i;
    return n - 1;
}
