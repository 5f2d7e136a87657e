// The mesh-fineness dialog through the frame's hook, and the re-meshing that keeps the old mesh
// when a new one cannot be built.
#include <cmath>

#include <BRepPrimAPI_MakeSphere.hxx>
#include <Message_ProgressIndicator.hxx>
#include <gtest/gtest.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "app/ui/DialoguesComposant.h"
#include "construction/Tesselation.h"
#include "construction/tests/OutilsDialogues.h"
#include "construction/ui/CDimTesselateDlg.h"
#include "construction/ui/CommandesConstruction.h"
#include "foundation/CFormeCAO.h"

namespace {

// A CAD solid holding a valid sphere shape, meshed with the stored deflection.
std::unique_ptr<CComposant> SolideSphere(double rayon, double deflexion) {
    // The shape is meshed here directly, without going through Remailler, so the fields that go
    // with a mesh are set by hand: the validity of the shape, the deflection and the mesh state.
    auto c = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "S");
    c->forme = BRepPrimAPI_MakeSphere(rayon).Shape();
    c->formeValide = true;
    c->deflexion = deflexion;
    c->formeCAO = std::make_unique<CFormeCAO>();
    // Mailler works on a local copy, so the component keeps the deflection it was given, including
    // -1 for an automatic one.
    double d = deflexion;
    EXPECT_TRUE(c->formeCAO->Mailler(c->forme, d));
    c->etatMaillage = CComposant::MaillageConstruit;
    return c;
}

// Opens the dialog on a component of the test document and drives it from a function, without a
// user.
class Tesselation : public EnvironnementDialogues {
protected:
    void SetUp() override {
        EnvironnementDialogues::SetUp();
        EnregistrerCommandesConstruction();
    }
    bool Ouvrir(CComposant& c, const std::array<double, 3>& tailles,
                const std::function<void(CDimTesselateDlg&)>& p) {
        // The sizes are passed in rather than measured on the sphere, which lets a test choose the
        // slider's base step. The function p works on the open dialog and ends with OnOK or
        // OnCancel.
        return Piloter<CDimTesselateDlg>(
            DialogueTesselationOuvert,
            [&] { return DialoguesDuComposant().tesselation(*fenetre, *document, c, tailles); }, p);
    }
    static void Glisser(CDimTesselateDlg& d, int position) {
        // SetValue moves the slider without sending an event, so the event a user's drag would
        // cause is built and sent by hand.
        d.Curseur()->SetValue(position);
        wxCommandEvent e(wxEVT_SLIDER, d.Curseur()->GetId());
        e.SetInt(position);
        e.SetEventObject(d.Curseur());
        d.Curseur()->ProcessWindowEvent(e);
    }
};

// The deflection at a position is step / (101 - position)^2. With a step of 25, position 51 gives
// 25 / 50^2 = 0.01, 52 gives 25 / 49^2 = 0.0104 and 56 gives 25 / 45^2 = 0.0123.
TEST(CurseurMaillage, SliderArithmetic) {
    const double pas = CalculerPasMaillage(100, 50, 0);
    EXPECT_DOUBLE_EQ(pas, 25);
    EXPECT_EQ(PositionDuCurseur(pas, 0.01, {100, 50, 0}), 51);
    EXPECT_NEAR(DeflexionDuCurseur(pas, 52), 0.0104123, 1e-7);
    EXPECT_NEAR(DeflexionDuCurseur(pas, 56), 0.0123457, 1e-7);
    // Moving from 0.01 to 0.0104 is a change of 4 percent and keeps the mesh; 0.0123 is 23 percent
    // away and calls for a new one.
    EXPECT_FALSE(FautRemailler(DeflexionDuCurseur(pas, 52), 0.01));
    EXPECT_TRUE(FautRemailler(DeflexionDuCurseur(pas, 56), 0.01));
    // An automatic deflection sits where the automatic mesh lies: 101 - sqrt(25 / 0.1118...).
    EXPECT_EQ(PositionDuCurseur(pas, -1, {100, 50, 0}), 86);
    // Zero is treated like -1: neither is a usable deflection, so both lead to the automatic
    // position.
    EXPECT_EQ(PositionDuCurseur(pas, 0, {100, 50, 0}), 86);
    // One half rounds down; the ends are kept.
    EXPECT_EQ(PositionDuCurseur(100, 100.0 / (50.5 * 50.5), {1, 1, 1}), 50);
    // The raw position here is about 100.9998, which would round to 101, where the deflection
    // formula divides by zero; it is held at 100. The next one is around minus five million and is
    // held at 0.
    EXPECT_EQ(PositionDuCurseur(25, 1e9, {1, 1, 1}), 100);
    EXPECT_EQ(PositionDuCurseur(25, 1e-12, {1, 1, 1}), 0);
}

// Asks for a stop at the first poll.
class ArretImmediat : public Message_ProgressIndicator {
public:
    Standard_Boolean UserBreak() override { return Standard_True; }
    // Show is pure virtual in the base class, so this empty body is needed before the indicator
    // can be created.
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
};

