// What describes the view rather than the model: the grid of the fixed panes, the ruler, the
// trihedron, the pane frame and caption, the rectangles of the mouse tools, the rotation
// circle, the highlight brackets of the selection and a detector's dose label.
#include "view3d/ui/COrvaneView.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include "controls/ui/CMyStatusBar.h"
#include "foundation/Application.h"
#include "foundation/Formatage.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "view3d/Annotations.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/CBitmapFont.h"
#include "view3d/ui/CGroupeVues.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr std::uint32_t kStyleVoletMesure = 0x100001;

std::u16string U16(const std::string& utf8) { return Utf8VersUtf16(utf8); }

// The world point that stands for a component in the annotations: a detector's position, or
// the centre of the world box of its element (a leaf) or of itself; false without one.
bool PointComposant(const CComposant* c, CDPoint& point, bool& detecteur, CDPoint& etendue) {
    detecteur = c->EstDetecteur();
    if (detecteur) {
        CMatrice m;
        if (c->parent) c->parent->GetMatriceCumulee(m, -1);
        point = m.Transformer(c->x, c->y, c->z);
        return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
    }
    const CComposant* cible = (c->type < 0x10000000 && c->parent) ? c->parent : c;
    const CDPoint &lo = cible->boiteMin, &hi = cible->boiteMax;
    etendue = CDPoint(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z);
    const double diagonale =
        std::sqrt(etendue.x * etendue.x + etendue.y * etendue.y + etendue.z * etendue.z);
    if (!(diagonale > 0) || !std::isfinite(diagonale) || etendue.x < 0 || etendue.y < 0 ||
        etendue.z < 0)
        return false;
    point = CDPoint((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
    return true;
}

void CerclePixels(double r, double pas, double fin) {
    glBegin(GL_LINE_STRIP);
    for (double a = 0; a <= fin; a += pas) glVertex2d(r * std::sin(a), r * std::cos(a));
    glEnd();
}
}  // namespace

CMyStatusBar* COrvaneView::BarreEtat() const {
    auto* cadre = wxDynamicCast(wxGetTopLevelParent(const_cast<COrvaneView*>(this)), wxFrame);
    return cadre ? dynamic_cast<CMyStatusBar*>(cadre->GetStatusBar()) : nullptr;
}

void COrvaneView::DebutPixels(double proche, double loin) {
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, t.x, 0, t.y, proche, loin);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void COrvaneView::FinPixels() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void COrvaneView::DessinerGrille(bool noirEtBlanc) {
    const CEtatVue& d = *m_pDoc;
    const EspacementGrille g = CalculerEspacementGrille(d.zoom, d.facteurGrille);
    if (!g.valide) return;
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    const double a = t.x * d.zoom / 2, b = t.y * d.zoom / 2, e = g.espacement;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);

    if (CMyStatusBar* barre = BarreEtat()) {
        XPaneInfo& volet = barre->GetVolet(3);
        PoliceLogique police = volet.GetPolice();
        police.lfWeight = 700;
        police.lfItalic = 0;
        volet.SetPolice(police);
        volet.SetStyle(kStyleVoletMesure);
        std::string longueur;
        FormaterLongueur(e, longueur, FORMAT_FIXE, 3, 2);
        const std::string texte = Texte(35008) + Latin1VersUtf8(longueur);
        barre->SetTexteVolet(3, texte, texte);
    }
    if (!noirEtBlanc) {
        const auto c = CouleurDepuisOctets(d.couleurGrille);
        glColor3d(c[0], c[1], c[2]);
    }

    // Horizontal (u) and vertical (v) axes of the pane and the plane through the rotation centre.
    const CDPoint& c = d.centreVuesFixes;
    const CDPoint& r = d.centreRotation;
    double uc = c.y, vc = c.z, ua = a, va = b;
    auto sommet = [&](double u, double v) {
        if (m_nTypeVue == kVueX) glVertex3d(r.x, u, v);
        else if (m_nTypeVue == kVueY) glVertex3d(u, r.y, v);
        else glVertex3d(v, u, r.z);
    };
    if (m_nTypeVue == kVueY) uc = c.x;
    else if (m_nTypeVue == kVueZ) uc = c.y, vc = c.x;
    const int periode = PeriodeAccentuation(std::fabs(2 * a / e), std::fabs(2 * b / e));
    auto tracer = [&](const LigneGrille& l, bool horizontale) {
        const bool accent = l.compteur % periode == 0;
        if (accent) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0xFF00);
            glLineWidth(1.5f);
        } else {
            glDisable(GL_LINE_STIPPLE);
            glLineWidth(0.5f);
        }
        glBegin(GL_LINES);
        if (horizontale) sommet(l.valeur, vc - va), sommet(l.valeur, vc + va);
        else sommet(uc - ua, l.valeur), sommet(uc + ua, l.valeur);
        glEnd();
    };
    for (const LigneGrille& l : LignesGrille(uc, e, uc - ua, uc + ua)) tracer(l, true);
    for (const LigneGrille& l : LignesGrille(vc, e, vc - va, vc + va)) tracer(l, false);
    glLineWidth(1);
    glDisable(GL_LINE_STIPPLE);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void COrvaneView::DessinerRegle() {
    if (m_nTypeVue == kVue3D) return;
    const CEtatVue& d = *m_pDoc;
    const MesureRegle m = MesurerRegle(m_nTypeVue, m_bInverse, m_ptClic.x, m_ptClic.y,
                                       m_ptCourant.x, m_ptCourant.y, d.zoom);
    if (m.longueurPixels < 1e-6) return;
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    const double x0 = m_ptClic.x, y0 = t.y - m_ptClic.y, x1 = m_ptCourant.x,
                 y1 = t.y - m_ptCourant.y;
    DebutPixels();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glColor3d(1, 0, 0);
    glLineWidth(1.5f);
    glBegin(GL_LINES);
    glVertex2d(x0, y0), glVertex2d(x1, y1);
    glEnd();
    double angle = std::acos(std::clamp((x1 - x0) / m.longueurPixels, -1.0, 1.0)) * 180 / kPi;
    if (y1 < y0) angle = -angle;
    for (int bout = 0; bout < 2; ++bout) {
        glPushMatrix();
        glTranslated(bout == 0 ? x0 : x1, bout == 0 ? y0 : y1, 0);
        glRotated(angle, 0, 0, 1);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x0F0F);
        glBegin(GL_LINES);
        glVertex2d(0, 25), glVertex2d(0, -25);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
        glLineWidth(1.5f);
        const double s = bout == 0 ? 10 : -10;
        glBegin(GL_LINES);
        glVertex2d(0, 0), glVertex2d(s, 4);
        glVertex2d(0, 0), glVertex2d(s, -4);
        glEnd();
        glPopMatrix();
    }
    std::string longueur;
    FormaterLongueur(m.longueur, longueur, FORMAT_FIXE, 0, 2);
    if (m_pPoliceMesure) {
        int tx = 0, ty = 0;
        PositionTexteRegle(int(x1), int(y1), t.x, t.y, tx, ty);
        m_pPoliceMesure->DessinerTexte(float(tx), float(ty), 0, U16(Latin1VersUtf8(longueur)),
                                       true);
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LINE_SMOOTH);
    glLineWidth(1);
    FinPixels();

    if (CMyStatusBar* barre = BarreEtat()) {
        auto ecrire = [&](int i, const std::string& texte, int poids, bool italique, bool style) {
            XPaneInfo& volet = barre->GetVolet(i);
            PoliceLogique police = volet.GetPolice();
            if (poids) police.lfWeight = poids;
            if (italique) police.lfItalic = 1;
            volet.SetPolice(police);
            if (style) volet.SetStyle(kStyleVoletMesure);
            barre->SetTexteVolet(i, texte, texte);
        };
        const std::string fLongueur = FormatOuDefaut(34858, "f", "Length: %.3f");
        const std::string fAxes = FormatOuDefaut(34859, "ss", "%s / %s");
        ecrire(0, Format(fLongueur.c_str(), m.longueur), 700, false, false);
        ecrire(2, Format("%.3f", m.v1), 0, false, false);
        ecrire(3, Format(fAxes.c_str(), m.nom1.c_str(), m.nom2.c_str()), 0, true, true);
        ecrire(4, Format("%.3f", m.v2), 0, false, false);
    }
}

