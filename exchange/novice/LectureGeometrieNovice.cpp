/*
 * Rebuilds a component tree from a deck, one line at a time. LireFichierGeometrieNovice hands each
 * line to LireGeometrieNovice, which sorts it into comment markers, star cards, short quoted
 * placement cards and body cards. The handlers share one CEtatLectureNovice: its current group
 * moves down when a group opens and up when one closes or a zone ends, so the result depends on
 * line order. Pending placements, their levels and the composed frame have to change together,
 * because each newly opened group copies its placement from them. The tree and the material list
 * are built aside and handed to the caller only once at least one body has been read.
 */
#include "exchange/novice/LectureGeometrieNovice.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "exchange/novice/FichiersNovice.h"
#include "foundation/CChaine.h"
#include "foundation/CFichAsc.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/MessagesComposant.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The text after the marker and the character that follows it, trimmed.
std::string NomMarqueur(const std::string& ligne, size_t position, size_t longueur) {
    // A marker that ends its line puts debut one past the end, where substr would throw; the name
    // is then empty.
    const size_t debut = position + longueur + 1;
    return NomSansIdentifiantNovice(
        TexteSupprimerEspaces(debut < ligne.size() ? ligne.substr(debut) : ""));
}

// A group of unknown kind that turns out to hold groups is a structure. A region cannot hold
// one (an include read inside a region, for instance): it then moves up beside the region, with
// the region's placement put before its own.
void DevenirStructure(CComposant* c) {
    // A group whose kind is already settled is left alone, so this can be called on whatever group
    // is current.
    if (c->type != 0) return;
    c->type = CComposant::Structure;
    if (c->nom.empty()) c->nom = "Structure";
    CComposant* region = c->parent;
    if (region == nullptr || region->type != CComposant::Region || region->parent == nullptr)
        return;
    auto it = std::find_if(region->enfants.begin(), region->enfants.end(),
                           [c](const auto& e) { return e.get() == c; });
    if (it == region->enfants.end()) return;
    // The owning pointer is taken out before the erase, which would otherwise destroy the group
    // along with its slot.
    std::unique_ptr<CComposant> groupe = std::move(*it);
    region->enfants.erase(it);
    // Going backwards while inserting at 0 keeps the order: region [A, B] and group [C] give [B,
    // C], then [A, B, C].
    for (int i = region->NbTransformations() - 1; i >= 0; --i)
        groupe->InsererTransformation(0, *region->transformations[static_cast<size_t>(i)]);
    CComposant* haut = region->parent;
    haut->InsererEnfant(region->GetIndexDansParent() + 1, groupe);
}

// Closes the group named by a "c fin wsp:" marker: an exact name first up the chain, else the
// first whose name agrees on the shorter length (an empty name never matches a named marker);
// the current group becomes its parent.
void FermerGroupe(CEtatLectureNovice& etat, const std::string& nom) {
    CComposant* depart = etat.courant;
    // The last body of a zone has already made the region current when the element's closing
    // marker arrives, so the search restarts from the region's last child. Closing that element
    // then leaves the region current.
    if (depart->type == CComposant::Region && depart->NbEnfants() > 0)
        depart = depart->GetEnfant(depart->NbEnfants() - 1);
    CComposant* trouve = nullptr;
    for (CComposant* c = depart; c != nullptr && trouve == nullptr; c = c->parent)
        if (c->nom == nom) trouve = c;
    // This looser pass runs only after the exact one has tried the whole chain. Otherwise a marker
    // "Bloc" meant for an outer "Bloc" would close an inner "Bloc1", since both agree on four
    // characters.
    for (CComposant* c = depart; c != nullptr && trouve == nullptr; c = c->parent) {
        const size_t n = std::min(c->nom.size(), nom.size());
        if (n > 0 && c->nom.compare(0, n, nom, 0, n) == 0) trouve = c;
    }
    // A marker naming no open group closes nothing.
    if (trouve == nullptr) return;
    // A group still of unknown kind here received no body. Its kind is settled before its parent
    // is read, because the call can move it out of a region and so change that parent.
    DevenirStructure(trouve);
    if (trouve->parent != nullptr) etat.courant = trouve->parent;
}

