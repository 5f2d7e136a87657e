/*
 * Turns a NOVICE result file into the text files the user reads, choosing the path from the
 * computation type. The sigma and adjoint paths first load the detector names, then collect
 * detector numbers from the result file's comment lines. They give each value to a detector by its
 * position in a block, so the order of that list decides where every dose goes. The design-dose
 * lookup works through shared text members that the caller resets before each detector. Odd values
 * are counted rather than stopping the run, and one message at the end sums them up. The
 * dose-curve path uses no detectors and copies lines from fixed positions.
 */
#include "novice/PostTraitementNovice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

void Message(const std::string& texte) { BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION, Texte(4)); }

// The file's lines without their line ends, each cut at 1022 bytes. False after the message
// when it cannot be read or is not text.
bool LireLignes(const std::string& chemin, std::vector<std::string>& lignes) {
    // The whole file is loaded before it is cut, so a NUL byte anywhere rejects it before the
    // caller's list is cleared. An empty file gives no lines and still returns true, so callers
    // must check the count themselves.
    std::string contenu;
    if (chemin.empty() || !LireFichier(chemin, contenu)) {
        Message(Texte(34005) + " " + chemin);
        return false;
    }
    if (contenu.find('\0') != std::string::npos) {
        Message(Texte(85800) + "\n" + chemin);
        return false;
    }
    lignes.clear();
    size_t debut = 0;
    while (debut < contenu.size()) {
        size_t fin = contenu.find('\n', debut);
        const bool derniere = fin == std::string::npos;
        if (derniere) fin = contenu.size();
        std::string l = contenu.substr(debut, fin - debut);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.size() > 1022) l.resize(1022);
        lignes.push_back(l);
        // Stepping past the line feed also ends the loop after the last line. A file ending in a
        // line feed gives no extra empty line: "a\nb\n" gives two lines.
        debut = fin + 1;
    }
    return true;
}

