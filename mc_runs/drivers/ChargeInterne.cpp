/*
 * Turns the pair list and the particles recorded entering the detector volumes into a charging
 * report. The list keeps its cells as text, and Numero turns a cell back into a detector number
 * wherever one is needed. DetecteursDuRun picks the detectors to simulate before the run; after
 * it, LignesRapportCharging matches pairs to finished volumes by position and has CalculerCharging
 * work out each net current. The text builders then format those rows, and EcrireRapportCharging
 * writes the report and its summary. Detector names and positions must be in the same order, since
 * one 1-based number indexes both.
 */
#include "mc_runs/drivers/ChargeInterne.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

#include "foundation/CFichAsc.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "platform/Texte.h"

namespace {

// A zero, infinite or NaN length is refused and u is left untouched, so no caller divides by it.
bool Direction(const Vecteur& v, Vecteur& u) {
    const double n = v.Norme();
    if (!std::isfinite(n) || n <= 0.0) return false;
    u = v / n;
    return true;
}

// Weight sums of the entries going along d (plus) and against it (moins).
void SommesSens(const std::vector<CEntreeVolume>& entrees, const Vecteur& d, double& plus,
                double& moins) {
    plus = moins = 0.0;
    for (const CEntreeVolume& e : entrees) {
        Vecteur u;
        if (!Direction(e.direction, u)) continue;
        // Only the sign of the projection matters: an oblique entry counts with its full weight,
        // not its cosine.
        const double p = u.x * d.x + u.y * d.y + u.z * d.z;
        if (p > 0.0) plus += e.poids;
        else if (p < 0.0) moins += e.poids;
    }
}

std::string Barre() { return "#" + std::string(81, '=') + "\n"; }

}  // namespace

void ListePairesCharging::SetDetecteurs(const std::vector<std::string>& noms) {
    noms_ = noms;
    // The new names must already be stored, because Numero compares with them. A cell survives
    // only if number and name both still match: "2 - A" is reset when A moves to number 1.
    for (Ligne& l : lignes_)
        for (std::string* c : {&l.cellule1, &l.cellule2})
            if (Numero(*c) == 0) *c = kCelluleVide;
    Completer();
}

std::string ListePairesCharging::Choix(int k) const {
    if (k < 1 || k > static_cast<int>(noms_.size())) return kCelluleVide;
    return Format("%d - %s", k, noms_[static_cast<size_t>(k - 1)].c_str());
}

std::vector<std::string> ListePairesCharging::Choix() const {
    std::vector<std::string> c;
    for (int k = 1; k <= static_cast<int>(noms_.size()); ++k) c.push_back(Choix(k));
    return c;
}

bool ListePairesCharging::EstPlaceholder(size_t ligne) const {
    return ligne < lignes_.size() && lignes_[ligne].cellule1 == kCelluleVide &&
           lignes_[ligne].cellule2 == kCelluleVide;
}

// atoi reads the leading integer and gives 0 for "...". Rebuilding the whole choice and comparing
// it rejects outdated names and trailing text.
int ListePairesCharging::Numero(const std::string& cellule) const {
    const int k = std::atoi(cellule.c_str());
    return (k >= 1 && k <= static_cast<int>(noms_.size()) && Choix(k) == cellule) ? k : 0;
}

bool ListePairesCharging::Editer(size_t ligne, int colonne, const std::string& texte) {
    if (ligne >= lignes_.size() || (colonne != 1 && colonne != 2) || texte == kCelluleVide)
        return false;
    const int k = Numero(texte);
    if (k == 0) return false;
    const int n = static_cast<int>(noms_.size());
    Ligne& l = lignes_[ligne];
    std::string& cette = colonne == 1 ? l.cellule1 : l.cellule2;
    std::string& autre = colonne == 1 ? l.cellule2 : l.cellule1;
    if (autre == kCelluleVide && n > 1) {
        // With 3 detectors, choosing 3 in column 1 puts 2 in the other cell, and choosing 1 in
        // column 2 also puts 2 there. The n > 1 test above guarantees that this neighbour exists.
        int voisin = colonne == 1 ? (k == n ? k - 1 : k + 1) : (k == 1 ? k + 1 : k - 1);
        autre = Choix(voisin);
    } else if (autre == kCelluleVide) {
        autre = Choix(1);
    }
    cette = texte;
    // Must come last: adding a row can reallocate lignes_ and leave l, cette and autre dangling.
    Completer();
    return true;
}

