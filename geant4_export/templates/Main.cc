#include "RunManager.hh"
#include "DetectorConstruction.hh"
#include "PhysicsList.hh"
#include "PrimaryGeneratorAction.hh"
#include "RunAction.hh"
#include "EventAction.hh"
#include "TrackingAction.hh"
#include "SteppingAction.hh"
#include "SteppingVerbose.hh"
#include "G4RunManager.hh"
#include "G4UImanager.hh"
#include "G4UIterminal.hh"
//@if SEE
// #include "G4UItcsh.hh"
#include "Source.hh"
#include "Texte.hh"
#include "QGSP_BERT.hh"
//@else
#ifdef G4UI_USE_TCSH
#include "G4UItcsh.hh"
#endif
//@endif
#include "G4Timer.hh"
#include "G4UnitsTable.hh"
#include "G4SystemOfUnits.hh"
#include "VisManager.hh"
#include "G4Version.hh"
#if G4VERSION_NUMBER < @VersionMinimale@
#error "This project is written for Geant4 @Version@ (the @Serie@.x series): build it against such a release."
#endif
//@if Histo
#include "Histogram.hh"
#include "LETSpectrum.hh"
#include "Interactions.hh"
//@endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <vector>

// Source settings, shared with the generated classes.
G4String particleType_;
G4double incidentEnergy_;
G4int numberOfBeams_;
//@if Histo

// Scoring counters, histograms and per-event flags.
G4int numberHit_ = 0;
G4int nbHitsTotal_ = 0;
G4int nbParticles_ = 0;
G4int nbPrimaries_ = 0;
G4int nbNeutrons_ = 0;
G4int nbSecondaryGamma_ = 0;
G4int nbSecondaryElectrons_ = 0;
G4int totalNbSecondaryGamma_ = 0;
G4int totalNbSecondaryElectrons_ = 0;
G4int nbLETPrimaries_ = 0;
G4int nbInterPrimaries_ = 0;
G4int nbInterSecondaries_ = 0;
G4int nbSecondaries_ = 0;
Histogram histo_;
G4bool primaryAlreadyCounted_ = false;
G4bool secondaryGammaAlreadyCounted_ = false;
G4bool secondaryElectronAlreadyCounted_ = false;
G4bool primaryLETAlreadyCounted_ = false;
G4bool primaryInterAlreadyCounted_ = false;
G4bool secondaryInterAlreadyCounted_ = false;

extern G4double depositedEnergyByParticles_;
extern G4double depositedEnergyByPrimaries_;
extern G4double depositedEnergyBySecondaryGamma_;
extern G4double depositedEnergyBySecondaryElectrons_;
extern G4double depositedEnergyInterByPrimaries_;
extern G4double depositedEnergyInterBySecondaries_;
extern G4double depositedEnergyLET_;
extern G4double detectorMass_;
extern G4double totalDepositedEnergyByParticles_;
extern G4double totalDepositedEnergyByPrimaries_;
extern G4double totalDepositedEnergyBySecondaryGamma_;
extern G4double totalDepositedEnergyBySecondaryElectrons_;
extern G4bool writeDose_;
extern G4bool writeLET_;
extern G4bool writeInter_;
//@endif
//@if SEE

// Rays of the ion-transport analysis and their spectra.
G4double detectorSurface_ = 0.;  // cm2
Source source_;
std::vector<G4ThreeVector> positionTab_;
std::vector<G4ThreeVector> directionTab_;
G4ThreeVector position_;
G4ThreeVector direction_;
G4ThreeVector directionNormale_;
std::vector<DataSet> spectreEnergieTab_;
std::vector<G4int> ZTab_;
std::vector<G4int> ATab_;
G4double eMin_ = 0.;  // MeV
G4double eMax_ = 0.;  // MeV
G4int indiceSpectre_ = 0;
//@endif

G4Timer duration_;
G4Timer totalDuration_;
G4int verboseType_;
RunManager* pRunManager_;
//@if SEE