// "\n" written as CR-LF.
std::string CRLF(const std::string& s) {
    // Expects text without carriage returns before its line feeds, since one is added every time.
    // Lines from LireLignes meet this because it removes the one at their end.
    std::string r;
    for (char c : s) {
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}

// The leading number of a word (0 when none); counted when it is not finite.
double Valeur(const std::string& mot, int& nonFinies) {
    const double v = std::strtod(mot.c_str(), nullptr);
    if (!std::isfinite(v)) {
        // An overflowing number such as "1e999" reads as infinity. It is replaced by 0 so that it
        // cannot spread through sums and comparisons, and the count lets Rapport tell the user.
        ++nonFinies;
        return 0.0;
    }
    return v;
}

// Spaces collapsed, leading and trailing one dropped.
std::string Rogner(const std::string& s) {
    // A space is kept only after a character that is not a space, so at most one can be left at
    // the end for the last step to remove: "  a   b " becomes "a b".
    std::string r;
    for (char c : s)
        if (c != ' ' || (!r.empty() && r.back() != ' ')) r += c;
    if (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// Both files written, or neither (each to a temporary first).
bool EcrirePaire(const std::string& a, const std::string& texteA, const std::string& b,
                 const std::string& texteB) {
    // Both texts are written before either is validated, so a failure while writing the second
    // returns with the first not yet validated.
    EcritureAtomique premier(a), second(b);
    if (!premier.Ecrire(texteA) || premier.Fichier() == nullptr) {
        Message(Texte(34005) + " " + a);
        return false;
    }
    if (!second.Ecrire(texteB) || second.Fichier() == nullptr) {
        Message(Texte(34005) + " " + b);
        return false;
    }
    if (!premier.Valider()) {
        Message(Texte(34005) + " " + a);
        return false;
    }
    if (!second.Valider()) {
        Message(Texte(34005) + " " + b);
        return false;
    }
    return true;
}

// Detector numbers of a comment line: the first word of every ':' piece from the second on,
// when longer than one character.
void AjouterNumeros(const std::string& ligne, std::vector<int>& liste) {
    // For "c x: 12 ab: 07 cd" the pieces after the first start with "12" and "07", which adds 12
    // and 7. A longer word that is not a number adds 0. That entry keeps its place in the list, so
    // later values stay lined up, and the range checks of the callers reject it.
    const std::vector<std::string> morceaux = MotsNovice(ligne, ":");
    for (size_t i = 1; i < morceaux.size(); ++i) {
        const std::vector<std::string> mots = MotsNovice(morceaux[i], " ");
        if (!mots.empty() && mots[0].size() > 1) liste.push_back(std::atoi(mots[0].c_str()));
    }
}

// The history count of a comment line: the second word of the text before its first 'h'.
int Histoires(const std::string& ligne) {
    // "c 5000 histories" is cut to "c 5000 ", whose second word gives 5000. Without an 'h' the
    // whole line is used, and with fewer than two words the result is 0.
    const std::vector<std::string> mots = MotsNovice(ligne.substr(0, ligne.find('h')), " ");
    return mots.size() >= 2 ? std::atoi(mots[1].c_str()) : 0;
}

}  // namespace

std::vector<std::string> MotsNovice(const std::string& texte, const std::string& separateurs) {
    // Empty pieces are never returned, so an index counts the non-empty pieces and not the
    // separators: "a;;b" cut at ";" gives "a" and "b". Callers must check the size before
    // indexing, as an empty text gives no pieces.
    std::vector<std::string> mots;
    std::string mot;
    for (char c : texte) {
        if (separateurs.find(c) != std::string::npos) {
            if (!mot.empty()) mots.push_back(mot);
            // Separators are tested before line ends, so a line end passed as a separator would
            // cut the text. Otherwise line ends are dropped and the characters around them join.
            mot.clear();
        } else if (c != '\r' && c != '\n') mot += c;
    }
    if (!mot.empty()) mots.push_back(mot);
    return mots;
}

std::string CleDetecteurNovice(const std::string& nom) {
    const std::vector<std::string> morceaux = MotsNovice(nom, ";");
    if (morceaux.size() < 2) return "";
    // The empty piece before a leading ';' has been dropped, which moves the key to the front:
    // "U1;ABC;x" and ";ABC;x" both give "ABC".
    return !nom.empty() && nom[0] == ';' ? morceaux[0] : morceaux[1];
}

std::string CPostTraitementNovice::DossierResultats() const {
    // Both kinds of slash are accepted. A file directly under the root has its slash at 0 and must
    // give "/", as cutting there would leave an empty folder name.
    const size_t fin = fichierResultats.find_last_of("/\\");
    return fin == std::string::npos || fin == 0 ? (fin == 0 ? std::string("/") : std::string("."))
                                                : fichierResultats.substr(0, fin);
}

bool CPostTraitementNovice::Executer() {
    // Forgetting the earlier read makes the next lookup load the design-dose file again, so a
    // changed file or path is taken into account. The counters restart too, as the processing
    // methods only add to them.
    designLu_ = designAbsent_ = false;
    valeursIgnorees = valeursNonFinies = 0;
    switch (typeCalcul) {
        case 100: return TraiterSigma();
        case 110:
        case 112: return TraiterAdjoint();
        case 111: return EcrireCourbesDose();
        case 120: Message(Texte(34665)); return false;
        default: return false;
    }
}

bool CPostTraitementNovice::LireDetecteurs(int type) {
    // A detector's number is its place in this list plus one. For types 110 and 112 the materials
    // are filled in step with the names, one for each, so the same index serves both. For other
    // types the material list stays empty.
    noms.clear();
    materiaux.clear();
    std::vector<std::string> lignes;
    if (!LireLignes(fichierDetecteurs, lignes)) return false;
    std::vector<int> sansMateriau;
    for (size_t i = 0; i < lignes.size(); ++i) {
        const std::string& l = lignes[i];
        if (l.compare(0, 6, "c wsp:") != 0) continue;
        // The name starts at index 7, one character after the colon. A line with nothing there
        // still adds an empty name, so the numbers of the following detectors do not shift.
        noms.push_back(l.size() > 7 ? l.substr(7) : std::string());
        if (type != 110 && type != 112) continue;
        std::string materiau;
        size_t lues = 0;
        for (size_t k = i + 1; k < lignes.size() && lues < 3; ++k) {
            ++lues;
            const std::string& suivante = lignes[k];
            if (suivante.size() > 10 && suivante.compare(0, 10, "c MATERIAU") == 0) {
                // The material line counts only as the first or second line after the name. In "c
                // MATERIAU : ALUMINIUM" the fourth word is the material, cut to 12 characters to
                // match the comparison in TraiterAdjoint.
                if (lues <= 2) {
                    const std::vector<std::string> mots = MotsNovice(suivante, " ");
                    if (mots.size() >= 4) materiau = mots[3].substr(0, 12);
                }
                break;
            }
        }
        if (materiau.empty()) {
            materiau = "SILICON";
            // The name has already been added, so the size of the list is this detector's 1-based
            // number, as shown in the message.
            sansMateriau.push_back(static_cast<int>(noms.size()));
        }
        materiaux.push_back(materiau);
    }
    if (!sansMateriau.empty()) {
        std::string texte;
        for (size_t i = 0; i < sansMateriau.size(); ++i)
            texte += Format("%d", sansMateriau[i]) + ((i + 1) % 20 == 0 ? "\n" : ", ");
        Message(texte + "\nhave no material identified\n==> we take SILICON\n");
    }
    return true;
}

void CPostTraitementNovice::Rapport(const std::vector<std::string>& avertissements) const {
    // The texts are joined into one message, and nothing is shown when there is nothing to say.
    // The two figures are the ignored values, then the non-finite ones.
    std::string texte;
    for (const std::string& a : avertissements) texte += a;
    if (valeursIgnorees > 0 || valeursNonFinies > 0)
        texte += (texte.empty() ? "" : "\n") + Texte(85801) +
                 Format(" %d / %d", valeursIgnorees, valeursNonFinies);
    if (!texte.empty()) Message(texte);
}

bool CPostTraitementNovice::TraiterSigma() {
    if (!LireDetecteurs(100) || noms.empty()) return false;
    const size_t nombre = noms.size();
    for (std::vector<double>& d : dosesSigma) d.assign(nombre, 0.0);
    std::vector<std::string> lignes;
    if (!LireLignes(fichierResultats, lignes)) return false;
    std::vector<int> liste;
    // Values are read only while this is 0 or more. It is also the index into dosesSigma.
    int particule = -1;  // block in progress: 0 electron, 1 photon, 2 proton
    size_t w = 0;
    bool valeurs = false;
    std::string geometrie;
    for (size_t i = 2; i < lignes.size(); ++i) {
        const std::string& l = lignes[i];
        if (l.empty()) continue;
        if (l[0] != 'c') {
            if (particule < 0) continue;
            for (const std::string& mot : MotsNovice(l, " \t")) {
                ++w;
                const double v = Valeur(mot, valeursNonFinies);
                // w is the position in the block, running on over its lines. With the list 12, 7
                // the second value goes to detector 7. A position past the list gives 0, which
                // fails the range test and is counted as ignored.
                const int n = w <= liste.size() ? liste[w - 1] : 0;
                if (n < 1 || static_cast<size_t>(n) > nombre) {
                    ++valeursIgnorees;
                    continue;
                }
                // The value replaces what was there, so when a particle has several matching
                // blocks the last one counts.
                dosesSigma[static_cast<size_t>(particule)][static_cast<size_t>(n - 1)] = v;
                valeurs = true;
            }
            continue;
        }
        // Every comment line closes the current block, so the values under a header that does not
        // match the chosen geometry are skipped.
        particule = -1;
        const std::vector<std::string> deuxPoints = MotsNovice(l, ":");
        const std::vector<std::string> virgules = MotsNovice(l, ",");
        // Only a comment without several comma pieces feeds the detector list. This keeps block
        // headers, which also hold colons, from adding false numbers.
        if (!deuxPoints.empty() && virgules.size() <= 1) AjouterNumeros(l, liste);
        // In "c x: solid sphere, electron dose, y" the second comma piece starts with "electron"
        // and the second colon piece with "solid". With geometrieSigma 201 this opens block 0. A
        // header with fewer than two words after the colon keeps the geometry of an earlier one.
        // An "unknown" particle is taken as proton only while no dose has been stored.
        if (virgules.size() >= 3 && deuxPoints.size() >= 2) {
            const std::vector<std::string> motsParticule = MotsNovice(virgules[1], " ");
            const std::vector<std::string> motsGeometrie = MotsNovice(deuxPoints[1], " ");
            if (motsGeometrie.size() >= 2) geometrie = motsGeometrie[0];
            const bool accord = (geometrieSigma == 201 && geometrie == "solid") ||
                                (geometrieSigma == 200 && geometrie == "shell");
            const std::string p = motsParticule.empty() ? "" : motsParticule[0];
            if (accord && (p == "electron" || p == "photon" || p == "proton"))
                particule = p == "electron" ? 0 : p == "photon" ? 1 : 2;
            else if (accord && p == "unknown" && !valeurs) particule = 2;
            // The position restarts only for an accepted block, so after the loop it still holds
            // the number of values of the last accepted one, which sets how many detectors are
            // written.
            if (particule >= 0) w = 0;
        }
    }
    // The lines of the last block, within the list and the deck.
    std::vector<int> sortis;
    for (size_t i = 0; i < std::min(w, liste.size()); ++i)
        if (liste[i] >= 1 && static_cast<size_t>(liste[i]) <= nombre) sortis.push_back(liste[i]);
    const auto total = [&](int n) {
        const size_t k = static_cast<size_t>(n - 1);
        return dosesSigma[0][k] + dosesSigma[1][k] + dosesSigma[2][k];
    };
    double plusGrand = -1;
    for (int n : sortis) plusGrand = std::max(plusGrand, total(n));
    // The highest total sets one unit for the whole of resuDOSE.dat: with totals of 200 and 999
    // rad all lines are in rad, with 200 and 1500 all are in krad. The report file is in krad in
    // both cases.
    const bool rad = plusGrand < 1000;
    std::string resu,
        rapport =
            "\n Detector # Parts # Type # Package # Manuf. # Reference Report # Design Dose (krad) #"
            " Total Deposited Dose (krad) # Shielding On Parts\n";
    for (int n : sortis) {
        const double t = total(n);
        const std::string& nom = noms[static_cast<size_t>(n - 1)];
        // These must be reset for each detector, because the lookup leaves marge and fiche alone
        // when it has nothing to put there, and the previous part's text would show. The blank
        // fiche keeps its six '#' so the report columns stay aligned.
        texteDesign = " ";
        marge = " ";
        fiche = " # # # # # #";
        const std::string cle = CleDetecteurNovice(nom);
        // The total is passed in rad whichever unit is displayed; the last argument only changes
        // how the design dose is written. A failed lookup does not stop the table.
        if (!cle.empty()) LireDesignDose(cle, t, rad ? 100 : 101);
        resu += rad ? Format("DETECTEUR N\xB0%4d : %7.0f rad  %13s  %3s  %s\n", n, t,
                             texteDesign.c_str(), marge.c_str(), nom.c_str())
                    : Format("DETECTEUR N\xB0%4d : %7.2f krad  %13s  %3s  %s\n", n, t / 1000,
                             texteDesign.c_str(), marge.c_str(), nom.c_str());
        rapport += Format("DETECTEUR N\xB0%3d #   %s   %5.0f  #\n", n, fiche.c_str(), t / 1000);
    }
    const std::string dossier = DossierResultats();
    const bool ecrit = EcrirePaire(dossier + "/resuDOSE.dat", CRLF(resu),
                                   dossier + "/reportDOSE.dat", CRLF(rapport));
    Rapport({});
    return ecrit;
}

bool CPostTraitementNovice::TraiterAdjoint() {
    if (!LireDetecteurs(110) || noms.empty()) return false;
    const size_t nombre = noms.size();
    dosesAdjoint.assign(nombre, 0.0);
    convergence.assign(nombre, "");
    std::vector<std::string> lignes;
    if (!LireLignes(fichierResultats, lignes)) return false;
    // The value -999 marks a count not yet found. The first slot takes the last count before any
    // values, the other two the first counts met after them.
    histoires = {{-999, -999, -999}};
    std::vector<int> liste;
    bool apresValeurs = false, bloc = false;
    std::string materiau;
    size_t k = 0, j = 0, c = 0;
    std::vector<std::string> avertissements;
    const auto valide = [nombre](int n) { return n >= 1 && static_cast<size_t>(n) <= nombre; };
    for (size_t i = 2; i < lignes.size(); ++i) {
        std::string l = lignes[i];
        if (l.empty()) continue;
        if (l[0] == 'c') {
            const bool histoire = l.find("histories") != std::string::npos;
            if (!apresValeurs) {
                AjouterNumeros(l, liste);
                if (histoire) histoires[0] = Histoires(l);
            } else if (histoire) {
                if (histoires[1] == -999) histoires[1] = Histoires(l);
                else if (histoires[2] == -999) histoires[2] = Histoires(l);
            }
            continue;
        }
        apresValeurs = true;
        // A line with more than three comma pieces opens a block, and the first word of its third
        // piece is the material. The next line is then taken directly as values, and the positions
        // restart.
        if (MotsNovice(l, ",").size() > 3) {
            const std::vector<std::string> mots = MotsNovice(MotsNovice(l, ",")[2], " ");
            materiau = mots.empty() ? "" : mots[0];
            if (++i >= lignes.size()) break;
            l = lignes[i];
            k = j = 0;
            bloc = true;
        }
        if (!bloc) continue;  // values before any block header
        for (const std::string& mot : MotsNovice(l, " \t")) {
            ++k;
            const double v = Valeur(mot, valeursNonFinies);
            // Each block holds one dose per listed detector, then one convergence figure per
            // detector. With three detectors, values 1 to 3 are doses, 4 to 6 are convergences and
            // a seventh is counted as ignored.
            if (k <= liste.size()) {
                ++j;
                c = 0;
                const int n = liste[j - 1];
                if (!valide(n)) {
                    ++valeursIgnorees;
                    continue;
                }
                const size_t x = static_cast<size_t>(n - 1);
                if (materiau.substr(0, 12) == materiaux[x].substr(0, 12)) {
                    // Blocks of the detector's own material add up, and other materials are passed
                    // over without being counted as ignored. Dividing by 1000 turns rad into krad,
                    // the unit of dosesAdjoint.
                    dosesAdjoint[x] += v / 1000;
                    // The dose shown is the running sum at this point, not the final one. The
                    // degree sign is a single Latin-1 byte in the format, hence the conversion for
                    // display, while the result file keeps the byte.
                    if (afficherDetecteur)
                        afficherDetecteur(Latin1VersUtf8(Format(
                            "DETECTEUR N\xB0%3d : %5.0f krad %10s\n", n, dosesAdjoint[x], "")));
                }
            } else {
                ++c;
                const int n = c <= liste.size() ? liste[c - 1] : 0;
                if (!valide(n)) {
                    ++valeursIgnorees;
                    continue;
                }
                const size_t x = static_cast<size_t>(n - 1);
                // A convergence above 10 % marks the detector " NC " in the result file and adds a
                // warning. The mark stays even if later blocks converge.
                if (materiau.substr(0, 12) == materiaux[x].substr(0, 12) && v > 10.0) {
                    avertissements.push_back(Latin1VersUtf8(Format(
                        "WARNING - CONVERGENCE : DETECTOR N\xB0%3d : %5.0f krad      CONVERGENCE = %f %%\n",
                        n, dosesAdjoint[x], v)));
                    convergence[x] = " NC ";
                }
            }
        }
    }
    const int plusGrand = std::max({histoires[0], histoires[1], histoires[2]});
    std::string resu;
    // j is the number of doses in the last block, so only that many entries of the list are
    // written.
    for (size_t i = 0; i < std::min(j, liste.size()); ++i) {
        const int n = liste[i];
        if (!valide(n)) continue;
        const size_t x = static_cast<size_t>(n - 1);
        texteDesign = " ";
        marge = " ";
        const std::string cle = CleDetecteurNovice(noms[x]);
        // The sum is in krad while the lookup compares in rad, hence the factor 1000.
        if (!cle.empty()) LireDesignDose(cle, dosesAdjoint[x] * 1000, 101);
        resu += Format("DETECTEUR N\xB0%3d : %7.2f krad %13s  %3s %4s (%4d) %s\n", n,
                       dosesAdjoint[x], texteDesign.c_str(), marge.c_str(), convergence[x].c_str(),
                       plusGrand, noms[x].c_str());
    }
    const std::string cible = DossierResultats() + "/resuDOSE.dat";
    const bool ecrit = EcrireFichierAtomique(cible, CRLF(resu));
    if (!ecrit) Message(Texte(34005) + " " + cible);
    Rapport(avertissements);
    return ecrit;
}

bool CPostTraitementNovice::ChargerDesignDose() {
    if (designLu_) return !designAbsent_;
    // Set before the read so that a failure is remembered too. Later detectors then get the same
    // answer without another read or message.
    designLu_ = true;
    std::vector<std::string> lignes;
    designAbsent_ = !LireLignes(fichierDesignDose, lignes);
    lignesDesign_.clear();
    for (const std::string& l : lignes) {
        std::vector<std::string> champs = MotsNovice(l, "\t");
        // Keeping only lines with two fields or more means the key and at least one value can be
        // read without a further check.
        if (champs.size() >= 2) lignesDesign_.push_back(std::move(champs));
    }
    return !designAbsent_;
}

bool CPostTraitementNovice::LireDesignDose(const std::string& cle, double doseRad, int unite) {
    if (!ChargerDesignDose()) return false;
    // Stays as it is when no line has the key. The first line whose key matches exactly is used
    // and later ones are ignored.
    texteDesign = "TBD";
    for (const std::vector<std::string>& ligne : lignesDesign_) {
        if (ligne[0] != cle) continue;
        std::array<std::string, 6> champs;
        for (size_t i = 0; i < 6; ++i)
            champs[i] = i + 1 < ligne.size() ? Rogner(ligne[i + 1]) : std::string();
        const std::vector<std::string> nombres = MotsNovice(champs[5], "/");
        // The smallest of the design doses is the one the part is judged against.
        double valeur = 0;
        // The design doses are in krad. "50/30" gives 30, so a dose of 35000 rad exceeds 30 * 1000
        // and is marked " <<". The text shows 30000 when the unit is rad and 30 when it is krad.
        for (size_t i = 0; i < nombres.size(); ++i) {
            const double v = std::strtod(nombres[i].c_str(), nullptr);
            valeur = i == 0 ? v : std::min(valeur, v);
        }
        if (!std::isfinite(valeur)) valeur = 0;
        texteDesign = Format("%.0f", unite == 100 ? valeur * 1000 : valeur);
        if (valeur <= 0) texteDesign = "TBD";
        if (nombres.size() == 2) texteDesign += "   ";
        if (doseRad > valeur * 1000) marge = " <<";
        // The third field goes before the second to follow the column order of the report's
        // heading, and the six separators match those of the blank fiche.
        fiche = champs[0] + " # " + champs[2] + " # " + champs[1] + " # " + champs[3] + " # " +
                champs[4] + " # " + champs[5] + " # ";
        break;
    }
    // A part whose key is not in the file has nothing to be judged against, so it is marked
    // whatever its dose.
    if (texteDesign == "TBD") marge = " <<";
    return true;
}

bool CPostTraitementNovice::EcrireCourbesDose() {
    std::vector<std::string> lignes;
    if (!LireLignes(fichierResultats, lignes)) return false;
    const bool proton = protons;
    const bool photon = electrons && (partieElectron == 201 || partieElectron == 202);
    const bool electron = electrons && (partieElectron == 200 || partieElectron == 202);
    const size_t sections = (proton ? 1 : 0) + (photon ? 1 : 0) + (electron ? 1 : 0);
    // The file has 5 leading lines, then 45 for each section. Proton, photon and electron together
    // need 5 + 135 = 140 lines. This test is what keeps the direct indexing below within the list.
    if (lignes.size() < 5 + 45 * sections) {
        Message(Texte(85802) + "\n" + fichierResultats);
        return false;
    }
    const std::string regle = "c " + std::string(66, '=') + "\n";
    const auto section = [&](size_t debut, const char* titre) {
        std::string s = regle + titre + "\n" + regle;
        for (size_t n = 1; n <= 45; ++n) {
            const bool copie = (n >= 2 && n <= 14) || (n >= 21 && n <= 26) || (n >= 33 && n <= 38);
            if (!copie) continue;
            s += lignes[debut + n - 1];
            if (n == 8) s += " thicknesses in gm.cm-2";
            else if (n == 14) s += " double slab shielding in rad(si)";
            else if (n == 26) s += " spherical shell shielding in rad(si)";
            else if (n == 38) s += " solid sphere  shielding in rad(si)";
            s += "\n";
        }
        return CRLF(s + "100*1/ no effectiveness\n");
    };
    // Sections in the file: proton, photon, electron.
    size_t debut = 5;
    struct Courbe {
        bool present;
        const char* fichier;
        const char* titre;
        size_t debut;
    };
    std::vector<Courbe> courbes;
    if (proton) {
        courbes.push_back({true, "doseprot.dat", "c PROTON DOSE CURVE", debut});
        debut += 45;
    }
    // The photon section comes before the electron one in the file although its curve is written
    // last, so its start is saved before moving on. With all three, the sections start at 5, 50
    // and 95. Absent sections take no room.
    size_t debutPhoton = debut;
    if (photon) debut += 45;
    if (electron) courbes.push_back({true, "doseelec.dat", "c ELECTRON DOSE CURVE", debut});
    if (photon) courbes.push_back({true, "dosephot.dat", "c PHOTON DOSE CURVE", debutPhoton});
    bool tous = true;
    for (const Courbe& c : courbes) {
        const std::string chemin = DossierResultats() + "/" + c.fichier;
        if (!EcrireFichierAtomique(chemin, section(c.debut, c.titre))) {
            Message(Texte(34005) + " " + chemin);
            // A failed curve does not stop the others; the result is false if one or more could
            // not be written.
            tous = false;
        }
    }
    return tous;
}
