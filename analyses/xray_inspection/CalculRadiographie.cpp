// The X-ray exposure run: for every step one planned calculation per sensitive component, run
// by the forward driver on one thread in batches of histories (the stop is taken between
// batches); each component's dose rate is its total dose (primaries and secondaries) per batch.

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "analyses/xray_inspection/Radiographie.h"
#include "app/COrvaneDoc.h"
#include "foundation/CMatrice.h"
#include "mc_runs/CMonteCarloMT.h"
#include "model/CComposant.h"
#include "physics_data/CTableParticules.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/CBoitesEnglobantes.h"

namespace {

constexpr unsigned kEchecPreparation = 34167, kSansRacine = 34170, kSansParticules = 34175, kSansElements = 34146,
                   kDebut = 34180, kEtape = 34241, kStade = 34242;
constexpr unsigned kComposantsRetires = 89000, kSansVolume = 89001, kArrete = 89002;

// Each name goes on its own indented line after a leading newline, so the list can be appended
// straight to a message text; an empty list gives an empty string.
std::string Liste(const std::vector<std::string>& noms) {
  std::string t;
  for (const std::string& n : noms) t += "\n  " + n;
  return t;
}

// The driver's events: the calculation's title to the run window, and the stop request
// handed to the driver at each event (after every batch at the latest).
class CanalRayonX : public VCanalEvenementsMC {
public:
  CanalRayonX(VSuiviRayonX& suivi, const std::atomic<bool>& arret, CMonteCarloMT& pilote, int64_t numero,
              int64_t total)
      : suivi_(suivi), arret_(arret), pilote_(pilote), numero_(numero), total_(total) {}
  void Poster(EvenementMC e) override {
    // The test on AbandonDemande keeps the request to a single call even though events go on
    // arriving while the driver winds down.
    if (arret_ && !pilote_.AbandonDemande()) pilote_.Abandonner();
    if (e.type == EvenementMC::LIGNE1 && !e.texte.empty()) suivi_.Calcul(e.texte, numero_, total_);
  }

private:
  VSuiviRayonX& suivi_;
  const std::atomic<bool>& arret_;
  CMonteCarloMT& pilote_;
  int64_t numero_, total_;
};

}  // namespace

// Drops the components whose node has left the model tree and returns their names for the message.
// Without a document the root is null, ComposantDansModele answers false for each node, and the
// whole list is emptied.
std::vector<std::string> CAnalyseRayonX::RetirerComposantsAbsents() {
  std::vector<std::string> retires;
  const CComposant* racine = document != nullptr ? document->m_pRacine : nullptr;
  for (size_t i = 0; i < composants.size();) {
    if (ComposantDansModele(composants[i].noeud, racine)) {
      ++i;
      continue;
    }
    retires.push_back(composants[i].nom);
    // The erase moves the next component into slot i, so i is not advanced here. The steps'
    // debitsDose are indexed like composants and must lose the same entry, or the later doses
    // would slide onto the wrong component.
    composants.erase(composants.begin() + static_cast<long>(i));
    for (CEtapeRayonX& e : etapes)
      if (i < e.debitsDose.size()) e.debitsDose.erase(e.debitsDose.begin() + static_cast<long>(i));
  }
  return retires;
}

namespace {
// Clears the index over the whole tree, so that a number left by an earlier placement cannot
// survive on an element that is not chosen this time.
void OublierIndices(CComposant* c) {
  if (c == nullptr) return;
  c->indexVolumeSensible = -1;
  for (int i = 0; i < c->NbEnfants(); ++i) OublierIndices(c->GetEnfant(i));
}
}  // namespace

