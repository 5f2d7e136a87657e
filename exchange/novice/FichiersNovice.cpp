/*
 * Writes and reads the NOVICE materials and detector files and derives the names of the deck's
 * files from the model's path. Both readers work on something detached, a copy of the list or a
 * group not yet in the tree, and hand it over after the whole file has been accepted, so a refused
 * file leaves the model as it was. They share RefusFichierNovice for the path and LireLigneNovice
 * for the lines, and both treat a NUL byte as proof that the file is not text. The writers start
 * with the same header, whose comment lines the readers know how to pass over. File text is
 * Latin-1, while text in memory is UTF-8.
 */
#include "exchange/novice/FichiersNovice.h"

#include "exchange/novice/GeometrieNovice.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

#include "foundation/CChaine.h"
#include "foundation/CFichAsc.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CTableMateriaux.h"
#include "model/MessagesComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr int LONGUEUR_LIGNE = 1024;  // a line keeps its first 1023 bytes
constexpr unsigned TXT_PAS_UN_FICHIER = 81040, TXT_SANS_MATERIAU = 81041;

// Lower-cased names (A-Z only, as the material lists compare them).
std::string CleNom(const std::string& nom) {
    std::string c = nom;
    for (char& x : c)
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    return c;
}

// The materials of a list by lower-cased name, each name's indices in increasing order, and
// the largest number: the searches of a material list (an equal material, a new number) made
// without walking the whole list for every line read.
class IndexMateriaux {
public:
    // Keeps a reference to the list, not a copy: the list must outlive the index, and whoever
    // changes or appends a material must report it through Oublier and Noter.
    explicit IndexMateriaux(const CListeMateriaux& l) : liste_(l) {
        for (int i = 0; i < l.GetTaille(); ++i) Noter(i);
    }
    // CListeMateriaux::Rechercher: the first material equal to m, or -1.
    int Egal(const CMateriau& m) const {
        // Only materials filed under the same lower-cased name are compared. Their indices are in
        // increasing order, so the first match is also the first in the list.
        const auto it = parNom_.find(CleNom(m.nom));
        if (it != parNom_.end())
            for (const int i : it->second)
                if (liste_.materiaux[static_cast<size_t>(i)].EstEgal(&m)) return i;
        return -1;
    }
    // An empty list gives 0, since the maximum starts at -1. Oublier does not lower the maximum,
    // so a number once seen is not given out again.
    int NouveauNumero() const { return numeroMax_ + 1; }
    // Before and after the material at i changes or is appended.
    void Oublier(int i) {
        // The entry is found through the name now in the list, so this must run before the
        // material is overwritten; afterwards the old name could no longer be looked up and its
        // index would stay behind.
        auto& v = parNom_[CleNom(liste_.materiaux[static_cast<size_t>(i)].nom)];
        v.erase(std::remove(v.begin(), v.end(), i), v.end());
    }
    void Noter(int i) {
        const CMateriau& m = liste_.materiaux[static_cast<size_t>(i)];
        auto& v = parNom_[CleNom(m.nom)];
        // Inserts in sorted position: index 1 noted again after 5 goes back in front of it, which
        // keeps Egal answering with the lowest index.
        v.insert(std::upper_bound(v.begin(), v.end(), i), i);
        numeroMax_ = std::max(numeroMax_, m.numero);
    }

private:
    const CListeMateriaux& liste_;
    std::unordered_map<std::string, std::vector<int>> parNom_;
    int numeroMax_ = -1;
};

}  // namespace

// An empty answer means the path names an existing regular file; otherwise the answer is the
// message to show. A folder is refused here, before any attempt to open it.
std::string RefusFichierNovice(const std::string& chemin) {
    struct stat s;
    if (stat(chemin.c_str(), &s) != 0) return Texte(34005) + " " + chemin;
    if (!S_ISREG(s.st_mode)) return RemplirTexte(Texte(TXT_PAS_UN_FICHIER), {chemin});
    return std::string();
}

