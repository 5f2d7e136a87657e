/*
 * Reads tracking text into a tree of tracks, and renders such a tree as text or as a list of
 * trajectories. Lire and LireLignes reset the state, take the mode from the first character of the
 * first line and pass the later lines to Traiter, which sends them to a header or a step reader. A
 * header sets courante_ to the track that the following steps fill through Stocker; while it is
 * null, steps are skipped. index_ and courante_ point at nodes inside racine, so they are valid
 * only while that tree stands.
 */
#include "geant4_export/track_import/LecteurTraces.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "foundation/CChaine.h"
#include "foundation/CFichAsc.h"
#include "foundation/Formatage.h"
#include "model/MessagesComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr int64_t kPasEvenement = 100000;
constexpr const char* kNomRacine = "Lancement des particules";
const std::string kMicroLatin1 = "\xB5";
const std::string kMicroUtf8 = "\xC2\xB5";

// The event fills the high 32 bits, the track the low ones: event 2, track 3 gives 8589934595.
// Numero caps a track at INT32_MAX, so the parts do not overlap, and the keys are not negative,
// which leaves -1 and -2 free as markers.
int64_t Cle(int64_t evenement, int64_t trace) { return (evenement << 32) | trace; }
// Parent keys that name no track: the root, and a parent that cannot exist.
constexpr int64_t kRacine = -1;
constexpr int64_t kAucun = -2;

// The blank-separated words of a prepared line (single blanks), read by number from 1.
class Mots {
public:
    explicit Mots(const std::string& l) {
        size_t debut = 0;
        while (debut < l.size()) {
            size_t fin = l.find(' ', debut);
            if (fin == std::string::npos) fin = l.size();
            if (fin > debut) mots_.push_back(l.substr(debut, fin - debut));
            debut = fin + 1;
        }
    }
    int Nombre() const { return static_cast<int>(mots_.size()); }
    const std::string& operator()(int n) const {
        // Answered for a number outside 1 to Nombre(); static, because the caller receives a
        // reference.
        static const std::string vide;
        return n >= 1 && n <= Nombre() ? mots_[static_cast<size_t>(n - 1)] : vide;
    }

private:
    std::vector<std::string> mots_;
};

// Leading numeric part of the text; 0 when there is none.
double Reel(const std::string& t) { return TexteEnReel(t, true); }

// A track or parent number: the leading integer, false when negative or beyond 32 bits.
bool Numero(const std::string& t, int64_t& n) {
    const char* debut = t.c_str();
    char* fin = nullptr;
    errno = 0;
    const long long v = std::strtoll(debut, &fin, 10);
    // A text without leading digits is accepted as 0, and "12abc" gives 12.
    if (fin == debut) {
        n = 0;
        return true;
    }
    if (errno == ERANGE || v < 0 || v > INT32_MAX) return false;
    n = v;
    return true;
}

// The micro sign as the readers compare it (Latin-1), "um" read as micrometres.
std::string NormaliserUnite(std::string u) {
    // "um" and the two-byte UTF-8 sign both end as the Latin-1 byte, the one spelling that
    // FacteurLongueur tests.
    if (u == "um") return kMicroLatin1 + "m";
    if (u.compare(0, kMicroUtf8.size(), kMicroUtf8) == 0)
        u = kMicroLatin1 + u.substr(kMicroUtf8.size());
    return u;
}

// A unit for the step's text, in UTF-8.
std::string UniteAffichee(const std::string& u) { return Latin1VersUtf8(u); }

// The unit is the keyword or its first characters; an empty unit is none of them.
bool Debut(const std::string& unite, const char* motCle) {
    return !unite.empty() && EstDebutDe(unite, motCle);
}

// Trimmed text from debut up to fin, or to the line's end when fin is empty: "Particle = e-,
// Track" from offset 11 to the comma gives "e-". A terminator that is not found gives an empty
// text.
std::string Entre(const std::string& l, size_t debut, const std::string& fin) {
    if (debut > l.size()) return std::string();
    const size_t f = fin.empty() ? std::string::npos : l.find(fin, debut);
    if (!fin.empty() && f == std::string::npos) return std::string();
    return TexteSupprimerEspaces(
        l.substr(debut, f == std::string::npos ? std::string::npos : f - debut));
}

}  // namespace

