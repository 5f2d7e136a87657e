// Picking in a pane: the scene or one component rendered in selection mode around the cursor,
// the rules that choose among the hits, what a pick selects, the point under the cursor from
// the depth buffer and the projection of model points into the window.
#include "view3d/ui/COrvaneView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/utils.h>

#include "foundation/CPosition.h"
#include "foundation/Formatage.h"
#include "foundation/Vecteur.h"
#include "model/CComposant.h"
#include "model/GeometrieDessin.h"
#include "model/ParametresDessin.h"
#include "platform/Ressources.h"
#include "view3d/CEtatVue.h"
#include "view3d/InteractionVue.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/VHoteVues.h"

namespace {
// The two modifier keys as they are now.
void Modificateurs(bool& ctrl, bool& shift) {
    ctrl = wxGetKeyState(WXK_CONTROL);
    shift = wxGetKeyState(WXK_SHIFT);
}

bool Ecarte(const CDPoint& a, const CDPoint& b) {
    // The axes are compared one by one, with no distance computed: a gap of 1e-6 on a single axis
    // is enough. TraiterSelection relies on it to show the rotation circle only when the centre
    // has really moved.
    return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6 ||
           std::fabs(a.z - b.z) >= 1e-6;
}
}  // namespace

// A pane outside a group has no host, so the result may be null and has to be tested before use.
VHoteVues* COrvaneView::Hote() const { return m_pGroupe ? m_pGroupe->hote : nullptr; }

// The pointer leads into the group itself and is valid only as long as the group. A non-null
// result does not mean that a hook is set: each one can be empty and is tested before its call.
CrochetsPointsControle* COrvaneView::Crochets() const {
    return m_pGroupe ? &m_pGroupe->pointsControle : nullptr;
}

