// The converter's stages on generated STEP files: a model of 100 solids (boxes, cylinders and
// spheres on a grid) and one finely curved solid (a torus cut by a sphere, meshed at a small
// deflection); then the same two files imported inside the program (read, transfer, then the
// walk with its meshing). Each stage's time is a counter (ms per conversion); the peak resident
// memory of the process (maximum resident set, MB) is reported after the run.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Trsf.hxx>

#include <benchmark/benchmark.h>

#include "converter/CConvertisseurCao.h"
#include "exchange/CStepImport.h"
#include "model/CComposant.h"
#include "platform/Archive.h"

namespace {

TopoDS_Shape Place(const TopoDS_Shape& s, double x, double y, double z) {
    gp_Trsf t;
    t.SetTranslation(gp_Vec(x, y, z));
    return BRepBuilderAPI_Transform(s, t, true).Shape();
}

// 100 solids on a 10 x 10 grid, 30 mm apart: boxes, cylinders and spheres in turn.
TopoDS_Shape CentSolides() {
    BRep_Builder b;
    TopoDS_Compound c;
    b.MakeCompound(c);
    for (int i = 0; i < 100; ++i) {
        const double x = 30.0 * (i % 10), y = 30.0 * (i / 10);
        TopoDS_Shape s;
        switch (i % 3) {
            case 0: s = BRepPrimAPI_MakeBox(10 + i % 7, 12, 8 + i % 5).Shape(); break;
            case 1: s = BRepPrimAPI_MakeCylinder(5 + i % 4, 15).Shape(); break;
            default: s = BRepPrimAPI_MakeSphere(6 + i % 3).Shape(); break;
        }
        b.Add(c, Place(s, x, y, 0));
    }
    return c;
}

// One solid of many curved faces: a torus with a spherical bite.
TopoDS_Shape SolideCourbe() {
    const TopoDS_Shape tore = BRepPrimAPI_MakeTorus(100, 30).Shape();
    const TopoDS_Shape boule = Place(BRepPrimAPI_MakeSphere(40).Shape(), 100, 0, 20);
    return BRepAlgoAPI_Cut(tore, boule).Shape();
}

std::string FichierStep(const char* nom, const TopoDS_Shape& forme) {
    const char* base = std::getenv("TMPDIR");
    const std::string chemin =
        std::string(base ? base : "/tmp") + "/vostrel_bench_" + nom + ".step";
    STEPControl_Writer w;
    Interface_Static::SetCVal("write.step.unit", "MM");
    if (w.Transfer(forme, STEPControl_AsIs) != IFSelect_RetDone ||
        w.Write(chemin.c_str()) != IFSelect_RetDone)
        return std::string();
    return chemin;
}

double PicMemoireMo() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Every stage of a conversion, as the converter program runs them, timed one by one.
void Convertir(benchmark::State& etat, const std::string& chemin, double deflexion) {
    if (chemin.empty()) {
        etat.SkipWithError("the STEP file could not be generated");
        return;
    }
    using Horloge = std::chrono::steady_clock;
    const char* noms[] = {"read ms", "transfer ms",   "sew ms",  "extract ms",
                          "mesh ms", "tessellate ms", "reply ms"};
    double cumul[7] = {0, 0, 0, 0, 0, 0, 0};
    size_t triangles = 0, octets = 0;
    for (auto _ : etat) {
        CConvertisseurCao c;
        c.deflexion = deflexion;
        int etape = 0;
        Horloge::time_point t0 = Horloge::now();
        auto fin = [&]() {
            const Horloge::time_point t1 = Horloge::now();
            cumul[etape++] += std::chrono::duration<double, std::milli>(t1 - t0).count();
            t0 = t1;
        };
        if (!c.LireStep(chemin)) {
            etat.SkipWithError("the STEP file could not be read");
            return;
        }
        fin();
        c.nbComposants = c.TransfererStep();
        fin();
        c.Coudre();
        fin();
        c.ExtraireSolides();
        fin();
        c.maillageFait = c.Mailler();
        fin();
        c.ConstruireMaillages({});
        fin();
        CArchive ar;
        c.EcrireReponse(ar);
        fin();
        for (const CSolideConverti& s : c.solides)
            for (const auto& f : s.listesFaces) triangles += f.size();
        octets += ar.Octets().size();
    }
    const double n = double(etat.iterations());
    for (int i = 0; i < 7; ++i) etat.counters[noms[i]] = cumul[i] / n;
    etat.counters["triangles"] = double(triangles) / n;
    etat.counters["reply MB"] = double(octets) / n / 1048576.0;
    etat.counters["peak RSS MB"] = PicMemoireMo();
}

void BM_ConvertirCentSolides(benchmark::State& etat) {
    static const std::string chemin = FichierStep("cent_solides", CentSolides());
    Convertir(etat, chemin, 0.001);
}
BENCHMARK(BM_ConvertirCentSolides)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConvertirSolideCourbeFin(benchmark::State& etat) {
    static const std::string chemin = FichierStep("solide_courbe", SolideCourbe());
    Convertir(etat, chemin, 0.0002);
}
BENCHMARK(BM_ConvertirSolideCourbeFin)->Unit(benchmark::kMillisecond)->Iterations(3);

// The in-process import at the dialog's default slider (divisor 100), its stages told apart by
// the progress it reports: one step after the read, two after the transfer (of six).
void ImporterDansLeProgramme(benchmark::State& etat, const std::string& chemin) {
    if (chemin.empty()) {
        etat.SkipWithError("the STEP file could not be generated");
        return;
    }
    using Horloge = std::chrono::steady_clock;
    double lecture = 0, transfert = 0, parcours = 0;
    int solides = 0;
    for (auto _ : etat) {
        CStepImport import;
        Horloge::time_point t = Horloge::now();
        import.progression = [&](int position, int maximum) {
            if (maximum != 6 || (position != 1 && position != 3)) return;
        const Horloge::time_point maintenant = Horloge::now();
        (position == 1 ? lecture : transfert) +=
            std::chrono::duration<double, std::milli>(maintenant - t).count();
        t = maintenant;
    };
    CComposant structure(CComposant::Structure, 0, "Import");
    if (import.Importer(chemin, &structure, 100, nullptr) != CStepImport::FAIT) {
        etat.SkipWithError("the in-process import failed");
        return;
    }
    parcours += std::chrono::duration<double, std::milli>(Horloge::now() - t).count();
    solides = import.nbTraites;
}
const double n = double(etat.iterations());
etat.counters["read ms"] = lecture / n;
etat.counters["transfer ms"] = transfert / n;
etat.counters["build and mesh ms"] = parcours / n;
etat.counters["solids"] = solides;
etat.counters["peak RSS MB"] = PicMemoireMo();
}  // namespace

void BM_ImporterCentSolidesDansLeProgramme(benchmark::State& etat) {
    static const std::string chemin = FichierStep("cent_solides", CentSolides());
    ImporterDansLeProgramme(etat, chemin);
}
BENCHMARK(BM_ImporterCentSolidesDansLeProgramme)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImporterSolideCourbeDansLeProgramme(benchmark::State& etat) {
    static const std::string chemin = FichierStep("solide_courbe", SolideCourbe());
    ImporterDansLeProgramme(etat, chemin);
}
BENCHMARK(BM_ImporterSolideCourbeDansLeProgramme)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