std::string LecteurTraces::PreparerLigne(std::string l) {
    // Worker threads' lines start "G4WT<n> > ".
    if (l.compare(0, 4, "G4WT") == 0) {
        size_t i = 4;
        while (i < l.size() && std::isdigit(static_cast<unsigned char>(l[i]))) ++i;
        const size_t chevron = l.find_first_not_of(' ', i);
        // At least one digit is required: "G4WT3 > Step" loses 7 characters, "G4WTx > Step" none.
        if (i > 4 && chevron != std::string::npos && l[chevron] == '>') l.erase(0, chevron + 1);
    }
    for (char& c : l)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    SupprimerBlanc(l, ' ');
    return l;
}

// fm, pm and nm must match in full; the later units may be cut short, so "c" counts as cm. "mm"
// starts none of the keywords and falls to 1. 2.5 cm becomes 25 mm.
double LecteurTraces::FacteurLongueur(const std::string& brute) {
    const std::string u = NormaliserUnite(brute);
    if (u == "fm") return 1e-12;
    if (u == "pm") return 1e-9;
    if (u == "nm") return 1e-6;
    if (Debut(u, "\xB5m")) return 0.001;
    if (Debut(u, "cm")) return 10;
    if (Debut(u, "m")) return 1000;
    if (Debut(u, "km")) return 1e6;
    return 1;
}

// MeV is the base unit and gets its 1 from the last line; 500 keV becomes 0.5.
double LecteurTraces::FacteurEnergie(const std::string& u) {
    if (u == "eV") return 1e-6;
    if (u == "keV") return 0.001;
    if (u == "GeV") return 1000;
    if (u == "TeV") return 1e6;
    return 1;
}

// The suffix goes first, so that "e- (#3)" still becomes "electron".
std::string LecteurTraces::NormaliserNom(std::string nom, bool modeNiveau) {
    // The program's step histories number their tracks: "electron (#3)".
    if (const size_t p = nom.rfind("(#");
        p != std::string::npos && !nom.empty() && nom.back() == ')')
        nom = TexteSupprimerEspaces(nom.substr(0, p));
    if (nom == "e-") return "electron";
    if (nom == "e+") return "positron";
    if (modeNiveau && nom == "photon") return "gamma";
    return nom;
}

// Expects a name from NormaliserNom: a raw "e-" would get 0. Level mode knows three particles, so
// a proton gets 0 there but 2212 in track mode.
int32_t LecteurTraces::CodeParticule(const std::string& n, bool modeNiveau) {
    if (n == "electron") return 11;
    if (n == "positron") return -11;
    if (n == "gamma") return 22;
    if (modeNiveau) return 0;
    if (n == "proton") return 2212;
    if (n == "neutron") return 2112;
    for (const char* p :
         {"pi+", "pi-", "nu_e", "nu_mu", "nu_tau", "anti_nu_e", "anti_nu_mu", "anti_nu_tau"})
        if (n == p) return 1000000000;
    return 0;
}

// The first three names must match in full, the last two may be cut short: "Tr" gives 300.
int32_t LecteurTraces::CodeProcessus(const std::string& p) {
    if (p == "MultS") return 320;
    if (p == "Brems") return 311;
    if (p == "eIoni") return 310;
    if (Debut(p, "Trans")) return 300;
    if (Debut(p, "None")) return 301;
    return 0;
}

// Rows that carry their units call this each time, so an unchanged unit returns at once. The test
// on affichee lets a fresh Unite through, whose brute is empty like an absent unit.
void LecteurTraces::Unite::Definir(const std::string& u, bool energie) {
    if (u == brute && !affichee.empty()) return;
    brute = u;
    facteur = energie ? FacteurEnergie(u) : FacteurLongueur(u);
    affichee = energie ? u : UniteAffichee(NormaliserUnite(u));
}

// index_ and courante_ point into the tree replaced here and must be cleared with it. Fresh units
// have factor 1, so values count as millimetres and MeV until a unit is read.
void LecteurTraces::Reinitialiser() {
    racine = CSousProduit();
    racine.identifiant = 0;
    racine.nom = kNomRacine;
    index_.clear();
    evenement_ = 0;
    traceDansEvenement_ = 0;
    courante_ = nullptr;
    pasStockes_ = 0;
    texteEnTete_.clear();
    for (Unite* u : {&uniteX_, &uniteY_, &uniteZ_, &uniteE_, &uniteL_}) *u = Unite();
}