// Group shooting and upset rates.
int numeroGroupeCourant_ = 0;
int nbTirsCourant_ = 0;
int nbMaxDetectes_ = 0;
int nbParticulesDetectees_ = 0;
G4double poidsCourant_ = 0.;
G4double poidsGroupe_ = 0.;
G4double nombreElectronsCritique_ = 0.;
G4double chargeCritique_ = 0.;  // eV
std::vector<G4String> listeNomVS_;
std::vector<G4String> listeNomReelVS_;
std::vector<G4String> nomParticuleTab_;
std::vector<G4String> nomVS_;
std::vector<G4double> chargeDeposee_;
std::vector<G4double> poidsTab_;
std::vector<G4double> cumulChargeDeposee_;
std::vector<G4double> tauxParVS_;
G4String nomParticule_;
G4int nbOrvaneParDetecteur_ = 0;
//@endif

namespace {

// A command through a buffer of 1024 characters.
void Appliquer(G4UImanager* UI, const char* format, const char* valeur)
{
    char command[1024];
    std::snprintf(command, sizeof command, format, valeur);
    UI->ApplyCommand(command);
}

void Durees(const char* titre, G4Timer& timer)
{
    G4cout << G4endl << titre << timer.GetRealElapsed() << " s" << G4endl;
    G4cout << "    " << timer.GetRealElapsed() / 60. << " mn" << G4endl;
    G4cout << "    " << timer.GetRealElapsed() / 3600. << " h" << G4endl << G4endl;
}
//@if SEE

// A whole word read as a finite number (blanks around it allowed).
bool LireReel(const char* mot, G4double& x)
{
    char* fin = 0;
    x = strtod(mot, &fin);
    if (fin == mot) return false;
    while (*fin == ' ' || *fin == '\t' || *fin == '\r' || *fin == '\n') fin++;
    return *fin == 0 && std::isfinite(x);
}
//@endif
//@if Histo

void RemiseAZeroScoring()
{
    depositedEnergyByParticles_ = 0. * MeV;
    depositedEnergyByPrimaries_ = 0. * MeV;
    depositedEnergyBySecondaryGamma_ = 0. * MeV;
    depositedEnergyBySecondaryElectrons_ = 0. * MeV;
    depositedEnergyInterByPrimaries_ = 0. * MeV;
    depositedEnergyInterBySecondaries_ = 0. * MeV;
    totalDepositedEnergyByParticles_ = 0. * MeV;
    totalDepositedEnergyByPrimaries_ = 0. * MeV;
    totalDepositedEnergyBySecondaryGamma_ = 0. * MeV;
    totalDepositedEnergyBySecondaryElectrons_ = 0. * MeV;
    depositedEnergyLET_ = 0. * MeV;
    histo_.InitialisationHistograms();
}
//@endif

}  // namespace
//@if SEE

