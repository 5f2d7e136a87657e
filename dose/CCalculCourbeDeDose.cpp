/*
 * Computes a dose against thickness curve by Monte Carlo, for a silicon sphere inside an aluminium
 * shell. Calculer first has PreparerMoteur build the tables, materials, spectrum and engine once;
 * then, for each thickness, ConstruireModele makes the geometry, PreparerVolumeSensible attaches
 * it to that same engine and Transporter runs it in growing stages. Results go into vectors
 * indexed like the thickness list, where a dose of -1 marks a thickness left out. The estimated
 * points feed the curve, and the summary file and report are made from the vectors at the end. A
 * stop request ends the computation without either.
 */
#include "dose/CCalculCourbeDeDose.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "app/COrvaneDoc.h"
#include "dose/CCourbeDose.h"
#include "foundation/CChronometre.h"
#include "foundation/CFichAsc.h"
#include "foundation/CMatrice.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "model/CComposant.h"
#include "model/CMateriau.h"
#include "physics_data/CTableElements.h"
#include "physics_data/CTableParticules.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr unsigned kSansParticules = 34102, kSansElements = 34103, kSansMateriaux = 34104,
                   kCoupures = 34105, kNomCalcul = 34107, kSpectre = 34108, kTables = 34109,
                   kBoites = 34110, kSansRacine = 34111, kEchec = 34112, kFini = 34113,
                   kSansSource = 36059, kSansBins = 80005;
constexpr unsigned kEpaisseursOmises = 92500, kDossier = 92501, kArrete = 92502, kBilan = 92510,
                   kBilanPoint = 92511, kBilanNonEstime = 92512, kBilanLimite = 92513,
                   kBilanPlafond = 92514;
constexpr int64_t kPlafondDefaut = 1000;  // cap of histories, in units of the fewest
// Growth of a stage over the one before: what the error asks (with a margin), at least twice,
// at most 64 times; 16 times after a stage without any deposit.
constexpr double kMarge = 1.2, kCroissanceMin = 2, kCroissanceMax = 64, kCroissanceSansDose = 16;

constexpr int kCoque = 1, kCible = 2;  // aluminium shell, silicon sphere
constexpr int32_t kCyan = 0xFFFF00;    // 0x00BBGGRR

const char* const kNomsExemples[3] = {"ExampleTrappedElectrons.dat", "ExampleTrappedProtons.dat",
                                      "ExampleSolarProtons.dat"};
constexpr double kEpaisseurs[] = {0.01, 0.05, 0.1, 0.5, 1, 5, 10, 100};
constexpr char kResume[] = "doses_calculees.dat";

// The progress of a thickness (per cent) once `lots` batches of a stage are done, of a cap of
// `lotsMax`: in proportion to the logarithm of the batches, so that the first stages, a small
// part of the cap, still move the bar.
double PourcentEpaisseur(double lots, int64_t lotsMax) {
    // With a cap of one batch the bar has no intermediate steps: 0 until that batch is done, then
    // 100.
    if (lotsMax <= 1) return lots >= 1 ? 100 : 0;
    // For 10 batches of a cap of 10000 this gives log 11 / log 10001, about 26 per cent, where a
    // linear scale would show 0.1.
    return 100 * std::log1p(std::max(0.0, lots)) / std::log1p(static_cast<double>(lotsMax));
}

