/*
 * Reads a dose result file of one of five kinds into a single list of display rows. LireListeDoses
 * picks the reader from the path or the first non-blank line; the reader sets the unit and columns
 * and returns its number of rows, and zero rows turns into a reset list and a message box. The
 * ray-tracing and GRAS readers also fill keys and doses in step with the rows, which the look-ups
 * from a row to a detector, volume or label depend on. The remaining functions choose the file to
 * open first and collect a model's detectors.
 */
#include "dose/ListeDoses.h"

#include <cstdlib>

#include "gras_gmsh/gras/CAssistantGRAS.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr unsigned TXT_LECTURE_ECHOUEE = 34204;
constexpr int kNumeroMax = 100000;

// Blank lines are kept because several readers take one as the end of their table. A final line
// break adds no extra line, and one carriage return is dropped from each line end.
std::vector<std::string> Lignes(const std::string& contenu) {
    std::vector<std::string> lignes;
    size_t debut = 0;
    while (debut < contenu.size()) {
        size_t fin = contenu.find('\n', debut);
        if (fin == std::string::npos) fin = contenu.size();
        std::string l = contenu.substr(debut, fin - debut);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lignes.push_back(l);
        debut = fin + 1;
    }
    return lignes;
}

std::string Rogne(const std::string& t) { return TexteSupprimerEspaces(t); }

// The detector marker, with its degree sign as the 8-bit byte or in UTF-8; npos when absent,
// else the position just after it.
size_t ApresMarqueurDetecteur(const std::string& l) {
    // The two forms cannot be confused: in UTF-8 the byte after N is C2, not B0.
    static const std::string marques[2] = {"DETECTEUR N\xB0", "DETECTEUR N\xC2\xB0"};
    for (const std::string& m : marques)
        if (size_t p = l.find(m); p != std::string::npos) return p + m.size();
    return std::string::npos;
}

// Accepts 1 to kNumeroMax, so zero, negative and oversized numbers are refused like text that is
// not a number.
bool Entier(const std::string& texte, int& n) {
    return LireEntier(Rogne(texte), n) && n >= 1 && n <= kNumeroMax;
}

bool Reel(const std::string& texte, double& x) { return LireDouble(Rogne(texte), x); }

std::vector<std::string> Decouper(const std::string& t, char sep) { return TexteDecouper(t, sep); }

// The unit applies to the second column; the heading of the third is krad whatever the unit.
void Colonnes(ListeDoses& l, const std::string& unite, int l0, int l1, int l2) {
    l.colonnes = {{Texte(34006), l0, false},
                  {Texte(34205) + " (" + unite + ")", l1, true},
                  {Texte(34206) + " (krad)", l2, true}};
}

std::string NomNumero(int numero, const std::vector<std::string>& noms) {
    // A number beyond the model's detectors names none.
    if (numero >= 1 && numero <= static_cast<int>(noms.size()))
        return Format("%d - %s", numero, noms[numero - 1].c_str());
    return Format("%d", numero);
}

// "12.34" gives "12.3"; text that is not a number gives "---" and does not fail the row.
std::string Conception(const std::string& champ) {
    double d = 0;
    return Reel(champ, d) ? Format("%.1f", d) : std::string("---");
}

