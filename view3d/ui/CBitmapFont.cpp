// The glyphs are drawn once, white on black, into a 16 x 16 grid of cells of one memory bitmap;
// each cell is then thresholded into a 1-bit glBitmap (rows bottom up, most significant bit
// first) whose origin is on the baseline and whose advance is the glyph's width.

#include "view3d/ui/CBitmapFont.h"

#include <algorithm>
#include <vector>

#include <GL/gl.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include "foundation/Application.h"
#include "platform/Ressources.h"

namespace {

// Windows-1251, codes 0x80 to 0xFF (0x98 has no character).
constexpr char16_t kCyrillique[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

constexpr int kGlyphes = 256;

}  // namespace

char32_t CBitmapFont::Caractere(unsigned code, bool cyrillique) {
    if (code > 255) return 0;
    if (code < 0x80 || !cyrillique) return code;
    return kCyrillique[code - 0x80];
}

CBitmapFont::CBitmapFont(int hauteur, int largeur, int echappement, int orientation, int poids,
                         bool italique, bool souligne, const std::string& police) {
    if (police.empty() || hauteur <= 0) return;
    const GLuint base = glGenLists(kGlyphes);
    if (base == 0) return;
    const bool cyrillique = LangueInterface == LANGUE_RUSSE;
    wxFontInfo info(wxSize(largeur, hauteur));
    info.FaceName(wxString::FromUTF8(police)).Italic(italique).Underlined(souligne);
    info.Weight(std::clamp(poids == 0 ? 400 : poids, 1, 1000));
    const wxFont fonte(info);

    // Glyph widths, then one bitmap holding every glyph in its cell.
    wxBitmap mesure(8, 8, 24);
    wxMemoryDC dc(mesure);
    dc.SetFont(fonte.IsOk() ? fonte : *wxNORMAL_FONT);
    const int hCellule = std::max(1, dc.GetCharHeight());
    const int descente = std::max(0, dc.GetFontMetrics().descent);
    std::vector<wxString> textes(kGlyphes);
    std::vector<int> largeurs(kGlyphes, 0);
    int lCellule = 1;
    for (int i = 32; i < kGlyphes; ++i) {
        const char32_t c = Caractere(static_cast<unsigned>(i), cyrillique);
        if (c == 0 || (c >= 0x7F && c < 0xA0)) continue;
        textes[i] = wxString(wxUniChar(static_cast<wxUint32>(c)));
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(textes[i], &w, &h);
        largeurs[i] = std::max(0, static_cast<int>(w));
        lCellule = std::max(lCellule, largeurs[i]);
    }
    dc.SelectObject(wxNullBitmap);
    wxBitmap grille(16 * lCellule, 16 * hCellule, 24);
    if (!grille.IsOk()) {
        glDeleteLists(base, kGlyphes);
        return;
    }
    dc.SelectObject(grille);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(fonte.IsOk() ? fonte : *wxNORMAL_FONT);
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxTRANSPARENT);
    for (int i = 0; i < kGlyphes; ++i)
        if (largeurs[i] > 0) dc.DrawText(textes[i], (i % 16) * lCellule, (i / 16) * hCellule);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = grille.ConvertToImage();
    if (!image.IsOk()) {
        glDeleteLists(base, kGlyphes);
        return;
    }

    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<GLubyte> bits;
    for (int i = 0; i < kGlyphes; ++i) {
        const int w = largeurs[i];
        const int octetsLigne = (w + 7) / 8;
        bits.assign(static_cast<size_t>(octetsLigne) * hCellule, 0);
        const int x0 = (i % 16) * lCellule, y0 = (i / 16) * hCellule;
        for (int r = 0; r < hCellule && w > 0; ++r) {
            const int y = y0 + hCellule - 1 - r;  // GL rows run bottom up
            for (int x = 0; x < w; ++x)
                if (image.GetRed(x0 + x, y) > 127)
                    bits[static_cast<size_t>(r * octetsLigne + x / 8)] |= 0x80 >> (x % 8);
        }
        // A glyph without pixels (control codes, undefined codes) is a blank 1 x 1 bitmap without
        // advance: an empty bitmap cannot be compiled into a list.
        static const GLubyte vide = 0;
        glNewList(base + static_cast<GLuint>(i), GL_COMPILE);
        if (w > 0)
            glBitmap(w, hCellule, 0, static_cast<GLfloat>(descente), static_cast<GLfloat>(w), 0,
                     bits.data());
        else glBitmap(1, 1, 0, 0, 0, 0, &vide);
        glEndList();
    }
    glPopClientAttrib();
    premiereListe_ = base;
}

CBitmapFont::~CBitmapFont() {
    if (premiereListe_ != 0) glDeleteLists(premiereListe_, kGlyphes);
    premiereListe_ = 0;
}

void CBitmapFont::PositionFenetre(int x, int y) {
    glPushAttrib(GL_TRANSFORM_BIT | GL_VIEWPORT_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(x - 1, y - 1, 0, 0);
    glRasterPos4f(0, 0, 0, 1);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

void CBitmapFont::Placer(float x, float y, float z, bool fenetre) const {
    if (fenetre) PositionFenetre(static_cast<int>(x), static_cast<int>(y));
    else glRasterPos3f(x, y, z);
}

void CBitmapFont::DessinerTexte(float x, float y, float z, const std::u16string& texte,
                                bool fenetre) const {
    if (texte.empty() || premiereListe_ == 0) return;
    Placer(x, y, z, fenetre);
    // Characters above 255 would name lists of other fonts: they are left out.
    std::vector<GLushort> codes;
    for (char16_t c : texte)
        if (c <= 255) codes.push_back(c);
    glPushAttrib(GL_LIST_BIT);
    glListBase(premiereListe_);
    glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_SHORT, codes.data());
    glPopAttrib();
}

void CBitmapFont::DessinerTexteA(float x, float y, float z, const char* texte, bool fenetre) const {
    if (!texte || !*texte || premiereListe_ == 0) return;
    Placer(x, y, z, fenetre);
    glPushAttrib(GL_LIST_BIT);
    glListBase(premiereListe_);
    glCallLists(static_cast<GLsizei>(std::char_traits<char>::length(texte)), GL_UNSIGNED_BYTE,
                texte);
    glPopAttrib();
}
