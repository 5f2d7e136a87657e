// The adjoint run's checks in their order, the thread fit of its worker, the sensitive volumes
// of chosen detectors and elements (names in tree order, world centres) and the results paths.
#include "mc_runs/drivers/CalculInverse.h"

#include "foundation/CTransformation.h"
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_base/FluxEnergie.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "sector_analysis/tests/ModeleDetecteurs.h"
#include "model/CComposant.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"

#include <gtest/gtest.h>

#include <memory>

// The second argument is changed in place, so each row checks both the returned messages and the
// batch count left in the settings.
TEST(CalculInverse, CountsAreCheckedAndBatchesBroughtDownToTheHistories) {
    const struct {
        bool vide;
        int64_t N, B;
        std::vector<unsigned> messages;
        int64_t lots;
    } cas[] = {
        {true, 100, 10, {34170}, 10}, {false, 0, 10, {36057}, 10}, {false, 100, 0, {36057}, 0},
        {false, 10, 30, {}, 10},      {false, 100, 10, {}, 10},
    };
    for (const auto& c : cas) {
        ReglagesCalculInverse r;
        r.totalHistoires = c.N;
        r.nombreLots = c.B;
        // For 10 histories and 30 batches the list is empty and nombreLots comes back as 10, so
        // lowering the batches is silent. A refused count is left as it was: zero batches give
        // 36057 and stay at 0.
        EXPECT_EQ(VerifierComptesInverse(c.vide, r), c.messages) << c.N << " " << c.B;
        EXPECT_EQ(r.nombreLots, c.lots);
    }
}

// Refusals add up in a fixed order: the first flag being false puts 34190 ahead of the 34184 that
// a false third flag gives. With both of these false, the second flag changes nothing.
TEST(CalculInverse, PlannedCalculationRefusals) {
    EXPECT_EQ(RefusCalculsPrevus(false, true, false), (std::vector<unsigned>{34190, 34184}));
    EXPECT_EQ(RefusCalculsPrevus(false, false, false), (std::vector<unsigned>{34190, 34184}));
    EXPECT_EQ(RefusCalculsPrevus(true, false, false), (std::vector<unsigned>{34184}));
    EXPECT_TRUE(RefusCalculsPrevus(true, false, true).empty());
}

// The open upper bound is 1.15 N. For N = 100, 108 lies below 115 and passes; for N = 10 with 4
// threads, the first multiple above 10 is 12, beyond 11.5, so the fit is refused.
TEST(CalculInverse, WorkerThreadFit) {
    const struct {
        int64_t N, B;
        int T;
        bool accepte;
    } cas[] = {
        {10, 3, 2, false},    // no multiple of 2 in ]10, 11.5[
        {100, 10, 4, true},   // 108 = 9 x 12
        {2000, 20, 1, true},  // no test needed
        {2000, 20, 3, true},  // 2010 = 67 x 30
        {10, 10, 4, false},   // 12 is already 120 % of N
    };
    for (const auto& c : cas)
        EXPECT_EQ(ThreadsCompatibles(c.N, c.B, c.T), c.accepte) << c.N << " " << c.B << " " << c.T;
}

// The number counts detectors only, depth first: the region between the two A's takes no number,
// but the B inside it takes 2 and pushes the last detector to 3.
TEST(CalculInverse, DetectorVolumesAreNumberedInTreeOrder) {
    CComposant racine(CComposant::Structure, 0, "S");
    CComposant* d1 = Ajouter(&racine, CComposant::Detecteur, "A");
    CComposant* region = Ajouter(&racine, CComposant::Region, "R");
    CComposant* d2 = Ajouter(region, CComposant::Detecteur, "B");
    // This detector has the same name as the first one, so only the number in brackets tells their
    // volumes apart.
    CComposant* d3 = Ajouter(&racine, CComposant::Detecteur, "A");
    EXPECT_EQ(NomVolumeDetecteur(d1->nom, NumeroDetecteur(&racine, d1)), "A(1)");
    EXPECT_EQ(NomVolumeDetecteur(d2->nom, NumeroDetecteur(&racine, d2)), "B(2)");
    EXPECT_EQ(NomVolumeDetecteur(d3->nom, NumeroDetecteur(&racine, d3)), "A(3)");
    // Zero means that no number exists, since numbering starts at 1. A node that isn't a detector
    // gets it, and so does a detector outside the tree.
    EXPECT_EQ(NumeroDetecteur(&racine, region), 0);
    CComposant ailleurs(CComposant::Detecteur, 0, "X");
    EXPECT_EQ(NumeroDetecteur(&racine, &ailleurs), 0);
}