// Kind 1: the header lines ('#' in their first 10 characters), the last naming the unit.
int LireDoseTotale(const std::vector<std::string>& lignes, ListeDoses& l) {
    size_t i = 0;
    std::string derniere;
    while (i < lignes.size() && lignes[i].substr(0, 10).find('#') != std::string::npos)
        derniere = lignes[i++];
    l.unite = "rad";
    // Plain rad is the default and is left out of the list, since it would match inside all the
    // others. Both encodings of the micro sign are stored as UTF-8.
    for (const char* u : {"Grad", "Mrad", "krad", "mrad", "\xC2\xB5rad", "\xB5rad", "nrad", "prad"})
        if (derniere.find(u) != std::string::npos) {
            l.unite = u[0] == '\xB5' ? "\xC2\xB5rad" : u;
            break;
        }
    Colonnes(l, l.unite, 190, 120, 110);
    // True at the start and after a valid row, where an empty line ends the table. After a line
    // that is not a row, lines under two characters are skipped and reading goes on.
    bool apresLigne = true;
    for (; i < lignes.size(); ++i) {
        const std::string t = Rogne(lignes[i]);
        if (!apresLigne && t.size() < 2) continue;
        if (t.empty()) break;
        const std::vector<std::string> champs = Decouper(t, '|');
        int numero = 0;
        double dose = 0;
        // A row has at least four fields separated by '|', with the number, the dose and the name
        // first. Anything else is passed over without failing the file.
        apresLigne = champs.size() >= 4 && Entier(champs[0], numero) && Reel(champs[1], dose);
        if (!apresLigne) continue;
        // Keys, doses and rows grow together so that one index serves all three. The cell keeps
        // the dose as written, while the number goes to doses.
        l.cles.push_back(Format("%d", numero));
        l.doses.push_back(dose);
        l.lignes.push_back(
            {Format("%d - %s", numero, Rogne(champs[2]).c_str()), Rogne(champs[1]), "---"});
    }
    return static_cast<int>(l.lignes.size());
}

// Kind 2: "DETECT :" numbers in the 'c' header, then the doses in rad in their order.
int LireNovice(const std::vector<std::string>& lignes, const std::vector<std::string>& noms,
               ListeDoses& l) {
    std::vector<int> numeros;
    size_t i = 0;
    bool finEntete = false;
    // The header must close with a "solid sphere" line within the first 1000 lines. The loop
    // leaves i on the line after it, where the doses start.
    for (; i < lignes.size() && i < 1000 && !finEntete; ++i) {
        const std::string& t = lignes[i];
        if (t.empty() || t[0] != 'c') continue;
        // One line may hold several markers. The number starts after the 8 characters of the
        // marker and any spaces, and ends at the next space; a bad one fails the whole file.
        for (size_t p = t.find("DETECT :"); p != std::string::npos; p = t.find("DETECT :", p + 1)) {
            std::string reste = t.substr(p + 8);
            const size_t d = reste.find_first_not_of(' ');
            reste = d == std::string::npos ? "" : reste.substr(d);
            int n = 0;
            if (!Entier(reste.substr(0, reste.find(' ')), n)) return 0;
            numeros.push_back(n);
        }
        finEntete = t.find("solid sphere", 1) != std::string::npos;
    }
    if (numeros.empty() || !finEntete) return 0;
    Colonnes(l, "krad", 190, 120, 110);
    l.unite = "krad";
    std::vector<double> valeurs;
    for (; i < lignes.size(); ++i) {
        const std::string& t = lignes[i];
        // The blank test comes first, so t[0] is read on a line that has characters.
        if (Rogne(t).empty() || t[0] == 'c') break;
        for (const std::string& mot : Decouper(Rogne(t), ' ')) {
            if (mot.empty()) continue;
            double v = 0;
            if (!Reel(mot, v)) return 0;
            valeurs.push_back(v);
        }
    }
    // Values are matched to detectors by position alone, so a differing count would shift doses
    // onto the wrong detectors.
    if (valeurs.size() != numeros.size()) return 0;
    // Doses go from rad to krad: 2500 is shown as "2.5". No keys or doses are stored for this
    // kind, so Libelle returns an empty text for its rows.
    for (size_t k = 0; k < numeros.size(); ++k)
        l.lignes.push_back({NomNumero(numeros[k], noms), Format("%.1f", valeurs[k] / 1000), "---"});
    return static_cast<int>(l.lignes.size());
}

