// The material dialogs in the real frame on a (virtual) display: the manager opened through the
// frame's materials hook, with its headers, Add, Modify and Delete through the composition
// editor; the editor's editing list, formula and reference list; the periodic table; and the
// settings and reference file they write.
#include "model_tools/tests/EnvironnementMateriaux.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/ui/DialoguesComposant.h"
#include "controls/ui/CEditList.h"
#include "foundation/AccesRegistre.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CTableMateriaux.h"
#include "model_tools/tests/OutilsModeleMateriaux.h"
#include "model_tools/ui/CChangeMatDlg.h"
#include "model_tools/ui/CListeMateriauxDlg.h"
#include "model_tools/ui/CMateriauxDlg.h"
#include "model_tools/ui/CTableauPeriodiqueDlg.h"
#include "physics_data/CTableElements.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Shared driving of the modal dialogs. A modal call does not return until its dialog closes, so
// the function that drives a dialog has to be queued before the action that opens it.
class DialoguesMateriaux : public EnvironnementMateriaux {
protected:
    // Opens the document's materials through the frame's hook; pilote drives the manager, which
    // is then closed with OK.
    void Gestionnaire(const std::function<void(CMateriauxDlg&)>& pilote) {
        // Set by Piloter when the driver has run. Without this flag, a manager that did not open
        // would let the checks inside pilote be skipped unnoticed.
        bool vu = false;
        Piloter<CMateriauxDlg>(
            CMateriauxDlg::Courant,
            [&](CMateriauxDlg& d) {
                pilote(d);
                // The driver may have closed the manager itself, in which case there is no OK
                // button left to click.
                if (CMateriauxDlg::Courant()) Cliquer(d.FindWindow(IDOK));
            },
            &vu);
        ASSERT_TRUE(DialoguesDuComposant().materiaux);
        DialoguesDuComposant().materiaux(*frame, *document);
        EXPECT_TRUE(vu);
        // Once the hook has returned, no manager may remain registered as the current one.
        EXPECT_EQ(CMateriauxDlg::Courant(), nullptr);
    }
    // Queues the driving of the next editor to open.
    static void Editeur(const std::function<void(CChangeMatDlg&)>& pilote) {
        // Call this before OnAjouter, OnModifier or anything else that opens the editor. No flag
        // is passed, so a test proves that the editor opened through the effects it checks
        // afterwards.
        Piloter<CChangeMatDlg>(CChangeMatDlg::Courant, pilote, nullptr);
    }
    static void Annuler(CChangeMatDlg& e) { Cliquer(&e.BoutonAnnuler()); }
    // Types into the three fields as a user would. The composition is not given: it follows from
    // the formula, such as H and O from "H2O".
    static void Remplir(CChangeMatDlg& e, const std::string& nom, const std::string& densite,
                        const std::string& formule) {
        e.ChampNom()->SetValue(wxString::FromUTF8(nom));
        e.ChampDensite()->SetValue(densite);
        e.ChampFormule()->SetValue(formule);
    }
    // Reads a column from top to bottom as displayed, so comparing the result also checks the sort
    // order.
    static std::vector<std::string> Colonne(wxListCtrl* l, int c) {
        std::vector<std::string> v;
        for (long r = 0; r < l->GetItemCount(); ++r)
            v.push_back(l->GetItemText(r, c).utf8_string());
        return v;
    }
    // Returns the first displayed row whose cell matches exactly, or -1 if there is none. The row
    // depends on the current sorting, so look it up again after a click on a header.
    static long Ligne(wxListCtrl* l, int colonne, const std::string& texte) {
        for (long r = 0; r < l->GetItemCount(); ++r)
            if (l->GetItemText(r, colonne).utf8_string() == texte) return r;
        return -1;
    }
    CListeMateriaux& Materiaux() { return *document->m_pMateriaux; }
    // Reads a saved column width. The value names count columns from 1, so "col 2" belongs to list
    // column 1. The start value -1 cannot be mistaken for a width.
    static int32_t Largeur(const std::string& nom) {
        int32_t l = -1;
        EXPECT_TRUE(OuvrirCleRegistre());
        LireValeurRegistre(nom, &l, sizeof l);
        FermerCleRegistre();
        return l;
    }
};

}  // namespace

