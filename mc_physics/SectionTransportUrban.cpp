#include "mc_physics/SectionTransportUrban.h"

#include <array>
#include <cmath>

#include "foundation/CConstantes.h"
#include "foundation/Unites.h"
#include "mc_physics/DonneesDiffusionMultiple.h"

CParametresUrban ConstantesUrban(const CConstantes& c) {
    CParametresUrban u{};
    const double m = c.masseElectronMeV;
    u.masseElectron = m;
    u.kSigma = 2.0 * c.pi * c.rayonClassiqueElectron * c.rayonClassiqueElectron;
    const double r = m * 1e6 * c.chargeElementaire * c.rayonBohr / c.hbarC;
    u.kEpsilon = 2.0 * r * r;
    u.epsMin = 1e-4;
    u.epsMax = 1e10;
    u.TL = 10.0;
    u.beta2L = u.TL * (u.TL + 2.0 * m) / ((u.TL + m) * (u.TL + m));
    u.gamma2L = u.TL * (u.TL + 2.0 * m) / (m * m);
    return u;
}

void RemplirDonneesUrban(double Z[15], double T[22], double ce[15][22], double cp[15][22], double sigmaH[15],
                         double h[15]) {
    for (int i = 0; i < 15; ++i) {
        Z[i] = kZdatDiffusion[i];
        sigmaH[i] = kSig0Diffusion[i] * barn;
        h[i] = kHecorrDiffusion[i];
        for (int j = 0; j < 22; ++j) {
            ce[i][j] = kCelectronDiffusion[i][j];
            cp[i][j] = kCpositronDiffusion[i][j];
        }
    }
    for (int j = 0; j < 22; ++j) T[j] = kTdatDiffusion[j];
}

namespace {

// Z^(2/3), from a table built once for the whole atomic numbers (the same doubles as pow).
double PuissanceDeuxTiers(double Z) {
    constexpr int kZMax = 120;
    static const std::array<double, kZMax + 1> table = [] {
        std::array<double, kZMax + 1> t{};
        for (int i = 0; i <= kZMax; ++i) t[static_cast<size_t>(i)] = std::pow(static_cast<double>(i), 2.0 / 3.0);
        return t;
    }();
    if (Z >= 0 && Z <= kZMax) {
        const int i = static_cast<int>(Z);
        if (i == Z) return table[static_cast<size_t>(i)];
    }
    return std::pow(Z, 2.0 / 3.0);
}

}  // namespace

double SectionTransportUrban(const CParametresUrban& u, double q, double M, bool electron, double Z, double E) {
    const double m = u.masseElectron;
    if (!electron && M > 0) {
        const double t = E / M;
        const double c = M * t * (t + 2.0) / (m * (t + 1.0));
        const double w = c - 2.0;
        E = m * 0.5 * (w + std::sqrt(w * w + 4.0 * c));
    }
    const double beta2 = E * (E + 2.0 * m) / ((E + m) * (E + m));
    const double bg2 = E * (E + 2.0 * m) / (m * m);
    const double eps = u.kEpsilon * bg2 / PuissanceDeuxTiers(Z);
    double s;
    if (eps < u.epsMin)
        s = 2.0 * eps * eps;
    else if (eps < u.epsMax)
        s = std::log(1.0 + 2.0 * eps) - 2.0 * eps / (1.0 + 2.0 * eps);
    else
        s = std::log(2.0 * eps) - 1.0 + 1.0 / eps;
    s = q * q * s * Z * Z / (beta2 * bg2);

    // Last grid row strictly below Z, kept inside the 14 intervals.
    int iZ = 14;
    while (iZ >= 0 && u.Zgrille[iZ] >= Z) --iZ;
    if (iZ == 14) iZ = 13;
    if (iZ < 0) iZ = 0;
    const double Z1 = u.Zgrille[iZ], Z2 = u.Zgrille[iZ + 1];
    const double rZ = (Z - Z1) * (Z + Z1) / ((Z2 - Z1) * (Z2 + Z1));

    if (E <= u.TL) {
        int iT = 21;
        while (iT >= 0 && u.Tgrille[iT] >= E) --iT;
        if (iT == 21) iT = 20;
        if (iT < 0) iT = 0;
        auto b2 = [m](double t) { return t * (t + 2.0 * m) / ((t + m) * (t + m)); };
        const double b2lo = b2(u.Tgrille[iT]), b2hi = b2(u.Tgrille[iT + 1]);
        const double rb = (beta2 - b2lo) / (b2hi - b2lo);
        const double (*c)[22] = q < 0 ? u.celectron : u.cpositron;
        const double k1 = c[iZ][iT] + rZ * (c[iZ + 1][iT] - c[iZ][iT]);
        const double k2 = c[iZ][iT + 1] + rZ * (c[iZ + 1][iT + 1] - c[iZ][iT + 1]);
        return u.kSigma * s / (k1 + rb * (k2 - k1));
    }
    const double c1 = u.gamma2L * u.sigmaH[iZ] * (1.0 + u.pente[iZ] * (beta2 - u.beta2L)) / bg2;
    const double c2 = u.gamma2L * u.sigmaH[iZ + 1] * (1.0 + u.pente[iZ + 1] * (beta2 - u.beta2L)) / bg2;
    if (Z >= Z1 && Z <= Z2) return c1 + rZ * (c2 - c1);
    if (Z < Z1) return Z * Z * c1 / (Z1 * Z1);
    return Z * Z * c2 / (Z2 * Z2);
}
