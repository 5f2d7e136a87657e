// Overlap detection between element solids, checked against analytic volumes.
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>

#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model_tools/CDetectionChevauchement.h"
#include "model_tools/tests/CoqueOuverte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

class Chevauchement : public ::testing::Test {
protected:
    void SetUp() override {
        racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Model");
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
    }
    CComposant* Element(const char* nom, int32_t kind, double a, double b, double c, double tx,
                        double ty, double tz) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        auto p = std::make_unique<CComposant>(kind, 0, "");
        CComposant* s = el->InsererEnfant(0, p);
        if (kind == CComposant::Sphere) s->DefinirSphere(a, 0, 1);
        else s->DefinirBoite(a, b, c, 0, 1);
        s->materiau = 1;
        s->densite = 2.7;
        el->InsererTransformation(
            0, CTransformation(CTransformation::Translation, tx, ty, tz, 0, 0, 0, 0));
        return el;
    }
    CComposant* Cube(const char* nom, double cote, double tx, double ty = 0, double tz = 0) {
        return Element(nom, CComposant::Boite, cote, cote, cote, tx, ty, tz);
    }
    // Prepares and runs a detection as the dialog does, collecting the messages.
    void Lancer() {
        racine->MettreAJourMatrices();
        CBoitesEnglobantes boites;
        boites.Reinitialiser(racine.get(), true);
        boites.CalculerBoite(CMatrice(), racine.get());
        moteur.Definir(racine.get(), [this](const MessageDetection& m) {
            std::lock_guard<std::mutex> v(verrou);
            messages.push_back(m);
        });
        moteur.Executer();
    }
    int Fin() const { return messages.empty() ? 0 : messages.back().code; }

    std::unique_ptr<CComposant> racine;
    CComposant* region = nullptr;
    CDetectionChevauchement moteur;
    std::mutex verrou;
    std::vector<MessageDetection> messages;
};

TEST_F(Chevauchement, CubeOverlapIsKeptFromOnePercentOfTheSmallerSolid) {
    struct Cas {
        double recouvrement;  // mm of a 10 mm cube's side
        bool retenu;
    };
    // 0 shares a face exactly; 0.05 mm is 0.5 % of the volume, 0.2 mm is 2 %.
    for (const Cas& c : {Cas{0.0, false}, Cas{0.05, false}, Cas{0.2, true}, Cas{5.0, true}}) {
        SetUp();
        messages.clear();
        Cube("A", 10, 0);
        Cube("B", 10, 10 - c.recouvrement);
        Lancer();
        EXPECT_EQ(Fin(), CDetectionChevauchement::MessageTerminee);
        EXPECT_EQ(moteur.GetNbFormes(), 2);
        ASSERT_EQ(moteur.GetNbChevauchements(), c.retenu ? 1 : 0) << c.recouvrement;
        if (c.retenu) {
            CPaireChevauchement* p = moteur.GetPaire(0);
            EXPECT_NEAR(p->volumeCommun, 100 * c.recouvrement, 1e-6);
            EXPECT_FALSE(p->erreur);
        }
    }
}

TEST_F(Chevauchement, SolidInsideAnotherIsReportedEitherWayRound) {
    Cube("Large", 100, 0);
    Cube("Small", 5, 10);  // wholly inside, boundaries far apart
    Cube("Far", 5, 500);
    Lancer();
    ASSERT_EQ(moteur.GetNbChevauchements(), 1);
    const CPaireChevauchement* p = moteur.GetPaire(0);
    EXPECT_EQ(p->composantA->nom, "Large");
    EXPECT_EQ(p->composantB->nom, "Small");
    EXPECT_NEAR(p->volumeCommun, 125.0, 1e-6);
}

TEST_F(Chevauchement, CommonSolidOfTwoSpheresHasTheLensVolume) {
    const double r = 10, d = 7;
    Element("S1", CComposant::Sphere, r, 0, 0, 0, 0, 0);
    Element("S2", CComposant::Sphere, r, 0, 0, d, 0, 0);
    Lancer();
    ASSERT_EQ(moteur.GetNbChevauchements(), 1);
    CPaireChevauchement* p = moteur.GetPaire(0);
    p->CalculerIntersection();
    ASSERT_FALSE(p->erreur);
    ASSERT_FALSE(p->intersection.IsNull());
    const double lentille = M_PI * (4 * r + d) * (2 * r - d) * (2 * r - d) / 12.0;
    EXPECT_NEAR(CalculerVolume(p->intersection) / lentille, 1.0, 1e-6);
    // Computed once: a second call keeps the same solid.
    const TopoDS_Shape avant = p->intersection;
    p->CalculerIntersection();
    EXPECT_TRUE(p->intersection.IsSame(avant));
}

