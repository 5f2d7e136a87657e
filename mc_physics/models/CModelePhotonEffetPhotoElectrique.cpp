/*
 * Turns tabulated photon cross sections into an interaction rate, then into the outcome of one
 * absorption. Initialiser needs listeMateriaux and tableParticules set beforehand and fills the
 * tables that the other methods read. Interagir drives the event: EnergieElectron picks an element
 * and a subshell, the electron gets a direction, and the remaining energy goes to desexcitation.
 * One subshell index serves the binding energies, the cross section tables and the relaxation
 * data, so their orders must agree. SectionEfficaceParVolume and ChoisirElement share the sums in
 * sommes, and ChoisirSousCouche rewrites cumul_ at each choice, so even picking a target changes
 * the object.
 */
#include "mc_physics/models/CModelePhotonEffetPhotoElectrique.h"

#include <algorithm>
#include <cmath>

#include "foundation/CConfig.h"
#include "mc_base/CodesProcessus.h"
#include "mc_physics/tables/LectureSectionsPhotons.h"
#include "mc_physics/models/Secondaire.h"
#include "mc_physics/models/SommesElements.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"

namespace {

const double BARN = 1e-28;  // m2
// Bounds the rejection loop of TirerCosinusSauter; if every trial is refused, the last candidate
// is used.
const int ESSAIS_MAX = 100000;

bool EstPhoton(const CParticule* p) { return p && p->GetCodePDG() == 22; }

}  // namespace

// mc2_ reads constantes, which the class declares first and which is therefore already built;
// members initialise in declaration order, not in the order of this list.
CModelePhotonEffetPhotoElectrique::CModelePhotonEffetPhotoElectrique()
    : mc2_(constantes.masseElectronMeV) {}

// The 1e-6 keeps a value stored just under an integer from truncating down: 81.9999995 gives 82.
// Values above 92 give 92, and 0 means no element.
int CModelePhotonEffetPhotoElectrique::IndiceZ(double Z) {
    if (Z < 0.9999) return 0;
    return std::min(static_cast<int>(Z + 1e-6), static_cast<int>(Z_MAX));
}

bool CModelePhotonEffetPhotoElectrique::ChargerSectionsPhotoElectriques(
    const std::string& dossier) {
    // Lowered before any reading, so after a failed load SectionEfficaceSousCouche returns 0 and
    // ChoisirSousCouche finds no subshell. Files are read into locals, and the members change only
    // once both series have been accepted.
    sousCouchesChargees = false;
    std::vector<CDataSet> lues(Z_MAX);
    for (int Z = 1; Z <= Z_MAX; ++Z) {
        std::vector<CDataSet> t;
        if (!LireSectionsPhotons(dossier + "CS/ph-cs-pen-" + std::to_string(Z) + ".dat",
                                 FormatSectionsPhotons::PremiereEnergie, t, erreur_))
            return false;
        lues[Z - 1] = t.front();
    }
    std::vector<CDataSet> blocs;
    int nb[Z_MAX + 1] = {}, premiere[Z_MAX + 1] = {};
    for (int Z = 1; Z <= Z_MAX; ++Z) {
        const std::string chemin = dossier + "SS/ph-ss-cs-pen-" + std::to_string(Z) + ".dat";
        std::vector<CDataSet> t;
        if (!LireSectionsPhotons(chemin, FormatSectionsPhotons::Blocs, t, erreur_)) return false;
        // Position in the file is the only link between a block and its subshell, so a different
        // count would pair cross sections with the wrong binding energies.
        if (static_cast<int>(t.size()) != couches.GetNbSousCouches(Z)) {
            erreur_ = Texte(34005) + " " + chemin + ": " + std::to_string(t.size()) +
                      " subshell blocks, " + std::to_string(couches.GetNbSousCouches(Z)) +
                      " subshells expected";
            return false;
        }
        nb[Z] = static_cast<int>(t.size());
        // Offset of the element's first block in the flat list. With 1, 1 and 2 blocks for the
        // first three elements, the offsets are 0, 1 and 2, and the fourth element starts at 4.
        premiere[Z] = static_cast<int>(blocs.size());
        blocs.insert(blocs.end(), t.begin(), t.end());
    }
    totales = std::move(lues);
    sousCouches = std::move(blocs);
    std::copy(nb, nb + Z_MAX + 1, nbSousCouches);
    std::copy(premiere, premiere + Z_MAX + 1, premiereTable);
    sousCouchesChargees = true;
    return true;
}

