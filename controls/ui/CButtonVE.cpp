#include "controls/ui/CButtonVE.h"

#include "controls/ImagesBoutons.h"
#include "controls/ui/CThemeVisuel.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>

namespace {
constexpr int ID_MINUTERIE = 200;
constexpr int PERIODE_MS = 50;

wxString Wx(const std::string& s) { return wxString::FromUTF8(s.c_str(), s.size()); }
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }
wxColour Sys(wxSystemColour c) { return wxSystemSettings::GetColour(c); }
wxRect RectWx(const RectVE& r) { return wxRect(r.left, r.top, r.Largeur(), r.Hauteur()); }
RectVE RectDe(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

struct MesureDC : VMesureTexte {
    wxDC& dc;
    explicit MesureDC(wxDC& d) : dc(d) {}
    TailleVE Etendue(const std::string& s) const override {
        const wxSize t = dc.GetTextExtent(Wx(s));
        return {t.x, t.y};
    }
    int HauteurLignes(const std::string& s) const override {
        wxCoord l = 0, h = 0;
        dc.GetMultiLineTextExtent(Wx(s), &l, &h);
        return h;
    }
};

// Every CButtonVE under a window.
template <class F>
void PourBoutons(wxWindow* w, F f) {
    for (wxWindow* e : w->GetChildren()) {
        if (auto* b = dynamic_cast<CButtonVE*>(e)) f(b);
        PourBoutons(e, f);
    }
}
}  // namespace

CButtonVE::CButtonVE(wxWindow* parent, int id, const std::string& legende, std::uint32_t s,
                     const wxPoint& position, const wxSize& taille) {
    Create(parent, id, legende, s, position, taille);
}

bool CButtonVE::Create(wxWindow* parent, int id, const std::string& legende, std::uint32_t s,
                       const wxPoint& position, const wxSize& taille) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, position, taille, wxBORDER_NONE | wxWANTS_CHARS))
        return false;
    SetLabel(Wx(legende));
    style = s & ~BS_TYPEMASK;
    minuterie.SetOwner(this, ID_MINUTERIE);
    Bind(wxEVT_PAINT, &CButtonVE::SurPeinture, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    Bind(wxEVT_LEFT_DOWN, &CButtonVE::SurSourisBas, this);
    Bind(wxEVT_LEFT_DCLICK, &CButtonVE::SurSourisBas, this);  // a double click is a second click
    Bind(wxEVT_LEFT_UP, &CButtonVE::SurSourisHaut, this);
    Bind(wxEVT_MOTION, &CButtonVE::SurMouvement, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CButtonVE::SurCaptureperdue, this);
    Bind(wxEVT_KEY_DOWN, &CButtonVE::SurToucheBas, this);
    Bind(wxEVT_KEY_UP, &CButtonVE::SurToucheHaut, this);
    Bind(wxEVT_SET_FOCUS, &CButtonVE::SurFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CButtonVE::SurFocus, this);
    Bind(wxEVT_TIMER, &CButtonVE::SurMinuterie, this, ID_MINUTERIE);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CButtonVE::SurCouleursSysteme, this);
    hote = wxGetTopLevelParent(this);
    if (hote) hote->Bind(wxEVT_CHAR_HOOK, &CButtonVE::SurToucheDialogue, this);
    if ((s & BS_TYPEMASK) == BS_DEFPUSHBUTTON) SetButtonStyle(s, false);
    SetInitialSize(taille);
    return true;
}

CButtonVE::~CButtonVE() {
    minuterie.Stop();
    if (hote) hote->Unbind(wxEVT_CHAR_HOOK, &CButtonVE::SurToucheDialogue, this);
}

bool CButtonVE::Reparent(wxWindowBase* parent) {
    if (!wxControl::Reparent(parent)) return false;
    wxWindow* nouvel = wxGetTopLevelParent(this);
    if (nouvel != hote) {
        if (hote) hote->Unbind(wxEVT_CHAR_HOOK, &CButtonVE::SurToucheDialogue, this);
        hote = nouvel;
        if (hote) hote->Bind(wxEVT_CHAR_HOOK, &CButtonVE::SurToucheDialogue, this);
    }
    return true;
}

