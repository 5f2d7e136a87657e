/*
 * Routes the calls of one engine to the forward or adjoint process sets, and builds their tables
 * beforehand. The material list, particle table and cuts must be set before the build, which
 * copies them into the sets. During a step the proposal comes first, since it prepares the chord
 * direction that the transport follows; the continuous loss then records the true path length, and
 * an interaction fills the secondary stack. The track resets, the proposal and the table build
 * choose by method, while the other calls go by particle code alone.
 */
#include "mc_physics/processes/CProcessusPhysiques.h"

#include "mc_physics/processes/CProcessusPhysiquesAdjoints.h"

#include <algorithm>

#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"

// Follows directionCorde, not direction, so the chord must be up to date before the call. With x =
// 1, a chord component of 0.5 and a step of 2, the end lies at x = 2.
void CTransport::CalculerPointFinal(const CMobile& mobile, double pas, CDPoint& fin) const {
    const Vecteur& c = mobile.directionCorde;
    fin = CDPoint(mobile.position.x + pas * c.x, mobile.position.y + pas * c.y,
                  mobile.position.z + pas * c.z);
}

// The string is static because a reference is returned: it must outlive the call. An
// implementation that keeps no message of its own thus answers an empty one.
const std::string& VProcessusPhysiquesAdjoints::GetErreur() const {
    static const std::string vide;
    return vide;
}

CProcessusPhysiques::CProcessusPhysiques()
    : adjoints(std::make_unique<CProcessusPhysiquesAdjoints>()) {
    Initialiser();
}

// Resets the list's own settings only: the process sets, the adjoint implementation,
// dossierDonnees and the freinage tables keep their content. Pointers are cleared without being
// deleted, as the list does not own them.
void CProcessusPhysiques::Initialiser() {
    methode = kMethodeDirecte;
    particule = nullptr;
    tableParticules = nullptr;
    listeElements = nullptr;
    listeMateriaux = nullptr;
    numeroMateriauMonde = 0;
    coupuresElectron = coupuresPhoton = coupuresPositron = coupuresProton = nullptr;
    premierPasDansVolume = true;
    nombrePasVolume = 0;
    optionBremsstrahlung = false;
    interrupteurDiffusion = interrupteurIonisation = interrupteurBremsstrahlung = true;
    interrupteurCompton = interrupteurPhotoElectrique = interrupteurMaterialisation = true;
    fluorescence = auger = true;
    trace = nullptr;
    longueurVraie = 0;
    erreur_.clear();
}

// A mobile without a particle gets code 0, which matches no set, so the dispatching methods treat
// it like an unhandled particle.
int CProcessusPhysiques::Code(const CMobile& mobile) {
    return mobile.particule ? mobile.particule->GetCodePDG() : 0;
}

void OrienterDossiersDonnees(const std::string& dossier, CPhotonDiffusionCompton& compton,
                             CPhotonEffetPhotoElectrique& photoElectrique,
                             std::initializer_list<CElectronBremsstrahlung*> bremsstrahlung) {
    if (dossier.empty()) return;
    // The subfolder names are appended directly, hence the need for the trailing '/': "data/"
    // gives "data/PE_Effect/", whereas "data" would give "dataPE_Effect/".
    compton.modele.dossierDonnees = dossier + "Com_Effect/CS/";
    photoElectrique.modele.dossierDonnees = dossier + "PE_Effect/";
    compton.modele.dossierRelaxation = photoElectrique.modele.dossierRelaxation = dossier;
    // The shell data are replaced only when the folder differs from the one Compton's copy was
    // made for, so repeated builds on the same folder skip this. Only Compton's copy is compared;
    // the photo-electric model then receives the same data.
    if (compton.modele.couches.dossierDonnees != dossier) {
        compton.modele.couches = CCouchesAtomiques(dossier);
        photoElectrique.modele.couches = compton.modele.couches;
    }
    for (CElectronBremsstrahlung* b : bremsstrahlung) b->modele.dossierTables = dossier + "Brem_SB";
}

void CProcessusPhysiques::PreparerDossiers() {
    OrienterDossiersDonnees(dossierDonnees, photons.compton, photons.photoElectrique,
                            {&electrons.bremsstrahlung, &positrons.bremsstrahlung});
}

