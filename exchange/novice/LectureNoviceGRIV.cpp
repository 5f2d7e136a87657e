/*
 * Walks the main deck line by line and recurses at each "&get" line, so included lines land where
 * the include stood. Each line is cleaned, may change the current section if it is a card, and
 * then passes through one writer that charges it to a byte budget and sends it to its outputs. The
 * section, the counters and the abandon flag are members shared by the whole recursion: a section
 * set inside an include still holds when its parent resumes, and a raised flag unwinds each level.
 * Decouper resets that state and either closes the outputs or abandons them; Lire runs it first,
 * then loads three of the files.
 */
#include "exchange/novice/LectureNoviceGRIV.h"

#include <algorithm>
#include <cstdint>
#include <sys/stat.h>

#include "app/COrvaneDoc.h"
#include "exchange/novice/DocumentNovice.h"
#include "exchange/novice/FichiersNovice.h"
#include "foundation/CFichAsc.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Tabs become blanks, runs of blanks one, no blank at either end.
std::string Preparer(const std::string& brute) {
    std::string s;
    for (char c : brute) {
        if (c == '\t') c = ' ';
        // A blank is kept only after a non-blank, which drops the leading ones and leaves at most
        // one at the end for the pop_back below: "\t&get   a.dat " becomes "&get a.dat".
        if (c == ' ' && (s.empty() || s.back() == ' ')) continue;
        s += c;
    }
    if (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The file a path names (device and inode), whatever the spelling or link that leads to it;
// false unless it is a regular file.
bool IdentiteFichier(const std::string& chemin, std::pair<std::uint64_t, std::uint64_t>& identite) {
    struct stat st;
    if (::stat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    identite = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return true;
}

// Bytes a text takes on disk, where each line feed becomes CR-LF.
std::uint64_t OctetsSurDisque(const std::string& texte) {
    // For example "abc\n" holds 4 characters and counts 5.
    return texte.size() + static_cast<std::uint64_t>(std::count(texte.begin(), texte.end(), '\n'));
}

// Stop is polled at every include and every this many lines.
constexpr unsigned kLignesParAppel = 4096;

// The split's refusals.
constexpr unsigned TXT_TROP_INCLUSIONS = 81014;
constexpr unsigned TXT_TROP_OCTETS = 81015;

}  // namespace

// The five files, each written to a temporary beside its name until the split ends.
struct CLectureNoviceGRIV::Sorties {
    CFichAsc tout, geometrie, materiaux, detecteurs, execution;
    CFichAsc& Section(unsigned s) {
        return s == Geometrie    ? geometrie
               : s == Materiaux  ? materiaux
               : s == Detecteurs ? detecteurs
                                 : execution;
    }
    // These point into this very object, so a copied Sorties would still drive the files of its
    // source. Keep it in place and pass it by reference.
    CFichAsc* Tous[5] = {&tout, &geometrie, &materiaux, &detecteurs, &execution};
};

bool CLectureNoviceGRIV::Ecrire(Sorties& s, const std::string& texte, bool geometrie,
                                const std::string& chemin) {
    // A deck line goes to two files, the whole deck and its section, so it is charged twice:
    // "abc\n" costs 10. Geometry-only text is charged once.
    const std::uint64_t octets = OctetsSurDisque(texte) * (geometrie ? 1 : 2);
    // Tested before anything is written, so a refused text leaves neither file with a part of it
    // and octetsEcrits stays within octetsMax.
    if (octetsEcrits + octets > octetsMax) {
        const std::string modele = Texte(TXT_TROP_OCTETS);
        const std::string borne = std::to_string(octetsMax);
        messages.push_back(FormatAccepte(modele, "ss")
                               ? Format(modele.c_str(), borne.c_str(), chemin.c_str())
                               : modele + " " + borne + " " + chemin);
        abandon_ = true;
        return false;
    }
    octetsEcrits += octets;
    const bool ecrit = geometrie
                           ? s.geometrie.EcrireTexte(texte)
                           : s.tout.EcrireTexte(texte) && s.Section(section).EcrireTexte(texte);
    if (!ecrit) {
        messages.push_back(Texte(34005) + " " + (geometrie ? cheminGeometrie : cheminTout));
        abandon_ = true;
    }
    return ecrit;
}

bool CLectureNoviceGRIV::Continuer() {
    // Polling at an include also restarts the line count, so the next poll by lines comes a full
    // kLignesParAppel later.
    lignesDepuisAppel_ = 0;
    // The fraction stays at 0 because the split does not measure its progress; the call serves to
    // ask for Stop. Without a callback the split cannot be stopped this way.
    if (avancement && !avancement(0.0)) abandon_ = true;
    return !abandon_;
}

void CLectureNoviceGRIV::ClasserCarte(std::string& ligne) {
    if (ligne.empty() || ligne[0] != '*') return;
    ligne = TexteMinuscules(ligne);
    const auto contient = [&ligne](const char* t) { return ligne.find(t) != std::string::npos; };
    // The marks are sought anywhere in the card and the first test that matches wins, so a card
    // holding both "*rot" and "*mat" is geometry. A card matching none leaves the section as it
    // was.
    if (contient("*des") || contient("*rot")) section = Geometrie;
    else if (contient("*mat")) section = Materiaux;
    else if (contient("*det")) section = Detecteurs;
    else if (contient("*uni") || contient("*exe") || contient("*sig") || contient("*adj") ||
             contient("*plo") || contient("*sto"))
        section = Execution;
}

bool CLectureNoviceGRIV::Copier(const std::string& chemin, int numero, Chaine& chaine, Sorties& s) {
    // Only a regular file: a device or a pipe ("/dev/zero", "/dev/stdin") would never end.
    CFichAsc f(chemin);
    std::pair<std::uint64_t, std::uint64_t> identite;
    // This return comes before the push on chaine, so a file that could not be opened leaves the
    // chain as its caller had it.
    if (!IdentiteFichier(chemin, identite) || !f.OuvrirLecture(false)) {
        messages.push_back(Texte(34005) + " " + chemin);
        return false;
    }
    const std::string application = Texte(4);
    chaine.push_back(identite);
    if (numero > 0 && section == Geometrie &&
        !Ecrire(
            s,
            Format(
                "\nc wsp: Get %d\n\n*design,o=3/ ajout %s\n\nc wsp: Region Get %d\n\n*address,R/ ajout %s\n"
                "\nc wsp: Element Get %d\n\n",
                numero, application.c_str(), numero, application.c_str(), numero),
            true, chemin))
        return false;
    std::string brute;
    bool binaire = false;
    while (!abandon_ && LireLigneNovice(f, brute, binaire) && !binaire) {
        // The count is a member, so the lines of nested files add up: many short includes are
        // polled as regularly as one long deck.
        if (++lignesDepuisAppel_ >= kLignesParAppel && !Continuer()) break;
        std::string ligne = Preparer(Latin1VersUtf8(brute));
        // Classified before it is written, so a card lands in the section it opens and not in the
        // one it ends.
        ClasserCarte(ligne);
        // geometrieOuverte_ remembers the section of the line before, so the banners are written
        // on a change of section and not at each line. They come before the current line is
        // written.
        if (section == Geometrie && !geometrieOuverte_) {
            geometrieOuverte_ = true;
            if (numero == 0 &&
                !Ecrire(s, "\n*rotate,i=0/ ajout " + application + "\n\nc wsp: GRIV Model\n\n",
                        true, chemin))
                break;
        } else if (section != Geometrie && geometrieOuverte_) {
            geometrieOuverte_ = false;
            if (!Ecrire(s, "\nc fin wsp: GRIV Model\n\n", true, chemin)) break;
        }
        const std::vector<std::string> mots = TexteDecouper(ligne, ' ');
        if (ligne.size() > 2 && ligne.compare(0, 2, "c ") != 0 && mots.size() >= 2 &&
            mots[0] == "&get") {
            // Relative includes are found beside the deck that names them; a file already open
            // in the chain, or one too deep, would never end.
            std::string inclus = mots[1];
            if (!inclus.empty() && inclus[0] != '/') inclus = DossierDe(chemin) + inclus;
            std::pair<std::uint64_t, std::uint64_t> inclusIdentite;
            // A file that does not exist has no identity and is not taken for a loop; the
            // recursive Copier then reports that it cannot be opened.
            const bool boucle =
                IdentiteFichier(inclus, inclusIdentite) &&
                std::find(chaine.begin(), chaine.end(), inclusIdentite) != chaine.end();
            // chaine counts the main deck too. The 16th nested include is met with 16 files open
            // and passes; a 17th is met with 17 open and is refused. Only that line is skipped and
            // the reading goes on.
            if (boucle || static_cast<int>(chaine.size()) > ProfondeurMax) {
                messages.push_back(Format(Texte(81008).c_str(), inclus.c_str()));
                continue;
            }
            if (compteurInclusions_ >= inclusionsMax) {
                const std::string modele = Texte(TXT_TROP_INCLUSIONS);
                messages.push_back(FormatAccepte(modele, "ds")
                                       ? Format(modele.c_str(), inclusionsMax, inclus.c_str())
                                       : modele + " " + std::to_string(inclusionsMax) + " " +
                                             inclus);
                // Unlike a loop, passing the count gives up the whole split, since the lines that
                // follow could ask for as many includes again.
                abandon_ = true;
                break;
            }
            if (!Continuer()) break;
            // The counter does not go down when an include ends, so each include of a split has
            // its own number in the "wsp" marks.
            ++compteurInclusions_;
            inclusionsLues = compteurInclusions_;
            // The result is left aside on purpose: an include that cannot be read has left its
            // message and the including file goes on. A failure that must stop the split raises
            // abandon_, which the loop tests.
            Copier(inclus, compteurInclusions_, chaine, s);
            continue;
        }
        if (!Ecrire(s, ligne + "\n", false, chemin)) break;
    }
    f.Fermer();
    chaine.pop_back();
    if (abandon_) return false;
    if (binaire) {
        messages.push_back(Texte(77501) + " " + chemin);
        return false;
    }
    if (numero > 0 && section == Geometrie &&
        !Ecrire(
            s,
            Format(
                "\nc fin wsp: Element Get %d\n\nc fin wsp: Region Get %d\n\nc fin wsp: Get %d\n\n",
                numero, numero, numero),
            true, chemin))
        return false;
    return true;
}

bool CLectureNoviceGRIV::Decouper() {
    // The object may split several decks in turn, so what the last run left is cleared first.
    messages.clear();
    section = Execution;
    geometrieOuverte_ = false;
    compteurInclusions_ = 0;
    inclusionsLues = 0;
    octetsEcrits = 0;
    abandon_ = false;
    lignesDepuisAppel_ = 0;
    const std::string dossier = dossierDeck.empty() ? std::string() : dossierDeck + "/";
    cheminTout = dossier + "ToutLeModele.dat";
    cheminGeometrie = dossier + "FGeomet.geo";
    cheminMateriaux = dossier + "FMateri.mat";
    cheminDetecteurs = dossier + "FDetect.det";
    cheminExecution = dossier + "FExecut.dat";
    const std::string deck = dossier + nomDeck;
    // Tested before any output is opened, so a wrong deck name touches none of the five files.
    if (!FichierExiste(deck) || !CFichAsc::TesterOuverture(deck)) {
        messages.push_back(Texte(34005) + " " + deck);
        return false;
    }
    Sorties s{CFichAsc(cheminTout), CFichAsc(cheminGeometrie), CFichAsc(cheminMateriaux),
              CFichAsc(cheminDetecteurs), CFichAsc(cheminExecution)};
    const auto abandonner = [&s] {
        for (CFichAsc* f : s.Tous) f->Abandonner();
    };
    for (CFichAsc* f : s.Tous)
        if (!f->OuvrirEcriture(false, CFichAsc::Encodage::Latin1)) {
            messages.push_back(Texte(34005) + " " + f->Nom());
            abandonner();
            return false;
        }
    Chaine chaine;
    if (!Copier(deck, 0, chaine, s)) {
        abandonner();
        return false;
    }
    for (CFichAsc* f : s.Tous)
        if (!f->Fermer()) {
            messages.push_back(Texte(34005) + " " + f->Nom());
            abandonner();
            return false;
        }
    return true;
}

bool CLectureNoviceGRIV::Lire() {
    // The document is tested first, so without one no file is written.
    if (document == nullptr || !Decouper()) return false;
    document->m_pRacine->type = CComposant::Structure;
    // The execution file is not read back; it stays on disk for the user of the split.
    if (!LireDeckNovice(*document, cheminMateriaux, cheminGeometrie, cheminDetecteurs, avancement))
        return false;
    document->SetTitle("GRIVmodel");
    return true;
}