bool CAnalyseRayonX::PlacerVolumes(std::vector<std::string>* sansVolume) {
  CComposant* racine = document != nullptr ? document->m_pRacine : nullptr;
  OublierIndices(racine);
  if (racine != nullptr) {
    // Matrices first, then boxes, and both before the loop below: PlacerVolumeSensible takes each
    // component's centre and size from the boxes stored in the nodes.
    racine->MettreAJourMatrices();
    CBoitesEnglobantes boites;
    boites.CalculerBoite(CMatrice(), racine);
  }
  bool tous = true;
  int places = 0;
  for (CComposantSensible& c : composants) {
    c.debitDose = 0;
    // A provisional number, the count of volumes placed so far, kept only if the placement
    // succeeds. If the first and third of three components are placed and the second is not, they
    // end with 0, -1 and 1; DefinirSourcesEtape refuses a numbering with gaps.
    c.indice = places;
    c.volume = CVolumeSensible();
    c.volume.document = document;
    if (document != nullptr) {
      c.volume.materiaux = document->m_pMateriaux.get();
      c.volume.tableElements = document->m_pTableElements.get();
    }
    c.PlacerVolumeSensible(c.noeud);
    if (c.Place()) {
      ++places;
    } else {
      c.indice = -1;
      tous = false;
      if (sansVolume != nullptr) sansVolume->push_back(c.nom);
    }
  }
  return tous;
}

// The return value, not the message, decides whether the run may start: removed components give a
// message and still allow true, while a component without a sensitive volume gives false.
bool CAnalyseRayonX::PreparerLancement(std::string& message) {
  message.clear();
  nombreEtapes = static_cast<int>(etapes.size());
  const std::vector<std::string> retires = RetirerComposantsAbsents();
  if (!retires.empty()) message = Texte(kComposantsRetires) + Liste(retires);
  if (composants.empty() || etapes.empty()) return false;
  std::vector<std::string> sans;
  if (!PlacerVolumes(&sans)) {
    message += (message.empty() ? "" : "\n\n") + Texte(kSansVolume) + Liste(sans);
    return false;
  }
  return true;
}