TEST_F(DialoguesMateriaux, ManagerSortsByItsHeadersAndSavesItsWidths) {
    Ouvrir();
    Gestionnaire([&](CMateriauxDlg& d) {
        wxListCtrl* l = d.Liste();
        // Every header shows whole ("Density (g/cm3)" is wider than its 80 pixels).
        for (int c = 0; c < l->GetColumnCount(); ++c) {
            wxListItem colonne;
            colonne.SetMask(wxLIST_MASK_TEXT);
            ASSERT_TRUE(l->GetColumn(c, colonne));
            // The 12 pixels are room around the header text, so a column that just fits its text
            // is still too narrow.
            EXPECT_GE(l->GetColumnWidth(c), l->GetTextExtent(colonne.GetText()).x + 12)
                << colonne.GetText();
        }
        // Before any click, the rows follow the material list.
        EXPECT_EQ(Colonne(l, 1), (std::vector<std::string>{"Void", "Aluminium", "Silicon"}));
        EXPECT_EQ(Colonne(l, 2), (std::vector<std::string>{"-", "Al", "Si"}));
        EXPECT_EQ(Colonne(l, 3), (std::vector<std::string>{"0.000000", "2.700000", "2.330000"}));
        d.OnColumnClickListe(3);
        EXPECT_EQ(Colonne(l, 1), (std::vector<std::string>{"Void", "Silicon", "Aluminium"}));
        // Lignes gives the list index behind each displayed row: by density, silicon (index 2)
        // comes before aluminium (index 1).
        EXPECT_EQ(d.Lignes(), (std::vector<int>{0, 2, 1}));
        EXPECT_EQ(l->GetSortIndicator(), 3);
        // A second click on the same header reverses the order.
        d.OnColumnClickListe(3);
        EXPECT_EQ(Colonne(l, 1), (std::vector<std::string>{"Aluminium", "Silicon", "Void"}));
        // Another header starts again in ascending order, so it takes two clicks to get the
        // descending numbers 2, 1, 0.
        d.OnColumnClickListe(0);
        d.OnColumnClickListe(0);
        EXPECT_EQ(Colonne(l, 1), (std::vector<std::string>{"Silicon", "Aluminium", "Void"}));
        // Changed while the manager is open; the value must be in the registry after it has
        // closed.
        l->SetColumnWidth(1, 200);
    });
    EXPECT_EQ(Largeur("ListMat col 2"), 200);
    // The density column starts from 80 pixels and may have been widened for its header, so only a
    // lower bound is known.
    EXPECT_GE(Largeur("ListMat col 4"), 80);
    // Widths outside 10 to 2,000 pixels fall back to the defaults.
    ASSERT_TRUE(OuvrirCleRegistre());
    // An int32_t, the same type that Largeur reads back; the size is passed along with the value.
    const int32_t trop = 5000;
    EcrireValeurRegistre("ListMat col 2", &trop, sizeof trop);
    FermerCleRegistre();
    // 5000 lies above the limit, so the column comes back at its default of 158 and not at the 200
    // saved earlier.
    Gestionnaire([&](CMateriauxDlg& d) { EXPECT_EQ(d.Liste()->GetColumnWidth(1), 158); });
}