TEST(CalculInverse, ResultsPaths) {
    // Totals are printed whole, beyond 32 bits too.
    EXPECT_EQ(CheminResultatsDetecteur("/r", "box", 5000000000LL, true, true),
              "/r/mtc/box_5000000000_MCA_ele.dat");
    // The fourth argument picks the _ele or _pho suffix, but only when the last one is true;
    // otherwise the name ends at _MCA.
    EXPECT_EQ(CheminResultatsDetecteur("/r", "box", 100, false, true),
              "/r/mtc/box_100_MCA_pho.dat");
    EXPECT_EQ(CheminResultatsDetecteur("/r", "box", 100, false, false), "/r/mtc/box_100_MCA.dat");
    // An empty first argument falls back on the model's directory and name. When these are empty
    // too, the bare file name remains, with no leading slash or underscore.
    EXPECT_EQ(CheminResultatsInverse("", "/m", "box"), "/m/box_ResuRMC.dat");
    EXPECT_EQ(CheminResultatsInverse("", "", ""), "ResuRMC.dat");
    // The direct run ends its name in FMC, not RMC, so the two runs of one model don't overwrite
    // each other's results.
    EXPECT_EQ(CheminResultats("", "/m", "box"), "/m/box_ResuFMC.dat");
}

TEST(CalculInverse, DetectorsAndElementsBecomeSensitiveVolumes) {
    // A region moved by (10, 0, 0) holding detector B at (1, 2, 3) and a box element; detector A
    // at the root's origin and C at the same place as A.
    CComposant racine(CComposant::Structure, 0, "S");
    CComposant* a = Detecteur(&racine, "A", 0, 0, 0);
    CComposant* region = Ajouter(&racine, CComposant::Region, "R");
    region->InsererTransformation(0, CTransformation(4097, 10, 0, 0, 0, 0, 0, 0));
    CComposant* b = Detecteur(region, "B", 1, 2, 3);
    CComposant* e = Ajouter(region, CComposant::Element, "Plate");
    CComposant* boite = Ajouter(e, CComposant::Boite, "Plate box");
    boite->DefinirBoite(10, 10, 1, -1, 1.0);
    boite->densite = 2.7;
    e->indexEnfantPrincipal = 0;
    CComposant* c = Detecteur(&racine, "C", 0, 0, 0);
    // The matrices are updated once the tree and the region's shift are complete, before any
    // centre is read: B's expected x is 10 + 1 = 11.
    racine.MettreAJourMatrices();

    const CVolumeSensible modele = VolumeModeleDetecteur(nullptr, &racine, nullptr, nullptr, 0.05);
    EXPECT_EQ(modele.type, CVolumeSensible::SPHERE);
    EXPECT_DOUBLE_EQ(modele.rayon, 0.005);
    // Only the product of the two lengths is fixed, so its split between X and Y stays free.
    EXPECT_DOUBLE_EQ(modele.longueurX * modele.longueurY, 50.0);

    CTableDeVolumesSensibles table;
    std::string erreur;
    // Detectors are passed as C, B, A to separate two orders: the table follows the request, while
    // the numbers in the names follow the tree. Elements come after the detectors.
    ASSERT_TRUE(ConstruireVolumesInverse(table, modele, &racine, {c, b, a}, {e}, erreur)) << erreur;
    ASSERT_EQ(table.GetNombre(), 4);
    EXPECT_EQ(table.GetVolume(0).nom, "C(3)");
    EXPECT_EQ(table.GetVolume(1).nom, "B(2)");
    EXPECT_EQ(table.GetVolume(2).nom, "A(1)");
    EXPECT_EQ(table.GetVolume(3).nom, "Plate");
    // The element doesn't keep the sphere type of the model volume passed to the build.
    EXPECT_EQ(table.GetVolume(3).type, CVolumeSensible::ELEMENT);
    const CDPoint& pb = table.GetVolume(1).centre;
    EXPECT_NEAR(pb.x, 11, 1e-9);
    EXPECT_NEAR(pb.y, 2, 1e-9);
    EXPECT_NEAR(pb.z, 3, 1e-9);
    // Coinciding detectors give two volumes with the same centre, each with its own element.
    EXPECT_TRUE(table.GetVolume(0).centre == table.GetVolume(2).centre);
    EXPECT_NE(table.GetVolume(0).noeud, table.GetVolume(2).noeud);
    // Each volume is released explicitly before the same table is built again.
    for (int i = 0; i < table.GetNombre(); ++i) table.GetVolume(i).Liberer();

    // A detector of another model is refused by name.
    CComposant ailleurs(CComposant::Detecteur, 0, "X");
    EXPECT_FALSE(ConstruireVolumesInverse(table, modele, &racine, {&ailleurs}, {}, erreur));
    EXPECT_EQ(erreur, "X");
    // A failed build leaves the table empty: the four earlier volumes are gone as well.
    EXPECT_EQ(table.GetNombre(), 0);
}