// The table build copies the bremsstrahlung option, fluorescence and auger but none of the six
// interrupteur switches, so a change to those reaches the sets only through this call. Electrons
// and positrons share the three lepton switches; positron annihilation has no switch here.
void CProcessusPhysiques::AppliquerInterrupteurs() {
    for (VProcessusPhysiquesLeptonDirect* jeu :
         {static_cast<VProcessusPhysiquesLeptonDirect*>(&electrons),
          static_cast<VProcessusPhysiquesLeptonDirect*>(&positrons)}) {
        jeu->interrupteurDiffusion = interrupteurDiffusion;
        jeu->interrupteurIonisation = interrupteurIonisation;
        jeu->interrupteurBremsstrahlung = interrupteurBremsstrahlung;
        jeu->optionBremsstrahlung = optionBremsstrahlung;
    }
    photons.interrupteurCompton = interrupteurCompton;
    photons.interrupteurPhotoElectrique = interrupteurPhotoElectrique;
    photons.interrupteurMaterialisation = interrupteurMaterialisation;
    photons.fluorescence = fluorescence;
    photons.auger = auger;
}

bool CProcessusPhysiques::ConstruireTables() {
    erreur_.clear();
    if (!listeMateriaux) return false;
    if (methode != kMethodeDirecte) return ConstruireTablesAdjointes(1e-3, 1000.0, true, true);
    return ConstruireTablesDirectes();
}

bool CProcessusPhysiques::ConstruireTablesDirectes() {
    // The data folders are set before the parallel builds start, so that the models already point
    // at the right files when the sets use them.
    PreparerDossiers();
    for (VProcessusPhysiquesLeptonDirect* jeu :
         {static_cast<VProcessusPhysiquesLeptonDirect*>(&electrons),
          static_cast<VProcessusPhysiquesLeptonDirect*>(&positrons)}) {
        jeu->tableParticules = tableParticules;
        jeu->listeElements = listeElements;
        jeu->listeMateriaux = listeMateriaux;
        jeu->numeroMateriauMonde = numeroMateriauMonde;
        jeu->coupuresElectron = coupuresElectron;
        jeu->coupuresPhoton = coupuresPhoton;
        jeu->optionBremsstrahlung = optionBremsstrahlung;
        jeu->trace = trace;
    }
    positrons.coupuresPositron = coupuresPositron;
    photons.tableParticules = tableParticules;
    photons.listeMateriaux = listeMateriaux;
    photons.fluorescence = fluorescence;
    photons.auger = auger;
    photons.trace = trace;

    // Each section writes only its own element, and the results are read after the implicit
    // barrier that ends the sections. The error text therefore keeps a fixed order whichever build
    // finishes first.
    bool ok[3] = {false, false, false};
#pragma omp parallel sections
    {
#pragma omp section
        ok[0] = electrons.ConstruireTables();
#pragma omp section
        ok[1] = photons.ConstruireTables();
#pragma omp section
        ok[2] = positrons.ConstruireTables();
    }
    const char* noms[3] = {"electrons", "photons", "positrons"};
    for (int i = 0; i < 3; ++i) {
        // Failures accumulate one per line instead of stopping at the first: if electrons and
        // photons both fail, the text is "electrons", a newline, then "photons", followed by the
        // photon set's own message when it has one.
        if (ok[i]) continue;
        if (!erreur_.empty()) erreur_ += "\n";
        erreur_ += noms[i];
        if (i == 1 && !photons.GetErreur().empty()) erreur_ += ": " + photons.GetErreur();
    }
    if (!erreur_.empty()) return false;
    // Without tables for a material the replacement deposits the electron's energy there.
    freinage.Vider();
    // Must follow the forward builds, because it reads the electron set's loss tables. The tables
    // are emptied before this test, so a rebuild with the option off does not keep those of an
    // earlier run.
    if (optionBremsstrahlung && tableParticules)
        freinage.Construire(electrons.bremsstrahlung, electrons.tablesPerte, listeMateriaux,
                            &tableParticules->electron, kEnergieMaxFreinage);

    const int code = particule ? particule->GetCodePDG() : 0;
    // The neutron (2112) is accepted here but not by EstHadron: its hadron tables are built, yet
    // the transport calls never send a neutron to that set. With any other code, or no particle,
    // the build ends here successfully.
    if (code != 2212 && code != 2112 && code != 1000000000 && code != 1000020040) return true;
    hadrons.codeParticule = code;
    hadrons.particule = particule;
    hadrons.tableParticules = tableParticules;
    hadrons.pointeurInutilise = nullptr;
    hadrons.listeElements = listeElements;
    hadrons.listeMateriaux = listeMateriaux;
    hadrons.coupuresElectron = coupuresElectron;
    hadrons.coupuresProton = coupuresProton;
    hadrons.trace = trace;
    if (hadrons.ConstruireTables()) return true;
    erreur_ = "hadrons";
    return false;
}