TEST_F(DialoguesMateriaux, AddThroughTheEditorWithItsRefusals) {
    Ouvrir();
    // Cleared so that the flag seen at the end comes from the added material.
    document->SetModifiedFlag(false);
    const std::string avant = Contenu(ReferenceFichier());
    Gestionnaire([&](CMateriauxDlg& d) {
        // A name of blanks, then a name already used up to blanks and case: each is said and the
        // editor comes back with what was typed.
        int passages = 0;
        Editeur([&](CChangeMatDlg& e) {
            // Add opens the editor in its "new material" state; Modify opens it with this flag
            // false.
            EXPECT_TRUE(e.nouveau);
            Remplir(e, "   ", "1", "H2O");
            Cliquer(&e.BoutonOK());
            // The drivers are nested: a refused name brings the editor back, so the driver of the
            // next pass is queued from within the present one.
            Piloter<CChangeMatDlg>(
                CChangeMatDlg::Courant,
                [&](CChangeMatDlg& e2) {
                    ++passages;
                    EXPECT_EQ(e2.ChampFormule()->GetValue(), "H2O");
                    // Without blanks and case this equals "Aluminium", which is already in the
                    // list.
                    e2.ChampNom()->SetValue("alu MINIUM");
                    FileReponsesTest::Ajouter(IDNO);
                    Cliquer(&e2.BoutonOK());
                    Piloter<CChangeMatDlg>(
                        CChangeMatDlg::Courant,
                        [&](CChangeMatDlg& e3) {
                            ++passages;
                            e3.ChampNom()->SetValue("Heavy water");
                            FileReponsesTest::Ajouter(IDNO);
                            Cliquer(&e3.BoutonOK());
                        },
                        nullptr);
                },
                nullptr);
        });
        // Answers the offer of the first pass. The two others are queued by the later drivers,
        // which makes one "No" per offer.
        FileReponsesTest::Ajouter(IDNO);
        d.OnAjouter();
        // Proves that the editor came back after both refusals; the nested checks would otherwise
        // be skipped silently.
        EXPECT_EQ(passages, 2);
        // The name is stored without its blanks, although the messages show it as typed.
        EXPECT_EQ(Colonne(d.Liste(), 1),
                  (std::vector<std::string>{"Void", "Aluminium", "Silicon", "Heavywater"}));
    });
    const auto textes = FileReponsesTest::TextesMontres();
    // Five messages in order: offer, blank name, offer, name in use, and the last offer, which is
    // followed by success.
    ASSERT_EQ(textes.size(), 5u);
    // The offer to append to the reference file comes before each refusal.
    EXPECT_EQ(textes[1], Texte(72000));
    EXPECT_NE(textes[3].find("alu MINIUM"), std::string::npos);
    EXPECT_NE(textes[3].find("already used"), std::string::npos);
    EXPECT_NE(textes[4].find("Heavy water"), std::string::npos);
    ASSERT_EQ(Materiaux().GetTaille(), 4);
    const CMateriau& m = Materiaux().materiaux[3];
    // The new material gets the number 3, the next one after 0, 1 and 2.
    EXPECT_EQ(m.numero, 3);
    // The typed formula is kept as the comment, and the elements are derived from it in order of
    // atomic number.
    EXPECT_EQ(m.commentaire, "H2O");
    EXPECT_EQ(m.listeZ, (std::vector<int>{1, 8}));
    EXPECT_TRUE(m.grandeursCalculees);
    EXPECT_TRUE(document->IsModified());
    // "No" to the offer: the reference file is as it was.
    EXPECT_EQ(Contenu(ReferenceFichier()), avant);
}

TEST_F(DialoguesMateriaux, TheOfferAppendsToTheReferenceFileInItsOwnLayout) {
    Ouvrir();
    // A complete file in the old layout with one record: the name on its own line, then the
    // density, 82 and its fraction. Lines end in CRLF.
    const std::string ancien = "C***** Old reference file\r\nLead\r\n11.35 82 1.\r\nC*****END\r\n";
    // The order matters: the first pass appends to the reference file that the environment
    // provides, and the second replaces that file with the old layout.
    for (const bool vieux : {false, true}) {
        SCOPED_TRACE(vieux ? "old layout" : "current layout");
        if (vieux) {
            ASSERT_TRUE(Ecrire(ReferenceFichier(), ancien));
        }
        const std::string nom = vieux ? "Steel" : "Brass";
        Gestionnaire([&](CMateriauxDlg& d) {
            Editeur([&](CChangeMatDlg& e) {
                Remplir(e, nom, "7.9", vieux ? "Fe" : "Cu6Zn4");
                // "Yes" to the offer, so the material goes both into the document and into the
                // reference file.
                FileReponsesTest::Ajouter(IDYES);
                Cliquer(&e.BoutonOK());
            });
            d.OnAjouter();
        });
        // Reads the file from disk after the manager has closed, so the checks see what was
        // written and not what the dialogs held.
        CTableMateriaux t(document.get());
        ASSERT_TRUE(t.charge);
        // Appending must not convert the file: an old one is still recognised as old.
        EXPECT_EQ(t.ancienFormat, vieux);
        CMateriau lu;
        ASSERT_TRUE(t.GetMateriauParNom(nom, &lu));
        EXPECT_DOUBLE_EQ(lu.densite, 7.9);
        // The material just added is the last of the list; Brass stays in the document when Steel
        // is added in the second pass.
        const CMateriau& ajoute = Materiaux().materiaux.back();
        EXPECT_EQ(lu.listeZ, ajoute.listeZ);
        // The sizes are compared first because the loop indexes both vectors with the same i.
        ASSERT_EQ(lu.fractionsMassiques.size(), ajoute.fractionsMassiques.size());
        // The fractions pass through decimal text in the file, hence a tolerance instead of
        // equality.
        for (size_t i = 0; i < lu.fractionsMassiques.size(); ++i)
            EXPECT_NEAR(lu.fractionsMassiques[i], ajoute.fractionsMassiques[i], 1e-6);
        EXPECT_TRUE(t.GetMateriauParNom(vieux ? "Lead" : "Water", &lu));  // the old records stay
    }
}