// The driver's events: the thickness's progress to the follower, and the stop handed to the
// driver at each event (every batch and every per cent of one at the latest). A stage runs
// again the batches of the one before it: the progress told stays where it was until the stage
// passes them, and never goes back.
class CanalCourbe : public VCanalEvenementsMC {
public:
    // montre is a reference to a counter of Transporter: a new channel is made for each stage, and
    // the per cent already told must outlive it.
    CanalCourbe(VSuiviCourbeDose& suivi, const std::atomic<bool>& arret, CMonteCarloMT& pilote,
                int i, int n, int64_t lots, int64_t lotsMax, bool paliers, int& montre)
        : suivi_(suivi),
          arret_(arret),
          pilote_(pilote),
          i_(i),
          n_(n),
          lots_(lots),
          lotsMax_(lotsMax),
          paliers_(paliers),
          montre_(montre) {}
    void Poster(EvenementMC e) override {
        // Tested before the events are filtered, so that an event of whatever type can carry the
        // stop; the second condition avoids asking twice.
        if (arret_ && !pilote_.AbandonDemande()) pilote_.Abandonner();
        if (e.type != EvenementMC::PROGRESSION || e.b != -1 || e.a < 0) return;
        const double fait = static_cast<double>(std::min<int64_t>(e.a, 100)) / 100;
        // Without a target the one stage is the whole thickness.
        const double p =
            paliers_ ? PourcentEpaisseur(fait * static_cast<double>(lots_), lotsMax_) : 100 * fait;
        const int pourcent = std::clamp(static_cast<int>(p), 0, 100);
        // Drops repeats as well as the lower values that a new stage starts with.
        if (pourcent <= montre_) return;
        montre_ = pourcent;
        suivi_.Avancement(i_, n_, pourcent);
    }

private:
    VSuiviCourbeDose& suivi_;
    const std::atomic<bool>& arret_;
    CMonteCarloMT& pilote_;
    int i_, n_;
    int64_t lots_, lotsMax_;
    bool paliers_;
    int& montre_;
};

// An element holding one sphere of the material (wall thickness negative: full).
CComposant* Sphere(CComposant& region, double rayon, double paroi, const CMateriau& m,
                   int32_t affichage) {
    // e stays usable after the insertion because InsererEnfant answers a plain pointer to the
    // component now in the tree.
    auto element = std::make_unique<CComposant>(CComposant::Element, 0, "");
    CComposant* e = region.InsererEnfant(region.NbEnfants(), element);
    auto s = std::make_unique<CComposant>(CComposant::Sphere, 0, "");
    s->dim1 = rayon;
    s->epaisseur = paroi;
    // The element and its sphere get the same material and display, set while s is still held
    // here; the insertion below hands it over.
    for (CComposant* c : {e, s.get()}) {
        c->materiau = m.numero;
        c->densite = m.densite;
        c->modeAffichage = affichage;
        c->nbDivisions1 = 32;
        c->nbDivisions2 = 64;
    }
    e->InsererEnfant(0, s);
    e->indexEnfantPrincipal = 0;
    return e;
}

}  // namespace

// The base follower shows its texts through the interface; Calculer without arguments uses it as
// it is.
void VSuiviCourbeDose::Statut(const std::string& texte) { TexteStatut(texte); }
void VSuiviCourbeDose::Message(const std::string& texte, int icone) {
    BoiteMessage(texte, MB_OK, icone);
}

CCalculCourbeDeDose::CCalculCourbeDeDose() : courbe_(std::make_unique<CCourbeDose>()) {
    for (double t : kEpaisseurs) epaisseurs.Ajouter(t);
}

// Defined here, where the classes held by the unique_ptr members are complete, as deleting them
// requires.
CCalculCourbeDeDose::~CCalculCourbeDeDose() = default;

// dossierInstallation must end with a separator, since "Spectres/" is appended directly. The
// mission duration is set twice, as text and as number, and the two must agree.
void CCalculCourbeDeDose::InitialiserSpectres(CSpectresEnergies& spectres, std::string& texteDuree,
                                              const std::string& dossierInstallation) {
    spectres.Initialiser();
    for (int k = 0; k < 3; ++k) {
        spectres.actif[static_cast<size_t>(k)] = true;
        spectres.nomFichier[static_cast<size_t>(k)] =
            dossierInstallation + "Spectres/" + kNomsExemples[k];
        spectres.codes[static_cast<size_t>(k)] = {CSpectreEnergie::FORMAT_DEUX_COLONNES,
                                                  CSpectreEnergie::UNITE_MEV,
                                                  CSpectreEnergie::UNITE_FLUX_CM2_MEV};
    }
    texteDuree = "10.";
    spectres.dureeMission = 10.0;
}

// Only names the file: PreparerMoteur reads it later, when the slot is not marked as loaded.
void CCalculCourbeDeDose::DefinirSpectreElectrons(const std::string& fichier, double annees) {
    spectres.Initialiser();
    spectres.CompleterFormats();
    spectres.actif[CSpectresEnergies::ELECTRONS_1] = true;
    spectres.nomFichier[CSpectresEnergies::ELECTRONS_1] = fichier;
    spectres.dureeMission = annees;
}

