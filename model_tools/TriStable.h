// Stable insertion sort of the material lists: for each item i its key is taken once, then every
// earlier item k that the key should precede is exchanged with it, in order from k = 0. Items of
// equal keys keep their relative order. Text keys compare upper-cased (ordinal), numbers as
// doubles.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Sorts `items` by cle(item) in the direction.
template <class T, class FonctionCle>
void TrierInsertion(std::vector<T>& items, FonctionCle cle, bool croissant) {
    for (size_t i = 0; i < items.size(); ++i) {
        const auto ki = cle(items[i]);
        for (size_t k = 0; k < i; ++k) {
            const auto kk = cle(items[k]);
            if ((croissant && ki < kk) || (!croissant && ki > kk)) std::swap(items[i], items[k]);
        }
    }
}

// Sort state of a list header: the column and the direction.
struct EtatTri {
    int colonne = 0;
    bool croissant = true;
    // Another column starts ascending, the same column inverts; a negative column is ignored
    // (false).
    bool Cliquer(int c) {
        if (c < 0) return false;
        croissant = c != colonne ? true : !croissant;
        colonne = c;
        return true;
    }
};
