// The Monte Carlo results of a validation run against their references, the run counts of the
// two Monte Carlo stages and their performance summaries (no window needed).
//
// Both results files hold, in order: the mission-duration and run-time lines (labels padded to
// 20 characters, then " : " and the value), the summary table under its title line and its
// "Name" header up to an empty line, and one block per sensitive volume opened by
// "# Sensitive volume :". A forward
// block holds the fluence tables of the detected photons and electrons, each closed by its
// "- Sum =" line; an adjoint block the adjoint particles entered, those out of the world and the
// transmitted fluence, the last one closed by the block's separator.
#include "analyses/CelluleTableur.h"
#include "analyses/validation/CTestsAutomatiques.h"

#include "foundation/CFichAsc.h"
#include "foundation/Unites.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

namespace {

// Texts of the language library.
constexpr unsigned kDureeCalcul = 36040;
constexpr unsigned kDureeMission = 36200;
constexpr unsigned kTitreResume = 36175;
constexpr unsigned kSectionAbsente = 92000;
constexpr unsigned kLongueurs = 92001;
constexpr unsigned kNonFini = 92002;
constexpr unsigned kChampsManquants = 92003;
constexpr unsigned kVolumeEnTrop = 92004;
constexpr unsigned kBlocsManquants = 92005;
constexpr unsigned kEnTeteNonDate = 92006;
constexpr unsigned kFichierVide = 92007;
constexpr unsigned kRemplacement = 92008;

const char* const kSeparateurBloc = "#O-O-O-O-O";
const char* const kMarqueVolume = "# Sensitive volume :";

std::string SansTete(const std::string& l, const char* blancs = " \t") {
    const size_t i = l.find_first_not_of(blancs);
    return i == std::string::npos ? std::string() : l.substr(i);
}

bool Commence(const std::string& l, const std::string& prefixe) {
    return l.compare(0, prefixe.size(), prefixe) == 0;
}

bool CommenceParChiffre(const std::string& l) { return !l.empty() && l[0] >= '0' && l[0] <= '9'; }

// The leading number of a text; 0 when there is none.
double Nombre(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

bool LireLignes(const std::string& chemin, std::vector<std::string>& lignes) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return false;
    std::string l;
    while (std::getline(f, l)) {
        while (!l.empty() && l.back() == '\r') l.pop_back();
        lignes.push_back(l);
    }
    return true;
}

// Seconds in a duration as the results files write it: a number, blanks, a unit word ending at a
// blank or ")". The unit word is given back.
double DureeSecondes(const std::string& texte, std::string& unite) {
    const std::string t = SansTete(texte, " ");
    char* fin = nullptr;
    const double v = std::strtod(t.c_str(), &fin);
    const std::string reste = SansTete(std::string(fin), " ");
    unite = reste.substr(0, reste.find_first_of(" )"));
    struct Unite {
        const char* mot;
        double secondes;
    };
    static const Unite kUnites[] = {{"ms", 1e-3},
                                    {"\xC2\xB5s", 1e-6},
                                    {"\xB5s", 1e-6},
                                    {"ns", 1e-9},
                                    {"ps", 1e-12},
                                    {"fs", 1e-15},
                                    {"day(s)", jour},
                                    {"jour(s)", jour},
                                    {"year(s)", annee},
                                    {"ann\xE9"
                                     "e(s)",
                                     annee},
                                    {"ann\xC3\xA9"
                                     "e(s)",
                                     annee}};
    for (const Unite& u : kUnites)
        if (unite == u.mot) return v * u.secondes;
    return v * FacteurDuree(unite);
}

// A label line as the writers pad it: the text on 20 characters, then " : ".
std::string Etiquette(unsigned texte) {
    std::string t = Texte(texte);
    if (t.size() < 20) t.append(20 - t.size(), ' ');
    return t + " : ";
}

class Comparaison {
public:
    Comparaison(CRapportTests& rapport, int& compteur, BilanComparaisonMC& bilan, bool adjoint)
        : rapport_(rapport),
          compteur_(compteur),
          bilan_(bilan),
          adjoint_(adjoint),
          etiquetteDuree_(Etiquette(kDureeCalcul)),
          etiquetteMission_(Etiquette(kDureeMission)),
          titreResume_("#" + Texte(kTitreResume)) {}

