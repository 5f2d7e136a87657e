// Transport cross section per atom of Urban's multiple-scattering model, shared by the electron
// and hadron models. A particle of mass M at kinetic energy E is mapped to the electron of the
// same p beta; with eps = k_eps (beta gamma)^2 / Z^(2/3) the screened Rutherford part is
// s = q^2 Z^2 g(eps) / (beta^2 (beta gamma)^2), divided by the correction factor c(Z, T)
// (interpolated in Z^2 and beta^2) up to T_L = 10 MeV, and above T_L
// sigma = gamma2_L sigma_H (1 + h (beta^2 - beta2_L)) / (beta gamma)^2. Result in m2.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

class CConstantes;

struct CParametresUrban {
    // Derived constants: electron mass (MeV), 2 pi re^2 (m2), 2 (m a0 / hbar c)^2, the eps
    // bounds of the screening function, T_L (MeV), beta^2 and (beta gamma)^2 at T_L.
    double masseElectron, kSigma, kEpsilon, epsMin, epsMax, TL, beta2L, gamma2L;
    // Grids and tables, sigma_H in m2.
    const double* Zgrille;
    const double* Tgrille;
    const double (*celectron)[22];
    const double (*cpositron)[22];
    const double* sigmaH;
    const double* pente;
    // beta^2 at the energy grid's points, or null to compute it at each call.
    const double* beta2Grille = nullptr;
};

// The derived constants from the physical constants; the table pointers left null.
CParametresUrban ConstantesUrban(const CConstantes& c);
// Copies the generated correction data into the arrays (sigma_H in m2).
void RemplirDonneesUrban(double Z[15], double T[22], double ce[15][22], double cp[15][22],
                         double sigmaH[15], double h[15]);
// What the cross section takes from the energy alone, the same for every element: the energy of
// the electron of the same p beta (E itself for e- and e+), its beta^2 and (beta gamma)^2, and up
// to T_L the interval of the energy grid and beta^2's place within it.
struct CEnergieUrban {
    double E, beta2, bg2;
    int iT;     // E <= T_L: the last grid row strictly below E, inside the 21 intervals
    double rb;  // E <= T_L: (beta^2 - beta^2(T[iT])) / (beta^2(T[iT + 1]) - beta^2(T[iT]))
};
// Cross section per atom (m2) of a particle of charge q (e) and mass M (MeV) at E (MeV) on the
// atomic number Z; electron true for e- and e+ (no velocity mapping).
double SectionTransportUrban(const CParametresUrban& u, double q, double M, bool electron, double Z,
                             double E);

// Inline, as the models call them for each element at every step.
namespace urban_detail {

// Z^(2/3), from a table built once for the whole atomic numbers (the same doubles as pow).
inline double PuissanceDeuxTiers(double Z) {
    constexpr int kZMax = 120;
    static const std::array<double, kZMax + 1> table = [] {
        std::array<double, kZMax + 1> t{};
        for (int i = 0; i <= kZMax; ++i)
            t[static_cast<size_t>(i)] = std::pow(static_cast<double>(i), 2.0 / 3.0);
        return t;
    }();
    if (Z >= 0 && Z <= kZMax) {
        const int i = static_cast<int>(Z);
        if (i == Z) return table[static_cast<size_t>(i)];
    }
    return std::pow(Z, 2.0 / 3.0);
}

// Within the N ascending values from b, the first of the last values at or above x (b + N - 1
// when all are below), by halving without branches, every halving written out.
template <int N>
inline const double* Moitie(const double* b, double x) {
    if constexpr (N > 1) {
        b += b[N / 2 - 1] < x ? N / 2 : 0;
        return Moitie<N - N / 2>(b, x);
    } else {
        return b;
    }
}

// Index of the last of the N ascending grid values strictly below x, kept inside the N - 1
// intervals: one less than the count of the values below x.
template <int N>
inline int IntervalleGrille(const double* grille, double x) {
    const double* b = Moitie<N>(grille, x);
    const int i = static_cast<int>(b - grille) + (*b < x) - 1;
    return std::min(std::max(i, 0), N - 2);
}

}  // namespace urban_detail

// beta^2 of an electron (mass m) at the kinetic energy T.
inline double Beta2Urban(double m, double T) { return T * (T + 2.0 * m) / ((T + m) * (T + m)); }

