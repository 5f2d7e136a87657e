// Hadron ionisation table building, multiple-scattering sampling, step limitation and path
// conversions, transport cross sections, and the generation of the ion range table of the
// installation.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/MateriauxBanc.h"
#include "mc_physics/processes/CHadronIonisation.h"
#include "mc_physics/models/CModeleDiffusionMultiple.h"
#include "mc_physics/models/CModeleHadronDiffusionMultiple.h"
#include "mc_physics/processes/TablesIons.h"
#include "mc_physics/tables/VTablesParcours.h"
#include "mc_base/CMobile.h"
#include "mc_base/GenerateursThreads.h"
#include "physics_data/CTableIons.h"
#include "physics_data/CTableParticules.h"
#include "foundation/CDVecteur.h"

namespace {

// Stands in for built range tables with a closed law, R = 2 T^1.2, and its exact inverse, so the
// scattering model can be timed without building ionisation tables. T = 32 gives 128, and 128
// gives 32 back. The material index is ignored, so every material has the same range, and zero or
// negative input gives 0.
class ParcoursLoi : public VTablesParcours {
public:
    double GetParcours(double T, int) const override {
        return T > 0 ? 2.0 * std::pow(T, 1.2) : 0.0;
    }
    double GetEnergieDuParcours(double r, int) const override {
        return r > 0 ? std::pow(r / 2.0, 1.0 / 1.2) : 0.0;
    }
};

// Protons and alphas over n materials.
void BM_TablesIonisationHadron(benchmark::State& etat) {
    CTableParticules particules;
    particules.Remplir();
    CTableIons ions;
    // The element table is attached before Remplir fills the ions.
    ions.tableElements = &Elements();
    ions.Remplir();
    CListeMateriaux liste = ListeBanc(int(etat.range(0)));
    CDVecteur coupures;
    // One cut for each material, so the vector has the same length as the list.
    for (int i = 0; i < liste.GetTaille(); ++i) coupures.Ajouter(0.01);
    for (auto _ : etat) {
        // The casts give both addresses one pointer type, which the braced list needs to be
        // deduced.
        for (const CParticule* p : {static_cast<const CParticule*>(&particules.proton),
                                    static_cast<const CParticule*>(&ions.alpha)}) {
            // A new object for each particle makes every build start from nothing; one iteration
            // is therefore two complete builds, proton then alpha.
            CHadronIonisation h;
            h.tableParticules = &particules;
            h.listeMateriaux = &liste;
            h.coupures = &coupures;
            benchmark::DoNotOptimize(h.ConstruireTables(p));
        }
    }
}

// Scene shared by the scattering benchmarks: a 1 MeV electron in material 1, moving along z. The
// model keeps pointers to liste and parcours, and the mobile to the particle table, all inside
// this object, so a copied or moved Diffusion would still point into the old one. The material
// quantities are computed and the sources attached before Initialiser.
struct Diffusion {
    CTableParticules particules;
    CListeMateriaux liste = ListeBanc(3);
    ParcoursLoi parcours;
    CModeleDiffusionMultiple modele;
    CMobile mobile;
    Diffusion() {
        particules.Remplir();
        for (auto& m : liste.materiaux) m.CalculerGrandeurs();
        modele.listeMateriaux = &liste;
        modele.sourceParcours = &parcours;
        // Set by hand, since no ionisation table is built here; ranges come from parcours.
        modele.tablesIonisationConstruites = true;
        modele.Initialiser();
        mobile.particule = &particules.electron;
        mobile.materiau = liste.GetMateriau(1);
        // Must name the same material as the pointer above, index 1 in both.
        mobile.indiceMateriau = 1;
        mobile.energieCinetique = 1.0;
        mobile.direction = Vecteur(0, 0, 1);
        mobile.longueurTrace = 1.0;
        // A boundary this far away keeps geometry from shortening the steps.
        mobile.distanceFrontiere = 1e30;
    }
};

void BM_CosinusTheta(benchmark::State& etat) {
    Diffusion d;
    // Sampling is timed alone, with no LimiterPas call before it, so lambda0 and tmin are filled
    // in by hand. lambda0 is taken at 1.0, the energy of the mobile.
    d.modele.lambda0 = d.modele.LibreParcoursTransport(d.mobile.particule, d.mobile.materiau, 1.0);
    d.modele.tmin = 1e-9;
    // Argument 0 samples a short path of a hundredth of lambda0, any other argument a path of one
    // whole lambda0.
    const double t = (etat.range(0) == 0 ? 0.01 : 1.0) * d.modele.lambda0;
    double s = 0;
    for (auto _ : etat) s += d.modele.TirerCosinusTheta(d.mobile, t, 0.99);
    benchmark::DoNotOptimize(s);
    etat.SetItemsProcessed(etat.iterations());
}

void BM_LimitationEtConversions(benchmark::State& etat) {
    Diffusion d;
    double s = 0;
    for (auto _ : etat) {
        double t = d.modele.LimiterPas(d.mobile, 1e30);
        const double z = d.modele.CalculerLongueurGeometrique(d.mobile, t);
        // Converts back a step cut to 70 % of its geometric length, as if it had ended early: z =
        // 1 asks for the true length of 0.7. One item counted below covers all three calls.
        s += d.modele.CalculerLongueurVraie(d.mobile, t, z, 0.7 * z);
    }
    benchmark::DoNotOptimize(s);
    etat.SetItemsProcessed(etat.iterations());
}

// Energies from 1 keV to 20 MeV, log-spaced, visited in turn so that no call repeats the one before.
std::vector<double> EnergiesBanc() {
    // Neighbours differ by a factor of about 1.17, from E[0] = 0.001 to E[63] = 20. The size must
    // stay a power of two that matches the mask 63 used by the callers, where i = 64 wraps to 0.
    std::vector<double> E(64);
    for (size_t i = 0; i < E.size(); ++i)
        E[i] = 1e-3 * std::pow(2e4, static_cast<double>(i) / (E.size() - 1));
    return E;
}

// The transport cross section of a two-element material at changing energies: electrons (0) in the
// electron model, protons (1) in the hadron model.
void BM_DiffusionSectionMateriau(benchmark::State& etat) {
    Diffusion d;
    CModeleHadronDiffusionMultiple hadrons;
    const std::vector<double> E = EnergiesBanc();
    CMateriau* m = d.mobile.materiau;
    size_t i = 0;
    double s = 0;
    // The model is chosen outside the loops, so the test is not part of the measured time.
    if (etat.range(0) == 0)
        for (auto _ : etat)
            s += d.modele.SectionEfficaceMateriau(&d.particules.electron, m, E[i++ & 63]);
    else
        for (auto _ : etat)
            s += hadrons.SectionEfficaceParVolume(&d.particules.proton, m, E[i++ & 63]);
    benchmark::DoNotOptimize(s);
    etat.SetItemsProcessed(etat.iterations());
}

// An electron step's scattering at changing energies: the limit, the geometric length, the
// deflection cosine at the step's end energy.
void BM_DiffusionPasElectron(benchmark::State& etat) {
    Diffusion d;
    const std::vector<double> E = EnergiesBanc();
    size_t i = 0;
    double s = 0;
    for (auto _ : etat) {
        d.mobile.energieCinetique = E[i++ & 63];
        double t = d.modele.LimiterPas(d.mobile, 1e30);
        s += d.modele.CalculerLongueurGeometrique(d.mobile, t);
        // The end energy is 2 % below the start, 0.98 keV for a 1 keV electron, while the mobile
        // itself keeps its starting energy.
        s += d.modele.TirerCosinusTheta(d.mobile, t, 0.98 * d.mobile.energieCinetique);
    }
    benchmark::DoNotOptimize(s);
    etat.SetItemsProcessed(etat.iterations());
}

// The 92 species of tabeltA.dat as the build computes them (without writing the file).
void BM_GenerationTabeltA(benchmark::State& etat) {
    CTableParticules particules;
    particules.Remplir();
    CListeMateriaux liste = ListeBanc(4);  // material 3: aluminium
    CMateriau* al = liste.GetMateriau(3);
    // Turns the last of the four materials into pure aluminium. The elements are linked again and
    // the derived quantities recomputed after the change, as the old ones belong to the former
    // composition.
    al->listeZ = {13};
    al->fractionsMassiques = {1.0};
    al->densite = 2.699;
    al->LierElements();
    al->CalculerGrandeurs();
    CHadronIonisation h;
    h.tableParticules = &particules;
    h.listeMateriaux = &liste;
    // The proton tables are built once, outside the timing; all 92 species are then computed from
    // this one object.
    h.ConstruireTables(&particules.proton);
    const std::vector<double> grille = GrilleIons();
    for (auto _ : etat) {
        std::vector<CTableArretIon> tables;
        for (int Z = 1; Z <= 92; ++Z)
            tables.push_back(CalculerTableIon(h, &particules.proton, Z,
                                              Elements().GetElement(Z)->masseMolaire, al, grille));
        // Formatting the text is part of the measured time.
        benchmark::DoNotOptimize(TexteTabeltA(tables));
    }
}

}  // namespace

// The argument is the number of materials in the list.
BENCHMARK(BM_TablesIonisationHadron)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CosinusTheta)->Arg(0)->Arg(1);
BENCHMARK(BM_LimitationEtConversions);
BENCHMARK(BM_DiffusionSectionMateriau)->Arg(0)->Arg(1);
BENCHMARK(BM_DiffusionPasElectron);
BENCHMARK(BM_GenerationTabeltA)->Unit(benchmark::kMillisecond);
