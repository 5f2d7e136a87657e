// The palette of the periodic table's drawing: seventeen packed colours 0x00BBGGRR, entries 1 to 17.
#pragma once

#include <array>
#include <cstdint>

#include <wx/colour.h>

class CDessinCouleur {
public:
    enum Entree {
        BLANC = 1,
        NOIR,
        GRIS100,
        GRIS200,
        ROUGE,
        VERT,
        BLEU,
        JAUNE,
        MAGENTA,
        CYAN,
        ROUGE_CLAIR,
        VERT_CLAIR,
        BLEU_CLAIR,
        JAUNE_CLAIR,
        MAGENTA_CLAIR,
        CYAN_CLAIR,
        BLEU_FONCE
    };

    virtual ~CDessinCouleur() = default;
    // The packed colour of an entry (1 to 17); black for any other entry.
    uint32_t Couleur(int entree) const {
        return entree >= 1 && entree <= 17 ? palette_[static_cast<size_t>(entree - 1)] : 0;
    }
    wxColour Wx(int entree) const { return VersWx(Couleur(entree)); }
    static wxColour VersWx(uint32_t c) {
        return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }

private:
    std::array<uint32_t, 17> palette_{{0xFFFFFF, 0x000000, 0x646464, 0xC8C8C8, 0x0000FF, 0x00FF00,
                                       0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xC8C8FF, 0xC8FFC8,
                                       0xFFC8C8, 0xC8FFFF, 0xFFC8FF, 0xFFFFC8, 0x641E1E}};
};