// Three decimals of a millimetre: 0.05 gives "dose_ep_0.050.dat". Calculer also shows this name as
// the status text.
std::string CCalculCourbeDeDose::NomFichier(double epaisseur) {
    return Format("dose_ep_%.3f.dat", epaisseur);
}

std::string CCalculCourbeDeDose::CheminResume() const { return dossierResultats + "/" + kResume; }

bool CCalculCourbeDeDose::Calculer() {
    VSuiviCourbeDose suivi;
    // A flag that stays false: this variant gives its caller no way to ask for a stop.
    const std::atomic<bool> jamais{false};
    return Calculer(suivi, jamais);
}

// Does once what all thicknesses share. Each failure shows its own message, except a null
// document, which returns false silently; Calculer follows the same rule for its general message.
bool CCalculCourbeDeDose::PreparerMoteur(VSuiviCourbeDose& suivi) {
    if (document == nullptr) return false;
    const auto echec = [&](unsigned message) {
        suivi.Message(Texte(message), MB_ICONEXCLAMATION);
        return false;
    };
    if (!document->m_pTableParticules) return echec(kSansParticules);
    if (!document->m_pTableElements) return echec(kSansElements);
    // Tables of the computation's own: the run never reads the document again.
    particules_ = std::make_unique<CTableParticules>(*document->m_pTableParticules);
    elements_ = std::make_unique<CTableElements>();
    elements_->Remplir();
    // The shell and the target are the aluminium and silicon of a new model, whatever the
    // user's list holds: the curve is an aluminium-equivalent one, in silicon.
    COrvaneDoc::RemplirMateriauxDefaut(materiaux_, elements_.get());
    // Materials 0 (the world), 1 and 2 are used below, so at least three are needed.
    if (materiaux_.GetTaille() <= kCible) return echec(kSansMateriaux);
    for (CMateriau& m : materiaux_.materiaux) {
        m.LierElements();
        m.CalculerGrandeurs();
    }

    auto mc = std::make_unique<CMonteCarlo>();
    // The engine receives plain pointers to members of this object, which must stay alive and in
    // place for as long as it runs.
    mc->liens.tableParticules = particules_.get();
    mc->liens.tableElements = elements_.get();
    mc->liens.listeMateriaux = &materiaux_;
    mc->liens.numeroMateriauMonde = 0;
    mc->transport.nombreMaxPas = 10000;
    mc->silencieux = true;
    std::string donnees = dossierDonnees;
    // Without an explicit data folder, the one under the installation folder is used, with the
    // separator added only when missing.
    if (donnees.empty()) {
        donnees = document->DossierInstallationMateriaux();
        if (!donnees.empty() && donnees.back() != '/') donnees += '/';
        donnees += "Bdd_nuc/";
    }
    mc->physique.dossierDonnees = donnees;
    if (!mc->ConvertirCoupures()) return echec(kCoupures);

    // A template without source or sensitive volume: PreparerVolumeSensible copies it for each
    // thickness and completes the copy.
    modele_ = CCalculPrevu();
    modele_.nom = Texte(kNomCalcul);
    modele_.type = CCalculPrevu::DOSES_TABLE;
    modele_.nombrePrimaires = nombrePrimaires;
    modele_.codeParticule = 11;
    modele_.particule = &particules_->electron;
    // Electrons only: the first electron slot, unless a proton slot comes before it.
    using S = CSpectresEnergies;
    // The second electron slot counts only when both proton slots are inactive. With ELECTRONS_1
    // off and PROTONS_1 on, the result stays -1 and the computation is refused even if ELECTRONS_2
    // is active.
    int emplacement = -1;
    if (spectres.actif[S::ELECTRONS_1]) emplacement = S::ELECTRONS_1;
    else if (!spectres.actif[S::PROTONS_1] && !spectres.actif[S::PROTONS_EVENEMENT] &&
             spectres.actif[S::ELECTRONS_2])
        emplacement = S::ELECTRONS_2;
    if (emplacement < 0) return echec(kSpectre);
    const size_t k = static_cast<size_t>(emplacement);
    // A slot already loaded is not read again, but an empty spectrum is refused in either case.
    const bool lu =
        spectres.charge[k] ||
        (emplacement == S::ELECTRONS_1 ? spectres.LireElectrons1() : spectres.LireElectrons2());
    if (!lu || spectres.spectre[k].GetNombrePoints() == 0) return echec(kSpectre);
    modele_.spectre = spectres.spectre[k];
    if (!mc->ConstruireTablesPhysiques(modele_)) return echec(kTables);
    pilote_ = std::make_unique<CMonteCarloMT>(nullptr);
    // release gives up ownership here; from now on the engine is reached through GetMoteurMaitre.
    pilote_->SetMoteurMaitre(mc.release());
    return true;
}