void LireCommentaire(CEtatLectureNovice& etat, const std::string& ligne) {
    const std::string suite = ligne.substr(2);
    // The closing form has to be looked for first, since "fin wsp:" also contains "wsp:".
    const size_t fin = suite.find("fin wsp:");
    if (fin != std::string::npos) {
        FermerGroupe(etat, NomMarqueur(suite, fin, 8));
        return;
    }
    const size_t wsp = suite.find("wsp:");
    if (wsp != std::string::npos) {
        // The kind stays open here: a first body makes the group a region or an element depending
        // on its parent, a nested group makes it a structure.
        OuvrirGroupeNovice(etat, 0, NomMarqueur(suite, wsp, 4));
        return;
    }
    const std::string texte = TexteSupprimerEspaces(suite);
    // A rule line, ten or more times the same character such as "----------", is decoration and
    // does not go into the notes.
    if (texte.size() >= 10 && texte.find_first_not_of(texte[0]) == std::string::npos) return;
    // This comment comes before the element it describes, so it waits in the state until a body
    // opens or settles that element. A second one read meanwhile replaces it.
    if (TexteMinuscules(texte.substr(0, 12)) == "dimensions :") {
        etat.commentaireEnAttente = texte;
        return;
    }
    std::string& commentaire = etat.courant->commentaire;
    // Blank lines are dropped at the head of the notes but kept between two lines of text.
    if (texte.empty() && commentaire.empty()) return;
    commentaire += (commentaire.empty() ? "" : "\r\n") + texte;
}

// The frame is recomposed from the records that remain, so call this after removing some from the
// list.
void ReconstruireRepere(CEtatLectureNovice& etat) {
    etat.repere.Identite();
    for (const CTransformation& t : etat.transformations) etat.repere.Composer(t);
}

// The group's records whose scope has ended (the last ones it holds, innermost last) move to
// the front of the placements of the bodies read in their scope.
void DeplacerRecordsFermes(CEtatLectureNovice& etat, CComposant* g) {
    auto& records = etat.recordsGroupe;
    // Walking from the end takes the innermost record first, in step with the group's last
    // placement, and erasing at i leaves the lower indices valid. With closed records A then B on
    // the group, each child receives B in front, then A in front of it, and so keeps the order A,
    // B.
    for (size_t i = records.size(); i-- > 0;) {
        if (records[i].groupe != g || !records[i].ferme) continue;
        const int dernier = g->NbTransformations() - 1;
        if (dernier >= 0) {
            const CTransformation t = *g->transformations[static_cast<size_t>(dernier)];
            g->SupprimerTransformation(dernier);
            for (const auto& e : g->enfants) e->InsererTransformation(0, t);
        }
        records.erase(records.begin() + static_cast<long>(i));
    }
}

// Places one body card. The kind of the current group is settled first, then an element is opened
// if there is none, then the body goes in. A refused card leaves its messages but changes neither
// the tree nor the current group.
void LireCorps(CEtatLectureNovice& etat, const std::string& ligne) {
    auto corps = std::make_unique<CComposant>(0, 0, " ");
    CDecodageGEO decodeur;
    const bool accepte = decodeur.DecoderCorps(ligne, *corps, *etat.materiaux, etat.table);
    etat.messages.insert(etat.messages.end(), decodeur.messages.begin(), decodeur.messages.end());
    if (!accepte) return;
    CComposant* g = etat.courant;
    // The first body tells what an unknown group is: below a structure it is a region, below a
    // region it is an element.
    if (g->type == 0 && g->parent != nullptr) {
        if (g->parent->type == CComposant::Structure) g->type = CComposant::Region;
        else if (g->parent->type == CComposant::Region) {
            g->type = CComposant::Element;
            if (!etat.commentaireEnAttente.empty()) {
                g->commentaire = etat.commentaireEnAttente +
                                 (g->commentaire.empty() ? "" : "\r\n" + g->commentaire);
                etat.commentaireEnAttente.clear();
            }
        }
    }
    // A body outside any region (a hand-written deck without markers) gets its own region and
    // element rather than being lost.
    if (g->type == CComposant::Structure || g->type == 0) {
        DevenirStructure(g);
        // Opening an element from a structure also opens the region between them, so the new
        // element's parent is the region to remember. Later zones read into that same region count
        // as implicit too.
        if (OuvrirGroupeNovice(etat, CComposant::Element, "") != nullptr)
            etat.regionImplicite = etat.courant->parent;
    } else if (g->type == CComposant::Region &&
               OuvrirGroupeNovice(etat, CComposant::Element, "") != nullptr &&
               !etat.commentaireEnAttente.empty()) {
        etat.courant->commentaire = etat.commentaireEnAttente;
        etat.commentaireEnAttente.clear();
    }
    if (etat.courant->type == CComposant::Element) {
        // Must come before the insertion: the records move down to the children already present,
        // and the new body, read after their scope ended, must not receive them.
        DeplacerRecordsFermes(etat, etat.courant);
        if (etat.courant->parent == etat.regionImplicite) ++etat.corpsImplicites;
        etat.courant->InsererEnfant(etat.courant->NbEnfants(), corps);
    }
    // A leading '-' announces more bodies for the same zone. Any other start ends the zone, and
    // the element's parent becomes current so that the next body opens a new element.
    if (ligne[0] != '-' && etat.courant->parent != nullptr) etat.courant = etat.courant->parent;
}

}  // namespace

