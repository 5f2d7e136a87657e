/*
 * Turns material and nuclide names into enum values and looks up the built-in shielding data with
 * them. The enum values index the table rows and columns and the dose-rate array directly, so enum
 * order and array order must change together. Aucun is -1 and is turned away before indexing.
 */
#include "analyses/radioprotection/CoefficientsRadioProt.h"

#include "platform/Texte.h"

namespace {

// Rows concrete, steel, lead; columns cobalt, caesium, iridium. For lead and caesium the first
// point is (0, 1): a single line down to (0.13 m, 1e-6).
const CoefficientsBlindage kTable[3][3] = {
    {{{0.25, 0.13, 1.3, 1e-6}, 0.128},
     {{0.21, 0.1, 1.02, 1e-6}, 0.118},
     {{0.15, 0.2, 0.875, 1e-6}, 0.115}},
    {{{0.05, 0.25, 0.3, 6e-5}, 0.035},
     {{0.07, 0.09, 0.3, 1.7e-6}, 0.03},
     {{0.05, 0.1, 0.26, 1e-6}, 0.03}},
    {{{0.03, 0.25, 0.245, 1e-6}, 0.0095},
     {{0, 1.0, 0.13, 1e-6}, 0.006},
     {{0.02, 0.04, 0.104, 1e-6}, 0.0056}},
};

const double kDebitA1m[3] = {0.305, 0.0842, 0.108};

}  // namespace

MateriauBlindage MateriauBlindageDeNom(const std::string& nom) {
    const std::string n = TexteMajuscules(nom);
    if (n.find("CONCRETE") != std::string::npos) return MateriauBlindage::Beton;
    if (n.find("STEEL") != std::string::npos) return MateriauBlindage::Acier;
    if (n.find("LEAD") != std::string::npos) return MateriauBlindage::Plomb;
    return MateriauBlindage::Aucun;
}

// There is no early return, so a later match overwrites an earlier one: "Cobalt-Iridium" gives
// Iridium.
Radionucleide RadionucleideDeNom(const std::string& nom) {
    const std::string n = TexteMajuscules(nom);
    Radionucleide r = Radionucleide::Aucun;
    if (n.find("COBALT") != std::string::npos) r = Radionucleide::Cobalt;
    if (n.find("CESIUM") != std::string::npos) r = Radionucleide::Cesium;
    if (n.find("IRIDIUM") != std::string::npos) r = Radionucleide::Iridium;
    return r;
}

const CoefficientsBlindage* TableBlindage(MateriauBlindage m, Radionucleide r) {
    if (m == MateriauBlindage::Aucun || r == Radionucleide::Aucun) return nullptr;
    // Acier and Cesium (1, 1) give {0.07, 0.09, 0.3, 1.7e-6} and 0.03. The pointer refers to
    // static data, so the caller must not free it.
    return &kTable[static_cast<int>(m)][static_cast<int>(r)];
}

double DebitDeDoseA1m(Radionucleide r) {
    return r == Radionucleide::Aucun ? 0.0 : kDebitA1m[static_cast<int>(r)];
}
