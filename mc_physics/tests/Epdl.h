// Direct reader of the evaluated photon data files (ENDL layout) for the tests, independent of
// the generators: one table (energy MeV, cross section barn) chosen by its reaction (C), data
// kind (I), product (S) and subshell designator (X1), and its log-log value at an energy.
#pragma once

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using TableEpdl = std::vector<std::pair<double, double>>;

// Several tables of one file in one reading: for each (S, X1) of `voulues`, the table of reaction
// C and data kind I (empty when the file has none).
inline std::vector<TableEpdl> LireEpdlTables(int Z, int C, int I,
                                             const std::vector<std::pair<int, double>>& voulues) {
    std::ifstream f(std::string(VOSTREL_DATA_SOURCES) + "/epics/EPDL/" + std::to_string(Z) +
                    ".txt");
    std::vector<TableEpdl> tables(voulues.size());
    std::size_t trouvees = 0;
    std::string l1, l2;
    while (trouvees < voulues.size() && std::getline(f, l1) && std::getline(f, l2)) {
        std::istringstream s(l2);
        int c = 0, i = 0, p = 0;
        double x0 = 0, x1 = 0;
        s >> c >> i >> p >> x0 >> x1;
        TableEpdl* t = nullptr;
        for (std::size_t k = 0; k < voulues.size(); ++k)
            if (c == C && i == I && p == voulues[k].first &&
                std::fabs(x1 - voulues[k].second) < 1e-9 && tables[k].empty())
                t = &tables[k];
        std::string ligne;
        while (std::getline(f, ligne)) {
            const char* debut = ligne.c_str();
            char* fin = nullptr;
            const double E = std::strtod(debut, &fin);
            if (fin == debut) break;
            debut = fin;
            const double v = std::strtod(debut, &fin);
            if (fin == debut) break;  // the end-of-table line holds one number
            if (t) t->emplace_back(E, v);
        }
        if (t) ++trouvees;
    }
    return tables;
}

inline TableEpdl LireEpdl(int Z, int C, int I, int S, double X1 = 0.0) {
    return LireEpdlTables(Z, C, I, {{S, X1}}).front();
}

// Log-log value (linear next to a zero); 0 outside the table.
inline double ValeurEpdl(const TableEpdl& t, double E) {
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (E > t[i].first) continue;
        const auto& [a, ya] = t[i - 1];
        const auto& [b, yb] = t[i];
        if (E < a || b == a) return 0.0;
        if (ya > 0 && yb > 0)
            return std::exp(std::log(ya) + std::log(yb / ya) * std::log(E / a) / std::log(b / a));
        return ya + (yb - ya) * (E - a) / (b - a);
    }
    return 0.0;
}
