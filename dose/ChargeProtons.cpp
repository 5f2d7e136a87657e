/*
 * Computes the current of protons that stop inside an element and formats the result table. The
 * stopping-table reader fills range, stopping-power and inverse series, which the transport code
 * reads through one clamped linear look-up. For each grid direction that counts, CourantSurface
 * has TransporterFluence carry the incident spectrum through the shielding, then reads the
 * cumulative table at the energy whose silicon range equals the chord. The tables must therefore
 * be filled, in MeV and mm, before any transport.
 */
#include "dose/ChargeProtons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "dose/FluxFaces.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

constexpr int kLineaire = 100;
constexpr double kChargeElementaire = 1.602176487e-19;

// Units other than eV, keV and GeV leave the value unchanged, so MeV needs no case: 250 keV gives
// 0.25.
double EnergieMeV(double v, const std::string& u) {
    if (u == "eV") return v / 1e6;
    if (u == "keV") return v / 1000;
    if (u == "GeV") return v * 1000;
    return v;
}

// Same rule with mm as the default: 15 um gives 0.015.
double ParcoursMM(double v, const std::string& u) {
    if (u == "A") return v / 1e7;
    if (u == "um") return v / 1000;
    if (u == "m") return v * 1000;
    return v;
}

// Linear look-up inside the table, clamped to its end values outside (the tables cover the
// grid; an entry energy beyond the incident spectrum is refused by the caller, not extrapolated).
double Interne(const CDataSet& d, double x) {
    const int n = d.Dimension();
    // Must come before the end tests, which read points 0 and n - 1.
    if (n == 0) return 0;
    if (x <= d.GetX(0)) return d.GetY(0);
    if (x >= d.GetX(n - 1)) return d.GetY(n - 1);
    return d.Y(x, kLineaire);
}

}  // namespace

bool LireTableArretProtons(const std::string& chemin, CDataSet* parcours, CDataSet* arret,
                           CDataSet* inverse) {
    // Emptied before the file is opened, so a failed read leaves no earlier table behind.
    for (CDataSet* d : {parcours, arret, inverse})
        if (d != nullptr) d->Vider();
    std::string texte;
    if (!LireFichier(chemin, texte)) return false;
    std::istringstream in(texte);
    std::string l;
    const auto ligne = [&]() -> bool {
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            // Lines under two characters are passed over, so a blank line does not count as the
            // one that follows the dashes.
            if (l.size() >= 2) return true;
        }
        return false;
    };
    bool debut = false;
    while (!debut && ligne()) debut = l.find("-----------") != std::string::npos;
    // Consumes the line after the dashes. A file that ends here still returns true, with empty
    // series.
    if (!debut || !ligne()) return true;
    while (ligne()) {
        if (l.find(std::string(59, '-')) != std::string::npos) break;
        const std::vector<std::string> m = DecouperEnMots(l, " \t");
        // A data line needs six words: "10 keV 0.3 0.002 200 um" gives E = 0.01 MeV, a stopping
        // power of 0.302 and R = 0.2 mm.
        if (m.size() <= 5) continue;
        char* f[4] = {};
        const double e = std::strtod(m[0].c_str(), &f[0]), se = std::strtod(m[2].c_str(), &f[1]),
                     sn = std::strtod(m[3].c_str(), &f[2]), r = std::strtod(m[4].c_str(), &f[3]);
        // strtod leaves the end pointer at the start when it finds no number. Energy or range
        // missing drops the line; an unreadable stopping term counts as 0.
        if (f[0] == m[0].c_str() || f[3] == m[4].c_str()) continue;
        const double E = EnergieMeV(e, m[1]), R = ParcoursMM(r, m[5]);
        if (parcours != nullptr) parcours->InsererValeurs(E, R);
        if (arret != nullptr) arret->InsererValeurs(E, se + sn);
        if (inverse != nullptr) inverse->InsererValeurs(R, E);
    }
    return true;
}

std::vector<double> GrilleFluenceProtons() {
    std::vector<double> g;
    for (int k = 0;; ++k) {
        const double e = 0.001 * std::pow(10.0, 0.1 * k);
        // Rounding can put the last point, k = 60, slightly above 1000; the relative margin keeps
        // it, which makes 61 points. k = 61 is near 1259 and ends the loop.
        if (e > 1000 * (1 + 1e-12)) break;
        g.push_back(e);
    }
    return g;
}

