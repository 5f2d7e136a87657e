#include "foundation/ValeursRegistre.h"

#include <vector>

#include "foundation/AccesRegistre.h"

bool LireValeurRegistreExacte(const std::string& nom, void* tampon, std::size_t taille) {
    if (taille == 0) return false;
    // A buffer one byte short must fail: the value is not smaller than asked.
    std::vector<unsigned char> court(taille);
    if (taille > 1 && LireValeurRegistre(nom, court.data(), taille - 1)) return false;
    return LireValeurRegistre(nom, tampon, taille);
}