void CButtonVE::SetStyleBouton(std::uint32_t s) {
    style = (s & ~BS_TYPEMASK) | (style & BS_TYPEMASK);
    InvalidateBestSize();
    Refresh(false);
}

void CButtonVE::SetButtonStyle(std::uint32_t s, bool redessiner) {
    const bool nouveau = (s & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (nouveau && hote)
        PourBoutons(hote, [this](CButtonVE* b) {
            if (b != this && b->defaut) {
                b->defaut = false;
                b->Refresh(false);
            }
        });
    const bool change = nouveau != defaut;
    defaut = nouveau;
    // The button keeps drawing itself whatever the style asked.
    style = (s & ~BS_TYPEMASK & ~0x4u) | BS_OWNERDRAW;
    if (change && redessiner) Refresh(false);
}

void CButtonVE::SetCheck(int c) {
    coche = c;
    Refresh(false);
}

void CButtonVE::Cliquer() {
    if (!IsEnabled()) return;
    coche = (style & BS_PUSHLIKE) ? !coche : 0;
    Refresh(false);
    wxCommandEvent e(wxEVT_BUTTON, GetId());
    e.SetEventObject(this);
    e.SetInt(coche);
    wxWeakRef<CButtonVE> moi(this);
    if (!HandleWindowEvent(e) && moi) ActionParDefaut();
}

void CButtonVE::ActionParDefaut() {
    auto* d = dynamic_cast<wxDialog*>(wxGetTopLevelParent(this));
    if (!d || (GetId() != IDOK && GetId() != IDCANCEL)) return;
    if (GetId() == IDOK && !(d->Validate() && d->TransferDataFromWindow())) return;
    if (d->IsModal()) d->EndModal(GetId());
    else {
        d->SetReturnCode(GetId());
        d->Hide();
    }
}

bool CButtonVE::AnimationsPossibles() {
    if (animationsPossibles < 0) animationsPossibles = 1;
    return animationsPossibles == 1;
}

bool CButtonVE::SourisAuDessus() const {
    if (!GetHandle() || !IsShownOnScreen()) return false;
    wxWindow* capture = wxWindow::GetCapture();
    if (capture && capture != this) return false;
    const wxPoint p = wxGetMousePosition();
    if (!GetScreenRect().Contains(p)) return false;
    wxWindow* dessous = wxFindWindowAtPoint(p);
    return dessous && dessous->IsEnabled() && (dessous == this || dessous->GetParent() == this);
}

void CButtonVE::Tic() {
    if (!IsShownOnScreen()) return;  // a hidden dialog's buttons wait
    const bool s = SourisAuDessus();
    if (s != survol) {
        survol = s;
        Refresh(false);
    }
    if (animation.Tic(AnimationsPossibles())) Refresh(false);
}

void CButtonVE::SurMinuterie(wxTimerEvent&) { Tic(); }

void CButtonVE::SurCouleursSysteme(wxSysColourChangedEvent& e) {
    instantane = wxBitmap();
    Refresh();
    Update();
    e.Skip();
}

COLORREF CButtonVE::CouleurFace() const { return CouleurVE(Sys(wxSYS_COLOUR_BTNFACE)); }

// ---- input ----------------------------------------------------------------------------------

void CButtonVE::SurSourisBas(wxMouseEvent&) {
    if (!IsEnabled()) return;
    SetFocus();
    if (!HasCapture()) CaptureMouse();
    enfonce = true;
    Refresh(false);
}

void CButtonVE::SurMouvement(wxMouseEvent& e) {
    if (!HasCapture()) return;
    const bool dedans = GetClientRect().Contains(e.GetPosition());
    if (dedans != enfonce) {
        enfonce = dedans;
        Refresh(false);
    }
}

void CButtonVE::SurSourisHaut(wxMouseEvent&) {
    const bool clic = enfonce && HasCapture();
    if (HasCapture()) ReleaseMouse();
    enfonce = false;
    Refresh(false);
    if (clic) Cliquer();
}

void CButtonVE::SurCaptureperdue(wxMouseCaptureLostEvent&) {
    enfonce = false;
    Refresh(false);
}

void CButtonVE::SurToucheBas(wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_SPACE && !e.HasAnyModifiers()) {
        espaceTenu = enfonce = true;
        Refresh(false);
        return;
    }
    if ((e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) &&
        !e.HasAnyModifiers()) {
        Cliquer();
        return;
    }
    if (e.GetKeyCode() == WXK_TAB) {
        Navigate(e.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                               : wxNavigationKeyEvent::IsForward);
        return;
    }
    e.Skip();
}