namespace {
constexpr int Z_MAX = 111;

// Names of the C locale, whatever the user's locale.
const char* const JOURS[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
const char* const MOIS[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};

std::string Date(const std::tm& t) {
    // A weekday or month outside its range falls back to the first name instead of reading past
    // the table.
    const int j = t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0;
    const int m = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
    return Format("%s %02d %s %d", JOURS[j], t.tm_mday, MOIS[m], t.tm_year + 1900);
}

bool EstNombre(const std::string& mot) { return !mot.empty() && (EstEntier(mot) || EstReel(mot)); }

// Cutting at single spaces yields an empty piece for each extra space; dropping them makes the
// word count depend on the words alone.
std::vector<std::string> Mots(const std::string& texte) {
    std::vector<std::string> mots;
    for (std::string& m : TexteDecouper(texte, ' '))
        if (!m.empty()) mots.push_back(std::move(m));
    return mots;
}

bool Fini(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

void Aluminium(CMateriau& m, double densite) {
    m.densite = densite;
    m.listeZ = {13};
    m.fractionsMassiques = {1.0};
}

// The material part of a card that the reference table does not know: name words, density,
// then triplets (Z, ignored value, mass fraction). "" or why the line is refused.
std::string DecrireMateriau(const std::vector<std::string>& mots, const std::string& partie,
                            CMateriau& m) {
    // Needs at least one word; the caller sends four or more. With "Steel X 7.8 26 0 1.0", word 1
    // is not a number and joins the name, word 2 gives the density 7.8, and the triplet gives Z 26
    // with mass fraction 1.0. The name is then "Steel X".
    const size_t n = mots.size();
    m.listeZ.clear();
    m.fractionsMassiques.clear();
    std::string nom = mots[0];
    size_t densite = 0;
    // The search starts at 1 because the first word belongs to the name even when it is a number,
    // and a density must have at least two words after it. Index 0 can therefore mean that none
    // was found.
    for (size_t i = 1; i + 2 < n; ++i) {
        if (EstNombre(mots[i])) {
            densite = i;
            break;
        }
        nom += " " + mots[i];
    }
    // Without a density the line is still accepted: the whole text becomes the name, and aluminium
    // at 0.1 stands in for the unknown composition.
    if (densite == 0) {
        m.nom = partie;
        Aluminium(m, 0.1);
        return "";
    }
    m.nom = nom;
    double rho = 0;
    if (!LireDouble(mots[densite], rho) || !std::isfinite(rho) || rho < 0) return mots[densite];
    m.densite = rho;
    // Only full triplets are read, so one or two words left at the end are ignored. The middle
    // value must be a readable number although it is not used.
    for (size_t i = densite + 1; i + 2 < n; i += 3) {
        double z = 0, ignore = 0, fraction = 0;
        if (!LireDouble(mots[i], z) || !LireDouble(mots[i + 1], ignore) ||
            !LireDouble(mots[i + 2], fraction))
            return mots[i] + " " + mots[i + 1] + " " + mots[i + 2];
        if (!std::isfinite(z) || z < 1 || z >= Z_MAX + 1) return mots[i];
        if (!std::isfinite(fraction) || fraction < 0) return mots[i + 2];
        m.listeZ.push_back(static_cast<int>(z));
        m.fractionsMassiques.push_back(fraction);
    }
    return "";
}

}  // namespace

// False at the end of the file. The line end is removed from what is returned. binaire is set but
// never cleared here, so the caller starts it at false and can test it after any line.
bool LireLigneNovice(CFichAsc& f, std::string& ligne, bool& binaire) {
    std::string morceau;
    if (f.LireLigne(morceau, LONGUEUR_LIGNE) <= 0) return false;
    ligne = morceau;
    // Reads on to the end of an overlong line and throws the rest away; otherwise its tail would
    // come back as a new line and be taken for a card. The NUL search below covers the kept part.
    while (!morceau.empty() && morceau.back() != '\n')
        if (f.LireLigne(morceau, LONGUEUR_LIGNE) <= 0) break;
    if (ligne.find('\0') != std::string::npos) binaire = true;
    while (!ligne.empty() && (ligne.back() == '\n' || ligne.back() == '\r')) ligne.pop_back();
    return true;
}

// Returns the stored function by reference, so a caller can replace the clock and get headers with
// a fixed time. The default gives the local time.
std::function<std::tm()>& HorlogeNovice() {
    static std::function<std::tm()> horloge = [] {
        const std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return local;
    };
    return horloge;
}

std::string NomFichierNovice(const std::string& cheminModele, const std::string& extension) {
    if (cheminModele.empty()) return "";
    std::string base = cheminModele;
    // Only a final ".ray" is removed, in either case: "a/b.RAY" with "geo" gives "a/b.geo", while
    // "a/b.txt" gives "a/b.txt.geo".
    if (base.size() >= 4 && TexteMinuscules(base.substr(base.size() - 4)) == ".ray")
        base.resize(base.size() - 4);
    return base + "." + extension;
}

// Gives at most 8 characters among letters, digits, "_" and "-". Spaces become "_", accents are
// removed, and other signs are dropped without using up a place: "Pièce n°1" gives "Piece_n1". A
// title with nothing left gives "model".
std::string TitreCourtNovice(const std::string& titre) {
    // U+00C0 to U+00FF without their accents; '.' for the signs dropped (multiplication, division).
    static const char kSansAccent[] =
        "AAAAAAACEEEEIIIIDNOOOOO.OUUUUYTsaaaaaaaceeeeiiiidnooooo.ouuuuyty";
    std::string court;
    // The conversion to Latin-1 makes one byte per character, which the accent table needs: it is
    // indexed by the byte minus 0xC0.
    for (const char octet : Utf8VersLatin1(titre)) {
        if (court.size() == 8) break;
        const unsigned char c = static_cast<unsigned char>(octet);
        char lettre = 0;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
            c == '_' || c == '-')
            lettre = static_cast<char>(c);
        else if (c == ' ') lettre = '_';
        else if (c >= 0xC0) lettre = kSansAccent[c - 0xC0];
        if (lettre != 0 && lettre != '.') court += lettre;
    }
    return court.empty() ? "model" : court;
}

std::string NomFichierNoviceCourt(const std::string& cheminModele, const std::string& extension) {
    const std::string complet = NomFichierNovice(cheminModele, extension);
    if (complet.empty()) return "";
    const size_t barre = complet.rfind('/');
    const std::string dossier =
        barre == std::string::npos ? std::string() : complet.substr(0, barre + 1);
    const std::string nom = complet.substr(dossier.size());
    // Only the file name is shortened; the folder stays as it is. The extension and its dot are
    // cut off first so that they do not count in the 8 characters: "/d/Long model name.ray" with
    // "geo" gives "/d/Long_mod.geo".
    return dossier + TitreCourtNovice(nom.substr(0, nom.size() - extension.size() - 1)) + "." +
           extension;
}

// Answers 0 or the number of the message to show. The names are cleared first, so they are empty
// after a refusal.
int NommerFichiersNovice(const std::string& cheminModele, FichiersNoviceModele& fichiers) {
    fichiers = FichiersNoviceModele();
    const std::string geometrie = NomFichierNovice(cheminModele, "geo");
    if (geometrie.empty()) return 34848;
    const size_t barre = geometrie.rfind('/');
    const std::string nom = barre == std::string::npos ? geometrie : geometrie.substr(barre + 1);
    if (nom.empty() || nom == ".geo") return 34654;
    // The size includes ".geo", which leaves 8 bytes for the name itself: "abcdefgh.geo" has 12
    // and passes, "abcdefghi.geo" has 13 and is refused.
    if (nom.size() >= 13) return 34849;
    fichiers.geometrie = geometrie;
    fichiers.materiaux = NomFichierNovice(cheminModele, "mat");
    fichiers.detecteurs = NomFichierNovice(cheminModele, "det");
    fichiers.dossier = barre == std::string::npos ? std::string() : geometrie.substr(0, barre + 1);
    fichiers.titre = nom.substr(0, nom.rfind('.'));
    return 0;
}

int CorrespondanceMateriauxNovice(const CListeMateriaux& liste, bool verifier,
                                  std::vector<int32_t>& correspondance) {
    correspondance.clear();
    std::map<int32_t, int> table;
    const int refus = TableMateriauxNovice(liste, verifier, table);
    if (refus != 0) return refus;
    // Sized to be indexed directly by material number, up to the larger of the list size and the
    // highest number: 4 materials with highest number 7 give 8 entries. Numbers without a material
    // stay at 0. Reading the last key relies on TableMateriauxNovice leaving at least one entry
    // when it answers 0.
    const size_t taille = std::max(static_cast<size_t>(liste.GetTaille()),
                                   static_cast<size_t>(table.rbegin()->first)) +
                          1;
    correspondance.assign(taille, 0);
    for (const auto& [numero, index] : table) correspondance[static_cast<size_t>(numero)] = index;
    return 0;
}

// Two passes over materials that do not overlap. The first may rename imported materials,
// recognised by their name prefix, after the reference closest in density; the second fills in
// densities still at -1 by name. Nothing happens when the reference table is not loaded.
void CompleterMateriauxImportes(CListeMateriaux& liste, const CTableMateriaux& reference) {
    constexpr double ECART_MAX = 0.021;
    if (!reference.charge) return;
    const std::vector<CMateriau>& refs = reference.listeReference.materiaux;
    const std::string prefixe = Texte(34854);
    const auto importe = [&](const CMateriau& m) {
        return m.densite != -1.0 && !prefixe.empty() &&
               m.nom.compare(0, prefixe.size(), prefixe) == 0;
    };
    bool question = false, renommer = false;
    for (CMateriau& m : liste.materiaux) {
        if (!importe(m)) continue;
        // The question is asked at the first imported material and its answer holds for all of
        // them; a list without any asks nothing. A "no" ends this pass, but the densities below
        // are still completed.
        if (!question) {
            question = true;
            renommer = BoiteMessage(Texte(34843), MB_YESNO, MB_ICONQUESTION) == IDYES;
        }
        if (!renommer) break;
        const CMateriau* proche = nullptr;
        // The limit doubles as the best gap so far, so a reference must be strictly closer than
        // 0.021. For a density of 2.70, a reference at 2.715 is taken first and then replaced by
        // one at 2.705. Of two equal gaps the first wins, and with none in range the name stays.
        double ecart = ECART_MAX;
        for (const CMateriau& r : refs) {
            const double d = std::fabs(r.densite - m.densite);
            if (d < ecart) {
                ecart = d;
                proche = &r;
                if (d == 0) break;
            }
        }
        if (proche != nullptr) m.nom = proche->nom;
    }
    for (CMateriau& m : liste.materiaux) {
        if (m.densite != -1.0) continue;
        CMateriau r;
        if (reference.GetMateriauParNom(m.nom, &r)) m.densite = r.densite;
    }
}

// Every line begins with "c", followed by a space or nothing, which is what makes both readers
// treat the header as comment. Any language other than French gets the English labels.
bool EcrireEnTeteNovice(CFichAsc& fichier, const std::string& cheminFichier,
                        const std::string& cheminModele, const std::string& section, int langue) {
    const bool francais = langue == LANGUE_FRANCAIS;
    const std::tm t = HorlogeNovice()();
    const std::string egal = "c " + std::string(76, '=');
    std::string s = egal + "\nc\nc" + std::string(26, ' ') + section + "\nc \n";
    s += (francais ? "c      Fichier             : " : "c      File             : ") +
         cheminFichier + "\n";
    s += (francais ? "c      Produit \xC3\xA0 partir de : " : "c      Made from : ") +
         cheminModele + "\n";
    s += "c \nc      Date : " + Date(t) + "\n";
    s += (francais ? "c      Heure : " : "c      Time : ") +
         Format("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    s += "\nc\n" + egal + "\n";
    return fichier.EcrireTexte(s);
}

bool EcrireMateriauxNovice(const std::string& chemin, const std::string& cheminModele, int langue,
                           const CListeMateriaux& liste, const CTableMateriaux& reference,
                           std::vector<std::string>& manquants) {
    manquants.clear();
    CFichAsc f(chemin);
    if (!f.OuvrirEcriture(true, CFichAsc::Encodage::Latin1)) return false;
    bool ok = EcrireEnTeteNovice(f, chemin, cheminModele, "MATERIALS", langue);
    ok = ok && f.EcrireTexte("\n*materials /");
    // Starts at 1, so the entry at index 0 is not written. The number written is the list index,
    // not a running count: if material 2 of 3 is unknown, the file holds 1 and 3, and the numbers
    // still match the list.
    for (size_t i = 1; ok && i < liste.materiaux.size(); ++i) {
        CMateriau ref;
        if (!reference.GetMateriauParNom(liste.materiaux[i].nom, &ref)) {
            manquants.push_back(liste.materiaux[i].nom);
            continue;
        }
        // The reference's own spelling and comment are written, not the model's, so that the name
        // matches the table.
        const std::string nom = ref.commentaire.empty() ? ref.nom : ref.nom + " " + ref.commentaire;
        ok = f.EcrireTexte("\n" + nom + "\t/\t" + std::to_string(i));
    }
    ok = ok && f.EcrireTexte("\n");
    if (!ok) {
        // A failed write abandons the file instead of closing it normally. On the other path the
        // result of closing is the answer, so a failure at that moment is reported too.
        f.Abandonner();
        return false;
    }
    return f.Fermer();
}

// Walks the tree with the matrix of the enclosing groups and writes each detector at its
// transformed position. The counter is shared by the whole walk, which numbers the detectors in
// tree order, starting at 1 for a counter given as 0.
void EcrireDetecteursNovice(const CComposant* noeud, CFichAsc& fichier, int& compteur,
                            const CMatrice& matrice) {
    if (noeud == nullptr) return;
    if (noeud->EstDetecteur()) {
        ++compteur;
        std::string s = "\nc wsp: " + noeud->nom + "\n";
        // Notes separate lines by CR LF: the cut is made at CR, and the LF left in front of the
        // next piece is removed. Empty lines are not written.
        for (std::string note : TexteDecouper(noeud->commentaire, '\r')) {
            if (!note.empty() && note.front() == '\n') note.erase(0, 1);
            if (note.empty()) continue;
            // 70 characters, not bytes: the file holds one byte per character.
            s += "c " + Latin1VersUtf8(Utf8VersLatin1(note).substr(0, 70)) + "\n";
        }
        const CDPoint p = matrice.Transformer(noeud->x, noeud->y, noeud->z);
        s += "\n*address,D/\n*detector,A=0/\n";
        s += Format("'DETECT : %03d'\t%.4f %.4f %.4f/\n", compteur, p.x, p.y, p.z);
        fichier.EcrireTexte(s);
        return;
    }
    if (!noeud->EstGroupe()) return;
    // Each group works on its own copy, so its transformations reach its children but not its
    // siblings. They are composed in list order after those of the parents.
    CMatrice m = matrice;
    for (const auto& t : noeud->transformations) m.Composer(*t);
    for (const auto& enfant : noeud->enfants)
        EcrireDetecteursNovice(enfant.get(), fichier, compteur, m);
}

bool ExporterDetecteursNovice(const std::string& chemin, const std::string& cheminModele,
                              int langue, const CComposant* racine) {
    int n = 0;
    if (racine != nullptr) racine->ListerDetecteurs(n);
    // Tested before the file is opened, so a model without detectors does not replace an existing
    // file with a header alone.
    if (n == 0) return false;
    CFichAsc f(chemin);
    if (!f.OuvrirEcriture(true, CFichAsc::Encodage::Latin1)) return false;
    if (!EcrireEnTeteNovice(f, chemin, cheminModele, "DETECTORS", langue)) {
        f.Abandonner();
        return false;
    }
    int compteur = 0;
    // Starts from the identity, since the walk composes the root's own transformations itself. The
    // positions written are therefore outside the root's frame, and the reader applies the inverse
    // when bringing them back.
    EcrireDetecteursNovice(racine, f, compteur, CMatrice());
    return f.Fermer();
}

bool LireMateriauxNovice(const std::string& chemin, CListeMateriaux& liste,
                         const CListeMateriaux& defauts, const CTableMateriaux& reference,
                         CTableElements* elements, LectureMateriauxNovice& resultat) {
    resultat = LectureMateriauxNovice();
    resultat.erreur = RefusFichierNovice(chemin);
    if (!resultat.erreur.empty()) return false;
    CFichAsc f(chemin);
    if (!f.OuvrirLecture(true)) {
        resultat.erreur = Texte(34005) + " " + chemin;
        return false;
    }
    // All changes go to this copy, which starts from the defaults. The caller's list is replaced
    // near the end, once the file has been accepted.
    CListeMateriaux travail = defauts;
    travail.tableElements = elements;
    IndexMateriaux index(travail);
    // The reference materials by lower-cased name, the first of each name.
    std::unordered_map<std::string, size_t> references;
    // emplace leaves an existing key alone, so when several reference materials share a name the
    // first one counts.
    for (size_t i = 0; i < reference.listeReference.materiaux.size(); ++i)
        references.emplace(CleNom(reference.listeReference.materiaux[i].nom), i);
    const auto parNom = [&](const std::string& nom, CMateriau& ref) {
        const auto it = references.find(CleNom(nom));
        if (it == references.end()) return false;
        ref = reference.listeReference.materiaux[it->second];
        return true;
    };
    bool vide = false;  // a void line was read
    const std::string nomVide = Texte(34303);
    int compte = 0;
    std::string brute;
    bool binaire = false;
    while (LireLigneNovice(f, brute, binaire) && !binaire) {
        std::string ligne = brute;
        // Tabs become spaces because the words are cut at spaces, and a decimal comma becomes a
        // point so that "2,7" can be read as a number.
        RemplacerCaractere(ligne, '\t', ' ');
        RemplacerCaractere(ligne, ',', '.');
        SupprimerBlanc(ligne, ' ');
        // Passes over blank lines, lines with a space in second place such as the "c " comments of
        // the header, and the "*materials" heading.
        if (ligne.size() < 2 || ligne[1] == ' ' || ligne.compare(0, 2, "*m") == 0) continue;
        const size_t barre = ligne.find('/');
        std::string partie = ligne.substr(0, barre);
        SupprimerBlanc(partie, ' ');
        std::string motIndex;
        if (barre != std::string::npos) ExtraireMot(ligne.substr(barre + 1), ' ', 1, motIndex);
        int numeroFichier = 0;
        // A word after "/" that is not a whole number, or is negative, refuses the line. No word
        // at all is allowed and leaves the number at 0, to be replaced by the line's rank further
        // down.
        if (!motIndex.empty() && (!LireEntier(motIndex, numeroFichier) || numeroFichier < 0)) {
            resultat.refuses.push_back(Latin1VersUtf8(ligne) + " : " + Latin1VersUtf8(motIndex));
            continue;
        }
        const std::string nomTexte = Latin1VersUtf8(partie);
        if (partie.empty()) continue;
        // The void is not added again but linked to index 0. It does not count in the ranks, and
        // its number is recorded only when the line gives one above 0.
        if (nomTexte == nomVide && !travail.materiaux.empty() &&
            travail.materiaux[0].nom == nomVide) {
            vide = true;
            if (numeroFichier > 0) resultat.correspondance[numeroFichier] = 0;
            continue;
        }
        CMateriau m;
        m.tableElements = elements;
        m.densite = -1.0;
        m.nom = nomTexte;
        m.SeparerNomEtCommentaire();
        const std::vector<std::string> mots = Mots(nomTexte);
        CMateriau ref;
        // The name without its comment is tried first, then the whole text, for reference names
        // that themselves contain what was split off as a comment. On a match the reference's data
        // replaces everything read from the line.
        if (parNom(m.nom, ref) || parNom(nomTexte, ref)) {
            m = ref;
            m.tableElements = elements;
        } else if (mots.size() < 4) {
            // Fewer than four words cannot hold a description. The material is kept so that
            // geometry using its number still finds one: "Foo 2.7" becomes "Foo_Unknown",
            // aluminium at density 1.0, and is reported as unknown.
            m.nom = mots[0] + "_Unknown";
            m.commentaire.clear();
            Aluminium(m, 1.0);
            resultat.inconnus.push_back(mots[0]);
        } else {
            m.commentaire.clear();
            const std::string refus = DecrireMateriau(mots, nomTexte, m);
            if (!refus.empty()) {
                resultat.refuses.push_back(Latin1VersUtf8(ligne) + " : " + refus);
                continue;
            }
        }
        // Counts accepted materials, so a refused line does not use up a rank. The third accepted
        // line without a number becomes number 3.
        ++compte;
        if (numeroFichier == 0) numeroFichier = compte;
        // Numbers 1 and 2 overwrite the default materials at those places instead of being
        // appended. The place keeps its own material number, and the index is told before and
        // after the change.
        if ((numeroFichier == 1 || numeroFichier == 2) && travail.GetTaille() > numeroFichier) {
            index.Oublier(numeroFichier);
            m.numero = travail.materiaux[static_cast<size_t>(numeroFichier)].numero;
            travail.materiaux[static_cast<size_t>(numeroFichier)] = m;
            index.Noter(numeroFichier);
            resultat.correspondance[numeroFichier] = numeroFichier;
            continue;
        }
        // As CListeMateriaux::Ajouter, the list's searches answered by the index (the new
        // number is above every number listed; the materials are computed once at the end).
        m.numero = index.NouveauNumero();
        // A material equal to one already listed is not added twice; both file numbers then lead
        // to the same index.
        const int egal = index.Egal(m);
        if (egal < 0) {
            m.tableElements = travail.tableElements;
            travail.materiaux.push_back(m);
            index.Noter(travail.GetTaille() - 1);
            resultat.correspondance[numeroFichier] = travail.GetTaille() - 1;
        } else resultat.correspondance[numeroFichier] = egal;
    }
    f.Fermer();
    if (binaire) {
        // Everything gathered so far is dropped, and the bare path is left as the error, which
        // callers recognise as "not a text file".
        resultat = LectureMateriauxNovice();
        resultat.erreur = chemin;
        return false;
    }
    // Not one material, void or refused line: not a materials file, and the list stays.
    if (compte == 0 && !vide && resultat.refuses.empty()) {
        resultat = LectureMateriauxNovice();
        resultat.erreur = RemplirTexte(Texte(TXT_SANS_MATERIAU), {chemin});
        return false;
    }
    // The replaced materials are linked and computed again through a fresh copy of the list.
    liste = travail;
    liste.tableElements = elements;
    for (CMateriau& m : liste.materiaux) {
        m.tableElements = elements;
        m.LierElements();
        m.CalculerGrandeurs();
    }
    return true;
}

bool LireDetecteursNovice(const std::string& chemin, CComposant* racine,
                          const std::string& nomGroupe, const std::string& nomDetecteur,
                          LectureDetecteursNovice& resultat) {
    resultat = LectureDetecteursNovice();
    if (racine == nullptr) return false;
    resultat.erreur = RefusFichierNovice(chemin);
    if (!resultat.erreur.empty()) return false;
    CFichAsc f(chemin);
    if (!f.OuvrirLecture(false)) {
        resultat.erreur = chemin;
        return false;
    }
    CMatrice placement;
    racine->GetMatriceCumulee(placement, -1);
    CMatrice inverse;
    // The inverse turns file positions into the root's frame. If the root's placement cannot be
    // inverted, the identity is used and the positions are kept as read.
    if (!inverse.Inverser(placement)) inverse = CMatrice();
    // The group is built outside the tree, so an early return frees it and the model is untouched.
    auto groupe = std::make_unique<CComposant>(CComposant::Structure, 0, nomGroupe);
    std::string nom, commentaire;
    std::string brute;
    bool binaire = false;
    while (LireLigneNovice(f, brute, binaire) && !binaire) {
        const std::string ligne = Latin1VersUtf8(brute);
        if (ligne.empty() || ligne[0] == '*') continue;
        if ((ligne[0] == 'c' || ligne[0] == 'C') && ligne.size() == 1) continue;
        if ((ligne[0] == 'c' || ligne[0] == 'C') && ligne[1] == ' ') {
            // A "wsp:" line names the next detector and begins its notes. Comments gathered before
            // it, such as the file header, go to the group as long as it has no detector; later
            // they are dropped. The offset of 5 skips "wsp:" and the space after it.
            const size_t wsp = ligne.find("wsp:", 2);
            if (wsp != std::string::npos) {
                nom = TexteSupprimerEspaces(wsp + 5 <= ligne.size() ? ligne.substr(wsp + 5)
                                                                    : std::string());
                if (groupe->NbEnfants() == 0) groupe->commentaire = commentaire;
                commentaire.clear();
                continue;
            }
            const std::string texte = TexteSupprimerEspaces(ligne.substr(2));
            // Ten or more times the same character is a separator, such as the header's rows of
            // "=", and is not kept as a note.
            if (texte.size() >= 10 && texte.find_first_not_of(texte[0]) == std::string::npos)
                continue;
            commentaire += (commentaire.empty() ? "" : "\r\n") + texte;
            continue;
        }
        float fx = 0, fy = 0, fz = 0;
        // The form written by the export. The detector's number is read but not stored, so it does
        // not count in the 3 values expected, and the name comes from the "wsp:" line before it.
        bool carte = LireFormat(ligne.c_str(), "'DETECT : %*d' %f %f %f", &fx, &fy, &fz) == 3;
        if (!carte) {
            const size_t barre = ligne.find('/');
            const std::string avant = ligne.substr(0, barre);
            const size_t q1 = avant.find('\''),
                         q2 = q1 == std::string::npos ? q1 : avant.find('\'', q1 + 1);
            // The free form needs a quoted name with nothing but spaces before it, then exactly
            // three numbers: "'Box A' 1 2 3 / top" gives the name "Box A" and the comment "top",
            // in place of any read earlier. Lines that do not fit are skipped without being
            // reported.
            if (q2 == std::string::npos || !TexteSupprimerEspaces(avant.substr(0, q1)).empty())
                continue;
            const std::vector<std::string> nombres = Mots(avant.substr(q2 + 1));
            double v[3];
            if (nombres.size() != 3 || !LireDouble(nombres[0], v[0]) ||
                !LireDouble(nombres[1], v[1]) || !LireDouble(nombres[2], v[2]))
                continue;
            fx = static_cast<float>(v[0]);
            fy = static_cast<float>(v[1]);
            fz = static_cast<float>(v[2]);
            nom = avant.substr(q1 + 1, q2 - q1 - 1);
            commentaire = barre == std::string::npos
                              ? std::string()
                              : TexteSupprimerEspaces(ligne.substr(barre + 1));
            carte = true;
        }
        if (!Fini(fx, fy, fz)) {
            resultat.refuses.push_back(ligne);
            // The name and notes belonged to the refused detector; left in place, they would pass
            // to the next one.
            nom.clear();
            commentaire.clear();
            continue;
        }
        auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0,
                                                      nom.empty() ? nomDetecteur : nom);
        detecteur->commentaire = commentaire;
        const CDPoint p = inverse.Transformer(static_cast<double>(fx), static_cast<double>(fy),
                                              static_cast<double>(fz));
        detecteur->x = p.x;
        detecteur->y = p.y;
        detecteur->z = p.z;
        detecteur->couleur = 0xFFFFFF;
        detecteur->modeAffichage = CComposant::AffichageContours;
        groupe->InsererEnfant(groupe->NbEnfants(), detecteur);
        ++resultat.detecteurs;
        nom.clear();
        commentaire.clear();
    }
    f.Fermer();
    if (binaire) {
        resultat = LectureDetecteursNovice();
        resultat.erreur = chemin;
        return false;
    }
    // Inserted at 0, so the group comes first under the root. A readable file without detectors
    // still answers true but adds no empty group.
    if (groupe->NbEnfants() > 0) racine->InsererEnfant(0, groupe);
    return true;
}
