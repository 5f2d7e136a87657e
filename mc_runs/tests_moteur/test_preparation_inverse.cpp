// An adjoint run prepared as the run dialog prepares it: point detectors and an element made
// sensitive volumes, one planned calculation per contribution and volume, the master engine
// over them, run by the driver into a results file naming every volume; and the charging of two
// points from the entries the run records, in free space and across a thick plate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mc_runs/CMonteCarloInverseMT.h"
#include "mc_runs/CVolumeSensible.h"
#include "mc_runs/CalculInverse.h"
#include "mc_runs/ChargeInterne.h"
#include "mc_runs/tests_moteur/OutilsAdjoint.h"
#include "platform/Ressources.h"

using namespace moteur;

TEST(PreparationInverse, DetectorsAndAnElementRunIntoOneResultsFile) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    Modele m;
    CComposant* boule = m.Sphere(2, CDPoint(0, 0, 30), ALUMINIUM, "Ball");
    auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D");
    CComposant* d1 = m.region->InsererEnfant(m.region->NbEnfants(), d);
    auto e = std::make_unique<CComposant>(CComposant::Detecteur, 0, "E");
    CComposant* d2 = m.region->InsererEnfant(m.region->NbEnfants(), e);
    d2->x = 40;
    ASSERT_TRUE(m.Finir());
    CContexteMateriaux contexte(&Particules(), &TableRemplie(), nullptr);
    contexte.listeMateriaux = &m.materiaux;
    contexte.Preparer();

    CTableDeVolumesSensibles table;
    std::string erreur;
    const CVolumeSensible modele = VolumeModeleDetecteur(nullptr, m.racine.get(), &TableRemplie(), &m.materiaux, 0.05);
    ASSERT_TRUE(ConstruireVolumesInverse(table, modele, m.racine.get(), {d1, d2}, {boule}, erreur)) << erreur;
    const CSpectreEnergie s = Exponentiel(11, 0.1, 2);
    auto calculs = PreparerCalculsInverse(table, s, true, false, &Particules().electron, &Particules().photon, 40, 0);
    ASSERT_EQ(calculs.size(), 3u);
    std::vector<CCalculPrevu*> pointeurs;
    for (auto& c : calculs) pointeurs.push_back(c.get());

    Dossier dossier;
    ContexteCalculInverse ctx;
    ctx.racine = m.racine.get();
    ctx.contexte = &contexte;
    ctx.materiauMonde = MONDE;
#ifdef VOSTREL_BIN_DIR
    ctx.dossierDonnees = VOSTREL_BIN_DIR "/Bdd_nuc/";
#endif
    ctx.nomModele = "banc";
    ctx.fichierSpectre = "exponentiel.flx";
    const std::string chemin = dossier.Fichier("banc_ResuRMC.dat");
    CMonteCarloInverseMT pilote;
    pilote.SetMoteurMaitre(PreparerMoteurInverse(ctx, pointeurs, chemin).release());
    CReglagesRunMCA r;
    r.nombreThreads = 1;
    r.nombreLots = 2;
    r.primairesParLot = 20;
    pilote.SetReglages(r);
    ASSERT_TRUE(pilote.Executer()) << pilote.GetErreur();
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    for (const char* nom : {"D(1)", "E(2)", "Ball"}) EXPECT_NE(t.str().find(nom), std::string::npos) << nom;
    EXPECT_NE(t.str().find("exponentiel.flx"), std::string::npos);
    for (const CCalculPrevu* c : pointeurs) EXPECT_GT(c->volumeSensible.resultats.doseTotaleRun, 0) << c->volumeSensible.nom;
    for (int i = 0; i < table.GetNombre(); ++i) table.GetVolume(i).Liberer();
}