// Remailler returns the old mesh record on success and null on failure, with the reason in erreur.
// On failure the component must keep the same record object, not an equal one.
TEST(Remaillage, AFailedMeshKeepsTheOldOne) {
    auto c = SolideSphere(10, 0.5);
    CFormeCAO* avant = c->formeCAO.get();
    const int triangles = avant->nbTriangles;
    ASSERT_GT(triangles, 0);
    std::string erreur;
    // Stopped by the user.
    EXPECT_EQ(Remailler(*c, 0.05, erreur, new ArretImmediat()), nullptr);
    EXPECT_NE(erreur.find("stopped"), std::string::npos) << erreur;
    EXPECT_EQ(c->formeCAO.get(), avant);
    EXPECT_EQ(c->formeCAO->nbTriangles, triangles);
    EXPECT_EQ(c->etatMaillage, CComposant::MaillageConstruit);
    // No shape to mesh.
    c->formeValide = false;
    // The flag alone decides: the shape is still there, but it is marked invalid, so no meshing is
    // done.
    EXPECT_EQ(Remailler(*c, 0.05, erreur), nullptr);
    EXPECT_EQ(c->formeCAO.get(), avant);
    c->formeValide = true;
    // A good one replaces it and hands the old record back.
    std::unique_ptr<CFormeCAO> ancien = Remailler(*c, 0.05, erreur);
    // The old mesh survives in the caller's hands, which is what makes a later cancel possible.
    // Going from 0.5 to 0.05 must give more triangles.
    ASSERT_NE(ancien, nullptr);
    EXPECT_EQ(ancien.get(), avant);
    EXPECT_GT(c->formeCAO->nbTriangles, triangles);
}

TEST_F(Tesselation, SliderRemeshesOnlyBeyondTenPercentAndCancelGivesTheMeshBack) {
    auto s = SolideSphere(10, 0.01);
    CComposant* c = groupe->InsererEnfant(0, s);
    const int premier = NombreTriangles(*c);
    // A deflection of 0.01 with a step of 25 starts the slider at 51. The moves to 52, 56 and 40
    // then give 0.0104, 0.0123 and 0.0067: no re-meshing, a coarser mesh, and one finer than the
    // first.
    Ouvrir(*c, {100, 50, 0}, [&](CDimTesselateDlg& d) {
        EXPECT_DOUBLE_EQ(d.pasBase, 25);
        EXPECT_EQ(d.Curseur()->GetValue(), 51);
        EXPECT_TRUE(d.Curseur()->IsEnabled());
        Glisser(d, 52);
        EXPECT_EQ(d.NombreRemaillages(), 0);
        Glisser(d, 56);
        EXPECT_EQ(d.NombreRemaillages(), 1);
        const int grossier = NombreTriangles(*c);
        EXPECT_LT(grossier, premier);
        Glisser(d, 40);
        EXPECT_EQ(d.NombreRemaillages(), 2);
        EXPECT_GT(NombreTriangles(*c), premier);
        EXPECT_NE(d.TexteTriangles()->GetLabel().Find(wxString::Format("%d", NombreTriangles(*c))),
                  wxNOT_FOUND);
        // Two re-meshings have happened by now, so cancelling has to bring back the first mesh and
        // not the one just before the last.
        d.OnCancel();
    });
    EXPECT_EQ(NombreTriangles(*c), premier);
    EXPECT_DOUBLE_EQ(c->deflexion, 0.01);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(Tesselation, OkKeepsTheDeflectionAndMarksTheModelModified) {
    auto s = SolideSphere(10, 0.4);
    CComposant* c = groupe->InsererEnfant(0, s);
    // The flag is cleared after the solid is inserted, so what is read at the end can come from
    // the dialog alone.
    document->SetModifiedFlag(false);
    Ouvrir(*c, {4000, 2000, 0}, [&](CDimTesselateDlg& d) {
        // These sizes give a step of 1000, so 0.4 lies at position 51. Position 60 means 1000 /
        // 41^2 = 0.595, far enough from 0.4 to re-mesh.
        Glisser(d, 60);
        ASSERT_EQ(d.NombreRemaillages(), 1);
        d.OnOK();
    });
    EXPECT_DOUBLE_EQ(c->deflexion, 1000.0 / (41.0 * 41.0));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(Tesselation, AutomaticDeflectionPlacesTheSliderAtItsMesh) {
    auto s = SolideSphere(10, -1);
    CComposant* c = groupe->InsererEnfant(0, s);
    const int premier = NombreTriangles(*c);
    Ouvrir(*c, {20, 20, 20}, [&](CDimTesselateDlg& d) {
        EXPECT_EQ(d.Curseur()->GetValue(), PositionDuCurseur(d.pasBase, -1, {20, 20, 20}));
        // The slider was not moved, so OK must leave -1 in place. Writing the deflection of the
        // slider's position would turn an automatic setting into a fixed one.
        d.OnOK();
    });
    EXPECT_EQ(c->deflexion, -1);
    EXPECT_EQ(NombreTriangles(*c), premier);
}

TEST_F(Tesselation, WithoutAValidShapeNothingChanges) {
    auto s = SolideSphere(10, 0.4);
    // The shape is marked invalid after it was meshed, so there are triangles that the dialog
    // could lose.
    s->formeValide = false;
    CComposant* c = groupe->InsererEnfant(0, s);
    const int premier = NombreTriangles(*c);
    document->SetModifiedFlag(false);
    Ouvrir(*c, {20, 20, 20}, [&](CDimTesselateDlg& d) {
        EXPECT_FALSE(d.Curseur()->IsEnabled());
        EXPECT_FALSE(d.FindWindow(7021)->IsEnabled());
        EXPECT_FALSE(d.FindWindow(7022)->IsEnabled());
        // Disabling a control does not stop an event sent to it by hand, so the handler has to
        // ignore the move as well.
        Glisser(d, 5);
        EXPECT_EQ(d.NombreRemaillages(), 0);
        d.OnOK();
    });
    EXPECT_EQ(NombreTriangles(*c), premier);
    EXPECT_DOUBLE_EQ(c->deflexion, 0.4);
    EXPECT_FALSE(document->IsModified());
}

}  // namespace
