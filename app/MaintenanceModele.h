// Model-wide maintenance run by the frame's model menu: duplicate materials merged and unused
// ones dropped, and the indented hierarchy text file.
#pragma once

#include <string>
#include <vector>

class CComposant;
class CListeMateriaux;

struct BilanNettoyageMateriaux {
    int fusionnes = 0;  // materials whose components took an earlier namesake's number
    int supprimes = 0;  // materials removed from the list
};

// Two materials are duplicates when their names agree once every blank is removed and their
// densities differ by less than 0.1 g/cm3: the components of the later one take the earlier
// one's number. Then every material that no leaf uses is removed, except the first of the list
// and the numbers in `gardes` (the world material).
BilanNettoyageMateriaux NettoyerMateriaux(CListeMateriaux& liste, CComposant& racine,
                                          const std::vector<int>& gardes);

// "hierarchie.out", or "<title>_hierarchie.out" with the title made a safe file name.
std::string NomFichierHierarchie(const std::string& titre);
// The hierarchy text: one line per component, depth first, three blanks per depth, "=> "
// before a leaf's name, " (%.2f)" with the density when the component's density is
// positive; line feeds (the text file writes them as CR-LF).
std::string TexteHierarchie(const CComposant& racine);
