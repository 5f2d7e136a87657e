/*
 * Simulates the X-ray inspection of a model step by step and reports the dose deposited in its
 * sensitive components. Steps are checked as they are added or changed and share one duration
 * unit, seconds or percent. PreparerLancement must come before Lancer: it drops vanished
 * components and places the sensitive volumes. For each step Lancer aims one disc source at each
 * placed component, with a spectrum drawn from the tube tables, and appends the dose rates to the
 * step. Those lists follow the order of composants, on which removal and report both rely. A
 * completed run ends by writing the report.
 */
#include "analyses/xray_inspection/ExpositionCartes.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "analyses/CelluleTableur.h"
#include "app/COrvaneDoc.h"
#include "dose/Blindage.h"
#include "foundation/CFichAsc.h"
#include "foundation/CMatrice.h"
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/engine/CMonteCarlo.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "model/CComposant.h"
#include "physics_data/CTableParticules.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kMelangeDurees = 34240;

bool Fini(double v) { return std::isfinite(v); }

// Fills a spectrum with one point per 1 keV bin (centre, value).
void Remplir(CSpectreEnergie& s, const double* valeurs) {
    s.RemiseAZero();
    for (int j = 0; j < kBinsSpectreTube; ++j)
        s.GetTableBrute().InsererValeurs(j + 0.5, valeurs[j]);
}

// value[n] += value[n + 1] from the second-to-last bin down: photons at and above each bin.
void Integrer(CSpectreEnergie& s) {
    CDataSet& t = s.GetTableBrute();
    // The descending order matters, since each bin adds a neighbour that is already a sum: 5, 3, 2
    // becomes 10, 5, 2.
    for (int n = t.Dimension() - 2; n >= 0; --n) t.SetY(n, t.GetY(n) + t.GetY(n + 1));
}

// Climbs the parent links to the top of the tree; a null component gives null.
const CComposant* Racine(const CComposant* c) {
    while (c != nullptr && c->parent != nullptr) c = c->parent;
    return c;
}

// Silicon, 2.33 g/cm3, and gallium arsenide, 5.3176 g/cm3: the installation's material table
// gives it 5.31, so its window starts there.
bool DensiteSensible(double d) { return (d >= 2.33 && d < 2.34) || (d >= 5.31 && d < 5.33); }

}  // namespace

void VSuiviRayonX::Message(const std::string& texte) {
    BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION);
}

// --- Steps ------------------------------------------------------------------------------------

int CEtapeRayonX::Refus(int mode) const {
    // Non-finite values are refused first because NaN would pass the comparisons below. The result
    // is 0 for an accepted step, -1 for a silent refusal, and otherwise the number of the text
    // that Valider shows.
    if (!(Fini(distance) && Fini(x) && Fini(y) && Fini(tension) && Fini(intensite) && Fini(duree)))
        return -1;
    if (distance <= 0 || duree <= 0) return -1;
    // Mode 0 means the existing steps are in seconds, 1 in percent, and 2 that no unit is fixed
    // yet, so both pass. This comes before the tube limits: a step wrong on both counts gets the
    // message about mixed durations.
    if ((pourcent && mode == 0) || (!pourcent && mode == 1))
        return static_cast<int>(kMelangeDurees);
    // Both ends are allowed: 10 to 160 kV and 5 to 1000 µA. The upper voltage is also that of the
    // highest tube table, above which SpectreTension yields nothing.
    if (tension < 10 || tension > 160 || intensite < 5 || intensite > 1000) return -1;
    return 0;
}

bool CEtapeRayonX::Valider(int mode) const {
    const int r = Refus(mode);
    if (r > 0) BoiteMessage(Texte(static_cast<unsigned>(r)), MB_OK, MB_ICONEXCLAMATION);
    return r == 0;
}

CAnalyseRayonX::CAnalyseRayonX() { ConstruireSpectres(); }

CAnalyseRayonX::~CAnalyseRayonX() = default;