// "Capot _IDF_12" gives "Capot". "Capot_IDF_12" (no space before the mark) and "Capot _IDF_x" (not
// all digits) are kept whole, and "_IDF_7" alone gives an empty name.
std::string NomSansIdentifiantNovice(const std::string& nom) {
    const std::string texte = TexteSupprimerEspaces(nom);
    const size_t p = texte.rfind("_IDF_");
    if (p == std::string::npos || (p > 0 && texte[p - 1] != ' ')) return texte;
    const std::string chiffres = texte.substr(p + 5);
    const bool numero =
        !chiffres.empty() && chiffres.find_first_not_of("0123456789") == std::string::npos;
    return numero ? TexteSupprimerEspaces(texte.substr(0, p)) : texte;
}

CComposant* OuvrirGroupeNovice(CEtatLectureNovice& etat, int32_t type, const std::string& nom) {
    CComposant* r = etat.courant;
    // An element cannot open while the current group's kind is unknown; LireCorps settles that
    // kind before asking.
    if (type == CComposant::Element && r->type == 0) return nullptr;
    // Holding another group settles an unknown current group as a structure, which can also move
    // it out of a region before the search for a parent begins.
    if (type != CComposant::Element) DevenirStructure(r);
    // A structure accepts every kind, a region everything but another region. An unknown group may
    // therefore start inside a region and be moved out later if it proves to be a structure.
    const auto peutRecevoir = [type](const CComposant* c) {
        return c->type == CComposant::Structure ||
               (type != CComposant::Region && c->type == CComposant::Region);
    };
    while (r->parent != nullptr && !peutRecevoir(r)) r = r->parent;
    if (!peutRecevoir(r)) return nullptr;
    // Elements need a region, so one is opened first. The recursion goes one level deep, since a
    // region is accepted directly by the structure just made current.
    if (type == CComposant::Element && r->type == CComposant::Structure) {
        etat.courant = r;
        r = OuvrirGroupeNovice(etat, CComposant::Region, "");
    }
    auto g = std::make_unique<CComposant>(type, 0, " ");
    g->nom = NomSansIdentifiantNovice(nom);
    // The pending records are copied, not consumed, so that sibling groups opened in the same
    // scope get them as well. They are reduced to what the ancestors do not already carry,
    // otherwise a placement would apply twice.
    std::vector<CTransformation> liste = etat.transformations;
    r->TransformationsRelatives(liste);
    for (const CTransformation& t : liste) g->InsererTransformation(g->NbTransformations(), t);
    etat.courant = r->InsererEnfant(r->NbEnfants(), g);
    return etat.courant;
}

