// What the image push button computes before it draws: the style word and the text format it
// gives, the caption without its mnemonic marks and its extent, where the caption's block sits
// vertically, and where the image and the caption go inside the text rectangle. All in pixels of
// the button's client area; no window is needed, the text extents come from a VMesureTexte.
#pragma once

#include "controls/FormatTexte.h"
#include "platform/Interface.h"

#include <cstdint>
#include <string>

// Style word of a button (the platform's BS_* values; the button keeps its own word).
constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr std::uint32_t BS_OWNERDRAW = 0xB;
constexpr std::uint32_t BS_TYPEMASK = 0xF;
constexpr std::uint32_t BS_ICON = 0x40;
constexpr std::uint32_t BS_BITMAP = 0x80;
constexpr std::uint32_t BS_LEFT = 0x100;
constexpr std::uint32_t BS_RIGHT = 0x200;
constexpr std::uint32_t BS_CENTER = 0x300;
constexpr std::uint32_t BS_TOP = 0x400;
constexpr std::uint32_t BS_BOTTOM = 0x800;
constexpr std::uint32_t BS_VCENTER = 0xC00;
constexpr std::uint32_t BS_PUSHLIKE = 0x1000;
constexpr std::uint32_t BS_MULTILINE = 0x2000;

// Dialog control ids of the OK and Cancel buttons: IDOK and IDCANCEL, the answers of the
// message boxes.

// A rectangle of pixels, right and bottom excluded.
struct RectVE {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Largeur() const { return right - left; }
    int Hauteur() const { return bottom - top; }
    RectVE Reduit(int d) const { return {left + d, top + d, right - d, bottom - d}; }
    bool operator==(const RectVE& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

struct TailleVE {
    int cx = 0, cy = 0;
    bool operator==(const TailleVE& o) const { return cx == o.cx && cy == o.cy; }
};

// Text extents in the font the button draws with (texts in UTF-8, without mnemonic marks).
class VMesureTexte {
public:
    virtual ~VMesureTexte() = default;
    // Extent of the text on one line.
    virtual TailleVE Etendue(const std::string& texte) const = 0;
    // Height of the text laid out line by line (line feeds break lines).
    virtual int HauteurLignes(const std::string& texte) const = 0;
};

// DT_LEFT / DT_RIGHT / DT_CENTER, DT_TOP / DT_BOTTOM / DT_VCENTER from the style; DT_SINGLELINE
// unless BS_MULTILINE.
std::uint32_t FormatTexteBouton(std::uint32_t style);

// The caption without its mnemonic marks: a single "&" goes, "&&" gives one "&".
std::string SansMnemoniques(const std::string& legende);
// Index (in characters of the stripped caption, UTF-8 code points) of the underlined letter, -1
// when none.
int IndexMnemonique(const std::string& legende);

// Extent of the caption as drawn: 0 x 0 when empty once stripped; one line unless the text has
// line feeds and the format is not single-line, then the widest non-empty line by the height of
// all lines.
TailleVE MesurerTexte(const VMesureTexte& mesure, const std::string& legende, std::uint32_t format);

// The caption as drawn: with DT_SINGLELINE every line feed becomes a blank.
std::string LegendeDessinee(const std::string& legende, std::uint32_t format);

// The text rectangle moved for a block of height h: centred with DT_VCENTER, at the bottom
// with DT_BOTTOM; both flags are then removed from the format.
void PlacerVerticalement(RectVE& texte, std::uint32_t& format, int h);

// Image and caption inside the text rectangle, for an image of w x h (w >= 1) and a caption c
// pixels wide (0: none). The image goes at (x, y); with a caption the text rectangle starts 8
// pixels after the image and loses DT_CENTER and DT_RIGHT.
struct PlaceImageVE {
    int x = 0, y = 0;
    RectVE texte;
    std::uint32_t format = 0;
};
constexpr int ECART_IMAGE_LEGENDE = 8;
PlaceImageVE PlacerImage(const RectVE& texte, std::uint32_t format, int w, int h, int c);
