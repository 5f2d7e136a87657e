/*
 * Loads the reference materials from a text file into listeReference, answers searches by name,
 * checks the model's materials against it and appends records to such a file. Charger finds the
 * path and hands it to Lire, which builds one CMateriau per record and stops at an end marker; the
 * marker's style sets ancienFormat, which AjouterNouveauFormat uses later. Searches work on the
 * list in memory, while Ajouter works on the file alone, so an added record is found only after
 * the file is read again. Reading and appending share LecteurLignes and EstMarqueurFin, so a
 * change of format must suit both.
 */
#include "model/CTableMateriaux.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "foundation/AccesRegistre.h"
#include "foundation/CChaine.h"
#include "foundation/CConfig.h"
#include "foundation/CFichAsc.h"
#include "foundation/Formatage.h"
#include "model/CComposant.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr int TAILLE_LIGNE = 1024;  // lines are read in pieces of at most 1023 characters

void MessageOk(unsigned numero) { BoiteMessage(Texte(numero), MB_OK); }

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

// The second character decides: "Carbon" is a name, but "C graphite" is a comment because a blank
// follows the C.
bool EstCommentaire(const std::string& ligne) {
    return ligne.size() >= 2 && (ligne[0] == 'C' || ligne[0] == 'c' || ligne[0] == '#') &&
           (ligne[1] == '*' || EstBlanc(ligne[1]));
}

// Looks for a marker anywhere in the line, without the comment test of EstMarqueurFin. It serves
// only to end a composition; the main loop of Lire then judges the line again.
bool ContientMarqueur(const std::string& ligne) {
    const std::string maj = TexteMajuscules(ligne);
    return maj.find("C*****END") != std::string::npos || maj.find("# END") != std::string::npos;
}

// A data or continuation line as 8-bit text: tabs become blanks, commas points, blank runs one.
std::string LigneDonnees(const std::string& ligne) {
    std::string octets;
    CopierTexte(octets, TAILLE_LIGNE, ligne);
    RemplacerCaractere(octets, '\t', ' ');
    // Decimal commas are accepted ("0,5" reads as 0.5), so a comma cannot separate two values.
    RemplacerCaractere(octets, ',', '.');
    SupprimerBlanc(octets, ' ');
    return octets;
}

std::string Mot(const std::string& ligne, int n) {
    std::string mot;
    ExtraireMot(ligne, ' ', n, mot);
    return mot;
}

double LireDoubleC(const std::string& mot) { return TexteEnDouble(mot.c_str(), nullptr); }