void CButtonVE::SurToucheHaut(wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_SPACE && espaceTenu) {
        espaceTenu = enfonce = false;
        Cliquer();
        return;
    }
    e.Skip();
}

// Enter presses the focused CButtonVE of the window, else its default one; Escape the dialog's
// escape button; Alt and a caption's underlined letter that button.
void CButtonVE::SurToucheDialogue(wxKeyEvent& e) {
    e.Skip();
    if (!IsEnabled() || !IsShownOnScreen()) return;
    if (e.GetModifiers() == wxMOD_ALT && e.GetUnicodeKey() != WXK_NONE) {
        // Alt and the underlined letter of the caption.
        const int i = IndexMnemonique(Utf8(GetLabel()));
        const wxString propre = Wx(SansMnemoniques(Utf8(GetLabel())));
        if (i >= 0 && i < static_cast<int>(propre.length()) &&
            wxString(propre[i]).Lower() == wxString(wxUniChar(e.GetUnicodeKey())).Lower()) {
            e.Skip(false);
            SetFocus();
            Cliquer();
        }
        return;
    }
    if (e.HasAnyModifiers()) return;
    const int k = e.GetKeyCode();
    if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
        wxWindow* focus = wxWindow::FindFocus();
        if (auto* t = dynamic_cast<wxTextCtrl*>(focus); t && t->IsMultiLine()) return;
        if (dynamic_cast<wxButton*>(focus)) return;  // a native button answers its own Enter
        auto* b = dynamic_cast<CButtonVE*>(focus);
        const bool moi = b && b->hote == hote ? b == this : defaut;
        if (moi) {
            e.Skip(false);
            Cliquer();
        }
    } else if (k == WXK_ESCAPE) {
        auto* d = dynamic_cast<wxDialog*>(hote);
        if (!d) return;
        const int echap = d->GetEscapeId();
        const bool moi =
            echap == wxID_ANY ? (GetId() == IDCANCEL || GetId() == wxID_CANCEL) : GetId() == echap;
        if (moi) {
            e.Skip(false);
            Cliquer();
        }
    }
}

void CButtonVE::SurFocus(wxFocusEvent& e) {
    if (e.GetEventType() == wxEVT_KILL_FOCUS) enfonce = espaceTenu = false;
    Refresh(false);
    e.Skip();
}

// ---- painting -------------------------------------------------------------------------------

void CButtonVE::SurPeinture(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxBitmap b = Rendu();
    if (b.IsOk()) dc.DrawBitmap(b, 0, 0);
}

wxSize CButtonVE::DoGetBestSize() const {
    wxClientDC dc(const_cast<CButtonVE*>(this));
    dc.SetFont(GetFont());
    wxCoord l = 0, h = 0;
    dc.GetMultiLineTextExtent(Wx(SansMnemoniques(Utf8(GetLabel()))), &l, &h);
    return wxSize(std::max(75, l + 16), std::max(25, h + 10));
}

