#include "mc_physics/models/CDesexcitation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "foundation/CConfig.h"
#include "mc_physics/tables/CacheLectures.h"
#include "platform/Texte.h"
#include "mc_base/GenerateursThreads.h"
#include "physics_data/CCouchesAtomiques.h"
#include "physics_data/CTableParticules.h"

namespace {

const int Z_MIN_CASCADE = 6;
const int Z_MAX_CASCADE = 99;
const int Z_MAX_DONNEES = 100;
const double TOLERANCE_SOMME = 1e-6;

// Whitespace-separated fields of a line.
std::vector<std::string> Champs(const std::string& ligne) {
    std::vector<std::string> champs;
    auto blanc = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    for (size_t i = 0; i < ligne.size();) {
        while (i < ligne.size() && blanc(ligne[i])) ++i;
        const size_t debut = i;
        while (i < ligne.size() && !blanc(ligne[i])) ++i;
        if (i > debut) champs.emplace_back(ligne, debut, i - debut);
    }
    return champs;
}

bool Entier(const std::string& texte, int& v) {
    char* fin = nullptr;
    const long l = std::strtol(texte.c_str(), &fin, 10);
    if (fin == texte.c_str() || *fin != '\0' || l < -1000000 || l > 1000000) return false;
    v = static_cast<int>(l);
    return true;
}

// A field holds no blank: the whole-text reading of the platform is the field's.
bool Reel(const std::string& texte, double& v) { return LireDouble(texte, v); }

std::string CheminLiaisons(const std::string& racine) { return racine + "Fluor/binding.dat"; }
std::string CheminFluorescence(const std::string& racine, int Z) {
    return racine + "Fluor/fl-tr-pr-" + std::to_string(Z) + ".dat";
}
std::string CheminAuger(const std::string& racine, int Z) {
    return racine + "Auger/au-tr-pr-" + std::to_string(Z) + ".dat";
}

}  // namespace

CDesexcitation::CDesexcitation() { Vider(); }

void CDesexcitation::Vider() {
    elements.clear();
    augers.clear();
    sousCouches.clear();
    racine.clear();
    charge = false;
    tableParticules = nullptr;
}

bool CDesexcitation::Charger() { return Charger(CConfig().dossierInstallation + "Bdd_nuc/"); }

bool CDesexcitation::Charger(const std::string& dossier) {
    racine = dossier;
    if (!charge) charge = LireDonnees();
    return charge;
}

bool CDesexcitation::Refuser(const std::string& fichier, int ligne, const std::string& raison) {
    erreur = fichier + (ligne > 0 ? ":" + std::to_string(ligne) : std::string()) + ": " + raison;
    return false;
}

bool CDesexcitation::LireLiaisons(std::map<int, CEnregistrementElement>& lus,
                                  std::map<int, CEnregistrementAuger>& augersLus) {
    const std::string fichier = CheminLiaisons(racine);
    std::ifstream flux(fichier);
    if (!flux) return Refuser(fichier, 0, "cannot be opened");
    std::string ligne;
    int numero = 0;
    CEnregistrementElement courant;
    courant.Z = 1;
    while (std::getline(flux, ligne)) {
        ++numero;
        const auto champs = Champs(ligne);
        if (champs.empty()) continue;
        int couche = 0;
        if (!Entier(champs[0], couche))
            return Refuser(fichier, numero, "subshell number is not an integer");
        if (couche < 0) {
            lus[courant.Z] = courant;
            if (courant.Z >= Z_MIN_CASCADE) augersLus[courant.Z].Z = courant.Z;
            const int suivant = courant.Z + 1;
            courant = CEnregistrementElement();
            courant.Z = suivant;
            continue;
        }
        double liaison = 0;
        if (champs.size() < 2) return Refuser(fichier, numero, "binding energy missing");
        if (!Reel(champs[1], liaison))
            return Refuser(fichier, numero, "binding energy is not a number");
        if (liaison < 0) return Refuser(fichier, numero, "negative binding energy");
        if (couche == 0) return Refuser(fichier, numero, "unknown subshell 0");
        courant.sousCouches.emplace(couche, liaison);  // the first line of a subshell counts
    }
    if (!courant.sousCouches.empty())
        return Refuser(fichier, numero, "last element without its end line");
    for (auto it = lus.begin(); it != lus.end();)
        it = it->first > Z_MAX_DONNEES ? lus.erase(it) : std::next(it);
    for (auto it = augersLus.begin(); it != augersLus.end();)
        it = it->first > Z_MAX_DONNEES ? augersLus.erase(it) : std::next(it);
    if (lus.empty()) return Refuser(fichier, 0, "no element");
    return true;
}

