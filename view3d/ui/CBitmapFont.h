#pragma once
// Text in an OpenGL scene: 256 display lists, one per character code, each a bitmap glyph of a
// system font rasterised through wxWidgets at construction. Codes are read as Latin-1, or as the
// Cyrillic code page (Windows-1251) while the interface language is Russian. A text is drawn at a
// raster position given in scene coordinates or in window pixels.

#include <cstdint>
#include <string>

class CBitmapFont {
public:
    // Builds the lists in the current OpenGL context; without a face name, or when the glyphs
    // cannot be made, the font has no lists and draws nothing. Heights and widths in pixels
    // (width 0: the face's own proportions); weight 100 to 900.
    CBitmapFont(int hauteur, int largeur, int echappement, int orientation, int poids,
                bool italique, bool souligne, const std::string& police);
    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;
    // Frees the lists (the context that built them, or one sharing its lists, must be current).
    virtual ~CBitmapFont();

    uint32_t PremiereListe() const { return premiereListe_; }

    // A UTF-16 text; characters above 255 draw nothing.
    void DessinerTexte(float x, float y, float z, const std::u16string& texte, bool fenetre) const;
    // An 8-bit text in the font's code page (null or empty: nothing).
    void DessinerTexteA(float x, float y, float z, const char* texte, bool fenetre) const;
    // The raster position at the window pixel (x, y), counted from the bottom-left corner, without
    // changing the current matrices or viewport.
    static void PositionFenetre(int x, int y);

    // The character of an 8-bit code in the font's code page.
    static char32_t Caractere(unsigned code, bool cyrillique);

private:
    void Placer(float x, float y, float z, bool fenetre) const;
    uint32_t premiereListe_ = 0;
};