// The energy part of a particle of mass M (MeV) at E (MeV); electron true for e- and e+ (no
// velocity mapping).
inline CEnergieUrban EnergieUrban(const CParametresUrban& u, double M, bool electron, double E) {
    const double m = u.masseElectron;
    if (!electron && M > 0) {
        const double t = E / M;
        const double c = M * t * (t + 2.0) / (m * (t + 1.0));
        const double w = c - 2.0;
        E = m * 0.5 * (w + std::sqrt(w * w + 4.0 * c));
    }
    CEnergieUrban e;
    e.E = E;
    e.beta2 = E * (E + 2.0 * m) / ((E + m) * (E + m));
    e.bg2 = E * (E + 2.0 * m) / (m * m);
    e.iT = 0;
    e.rb = 0.0;
    if (E <= u.TL) {
        e.iT = urban_detail::IntervalleGrille<22>(u.Tgrille, E);
        const double b2lo = u.beta2Grille ? u.beta2Grille[e.iT] : Beta2Urban(m, u.Tgrille[e.iT]);
        const double b2hi =
            u.beta2Grille ? u.beta2Grille[e.iT + 1] : Beta2Urban(m, u.Tgrille[e.iT + 1]);
        e.rb = (e.beta2 - b2lo) / (b2hi - b2lo);
    }
    return e;
}

// What the cross section takes from the atomic number alone: the interval of the Z grid, its
// ends, Z's place within it in Z^2, and Z^(2/3).
struct CElementUrban {
    double Z;
    int iZ;  // the last grid row strictly below Z, inside the 14 intervals
    double Z1, Z2, rZ, Z23;
};
// The Z grid's part alone (Z23 left 0), all the high-energy form reads.
inline CElementUrban IntervalleElementUrban(const CParametresUrban& u, double Z) {
    CElementUrban z;
    z.Z = Z;
    z.iZ = urban_detail::IntervalleGrille<15>(u.Zgrille, Z);
    z.Z1 = u.Zgrille[z.iZ];
    z.Z2 = u.Zgrille[z.iZ + 1];
    z.rZ = (Z - z.Z1) * (Z + z.Z1) / ((z.Z2 - z.Z1) * (z.Z2 + z.Z1));
    z.Z23 = 0.0;
    return z;
}
inline CElementUrban ElementUrban(const CParametresUrban& u, double Z) {
    CElementUrban z = IntervalleElementUrban(u, Z);
    z.Z23 = urban_detail::PuissanceDeuxTiers(Z);
    return z;
}
// The correction factor at the energy grid's point j, interpolated in Z^2 (table c of the
// particle's sign).
inline double CorrectionUrban(const double (*c)[22], const CElementUrban& z, int j) {
    return c[z.iZ][j] + z.rZ * (c[z.iZ + 1][j] - c[z.iZ][j]);
}
// The correction rows of both signs at the energy grid's points, interpolated in Z^2.
inline void CorrectionsElementUrban(const CParametresUrban& u, const CElementUrban& z,
                                    double electron[22], double positron[22]) {
    for (int j = 0; j < 22; ++j) {
        electron[j] = CorrectionUrban(u.celectron, z, j);
        positron[j] = CorrectionUrban(u.cpositron, z, j);
    }
}
// beta^2 at the energy grid's points of u written into b, and u made to read them there.
inline void Beta2GrilleUrban(CParametresUrban& u, double b[22]) {
    for (int j = 0; j < 22; ++j) b[j] = Beta2Urban(u.masseElectron, u.Tgrille[j]);
    u.beta2Grille = b;
}
// Up to T_L (e.E <= u.TL): the screened Rutherford cross section per atom (m2) of charge q over
// the correction factor, k1 and k2 its values at the grid points iT and iT + 1.
inline double SectionBasseUrban(const CParametresUrban& u, const CEnergieUrban& e,
                                const CElementUrban& z, double q, double k1, double k2) {
    const double Z = z.Z;
    const double eps = u.kEpsilon * e.bg2 / z.Z23;
    double s;
    if (eps < u.epsMin) s = 2.0 * eps * eps;
    else if (eps < u.epsMax) s = std::log(1.0 + 2.0 * eps) - 2.0 * eps / (1.0 + 2.0 * eps);
    else s = std::log(2.0 * eps) - 1.0 + 1.0 / eps;
    s = q * q * s * Z * Z / (e.beta2 * e.bg2);
    return u.kSigma * s / (k1 + e.rb * (k2 - k1));
}
// Above T_L: the fitted high-energy form (m2).
inline double SectionHauteUrban(const CParametresUrban& u, const CEnergieUrban& e,
                                const CElementUrban& z) {
    const double Z = z.Z, Z1 = z.Z1, Z2 = z.Z2;
    const int iZ = z.iZ;
    const double c1 = u.gamma2L * u.sigmaH[iZ] * (1.0 + u.pente[iZ] * (e.beta2 - u.beta2L)) / e.bg2;
    const double c2 =
        u.gamma2L * u.sigmaH[iZ + 1] * (1.0 + u.pente[iZ + 1] * (e.beta2 - u.beta2L)) / e.bg2;
    if (Z >= Z1 && Z <= Z2) return c1 + z.rZ * (c2 - c1);
    if (Z < Z1) return Z * Z * c1 / (Z1 * Z1);
    return Z * Z * c2 / (Z2 * Z2);
}
// Cross section per atom (m2) of a particle of charge q (e) on the element z (its Z grid's part;
// its Z23 made here), at the energy part e.
inline double SectionTransportUrban(const CParametresUrban& u, const CEnergieUrban& e, double q,
                                    const CElementUrban& intervalle) {
    if (!(e.E <= u.TL)) return SectionHauteUrban(u, e, intervalle);
    CElementUrban z = intervalle;
    z.Z23 = urban_detail::PuissanceDeuxTiers(z.Z);
    const double(*c)[22] = q < 0 ? u.celectron : u.cpositron;
    return SectionBasseUrban(u, e, z, q, CorrectionUrban(c, z, e.iT),
                             CorrectionUrban(c, z, e.iT + 1));
}
// Cross section per atom (m2) of a particle of charge q (e) on the atomic number Z, at the
// energy part e.
inline double SectionTransportUrban(const CParametresUrban& u, const CEnergieUrban& e, double q,
                                    double Z) {
    return SectionTransportUrban(u, e, q, IntervalleElementUrban(u, Z));
}

