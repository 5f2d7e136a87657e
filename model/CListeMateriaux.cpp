/*
 * Holds materials by value and keeps their derived quantities valid across copies. Ajouter,
 * Supprimer and assignment change the vector and then call CalculerTous, because copying a
 * CMateriau drops what was computed. Pointers from GetMateriau point into the vector, so an
 * addition or removal can invalidate them.
 */
#include "model/CListeMateriaux.h"

#include <algorithm>

CListeMateriaux::CListeMateriaux(const CListeMateriaux& l) { *this = l; }

CListeMateriaux& CListeMateriaux::operator=(const CListeMateriaux& l) {
    if (this == &l) return *this;
    // Vider also resets tableElements, so it must run before the table is taken from l.
    Vider();
    tableElements = l.tableElements;
    materiaux.reserve(l.materiaux.size());
    for (const CMateriau& m : l.materiaux) materiaux.push_back(m);
    CalculerTous();
    return *this;
}

void CListeMateriaux::CalculerTous() {
    // A material's copy drops its derived quantities: the copies made by this list (its own
    // copies, the storage's growth, a removal) are linked and computed again.
    if (!tableElements) return;
    for (CMateriau& m : materiaux) {
        if (m.grandeursCalculees) continue;
        m.tableElements = tableElements;
        m.LierElements();
        m.CalculerGrandeurs();
    }
}

bool CListeMateriaux::Ajouter(CMateriau m) {
    if (Rechercher(&m) >= 0) return false;
    // With numbers 0, 4 and 7 listed, adding another 4 stores it as 8.
    if (RechercherNumero(m.numero) >= 0) m.numero = NouveauNumero();
    m.tableElements = tableElements;
    materiaux.push_back(m);
    CalculerTous();
    return true;
}

bool CListeMateriaux::Supprimer(int index) {
    if (index < 0 || index >= GetTaille()) return false;
    // Erasing shifts the later materials down by assignment, which clears their computed state;
    // those before index keep theirs.
    materiaux.erase(materiaux.begin() + index);
    CalculerTous();
    return true;
}

void CListeMateriaux::Vider() {
    // Swapping with an empty vector releases the storage, which clear() would keep.
    std::vector<CMateriau>().swap(materiaux);
    tableElements = nullptr;
}

CMateriau* CListeMateriaux::GetMateriau(int index) {
    if (index < 0 || index >= GetTaille()) return nullptr;
    return &materiaux[index];
}

CMateriau* CListeMateriaux::GetMateriauOuPremier(int index) {
    if (materiaux.empty()) return nullptr;
    if (index < 0 || index >= GetTaille()) index = 0;
    return &materiaux[index];
}

int CListeMateriaux::RechercherNumero(int numero) const {
    for (int i = 0; i < GetTaille(); ++i)
        if (materiaux[i].numero == numero) return i;
    return -1;
}

int CListeMateriaux::Rechercher(const CMateriau* m) const {
    for (int i = 0; i < GetTaille(); ++i)
        if (materiaux[i].EstEgal(m)) return i;
    return -1;
}

int CListeMateriaux::IndiceDe(const CMateriau* m) const {
    if (!m) return -1;
    // The address decides first; a copy held elsewhere is found by its number.
    for (int i = 0; i < GetTaille(); ++i)
        if (&materiaux[i] == m) return i;
    return RechercherNumero(m->numero);
}

int CListeMateriaux::GetNumeroMax() const {
    int n = -1;
    for (const CMateriau& m : materiaux) n = std::max(n, m.numero);
    return n;
}