bool ListePairesCharging::Supprimer(size_t ligne) {
    // The last row is refused because it is the one kept for new input.
    if (ligne >= lignes_.size() || ligne + 1 == lignes_.size()) return false;
    lignes_.erase(lignes_.begin() + static_cast<std::ptrdiff_t>(ligne));
    Completer();
    return true;
}

void ListePairesCharging::SupprimerTout() { lignes_.assign(1, Ligne{}); }

void ListePairesCharging::AjouterTout() {
    lignes_.clear();
    // Five detectors give (1, 2) and (3, 4). With none or one the loop adds nothing and Completer
    // supplies the empty row.
    for (int k = 1; k + 1 <= static_cast<int>(noms_.size()); k += 2)
        lignes_.push_back(Ligne{Choix(k), Choix(k + 1)});
    Completer();
}

void ListePairesCharging::Completer() {
    if (lignes_.empty() ||
        (lignes_.back().cellule1 != kCelluleVide && lignes_.back().cellule2 != kCelluleVide))
        lignes_.push_back(Ligne{});
}

int64_t NombreLotsCharging(int64_t N) {
    if (N < 1) return 0;
    // The outer min matters for N = 1, where the floor of 2 would exceed the histories available.
    const double b =
        std::min(static_cast<double>(N), std::max(0.005 * static_cast<double>(N), 2.0));
    // N = 1000 gives 5 at once; N = 1001 starts at 5 and rises to 7, since 1001 = 7 x 143. The
    // search ends at N at the latest, as N divides itself.
    int64_t B = std::max<int64_t>(1, static_cast<int64_t>(b));
    while (N % B != 0) ++B;
    return B;
}

ResultatCharging CalculerCharging(const CDPoint& c1, const CDPoint& c2,
                                  const std::vector<CEntreeVolume>& entrees1,
                                  const std::vector<CEntreeVolume>& entrees2, double erreur1,
                                  double erreur2, double chargeElementaire) {
    ResultatCharging r;
    // Set before the position test, so it is filled even when no charge is computed. Errors of 3
    // and 8 give 97.
    r.convergence = 100.0 - std::min(erreur1, erreur2);
    Vecteur d;
    if (c1 == c2 || !Direction(Vecteur(c2.x - c1.x, c2.y - c1.y, c2.z - c1.z), d)) {
        r.memePosition = true;
        return r;
    }
    r.direction = d;
    SommesSens(entrees1, d, r.aPlus, r.aMoins);
    // The axis is reversed here, so bPlus holds what travels from c2 towards c1.
    SommesSens(entrees2, d * -1.0, r.bPlus, r.bMoins);
    // Both brackets are net flows along d. With A+ = 5, A- = 2, B+ = 4 and B- = 1 they are 3 and
    // -3, so the difference is 6. The factor 1e12 converts amperes to picoamperes.
    r.charge = std::fabs((r.aPlus - r.aMoins) - (r.bMoins - r.bPlus)) * chargeElementaire * 1e12;
    return r;
}

std::vector<int> DetecteursDuRun(const ListePairesCharging& liste,
                                 const std::vector<CDPoint>& positions) {
    std::vector<int> choisis;
    for (const ListePairesCharging::Ligne& l : liste.Lignes())
        for (const std::string* c : {&l.cellule1, &l.cellule2}) {
            const int k = liste.Numero(*c);
            // An unresolved cell ends the whole scan, not just its row: rows (1, 2), (3, ...), (4,
            // 5) give 1, 2, 3.
            if (k == 0 || k > static_cast<int>(positions.size())) return choisis;
            const CDPoint& p = positions[static_cast<size_t>(k - 1)];
            // Skipping a detector at a taken position loses no pair, because the report looks
            // volumes up by position and finds the shared one.
            const bool pris = std::any_of(choisis.begin(), choisis.end(), [&](int j) {
                return positions[static_cast<size_t>(j - 1)] == p;
            });
            if (!pris) choisis.push_back(k);
        }
    return choisis;
}