bool CModelePhotonEffetPhotoElectrique::Initialiser(const CParticule* p) {
    messages_.clear();
    if (!EstPhoton(p) || !listeMateriaux || !tableParticules) return false;
    const std::string bdd = CConfig().dossierInstallation + "Bdd_nuc/";
    if (!ChargerSectionsPhotoElectriques(dossierDonnees.empty() ? bdd + "PE_Effect/"
                                                                : dossierDonnees))
        return false;
    if (!desexcitation.PreparerModele(tableParticules, fluorescence, auger,
                                      dossierRelaxation.empty() ? bdd : dossierRelaxation, couches,
                                      indicesRelaxation_)) {
        erreur_ = desexcitation.GetErreur();
        return false;
    }
    std::string au_dela;
    // Atomic numbers already reported, so an element present in several materials is named once in
    // the message.
    std::vector<int> vus;
    for (const auto& m : listeMateriaux->materiaux)
        for (const CElement* e : m.elements)
            if (e && e->numeroAtomique > Z_MAX + 0.5) {
                const int Z = static_cast<int>(e->numeroAtomique + 1e-6);
                if (std::find(vus.begin(), vus.end(), Z) != vus.end()) continue;
                vus.push_back(Z);
                au_dela += " " + (e->symbole.empty() ? std::to_string(Z) : e->symbole);
            }
    if (!vus.empty()) messages_.push_back(Texte(73000) + au_dela);
    erreur_.clear();
    return true;
}

// Returns -1 for another particle, but 0 for a null element or an empty table, so a missing
// element adds nothing to a sum.
double CModelePhotonEffetPhotoElectrique::SectionEfficaceParAtome(const CParticule* p,
                                                                  const CElement* e,
                                                                  double E) const {
    if (!EstPhoton(p)) return -1.0;
    if (!e || e->numeroAtomique < 0.9999) return 0.0;
    const int Z = IndiceZ(e->numeroAtomique);
    if (static_cast<std::size_t>(Z) > totales.size() || totales[Z - 1].Dimension() == 0) return 0.0;
    return BARN * std::max(totales[Z - 1].Y(E, CDataSet::INTERPOLATION_LOGARITHMIQUE), 0.0);
}

double CModelePhotonEffetPhotoElectrique::SectionEfficaceParVolume(const CParticule* p,
                                                                   CMateriau* m, double E) {
    // Tested here so that the -1 of SectionEfficaceParAtome never enters the sums; emptying sommes
    // also drops those of an earlier photon.
    if (!EstPhoton(p)) {
        sommes.Vider();
        return 0.0;
    }
    return SommerParElement(m, sommes,
                            [&](const CElement* e) { return SectionEfficaceParAtome(p, e, E); });
}

double CModelePhotonEffetPhotoElectrique::SectionEfficace(const CParticule* p, CMateriau* m,
                                                          double E) {
    if (!EstPhoton(p)) return -1.0;
    return SectionEfficaceParVolume(p, m, E);
}

const CElement* CModelePhotonEffetPhotoElectrique::ChoisirElement(const CParticule* p, CMateriau* m,
                                                                  double E) {
    if (!EstPhoton(p)) return nullptr;
    // The callback recomputes the sums for this material and energy, refreshing sommes as a side
    // effect; a negative index means no element could be chosen.
    const int i = ChoisirParSommes(m, sommes, [&] { return SectionEfficaceParVolume(p, m, E); });
    return i < 0 ? nullptr : m->GetElement(i);
}

