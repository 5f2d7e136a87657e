// Reader of the sector files of the sector analysis and of the dose matrix. A block opens with a
// comment line naming its detector ("# DETECTOR n ..." in the sector-analysis files, "c DETECT :
// n ,xyz= ..." in the older layout of the dose matrix), then the counts line "Ntheta x Nphi  Nphi
// Ntheta", then per polar bin a header line (none in the older layout's g/cm2 files) and the
// bin's Nphi thicknesses, ten per line.
#include "dose/CSecteurData.h"

#include "dose/TextesDose.h"
#include "foundation/CFichAsc.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/ParametresSecteurs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kLongueurLigne = 1024;
// Amounts to a density of 10 / 3.7052, about 2.699 g/cm3: 2 g/cm2 become 7.4104 mm.
constexpr double kGcm2EnMm = 3.7052;
constexpr double kPi = 3.14159265358979323846;

// Tabs to blanks, line ends dropped, runs of blanks collapsed; the words.
std::vector<std::string> Mots(const std::string& ligne) {
    std::vector<std::string> mots;
    std::string mot;
    for (char c : ligne) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!mot.empty()) mots.push_back(mot);
            mot.clear();
        } else {
            mot += c;
        }
    }
    if (!mot.empty()) mots.push_back(mot);
    return mots;
}

bool Contient(const std::string& s, const char* t) { return s.find(t) != std::string::npos; }

}  // namespace

// Lire resets the counts, steps, sectors and error itself, but not the stored minimum: after a new
// Lire, epaisseurMin and its angles describe the former sectors until CalculerEpaisseurMin runs.
void CSecteurData::Reinitialiser() {
    nomFichier.clear();
    nTheta = nPhi = 0;
    pasCosinus = pasAzimut = 0;
    secteurs.clear();
    epaisseurMin = 1e30;
    thetaMin = phiMin = 1e10;
    erreur.clear();
}