// Kind 3: "DETECTEUR N°n: dose unit[   design  name]" lines.
int LireResume(const std::vector<std::string>& lignes, size_t premiere, ListeDoses& l) {
    const std::string& p = lignes[premiere];
    // The unit is taken from the first detector line and used for the whole list.
    l.unite = p.find("krad") != std::string::npos   ? "krad"
              : p.find("mrad") != std::string::npos ? "mrad"
                                                    : "rad";
    Colonnes(l, l.unite, 190, 120, 110);
    // Stops at the first blank line. Lines without the marker are passed over, but a marker line
    // with a bad number or dose fails the file.
    for (size_t i = premiere; i < lignes.size() && !Rogne(lignes[i]).empty(); ++i) {
        const size_t a = ApresMarqueurDetecteur(lignes[i]);
        if (a == std::string::npos) continue;
        const std::string& t = lignes[i];
        const size_t deuxPoints = t.find(':', a);
        int numero = 0;
        if (deuxPoints == std::string::npos || !Entier(t.substr(a, deuxPoints - a), numero))
            return 0;
        size_t d = t.find_first_not_of(' ', deuxPoints + 1);
        if (d == std::string::npos) return 0;
        size_t f = t.find(' ', d);
        // With no space after the dose, it runs to the end of the line, and the name stays empty.
        const std::string dose = t.substr(d, f == std::string::npos ? std::string::npos : f - d);
        double v = 0;
        if (!Reel(dose, v)) return 0;
        std::string reste;
        if (f != std::string::npos) {  // past the unit word
            const size_t u = t.find_first_not_of(' ', f);
            const size_t fu = u == std::string::npos ? std::string::npos : t.find(' ', u);
            if (fu != std::string::npos) reste = t.substr(fu);
        }
        std::string conception = "---", nom;
        // Three spaces announce a design value, and two separate it from the name. After "1.25
        // krad   5.0  Box" the rest is "   5.0  Box", giving design 5.0 and name Box; with " Box"
        // alone, the design is "---".
        if (const size_t trois = reste.find("   "); trois != std::string::npos) {
            std::string apres = reste.substr(trois);
            // If nothing but spaces is left, find_first_not_of returns npos; min brings it back to
            // the size, so substr gives an empty text instead of throwing.
            apres = apres.substr(std::min(apres.size(), apres.find_first_not_of(' ')));
            const size_t deux = apres.find("  ");
            const std::string champ = Rogne(apres.substr(0, deux));
            nom = deux == std::string::npos ? "" : Rogne(apres.substr(deux));
            if (champ.find("TBD") != std::string::npos) conception = "TBD";
            else if (!champ.empty()) conception = Conception(champ);
        } else {
            nom = Rogne(reste);
        }
        l.lignes.push_back({Format("%d - %s", numero, nom.c_str()), dose, conception});
    }
    return static_cast<int>(l.lignes.size());
}

// Kind 4: a title line, then "DETECTEUR N°" lines of '#'-separated fields.
int LireRapport(const std::vector<std::string>& lignes, size_t titre,
                const std::vector<std::string>& noms, ListeDoses& l) {
    Colonnes(l, "krad", 190, 125, 108);
    l.unite = "krad";
    // Unlike the summary reader, a line without the marker fails the file here; a blank line ends
    // the table.
    for (size_t i = titre + 1; i < lignes.size() && !Rogne(lignes[i]).empty(); ++i) {
        const size_t a = ApresMarqueurDetecteur(lignes[i]);
        if (a == std::string::npos) return 0;
        const std::vector<std::string> champs = Decouper(lignes[i].substr(a), '#');
        int numero = 0;
        double total = 0;
        // Field 0 is the number, 6 the design value and 7 the total, hence the minimum of eight
        // fields.
        if (champs.size() < 8 || !Entier(champs[0], numero) || !Reel(champs[7], total)) return 0;
        const std::string conception = Rogne(champs[6]).empty() ? "---" : Conception(champs[6]);
        l.lignes.push_back({NomNumero(numero, noms), Rogne(champs[7]), conception});
    }
    return static_cast<int>(l.lignes.size());
}