TEST_F(DialoguesMateriaux, ModifyAndDeleteKeepTheModelsMaterialsRight) {
    CComposant* racine = document->m_pRacine;
    // A and Variant share material 1 but differ in density, which the density change further down
    // relies on.
    CComposant* a = AjouterBoite(*racine, "A", 1, 2.7);
    CComposant* b = AjouterBoite(*racine, "B", 2, 2.33);
    CComposant* variante = AjouterBoite(*racine, "Variant", 1, 3.0);
    // Gives the groups above the boxes their material and density; the parent of A is checked at
    // the end.
    racine->PropagerMateriaux();
    CMateriau cuivre;
    cuivre.nom = "Copper";
    cuivre.densite = 8.96;
    cuivre.numero = 7;
    ASSERT_TRUE(Materiaux().Ajouter(cuivre));
    // No component carries copper: the world alone makes it a material in use.
    document->m_nMateriauMonde = 7;
    Ouvrir();
    Gestionnaire([&](CMateriauxDlg& d) {
        // Refusals on the void material, on a material in use, and on the world material.
        for (auto [nom, action, message] : {std::tuple{"Void", 0, 34556},
                                            {"Void", 1, 34554},
                                            {"Aluminium", 1, 34555},
                                            {"Copper", 1, 34555}}) {
            // Action 0 is Modify and 1 is Delete. The void material has a message of its own for
            // each, while copper and aluminium share the one for materials in use.
            SCOPED_TRACE(std::string(nom) + " " + std::to_string(action));
            // Emptied for each case, so the comparison also shows that a single message appeared.
            FileReponsesTest::Vider();
            d.SelectionnerLigne(Ligne(d.Liste(), 1, nom));
            action == 0 ? d.OnModifier() : d.OnSupprimer();
            EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(message)});
        }
        FileReponsesTest::Vider();
        // Row -1 clears the selection, and Modify then asks for one instead of opening the editor.
        d.SelectionnerLigne(-1);
        d.OnModifier();
        EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(34552)});
        // None of the refused deletions removed anything: the three default materials and copper
        // remain.
        EXPECT_EQ(Materiaux().GetTaille(), 4);

        // A density change of aluminium reaches its carriers of its density only.
        d.OnColumnClickListe(3);  // rows in another order than the list: mapped back by index
        d.SelectionnerLigne(Ligne(d.Liste(), 1, "Aluminium"));
        Editeur([&](CChangeMatDlg& e) {
            EXPECT_FALSE(e.nouveau);
            // The editor shows three decimals where the list shows six.
            EXPECT_EQ(e.ChampDensite()->GetValue(), "2.700");
            EXPECT_EQ(e.ChampFormule()->GetValue(), "Al");
            e.ChampDensite()->SetValue("2.8");
            FileReponsesTest::Ajouter(IDNO);
            Cliquer(&e.BoutonOK());
        });
        d.OnModifier();
        // Both lookups must give the same row, so the new density stands on aluminium's own line.
        EXPECT_EQ(Ligne(d.Liste(), 3, "2.800000"), Ligne(d.Liste(), 1, "Aluminium"));

        // Silicon is not carried once its box is deleted.
        racine->SupprimerEnfant(b->parent, nullptr);
        // The box was removed with the manager still open, so the check for use looks at the model
        // at the time of deletion. The pointer b is no longer valid from here on.
        d.SelectionnerLigne(Ligne(d.Liste(), 1, "Silicon"));
        d.OnSupprimer();
        EXPECT_EQ(Ligne(d.Liste(), 1, "Silicon"), -1);
    });
    // The box had exactly the old density 2.7 and follows the change, together with its element.
    EXPECT_DOUBLE_EQ(a->densite, 2.8);
    EXPECT_DOUBLE_EQ(a->parent->densite, 2.8);
    // Same material number, but its own density of 3.0 differs from the old 2.7, so it is left
    // alone.
    EXPECT_DOUBLE_EQ(variante->densite, 3.0);
    EXPECT_EQ(Materiaux().RechercherNumero(2), -1);
    // Modifying replaces the entry in place: aluminium keeps its index and its number, so
    // components that refer to number 1 still find it.
    EXPECT_DOUBLE_EQ(Materiaux().materiaux[1].densite, 2.8);
    EXPECT_EQ(Materiaux().materiaux[1].numero, 1);
}