    bool Executer(const std::string& calcule, const std::string& reference, double& duree) {
        rapport_.Ecrire(adjoint_ ? "Comparaison des résultats du MonteCarlo Adjoint"
                                 : "Comparaison des résultats du MonteCarlo Direct");
        const int entree = compteur_;
        std::vector<std::string> c, r;
        if (!LireLignes(calcule, c) || !LireLignes(reference, r)) {
            Echec("Echec : Impossible d'ouvrir le fichier " + calcule + " ou " + reference);
            return false;
        }
        const size_t n = std::min(c.size(), r.size());
        for (size_t i = 0; i < n; ++i) {
            L_ = static_cast<int>(i) + 1;
            if (!Traiter(c[i], r[i], duree)) return false;
        }
        L_ = static_cast<int>(n) + 1;
        if (c.size() != r.size())
            Echec(Format(Texte(kLongueurs).c_str(), static_cast<int>(c.size()),
                         static_cast<int>(r.size())));
        if (!bilan_.dureeLue)
            Echec(Format(Texte(kSectionAbsente).c_str(), Texte(kDureeCalcul).c_str()));
        if (!bilan_.missionLue)
            Echec(Format(Texte(kSectionAbsente).c_str(), Texte(kDureeMission).c_str()));
        const int lignes = static_cast<int>(noms_.size());
        const bool blocs = adjoint_
                               ? bilan_.volumes > 0 && bilan_.volumes % std::max(lignes, 1) == 0
                               : bilan_.volumes == lignes;
        if (etape_ < 2 || lignes == 0)
            Echec(Format(Texte(kSectionAbsente).c_str(), Texte(kTitreResume).c_str()));
        else if (c.size() == r.size() && (!blocs || ouvert_))
            Echec(Format(Texte(kBlocsManquants).c_str(), bilan_.volumes, lignes));
        rapport_.Ecrire(Format("Comparaison terminé avec %d erreur(s)", compteur_ - entree));
        return true;
    }

private:
    void Ecrire(const std::string& t) {
        rapport_.Ecrire(t);
        ++bilan_.constats;
    }
    void Echec(const std::string& t) {
        ++compteur_;
        ++bilan_.echecs;
        Ecrire(t);
    }
    bool Arret(const std::string& t) {
        Echec(t);
        return false;
    }
    bool Differentes() {
        return Arret("Echec : Fichiers différents (les lignes ne correspondent pas)");
    }
    // d := 1 - a / b; two zeros agree. False, with a counted failure, when it is not finite.
    bool Ecart(double a, double b, double& d, const char* quoi) {
        d = a == 0.0 && b == 0.0 ? 0.0 : 1.0 - a / b;
        if (std::isfinite(d) && std::isfinite(a) && std::isfinite(b)) return true;
        Echec(Format(Texte(kNonFini).c_str(), L_, quoi, b, a));
        return false;
    }
    const std::string& Nom() const {
        // The adjoint file has one block per calculation: the electrons of every volume, then
        // the photons; its summary one row per volume.
        static const std::string aucun = "?";
        if (noms_.empty()) return aucun;
        if (adjoint_) return noms_[static_cast<size_t>(V_) % noms_.size()];
        return V_ < static_cast<int>(noms_.size()) ? noms_[static_cast<size_t>(V_)] : aucun;
    }

    bool Traiter(const std::string& c, const std::string& r, double& duree) {
        switch (etape_) {
            case 0: return EnTete(c, r, duree);
            case 1: return EnTeteResume(c, r);
            case 2: return Resume(c, r);
            default: Blocs(c, r); return true;
        }
    }

