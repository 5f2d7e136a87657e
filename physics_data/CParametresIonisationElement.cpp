/*
 * Derives an element's ionisation constants from Z in a single pass. Calculer takes the mean
 * excitation energy from a table, uses it for the Bethe-Bloch value at 2 MeV per proton mass, and
 * scales the low-energy coefficients from that value, so the order of the steps matters. The
 * shell-correction coefficients depend on the excitation energy alone. A new object holds zeros
 * until Calculer or an assignment fills it.
 */
#include "physics_data/CParametresIonisationElement.h"

#include <algorithm>
#include <cmath>

#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// ICRU Report 37 for Z 1 to 98; 9.5 eV x Z above, where no evaluation exists.
const double potentielsExcitationMoyens[NB_POTENTIELS_EXCITATION] = {
    19.2, 41.8, 40,  63.7, 76,  81,  82,  95,  115, 137,  149,       156,       166,      173, 173,
    180,  174,  188, 190,  191, 216, 233, 245, 257, 272,  286,       297,       311,      322, 330,
    334,  350,  347, 348,  343, 352, 363, 366, 379, 393,  417,       424,       428,      441, 449,
    470,  470,  469, 488,  488, 487, 485, 491, 482, 488,  491,       501,       523,      535, 546,
    560,  574,  580, 591,  614, 628, 650, 658, 674, 684,  694,       705,       718,      727, 736,
    746,  757,  790, 790,  800, 810, 823, 823, 830, 825,  794,       827,       826,      841, 847,
    878,  890,  902, 921,  934, 939, 952, 966, 990, 1000, 9.5 * 101, 9.5 * 102, 9.5 * 103};

}  // namespace

// Z = 0 or below takes the first entry, 19.2 eV; Z = 110 takes the last, 9.5 x 103 = 978.5 eV.
double PotentielExcitationMoyen(int Z) {
    int i = Z - 1;
    if (i < 0) i = 0;
    if (i > NB_POTENTIELS_EXCITATION - 1) i = NB_POTENTIELS_EXCITATION - 1;
    return potentielsExcitationMoyens[i];
}

CParametresIonisationElement::CParametresIonisationElement()
    : numeroAtomique(0),
      z13(0),
      zz13(0),
      logZ13(0),
      tau0(0),
      taul(0),
      betheBlochBas(0),
      aBas(0),
      bBas(0),
      cBas(0),
      energieExcitationMoyenne(0),
      correctionCouches{0, 0, 0} {}

CParametresIonisationElement::CParametresIonisationElement(
    const CParametresIonisationElement& source)
    : CParametresIonisationElement() {
    *this = source;
}

// Self-assignment needs no test, since each value is then simply written over itself.
CParametresIonisationElement& CParametresIonisationElement::operator=(
    const CParametresIonisationElement& source) {
    numeroAtomique = source.numeroAtomique;
    z13 = source.z13;
    zz13 = source.zz13;
    logZ13 = source.logZ13;
    tau0 = source.tau0;
    taul = source.taul;
    betheBlochBas = source.betheBlochBas;
    aBas = source.aBas;
    bBas = source.bBas;
    cBas = source.cBas;
    energieExcitationMoyenne = source.energieExcitationMoyenne;
    for (int k = 0; k < 3; ++k) correctionCouches[k] = source.correctionCouches[k];
    return *this;
}

void CParametresIonisationElement::Calculer(double Z) {
    if (Z < 1) BoiteMessage(Texte(34914), MB_OK);

    numeroAtomique = Z;
    z13 = std::pow(Z, 0.3333333333333333);
    zz13 = std::pow(Z * (Z + 1), 0.3333333333333333);
    logZ13 = std::log(Z) / 3;

    // entry trunc(Z) - 1, clamped to the table (a non-finite Z takes the first one)
    const double zt = std::isfinite(Z) ? std::clamp(std::trunc(Z), 0.0, 1000.0) : 0.0;
    // The clamp comes before the conversion because turning a NaN or an oversized double into an
    // int is undefined. Z = 26.9 uses the entry of Z = 26, 286 eV, stored as 2.86e-4 MeV.
    energieExcitationMoyenne = PotentielExcitationMoyen(static_cast<int>(zt)) * 1e-6;

    tau0 = 0.1 * z13 / constantes.masseProtonMeV;
    taul = 2.0 / constantes.masseProtonMeV;

    const double rate = energieExcitationMoyenne / constantes.masseElectronMeV;
    const double w = taul * (taul + 2.0);
    // With taul the kinetic energy over the mass, taul + 1 is gamma and w is (beta gamma)^2, so
    // (taul + 1)^2 / w is 1/beta^2.
    betheBlochBas = 2.0 * Z * constantes.deuxPiMec2Re2 *
                    ((taul + 1.0) * (taul + 1.0) * std::log(2.0 * w / rate) / w - 1.0);

    // Chosen so that C / sqrt(t) returns betheBlochBas at t = taul. A and B are multiples of C, so
    // it must come first.
    cBas = std::sqrt(taul) * betheBlochBas;
    aBas = 6.45804 * cBas / tau0;
    const double taum = 0.035 * z13 / constantes.masseProtonMeV;
    // With these factors A sqrt(t) + B t peaks at t = taum, as 6.45804 is twice 3.22902, and meets
    // C / sqrt(t) at t = tau0: 6.458 - 3.229 sqrt(0.1 / 0.035) is about 1.
    bBas = -3.22902 * cBas / (tau0 * std::sqrt(taum));

    const double r = energieExcitationMoyenne * 0.001 * 1e6;  // keV
    const double r2 = r * r;
    // The polynomials expect keV: for 286 eV, r is 0.286 and this first coefficient about 0.125.
    correctionCouches[0] = (0.422377 + 3.858019 * r) * r2;
    correctionCouches[1] = (0.0304043 - 0.1667989 * r) * r2;
    correctionCouches[2] = (-0.00038106 + 0.00157955 * r) * r2;
}