bool CDesexcitation::LireFluorescence(int Z, CEnregistrementElement& e) {
    const std::string fichier = CheminFluorescence(racine, Z);
    std::ifstream flux(fichier);
    if (!flux) return Refuser(fichier, 0, "cannot be opened");
    std::string ligne;
    int numero = 0, vacance = -1, debut = 0;
    std::vector<CTransitionRadiative> bloc;
    double somme = 0;
    while (std::getline(flux, ligne)) {
        ++numero;
        const auto champs = Champs(ligne);
        if (champs.empty()) continue;
        int premier = 0;
        if (!Entier(champs[0], premier))
            return Refuser(fichier, numero, "subshell number is not an integer");
        if (vacance < 0) {
            if (premier < -1) continue;
            if (!e.sousCouches.count(premier))
                return Refuser(fichier, numero, "unknown vacancy subshell");
            vacance = premier;
            debut = numero;
            bloc.clear();
            somme = 0;
            continue;
        }
        if (premier == -1) {
            e.radiatif.emplace(vacance, bloc);  // the first block of a vacancy counts
            vacance = -1;
            continue;
        }
        if (premier < -1) continue;
        CTransitionRadiative t{premier, 0, 0};
        if (champs.size() < 3) return Refuser(fichier, numero, "missing field");
        if (!Reel(champs[1], t.probabilite) || !Reel(champs[2], t.energie))
            return Refuser(fichier, numero, "non-numeric field");
        if (!e.sousCouches.count(t.origine))
            return Refuser(fichier, numero, "unknown origin subshell");
        if (t.origine == vacance) return Refuser(fichier, numero, "transition to its own vacancy");
        if (t.probabilite < 0 || t.probabilite > 1)
            return Refuser(fichier, numero, "probability outside 0..1");
        if (t.energie < 0) return Refuser(fichier, numero, "negative energy");
        somme += t.probabilite;
        if (somme > 1 + TOLERANCE_SOMME)
            return Refuser(fichier, numero, "radiative probabilities add up above 1");
        bloc.push_back(t);
    }
    if (vacance >= 0) return Refuser(fichier, debut, "block without its end line -1");
    return true;
}

bool CDesexcitation::LireAuger(int Z, const CEnregistrementElement& e, CEnregistrementAuger& a) {
    const std::string fichier = CheminAuger(racine, Z);
    std::ifstream flux(fichier);
    if (!flux) return Refuser(fichier, 0, "cannot be opened");
    std::string ligne;
    int numero = 0, vacance = -1, debut = 0;
    std::vector<CTransitionAuger> bloc;
    while (std::getline(flux, ligne)) {
        ++numero;
        const auto champs = Champs(ligne);
        if (champs.empty()) continue;
        int premier = 0;
        if (!Entier(champs[0], premier))
            return Refuser(fichier, numero, "subshell number is not an integer");
        if (vacance < 0) {
            if (premier < -1) continue;
            if (!e.sousCouches.count(premier))
                return Refuser(fichier, numero, "unknown vacancy subshell");
            vacance = premier;
            debut = numero;
            bloc.clear();
            continue;
        }
        if (premier == -1) {
            a.auger.emplace(vacance, bloc);
            vacance = -1;
            continue;
        }
        if (premier < -1) continue;
        CTransitionAuger t{premier, 0, 0, 0};
        if (champs.size() < 4) return Refuser(fichier, numero, "missing field");
        if (!Entier(champs[1], t.auger))
            return Refuser(fichier, numero, "Auger subshell is not an integer");
        if (!Reel(champs[2], t.probabilite) || !Reel(champs[3], t.energie))
            return Refuser(fichier, numero, "non-numeric field");
        if (!e.sousCouches.count(t.transition) || !e.sousCouches.count(t.auger))
            return Refuser(fichier, numero, "unknown subshell");
        if (t.auger == vacance) return Refuser(fichier, numero, "transition to its own vacancy");
        if (t.probabilite < 0 || t.probabilite > 1)
            return Refuser(fichier, numero, "probability outside 0..1");
        if (t.energie < 0) return Refuser(fichier, numero, "negative energy");
        bloc.push_back(t);
    }
    if (vacance >= 0) return Refuser(fichier, debut, "block without its end line -1");
    return true;
}