std::vector<LigneRapportCharging> LignesRapportCharging(const ListePairesCharging& liste,
                                                        const std::vector<CDPoint>& positions,
                                                        const std::vector<VolumeCharging>& volumes,
                                                        double chargeElementaire) {
    const auto volume = [&](int k) -> const VolumeCharging* {
        if (k < 1 || k > static_cast<int>(positions.size())) return nullptr;
        const VolumeCharging* v = nullptr;
        for (const VolumeCharging& w : volumes)
            if (w.centre == positions[static_cast<size_t>(k - 1)]) v = &w;
        return v;
    };
    // Stands in for a volume without recorded entries, whose sums are then zero; being static, it
    // can be bound by reference without a copy.
    static const std::vector<CEntreeVolume> aucune;
    std::vector<LigneRapportCharging> lignes;
    int numero = 0;
    for (const ListePairesCharging::Ligne& l : liste.Lignes()) {
        // Counted before any row is skipped, so the printed number stays that of the row in the
        // list.
        ++numero;
        const int k1 = liste.Numero(l.cellule1), k2 = liste.Numero(l.cellule2);
        const VolumeCharging* v1 = volume(k1);
        const VolumeCharging* v2 = volume(k2);
        if (v1 == nullptr || v2 == nullptr) continue;
        LigneRapportCharging r{numero, v1->nom, v2->nom, k1, k2, std::nullopt};
        r.resultat = CalculerCharging(v1->centre, v2->centre, v1->entrees ? *v1->entrees : aucune,
                                      v2->entrees ? *v2->entrees : aucune, v1->erreur, v2->erreur,
                                      chargeElementaire);
        lignes.push_back(std::move(r));
    }
    return lignes;
}

std::string NomImprimable(const std::string& nom) {
    std::string s = nom;
    // The cast keeps UTF-8 bytes from 0x80 up out of the test; as signed chars they would be
    // negative and be blanked.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return s;
}

std::string TexteRapportCharging(const std::string& application, const std::tm& date,
                                 const std::vector<LigneRapportCharging>& lignes) {
    std::ostringstream jour;
    // The classic locale keeps the month name in English whatever the global locale is.
    jour.imbue(std::locale::classic());
    jour << std::put_time(&date, "%Y %B %d");
    std::string t = Barre() +
                    Format("# %s - INTERNAL CHARGING \t", NomImprimable(application).c_str()) +
                    jour.str() + "\n" + Barre() + "\n";
    for (const LigneRapportCharging& l : lignes) {
        if (!l.resultat) continue;
        const ResultatCharging& r = *l.resultat;
        t += Format("#%d : %s - %s ( %d - %d )\n", l.numero, NomImprimable(l.nom1).c_str(),
                    NomImprimable(l.nom2).c_str(), l.k1, l.k2);
        if (r.memePosition) {
            t += "\tsame position\n\n";
            continue;
        }
        t += Format("\tDirection : x = %.3f, y = %.3f, z = %.3f\n", r.direction.x, r.direction.y,
                    r.direction.z);
        t += Format("\tCharging : %.3e pA/cm²\n", r.charge);
        t += Format("\tConvergence : %.1f %%\n\n", r.convergence);
    }
    return t;
}

std::string TexteResumeCharging(const std::vector<LigneRapportCharging>& lignes) {
    std::string t;
    for (const LigneRapportCharging& l : lignes) {
        if (!l.resultat) continue;
        if (l.resultat->memePosition) t += Format("#%d : same position\n", l.numero);
        else
            t += Format("#%d : %.3e pA/cm² ( %.1f %% )\n", l.numero, l.resultat->charge,
                        l.resultat->convergence);
    }
    return t;
}

std::string CheminResumeCharging(const std::string& rapport) { return rapport + ".out"; }
std::string CheminResultatsCharging(const std::string& rapport) { return rapport + ".rmc"; }

bool EcrireRapportCharging(const std::string& rapport, const std::string& application,
                           const std::tm& date, const std::vector<LigneRapportCharging>& lignes,
                           bool message) {
    const auto ecrire = [message](const std::string& chemin, const std::string& texte) {
        CFichAsc f(chemin);
        if (!f.OuvrirEcriture(message, CFichAsc::Encodage::Utf8)) return false;
        if (!f.EcrireTexte(texte)) {
            // A failed write is abandoned rather than closed, so partial text does not replace the
            // existing file.
            f.Abandonner();
            return false;
        }
        return f.Fermer();
    };
    // Two separate results, not one && expression, so the summary is still attempted when the
    // report fails.
    const bool a = ecrire(rapport, TexteRapportCharging(application, date, lignes));
    const bool b = ecrire(CheminResumeCharging(rapport), TexteResumeCharging(lignes));
    return a && b;
}
