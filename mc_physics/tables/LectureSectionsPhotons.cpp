/*
 * Turns a photon cross-section text file into tables of (energy, value) points, going through a
 * process-wide cache. LireSectionsPhotons asks the cache first, and Lire parses the file only when
 * no valid entry exists. Lire makes one pass over the lines with a small state: whether the first
 * energy is still awaited, whether a table is open, and the last energy inserted. A refusal
 * empties the tables, so a caller does not receive part of a file.
 */
#include "mc_physics/tables/LectureSectionsPhotons.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <cctype>

#include "mc_physics/tables/CacheLectures.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

const double DECALAGE_SEUIL = 1e-6;  // MeV
const double SIGMA_NULLE = 1e-15;

// A number at p (leading blanks skipped) followed by a blank or the end; p moves past it.
bool Nombre(const char*& p, double& v) {
    char* fin = nullptr;
    v = TexteEnDouble(p, &fin);
    // The number must end at a blank or at the end of the text, so "1.5x" is refused rather than
    // read as 1.5.
    if (fin == p || (*fin && !std::isspace(static_cast<unsigned char>(*fin)))) return false;
    p = fin;
    return true;
}

// The first two numbers of a line; false when the line does not start with two numbers.
bool DeuxNombres(const std::string& ligne, double& e, double& s) {
    const char* p = ligne.c_str();
    return Nombre(p, e) && Nombre(p, s);
}

// A line holding one number only.
bool UnNombre(const std::string& ligne, double& e) {
    const char* p = ligne.c_str();
    if (!Nombre(p, e)) return false;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    return *p == '\0';
}

bool Lire(const std::string& chemin, FormatSectionsPhotons format, std::vector<CDataSet>& tables,
          std::string& erreur) {
    tables.clear();
    auto refuser = [&](int ligne, const std::string& raison) {
        erreur = Texte(34005) + " " + chemin +
                 (ligne > 0 ? ":" + std::to_string(ligne) : std::string()) +
                 (raison.empty() ? std::string() : ": " + raison);
        tables.clear();
        return false;
    };
    std::ifstream flux(chemin);
    if (!flux) return refuser(0, "");
    std::string ligne;
    int numero = 0;
    bool ouvert = false, premiere = format == FormatSectionsPhotons::PremiereEnergie;
    double derniere = 0;
    CDataSet courant;
    auto ajouter = [&](double e, double s) {
        // The first point of an empty table is taken whatever derniere holds, so emptying courant
        // is enough to restart the energy order for a new block.
        if (courant.Dimension() > 0 && !(e > derniere)) return false;
        courant.InsererValeurs(e, s);
        derniere = e;
        return true;
    };
    while (std::getline(flux, ligne)) {
        ++numero;
        double e = 0, s = 0;
        if (premiere) {
            if (!UnNombre(ligne, e)) {
                // A first line with two numbers serves too, but only its energy is used: "0.001
                // 2.0" opens the table at (0.000999, 0) and the 2.0 is dropped.
                if (!DeuxNombres(ligne, e, s)) continue;
            }
            if (!std::isfinite(e) || e <= DECALAGE_SEUIL)
                return refuser(numero, "first energy not positive");
            ajouter(e - DECALAGE_SEUIL, 0.0);
            premiere = false;
            ouvert = true;
            continue;
        }
        if (!DeuxNombres(ligne, e, s)) continue;
        // Tested before the signs, because a NaN is neither below 0 nor above it and would pass
        // those comparisons.
        if (!std::isfinite(e) || !std::isfinite(s)) return refuser(numero, "value not finite");
        if (format != FormatSectionsPhotons::Blocs) {
            // The end mark is tested before the cross section, so a closing "-1 -1" ends the table
            // instead of being refused as negative.
            if (e < 0) break;
            if (s < 0) return refuser(numero, "negative cross section");
            if (!ajouter(e, s)) return refuser(numero, "energy does not increase");
            ouvert = true;
            continue;
        }
        if (e <= 0) {
            if (ouvert) tables.push_back(courant);
            courant.Vider();
            ouvert = false;
            continue;
        }
        if (s < 0) return refuser(numero, "negative cross section");
        if (!ouvert) {
            courant.Vider();
            if (e > DECALAGE_SEUIL) ajouter(e - DECALAGE_SEUIL, 0.0);
            if (s > SIGMA_NULLE && !ajouter(e, s))
                return refuser(numero, "energy does not increase");
            // Reached with no point when the energy is at most 1e-6 and the cross section at most
            // 1e-15; the block then starts at (e, 0).
            if (courant.Dimension() == 0) ajouter(e, 0.0);
            ouvert = true;
            continue;
        }
        if (!ajouter(e, s)) return refuser(numero, "energy does not increase");
    }
    // A Blocs file without any block succeeds with an empty list, whereas the other formats need
    // at least one point.
    if (format == FormatSectionsPhotons::Blocs) {
        if (ouvert) tables.push_back(courant);
    } else {
        if (!ouvert || courant.Dimension() == 0) return refuser(0, "no data");
        tables.push_back(courant);
    }
    erreur.clear();
    return true;
}

// The local static is built once, on the first call, even when several threads arrive together.
CCacheLectures<std::vector<CDataSet>>& Lectures() {
    static CCacheLectures<std::vector<CDataSet>> cache;
    return cache;
}

}  // namespace

bool LireSectionsPhotons(const std::string& chemin, FormatSectionsPhotons format,
                         std::vector<CDataSet>& tables, std::string& erreur) {
    // The format is part of the key because the same file gives different tables in another
    // layout.
    const std::string cle = chemin + "\n" + std::to_string(static_cast<int>(format));
    const bool lu = Lectures().Obtenir(
        cle, tables, [&](std::vector<CDataSet>& t, std::vector<std::string>& fichiers) {
            fichiers.push_back(chemin);
            return Lire(chemin, format, t, erreur);
        });
    // An answer from the cache does not run Lire, so a message left by an earlier call is cleared
    // here.
    if (lu) erreur.clear();
    return lu;
}