// Scans the file with courant holding the number on the last detector line. The line that makes
// courant equal to numero opens the block, which is read whole in that same pass of the loop; each
// way out of it is a return, so the first block with the number wins.
bool CSecteurData::Lire(int numero, bool message) {
    erreur.clear();
    secteurs.clear();
    nTheta = nPhi = 0;
    pasCosinus = pasAzimut = 0;
    CFichAsc f(nomFichier);
    if (!f.OuvrirLecture(message)) {
        erreur = Texte(34005) + " " + nomFichier;
        return false;
    }
    // Closes the file first, so that it is not held open while the message box waits; the sectors
    // read so far stay.
    auto refuser = [&](unsigned raison) {
        f.Fermer();
        erreur = Format(Texte(TXT_SECTEUR_REFUSE).c_str(), numero) + "\n" + nomFichier + "\n" +
                 Texte(raison);
        if (message) BoiteMessage(erreur, MB_OK | MB_ICONWARNING);
        return false;
    };
    // millimetres stays set once seen, so a unit line at the head of the file serves the blocks
    // after it; ancien is decided again at each detector line.
    bool millimetres = false, ancien = false, numeroIllisible = false;
    int courant = -1;
    std::string ligne;
    while (f.LireLigne(ligne, kLongueurLigne) > 0) {
        if (!ligne.empty() && (ligne[0] == '#' || ligne[0] == 'C' || ligne[0] == 'c')) {
            // The accented word is sought in Latin-1 (E8) and in UTF-8 (C3 A8). A line with a unit
            // word is not searched for a detector number.
            if (Contient(ligne, "millimeter") || Contient(ligne, "millim\xE8tre") ||
                Contient(ligne, "millim\xC3\xA8tre") || Contient(ligne, "MILLIMETER") ||
                Contient(ligne, "MILLIMETRE")) {
                millimetres = true;
            } else if (Contient(ligne, "DETECT")) {
                ancien = !Contient(ligne, "DETECTOR");
                const std::vector<std::string> mots = Mots(ligne);
                // Rank of the number among the words: "# DETECTOR 3" has it at 2, "c DETECT : 3
                // ,xyz=" at 3, the colon being a word of its own.
                const size_t rang = ancien ? 3 : 2;
                int n = -1;
                if (mots.size() <= rang || !LireEntier(mots[rang], n)) {
                    numeroIllisible = true;
                    n = -1;
                }
                courant = n;
            }
        }
        if (courant != numero) continue;

        // The block: counts, then the bins.
        secteurs.clear();
        if (f.LireLigne(ligne, kLongueurLigne) <= 0) return refuser(TXT_SECTEUR_TRONQUE);
        const std::vector<std::string> comptes = Mots(ligne);
        int total = 0;
        if (comptes.size() != 3 || !LireEntier(comptes[0], total) ||
            !LireEntier(comptes[1], nPhi) || !LireEntier(comptes[2], nTheta))
            return refuser(TXT_SECTEUR_COMPTES);
        // The total only checks the two counts: 18 x 36 must come with 648. Products are made in
        // 64 bits, so large counts cannot overflow before the comparison. Refused counts are
        // zeroed, which keeps later loops over the grid empty.
        if (nTheta < 1 || nPhi < 1 || nTheta > kMaxIntervalles || nPhi > kMaxIntervalles ||
            static_cast<int64_t>(nTheta) * nPhi > kMaxRayonsDetecteur ||
            static_cast<int64_t>(total) != static_cast<int64_t>(nTheta) * nPhi) {
            nTheta = nPhi = 0;
            return refuser(TXT_SECTEUR_GRILLE);
        }
        pasCosinus = 2.0 / nTheta;
        pasAzimut = 2.0 * kPi / nPhi;
        const double facteur = millimetres ? 1.0 : kGcm2EnMm;
        const int lignesParBin = (nPhi + 9) / 10;
        secteurs.reserve(static_cast<size_t>(total));
        for (int i = 0; i < nTheta; ++i) {
            // Drops the bin's header line. For the older g/cm2 layout the left operand is false
            // and no line is consumed; reading one would lose the bin's first values.
            if (!(ancien && !millimetres) && f.LireLigne(ligne, kLongueurLigne) <= 0)
                return refuser(TXT_SECTEUR_TRONQUE);
            // Middle of the bin in cosine, not in angle: with Ntheta = 4 the step is 0.5 and the
            // first bin lies at acos(0.75), about 41.4°.
            const double theta = std::acos(1.0 - (i + 0.5) * pasCosinus);
            double phi = 0.5 * pasAzimut;
            int valeurs = 0;
            for (int l = 0; l < lignesParBin; ++l) {
                if (f.LireLigne(ligne, kLongueurLigne) <= 0) return refuser(TXT_SECTEUR_TRONQUE);
                for (const std::string& mot : Mots(ligne)) {
                    double v = 0;
                    if (!LireDouble(mot, v) || !std::isfinite(v))
                        return refuser(TXT_SECTEUR_VALEUR);
                    // Tested before the append, so a bin cannot spill into the positions of the
                    // next one. Values are counted per bin, not per line: for Nphi = 20, lines of
                    // 12 and 8 pass.
                    if (++valeurs > nPhi) return refuser(TXT_SECTEUR_BIN);
                    // Azimuth runs fastest in the list; CSecteurMappingBox::Calculer relies on
                    // this order when it rebuilds the sector number.
                    AjouterSecteur(theta, phi, v * facteur);
                    phi += pasAzimut;
                }
            }
            if (valeurs != nPhi) return refuser(TXT_SECTEUR_BIN);
        }
        f.Fermer();
        return true;
    }
    f.Fermer();
    // An unreadable number may have been the wanted one, so that reason goes before a missing
    // block.
    return refuser(numeroIllisible ? TXT_SECTEUR_NUMERO : TXT_SECTEUR_ABSENT);
}

void CSecteurData::AjouterSecteur(double theta, double phi, double epaisseur) {
    CSecteur s(theta, phi, epaisseur);
    s.index = GetNbSecteurs();
    secteurs.push_back(s);
}

// Null only for an empty list. The pointer goes into the vector, so it holds only until sectors
// are added or cleared.
const CSecteur* CSecteurData::Secteur(int n) const {
    if (secteurs.empty()) return nullptr;
    n = std::max(0, std::min(n, GetNbSecteurs() - 1));
    return &secteurs[static_cast<size_t>(n)];
}

double CSecteurData::GetEpaisseur(int n) const {
    const CSecteur* s = Secteur(n);
    return s ? s->epaisseur : 0.0;
}

double CSecteurData::GetTheta(int n) const {
    const CSecteur* s = Secteur(n);
    return s ? s->theta : 999.0;
}

double CSecteurData::GetPhi(int n) const {
    const CSecteur* s = Secteur(n);
    return s ? s->phi : 999.0;
}

// On false, theta and phi keep the values the caller gave them.
bool CSecteurData::GetAngles(int n, double& theta, double& phi) const {
    const CSecteur* s = Secteur(n);
    if (!s) return false;
    theta = s->theta;
    phi = s->phi;
    return true;
}

