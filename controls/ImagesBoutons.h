// The program's own 16 x 16 button pictures 106 to 117, drawn in code from discs, lines and
// polygons on one flat background colour (the top-left pixel, which no picture uses):
//   106 yellow folder with a green arrow (open)      112 cube of red points (geometry)
//   107 green disc with a white tick (OK)             113 tools with red marks
//   108 red disc with a white cross (Cancel)          114 red stop sign with a hand (stop)
//   109 grey disk with a green arrow (save)           115 sheet with a green arrow (export)
//   110 two gear wheels (run, compute)                116 notepad with a pencil (edit)
//   111 binoculars (search)                           117 red cross-hair with a yellow centre
// and the picture strip 100 of the component database's tree: three 16 x 16 pictures side by
// side on white (its mask colour): 0 a closed folder, 1 an open folder, 2 an entry (a sheet with
// a blue cube).
#pragma once

#include "controls/CButtonVE_Helper.h"

constexpr int IMAGE_BOUTON_PREMIERE = 106;
constexpr int IMAGE_BOUTON_DERNIERE = 117;
constexpr int IMAGE_OUVRIR = 106, IMAGE_OK = 107, IMAGE_ANNULER = 108, IMAGE_ENREGISTRER = 109;
constexpr int IMAGE_CALCULER = 110, IMAGE_CHERCHER = 111, IMAGE_GEOMETRIE = 112, IMAGE_OUTILS = 113;
constexpr int IMAGE_ARRETER = 114, IMAGE_EXPORTER = 115, IMAGE_EDITER = 116, IMAGE_CIBLE = 117;
constexpr COLORREF FOND_IMAGES_BOUTONS = RGBVE(255, 0, 255);

// The picture of that number; false (image emptied) outside 106..117.
bool ImageBouton(int numero, ImagePixels& image);

constexpr int BANDE_BASE_COMPOSANTS = 100;
constexpr COLORREF FOND_BANDE_BASE = RGBVE(255, 255, 255);
// The strip of that number (pictures of 16 x 16 side by side); false (emptied) for another.
bool BandeImages(int numero, ImagePixels& bande);
