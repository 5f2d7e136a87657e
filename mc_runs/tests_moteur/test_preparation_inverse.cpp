// An adjoint run prepared as the run dialog prepares it: point detectors and an element made
// sensitive volumes, one planned calculation per contribution and volume, the master engine
// over them, run by the driver into a results file naming every volume.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mc_runs/CMonteCarloInverseMT.h"
#include "mc_runs/CVolumeSensible.h"
#include "mc_runs/CalculInverse.h"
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