TEST_F(Chevauchement, CommonSolidBelowTheToleranceIsNoIntersection) {
    Cube("A", 10, 0);
    Cube("B", 10, 9.0);
    Lancer();
    ASSERT_EQ(moteur.GetNbChevauchements(), 1);
    CPaireChevauchement* p = moteur.GetPaire(0);
    p->tolerance = 1e3;  // the 100 mm3 common solid counts as nothing
    p->CalculerIntersection();
    EXPECT_TRUE(p->erreur);
    EXPECT_TRUE(p->intersection.IsNull());
}

TEST_F(Chevauchement, ThreeElementsGivePairsInListOrder) {
    Cube("A", 10, 0);
    Cube("B", 10, 5);
    Cube("C", 10, -6);
    Cube("D", 10, 0, 100);
    Lancer();
    ASSERT_EQ(moteur.GetNbChevauchements(), 2);
    EXPECT_EQ(moteur.GetPaire(0)->composantA->nom, "A");
    EXPECT_EQ(moteur.GetPaire(0)->composantB->nom, "B");
    EXPECT_EQ(moteur.GetPaire(1)->composantA->nom, "A");
    EXPECT_EQ(moteur.GetPaire(1)->composantB->nom, "C");
    // Progress: the check phase (4 solids), then the pair phase over the pairs left by the box
    // filter (A-B, A-C), each starting at step 1.
    std::vector<std::pair<int, int>> progression;
    for (const auto& m : messages)
        if (m.code == CDetectionChevauchement::MessageProgression)
            progression.emplace_back(m.wParam, m.lParam);
    const std::vector<std::pair<int, int>> attendu{{1, 4}, {1, 4}, {2, 4}, {3, 4},
                                                   {4, 4}, {1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(progression, attendu);
}

TEST_F(Chevauchement, InvalidSolidIsCountedAndNeverPaired) {
    // An open shell made a solid: five faces of a cube.
    BRep_Builder b;
    TopoDS_Solid ouvert;
    b.MakeSolid(ouvert);
    b.Add(ouvert, CoqueOuverte(BRepPrimAPI_MakeBox(10, 10, 10).Shape(), 5));
    CComposant* a = Cube("A", 10, 5);
    CComposant* c = Cube("C", 10, 6);
    racine->MettreAJourMatrices();
    CBoitesEnglobantes boites;
    boites.CalculerBoite(CMatrice(), racine.get());
    std::vector<FormeElement> formes{{a, a->ConstruireFormePlacee(), a->boiteMin, a->boiteMax},
                                     {c, ouvert, a->boiteMin, a->boiteMax}};
    moteur.DefinirFormes(formes, [this](const MessageDetection& m) { messages.push_back(m); });
    moteur.Executer();
    EXPECT_EQ(moteur.GetNbFormes(), 2);
    EXPECT_EQ(moteur.GetNbFormesInvalides(), 1);
    EXPECT_EQ(moteur.GetNbChevauchements(), 0);
}

TEST_F(Chevauchement, CancelKeepsThePairsAlreadyFound) {
    Cube("A", 10, 0);
    Cube("B", 10, 5);
    Cube("C", 10, 0, 5);
    moteur.crochetApresVerification = nullptr;
    racine->MettreAJourMatrices();
    CBoitesEnglobantes boites;
    boites.CalculerBoite(CMatrice(), racine.get());
    // The cancel arrives once the first pair test is reported.
    moteur.Definir(racine.get(), [this](const MessageDetection& m) {
        messages.push_back(m);
        if (m.code == CDetectionChevauchement::MessageProgression && m.lParam == 4 && m.wParam == 2)
            moteur.Annuler();
    });
    moteur.Executer();
    EXPECT_EQ(Fin(), CDetectionChevauchement::MessageAnnulee);
    ASSERT_EQ(moteur.GetNbChevauchements(), 1);
    EXPECT_EQ(moteur.GetPaire(0)->composantB->nom, "B");
}

TEST_F(Chevauchement, FailureOnTheWorkerEndsWithItsReason) {
    Cube("A", 10, 0);
    Cube("B", 10, 5);
    Lancer();
    ASSERT_EQ(moteur.GetNbChevauchements(), 1);
    messages.clear();
    racine->MettreAJourMatrices();
    moteur.Definir(racine.get(), [this](const MessageDetection& m) { messages.push_back(m); });
    moteur.crochetApresVerification = [] { throw std::runtime_error("test failure"); };
    moteur.Executer();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().code, CDetectionChevauchement::MessageEchec);
    EXPECT_EQ(messages.back().raison, "test failure");
    EXPECT_EQ(moteur.GetNbChevauchements(), 0);
}

TEST_F(Chevauchement, FewerThanTwoSolidsGiveNoPair) {
    Cube("A", 10, 0);
    Lancer();
    EXPECT_EQ(Fin(), CDetectionChevauchement::MessageTerminee);
    EXPECT_EQ(moteur.GetNbFormes(), 1);
    EXPECT_EQ(moteur.GetNbChevauchements(), 0);
}

}  // namespace