namespace {

// The three numbers between "(" and ")" of a line; false when they are not there.
bool LireVecteur(const char* ligne, G4ThreeVector& v)
{
    const char* debut = strchr(ligne, '(');
    const char* fin = debut ? strchr(debut, ')') : 0;
    if (!debut || !fin || fin - debut - 1 >= 1024) return false;
    char dedans[1024];
    memcpy(dedans, debut + 1, fin - debut - 1);
    dedans[fin - debut - 1] = 0;
    Texte texte;
    if (texte.NbMot(dedans, ',') != 3) return false;
    G4double x[3];
    for (int k = 0; k < 3; k++) {
        char mot[256];
        if (!texte.ExtraireMot(dedans, ',', 1024, k + 1, mot, 256) || !LireReel(mot, x[k])) return false;
    }
    v = G4ThreeVector(x[0], x[1], x[2]);
    return true;
}

// The integer after "=" of a line.
bool LireEntier(const char* ligne, G4int& n)
{
    const char* egal = strchr(ligne, '=');
    if (!egal) return false;
    char* fin = 0;
    const long v = strtol(egal + 1, &fin, 10);
    if (fin == egal + 1 || v < -1000000 || v > 1000000) return false;
    n = (G4int)v;
    return true;
}

// A point: the first two tab-separated fields, energy (MeV/nucleon) and flux.
bool LirePoint(const char* ligne, G4double& e, G4double& flux)
{
    Texte texte;
    char mot[256];
    if (!texte.ExtraireMot(ligne, '\t', 1024, 1, mot, 256) || !LireReel(mot, e)) return false;
    if (!texte.ExtraireMot(ligne, '\t', 1024, 2, mot, 256) || !LireReel(mot, flux)) return false;
    return true;
}

// One ray file: false when it cannot be opened or its ray is unreadable.
bool LireRayon(const G4String& nom)
{
    spectreEnergieTab_.clear();
    ZTab_.clear();
    ATab_.clear();
    Fichier fichier(nom);
    if (!fichier.OuvrirLecture(1)) {
        G4cout << G4endl;
        return false;
    }
    char ligne[1024];
    G4ThreeVector v[3];
    bool rayon = fichier.LireLigne(ligne, 1024) > 0;
    for (int k = 0; k < 3 && rayon; k++) rayon = fichier.LireLigne(ligne, 1024) > 0 && LireVecteur(ligne, v[k]);
    if (!rayon) {
        G4cout << "Ray file " << nom << ": no direction, normal and position, file skipped" << G4endl;
        fichier.Fermer();
        return false;
    }
    direction_ = v[0];
    directionNormale_ = v[1];
    position_ = v[2];

    G4int Z = 0, A = 0;
    bool dansSpectre = false, bon = true, relire = false;
    DataSet spectre;
    for (;;) {
        const bool lue = relire || fichier.LireLigne(ligne, 1024) > 0;
        relire = false;
        const size_t l = lue ? strlen(ligne) : 0;
        if (dansSpectre) {
            // The block ends at its closing line, at a comment line or at the end of the file.
            const bool fin = !lue || (l > 3 && ligne[3] == '#') || (l > 1 && ligne[1] == '#' && spectre.Dimension() > 0);
            if (!fin) {
                if (l > 1 && ligne[1] == '#') continue;
                G4double e = 0., flux = 0.;
                if (LirePoint(ligne, e, flux))
                    spectre.InsererValeurs(e, flux);
                else
                    bon = false;
                continue;
            }
            dansSpectre = false;
            if (!bon || spectre.Dimension() < 1) {
                G4cout << "Ray file " << nom << ": unreadable spectrum of Z = " << Z << ", A = " << A << ", skipped"
                       << G4endl;
            } else if (Z < 1 || A < Z) {
                G4cout << "Ray file " << nom << ": no such ion (Z = " << Z << ", A = " << A << "), skipped" << G4endl;
            } else {
                spectre.CalculsMinMax();
                spectreEnergieTab_.push_back(spectre);
                ZTab_.push_back(Z);
                ATab_.push_back(A);
            }
            // A comment line that ended the block may open the next one.
            if (lue && !(l > 3 && ligne[3] == '#')) relire = true;
            continue;
        }
        if (!lue) break;
        if (l > 3 && ligne[3] == 'Z') {
            if (!LireEntier(ligne, Z)) Z = 0;
        } else if (l > 3 && ligne[3] == 'A') {
            if (!LireEntier(ligne, A)) A = 0;
            spectre.Vider();
            bon = true;
            dansSpectre = true;
        }
    }
    fichier.Fermer();
    return true;
}

}  // namespace
//@endif