// The first accepted step fixes the unit for those that follow. An index outside the current
// steps, such as -1, appends. A refused step leaves the list and the mode untouched.
bool CAnalyseRayonX::AjouterEtape(const CEtapeRayonX& etape, int index) {
    if (!etape.Valider(mode)) return false;
    mode = etape.pourcent ? 1 : 0;
    CEtapeRayonX e = etape;
    // Doses carried by the caller's step belong to another run or position, so the stored copy
    // starts empty.
    e.ViderDoses();
    if (index >= 0 && index < nombreEtapes) etapes.insert(etapes.begin() + index, e);
    else etapes.push_back(e);
    nombreEtapes = static_cast<int>(etapes.size());
    return true;
}

bool CAnalyseRayonX::ModifierEtape(const CEtapeRayonX& etape, int index) {
    if (index < 0 || index >= nombreEtapes) return false;
    const int ancien = mode;
    // A lone step may change its unit, as no other step has to agree with it. The mode is opened
    // for the check and put back if the step is refused.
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
    // With no step left the unit is free again for the next one added.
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
    for (int j = 0; j < kBinsSpectreTube; ++j)
        un[j] = InterpolerLinLog(60.0, 0.0, kSpectreTube60[j], 0.0, 1.0, false);
    Remplir(spectre1, un);
    // Integrated once and last: a second pass over the same table would sum the sums.
    for (CSpectreEnergie* s : {&spectre160, &spectre100, &spectre60, &spectre1}) Integrer(*s);
}

void CAnalyseRayonX::SpectreTension(double G, CSpectreEnergie& s) const {
    // The result is an integral spectrum in keV. It stays empty for a non-finite voltage or one
    // above 160 kV, and SpectreSource then returns false because it finds no points to convert.
    s.RemiseAZero();
    if (!Fini(G) || G > 160 + 1e-6) return;
    if (std::fabs(G - 160) <= 1e-6) s = spectre160;
    else if (std::fabs(G - 100) <= 1e-6) s = spectre100;
    else if (std::fabs(G - 60) <= 1e-6) s = spectre60;
    else if (G <= 1) s = spectre1;
    // Points are present only if one of the four tables was copied, and then no interpolation is
    // needed.
    if (s.GetNombrePoints() > 0) return;
    // Picks the two tables around G: 130 kV lies between 100 and 160, 80 kV between 60 and 100, 40
    // kV between 1 and 60.
    const CSpectreEnergie *haut = &spectre160, *bas = &spectre100;
    double gh = 160, gb = 100;
    if (G < 60) haut = &spectre60, bas = &spectre1, gh = 60, gb = 1;
    else if (G < 100) haut = &spectre100, bas = &spectre60, gh = 100, gb = 60;
    const CDataSet& a = haut->GetTableBrute();
    const CDataSet& b = bas->GetTableBrute();
    std::vector<double> F(static_cast<size_t>(a.Dimension()));
    for (int j = 0; j < a.Dimension(); ++j)
        F[static_cast<size_t>(j)] = InterpolerLinLog(gh, gb, a.GetY(j), b.GetY(j), G, true);
    // No photon above the tube voltage: the integral is taken from the first bin above G, which
    // keeps the table non-increasing and zero from that bin on.
    double reste = 0;
    // At G = 80 the first centre above is 80.5, and its interpolated value is taken off the lower
    // bins. Bin 79.5 thus keeps only the difference between its own value and that of bin 80.5.
    for (int j = 0; j < a.Dimension(); ++j)
        if (a.GetX(j) > G) {
            reste = F[static_cast<size_t>(j)];
            break;
        }
    for (int j = 0; j < a.Dimension(); ++j) {
        const double v = a.GetX(j) > G ? 0.0 : std::max(0.0, F[static_cast<size_t>(j)] - reste);
        // Remplir gives the same bin centres to the four tables, so the energies may be read from
        // any of them.
        s.GetTableBrute().InsererValeurs(spectre100.GetTableBrute().GetX(j), v);
    }
}

double CAnalyseRayonX::Ouverture(double w, double L, double c) {
    double A = std::atan(w / L) * 180.0 / kPi;
    if (std::fabs(c) > 1e-6) A *= std::pow(std::fabs(c), 0.25);
    return A;
}

