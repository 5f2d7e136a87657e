// The physics of a material is found by its place in the list, not by its name: a model whose
// materials have no name, or share one, is transported with the same tables as one whose
// names are all different.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mc_runs/engine/tests/OutilsMoteur.h"

using namespace moteur;

namespace {

// Energy (MeV per history) in a 5 mm aluminium slab and in the 1 mm silicon slab behind it,
// under a 1 MeV electron beam, with the materials named as given (world, Al, Pb, gas, Si).
std::vector<double> Energies(const std::vector<std::string>& noms) {
    Modele m;
    // World, aluminium and silicon at indices 0, 1, 2, silicon keeping its number 4.
    m.materiaux.Vider();
    m.materiaux.tableElements = &TableRemplie();
    for (int numero : {MONDE, ALUMINIUM, SILICIUM})
        EXPECT_TRUE(m.materiaux.Ajouter(MateriauModele(numero)));
    for (size_t i = 0; i < noms.size() && i < m.materiaux.materiaux.size(); ++i)
        m.materiaux.materiaux[i].nom = noms[i];
    CComposant* al = m.Dalle(0, 5, ALUMINIUM, "Al");
    CComposant* si = m.Dalle(5, 1, SILICIUM, "Si");
    EXPECT_TRUE(m.Finir());
    auto mc = Moteur(m, &Particules().electron, {al, si});
    EXPECT_TRUE(mc);
    if (!mc) return {};
    mc->transport.modeCoupure = CMonteCarlo::COUPURE_PARCOURS;
    mc->transport.coupureElectron = mc->transport.coupureGamma = mc->transport.coupurePositron =
        mc->transport.coupureProton = 1000;
    // A 1 mm beam of 1 MeV electrons along z; one particle per cm2 of the disc.
    CCalculPrevu& c = mc->calculs[0];
    double flux = 1.0;
    EXPECT_TRUE(
        c.source.DefinirSourceDisque(CDPoint(0, 0, -10), 1.0, Vecteur(0, 0, 1), 0.0, 1.0, flux));
    for (int i = 0; i < c.volumesSensibles.GetNombre(); ++i)
        c.volumesSensibles.GetVolume(i).InitialiserResultats(c.source);
    Dossier d;
    CMonteCarloMT pilote;
    EXPECT_TRUE(ExecuterDirect(pilote, std::move(mc), 1, 4, 10, d.Fichier("r.dat")))
        << pilote.GetErreur();
    std::vector<double> e;
    for (int i = 0; i < 2; ++i)
        e.push_back(
            pilote.GetResultats()[0].volumesSensibles.GetVolume(i).resultats.energieTotaleRun *
            pilote.GetFacteurEchelle());
    return e;
}

TEST(MateriauxMoteur, MaterialsWithoutNamesOrSharingOneGetTheirOwnTables) {
    const std::vector<double> nommes = Energies({"monde", "Al", "Si"});
    ASSERT_EQ(nommes.size(), 2u);
    // The slab stops 1 MeV electrons (about 2 mm in aluminium): most of their energy stays in
    // it and the silicon behind sees the bremsstrahlung photons only.
    EXPECT_GT(nommes[0], 0);
    EXPECT_LT(nommes[1], 0.02 * nommes[0]);
    // A world without a name, aluminium and silicon under one name: the same draws through the
    // same tables, the same numbers.
    const std::vector<double> e = Energies({"", "X", "X"});
    ASSERT_EQ(e.size(), 2u);
    EXPECT_DOUBLE_EQ(e[0], nommes[0]);
    EXPECT_DOUBLE_EQ(e[1], nommes[1]);
}

// The boundary search gives the material of the component the particle is in, and beyond the
// last boundary the world's: asked again after the component's material changed (as between
// two runs), it reads the new one.
TEST(MateriauxMoteur, BoundarySearchReadsTheMaterialOfTheComponentAsItIsNow) {
    Modele modele;
    CComposant* dalle = modele.Dalle(0, 5, ALUMINIUM, "dalle");
    ASSERT_TRUE(modele.Finir());
    auto mc = Moteur(modele, &Particules().electron);
    ASSERT_TRUE(mc);
    struct Cas {
        int numero;      // material of the slab's solid
        CDPoint depart;  // along +z
        int code;        // boundary met
        int attendu;     // material number of the step
    };
    const Cas cas[] = {{ALUMINIUM, CDPoint(0, 0, 2.5), CIntersection::Sortie, ALUMINIUM},
                       {PLOMB, CDPoint(0, 0, 2.5), CIntersection::Sortie, PLOMB},
                       {PLOMB, CDPoint(0, 0, 7), 0, MONDE},
                       {GAZ, CDPoint(0, 0, 1), CIntersection::Sortie, GAZ},
                       {ALUMINIUM, CDPoint(0, 0, 4), CIntersection::Sortie, ALUMINIUM}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        dalle->GetEnfant(0)->materiau = c.numero;
        CMobile m = Particule(Particules().electron, 1.0, c.depart, Vecteur(0, 0, 1));
        CPileSecondaires pile;
        const CCouple s = ChercherFrontiere(*mc, m, pile);
        EXPECT_EQ(m.codeFrontiere, c.code);
        ASSERT_TRUE(m.materiau);
        EXPECT_EQ(m.materiau->numero, c.attendu);
        EXPECT_EQ(m.indiceMateriau, modele.materiaux.RechercherNumero(c.attendu));
        EXPECT_EQ(s.materiau, m.materiau);
    }
}

}  // namespace