// Works in two steps: the options change the level or the frame, then the quoted keyword, if there
// is one, adds a record. The record of a card with l=+1 thus belongs to the new level and ends
// with the matching l=-1.
void LireRotateNovice(CEtatLectureNovice& etat, const std::string& carte, size_t position) {
    const size_t barre = carte.find('/', position);
    const std::string options =
        position < carte.size()
            ? carte.substr(position,
                           barre == std::string::npos ? std::string::npos : barre - position)
            : "";
    const bool local = options.find_first_of("lL") != std::string::npos;
    if (!local) {
        if (options.find("i=0") != std::string::npos || options.find("I=0") != std::string::npos) {
            etat.transformations.clear();
            etat.niveaux.clear();
            etat.repere.Identite();
            // The short quoted form holds no "rot". The frame restarts at identity for it, so its
            // values are taken as written, while the records already pending stay in the list.
            etat.niveau = 0;
        } else if (carte.find("rot") == std::string::npos) etat.repere.Identite();
    } else if (options.find("l=+1") != std::string::npos ||
               options.find("L=+1") != std::string::npos)
        ++etat.niveau;
    else if (options.find("l=-1") != std::string::npos ||
             options.find("L=-1") != std::string::npos) {
        // Leaving a level drops every pending record made deeper. Levels in the list never
        // decrease from front to back, so popping from the end is enough. Records put on groups
        // are only marked here, and move when the group's next body arrives.
        etat.niveau = std::max(0, etat.niveau - 1);
        for (CEtatLectureNovice::RecordGroupe& r : etat.recordsGroupe)
            if (r.niveau > etat.niveau) r.ferme = true;
        while (!etat.niveaux.empty() && etat.niveaux.back() > etat.niveau) {
            etat.niveaux.pop_back();
            etat.transformations.pop_back();
        }
        ReconstruireRepere(etat);
    }
    const size_t guillemet = carte.find('\'');
    // A card without a quoted keyword has done its work by now.
    if (guillemet == std::string::npos) return;
    const std::string reste = carte.substr(guillemet);
    const std::string minuscules = TexteMinuscules(reste);
    // The code selects the kind of record; for 4, 5 and 6 it also selects the axis, X for yz, Y
    // for zx and Z for xy. Both quotes are part of each pattern, so a keyword has to match in
    // full.
    struct Mot {
        const char* long_;
        const char* court;
        int code;
    } const mots[] = {{"'translate'", "'tra'", 1},
                      {"'yzrotate'", "'yzr'", 4},
                      {"'zxrotate'", "'zxr'", 5},
                      {"'xyrotate'", "'xyr'", 6},
                      {"'reflect'", "'ref'", 8}};
    int code = 0;
    for (const Mot& m : mots)
        if (minuscules.rfind(m.long_, 0) == 0 || minuscules.rfind(m.court, 0) == 0) {
            code = m.code;
            break;
        }
    const size_t second = reste.find('\'', 1);
    // An unknown keyword, like too few values further down, is ignored without a message. A value
    // that is not a number refuses the card with one, though a level change made above stays in
    // effect.
    if (code == 0 || second == std::string::npos) return;
    const size_t finValeurs = reste.find('/', second);
    std::vector<double> v;
    for (const std::string& jeton : TexteDecouper(
             reste.substr(second + 1, finValeurs == std::string::npos ? std::string::npos
                                                                      : finValeurs - second - 1),
             ' ')) {
        if (jeton.empty()) continue;
        double x = 0;
        if (!LireDouble(jeton.substr(0, 63), x)) {
            etat.messages.push_back(Texte(34649) + carte);
            return;
        }
        v.push_back(x);
    }
    // A rotation card gives a point, then the angle. A reflection card gives two points: the
    // direction runs from the first to the second, so 0 0 10 0 0 11 becomes direction (0, 0, 1) at
    // (0, 0, 10).
    CTransformation t;
    if (code == 1 && v.size() >= 3)
        t = CTransformation(CTransformation::Translation, v[0], v[1], v[2], 0, 0, 0, 0);
    else if (code >= 4 && code <= 6 && v.size() >= 4)
        t = CTransformation(CTransformation::Rotation, code == 4, code == 5, code == 6, v[0], v[1],
                            v[2], v[3]);
    else if (code == 8 && v.size() >= 6)
        t = CTransformation(CTransformation::Reflexion, v[3] - v[0], v[4] - v[1], v[5] - v[2], v[0],
                            v[1], v[2], 0);
    else return;
    // Values of a non-local card are in global axes and are brought into the frame of the pending
    // records. Directions must not be shifted, hence the subtraction of the origin's image. With a
    // pending translation of (10, 0, 0), a Z rotation through (15, 0, 0) keeps its axis and passes
    // through (5, 0, 0). A frame that cannot be inverted leaves the values as written.
    if (!local) {
        CMatrice m;
        if (!m.Inverser(etat.repere)) m.Identite();
        const CDPoint o = m.Transformer(0, 0, 0);
        const CDPoint w = m.Transformer(t.valeurs[0], t.valeurs[1], t.valeurs[2]);
        t.valeurs[0] = w.x - o.x;
        t.valeurs[1] = w.y - o.y;
        t.valeurs[2] = w.z - o.z;
        if (t.type != CTransformation::Translation) {
            const CDPoint p = m.Transformer(t.valeurs[3], t.valeurs[4], t.valeurs[5]);
            t.valeurs[3] = p.x;
            t.valeurs[4] = p.y;
            t.valeurs[5] = p.z;
        }
    }
    // Frame, record and level advance together; the pops on l=-1 rely on both lists having the
    // same length.
    etat.repere.Composer(t);
    etat.transformations.push_back(t);
    etat.niveaux.push_back(etat.niveau);
    CComposant* g = etat.courant;
    // The group was opened before this record existed and so did not copy it. It is added now, and
    // remembered so that it can move down to the children if its scope ends before the group's
    // last body.
    if (local && (g->type == 0 || (g->EstGroupe() && g->NbEnfants() == 0))) {
        g->InsererTransformation(g->NbTransformations(), t);
        etat.recordsGroupe.push_back({g, etat.niveau, false});
    }
}

