// GDML reads: a file of 10,000 constants and 100,000 positions (plain numbers, names of constants
// and expressions over them); a tessellated sphere of 30,000, 60,000 and 120,000 facets (below the
// 65,536 vertices of a CAD solid; the time should grow linearly); a world of 5,000 placed volumes;
// the whole import of a world of 1,000, 10,000 and 100,000 placed volumes (the time and the memory
// should grow linearly). Milliseconds per read.

#include <cmath>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/PicMemoire.h"

#include "exchange/gdml/CGdmlImport.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "platform/Fichiers.h"
#include "platform/Texte.h"

namespace {

// The process number keeps two runs at the same time from writing the same file. Lire deletes the
// file once it has been read.
std::string Ecrire(const std::string& nom, const std::string& texte) {
    const std::string chemin =
        "/tmp/vostrel_bench_" + std::to_string(getpid()) + "_" + nom + ".gdml";
    EcrireFichierAtomique(chemin, texte);
    return chemin;
}

// The volumes of the worlds below refer to these materials by name, "Aluminium" for the boxes and
// "Air" for the world, so a renaming must be made in both places.
const char* const kMateriaux =
    "<materials><element name=\"Al\" formula=\"Al\"/><element name=\"N\" formula=\"N\"/>"
    "<material name=\"Aluminium\"><D value=\"2.7\"/><fraction n=\"1\" ref=\"Al\"/></material>"
    "<material name=\"Air\"><D value=\"0.0012\"/><fraction n=\"1\" ref=\"N\"/></material></materials>\n";

// Takes over the file at chemin: it is removed after the last pass, so a caller cannot read it
// again.
void Lire(benchmark::State& etat, const std::string& chemin) {
    // Filled once before the loop, so the time of the element table stays out of the measure.
    CTableElements table;
    table.Remplir();
    for (auto _ : etat) {
        // A new list and a new reader for each pass, so that no read starts with the materials of
        // an earlier one.
        CListeMateriaux liste;
        liste.tableElements = &table;
        CGdmlImport lecteur;
        lecteur.m_materiaux = &liste;
        lecteur.m_tableElements = &table;
        lecteur.Lire(chemin);
        benchmark::DoNotOptimize(lecteur.m_region.get());
    }
    SupprimerFichier(chemin);
}

void BM_LectureGdmlDefinitions(benchmark::State& etat) {
    std::string t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gdml>\n<define>\n";
    // The constant c7 is worth 7.5, and so on up to c9999.
    for (int i = 0; i < 10000; ++i)
        t += Format("\t<constant name=\"c%d\" value=\"%d.5\"/>\n", i, i);
    // Each position mixes the three forms of value. For p12345, x is the number 12345, y is c2345
    // or 2345.5, and z is c6415*2+1 or 12832. The modulo keeps each name among the 10,000
    // constants defined above.
    for (int i = 0; i < 100000; ++i)
        t += Format("\t<position name=\"p%d\" x=\"%d\" y=\"c%d\" z=\"c%d*2+1\" unit=\"cm\"/>\n", i,
                    i, i % 10000, (i * 7) % 10000);
    t += "</define>\n</gdml>\n";
    Lire(etat, Ecrire("definitions", t));
}
BENCHMARK(BM_LectureGdmlDefinitions)->Unit(benchmark::kMillisecond);

// A sphere of about `facettes` triangles over a latitude-longitude grid.
void BM_LectureGdmlTessele(benchmark::State& etat) {
    const int facettes = static_cast<int>(etat.range(0));
    // About 1.5 times as many sectors as bands. For 30,000 facets, nt is 100 and np 150, which
    // gives 2 * 150 * 99 = 29,700 facets; for 120,000 they are 200 and 300, with 59,702 vertices.
    // Integer division rounds the sizes that do not fall exactly, such as 141 and 212 for 60,000.
    const int nt = static_cast<int>(std::sqrt(facettes / 3.0)), np = facettes / (2 * nt);
    std::string defs = "<define>\n", solide = "<tessellated name=\"sphere\">\n";
    // Every sector shares one name at each pole, and the modulo brings sector np back to 0, so the
    // surface closes on the vertices already defined instead of on duplicates.
    const auto nom = [&](int i, int j) {
        if (i == 0) return std::string("pn");
        if (i == nt) return std::string("ps");
        return Format("v%d_%d", i, j % np);
    };
    defs += "<position name=\"pn\" z=\"100\"/><position name=\"ps\" z=\"-100\"/>\n";
    for (int i = 1; i < nt; ++i)
        for (int j = 0; j < np; ++j) {
            const double th = M_PI * i / nt, ph = 2 * M_PI * j / np;
            defs += Format("<position name=\"v%d_%d\" x=\"%.9g\" y=\"%.9g\" z=\"%.9g\"/>\n", i, j,
                           100 * std::sin(th) * std::cos(ph), 100 * std::sin(th) * std::sin(ph),
                           100 * std::cos(th));
        }
    for (int i = 0; i < nt; ++i)
        for (int j = 0; j < np; ++j) {
            // The bands at the poles get one triangle per sector instead of two, as the other
            // would name the same pole twice.
            if (i > 0)
                solide += "<triangular vertex1=\"" + nom(i, j) + "\" vertex2=\"" + nom(i + 1, j) +
                          "\" vertex3=\"" + nom(i, j + 1) + "\"/>\n";
            if (i < nt - 1)
                solide += "<triangular vertex1=\"" + nom(i, j + 1) + "\" vertex2=\"" +
                          nom(i + 1, j) + "\" vertex3=\"" + nom(i + 1, j + 1) + "\"/>\n";
        }
    const std::string t = std::string("<?xml version=\"1.0\"?>\n<gdml>\n") + defs +
                          "</define>\n<solids>\n" + solide + "</tessellated>\n</solids>\n</gdml>\n";
    Lire(etat, Ecrire("tessele", t));
}
BENCHMARK(BM_LectureGdmlTessele)
    ->Arg(30000)
    ->Arg(60000)
    ->Arg(120000)
    ->Unit(benchmark::kMillisecond);

void BM_LectureGdmlPlacements(benchmark::State& etat) {
    // The text stops inside the World volume, which stays open for the placements and is closed
    // after the loop. Volume B comes before the World that places it.
    std::string t =
        std::string("<?xml version=\"1.0\"?>\n<gdml>\n") + kMateriaux +
        "<solids><box name=\"monde\" x=\"1e6\" y=\"1e6\" z=\"1e6\"/><box name=\"b\" x=\"10\" y=\"10\" z=\"10\"/></solids>\n"
        "<structure><volume name=\"B\"><materialref ref=\"Aluminium\"/><solidref ref=\"b\"/></volume>\n"
        "<volume name=\"World\"><materialref ref=\"Air\"/><solidref ref=\"monde\"/>\n";
    // Rows of 100 at a pitch of 20: number 4321 sits at x = 420, y = 860, turned by 1 degree. A
    // box of side 10 reaches about 7.1 from its centre whatever the angle, so turned neighbours do
    // not overlap.
    for (int i = 0; i < 5000; ++i)
        t += Format(
            "<physvol><volumeref ref=\"B\"/><position name=\"p%d\" x=\"%d\" y=\"%d\"/><rotation name=\"r%d\" z=\"%d\" unit=\"deg\"/></physvol>\n",
            i, 20 * (i % 100), 20 * (i / 100), i, i % 360);
    t +=
        "</volume></structure>\n<setup name=\"Default\" version=\"1.0\"><world ref=\"World\"/></setup>\n</gdml>\n";
    Lire(etat, Ecrire("placements", t));
}
BENCHMARK(BM_LectureGdmlPlacements)->Unit(benchmark::kMillisecond);

// The import as the command runs it, over a world of n boxes placed side by side.
void BM_ImportGdmlVolumes(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    std::string t =
        std::string("<?xml version=\"1.0\"?>\n<gdml>\n") + kMateriaux +
        "<solids><box name=\"monde\" x=\"1e7\" y=\"1e7\" z=\"1e7\"/><box name=\"b\" x=\"10\" y=\"10\" z=\"10\"/></solids>\n"
        "<structure><volume name=\"B\"><materialref ref=\"Aluminium\"/><solidref ref=\"b\"/></volume>\n"
        "<volume name=\"World\"><materialref ref=\"Air\"/><solidref ref=\"monde\"/>\n";
    // Rows of 1,000 here, so the largest case has 100 rows and still lies well inside the world.
    for (int i = 0; i < n; ++i)
        t += Format(
            "<physvol><volumeref ref=\"B\"/><position name=\"p%d\" x=\"%d\" y=\"%d\"/></physvol>\n",
            i, 20 * (i % 1000), 20 * (i / 1000));
    t +=
        "</volume></structure>\n<setup name=\"Default\" version=\"1.0\"><world ref=\"World\"/></setup>\n</gdml>\n";
    const std::string chemin = Ecrire("volumes" + std::to_string(n), t);
    CTableElements table;
    table.Remplir();
    CListeMateriaux liste;
    liste.tableElements = &table;
    // The peak is reset before the resident memory is read, and both before the first import. The
    // text t is still held at this point, so it counts in the starting level and not in what the
    // import adds.
    RemettrePicMemoire();
    const long avant = MemoireResidente();
    for (auto _ : etat) {
        ResultatImportGdml r = CGdmlImport::Importer(chemin, liste, &table);
        // The boxes are expected as direct children of the region, one per placement; a null
        // region is tested first because the count goes through it.
        if (!r.region || r.region->NbEnfants() != n)
            etat.SkipWithError("the volumes were not all placed");
        benchmark::DoNotOptimize(r.region.get());
    }
    // Read before the file is removed, and covers all the passes together, as the peak was reset
    // just once.
    etat.counters["peak MB above start"] = static_cast<double>(PicMemoire() - avant) / 1024.0;
    SupprimerFichier(chemin);
}
BENCHMARK(BM_ImportGdmlVolumes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
