/*
 * Turns zooms, window points, colours and picture sizes into numbers that can be drawn or printed.
 * The functions share no state and depend on their arguments, except that FormatOuDefaut reads the
 * language texts and LireReglagesCopie the registry. Bad input does not throw here: it comes back
 * as an invalid flag, an empty list, false or a neutral value. The spacing from
 * CalculerEspacementGrille suits the step of LignesGrille, and the settings from LireReglagesCopie
 * are what TailleCopie takes.
 */
#include "view3d/Annotations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/Application.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "view3d/ProjectionVue.h"

EspacementGrille CalculerEspacementGrille(double zoom, double facteur) {
    EspacementGrille r;
    if (!(facteur > 0) || !std::isfinite(facteur) || !(zoom > 0) || !std::isfinite(zoom)) return r;
    const double q = zoom / (0.22 * facteur);
    if (!std::isfinite(q) || q <= 0) return r;
    // The exponent is read from the printed text, so it follows the rounding of %e. With zoom 1
    // and factor 1, q prints as 4.545455e+00, n is 0 and the spacing is 10. Lines therefore stay
    // roughly 4.5 to 45 pixels apart at any zoom.
    r.texteQ = Format("%e", q);
    const size_t e = r.texteQ.find('e');
    if (e == std::string::npos) return r;
    const int n = std::atoi(r.texteQ.c_str() + e + 1);
    r.espacement = std::pow(10.0, n + 1) * facteur;
    r.valide = std::isfinite(r.espacement) && r.espacement > 0;
    return r;
}

int PeriodeAccentuation(double nh, double nv) {
    if (nh > 100 || nv > 100) return 50;
    if (nh > 40 || nv > 40) return 20;
    return 10;
}

std::vector<LigneGrille> LignesGrille(double centre, double pas, double bas, double haut) {
    std::vector<LigneGrille> l;
    if (!(pas > 0) || !std::isfinite(pas)) return l;
    // A grid is bounded by its extent over its spacing; a degenerate spacing against a huge
    // extent would run for ever.
    const double n = (haut - bas) / pas;
    if (!std::isfinite(n) || n > 1e6) return l;
    int k = 0;
    // Positions are computed from the centre and not accumulated, so rounding errors do not build
    // up. Centre 0, step 10, bounds -25 to 25 give 0, -10, -20, then 10, 20, 30.
    for (double v = centre; v >= bas; v = centre - (++k) * pas) l.push_back({v, k});
    k = 1;
    for (;; ++k) {
        const double v = centre + k * pas;
        // The line is stored before the test, so the last one lies on or beyond the upper bound.
        l.push_back({v, k});
        if (v >= haut) break;
    }
    return l;
}

MesureRegle MesurerRegle(int32_t typeVue, bool inverse, int x0, int y0, int x1, int y1, double z) {
    MesureRegle m;
    const double dx = x1 - x0, dy = y1 - y0;
    m.longueurPixels = std::sqrt(dx * dx + dy * dy);
    m.longueur = m.longueurPixels * z;
    // Also turns the negative zero that -dy * z yields for a level drag into plain zero, so no
    // minus sign is shown.
    auto net = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
    switch (typeVue) {
        case kVueX:
            m.nom1 = "Y", m.nom2 = "Z";
            m.v1 = dx * z, m.v2 = -dy * z;
            if (inverse) m.v1 = -m.v1;
            break;
        case kVueY:
            m.nom1 = "X", m.nom2 = "Z";
            m.v1 = dx * z, m.v2 = -dy * z;
            if (inverse) m.v1 = -m.v1;
            break;
        default:
            m.nom1 = "X", m.nom2 = "Y";
            // In this pane X grows downwards and Y to the right. From (0, 0) to (3, 4) at zoom 2,
            // the length is 10, X is 8 and Y is 6.
            m.v1 = dy * z, m.v2 = dx * z;
            if (inverse) m.v2 = -m.v2;
            break;
    }
    m.v1 = net(m.v1), m.v2 = net(m.v2);
    return m;
}

void PositionTexteRegle(int x, int y, int largeur, int hauteur, int& tx, int& ty) {
    // The text goes above the point while there is room, otherwise below it. For a height of 400
    // the change comes after y = 371.
    if (y + 10 <= hauteur - 19) {
        ty = y + 10;
        tx = x + 10 > largeur - 72 ? x - 70 : x + 10;
    } else {
        ty = y - 20;
        tx = x - 70 < 17 ? x + 25 : x - 70;
    }
}

std::string FormatOuDefaut(unsigned numero, const std::string& genres, const char* defaut) {
    std::string f;
    if (ChargerTexte(numero, f) && FormatAccepte(f, genres)) return f;
    return defaut;
}

unsigned TexteLegende(int32_t typeVue, bool inverse) {
    switch (typeVue) {
        case kVueX: return inverse ? 34864 : 34861;
        case kVueY: return inverse ? 34865 : 34862;
        case kVueZ: return inverse ? 34866 : 34863;
        default: return 34860;
    }
}

