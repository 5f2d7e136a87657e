/*
 * Paints a status bar whose panes have their own fonts, colours, bitmaps or progress gauges. The
 * pane state lives in volets, while the wx fields supply rectangles and hold the indicator texts,
 * so AppliquerLargeurs must carry width changes over to wx. The screen and Rendu share Dessiner,
 * which also places the gauges, asks each moving pane for its scroll position and runs the timer
 * that causes the next repaint. The first bar constructed registers the gauge factory and serves
 * the static progress functions. Creer makes the window and has to come before the pane setters.
 */
#include "controls/ui/CMyStatusBar.h"

#include "platform/Interface.h"
#include "platform/Ressources.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

CMyStatusBar* instance = nullptr;

// COLORREF keeps red in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
wxColour Couleur(COLORREF c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

COLORREF Colorref(const wxColour& c) {
    return COLORREF(c.Red()) | (COLORREF(c.Green()) << 8) | (COLORREF(c.Blue()) << 16);
}

wxFont Police(const PoliceLogique& p) {
    wxFont f = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The sign of lfHeight is dropped, so -11 and 11 both give 11 pixels, and 0 keeps the system
    // font's size.
    if (p.lfHeight != 0) f.SetPixelSize(wxSize(0, p.lfHeight < 0 ? -p.lfHeight : p.lfHeight));
    if (!p.lfFaceName.empty()) f.SetFaceName(wxString::FromUTF8(p.lfFaceName));
    if (p.lfWeight > 0) f.SetNumericWeight(p.lfWeight);
    f.SetStyle(p.lfItalic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    f.SetUnderlined(p.lfUnderline != 0);
    f.SetStrikethrough(p.lfStrikeOut != 0);
    return f;
}

PoliceLogique Logique(const wxFont& f) {
    PoliceLogique p;
    // Stored as a negative height; Police takes the magnitude, so the pixel size survives the
    // round trip.
    p.lfHeight = -f.GetPixelSize().y;
    p.lfWeight = f.GetNumericWeight();
    p.lfItalic = f.GetStyle() != wxFONTSTYLE_NORMAL;
    p.lfFaceName = f.GetFaceName().ToStdString(wxConvUTF8);
    return p;
}

// The progress control of a pane: a gauge child of the status bar instance, id 1.
class CProgressionWx : public VControleProgression {
public:
    CProgressionWx(wxWindow* barre, bool lisse)
        : jauge(new wxGauge(barre, 1, 100, wxPoint(0, 0), wxSize(0, 0),
                            wxGA_HORIZONTAL | (lisse ? wxGA_SMOOTH : 0))) {
        Afficher();
    }
    ~CProgressionWx() override {
        // The weak reference turns null if the bar has already destroyed its child gauge, which
        // avoids destroying it twice.
        if (jauge) jauge->Destroy();
    }
    void Placer(int x, int y, int largeur, int hauteur) override {
        if (jauge) jauge->SetSize(x, y, largeur, hauteur);
    }
    wxGauge* Jauge() const { return jauge.get(); }

protected:
    void Afficher() override {
        if (!jauge) return;
        // wxGauge counts from 0, so the range is shifted: with bounds -50 and 150, position 25
        // shows as 75 out of 200. Reversed bounds work through the absolute value, and equal
        // bounds give a range of 1.
        const int etendue = std::max(1, std::abs(Maximum() - Minimum()));
        jauge->SetRange(etendue);
        jauge->SetValue(std::clamp(std::abs(GetPos() - Minimum()), 0, etendue));
    }

private:
    wxWeakRef<wxGauge> jauge;
};

// The colour-scale image shown by bitmap panes.
const wxBitmap& BitmapEchelle() {
    static wxBitmap bitmap;
    // Built at the first call and kept, so later paints reuse the same bitmap.
    if (!bitmap.IsOk()) {
        const int l = 128, h = 16;
        wxImage image(l, h);
        for (int x = 0; x < l; ++x) {
            const double t = double(x) / (l - 1);  // blue -> cyan -> green -> yellow -> red
            // Red, green and blue are (0, 0, 1) at t = 0, (0, 0.5, 0.5) at t = 0.25, (1, 1, 0) at
            // t = 0.5 and (1, 0, 0) at t = 1. Red reaches 2 at the end, hence the cap at 1 when
            // the pixel is set.
            const double r = std::clamp(2.0 * t - 0.5, 0.0, 1.0) * 2.0;
            const double g = 1.0 - std::abs(2.0 * t - 1.0);
            const double b = std::clamp(1.0 - 2.0 * t, 0.0, 1.0);
            for (int y = 0; y < h; ++y)
                image.SetRGB(x, y, (unsigned char)(std::min(1.0, r) * 255),
                             (unsigned char)(g * 255), (unsigned char)(b * 255));
        }
        bitmap = wxBitmap(image);
    }
    return bitmap;
}

}  // namespace

CMyStatusBar::CMyStatusBar() : minuterie(this, ID_MINUTERIE) {
    if (instance == nullptr) {
        instance = this;
        ValeursSystemeVolet v;
        v.couleurMenu = Colorref(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
        v.couleurTexteMenu = Colorref(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT));
        v.police = Logique(wxSystemSettings::GetFont(wxSYS_ANSI_VAR_FONT));
        XPaneInfo::DefinirValeursSysteme(v);
        XPaneInfo::DefinirFabriqueProgression(
            [](bool lisse) -> std::unique_ptr<VControleProgression> {
                // The factory looks the instance up at each call instead of capturing it. It gives
                // no control before the window exists, which is one reason why users of
                // GetProgression test for null.
                if (instance == nullptr || !instance->GetHandle()) return nullptr;
                return std::make_unique<CProgressionWx>(instance, lisse);
            });
    }
    Bind(wxEVT_PAINT, &CMyStatusBar::SurPeinture, this);
    Bind(wxEVT_TIMER, &CMyStatusBar::SurMinuterie, this, ID_MINUTERIE);
    Bind(wxEVT_IDLE, &CMyStatusBar::SurRepos, this);
}

CMyStatusBar::~CMyStatusBar() {
    minuterie.Stop();
    volets.DefinirVolets({});  // the progress controls go before the window's children
    // Only the registered bar withdraws the factory; destroying another bar leaves the instance
    // working.
    if (instance == this) {
        instance = nullptr;
        XPaneInfo::DefinirFabriqueProgression(nullptr);
    }
}

CMyStatusBar* CMyStatusBar::Instance() { return instance; }

bool CMyStatusBar::Creer(wxWindow* fenetre, const std::vector<unsigned>& ids, unsigned stylePane0) {
    parent = fenetre;
    if (fenetre == nullptr ||
        !Create(fenetre, wxID_ANY, wxSTB_SHOW_TIPS | wxFULL_REPAINT_ON_RESIZE)) {
        BoiteMessage(Texte(34763));
        return false;
    }
    // Tells wx not to erase the background itself; wxAutoBufferedPaintDC requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    DefinirVolets(ids);
    // Comes after DefinirVolets, because pane 0 must exist before it can take a style.
    if (volets.Nombre() > 0) SetStylePaneau(0, stylePane0);
    if (auto* cadre = wxDynamicCast(fenetre, wxFrame)) cadre->SetStatusBar(this);
    Show();
    return true;
}

void CMyStatusBar::DefinirVolets(const std::vector<unsigned>& ids) {
    volets.DefinirVolets(ids);
    // wx wants at least one field, so an empty id list leaves one wx field while volets has no
    // pane.
    SetFieldsCount(std::max<int>(1, ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::string texte;
        if (ids[i] != 0 && ChargerTexte(ids[i], texte)) {
            SetStatusText(wxString::FromUTF8(texte), i);
            // An indicator pane starts as wide as its text in the bar's font.
            volets.SetLargeurVolet(i, GetTextExtent(wxString::FromUTF8(texte)).x);
        }
    }
    // Recorded once the indicator texts have set their widths. SetTexteVolet widens panes from
    // these values and comes back to them.
    largeursBase.assign(ids.size(), 0);
    for (std::size_t i = 0; i < ids.size(); ++i)
        largeursBase[i] = volets.Paneau(static_cast<int>(i)).largeur;
    AppliquerLargeurs();
}

void CMyStatusBar::AppliquerLargeurs() {
    const int n = volets.Nombre();
    if (n == 0) return;
    std::vector<int> largeurs(n);
    for (int i = 0; i < n; ++i) {
        const PaneauBarreEtat& p = volets.Paneau(i);
        // In wx a negative width means a share of the space left over, and a positive one is
        // fixed: a pane of 50 gets a field of 52.
        largeurs[i] = (p.style & SBPS_STRETCH) ? -1 : p.largeur + 2;  // + the pane's frame
    }
    SetStatusWidths(n, largeurs.data());
    Refresh(false);
}

void CMyStatusBar::SetTexteVolet(int index, const std::string& actif, const std::string& inactif) {
    volets.SetTexteVolet(index, actif, inactif);
    // A text pane that neither scrolls nor stretches takes its widest text, never less than its
    // own width: bounds such as "1250.00 mm Al" are not cut.
    XPaneInfo& v = volets.GetVolet(index);
    const PaneauBarreEtat& p = volets.Paneau(index);
    const bool texte =
        !(v.GetStyle() & (VOLET_BITMAP | VOLET_PROGRESSION | VOLET_DEFIL_HORZ | VOLET_DEFIL_VERT));
    if (texte && !(p.style & SBPS_STRETCH) && index < static_cast<int>(largeursBase.size())) {
        wxClientDC dc(this);
        // Measured in the pane's own font, which can differ from the one the bar uses.
        dc.SetFont(Police(v.GetPolice()));
        // Starting from the base width and not the current one lets a pane shrink again. With a
        // base of 60, a text 90 pixels wide gives 98, and a later one of 30 brings the pane back
        // to 60.
        int largeur = largeursBase[static_cast<std::size_t>(index)];
        for (const std::string* t : {&actif, &inactif})
            largeur = std::max(largeur, dc.GetTextExtent(wxString::FromUTF8(*t)).x + 8);
        // Skips the new layout when the width is unchanged, as with most small changes of a value.
        if (largeur != p.largeur) {
            volets.SetLargeurVolet(index, largeur);
            AppliquerLargeurs();
        }
    }
    Refresh(false);
}

void CMyStatusBar::SetLargeurVolet(int index, int largeur) {
    volets.SetLargeurVolet(index, largeur);
    // An explicit width also becomes the new base; otherwise the next SetTexteVolet would return
    // to the old one.
    if (index >= 0 && index < static_cast<int>(largeursBase.size()))
        largeursBase[static_cast<std::size_t>(index)] = largeur;
    AppliquerLargeurs();
}

void CMyStatusBar::SetStylePaneau(int index, unsigned style) {
    // Read before the change, since the old style is overwritten by the next call. Only a switch
    // of stretching alters the wx widths; other style changes need just a repaint.
    const bool etirementAvant = volets.Paneau(index).style & SBPS_STRETCH;
    volets.SetStylePaneau(index, style);
    if (etirementAvant != bool(style & SBPS_STRETCH)) AppliquerLargeurs();
    Refresh(false);
}

void CMyStatusBar::SetStyleVolet(int index, std::uint32_t style) {
    volets.GetVolet(index).SetStyle(style);
    Refresh(false);
}

void CMyStatusBar::ActualiserIndicateurs(bool majuscules, bool numerique, bool defilement) {
    // Idle events come often, so the bar is repainted only when volets answers true.
    if (volets.ActualiserIndicateurs(majuscules, numerique, defilement)) Refresh(false);
}

void CMyStatusBar::SurRepos(wxIdleEvent& e) {
    e.Skip();
    ActualiserIndicateurs(wxGetKeyState(WXK_CAPITAL), wxGetKeyState(WXK_NUMLOCK),
                          wxGetKeyState(WXK_SCROLL));
}

// The scroll position is worked out while painting, so a tick has nothing to do but ask for a
// repaint.
void CMyStatusBar::SurMinuterie(wxTimerEvent&) { Refresh(false); }

void CMyStatusBar::PlacerProgressions() {
    for (int i = 0; i < volets.Nombre(); ++i) {
        XPaneInfo& v = volets.GetVolet(i);
        if (!v.EstProgression() || v.GetProgression() == nullptr) continue;
        wxRect r;
        if (GetFieldRect(i, r)) v.GetProgression()->Placer(r.x, r.y, r.width, r.height);
    }
}

void CMyStatusBar::OnPaint() {
    PlacerProgressions();
    Refresh(false);
    // Paints now instead of waiting for the event loop, which a long computation on this thread
    // would not reach.
    Update();
}

bool CMyStatusBar::PoigneeDessinee() const {
    // Before Creer has stored a parent, the window's own parent is used.
    const wxWindow* p = parent ? parent : GetParent();
    const auto* tlw =
        p ? wxDynamicCast(wxGetTopLevelParent(const_cast<wxWindow*>(p)), wxTopLevelWindow)
          : nullptr;
    // The grip is left out only on a maximized window, which has no corner to drag. Without a
    // top-level window it is drawn.
    return tlw == nullptr || !tlw->IsMaximized();
}

void CMyStatusBar::SurPeinture(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);  // off-screen, copied in one block
    Dessiner(dc);
}

wxBitmap CMyStatusBar::Rendu() {
    const wxSize taille = GetClientSize();
    // A bitmap cannot have a zero side, so an empty client area still gives one pixel.
    wxBitmap bitmap(std::max(1, taille.x), std::max(1, taille.y), 24);
    {
        // The inner block ends the DC, and so deselects the bitmap, before it is returned.
        wxMemoryDC dc(bitmap);
        Dessiner(dc);
    }
    return bitmap;
}

void CMyStatusBar::Dessiner(wxDC& dc) {
    // Frames, lines and the grip are drawn on whole pixels, as the bar's metrics intend.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
    const wxSize taille = GetClientSize();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour clair = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour ombre = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(face));
    // Nothing else erases the bar, so the whole area is filled before the panes are drawn.
    dc.DrawRectangle(0, 0, taille.x, taille.y);

    for (int i = 0; i < volets.Nombre(); ++i) {
        wxRect r;
        if (!GetFieldRect(i, r)) continue;
        const CadreVolet cadre = volets.Cadre(i);
        if (cadre != CadreVolet::Aucun) {
            const bool releve = cadre == CadreVolet::Releve;
            // Light falls from the top left: a raised frame has its highlight there and its shadow
            // at the bottom right, and a sunken one the reverse.
            dc.SetPen(wxPen(releve ? clair : ombre));
            dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
            // DrawLine leaves out its end point, hence the + 1 to reach the right corner.
            dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetTop());
            dc.SetPen(wxPen(releve ? ombre : clair));
            dc.DrawLine(r.GetRight(), r.GetTop() + 1, r.GetRight(), r.GetBottom());
            dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetRight() + 1, r.GetBottom());
        }
        voletActif = volets.EstActif(i);
        XPaneInfo& v = volets.GetVolet(i);
        wxRect interieur = r;
        // Keeps the background and contents off the one-pixel frame.
        interieur.Deflate(1);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(Couleur(v.CouleurFond(voletActif))));
        dc.DrawRectangle(interieur);
        // Lives for one pass of the loop, so the next pane's frame is drawn without this clipping.
        wxDCClipper clip(dc, interieur);
        if (v.EstProgression()) {
            if (v.GetProgression()) v.GetProgression()->Placer(r.x, r.y, r.width, r.height);
        } else if (v.EstBitmap()) {
            // For a bitmap pane the text is only a switch: an empty one for the current state
            // hides the image.
            if (!v.Texte(voletActif).empty()) DessinerBitmap(dc, i, interieur);
        } else DessinerTexte(dc, i, interieur, voletActif);
    }

    if (volets.AnimationNecessaire()) {
        // Started only when stopped, because starting it again at each paint would keep pushing
        // the next tick back.
        if (!minuterie.IsRunning()) minuterie.Start(100);
    } else if (minuterie.IsRunning()) minuterie.Stop();

    if (PoigneeDessinee()) {
        // The corner passed is the last pixel inside the bar: (399, 21) for a client area of 400
        // by 22.
        for (const LignePoignee& l : CVoletsBarreEtat::LignesPoignee(taille.x - 1, taille.y - 1)) {
            dc.SetPen(wxPen(l.clair ? clair : ombre));
            dc.DrawLine(l.x1, l.y1, l.x2, l.y2);
        }
    }
}

