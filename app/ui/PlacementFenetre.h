// The frame's placement kept as "Fenetre" (44 bytes, the layout of the platform's window
// placement record: length, flags, show command, minimised and maximised positions, normal
// rectangle as left, top, right, bottom; little-endian 32-bit fields), and the rectangle and
// show command the frame is created with.
#pragma once

#include <cstdint>
#include <string>

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;

struct PlacementFenetre {
    std::uint32_t longueur = 44;
    std::uint32_t drapeaux = 0;
    std::uint32_t commandeAffichage = SW_SHOWNORMAL;
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::int32_t gauche = 0, haut = 0, droite = 0, bas = 0;  // normal rectangle

    static constexpr std::size_t TAILLE = 44;
    void VersOctets(std::uint8_t (&octets)[TAILLE]) const;
    void DepuisOctets(const std::uint8_t (&octets)[TAILLE]);

    // Reads "Fenetre" of the key: false (placement unchanged) when it is missing, is not 44
    // bytes long, or its normal rectangle is empty or reversed.
    bool Lire(const std::string& cle);
    bool Ecrire(const std::string& cle) const;
};

struct RectangleCreation {
    int x = 0, y = 0, largeur = 0, hauteur = 0;
    int commandeAffichage = SW_SHOWNORMAL;
};

// The creation rectangle: the stored normal rectangle when a placement was read, else
// (10, 10) with the screen size less 20 and 40 pixels. The show command: the stored one when
// the application's is above 10 or equal to 1, otherwise the application's, which the stored
// placement then takes too.
RectangleCreation RectangleInitial(bool lu, PlacementFenetre& placement, int commandeApplication,
                                   int largeurEcran, int hauteurEcran);
