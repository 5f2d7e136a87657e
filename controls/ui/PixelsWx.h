// Pixel arrays of the controls' core to and from wxWidgets bitmaps (24 bits, no alpha).
#pragma once

#include "controls/CButtonVE_Helper.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

inline wxColour CouleurWx(COLORREF c) { return wxColour(RougeDe(c), VertDe(c), BleuDe(c)); }
inline COLORREF CouleurVE(const wxColour& c) { return RGBVE(c.Red(), c.Green(), c.Blue()); }

// The image's pixels; where it has alpha or a mask it is first laid over `fond`.
ImagePixels PixelsDe(const wxImage& image, COLORREF fond = 0);
inline ImagePixels PixelsDe(const wxBitmap& b, COLORREF fond = 0) {
    return PixelsDe(b.ConvertToImage(), fond);
}
wxImage ImageDe(const ImagePixels& p);
inline wxBitmap BitmapDe(const ImagePixels& p) { return wxBitmap(ImageDe(p), 24); }
