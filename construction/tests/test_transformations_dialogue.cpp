// The transformation-list dialog opened from the real frame (command 1120): lines selected,
// values typed, records added through the add dialog and removed, the global frame, OK and
// Cancel, compared with the component's records and the undo store.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/CAction.h"
#include "app/ui/CommandesCadre.h"
#include "construction/ui/CAjouterTransfoDlg.h"
#include "construction/ui/CTransformationsDlg.h"
#include "construction/tests/CadreConstruction.h"
#include "platform/Interface.h"
#include "platform/Registre.h"

namespace {

using T = CTransformation;

std::vector<CTransformation> Enregistrements(const CComposant& c) {
    std::vector<CTransformation> v;
    for (const auto& t : c.transformations) v.push_back(*t);
    return v;
}

class DialogueTransformations : public CadreConstruction {
protected:
    void SetUp() override {
        CadreConstruction::SetUp();
        document->SetComposantSelectionne(boite);
    }
    void Dialogue(const std::function<void(CTransformationsDlg&)>& pilote) {
        AvecDialogueModalEssai<CTransformationsDlg>(*frame, Commande::Transformations, pilote);
    }
    static void Taper(wxTextCtrl* t, const std::string& s) { t->SetValue(wxString::FromUTF8(s)); }
    static void Selectionner(CTransformationsDlg& d, int ligne) {
        d.liste->SetSelection(ligne);
        d.OnSelChangeListe();
    }
    // Adds through the add dialog with the kind radio (0 to 3) and the insertion radio.
    static void Ajouter(CTransformationsDlg& d, int type, int insertion) {
        bool vu = false;
        wxTheApp->CallAfter([&] {
            CAjouterTransfoDlg* a = CAjouterTransfoDlg::Courant();
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(AttendreEvenements([&] { return a->IsModal(); }, 10));
            vu = true;
            EXPECT_TRUE(a->radiosType[0]->GetValue());  // always translation first
            EXPECT_FALSE(a->radiosType[4]->IsShown());  // scaling is not offered
            a->radiosType[size_t(type)]->SetValue(true);
            a->radiosInsertion[size_t(insertion)]->SetValue(true);
            a->OnOK();
        });
        d.OnAjouter();
        EXPECT_TRUE(vu);
    }
    int Entrees() const { return document->m_pAction->NombreEntrees(); }
};

}  // namespace

