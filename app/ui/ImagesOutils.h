// The pictures of the tool-bar buttons: small vector drawings (the solids of the insertion bar,
// the detector, the model levels, the view kinds and the view tools) rendered at start-up into
// bitmaps with a transparent background, at 16 and 24 pixels. Each shape is drawn in a 16-unit
// square scaled to the size asked; its outline follows the theme (dark on a light window
// colour, light on a dark one) so that the picture reads on both.
#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>

// Whether a command has a picture of its own drawn here.
bool ImageOutilDessinee(int commande);
// The picture of a command, taille x taille pixels, with an alpha channel; the outline light when
// sombre. An invalid bitmap for a command without a drawing.
wxBitmap DessinerImageOutil(int commande, int taille, bool sombre);
// The 16 and 24 pixel pictures for the theme in use.
wxBitmapBundle PaquetImageOutil(int commande);