// The runtime's text-to-integer conversion, kept within the range of int.
int LireEntierC(const std::string& mot) {
    // strtoll saturates at the ends of long long, and the next line brings the result into int:
    // "3000000000" gives INT_MAX. Text without a leading number gives 0, which LirePaires refuses
    // as a Z.
    const long long v = std::strtoll(mot.c_str(), nullptr, 10);
    return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

// Pairs (element code, mass fraction) of a data line from word `premier` on. Every line takes the
// same rule: a code of 1000 or more is Z x 1000 + A (hydrogen is written 1000), and Z must be an
// element of the table (1 to 111).
// A Z outside makes the record invalid: the sum goes back to 0 and the line's other pairs are
// left. Returns false for an invalid record.
bool LirePaires(const std::string& ligne, int n, int premier, bool ajouter, CMateriau& m,
                double& somme) {
    // Words count from 1. The bound i < n leaves out a last code that has no fraction after it, so
    // a one-word continuation line adds nothing.
    for (int i = premier; i < n; i += 2) {
        int z = LireEntierC(Mot(ligne, i));
        const double w = LireDoubleC(Mot(ligne, i + 1));
        // 8016 and 8000 both give 8; the mass number is dropped. A code below 1000 is already Z,
        // which is how the old format writes it.
        if (z >= 1000) z /= 1000;
        if (z < 1 || z > CTableElements::NB_ELEMENTS) {
            somme = 0;
            return false;
        }
        // Without ajouter the codes are still checked, but nothing is stored and the sum does not
        // move.
        if (!ajouter) continue;
        m.listeZ.push_back(z);
        m.fractionsMassiques.push_back(w);
        somme += w;
    }
    return true;
}

// Density in g/cm3 cut to six decimals, halves upward; 0 when it does not read as a finite value.
double LireDensite(const std::string& mot) {
    // 2.6989996 becomes 2.699. A density under 5e-7 becomes 0, and Lire then refuses the record.
    const double v = std::trunc(LireDoubleC(mot) * 1e6 + 0.5) / 1e6;
    return std::isfinite(v) ? v : 0.0;
}

// Exclusive lock of the folder of a file, held while the file is rewritten, so that two
// instances appending at once do not lose each other's record.
class VerrouDossier {
public:
    // The lock is on the folder, so it does not depend on what the rewrite does to the file
    // itself. flock is advisory and waits: it holds back only programs that lock the same folder
    // in this way.
    explicit VerrouDossier(const std::string& fichier) {
        std::string dossier = DossierDe(fichier);
        if (dossier.empty()) dossier = ".";
        fd_ = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~VerrouDossier() {
        if (fd_ < 0) return;
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    // The object owns the descriptor; a copy would unlock and close it a second time.
    VerrouDossier(const VerrouDossier&) = delete;
    VerrouDossier& operator=(const VerrouDossier&) = delete;

private:
    int fd_ = -1;
};

// Lines of a UTF-8 text file in pieces of at most 1023 characters, through their line feed; a
// byte-order mark at the start is skipped, a CR before a line feed dropped, and a line that is
// not valid UTF-8 is taken as Latin-1.
class LecteurLignes {
public:
    // The whole file is held in memory, so later reads do not touch the disk. On a file shorter
    // than three bytes compare simply finds no mark.
    bool Ouvrir(const std::string& chemin) {
        if (!LireFichier(chemin, contenu_)) return false;
        pos_ = contenu_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        return true;
    }
    bool Lire(std::string& ligne) {
        ligne.clear();
        if (pos_ >= contenu_.size()) return false;
        int caracteres = 0;
        while (pos_ < contenu_.size() && caracteres < TAILLE_LIGNE - 1) {
            const char c = contenu_[pos_++];
            // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are left out, so a
            // piece may be longer than 1023 bytes.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caracteres;
            ligne += c;
            if (c == '\n') break;
        }
        // Continuation bytes of the last character belong to this piece.
        while (pos_ < contenu_.size() &&
               (static_cast<unsigned char>(contenu_[pos_]) & 0xC0) == 0x80)
            ligne += contenu_[pos_++];
        if (ligne.size() >= 2 && ligne[ligne.size() - 1] == '\n' && ligne[ligne.size() - 2] == '\r')
            ligne.erase(ligne.size() - 2, 1);
        if (!Utf8Valide(ligne)) ligne = Latin1VersUtf8(ligne);
        return true;
    }

private:
    std::string contenu_;
    size_t pos_ = 0;
};

std::string DateDuJour(const char* format) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char texte[128];
    const size_t n = std::strftime(texte, sizeof texte, format, &local);
    return std::string(texte, n);
}

std::string Reel(double v) {
    std::string t;
    ReelEnTexte(t, v);
    return t;
}

}  // namespace

std::string VDocumentMateriaux::DossierInstallationMateriaux() {
    return CConfig().dossierInstallation;
}

// The file is read during construction, so doc must already be able to give its element table and
// installation folder.
CTableMateriaux::CTableMateriaux(VDocumentMateriaux* doc) : document(doc) { Charger(); }

CTableMateriaux::CTableMateriaux() = default;

// ancien is written only when the result is true. The marker may stand anywhere in a comment line
// and case is ignored, so "# End of metals" also ends the table.
bool CTableMateriaux::EstMarqueurFin(const std::string& texte, bool& ancien) {
    const std::string ligne = TexteSupprimerEspaces(texte);
    if (!EstCommentaire(ligne)) return false;
    const std::string maj = TexteMajuscules(ligne);
    if (maj.find("C*****END") != std::string::npos) {
        ancien = true;
        return true;
    }
    if (maj.find("# END") != std::string::npos) {
        ancien = false;
        return true;
    }
    return false;
}

// The list is emptied before the path is looked up, so after a failure the former references are
// gone and charge is false. Without a document nothing is touched and no message appears.
bool CTableMateriaux::Charger() {
    charge = false;
    if (!document) return false;
    listeReference.Vider();
    if (InitialiserChemin()) charge = Lire(chemin);
    if (!charge) {
        MessageOk(34557);
        return false;
    }
    return true;
}

bool CTableMateriaux::InitialiserChemin() {
    if (!document) return false;
    std::string valeur;
    if (OuvrirCleRegistre(RacineRegistre::UtilisateurCourant)) {
        if (!LireChaineRegistre("Reference materiaux", valeur)) valeur.clear();
        FermerCleRegistre();
    }
    // A non-empty registry value replaces the default path. No separator is added here, so the
    // installation folder must end with one.
    chemin = valeur.empty() ? document->DossierInstallationMateriaux() + "MaterialTab.dat" : valeur;
    return CFichAsc::TesterOuverture(chemin);
}

// A record is a name line, then a line with the density and pairs, continued until the fractions
// add up to 1. "1.0 1000 0.1119 8000 0.8881" sums to 1 and needs no continuation. A file that
// cannot be opened leaves the present list as it was.
bool CTableMateriaux::Lire(const std::string& cheminFichier) {
    LecteurLignes fichier;
    if (!fichier.Ouvrir(cheminFichier)) return false;
    listeReference.Vider();
    charge = false;
    CTableElements* table = document ? document->TableElementsMateriaux() : nullptr;

    const auto lire = [&](std::string& ligne) { return fichier.Lire(ligne); };
    // One line read too far while looking for a continuation; the next pass takes it before
    // reading from the file.
    std::string enMain;
    bool aEnMain = false;
    bool fin = false;
    while (!fin) {
        std::string ligne;
        if (aEnMain) {
            ligne.swap(enMain);
            aEnMain = false;
        } else if (!lire(ligne)) {
            break;
        }
        ligne = TexteSupprimerEspaces(ligne);
        if (ligne.empty()) continue;
        if (EstCommentaire(ligne)) {
            bool ancien = false;
            if (EstMarqueurFin(ligne, ancien)) {
                ancienFormat = ancien;
                break;
            }
            continue;
        }

        // A record: its name line, its first data line and any continuation lines.
        CMateriau m;
        m.numero = 0;
        // Must be set before SeparerNomEtCommentaire, which recognises a formula through this
        // table.
        m.tableElements = table;
        RemplacerCaractere(ligne, '\t', ' ');
        RemplacerCaractere(ligne, ',', '.');
        TexteRemplacer(ligne, "\n", "");
        m.nom = ligne;
        m.SeparerNomEtCommentaire();

        std::string donnees;
        // When the file ends after a name, the sum stays 0, the loop below finds no more lines,
        // and the record is refused.
        if (!lire(donnees)) donnees.clear();
        std::string octets = LigneDonnees(donnees);
        int n = NbMot(octets, ' ');
        m.densite = LireDensite(Mot(octets, 1));
        bool valide = true;
        double somme = 0;
        int motsDerniereLigne = n;
        if (n >= 3) {
            m.listeZ.clear();
            m.fractionsMassiques.clear();
            // With no positive density the sum stays 0, so the loop below goes on through the
            // record's numeric lines instead of letting the next one pass for a name.
            valide = LirePaires(octets, n, 2, m.densite > 0, m, somme);
        }
        int essais = 0;
        // A sum above 1.001 also reads on, up to the next line that is not numeric. The final test
        // still accepts it below 1.01: 0.5 + 0.505 = 1.005 is kept.
        while (somme < 0.999 || somme > 1.001) {
            // Blank lines count as tries too. Past 20 tries, a last data line of a single word,
            // which brings no pair, ends the reading of the whole file.
            if (++essais > 20 && motsDerniereLigne == 1) {
                fin = true;
                break;
            }
            std::string suite;
            if (!lire(suite)) {
                fin = true;
                break;
            }
            suite = TexteSupprimerEspaces(suite);
            if (suite.empty()) continue;
            // isdigit is undefined for negative values, which a plain char can hold for an
            // accented letter.
            const unsigned char c0 = static_cast<unsigned char>(suite[0]);
            // A continuation starts with a digit or a point. Anything else, even a comment, closes
            // the composition and goes back to the main loop.
            if (ContientMarqueur(suite) || !(std::isdigit(c0) || c0 == '.')) {
                enMain = suite;
                aEnMain = true;
                break;
            }
            octets = LigneDonnees(suite);
            n = NbMot(octets, ' ');
            motsDerniereLigne = n;
            if (!LirePaires(octets, n, 1, true, m, somme)) valide = false;
        }
        if (somme >= 0.999 && somme < 1.01 && valide && !m.nom.empty() && m.densite > 0 &&
            !m.listeZ.empty()) {
            m.numero = 1;
            listeReference.Ajouter(m);
        }
    }
    // Set even when no record was accepted; an empty list is then reported by the searches.
    charge = true;
    return true;
}

// Needs the exact name, case included, and the same density within 1e-6. Without a match resultat
// receives m itself and the result is false, so the caller still has a usable material.
bool CTableMateriaux::RechercherReference(const CMateriau* m, CMateriau* resultat) {
    if (!m || !resultat) return false;
    if (m->nom.empty()) {
        *resultat = *m;
        return false;
    }
    if (listeReference.GetTaille() == 0) {
        MessageOk(34558);
        *resultat = *m;
        return false;
    }
    for (const CMateriau& r : listeReference.materiaux) {
        if (r.nom == m->nom && std::fabs(r.densite - m->densite) < 1e-6) {
            // Saved before the assignment because resultat may be the same object as m; the
            // model's components refer to the material by this number.
            const int numero = m->numero;
            *resultat = r;
            resultat->numero = numero;
            return true;
        }
    }
    *resultat = *m;
    return false;
}

// Tries the whole text, then drops one character at a time from the end, down to two: "ALUMINUM
// 6061" ends by finding "Aluminum". The longest prefix wins. Returns an index into listeReference,
// or -1.
int CTableMateriaux::RechercherParNom(const std::string& texte) {
    if (texte.empty()) return -1;
    if (listeReference.GetTaille() == 0) {
        MessageOk(34558);
        return -1;
    }
    // Importers search in capitals ("ALUMINUM") while the table's names are mixed case: the
    // letters' case is ignored, but of two names differing only by case the exact one wins.
    for (size_t l = texte.size(); l >= 2; --l) {
        const std::string prefixe = texte.substr(0, l);
        int sansCasse = -1;
        for (int i = 0; i < listeReference.GetTaille(); ++i) {
            const std::string& nom = listeReference.materiaux[i].nom;
            if (nom == prefixe) return i;
            if (sansCasse < 0 && TexteComparerSansCasse(nom, prefixe) == 0) sansCasse = i;
        }
        if (sansCasse >= 0) return sansCasse;
    }
    return -1;
}

// Compares the whole name without case and ignores the density; the first match wins. A null
// resultat only asks whether the name exists.
bool CTableMateriaux::GetMateriauParNom(const std::string& nom, CMateriau* resultat) const {
    for (const CMateriau& r : listeReference.materiaux) {
        if (TexteComparerSansCasse(r.nom, nom) == 0) {
            if (resultat) *resultat = r;
            return true;
        }
    }
    return false;
}

// The result is true even when nothing was copied: without a loaded table the target list keeps
// its content.
bool CTableMateriaux::CopierVers(CListeMateriaux* liste) const {
    if (!charge || !liste) return true;
    liste->Vider();
    for (const CMateriau& r : listeReference.materiaux) liste->Ajouter(r);
    return true;
}

bool CTableMateriaux::VerifierMateriauxUtilises(const std::function<bool(int)>& utilise) const {
    if (!charge) return false;
    CListeMateriaux* liste = document ? document->ListeMateriauxModele() : nullptr;
    if (!liste) return true;
    for (const CMateriau& m : liste->materiaux) {
        // Written as a negation so that a NaN density is skipped as well. Materials without
        // density or not used by the model need no reference.
        if (!(m.densite > 1e-9) || !utilise || !utilise(m.numero)) continue;
        if (!GetMateriauParNom(m.nom, nullptr)) return false;
    }
    return true;
}

bool CTableMateriaux::VerifierMateriauxUtilises(const CComposant* racine) const {
    return VerifierMateriauxUtilises(
        [racine](int numero) { return racine && racine->ContientMateriau(numero); });
}

// Gives each missing name with the closest reference name, which is empty when the table has no
// entry. The list is also empty when the table is not loaded, so an empty result alone does not
// prove that nothing is missing.
std::vector<std::pair<std::string, std::string>> CTableMateriaux::MateriauxSansReference(
    const CComposant* racine) const {
    std::vector<std::pair<std::string, std::string>> manquants;
    CListeMateriaux* liste = document ? document->ListeMateriauxModele() : nullptr;
    if (!charge || !liste || !racine) return manquants;
    for (const CMateriau& m : liste->materiaux) {
        if (!(m.densite > 1e-9) || !racine->ContientMateriau(m.numero) ||
            GetMateriauParNom(m.nom, nullptr))
            continue;
        manquants.emplace_back(m.nom, NomLePlusProche(m.nom));
    }
    return manquants;
}

std::string CTableMateriaux::NomLePlusProche(const std::string& texte) const {
    const std::string a = TexteMinuscules(texte);
    // Shared by the calls of distance, which refill it first. After step j, ligne[i] is the
    // distance between the first i bytes of a and the first j of b.
    std::vector<size_t> ligne(a.size() + 1);
    // Edit distance (insertions, deletions, substitutions), one row of the table at a time.
    const auto distance = [&a, &ligne](const std::string& autre) {
        const std::string b = TexteMinuscules(autre);
        for (size_t i = 0; i <= a.size(); ++i) ligne[i] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t diagonale = ligne[0];
            ligne[0] = j;
            for (size_t i = 1; i <= a.size(); ++i) {
                // The old value is kept before being overwritten, since it is the diagonal of the
                // next column. "Aluminium" against "Aluminum" gives 1.
                const size_t haut = ligne[i];
                ligne[i] = std::min(
                    {ligne[i] + 1, ligne[i - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0 : 1)});
                diagonale = haut;
            }
        }
        return ligne[a.size()];
    };
    const std::string* meilleur = nullptr;
    size_t distanceMin = 0;
    for (const CMateriau& r : listeReference.materiaux) {
        size_t d = distance(r.nom);
        if (!r.commentaire.empty()) d = std::min(d, distance(r.commentaire));
        // A strict comparison keeps the first of equally close entries. A match on the comment
        // still returns the entry's name.
        if (meilleur == nullptr || d < distanceMin) {
            meilleur = &r.nom;
            distanceMin = d;
        }
    }
    return meilleur ? *meilleur : std::string();
}

