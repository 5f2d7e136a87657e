/*
 * Turns a NOVICE detector deck into its x-ray version, one line at a time. The new text is built
 * whole in memory and handed to the file layer at the end, so a refused dimension, an unreadable
 * source or a short detector line leaves the target untouched. Comment lines, empty lines and "*a"
 * cards pass through, detector cards and positions are rewritten, and other lines are left out.
 */
#include "novice/FichierDetecteurXray.h"

#include <cmath>
#include <ctime>
#include <sstream>
#include <vector>

#include "exchange/novice/FichiersNovice.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Runs of blanks and tabs count as one separator, so no empty word comes out and the word count
// can be trusted as a coordinate count.
std::vector<std::string> Mots(const std::string& texte) {
    std::vector<std::string> mots;
    std::string mot;
    for (char c : texte) {
        if (c == ' ' || c == '\t') {
            if (!mot.empty()) mots.push_back(mot);
            mot.clear();
        } else mot += c;
    }
    if (!mot.empty()) mots.push_back(mot);
    return mots;
}

}  // namespace

std::string EnTeteDetecteurXray() {
    // The clock is fetched and then called. Its year counts from 1900 and its month from 0, hence
    // the two corrections below.
    const std::tm t = HorlogeNovice()();
    const std::string regle = "c " + std::string(66, '=') + "\r\n";
    return regle + "c FICHIER DETECTEUR MODIFIE" +
           Format("\t\t\t %04d/%02d/%02d\t%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec) +
           "\r\n" + regle + "\r\n";
}

bool TexteDetecteurXray(const std::string& source, const ParametresDetecteurXray& x,
                        std::string& texte, int& ligneRefusee) {
    std::string s = EnTeteDetecteurXray();
    std::istringstream lignes(source);
    std::string ligne;
    int numero = 0;
    while (std::getline(lignes, ligne)) {
        ++numero;
        // getline removes the line feed but leaves the carriage return of a Windows file, which
        // would otherwise be doubled when "\r\n" is added.
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        if (ligne.size() > 1022) ligne.resize(1022);
        if (ligne.empty() || ligne[0] == 'c') s += ligne + "\r\n";
        else if (ligne[0] == '*' && ligne.size() > 1 && ligne[1] == 'a') s += ligne + "\r\n";
        else if (ligne.compare(0, 4, "*det") == 0)  // the detector card; "*design" is dropped
        {
            // What follows the last comma is replaced: with dependency 2, "*det,1,A=0/" becomes
            // "*det,1,A=2/". A card without a comma is kept whole and the option is appended.
            const size_t virgule = ligne.rfind(',');
            s += ligne.substr(0, virgule) + "," + Format("A=%d/", x.dependanceAngulaire) + "\r\n";
        } else if (ligne[0] == '\'') {
            // Searching from the end lets the quoted name contain blanks or quotes without
            // upsetting the coordinates.
            const size_t quote = ligne.rfind('\'');
            const std::vector<std::string> mots = Mots(ligne.substr(quote + 1));
            if (mots.size() < 3) {
                ligneRefusee = numero;
                return false;
            }
            // The slash that ends the card may be stuck to the third coordinate: "3.5/" becomes
            // "3.5", and the ending is written again below, after "xyz 0" for a box.
            std::string z = mots[2];
            const size_t barre = z.rfind('/');
            if (barre != std::string::npos) z.resize(barre);
            s += ligne.substr(0, quote) + "' " + mots[0] + " " + mots[1] + " " + z;
            if (x.typeDetecteur == 1) {
                s += " xyz 0/\r\n";
                // The box is centred on the detector: an edge of 0.0002 gives "-0.0001 0.0001/,/".
                for (double d : x.dimensions) s += Format("%.4f %.4f/,/", -d / 2, d / 2) + "\r\n";
                if (x.dependanceAngulaire == 2)
                    s += Format("rd%d/,/", x.azimut) + "\r\n" + Format("cd%d/,/", x.anglePolaire) +
                         "\r\n";
            } else s += "/\r\n";
        }
    }
    // Assigned on success alone, so after a refusal the caller's text is unchanged and
    // ligneRefusee holds the line, counted from 1.
    texte = s;
    return true;
}

bool EcrireFichierDetecteurXray(const std::string& source, const std::string& cible,
                                const ParametresDetecteurXray& x) {
    // Tested before anything is read, because formatting a non-finite number would put a word such
    // as "nan" into a card.
    for (double d : x.dimensions)
        if (!std::isfinite(d)) {
            BoiteMessage(Texte(85511), MB_OK, MB_ICONEXCLAMATION, Texte(4));
            return false;
        }
    std::string contenu;
    if (!LireFichier(source, contenu)) {
        BoiteMessage(Texte(34005) + " " + source, MB_OK, MB_ICONEXCLAMATION, Texte(4));
        return false;
    }
    std::string texte;
    int ligne = 0;
    if (!TexteDetecteurXray(contenu, x, texte, ligne)) {
        BoiteMessage(Texte(85510) + Format(" %d", ligne) + "\n" + source, MB_OK, MB_ICONEXCLAMATION,
                     Texte(4));
        return false;
    }
    if (!EcrireFichierAtomique(cible, texte)) {
        BoiteMessage(Texte(34005) + " " + cible, MB_OK, MB_ICONEXCLAMATION, Texte(4));
        return false;
    }
    return true;
}