// The cross sections of the elements for one model's tables: its constants with beta^2 at the
// energy grid's points, and what each whole atomic number met (1..120) takes from the element
// alone (the Z grid's part with Z^(2/3), and the correction rows of both signs interpolated in
// Z^2), made on first use from the tables, which must not change while they are kept. Values: a
// copy keeps them, and makes the constants again when they point to another model's tables.
class CSectionsElementsUrban {
public:
    struct Element {
        CElementUrban z{};  // z.Z 0: not made yet
        double electron[22], positron[22];
    };
    // The constants made by faire() (their table pointers to the model's, Zgrille among them) with
    // beta^2 at the energy grid's points; made again when their Z grid is not Zgrille.
    template <class Faire>
    const CParametresUrban& Parametres(const double* Zgrille, Faire faire) {
        if (u_.Zgrille != Zgrille) {
            u_ = faire();
            Beta2GrilleUrban(u_, beta2Grille_);
        }
        return u_;
    }
    // The element's constants, null for an atomic number not whole or outside 1..120. Parametres
    // first.
    const Element* De(double Z) {
        if (Z > 0 && Z <= kZMax) {
            const size_t i = static_cast<size_t>(Z);
            if (i < elements_.size() && elements_[i].z.Z == Z) return &elements_[i];
        }
        return Faire(Z);
    }
    // The cross section per atom (m2) of charge q on Z at the energy part e (of Parametres).
    double Section(const CEnergieUrban& e, double q, double Z) {
        const Element* c = De(Z);
        return c ? Section(e, q, *c) : SectionTransportUrban(u_, e, q, Z);
    }
    double Section(const CEnergieUrban& e, double q, const Element& c) const {
        if (!(e.E <= u_.TL)) return SectionHauteUrban(u_, e, c.z);
        const double* k = q < 0 ? c.electron : c.positron;
        return SectionBasseUrban(u_, e, c.z, q, k[e.iT], k[e.iT + 1]);
    }
    // The sum over i < n of atomes[i] times the cross section on Z[i] at the energy part e, every
    // Z[i] already made by De.
    double Somme(const CEnergieUrban& e, double q, const double* Z, const double* atomes,
                 size_t n) const {
        auto fait = [this](double z) -> const Element& {
            return elements_[static_cast<size_t>(static_cast<int>(z))];
        };
        double s = 0.0;
        if (e.E <= u_.TL) {
            for (size_t i = 0; i < n; ++i) {
                const Element& c = fait(Z[i]);
                const double* k = q < 0 ? c.electron : c.positron;
                s += atomes[i] * SectionBasseUrban(u_, e, c.z, q, k[e.iT], k[e.iT + 1]);
            }
        } else {
            for (size_t i = 0; i < n; ++i) s += atomes[i] * SectionHauteUrban(u_, e, fait(Z[i]).z);
        }
        return s;
    }
    // Everything forgotten, for tables that change.
    void Vider() { *this = CSectionsElementsUrban{}; }

private:
    static constexpr double kZMax = 120;
    const Element* Faire(double Z);
    CParametresUrban u_{};
    double beta2Grille_[22] = {};
    std::vector<Element> elements_;
};
