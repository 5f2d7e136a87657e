/*
 * Loads per-species range tables and incident ion spectra, carries the spectra through a thickness
 * of aluminium and formats the result as text. The tables and the flux must both be loaded before
 * TransporterFlux, which reads them by the same index, Z - 1. For each exit energy it goes to a
 * range, adds the thickness, and comes back through the inverse table to the entry energy, where
 * the incident flux is read. A species with no table or no incident point yields no output point,
 * and TexteFichierFlux then leaves it out.
 */
#include "dose/TransportIons.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

constexpr int kLogLog = 101;
constexpr double kAvogadro = 6.02214179e23;
// 2.7 g/cm3 over 0.1 cm: a shield of 2 mm counts as 0.54 g/cm2 in the attenuation.
constexpr double kDensiteAluminium = 0.27;  // g/cm2 per mm

// Blank lines are kept, because LireTablesIons finds a species by line position; the carriage
// return of a CR LF file is removed.
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> l;
    std::istringstream in(texte);
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r') s.pop_back();
        l.push_back(s);
    }
    return l;
}

// The numbers of a line split at blanks and tabs; false when a word is no finite number.
bool Nombres(const std::string& ligne, std::vector<double>& v) {
    v.clear();
    for (const std::string& mot : DecouperEnMots(ligne, " \t")) {
        char* fin = nullptr;
        const double x = std::strtod(mot.c_str(), &fin);
        // The whole word must be consumed, so "1.2x" is refused, as are infinities and NaN. A
        // blank line passes with v empty.
        if (fin == mot.c_str() || *fin != '\0' || !std::isfinite(x)) return false;
        v.push_back(x);
    }
    return true;
}

// A line's words after tabs became blanks.
std::vector<std::string> Mots(const std::string& ligne) { return DecouperEnMots(ligne, " \t\r\n"); }

// 0 means no usable number: fewer than nine words, or a ninth word that does not start with
// digits.
int NumeroAtomique(const std::string& ligne) {
    const std::vector<std::string> m = Mots(ligne);
    return m.size() >= 9 ? std::atoi(m[8].c_str()) : 0;
}

double MasseMolaire(const CTableElements& elements, int Z) {
    const CElement* e = elements.GetElement(Z);
    return e != nullptr ? e->masseMolaire : 0.0;
}

}  // namespace

bool LireTablesIons(const std::string& chemin, const CTableElements& elements, TablesIons& tables,
                    std::string& erreur) {
    for (int i = 0; i < kNombreIons; ++i) {
        tables.parcours[i].Vider();
        tables.pouvoirArret[i].Vider();
        tables.energieParcours[i].Vider();
    }
    std::string texte;
    if (!LireFichier(chemin, texte)) {
        erreur = chemin;
        return false;
    }
    const std::vector<std::string> l = Lignes(texte);
    std::vector<double> e, s, r;
    // Only complete triples are read: with 7 lines, Z = 1 and Z = 2 are loaded and the seventh
    // line is ignored.
    for (int i = 0; i < kNombreIons && 3 * static_cast<size_t>(i) + 2 < l.size(); ++i) {
        const int Z = i + 1;
        // Empties the species already loaded as well, so a refusal never leaves a partial set of
        // tables.
        const auto refuser = [&](const char* raison) {
            erreur = Format("%s: Z = %d: %s", chemin.c_str(), Z, raison);
            for (int k = 0; k < kNombreIons; ++k) {
                tables.parcours[k].Vider();
                tables.pouvoirArret[k].Vider();
                tables.energieParcours[k].Vider();
            }
            return false;
        };
        if (!Nombres(l[3 * i], e) || !Nombres(l[3 * i + 1], s) || !Nombres(l[3 * i + 2], r))
            return refuser("a word is no number");
        if (e.size() != s.size() || e.size() != r.size())
            return refuser("the three lines differ in count");
        const double masse = MasseMolaire(elements, Z);
        if (masse <= 0) return refuser("no molar mass");
        for (size_t k = 0; k < e.size(); ++k) {
            if (e[k] <= 0 || (k > 0 && e[k] <= e[k - 1])) return refuser("energies not ascending");
            // Strictly ascending ranges let the same pairs serve swapped in energieParcours, where
            // the range is the abscissa; positive values are needed for logarithms.
            if (r[k] <= 0 || (k > 0 && r[k] <= r[k - 1]))
                return refuser("ranges not positive and ascending");
            // The file gives the ion's total energy: 112 MeV at a molar mass of 56 becomes 2 MeV
            // per nucleon. The same value goes into all three tables, which keeps them matched.
            const double en = e[k] / masse;
            tables.parcours[i].InsererValeurs(en, r[k]);
            tables.pouvoirArret[i].InsererValeurs(en, s[k] * 1000.0);
            tables.energieParcours[i].InsererValeurs(r[k], en);
        }
    }
    return true;
}