bool CCalculCourbeDeDose::ConstruireModele(double t) {
    // Points into the tree that the next line destroys, so it is cleared first. It stays null on
    // failure, which PreparerVolumeSensible checks.
    interieur_ = nullptr;
    racine_ = std::make_unique<CComposant>(CComposant::Structure, 0, "");
    // The negated comparison also refuses NaN; infinity needs the second test.
    if (!(t > 0) || !std::isfinite(t)) return false;
    const int iCoque = materiaux_.RechercherNumero(kCoque),
              iCible = materiaux_.RechercherNumero(kCible);
    if (iCoque < 0 || iCible < 0) return false;
    auto groupe = std::make_unique<CComposant>(CComposant::Region, 0, "");
    CComposant* region = racine_->InsererEnfant(0, groupe);
    // Outer radius 1.1 t less a wall of t leaves a cavity of 0.1 t, exactly the radius of the
    // silicon sphere below. For t = 5 mm the shell goes from 0.5 to 5.5 mm. The whole model
    // therefore scales with the thickness.
    CComposant* coque =
        Sphere(*region, 1.1 * t, t, materiaux_.materiaux[static_cast<size_t>(iCoque)],
               CComposant::AffichageContours);
    for (CComposant* c : {coque, coque->GetEnfant(0)}) c->couleur = kCyan;
    interieur_ = Sphere(*region, 0.1 * t, -1, materiaux_.materiaux[static_cast<size_t>(iCible)],
                        CComposant::AffichagePlein);
    racine_->MettreAJourMatrices();
    return true;
}

// The steps depend on each other: the world sphere is computed once the new boxes are linked, the
// source is placed on that sphere, and the result bins are prepared from the source. On failure
// erreur holds the reason when one is known.
bool CCalculCourbeDeDose::PreparerVolumeSensible(std::string& erreur) {
    erreur.clear();
    if (!racine_ || interieur_ == nullptr) {
        erreur = Texte(kSansRacine);
        return false;
    }
    if (!boites_.CalculerBoite(CMatrice(), racine_.get())) {
        erreur = Texte(kBoites);
        return false;
    }
    CMonteCarlo& m = *pilote_->GetMoteurMaitre();
    // The previous thickness's grid goes with its model.
    if (m.grillePropre) delete m.liens.grille;
    // Link and flag are reset together, so that a later call cannot delete the same grid twice.
    m.liens.grille = nullptr;
    m.grillePropre = false;
    m.liens.racine = racine_.get();
    m.liens.boites = &boites_;
    if (!m.CalculerSphereMonde()) {
        erreur = Texte(kBoites);
        return false;
    }
    // Works on a copy, so the source and volume of one thickness do not reach the next.
    CCalculPrevu c = modele_;
    if (!c.source.DefinirSourceSphere(*m.rayonMonde, *m.centreMonde, c.spectre)) {
        erreur = Texte(kSansSource);
        return false;
    }
    CVolumeSensible v;
    v.racine = racine_.get();
    v.materiaux = &materiaux_;
    v.tableElements = elements_.get();
    if (!v.DefinirDepuisComposant(interieur_, 0, &erreur)) return false;
    v.nom = interieur_->nom;
    if (!v.InitialiserResultats(c.source)) {
        erreur = Texte(kSansBins);
        return false;
    }
    c.volumesSensibles.Vider();
    c.volumesSensibles.Ajouter(v);
    // Replaces the previous thickness's calculation and leaves exactly one, which is why
    // Transporter reads only the first result.
    m.calculs.assign(1, c);
    // Same engine, new calculation: the driver takes its blank scores again.
    pilote_->SetMoteurMaitre(&m);
    return true;
}