int main(int argc, char** argv)
{
    totalDuration_.Start();
    int status = 0;

//@if SEE
    // The ray files of the ion-transport analysis, one name a line.
    std::vector<G4String> listeFichiers;
    {
        Fichier liste(@ListeSpectres@);
        if (!liste.OuvrirLecture(1)) {
            G4cout << G4endl;
            return 1;
        }
        char ligne[1024];
        while (liste.LireLigne(ligne, 1024) > 0) {
            // Only the line end goes; a last line without one keeps its last letter.
            G4String nom = ligne;
            while (!nom.empty() && (nom[nom.size() - 1] == '\n' || nom[nom.size() - 1] == '\r'))
                nom.erase(nom.size() - 1);
            if (!nom.empty()) listeFichiers.push_back(nom);
        }
        liste.Fermer();
    }
    nbParticulesDetectees_ = 0;
    nombreElectronsCritique_ = @ElectronsCritiques@;
    chargeCritique_ = nombreElectronsCritique_ * 3.6;  // eV per electron-hole pair in silicon
    nomParticuleTab_.clear();
    nomVS_.clear();
    chargeDeposee_.clear();
    poidsTab_.clear();

//@endif
    particleType_ = @Particule@;
    incidentEnergy_ = @Energie@ * MeV;
    verboseType_ = 1;
//@if SEE
    verboseType_ = 0;
//@endif
//@if Histo

    nbHitsTotal_ = 0;
    nbParticles_ = 0;
    nbPrimaries_ = 0;
    nbNeutrons_ = 0;
    nbSecondaryGamma_ = 0;
    nbSecondaryElectrons_ = 0;
    totalNbSecondaryGamma_ = 0;
    totalNbSecondaryElectrons_ = 0;
    nbLETPrimaries_ = 0;
    nbInterPrimaries_ = 0;
    nbInterSecondaries_ = 0;
    nbSecondaries_ = 0;
//@endif

    G4VSteppingVerbose::SetInstance(new SteppingVerbose);

    pRunManager_ = new RunManager;
    if (!pRunManager_) {
        G4cout << "RunManager construction error" << G4endl;
        return 1;
    }

//@if GDML
    G4String GDMLfile = @FichierGDML@;
    DetectorConstruction* detector = new DetectorConstruction(GDMLfile);
//@else
    DetectorConstruction* detector = new DetectorConstruction;
//@endif
    if (!detector) {
        G4cout << "DetectorConstruction construction error" << G4endl;
        return 1;
    }
    pRunManager_->SetUserInitialization(detector);

//@if SEE
    RequireDataSets({"G4ENSDFSTATEDATA", "G4LEDATA", "G4PARTICLEXSDATA", "G4LEVELGAMMADATA"},
                    "the physics list QGSP_BERT");
    G4VModularPhysicsList* physics = new QGSP_BERT;
    pRunManager_->SetUserInitialization(physics);

//@else
    PhysicsList* physics = new PhysicsList;
    if (!physics) {
        G4cout << "PhysicsList construction error" << G4endl;
        return 1;
    }
    pRunManager_->SetUserInitialization(physics);

//@endif
//@if SEE
    // No visualisation while the rates are computed.
    // VisManager* visManager = new VisManager;
    // visManager->Initialize();

//@else
    VisManager* visManager = new VisManager;
    if (!visManager) {
        G4cout << "VisManager construction error" << G4endl;
        return 1;
    }
    visManager->Initialize();

//@endif
    pRunManager_->SetUserAction(new PrimaryGeneratorAction);
    pRunManager_->SetUserAction(new RunAction);
    pRunManager_->SetUserAction(new EventAction);
    pRunManager_->SetUserAction(new TrackingAction);
    pRunManager_->SetUserAction(new SteppingAction);

    G4UImanager* UI = G4UImanager::GetUIpointer();
    if (!UI) {
        G4cout << "G4UImanager::GetUIpointer() error" << G4endl;
//@ifnot SEE
        delete visManager;
//@endif
        delete pRunManager_;
        return 1;
    }

    duration_.Start();
    numberOfBeams_ = @Tirs@;
    UI->ApplyCommand("/run/verbose 0");
    UI->ApplyCommand("/event/verbose 0");
    UI->ApplyCommand("/geom/update");
    UI->ApplyCommand("/phys/cuts/global/gamma 1.E-6 m");
    UI->ApplyCommand("/phys/cuts/global/electron 2.E-6 m");
    UI->ApplyCommand("/phys/cuts/global/positron 10.E-6 m");
    // UI->ApplyCommand("/gun/particle " + particleType_);
    // UI->ApplyCommand("/gun/energy ...");
    Appliquer(UI, "/phys/scenario %s", @Scenario@);
    {
        char command[1024];
        std::snprintf(command, sizeof command, "/tracking/verbose %d", verboseType_);
        UI->ApplyCommand(command);
    }

    if (argc == 1) {
        pRunManager_->Initialize();
//@if Histo
        RemiseAZeroScoring();
//@endif
//@if SEE
        // Every group of every ion spectrum of every ray, shot numberOfBeams_ times.
        numberOfBeams_ = 10;
        nbOrvaneParDetecteur_ = @OrvanesParDetecteur@;
        const int n = (int)listeFichiers.size();
        int pasAvancement = n / 100;
        if (pasAvancement < 1) pasAvancement = 1;
        indiceSpectre_ = 0;
        char commande[1024];
        for (int i = 0; i < n; i++) {
            if (i % pasAvancement == 0) {
                const G4double p = (G4double)i / n * 100.;
                G4cout << "Avancement calcul (" << p << "%)" << G4endl;
                // No forecast before the first file is done.
                if (p > 0)
                    for (size_t v = 0; v < listeNomReelVS_.size() && v < tauxParVS_.size(); v++)
                        G4cout << "Prevision du taux pour " << listeNomReelVS_[v] << " : "
                               << tauxParVS_[v] * 86400. * 100. / p << " jour-1" << G4endl;
                G4cout << "Nombre d'evenements detectes : " << nomVS_.size() << G4endl;
            }
            if (!LireRayon(listeFichiers[i])) continue;
            for (size_t k = 0; k < spectreEnergieTab_.size(); k++) {
                DataSet& spectre = spectreEnergieTab_[k];
                if (spectre.GetYmax() <= 0.) continue;
                const G4int Z = ZTab_[k], A = ATab_[k];
                UI->ApplyCommand("/gun/particle ion");
                std::snprintf(commande, sizeof commande, "/gun/ion %d %d %d 0", Z, A, Z);
                UI->ApplyCommand(commande);
                indiceSpectre_ = (G4int)k;
                for (int j = 0; j + 1 < spectre.Dimension(); j++) {
                    numeroGroupeCourant_ = j;
                    // Energies of the shots (MeV); the table is per nucleon.
                    eMin_ = spectre.GetX(j) * A;
                    eMax_ = spectre.GetX(j + 1) * A;
                    if (eMax_ < chargeCritique_ / 10.E+06) continue;
                    const G4double integrale =
                        spectre.IntegraleEntreDeuxBornes(spectre.GetX(j), spectre.GetX(j + 1), INTERPOLATION_LOGARITHMIQUE);
                    poidsGroupe_ = integrale / numberOfBeams_ / @FichiersSpectres@ * @FacteurSurface@;
                    std::snprintf(commande, sizeof commande, "/run/beamOn %d", numberOfBeams_);
                    UI->ApplyCommand(commande);
                }
            }
        }

        // The upsets and the rate of every sensitive volume (per day).
        Fichier resultat("./SEE.csv");
        if (!resultat.OuvrirEcriture(1)) {
            G4cout << G4endl;
            delete pRunManager_;
            return 1;
        }
        FILE* f = resultat.stream_;
        fprintf(f, " Nom particule ; Nom VS ; Charge (eV) ; Poids Particule\n");
        for (size_t i = 0; i < nomVS_.size() && i < nomParticuleTab_.size() && i < chargeDeposee_.size() &&
                           i < poidsTab_.size();
             i++)
            fprintf(f, "%s ; %s ; %e ; %e\n", nomParticuleTab_[i].c_str(), nomVS_[i].c_str(), chargeDeposee_[i],
                    poidsTab_[i]);
        fprintf(f, "\n");
        for (size_t v = 0; v < listeNomReelVS_.size() && v < tauxParVS_.size(); v++) {
            fprintf(f, "Taux pour %s = %e jour-1\n", listeNomReelVS_[v].c_str(), tauxParVS_[v] * 86400.);
            G4cout << "tauxParVS_[" << listeNomReelVS_[v] << "] = " << tauxParVS_[v] * 86400. << " jour-1" << G4endl;
        }
        if (resultat.Fermer()) status = 1;
    }
//@else
        Appliquer(UI, "/control/execute %s", @MacroTrace@);
    } else {
#ifdef G4UI_USE_TCSH
        G4UIsession* session = new G4UIterminal(new G4UItcsh);
#else
        G4UIsession* session = new G4UIterminal();
#endif
        pRunManager_->Initialize();
//@if Histo
        RemiseAZeroScoring();
//@endif
        Appliquer(UI, "/control/execute %s", argv[1]);
        session->SessionStart();
        delete session;
    }
//@endif
//@if Histo

    // The result file of the scoring the detector construction chose.
    if (writeDose_) {
        if (!histo_.WriteHistograms()) status = 1;
    } else if (writeLET_) {
        if (!histo_.WriteSpectreLET()) status = 1;
    } else if (writeInter_) {
        if (!histo_.WriteSpectreInter()) status = 1;
    }
//@endif

    duration_.Stop();
    Durees("Run Duration: ", duration_);
    totalDuration_.Stop();
    Durees("Run Total Duration : ", totalDuration_);

//@ifnot SEE
    delete visManager;
//@endif
    delete pRunManager_;
    return status;
}