TEST_F(DialoguesMateriaux, EditorCompositionIsEditedInTheEditingList) {
    Ouvrir();
    Gestionnaire([&](CMateriauxDlg& d) {
        Editeur([&](CChangeMatDlg& e) {
            CEditList* l = e.Composition();
            // A new material starts with the placeholder row alone. This last row, marked "...",
            // is where an element is added.
            ASSERT_EQ(l->GetItemCount(), 1);
            EXPECT_EQ(l->GetItemText(0, 1), "...");
            // The choices are the elements 1 to 92 in order, so the index is the atomic number
            // less one: 25 is iron (26) and 5 is carbon (6).
            ASSERT_EQ(l->choix.size(), 92u);
            EXPECT_EQ(l->typeColonne(0), 2);
            // Iron on the placeholder row: the whole 100 %, and a new placeholder row.
            const auto choisir = [&](long ligne, int index) {
                // Opens the in-place editor of the element column, selects a choice and ends the
                // edit, which stores it in the row.
                CComboItem* c = l->CreerEditeurListe(ligne, 1);
                ASSERT_NE(c, nullptr);
                c->SetSelection(index);
                l->TerminerEdition();
            };
            // The same for a text cell. The value is checked when the edit ends, so a refused text
            // leaves the cell as it was.
            const auto taper = [&](long ligne, int colonne, const std::string& texte) {
                CEditItem* t = l->CreerEditeurTexte(ligne, colonne);
                ASSERT_NE(t, nullptr);
                t->SetValue(texte);
                l->TerminerEdition();
            };
            choisir(0, 25);
            ASSERT_EQ(l->GetItemCount(), 2);
            EXPECT_EQ(l->GetItemText(0, 0), "26");
            EXPECT_EQ(l->GetItemText(0, 2), "100.0000");
            EXPECT_EQ(l->GetItemText(1, 1), "...");
            // Carbon: nothing left to give.
            choisir(1, 5);
            // Iron holds the whole 100 %, so the remainder offered to the new row is 0.
            EXPECT_EQ(l->GetItemText(1, 2), "0.0000");
            taper(0, 2, "98");
            taper(1, 2, "2");
            taper(1, 2, "two");  // not a number: not stored
            EXPECT_EQ(l->GetItemText(1, 2), "2");
            taper(2, 2, "5");  // on the placeholder row: discarded
            EXPECT_EQ(l->GetItemText(2, 2), "");
            // Another element on a row with a fraction keeps the fraction.
            choisir(1, 6);  // nitrogen
            EXPECT_EQ(l->GetItemText(1, 0), "7");
            // The typed "2" is rewritten with four decimals when the element changes, but its
            // value stays.
            EXPECT_EQ(l->GetItemText(1, 2), "2.0000");
            // A comment in the formula field leaves the rows.
            e.ChampFormule()->SetValue("my steel");
            EXPECT_EQ(l->GetItemCount(), 3);
            // Copies the rows into the material in the order of the list, without the placeholder.
            e.LireComposition();
            EXPECT_EQ(e.materiau.listeZ, (std::vector<int>{26, 7}));

            // Delete removes a row but never the placeholder; the menu empties the list.
            l->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            // A hand-made key event sent straight to the list, so no keyboard focus is needed. The
            // event object and key code are filled in as the list control would do.
            wxListEvent touche(wxEVT_LIST_KEY_DOWN, l->GetId());
            touche.SetEventObject(l);
            touche.m_code = WXK_DELETE;
            l->ProcessWindowEvent(touche);
            EXPECT_EQ(l->GetItemCount(), 3);
            EXPECT_EQ(l->GetItemText(2, 1), "...");
            // The placeholder is deselected first; otherwise it could still be part of the
            // selection that Delete acts on.
            l->SetItemState(2, 0, wxLIST_STATE_SELECTED);
            l->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            l->ProcessWindowEvent(touche);
            EXPECT_EQ(l->GetItemCount(), 2);
            e.AppliquerMenu(1, CChangeMatDlg::MENU_TOUT_SUPPRIMER);  // on the placeholder: nothing
            EXPECT_EQ(l->GetItemCount(), 2);
            // Called on a real row, the same command clears the list down to a fresh placeholder.
            e.AppliquerMenu(0, CChangeMatDlg::MENU_TOUT_SUPPRIMER);
            ASSERT_EQ(l->GetItemCount(), 1);
            EXPECT_EQ(l->GetItemText(0, 1), "...");

            // OK with 99.8 %: refused with the sum shown.
            choisir(0, 12);  // aluminium
            taper(0, 2, "99.8");
            e.ChampNom()->SetValue("Alloy");
            e.ChampDensite()->SetValue("2.7");
            FileReponsesTest::Vider();
            Cliquer(&e.BoutonOK());
            // A single message: the sum is checked before the offer to append to the reference
            // file is made.
            ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
            EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("99.8000"), std::string::npos);
            // Unlike a refused name, a wrong sum leaves the same editor open, so the driver can go
            // on with e.
            EXPECT_TRUE(e.IsModal());
            // 0.05 % short of the whole is accepted, while 0.2 % short was refused just before.
            taper(0, 2, "99.95");
            FileReponsesTest::Ajouter(IDNO);
            Cliquer(&e.BoutonOK());
        });
        d.OnAjouter();
    });
    ASSERT_EQ(Materiaux().GetTaille(), 4);
    EXPECT_EQ(Materiaux().materiaux[3].nom, "Alloy");
    EXPECT_EQ(Materiaux().materiaux[3].listeZ, std::vector<int>{13});
}

