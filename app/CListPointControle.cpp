#include "app/CListPointControle.h"

#include <algorithm>

void CListPointControle::Vider()
{
    for (auto& l : listes)
        l.clear();
    for (auto& s : selections)
        s.clear();
    pointsReference.fill(CDPoint());
    compteur = 0;
}

void CListPointControle::Deselectionner(int liste)
{
    if (liste == 0)
    {
        for (auto& s : selections)
            s.clear();
    }
    else if (liste >= 1 && liste <= NOMBRE_LISTES)
        selections[static_cast<size_t>(liste - 1)].clear();
}

void CListPointControle::NettoyerSelections()
{
    for (size_t i = 0; i < selections.size(); ++i)
    {
        const int n = static_cast<int>(listes[i].size());
        auto& s = selections[i];
        s.erase(std::remove_if(s.begin(), s.end(), [n](int k) { return k < 0 || k >= n; }), s.end());
    }
}