TEST_F(DialogueTransformations, CancelAfterSeveralEditsGivesBackTheListExactly) {
    boite->InsererTransformation(0, T(T::Translation, 5, 0, 0, 0, 0, 0, 0));
    boite->InsererTransformation(1, T(T::Rotation, 0, 0, 1, 1, 2, 3, 30));
    // Values a kind does not use, and a kind this program does not know, survive too.
    boite->transformations[0]->valeurs[6] = 99;
    boite->InsererTransformation(2, T(4321, 1, 2, 3, 4, 5, 6, 7));
    const std::vector<CTransformation> avant = Enregistrements(*boite);
    const int entrees = Entrees();
    Dialogue([&](CTransformationsDlg& d) {
        ASSERT_EQ(d.liste->GetCount(), 3u);
        EXPECT_EQ(d.liste->GetSelection(), 2);  // the last line
        // The unknown record is read-only.
        for (wxTextCtrl* s : d.saisies) EXPECT_FALSE(s->IsEnabled());
        Selectionner(d, 1);
        EXPECT_EQ(d.saisies[6]->GetValue(), "30.000000");
        Taper(d.saisies[6], "45");
        EXPECT_EQ(boite->transformations[1]->valeurs[6], 45);  // the component follows at once
        Selectionner(d, 0);
        Taper(d.saisies[1], "7");
        EXPECT_EQ(boite->transformations[0]->valeurs[1], 7);
        d.OnSupprimer();
        EXPECT_EQ(boite->NbTransformations(), 2);
        EXPECT_EQ(d.liste->GetSelection(), 1);  // the first removed: the new last line
        d.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(Enregistrements(*boite), avant);
    EXPECT_EQ(Entrees(), entrees);  // the entry recorded for the dialog is withdrawn
}

TEST_F(DialogueTransformations, AddRotationAfterTheSelectionAndAcceptWithOneUndoEntry) {
    boite->InsererTransformation(0, T(T::Translation, 5, 0, 0, 0, 0, 0, 0));
    const int entrees = Entrees();
    Dialogue([&](CTransformationsDlg& d) {
        Ajouter(d, 1, 1);
        ASSERT_EQ(boite->NbTransformations(), 2);
        EXPECT_EQ(*boite->transformations[1], T(T::Rotation, 0, 0, 1, 0, 0, 0, 0));
        EXPECT_EQ(d.liste->GetSelection(), 1);
        for (wxTextCtrl* s : d.saisies) EXPECT_TRUE(s->IsEnabled());
        EXPECT_EQ(d.saisies[2]->GetValue(), "1.000000");
        EXPECT_FALSE(d.caseRepereGlobal->IsEnabled());
        Taper(d.saisies[6], "90");
        // Before the first line: the new first record.
        Selectionner(d, 0);
        Ajouter(d, 3, 0);
        EXPECT_EQ(boite->transformations[0]->type, T::SymetriePoint);
        d.OnOK();
    });
    ASSERT_EQ(boite->NbTransformations(), 3);
    EXPECT_EQ(*boite->transformations[2], T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    EXPECT_EQ(Entrees(), entrees + 1);
    EXPECT_EQ(element->etatMaillage, CComposant::MaillageARefaire);
    // The add dialog kept its choices.
    int32_t insertion = -1, type = -1;
    ASSERT_TRUE(
        RegistreLireOctets(cleRegistreApplication, "Insertion", &insertion, sizeof insertion));
    ASSERT_TRUE(
        RegistreLireOctets(cleRegistreApplication, "Type de transformation", &type, sizeof type));
    EXPECT_EQ(insertion, 0);
    EXPECT_EQ(type, 3);
}

TEST_F(DialogueTransformations, TypedTextsThatChangeNothingOrAreRefused) {
    boite->InsererTransformation(0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 10));
    Dialogue([&](CTransformationsDlg& d) {
        SilenceMessages silence;
        Taper(d.saisies[3], "-");
        Taper(d.saisies[4], "");
        EXPECT_EQ(*boite->transformations[0], T(T::Rotation, 0, 0, 1, 0, 0, 0, 10));
        EXPECT_EQ(silence.NombreRetenus(), 0u);
        d.saisies[3]->ChangeValue("0");
        d.saisies[4]->ChangeValue("0");
        Taper(d.saisies[4], "1");
        EXPECT_EQ(boite->transformations[0]->valeurs[4], 1);
        // A text that is not a number: the data-exchange message, the record unchanged.
        Taper(d.saisies[5], "abc");
        EXPECT_EQ(silence.NombreRetenus(), 1u);
        EXPECT_EQ(boite->transformations[0]->valeurs[5], 0);
        Taper(d.saisies[5], "2");
        // The last non-zero axis component typed to 0: the record is not touched.
        Taper(d.saisies[2], "0");
        EXPECT_EQ(boite->transformations[0]->valeurs[2], 1);
        // OK with a null axis: message 34747, the dialog stays open.
        d.OnOK();
        EXPECT_EQ(silence.NombreRetenus(), 2u);
        EXPECT_TRUE(d.IsModal());
        EXPECT_EQ(boite->transformations[0]->valeurs[2], 0);
        Taper(d.saisies[0], "1");
        d.OnOK();
    });
    EXPECT_EQ(*boite->transformations[0], T(T::Rotation, 1, 0, 0, 0, 1, 2, 10));
}

TEST_F(DialogueTransformations, GlobalFrameOfATranslationUnderATurnedParent) {
    element->InsererTransformation(0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    Dialogue([&](CTransformationsDlg& d) {
        EXPECT_EQ(d.liste->GetCount(), 0u);
        for (wxTextCtrl* s : d.saisies) EXPECT_FALSE(s->IsEnabled());
        d.OnSupprimer();  // nothing to remove
        Ajouter(d, 0, 1);
        ASSERT_EQ(boite->NbTransformations(), 1);
        EXPECT_TRUE(d.caseRepereGlobal->IsEnabled());
        Taper(d.saisies[0], "10");
        EXPECT_EQ(boite->transformations[0]->valeurs[0], 10);
        d.caseRepereGlobal->SetValue(true);
        d.OnRepereGlobal();
        EXPECT_EQ(d.saisies[0]->GetValue(), "0.000000");
        EXPECT_EQ(d.saisies[1]->GetValue(), "10.000000");
        // Typed in the global frame, stored in the component's.
        Taper(d.saisies[0], "-3");
        EXPECT_NEAR(boite->transformations[0]->valeurs[0], 10, 1e-12);
        EXPECT_NEAR(boite->transformations[0]->valeurs[1], 3, 1e-12);
        d.caseRepereGlobal->SetValue(false);
        d.OnRepereGlobal();
        EXPECT_EQ(d.saisies[0]->GetValue(), "10.000000");
        EXPECT_EQ(d.saisies[1]->GetValue(), "3.000000");
        d.OnOK();
    });
    EXPECT_EQ(boite->NbTransformations(), 1);
}