    // Before the summary: the run-time and mission-duration lines, in either order.
    bool EnTete(const std::string& c, const std::string& r, double& duree) {
        if (Commence(c, etiquetteDuree_)) {
            if (!Commence(r, etiquetteDuree_)) return Differentes();
            std::string uc, ur;
            const double tc = DureeSecondes(c.substr(etiquetteDuree_.size()), uc);
            const double tr = DureeSecondes(r.substr(etiquetteDuree_.size()), ur);
            bilan_.dureeLue = true;
            if (!std::isfinite(tc) || !std::isfinite(tr) || !(tr > 0.0)) {
                Echec(Format(Texte(kNonFini).c_str(), L_, Texte(kDureeCalcul).c_str(), tr, tc));
                return true;
            }
            duree = tc;
            const double x = tc / tr * 100 - 100;
            rapport_.Ecrire(Format(
                "Evolution des performances (valeurCalculé/valeurReference) : %.3f%%", 0.0 - x));
            if (x > 10) Echec("Echec : La régression des performances a dépassé la valeur seuil");
            return true;
        }
        if (Commence(c, etiquetteMission_)) {
            if (!Commence(r, etiquetteMission_)) return Differentes();
            std::string uc, ur;
            const double mc = DureeSecondes(c.substr(etiquetteMission_.size()), uc);
            const double mr = DureeSecondes(r.substr(etiquetteMission_.size()), ur);
            bilan_.missionLue = true;
            if (!std::isfinite(mc) || !std::isfinite(mr)) {
                Echec(Format(Texte(kNonFini).c_str(), L_, Texte(kDureeMission).c_str(), mr, mc));
                return true;
            }
            if (mc != mr || uc != ur)
                return Arret("Echec : La durée de la mission n'est pas la même.");
            return true;
        }
        if (c == titreResume_) {
            if (r != titreResume_) return Differentes();
            etape_ = 1;
        }
        return true;
    }

    // The line after the summary's title: its "Name" header.
    bool EnTeteResume(const std::string& c, const std::string& r) {
        if (!Commence(SansTete(c), "Name") || !Commence(SansTete(r), "Name")) return Differentes();
        etape_ = 2;
        return true;
    }

    bool Resume(const std::string& lc, const std::string& lr) {
        const std::string c = SansTete(lc), r = SansTete(lr);
        if (c.empty()) {
            if (!r.empty()) return Differentes();
            etape_ = 3;
            return true;
        }
        if (r.empty()) return Differentes();
        ++bilan_.lignesResume;
        return adjoint_ ? ResumeAdjoint(c, r) : ResumeDirect(c, r);
    }

    // "k - name  energy unit  dose rad  ( error %)": the last five fields are the energy, its
    // unit, the dose, "rad" and the error.
    bool ResumeDirect(const std::string& lc, const std::string& lr) {
        const std::vector<std::string> c = DecouperChaine(lc, " \t()%"),
                                       r = DecouperChaine(lr, " \t()%");
        const size_t n = c.size();
        if (n != r.size())
            return Arret(Format(
                "Echec : [L%d] Les lignes de résumé des volumes n°%d sensible sont différentes", L_,
                bilan_.lignesResume));
        if (n < 7) {
            Echec(Format(Texte(kChampsManquants).c_str(), L_, "VS Summary"));
            return true;
        }
        std::string nom;
        bool memes = std::atoi(c[0].c_str()) == std::atoi(r[0].c_str());
        for (size_t k = 2; k + 5 < n; ++k) {
            nom += (nom.empty() ? "" : " ") + c[k];
            memes = memes && c[k] == r[k];
        }
        if (!memes)
            Echec(Format(
                "Echec : [L%d] Le nom ou l'index des volumes sensible sont differents (Index et volume sensible "
                "referent %d - %s).",
                L_, std::atoi(r[0].c_str()), nom.c_str()));
        noms_.push_back(nom);
        const double ec = Nombre(c[n - 5]) * FacteurEnergie(c[n - 4]),
                     er = Nombre(r[n - 5]) * FacteurEnergie(r[n - 4]);
        const double dc = Nombre(c[n - 3]), dr = Nombre(r[n - 3]);
        double de = 0, dd = 0;
        if (!Ecart(ec, er, de, "VS Summary") || !Ecart(dr, dc, dd, "VS Summary")) return true;
        if (std::abs(de) > 0.1 || std::abs(dd) > 0.1)
            Echec(Format(
                "Echec : [L%d] Sur le VS %d - \"%s\" le calcul de dose et/ou d'energie diffèrent (Ref[E:%e "
                "D:%e] Calc[E:%e D:%e] Diff[E:%.2f%% D:%.2f%%])",
                L_, bilan_.lignesResume, nom.c_str(), er, dr, ec, dc, de * 100,
                (1 - dc / dr) * 100));
        return true;
    }