// Finds or creates the track of a key; null when it has no place in the tree. The key of a dropped
// track does not enter index_, so tracks that name it as parent are dropped as well.
CSousProduit* LecteurTraces::Inserer(int64_t cle, int64_t cleParent, const std::string& nom,
                                     int64_t numero, int32_t code) {
    // A repeated header continues the existing node, but its step count restarts, so the next step
    // sets energieInitiale again.
    pasStockes_ = 0;
    if (auto deja = index_.find(cle); deja != index_.end()) return deja->second;
    CSousProduit* parent = &racine;
    if (cleParent == kAucun) return nullptr;
    if (cleParent != kRacine) {
        const auto p = index_.find(cleParent);
        if (p == index_.end()) return nullptr;  // a parent never seen: the track is dropped
        parent = p->second;
    }
    CSousProduit n;
    n.identifiant = numero;
    n.nom = nom;
    n.trajectoire.entier1 = code;
    // Ajouter stores a copy, so the copy's address is kept, not that of n. It stays valid as
    // siblings are added, since a deque's push_back does not move its elements.
    CSousProduit* ajoute = &parent->Ajouter(n);
    index_[cle] = ajoute;
    return ajoute;
}

void LecteurTraces::EnTeteTrace(const std::string& l) {
    const size_t pP = l.find("Particle =", 1), pT = l.find("Track ID =", 1),
                 pQ = l.find("Parent ID =", 1);
    // Cleared before the checks: after an unreadable header, steps are skipped rather than added
    // to the previous track.
    courante_ = nullptr;
    if (pP == std::string::npos || pT == std::string::npos || pQ == std::string::npos) return;
    const std::string nom = NormaliserNom(Entre(l, pP + 11, ","), false);
    const std::string texteT = Entre(l, pT + 11, ",");
    const std::string texteQ = Entre(l, pQ + 12, "");
    int64_t t = 0, q = 0;
    if (!Numero(texteT, t) || !Numero(texteQ, q)) return;
    // Track 1 opens a new event, and this must precede the keys, because its own key already uses
    // the new count.
    if (t == 1) ++evenement_;
    // Track 1 of an event with parent 0 hangs under the root; any other parent 0 nowhere.
    const int64_t parent = q != 0 ? Cle(evenement_, q) : t == 1 ? kRacine : kAucun;
    courante_ = Inserer(Cle(evenement_, t), parent, nom, t + evenement_ * kPasEvenement,
                        CodeParticule(nom, false));
    texteEnTete_ =
        "Particle = " + nom + "\nTrack ID = " + texteT + "\nParent ID = " + texteQ + "\n\n";
}

// Needs a non-null courante_, which Traiter ensures. Length and final energy are overwritten at
// each step, so those of the last one remain.
void LecteurTraces::Stocker(double x, double y, double z, double e, CPosition point,
                            double longueur) {
    point.x = x;
    point.y = y;
    point.z = z;
    courante_->longueur = longueur;
    courante_->unite = "mm";
    if (pasStockes_ == 0) courante_->energieInitiale = e;
    courante_->energieFinale = e;
    courante_->trajectoire.Ajouter(std::move(point));
    ++pasStockes_;
}

// The word count tells what a line is: 10 starting with 'S' is the column header, 16 or 17 a row
// with a unit after each value, 9 or 10 a row that uses the units set before it. Other lines are
// ignored.
void LecteurTraces::PasTrace(const std::string& l) {
    const Mots mot(l);
    const int n = mot.Nombre();
    if (n == 10 && l[0] == 'S') {
        std::string entete = l;
        // One separator is then enough: "Step# X(mm) Y(mm)" splits into "Step# X", "mm", " Y",
        // "mm", which puts the units at words 2, 4, 6 and 8.
        RemplacerCaractere(entete, ')', '(');
        std::string unites[4];
        for (int k = 0; k < 4; ++k) ExtraireMot(entete, '(', 2 * (k + 1), unites[k]);
        uniteX_.Definir(unites[0], false);
        uniteY_.Definir(unites[1], false);
        uniteZ_.Definir(unites[2], false);
        uniteE_.Definir(unites[3], true);
        uniteL_.Definir("mm", false);
        return;
    }
    int ix = 2, iy = 3, iz = 4, ie = 5, il = 8;
    if (n == 16 || n == 17) {
        ix = 2, iy = 4, iz = 6, ie = 8, il = 14;
        uniteX_.Definir(mot(3), false);
        uniteY_.Definir(mot(5), false);
        uniteZ_.Definir(mot(7), false);
        uniteE_.Definir(mot(9), true);
        uniteL_.Definir(mot(15), false);
    } else if (n != 9 && n != 10) {
        return;
    }
    const std::string &x = mot(ix), &y = mot(iy), &z = mot(iz), &e = mot(ie), &lg = mot(il);
    CPosition p;
    std::string texte = texteEnTete_;
    texte.reserve(texte.size() + 160);
    // The text keeps values and units as written; conversion happens in the Stocker call, which
    // also advances pasStockes_, hence the + 1.
    texte += "Step " + std::to_string(pasStockes_ + 1) + "\nX = " + x + " " + uniteX_.affichee +
             ", Y = " + y + " " + uniteY_.affichee + ", Z = " + z + " " + uniteZ_.affichee +
             "\nEc = " + e + " " + uniteE_.affichee + "\nPath length = " + lg + " " +
             uniteL_.affichee + "\nLast process = " + mot(n) + "\n";
    p.texte = std::move(texte);
    Stocker(Reel(x) * uniteX_.facteur, Reel(y) * uniteY_.facteur, Reel(z) * uniteZ_.facteur,
            Reel(e) * uniteE_.facteur, std::move(p), Reel(lg) * uniteL_.facteur);
}