wxBitmap CButtonVE::FondEtat(int etat, const wxRect& client, wxRect* contenu) {
    wxBitmap b(client.width, client.height, 24);
    wxMemoryDC dc(b);
    wxWindow* parent = GetParent();
    dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : Sys(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    wxRect c;
    DessinerFond(dc, etat, client, c);
    if (contenu) *contenu = c;
    dc.SelectObject(wxNullBitmap);
    return b;
}

wxBitmap CButtonVE::Rendu() {
    const wxSize taille = GetClientSize();
    if (taille.x <= 0 || taille.y <= 0) return wxBitmap();
    if (!minuterieDemarree) {
        minuterie.Start(PERIODE_MS);
        minuterieDemarree = true;
    }
    wxBitmap tampon(taille.x, taille.y, 24);
    wxMemoryDC dc(tampon);
    Peinture p;
    p.dc = &dc;
    p.tampon = &tampon;
    p.face = CouleurFace();
    p.client = wxRect(wxPoint(0, 0), taille);

    const bool pousse = enfonce;
    survol = SourisAuDessus();
    const bool focus = wxWindow::FindFocus() == this;
    p.actif = IsEnabled();
    bool presse = pousse || ((style & BS_PUSHLIKE) && coche);
    bool chaud = survol, def = defaut;
    if (!p.actif) presse = chaud = def = false;

    CThemeVisuel& theme = CThemeVisuel::Instance();
    p.theme = theme.IsAppThemed() && theme.IsThemeActive();
    if (p.theme) {
        const int etat = CAnimationBoutonVE::Etat(p.actif, presse, chaud, def);
        const bool animations = AnimationsPossibles();
        const int ancien = animation.EtatCourant() < 0 ? etat : animation.EtatCourant();
        if (animations && ancien != etat) {
            // The picture of the previous state, as it was on screen, becomes the snapshot.
            wxRect c;
            wxBitmap precedent = FondEtat(ancien, p.client, &c);
            ImagePixels px = PixelsDe(precedent);
            DessinerBitmap(px, ancien, p.client, c);
            instantane = BitmapDe(px);
        }
        animation.ChangerEtat(etat, animations);
        p.etat = etat;
        dc.SelectObject(wxNullBitmap);
        tampon = FondEtat(etat, p.client, &p.contenu);
        dc.SelectObject(tampon);
        SurPixels(p, [&](ImagePixels& px) { DessinerBitmap(px, etat, p.client, p.contenu); });
        p.texte = p.contenu;
    } else {
        std::uint32_t etatCadre = DFCS_BUTTONPUSH;
        if (!p.actif) etatCadre |= DFCS_INACTIVE;
        else if (presse) etatCadre |= DFCS_PUSHED;
        if (!pousse && (style & BS_PUSHLIKE) && coche) etatCadre |= DFCS_CHECKED;
        DessinerCadre(dc, focus, etatCadre, p.client, p.contenu);
        p.texte = p.contenu;
        if (presse) p.texte.Offset(1, 1);
        p.texte.y -= 1;
        p.texte.height += 1;
    }
    p.format = FormatTexteBouton(style);
    DessinerImage(p);
    if (!(etatUI & UISF_HIDEFOCUS) && focus) {
        const wxRect r = p.theme ? p.contenu : p.client.Deflate(4, 4);
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNTEXT), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(r);
    }
    dc.SelectObject(wxNullBitmap);
    return tampon;
}

void CButtonVE::DessinerFond(wxDC& dc, int etat, const wxRect& r, wxRect& contenu) {
    const CThemeVisuel& theme = CThemeVisuel::Instance();
    theme.DrawThemeBackground(this, dc, etat, r);
    contenu = theme.GetThemeBackgroundContentRect(r);
}

void CButtonVE::DessinerBitmap(ImagePixels& pixels, int etat, const wxRect& r,
                               const wxRect& contenu) {
    if (!AnimationsPossibles()) return;
    const RectVE rr = RectDe(r);
    if (animation.PasRestants() > 0 && instantane.IsOk()) {
        const ImagePixels avant = PixelsDe(instantane);
        CButtonVE_Helper::FusionAlpha(pixels, rr, avant, avant.Tout(), animation.AlphaFondu());
        animation.RemettrePulsation();
        return;
    }
    if (animation.PasRestants() > 0 || etat != ETAT_DEFAUT) return;
    const ImagePixels copie = pixels;
    const int a = CAnimationBoutonVE::AlphaPulsation(animation.PasPulsation());
    const RectVE c = RectDe(contenu);
    CButtonVE_Helper::FusionAlpha(pixels, c, copie, c.Reduit(-1), a / 2);
    wxRect cc;
    const ImagePixels chaud = PixelsDe(FondEtat(ETAT_CHAUD, r, &cc));
    CButtonVE_Helper::FusionAlpha(pixels, c, chaud, RectDe(cc).Reduit(1), a);
}

