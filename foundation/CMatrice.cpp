#include "foundation/CMatrice.h"

#include <cmath>
#include <utility>

#include "foundation/CConstantes.h"
#include "platform/Interface.h"
#include "platform/Texte.h"

namespace {

// Degrees to radians of the placement records (kept short of full precision).
constexpr double kDegre = 0.01745329251994;

// Entries of the first three rows below 1e-6 in magnitude become exactly 0.
void Arrondir(double* m) {
    for (int i = 0; i < 12; ++i)
        if (std::fabs(m[i]) < 1e-6) m[i] = 0.0;
}

// Rodrigues' block for the unit axis u and the angle in degrees; other entries untouched.
void BlocRotation(double* m, double ux, double uy, double uz, double angle) {
    const double t = angle * kDegre;
    const double c = std::cos(t), s = std::sin(t), k = 1.0 - c;
    m[0] = (1.0 - ux * ux) * c + ux * ux;
    m[1] = ux * uy * k - s * uz;
    m[2] = s * uy + ux * uz * k;
    m[4] = s * uz + ux * uy * k;
    m[5] = (1.0 - uy * uy) * c + uy * uy;
    m[6] = uy * uz * k - s * ux;
    m[8] = ux * uz * k - s * uy;
    m[9] = s * ux + uy * uz * k;
    m[10] = (1.0 - uz * uz) * c + uz * uz;
}

// Translation that keeps the point (cx, cy, cz) fixed under the block: C - R C.
void TranslationPointFixe(double* m, double cx, double cy, double cz) {
    m[3] = cx - (m[0] * cx + m[1] * cy + m[2] * cz);
    m[7] = cy - (m[4] * cx + m[5] * cy + m[6] * cz);
    m[11] = cz - (m[8] * cx + m[9] * cy + m[10] * cz);
}

}  // namespace

CMatrice::CMatrice() { Identite(); }

