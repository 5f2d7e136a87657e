/*
 * Keeps the exposure steps to one duration kind, turns tube voltages into photon spectra and finds
 * the sensitive element inside each component. The constructor integrates the built-in tables
 * once; SpectreTension interpolates between them, SpectreSource scales the result to one step and
 * component, and DefinirSourcesEtape builds the engine's calculation list from that. Components
 * have to be placed before the sources are defined: those without a volume are skipped, and the
 * others must be numbered from 0 in list order. Adding or changing a step clears its dose rates,
 * which belong to an earlier run.
 */
#include "analyses/xray_inspection/Radiographie.h"

#include <cmath>

#include "analyses/xray_inspection/SpectresRadiographie.h"
#include "dose/Blindage.h"
#include "mc_runs/CCalculPrevu.h"
#include "mc_runs/CMonteCarlo.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Serves both as the refusal code of Refus and as the text number that Valider displays, so it
// must stay positive and differ from 0 and -1.
constexpr unsigned kMelangeDurees = 34240;

bool Fini(double v) { return std::isfinite(v); }

// Fills a spectrum with one point per 1 keV bin (centre, value).
void Remplir(CSpectreEnergie& s, const double* valeurs) {
  s.RemiseAZero();
  for (int j = 0; j < kBinsSpectreTube; ++j) s.GetTableBrute().InsererValeurs(j + 0.5, valeurs[j]);
}

// value[n] += value[n + 1] from the second-to-last bin down: photons at and above each bin.
void Integrer(CSpectreEnergie& s) {
  // Going downwards matters: each bin adds a neighbour that already holds the sum of everything
  // above it. Counts 1, 2, 3 become 6, 5, 3.
  CDataSet& t = s.GetTableBrute();
  for (int n = t.Dimension() - 2; n >= 0; --n) t.SetY(n, t.GetY(n) + t.GetY(n + 1));
}

const CComposant* Racine(const CComposant* c) {
  while (c != nullptr && c->parent != nullptr) c = c->parent;
  return c;
}

// Silicon, 2.33 g/cm3, and gallium arsenide, 5.3176 g/cm3: the installation's material table
// gives it 5.31, so its window starts there.
bool DensiteSensible(double d) { return (d >= 2.33 && d < 2.34) || (d >= 5.31 && d < 5.33); }

}  // namespace

void VSuiviRayonX::Message(const std::string& texte) { BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION); }

// --- Steps ------------------------------------------------------------------------------------

int CEtapeRayonX::Refus(int mode) const {
  // Tested first because every comparison with NaN is false, so a NaN would pass the range tests
  // below.
  if (!(Fini(distance) && Fini(x) && Fini(y) && Fini(tension) && Fini(intensite) && Fini(duree))) return -1;
  if (distance <= 0 || duree <= 0) return -1;
  // Comes before the voltage and current ranges, so a step that has both the wrong duration kind
  // and a voltage of 200 kV is reported as 34240. Mode 2 accepts either kind.
  if ((pourcent && mode == 0) || (!pourcent && mode == 1)) return static_cast<int>(kMelangeDurees);
  if (tension < 10 || tension > 160 || intensite < 5 || intensite > 1000) return -1;
  return 0;
}

bool CEtapeRayonX::Valider(int mode) const {
  const int r = Refus(mode);
  // Only the duration mismatch is shown; a refusal of -1 stays silent here and is known to the
  // caller by the false result.
  if (r > 0) BoiteMessage(Texte(static_cast<unsigned>(r)), MB_OK, MB_ICONEXCLAMATION);
  return r == 0;
}

CAnalyseRayonX::CAnalyseRayonX() { ConstruireSpectres(); }

CAnalyseRayonX::~CAnalyseRayonX() = default;

bool CAnalyseRayonX::AjouterEtape(const CEtapeRayonX& etape, int index) {
  if (!etape.Valider(mode)) return false;
  // The first accepted step fixes the mode, and later steps must then agree with it.
  mode = etape.pourcent ? 1 : 0;
  CEtapeRayonX e = etape;
  e.ViderDoses();
  // An index outside the list, such as -1 or nombreEtapes, appends the step.
  if (index >= 0 && index < nombreEtapes) etapes.insert(etapes.begin() + index, e);
  else etapes.push_back(e);
  nombreEtapes = static_cast<int>(etapes.size());
  return true;
}

bool CAnalyseRayonX::ModifierEtape(const CEtapeRayonX& etape, int index) {
  if (index < 0 || index >= nombreEtapes) return false;
  const int ancien = mode;
  // A lone step has no other to agree with, so it may switch between seconds and per cent. The
  // former mode is put back if the step is refused.
  if (nombreEtapes == 1) mode = 2;
  if (!etape.Valider(mode)) {
    mode = ancien;
    return false;
  }
  mode = etape.pourcent ? 1 : 0;
  etapes[static_cast<size_t>(index)] = etape;
  etapes[static_cast<size_t>(index)].ViderDoses();
  return true;
}