void CButtonVE::DessinerCadre(wxDC& dc, bool focus, std::uint32_t etatCadre, const wxRect& client,
                              wxRect& contenu) {
    wxWindow* parent = GetParent();
    const wxColour fond =
        parent && parent->UseBgCol() ? parent->GetBackgroundColour() : Sys(wxSYS_COLOUR_BTNFACE);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fond));
    dc.DrawRectangle(client);
    wxRect r = client;
    if (focus && !(etatCadre & DFCS_PUSHED)) r.Deflate(1, 1);
    dc.SetBrush(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(r);
    const auto ligne = [&](const wxColour& c, int x0, int y0, int x1, int y1) {
        dc.SetPen(wxPen(c));
        dc.DrawLine(x0, y0, x1, y1);
    };
    const int g = r.x, h = r.y, d = r.GetRight(), b = r.GetBottom();
    if (etatCadre & (DFCS_PUSHED | DFCS_CHECKED)) {
        // Sunken: dark outer line all round, shadow inside.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_3DDKSHADOW)));
        dc.DrawRectangle(r);
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNSHADOW)));
        dc.DrawRectangle(r.Deflate(1, 1));
    } else {
        // Raised: highlight and light at the top and left, dark shadow and shadow at the bottom and right.
        ligne(Sys(wxSYS_COLOUR_BTNHIGHLIGHT), g, h, d, h);
        ligne(Sys(wxSYS_COLOUR_BTNHIGHLIGHT), g, h, g, b);
        ligne(Sys(wxSYS_COLOUR_3DDKSHADOW), g, b, d + 1, b);
        ligne(Sys(wxSYS_COLOUR_3DDKSHADOW), d, h, d, b);
        ligne(Sys(wxSYS_COLOUR_3DLIGHT), g + 1, h + 1, d - 1, h + 1);
        ligne(Sys(wxSYS_COLOUR_3DLIGHT), g + 1, h + 1, g + 1, b - 1);
        ligne(Sys(wxSYS_COLOUR_BTNSHADOW), g + 1, b - 1, d, b - 1);
        ligne(Sys(wxSYS_COLOUR_BTNSHADOW), d - 1, h + 1, d - 1, b - 1);
    }
    if (focus) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNTEXT)));
        dc.DrawRectangle(client);
    }
    contenu = client.Deflate(4, 4);
}

TailleVE CButtonVE::MesurerTexte(wxDC& dc, const std::string& legende, std::uint32_t format) {
    return ::MesurerTexte(MesureDC(dc), legende, format);
}