// Turns the tube table into the integral spectrum of the disc source aimed at one component. The
// counts are scaled by current and distance, then by the ratio of the cone's area to the disc's,
// because the small disc must emit what crosses the whole cone at the component.
bool CAnalyseRayonX::SpectreSource(const CEtapeRayonX& etape, const CDPoint& centre, double taille,
                                   CSpectreEnergie& s) const {
    s.RemiseAZero();
    const CDPoint P(etape.x, etape.y, etape.distance);
    const CDPoint v = centre.Difference(P);
    const double L = v.Norme();
    // Also the guard for the divisions by L here and in DefinirSourcesEtape; the negated form
    // catches NaN.
    if (!(L > 0) || !(taille > 0)) return false;
    const double c = -v.z / L;
    const double A = Ouverture(taille, L, c) * kPi / 180.0;
    // The disc the cone covers at the component, cm², and the disc source's own area, cm².
    const double R = L * std::tan(A / 2) / 10.0;
    // A radius of 0.01 cm is the 0.2 mm diameter that DefinirSourcesEtape gives to the disc
    // source. The two must change together or the counts lose their scale.
    const double aireCone = kPi * R * R, aireDisque = kPi * 0.01 * 0.01;
    CSpectreEnergie tube;
    SpectreTension(etape.tension, tube);
    // Inverse square law relative to one metre, with L in mm: at 500 mm D is 0.25 and the counts
    // are four times higher. The table values are used unchanged at 1000 mm and 1000 µA.
    const double D = (L / 1000.0) * (L / 1000.0);
    const CDataSet& t = tube.GetTableBrute();
    for (int j = 0; j < t.Dimension(); ++j) {
        const double N = t.GetY(j) * (etape.intensite / 1000.0) / D;
        // Energies pass from keV to MeV. Bins without photons, such as those above the tube
        // voltage, are left out.
        if (N > 0) s.GetTableBrute().InsererValeurs(t.GetX(j) / 1000.0, N * aireCone / aireDisque);
    }
    if (s.GetNombrePoints() < 2) return false;
    // An integral table: the derivative per MeV gives back the per-bin counts.
    return s.Verifier();
}

// Builds one calculation per placed component from the common model, in index order. It replaces
// whatever the engine held, and false may leave the list partly filled, so the caller must then
// give the engine up.
bool CAnalyseRayonX::DefinirSourcesEtape(const CEtapeRayonX& etape, CMonteCarlo& moteur,
                                         const CCalculPrevu& modele) const {
    moteur.calculs.clear();
    const CDPoint P(etape.x, etape.y, etape.distance);
    std::vector<const CComposantSensible*> places;
    for (const CComposantSensible& k : composants)
        if (k.Place()) {
            // Lancer reads its results by position, so the stored indices must run 0, 1, 2 in list
            // order. A reordered or badly numbered list is refused here.
            if (k.indice != static_cast<int>(places.size())) return false;
            places.push_back(&k);
        }
    for (const CComposantSensible* k : places) {
        CCalculPrevu c = modele;
        CSpectreEnergie s;
        const CDPoint v = k->centre.Difference(P);
        const double L = v.Norme();
        // Must precede the unit vector below: it fails when source and component coincide, which
        // keeps L from being a zero divisor.
        if (!SpectreSource(etape, k->centre, k->taille, s)) return false;
        const Vecteur u(v.x / L, v.y / L, v.z / L);
        if (!c.source.DefinirSourceDisque(P, 0.2, u, Ouverture(k->taille, L, -u.z), s))
            return false;
        c.volumesSensibles.Vider();
        for (const CComposantSensible* autre : places) {
            // Each calculation gets its own copy of each placed volume, so the scores of different
            // sources do not mix. The results are prepared once the source is defined, because
            // they are initialised from it.
            CVolumeSensible volume = autre->volume;
            if (!volume.InitialiserResultats(c.source)) return false;
            c.volumesSensibles.Ajouter(volume);
        }
        moteur.calculs.push_back(c);
    }
    return true;
}

// --- Components -------------------------------------------------------------------------------