void LireRotateAbregeNovice(CEtatLectureNovice& etat, const std::string& carte) {
    // Six characters cover the quoted three-letter keyword and the separator after it, so the
    // keyword's own letters are not scanned as options.
    LireRotateNovice(etat, carte, 6);
}

void LireGeometrieNovice(CEtatLectureNovice& etat) {
    const std::string& ligne = etat.ligne;
    if (ligne.empty()) return;
    if (ligne.size() >= 2 && (ligne[0] == 'c' || ligne[0] == 'C') && ligne[1] == ' ') {
        LireCommentaire(etat, ligne);
        return;
    }
    if (ligne[0] == '*') {
        const std::string carte = TexteSupprimerEspaces(ligne.substr(1));
        if (TexteMinuscules(carte.substr(0, carte.find('/'))) == "address,r") {
            // A marker just before this card has already opened the group, so the card only
            // settles its kind. A second region is opened only when the current group has a kind.
            if (etat.courant->type == 0) {
                etat.courant->type = CComposant::Region;
                if (etat.courant->nom.empty()) etat.courant->nom = "Region";
            } else OuvrirGroupeNovice(etat, CComposant::Region, "");
            return;
        }
        const std::string debut = TexteMinuscules(carte.substr(0, 6));
        // The long word is tested first because "rot" is also its beginning; the position tells
        // where the options start.
        if (debut == "rotate") LireRotateNovice(etat, carte, 6);
        else if (debut.rfind("rot", 0) == 0) LireRotateNovice(etat, carte, 3);
        return;
    }
    std::string texte = TexteSupprimerEspaces(ligne);
    std::replace(texte.begin(), texte.end(), '\t', ' ');
    if (!texte.empty() && texte[0] == '\'') {
        const size_t fermeture = texte.find('\'', 1);
        if (fermeture != std::string::npos && fermeture > 1) {
            // Three letters of the keyword are enough: "'tra',1,2,3/" and "'translate' 1 2 3" both
            // end up as 'tra' followed by 1 2 3.
            const std::string cle = texte.substr(1, std::min<size_t>(3, fermeture - 1));
            for (const char* mot : {"tra", "yzr", "zxr", "xyr", "ref"})
                if (EstDebutDe(cle, mot)) {
                    std::string suite = texte.substr(fermeture + 1);
                    std::replace(suite.begin(), suite.end(), ',', ' ');
                    std::string carte = Format("'%3s'%s", cle.c_str(), suite.c_str());
                    carte = carte.substr(0, carte.find('/'));
                    LireRotateAbregeNovice(etat, carte);
                    return;
                }
        }
    }
    // Body cards start with a sign or a digit; any other line is skipped without a message.
    if (texte.empty() ||
        !(texte[0] == '-' || texte[0] == '+' || (texte[0] >= '0' && texte[0] <= '9')))
        return;
    LireCorps(etat, texte);
}