namespace {

// The one-way sums and charging of two detectors a and b (each at z), with entries recorded,
// an aluminium plate between them when asked (a small ball far away gives the model its
// geometry).
ResultatCharging ChargingDeuxPoints(double za, double zb, bool plaque) {
    Modele m;
    m.Sphere(1, CDPoint(2000, 0, 0), ALUMINIUM, "Far");
    if (plaque) m.Dalle(0, 10, ALUMINIUM, "Plate");
    auto pa = std::make_unique<CComposant>(CComposant::Detecteur, 0, "A");
    auto pb = std::make_unique<CComposant>(CComposant::Detecteur, 0, "B");
    CComposant* a = m.region->InsererEnfant(m.region->NbEnfants(), pa);
    CComposant* b = m.region->InsererEnfant(m.region->NbEnfants(), pb);
    a->z = za;
    b->z = zb;
    EXPECT_TRUE(m.Finir());
    CContexteMateriaux contexte(&Particules(), &TableRemplie(), nullptr);
    contexte.listeMateriaux = &m.materiaux;
    contexte.Preparer();
    CTableDeVolumesSensibles table;
    std::string erreur;
    EXPECT_TRUE(ConstruireVolumesInverse(table, VolumeModeleDetecteur(nullptr, m.racine.get(), &TableRemplie(),
                                                                      &m.materiaux, 0.05),
                                         m.racine.get(), {a, b}, {}, erreur));
    const CSpectreEnergie s = Exponentiel(11, 0.1, 2);
    auto calculs = PreparerCalculsInverse(table, s, true, false, &Particules().electron, &Particules().photon, 400, 0);
    std::vector<CCalculPrevu*> pointeurs;
    for (auto& c : calculs) pointeurs.push_back(c.get());
    Dossier dossier;
    ContexteCalculInverse ctx;
    ctx.racine = m.racine.get();
    ctx.contexte = &contexte;
    ctx.materiauMonde = MONDE;
#ifdef VOSTREL_BIN_DIR
    ctx.dossierDonnees = VOSTREL_BIN_DIR "/Bdd_nuc/";
#endif
    ctx.enregistrerEntrees = true;
    CMonteCarloInverseMT pilote;
    pilote.SetMoteurMaitre(PreparerMoteurInverse(ctx, pointeurs, dossier.Fichier("charging.rmc")).release());
    CReglagesRunMCA r;
    r.nombreLots = NombreLotsCharging(400);
    r.primairesParLot = 400 / r.nombreLots;
    pilote.SetReglages(r);
    EXPECT_TRUE(pilote.Executer()) << pilote.GetErreur();
    const CVolumeSensible& va = pointeurs[0]->volumeSensible;
    const CVolumeSensible& vb = pointeurs[1]->volumeSensible;
    EXPECT_FALSE(va.entrees.empty());
    const ResultatCharging q = CalculerCharging(va.centre, vb.centre, va.entrees, vb.entrees,
                                                va.resultats.erreurRelativeAdjoint, vb.resultats.erreurRelativeAdjoint,
                                                1.602176487e-19);
    for (int i = 0; i < table.GetNombre(); ++i) table.GetVolume(i).Liberer();
    return q;
}

}  // namespace

TEST(PreparationInverse, ChargingOfTwoPointsInFreeSpaceAndAcrossAThickPlate) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    const ResultatCharging libre = ChargingDeuxPoints(-5, 15, false);
    const double sommeLibre = libre.aPlus + libre.aMoins + libre.bPlus + libre.bMoins;
    ASSERT_GT(sommeLibre, 0);
    // Free space: each point sees as much coming along the pair's axis as against it.
    EXPECT_NEAR(libre.aPlus, libre.aMoins, 0.25 * (libre.aPlus + libre.aMoins));
    EXPECT_LT(libre.charge, 0.25 * sommeLibre * 1.602176487e-19 * 1e12);

    // 10 mm of aluminium stop electrons of 2 MeV: each face sees only its own side.
    const ResultatCharging plaque = ChargingDeuxPoints(-0.5, 10.5, true);
    EXPECT_GT(plaque.charge, libre.charge);
    EXPECT_LE(plaque.charge, (plaque.aMoins + plaque.bMoins) * 1.602176487e-19 * 1e12 * (1 + 1e-9));
    EXPECT_LT(plaque.aPlus, 0.1 * plaque.aMoins);
}