TEST_F(DialoguesMateriaux, OpeningAModifiedMaterialKeepsItsStoredComposition) {
    CMateriau m;
    m.nom = "Alloy";
    m.densite = 0.0012;
    // Since this text gives no elements, deriving the composition from it on opening would lose
    // the stored rows.
    m.commentaire = "special alloy";  // not a formula
    m.listeZ = {26, 6};
    m.fractionsMassiques = {0.98, 0.02};
    ASSERT_TRUE(Materiaux().Ajouter(m));
    Ouvrir();
    Gestionnaire([&](CMateriauxDlg& d) {
        d.SelectionnerLigne(Ligne(d.Liste(), 1, "Alloy"));
        Editeur([&](CChangeMatDlg& e) {
            // A small density appears in exponent form: 0.0012 would read 0.001 with three
            // decimals.
            EXPECT_EQ(e.ChampDensite()->GetValue(), "1.200e-03");
            EXPECT_EQ(e.ChampFormule()->GetValue(), "special alloy");
            // Two stored elements and the placeholder row.
            EXPECT_EQ(e.Composition()->GetItemCount(), 3);
            EXPECT_EQ(e.Composition()->GetItemText(0, 2), "98.0000");
            Annuler(e);
        });
        d.OnModifier();
    });
    // Opening and cancelling raises no message, not even about the comment that is not a formula.
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(Materiaux().materiaux.back().listeZ, (std::vector<int>{26, 6}));
}

TEST_F(DialoguesMateriaux, ReferenceListLoadsAMaterialIntoTheEditor) {
    Ouvrir();
    Gestionnaire([&](CMateriauxDlg& d) {
        Editeur([&](CChangeMatDlg& e) {
            // Queued before the click on the reference button, since that click returns when the
            // reference list has closed.
            Piloter<CListeMateriauxDlg>(
                CListeMateriauxDlg::Courant,
                [&](CListeMateriauxDlg& r) {
                    wxListCtrl* l = r.Liste();
                    // Sorted by name, comments split from the names.
                    EXPECT_EQ(Colonne(l, 0), (std::vector<std::string>{"Air", "Lead", "Water"}));
                    EXPECT_EQ(Colonne(l, 1), (std::vector<std::string>{"-", "Pb", "H2O"}));
                    r.OnColumnClickListe(2);
                    EXPECT_EQ(Colonne(l, 0), (std::vector<std::string>{"Air", "Water", "Lead"}));
                    EXPECT_EQ(Colonne(l, 2),
                              (std::vector<std::string>{"0.001205", "1.000000", "11.350000"}));
                    r.OnColumnClickListe(2);
                    EXPECT_EQ(Colonne(l, 0), (std::vector<std::string>{"Lead", "Water", "Air"}));
                    FileReponsesTest::Vider();
                    // With no selection OK shows a message and the list stays open, as the steps
                    // after it need.
                    r.OnOK();  // nothing selected
                    EXPECT_EQ(FileReponsesTest::TextesMontres(),
                              std::vector<std::string>{Texte(34552)});
                    l->SetColumnWidth(0, 150);
                    // Row 1 is Water in the present descending order, so OK has to map the
                    // displayed row back to its record.
                    l->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                    r.OnOK();
                },
                nullptr);
            // An arbitrary number set beforehand: loading a reference material must replace the
            // contents but keep the identity of the material being edited.
            e.materiau.numero = 42;
            Cliquer(e.BoutonReference());
            EXPECT_EQ(e.ChampNom()->GetValue(), "Water");
            EXPECT_EQ(e.ChampDensite()->GetValue(), "1.000");
            EXPECT_EQ(e.ChampFormule()->GetValue(), "H2O");
            EXPECT_EQ(e.materiau.numero, 42);
            // This comes from the fractions of the reference record. Deriving them from the
            // formula gives 11.1898, as in the periodic table test.
            EXPECT_EQ(e.Composition()->GetItemText(0, 2), "11.1894");
            Annuler(e);
        });
        d.OnAjouter();
    });
    // The width is saved although the editor is cancelled later: it belongs to the reference list,
    // which was closed with OK.
    EXPECT_EQ(Largeur("TableMat col 1"), 150);
    EXPECT_EQ(Materiaux().GetTaille(), 3);
}