namespace {

// Groups still of unknown kind: elements under a region, else structures.
void FixerGroupesInconnus(CComposant* c) {
    // The parent is settled before its children, so the test on its kind sees the final value.
    if (c->type == 0)
        c->type = c->parent != nullptr && c->parent->type == CComposant::Region
                      ? CComposant::Element
                      : CComposant::Structure;
    for (const auto& e : c->enfants) FixerGroupesInconnus(e.get());
}

int CompterCorps(const CComposant* c) {
    if (c->EstFeuille()) return 1;
    int n = 0;
    for (const auto& e : c->enfants) n += CompterCorps(e.get());
    return n;
}

}  // namespace

bool LireFichierGeometrieNovice(const std::string& chemin, CComposant& racine,
                                CListeMateriaux& liste, const TableMateriauxDeck* table,
                                LectureGeometrieNovice& resultat,
                                const std::function<bool(double)>& avancement) {
    // A result object used for an earlier read must not carry its messages or counts into this
    // one.
    resultat = LectureGeometrieNovice();
    resultat.erreur = RefusFichierNovice(chemin);
    if (!resultat.erreur.empty()) return false;
    CFichAsc f(chemin);
    if (!f.OuvrirLecture(false)) {
        resultat.erreur = Texte(34005) + " " + chemin;
        return false;
    }
    // At least 1, since the size divides the progress fraction.
    const double taille = std::max(1.0, static_cast<double>(TailleFichier(chemin)));
    CComposant lu(CComposant::Structure, 0, " ");
    lu.nom.clear();
    // Decoding works on a copy of the list, so a refused or stopped read leaves the caller's
    // materials untouched.
    CListeMateriaux materiaux = liste;
    CEtatLectureNovice etat;
    etat.courant = &lu;
    etat.materiaux = &materiaux;
    if (table != nullptr) etat.table = *table;
    else
        for (int i = 0; i < materiaux.GetTaille(); ++i) etat.table[i] = i;
    std::string brute;
    bool binaire = false;
    double lus = 0, dernier = 0;
    while (LireLigneNovice(f, brute, binaire) && !binaire) {
        // The raw line is counted, not its UTF-8 form, which can be longer. Two characters stand
        // for the line end, so a deck with single-character ends overshoots the size, and the
        // fraction is capped at 1 below.
        lus += static_cast<double>(brute.size()) + 2;
        etat.ligne = Latin1VersUtf8(brute);
        LireGeometrieNovice(etat);
        // Reports about once per percent of the file: every 500 bytes for a deck of 50,000.
        if (avancement && lus - dernier >= taille / 100) {
            dernier = lus;
            if (!avancement(std::min(1.0, lus / taille))) {
                resultat.arrete = true;
                return false;
            }
        }
    }
    f.Fermer();
    if (binaire) {
        resultat.erreur = chemin;
        return false;
    }
    resultat.messages = etat.messages;
    resultat.corpsImplicites = etat.corpsImplicites;
    // Not one body: not a geometry file, and the model stays as it was (the messages of the
    // cards refused say why, when there were some).
    if (CompterCorps(&lu) == 0) {
        resultat.messages = etat.messages;
        resultat.erreur = RemplirTexte(Texte(81042), {chemin});
        return false;
    }
    // Must precede the test below: a single top group still of unknown kind becomes a structure
    // here and can then be unwrapped.
    FixerGroupesInconnus(&lu);
    // A deck root holding one structure: that structure is the model's root.
    CComposant* source = &lu;
    if (lu.NbEnfants() == 1 && lu.GetEnfant(0)->type == CComposant::Structure)
        source = lu.GetEnfant(0);
    // An empty name or empty notes in the deck leave those of the model's root in place.
    if (!source->nom.empty()) racine.nom = source->nom;
    if (!source->commentaire.empty()) racine.commentaire = source->commentaire;
    for (const auto& t : source->transformations)
        racine.InsererTransformation(racine.NbTransformations(), *t);
    source->ConvertirPositionEnTranslation();
    // Counted now, because the loop below empties source.
    resultat.corps = CompterCorps(source);
    while (source->NbEnfants() > 0) {
        // Each child is taken from the front and appended, which keeps the deck's order. Ownership
        // passes to the root, so the children outlive the temporary tree.
        std::unique_ptr<CComposant> enfant = std::move(source->enfants.front());
        source->enfants.erase(source->enfants.begin());
        racine.InsererEnfant(racine.NbEnfants(), enfant);
    }
    // The materials are handed over last, once no refusal is possible any more.
    liste = materiaux;
    return true;
}