    // "name  e-dose rad ( err %)  photon-dose rad ( err %)  total rad".
    bool ResumeAdjoint(const std::string& lc, const std::string& lr) {
        const std::vector<std::string> c = DecouperChaine(lc, " ()%"),
                                       r = DecouperChaine(lr, " ()%");
        const size_t n = c.size();
        if (n != r.size())
            return Arret(Format(
                "Echec: [L%d - VS Summary] La ligne n'est pas formatté de la même manière, impossible de comparer..",
                L_));
        if (n < 9) {
            Echec(Format(Texte(kChampsManquants).c_str(), L_, "VS Summary"));
            return true;
        }
        std::string nom;
        bool memes = true;
        for (size_t k = 0; k + 8 < n; ++k) {
            nom += (nom.empty() ? "" : " ") + c[k];
            memes = memes && c[k] == r[k];
        }
        if (!memes)
            Echec(Format("Echec: [L%d - VS Summary] le nom du detecteur est different", L_));
        noms_.push_back(nom);
        const struct {
            size_t champ;
            const char* texte;
        } doses[] = {
            {n - 8,
             "Echec: [L%d - VS Summary] La dose electrons déposé pour le detecteur \"%s\" dépasse les critères. "
             "(Ref[%e] Calc[%e] Diff[%.2f%%]"},
            {n - 5,
             "Echec: [L%d - VS Summary] La dose photons déposé pour le detecteur \"%s\" dépasse les critères. "
             "(Ref[%e] Calc[%e] Diff[%.2f%%]"},
            {n - 2,
             "Echec: [L%d - VS Summary] La dose totale déposé pour le detecteur \"%s\" dépasse les critères. "
             "(Ref[%e] Calc[%e] Diff[%.2f%%]"},
        };
        for (const auto& d : doses) {
            const double vc = Nombre(c[d.champ]), vr = Nombre(r[d.champ]);
            double e = 0;
            if (Ecart(vc, vr, e, "VS Summary") && std::abs(e) > 0.1)
                Echec(Format(d.texte, L_, nom.c_str(), vr, vc, e * 100));
        }
        double e1 = 0, e2 = 0;
        if (Ecart(Nombre(c[n - 6]), Nombre(r[n - 6]), e1, "VS Summary") &&
            Ecart(Nombre(c[n - 3]), Nombre(r[n - 3]), e2, "VS Summary") &&
            (std::abs(e1) > 0.1 || std::abs(e2) > 0.1))
            Ecrire(Format(
                "Attention: [L%d - VS Summary] les taux de convergence du detecteur \"%s\" dépassent les "
                "critères",
                L_, nom.c_str()));
        return true;
    }

    // The kinds of tables of a block and their rules.
    enum Table { AUCUNE, PRIMAIRES, FLUX, HORS_MONDE, TRANSMISE };

    void Blocs(const std::string& lc, const std::string& lr) {
        const std::string c = SansTete(lc, " ");
        if (Commence(lc, kSeparateurBloc)) {
            FinirVolume();
            return;
        }
        if (Commence(lc, kMarqueVolume)) {
            FinirVolume();
            ouvert_ = true;
            if (V_ >= static_cast<int>(noms_.size()) && (!adjoint_ || noms_.empty()))
                Echec(Format(Texte(kVolumeEnTrop).c_str(), L_, V_ + 1,
                             static_cast<int>(noms_.size())));
            return;
        }
        if (!ouvert_) return;
        if (Commence(lc, "# ")) {
            const std::string titre = lc.substr(2, lc.find_last_not_of(' ') - 1);
            Table t = AUCUNE;
            if (adjoint_ && Commence(titre, "Number of Adjoint Particles")) t = PRIMAIRES;
            else if (adjoint_ && Commence(titre, "Adjoint Particles Out of the World"))
                t = HORS_MONDE;
            else if (adjoint_ && Commence(titre, "Transmitted fluence")) t = TRANSMISE;
            else if (!adjoint_ && (Commence(titre, "Flux of Detected") ||
                                   Commence(titre, "Fluence of Detected")))
                t = FLUX;
            if (t != AUCUNE) {
                FinirTable();
                table_ = t;
                titre_ = titre;
            }
            return;
        }
        if (table_ == AUCUNE) return;
        if (Commence(c, "- Sum =")) {
            FinirTable();
            return;
        }
        if (CommenceParChiffre(c)) Ligne(c, SansTete(lr, " "));
    }