// Draws around (x, y) in OpenGL selection mode and returns the number of hit records left in
// tampon, or a negative number if even the largest buffer overflowed. The region is rw by rh
// pixels, centred on the point. m_pDoc is read without a test, so callers check it first.
int COrvaneView::RenduSelection(std::vector<uint32_t>& tampon, int x, int y, int rw, int rh) {
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    const double z = m_pDoc->zoom;
    // The scene's pick render: no overlay, no picture.
    const bool enAttente = m_bSelectionEnAttente;
    m_bSelectionEnAttente = true;
    // A buffer that overflows is tried again larger: a dense model still picks.
    for (;;) {
        // These two attribute groups hold the colour and depth write masks changed just below;
        // glPopAttrib puts them back on each turn of the loop.
        glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The buffers keep the picture of the last render (the point under the cursor reads it).
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        // OpenGL wants the buffer before it enters selection mode. The call is repeated on each
        // turn because assign may have moved the vector's storage.
        glSelectBuffer(static_cast<GLsizei>(tampon.size()), tampon.data());
        glRenderMode(GL_SELECT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        // The zoom is in model units per pixel: 800 pixels at a zoom of 0.5 give a half-width of
        // 200.
        DefinirProjection(t.x * z * 0.5, t.y * z * 0.5);
        GLdouble projection[16];
        glMatrixMode(GL_PROJECTION);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        // gluPickMatrix multiplies the current matrix, and the pick has to act after the
        // projection. So the projection is read back, the matrix reset, the pick applied first and
        // the projection multiplied in behind it.
        glLoadIdentity();
        GLint vp[4] = {0, 0, t.x, t.y};
        // Window rows count downwards and OpenGL rows upwards: y = 100 in a window 600 high
        // becomes 500. A drag along one axis can be 0 wide, and gluPickMatrix ignores a region
        // without area, hence the minimum of 1.
        gluPickMatrix(x, t.y - y, std::max(rw, 1), std::max(rh, 1), vp);
        glMultMatrixd(projection);
        glMatrixMode(GL_MODELVIEW);
        if (m_pSelectionComposant) DessinerSelectionComposant(m_pSelectionComposant);
        else DessinerScene(false, 0);
        glFlush();
        // Leaving selection mode is what delivers the count; OpenGL returns -1 when the records
        // did not fit.
        const GLint n = glRenderMode(GL_RENDER);
        // The pick projection must go before anyone else reads the matrices: PointSousCurseur
        // takes the current projection to turn a pixel into a model point.
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopAttrib();
        // The loop ends on a result or at the size limit. An overflow at the limit is returned as
        // it is, and callers treat it like a miss because they test n <= 0.
        if (n >= 0 || tampon.size() >= static_cast<size_t>(kTamponMaximal)) {
            m_bSelectionEnAttente = enAttente;
            return n;
        }
        // Each retry has four times the room, so 1024 entries would become 4096, and the whole
        // scene is drawn again.
        tampon.assign(tampon.size() * 4, 0);
    }
}

// Picks inside one component and returns the name of the nearest hit, or -1 for a miss. The names
// are those loaded by the component's own drawing, such as edge numbers, and not component
// identifiers.
int COrvaneView::SelectionnerPoint(int x, int y, CComposant* composant) {
    if (!composant || !m_pDoc) return -1;
    std::vector<uint32_t> tampon(kTamponClic);
    m_pSelectionComposant = composant;
    const int n = RenduSelection(tampon, x, y, 4, 4);
    // Left set, this pointer would make later scene picks draw this component alone.
    m_pSelectionComposant = nullptr;
    if (n <= 0) return -1;
    return NomPlusProche(LireEnregistrements(tampon.data(), tampon.size(), n));
}

// Fills resultat with the names under a click or inside a dragged rectangle and returns the same
// vector. With a document it holds at least one entry, and a single 0 stands for nothing hit;
// without a document it stays empty.
std::vector<int>& COrvaneView::SelectionnerRectangle(std::vector<int>& resultat, int x, int y,
                                                     int* proche, int echelle) {
    resultat.clear();
    if (!m_pDoc) return resultat;
    int P = 0, S = 0;
    if (CrochetsPointsControle* k = Crochets(); k && k->compter) k->compter(P, S);
    const bool clic = EstClic(m_ptRectDebut.x, m_ptRectDebut.y, m_ptCourant.x, m_ptCourant.y);
    // A click looks at a square of 4 pixels, or 16 on the retry. For a drag, the two corners give
    // the size and the caller passes the middle as x and y.
    const int rw = clic ? 4 * echelle : std::abs(m_ptCourant.x - m_ptRectDebut.x);
    const int rh = clic ? 4 * echelle : std::abs(m_ptCourant.y - m_ptRectDebut.y);
    std::vector<uint32_t> tampon(clic ? kTamponClic : kTamponRectangle);
    const bool pointsSeuls = m_bSelectionPointsSeuls;
    // The flag is raised for this render of a dragged rectangle only, and the earlier value comes
    // back right after it.
    if (!clic) m_bSelectionPointsSeuls = true;
    const int n = RenduSelection(tampon, x, y, rw, rh);
    m_bSelectionPointsSeuls = pointsSeuls;
    if (n <= 0) {
        // A missed click is tried once more with a region four times as wide. The second call gets
        // echelle 4, which fails the test here and ends the recursion.
        if (clic && echelle < 2) SelectionnerRectangle(resultat, x, y, proche, echelle * 4);
        if (resultat.empty()) resultat.push_back(0);
        return resultat;
    }
    const auto r = LireEnregistrements(tampon.data(), tampon.size(), n);
    if (!clic) {
        for (int32_t nom : NomsRectangle(r)) resultat.push_back(nom);
        if (resultat.empty()) resultat.push_back(0);
        return resultat;
    }
    // proche is optional: the local p carries its value in and the chosen one out, so the choice
    // works the same with a null pointer.
    int32_t p = proche ? *proche : 0;
    resultat.push_back(ChoisirNomClic(r, P, S, p));
    if (proche) *proche = p;
    return resultat;
}

// Runs one requested pick. A point pick goes to PointerSurface, another to SelectionnerObjets;
// both leave their wish to recentre in demandeRecentrage and pointCourant, which the second half
// of this method uses up.
void COrvaneView::TraiterSelection() {
    if (!m_pDoc) return;
    CEtatVue& d = *m_pDoc;
    const CDPoint centreAvant = d.centreRotation;
    bool ctrl = false, shift = false;
    Modificateurs(ctrl, shift);
    const bool point = m_bSelectionPointsSeuls;
    // A point pick folds both corners onto the click, so that a rectangle left by an earlier drag
    // is not measured again.
    if (point) m_ptRectDebut = m_ptCourant = m_ptClic;
    m_bSelectionPointsSeuls = false;
    int proche = 0;
    std::vector<int> noms;
    SelectionnerRectangle(noms, m_ptClic.x, m_ptClic.y, &proche, 1);
    m_bSelectionEnAttente = false;
    if (noms.empty() || (noms.size() == 1 && noms[0] == 0)) return;
    if (point) PointerSurface(noms[0], proche, ctrl, shift);
    else SelectionnerObjets(noms, ctrl, shift);
    m_bSelectionPointsSeuls = false;
    m_bSelectionEnAttente = false;
    if (!d.demandeRecentrage) return;
    d.demandeRecentrage = false;
    // The old centre is kept because DeplacerVue needs both. When a fixed pane leaves
    // centreRotation alone, old and new are equal and the shift is zero.
    d.centreRotationPrecedent = d.centreRotation;
    if (m_nTypeVue == kVue3D) d.centreRotation = d.pointCourant;
    if (Ecarte(d.centreRotation, centreAvant)) {
        m_bCercleRotation = true;
        // OnTimer clears the circle again after half a second.
        m_minuterieCentre.StartOnce(500);
    }
    if (m_pGroupe) {
        for (COrvaneView* v : m_pGroupe->Vues())
            if (v && v->m_nTypeVue == kVue3D) {
                v->DeplacerVue();
                break;
            }
        // DeplacerVue made the free pane's context current, so this pane takes its own back before
        // any more drawing.
        ActiverContexte();
    } else if (m_nTypeVue == kVue3D) DeplacerVue();
}

// Reads the first name: positive is a component identifier, 0 is nothing, and negative names cover
// control points, rays and traces. The full list goes only to the control point hook. The result
// is true when the pick was used.
bool COrvaneView::SelectionnerObjets(const std::vector<int>& noms, bool ctrl, bool shift) {
    VHoteVues* hote = Hote();
    if (!hote || noms.empty() || !m_pDoc) return false;
    CEtatVue& d = *m_pDoc;
    const int h = noms[0];
    if (h > 0) {
        CDPoint centre;
        CComposant* c = ChercherComposant(d.racine, h, CMatrice(), centre);
        if (!c) return false;
        d.composantSelectionne = c;
        d.demandeRecentrage = true;
        d.pointCourant = centre;
        hote->SelectionnerComposantVue(c);
        return true;
    }
    if (h == 0) return false;
    // The control point hook sees negative names first; if it accepts them, neither rays nor
    // traces are looked at and no recentring is asked for.
    if (CrochetsPointsControle* k = Crochets();
        k && k->traiterSelectionVue && k->traiterSelectionVue(noms, ctrl, shift))
        return true;
    // Ray names start at -1, so -1 gives index 0 and -5 gives index 4.
    if (d.secteurs.vu) m_nRayonEnEvidence = -1 - h;
    if (!d.traces.vues) return false;
    const auto& traces = d.traces.traces;
    int t = 0, i = 0;
    // Names from -1000000000 downwards are trace segments, numbered across all traces: -1000000007
    // is segment 7. LocaliserTrace turns that number into a trace t and an index i, and the
    // segment runs from point i to point i + 1.
    if (h <= -1000000000) {
        const int64_t k = -1000000000LL - h;
        if (LocaliserTrace(traces, k, true, t, i)) {
            const CPositionTab& trace = traces[static_cast<size_t>(t)];
            const CPosition& B = trace[i];
            const CPosition& C = trace[i + 1];
            std::string message;
            if (B.texte && !B.texte->empty()) message = *B.texte;
            else {
                const CDPoint b(B.x, B.y, B.z), c(C.x, C.y, C.z);
                const double l = c.Difference(b).Norme();
                d.pointCourant = b;
                // A short segment is centred on its middle and a long one on its start. With
                // rayonProfondeur at 10 the limit is 20: a length of 15 takes the middle, 25 the
                // start.
                if (l < 2 * d.rayonProfondeur)
                    d.pointCourant = CDPoint((b.x + c.x) / 2, (b.y + c.y) / 2, (b.z + c.z) / 2);
                std::string longueur;
                FormaterLongueur(l, longueur, FORMAT_FIXE, 12, 5);
                message = TexteTrace(trace.entier1, trace.entier2, C) + "\n" + Texte(34301) +
                          " = " + longueur + "\n";
            }
            hote->Message(message, false);
        }
    } else if (h <= -1000000) {
        // Single trace points use the range above the segments: -1000005 is point 5.
        if (LocaliserTrace(traces, -1000000LL - h, false, t, i)) {
            const CPosition& p = traces[static_cast<size_t>(t)][i];
            d.pointCourant = CDPoint(p.x, p.y, p.z);
        }
    }
    d.demandeRecentrage = true;
    return true;
}

// Handles a single click in three steps: an edge of the component when the construction tools
// allow it, then the hook for negative names, and last the surface point under the cursor. A false
// result means that no step could use the click.
bool COrvaneView::PointerSurface(int nom, int proche, bool ctrl, bool shift) {
    VHoteVues* hote = Hote();
    if (!hote || !m_pDoc) return false;
    CEtatVue& d = *m_pDoc;
    CDPoint centre;
    CComposant* cible = nullptr;
    // The target is the component hit, else the one reported in proche, else the current
    // selection; it can still be null after all three.
    if (nom > 0) cible = ChercherComposant(d.racine, nom, CMatrice(), centre);
    else if (proche != 0) cible = ChercherComposant(d.racine, proche, CMatrice(), centre);
    if (!cible) cible = d.composantSelectionne;
    // Under a parent whose mesh is cached, the click counts for the parent.
    if (cible && cible->parent && cible->parent->etatMaillage == CComposant::MaillageEnCache)
        cible = cible->parent;
    CrochetsPointsControle* k = Crochets();
    if (nom > 0 && cible && !cible->EstDetecteur() && hote->ModeConstruction() &&
        (hote->ModeOutilPoints() > 0 || hote->BarreAxesVisible()) && k && k->pointerComposant) {
        // This second pick draws the target alone, so the name is now an edge number; 0 and -1
        // both mean that no edge was hit.
        const int arete = SelectionnerPoint(m_ptClic.x, m_ptClic.y, cible);
        CDPoint p1, p2, D;
        if (arete > 0 && k->pointerComposant(arete, cible, p1, p2) &&
            PointSousCurseur(m_ptClic.x, m_ptClic.y, &D, nullptr)) {
            // The foot of the perpendicular from D on the edge's line.
            const CDPoint u = p2.Difference(p1);
            const double uu = u.x * u.x + u.y * u.y + u.z * u.z;
            const CDPoint pd = D.Difference(p1);
            // s is the position along the edge, 0 at p1 and 1 at p2. For p1 (0,0,0), p2 (10,0,0)
            // and D (3,4,0) it is 30 / 100 = 0.3, so Q is (3,0,0). Two equal ends give uu = 0, and
            // Q falls back to p1.
            const double s = uu > 0 ? (pd.x * u.x + pd.y * u.y + pd.z * u.z) / uu : 0;
            const CDPoint Q(p1.x + s * u.x, p1.y + s * u.y, p1.z + s * u.z);
            // Division by the zoom turns the distance into pixels. A distance of 4 units passes at
            // zoom 1, but at zoom 0.5 it is 8 pixels and the edge is refused.
            if (Q.Difference(D).Norme() / d.zoom < 5) {
                if (hote->ModeOutilPoints() == 4)
                    return k->pointerVue ? k->pointerVue(p1, p2) : false;
                return k->selectionnerSegmentClic ? k->selectionnerSegmentClic(p1, p2, ctrl, shift)
                                                  : false;
            }
        }
    }
    if (nom < 0 && k && k->traiterClicVue && k->traiterClicVue(nom)) return true;
    CDPoint H, dir;
    if (!PointSousCurseur(m_ptClic.x, m_ptClic.y, &H, &dir)) return false;
    const double n = dir.Norme();
    // A direction of length 0 is left as it is, to avoid dividing by zero.
    if (n > 0) dir = CDPoint(dir.x / n, dir.y / n, dir.z / n);
    if (hote->ModeOutilPoints() == 4 && k && k->choixSelectionPoint &&
        k->choixSelectionPoint() != -1) {
        if (k->ajouterPoint) k->ajouterPoint(H);
        // The surface normal: by a ray through a primitive or an element, else from the depth
        // around the cursor.
        CDPoint normale, D, G, touche = H;
        const int x = m_ptClic.x, y = m_ptClic.y;
        // The ray starts 1000 units before H against the view direction, so it comes to the
        // surface from the viewer's side. touche already holds H as its starting value.
        const bool rayon =
            cible && k->tirerRayon && !cible->EstDetecteur() &&
            (cible->EstFeuille() || cible->type == CComposant::Element) &&
            k->tirerRayon(CDPoint(H.x - 1000 * dir.x, H.y - 1000 * dir.y, H.z - 1000 * dir.z), dir,
                          cible, touche, normale);
        const bool dOk = !rayon && (PointSousCurseur(x - 5, y - 5, &D, nullptr) ||
                                    PointSousCurseur(x, y - 5, &D, nullptr) ||
                                    PointSousCurseur(x - 5, y, &D, nullptr));
        const bool gOk = !rayon && (PointSousCurseur(x + 5, y + 5, &G, nullptr) ||
                                    PointSousCurseur(x + 5, y, &G, nullptr) ||
                                    PointSousCurseur(x, y + 5, &G, nullptr));
        if (!rayon && dOk && gOk) {
            const Vecteur v = Vecteur::NormaleUnitaire(H, D, G);
            normale = CDPoint(v.x, v.y, v.z);
            if (normale.x * dir.x + normale.y * dir.y + normale.z * dir.z < 0)
                normale = CDPoint(-normale.x, -normale.y, -normale.z);
            // A degenerate triangle can give values that are not finite; the hook then gets a
            // default point in place of the normal.
            if (!std::isfinite(normale.x) || !std::isfinite(normale.y) || !std::isfinite(normale.z))
                normale = CDPoint();
        }
        int P = 0, S = 0;
        if (k->compter) k->compter(P, S);
        CDPoint point = rayon ? touche : H;
        // Names -1 to -P are existing control points: with P = 8, name -3 is index 2, while -9
        // lies outside and is left alone.
        if (nom < 0 && nom >= -P && k->positionPoint) k->positionPoint(-1 - nom, point);
        // The recentring below must aim at the point handed to the hooks, which may differ from
        // the one read in the depth buffer.
        H = point;
        if (k->ajouterDepuisClic) k->ajouterDepuisClic(point, normale);
        MettreAJourToutes(3);
    }
    d.demandeRecentrage = true;
    d.pointCourant = H;
    return true;
}

// Turns a pixel into a model point with the depth of the last render and the matrices now current,
// so this pane's context must be active. It takes the first drawn pixel of a small block, row by
// row. On a background without depth it returns false. The optional direction is not normalised.
bool COrvaneView::PointSousCurseur(int x, int y, CDPoint* point, CDPoint* direction) {
    if (!point) return false;
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    // Only the window's own pixels are read: a block near an edge is clipped to it.
    const BlocPixels b = BlocProfondeur(x, y, vp[2], vp[3]);
    if (b.largeur <= 0 || b.hauteur <= 0) return false;
    float profondeurs[16] = {};
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // A block clipped at the window's edge can be narrower than 4, yet its rows stay 4 entries
    // apart. Row 1, column 2 is thus entry 6 whatever the width, as the loop below expects.
    glPixelStorei(GL_PACK_ROW_LENGTH, 4);
    glReadPixels(b.colonne, b.rangee, b.largeur, b.hauteur, GL_DEPTH_COMPONENT, GL_FLOAT,
                 profondeurs);
    glPopClientAttrib();
    for (int r = 0; r < b.hauteur; ++r)
        for (int c = 0; c < b.largeur; ++c) {
            const float z = profondeurs[4 * r + c];
            // Depth 1 is the far end of the range, where nothing was drawn. Written this way, the
            // test also skips a value that is not a number.
            if (!(z < 1.0f)) continue;
            const double wx = b.colonne + c, wy = b.rangee + r;
            GLdouble ox, oy, oz;
            if (gluUnProject(wx, wy, z, mv, pr, vp, &ox, &oy, &oz) != GL_TRUE) return false;
            *point = CDPoint(ox, oy, oz);
            if (direction) {
                GLdouble nx, ny, nz;
                // Depth 0 lies on the near plane, so the difference runs from the viewer's side to
                // the point.
                if (gluUnProject(wx, wy, 0, mv, pr, vp, &nx, &ny, &nz) != GL_TRUE) return false;
                *direction = CDPoint(ox - nx, oy - ny, oz - nz);
            }
            return true;
        }
    return false;
}

void COrvaneView::Projeter(double x, double y, double z, double* wx, double* wy, double* wz) const {
    double f[3] = {0, 0, 0};
    Projeter(CDPoint(x, y, z), f);
    *wx = BornerEntier(f[0]);
    *wy = BornerEntier(f[1]);
    *wz = BornerEntier(f[2]);
}

// Makes up for a changed rotation centre by the distance between the old and new centres on
// screen. decalageVueLibre.x takes the vertical part and .y the horizontal one. With new
// (420,300), old (400,310) and zoom 0.5, x drops by 5 and y by 10.
void COrvaneView::DeplacerVue() {
    if (!m_pDoc || !ActiverContexte()) return;
    CEtatVue& d = *m_pDoc;
    double n[3], a[3];
    const CDPoint& c = d.centreRotation;
    const CDPoint& p = d.centreRotationPrecedent;
    Projeter(c.x, c.y, c.z, &n[0], &n[1], &n[2]);
    Projeter(p.x, p.y, p.z, &a[0], &a[1], &a[2]);
    d.decalageVueLibre.x -= (a[1] - n[1]) * d.zoom;
    d.decalageVueLibre.y += (a[0] - n[0]) * d.zoom;
}

void COrvaneView::DessinerSelectionComposant(CComposant* c) {
    CEtatVue& d = *m_pDoc;
    glMatrixMode(GL_MODELVIEW);
    // The component is drawn without the scene, so the whole view transform is rebuilt here from
    // the identity.
    glLoadIdentity();
    if (d.modelePresent && m_nTypeVue == kVue3D) {
        d.reinitialiserOrientation = false;
        glMultMatrixd(d.orientation.data());
        glTranslated(-d.centreRotation.x, -d.centreRotation.y, -d.centreRotation.z);
    }
    glInitNames();
    // glLoadName is an error on an empty name stack, so one entry must be there before any name is
    // loaded.
    glPushName(static_cast<GLuint>(-1));
    // The placements from the root down to the component, its own included.
    std::vector<CComposant*> chaine;
    for (CComposant* a = c; a; a = a->parent) chaine.push_back(a);
    glPushMatrix();
    // The chain was gathered from the component upwards and is walked backwards: OpenGL needs the
    // root's placement first and the component's own last.
    for (auto it = chaine.rbegin(); it != chaine.rend(); ++it) {
        if ((*it)->EstDetecteur()) glTranslated((*it)->x, (*it)->y, (*it)->z);
        else (*it)->AppliquerTransformationsGL();
    }
    ParametresDessin p;
    p.materiauFiltre = -1;
    p.composantCourant = c;
    p.passeSelection = 1;
    p.echelle = d.zoom;
    const int32_t mode = c->modeAffichage;
    const int32_t t = c->type;
    if (t == CComposant::Boite || t == CComposant::Plan) c->DessinerAretesBoite();
    else if (CComposant::EstCylindre(t) || CComposant::EstCone(t) || t == CComposant::Sphere ||
             CComposant::EstPortionCylindre(t)) {
        for (const RotationRepere& r : OrientationAxe(t)) glRotated(r.angle, r.ax, r.ay, r.az);
        if (CComposant::EstCone(t)) glTranslated(0, 0, -c->dim3 / 2);
        auto dessiner = [&] {
            if (CComposant::EstCylindre(t)) c->DessinerCylindre(&p);
            else if (CComposant::EstCone(t)) c->DessinerCone(&p);
            else if (t == CComposant::Sphere) c->DessinerSphere(&p);
            else c->DessinerPortionCylindre(&p);
        };
        // The shape is drawn twice: its outlines as name 1, then the shape in its own mode as name
        // 0. PointerSurface accepts names above 0 only, so a hit on the body is not taken for an
        // edge.
        glLoadName(1);
        c->modeAffichage = CComposant::AffichageContours;
        dessiner();
        // The mode must be back before the second drawing, and the component must not keep the
        // outline mode after a pick.
        c->modeAffichage = mode;
        glLoadName(0);
        dessiner();
    } else if (CComposant::EstPrisme(t)) c->DessinerAretesTriangle();
    else if (t == CComposant::SolideCAO ||
             (t == CComposant::Element && c->etatMaillage == CComposant::MaillageEnCache))
        c->DessinerAretesMaillage(d.zoom);
    glPopMatrix();
    m_nNiveauPile = 0;
    double f[3];
    Projeter(d.centreRotation, f);
    for (int i = 0; i < 3; ++i) m_pCoordonneesEcran[static_cast<size_t>(i)] = f[i];
    glFinish();
}

// Searches depth first and returns the first component with this identifier, or null. point is
// written only on a match, in the coordinates that the parent matrix starts from.
CComposant* COrvaneView::ChercherComposant(CComposant* noeud, int nom, const CMatrice& parent,
                                           CDPoint& point) {
    if (!noeud) return nullptr;
    // Each level works on its own copy, so the placement of one child does not reach its siblings.
    CMatrice m = parent;
    for (const auto& t : noeud->transformations) m.Composer(*t);
    if (noeud->identifiant == nom) {
        // A detector is located by its own x, y and z, other components by their decalage.
        point = noeud->EstDetecteur() ? m.Transformer(noeud->x, noeud->y, noeud->z)
                                      : m.Transformer(noeud->decalage);
        return noeud;
    }
    for (const auto& e : noeud->enfants)
        if (CComposant* c = ChercherComposant(e.get(), nom, m, point)) return c;
    return nullptr;
}

std::string COrvaneView::TexteTrace(int particule, int generation, const CPosition& point) const {
    auto nomParticule = [](int code) -> std::string {
        switch (code) {
            case 11: return Texte(36190);
            case 22: return Texte(36192);
            case 2112: return Texte(36191);
            case 2212: return Texte(36193);
            default: return "Unknown";
        }
    };
    char ligne[512];
    std::string s = Texte(34087) + ": ";
    if (generation == 1) s += Texte(34284) + " " + nomParticule(particule) + "\n";
    else
        s += Texte(34285) + " " + nomParticule(particule) + " (" + Texte(34154) + " " +
             std::to_string(generation) + ")\n";
    // The translated label has no fixed length; snprintf cuts a line that exceeds the buffer.
    std::snprintf(ligne, sizeof ligne, "%s : %10.5f, %10.5f, %10.5f \n", Texte(34019).c_str(),
                  point.x, point.y, point.z);
    s += ligne;
    if (VHoteVues* hote = Hote()) {
        // The material named is the host's default one, not one looked up at the point.
        const std::string materiau = hote->NomMateriau(hote->MateriauDefaut());
        if (!materiau.empty()) s += Texte(34770) + ": " + materiau;
    }
    s += " in World\n\n";
    // Codes that the switch does not list keep this text.
    unsigned texte = 34297;
    switch (point.entier1) {
        case 300: texte = 34295; break;
        case 310:
        case 312: texte = 34289; break;
        case 311: texte = 34290; break;
        case 320: texte = 34296; break;
        case 330: texte = 34292; break;
        case 331:
        case 333: texte = 34291; break;
        case 332: texte = 34293; break;
        case 340:
        case 341: texte = 34294; break;
        case 350: texte = 36041; break;
        default: break;
    }
    s += "Processus: " + Texte(texte) + "\n";
    std::string e1, e2;
    FormaterEnergie(point.valeur1, e1, FORMAT_FIXE, 12, 5);
    FormaterEnergie(point.valeur2, e2, FORMAT_FIXE, 12, 5);
    s += Texte(34286) + " = " + e1 + "\n" + Texte(34287) + " = " + e2 + "\n";
    return s;
}
