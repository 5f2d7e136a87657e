// Drawing of the component tree into the current OpenGL context: the tree walks of the normal
// and the hidden-line renders, placement, colour and marker, and every primitive by its kind in
// immediate mode (GLU quadrics for the round kinds). Every drawn leaf loads its identifier as the
// selection name, so a pick tells which component it hit.

#include <cmath>

#include "model/GeometrieDessin.h"
#include "model/ui/OutilsDessinGL.h"

namespace {

constexpr double kDegre = 3.14159265358979323846 / 180.0;

// Faces of the block [lo, hi]: 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z, counter-clockwise seen from
// outside, with the outward normal.
void FacePave(int face, const double lo[3], const double hi[3]) {
    // Emits one normal and four vertices without opening a primitive, so the caller chooses
    // between GL_QUADS for a fill and GL_LINE_LOOP for an outline.
    const double x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
    switch (face) {
        case 0:
            glNormal3d(1, 0, 0);
            glVertex3d(x1, y0, z0), glVertex3d(x1, y1, z0), glVertex3d(x1, y1, z1),
                glVertex3d(x1, y0, z1);
            break;
        case 1:
            glNormal3d(-1, 0, 0);
            glVertex3d(x0, y0, z0), glVertex3d(x0, y0, z1), glVertex3d(x0, y1, z1),
                glVertex3d(x0, y1, z0);
            break;
        case 2:
            glNormal3d(0, 1, 0);
            glVertex3d(x0, y1, z0), glVertex3d(x0, y1, z1), glVertex3d(x1, y1, z1),
                glVertex3d(x1, y1, z0);
            break;
        case 3:
            glNormal3d(0, -1, 0);
            glVertex3d(x0, y0, z0), glVertex3d(x1, y0, z0), glVertex3d(x1, y0, z1),
                glVertex3d(x0, y0, z1);
            break;
        case 4:
            glNormal3d(0, 0, 1);
            glVertex3d(x0, y0, z1), glVertex3d(x1, y0, z1), glVertex3d(x1, y1, z1),
                glVertex3d(x0, y1, z1);
            break;
        default:
            glNormal3d(0, 0, -1);
            glVertex3d(x0, y0, z0), glVertex3d(x0, y1, z0), glVertex3d(x1, y1, z0),
                glVertex3d(x1, y0, z0);
            break;
    }
}

// The order array decides which face is drawn first and should name each of the six faces once.
void FacesPave(const int (&ordre)[6], const double lo[3], const double hi[3]) {
    glBegin(GL_QUADS);
    for (int f : ordre) FacePave(f, lo, hi);
    glEnd();
}

// Each face of the block as its own line loop.
void ContoursFacesPave(const int (&ordre)[6], const double lo[3], const double hi[3]) {
    // An edge shared by two faces is drawn twice: 6 loops of 4 sides make 24 segments for 12
    // edges.
    for (int f : ordre) {
        glBegin(GL_LINE_LOOP);
        FacePave(f, lo, hi);
        glEnd();
    }
}

// The 12 edges: the four parallel to Y as segments, then the rectangles y = hi and y = lo.
void AretesPave(const double lo[3], const double hi[3]) {
    const double x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
    // 4 segments and 2 loops of 4 sides make the 12 edges, each drawn once.
    glBegin(GL_LINES);
    glVertex3d(x0, y0, z0), glVertex3d(x0, y1, z0);
    glVertex3d(x1, y0, z0), glVertex3d(x1, y1, z0);
    glVertex3d(x1, y0, z1), glVertex3d(x1, y1, z1);
    glVertex3d(x0, y0, z1), glVertex3d(x0, y1, z1);
    glEnd();
    for (double y : {y1, y0}) {
        glBegin(GL_LINE_LOOP);
        glVertex3d(x0, y, z0), glVertex3d(x1, y, z0), glVertex3d(x1, y, z1), glVertex3d(x0, y, z1);
        glEnd();
    }
}

// The cavity's faces z = hi, x = hi, z = lo, x = lo as one quad strip around Y, then y = hi and
// y = lo; normals as the solid's outer faces of the same sides (the strip keeps -Z on x = lo).
void FacesCavite(const double lo[3], const double hi[3]) {
    const double x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
    // Five pairs of vertices make four quads; the last pair repeats the first and closes the
    // strip.
    glBegin(GL_QUAD_STRIP);
    glNormal3d(0, 0, 1);
    glVertex3d(x0, y0, z1), glVertex3d(x0, y1, z1);
    glVertex3d(x1, y0, z1), glVertex3d(x1, y1, z1);
    glNormal3d(1, 0, 0);
    glVertex3d(x1, y0, z0), glVertex3d(x1, y1, z0);
    glNormal3d(0, 0, -1);
    glVertex3d(x0, y0, z0), glVertex3d(x0, y1, z0);
    glVertex3d(x0, y0, z1), glVertex3d(x0, y1, z1);
    glEnd();
    glBegin(GL_QUADS);
    FacePave(2, lo, hi);
    FacePave(3, lo, hi);
    glEnd();
}

constexpr int kOrdreNormal[6] = {0, 1, 2, 3, 4, 5};
// Used by the hidden-line box: the four sides around Y first, then +Y and -Y.
constexpr int kOrdreTraits[6] = {4, 0, 5, 1, 2, 3};

// Cylinder of radius r, height h, wall t along +Z from z = -h/2.
void Cylindre(bool plein, double r, double h, double t, int tranches, int piles) {
    QuadriqueGL q(plein);
    // Without a quadric nothing is drawn, and the return comes before any matrix is pushed.
    if (!q) return;
    // Inner radius of the two end discs: 0 closes a solid cylinder, while a wall leaves a ring.
    // For r = 10 and t = 2 the ring goes from 8 to 10.
    const double ri = t > 0 ? r - t : 0.0;
    glPushMatrix();
    // GLU builds upwards from z = 0, so this shift centres the whole shape on the origin.
    glTranslated(0, 0, -h / 2);
    glPushMatrix();
    glTranslated(0, 0, h);
    gluDisk(q.get(), ri, r, tranches, 1);
    glPopMatrix();
    gluCylinder(q.get(), r, r, h, tranches, piles);
    glPushMatrix();
    // The half turn about X makes the bottom disc face -Z. It also takes y to -y, so with an odd
    // number of slices the rim points would miss those of the side: with 3 slices, the one at (0,
    // r) lands at (0, -r). AngleDisqueBas gives the further turn for the slice count.
    glRotated(180, 1, 0, 0);
    if (const double a = AngleDisqueBas(tranches); a != 0) glRotated(a, 0, 0, 1);
    gluDisk(q.get(), ri, r, tranches, 1);
    glPopMatrix();
    if (t > 0) {
        // The inner wall is seen from within while its normals point outwards. Two-sided lighting
        // lights that back side with the normals reversed, and is switched off again for the other
        // shapes.
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        gluCylinder(q.get(), r - t, r - t, h, tranches, piles);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    }
    glPopMatrix();
}

// Cone from z = 0 (radius r1) to z = h (radius r2).
void Cone(bool plein, double r1, double r2, double h, double t, int tranches, int piles) {
    QuadriqueGL q(plein);
    if (!q) return;
    const CaviteCone c = CalculerCaviteCone(r1, r2, h, t);
    // Inner radii of the end discs, taken from the cavity; 0 closes both ends when the cone has
    // none.
    const double bas = c.plein ? 0.0 : c.g, haut = c.plein ? 0.0 : c.f;
    // A hollow cone draws its outer and inner walls here; a solid one draws its single wall at the
    // end of the function, so the outer wall is drawn once in both cases.
    if (!c.plein) {
        gluCylinder(q.get(), r1, r2, h, tranches, piles);
        glPushMatrix();
        glTranslated(0, 0, c.z0);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        gluCylinder(q.get(), c.g, c.f, c.k, tranches, piles);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        glPopMatrix();
    }
    glPushMatrix();
    glRotated(180, 1, 0, 0);
    gluDisk(q.get(), bas, r1, tranches, 1);
    glPopMatrix();
    glPushMatrix();
    glTranslated(0, 0, h);
    gluDisk(q.get(), haut, r2, tranches, 1);
    glPopMatrix();
    if (c.plein) gluCylinder(q.get(), r1, r2, h, tranches, piles);
}

void SphereQuadrique(bool plein, double r, double t, int tranches, int piles) {
    QuadriqueGL q(plein);
    if (!q) return;
    gluSphere(q.get(), r, tranches, piles);
    // The cavity is a second sphere, smaller by the wall.
    if (t > 0) gluSphere(q.get(), r - t, tranches, piles);
}

// The portion's surfaces in its own frame, where the direction of angle θ is (sin θ, cos θ, 0).
void PortionCylindre(bool plein, double r, double h, double t, const AnglesPortion& ap, int n,
                     int m) {
    // With no wall the inner radius is 0 and the flat sides reach the axis. The height is cut into
    // n parts and the angle into m.
    const double ri = t > 0 ? r - t : 0.0;
    // Angles in degrees from +Y towards +X, the convention of gluPartialDisk, so that the discs
    // and the walls meet: 0 gives (0, 1, 0) and 90 gives (1, 0, 0).
    auto u = [](double theta) {
        return CDPoint(std::sin(theta * kDegre), std::cos(theta * kDegre), 0);
    };
    auto pt = [](const CDPoint& dir, double rayon, double z) {
        return CDPoint(dir.x * rayon, dir.y * rayon, z);
    };
    // Height of level j, from 0 to h. The product with h comes first and is a double, so no
    // integer division occurs: for h = 30 and n = 3 the levels are 0, 10, 20 and 30.
    auto z = [&](int j) { return j * h / n; };
    const GLenum forme = plein ? GL_QUADS : GL_LINE_LOOP;
    {
        QuadriqueGL q(plein);
        if (q) {
            glPushMatrix();
            glRotated(180, 1, 0, 0);
            // The half turn about X takes an angle to 180 minus itself, so the bottom disc starts
            // at 180 - a and sweeps backwards. With a = 30 and s = 60 it runs from 150 to 90,
            // which after the turn covers 30 to 90 like the top disc.
            gluPartialDisk(q.get(), ri, r, m, 1, 180 - ap.a, -ap.s);
            glPopMatrix();
            glPushMatrix();
            glTranslated(0, 0, h);
            gluPartialDisk(q.get(), ri, r, m, 1, ap.a, ap.s);
            glPopMatrix();
        }
    }
    // The two flat sides, at the start and the end angle, cut into n cells along the height.
    for (int cote = 0; cote < 2; ++cote) {
        const CDPoint d = u(cote == 0 ? ap.a : ap.b);
        for (int j = 0; j < n; ++j) {
            const CDPoint v[4] = {pt(d, r, z(j)), pt(d, ri, z(j)), pt(d, ri, z(j + 1)),
                                  pt(d, r, z(j + 1))};
            CDPoint normale;
            // Swapping the first two corners reverses the normal, so the two flat sides face
            // opposite ways round the portion.
            if (cote == 0) normale.NormaleTriangle(v[0], v[1], v[2]);
            else normale.NormaleTriangle(v[1], v[0], v[2]);
            glBegin(forme);
            GlNormal(normale);
            for (const CDPoint& p : v) GlVertex(p);
            glEnd();
        }
    }
    // One curved wall, walked from angle b down to b - s in m steps: 90, 70, 50, 30 for b = 90, s
    // = 60 and m = 3. The sign turns the normals outwards for the outer wall and towards the axis
    // for the inner one.
    auto surface = [&](double rayon, double signe) {
        for (int i = 0; i < m; ++i) {
            const double t0 = ap.b - i * ap.s / m, t1 = ap.b - (i + 1) * ap.s / m;
            const CDPoint d0 = u(t0), d1 = u(t1);
            for (int j = 0; j < n; ++j) {
                // A glBegin for each cell, since in outline mode every cell must be a closed loop.
                glBegin(forme);
                glNormal3d(signe * d0.x, signe * d0.y, 0);
                GlVertex(pt(d0, rayon, z(j)));
                GlVertex(pt(d0, rayon, z(j + 1)));
                glNormal3d(signe * d1.x, signe * d1.y, 0);
                GlVertex(pt(d1, rayon, z(j + 1)));
                GlVertex(pt(d1, rayon, z(j)));
                glEnd();
            }
        }
    };
    surface(r, 1.0);
    if (t > 0) surface(r - t, -1.0);
}

// The frame of a portion drawing: angle 0 and 90 where the axis orientation expects them.
void RepereePortion(double h) {
    // OpenGL applies the last of these calls to the points first: centre on the height, turn by
    // -90 about Z, then half a turn about X. Direction 0, (0, 1, 0), ends on +X, and direction 90,
    // (1, 0, 0), ends on +Y.
    glRotated(180, 1, 0, 0);
    glRotated(-90, 0, 0, 1);
    glTranslated(0, 0, -h / 2);
}

// Corners of a prism: the base, and the top moved by the depth along the axis.
struct CoinsPrisme {
    CDPoint base[3], haut[3];
};
CoinsPrisme Extruder(const std::vector<CDPoint>& t, double profondeur, int axe) {
    CoinsPrisme c;
    for (int i = 0; i < 3; ++i) {
        // Reads three corners without a check, so callers make sure that the list holds at least
        // three.
        c.base[i] = c.haut[i] = t[static_cast<size_t>(i)];
        (axe == 0 ? c.haut[i].x : axe == 1 ? c.haut[i].y : c.haut[i].z) += profondeur;
    }
    return c;
}

// One quad with the triangle normal of its first three corners, turned to point towards
// (versInterieur) or away from the reference point.
void QuadOriente(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d,
                 const CDPoint& reference, bool versReference) {
    // Called between glBegin(GL_QUADS) and glEnd. Only the normal is turned; the order of the
    // vertices stays as given.
    CDPoint n;
    n.NormaleTriangle(a, b, c);
    const CDPoint r = reference.Difference(a);
    // The dot product tells on which side the reference point lies: positive means that the normal
    // points towards it. An outer face passes the opposite corner with false, so a positive value
    // flips the normal outwards.
    const double s = n.x * r.x + n.y * r.y + n.z * r.z;
    if ((s > 0) != versReference) n = CDPoint(-n.x, -n.y, -n.z);
    GlNormal(n);
    GlVertex(a), GlVertex(b), GlVertex(c), GlVertex(d);
}

void FacesPrisme(const CComposant& c) {
    // Needs the prism kinds to follow one another in the enumeration, starting with PrismeX: the
    // difference is the axis, 0, 1 or 2, and e its unit vector.
    const int axe = c.type - CComposant::PrismeX;
    const CDPoint e(axe == 0, axe == 1, axe == 2);
    const CoinsPrisme o = Extruder(c.coinsPrisme, c.dim1, axe);
    const CDPoint &A = o.base[0], &B = o.base[1], &C = o.base[2];
    const CDPoint &A2 = o.haut[0], &B2 = o.haut[1], &C2 = o.haut[2];
    // Without a complete inner triangle the prism is drawn as solid, even if it has a thickness.
    const bool creux = c.epaisseur > 0 && c.triangleInterieur.size() >= 3;
    if (!creux) {
        glBegin(GL_TRIANGLES);
        // The two ends are wound in opposite directions to match their opposite normals.
        glNormal3d(-e.x, -e.y, -e.z);
        GlVertex(A), GlVertex(C), GlVertex(B);
        glNormal3d(e.x, e.y, e.z);
        GlVertex(A2), GlVertex(B2), GlVertex(C2);
        glEnd();
        glBegin(GL_QUADS);
        // The fifth corner given is the one not on this side, which therefore lies inside the
        // prism; false turns the normal away from it.
        QuadOriente(A, A2, C2, C, B, false);
        QuadOriente(A, B, B2, A2, C, false);
        QuadOriente(B, C, C2, B2, A, false);
        glEnd();
        return;
    }
    const CoinsPrisme in = Extruder(c.triangleInterieur, c.dim1, axe);
    const CDPoint &a = in.base[0], &b = in.base[1], &cc = in.base[2];
    const CDPoint &a2 = in.haut[0], &b2 = in.haut[1], &c2 = in.haut[2];
    glBegin(GL_QUADS);
    QuadOriente(A, B, B2, A2, C, false);
    QuadOriente(A, C, C2, A2, B, false);
    QuadOriente(C, B, B2, C2, A, false);
    // The walls of the cavity pass true, so their normals point into the hollow.
    QuadOriente(a, b, b2, a2, cc, true);
    QuadOriente(a, cc, c2, a2, b, true);
    QuadOriente(cc, b, b2, c2, a, true);
    // Each end is a triangular ring made of three quads between the outer and inner triangles,
    // under one normal.
    glNormal3d(-e.x, -e.y, -e.z);
    GlVertex(A), GlVertex(B), GlVertex(b), GlVertex(a);
    GlVertex(B), GlVertex(C), GlVertex(cc), GlVertex(b);
    GlVertex(A), GlVertex(C), GlVertex(cc), GlVertex(a);
    glNormal3d(e.x, e.y, e.z);
    GlVertex(A2), GlVertex(B2), GlVertex(b2), GlVertex(a2);
    GlVertex(B2), GlVertex(C2), GlVertex(c2), GlVertex(b2);
    GlVertex(A2), GlVertex(C2), GlVertex(c2), GlVertex(a2);
    glEnd();
}

// Base and top triangles as loops and the three lateral edges, of the outer and inner triangle.
void ContourPrisme(const CComposant& c) {
    const int axe = c.type - CComposant::PrismeX;
    // Nine edges for a triangle: three for the base, three for the top and three along the depth.
    // A hollow prism draws eighteen.
    auto neuf = [&](const std::vector<CDPoint>& t) {
        const CoinsPrisme o = Extruder(t, c.dim1, axe);
        for (const CDPoint* tri : {o.base, o.haut}) {
            glBegin(GL_LINE_LOOP);
            for (int i = 0; i < 3; ++i) GlVertex(tri[i]);
            glEnd();
        }
        glBegin(GL_LINES);
        for (int i = 0; i < 3; ++i) GlVertex(o.base[i]), GlVertex(o.haut[i]);
        glEnd();
    };
    neuf(c.coinsPrisme);
    if (c.epaisseur > 0 && c.triangleInterieur.size() >= 3) neuf(c.triangleInterieur);
}

// The axis turns of the round kinds, and the cone's shift to its middle.
void OrienterAxe(const CComposant& c) {
    // The cone is built from z = 0 to dim3. Its shift is issued after the turns, so it acts on the
    // points first and centres the cone along its own axis whatever its orientation.
    for (const RotationRepere& r : OrientationAxe(c.type)) glRotated(r.angle, r.ax, r.ay, r.az);
    if (CComposant::EstCone(c.type)) glTranslated(0, 0, -c.dim3 / 2);
}

// The kinds that DessinerArbre enters by calling itself. Elements have their own two routes, and
// any other kind placed directly under a group is passed over.
bool EnfantDessineParArbre(const CComposant& e) {
    return e.type == CComposant::Detecteur || e.type == CComposant::Region ||
           e.type == CComposant::Structure;
}

// An element with one child is drawn through that child; a mesh is used for several children
// unless its making failed.
bool ElementParMaillage(const CComposant& e) {
    return e.NbEnfants() > 1 && e.etatMaillage != CComposant::MaillageEchoue;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Placement, colour, marker

void CComposant::AppliquerTransformationsGL() const {
    // Each call multiplies the current matrix on the right, so the last transformation of the list
    // acts on the points first.
    for (const auto& t : transformations) {
        const double* w = t->valeurs;
        switch (t->type) {
            case CTransformation::Translation: glTranslated(w[0], w[1], w[2]); break;
            case CTransformation::Rotation: {
                const CMatrice r(
                    CTransformation(CTransformation::Rotation, w[0], w[1], w[2], 0, 0, 0, w[6]));
                // A rotation about an axis through p equals the same rotation about the origin,
                // followed by a shift of p minus the turned p. For 180 degrees about Z through (1,
                // 0, 0), the turned p is (-1, 0, 0) and the shift (2, 0, 0), so the origin goes to
                // (2, 0, 0).
                const CDPoint p(w[3], w[4], w[5]), rp = r.Transformer(p);
                glTranslated(p.x - rp.x, p.y - rp.y, p.z - rp.z);
                glRotated(w[6], w[0], w[1], w[2]);
                break;
            }
            case CTransformation::Reflexion: {
                const CMatrice s(
                    CTransformation(CTransformation::Reflexion, w[0], w[1], w[2], 0, 0, 0, 0));
                const CDPoint p(w[3], w[4], w[5]), sp = s.Transformer(p);
                glTranslated(p.x - sp.x, p.y - sp.y, p.z - sp.z);
                // A mirror is half a turn about the plane's normal followed by a change of all
                // signs. For the normal X, (x, y, z) turns to (x, -y, -z) and then becomes (-x, y,
                // z). The shift before it puts the plane through p.
                glScaled(-1, -1, -1);
                glRotated(180, w[0], w[1], w[2]);
                break;
            }
            case CTransformation::SymetriePoint:
                // A point goes to twice the centre minus itself: with the centre at (1, 0, 0), (3,
                // 0, 0) becomes (-1, 0, 0).
                glTranslated(2 * w[3], 2 * w[4], 2 * w[5]);
                glScaled(-1, -1, -1);
                break;
            case CTransformation::Homothetie: glScaled(w[0], w[1], w[2]); break;
            default: break;
        }
    }
}

void CComposant::AppliquerCouleurGL(ParametresDessin* p, int surligner) const {
    // With sansCouleur the current colour stays as the caller set it, but the lighting below still
    // follows the display mode. Highlighting changes the colour and keeps the opacity.
    if (!p->sansCouleur) {
        if (surligner == 1) glColor4d(rougeClair, vertClair, bleuClair, opacite);
        else glColor4d(rouge, vert, bleu, opacite);
    }
    if (modeAffichage == AffichagePlein) glEnable(GL_LIGHTING);
    else glDisable(GL_LIGHTING);
}

void CComposant::DessinerMarqueur(double r, double g, double b, double demiLongueur,
                                  bool sansCouleur, bool passeSelection) {
    // Nothing is drawn in the selection pass, so the marker cannot be picked.
    if (passeSelection) return;
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0x9999);
    if (!sansCouleur) glColor3d(r, g, b);
    glBegin(GL_LINES);
    glVertex3d(-demiLongueur, 0, 0), glVertex3d(demiLongueur, 0, 0);
    glVertex3d(0, -demiLongueur, 0), glVertex3d(0, demiLongueur, 0);
    glVertex3d(0, 0, -demiLongueur), glVertex3d(0, 0, demiLongueur);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    // Lighting is left on whatever it was on entry, so code that draws unlit afterwards must
    // switch it off again.
    glEnable(GL_LIGHTING);
}

// ---------------------------------------------------------------------------------------------
// Tree walks of the normal render

void CComposant::DessinerArbre(ParametresDessin* p, int surligner, short listeMode) {
    const bool groupe = EstGroupe();
    if (groupe) {
        glPushMatrix();
        AppliquerTransformationsGL();
        if (EstComposantCourant(this, p) && p->marquerCourant) MarqueurCourant(p);
    }
    // Once set, the highlight is handed down, so making a group current highlights all that is
    // drawn below it.
    if (surligner == 0 && p->surlignerCourant && EstComposantCourant(this, p)) surligner = 1;
    if (groupe) {
        for (const auto& e : enfants) {
            if (EnfantDessineParArbre(*e)) e->DessinerArbre(p, surligner, listeMode);
            else if (e->type == Element) {
                if (ElementParMaillage(*e)) e->DessinerElementMaillage(p, surligner, listeMode);
                else e->DessinerElementParEnfants(p, surligner, listeMode);
            }
        }
        glPopMatrix();
    } else if (EstDetecteur()) {
        // No matrix is pushed for a detector here: DessinerComposant pushes and places it itself.
        DessinerComposant(p, surligner, 0);
    }
}

void CComposant::DessinerElementParEnfants(ParametresDessin* p, int surligner, short listeMode) {
    glPushMatrix();
    AppliquerTransformationsGL();
    if (EstComposantCourant(this, p) && p->marquerCourant) MarqueurCourant(p);
    if (surligner == 0 && p->surlignerCourant && EstComposantCourant(this, p)) surligner = 1;
    // The children load their own names, so a pick on an element drawn this way reports the child.
    for (const auto& e : enfants) e->DessinerComposant(p, surligner, listeMode);
    identifiant = 0;
    glPopMatrix();
}

void CComposant::DessinerComposant(ParametresDessin* p, int surligner, short listeMode) {
    // Leaves before the matrix is pushed and before a name is loaded, so a hidden part can be
    // neither seen nor picked.
    if (modeAffichage == AffichageCache) return;
    glPushMatrix();
    // A detector is placed by its coordinates, the other kinds by their list of transformations.
    if (EstDetecteur()) glTranslated(x, y, z);
    else AppliquerTransformationsGL();
    if (surligner == 0 && p->surlignerCourant && EstComposantCourant(this, p)) surligner = 1;
    ChargerNom(*this);
    // The marker comes before the colour and the axis turn: the part's colour and lighting then
    // hold for its shape whatever the marker set, and the marker keeps the component's own axes.
    if (EstComposantCourant(this, p) && p->marquerCourant) {
        glPushMatrix();
        glTranslated(decalage.x, decalage.y, decalage.z);
        MarqueurCourant(p);
        glPopMatrix();
    }
    AppliquerCouleurGL(p, surligner);
    OrienterAxe(*this);
    if (type == Boite) DessinerBoite(p);
    else if (type == Plan) DessinerPlan(p);
    else if (EstCylindre(type)) DessinerCylindre(p);
    else if (EstCone(type)) DessinerCone(p);
    else if (type == Sphere) DessinerSphere(p);
    else if (EstPortionCylindre(type)) DessinerPortionCylindre(p);
    else if (EstPrisme(type)) DessinerTriangle(p);
    else if (type == SolideCAO) DessinerFormeCAO(p, listeMode);
    else if (type == Detecteur) DessinerDetecteur(p);
    glPopMatrix();
}

// ---------------------------------------------------------------------------------------------
// Kinds, normal render

void CComposant::DessinerBoite(ParametresDessin* p) {
    // The filter is tested in each kind's method, before any change of matrix.
    if (FiltreMateriauRefuse(materiau, p)) return;
    glPushMatrix();
    glTranslated(-dim1 / 2, -dim2 / 2, -dim3 / 2);
    const double lo[3] = {0, 0, 0}, hi[3] = {dim1, dim2, dim3};
    const double t = epaisseur;
    // The cavity is set in by the wall on all six sides: a cube of 10 with t = 1 has its cavity
    // from 1 to 9.
    const double clo[3] = {t, t, t}, chi[3] = {dim1 - t, dim2 - t, dim3 - t};
    if (modeAffichage == AffichagePlein) {
        FacesPave(kOrdreNormal, lo, hi);
        if (t > 0) FacesCavite(clo, chi);
    } else if (t > 0) {
        AretesPave(clo, chi);
    }
    AretesPave(lo, hi);
    glPopMatrix();
}

void CComposant::DessinerPlan(ParametresDessin* p) {
    if (FiltreMateriauRefuse(materiau, p)) return;
    glPushMatrix();
    glTranslated(-dim1 / 2, -dim2 / 2, 0);
    // The thickness is the third dimension. Unlike the box, the plane is not centred in Z: it goes
    // from 0 to the thickness.
    const double lo[3] = {0, 0, 0}, hi[3] = {dim1, dim2, epaisseur};
    if (modeAffichage == AffichagePlein) FacesPave(kOrdreNormal, lo, hi);
    AretesPave(lo, hi);
    glPopMatrix();
}

void CComposant::DessinerCylindre(ParametresDessin* p) {
    if (FiltreMateriauRefuse(materiau, p)) return;
    // nbDivisions2 counts the slices around the axis and nbDivisions1 those along it;
    // PortionCylindre takes the same two in the opposite order.
    Cylindre(modeAffichage == AffichagePlein, dim1, dim2, epaisseur, nbDivisions2, nbDivisions1);
}

void CComposant::DessinerCone(ParametresDessin* p) {
    if (FiltreMateriauRefuse(materiau, p)) return;
    Cone(modeAffichage == AffichagePlein, dim1, dim2, dim3, epaisseur, nbDivisions2, nbDivisions1);
}

void CComposant::DessinerSphere(ParametresDessin* p) {
    if (FiltreMateriauRefuse(materiau, p)) return;
    SphereQuadrique(modeAffichage == AffichagePlein, dim1, epaisseur, nbDivisions2, nbDivisions1);
}

void CComposant::DessinerPortionCylindre(ParametresDessin* p) {
    const AnglesPortion ap = CalculerAnglesPortion(dim3, dim4);
    // A full turn has no flat sides and is drawn as a cylinder, which tests the material filter
    // itself.
    if (ap.tourComplet) {
        DessinerCylindre(p);
        return;
    }
    if (FiltreMateriauRefuse(materiau, p)) return;
    glPushMatrix();
    RepereePortion(dim2);
    PortionCylindre(modeAffichage == AffichagePlein, dim1, dim2, epaisseur, ap, nbDivisions1,
                    nbDivisions2);
    glPopMatrix();
}

void CComposant::DessinerTriangle(ParametresDessin* p) {
    // The three corners are needed by Extruder, which does not check for them.
    if (FiltreMateriauRefuse(materiau, p) || coinsPrisme.size() < 3) return;
    if (modeAffichage == AffichagePlein) FacesPrisme(*this);
    ContourPrisme(*this);
}

void CComposant::DessinerDetecteur(ParametresDessin* p) {
    // Detectors disappear as soon as a material filter is set.
    if (p->filtreMateriau) return;
    // The arms grow with the drawing scale: a scale of 2 gives 22 on each side of the centre.
    const double l = 11 * p->echelle;
    glLineWidth(1.5f);
    glBegin(GL_LINES);
    glVertex3d(-l, 0, 0), glVertex3d(l, 0, 0);
    glVertex3d(0, -l, 0), glVertex3d(0, l, 0);
    glVertex3d(0, 0, -l), glVertex3d(0, 0, l);
    glEnd();
    glLineWidth(1.0f);
}

// ---------------------------------------------------------------------------------------------
// Hidden-line render: pass 1 fills in white, pass 2 outlines in black

void CComposant::DessinerArbreTraits(ParametresDessin* p, int surligner, int passe,
                                     short listeMode) {
    if (EstDetecteur()) return;
    // Drawn before the root's own transformations, so the marker stands in the frame the root is
    // placed in.
    if (this == p->composantRacine && p->marquerRacine)
        DessinerMarqueur(p->couleur1[0], p->couleur1[1], p->couleur1[2], p->demiLongueurMarqueur,
                         p->sansCouleur != 0, p->passeSelection != 0);
    if (surligner == 0 && p->surlignerCourant && EstComposantCourant(this, p)) surligner = 1;
    // Remembered so that the pop at the end matches the push; without transformations neither
    // takes place.
    const bool place = !transformations.empty();
    if (place) {
        glPushMatrix();
        AppliquerTransformationsGL();
    }
    if (EstGroupe()) {
        if (EstComposantCourant(this, p) && p->marquerCourant) MarqueurCourant(p);
        // Unlike DessinerArbre, this walk calls itself for every child, down to the primitives,
        // except for an element drawn from its mesh.
        if (type == Element && ElementParMaillage(*this))
            DessinerElementMaillageTraits(p, surligner, passe, listeMode);
        else
            for (const auto& e : enfants) e->DessinerArbreTraits(p, surligner, passe, listeMode);
    } else if (modeAffichage != AffichageCache) {
        ChargerNom(*this);
        glPushMatrix();
        if (EstComposantCourant(this, p) && p->marquerCourant) {
            glPushMatrix();
            glTranslated(decalage.x, decalage.y, decalage.z);
            MarqueurCourant(p);
            glPopMatrix();
        }
        // Unlit, so the fills stay the white of the background and the outlines black.
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        if (passe == 1) glColor4d(1, 1, 1, 1);
        else glColor4d(0, 0, 0, 1);
        glLineWidth(1.0f);
        // Pushes the fills slightly back in depth, so that the outlines of the second pass, lying
        // on the same surfaces, are not lost in them.
        glPolygonOffset(1, 1);
        glEnable(GL_POLYGON_OFFSET_FILL);
        OrienterAxe(*this);
        if (type == Boite) DessinerBoiteTraits(p, passe);
        else if (type == Plan) DessinerPlanTraits(p, passe);
        else if (EstCylindre(type)) DessinerCylindreTraits(p, passe);
        else if (EstCone(type)) DessinerConeTraits(p, passe);
        else if (type == Sphere) {
            // The sphere has no method of its own for this render, so the filter is tested here.
            if (!FiltreMateriauRefuse(materiau, p))
                SphereQuadrique(passe == 1, dim1, epaisseur, nbDivisions2, nbDivisions1);
        } else if (EstPortionCylindre(type)) DessinerPortionCylindreTraits(p, passe);
        else if (EstPrisme(type)) DessinerTriangleTraits(p, passe);
        else if (type == SolideCAO) DessinerFormeCAOTraits(p, listeMode);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glPopAttrib();
        // The line width is not among the attributes saved under GL_ENABLE_BIT, so it is reset by
        // hand.
        glLineWidth(1.0f);
        glPopMatrix();
    }
    if (place) glPopMatrix();
}

void CComposant::DessinerBoiteTraits(ParametresDessin* p, int passe) {
    if (FiltreMateriauRefuse(materiau, p)) return;
    glPushMatrix();
    glTranslated(-dim1 / 2, -dim2 / 2, -dim3 / 2);
    const double lo[3] = {0, 0, 0}, hi[3] = {dim1, dim2, dim3};
    const double t = epaisseur;
    const double clo[3] = {t, t, t}, chi[3] = {dim1 - t, dim2 - t, dim3 - t};
    // The first pass lays the white faces that hide what lies behind them; the second draws just
    // the edges.
    if (passe == 1) {
        FacesPave(kOrdreTraits, lo, hi);
        if (t > 0) FacesCavite(clo, chi);
    } else {
        ContoursFacesPave(kOrdreTraits, lo, hi);
        if (t > 0) AretesPave(clo, chi);
    }
    glPopMatrix();
}

void CComposant::DessinerPlanTraits(ParametresDessin* p, int passe) {
    if (FiltreMateriauRefuse(materiau, p)) return;
    glPushMatrix();
    glTranslated(-dim1 / 2, -dim2 / 2, 0);
    const double lo[3] = {0, 0, 0}, hi[3] = {dim1, dim2, epaisseur};
    if (passe == 1) FacesPave(kOrdreNormal, lo, hi);
    else AretesPave(lo, hi);
    glPopMatrix();
}

void CComposant::DessinerCylindreTraits(ParametresDessin* p, int passe) {
    if (FiltreMateriauRefuse(materiau, p)) return;
    // The first pass asks for a filled quadric, the second for its lines.
    Cylindre(passe == 1, dim1, dim2, epaisseur, nbDivisions2, nbDivisions1);
}

void CComposant::DessinerConeTraits(ParametresDessin* p, int passe) {
    if (FiltreMateriauRefuse(materiau, p)) return;
    Cone(passe == 1, dim1, dim2, dim3, epaisseur, nbDivisions2, nbDivisions1);
}

void CComposant::DessinerPortionCylindreTraits(ParametresDessin* p, int passe) {
    const AnglesPortion ap = CalculerAnglesPortion(dim3, dim4);
    // As in the normal render, a full turn goes to the cylinder, here with the pass handed on.
    if (ap.tourComplet) {
        DessinerCylindreTraits(p, passe);
        return;
    }
    if (FiltreMateriauRefuse(materiau, p)) return;
    glPushMatrix();
    RepereePortion(dim2);
    PortionCylindre(passe == 1, dim1, dim2, epaisseur, ap, nbDivisions1, nbDivisions2);
    glPopMatrix();
}

void CComposant::DessinerTriangleTraits(ParametresDessin* p, int passe) {
    if (FiltreMateriauRefuse(materiau, p) || coinsPrisme.size() < 3) return;
    // One or the other for each pass, whereas the normal render draws the outline over the faces
    // in one go.
    if (passe == 1) FacesPrisme(*this);
    else ContourPrisme(*this);
}

// ---------------------------------------------------------------------------------------------
// Group boxes

void CComposant::DessinerBoitesGroupes(ParametresDessin* p) {
    if (!EstGroupe()) return;
    for (const auto& e : enfants) e->DessinerBoitesGroupes(p);
    // Tested after the children, so hiding a group removes its own box but not those of the groups
    // inside it.
    if (GetModeAffichage() == AffichageCache) return;
    // A temporary box borrows DessinerBoite for its edges; the outline mode keeps it from filling
    // its faces.
    CComposant boite(Boite, 0, "boite");
    boite.dim1 = boiteMax.x - boiteMin.x;
    boite.dim2 = boiteMax.y - boiteMin.y;
    boite.dim3 = boiteMax.z - boiteMin.z;
    boite.modeAffichage = AffichageContours;
    // Saves the colour as well as the enable flags, since both are changed for the box.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    // The comparisons serve as colour values of 0 or 1: red for a structure, green for a region,
    // blue for an element.
    glColor3d(type == Structure, type == Region, type == Element);
    glPushMatrix();
    // DessinerBoite centres its shape on the origin, so the origin is moved to the middle of the
    // extents.
    glTranslated((boiteMin.x + boiteMax.x) / 2, (boiteMin.y + boiteMax.y) / 2,
                 (boiteMin.z + boiteMax.z) / 2);
    boite.DessinerBoite(p);
    glPopMatrix();
    glPopAttrib();
}