    const char* Bloc() const {
        switch (table_) {
            case PRIMAIRES: return "Number of primaries";
            case HORS_MONDE: return "Out world";
            case TRANSMISE: return "Transmitted fluence";
            default: return titre_.c_str();
        }
    }

    void Ligne(const std::string& c, const std::string& r) {
        ++bilan_.lignesTables;
        if (table_ == PRIMAIRES) {
            if (!ComparerLignes(c, r, "0;1;2;3", 10.0))
                Echec(Format(
                    "Echec : [L%d - Number of primaries] Les valeurs de la ligne du VS %d - \"%s\" sont "
                    "différentes",
                    L_, V_, Nom().c_str()));
            return;
        }
        const std::vector<std::string> mc = DecouperChaine(c, " \t"), mr = DecouperChaine(r, " \t");
        if (mc.size() < 4 || mr.size() < 4) {
            Echec(Format(Texte(kChampsManquants).c_str(), L_, Bloc()));
            plage_ = true;
            return;
        }
        if (plage_ && table_ != FLUX) return;
        const double vc[3] = {Nombre(mc[1]), Nombre(mc[2]), Nombre(mc[3])};
        const double vr[3] = {Nombre(mr[1]), Nombre(mr[2]), Nombre(mr[3])};
        for (double v : {vc[0], vc[1], vc[2], vr[0], vr[1], vr[2]})
            if (!std::isfinite(v)) {
                Echec(Format(Texte(kNonFini).c_str(), L_, Bloc(), vr[2], vc[2]));
                plage_ = true;
                return;
            }
        if (std::abs(vc[0] - vr[0]) < 1e-6 && std::abs(vc[1] - vr[1]) < 1e-6) {
            R_.push_back(vr[2]);
            C_.push_back(vc[2]);
            return;
        }
        plage_ = true;
        Echec(Format(
            table_ == FLUX
                ? "Echec : [L%d - %s] les ranges d'energie pour le volume sensible %d - \"%s\" sont "
                  "differentes"
                : "Echec : [L%d - %s] les ranges d'energie pour le volume sensible %d - \"%s\" sont "
                  "differents",
            L_, Bloc(), V_, Nom().c_str()));
    }