// The format is that of the last end marker met by Lire, not one looked up in cheminFichier.
bool CTableMateriaux::AjouterNouveauFormat(const std::string& cheminFichier, const CMateriau* m) {
    return Ajouter(cheminFichier, m, ancienFormat);
}

bool CTableMateriaux::AjouterAncienFormat(const std::string& cheminFichier, const CMateriau* m) {
    return Ajouter(cheminFichier, m, true);
}

bool CTableMateriaux::Ajouter(const std::string& cheminFichier, const CMateriau* m, bool ancien) {
    if (!m) return false;
    // Taken before the file is read: a record added by another instance between the reading and
    // the writing would otherwise be lost.
    const VerrouDossier verrou(cheminFichier);
    LecteurLignes ancienFichier;
    if (!ancienFichier.Ouvrir(cheminFichier)) {
        MessageOk(34539);
        return false;
    }

    std::string texte = "\xEF\xBB\xBF";
    texte += DateDuJour(ancien ? "C***** Update the %m/%d/%Y"
                               : "# Reference materials file : updated the %m/%d/%Y");
    texte += "\r\n";
    const char* motEnTete = ancien ? "Update" : "updated";
    bool premiere = true;
    std::string ligne;
    while (ancienFichier.Lire(ligne)) {
        if (!ligne.empty() && ligne.back() == '\n') ligne.pop_back();
        // Only the first line can be the dated header, which was just written anew; without this
        // test headers would pile up at each addition.
        const bool enTete = premiere && ligne.find(motEnTete) != std::string::npos;
        premiere = false;
        if (enTete) continue;
        bool marqueurAncien = false;
        // What follows the marker is not carried over; the new record takes the marker's place and
        // a marker is written after it.
        if (EstMarqueurFin(ligne, marqueurAncien)) break;
        const size_t debut = ligne.find_first_not_of(" \t");
        if (debut == std::string::npos) continue;
        texte += ligne.substr(debut);
        texte += "\r\n";
    }

    texte += m->nom;
    if (!m->commentaire.empty()) texte += " [" + m->commentaire + "]";
    texte += "\r\n";
    texte += Reel(m->densite);
    for (size_t i = 0; i < m->listeZ.size(); ++i) {
        // Aluminium is written 13 in the old format and 13000 in the new one; LirePaires reads
        // both as 13.
        const int code = ancien ? m->listeZ[i] : m->listeZ[i] * 1000;
        const double w = i < m->fractionsMassiques.size() ? m->fractionsMassiques[i] : 0.0;
        texte += Format(" %d ", code) + Reel(w);
    }
    texte += "\r\n";
    texte += ancien ? "c*****End" : "# END";

    if (!EcrireFichierAtomique(cheminFichier, texte)) {
        MessageOk(34539);
        return false;
    }
    return true;
}