bool CDesexcitation::VerifierChaines(const CEnregistrementElement& e,
                                     const CEnregistrementAuger* a) {
    // Vacancy graph: s -> origin of each radiative line, s -> Auger subshell of each Auger line.
    std::map<int, std::set<int>> suivants;
    for (const auto& [s, liste] : e.radiatif)
        for (const auto& t : liste) suivants[s].insert(t.origine);
    if (a)
        for (const auto& [s, liste] : a->auger)
            for (const auto& t : liste) suivants[s].insert(t.auger);
    std::map<int, int> etat;  // 1 being visited, 2 done
    std::function<bool(int)> sansCycle = [&](int s) {
        etat[s] = 1;
        for (int t : suivants[s]) {
            if (etat[t] == 1) return false;
            if (etat[t] == 0 && !sansCycle(t)) return false;
        }
        etat[s] = 2;
        return true;
    };
    for (const auto& [s, _] : suivants)
        if (etat[s] == 0 && !sansCycle(s))
            return Refuser(
                CheminFluorescence(racine, e.Z), 0,
                "transitions of subshell " + std::to_string(s) + " form a cycle of vacancies");
    return true;
}

bool CDesexcitation::LireDonnees() {
    erreur.clear();
    // Every photon model of every thread loads the same folder: it is parsed once.
    static CCacheLectures<DonneesRelaxation> cache;
    DonneesRelaxation d;
    const bool lu = cache.Obtenir(
        racine, d, [this](DonneesRelaxation& lus, std::vector<std::string>& fichiers) {
            return LireFichiers(lus, fichiers);
        });
    if (!lu) return false;
    elements = std::move(d.elements);
    augers = std::move(d.augers);
    sousCouches = {1, 3, 5, 6, 8, 10, 11, 13, 14};
    return true;
}

bool CDesexcitation::LireFichiers(DonneesRelaxation& d, std::vector<std::string>& fichiers) {
    std::map<int, CEnregistrementElement>& lus = d.elements;
    std::map<int, CEnregistrementAuger>& augersLus = d.augers;
    fichiers.push_back(CheminLiaisons(racine));
    if (!LireLiaisons(lus, augersLus)) return false;
    for (auto& [Z, e] : lus) {
        fichiers.push_back(CheminFluorescence(racine, Z));
        if (!LireFluorescence(Z, e)) return false;
    }
    for (auto& [Z, a] : augersLus) {
        fichiers.push_back(CheminAuger(racine, Z));
        if (!LireAuger(Z, lus[Z], a)) return false;
    }
    for (const auto& [Z, e] : lus) {
        const auto it = augersLus.find(Z);
        if (!VerifierChaines(e, it == augersLus.end() ? nullptr : &it->second)) return false;
    }
    return true;
}

bool CDesexcitation::Desexciter(CMobile& mobile, int Z, int indice, CPileSecondaires& pile) {
    if (indice < 0 || sousCouches.empty()) return false;
    int s = sousCouches[std::min<std::size_t>(static_cast<std::size_t>(indice),
                                              sousCouches.size() - 1)];
    if (Z < Z_MIN_CASCADE || Z > Z_MAX_CASCADE) return false;
    const auto it = elements.find(Z);
    const std::size_t pasMax = it == elements.end() ? 0 : it->second.sousCouches.size();
    for (std::size_t pas = 0; pas < pasMax; ++pas) {
        const int t = ChoisirTransitionRadiative(Z, s);
        bool ok = false;
        if ((t > 0 && !fluorescence) || (t == -1 && !auger)) return true;
        if (t > 0) {
            ok = EmettreFluorescence(mobile, Z, s, t, pile);
            if (ok) s = t;
        } else if (t == -1) {
            int nouvelle = 0;
            ok = EmettreAuger(mobile, Z, s, nouvelle, pile);
            if (ok) s = nouvelle;
        } else {
            return false;
        }
        if (!ok) return true;
    }
    return true;
}

std::vector<int> CDesexcitation::IndicesRelaxation(int Z, const CCouchesAtomiques& couches) const {
    std::vector<int> indices;
    const auto it = elements.find(Z);
    if (Z < Z_MIN_CASCADE || Z > Z_MAX_CASCADE || it == elements.end() || sousCouches.empty())
        return indices;
    const int n = couches.GetNbSousCouches(Z);
    indices.assign(static_cast<std::size_t>(std::max(n, 0)), -1);
    std::vector<double> ecarts(indices.size(), 0.0);
    for (std::size_t r = 0; r < sousCouches.size(); ++r) {
        const auto l = it->second.sousCouches.find(sousCouches[r]);
        if (l == it->second.sousCouches.end() || !(l->second > 0)) continue;
        int meilleur = -1;
        double ecartMin = std::log(2.0);
        for (int i = 0; i < n; ++i) {
            const double b = couches.GetEnergieLiaison(Z, i);
            if (!(b > 0)) continue;
            const double e = std::fabs(std::log(l->second / b));
            if (e < ecartMin) {
                ecartMin = e;
                meilleur = i;
            }
        }
        if (meilleur < 0) continue;
        const auto m = static_cast<std::size_t>(meilleur);
        if (indices[m] < 0 || ecartMin < ecarts[m]) {
            indices[m] = static_cast<int>(r);
            ecarts[m] = ecartMin;
        }
    }
    return indices;
}