// Kind 5: the dose modules of a GRAS run; a module without a dose is not listed.
int LireGras(const std::string& chemin, ListeDoses& l) {
    CAssistantGRAS gras;
    gras.LireResultatsDose(chemin);
    l.unite = "rad";
    // The heading takes the first non-empty unit among modules that have a dose.
    for (size_t k = 0; k < gras.m_Unites.size(); ++k)
        if (gras.m_Doses[k] && !gras.m_Unites[k].empty()) {
            l.unite = gras.m_Unites[k];
            break;
        }
    Colonnes(l, l.unite, 190, 105, 122);
    for (size_t k = 0; k < gras.m_Doses.size(); ++k) {
        if (!gras.m_Doses[k]) continue;
        l.cles.push_back(gras.m_Noms[k]);
        // A missing identifier is stored as -1, which keeps the list in step with the rows and
        // makes ElementGras choose the first element of that name.
        l.identifiants.push_back(k < gras.m_Identifiants.size() ? gras.m_Identifiants[k] : -1);
        l.doses.push_back(*gras.m_Doses[k]);
        l.lignes.push_back({gras.m_Noms[k], Format("%f", *gras.m_Doses[k]), "---"});
    }
    return static_cast<int>(l.lignes.size());
}

// The list is reset before the message is shown, so rows read before the failure are gone and
// genre is back to AUCUN.
bool Echec(ListeDoses& l) {
    l.Reinitialiser();
    BoiteMessage(Texte(TXT_LECTURE_ECHOUEE));
    return false;
}

}  // namespace

void ListeDoses::Reinitialiser() {
    genre = AUCUN;
    lignes.clear();
    cles.clear();
    identifiants.clear();
    doses.clear();
    colonnes = {{Texte(34006), 190, false},
                {Texte(34205), 125, true},
                {Texte(34206) + " (krad)", 108, true}};
}

// Turns the 1-based number held in a ray-tracing key into a 0-based index: key "3" gives 2. Other
// kinds, rows out of range and numbers beyond nbDetecteurs give -1.
int ListeDoses::DetecteurDeLigne(int ligne, int nbDetecteurs) const {
    if (genre != RAY_TRACING || ligne < 0 || ligne >= static_cast<int>(cles.size())) return -1;
    const int n = std::atoi(cles[ligne].c_str()) - 1;
    return n >= 0 && n < nbDetecteurs ? n : -1;
}

std::string ListeDoses::NomVolumeGras(int ligne) const {
    if (genre != GRAS || ligne < 0 || ligne >= static_cast<int>(cles.size())) return "";
    const std::string& cle = cles[ligne];
    // Keeps what precedes "&&": "Box&&2" gives "Box". Searching from position 1 means a key that
    // begins with "&&" is not cut down to nothing.
    const size_t p = cle.find("&&", 1);
    return p == std::string::npos ? cle : cle.substr(0, p);
}

CComposant* ListeDoses::ElementGras(int ligne, CComposant* racine) const {
    const std::string nom = NomVolumeGras(ligne);
    if (nom.empty() || racine == nullptr) return nullptr;
    const std::vector<CComposant*> trouves = racine->RechercherElementsParNom(nom);
    if (trouves.empty()) return nullptr;
    // A row without an identifier gets 0, which falls back to the first match below. With three
    // matches, identifier 2 selects trouves[1].
    const int k = ligne < static_cast<int>(identifiants.size()) ? identifiants[ligne] : 0;
    // An identifier counts the elements of that name from 1; any other value means the first.
    return k >= 1 && k <= static_cast<int>(trouves.size()) ? trouves[k - 1] : trouves.front();
}

// A dose of 12.34 in rad gives "[ 12.3 rad ]".
std::string ListeDoses::Libelle(int ligne) const {
    if (ligne < 0 || ligne >= static_cast<int>(doses.size())) return "";
    return Format("[ %.1f %s ]", doses[ligne], unite.c_str());
}

