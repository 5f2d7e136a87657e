#include "model_tools/ui/CDessin.h"

#include <cmath>
#include <vector>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "foundation/CConstantes.h"
#include "model_tools/ui/CDessinCouleur.h"

namespace {

// Restores what an operation selects.
class SauvegardeDC {
public:
    explicit SauvegardeDC(wxDC& dc)
        : dc_(dc),
          crayon_(dc.GetPen()),
          brosse_(dc.GetBrush()),
          fonte_(dc.GetFont()),
          texte_(dc.GetTextForeground()),
          fond_(dc.GetTextBackground()),
          mode_(dc.GetBackgroundMode()) {
        // Pixels as the classic device contexts draw them: no antialiasing of lines and shapes.
        if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
            lissage_ = gc->GetAntialiasMode();
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
        }
    }
    ~SauvegardeDC() {
        if (wxGraphicsContext* gc = dc_.GetGraphicsContext()) gc->SetAntialiasMode(lissage_);
        dc_.SetPen(crayon_);
        dc_.SetBrush(brosse_);
        if (fonte_.IsOk()) dc_.SetFont(fonte_);
        dc_.SetTextForeground(texte_);
        dc_.SetTextBackground(fond_);
        dc_.SetBackgroundMode(mode_);
    }

private:
    wxDC& dc_;
    wxPen crayon_;
    wxBrush brosse_;
    wxFont fonte_;
    wxColour texte_, fond_;
    int mode_;
    wxAntialiasMode lissage_ = wxANTIALIAS_DEFAULT;
};

// One pixel, exactly (a unit square, no outline: no antialiased spread).
void Pixel(wxDC& dc, int x, int y) { dc.DrawRectangle(x, y, 1, 1); }

double Ramener(double a) {
    while (a > 360) a -= 360;
    while (a < 0) a += 360;
    return a;
}

}  // namespace

void CDessin::TracerArc(wxDC& dc, int x, int y, double rayon, double debut, double fin,
                        uint32_t couleur) const {
    if (debut == fin) return;
    const CConstantes c;
    double a = Ramener(debut) * c.degreEnRadian, b = Ramener(fin) * c.degreEnRadian;
    if (a > b) std::swap(a, b);
    SauvegardeDC s(dc);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(CDessinCouleur::VersWx(couleur)));
    const double pas = (b - a) / 6;
    for (double t = a; t <= b; t += pas) {
        Pixel(dc, x + static_cast<int>(std::cos(t) * rayon),
              y + static_cast<int>(std::sin(t) * rayon));
        if (pas <= 0) break;
    }
}

void CDessin::TracerEllipse(wxDC& dc, int x, int y, int rx, int ry, uint32_t crayon,
                            uint32_t brosse, int mode) const {
    const double deuxPi = 2 * CConstantes().pi;
    std::vector<wxPoint> points;
    for (double t = 0; t <= deuxPi; t += deuxPi / 120)
        points.emplace_back(x + static_cast<int>(std::cos(t) * rx),
                            y + static_cast<int>(std::sin(t) * ry));
    points.emplace_back(x + rx, y);
    SauvegardeDC s(dc);
    if (mode == REMPLIR) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(CDessinCouleur::VersWx(brosse)));
        dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
    }
    dc.SetPen(wxPen(CDessinCouleur::VersWx(crayon), 1));
    dc.DrawLines(static_cast<int>(points.size()), points.data());
}

void CDessinLigne::Tracer(wxDC& dc, int x1, int y1, int x2, int y2, uint32_t couleur,
                          int largeur) const {
    SauvegardeDC s(dc);
    dc.SetPen(wxPen(CDessinCouleur::VersWx(couleur), largeur < 1 ? 1 : largeur));
    dc.DrawLine(x1, y1, x2, y2);
}

void CDessinTexte::Ecrire(wxDC& dc, int x, int y, double angle, uint32_t couleurTexte,
                          uint32_t couleurFond, const wxString& texte, CDescriptionFonte fonte,
                          int* largeur, int* hauteur) const {
    if (texte.empty()) return;
    SauvegardeDC s(dc);
    fonte.angle = angle;
    dc.SetFont(fonte.Creer());
    dc.SetTextForeground(CDessinCouleur::VersWx(couleurTexte));
    dc.SetTextBackground(CDessinCouleur::VersWx(couleurFond));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(texte, &w, &h);
    if (largeur) *largeur = w;
    if (hauteur) *hauteur = h;
    if (angle == 0) dc.DrawText(texte, x, y);
    else {
        const int n = static_cast<int>(texte.length());
        const int moyenne = n > 0 ? w / n : 0;
        dc.DrawRotatedText(texte, x, y + moyenne * n, angle);
    }
}

void CDessinTexte::EcrireAligne(wxDC& dc, int x, int y, double angle, uint32_t couleurTexte,
                                uint32_t couleurFond, const wxString& texte,
                                const CDescriptionFonte& fonte, int* largeur, int* hauteur,
                                int alignement) const {
    if (texte.empty()) return;
    wxCoord w = 0, h = 0;
    {
        SauvegardeDC s(dc);
        CDescriptionFonte droite = fonte;
        droite.angle = 0;
        dc.SetFont(droite.Creer());
        dc.GetTextExtent(texte, &w, &h);
    }
    switch (alignement) {
        case FIN_CENTRE:
            x -= w;
            y -= h / 2;
            break;
        case DEBUT_CENTRE: y -= h / 2; break;
        case CENTRE:
            if (angle == 0) {
                x -= w / 2;
                y -= h / 2;
            } else if (angle == 90) {
                x -= h / 2;
                y -= w / 2;
            }
            break;
        default: break;
    }
    Ecrire(dc, x, y, angle, couleurTexte, couleurFond, texte, fonte, largeur, hauteur);
}
