// The derived analyses of the ion and proton fields: the 92 ion spectra carried through one
// direction's shielding; the face flux files of a 12-triangle box on a 10 x 20 grid without
// shielding (directions and files per second); the proton current of one surface triangle on
// the same grid. Tables and spectra are synthetic power laws written to a scratch folder.

#include <cmath>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "dose/ChargeProtons.h"
#include "dose/FluxFaces.h"
#include "dose/TransportIons.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

// Times the ion and proton dose calculations on synthetic data. The two ion benchmarks share one
// Donnees object, obtained through Jeu, whose constructor writes the tables and spectra as text
// files and reads them back through the program's own readers. They take it before their timed
// loops, so this setup is not measured. The proton benchmark does not use it and fills its tables
// directly in memory.
struct Donnees {
    CTableElements elements;
    TablesIons tables;
    SpectresIons incident;
    std::string dossier;

    Donnees() {
        // Filled first: the loop below takes each ion's molar mass from this table, and the table
        // reader is given it too.
        elements.Remplir();
        char modele[] = "/tmp/bench-ions-XXXXXX";
        dossier = mkdtemp(modele) != nullptr ? std::string(modele) + "/" : "/tmp/";
        std::string t, f;
        for (int Z = 1; Z <= kNombreIons; ++Z) {
            const double A = elements.GetElement(Z)->masseMolaire;
            std::string e, s, r;
            // Ten points per decade over eight decades, 81 in all. The 1e-9 margin keeps the last
            // point at 1e5 when the repeated products round slightly above it.
            for (double en = 1e-3; en <= 1e5 * (1 + 1e-9); en *= std::pow(10.0, 0.1)) {
                e += Format("%.10g ", en * A);
                // Reciprocal of the derivative of the range written below: 10 en^1.7 has slope 17
                // en^0.7, so the two columns agree. At en = 1 they hold 1/17 and 10.
                s += Format("%.10g ", 1.0 / (17.0 * std::pow(en, 0.7)));
                r += Format("%.10g ", 10.0 * std::pow(en, 1.7));
            }
            t += e + "\n" + s + "\n" + r + "\n";
            f += Format("#/\n# a b c d e f g %d\n", Z);
            for (double en = 0.01; en <= 1e4; en *= std::pow(10.0, 0.1))
                f += Format("%.6e %.6e\n", en, 1e4 / (en * en));
        }
        std::string erreur;
        std::vector<std::string> avertissements;
        EcrireFichierAtomique(dossier + "t.dat", t);
        EcrireFichierAtomique(dossier + "f.dat", f);
        LireTablesIons(dossier + "t.dat", elements, tables, erreur);
        LireFluxIons(dossier + "f.dat", incident, avertissements);
    }
    ~Donnees() { SupprimerArborescence(dossier); }
};

Donnees& Jeu() {
    // Built on the first call and kept until the program exits, so the files are written and read
    // once for both ion benchmarks.
    static Donnees d;
    return d;
}

void BM_TransportIonsUneDirection(benchmark::State& state) {
    Donnees& d = Jeu();
    for (auto _ : state) {
        SpectresIons sortie;
        TransporterFlux(5.0, d.tables, d.incident, d.elements, sortie);
        benchmark::DoNotOptimize(sortie.spectres[25].GetNombrePoints());
    }
}
BENCHMARK(BM_TransportIonsUneDirection)->Unit(benchmark::kMillisecond);

void BM_FluxFacesBoite10x20(benchmark::State& state) {
    Donnees& d = Jeu();
    int64_t directions = 0, fichiers = 0;
    for (auto _ : state) {
        EtudeFluxFaces e;
        e.boiteMin = CDPoint(-5, -5, -5);
        e.boiteMax = CDPoint(5, 5, 5);
        e.nomVolume = "Boite";
        e.nTheta = 10;
        e.nPhi = 20;
        e.prefixe = d.dossier + "boite";
        e.tables = &d.tables;
        e.incident = &d.incident;
        e.elements = &d.elements;
        // Stands in for the geometry: each ray gets the same 200 entries of 2.0, 400 in total,
        // whatever its direction. The vector is reset first because the caller passes it by
        // reference.
        e.tracer = [](const std::string&, const CDPoint&, CDVecteur& v) {
            v = CDVecteur();
            for (int i = 0; i < 200; ++i) v.Ajouter(2.0);
            return true;
        };
        CalculerFluxFaces(e);
        directions += e.compteurDirections;
        fichiers += static_cast<int64_t>(e.fichiers.size());
    }
    state.counters["directions/s"] =
        benchmark::Counter(static_cast<double>(directions), benchmark::Counter::kIsRate);
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(fichiers), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FluxFacesBoite10x20)->Unit(benchmark::kMillisecond);

void BM_ChargeProtonsParTriangle(benchmark::State& state) {
    TablesProtons t;
    for (double e = 1e-3; e <= 2000; e *= std::pow(10.0, 0.05)) {
        const double r = 0.01 * std::pow(e, 1.75);
        t.parcoursAl.InsererValeurs(e, r);
        t.arretAl.InsererValeurs(e, 1 / (0.0175 * std::pow(e, 0.75)));
        // Inverse table, keyed by range. The range grows with energy, so the keys arrive in
        // ascending order.
        t.energieParcoursAl.InsererValeurs(r, e);
        t.energieParcoursSi.InsererValeurs(0.9 * r, e);
    }
    CSpectreEnergie in;
    for (double e = 0.1; e <= 500; e *= 1.1) in.GetTableBrute().InsererValeurs(e, 1e6 / (e * e));
    in.Initialisation(1);
    // One thickness for each direction of the 10 x 20 grid passed below; the sizes must change
    // together.
    const std::vector<double> epaisseurs(200, 1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(CourantSurface(
            Vecteur(0, 0, 1), 10, 20, epaisseurs, [](const Vecteur&) { return 0.5; }, t, in));
}
BENCHMARK(BM_ChargeProtonsParTriangle)->Unit(benchmark::kMillisecond);

}  // namespace