// Level 1 opens an event; the other levels hang under its first track, however deep they are.
// Levels 1, 2, 3 in the first event give 100001 under the root, then 100002 and 100003 both under
// 100001. Before the first level 1 that parent is not in index_, so the track is dropped.
void LecteurTraces::EnTeteNiveau(const std::string& l) {
    const size_t pP = l.find("Particle :", 1), pL = l.find("Level :", 1);
    courante_ = nullptr;
    if (pL == std::string::npos) return;
    const std::string nom = NormaliserNom(Entre(l, pP + 11, " -"), true);
    int64_t niveau = 0;
    if (!Numero(Entre(l, pL + 8, ""), niveau)) return;
    int64_t parent = kRacine;
    if (niveau == 1) {
        ++evenement_;
        traceDansEvenement_ = 1;
    } else {
        ++traceDansEvenement_;
        parent = Cle(evenement_, 1);  // the event's first track
    }
    courante_ = Inserer(Cle(evenement_, traceDansEvenement_), parent, nom,
                        traceDansEvenement_ + evenement_ * kPasEvenement, CodeParticule(nom, true));
}

// Each value read has its unit in the next word: position in words 2 to 7, two energies in 8 to
// 11, path length in 16 and 17. No unit carries over from earlier lines.
void LecteurTraces::PasNiveau(const std::string& l) {
    const Mots mot(l);
    const int n = mot.Nombre();
    if ((n != 19 && n != 20) || l[0] == 'P') return;
    CPosition p;
    p.valeur1 = Reel(mot(8)) * FacteurEnergie(mot(9));
    p.valeur2 = Reel(mot(10)) * FacteurEnergie(mot(11));
    // A row of 19 words has no process word and gets code 0 through "InitStep".
    p.entier1 = CodeProcessus(n == 20 ? mot(19) : std::string("InitStep"));
    Stocker(Reel(mot(2)) * FacteurLongueur(mot(3)), Reel(mot(4)) * FacteurLongueur(mot(5)),
            Reel(mot(6)) * FacteurLongueur(mot(7)), p.valeur1, p,
            Reel(mot(16)) * FacteurLongueur(mot(17)));
}

void LecteurTraces::Traiter(const std::string& brute, bool modeNiveau) {
    const std::string l = PreparerLigne(brute);
    // The step readers look at l[0], so empty lines must end here.
    if (l.empty()) return;
    if (modeNiveau) {
        if (l.find("Particle :", 1) != std::string::npos) EnTeteNiveau(l);
        else if (courante_ != nullptr) PasNiveau(l);
    } else {
        if (l.find("G4Track Information:", 1) != std::string::npos) EnTeteTrace(l);
        else if (courante_ != nullptr) PasTrace(l);
    }
}

// Follows the same path as Lire. An empty list selects track mode and leaves the bare root.
LecteurTraces::Resultat LecteurTraces::LireLignes(const std::vector<std::string>& lignes) {
    Reinitialiser();
    Resultat r;
    r.ouvert = true;
    r.lignes = static_cast<int64_t>(lignes.size());
    if (debut) debut(r.lignes);
    const bool modeNiveau = !lignes.empty() && !lignes[0].empty() && lignes[0][0] == '#';
    for (size_t i = 1; i < lignes.size(); ++i) {
        Traiter(lignes[i], modeNiveau);
        if (progression) progression(static_cast<int64_t>(i + 1));
        // Asked after the line is treated, so a stopped reading keeps and counts the tracks built
        // so far.
        if (arret && arret()) {
            r.arrete = true;
            break;
        }
    }
    r.traces = racine.NombreDescendants();
    return r;
}