void COrvaneView::DessinerTriedre(short variante) {
    if (!m_pDoc->modelePresent) return;
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    const double d = std::min(t.x, t.y) / 28.0;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
    DebutPixels(-50, 50);
    glTranslated(int(2.2 * d), int(2 * d), 0);
    if (m_nTypeVue == kVue3D) glMultMatrixd(m_pDoc->orientation.data());
    else
        for (const RotationVue& r : RotationsVue(m_nTypeVue, m_bInverse))
            glRotated(r.angle, r.ax, r.ay, r.az);
    GLUquadric* q = gluNewQuadric();
    gluQuadricDrawStyle(q, GLU_FILL);
    const double L = 1.5 * d;
    for (int i = 0; i < 3; ++i) {
        const CDPoint bout(i == 0 ? L : 0, i == 1 ? L : 0, i == 2 ? L : 0);
        double f[3] = {0, 0, 0};
        Projeter(bout, f);
        const double fx = std::trunc(f[0]), fy = std::trunc(f[1]);
        double x = fx, y = fy, z = std::trunc(f[2]);
        DeProjeter(&x, &y, &z);
        const double surAxe = i == 0 ? x : i == 1 ? y : z;
        if (variante == 1) glColor3d(0, 0, 0);
        else if (surAxe > L) glColor3d(1, 0.5, 0.5);
        else glColor3d(0.5, 0.5, 1);
        glBegin(GL_LINES);
        glVertex3d(0, 0, 0), glVertex3d(bout.x, bout.y, bout.z);
        glEnd();
        glPushMatrix();
        glTranslated(bout.x, bout.y, bout.z);
        if (i == 0) glRotated(90, 0, 1, 0);
        else if (i == 1) glRotated(-90, 1, 0, 0);
        gluCylinder(q, 0.125 * d, 0, 0.25 * d, 10, 2);
        glPopMatrix();
        if (m_pPoliceLegende)
            m_pPoliceLegende->DessinerTexte(float(fx - 2), float(fy - 2), 0, U16(Texte(34209 + i)),
                                            true);
    }
    gluDeleteQuadric(q);
    glLineWidth(1);
    glDisable(GL_LINE_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    FinPixels();
}

void COrvaneView::DessinerCadrePanneau(short variante) {
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
    DebutPixels(-50, 50);
    if (variante == 0 && m_pGroupe && m_pGroupe->vueActive == this) {
        glLineWidth(6);
        glColor4d(1, 1, 0.5, 0.8);
        glBegin(GL_LINE_LOOP);
        glVertex2d(0, 0), glVertex2d(t.x, 0), glVertex2d(t.x, t.y), glVertex2d(0, t.y);
        glEnd();
        glLineWidth(1.5f);
    }
    if (m_pDoc->modelePresent && variante == 0 && m_pPoliceLegende &&
        LangueMontreTextes(LangueInterface)) {
        const auto fond = CouleurDepuisOctets(m_pDoc->couleurFond);
        const bool clair = fond[0] > 0.7 && fond[1] > 0.7 && fond[2] > 0.7;
        const double v = (clair || m_bRenduTraits) ? 0 : 1;
        glColor4d(v, v, v, 0.7);
        m_pPoliceLegende->DessinerTexte(10, float(t.y - 15), 0,
                                        U16(Texte(TexteLegende(m_nTypeVue, m_bInverse))), true);
    }
    glLineWidth(1);
    FinPixels();
    glDisable(GL_LINE_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void COrvaneView::DessinerRectangle() {
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    DebutPixels();
    if (m_bRectangleSelection) {
        glColor3d(1, 1, 0);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x00FF);
    } else glColor3d(1, 0, 0);
    glLineWidth(1.5f);
    const double x1 = m_ptRectDebut.x, y1 = t.y - m_ptRectDebut.y, x2 = m_ptCourant.x,
                 y2 = t.y - m_ptCourant.y;
    glBegin(GL_LINE_LOOP);
    glVertex2d(x1, y1), glVertex2d(x1, y2), glVertex2d(x2, y2), glVertex2d(x2, y1);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(1);
    FinPixels();
    glDisable(GL_LINE_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void COrvaneView::DessinerCercleRotation() {
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    DebutPixels();
    glTranslated(m_pCoordonneesEcran[0], m_pCoordonneesEcran[1], 0);
    const double r = std::min(t.x, t.y) / 3.0;
    glColor3d(1, 1, 0);
    if (!m_bCercleRotation) {
        glLineWidth(2);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x00FF);
        CerclePixels(r, 0.01, 2 * kPi + 0.02);
        glDisable(GL_LINE_STIPPLE);
    }
    glLineWidth(1.5f);
    const double p = r / 20;
    CerclePixels(p, 0.3, 2 * kPi + 0.6);
    glBegin(GL_LINES);
    glVertex2d(-p, p), glVertex2d(p, -p);
    glVertex2d(p, p), glVertex2d(-p, -p);
    glEnd();
    glLineWidth(1);
    FinPixels();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void COrvaneView::DessinerSurbrillance() {
    CEtatVue& d = *m_pDoc;
    CComposant* c = d.composantSelectionne;
    if (!c || !c->parent) return;
    if (m_bBoutonGaucheCapture) d.surbrillance = false;
    if (!d.surbrillance) return;
    CDPoint centre, etendue;
    bool detecteur = false;
    bool trouve = PointComposant(c, centre, detecteur, etendue);
    if (!trouve && !detecteur && d.remplirBoite) {
        // The element's box may not have been made yet.
        d.remplirBoite(c->type < 0x10000000 && c->parent ? c->parent : c);
        trouve = PointComposant(c, centre, detecteur, etendue);
    }
    if (!trouve) return;
    CDPoint h;
    if (detecteur) h = CDPoint(2.5 * d.zoom, 2.5 * d.zoom, 2.5 * d.zoom);
    else
        h = CDPoint(std::fabs(etendue.x) * 1.08 / 2, std::fabs(etendue.y) * 1.08 / 2,
                    std::fabs(etendue.z) * 1.08 / 2);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3d(1, 0.4, 0);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x00FF);
    glLineWidth(2);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_LINES);
    for (int coin = 0; coin < 8; ++coin) {
        const double sx = (coin & 1) ? 1 : -1, sy = (coin & 2) ? 1 : -1, sz = (coin & 4) ? 1 : -1;
        const double x = centre.x + sx * h.x, y = centre.y + sy * h.y, z = centre.z + sz * h.z;
        glVertex3d(x, y, z), glVertex3d(centre.x + sx * 0.4 * h.x, y, z);
        glVertex3d(x, y, z), glVertex3d(x, centre.y + sy * 0.4 * h.y, z);
        glVertex3d(x, y, z), glVertex3d(x, y, centre.z + sz * 0.4 * h.z);
    }
    glEnd();
    glLineWidth(1);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_STIPPLE);
    if (d.axesLocauxEvanescents) DessinerAxesLocaux();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3d(1, 0.4, 0);
    if (m_pPoliceNom && LangueMontreTextes(LangueInterface)) {
        std::string nom = Utf8VersLatin1(c->nom);
        if (nom.size() > 1024) nom.resize(1024);
        m_pPoliceNom->DessinerTexteA(float(centre.x + 1), float(centre.y + 1), float(centre.z + 1),
                                     nom.c_str(), false);
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void COrvaneView::DessinerEtiquetteDose() {
    const CEtatVue& d = *m_pDoc;
    const CComposant* c = d.composantEtiquette;
    if (!c || !c->parent || !m_pPoliceDose) return;
    CDPoint point, etendue;
    bool detecteur = false;
    if (!PointComposant(c, point, detecteur, etendue)) return;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3d(c->rouge, c->vert, c->bleu);
    m_pPoliceDose->DessinerTexte(float(point.x), float(point.y), float(point.z),
                                 U16(d.texteEtiquette), false);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}
