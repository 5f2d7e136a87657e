// An adjoint run prepared as the run dialog prepares it: point detectors and an element made
// sensitive volumes, one planned calculation per contribution and volume, the master engine
// over them, run by the driver into a results file naming every volume; and the charging of two
// points from the entries the run records, in free space and across a thick plate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mc_runs/drivers/CMonteCarloInverseMT.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_runs/drivers/CalculInverse.h"
#include "mc_runs/drivers/ChargeInterne.h"
#include "mc_runs/engine/tests/OutilsAdjoint.h"
#include "platform/Ressources.h"

using namespace moteur;

namespace {

constexpr double kE = 1.602176487e-19;

// A model (a small ball far away gives it its geometry), its detectors, and an electron run of
// N histories in B batches on the chosen detectors and elements.
struct BancPreparation {
    Modele m;
    std::unique_ptr<CContexteMateriaux> contexte;
    CTableDeVolumesSensibles table;
    std::vector<std::unique_ptr<CCalculPrevu>> calculs;
    std::vector<CCalculPrevu*> pointeurs;
    Dossier dossier;

    BancPreparation() { m.Sphere(1, CDPoint(2000, 0, 0), ALUMINIUM, "Far"); }
    ~BancPreparation() {
        for (int i = 0; i < table.GetNombre(); ++i) table.GetVolume(i).Liberer();
    }
    CComposant* Detecteur(const std::string& nom, double x, double z) {
        auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, nom);
        CComposant* c = m.region->InsererEnfant(m.region->NbEnfants(), d);
        c->x = x;
        c->z = z;
        return c;
    }
    bool Executer(const std::vector<CComposant*>& detecteurs,
                  const std::vector<CComposant*>& elements, int64_t N, int64_t B, bool entrees,
                  const std::string& fichier, std::string& erreur) {
        if (!m.Finir()) return false;
        contexte = std::make_unique<CContexteMateriaux>(&Particules(), &TableRemplie(), nullptr);
        contexte->listeMateriaux = &m.materiaux;
        contexte->Preparer();
        const CVolumeSensible modele =
            VolumeModeleDetecteur(nullptr, m.racine.get(), &TableRemplie(), &m.materiaux, 0.05);
        if (!ConstruireVolumesInverse(table, modele, m.racine.get(), detecteurs, elements, erreur))
            return false;
        calculs = PreparerCalculsInverse(table, Exponentiel(11, 0.1, 2), true, false,
                                         &Particules().electron, &Particules().photon, N, 0);
        for (auto& c : calculs) pointeurs.push_back(c.get());
        ContexteCalculInverse ctx;
        ctx.racine = m.racine.get();
        ctx.contexte = contexte.get();
        ctx.materiauMonde = MONDE;
#ifdef VOSTREL_BIN_DIR
        ctx.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
#endif
        ctx.nomModele = "banc";
        ctx.fichierSpectre = "exponentiel.flx";
        ctx.enregistrerEntrees = entrees;
        CMonteCarloInverseMT pilote;
        pilote.SetMoteurMaitre(
            PreparerMoteurInverse(ctx, pointeurs, dossier.Fichier(fichier)).release());
        CReglagesRunMCA r;
        r.nombreLots = B;
        r.primairesParLot = N / B;
        pilote.SetReglages(r);
        const bool ok = pilote.Executer();
        erreur = pilote.GetErreur();
        return ok;
    }
};

// The charging of detectors A and B at the heights, an aluminium plate 0 <= z <= 10 between
// them when asked.
ResultatCharging ChargingDeuxPoints(double za, double zb, bool plaque) {
    BancPreparation banc;
    if (plaque) banc.m.Dalle(0, 10, ALUMINIUM, "Plate");
    CComposant* a = banc.Detecteur("A", 0, za);
    CComposant* b = banc.Detecteur("B", 0, zb);
    std::string erreur;
    EXPECT_TRUE(
        banc.Executer({a, b}, {}, 400, NombreLotsCharging(400), true, "charging.rmc", erreur))
        << erreur;
    if (banc.pointeurs.size() != 2) return {};
    const CVolumeSensible& va = banc.pointeurs[0]->volumeSensible;
    const CVolumeSensible& vb = banc.pointeurs[1]->volumeSensible;
    EXPECT_FALSE(va.entrees.empty());
    return CalculerCharging(va.centre, vb.centre, va.entrees, vb.entrees,
                            va.resultats.erreurRelativeAdjoint, vb.resultats.erreurRelativeAdjoint,
                            kE);
}

}  // namespace

TEST(PreparationInverse, DetectorsAndAnElementRunIntoOneResultsFile) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    BancPreparation banc;
    CComposant* boule = banc.m.Sphere(2, CDPoint(0, 0, 30), ALUMINIUM, "Ball");
    CComposant* d1 = banc.Detecteur("D", 0, 0);
    CComposant* d2 = banc.Detecteur("E", 40, 0);
    std::string erreur;
    ASSERT_TRUE(banc.Executer({d1, d2}, {boule}, 40, 2, false, "banc_ResuRMC.dat", erreur))
        << erreur;
    ASSERT_EQ(banc.pointeurs.size(), 3u);
    std::ifstream f(banc.dossier.Fichier("banc_ResuRMC.dat"), std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    for (const char* nom : {"D(1)", "E(2)", "Ball"})
        EXPECT_NE(t.str().find(nom), std::string::npos) << nom;
    EXPECT_NE(t.str().find("exponentiel.flx"), std::string::npos);
    for (const CCalculPrevu* c : banc.pointeurs)
        EXPECT_GT(c->volumeSensible.resultats.doseTotaleRun, 0) << c->volumeSensible.nom;
    // Entries are recorded only when asked.
    EXPECT_TRUE(banc.pointeurs[0]->volumeSensible.entrees.empty());
}

TEST(PreparationInverse, ChargingOfTwoPointsInFreeSpaceAndAcrossAThickPlate) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    const ResultatCharging libre = ChargingDeuxPoints(-5, 15, false);
    const double sommeLibre = libre.aPlus + libre.aMoins + libre.bPlus + libre.bMoins;
    ASSERT_GT(sommeLibre, 0);
    // Free space: each point sees as much coming along the pair's axis as against it.
    EXPECT_NEAR(libre.aPlus, libre.aMoins, 0.25 * (libre.aPlus + libre.aMoins));
    EXPECT_LT(libre.charge, 0.25 * sommeLibre * kE * 1e12);

    // 10 mm of aluminium stop electrons of 2 MeV: each face sees its own side and, from the
    // plate, only the electrons the aluminium scatters back (an albedo of a few tenths for an
    // isotropic flux), never more than arrives from the open side.
    const ResultatCharging plaque = ChargingDeuxPoints(-0.5, 10.5, true);
    EXPECT_GT(plaque.charge, libre.charge);
    EXPECT_LE(plaque.charge, (plaque.aMoins + plaque.bMoins) * kE * 1e12 * (1 + 1e-9));
    EXPECT_GT(plaque.aPlus, 0.1 * plaque.aMoins);
    EXPECT_LT(plaque.aPlus, 0.4 * plaque.aMoins);
    EXPECT_LT(plaque.bPlus, 0.4 * plaque.bMoins);
}