bool TransporterFluence(double x, const TablesProtons& t, const CSpectreEnergie& incident,
                        CSpectreEnergie& sortie) {
    CDataSet& b = sortie.GetTableBrute();
    // sortie must not be the same object as incident: it is emptied before the incident table is
    // read.
    b.Vider();
    bool atteint = false;
    const CDataSet& in = incident.GetTableBrute();
    const int n = in.Dimension();
    for (double e : GrilleFluenceProtons()) {
        // Goes back from exit to entry energy: the range left at e plus the x mm crossed is the
        // range at entry, which the inverse table turns into e0.
        const double e0 = Interne(t.energieParcoursAl, Interne(t.parcoursAl, e) + x);
        double flux = 0;
        if (n > 0 && e0 >= in.GetX(0) && e0 <= in.GetX(n - 1)) {
            atteint = true;
            const double s = Interne(t.arretAl, e);
            if (s > 0) flux = std::max(0.0, in.Y(e0, kLineaire) * Interne(t.arretAl, e0) / s);
        }
        b.InsererValeurs(e, flux);
    }
    sortie.Initialisation(1);
    return atteint;
}

double CordeDepuisImpacts(const std::vector<double>& d) {
    double c = 0;
    size_t i = 0;
    // Hits {2, 5, 9} give 2 + (9 - 5) = 6; the even set {2, 5} gives 3.
    if (d.size() % 2 == 1) {
        c += d[0];
        i = 1;
    }
    for (; i + 1 < d.size(); i += 2) c += std::fabs(d[i + 1] - d[i]);
    return c;
}

std::string TexteResultatsCharge(const std::vector<ResultatCharge>& lignes,
                                 const std::vector<std::string>& ignores, const std::string& date) {
    size_t L = 0;
    for (const ResultatCharge& r : lignes) L = std::max(L, r.nom.size());
    std::string marge = " ";
    size_t largeur = L;
    if (L >= 7) {
        // Centres "Name" over the column. For a longest name of 10, i = 4 and the column is 2 * 4
        // + 4 = 12 wide, which fits the leading space, the name and one space.
        const size_t i = static_cast<size_t>((L - 2) * 0.5 + 0.5);
        marge = std::string(i, ' ');
        largeur = 2 * i + 4;
    }
    const std::string egal =
        "# ==================================================================\n";
    std::string t = egal + "# " + Texte(4) + " - RAY-TRACING - PROTON CHARGING\n# \n";
    t += "# PROTON CHARGING CALCULATION RESULTS" + date + "# \n# Charging in Ampere \n" + egal +
         "#\n";
    t += "#  N\xC2\xB0  |   Charging     |" + marge + "Name" + marge + "|\n";
    for (size_t k = 0; k < lignes.size(); ++k) {
        const int n = static_cast<int>(k + 1);
        t += n < 10      ? Format(" 0000%1d |", n)
             : n < 100   ? Format(" 000%2d |", n)
             : n < 1000  ? Format(" 00%3d |", n)
             : n < 10000 ? Format(" 0%4d |", n)
                         : Format(" %5d |", n);
        t += FormatExposant3("\t %.3e |", lignes[k].protonsParSeconde * kChargeElementaire);
        t += " " + lignes[k].nom;
        if (largeur > lignes[k].nom.size() + 1)
            t += std::string(largeur - lignes[k].nom.size() - 1, ' ');
        t += "|\n";
    }
    for (const std::string& n : ignores) t += "# Skipped (no shape): " + n + "\n";
    return t;
}

double CourantSurface(const Vecteur& N, int nTheta, int nPhi, const std::vector<double>& epaisseurs,
                      const std::function<double(const Vecteur&)>& corde,
                      const TablesProtons& tables, const CSpectreEnergie& incident) {
    if (nTheta < 1 || nPhi < 1 ||
        epaisseurs.size() < static_cast<size_t>(nTheta) * static_cast<size_t>(nPhi))
        return 0;
    const double poids = 1.0 / (static_cast<double>(nTheta) * nPhi);
    // Reused for all directions, since TransporterFluence replaces its contents.
    CSpectreEnergie transporte;
    double j = 0;
    size_t d = 0;
    for (int a = 0; a < nTheta; ++a)
        for (int b = 0; b < nPhi; ++b, ++d) {
            const Vecteur u = DirectionGrille(a, b, nTheta, nPhi);
            const double w = std::fabs(u.ProduitScalaire(N));
            // The skips below still advance d, which keeps epaisseurs[d] tied to direction (a, b),
            // at index a * nPhi + b.
            if (w < 1e-12) continue;
            if (!TransporterFluence(epaisseurs[d], tables, incident, transporte)) continue;
            const double c = corde(Vecteur(-u.x, -u.y, -u.z));
            // Written as a negation so that a NaN chord is skipped too.
            if (!(c > 1e-6)) continue;
            const double ec = Interne(tables.energieParcoursSi, c);
            // With a 10 by 20 grid and u at 60 degrees to a unit N, the weight is 0.5 / 200 =
            // 0.0025.
            j += w * poids * Interne(transporte.GetTableCumulee(), ec);
        }
    return j;
}