// The reset precedes the opening: a failure leaves an empty root, not the previous tree.
LecteurTraces::Resultat LecteurTraces::Lire(const std::string& chemin) {
    Reinitialiser();
    Resultat r;
    CFichAsc f(chemin);
    if (!f.OuvrirLecture(true)) return r;
    r.ouvert = true;
    r.lignes = f.NbLigne();
    if (debut) debut(r.lignes);
    std::string ligne;
    // Lines of more than 1023 bytes are read on as the next line.
    if (f.LireLigne(ligne, 1024) > 0) {
        const bool modeNiveau = ligne[0] == '#';
        int64_t lus = 1;
        if (progression) progression(lus);
        while (f.LireLigne(ligne, 1024) > 0) {
            Traiter(ligne, modeNiveau);
            if (progression) progression(++lus);
            if (arret && arret()) {
                r.arrete = true;
                break;
            }
        }
    }
    f.Fermer();
    r.traces = racine.NombreDescendants();
    return r;
}

namespace {

// The text tree, walked depth first with a stack of its own. Every block is appended to the
// lines of its parent's column, or starts new lines behind one "|" per column above it: the
// indent is made only for those new lines, so its cost is that of the text written. The text
// stops at kTexteMax bytes (a tree that branches at every level of a deep chain would make
// it grow as the square of the tracks), with a last line that says so.
constexpr size_t kTexteMax = size_t(64) << 20;
const std::string kColonne = "               | ";

void EcrireArbre(const CSousProduit& racine, std::vector<std::string>& lignes) {
    struct Cadre {
        const CSousProduit* noeud;
        size_t k;      // next child
        size_t i;      // its first line
        size_t avant;  // line count before the child's own children
    };
    std::vector<Cadre> pile{{&racine, 0, 0, 0}};
    size_t taille = 0;
    int64_t ecrites = 0;
    while (!pile.empty()) {
        Cadre& f = pile.back();
        if (f.k == f.noeud->fils.size()) {
            pile.pop_back();
            if (pile.empty()) break;
            Cadre& p = pile.back();
            const CSousProduit& c = p.noeud->fils[p.k];
            p.i = lignes.size() > p.avant ? lignes.size() : p.i + 6 * c.fils.size();
            ++p.k;
            continue;
        }
        if (taille > kTexteMax) {
            lignes.push_back(RemplirTexte(
                Texte(86007), {std::to_string(ecrites), std::to_string(racine.NombreDescendants()),
                               std::to_string(kTexteMax >> 20)}));
            return;
        }
        const CSousProduit& c = f.noeud->fils[f.k];
        std::string longueur, e0, e1;
        FormaterLongueur(c.longueur, longueur, FORMAT_FIXE, 11, 2);
        FormaterEnergie(c.energieInitiale, e0, FORMAT_FIXE, 11, 2);
        FormaterEnergie(c.energieFinale, e1, FORMAT_FIXE, 11, 2);
        const std::string textes[6] = {Format("%17s", c.nom.substr(0, 1023).c_str()),
                                       Format("%17lld", static_cast<long long>(c.identifiant)),
                                       "   " + longueur,
                                       "  " + e0,
                                       "  " + e1,
                                       std::string(17, ' ')};
        const size_t colonnes = pile.size() - 1;
        for (size_t k = 0; k < 6; ++k) {
            if (f.i + k < lignes.size()) {
                lignes[f.i + k] += textes[k];
                taille += textes[k].size();
                continue;
            }
            std::string l;
            l.reserve(colonnes * kColonne.size() + 1 + textes[k].size());
            for (size_t n = 0; n < colonnes; ++n) l += kColonne;
            l += " " + textes[k];
            taille += l.size();
            lignes.push_back(std::move(l));
        }
        ++ecrites;
        if (c.fils.empty()) {
            f.i += 6;
            ++f.k;
            continue;
        }
        f.avant = lignes.size();
        // push_back may move the frames, so f must not be used after it; c refers to the tree and
        // stays valid.
        const size_t i = f.i;
        pile.push_back({&c, 0, i, 0});
    }
}

}  // namespace

std::vector<std::string> LignesArbreTraces(const CSousProduit& racine) {
    std::vector<std::string> lignes;
    EcrireArbre(racine, lignes);
    return lignes;
}

// The root's own trajectory is included, so the list has one entry more than NombreDescendants
// counts.
std::vector<CPositionTab> TrajectoiresArbre(const CSousProduit& racine) {
    // Pre-order: the children pushed last to first.
    std::vector<CPositionTab> t;
    std::vector<const CSousProduit*> pile{&racine};
    while (!pile.empty()) {
        const CSousProduit* n = pile.back();
        pile.pop_back();
        t.push_back(n->trajectoire);
        for (auto it = n->fils.rbegin(); it != n->fils.rend(); ++it) pile.push_back(&*it);
    }
    return t;
}