// Relies on volumes already placed by PreparerLancement, since it does not place them itself.
// False covers a refusal, a failed run, a stop and an unwritten report; arrete_ is set for the
// stop alone.
bool CAnalyseRayonX::Lancer(VSuiviRayonX& suivi, const std::atomic<bool>& arret) {
  arrete_ = false;
  dernierRapport_.clear();
  nombreEtapes = static_cast<int>(etapes.size());
  if (nombreEtapes < 1 || composants.empty()) return false;
  for (CComposantSensible& c : composants) c.debitDose = 0;
  auto echec = [&](unsigned premier) {
    if (premier != 0) suivi.Message(Texte(premier));
    suivi.Message(Texte(kEchecPreparation));
    return false;
  };
  suivi.Statut(Texte(kDebut));
  const std::string stade = Texte(kStade);
  suivi.Statut(stade + " ( 0 / 5 )");
  if (document == nullptr) return false;
  CComposant* racine = document->m_pRacine;
  if (racine == nullptr || racine->NbEnfants() == 0) return echec(kSansRacine);
  if (!document->m_pTableParticules) return echec(kSansParticules);
  if (!document->m_pTableElements || !document->m_pMateriaux) return echec(kSansElements);
  suivi.Statut(stade + " ( 1 / 4 )");
  suivi.Statut(stade + " ( 2 / 4 )");
  racine->MettreAJourMatrices();
  CBoitesEnglobantes boites;
  if (!boites.CalculerBoite(CMatrice(), racine)) return echec(0);
  const CDPoint a = racine->boiteMin, b = racine->boiteMax;
  // The negated comparison also refuses a NaN diagonal, which a plain test for zero or less would
  // let through.
  if (!(b.Difference(a).Norme() > 0)) return false;

  CCalculPrevu modele;
  modele.nom = "MCD for X Rays simulation";
  modele.type = CCalculPrevu::DOSES_TABLE;
  modele.nombrePrimaires = std::max(1, nombreHistoires);
  modele.codeParticule = 22;
  modele.particule = &document->m_pTableParticules->photon;
  suivi.Statut(stade + " ( 3 / 4 )");
  suivi.Statut(stade + " ( 4 / 4 )");

  std::string dossierDonneesMC = dossierDonnees;
  if (dossierDonneesMC.empty()) {
    dossierDonneesMC = document->DossierInstallationMateriaux();
    if (!dossierDonneesMC.empty() && dossierDonneesMC.back() != '/') dossierDonneesMC += '/';
    dossierDonneesMC += "Bdd_nuc/";
  }
  std::error_code ec;
  // The process number keeps two running instances from sharing the file. The steps of one run do
  // share it, so it is removed after each of them.
  const std::string temporaire =
      (dossierTemporaire.empty() ? std::filesystem::temp_directory_path(ec).string() : dossierTemporaire) +
      Format("/vostrel_rx_%d.dat", static_cast<int>(getpid()));

  for (int n = 1; n <= nombreEtapes; ++n) {
    CEtapeRayonX& etape = etapes[static_cast<size_t>(n - 1)];
    etape.ViderDoses();
    suivi.Statut(Texte(kEtape) + Format(" %d", n));
    auto mc = std::make_unique<CMonteCarlo>();
    mc->document = document;
    mc->racine = racine;
    mc->boites = &boites;
    mc->tableParticules = document->m_pTableParticules.get();
    mc->tableElements = document->m_pTableElements.get();
    mc->listeMateriaux = document->m_pMateriaux.get();
    mc->numeroMateriauMonde = document->m_nMateriauMonde;
    mc->physique.dossierDonnees = dossierDonneesMC;
    mc->nombreMaxPas = 500;
    mc->fichierResultats = temporaire;
    mc->silencieux = true;
    // The engine is still held by the unique_ptr here, so this early return frees it.
    if (!DefinirSourcesEtape(etape, *mc, modele)) return echec(0);
    const CDPoint P(etape.x, etape.y, etape.distance);
    for (const CComposantSensible& c : composants) suivi.Faisceau(P, c.centre, c.taille);
    // The histories are shared among the spectrum's energy intervals.
    const int groupes = mc->calculs.front().source.spectre.GetNombreGroupes();
    // A division rounded up, guarded against a spectrum with fewer than two groups. With 100000
    // histories and 101 groups there are 100 intervals and H is 1000; since the numerator is at
    // least 1, H is at least 1.
    const int64_t H = (static_cast<int64_t>(std::max(1, nombreHistoires)) + std::max(1, groupes - 1) - 1) /
                      std::max(1, groupes - 1);
    const int64_t lots = std::min<int64_t>(10, H);
    CMonteCarloMT pilote(document);
    pilote.SetMoteurMaitre(mc.release());
    CReglagesRunMC r;
    r.nombreThreads = 1;
    r.nombreLots = lots;
    // Also rounded up, so slightly more than H histories may run: H = 25 gives 10 batches of 3,
    // that is 30. With H = 4 there are 4 batches of 1.
    r.primairesParLot = (H + lots - 1) / lots;
    r.fichierResultats = temporaire;
    r.intervalleSauvegarde = 1e30;
    r.intervalleReprise = 1e30;
    pilote.SetReglages(r);
    CanalRayonX canal(suivi, arret, pilote, n, nombreEtapes);
    pilote.SetCanal(&canal);
    const bool ok = pilote.Executer();
    std::filesystem::remove(temporaire, ec);
    // Tested before ok, so that a run cut short by the user is reported as stopped and not as a
    // failure.
    if (arret || pilote.AbandonDemande()) {
      arrete_ = true;
      suivi.Message(Texte(kArrete));
      return false;
    }
    if (!ok) {
      suivi.Message(pilote.GetErreur().empty() ? Texte(kEchecPreparation) : pilote.GetErreur());
      return false;
    }
    const std::vector<CCalculPrevu>& res = pilote.GetResultats();
    const double f = pilote.GetFacteurEchelle();
    // Counts the placed components only. Calculation k aims at placed component k, and its dose is
    // read from volume k of that same calculation.
    size_t k = 0;
    for (CComposantSensible& c : composants) {
      c.debitDose = c.erreurRelative = 0;
      if (c.Place() && k < res.size() && res[k].volumesSensibles.IndiceValide(static_cast<int>(k))) {
        const CTraitementResultats& t = res[k].volumesSensibles.GetVolume(static_cast<int>(k)).resultats;
        c.debitDose = t.doseTotaleRun * f;
        c.erreurRelative = t.erreurRelative;
        ++k;
      }
      // One value per component, zero when it has no result, keeps this list aligned with
      // composants.
      etape.debitsDose.push_back(c.debitDose);
    }
  }
  return EcrireRapport();
}