double CSecteurData::CalculerEpaisseurMin() {
    // A failed Lire may leave fewer sectors than the grid, and AjouterSecteur may add more, hence
    // the smaller number. Counts are floored at 0, since two negative ones would make a positive
    // product.
    const int n = std::min(GetNbSecteurs(), std::max(0, nTheta) * std::max(0, nPhi));
    epaisseurMin = 1e30;
    thetaMin = phiMin = 0;
    if (secteurs.empty()) return epaisseurMin;
    const double degres = 180.0 / kPi;
    for (int k = 0; k < n; ++k) {
        const CSecteur& s = secteurs[static_cast<size_t>(k)];
        if (s.epaisseur < epaisseurMin) {
            epaisseurMin = s.epaisseur;
            thetaMin = s.theta * degres;
            phiMin = s.phi * degres;
        }
    }
    return epaisseurMin;
}

void ComparerFichiersSecteurs(const std::string& fichier1, const std::string& fichier2, int numero,
                              double seuil, int& nbDiff, std::string& rapport) {
    rapport = "Fichier 1 : " + fichier1 + "\n" + "Fichier 2 : " + fichier2 + "\n";
    // Set before the reads, so that each early return below reports blocks that cannot be
    // compared.
    nbDiff = 99999999;
    CSecteurData a, b;
    a.nomFichier = fichier1;
    b.nomFichier = fichier2;
    if (!a.Lire(numero, false) || !b.Lire(numero, false) || a.GetNbSecteurs() == 0) return;
    if (a.GetNbSecteurs() != b.GetNbSecteurs()) {
        rapport += Format("Pas le m\xC3\xAAme nombre de valeurs\n%d    %d", a.GetNbSecteurs(),
                          b.GetNbSecteurs());
        return;
    }
    // Equal totals do not prove equal grids: 18 x 36 and 36 x 18 both hold 648 sectors, but sector
    // m would then be two different directions.
    if (a.nTheta != b.nTheta) {
        rapport += Format("Pas le m\xC3\xAAme nombre de valeurs en cos theta\n%d    %d", a.nTheta,
                          b.nTheta);
        return;
    }
    if (a.nPhi != b.nPhi) {
        rapport += Format("Pas le m\xC3\xAAme nombre de valeurs en phi\n%d    %d", a.nPhi, b.nPhi);
        return;
    }
    rapport += Format("\nComparaison pour le d\xC3\xA9tecteur N\xC2\xB0 %d : %d valeurs", numero,
                      a.GetNbSecteurs());

    struct Difference {
        int numero;
        double e1, e2, theta, phi, d;
    };
    std::vector<Difference> differences;
    const double degres = 180.0 / kPi;
    const int n = std::min({a.GetNbSecteurs(), b.GetNbSecteurs(), a.nTheta * a.nPhi});
    double dMax = 0, e1Max = a.GetEpaisseur(0), e2Max = b.GetEpaisseur(0);
    int numeroMax = 0;
    for (int m = 0; m < n; ++m) {
        const double e1 = a.GetEpaisseur(m), e2 = b.GetEpaisseur(m);
        double d = std::fabs(e1 - e2);
        // 10 mm against 12 mm gives 20, in percent; 0 against 0.3 mm stays 0.3, in mm, as there is
        // no positive base to divide by. Both are held against the same seuil.
        if (e1 > 0 && e2 > 0) d = d * 100.0 / e1;
        if (d > dMax) {
            dMax = d;
            numeroMax = m + 1;
            e1Max = e1;
            e2Max = e2;
        }
        if (d > seuil) {
            double theta = a.GetTheta(m) * degres;
            if (std::fabs(theta) < 1e-8) theta = 0;
            differences.push_back({m + 1, e1, e2, theta, a.GetPhi(m) * degres, d});
        }
    }
    rapport += "\n";
    rapport += "\n" +
               Format("%d secteur(s) diff\xC3\xA9rent(s)\n", static_cast<int>(differences.size())) +
               Format("Diff\xC3\xA9rence relative max = %f %%\n", dMax);
    rapport += "\n\n";
    if (differences.empty()) {
        nbDiff = 0;
        return;
    }
    nbDiff = static_cast<int>(differences.size());
    rapport +=
        Format("valeur n\xC2\xB0 %d : ep1 = %f mm et ep2 = %f mm\n\n", numeroMax, e1Max, e2Max);
    // Largest difference first; the stable sort leaves equal ones in sector order.
    std::stable_sort(differences.begin(), differences.end(),
                     [](const Difference& x, const Difference& y) { return x.d > y.d; });
    rapport += std::string("    k") + "          phi\xC2\xB0" + "        theta\xC2\xB0" +
               "    ep fic1 mm" + "    ep fic2 mm" + "             %\n";
    for (const Difference& x : differences)
        rapport += Format("%5d    %10.5f    %10.5f    %10.5f    %10.5f    %10.5f\n", x.numero,
                          x.phi, x.theta, x.e1, x.e2, x.d);
}
