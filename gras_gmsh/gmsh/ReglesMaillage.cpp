/*
 * Window-free helpers that format a surface value, filter typed characters and rebuild a mesh
 * module's interface list from the chosen elements.
 */
#include "gras_gmsh/gmsh/ReglesMaillage.h"

#include <algorithm>
#include <cstring>

#include "gras_gmsh/gras/CProjetGRAS.h"
#include "model/CComposant.h"
#include "platform/Texte.h"

std::string TexteValeurSurface(double v) {
    if (v < 0) return "X";
    if (v == 0) return "0.0";
    // For example 0.25 gives "2.500e-01" and 300 gives "300.000".
    return Format(v < 1 ? "%.3e" : "%.3f", v);
}

bool CaracteresAcceptes(const std::string& texte, const char* acceptes) {
    // Tests characters, not syntax: an empty text passes, and so does "1.2.3" when digits and the
    // dot are accepted.
    return texte.find_first_not_of(acceptes) == std::string::npos;
}

void RemplirModuleMaillage(CAnalyseGRAS& module, const std::vector<CComposant*>& elements,
                           const std::vector<CComposant*>& composants) {
    const auto moitie = [&](CComposant* e) {
        CVolumeAnalyseGRAS v;
        const auto it = std::find(composants.begin(), composants.end(), e);
        v.m_Index = it == composants.end() ? -1 : static_cast<int>(it - composants.begin());
        v.m_Nom = e ? e->nom : std::string();
        v.m_Parametre = "-1";
        v.m_NomSaisi = false;
        return v;
    };
    module.m_Volumes.clear();
    module.m_Interfaces.clear();
    // Three elements give the pairs (0,1), (0,2), (1,2); fewer than two leave the list empty.
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j)
            module.m_Interfaces.push_back({moitie(elements[i]), moitie(elements[j])});
}
