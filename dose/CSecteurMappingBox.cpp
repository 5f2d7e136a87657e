/*
 * Turns the sector thicknesses of one detector into coloured quadrilaterals on the faces of a box.
 * Calculer places the face corners, sends one ray per sector to its exit cell, adds the thickness
 * to that cell and to the coarser ones above it, then settles one mean per finest cell. Cellules
 * turns those means into quadrilaterals, using the same corners. Calculer must therefore run again
 * after a change of data, origin, box or resolution, whereas the colour bounds are read at drawing
 * time and can change without it.
 */
#include "dose/CSecteurMappingBox.h"

#include <cmath>

namespace {

struct V3 {
    double x, y, z;
};
V3 Moins(const CDPoint& a, const CDPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Scalaire(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Vectoriel(const V3& a, const V3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Norme(const V3& a) { return std::sqrt(Scalaire(a, a)); }

// A ray through an edge of two faces is taken by the first face tried, whatever the rounding.
constexpr double kTolerance = 1e-9;

}  // namespace

const std::array<uint32_t, CSecteurMappingBox::kNbCouleurs>& CSecteurMappingBox::Palette() {
    // The ramps give 26 + 25 + 25 + 2 = 78 entries, from blue through green and yellow to red. A
    // changed ramp must keep that total, as i is not checked against the array size.
    static const std::array<uint32_t, kNbCouleurs> p = [] {
        std::array<uint32_t, kNbCouleurs> t{};
        const auto rgb = [](int r, int g, int b) {
            return static_cast<uint32_t>(r | (g << 8) | (b << 16));
        };
        int i = 0;
        for (int k = 0; k <= 25; ++k) t[i++] = rgb(0, 10 * k, 255 - 10 * k);
        for (int k = 0; k <= 24; ++k) t[i++] = rgb(10 * k, 255, 0);
        for (int k = 0; k <= 24; ++k) t[i++] = rgb(255, 255 - 10 * k, 0);
        t[i++] = rgb(255, 7, 0);
        t[i++] = rgb(255, 0, 0);
        return t;
    }();
    return p;
}

void CSecteurMappingBox::Reinitialiser() {
    racine = nullptr;
    detecteur = nullptr;
    origine = CDPoint();
    data.Reinitialiser();
    taille[0] = taille[1] = taille[2] = 100;
    centre = CDPoint();
    resolution = 0;
    for (auto& v : valeurs_) v.clear();
    niveaux_ = 0;
    borneInf = borneSup = seuilDose = doseMax = 0;
}

void CSecteurMappingBox::CalculerFaces() {
    const double hx = taille[0] / 2, hy = taille[1] / 2, hz = taille[2] / 2;
    // The corner order carries two rules. (c1 - c0) x (c3 - c0) points out of the box, which the
    // exit test needs; and c0 to c1 runs along the columns, c0 to c3 along the rows, which must
    // agree with the axes chosen in CelluleSurFace and with Coin.
    const double s[6][4][3] = {
        {{+1, -1, +1}, {+1, -1, -1}, {+1, +1, -1}, {+1, +1, +1}},  // +X
        {{-1, +1, +1}, {-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}},  // -X
        {{+1, +1, +1}, {+1, +1, -1}, {-1, +1, -1}, {-1, +1, +1}},  // +Y
        {{-1, -1, +1}, {-1, -1, -1}, {+1, -1, -1}, {+1, -1, +1}},  // -Y
        {{-1, +1, +1}, {-1, -1, +1}, {+1, -1, +1}, {+1, +1, +1}},  // +Z
        {{+1, +1, -1}, {+1, -1, -1}, {-1, -1, -1}, {-1, +1, -1}},  // -Z
    };
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c)
            coins_[f][c] = CDPoint(centre.x + s[f][c][0] * hx, centre.y + s[f][c][1] * hy,
                                   centre.z + s[f][c][2] * hz);
}

// Halves row and column. With resolution 8, cell 27 of level 0 is row 3, column 3; it falls in row
// 1, column 1 of the 4 x 4 level, index 5.
int CSecteurMappingBox::CelluleNiveauSuivant(int index, int niveau) const {
    const int cote = resolution >> niveau;
    if (cote <= 0) return 0;
    const int ligne = index / cote, colonne = index % cote;
    return colonne / 2 + (ligne / 2) * std::max(1, resolution >> (niveau + 1));
}

bool CSecteurMappingBox::CelluleSurFace(int face, const CDPoint& o, const CDPoint& d,
                                        int& index) const {
    const auto& c = coins_[Indice(face)];
    const V3 e1 = Moins(c[1], c[0]), e3 = Moins(c[3], c[0]);
    const double l1 = Norme(e1), l3 = Norme(e3);
    // A box flat in one axis has four faces with a zero edge; they are refused here, before the
    // divisions by the lengths.
    if (!(l1 > 0 && l3 > 0)) return false;
    V3 n = Vectoriel(e1, e3);
    n = {n.x / (l1 * l3), n.y / (l1 * l3), n.z / (l1 * l3)};
    V3 u = Moins(d, o);
    const double lu = Norme(u);
    if (!(lu > 0)) return false;
    u = {u.x / lu, u.y / lu, u.z / lu};
    const double un = Scalaire(u, n);
    // The normal points outwards, so a face the ray enters by or runs along is refused.
    if (un <= 0) return false;
    const V3 ov{o.x, o.y, o.z}, c0{c[0].x, c[0].y, c[0].z};
    const double k = (Scalaire(n, c0) - Scalaire(n, ov)) / un;
    const CDPoint x(o.x + k * u.x, o.y + k * u.y, o.z + k * u.z);
    const V3 h = Moins(x, c[0]);
    const double g = Norme(Vectoriel(e1, e3));
    // Solves x - c0 = s e1 + t e3. The minus sign on t comes from e3 x e1 being opposite to n.
    const double s = Scalaire(Vectoriel(h, e3), n) / g;
    const double t = -Scalaire(Vectoriel(h, e1), n) / g;
    if (!(s >= -kTolerance && s <= 1 + kTolerance && t >= -kTolerance && t <= 1 + kTolerance))
        return false;
    const V3 r = Moins(c[0], x);
    const int nn = resolution;
    // For an edge of 100 and 8 cells, each is 12.5 wide: distance 30 gives cell 2, while 100 gives
    // 8 and is brought back to 7. The clamp also takes in hits that kTolerance admits just outside
    // the face.
    const auto cellule = [nn](double distance, double arete) {
        return std::min(nn - 1, std::max(0, static_cast<int>(std::fabs(distance) / (arete / nn))));
    };
    int ligne = 0, colonne = 0;
    if (face == FACE_PX || face == FACE_MX) {
        ligne = cellule(r.y, taille[1]);
        colonne = cellule(r.z, taille[2]);
    } else if (face == FACE_PY || face == FACE_MY) {
        ligne = cellule(r.x, taille[0]);
        colonne = cellule(r.z, taille[2]);
    } else {
        ligne = cellule(r.x, taille[0]);
        colonne = cellule(r.y, taille[1]);
    }
    index = ligne * nn + colonne;
    return true;
}

int CSecteurMappingBox::ChercherCellule(const CDPoint& o, const CDPoint& d, int& face) const {
    for (int f = FACE_PX; f <= FACE_MZ; ++f) {
        int index = -1;
        if (CelluleSurFace(f, o, d, index)) {
            face = f;
            return index;
        }
    }
    // 0 is no face code and must not go through Indice; callers test the returned index first.
    face = 0;
    return -1;
}

bool CSecteurMappingBox::Calculer() {
    if (detecteur == nullptr) return false;
    CalculerFaces();
    for (auto& v : valeurs_) v.clear();
    niveaux_ = 0;
    // Resolution 8 gives 4 levels, of sides 8, 4, 2 and 1.
    for (int n = resolution; n > 0; n /= 2) ++niveaux_;
    if (resolution <= 0) return true;
    std::array<std::vector<std::vector<double>>, 6> sommes;
    std::array<std::vector<std::vector<int>>, 6> comptes;
    for (int f = 0; f < 6; ++f) {
        int taille = resolution * resolution;
        for (int j = 0; j < niveaux_; ++j, taille /= 4) {
            sommes[f].emplace_back(std::max(1, taille), 0.0);
            comptes[f].emplace_back(std::max(1, taille), 0);
        }
    }
    for (int k = 0; k < data.nPhi; ++k)
        for (int l = 0; l < data.nTheta; ++l) {
            const int q = k + l * data.nPhi;
            double theta = 0, phi = 0;
            data.GetAngles(q, theta, phi);
            const double t = data.GetEpaisseur(q);
            // A far point stands for the direction. As the ray starts at origine, it deviates from
            // the sector's angles by about the offset of origine over 1e9.
            const CDPoint d(1e9 * std::sin(theta) * std::cos(phi),
                            1e9 * std::sin(theta) * std::sin(phi), 1e9 * std::cos(theta));
            int face = 0;
            int index = ChercherCellule(origine, d, face);
            if (index < 0) continue;
            // The sector counts once at each level, so a coarse mean is weighted by sectors, not
            // by cells.
            for (int j = 0; j < niveaux_; ++j) {
                sommes[Indice(face)][j][index] += t;
                ++comptes[Indice(face)][j][index];
                index = CelluleNiveauSuivant(index, j);
            }
        }
    for (int f = 0; f < 6; ++f) {
        valeurs_[f].assign(static_cast<size_t>(resolution) * resolution, -1.0);
        for (int i = 0; i < resolution * resolution; ++i) {
            int index = i;
            // Climbs from the finest level and stops at the first one with data; a face that no
            // sector reached keeps -1.
            for (int j = 0; j < niveaux_; ++j) {
                if (comptes[f][j][index] > 0) {
                    valeurs_[f][i] = sommes[f][j][index] / comptes[f][j][index];
                    break;
                }
                index = CelluleNiveauSuivant(index, j);
            }
        }
    }
    return true;
}

bool CSecteurMappingBox::ChoisirCouleur(double v, uint32_t& couleur) const {
    const double a = borneInf, b = borneSup;
    if (!(v >= a && v <= b)) return false;
    // Equal bounds: one colour.
    int c = 0;
    // With bounds 0 and 78, v = 0 gives c = 0 and the last palette entry, red; v = 78 would give
    // 78, one too many, so the upper bound is sent to 77, blue. A cell at -1 stays undrawn as long
    // as borneInf is above -1.
    if (b > a) c = v == b ? kNbCouleurs - 1 : static_cast<int>((v - a) / ((b - a) / kNbCouleurs));
    if (c >= kNbCouleurs) return false;
    couleur = Palette()[kNbCouleurs - 1 - c];
    return true;
}

// Takes grid nodes, so ligne and colonne run from 0 to resolution inclusive; neighbouring cells
// get the same shared corners.
CDPoint CSecteurMappingBox::Coin(int face, int ligne, int colonne) const {
    const auto& c = coins_[Indice(face)];
    const double fl = static_cast<double>(ligne) / resolution,
                 fc = static_cast<double>(colonne) / resolution;
    return CDPoint(c[0].x + fl * (c[3].x - c[0].x) + fc * (c[1].x - c[0].x),
                   c[0].y + fl * (c[3].y - c[0].y) + fc * (c[1].y - c[0].y),
                   c[0].z + fl * (c[3].z - c[0].z) + fc * (c[1].z - c[0].z));
}

std::vector<CQuadrilatere> CSecteurMappingBox::Cellules() const {
    std::vector<CQuadrilatere> q;
    const int n = resolution;
    // Nothing is drawn before Calculer or after a change of resolution, when the stored values no
    // longer fit the grid.
    if (n <= 0 || valeurs_[0].size() != static_cast<size_t>(n) * n) return q;
    const double centres[3] = {centre.x, centre.y, centre.z};
    const auto dessinee = [&](int face) {
        const int axe = Indice(face) / 2;
        const bool plat = !(taille[axe] > 1e-6);
        const bool plein = taille[0] > 1e-6 && taille[1] > 1e-6 && taille[2] > 1e-6;
        if (plein) return true;
        // A box flat in one axis: that axis's face on the side of the centre.
        return plat && ((Indice(face) % 2 == 0) == (centres[axe] >= 0));
    };
    for (int face = FACE_PX; face <= FACE_MZ; ++face) {
        if (!dessinee(face)) continue;
        const auto& c = coins_[Indice(face)];
        V3 nrm = Vectoriel(Moins(c[1], c[0]), Moins(c[3], c[0]));
        const double l = Norme(nrm);
        if (l > 0) nrm = {nrm.x / l, nrm.y / l, nrm.z / l};
        for (int i = 0; i < n * n; ++i) {
            uint32_t couleur = 0;
            if (!ChoisirCouleur(valeurs_[Indice(face)][i], couleur)) continue;
            const int ligne = i / n, colonne = i % n;
            CQuadrilatere cell;
            // A, B, C, D turn the same way as the face's corners, so the winding agrees with the
            // outward normal.
            cell.A = Coin(face, ligne, colonne);
            cell.B = Coin(face, ligne, colonne + 1);
            cell.C = Coin(face, ligne + 1, colonne + 1);
            cell.D = Coin(face, ligne + 1, colonne);
            cell.normale = Vecteur(nrm.x, nrm.y, nrm.z);
            cell.couleur = couleur;
            cell.opacite = 0.5f;
            q.push_back(cell);
        }
    }
    return q;
}
