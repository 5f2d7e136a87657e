#include "controls/ui/CTextProgressCtrl.h"

#include "controls/ui/PixelsWx.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/region.h>
#include <wx/settings.h>

namespace {
constexpr int ID_MARQUEE = 1;
wxRect RectWx(const RectVE& r) { return wxRect(r.left, r.top, r.Largeur(), r.Hauteur()); }
}  // namespace

CTextProgressCtrl::CTextProgressCtrl(wxWindow* parent, int id, std::uint32_t style,
                                     const wxPoint& position, const wxSize& taille) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, position, taille, wxBORDER_NONE);
    etat.SetStyle(style & (PBS_VERTICAL | PBS_MARQUEE | PBS_SMOOTH));
    minuterie.SetOwner(this, ID_MARQUEE);
    Bind(wxEVT_PAINT, &CTextProgressCtrl::SurPeinture, this);
    Bind(wxEVT_TIMER, &CTextProgressCtrl::SurMinuterie, this, ID_MARQUEE);
    SetInitialSize(taille);
}

CTextProgressCtrl::~CTextProgressCtrl() { minuterie.Stop(); }

CouleursSystemeProgression CTextProgressCtrl::CouleursSysteme() {
    CouleursSystemeProgression s;
    s.surbrillance = CouleurVE(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    s.faceBouton = CouleurVE(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    s.texteFenetre = CouleurVE(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    s.fenetre = CouleurVE(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    return s;
}

void CTextProgressCtrl::Repeindre() {
    Refresh();
    Update();
}

int CTextProgressCtrl::SetPos(int position) {
    const int a = etat.SetPos(position);
    Repeindre();
    return a;
}

int CTextProgressCtrl::DeltaPos(int increment) {
    const int a = etat.DeltaPos(increment);
    Repeindre();
    return a;
}

int CTextProgressCtrl::StepIt() {
    const int a = etat.StepIt();
    Repeindre();
    return a;
}

COLORREF CTextProgressCtrl::SetBarColor(COLORREF c) {
    const COLORREF a = etat.SetBarColor(c);
    Repeindre();
    return a;
}

COLORREF CTextProgressCtrl::SetBkColor(COLORREF c) {
    const COLORREF a = etat.SetBkColor(c);
    Repeindre();
    return a;
}

COLORREF CTextProgressCtrl::SetTextColor(COLORREF c) {
    const COLORREF a = etat.SetTextColor(c);
    Repeindre();
    return a;
}

COLORREF CTextProgressCtrl::SetTextBkColor(COLORREF c) {
    const COLORREF a = etat.SetTextBkColor(c);
    Repeindre();
    return a;
}

int CTextProgressCtrl::SetShowPercent(bool oui) {
    const int a = etat.SetShowPercent(oui ? 1 : 0);
    Repeindre();
    return a;
}

int CTextProgressCtrl::SetAlignment(int alignement) {
    const int a = etat.SetAlignment(alignement);
    Repeindre();
    return a;
}

void CTextProgressCtrl::SetMarqueeBand(int pourcent) {
    etat.SetMarqueeBand(pourcent);
    Repeindre();
}

int CTextProgressCtrl::SetMarquee(bool on, int intervalleMs) {
    etat.SetMarquee(on);
    if (on) minuterie.Start(std::max(1, intervalleMs));
    else minuterie.Stop();
    Repeindre();
    return on;
}

void CTextProgressCtrl::SurMinuterie(wxTimerEvent&) {
    etat.PasMarquee();
    Repeindre();
}

RectVE CTextProgressCtrl::Interieur() const {
    const wxSize t = GetClientSize();
    return RectVE{0, 0, t.x, t.y}.Reduit(1);  // inside the one-pixel flat sunken edge
}

bool CTextProgressCtrl::Rendu(wxBitmap& image) {
    const wxSize t = GetClientSize();
    if (!etat.Dessinable() || t.x <= 0 || t.y <= 0) return false;
    image = wxBitmap(t.x, t.y, 24);
    wxMemoryDC dc(image);
    const CouleursSystemeProgression sys = CouleursSysteme();
    wxFont police =
        GetFont().IsOk() ? GetFont() : (GetParent() ? GetParent()->GetFont() : *wxNORMAL_FONT);
    // Flat sunken edge.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, t.x, t.y);
    const RectVE R = Interieur();
    const RegionsProgression g = etat.Regions(R);
    dc.SetPen(*wxTRANSPARENT_PEN);
    const auto remplir = [&](const RectVE& r, COLORREF c) {
        if (r.Largeur() <= 0 || r.Hauteur() <= 0) return;
        dc.SetBrush(wxBrush(CouleurWx(c)));
        dc.DrawRectangle(RectWx(r));
    };
    // The bar is drawn within the interior only (a marquee band may reach past it).
    const auto dansR = [&](RectVE r) {
        r.left = std::max(r.left, R.left);
        r.top = std::max(r.top, R.top);
        r.right = std::min(r.right, R.right);
        r.bottom = std::min(r.bottom, R.bottom);
        return r;
    };
    if (g.avant) remplir(dansR(g.reste1), etat.GetBkColor(sys));
    remplir(dansR(g.barre), etat.GetBarColor(sys));
    if (g.apres) remplir(dansR(g.reste2), etat.GetBkColor(sys));

    const std::string texte = etat.TexteAffiche(std::string(GetLabel().utf8_str()));
    if (!texte.empty()) {
        const wxString s = wxString::FromUTF8(texte.c_str(), texte.size());
        dc.SetFont(police);
        wxCoord cx = 0, cy = 0;
        dc.GetTextExtent(s, &cx, &cy);
        const CProgressionTexte::PointVE pt = etat.PositionTexte(R, cx, cy);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const auto ecrire = [&](const RectVE& zone, COLORREF c) {
            const RectVE z = dansR(zone);
            if (z.Largeur() <= 0 || z.Hauteur() <= 0) return;
            wxDCClipper clip(dc, RectWx(z));
            dc.SetTextForeground(CouleurWx(c));
            if (etat.Vertical()) dc.DrawRotatedText(s, pt.x, pt.y, 90);
            else dc.DrawText(s, pt.x, pt.y);
        };
        if (g.avant) ecrire(g.reste1, etat.GetTextColor(sys));
        ecrire(g.barre, etat.GetTextBkColor(sys));
        if (g.apres) ecrire(g.reste2, etat.GetTextColor(sys));
    }
    dc.SelectObject(wxNullBitmap);
    return true;
}

void CTextProgressCtrl::SurPeinture(wxPaintEvent&) {
    wxPaintDC dc(this);
    wxBitmap image;
    if (Rendu(image)) dc.DrawBitmap(image, 0, 0);
}