void CMatrice::Identite() {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

CMatrice::CMatrice(const CTransformation& t) {
    Identite();
    const double* p = t.valeurs;
    switch (t.type) {
        case CTransformation::Translation:
            m[3] = p[0];
            m[7] = p[1];
            m[11] = p[2];
            break;
        case CTransformation::Rotation: {
            const double l = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            BlocRotation(m, p[0] / l, p[1] / l, p[2] / l, p[6]);
            TranslationPointFixe(m, p[3], p[4], p[5]);
            Arrondir(m);
            break;
        }
        case CTransformation::Reflexion: {
            const double l2 = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
            const double l = std::sqrt(l2);
            const double nx = p[0] / l, ny = p[1] / l, nz = p[2] / l;
            m[0] = 1.0 - 2.0 * nx * nx;
            m[1] = m[4] = -2.0 * nx * ny;
            m[2] = m[8] = -2.0 * nx * nz;
            m[5] = 1.0 - 2.0 * ny * ny;
            m[6] = m[9] = -2.0 * ny * nz;
            m[10] = 1.0 - 2.0 * nz * nz;
            const double f = 2.0 * (p[3] * p[0] + p[4] * p[1] + p[5] * p[2]) / l2;
            m[3] = p[0] * f;
            m[7] = p[1] * f;
            m[11] = p[2] * f;
            Arrondir(m);
            break;
        }
        case CTransformation::SymetriePoint:
            m[0] = m[5] = m[10] = -1.0;
            m[3] = 2.0 * p[3];
            m[7] = 2.0 * p[4];
            m[11] = 2.0 * p[5];
            Arrondir(m);
            break;
        case CTransformation::Homothetie:
            m[0] = p[0];
            m[5] = p[1];
            m[10] = p[2];
            Arrondir(m);
            break;
        default: break;
    }
}

CMatrice CMatrice::CreerRotation(double angle, const CDPoint& axe) {
    CMatrice r;
    r.Rotation(angle, axe);
    return r;
}

void CMatrice::Rotation(double angle, const CDPoint& axe) {
    Identite();
    const double l = axe.Norme();
    BlocRotation(m, axe.x / l, axe.y / l, axe.z / l, angle);
    TranslationPointFixe(m, axe.x, axe.y, axe.z);
    Arrondir(m);
}

bool CMatrice::operator==(const CMatrice& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

CMatrice CMatrice::operator*(const CMatrice& b) const {
    CMatrice r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[4 * i + j] = m[4 * i] * b.m[j] + m[4 * i + 1] * b.m[4 + j] +
                             m[4 * i + 2] * b.m[8 + j] + m[4 * i + 3] * b.m[12 + j];
    return r;
}

void CMatrice::Composer(const CTransformation& t) { *this = *this * CMatrice(t); }

void CMatrice::ComposerTransposee(const CTransformation& t) {
    *this = CMatrice(t).Transposee() * *this;
}

CMatrice CMatrice::Transposee() const {
    CMatrice r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[4 * i + j] = m[4 * j + i];
    return r;
}

CMatrice CMatrice::Echelle(double sx, double sy, double sz) const {
    CMatrice r(*this);
    for (int i = 0; i < 4; ++i) {
        r.m[4 * i] *= sx;
        r.m[4 * i + 1] *= sy;
        r.m[4 * i + 2] *= sz;
    }
    return r;
}

CMatrice CMatrice::Inverse() const {
    CMatrice r;
    r.Inverser(*this);
    return r;
}

bool CMatrice::Inverser(const CMatrice& a) {
    const CMatrice s(a);  // a may be this object
    const double* q = s.m;
    const double d = q[0] * q[5] * q[10] + q[1] * q[6] * q[8] + q[2] * q[4] * q[9] -
                     q[2] * q[5] * q[8] - q[1] * q[4] * q[10] - q[0] * q[6] * q[9];
    m[0] = (q[5] * q[10] - q[6] * q[9]) / d;
    m[1] = (q[2] * q[9] - q[1] * q[10]) / d;
    m[2] = (q[1] * q[6] - q[2] * q[5]) / d;
    m[4] = (q[6] * q[8] - q[4] * q[10]) / d;
    m[5] = (q[0] * q[10] - q[2] * q[8]) / d;
    m[6] = (q[2] * q[4] - q[0] * q[6]) / d;
    m[8] = (q[4] * q[9] - q[5] * q[8]) / d;
    m[9] = (q[1] * q[8] - q[0] * q[9]) / d;
    m[10] = (q[0] * q[5] - q[1] * q[4]) / d;
    const double w = q[15];
    const double tx = q[3], ty = q[7], tz = q[11];
    m[3] = -(m[0] * tx + m[1] * ty + m[2] * tz) / w;
    m[7] = -(m[4] * tx + m[5] * ty + m[6] * tz) / w;
    m[11] = -(m[8] * tx + m[9] * ty + m[10] * tz) / w;
    m[12] = m[13] = m[14] = 0.0;
    m[15] = 1.0 / w;
    for (double v : m)
        if (!std::isfinite(v)) return false;
    return true;
}

CMatrice CMatrice::InverseGauss() const {
    CMatrice r;
    CMatrice a(*this);
    for (int c = 0; c < 4; ++c) {
        int pivot = -1;
        for (int l = c; l < 4; ++l)
            if (std::fabs(a(l, c)) >= 1e-10) {
                pivot = l;
                break;
            }
        if (pivot < 0) break;
        if (pivot != c)
            for (int j = 0; j < 4; ++j) {
                std::swap(a(pivot, j), a(c, j));
                std::swap(r(pivot, j), r(c, j));
            }
        const double p = a(c, c);
        for (int j = 0; j < 4; ++j) {
            a(c, j) /= p;
            r(c, j) /= p;
        }
        for (int l = 0; l < 4; ++l) {
            if (l == c) continue;
            const double f = a(l, c);
            for (int j = 0; j < 4; ++j) {
                a(l, j) -= f * a(c, j);
                r(l, j) -= f * r(c, j);
            }
        }
    }
    return r;
}

CMatrice CMatrice::InverseRigide() const {
    CMatrice r;
    r.InverserRigide(*this);
    return r;
}

bool CMatrice::InverserRigide(const CMatrice& a) {
    const CMatrice s(a);
    Identite();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[4 * i + j] = s.m[4 * j + i];
    const double tx = s.m[3], ty = s.m[7], tz = s.m[11];
    for (int i = 0; i < 3; ++i)
        m[4 * i + 3] = -(m[4 * i] * tx + m[4 * i + 1] * ty + m[4 * i + 2] * tz);
    return true;
}

void CMatrice::GetAxeAngle(double& angle, CDPoint& axe) const {
    const CConstantes k;
    const CMatrice& a = *this;
    // Only rounding is snapped: a block symmetric within 1e-9 is the identity or a half turn,
    // any larger antisymmetric part is a rotation however small.
    constexpr double arrondi = 1e-9;
    if (std::fabs(a(0, 1) - a(1, 0)) >= arrondi || std::fabs(a(0, 2) - a(2, 0)) >= arrondi ||
        std::fabs(a(1, 2) - a(2, 1)) >= arrondi) {
        const double ax = a(2, 1) - a(1, 2), ay = a(0, 2) - a(2, 0), az = a(1, 0) - a(0, 1);
        const double s = std::sqrt(ax * ax + ay * ay + az * az);  // 2 sin(angle)
        // atan2 keeps its precision near 0 and 180 degrees where the arc cosine loses it.
        angle = std::atan2(s, a(0, 0) + a(1, 1) + a(2, 2) - 1.0) * k.radianEnDegre;
        axe = CDPoint(ax / s, ay / s, az / s);
        return;
    }
    if (std::fabs(a(0, 1) + a(1, 0)) < 0.1 && std::fabs(a(0, 2) + a(2, 0)) < 0.1 &&
        std::fabs(a(1, 2) + a(2, 1)) < 0.1 && std::fabs(a(0, 0) + a(1, 1) + a(2, 2) - 3.0) < 0.1) {
        angle = 0.0;
        axe = CDPoint(0.0, 0.0, 0.0);
        return;
    }
    angle = k.pi * k.radianEnDegre;
    const double xx = (a(0, 0) + 1.0) / 2.0, yy = (a(1, 1) + 1.0) / 2.0, zz = (a(2, 2) + 1.0) / 2.0;
    const double xy = (a(0, 1) + a(1, 0)) / 4.0, xz = (a(0, 2) + a(2, 0)) / 4.0,
                 yz = (a(1, 2) + a(2, 1)) / 4.0;
    if (xx > yy && xx > zz) {
        if (xx < 0.01) {
            axe = CDPoint(0.0, 0.7071, 0.7071);
        } else {
            const double r = std::sqrt(xx);
            axe = CDPoint(r, xy / r, xz / r);
        }
    } else if (yy > zz) {
        if (yy < 0.01) {
            axe = CDPoint(0.7071, 0.0, 0.7071);
        } else {
            const double r = std::sqrt(yy);
            axe = CDPoint(xy / r, r, yz / r);
        }
    } else {
        if (zz < 0.01) {
            axe = CDPoint(0.7071, 0.7071, 0.0);
        } else {
            const double r = std::sqrt(zz);
            axe = CDPoint(xz / r, yz / r, r);
        }
    }
}

void CMatrice::AfficherMessage(const std::string& titre) const {
    std::string texte = titre + "\n";
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) texte += Format("%20.5f", m[4 * i + j]);
        texte += "\n";
    }
    BoiteMessage(texte, MB_OK);
}

void CMatrice::Ecrire(std::FILE* f, const std::string& titre) const {
    FormatFichier(f, "%s\n", titre.c_str());
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) FormatFichier(f, "%.5f\t", m[4 * i + j]);
        FormatFichier(f, "\n");
    }
}