void CComposantSensible::PlacerVolumeSensible(CComposant* composant) {
    // Depth-first search for the first element whose principal child has a sensitive density; once
    // a volume is placed the remaining branches are skipped. The bounding boxes must be up to date
    // before the call.
    if (composant == nullptr || Place()) return;
    if (composant->type != CComposant::Element) {
        for (int i = 0; i < composant->NbEnfants() && !Place(); ++i)
            PlacerVolumeSensible(composant->GetEnfant(i));
        return;
    }
    const int k = composant->indexEnfantPrincipal;
    if (k < 0 || k >= composant->NbEnfants()) return;
    if (!DensiteSensible(composant->GetEnfant(k)->densite)) return;
    // Works on a copy, so that a failed definition leaves the component's volume as it was and the
    // search can go on with the next element.
    CVolumeSensible v = volume;
    v.racine = const_cast<CComposant*>(Racine(composant));
    if (!v.DefinirDepuisComposant(composant, indice)) return;
    if (v.nom.empty()) v.nom = composant->nom.empty() ? std::string("?") : composant->nom;
    volume = v;
    centre = CDPoint((composant->boiteMin.x + composant->boiteMax.x) / 2,
                     (composant->boiteMin.y + composant->boiteMax.y) / 2,
                     (composant->boiteMin.z + composant->boiteMax.z) / 2);
    // The size is the diagonal of the box: sides of 3, 4 and 12 give 13. It is the width that sets
    // the cone's opening.
    taille = composant->boiteMax.Difference(composant->boiteMin).Norme();
}

double CComposantSensible::LireDoseConception() const {
    return noeud != nullptr ? LireDoseDesign(noeud->commentaire) : 0.0;
}

// The design dose is kept inside the node's comment text, where ChercherComposantsAvecDose finds
// it again.
void CComposantSensible::EcrireDoseConception() const {
    if (noeud != nullptr) noeud->commentaire = EcrireDoseDesign(noeud->commentaire, doseConception);
}

// Appends to the list without clearing it, so a second call on the same tree adds the components
// twice. A node that carries a dose does not end the descent; its children are searched too.
void ChercherComposantsAvecDose(CComposant* composant, std::vector<CComposantSensible>& liste) {
    if (composant == nullptr) return;
    CComposantSensible k;
    k.nom = composant->nom;
    k.noeud = composant;
    const double d = k.LireDoseConception();
    if (d > 0) {
        k.doseConception = d;
        k.texteA = k.texteB = "----";
        liste.push_back(k);
    }
    for (int i = 0; i < composant->NbEnfants(); ++i)
        ChercherComposantsAvecDose(composant->GetEnfant(i), liste);
}

// The node c is only compared by address and not read, so the test works even for a pointer whose
// node has been deleted.
bool ComposantDansModele(const CComposant* c, const CComposant* racine) {
    if (c == nullptr || racine == nullptr) return false;
    if (c == racine) return true;
    for (int i = 0; i < racine->NbEnfants(); ++i)
        if (ComposantDansModele(c, racine->GetEnfant(i))) return true;
    return false;
}

// --- The run ----------------------------------------------------------------------------------

// The X-ray exposure run: for every step one planned calculation per sensitive component, run
// by the forward driver on one thread in batches of histories (the stop is taken between
// batches); each component's dose rate is its total dose (primaries and secondaries) per batch.

namespace {

constexpr unsigned kEchecPreparation = 34167, kSansRacine = 34170, kSansParticules = 34175,
                   kSansElements = 34146, kDebut = 34180, kEtape = 34241, kStade = 34242;
constexpr unsigned kComposantsRetires = 89000, kSansVolume = 89001, kArrete = 89002;

std::string Liste(const std::vector<std::string>& noms) {
    std::string t;
    for (const std::string& n : noms) t += "\n  " + n;
    return t;
}

// The driver's events: the calculation's title to the run window, and the stop request
// handed to the driver at each event (after every batch at the latest).
class CanalRayonX : public VCanalEvenementsMC {
public:
    CanalRayonX(VSuiviRayonX& suivi, const std::atomic<bool>& arret, CMonteCarloMT& pilote,
                int64_t numero, int64_t total)
        : suivi_(suivi), arret_(arret), pilote_(pilote), numero_(numero), total_(total) {}
    void Poster(EvenementMC e) override {
        // Runs on the driver's events, so a stop takes effect at the next event and not at once.
        if (arret_ && !pilote_.AbandonDemande()) pilote_.Abandonner();
        if (e.type == EvenementMC::LIGNE1 && !e.texte.empty())
            suivi_.Calcul(e.texte, numero_, total_);
    }

private:
    VSuiviRayonX& suivi_;
    const std::atomic<bool>& arret_;
    CMonteCarloMT& pilote_;
    int64_t numero_, total_;
};

}  // namespace