double CModelePhotonEffetPhotoElectrique::SectionEfficaceSousCouche(int Z, int i, double E) const {
    if (!sousCouchesChargees || Z <= 0 || i < 0) return 0.0;
    Z = std::min(Z, static_cast<int>(Z_MAX));
    if (i >= nbSousCouches[Z]) return 0.0;
    const CDataSet& t = sousCouches[static_cast<std::size_t>(premiereTable[Z] + i)];
    // Stops the interpolation from being extended below the first tabulated energy, where the
    // subshell contributes nothing.
    if (t.Dimension() == 0 || E < t.GetX(0)) return 0.0;
    return BARN * std::max(t.Y(E, CDataSet::INTERPOLATION_LOGARITHMIQUE), 0.0);
}

int CModelePhotonEffetPhotoElectrique::ChoisirSousCouche(const CParticule* p, const CElement* e,
                                                         double E) {
    if (!EstPhoton(p) || !e || e->numeroAtomique < 0.9999) return -1;
    // Above 92 the atom is uranium's (its tables and subshells).
    const int Zt = IndiceZ(e->numeroAtomique);
    const int Zc = Zt;
    const int n =
        std::min(couches.GetNbSousCouches(Zc), sousCouchesChargees ? nbSousCouches[Zt] : 0);
    cumul_.assign(static_cast<std::size_t>(std::max(n, 0)), 0.0);
    double somme = 0.0;
    int derniere = -1;
    for (int i = 0; i < n; ++i) {
        // A subshell bound more tightly than E adds nothing and repeats the previous running sum.
        // With sections closed, 3 and 1, cumul_ holds 0, 3 and 4; a draw of 0.8 gives a threshold
        // of 3.2 and selects index 2.
        if (couches.GetEnergieLiaison(Zc, i) <= E) {
            somme += SectionEfficaceSousCouche(Zt, i, E);
            derniere = i;
        }
        cumul_[i] = somme;
    }
    if (derniere < 0) return -1;
    if (!(somme > 0)) {
        // No data above a built-in binding energy: the least bound subshell within reach.
        double umin = E;
        // Starting at E keeps closed subshells out, and the inclusive comparison gives equal
        // energies to the later index: for E = 0.01 and U = 0.009, 0.004, 0.004 the answer is 2.
        for (int i = 0; i < n; ++i) {
            const double U = couches.GetEnergieLiaison(Zc, i);
            if (U <= umin) {
                umin = U;
                derniere = i;
            }
        }
        return derniere;
    }
    const double seuil = TirageUniforme() * somme;
    // The running sum alone is not enough: with a threshold of 0, a closed or zero-section
    // subshell at the head of the list would already satisfy it.
    for (int i = 0; i < n; ++i)
        if (cumul_[i] >= seuil && couches.GetEnergieLiaison(Zc, i) <= E &&
            SectionEfficaceSousCouche(Zt, i, E) > 0)
            return i;
    return derniere;
}

// A return of 0 covers several cases: no element (Z stays 0), no open subshell (sousCouche is -1),
// or E exactly equal to the binding energy, where the subshell is still valid.
double CModelePhotonEffetPhotoElectrique::EnergieElectron(const CMobile& photon, CMateriau* m,
                                                          int& sousCouche, int& Z) {
    sousCouche = -1;
    Z = 0;
    const double E = photon.energieCinetique;
    const CElement* e = ChoisirElement(photon.particule, m, E);
    if (!e) return 0.0;
    const_cast<CElement*>(e)->CalculerGrandeursDerivees();
    Z = IndiceZ(e->numeroAtomique);
    sousCouche = ChoisirSousCouche(photon.particule, e, E);
    if (sousCouche >= couches.GetNbSousCouches(Z)) sousCouche = couches.GetNbSousCouches(Z) - 1;
    if (sousCouche < 0) return 0.0;
    return std::max(E - couches.GetEnergieLiaison(Z, sousCouche), 0.0);
}