bool CCalculCourbeDeDose::EcrireResume() {
    CFichAsc f(CheminResume());
    if (!f.OuvrirEcriture(true)) return false;
    std::fprintf(f.fichier, "  #  %15s    %15s    %7s  %12s  %10s\n", "mm", "rad_Si", "err_%",
                 "histories", "s");
    // Counts the lines written, so numbers stay consecutive when a thickness is left out.
    int numero = 0;
    for (size_t i = 0; i < doses_.size(); ++i) {
        if (doses_[i] < 0) continue;  // left out
        ++numero;
        const long long h = static_cast<long long>(histoires_[i]);
        const double t = epaisseurs.GetValeur(static_cast<int>(i));
        // A point that could not be estimated is written on a line starting with "#", like the
        // header, so a reader that skips such lines sees only the valid points.
        if (estimees_[i])
            std::fprintf(f.fichier, "%3d  %15.6e    %15.6e    %7.2f  %12lld  %10.1f\n", numero, t,
                         doses_[i], erreurs_[i], h, secondes_[i]);
        else
            std::fprintf(
                f.fichier,
                "#%2d  %15.6e    not estimated: dose %.3e rad, error %.1f %%, %lld histories, %.1f s\n",
                numero, t, doses_[i], erreurs_[i], h, secondes_[i]);
    }
    return f.Fermer();
}

std::string CCalculCourbeDeDose::TexteBilan() const {
    std::string texte = Texte(kBilan);
    for (size_t i = 0; i < doses_.size(); ++i) {
        if (doses_[i] < 0) continue;
        std::string ligne = Texte(estimees_[i] ? kBilanPoint : kBilanNonEstime);
        // The inserted numbers contain no "%", so a replacement cannot disturb the ones after it.
        TexteRemplacer(ligne, "%t", Format("%g", epaisseurs.GetValeur(static_cast<int>(i))));
        TexteRemplacer(ligne, "%D", Format("%.4e", doses_[i]));
        TexteRemplacer(ligne, "%e", Format("%.1f", erreurs_[i]));
        TexteRemplacer(ligne, "%h", std::to_string(static_cast<long long>(histoires_[i])));
        TexteRemplacer(ligne, "%s", Format("%.1f", secondes_[i]));
        texte += "\n  " + ligne;
        // The text of kBilanLimite is itself a format and must hold one floating-point conversion.
        // The time limit takes precedence; the cap is mentioned only when a target was set and not
        // met.
        if (limiteTemps_[i]) texte += "; " + Format(Texte(kBilanLimite).c_str(), dureeMaxEpaisseur);
        else if (erreurCible > 0 && !(doses_[i] > 0 && erreurs_[i] <= erreurCible))
            texte += "; " + Texte(kBilanPlafond);
    }
    return texte;
}