    void FinirTable() {
        const Table t = table_;
        table_ = AUCUNE;
        if (t == AUCUNE || t == PRIMAIRES) {
            R_.clear();
            C_.clear();
            plage_ = false;
            return;
        }
        table_ = t;
        ++bilan_.tables;
        double sr = 0, sc = 0;
        for (double v : R_) sr += v;
        for (double v : C_) sc += v;
        const double seuil = t == FLUX ? 0.1 : 0.05;
        const int lignes = static_cast<int>(R_.size());
        double d = 0;
        if (Ecart(sc, sr, d, Bloc())) {
            if (std::abs(d) > seuil) {
                if (t == FLUX)
                    Echec(Format(
                        "Echec : [L%d - %s] Les sommes du tableau de flux du VS %d - \"%s\" dépasse les critères "
                        "(Ref[%e] Calc[%e] : %.2f%%)",
                        L_, Bloc(), V_, Nom().c_str(), sr, sc, d * 100));
                else
                    Echec(Format(
                        "Echec : [L%d - %s] La somme des primaires détectés sur le volume sensible %d - \"%s\" "
                        "dépasse les critère d'écart (Ref[%.0f] Calc[%.0f] Diff[%.2f%%])",
                        L_, Bloc(), V_, Nom().c_str(), sr, sc, d * 100));
            } else if (!plage_) {
                for (int i = 0; i < lignes; ++i) {
                    const double e =
                        (sr == 0.0 ? 0.0 : R_[i] / sr) - (sc == 0.0 ? 0.0 : C_[i] / sc);
                    if (!(std::abs(e) > seuil)) continue;
                    if (t == FLUX)
                        Ecrire(Format(
                            "Attention : [L%d - %s] Le flux du VS %d - \"%s\" dépasse les critères (Ref[%e] "
                            "Calc[%e] : %.2f%%)",
                            L_ - lignes + i, Bloc(), V_, Nom().c_str(), R_[i], C_[i], e * 100));
                    else
                        Echec(Format(
                            "Echec : [L%d - %s] La somme des primaires détectés sur le volume sensible %d - "
                            "\"%s\" dépasse les critère d'écart (Ref[%.0f] Calc[%.0f] Diff[%.2f%%])",
                            L_ - lignes + i + 1, Bloc(), V_, Nom().c_str(), R_[i], C_[i], e * 100));
                }
            }
        }
        table_ = AUCUNE;
        R_.clear();
        C_.clear();
        plage_ = false;
    }

    void FinirVolume() {
        FinirTable();
        if (!ouvert_) return;
        ouvert_ = false;
        ++bilan_.volumes;
        ++V_;
    }

    CRapportTests& rapport_;
    int& compteur_;
    BilanComparaisonMC& bilan_;
    const bool adjoint_;
    const std::string etiquetteDuree_, etiquetteMission_, titreResume_;
    int L_ = 0, etape_ = 0, V_ = 0;
    bool ouvert_ = false, plage_ = false;
    Table table_ = AUCUNE;
    std::string titre_;
    std::vector<std::string> noms_;
    std::vector<double> R_, C_;
};

}  // namespace

double FacteurEnergie(const std::string& unite) {
    static const std::pair<const char*, double> kUnites[] = {
        {"meV", 1e-3}, {"eV", 1.0}, {"keV", 1e3}, {"MeV", 1e6}, {"GeV", 1e9}, {"TeV", 1e12}};
    for (const auto& u : kUnites)
        if (unite == u.first) return u.second;
    return 1.0;
}

bool CTestsAutomatiques::ComparerMonteCarlo(const std::string& resultats, double& duree,
                                            bool adjoint) {
    const std::string nom = "/mtc/" + NomSansExtension(resultats) + ".dat";
    dernierBilan = BilanComparaisonMC();
    Comparaison comparaison(*rapport, adjoint ? nbErreursAdjoint : nbErreursDirect, dernierBilan,
                            adjoint);
    return comparaison.Executer(dossierTests + nom, dossierReference + nom, duree);
}

bool CTestsAutomatiques::ComparerMonteCarloDirect(const std::string& resultats, double& duree) {
    return ComparerMonteCarlo(resultats, duree, false);
}

bool CTestsAutomatiques::ComparerMonteCarloAdjoint(const std::string& resultats, double& duree) {
    return ComparerMonteCarlo(resultats, duree, true);
}

// --- Run counts ------------------------------------------------------------------------------

int64_t HistoiresBancDirect(int feuilles, int indice) {
    int k = std::min(feuilles, 100);
    if (k < 10) k = 0;
    const double f = 2.5 - (k / 100.0) * 2;
    int64_t N = static_cast<int64_t>(300000 * f);
    if (indice % 2 != 0) N /= 80;
    return N;
}

int64_t HistoiresParLotBanc(int64_t N) {
    if (N < 1) return 1;
    const double b0 = 0.0005 * static_cast<double>(N);
    // A count below ten histories runs as one batch.
    int64_t b = std::min(N, static_cast<int64_t>(b0 > 10 ? b0 : 10));
    while (N % b != 0) ++b;
    return b;
}

int64_t HistoiresBancAdjoint(int marques) { return marques > 0 ? 10000 / marques : 0; }