bool LireListeDoses(const std::string& chemin, const std::vector<std::string>& nomsDetecteurs,
                    ListeDoses& liste) {
    liste.Reinitialiser();
    // Decided by the path alone, with ".csv" anywhere after its first character; the content is
    // not examined here.
    if (chemin.find(".csv", 1) != std::string::npos) {
        liste.genre = ListeDoses::GRAS;
        return LireGras(chemin, liste) > 0 || Echec(liste);
    }
    std::string contenu;
    if (!LireFichier(chemin, contenu)) return Echec(liste);
    const std::vector<std::string> lignes = Lignes(contenu);
    size_t i = 0;
    while (i < lignes.size() && Rogne(lignes[i]).empty()) ++i;
    if (i == lignes.size()) return Echec(liste);
    // Not empty, since blank lines were skipped above; the premiere[0] test further down relies on
    // that.
    const std::string premiere = Rogne(lignes[i]);
    int n = 0;
    // The report's title holds a '#' in its first characters too: it is told apart first.
    if (premiere.find("Detector #") != std::string::npos) {
        liste.genre = ListeDoses::NOVICE_RAPPORT;
        n = LireRapport(lignes, i, nomsDetecteurs, liste);
    } else if (premiere.substr(0, 10).find('#') != std::string::npos) {
        liste.genre = ListeDoses::RAY_TRACING;
        n = LireDoseTotale(lignes, liste);
    } else if (premiere[0] == 'c') {
        liste.genre = ListeDoses::NOVICE_SORTIE;
        n = LireNovice(lignes, nomsDetecteurs, liste);
    } else {
        while (i < lignes.size() && ApresMarqueurDetecteur(lignes[i]) == std::string::npos) ++i;
        if (i < lignes.size()) {
            liste.genre = ListeDoses::NOVICE_RESUME;
            n = LireResume(lignes, i, liste);
        }
    }
    // Zero rows covers three cases: a reader that gave up, a table with no rows, and a file that
    // matches none of the kinds.
    if (n <= 0) return Echec(liste);
    return true;
}

std::string FichierInitialListeDoses(const std::string& cheminModele,
                                     const std::string& dernierResultat, bool francais,
                                     const std::function<bool(const std::string&)>& existe) {
    const std::string dossier = DossierDe(cheminModele);
    std::string nom = NomDe(cheminModele);
    // A dot in first position is kept, so a name such as ".sat" is not reduced to nothing.
    if (const size_t p = nom.rfind('.'); p != std::string::npos && p > 0) nom = nom.substr(0, p);
    std::string candidat = dernierResultat;
    if (candidat.empty()) {
        candidat = dossier + "ray/" + nom + "_dose.dat";
    } else if (candidat.find("ray", 1) != std::string::npos) {
        // Turns a sector file name into its dose file: "x/ray/m_sector.dat" gives
        // "x/ray/m_dose.dat". The search resumes 4 characters on, just past the inserted "dose". A
        // last result without "ray" in its path is tried as it stands.
        for (size_t p = candidat.find("sector"); p != std::string::npos;
             p = candidat.find("sector", p + 4))
            candidat.replace(p, 6, "dose");
    }
    const std::string sigma = dossier + "Sigma/";
    // Order is priority: the first path that existe accepts wins, and the language changes only
    // the report's name. An empty text means none was found.
    for (const std::string& c :
         {candidat, sigma + (francais ? "rapportDose.dat" : "reportDose.dat"),
          sigma + "resuDose.dat", sigma + nom + "_efkout.new"})
        if (existe(c)) return c;
    return "";
}

namespace {
// Depth-first, parents before children, so the result follows tree order. A detector is not
// searched any further: detectors placed below another one are not listed.
void AjouterNoeudsDetecteurs(CComposant* c, std::vector<CComposant*>& sortie) {
    if (c == nullptr) return;
    if (c->EstDetecteur()) {
        sortie.push_back(c);
        return;
    }
    for (int i = 0; i < c->NbEnfants(); ++i) AjouterNoeudsDetecteurs(c->GetEnfant(i), sortie);
}
}  // namespace

std::vector<CComposant*> NoeudsDetecteurs(CComposant* racine) {
    std::vector<CComposant*> d;
    AjouterNoeudsDetecteurs(racine, d);
    return d;
}