// Runs stages of B batches, each from the beginning and not added to the last, until the target,
// the cap or the time limit is met. Answers false on failure only: a stop also gives true, so the
// caller must test for it.
bool CCalculCourbeDeDose::Transporter(int i, VSuiviCourbeDose& suivi,
                                      const std::atomic<bool>& arret, std::string& erreur) {
    const size_t k = static_cast<size_t>(i);
    const int n = epaisseurs.Dimension();
    const int64_t N = std::max<int64_t>(1, nombrePrimaires);
    // At most one batch per history, which keeps P at 1 or more.
    const int64_t lots = std::clamp<int64_t>(nombreLots, 1, N);
    // Rounded up: 1000 histories in 30 batches make 34 per batch, hence 1020 in all. P stays the
    // same in every stage; only the number of batches grows.
    const int64_t P = (N + lots - 1) / lots;
    // The cap in whole batches: never below the fewest.
    const int64_t plafond = nombreMaxPrimaires > N ? nombreMaxPrimaires
                            : N <= std::numeric_limits<int64_t>::max() / kPlafondDefaut
                                ? N * kPlafondDefaut
                                : N;
    // Rounding P up can bring the quotient below lots, hence the floor.
    const int64_t lotsMax = std::max<int64_t>(lots, plafond / P);
    // hardware_concurrency may answer 0 when the count is unknown.
    const int threads = nombreThreads > 0
                            ? nombreThreads
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    CChronometre chrono;
    int64_t B = lots;
    int montre = 0;  // per cent of the thickness told
    for (;;) {
        CReglagesRunMC r;
        r.nombreThreads = threads;
        r.nombreLots = B;
        r.primairesParLot = P;
        if (erreurCible > 0 && dureeMaxEpaisseur > 0) {
            // The time limit cuts the stage; the target is taken between stages.
            r.erreurCible = erreurCible;
            r.histoiresMin = B * P;
            // What is left of the thickness's allowance, not a new one per stage: with 60 s
            // allowed and 45 spent, the stage gets 15. The floor keeps the value positive once the
            // allowance is used up.
            r.dureeMaxSecondes = std::max(1e-3, dureeMaxEpaisseur - chrono.GetTempsEcoule());
        }
        r.fichierResultats = dossierResultats + "/" + NomFichier(epaisseurs.GetValeur(i));
        r.intervalleSauvegarde = 1e30;
        r.intervalleReprise = 1e30;
        pilote_->SetReglages(r);
        CanalCourbe canal(suivi, arret, *pilote_, i, n, B, lotsMax, erreurCible > 0, montre);
        pilote_->SetCanal(&canal);
        const bool ok = pilote_->Executer();
        // canal lives on the stack of this iteration, so the driver must let go of it before the
        // next one.
        pilote_->SetCanal(nullptr);
        // Leaves before storing anything, as an interrupted stage gives no result to keep.
        if (arret || pilote_->AbandonDemande()) return true;
        const std::vector<CCalculPrevu>& res = pilote_->GetResultats();
        if (!ok || res.empty() || res[0].volumesSensibles.GetNombre() < 1) {
            erreur = pilote_->GetErreur();
            return false;
        }
        const CTraitementResultats& v = res[0].volumesSensibles.GetVolume(0).resultats;
        const double dose = v.doseTotaleRun * pilote_->GetFacteurEchelle();
        const double e = v.erreurRelative;
        // Each stage overwrites the one before, so the values kept are those of the last stage
        // completed.
        doses_[k] = dose;
        erreurs_[k] = e;
        histoires_[k] = pilote_->GetHistoires();
        secondes_[k] = chrono.GetTempsEcoule();
        // A zero dose never counts as reaching the target, whatever its error says.
        if (!(erreurCible > 0) || (dose > 0 && e <= erreurCible) || B >= lotsMax) break;
        // Fewer histories than the stage asked for means that the time limit cut it short.
        if (dureeMaxEpaisseur > 0 &&
            (pilote_->GetHistoires() < B * P || chrono.GetTempsEcoule() >= dureeMaxEpaisseur)) {
            limiteTemps_[k] = true;
            break;
        }
        // The error falls as the square root of the histories, so the ratio is squared. An error
        // of 10 for a target of 2 asks for 25 x 1.2 = 30 times the batches; 2.1 asks for 1.3,
        // raised to 2; 50 for a target of 1 asks for 3000, cut to 64.
        const double facteur = dose > 0 && e < 100 ? kMarge * (e / erreurCible) * (e / erreurCible)
                                                   : kCroissanceSansDose;
        const double suivant =
            std::ceil(static_cast<double>(B) * std::clamp(facteur, kCroissanceMin, kCroissanceMax));
        // Compared as a double before the conversion, so that a huge product cannot overflow the
        // integer.
        B = suivant >= static_cast<double>(lotsMax) ? lotsMax : static_cast<int64_t>(suivant);
    }
    // Independent of the target: a point that misses erreurCible still belongs to the curve if its
    // error is within kErreurNonEstimee.
    estimees_[k] = doses_[k] > 0 && erreurs_[k] <= kErreurNonEstimee;
    return true;
}

