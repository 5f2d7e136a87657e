// The font descriptions of the periodic table's drawing: twenty-one faces "Arial" (a
// metric-compatible face where it is missing) of given cell heights and weights. A user copies
// a description, adjusts it and creates its own font from it.
#pragma once

#include <array>

#include <wx/font.h>
#include <wx/string.h>

struct CDescriptionFonte {
    int hauteur = 14;  // cell height, pixels
    int graisse = 0;   // 0 default, 700 bold
    wxString face;     // the face found for "Arial"
    double angle = 0;  // degrees, counter-clockwise

    // The font of this description, rotated by its angle when drawn with DrawRotatedText.
    wxFont Creer() const;
};

class CFontes {
public:
    CFontes();
    virtual ~CFontes() = default;
    static constexpr int NOMBRE = 21;
    // The description of a slot (0 to 20); slot 0 for any other.
    const CDescriptionFonte& Description(int slot) const;
    // "Arial" when the system has it, else "Liberation Sans", else the default sans-serif face.
    static wxString FaceArial();

private:
    std::array<CDescriptionFonte, NOMBRE> fontes_;
};
