#include "view3d/ui/CurseursOutils.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {
constexpr int kTaille = 32;

void Fleche(wxDC& dc, int x, int y) {
    const wxPoint p[] = {{x, y},          {x, y + 16},     {x + 4, y + 12}, {x + 7, y + 19},
                         {x + 9, y + 18}, {x + 6, y + 11}, {x + 11, y + 11}};
    dc.DrawPolygon(7, p);
}

void Loupe(wxDC& dc) {
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawCircle(12, 12, 8);
    dc.SetPen(wxPen(*wxBLACK, 3));
    dc.DrawLine(18, 18, 27, 27);
    dc.SetPen(wxPen(*wxBLACK, 2));
}

void Pointes(wxDC& dc, int cx, int cy, int r) {
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(cx - r, cy, cx + r, cy);
    dc.DrawLine(cx, cy - r, cx, cy + r);
    const wxPoint h[] = {{cx, cy - r - 3}, {cx - 4, cy - r + 2}, {cx + 4, cy - r + 2}};
    const wxPoint b[] = {{cx, cy + r + 3}, {cx - 4, cy + r - 2}, {cx + 4, cy + r - 2}};
    const wxPoint g[] = {{cx - r - 3, cy}, {cx - r + 2, cy - 4}, {cx - r + 2, cy + 4}};
    const wxPoint d[] = {{cx + r + 3, cy}, {cx + r - 2, cy - 4}, {cx + r - 2, cy + 4}};
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, h), dc.DrawPolygon(3, b), dc.DrawPolygon(3, g), dc.DrawPolygon(3, d);
}

// Draws the glyph of the tool in black and white on the transparent (green) background; the
// hot spot is returned.
wxPoint Dessiner(wxDC& dc, int outil) {
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.SetBrush(*wxWHITE_BRUSH);
    switch (outil) {
        case 401:
        case 402:
            Loupe(dc);
            dc.DrawLine(8, 12, 17, 12);
            if (outil == 402) dc.DrawLine(12, 8, 12, 17);
            return {12, 12};
        case 403:
        case 405:
            dc.DrawRoundedRectangle(8, 10, 16, 14, 4);
            for (int i = 0; i < 4; ++i) dc.DrawLine(10 + 4 * i, 10, 10 + 4 * i, 5);
            return {16, 16};
        case 404: Pointes(dc, 16, 16, 11); return {16, 16};
        case 406:
            dc.SetPen(wxPen(*wxBLACK, 2));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawEllipticArc(4, 4, 24, 24, 20, 300);
            dc.SetBrush(*wxBLACK_BRUSH);
            {
                const wxPoint p[] = {{26, 8}, {28, 16}, {20, 13}};
                dc.DrawPolygon(3, p);
            }
            return {16, 16};
        case 407: {
            wxPen pointille(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH);
            dc.SetPen(pointille);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(1, 1, 20, 16);
            dc.SetPen(wxPen(*wxBLACK, 1));
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawCircle(22, 20, 6);
            dc.SetPen(wxPen(*wxBLACK, 3));
            dc.DrawLine(26, 24, 31, 29);
            return {1, 1};
        }
        case 408:
            dc.DrawRectangle(2, 20, 28, 8);
            for (int i = 0; i < 7; ++i) dc.DrawLine(4 + 4 * i, 20, 4 + 4 * i, i % 2 ? 23 : 25);
            dc.DrawLine(2, 2, 2, 18);
            dc.DrawLine(0, 2, 5, 2);
            return {2, 2};
        case 409:
            Loupe(dc);
            {
                const wxPoint h[] = {{12, 5}, {8, 10}, {16, 10}};
                const wxPoint b[] = {{12, 19}, {8, 14}, {16, 14}};
                dc.SetBrush(*wxBLACK_BRUSH);
                dc.DrawPolygon(3, h), dc.DrawPolygon(3, b);
            }
            return {12, 12};
        case 410:
        case 411:
            Fleche(dc, 0, 0);
            dc.SetPen(wxPen(*wxBLACK, 2));
            dc.DrawLine(18, 24, 28, 24);
            if (outil == 411) dc.DrawLine(23, 19, 23, 29);
            return {0, 0};
        default:
            Fleche(dc, 0, 0);
            dc.DrawLine(14, 22, 22, 22);
            dc.DrawLine(18, 18, 18, 26);
            return {0, 0};
    }
}

wxCursor Creer(int outil) {
    wxBitmap image(kTaille, kTaille, 24);
    wxPoint chaud;
    {
        wxMemoryDC dc(image);
        dc.SetBackground(wxBrush(wxColour(0, 255, 0)));
        dc.Clear();
        chaud = Dessiner(dc, outil);
    }
    wxImage i = image.ConvertToImage();
    i.SetMaskColour(0, 255, 0);
    i.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, chaud.x);
    i.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, chaud.y);
    return wxCursor(i);
}
}  // namespace

wxCursor CurseurOutil(int outil) {
    if (outil == 412) return wxCursor(wxCURSOR_ARROWWAIT);
    if (outil < 401 || outil > 411) outil = 400;
    return Creer(outil);
}
