// A frame on a small model for the editing tests: structure > region "R" > element "E1" (box
// "Caisson", aluminium, with a void sphere "Creux") and element "E2" (cylinder "Tube", silicon),
// with the three default materials (void 0, aluminium 1, silicon 2).
#pragma once

#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"

#include <string>
#include <vector>

#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "app/ui/DialoguesComposant.h"
#include "controls/ui/CMyBar.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Archive.h"

// Gives each test a new document with its own undo store and, on request, a small model and a live
// frame over it. A test normally calls ConstruireModele, then Ouvrir, and only then the helpers
// that go through the tree or the frame's fields, since these dereference `frame`. Selections are
// made in the tree control, so they take the same path to the document as a user's click. TearDown
// unwinds in reverse order, the frame before the document it points to.
class EditionTest : public EnvironnementShell {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(DemarrerWxPourTests()); }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // This object outlives a test, so it is put back to its default value here and again in
        // TearDown: what one test sets never reaches the next.
        DialoguesDuComposant() = DialoguesComposant();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }

    void TearDown() override {
        // Destroying a top-level window is deferred by wxWidgets, so the event loop has to run
        // until the weak reference turns null. The document is released only afterwards, because
        // the frame was built on a raw pointer to it.
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10.0);
        document.reset();
        DialoguesDuComposant() = DialoguesComposant();
        EnvironnementShell::TearDown();
    }

    void ConstruireModele() {
        CComposant* racine = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        auto e1 = std::make_unique<CComposant>(CComposant::Element, 0, "E1");
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "Caisson");
        boite->dim1 = 10;
        boite->dim2 = 20;
        boite->dim3 = 30;
        boite->materiau = 1;
        boite->densite = 2.7;
        auto creux = std::make_unique<CComposant>(CComposant::Sphere, 0, "Creux");
        creux->dim1 = 2;
        creux->materiau = 0;
        creux->densite = 0;
        auto e2 = std::make_unique<CComposant>(CComposant::Element, 0, "E2");
        auto tube = std::make_unique<CComposant>(CComposant::CylindreZ, 0, "Tube");
        tube->dim1 = 3;
        tube->dim2 = 40;
        tube->materiau = 2;
        tube->densite = 2.33;
        // Taken before `e1` is handed to the region, since AnalyserElement is called once the
        // whole branch is in place.
        CComposant* element1 = e1.get();
        e1->InsererEnfant(0, boite);
        e1->InsererEnfant(1, creux);
        e2->InsererEnfant(0, tube);
        region->InsererEnfant(0, e1);
        region->InsererEnfant(1, e2);
        racine->InsererEnfant(racine->NbEnfants(), region);
        element1->AnalyserElement();
        document->m_bModelePret = 1;
    }

    // A frame shown as the program shows it, its tree built and fully expanded.
    CMainFrame* Ouvrir() {
        // No owner is kept here: wxWidgets deletes the window after Destroy, which TearDown calls.
        frame = new CMainFrame(document.get());
        EXPECT_TRUE(frame->EstCree());
        frame->SetQuatreVolets(false);
        frame->Show(true);
        frame->OnRafraichirArbre();
        Arbre().ExpandAll();
        Patienter();
        return frame;
    }

    // The condition is never true, so the loop handles events for the whole duration.
    static void Patienter(double secondes = 0.2) {
        AttendreEvenements([] { return false; }, secondes);
    }

    wxTreeCtrl& Arbre() { return frame->BarreArbre()->Arbre(); }

    // With duplicate names the first match wins; null when there is none.
    CComposant* Trouver(const std::string& nom) {
        const auto l = document->m_pRacine->RechercherParNom(nom);
        return l.empty() ? nullptr : l[0];
    }

    // A failed assertion leaves only this helper, and the calling test goes on. A null `itemArbre`
    // means the component has no tree item yet, as before Ouvrir.
    void Selectionner(CComposant* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->itemArbre, nullptr);
        Arbre().SelectItem(CArbreModeleWx::Item(c->itemArbre));
        ASSERT_EQ(document->m_pComposantSelectionne, c);
    }
    void Selectionner(const std::string& nom) { Selectionner(Trouver(nom)); }

    wxTextCtrl* Champ(int id) { return wxDynamicCast(frame->FindWindow(id), wxTextCtrl); }
    // "?" tells a missing field, or one that is not a text control, from an empty one.
    std::string TexteChamp(int id) { return Champ(id) ? Champ(id)->GetValue().utf8_string() : "?"; }

    // Journal entries after the start marker and the date.
    std::vector<std::string> Journal() {
        // An entry is stored when its CR is met, so "a\r\nb" yields only "a".
        std::vector<std::string> codes;
        std::string courant;
        for (char c : Contenu("log.txt"))
            if (c == '\r') {
                codes.push_back(courant);
                courant.clear();
            } else if (c != '\n')  // entries end with CR-LF
                courant += c;
        if (codes.size() >= 2) codes.erase(codes.begin(), codes.begin() + 2);
        return codes;
    }

    // The record of a component as the model file holds it.
    static std::vector<uint8_t> Enregistrement(CComposant& c) {
        CArchive ar;
        c.Serialize(ar, CComposant::VersionArchive);
        return ar.Octets();
    }

    int Entrees() const { return document->m_pAction->NombreEntrees(); }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
};