bool CAnalyseRayonX::SupprimerEtape(int index) {
  if (index < 0 || index >= nombreEtapes) return false;
  etapes.erase(etapes.begin() + index);
  nombreEtapes = static_cast<int>(etapes.size());
  // With the list empty, the next step may again be of either kind.
  if (nombreEtapes == 0) mode = 2;
  return true;
}

// --- Spectra ----------------------------------------------------------------------------------

void CAnalyseRayonX::ConstruireSpectres() {
  Remplir(spectre160, kSpectreTube160);
  Remplir(spectre100, kSpectreTube100);
  Remplir(spectre60, kSpectreTube60);
  // 1 kV: the per-bin 60 kV table brought linearly to (0 kV, 0), then integrated like the others.
  double un[kBinsSpectreTube];
  // Linear from (0, 0) to 60 kV and read at 1 kV, so each bin is the 60 kV count divided by 60. It
  // starts from the raw table because spectre60 is integrated below, and integrating twice would
  // give wrong counts.
  for (int j = 0; j < kBinsSpectreTube; ++j) un[j] = InterpolerLinLog(60.0, 0.0, kSpectreTube60[j], 0.0, 1.0, false);
  Remplir(spectre1, un);
  for (CSpectreEnergie* s : {&spectre160, &spectre100, &spectre60, &spectre1}) Integrer(*s);
}

void CAnalyseRayonX::SpectreTension(double G, CSpectreEnergie& s) const {
  s.RemiseAZero();
  // Leaves the spectrum empty, which SpectreSource then turns into a refusal.
  if (!Fini(G) || G > 160 + 1e-6) return;
  if (std::fabs(G - 160) <= 1e-6) s = spectre160;
  else if (std::fabs(G - 100) <= 1e-6) s = spectre100;
  else if (std::fabs(G - 60) <= 1e-6) s = spectre60;
  else if (G <= 1) s = spectre1;
  // A filled spectrum means that one of the ready tables was copied, so there is nothing to
  // interpolate.
  if (s.GetNombrePoints() > 0) return;
  const CSpectreEnergie *haut = &spectre160, *bas = &spectre100;
  double gh = 160, gb = 100;
  // Picks the two tables around G: 80 kV lies between 60 and 100, 30 kV between 1 and 60, and the
  // initial pair serves 100 to 160.
  if (G < 60) haut = &spectre60, bas = &spectre1, gh = 60, gb = 1;
  else if (G < 100) haut = &spectre100, bas = &spectre60, gh = 100, gb = 60;
  const CDataSet& a = haut->GetTableBrute();
  const CDataSet& b = bas->GetTableBrute();
  std::vector<double> F(static_cast<size_t>(a.Dimension()));
  for (int j = 0; j < a.Dimension(); ++j) F[static_cast<size_t>(j)] = InterpolerLinLog(gh, gb, a.GetY(j), b.GetY(j), G, true);
  // No photon above the tube voltage: the integral is taken from the first bin above G, which
  // keeps the table non-increasing and zero from that bin on.
  double reste = 0;
  for (int j = 0; j < a.Dimension(); ++j)
    if (a.GetX(j) > G) {
      // For G = 80 this is the integral at the 80.5 keV bin. Subtracting it from the lower bins
      // removes the photons that the 100 kV table contributes above 80 keV.
      reste = F[static_cast<size_t>(j)];
      break;
    }
  for (int j = 0; j < a.Dimension(); ++j) {
    const double v = a.GetX(j) > G ? 0.0 : std::max(0.0, F[static_cast<size_t>(j)] - reste);
    s.GetTableBrute().InsererValeurs(spectre100.GetTableBrute().GetX(j), v);
  }
}

double CAnalyseRayonX::Ouverture(double w, double L, double c) {
  double A = std::atan(w / L) * 180.0 / kPi;
  // Near grazing incidence the factor would shrink the cone towards zero, so it is left out there.
  // With w = 10, L = 100 the angle is 5.71 degrees, and c = 0.5 narrows it to about 4.80.
  if (std::fabs(c) > 1e-6) A *= std::pow(std::fabs(c), 0.25);
  return A;
}

bool CAnalyseRayonX::SpectreSource(const CEtapeRayonX& etape, const CDPoint& centre, double taille,
                                   CSpectreEnergie& s) const {
  s.RemiseAZero();
  const CDPoint P(etape.x, etape.y, etape.distance);
  const CDPoint v = centre.Difference(P);
  const double L = v.Norme();
  if (!(L > 0) || !(taille > 0)) return false;
  // The sign makes c equal to 1 for a component straight below the focal spot.
  const double c = -v.z / L;
  const double A = Ouverture(taille, L, c) * kPi / 180.0;
  // The disc the cone covers at the component, cm², and the disc source's own area, cm².
  const double R = L * std::tan(A / 2) / 10.0;
  // The 0.01 is the radius in cm of the 0.2 mm disc and must match the diameter given to
  // DefinirSourceDisque. With w = 10, L = 100 and a vertical beam, R is about 0.499 cm and the
  // area ratio about 2490.
  const double aireCone = kPi * R * R, aireDisque = kPi * 0.01 * 0.01;
  CSpectreEnergie tube;
  SpectreTension(etape.tension, tube);
  const double D = (L / 1000.0) * (L / 1000.0);
  const CDataSet& t = tube.GetTableBrute();
  for (int j = 0; j < t.Dimension(); ++j) {
    // µA to mA, then the inverse square of the distance in metres: 100 µA at 500 mm gives 0.1 /
    // 0.25 = 0.4 times the table value.
    const double N = t.GetY(j) * (etape.intensite / 1000.0) / D;
    if (N > 0) s.GetTableBrute().InsererValeurs(t.GetX(j) / 1000.0, N * aireCone / aireDisque);
  }
  if (s.GetNombrePoints() < 2) return false;
  // An integral table: the derivative per MeV gives back the per-bin counts.
  return s.Verifier();
}