double FacteurFond(int32_t couleur) {
    const double r = (couleur & 0xFF) / 255.0, g = ((couleur >> 8) & 0xFF) / 255.0,
                 b = ((couleur >> 16) & 0xFF) / 255.0;
    // White gives 1 / (3 x 1), about 0.33; mid grey 0x7F7F7F gives about 1.34, which is cut to 1.
    const double m = (r > g && r > b) ? r : (g > r && g > b) ? g : b;
    const double produit = (r + g + b) * m;
    if (!(produit > 0)) return 1.0;
    const double k = 1.0 / produit;
    return std::isfinite(k) ? std::min(k, 1.0) : 1.0;
}

std::array<double, 3> CouleurTrace(int32_t particule, int32_t generation) {
    // Imported tracks carry no generation (0): they take the primaries' colours.
    const bool primaire = generation < 2;
    switch (particule) {
        case 11:
        case -11: return primaire ? std::array<double, 3>{1, 0, 0} : std::array<double, 3>{1, 0, 1};
        case 22: return primaire ? std::array<double, 3>{0, 1, 0} : std::array<double, 3>{1, 1, 0};
        case 2112: return {140 / 255.0, 40 / 255.0, 10 / 255.0};
        case 2212: return {0, 0, 1};
        case 1000000000: return {1, 165 / 255.0, 0};
        default: return {165 / 255.0, 0, 165 / 255.0};
    }
}

bool PositionPlanCoupe(const double plan[4], int& axe, double& coordonnee) {
    for (int i = 0; i < 3; ++i)
        if (plan[i] != 0 && std::isfinite(plan[i])) {
            axe = i;
            // On the axis the other two coordinates are 0, so a plane {0, 0, 2, -10} gives axis 2
            // and coordinate 5.
            coordonnee = -plan[3] / plan[i];
            return std::isfinite(coordonnee);
        }
    return false;
}

void RotationVersDirection(const CDPoint& d, double& angle, CDPoint& axe) {
    const double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(n > 0)) {
        angle = 0, axe = CDPoint(0, 0, 1);
        return;
    }
    // Rounding can push the ratio just past 1, for which acos would return NaN.
    const double c = std::clamp(d.z / n, -1.0, 1.0);
    angle = std::acos(c) * 180.0 / 3.14159265358979323846;
    axe = CDPoint(-d.y / n, d.x / n, 0);  // +Z x direction
    // The cross product vanishes along Z, where a rotation still needs a usable axis. The angle is
    // then 0 or 180.
    if (std::fabs(axe.x) < 1e-12 && std::fabs(axe.y) < 1e-12) axe = CDPoint(1, 0, 0);
}

ReglagesCopie LireReglagesCopie(bool impression) {
    ReglagesCopie r;
    r.noirEtBlanc = true;
    if (cleRegistreApplication.empty() || !RegistreCleExiste(cleRegistreApplication)) return r;
    // Each value is four bytes; one of another width is taken as missing.
    auto lire = [](const char* nom, int32_t& v) {
        return RegistreLireInt32(cleRegistreApplication, nom, v);
    };
    int32_t v = 0;
    if (lire("Copie : largeur", v) && v >= 2 && v <= 32767) r.largeur = v;
    if (lire("Copie : hauteur", v) && v >= 2 && v <= 32767) r.hauteur = v;
    if (lire("Copie : sens", v)) r.sens = v;
    r.noirEtBlanc = lire("Copie : Noir et Blanc", v) ? v == 1 : impression;
    return r;
}

bool TailleCopie(int w, int h, const ReglagesCopie& r, int& largeur, int& hauteur) {
    if (w <= 0 || h <= 0) return false;
    int64_t W = r.largeur, H = r.hauteur;
    // A 1600 x 1000 pane at width 800 gives height 500. A very flat pane can truncate to 0, which
    // the next test refuses.
    if (r.sens == 0) H = static_cast<int64_t>(h) * W / w;
    else W = static_cast<int64_t>(w) * H / h;
    if (W <= 0 || H <= 0 || W > INT32_MAX || H > INT32_MAX) return false;
    largeur = static_cast<int>(W), hauteur = static_cast<int>(H);
    return true;
}

PlacementPage AjusterPage(int64_t W, int64_t H, int64_t HR, int64_t VR, int64_t HS, int64_t VS) {
    PlacementPage p;
    if (W <= 0 || H <= 0 || HR <= 0 || VR <= 0 || HS <= 0 || VS <= 0) return p;
    // True when the picture is flatter than the page in millimetres, so the width fills the page.
    // An 800 x 400 picture on 2000 x 3000 pixels and 200 x 300 mm becomes 2000 x 1000, placed at y
    // = 1000.
    if (H * HS < W * VS) {
        p.largeur = HR;
        p.hauteur = H * HS * VR / (W * VS);
    } else {
        p.hauteur = VR;
        p.largeur = W * VS * HR / (H * HS);
    }
    p.x = (HR - p.largeur) / 2;
    p.y = (VR - p.hauteur) / 2;
    return p;
}