bool CProcessusPhysiques::ConstruireTablesAdjointes(double Emin, double Emax,
                                                    bool electronsDemandes, bool photonsDemandes) {
    erreur_.clear();
    if (!electronsDemandes && !photonsDemandes) return false;
    if (!adjoints || !listeMateriaux) {
        erreur_ = "adjoint";
        return false;
    }
    // The context only borrows its pointers, including the address of dossierDonnees; it lives for
    // the duration of this call.
    const VProcessusPhysiquesAdjoints::Contexte contexte{
        tableParticules, listeElements, listeMateriaux, coupuresElectron,
        coupuresPhoton,  trace,         &dossierDonnees};
    // Emin is raised to 1e-3 MeV at least, so a request from 0 starts at 1e-3; Emax is passed on
    // unchanged.
    if (adjoints->ConstruireTables(contexte, std::max(Emin, 1e-3), Emax, electronsDemandes,
                                   photonsDemandes))
        return true;
    erreur_ = adjoints->GetErreur().empty() ? "adjoint" : adjoints->GetErreur();
    return false;
}

void CProcessusPhysiques::ReinitialiserLongueursInteraction(int code) {
    if (methode != kMethodeDirecte) {
        // The adjoint method knows only electrons and photons; a positron or hadron code resets
        // nothing, even if the forward sets hold state for it.
        if (adjoints && (code == 11 || code == 22))
            adjoints->ReinitialiserLongueursInteraction(code);
        return;
    }
    if (code == 11) electrons.ReinitialiserPas();
    else if (code == -11) positrons.ReinitialiserLongueursInteraction();
    else if (code == 22) photons.ReinitialiserLongueursInteraction();
    else if (EstHadron(code)) hadrons.ReinitialiserLongueursInteraction();
}

void CProcessusPhysiques::ReinitialiserToutesLongueursInteraction() {
    if (methode != kMethodeDirecte) {
        if (adjoints) adjoints->ReinitialiserToutesLongueursInteraction();
        return;
    }
    electrons.ReinitialiserPas();
    photons.ReinitialiserLongueursInteraction();
    hadrons.ReinitialiserLongueursInteraction();
    positrons.ReinitialiserLongueursInteraction();
}

namespace {
// Lends the list's volume state to a set for one proposal: the first-step flag goes in, and the
// step count goes in and comes back, so a change made by the set survives to the next step. A
// template serves the electron, positron and hadron sets alike.
template <class Jeu>
void ProposerAvecCompte(Jeu& jeu, bool premier, int& compte, CMobile& mobile, double s,
                        double& pas) {
    jeu.premierPasDansVolume = premier;
    jeu.nombrePasVolume = compte;
    jeu.ProposerPas(mobile, s, pas);
    compte = jeu.nombrePasVolume;
}
}  // namespace

bool CProcessusPhysiques::ProposerPas(CMobile& mobile, double s, double& pas) {
    const int code = Code(mobile);
    if (methode != kMethodeDirecte) {
        if (adjoints && (code == 11 || code == 22))
            adjoints->ProposerPas(mobile, s, pas, premierPasDansVolume, nombrePasVolume);
        return true;
    }
    if (code == 11) {
        ProposerAvecCompte(electrons, premierPasDansVolume, nombrePasVolume, mobile, s, pas);
    } else if (code == -11) {
        ProposerAvecCompte(positrons, premierPasDansVolume, nombrePasVolume, mobile, s, pas);
    } else if (code == 22) {
        // Photons travel straight, so the chord is the direction itself. Their set receives
        // neither the first-step flag nor the count, and nombrePasVolume stays as it was.
        mobile.directionCorde = mobile.direction;
        photons.ProposerPas(mobile, s, pas);
    } else if (EstHadron(code)) {
        mobile.directionCorde = mobile.direction;
        ProposerAvecCompte(hadrons, premierPasDansVolume, nombrePasVolume, mobile, s, pas);
    } else {
        // An unhandled particle, such as a neutron, keeps the engine's limit in pas, but its chord
        // is still refreshed so that the transport does not follow an old one.
        mobile.directionCorde = mobile.direction;
    }
    return true;
}