bool LireFluxIons(const std::string& chemin, SpectresIons& flux,
                  std::vector<std::string>& avertissements) {
    for (CSpectreEnergie& s : flux.spectres) s.RemiseAZero();
    std::string texte;
    if (!LireFichier(chemin, texte)) return false;
    const std::vector<std::string> l = Lignes(texte);
    int Z = 0;
    bool donnees = false;
    // The guard matters because Z may be 0 before a block is found, or above 92 in a skipped one.
    const auto tronquer = [&] {
        if (Z >= 1 && Z <= kNombreIons) flux.spectres[Z - 1].GetTableBrute().Tronquer(1e-20);
    };
    // Advances the caller's k onto the line holding the atomic number, so the loop resumes after
    // it; false means that the file ended there.
    const auto nouveauBloc = [&](size_t& k) {
        if (++k >= l.size()) return false;
        Z = NumeroAtomique(l[k]);
        if (Z > kNombreIons)
            avertissements.push_back(
                Format("%s: Z = %d is beyond uranium: block skipped", chemin.c_str(), Z));
        // Also true above 92: the block's rows are then consumed and dropped until the next "#/".
        // With no valid number, the search for a block resumes.
        donnees = Z >= 1;
        return true;
    };
    for (size_t k = 0; k < l.size(); ++k) {
        const std::string& t = l[k];
        if (!donnees) {
            if (t.rfind("#/", 0) == 0) {
                if (!nouveauBloc(k)) break;
            } else if (t.find("Energy") != std::string::npos ||
                       t.find("ENERGY") != std::string::npos) {
                donnees = true;
                Z = 1;
            }
            continue;
        }
        const char c = t.empty() ? '\n' : t[0];
        if (c == 'c' || c == '!' || c == '%' || c == '\n' || c == '\r') continue;
        if (c == '#') {
            if (t.size() > 1 && t[1] == '/') {
                tronquer();
                if (!nouveauBloc(k)) break;
            }
            continue;
        }
        // Past this test Z lies in 1 to 92, which keeps the index Z - 1 below within the array.
        if (t.size() + 1 < 4 || Z > kNombreIons) continue;
        const std::vector<std::string> m = Mots(t);
        if (m.size() < 2) continue;
        char* f1 = nullptr;
        char* f2 = nullptr;
        const double energie = std::strtod(m[0].c_str(), &f1);
        const double valeur = std::strtod(m[1].c_str(), &f2);
        // A row that holds no pair of numbers is passed over.
        if (f1 == m[0].c_str() || f2 == m[1].c_str() || !std::isfinite(energie) ||
            !std::isfinite(valeur))
            continue;
        flux.spectres[Z - 1].GetTableBrute().InsererValeurs(energie, valeur);
    }
    // The last block has no "#/" line after it to trigger this.
    tronquer();
    for (CSpectreEnergie& s : flux.spectres) {
        s.TrierCroissant();
        s.MettreAJourBornesEnergie();
        s.MettreAJourBornesFlux();
    }
    return true;
}

