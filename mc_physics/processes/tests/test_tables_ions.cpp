#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mc_physics/processes/CHadronIonisation.h"
#include "mc_physics/processes/TablesIons.h"
#include "mc_physics/tests/OutilsPhysique.h"

namespace {

const std::string kInstallation = VOSTREL_BIN_DIR;

std::vector<std::string> Lignes(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::vector<std::string> l;
    std::string s;
    while (std::getline(f, s)) l.push_back(s);
    return l;
}

// A line of the ion table split as its reader does: at spaces and tabs, each token through strtod.
std::vector<double> Nombres(const std::string& ligne) {
    std::vector<double> v;
    std::string mot;
    std::istringstream is(ligne);
    while (is >> mot) v.push_back(std::strtod(mot.c_str(), nullptr));
    return v;
}

struct Serie {
    std::vector<double> x, y;
    // Log-log interpolation (the tables are smooth power laws between points).
    double operator()(double v) const {
        size_t k = 1;
        while (k + 1 < x.size() && x[k] < v) ++k;
        const double t = std::log(v / x[k - 1]) / std::log(x[k] / x[k - 1]);
        return y[k - 1] * std::pow(y[k] / y[k - 1], t);
    }
};

// The hydrogen table as its reader takes it: after the eleven-dash line and one more line, the
// data lines of at least 6 words up to the 59-dash line; units to MeV and mm.
struct TableHydrogene {
    Serie parcours, inverse, arret;
};
TableHydrogene LireHydrogene(const std::string& chemin) {
    TableHydrogene t;
    const std::vector<std::string> l = Lignes(chemin);
    size_t i = 0;
    while (i < l.size() && l[i].find("-----------") == std::string::npos) ++i;
    i += 2;
    for (; i < l.size(); ++i) {
        if (l[i].find(std::string(59, '-')) != std::string::npos) break;
        std::istringstream is(l[i]);
        std::vector<std::string> w;
        std::string s;
        while (is >> s) w.push_back(s);
        if (w.size() <= 5) continue;
        double E = std::atof(w[0].c_str()), R = std::atof(w[4].c_str());
        if (w[1] == "eV") E /= 1e6;
        else if (w[1] == "keV") E /= 1000;
        else if (w[1] == "GeV") E *= 1000;
        if (w[5] == "A") R /= 1e7;
        else if (w[5] == "um") R /= 1000;
        else if (w[5] == "m") R *= 1000;
        t.parcours.x.push_back(E);
        t.parcours.y.push_back(R);
        t.inverse.x.push_back(R);
        t.inverse.y.push_back(E);
        t.arret.x.push_back(E);
        t.arret.y.push_back(std::atof(w[2].c_str()) + std::atof(w[3].c_str()));
    }
    return t;
}

struct Processus {
    CListeMateriaux liste = ListeTest({"Al", "Si"});
    CHadronIonisation ionisation;
    CParticule* proton = &Particules().proton;
    Processus() {
        ionisation.tableParticules = &Particules();
        ionisation.listeMateriaux = &liste;
        ionisation.ConstruireTables(proton);
    }
    double Parcours(int i, double T) {
        const CTableMC s = ionisation.TablePerteEnergie(proton, &liste.materiaux[i], true);
        const CTableMC r = ionisation.ConstruireTableParcours(&s, &liste.materiaux[i]);
        bool hors;
        return r.Valeur(T, hors);
    }
};

}  // namespace

// 92 species of three lines of equal counts within the reader's 2047 bytes, ascending energies
// from 1 keV to at least 1e5 MeV per nucleon, positive ascending ranges; read back they give the
// tool's numbers.
TEST(TablesIons, TabeltALuCommeSonLecteur) {
    const std::vector<std::string> l = Lignes(kInstallation + "/Bdd_nuc/SRIM/tabeltA.dat");
    ASSERT_EQ(l.size(), 92u * 3);
    Processus p;
    CMateriau* al = &p.liste.materiaux[0];
    for (int Z = 1; Z <= 92; ++Z) {
        const double A = TableRemplie().GetElement(Z)->masseMolaire;
        std::vector<double> E = Nombres(l[3 * (Z - 1)]), S = Nombres(l[3 * (Z - 1) + 1]),
                            R = Nombres(l[3 * (Z - 1) + 2]);
        for (int k = 0; k < 3; ++k) EXPECT_LT(l[3 * (Z - 1) + k].size(), 2047u);
        ASSERT_EQ(E.size(), S.size());
        ASSERT_EQ(E.size(), R.size());
        for (double& e : E) e /= A;
        EXPECT_NEAR(E.front(), 1e-3, 1e-9);
        EXPECT_GE(E.back(), 1e5 * (1 - 1e-6));
        for (size_t k = 0; k < E.size(); ++k) {
            EXPECT_GT(R[k], 0);
            EXPECT_GT(S[k], 0);
            if (k > 0) {
                EXPECT_GT(E[k], E[k - 1]);
                EXPECT_GT(R[k], R[k - 1]);
            }
        }
        if (Z == 1 || Z == 2 || Z == 26 || Z == 92) {
            const CTableArretIon t =
                CalculerTableIon(p.ionisation, p.proton, Z, A, al, GrilleIons());
            for (size_t k = 0; k < E.size(); ++k) {
                EXPECT_NEAR(E[k] / t.energieParNucleon[k], 1.0, 1e-6);
                EXPECT_NEAR(R[k] / (t.parcours[k] * 1000.0), 1.0, 1e-6);
                EXPECT_NEAR(S[k] / (t.electronique[k] + t.nucleaire[k]), 1.0, 1e-6);
            }
        }
    }
}

