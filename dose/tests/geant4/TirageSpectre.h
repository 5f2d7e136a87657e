// The energies of a two-column spectrum file drawn as the dose curve's sphere source draws them,
// for the Geant4 peer of tests/geant4/ (no Geant4 here, so the draw can be checked without it):
// every interval halved at its geometric mean, the flux there on the power law through the
// interval's ends, or on the straight line when either end's flux is below the machine epsilon
// (a flux of 0, which the program's reader floors at 1e-30 before its scale factor); each half as
// often as the trapezium of its ends, the energy uniform within it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct TirageSpectre {
    // The file's points, the groups' bounds and the cumulated integral of the flux at each.
    std::vector<double> energies, flux, bornes, cumul;

    // Lines "energy (MeV) differential flux", each flux times `facteur` (the program's scale
    // factor: the seconds of the mission for a flux per second). As the program's two-column
    // reader: tabs as blanks, blank lines and those opening with c ! # % skipped, words after the
    // second ignored, and a line whose first two words are not finite numbers refuses the file.
    // False unless the energies grow, the fluxes are 0 or more and at least two points give a
    // fluence above 0, and for anything but a regular file of at most kTailleMax bytes (a device,
    // a folder).
    // A refused file leaves no point and no group.
    bool Lire(const std::string& chemin, double facteur) {
        const bool ok = LirePoints(chemin, facteur) && Grouper();
        if (!ok) {
            energies.clear();
            flux.clear();
            bornes.clear();
            cumul.clear();
        }
        return ok;
    }

    // The fluence of the spectrum: the sum of the groups' trapezia.
    double Total() const { return cumul.empty() ? 0.0 : cumul.back(); }

    // The energy for a uniform deviate u in [0, 1): the group by the cumulated integral, then the
    // energy uniform within it (the same deviate, rescaled).
    double Tirer(double u) const {
        const double x = u * cumul.back();
        const size_t i = std::min<size_t>(
            bornes.size() - 2,
            static_cast<size_t>(std::upper_bound(cumul.begin(), cumul.end(), x) - cumul.begin()) -
                1);
        const double q = std::clamp((x - cumul[i]) / (cumul[i + 1] - cumul[i]), 0.0, 1.0);
        return bornes[i] + q * (bornes[i + 1] - bornes[i]);
    }

private:
    static constexpr std::uintmax_t kTailleMax = 64u << 20;

    bool LirePoints(const std::string& chemin, double facteur) {
        energies.clear();
        flux.clear();
        std::error_code ec;
        if (!(facteur > 0) || !std::filesystem::is_regular_file(chemin, ec) ||
            std::filesystem::file_size(chemin, ec) > kTailleMax || ec)
            return false;
        std::ifstream in(chemin);
        std::string ligne;
        while (std::getline(in, ligne)) {
            std::replace(ligne.begin(), ligne.end(), '\t', ' ');
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            ligne.erase(0, ligne.find_first_not_of(' '));
            if (ligne.empty() || std::string("c!#%").find(ligne[0]) != std::string::npos) continue;
            double e = 0, f = 0;
            int lus = 0;
            if (std::sscanf(ligne.c_str(), "%lf %lf%n", &e, &f, &lus) != 2 ||
                (size_t(lus) < ligne.size() && ligne[size_t(lus)] != ' '))
                return false;
            if (!std::isfinite(e) || !std::isfinite(f) || !(e > 0) || !(f >= 0) ||
                (!energies.empty() && !(e > energies.back())))
                return false;
            energies.push_back(e);
            flux.push_back(std::max(f, kPlancher) * facteur);
        }
        return true;
    }
    static constexpr double kPlancher = 1e-30;
    static constexpr double kEpsilon = 2.220446049250313e-16;

    // The flux at x within interval i.
    double Flux(size_t i, double x) const {
        const double e0 = energies[i], e1 = energies[i + 1], f0 = flux[i], f1 = flux[i + 1];
        if (f0 < kEpsilon || f1 < kEpsilon) return f0 + (f1 - f0) * (x - e0) / (e1 - e0);
        return f0 * std::pow(x / e0, std::log(f1 / f0) / std::log(e1 / e0));
    }

    bool Grouper() {
        bornes.clear();
        cumul.clear();
        if (energies.size() < 2) return false;
        bornes.push_back(energies[0]);
        cumul.push_back(0.0);
        for (size_t i = 0; i + 1 < energies.size(); ++i) {
            const double milieu = std::sqrt(energies[i] * energies[i + 1]);
            for (const double x : {milieu, energies[i + 1]}) {
                const double x0 = bornes.back();
                cumul.push_back(cumul.back() + 0.5 * (Flux(i, x0) + Flux(i, x)) * (x - x0));
                bornes.push_back(x);
            }
        }
        return cumul.back() > 0;
    }
};