SourceBanc ChoisirSourceBanc(int indice, bool candidat, int64_t histoires) {
    SourceBanc s;
    s.histoires = histoires;
    if (indice % 2 == 0) {
        if (candidat) {
            s.genre = SourceBanc::VOLUME;
            return s;
        }
        s.avertissements.push_back("Attention : il n'y a pas de source volumique");
    }
    if (candidat) {
        s.genre = SourceBanc::SURFACE;
        return s;
    }
    s.avertissements.push_back("Attention : il n'y a pas de source surfacique");
    s.genre = SourceBanc::SPHERE;
    s.histoires = histoires * 4;
    return s;
}

double FigurePerformance(int64_t histoires, double duree) {
    if (!(duree > 0.0) || !std::isfinite(duree) || histoires <= 0) return -1.0;
    return static_cast<double>(histoires) / duree;
}

std::string ColonnePerformance(const std::string& nom) {
    std::string c = nom;
    for (char& x : c)
        if (x == ';' || x == '\r' || x == '\n') x = '_';
    return CelluleTableur(c);
}

// --- Performance summaries ---------------------------------------------------------------------

void CTestsAutomatiques::EcrirePerformances(const std::map<std::string, float>& figures,
                                            const std::string& chemin) {
    // The columns of this run, by their written names.
    std::map<std::string, float> valeurs;
    for (const auto& [nom, v] : figures)
        if (v > 0.0f && std::isfinite(v)) valeurs[ColonnePerformance(nom)] = v;
    std::vector<std::string> lignes;
    std::vector<std::string> colonnes;
    std::string entete;
    if (LireLignes(chemin, lignes) && !lignes.empty() && !lignes[0].empty()) {
        // A summary written before in Latin-1 is read as such and written again in UTF-8, so
        // its columns meet this run's names.
        const bool utf8 = std::all_of(lignes.begin(), lignes.end(),
                                      [](const std::string& l) { return Utf8Valide(l); });
        if (!utf8)
            for (std::string& l : lignes) l = Latin1VersUtf8(l);
        entete = lignes[0];
        colonnes = DecouperChaine(entete, ";");
        if (colonnes.empty() || colonnes[0] != "Date")
            rapport->Ecrire(Format(Texte(kEnTeteNonDate).c_str(), chemin.c_str()));
    } else {
        if (FichierExiste(chemin))
            rapport->Ecrire(Format(Texte(kFichierVide).c_str(), chemin.c_str()));
        lignes.clear();
        entete = "Date;";
        colonnes = {"Date"};
    }
    const std::set<std::string> presentes(colonnes.begin(), colonnes.end());
    for (const auto& [nom, v] : valeurs)
        if (presentes.count(nom) == 0) {
            colonnes.push_back(nom);
            entete += nom + ";";
        }
    const std::tm t = horloge();
    std::string ligne = Format("%d/%.2d/%.2d %.2d:%.2d;", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                               t.tm_hour, t.tm_min);
    for (size_t k = 1; k < colonnes.size(); ++k) {
        auto v = valeurs.find(colonnes[k]);
        if (v != valeurs.end()) {
            std::string f = Format("%f", static_cast<double>(v->second));
            for (char& x : f)
                if (x == '.') x = ',';
            ligne += f;
        }
        ligne += ";";
    }
    // The text stream ends each line with CR-LF.
    std::string texte = entete + "\n";
    for (size_t k = 1; k < lignes.size(); ++k) texte += lignes[k] + "\n";
    texte += ligne + "\n";
    const std::string temporaire =
        GetDossier(chemin) + "/tmp_" + NomSansExtension(chemin) + "." + GetExtension(chemin);
    std::FILE* f = OuvrirFluxTexte(temporaire, "wb");
    if (f == nullptr) {
        rapport->Ecrire("Impossible de creer le fichier de rapport");
        return;
    }
    const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size();
    if (std::fclose(f) != 0 || !ecrit || std::rename(temporaire.c_str(), chemin.c_str()) != 0) {
        std::remove(temporaire.c_str());
        rapport->Ecrire("Impossible de creer le fichier de rapport");
        rapport->Ecrire(Format(Texte(kRemplacement).c_str(), chemin.c_str()));
    }
}