double CoefficientAttenuation(int i, const CTableElements& elements) {
    // Index 0 is hydrogen, given no nuclear loss. A missing molar mass also gives 0, hence a
    // factor of 1 in TransporterFlux.
    if (i <= 0) return 0.0;
    const double a = MasseMolaire(elements, i + 1), al = MasseMolaire(elements, 13);
    if (a <= 0 || al <= 0) return 0.0;
    // With molar masses 55.85 and 26.98, r is about 6.42 and the result about 0.046 cm2/g; 10 mm
    // then transmits exp(-0.124), about 0.88.
    const double r = std::cbrt(a) + std::cbrt(al) - 0.4;
    return kAvogadro * 5e-26 * r * r / al;
}

void TransporterFlux(double x, const TablesIons& tables, const SpectresIons& incident,
                     const CTableElements& elements, SpectresIons& sortie) {
    for (int i = 0; i < kNombreIons; ++i) {
        CSpectreEnergie& out = sortie.spectres[i];
        const CDataSet& parcours = tables.parcours[i];
        const CDataSet& arret = tables.pouvoirArret[i];
        const CDataSet& inverse = tables.energieParcours[i];
        const CSpectreEnergie& in = incident.spectres[i];
        const int n = parcours.Dimension();
        if (n > 0 && in.GetNombrePoints() > 0) {
            const double attenuation =
                std::exp(-CoefficientAttenuation(i, elements) * x * kDensiteAluminium);
            // The last entries are the largest, thanks to the ascending order LireTablesIons
            // demands.
            const double emax = parcours.GetX(n - 1);
            const double rmax = inverse.GetX(n - 1);
            const double pas = std::pow(10.0, 0.1);
            for (int k = 0;; ++k) {
                // Computed from k rather than by repeated multiplication, so rounding does not
                // build up: k = 10 gives 0.01, k = 30 gives 1.
                const double e = 0.001 * std::pow(pas, k);
                // The small tolerance keeps a grid point equal to emax when the power rounds just
                // above it.
                if (e > emax * (1 + 1e-12)) break;
                // Millimetres to micrometres, the unit of the range tables: 2 mm adds 2000.
                const double f = x * 1000.0 + parcours.Y(e, kLogLog);
                if (f > rmax) continue;
                const double e0 = inverse.Y(f, kLogLog);
                if (e0 < in.GetEnergieMin() || e0 > in.GetEnergieMax()) continue;
                const double g = arret.Y(e, kLogLog), h = arret.Y(e0, kLogLog);
                // Written as a negation so that a NaN is skipped along with zero and negative
                // divisors.
                if (!(g > 0)) continue;
                // The tables' factor of 1000 cancels in h / g. An incident flux of 10 with h =
                // 200, g = 400 and an attenuation of 0.9 gives 4.5.
                out.GetTableBrute().InsererValeurs(
                    e, in.GetTableBrute().Y(e0, kLogLog) * (h / g) * attenuation);
            }
        }
        out.Initialisation(1);
    }
}

std::string TexteFichierFlux(const Vecteur& u, const Vecteur& n, const CDPoint& p,
                             const SpectresIons& sortie, const CTableElements& elements) {
    std::string t = "#\n";
    t += FormatExposant3("# Direction : (%.3e, %.3e, %.3e)\n", u.x, u.y, u.z);
    t += FormatExposant3("# Direction Normale: (%.3e, %.3e, %.3e)\n", n.x, n.y, n.z);
    t += FormatExposant3("# Position : (%.9e, %.9e, %.9e)\n", p.x, p.y, p.z);
    t += "#\n";
    for (int i = 0; i < kNombreIons; ++i) {
        const CDataSet& b = sortie.spectres[i].GetTableBrute();
        if (b.Dimension() == 0) continue;
        const CElement* e = elements.GetElement(i + 1);
        t += "\t#\n";
        t += Format("\t# Z = %d\n", i + 1);
        // The reference mass number, for the reader of the text; the transport itself works with
        // molar masses.
        t += Format("\t# A = %d\n", e != nullptr ? e->nombreMasseReference : 0);
        t += "\t#\n\t#Energy\t\tFlux\n\t#MeV/nuc\tion.cm-2(MeV/nuc)-1.s-1\n";
        for (int k = 0; k < b.Dimension(); ++k)
            t += FormatExposant3("\t\t\t%.3e \t%.3e \n", b.GetX(k), b.GetY(k));
        t += "\t\t\t#\n";
    }
    return t;
}