void CButtonVE::DessinerTexte(Peinture& p, wxRect texte, std::uint32_t format,
                              const std::string& legende) {
    wxDC& dc = *p.dc;
    const std::string propre = SansMnemoniques(legende);
    RectVE r = RectDe(texte);
    wxCoord l = 0, h = 0;
    if (format & DT_SINGLELINE) dc.GetTextExtent(Wx(LegendeDessinee(propre, format)), &l, &h);
    else dc.GetMultiLineTextExtent(Wx(propre), &l, &h);
    PlacerVerticalement(r, format, h);
    r.bottom = std::max(r.bottom, r.top + h);
    const wxString s = Wx(LegendeDessinee(propre, format));
    const int accel = (etatUI & UISF_HIDEACCEL) ? -1 : IndexMnemonique(legende);
    const int alignement = (format & DT_CENTER)  ? wxALIGN_CENTER_HORIZONTAL
                           : (format & DT_RIGHT) ? wxALIGN_RIGHT
                                                 : wxALIGN_LEFT;
    const wxRect rw = RectWx(r);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (p.theme) {
        dc.SetTextForeground(CThemeVisuel::Instance().CouleurTexte(p.etat));
        dc.DrawLabel(s, rw, alignement | wxALIGN_TOP, accel);
    } else if (p.actif) {
        dc.SetTextForeground(Sys(wxSYS_COLOUR_BTNTEXT));
        dc.DrawLabel(s, rw, alignement | wxALIGN_TOP, accel);
    } else {
        dc.SetTextForeground(Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
        dc.DrawLabel(s, wxRect(rw.x + 1, rw.y + 1, rw.width, rw.height), alignement | wxALIGN_TOP,
                     accel);
        dc.SetTextForeground(Sys(wxSYS_COLOUR_BTNSHADOW));
        dc.DrawLabel(s, rw, alignement | wxALIGN_TOP, accel);
    }
}

void CButtonVE::DessinerImage(Peinture& p) {
    p.dc->SetFont(GetFont());
    wxDCClipper clip(*p.dc, p.contenu);
    DessinerTexte(p, p.texte, p.format, Utf8(GetLabel()));
}

// ---- CButtonVE_Image ------------------------------------------------------------------------

bool CButtonVE_Image::ChargerBitmap(int numero) {
    ImagePixels px;
    if (!ImageBouton(numero, px)) {
        SetImage(wxBitmap());
        return false;
    }
    SetImage(BitmapDe(px));
    ombre = true;
    return true;
}

void CButtonVE_Image::SetImage(const wxBitmap& b) {
    image = b;
    SetStyleBouton(b.IsOk() ? (GetStyleBouton() | BS_BITMAP) & ~BS_ICON
                            : GetStyleBouton() & ~(BS_BITMAP | BS_ICON));
}

void CButtonVE_Image::SetIcone(const wxIcon& icone) {
    image = icone.IsOk() ? wxBitmap(icone) : wxBitmap();
    SetStyleBouton(image.IsOk() ? (GetStyleBouton() | BS_ICON) & ~BS_BITMAP
                                : GetStyleBouton() & ~(BS_BITMAP | BS_ICON));
}

wxSize CButtonVE_Image::DoGetBestSize() const {
    wxSize t = CButtonVE::DoGetBestSize();
    if (image.IsOk() && (GetStyleBouton() & (BS_BITMAP | BS_ICON))) {
        t.x += image.GetWidth() + ECART_IMAGE_LEGENDE;
        t.y = std::max(t.y, image.GetHeight() + 10);
    }
    return t;
}

void CButtonVE_Image::DessinerImage(Peinture& p) {
    const bool avecImage = image.IsOk() && (GetStyleBouton() & (BS_BITMAP | BS_ICON));
    const int w = avecImage ? image.GetWidth() : 0, h = avecImage ? image.GetHeight() : 0;
    p.dc->SetFont(GetFont());
    const std::string legende = Utf8(GetLabel());
    const int c = legende.empty() ? 0 : MesurerTexte(*p.dc, legende, p.format).cx;
    const PlaceImageVE place = PlacerImage(RectDe(p.texte), p.format, w, h, c);
    if (c >= 1) {
        wxDCClipper clip(*p.dc, p.contenu);
        DessinerTexte(p, RectWx(place.texte), place.format, legende);
    }
    if (!avecImage) return;
    const COLORREF fond = transparent != 0xFFFFFFFF ? transparent : p.face;
    const ImagePixels compose = PixelsDe(image, fond);
    const COLORREF tr = CButtonVE_Helper::CouleurTransparente(compose, transparent);
    const RectVE clip = RectDe(p.contenu);
    const bool actif = p.actif;
    SurPixels(p, [&](ImagePixels& px) {
        if (!actif) {
            CButtonVE_Helper::DessinerGrise(px, clip, place.x, place.y, compose, tr,
                                            CouleurVE(Sys(wxSYS_COLOUR_BTNHIGHLIGHT)),
                                            CouleurVE(Sys(wxSYS_COLOUR_BTNSHADOW)));
            return;
        }
        if (ombre) CButtonVE_Helper::DessinerOmbre(px, clip, place.x - 1, place.y - 1, compose, tr);
        CButtonVE_Helper::DessinerTransparent(px, clip, place.x, place.y, compose, tr);
    });
}