bool CAnalyseRayonX::DefinirSourcesEtape(const CEtapeRayonX& etape, CMonteCarlo& moteur,
                                         const CCalculPrevu& modele) const {
  moteur.calculs.clear();
  const CDPoint P(etape.x, etape.y, etape.distance);
  std::vector<const CComposantSensible*> places;
  for (const CComposantSensible& k : composants)
    if (k.Place()) {
      // Results are read back by volume index, so a volume whose number differs from its position
      // here would be credited to another component.
      if (k.indice != static_cast<int>(places.size())) return false;
      places.push_back(&k);
    }
  for (const CComposantSensible* k : places) {
    CCalculPrevu c = modele;
    CSpectreEnergie s;
    const CDPoint v = k->centre.Difference(P);
    const double L = v.Norme();
    // Must precede the divisions by L below, since it refuses a component centred on the focal
    // spot (L = 0).
    if (!SpectreSource(etape, k->centre, k->taille, s)) return false;
    const Vecteur u(v.x / L, v.y / L, v.z / L);
    if (!c.source.DefinirSourceDisque(P, 0.2, u, Ouverture(k->taille, L, -u.z), s)) return false;
    c.volumesSensibles.Vider();
    for (const CComposantSensible* autre : places) {
      CVolumeSensible volume = autre->volume;
      // Works on a copy, and only after the source is defined, because the results are initialised
      // from it.
      if (!volume.InitialiserResultats(c.source)) return false;
      c.volumesSensibles.Ajouter(volume);
    }
    moteur.calculs.push_back(c);
  }
  return true;
}

// --- Components -------------------------------------------------------------------------------

void CComposantSensible::PlacerVolumeSensible(CComposant* composant) {
  // The Place test keeps the first element found; a component already placed is left as it is.
  if (composant == nullptr || Place()) return;
  if (composant->type != CComposant::Element) {
    for (int i = 0; i < composant->NbEnfants() && !Place(); ++i) PlacerVolumeSensible(composant->GetEnfant(i));
    return;
  }
  const int k = composant->indexEnfantPrincipal;
  if (k < 0 || k >= composant->NbEnfants()) return;
  if (!DensiteSensible(composant->GetEnfant(k)->densite)) return;
  // Filled as a copy so that a failed definition leaves the member, and hence Place, unchanged.
  CVolumeSensible v = volume;
  v.racine = const_cast<CComposant*>(Racine(composant));
  if (!v.DefinirDepuisComposant(composant, indice)) return;
  // Place takes an empty name for "not placed", so an unnamed element receives a substitute.
  if (v.nom.empty()) v.nom = composant->nom.empty() ? std::string("?") : composant->nom;
  volume = v;
  centre = CDPoint((composant->boiteMin.x + composant->boiteMax.x) / 2, (composant->boiteMin.y + composant->boiteMax.y) / 2,
                   (composant->boiteMin.z + composant->boiteMax.z) / 2);
  taille = composant->boiteMax.Difference(composant->boiteMin).Norme();
}

double CComposantSensible::LireDoseConception() const {
  return noeud != nullptr ? LireDoseDesign(noeud->commentaire) : 0.0;
}

void CComposantSensible::EcrireDoseConception() const {
  if (noeud != nullptr) noeud->commentaire = EcrireDoseDesign(noeud->commentaire, doseConception);
}

void ChercherComposantsAvecDose(CComposant* composant, std::vector<CComposantSensible>& liste) {
  if (composant == nullptr) return;
  CComposantSensible k;
  k.nom = composant->nom;
  // Set before the dose is read, because LireDoseConception answers 0 without a node.
  k.noeud = composant;
  const double d = k.LireDoseConception();
  if (d > 0) {
    k.doseConception = d;
    k.texteA = k.texteB = "----";
    liste.push_back(k);
  }
  for (int i = 0; i < composant->NbEnfants(); ++i) ChercherComposantsAvecDose(composant->GetEnfant(i), liste);
}

// Searches down from the root comparing addresses only; c itself is never read, not even its
// parent link.
bool ComposantDansModele(const CComposant* c, const CComposant* racine) {
  if (c == nullptr || racine == nullptr) return false;
  if (c == racine) return true;
  for (int i = 0; i < racine->NbEnfants(); ++i)
    if (ComposantDansModele(c, racine->GetEnfant(i))) return true;
  return false;
}