// Answers true only when no thickness was left out and the summary was written. Points that are
// merely not estimated do not make it false; they change the icon of the report.
bool CCalculCourbeDeDose::Calculer(VSuiviCourbeDose& suivi, const std::atomic<bool>& arret) {
    arrete_ = false;
    const int n = epaisseurs.Dimension();
    const size_t un = static_cast<size_t>(std::max(0, n));
    // Every vector is refilled, so nothing of an earlier run remains; -1 stands until a stage
    // stores a dose.
    doses_.assign(un, -1.0);
    erreurs_.assign(un, 100.0);
    estimees_.assign(un, false);
    histoires_.assign(un, 0);
    secondes_.assign(un, 0.0);
    limiteTemps_.assign(un, false);
    courbe_->Reinitialiser();
    if (!PreparerMoteur(suivi)) {
        if (document != nullptr) suivi.Message(Texte(kEchec), MB_ICONEXCLAMATION);
        return false;
    }
    // The folder is known writable before any transport.
    const std::string raison = CreerDossiers(dossierResultats)
                                   ? CMonteCarloMT::VerifierChemin(CheminResume())
                                   : Texte(82004);
    // An empty reason means that the folder exists and the summary's path was accepted.
    if (!raison.empty()) {
        suivi.Message(Texte(kDossier) + "\n" + dossierResultats + "\n" + raison,
                      MB_ICONEXCLAMATION);
        return false;
    }

    std::vector<double> t, d;
    std::vector<std::string> omises;
    bool toutesEstimees = true;
    for (int i = 0; i < n; ++i) {
        if (arret) break;
        const double e = epaisseurs.GetValeur(i);
        suivi.Statut(NomFichier(e));
        suivi.Epaisseur(i, n, e);
        std::string erreur;
        // The order matters, as the second call uses the model made by the first. A failure of
        // ConstruireModele leaves erreur empty, and the list then shows the thickness alone.
        if (!ConstruireModele(e) || !PreparerVolumeSensible(erreur)) {
            omises.push_back(Format("%.3f mm", e) + (erreur.empty() ? "" : " : " + erreur));
            continue;
        }
        if (!Transporter(i, suivi, arret, erreur)) {
            // An earlier stage may have stored a dose before this one failed; -1 takes the
            // thickness out of the summary and the report again.
            doses_[static_cast<size_t>(i)] = -1.0;
            omises.push_back(Format("%.3f mm", e) + (erreur.empty() ? "" : " : " + erreur));
            continue;
        }
        // Transporter also answers true when stopped, so this test keeps an unfinished point out
        // of the curve.
        if (arret || pilote_->AbandonDemande()) break;
        // A dose that could not be estimated is no point of the curve: it is bridged and said.
        if (estimees_[static_cast<size_t>(i)]) {
            t.push_back(e);
            d.push_back(doses_[static_cast<size_t>(i)]);
        } else {
            courbe_->AjouterNonEstimee(e);
            toutesEstimees = false;
        }
        // A target reached early leaves the bar well short of the end, so it is completed here.
        suivi.Avancement(i, n, 100);
    }
    // Also catches a stop that arrives after the last thickness: neither the curve's points nor
    // the summary are then produced.
    if (arret || (pilote_ && pilote_->AbandonDemande())) {
        arrete_ = true;
        suivi.Message(Texte(kArrete), MB_ICONINFORMATION);
        return false;
    }
    if (!omises.empty()) {
        std::string texte = Texte(kEpaisseursOmises);
        for (const std::string& o : omises) texte += "\n  " + o;
        suivi.Message(texte, MB_ICONEXCLAMATION);
    }
    if (!t.empty()) courbe_->AjouterCourbe(t, d);
    // Needs at least one thickness that was not left out; with an empty list 0 < 0 fails, no file
    // is written and the answer is false.
    const bool ecrit = omises.size() < un && EcrireResume();
    if (ecrit)
        suivi.Message(TexteBilan(), toutesEstimees ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
    if (!ecrit) return false;
    suivi.Statut(Texte(kFini));
    // With some thicknesses left out, the curve and summary exist for the others, yet the answer
    // is false.
    return omises.empty();
}