bool CProcessusPhysiques::PerteContinueDEnergie(VGeometrieDiffusion* geometrie, CMobile& mobile,
                                                double& pas, double& depot) {
    depot = 0;
    // Default for particles without continuous loss: the true length equals the geometric one. The
    // lepton and hadron branches overwrite it.
    longueurVraie = pas;
    const int code = Code(mobile);
    if (code == 11 || code == -11) {
        VProcessusPhysiquesLeptonDirect& jeu =
            code == 11 ? static_cast<VProcessusPhysiquesLeptonDirect&>(electrons)
                       : static_cast<VProcessusPhysiquesLeptonDirect&>(positrons);
        // The geometric step is converted to the longer or equal path actually travelled, since
        // loss accrues along that path. The set takes both lengths and may shorten the step, so
        // longueurVraie is read from t only after the call.
        double t = jeu.diffusion.CalculerLongueurVraie(mobile, pas);
        const bool ok = jeu.PerteContinueDEnergie(geometrie, mobile, pas, t, depot);
        longueurVraie = t;
        return ok;
    }
    if (EstHadron(code)) {
        const double t = hadrons.diffusion.CalculerLongueurVraie(mobile, pas);
        longueurVraie = t;
        // The hadron set receives only the true length, so the geometric step pas is left
        // unchanged, unlike in the lepton branch.
        return hadrons.PerteContinueDEnergie(mobile, t, depot);
    }
    return true;
}

bool CProcessusPhysiques::GainContinueDEnergie(CMobile& mobile, double s, double& energie,
                                               double& poids) {
    // Only electrons gain energy continuously. On false, energie and poids are not touched, so the
    // caller must not expect them to be filled.
    if (Code(mobile) != 11 || !adjoints) return false;
    return adjoints->GainContinueDEnergie(mobile, s, energie, poids);
}

bool CProcessusPhysiques::DeplacementDiffusionMultiple(VGeometrieDiffusion* geometrie,
                                                       CMobile& mobile, double& pas, CDPoint& fin,
                                                       Vecteur& direction, bool& change) {
    if (Code(mobile) != 11 || !adjoints) return false;
    return adjoints->DeplacementDiffusionMultiple(geometrie, mobile, pas, fin, direction, change);
}

bool CProcessusPhysiques::Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                                    CPileSecondaires& pile) {
    const int code = Code(mobile);
    if (code == 11) return electrons.Interagir(mobile, energie, direction, pile);
    if (code == -11) return positrons.Interagir(mobile, energie, direction, pile);
    if (code == 22) return photons.Interagir(mobile, energie, direction, pile);
    if (EstHadron(code)) {
        // The hadron's ionisation updates the particle in place: answer its new state too.
        const bool ok = hadrons.Interagir(mobile, energie, direction, pile);
        energie = mobile.energieCinetique;
        direction = mobile.direction;
        return ok;
    }
    return false;
}

bool CProcessusPhysiques::InteractionAdjointe(CMobile& mobile, double& energie, Vecteur& direction,
                                              CPileSecondaires& pile, double& poids) {
    const int code = Code(mobile);
    // The method is not tested here: the caller picks this entry or Interagir according to the
    // run. A refused code leaves the energy, direction, stack and weight untouched.
    if (!adjoints || (code != 11 && code != 22)) return false;
    return adjoints->InteractionAdjointe(mobile, energie, direction, pile, poids);
}

bool CProcessusPhysiques::Transporter(const CMobile& mobile, double pas, CDPoint& fin) const {
    transport.CalculerPointFinal(mobile, pas, fin);
    return true;
}