void CMyStatusBar::DessinerTexte(wxDC& dc, int index, const wxRect& r, bool actif) {
    XPaneInfo& v = volets.GetVolet(index);
    const wxString texte = wxString::FromUTF8(
        volets.TexteAffiche(index, GetStatusText(index).ToStdString(wxConvUTF8)));
    dc.SetFont(Police(v.GetPolice()));
    dc.SetTextForeground(Couleur(v.CouleurTexte(actif)));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const std::uint32_t format = v.FormatTexte();
    // Left and top need no flag; with no other bit set, alignement stays 0.
    int alignement = 0;
    if (format & DT_CENTER) alignement |= wxALIGN_CENTER_HORIZONTAL;
    else if (format & DT_RIGHT) alignement |= wxALIGN_RIGHT;
    if (format & DT_VCENTER) alignement |= wxALIGN_CENTER_VERTICAL;
    else if (format & DT_BOTTOM) alignement |= wxALIGN_BOTTOM;

    const bool defile = v.GetStyle() & (VOLET_DEFIL_HORZ | VOLET_DEFIL_VERT);
    if (!defile && !(v.GetStyle() & VOLET_REPETER)) {
        dc.DrawLabel(texte, r, alignement);
        return;
    }
    const bool repeter = v.GetStyle() & VOLET_REPETER;
    // The two blanks separate the copies and are measured with the text, so the step between
    // copies includes the gap.
    const wxString mesure = repeter ? texte + "  " : texte;
    const wxSize etendue = dc.GetTextExtent(mesure);
    int x0, y0;
    // Takes the size of the contents and the pane's bounds, and sets x0 and y0 to where drawing
    // starts. GetRight and GetBottom are the last pixels inside, so + 1 makes the bounds
    // exclusive.
    v.AvancerDefilement(etendue.x, etendue.y, r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1, x0,
                        y0);
    if (!repeter) {
        // The rectangle keeps the pane's size and only moves, so the alignment still applies while
        // scrolling.
        dc.DrawLabel(texte, wxRect(x0, y0, r.width, r.height), alignement);
        return;
    }
    // Along an axis that does not scroll, the step exceeds the pane and gives a single copy: from
    // x0 = 10 in a pane 80 wide, the next x is 91, past the right edge at 89. The minimum of 1
    // keeps the loops below from standing still on an empty extent.
    const int pasX = (v.GetStyle() & VOLET_DEFIL_HORZ) ? std::max(1, etendue.x) : r.width + 1;
    const int pasY = (v.GetStyle() & VOLET_DEFIL_VERT) ? std::max(1, etendue.y) : r.height + 1;
    for (int y = y0; y <= r.GetBottom(); y += pasY)
        for (int x = x0; x <= r.GetRight(); x += pasX) dc.DrawText(mesure, x, y);
}

