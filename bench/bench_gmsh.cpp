// Charging meshes: 50 primitive volumes with voids fused, meshed and written, and one sphere
// meshed to more than 100,000 triangles. Seconds per request, peak memory of the process and
// triangles written per second.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <BRepPrimAPI_MakeSphere.hxx>

#include "gras_gmsh/gmsh/CGestionGMSH.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// VmHWM in /proc/self/status is the largest resident size the process has reached, in kB. The
// label takes six characters, so substr(6) leaves the padded number; stod skips the blanks and
// stops at the unit, and 2048 kB comes back as 2.0. The mark belongs to the whole process, so a
// benchmark run later reports at least the peak of an earlier one. Without the file or the line
// the answer is 0.
double MemoireCreteGmshMio() {
    std::ifstream f("/proc/self/status");
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0) return std::stod(ligne.substr(6)) / 1024.0;
    return 0;
}

// Appends the component as the last child and returns a plain pointer for further settings. Only a
// positive material gets the density 2.7; 0 and -2, used below for voids and for containers, leave
// it at 0.
CComposant* AjouterGmsh(CComposant& groupe, int32_t kind, const std::string& nom,
                        int32_t materiau) {
    auto c = std::make_unique<CComposant>(kind, 0, nom);
    CComposant* r = groupe.InsererEnfant(groupe.NbEnfants(), c);
    r->materiau = materiau;
    r->densite = materiau > 0 ? 2.7 : 0;
    return r;
}

// Writes the request into a fresh folder; answers the triangles written.
size_t Ecrire(CComposant& racine, const std::vector<CComposant*>& elements,
              const std::string& dossier) {
    // Comes before the parts are built, because the caller has set the translations of the
    // elements since creating them.
    racine.MettreAJourMatrices();
    CGestionGMSH g;
    g.dossierSortie = dossier;
    for (CComposant* e : elements) {
        CVolumeGMSH v;
        v.element = e;
        std::string raison;
        // One element that fails abandons the whole request. The 0 returned is the failure signal
        // that Mesurer tests.
        if (!ConstruirePartiesGMSH(v, raison)) return 0;
        for (CPartieSurface& p : v.parties) p.materiau = 1, p.valeur = 2.0;
        g.volumes.push_back(v);
    }
    if (!g.Ecrire()) return 0;
    // Counts the fused mesh and then the separate mesh of every volume, so a surface present in
    // both is counted twice. The meshes are read only after Ecrire has succeeded.
    size_t n = g.maillageFusionne->NombreTriangles();
    for (const CVolumeGMSH& v : g.volumes) n += v.maillage->NombreTriangles();
    return n;
}

void Mesurer(benchmark::State& etat, CComposant& racine, const std::vector<CComposant*>& elements) {
    ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang");
    // mkdtemp replaces the six X in place, so this must be a writable array, and d points into it.
    char modele[] = "/tmp/bench-gmsh-XXXXXX";
    const char* d = mkdtemp(modele);
    if (!d) return etat.SkipWithError("no temporary folder");
    const std::string dossier = d;
    size_t triangles = 0;
    for (auto _ : etat) triangles = Ecrire(racine, elements, dossier);
    // Removed after the loop, so the clean-up is not in the measured time.
    SupprimerArborescence(dossier);
    etat.counters["triangles"] = static_cast<double>(triangles);
    // triangles holds the count of the last iteration only; multiplied by the iterations it is the
    // total, which kIsRate divides by the elapsed time.
    etat.counters["triangles_per_s"] =
        benchmark::Counter(static_cast<double>(triangles) * static_cast<double>(etat.iterations()),
                           benchmark::Counter::kIsRate);
    etat.counters["peak_MiB"] = MemoireCreteGmshMio();
    if (triangles == 0) etat.SkipWithError("the request failed");
}

void BM_GmshCinquanteVolumes(benchmark::State& etat) {
    auto racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Bench");
    CComposant* region = AjouterGmsh(*racine, CComposant::Region, "R", -2);
    std::vector<CComposant*> elements;
    // 50 boxes in a row, each touching the next, each with a box void.
    for (int i = 0; i < 50; ++i) {
        CComposant* e = AjouterGmsh(*region, CComposant::Element, "E" + std::to_string(i), -2);
        // Each element holds two boxes: S of material 1 and density 2.7, and V of material 0 and
        // density 0.
        AjouterGmsh(*e, CComposant::Boite, "S", 1)->DefinirBoite(10, 10, 10, 0, 1);
        AjouterGmsh(*e, CComposant::Boite, "V", 0)->DefinirBoite(4, 4, 4, 0, 1);
        // The shift equals the box size of 10, which makes neighbours touch: element 3 is moved by
        // 30, element 4 by 40.
        e->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 10.0 * i, 0, 0, 0, 0, 0, 0));
        elements.push_back(e);
    }
    Mesurer(etat, *racine, elements);
}
BENCHMARK(BM_GmshCinquanteVolumes)->Unit(benchmark::kSecond)->Iterations(1);

// The element's own deflection follows its size, so the fine mesh is asked of the mesher
// directly: a sphere of radius 100 at 0.01 mm, meshed, then its two files written.
void BM_GmshGrandMaillage(benchmark::State& etat) {
    char modele[] = "/tmp/bench-gmsh-XXXXXX";
    const char* d = mkdtemp(modele);
    if (!d) return etat.SkipWithError("no temporary folder");
    const std::string dossier = d;
    // Built before the loop, so the time covers meshing, text and writing but not the creation of
    // the shape.
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(100.0).Shape();
    size_t triangles = 0;
    for (auto _ : etat) {
        auto m = std::make_shared<MaillageGMSH>();
        // Declared inside the loop, so each iteration starts again from 0.01 whatever the mesher
        // does with the variable.
        double deflexion = 0.01;
        std::string erreur;
        if (!TrianglerGMSH(sphere, deflexion, *m, erreur))
            return etat.SkipWithError(erreur.c_str());
        CGestionGMSH g;
        CVolumeGMSH v;
        v.maillage = m;
        // One part for each face of the mesh, numbered from 0, with the same 1 and 2.0 that Ecrire
        // gives its parts.
        for (size_t f = 0; f < m->faces.size(); ++f)
            v.parties.push_back({static_cast<int>(f), 1, 2.0});
        g.volumes.push_back(v);
        // The volume shares m, while the fused mesh is a full copy; its cost counts in both the
        // time and the peak memory.
        g.maillageFusionne = std::make_unique<MaillageGMSH>(*m);
        std::string texte;
        // texte serves both files, so the first must be written before the second text is made.
        // The || chain keeps this order and stops at the first failure. Volume index 0 goes to the
        // file numbered 1.
        if (!g.TexteGeometrieFusionnee(texte) ||
            !EcrireFichierAtomique(dossier + "/geometryFused.msh", texte) ||
            !g.TexteVolume(0, texte) ||
            !EcrireFichierAtomique(dossier + "/geometrySV_1.msh", texte))
            return etat.SkipWithError("writing failed");
        // The same mesh goes into both files, hence the factor 2: a mesh of 60,000 triangles
        // counts as 120,000 written.
        triangles = 2 * m->NombreTriangles();
    }
    SupprimerArborescence(dossier);
    etat.counters["triangles"] = static_cast<double>(triangles);
    etat.counters["triangles_per_s"] =
        benchmark::Counter(static_cast<double>(triangles) * static_cast<double>(etat.iterations()),
                           benchmark::Counter::kIsRate);
    etat.counters["peak_MiB"] = MemoireCreteGmshMio();
}
BENCHMARK(BM_GmshGrandMaillage)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