TEST(CalculInverse, OnePlannedCalculationPerContributionAndVolume) {
    // The calculation names compared below are English texts, so the language is loaded before the
    // calculations are prepared.
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    CTableParticules particules;
    particules.Remplir();
    CComposant racine(CComposant::Structure, 0, "S");
    CComposant* a = Detecteur(&racine, "A", 0, 0, 0);
    CComposant* b = Detecteur(&racine, "B", 5, 0, 0);
    racine.MettreAJourMatrices();
    CTableDeVolumesSensibles table;
    std::string erreur;
    ASSERT_TRUE(ConstruireVolumesInverse(
        table, VolumeModeleDetecteur(nullptr, &racine, nullptr, nullptr, 0.05), &racine, {a, b}, {},
        erreur));
    CSpectreEnergie spectre;
    SpectreBande(spectre, 11, 0.1, 2.0, 1e4, 1.0);

    // The two flags select the electron and photon contributions, and each is crossed with both
    // volumes: 2 x 2 = 4. The results point into particules, which must outlive these
    // calculations.
    const auto deux = PreparerCalculsInverse(table, spectre, true, true, &particules.electron,
                                             &particules.photon, 400, 0);
    // A fatal check, because the loop below indexes the four expected rows by the position in this
    // list.
    ASSERT_EQ(deux.size(), 4u);
    const struct {
        const char* nom;
        int code;
        const char* volume;
    } attendu[] = {{"Electron", 11, "A(1)"},
                   {"Electron", 11, "B(2)"},
                   {"Photon (Bremsstrahlung)", 22, "A(1)"},
                   {"Photon (Bremsstrahlung)", 22, "B(2)"}};
    // The contribution is the outer order and the volume the inner one, so index 1 is still the
    // electron, on B(2).
    for (size_t i = 0; i < deux.size(); ++i) {
        const CCalculPrevu& c = *deux[i];
        EXPECT_EQ(c.nom, attendu[i].nom) << i;
        EXPECT_EQ(c.codeParticule, attendu[i].code) << i;
        EXPECT_EQ(c.volumeSensible.nom, attendu[i].volume) << i;
        EXPECT_EQ(c.type, 101);
        // Each calculation gets the full 400 histories; they aren't shared out among the four.
        EXPECT_EQ(c.nombrePrimaires, 400);
        EXPECT_EQ(c.modeReponseAdjointe, 0);
        // The source sits on the node of the calculation's own sensitive volume.
        EXPECT_EQ(c.source.composant, c.volumeSensible.noeud);
        EXPECT_EQ(c.volumeSensible.resultats.particule,
                  attendu[i].code == 11 ? &particules.electron : &particules.photon);
    }
    // With one contribution left there is one calculation per volume, 1 x 2 = 2. With none, the
    // list is simply empty.
    EXPECT_EQ(PreparerCalculsInverse(table, spectre, false, true, &particules.electron,
                                     &particules.photon, 10, 1)
                  .size(),
              2u);
    EXPECT_TRUE(PreparerCalculsInverse(table, spectre, false, false, &particules.electron,
                                       &particules.photon, 10, 0)
                    .empty());
    for (int i = 0; i < table.GetNombre(); ++i) table.GetVolume(i).Liberer();
}
