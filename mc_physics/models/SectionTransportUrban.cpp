/*
 * Prepares what the inline cross-section code of the header reads: ConstantesUrban gives the
 * derived constants, RemplirDonneesUrban the tables whose addresses the caller then puts into
 * them. Faire fills the per-element cache behind De, so it needs the constants and table pointers
 * set by Parametres beforehand.
 */
#include "mc_physics/models/SectionTransportUrban.h"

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

void RemplirDonneesUrban(double Z[15], double T[22], double ce[15][22], double cp[15][22],
                         double sigmaH[15], double h[15]) {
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

double SectionTransportUrban(const CParametresUrban& u, double q, double M, bool electron, double Z,
                             double E) {
    return SectionTransportUrban(u, EnergieUrban(u, M, electron, E), q, Z);
}

const CSectionsElementsUrban::Element* CSectionsElementsUrban::Faire(double Z) {
    // A fractional or out-of-range Z gives null, and Section then computes the value without the
    // cache.
    if (!(Z > 0 && Z <= kZMax) || static_cast<int>(Z) != Z) return nullptr;
    const size_t i = static_cast<size_t>(Z);
    // Growth can move the elements, so a pointer from an earlier De may dangle after a larger Z;
    // skipped slots keep z.Z at 0, read as not made.
    if (i >= elements_.size()) elements_.resize(i + 1);
    Element& c = elements_[i];
    c.z = ElementUrban(u_, Z);
    CorrectionsElementUrban(u_, c.z, c.electron, c.positron);
    return &c;
}