TEST_F(DialoguesMateriaux, PeriodicTableBuildsTheFormulaByClicks) {
    Ouvrir();
    Gestionnaire([&](CMateriauxDlg& d) {
        Editeur([&](CChangeMatDlg& e) {
            // The table is not modal: the click returns with the table shown, and the editor stays
            // usable beside it.
            Cliquer(e.BoutonTableau());
            CTableauPeriodiqueDlg* t = e.Tableau();
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(t->IsShown());
            // The label of the button follows the state of the table; it changes back once the
            // table is closed.
            EXPECT_EQ(e.BoutonTableau()->GetLabel().utf8_string(), Texte(34542));
            // Layout and state of the cells.
            for (auto [z, x, y] : {std::tuple{1, 15, 60},
                                   {2, 440, 60},
                                   {26, 190, 135},
                                   {57, 77, 255},
                                   {92, 152, 285},
                                   {111, 265, 210}}) {
                // Cells lie 25 pixels apart from (15, 60). Iron, in column 8 of row 4, is at 15 +
                // 7 * 25 = 190 and 60 + 3 * 25 = 135. The two detached rows start at x = 77, so
                // uranium, three cells after the first of its row, is at 77 + 3 * 25 = 152.
                ASSERT_NE(t->Cellule(z), nullptr) << z;
                EXPECT_EQ(t->Cellule(z)->GetPosition(), wxPoint(x, y)) << z;
                EXPECT_EQ(t->Cellule(z)->GetId(), 6000 + z);
                EXPECT_EQ(CTableauPeriodiqueDlg::PositionCellule(z), wxPoint(x, y)) << z;
            }
            // 92 is the last element that can be chosen, which agrees with the 92 choices of the
            // composition list.
            EXPECT_TRUE(t->Cellule(92)->IsEnabled());
            for (int z = 93; z <= 111; ++z) {
                EXPECT_FALSE(t->Cellule(z)->IsEnabled()) << z;
                EXPECT_EQ(t->Cellule(z)->CouleurFamille(), 0x646464u) << z;
            }
            // Red is in the lowest byte of these colour values, so 0x0000FF is pure red and not
            // blue.
            EXPECT_EQ(t->Cellule(8)->CouleurFamille(), 0x0000FFu);  // non-metal: red
            EXPECT_EQ(t->Cellule(26)->CouleurFamille(), 0xC8FFC8u);
            EXPECT_EQ(t->Textes().size(), 22u);
            // Every label is drawn whole: no ink in its outermost columns (a cut text reaches
            // both edges, as "Lanthanides" did in its 62-pixel legend).
            for (CBoutonTexte* b : t->Textes()) {
                const wxSize taille = b->GetClientSize();
                wxBitmap image(taille);
                {
                    // The inner block ends the life of the device context and so releases the
                    // bitmap, which must happen before it is converted to an image.
                    wxMemoryDC dc(image);
                    dc.SetBackground(*wxWHITE_BRUSH);
                    dc.Clear();
                    b->Dessiner(dc);
                }
                const wxImage pixels = image.ConvertToImage();
                // Counts dark pixels in the three outermost columns on either side. A pixel is ink
                // when all its channels are below 100, so pale edges of smoothed letters do not
                // count.
                int encre = 0;
                for (int y = 0; y < taille.y; ++y)
                    for (int x : {0, 1, 2, taille.x - 3, taille.x - 2, taille.x - 1})
                        encre += pixels.GetRed(x, y) < 100 && pixels.GetGreen(x, y) < 100 &&
                                 pixels.GetBlue(x, y) < 100;
                EXPECT_EQ(encre, 0) << b->TexteHaut() << " " << b->TexteBas();
            }

            // O, H, H: the formula and the composition of water.
            for (int z : {8, 1, 1}) {
                // The cells react to the release of the left button. The event is sent to the cell
                // directly, without moving the real pointer.
                wxMouseEvent clic(wxEVT_LEFT_UP);
                clic.SetEventObject(t->Cellule(z));
                t->Cellule(z)->ProcessWindowEvent(clic);
            }
            // Clicks append symbols in their own order and do not combine them into "OH2".
            EXPECT_EQ(e.ChampFormule()->GetValue(), "OHH");
            CEditList* l = e.Composition();
            // Both hydrogens merge into one row. The rows are sorted by atomic number, not by
            // click, and their fractions 11.1898 and 88.8102 add up to 100; the third row is the
            // placeholder.
            ASSERT_EQ(l->GetItemCount(), 3);
            EXPECT_EQ(l->GetItemText(0, 0), "1");
            EXPECT_EQ(l->GetItemText(0, 2), "11.1898");
            EXPECT_EQ(l->GetItemText(1, 2), "88.8102");
            // A disabled cell does nothing.
            wxMouseEvent clic(wxEVT_LEFT_UP);
            // Sent straight to the cell, the event does not pass through the window system that
            // would hold it back from a disabled control, so the cell itself must ignore it.
            t->Cellule(94)->ProcessWindowEvent(clic);
            EXPECT_EQ(e.ChampFormule()->GetValue(), "OHH");

            // Hover cards: iron's, then nickel's in its place.
            AttendreEvenements([&] { return t->Cellule(26)->Carte() && t->Cellule(28)->Carte(); },
                               5);
            // The cards do not exist as soon as the table opens, hence the wait for both before
            // they are used.
            ASSERT_NE(t->Cellule(26)->Carte(), nullptr);
            t->Cellule(26)->OnMouseMove(12, 12);
            EXPECT_TRUE(t->Cellule(26)->Carte()->IsShown());
            const auto textes = CInfoElementSimpleDlg::Textes(*t->Cellule(26)->Element());
            EXPECT_EQ(textes[0], "Fe");
            EXPECT_EQ(textes[1], "Z = 26");
            EXPECT_EQ(textes[2], "A = 55.84500 u");  // the English unit symbol
            // x = 30 lies beyond the 25 pixels between cells, so the pointer has left iron and its
            // card must hide before nickel's shows.
            t->Cellule(26)->OnMouseMove(30, 12);
            t->Cellule(28)->OnMouseMove(12, 12);
            EXPECT_FALSE(t->Cellule(26)->Carte()->IsShown());
            EXPECT_TRUE(t->Cellule(28)->Carte()->IsShown());

            // Escape closes the table and appends nothing.
            wxKeyEvent echap(wxEVT_CHAR_HOOK);
            // The key goes in as a char hook event, which the table receives as a whole window,
            // whichever cell has the focus.
            echap.m_keyCode = WXK_ESCAPE;
            t->ProcessWindowEvent(echap);
            EXPECT_EQ(e.Tableau(), nullptr);
            EXPECT_EQ(e.ChampFormule()->GetValue(), "OHH");
            EXPECT_EQ(e.BoutonTableau()->GetLabel().utf8_string(), Texte(34543));
            // It opens again, and Cancel of the editor closes it.
            Cliquer(e.BoutonTableau());
            // Left open on purpose, to show that closing the editor takes its table along.
            EXPECT_NE(e.Tableau(), nullptr);
            Annuler(e);
            EXPECT_EQ(e.Tableau(), nullptr);
        });
        d.OnAjouter();
    });
    // The condition is never true, so this runs the event loop for the full 0.2 s and lets work
    // still pending from the closed windows finish before the fixture is taken down.
    AttendreEvenements([] { return false; }, 0.2);
    // The formula built by the clicks was cancelled, so the document keeps its three default
    // materials.
    EXPECT_EQ(Materiaux().GetTaille(), 3);
}
