// Stateless drawing objects on a device context: dotted arcs and polygonal ellipses (CDessin),
// straight lines (CDessinLigne) and aligned, optionally rotated texts (CDessinTexte). Colours are
// packed 0x00BBGGRR; every operation restores the pen, brush, font and colours it changes.
//
// Arc: the points (x + trunc(r cos a), y + trunc(r sin a)) for a from the smaller angle to the
// larger in steps of a sixth of the span (device y grows downwards, so 0 to 90 degrees is the
// lower-right quarter). Ellipse: the closed polygon of 120 such points with radii (rx, ry).
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "model_tools/ui/CFontes.h"

class wxDC;

class CDessin {
public:
    static constexpr int REMPLIR = 1000;
    virtual ~CDessin() = default;
    void TracerArc(wxDC& dc, int x, int y, double rayon, double debut, double fin,
                   uint32_t couleur) const;
    // Mode REMPLIR fills with the brush colour, then the outline is drawn in the pen colour.
    void TracerEllipse(wxDC& dc, int x, int y, int rx, int ry, uint32_t crayon, uint32_t brosse,
                       int mode) const;
};

class CDessinLigne {
public:
    virtual ~CDessinLigne() = default;
    void Tracer(wxDC& dc, int x1, int y1, int x2, int y2, uint32_t couleur, int largeur = 1) const;
};

class CDessinTexte {
public:
    // Alignments of EcrireAligne.
    static constexpr int FIN_CENTRE = 210, DEBUT_CENTRE = 211, CENTRE = 212;
    virtual ~CDessinTexte() = default;
    // Writes the text at (x, y) (rotated text: ending at y), transparent background; its extent
    // goes to the outputs. An empty text draws nothing and leaves them.
    void Ecrire(wxDC& dc, int x, int y, double angle, uint32_t couleurTexte, uint32_t couleurFond,
                const wxString& texte, CDescriptionFonte fonte, int* largeur, int* hauteur) const;
    // Moves the point by the alignment, then Ecrire.
    void EcrireAligne(wxDC& dc, int x, int y, double angle, uint32_t couleurTexte,
                      uint32_t couleurFond, const wxString& texte, const CDescriptionFonte& fonte,
                      int* largeur, int* hauteur, int alignement) const;
};