double CModelePhotonEffetPhotoElectrique::TirerCosinusSauter(double Te) const {
    // Below 1 keV the electron follows the photon's direction. This also keeps beta away from 0,
    // by which the next steps divide.
    if (Te < 0.001) return 1.0;
    const double gamma = Te / mc2_ + 1;
    const double beta = std::sqrt(1 - 1 / (gamma * gamma));
    const double A = 1 / beta - 1;
    const double A2 = A + 2;
    const double B = beta * gamma * (gamma - 1) * (gamma - 2) / 2;
    // Value at z = 0 of the rejection function tested in the loop, used as its upper bound. For Te
    // equal to mc2_, gamma is 2, beta 0.866, A 0.155, B 0 and g about 12.9.
    const double g = 2 * (1 / A + B);
    double z = 0;
    for (int essai = 0; essai < ESSAIS_MAX; ++essai) {
        const double q = TirageUniforme();
        // z stands for 1 - cosine. The formula maps q = 0 to z = 0 and q = 1 to z = 2, covering
        // forward to backward emission; the same z = 1 is then kept with probability 0.067 in the
        // example above.
        z = 2 * A * (2 * q + A2 * std::sqrt(q)) / (A2 * A2 - 4 * q);
        if (TirageUniforme() * g <= (1 / (A + z) + B) * (2 - z)) break;
    }
    return 1 - z;
}

Vecteur CModelePhotonEffetPhotoElectrique::TirerDirectionElectron(const CMobile& photon,
                                                                  double Te) const {
    const double c = TirerCosinusSauter(Te);
    // Rounding can push c slightly past 1 in magnitude; the clamp avoids the square root of a
    // negative number.
    const double s = std::sqrt(std::max(0.0, 1 - c * c));
    const double phi = constantes.deuxPi * TirageUniforme();
    Vecteur d(s * std::cos(phi), s * std::sin(phi), c);
    // The vector was built around the z axis; this turns that axis onto the photon's direction, so
    // c becomes the cosine of the angle between the two particles.
    d.RotationUz(photon.direction);
    d.Normaliser();
    return d;
}

bool CModelePhotonEffetPhotoElectrique::Interagir(const CMobile& photon, double& energie,
                                                  CMobile& secondaire, CPileSecondaires& pile,
                                                  double& depot) {
    // Outputs are set before the checks, so a false return leaves the photon's energy unchanged,
    // no electron and no deposit.
    energie = photon.energieCinetique;
    depot = 0.0;
    secondaire.particule = nullptr;
    if (!EstPhoton(photon.particule) || !photon.materiau || !tableParticules) return false;
    int sc = -1, Z = 0;
    const double E = photon.energieCinetique;
    const double Te = EnergieElectron(photon, photon.materiau, sc, Z);
    energie = 0.0;
    if (Te > 0) {
        secondaire = CreerSecondaire(photon, &tableParticules->electron, PROCESSUS_PHOTOELECTRIQUE,
                                     Te, TirerDirectionElectron(photon, Te));
    }
    static const std::vector<int> aucun;
    // Z is 0 when no element was chosen; the static empty list then gives the reference something
    // that outlives the expression.
    const auto& indices = Z > 0 && static_cast<std::size_t>(Z) < indicesRelaxation_.size()
                              ? indicesRelaxation_[Z]
                              : aucun;
    // E - Te is the binding energy when a subshell was ionised: E = 0.1 and U = 0.088 give an
    // electron of 0.012 and pass on 0.088. With no subshell, Te is 0 and the whole E is passed on.
    depot = desexcitation.RelaxerVacance(photon, Z, sc, indices, E - Te, pile);
    return true;
}