bool CDesexcitation::PreparerModele(CTableParticules* table, bool fluorescenceActive,
                                    bool augerActive, const std::string& dossier,
                                    const CCouchesAtomiques& couches,
                                    std::vector<std::vector<int>>& indices) {
    tableParticules = table;
    fluorescence = fluorescenceActive;
    auger = augerActive;
    indices.assign(Z_MAX_DONNEES + 1, {});
    if (!Charger(dossier)) return false;
    for (int Z = 1; Z <= Z_MAX_DONNEES; ++Z) indices[Z] = IndicesRelaxation(Z, couches);
    return true;
}

double CDesexcitation::RelaxerVacance(const CMobile& mobile, int Z, int sousCouche,
                                      const std::vector<int>& indices, double disponible,
                                      CPileSecondaires& pile) {
    if (sousCouche < 0 || static_cast<std::size_t>(sousCouche) >= indices.size() ||
        indices[sousCouche] < 0)
        return std::max(disponible, 0.0);
    CMobile atome = mobile;
    atome.energieDeposee = 0.0;
    const std::size_t avant = pile.size();
    Desexciter(atome, Z, indices[sousCouche], pile);
    double emis = 0.0;
    for (std::size_t i = avant; i < pile.size(); ++i) emis += pile[i].energieCinetique;
    const double doux = mobile.poids > 0 ? atome.energieDeposee / mobile.poids : 0.0;
    return doux + std::max(disponible - emis - doux, 0.0);
}

int CDesexcitation::ChoisirTransitionRadiative(int Z, int vacance) const {
    const auto it = elements.find(Z);
    if (it == elements.end()) return -1;
    const auto l = it->second.radiatif.find(vacance);
    if (l == it->second.radiatif.end()) return -1;
    const double u = TirageUniforme();
    double cumul = 0;
    for (const auto& t : l->second) {
        cumul += t.probabilite;
        if (cumul >= u) return t.origine;
    }
    return -1;
}

void CDesexcitation::Emettre(CMobile& mobile, const CParticule* type, int code, double energie,
                             CPileSecondaires& pile) {
    if (energie > 1e-3) {
        CMobile p;
        p.particule = const_cast<CParticule*>(type);
        p.codeOrigine = code;
        p.processus = code;
        p.position = mobile.position;
        p.composant = mobile.composant;
        p.materiau = mobile.materiau;
        p.indiceMateriau = mobile.indiceMateriau;
        p.dansVolumeSensible = mobile.dansVolumeSensible;
        p.adjoint = mobile.adjoint;
        p.energieCinetique = energie;
        p.energieInitiale = energie;
        p.generation = mobile.generation + 1;
        p.poids = mobile.poids;
        const double phi = constantes.deuxPi * TirageUniforme();
        const double c = 2.0 * TirageUniforme() - 1.0;
        const double s = std::sqrt(std::max(0.0, 1.0 - c * c));
        p.direction = Vecteur(std::cos(phi) * s, std::sin(phi) * s, c);
        p.direction.Normaliser();
        pile.push_back(p);
    } else {
        mobile.energieDeposee += energie * mobile.poids;
    }
}

bool CDesexcitation::EmettreFluorescence(CMobile& mobile, int Z, int vacance, int origine,
                                         CPileSecondaires& pile) {
    if (vacance < 1) return false;
    const auto it = elements.find(Z);
    if (it == elements.end()) return false;
    const auto l = it->second.radiatif.find(vacance);
    if (l == it->second.radiatif.end()) return false;
    for (const auto& t : l->second)
        if (t.origine == origine) {
            Emettre(mobile, tableParticules ? &tableParticules->photon : nullptr, CODE_FLUORESCENCE,
                    t.energie, pile);
            return true;
        }
    return false;
}

bool CDesexcitation::EmettreAuger(CMobile& mobile, int Z, int vacance, int& nouvelleVacance,
                                  CPileSecondaires& pile) {
    if (vacance <= 0) return false;
    const auto it = augers.find(Z);
    if (it == augers.end()) return false;
    const auto l = it->second.auger.find(vacance);
    if (l == it->second.auger.end()) return false;
    double somme = 0;
    for (const auto& t : l->second) somme += t.probabilite;
    const double seuil = TirageUniforme() * somme;
    double cumul = 0;
    for (const auto& t : l->second) {
        cumul += t.probabilite;
        if (cumul >= seuil) {
            nouvelleVacance = t.auger;
            Emettre(mobile, tableParticules ? &tableParticules->electron : nullptr, CODE_AUGER,
                    t.energie, pile);
            return true;
        }
    }
    return false;
}