// The hydrogen row is the transport's proton range in aluminium; the helium row stops as the
// ICRU Report 49 helium parametrisation (the low-energy basis of NIST ASTAR) within 5 %.
TEST(TablesIons, HydrogeneEtHeliumDeTabeltA) {
    const std::vector<std::string> l = Lignes(kInstallation + "/Bdd_nuc/SRIM/tabeltA.dat");
    ASSERT_GE(l.size(), 6u);
    Processus p;
    const double uP = Particules().proton.GetMasse() / CConstantes().uniteMasseAtomiqueMeV;
    Serie h;
    h.x = Nombres(l[0]);
    h.y = Nombres(l[2]);
    const double AH = TableRemplie().GetElement(1)->masseMolaire;
    for (double& e : h.x) e /= AH;
    for (double T : {1.0, 10.0, 100.0, 1000.0}) {
        const double e = T / uP;
        // The row integrates over the element's molar mass, the process over the proton mass.
        EXPECT_NEAR(h(e) / 1000.0 / (p.Parcours(0, T) * AH / uP), 1.0, 0.005) << T << " MeV";
    }
    Serie he;
    he.x = Nombres(l[3]);
    he.y = Nombres(l[4]);
    const double AHe = TableRemplie().GetElement(2)->masseMolaire;
    for (double& e : he.x) e /= AHe;
    const double rho = p.liste.materiaux[0].densite;
    for (double T : {1.0, 4.0, 8.0, 20.0}) {
        const double slow = 2.5 * std::pow(1000.0 * T, 0.625);
        const double shigh = std::log(1.0 + 0.1 / T + 4.359 * T) * 45.7 / T;
        const double icru =
            slow * shigh / (slow + shigh) * 1e-21 * 6.02214076e23 / 26.9815385;  // MeV cm2/g
        const double S = he(T / AHe) * 10.0 / rho;  // MeV/mm to MeV cm2/g
        EXPECT_NEAR(S / icru, 1.0, 0.05) << "helium " << T << " MeV";
    }
}

// The two hydrogen tables read by their reader's rules give the process's aluminium range and
// silicon inverse range within 0.5 %, and silicon agrees with NIST PSTAR within 3 %.
TEST(TablesIons, TablesHydrogeneLuesCommeLeurLecteur) {
    const TableHydrogene al = LireHydrogene(kInstallation + "/Hydrogen in Aluminum");
    const TableHydrogene si = LireHydrogene(kInstallation + "/Hydrogen in Silicon");
    ASSERT_GT(al.parcours.x.size(), 50u);
    ASSERT_EQ(si.parcours.x.size(), al.parcours.x.size());
    EXPECT_NEAR(al.parcours.x.front(), 1e-3, 1e-9);
    EXPECT_NEAR(al.parcours.x.back(), 1e4, 1e-3);
    Processus p;
    const double uP = Particules().proton.GetMasse() / CConstantes().uniteMasseAtomiqueMeV;
    const double AH = TableRemplie().GetElement(1)->masseMolaire;
    for (double T : {1.0, 10.0, 100.0, 1000.0}) {
        const double attendu = p.Parcours(0, T * uP / AH) * AH / uP;
        EXPECT_NEAR(al.parcours(T) / attendu, 1.0, 0.005) << T << " MeV";
        const double r = p.Parcours(1, T * uP / AH) * AH / uP;
        EXPECT_NEAR(si.inverse(r) / T, 1.0, 0.005) << T << " MeV";
    }
    // NIST PSTAR, silicon: CSDA range (g/cm2) at 1 and 10 MeV.
    const double rhoSi = 2.33;
    EXPECT_NEAR(si.parcours(1.0) / 10.0 * rhoSi / 3.830e-3, 1.0, 0.03);
    EXPECT_NEAR(si.parcours(10.0) / 10.0 * rhoSi / 0.1664, 1.0, 0.03);
}
