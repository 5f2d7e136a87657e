// Component materials: the answers of groups for their children, the setters that keep an
// element's main child, the reconciliation of loaded components with the material list, the
// element check, renumbering, replacement and colours by material.

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/tests/OutilsComposants.h"
#include "model/tests/OutilsMateriaux.h"
#include "platform/Interface.h"

namespace {

class MateriauxComposants : public ComposantsTest {
protected:
    void SetUp() override {
        ComposantsTest::SetUp();
        FileReponsesTest::Vider();
        region_ = Ajouter(racine_, CComposant::Region, "R");
    }
    CComposant* Element(const std::vector<std::tuple<int32_t, int32_t, double>>& enfants,
                        const char* nom = "E") {
        CComposant* e = Ajouter(*region_, CComposant::Element, nom);
        for (const auto& [kind, materiau, densite] : enfants) {
            CComposant* c = Ajouter(*e, kind, "");
            c->materiau = materiau;
            c->densite = densite;
        }
        return e;
    }
    CComposant racine_{CComposant::Structure, 0, "S"};
    CComposant* region_ = nullptr;
};

TEST_F(MateriauxComposants, GroupsAnswerForTheirChildren) {
    CComposant* e = Element({{CComposant::Boite, 3, 2.7}, {CComposant::CylindreZ, 0, 0}});
    e->indexEnfantPrincipal = 0;
    EXPECT_EQ(e->GetMateriau(), 3);
    EXPECT_DOUBLE_EQ(e->GetDensite(), 2.7);
    CComposant* e2 = Element({{CComposant::Sphere, 4, 8.0}});
    EXPECT_EQ(region_->GetMateriau(), -2);
    EXPECT_DOUBLE_EQ(region_->GetDensite(), -2);
    e2->enfants[0]->materiau = 3;
    e2->enfants[0]->densite = 2.7;
    EXPECT_EQ(region_->GetMateriau(), 3);
    EXPECT_DOUBLE_EQ(region_->GetDensite(), 2.7);
    // An element of detectors only: no material, and its density is ignored.
    Element({{CComposant::Detecteur, -1, 0}});
    EXPECT_EQ(region_->GetMateriau(), -1);
    EXPECT_DOUBLE_EQ(region_->GetDensite(), 2.7);
    CComposant vide(CComposant::Region, 0, "V");
    EXPECT_EQ(vide.GetMateriau(), -1);
    EXPECT_EQ(vide.GetDensite(), -1);
    EXPECT_TRUE(racine_.ContientMateriau(3));
    EXPECT_TRUE(racine_.ContientMateriau(0));  // the void cylinder
    EXPECT_FALSE(racine_.ContientMateriau(4 + 100));
    EXPECT_FALSE(racine_.ContientMateriau(-1));  // the detector does not count
    int32_t couleur = 0;
    e->enfants[0]->SetCouleur(0x123456);
    EXPECT_TRUE(racine_.GetCouleurMateriau(3, couleur));
    EXPECT_EQ(couleur, 0x123456);
    EXPECT_FALSE(racine_.GetCouleurMateriau(9, couleur));
}

TEST_F(MateriauxComposants, SettersKeepTheElementsMainChild) {
    CComposant* e = Element({{CComposant::Boite, 3, 2.7}, {CComposant::CylindreZ, 0, 0}});
    e->indexEnfantPrincipal = 0;
    e->etatMaillage = CComposant::MaillageConstruit;
    // The void cylinder turns solid: it becomes the main child, the box a void with its density.
    e->enfants[1]->SetMateriau(5);
    EXPECT_EQ(e->indexEnfantPrincipal, 1);
    EXPECT_EQ(e->enfants[0]->materiau, 0);
    EXPECT_DOUBLE_EQ(e->enfants[0]->densite, 2.7);
    EXPECT_EQ(e->materiau, 5);
    EXPECT_EQ(e->etatMaillage, CComposant::MaillageARefaire);
    // The element's density goes to its main child, and back to the element.
    e->SetDensite(7.8);
    EXPECT_DOUBLE_EQ(e->enfants[1]->densite, 7.8);
    EXPECT_DOUBLE_EQ(e->densite, 7.8);
    EXPECT_DOUBLE_EQ(e->enfants[0]->densite, 2.7);
    // A region passes both to every child.
    region_->SetDensite(0);
    EXPECT_EQ(e->enfants[0]->densite, 0);
    EXPECT_EQ(e->enfants[1]->densite, 0);
    region_->SetMateriau(2);
    EXPECT_EQ(e->enfants[1]->materiau, 2);
}

TEST_F(MateriauxComposants, ColoursAndDisplayByMaterial) {
    CComposant* e = Element({{CComposant::Boite, 2, 2.7},
                             {CComposant::CylindreZ, 0, 0},
                             {CComposant::Sphere, 1, 1.0},
                             {CComposant::Sphere, -1, 1.0}});
    e->enfants[3]->SetCouleur(0x0000FF);
    const std::vector<int32_t> palette = {0x111111, 0x00FF00, 0xFF0000};
    racine_.AppliquerCouleursMateriaux(palette);
    EXPECT_EQ(e->enfants[0]->couleur, 0xFF0000);
    EXPECT_EQ(e->enfants[1]->couleur, 0xFFFFFF);  // a void
    EXPECT_EQ(e->enfants[2]->couleur, 0x00FF00);
    EXPECT_DOUBLE_EQ(e->enfants[2]->vert, 1.0);
    EXPECT_DOUBLE_EQ(e->enfants[2]->rougeClair, 0.5);
    EXPECT_EQ(e->enfants[3]->couleur, 0x0000FF);  // no material, no palette entry
    racine_.SetCouleurMateriau(1, 0x010203);
    EXPECT_EQ(e->enfants[2]->couleur, 0x010203);
    EXPECT_EQ(e->enfants[2]->couleurPrecedente, 0x00FF00);
    e->enfants[0]->SetModeAffichage(CComposant::AffichageContours);
    e->ActualiserModeAffichage();
    EXPECT_EQ(e->modeAffichage, CComposant::AffichageMixte);
    racine_.SetTransparent(false);
    EXPECT_DOUBLE_EQ(e->enfants[1]->opacite, 0.35);
    racine_.SetTransparent(true);
    EXPECT_DOUBLE_EQ(racine_.opacite, 1.0);
}

// After a load every leaf's number and density are matched with the list, without ever
// switching a component to another composition or inventing one.
TEST_F(MateriauxComposants, LoadedComponentsAreReconciledWithTheList) {
    CListeMateriaux liste;
    liste.tableElements = &TableRemplie();
    CMateriau fer = Materiau("Iron", 7.87, {{26, 1.0}});
    fer.numero = 7;
    ASSERT_TRUE(liste.Ajouter(fer));
    CMateriau eau =
        Materiau("Water", 8.0, {{1, 0.111894}, {8, 0.888106}});  // an unrelated material at 8.0
    eau.numero = 2;
    ASSERT_TRUE(liste.Ajouter(eau));

    CComposant* a = Element({{CComposant::Boite, 7, 7.87}})->enfants[0].get();
    CComposant* b = Element({{CComposant::Boite, 7, 8.0}})->enfants[0].get();
    CComposant* c = Element({{CComposant::Boite, 7, 8.004}})->enfants[0].get();
    CComposant* d = Element({{CComposant::Boite, 11, 8.0}})->enfants[0].get();
    CComposant* f = Element({{CComposant::Boite, 12, 4.5}})->enfants[0].get();
    CComposant* vide = Element({{CComposant::Boite, 0, 0}})->enfants[0].get();

    int compteur = 1;
    EXPECT_FALSE(racine_.ReconcilierMateriaux(liste, compteur));
    EXPECT_EQ(a->materiau, 7);
    // Iron at 8.0: a variant of iron, not the water that has that density.
    ASSERT_EQ(liste.GetTaille(), 3);
    const CMateriau& variante = liste.materiaux[2];
    EXPECT_EQ(variante.nom, "Iron_1");
    EXPECT_EQ(variante.listeZ, std::vector<int>{26});
    EXPECT_DOUBLE_EQ(variante.densite, 8.0);
    EXPECT_EQ(variante.numero, 8);
    EXPECT_TRUE(variante.grandeursCalculees);
    EXPECT_EQ(b->materiau, 8);
    EXPECT_EQ(c->materiau, 8);  // the same variant, not a second one
    EXPECT_EQ(compteur, 2);
    // A number the list lacks: the material of its density, else the number is kept; no
    // aluminium is made up.
    EXPECT_EQ(d->materiau, 2);
    EXPECT_EQ(f->materiau, 12);
    EXPECT_EQ(vide->materiau, 0);
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    const std::string message = FileReponsesTest::TextesMontres()[0];
    EXPECT_NE(message.find("Iron_1"), std::string::npos);
    EXPECT_NE(message.find("was kept"), std::string::npos);

    // A second pass has nothing left to change but the number still missing.
    FileReponsesTest::Vider();
    f->materiau = 8;
    f->densite = 8.0;
    EXPECT_TRUE(racine_.ReconcilierMateriaux(liste, compteur));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(liste.GetTaille(), 3);
}

TEST_F(MateriauxComposants, GroupsTakeTheirChildrensMaterials) {
    CComposant* e = Element({{CComposant::Boite, 3, 2.7}, {CComposant::CylindreZ, 0, 0}});
    EXPECT_EQ(racine_.PropagerMateriaux(), e->enfants[0].get());
    EXPECT_EQ(e->materiau, 3);
    EXPECT_DOUBLE_EQ(e->densite, 2.7);
    EXPECT_EQ(region_->materiau, 3);
    Element({{CComposant::Sphere, 4, 1.0}});
    Element({{CComposant::Sphere, 5, 1.0}});
    racine_.PropagerMateriaux();
    EXPECT_EQ(region_->materiau, -1);
    EXPECT_EQ(region_->densite, -1);
}

TEST_F(MateriauxComposants, ElementsMustHoldOneSolid) {
    Element({{CComposant::Boite, 3, 2.7}, {CComposant::CylindreZ, 0, 0}});
    CComposant* seul =
        Element({{CComposant::CylindreZ, 0, 0}, {CComposant::Boite, 3, 2.7}}, "Alone");
    EXPECT_TRUE(racine_.VerifierElements());
    EXPECT_EQ(seul->indexEnfantPrincipal, 1);
    Element({{CComposant::Boite, 3, 2.7}, {CComposant::CylindreZ, 3, 2.7}}, "Twice");
    EXPECT_FALSE(racine_.VerifierElements());
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    const std::string texte = FileReponsesTest::TextesMontres()[0];
    EXPECT_NE(texte.find("    Twice\n    R\n    S\n"), std::string::npos);
}

TEST_F(MateriauxComposants, NumbersAreRenumberedAndReplaced) {
    CComposant* e = Element({{CComposant::Boite, 2, 2.7},
                             {CComposant::CylindreZ, 0, 0},
                             {CComposant::Detecteur, -1, 0}});
    CComposant* e2 = Element({{CComposant::Sphere, 1, 1.0}});
    racine_.RenumeroterMateriaux({5, 6});  // 2 is not covered: kept
    EXPECT_EQ(e->enfants[0]->materiau, 2);
    EXPECT_EQ(e->enfants[1]->materiau, 5);
    EXPECT_EQ(e->enfants[2]->materiau, -1);
    EXPECT_EQ(e2->enfants[0]->materiau, 6);
    region_->etatMaillage = CComposant::MaillageConstruit;
    racine_.RemplacerMateriau(6, 9);
    EXPECT_EQ(e2->enfants[0]->materiau, 9);
    EXPECT_EQ(e2->materiau, 9);
    EXPECT_EQ(region_->etatMaillage,
              CComposant::MaillageARefaire);  // the parent of the group that answered
    racine_.RemplacerMateriau(2, 4);
    EXPECT_EQ(e->enfants[0]->materiau, 4);
}

// The group answers as defined child by child (each group asks GetMateriau of itself and of
// every child's answer): the propagation and the replacement must give the same materials,
// densities, main children and mesh states on every tree, in a single pass.
CComposant* PropagationDefinie(CComposant& c) {
    if (c.EstFeuille()) return &c;
    if (c.type == CComposant::Element && c.enfants.size() >= 2) {
        int caoOuDetecteurs = 0;
        CComposant* candidat = nullptr;
        for (auto& e : c.enfants) {
            if (e->EstSolideCAO() || e->EstDetecteur()) ++caoOuDetecteurs;
            else if (e->densite > 0) candidat = e.get();
        }
        if (candidat && caoOuDetecteurs < c.NbEnfants() - 1) {
            c.materiau = candidat->materiau;
            c.densite = candidat->densite;
            return candidat;
        }
    }
    CComposant* r = nullptr;
    for (int i = 0; i < c.NbEnfants(); ++i) {
        r = PropagationDefinie(*c.enfants[static_cast<size_t>(i)]);
        if (r->GetMateriau() == c.GetMateriau() || c.NbEnfants() == 1 || i <= 1) {
            c.materiau = r->GetMateriau();
            c.densite = r->GetDensite();
        } else {
            c.materiau = -1;
            c.densite = -1.0;
        }
    }
    return r ? r : &c;
}

void RemplacementDefini(CComposant& c, int32_t ancien, int32_t nouveau) {
    if (c.GetMateriau() == ancien) {
        c.SetMateriau(nouveau);
        if (c.parent) c.parent->etatMaillage = CComposant::MaillageARefaire;
    }
    if (c.EstFeuille()) return;
    if (c.type == CComposant::Element && c.enfants.size() >= 2) {
        for (auto it = c.enfants.rbegin(); it != c.enfants.rend(); ++it)
            if (!(*it)->EstDetecteur() && (*it)->densite > 0) {
                RemplacementDefini(**it, ancien, nouveau);
                return;
            }
    }
    for (auto& e : c.enfants) RemplacementDefini(*e, ancien, nouveau);
}

// A random tree of regions, structures and elements over boxes, spheres, CAD solids and
// detectors, with few material numbers and densities so that groups agree and disagree.
void Pousser(CComposant& groupe, std::mt19937& g, int profondeur, int& reste) {
    const int n = static_cast<int>(g() % 4);
    for (int i = 0; i < n && reste > 0; ++i, --reste) {
        const int32_t groupes[] = {CComposant::Region, CComposant::Structure, CComposant::Element};
        const int32_t feuilles[] = {CComposant::Boite, CComposant::Sphere, CComposant::Boite,
                                    CComposant::SolideCAO, CComposant::Detecteur};
        const bool estGroupe = profondeur < 4 && g() % 3 != 0;
        CComposant* c = Ajouter(groupe, estGroupe ? groupes[g() % 3] : feuilles[g() % 5], "");
        const int32_t materiaux[] = {-1, 0, 2, 2, 2, 3};
        const double densites[] = {0.0, 1.5, 2.7, 2.7};
        c->materiau = materiaux[g() % 6];
        c->densite = densites[g() % 4];
        if (estGroupe) {
            Pousser(*c, g, profondeur + 1, reste);
            c->indexEnfantPrincipal = static_cast<int32_t>(g() % (c->enfants.size() + 2)) - 1;
        }
        c->etatMaillage = g() % 2 ? CComposant::MaillageARefaire : CComposant::MaillageConstruit;
    }
}

using Etat = std::vector<std::tuple<int32_t, double, int32_t, int32_t, int32_t>>;
void Relever(const CComposant& c, Etat& etat) {
    etat.emplace_back(c.materiau, c.densite, c.indexEnfantPrincipal, c.etatMaillage,
                      c.GetMateriau());
    for (const auto& e : c.enfants) Relever(*e, etat);
}
Etat Releve(const CComposant& c) {
    Etat etat;
    Relever(c, etat);
    return etat;
}
int Position(const CComposant& racine, const CComposant* cible) {
    int i = 0, trouve = -1;
    std::vector<const CComposant*> pile{&racine};
    while (!pile.empty()) {
        const CComposant* c = pile.back();
        pile.pop_back();
        if (c == cible) trouve = i;
        ++i;
        for (auto it = c->enfants.rbegin(); it != c->enfants.rend(); ++it)
            pile.push_back(it->get());
    }
    return trouve;
}

TEST(MateriauxArbres, OnePassGivesTheMaterialsOfTheChildByChildDefinition) {
    for (unsigned graine = 1; graine <= 400; ++graine) {
        CComposant a(CComposant::Structure, 0, "S"), b(CComposant::Structure, 0, "S");
        std::mt19937 ga(graine), gb(graine);
        int ra = 60, rb = 60;
        Pousser(a, ga, 0, ra);
        Pousser(b, gb, 0, rb);
        ASSERT_EQ(Releve(a), Releve(b));
        EXPECT_EQ(Position(a, a.PropagerMateriaux()), Position(b, PropagationDefinie(b))) << graine;
        ASSERT_EQ(Releve(a), Releve(b)) << "propagation, tree " << graine;
        for (const auto& [ancien, nouveau] : {std::pair{2, 4}, {0, 3}, {-1, 1}, {3, 3}}) {
            a.RemplacerMateriau(ancien, nouveau);
            RemplacementDefini(b, ancien, nouveau);
            ASSERT_EQ(Releve(a), Releve(b))
                << "replacement " << ancien << " by " << nouveau << ", tree " << graine;
        }
    }
}

}  // namespace