void CMyStatusBar::DessinerBitmap(wxDC& dc, int index, const wxRect& r) {
    XPaneInfo& v = volets.GetVolet(index);
    const wxBitmap& b = BitmapEchelle();
    const std::uint32_t style = v.GetStyle();
    // The first matching mode wins: repeat, then scroll, then stretch, then plain alignment.
    // Unlike text, a repeated bitmap fills both directions whichever way it scrolls.
    if (style & VOLET_REPETER) {
        int x0, y0;
        v.AvancerDefilement(b.GetWidth(), b.GetHeight(), r.x, r.y, r.GetRight() + 1,
                            r.GetBottom() + 1, x0, y0);
        for (int y = y0; y <= r.GetBottom(); y += b.GetHeight())
            for (int x = x0; x <= r.GetRight(); x += b.GetWidth()) dc.DrawBitmap(b, x, y);
        return;
    }
    if (style & (VOLET_DEFIL_HORZ | VOLET_DEFIL_VERT)) {
        int x0, y0;
        v.AvancerDefilement(b.GetWidth(), b.GetHeight(), r.x, r.y, r.GetRight() + 1,
                            r.GetBottom() + 1, x0, y0);
        dc.DrawBitmap(b, x0, y0);
        return;
    }
    if (style & VOLET_ETIRER) {
        wxImage image = b.ConvertToImage();
        // Rescale needs positive sides, and a very narrow pane can have none left after the frame
        // is taken off.
        image.Rescale(std::max(1, r.width), std::max(1, r.height));
        dc.DrawBitmap(wxBitmap(image), r.x, r.y);
        return;
    }
    int x = r.x, y = r.y;
    // In a pane 200 wide at x = 10, the 128-pixel image starts at 46 when centred and at 82 when
    // right-aligned. In a pane 100 wide the centred offset is -14, and the clipping cuts both
    // sides equally.
    if (style & DT_CENTER) x = r.x + (r.width - b.GetWidth()) / 2;
    else if (style & DT_RIGHT) x = r.GetRight() + 1 - b.GetWidth();
    if (style & DT_VCENTER) y = r.y + (r.height - b.GetHeight()) / 2;
    else if (style & DT_BOTTOM) y = r.GetBottom() + 1 - b.GetHeight();
    dc.DrawBitmap(b, x, y);
}

void CMyStatusBar::DebutProgression(int minimum, int maximum) {
    CMyStatusBar* b = Instance();
    if (b == nullptr || b->volets.Nombre() == 0) return;
    XPaneInfo& v = b->GetVolet(0);
    // The style is set before the control is asked for, since only a progress pane is expected to
    // have one.
    v.SetStyle(VOLET_PROGRESSION);
    if (VControleProgression* p = v.GetProgression()) {
        p->SetRange(minimum, maximum);
        p->SetStep(1);
        p->SetPos(minimum);
    }
    // Places the gauge over its field and paints at once, before the caller starts computing.
    b->OnPaint();
}

void CMyStatusBar::PositionProgression(int position) {
    CMyStatusBar* b = Instance();
    if (b == nullptr || b->volets.Nombre() == 0) return;
    if (VControleProgression* p = b->GetVolet(0).GetProgression()) p->SetPos(position);
}

void CMyStatusBar::FinProgression() {
    CMyStatusBar* b = Instance();
    if (b == nullptr || b->volets.Nombre() == 0) return;
    // Goes through SetStyleVolet so that the bar is also repainted with the text.
    b->SetStyleVolet(0, VOLET_TEXTE);
}
