#include "app/ui/PlacementFenetre.h"

#include <cstring>

#include "platform/Registre.h"

namespace {

constexpr const char* NOM = "Fenetre";

void Poser(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Prendre(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

void PlacementFenetre::VersOctets(std::uint8_t (&o)[TAILLE]) const {
    const std::uint32_t champs[11] = {longueur,
                                      drapeaux,
                                      commandeAffichage,
                                      std::uint32_t(minX),
                                      std::uint32_t(minY),
                                      std::uint32_t(maxX),
                                      std::uint32_t(maxY),
                                      std::uint32_t(gauche),
                                      std::uint32_t(haut),
                                      std::uint32_t(droite),
                                      std::uint32_t(bas)};
    for (int i = 0; i < 11; ++i) Poser(o + 4 * i, champs[i]);
}

void PlacementFenetre::DepuisOctets(const std::uint8_t (&o)[TAILLE]) {
    longueur = Prendre(o);
    drapeaux = Prendre(o + 4);
    commandeAffichage = Prendre(o + 8);
    std::int32_t* const champs[8] = {&minX, &minY, &maxX, &maxY, &gauche, &haut, &droite, &bas};
    for (int i = 0; i < 8; ++i) *champs[i] = static_cast<std::int32_t>(Prendre(o + 12 + 4 * i));
}

bool PlacementFenetre::Lire(const std::string& cle) {
    std::uint8_t o[TAILLE];
    size_t lu = 0;
    if (!RegistreLireOctets(cle, NOM, o, TAILLE, &lu) || lu != TAILLE) return false;
    PlacementFenetre p;
    p.DepuisOctets(o);
    // A rectangle that cannot hold a window is not a placement.
    if (std::int64_t(p.droite) - p.gauche <= 0 || std::int64_t(p.bas) - p.haut <= 0) return false;
    *this = p;
    return true;
}

bool PlacementFenetre::Ecrire(const std::string& cle) const {
    std::uint8_t o[TAILLE];
    VersOctets(o);
    return RegistreEcrireOctets(cle, NOM, o, TAILLE);
}

RectangleCreation RectangleInitial(bool lu, PlacementFenetre& p, int commandeApplication,
                                   int largeurEcran, int hauteurEcran) {
    RectangleCreation r;
    r.commandeAffichage = commandeApplication;
    if (!lu) {
        r.x = 10;
        r.y = 10;
        r.largeur = largeurEcran - 20;
        r.hauteur = hauteurEcran - 40;
        return r;
    }
    if (commandeApplication > 10 || commandeApplication == SW_SHOWNORMAL)
        r.commandeAffichage = static_cast<int>(p.commandeAffichage);
    else p.commandeAffichage = static_cast<std::uint32_t>(commandeApplication);
    r.x = p.gauche;
    r.y = p.haut;
    r.largeur = p.droite - p.gauche;
    r.hauteur = p.bas - p.haut;
    return r;
}