std::vector<std::string> CAnalyseRayonX::RetirerComposantsAbsents() {
    std::vector<std::string> retires;
    const CComposant* racine = document != nullptr ? document->m_pRacine : nullptr;
    // The index moves on only past a kept component. Removing the second of three brings the third
    // into its place, and that one is then tested at the same index.
    for (size_t i = 0; i < composants.size();) {
        if (ComposantDansModele(composants[i].noeud, racine)) {
            ++i;
            continue;
        }
        retires.push_back(composants[i].nom);
        composants.erase(composants.begin() + static_cast<long>(i));
        for (CEtapeRayonX& e : etapes)
            if (i < e.debitsDose.size())
                e.debitsDose.erase(e.debitsDose.begin() + static_cast<long>(i));
    }
    return retires;
}

namespace {
void OublierIndices(CComposant* c) {
    if (c == nullptr) return;
    c->indexVolumeSensible = -1;
    for (int i = 0; i < c->NbEnfants(); ++i) OublierIndices(c->GetEnfant(i));
}
}  // namespace

bool CAnalyseRayonX::PlacerVolumes(std::vector<std::string>* sansVolume) {
    CComposant* racine = document != nullptr ? document->m_pRacine : nullptr;
    // Must come before the placement loop, which numbers the elements afresh.
    OublierIndices(racine);
    if (racine != nullptr) {
        racine->MettreAJourMatrices();
        CBoitesEnglobantes boites;
        boites.CalculerBoite(CMatrice(), racine);
    }
    bool tous = true;
    int places = 0;
    for (CComposantSensible& c : composants) {
        c.debitDose = 0;
        c.indice = places;
        // Starts from a new volume, so that Place() reflects this placement and
        // PlacerVolumeSensible does not return early on an older one.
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

bool CAnalyseRayonX::PreparerLancement(std::string& message) {
    message.clear();
    // Brings the counter back in line with the list, in case the steps were filled without
    // AjouterEtape.
    nombreEtapes = static_cast<int>(etapes.size());
    const std::vector<std::string> retires = RetirerComposantsAbsents();
    if (!retires.empty()) message = Texte(kComposantsRetires) + Liste(retires);
    if (composants.empty() || etapes.empty()) return false;
    std::vector<std::string> sans;
    // Every component is tried before the refusal, so the message lists all those without a volume
    // at once.
    if (!PlacerVolumes(&sans)) {
        message += (message.empty() ? "" : "\n\n") + Texte(kSansVolume) + Liste(sans);
        return false;
    }
    return true;
}

bool CAnalyseRayonX::Lancer(VSuiviRayonX& suivi, const std::atomic<bool>& arret) {
    arrete_ = false;
    dernierRapport_.clear();
    nombreEtapes = static_cast<int>(etapes.size());
    if (nombreEtapes < 1 || composants.empty()) return false;
    for (CComposantSensible& c : composants) c.debitDose = 0;
    // Shows the specific reason, then the general failure text; 0 means there is no specific
    // reason.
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
    // Lives outside the step loop because each engine keeps its address.
    CBoitesEnglobantes boites;
    if (!boites.CalculerBoite(CMatrice(), racine)) return echec(0);
    const CDPoint a = racine->boiteMin, b = racine->boiteMax;
    if (!(b.Difference(a).Norme() > 0)) return false;

    CCalculPrevu modele;
    modele.nom = "MCD for X Rays simulation";
    modele.type = CCalculPrevu::DOSES_TABLE;
    // A count of zero or less becomes 1, here and in the sharing of histories below.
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
    // The temporary_directory_path error goes into ec, so a failure there throws nothing.
    const std::string temporaire =
        (dossierTemporaire.empty() ? std::filesystem::temp_directory_path(ec).string()
                                   : dossierTemporaire) +
        Format("/vostrel_rx_%d.dat", static_cast<int>(getpid()));

    for (int n = 1; n <= nombreEtapes; ++n) {
        CEtapeRayonX& etape = etapes[static_cast<size_t>(n - 1)];
        // The doses are appended after the run, so the list must be empty beforehand or the new
        // values would land behind the old ones.
        etape.ViderDoses();
        suivi.Statut(Texte(kEtape) + Format(" %d", n));
        auto mc = std::make_unique<CMonteCarlo>();
        mc->liens.document = document;
        mc->liens.racine = racine;
        mc->liens.boites = &boites;
        mc->liens.tableParticules = document->m_pTableParticules.get();
        mc->liens.tableElements = document->m_pTableElements.get();
        mc->liens.listeMateriaux = document->m_pMateriaux.get();
        mc->liens.numeroMateriauMonde = document->m_nMateriauMonde;
        mc->physique.dossierDonnees = dossierDonneesMC;
        mc->transport.nombreMaxPas = 500;
        mc->resultats.fichierResultats = temporaire;
        mc->silencieux = true;
        if (!DefinirSourcesEtape(etape, *mc, modele)) return echec(0);
        const CDPoint P(etape.x, etape.y, etape.distance);
        for (const CComposantSensible& c : composants) suivi.Faisceau(P, c.centre, c.taille);
        // The histories are shared among the spectrum's energy intervals.
        const int groupes = mc->calculs.front().source.spectre.GetNombreGroupes();
        const int64_t H =
            (static_cast<int64_t>(std::max(1, nombreHistoires)) + std::max(1, groupes - 1) - 1) /
            std::max(1, groupes - 1);
        const int64_t lots = std::min<int64_t>(10, H);
        CMonteCarloMT pilote(document);
        pilote.SetMoteurMaitre(mc.release());
        CReglagesRunMC r;
        r.nombreThreads = 1;
        r.nombreLots = lots;
        r.primairesParLot = (H + lots - 1) / lots;
        r.fichierResultats = temporaire;
        // Intervals this long do not come due during a run, so no periodic save or resume point is
        // made.
        r.intervalleSauvegarde = 1e30;
        r.intervalleReprise = 1e30;
        pilote.SetReglages(r);
        // The driver keeps the channel's address, so the object has to live until Executer has
        // returned.
        CanalRayonX canal(suivi, arret, pilote, n, nombreEtapes);
        pilote.SetCanal(&canal);
        const bool ok = pilote.Executer();
        std::filesystem::remove(temporaire, ec);
        if (arret || pilote.AbandonDemande()) {
            arrete_ = true;
            suivi.Message(Texte(kArrete));
            return false;
        }
        if (!ok) {
            suivi.Message(pilote.GetErreur().empty() ? Texte(kEchecPreparation)
                                                     : pilote.GetErreur());
            return false;
        }
        const std::vector<CCalculPrevu>& res = pilote.GetResultats();
        const double f = pilote.GetFacteurEchelle();
        size_t k = 0;
        for (CComposantSensible& c : composants) {
            c.debitDose = c.erreurRelative = 0;
            if (c.Place() && k < res.size() &&
                res[k].volumesSensibles.IndiceValide(static_cast<int>(k))) {
                const CTraitementResultats& t =
                    res[k].volumesSensibles.GetVolume(static_cast<int>(k)).resultats;
                // The scale factor applies to the dose only; the relative error, being a ratio, is
                // taken as it is.
                c.debitDose = t.doseTotaleRun * f;
                c.erreurRelative = t.erreurRelative;
                ++k;
            }
            etape.debitsDose.push_back(c.debitDose);
        }
    }
    // Reached only when all steps have run; the report therefore has a dose list for each of them.
    return EcrireRapport();
}

// --- The report -------------------------------------------------------------------------------

// The X-ray inspection report: a tab-separated UTF-8 text read by a spreadsheet. One row per
// component with its dose rate at every step, the formula of its total deposited dose (krad)
// over the step table written below, its design dose and the out-of-specification mark.

namespace {

constexpr unsigned kRapportNonEcrit = 34232;

std::string NomProduit() {
    std::string produit = "Vostrel";
    ChargerTexte(4, produit);
    return produit;
}

// The model's file name without its extension (a leading point is part of the name).
std::string NomModele(const std::string& chemin) {
    // Both separators are accepted, so paths written on Windows are cut correctly too.
    const size_t barre = chemin.find_last_of("/\\");
    std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
    const size_t point = nom.rfind('.');
    // The last point counts: a.b.ray gives a.b, while .ray stays whole.
    if (point != std::string::npos && point > 0) nom.resize(point);
    return nom;
}

std::string DossierModele(const std::string& chemin) {
    const size_t barre = chemin.find_last_of("/\\");
    return barre == std::string::npos ? std::string() : chemin.substr(0, barre);
}

}  // namespace

// Tries the environment variable, then the desktop's user-dirs.dirs file, then the home folder,
// and finally the current folder. Each candidate but the last must exist.
std::string DossierDocuments() {
    auto existe = [](const std::string& d) { return !d.empty() && DossierExiste(d); };
    const char* home = std::getenv("HOME");
    const std::string maison = home != nullptr ? home : "";
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d != nullptr && existe(d)) return d;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirs =
        (config != nullptr && *config ? std::string(config) : maison + "/.config") +
        "/user-dirs.dirs";
    std::ifstream f(dirs);
    for (std::string ligne; std::getline(f, ligne);) {
        const std::string cle = "XDG_DOCUMENTS_DIR=";
        if (ligne.compare(0, cle.size(), cle) != 0) continue;
        std::string v = ligne.substr(cle.size());
        // The file writes its values in quotes and often relative to $HOME, which no shell expands
        // here, so both are handled by hand.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.compare(0, 5, "$HOME") == 0) v = maison + v.substr(5);
        if (existe(v)) return v;
    }
    if (existe(maison)) return maison;
    return ".";
}

// Spreadsheet column letters from a zero-based number: 0 is A, 25 is Z, 26 is AA and 27 is AB.
// There is no zero digit in this numbering, hence the n - 1 at each turn.
std::string CAnalyseRayonX::NomColonne(int colonne) {
    std::string nom;
    for (int n = colonne + 1; n > 0; n = (n - 1) / 26)
        nom.insert(nom.begin(), static_cast<char>('A' + (n - 1) % 26));
    return nom;
}

// Longest analysis time, in seconds, that the design doses allow when steps are shares of the
// total. Rates of 2 and 4 rad/s at 50% each average 3 rad/s, or 0.003 krad/s; a design dose of 30
// krad gives 10000 s, returned as 9999. Steps in seconds, or no dose at all, return 1e10.
double CAnalyseRayonX::DureeConseillee() const {
    double m = 1e10;
    const bool pourcent = !etapes.empty() && etapes.front().pourcent;
    if (!pourcent) return m;
    for (size_t i = 0; i < composants.size(); ++i) {
        double S = 0;
        for (const CEtapeRayonX& e : etapes)
            if (i < e.debitsDose.size()) S += e.debitsDose[i] * e.duree / 100;
        S /= 1000;
        // A component that receives nothing sets no limit, and skipping it avoids a division by
        // zero.
        if (!(S > 0)) continue;
        const double t = composants[i].doseConception / S;
        if (m > t) m = t - 1;
    }
    return m;
}

std::string CAnalyseRayonX::CheminRapport(const std::tm& date) const {
    char horodatage[64];
    std::strftime(horodatage, sizeof horodatage, "%d-%m-%Y_%Hh%Mmn%Ss", &date);
    // The report goes beside the model; a model path without a folder sends it to the documents
    // folder.
    std::string dossier = DossierModele(cheminModele);
    if (dossier.empty()) dossier = DossierDocuments();
    const std::string nom = NomModele(cheminModele);
    return dossier + "/Rx_" + (nom.empty() ? std::string() : NomFichierSur(nom)) + "_" +
           horodatage + ".xls";
}

// The formulas name cells by fixed position, so adding or removing a line in this text means
// changing the row numbers below. They suppose three rows ahead of this text, which puts the
// duration in B6.
std::string CAnalyseRayonX::TexteRapport() const {
    const size_t n = composants.size(), J = etapes.size();
    const bool pourcent = J > 0 && etapes.front().pourcent;
    std::string r = "\n";
    r += Format("%s Model : %s.ray\n", NomProduit().c_str(), NomModele(cheminModele).c_str());
    if (pourcent) {
        r += Format("advised durection for the analysis (in s) :\t%f\n", DureeConseillee());
    } else {
        double total = 0;
        for (const CEtapeRayonX& e : etapes) total += e.duree;
        r += Format("Total duration of the analysis (in s) :\t%f\n", total);
    }
    r += "\n";
    for (size_t k = 0; k < J; ++k) r += Format("\tDose %d", static_cast<int>(k + 1));
    r += "\tTotal deposited dose\tDesign dose\n";
    for (size_t k = 0; k < J; ++k) r += "\t(in rad/s)";
    r += "\t(in krad)\t(in krad)\n";
    for (size_t i = 0; i < n; ++i) {
        const CComposantSensible& c = composants[i];
        // The first component stands on row 10, after the title, duration and column heading rows.
        const int ligne = static_cast<int>(10 + i);
        std::string l = CelluleTableur(c.nom);
        double total = 0;
        for (const CEtapeRayonX& e : etapes) {
            const double d = i < e.debitsDose.size() ? e.debitsDose[i] : 0.0;
            l += Format("\t%.2e", d);
            // Same sum as the cell formula, in krad. It serves only the mark at the end of the
            // row, since the spreadsheet computes the displayed total.
            total += d * e.duree / 1000;
        }
        l += "\t=( ";
        for (size_t k = 0; k < J; ++k) {
            const std::string col = NomColonne(static_cast<int>(1 + k));
            // Column F of the step table holds the durations, and its first row is 16 + n. With
            // two components and two steps in seconds, the first row's formula adds B10 * F18 and
            // C10 * F19, then divides by 1000.
            const int f = static_cast<int>(16 + n + k);
            const bool dernier = k + 1 == J;
            if (pourcent)
                l += Format(dernier ? "%s%d * F%d * B6 ) / 1000\t" : "%s%d * F%d * B6 + ",
                            col.c_str(), ligne, f);
            else
                l += Format(dernier ? "%s%d * F%d ) / 1000\t" : "%s%d * F%d +", col.c_str(), ligne,
                            f);
        }
        l += Format("%f", c.doseConception);
        // The mark is limited to steps in seconds: in percent the total would need the overall
        // duration, which the user may edit in B6.
        l += !pourcent && total > c.doseConception ? "\t(!) Out of Spec\n" : "\n";
        r += l;
    }
    r += "\n\nParameters defining the analysis scenario:\n\n";
    r += "\tVoltage\tIntensity\tPosition\tDistance\tDuration\n";
    r += std::string("\t(in kV)\t(in µA)\t(in mm)\t(in mm)\t") +
         (pourcent ? "(in %)\n" : "(in s)\n");
    for (size_t k = 0; k < J; ++k) {
        const CEtapeRayonX& e = etapes[k];
        r += Format("Step %d\t%.1f\t%.1f\t x=%.1f, y=%.1f\t%.1f\t", static_cast<int>(k + 1),
                    e.tension, e.intensite, e.x, e.y, e.distance);
        // The percent sign makes the spreadsheet read 50.0% as 0.5, which is what the formula
        // multiplies by B6.
        r += e.pourcent ? Format("%.1f%%\n", e.duree) : Format("%.1f\n", e.duree);
    }
    return r;
}

// Without a date the current local time is used, both for the file name and for the heading. The
// path is handed back through chemin even when writing then fails.
bool CAnalyseRayonX::EcrireRapport(std::string* chemin, const std::tm* date) {
    if (nombreEtapes < 1 || etapes.empty() || composants.empty()) return false;
    std::tm quand{};
    if (date != nullptr) {
        quand = *date;
    } else {
        const std::time_t t = std::time(nullptr);
        localtime_r(&t, &quand);
    }
    const std::string nom = CheminRapport(quand);
    if (chemin != nullptr) *chemin = nom;
    CFichAsc f(nom);
    if (!f.OuvrirEcriture(false)) {
        BoiteMessage(Texte(kRapportNonEcrit) + " " + nom, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    f.EnTete("Simulation of the PCB Rx analysis", quand);
    const std::string corps = TexteRapport();
    // UTF-8 throughout, as the program's other files.
    const bool ecrit = std::fwrite(corps.data(), 1, corps.size(), f.fichier) == corps.size();
    // A short write abandons the file, and the test below then skips Fermer. Closing is checked as
    // well, because buffered data may fail only at that point.
    if (!ecrit) f.Abandonner();
    if (!ecrit || !f.Fermer()) {
        BoiteMessage(Texte(kRapportNonEcrit) + " " + nom, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    // Recorded only after a successful close, so it does not name a report that failed.
    dernierRapport_ = nom;
    return true;
}
