// The search dialog and the name clean-up through the real frame.
#include <array>
#include <cmath>
#include <vector>
#include <memory>
#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "app/tests/FixturesModele.h"
#include "app/ui/CMainFrame.h"
#include "controls/tests/BoucleEvenements.h"
#include "controls/ui/CButtonVE.h"
#include "controls/ui/CMyBar.h"
#include "foundation/CTransformation.h"
#include "model/CListeMateriaux.h"
#include "model/CComposant.h"
#include "model/NomsComposants.h"
#include "model_tools/BaseComposants.h"
#include "model_tools/ui/CBddComposantDlg.h"
#include "model_tools/ui/CClipPlaneDlg.h"
#include "model_tools/ui/CRechercheDlg.h"
#include "model_tools/ui/CommandesModelTools.h"
#include "view3d/ui/COrvaneView.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

class OutilsFenetres : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesModelTools();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        CComposant* racine = document->m_pRacine;
        region = Ajouter(racine, CComposant::Region, "Panel *DIT01 region");
        CComposant* e = Ajouter(region, CComposant::Element, "E1");
        boite = Ajouter(e, CComposant::Boite, "panel;front");
        CComposant* r2 = Ajouter(racine, CComposant::Region, "R2");
        CComposant* e2 = Ajouter(r2, CComposant::Element, "E2");
        cyrillique = Ajouter(e2, CComposant::Boite, "PANEL ЗАДНЯЯ");
        racine->MettreAJourMatrices();
        document->m_bModelePret = 1;
        frame = new CMainFrame(document.get());
        ASSERT_TRUE(frame->EstCree());
        frame->MiseEnPlaceMenu();
        frame->Show(true);
        frame->OnRafraichirArbre();
        AttendreEvenements([] { return false; }, 0.2);
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        if (CRechercheDlg* d = DialogueRechercheOuvert()) d->OnCancel();
        if (CClipPlaneDlg* d = DialogueClipOuvert()) d->OnFermer();
        if (CBddComposantDlg* d = DialogueBddOuvert()) d->OnFermer();
        if (frame) frame->Destroy();
        AttendreEvenements([] { return false; }, 0.2);
        document.reset();
        EnvironnementShell::TearDown();
    }
    static CComposant* Ajouter(CComposant* parent, int32_t type, const std::string& nom) {
        auto c = std::make_unique<CComposant>(type, 0, nom);
        c->densite = 2.7;
        c->materiau = 1;
        if (type == CComposant::Boite) c->DefinirBoite(10, 10, 10, 0, 1);
        return parent->InsererEnfant(parent->NbEnfants(), c);
    }
    CRechercheDlg* OuvrirRecherche() {
        EXPECT_TRUE(frame->ExecuterCommande(32834));
        AttendreEvenements([] { return false; }, 0.05);
        CRechercheDlg* d = DialogueRechercheOuvert();
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_TRUE(d->IsShown());
        }
        return d;
    }
    size_t Messages(unsigned numero) const {
        size_t n = 0;
        for (const auto& t : FileReponsesTest::TextesMontres()) n += t == Texte(numero);
        return n;
    }
    std::unique_ptr<COrvaneDoc> document;
    CMainFrame* frame = nullptr;
    CComposant* region = nullptr;
    CComposant* boite = nullptr;
    CComposant* cyrillique = nullptr;
};

TEST_F(OutilsFenetres, SearchSelectsInTheTreeAndFindsTheNextOne) {
    CRechercheDlg* d = OuvrirRecherche();
    ASSERT_NE(d, nullptr);
    // The command again brings the same dialog back.
    frame->ExecuterCommande(32834);
    EXPECT_EQ(DialogueRechercheOuvert(), d);
    d->ChampTexte()->SetValue("panel");
    EXPECT_EQ(document->m_strDerniereRecherche, "panel");
    d->OnOK();
    EXPECT_EQ(frame->ComposantSelectionne(), region);  // the group before its children
    d->OnSuivant();
    EXPECT_EQ(frame->ComposantSelectionne(), boite);
    d->OnSuivant();
    EXPECT_EQ(frame->ComposantSelectionne(), cyrillique);
    EXPECT_EQ(Messages(34408), 0u);
    d->OnSuivant();  // none left: the message, then from the top again
    EXPECT_EQ(Messages(34408), 1u);
    d->OnSuivant();
    EXPECT_EQ(frame->ComposantSelectionne(), region);
    // Match case: "panel" only in the box's name.
    d->CaseCasse()->SetValue(true);
    wxCommandEvent coche(wxEVT_CHECKBOX, 2086);
    d->CaseCasse()->ProcessWindowEvent(coche);
    d->OnOK();
    EXPECT_EQ(frame->ComposantSelectionne(), boite);
    // An empty text finds nothing; the dialog stays open.
    d->ChampTexte()->SetValue("");
    d->OnOK();
    EXPECT_EQ(Messages(34408), 2u);
    EXPECT_EQ(DialogueRechercheOuvert(), d);
    // A Cyrillic text, whatever its case.
    d->CaseCasse()->SetValue(false);
    d->CaseCasse()->ProcessWindowEvent(coche);
    d->ChampTexte()->SetValue(wxString::FromUTF8("задн"));
    d->OnOK();
    EXPECT_EQ(frame->ComposantSelectionne(), cyrillique);
    d->OnCancel();
    AttendreEvenements([] { return false; }, 0.05);
    EXPECT_EQ(DialogueRechercheOuvert(), nullptr);
    // The document keeps the last text for the next opening.
    d = OuvrirRecherche();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ChampTexte()->GetValue().utf8_string(), "задн");
}

TEST_F(OutilsFenetres, NameCleanUpIsOneUndoStep) {
    document->SetModifiedFlag(false);
    ASSERT_TRUE(frame->ExecuterCommande(32868));
    EXPECT_TRUE(document->IsModified());
    CComposant* racine = document->m_pRacine;
    EXPECT_EQ(racine->GetEnfant(0)->nom, "Panel region");
    EXPECT_EQ(racine->GetEnfant(0)->GetEnfant(0)->GetEnfant(0)->nom, ";front; panel");
    EXPECT_EQ(racine->GetEnfant(1)->GetEnfant(0)->GetEnfant(0)->nom, "PANEL ЗАДНЯЯ");
    // The tree shows the new names: the search finds the cleaned name.
    CRechercheDlg* d = OuvrirRecherche();
    ASSERT_NE(d, nullptr);
    d->ChampTexte()->SetValue(";front;");
    d->OnOK();
    EXPECT_EQ(frame->ComposantSelectionne(), racine->GetEnfant(0)->GetEnfant(0)->GetEnfant(0));
    d->OnCancel();
    // Undo gives back every name.
    frame->AnnulerDerniereAction(1);
    racine = document->m_pRacine;
    EXPECT_EQ(racine->GetEnfant(0)->nom, "Panel *DIT01 region");
    EXPECT_EQ(racine->GetEnfant(0)->GetEnfant(0)->GetEnfant(0)->nom, "panel;front");
}

TEST_F(OutilsFenetres, ClippingPlaneFollowsTheSliderAxisAndSide) {
    // Boxes centred on the origin: the model spans x in [-15, 15] and z in [-25, 25] (the world
    // boxes keep a margin below 1e-3).
    boite->DefinirBoite(30, 10, 10, 0, 1);
    cyrillique->DefinirBoite(10, 10, 50, 0, 1);
    ASSERT_TRUE(frame->ExecuterCommande(32901));
    AttendreEvenements([] { return false; }, 0.05);
    CClipPlaneDlg* d = DialogueClipOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(document->m_bPlanCoupe);
    EXPECT_TRUE(document->m_bPlanCoupeVu);
    const auto Deplacer = [&](int position) {
        d->Curseur()->SetValue(position);
        wxCommandEvent e(wxEVT_SLIDER, 2921);
        e.SetInt(position);
        d->Curseur()->ProcessWindowEvent(e);
    };
    const auto Etiquette = [&] { return d->Valeur()->GetLabel().utf8_string(); };
    const double* q = document->m_dPlanCoupe;
    const double marge = 1e-2;
    // Along -Z at the middle: keeps z <= 0.
    EXPECT_NEAR(d->borneMin, -25, marge);
    EXPECT_NEAR(d->borneMax, 25, marge);
    EXPECT_EQ(q[0], 0);
    EXPECT_EQ(q[2], -1);
    EXPECT_NEAR(q[3], 0, marge);
    struct Cas {
        int position;
        double c;
    } cas[] = {{0, 25}, {10000, -25}, {5000, 0}, {2000, 15}};
    for (const Cas& k : cas) {
        Deplacer(k.position);
        EXPECT_NEAR(d->Coordonnee(), k.c, marge) << k.position;
        EXPECT_DOUBLE_EQ(q[3], d->Coordonnee()) << k.position;  // -side x c with side -1
        EXPECT_EQ(Etiquette(), Format("%6.4f", d->Coordonnee()));
    }
    // The other side: keeps z >= c; the label still shows the coordinate. Twice gives the plane
    // back.
    auto* inverse = static_cast<wxCheckBox*>(d->FindWindow(2925));
    wxCommandEvent coche(wxEVT_CHECKBOX, 2925);
    inverse->ProcessWindowEvent(coche);
    EXPECT_EQ(q[2], 1);
    EXPECT_DOUBLE_EQ(q[3], -d->Coordonnee());
    EXPECT_EQ(Etiquette(), Format("%6.4f", d->Coordonnee()));
    EXPECT_EQ(Etiquette().rfind("15.", 0), 0u) << Etiquette();
    inverse->ProcessWindowEvent(coche);
    EXPECT_EQ(q[2], -1);
    EXPECT_DOUBLE_EQ(q[3], d->Coordonnee());
    // X keeps the slider's fraction and the side.
    auto* x = static_cast<wxRadioButton*>(d->FindWindow(2919));
    x->SetValue(true);
    wxCommandEvent radio(wxEVT_RADIOBUTTON, 2919);
    x->ProcessWindowEvent(radio);
    EXPECT_EQ(q[0], -1);
    EXPECT_EQ(q[2], 0);
    EXPECT_NEAR(d->Coordonnee(), 15 - 0.2 * 30, marge);
    EXPECT_DOUBLE_EQ(q[3], d->Coordonnee());
    // The outline flag, then closing turns clipping off.
    wxCommandEvent montre(wxEVT_CHECKBOX, 2926);
    d->FindWindow(2926)->ProcessWindowEvent(montre);
    EXPECT_FALSE(document->m_bPlanCoupeVu);
    EXPECT_TRUE(document->EtatVue().planCoupeActif);
    frame->ExecuterCommande(32901);
    EXPECT_EQ(DialogueClipOuvert(), d);
    d->OnFermer();
    AttendreEvenements([] { return false; }, 0.05);
    EXPECT_EQ(DialogueClipOuvert(), nullptr);
    EXPECT_FALSE(document->m_bPlanCoupe);
}

// The active pane drawn afresh (RGB rows of its back buffer), with the window positions of the
// points asked for, projected with the same matrices.
struct ImageVue {
    std::vector<unsigned char> rgb;
    int w = 0, h = 0;
    std::vector<std::array<double, 3>> points;
};
ImageVue Dessiner(COrvaneView* vue, const std::vector<CDPoint>& points) {
    ImageVue im;
    if (vue == nullptr || !vue->ActiverContexte() || !vue->Dessiner(false)) return im;
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    im.w = vp[2];
    im.h = vp[3];
    im.rgb.resize(size_t(im.w) * size_t(im.h) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, im.w, im.h, GL_RGB, GL_UNSIGNED_BYTE, im.rgb.data());
    for (const CDPoint& p : points) {
        std::array<double, 3> f{};
        vue->Projeter(p, f.data());
        im.points.push_back(f);
    }
    return im;
}

// A box cut at its middle: with the plane x = 0 keeping x <= 0, the half beyond it leaves the
// picture and the near half stays as it was drawn without the cut.
TEST_F(OutilsFenetres, BoxCutAtItsMiddleShowsNothingOfTheClippedHalf) {
    boite->DefinirBoite(30, 10, 10, 0, 1);
    cyrillique->DefinirBoite(0.01, 0.01, 0.01, 0, 1);
    document->m_pRacine->MettreAJourMatrices();
    const std::vector<CDPoint> reperes = {CDPoint(0, -5, -5), CDPoint(0, 5, 5), CDPoint(0, -5, 5),
                                          CDPoint(10, 0, 0)};
    // Every pane before the cut; the test reads the one that shows x across the screen best.
    std::vector<ImageVue> entiers;
    for (int i = 0; i < 4; ++i) entiers.push_back(Dessiner(frame->GetVue(i / 2, i % 2), reperes));
    ASSERT_TRUE(frame->ExecuterCommande(32901));
    AttendreEvenements([] { return false; }, 0.05);
    CClipPlaneDlg* d = DialogueClipOuvert();
    ASSERT_NE(d, nullptr);
    auto* x = static_cast<wxRadioButton*>(d->FindWindow(2919));
    x->SetValue(true);
    wxCommandEvent radio(wxEVT_RADIOBUTTON, 2919);
    x->ProcessWindowEvent(radio);
    d->Curseur()->SetValue(5000);
    wxCommandEvent e(wxEVT_SLIDER, 2921);
    e.SetInt(5000);
    d->Curseur()->ProcessWindowEvent(e);
    ASSERT_NEAR(d->Coordonnee(), 0, 1e-2);
    ASSERT_EQ(document->m_dPlanCoupe[0], -1);  // keeps x <= 0
    wxCommandEvent montre(wxEVT_CHECKBOX, 2926);
    d->FindWindow(2926)->ProcessWindowEvent(montre);  // no outline: only the model's pixels
    int choisie = -1;
    double ecartMax = 0;
    std::vector<ImageVue> coupes;
    for (int i = 0; i < 4; ++i) {
        coupes.push_back(Dessiner(frame->GetVue(i / 2, i % 2), reperes));
        if (coupes[i].points.empty() || entiers[i].rgb.size() != coupes[i].rgb.size()) continue;
        const double ecart = std::hypot(
            coupes[i].points[3][0] - coupes[i].points[0][0] / 2 - coupes[i].points[1][0] / 2,
            coupes[i].points[3][1] - coupes[i].points[0][1] / 2 - coupes[i].points[1][1] / 2);
        if (ecart > ecartMax) {
            ecartMax = ecart;
            choisie = i;
        }
    }
    ASSERT_GE(choisie, 0);
    const ImageVue& entier = entiers[size_t(choisie)];
    const ImageVue& coupe = coupes[size_t(choisie)];
    // The plane's trace on the screen: the line through the projections of two of its points
    // (a third when they coincide); +x lies on the side of (10, 0, 0).
    auto a = coupe.points[0], b = coupe.points[1];
    if (std::hypot(b[0] - a[0], b[1] - a[1]) < 1) b = coupe.points[2];
    ASSERT_GE(std::hypot(b[0] - a[0], b[1] - a[1]), 1);
    const auto cote = [&](double px, double py) {
        const double n = std::hypot(b[0] - a[0], b[1] - a[1]);
        return ((b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0])) / n;  // signed pixels
    };
    const double signePlus = cote(coupe.points[3][0], coupe.points[3][1]) > 0 ? 1 : -1;
    ASSERT_GT(std::fabs(cote(coupe.points[3][0], coupe.points[3][1])), 5);
    int disparus = 0, changesDuCoteGarde = 0;
    for (int py = 0; py < coupe.h; ++py)
        for (int px = 0; px < coupe.w; ++px) {
            const size_t i = (size_t(py) * size_t(coupe.w) + size_t(px)) * 3;
            const bool change = entier.rgb[i] != coupe.rgb[i] ||
                                entier.rgb[i + 1] != coupe.rgb[i + 1] ||
                                entier.rgb[i + 2] != coupe.rgb[i + 2];
            if (!change) continue;
            const double s = cote(px + 0.5, py + 0.5) * signePlus;
            if (s > 2) ++disparus;
            else if (s < -2) ++changesDuCoteGarde;
        }
    EXPECT_GT(disparus, 50);  // the far half of the box, a few hundred pixels in a small pane
    EXPECT_EQ(changesDuCoteGarde, 0);
    d->OnFermer();
}

TEST_F(OutilsFenetres, ClippingAnEmptyModelShowsZero) {
    while (document->m_pRacine->NbEnfants() > 0)
        document->m_pRacine->SupprimerEnfant(document->m_pRacine->GetEnfant(0), nullptr);
    frame->OnRafraichirArbre();
    ASSERT_TRUE(frame->ExecuterCommande(32901));
    CClipPlaneDlg* d = DialogueClipOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Valeur()->GetLabel(), "0.0000");
    EXPECT_EQ(document->m_dPlanCoupe[3], 0);
}

TEST_F(OutilsFenetres, DatabaseSavesRenamesFindsInsertsOpensAndDeletes) {
    const std::string base = installation + "Components Database";
    ASSERT_TRUE(CreerDossiers(base + "/Shields/Old"));
    ASSERT_TRUE(EcrireFichierAtomique(base + "/Shields/Old/keep.ray", std::string("x")));
    ASSERT_TRUE(frame->ExecuterCommande(32883));
    CBddComposantDlg* d = DialogueBddOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Racine(), base);
    const wxTreeItemId shields = d->Trouver("Shields");
    ASSERT_TRUE(shields.IsOk());
    EXPECT_TRUE(d->Arbre()->IsExpanded(shields));  // top-level folders open
    // Save the region into Shields: the question, then the entry, selected.
    region->nom = "../Plate";
    ASSERT_TRUE(region->SelectionnerDansArbre());
    d->Arbre()->SelectItem(shields);
    FileReponsesTest::Ajouter(IDYES);
    d->OnEnregistrer();
    const std::string entree = base + "/Shields/_Plate.ray";
    ASSERT_TRUE(FichierExiste(entree)) << "nothing written below the root";
    EXPECT_FALSE(FichierExiste(installation + "Plate.ray"));
    wxTreeItemId item = d->Arbre()->GetSelection();
    ASSERT_TRUE(d->EstEntree(item));
    EXPECT_EQ(d->Chemin(item), entree);
    // Saving again asks to replace and adds no item.
    FileReponsesTest::Ajouter(IDYES);
    d->OnEnregistrer();
    EXPECT_EQ(d->Arbre()->GetChildrenCount(shields, false), 2u);
    // Rename: the file follows, a name leaving the root stays inside it.
    d->Arbre()->EndEditLabel(item, true);
    ASSERT_TRUE(d->Renommer(item, "../../Panel"));
    d->Arbre()->SetItemText(item, "../../Panel");
    AttendreEvenements([] { return false; }, 0.05);
    EXPECT_FALSE(FichierExiste(entree));
    EXPECT_TRUE(FichierExiste(base + "/Shields/_.._Panel.ray") ||
                FichierExiste(base + "/Shields/.._.._Panel.ray"));
    const std::string renomme = d->Chemin(item);
    EXPECT_TRUE(FichierExiste(renomme)) << renomme;
    // Search across folders: "keep" lies two levels down.
    d->Arbre()->SelectItem(shields);
    d->ChampRecherche()->SetValue("KEE");
    d->OnRechercher();
    EXPECT_EQ(d->Arbre()->GetItemText(d->Arbre()->GetSelection()), "keep");
    // Open in a new instance: the program itself with the entry's path as one argument.
    std::vector<std::string> vus;
    auto ancien = CBddComposantDlg::LancerProcessus();
    CBddComposantDlg::LancerProcessus() = [&](const std::vector<std::string>& a) {
        vus = a;
        return 42;
    };
    d->Arbre()->SelectItem(item);
    d->OnOuvrir();
    CBddComposantDlg::LancerProcessus() = ancien;
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_EQ(vus[1], renomme);
    // Insert into the model, with undo.
    const auto Copies = [&] {
        int n = 0;
        for (CComposant* c : ComposantsEnOrdre(document->m_pRacine)) n += c->nom == "../Plate";
        return n;
    };
    const int materiaux = document->m_pMateriaux->GetTaille();
    ASSERT_TRUE(document->m_pRacine->SelectionnerDansArbre());
    document->SetModifiedFlag(false);
    d->OnInserer();
    EXPECT_EQ(Copies(), 3);  // the model's region, the entry's structure and its region
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->m_pMateriaux->GetTaille(), materiaux);
    frame->AnnulerDerniereAction(1);
    EXPECT_EQ(Copies(), 1);
    // A folder cannot be inserted or deleted.
    d->Arbre()->SelectItem(shields);
    FileReponsesTest::Vider();
    d->OnInserer();
    d->OnSupprimer();
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 2u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[1], Texte(34382));
    // Delete: the file first, then the item.
    d->Arbre()->SelectItem(item);
    FileReponsesTest::Ajouter(IDYES);
    d->OnSupprimer();
    EXPECT_FALSE(FichierExiste(renomme));
    EXPECT_EQ(d->Arbre()->GetChildrenCount(shields, false), 1u);
    d->OnFermer();
}

// Without its root the database says where it looked, offers no folder to save into, and a save
// asks to create the root (yes) or to choose another folder (no), kept in the settings.
TEST_F(OutilsFenetres, MissingDatabaseSaysWhereItLookedAndCreatesOrChoosesItsRoot) {
    const std::string base = installation + "Components Database";
    ASSERT_FALSE(DossierExiste(base));
    ASSERT_TRUE(frame->ExecuterCommande(32883));
    CBddComposantDlg* d = DialogueBddOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->RacineAbsente());
    wxTreeItemIdValue c;
    const wxTreeItemId seul = d->Arbre()->GetFirstChild(d->Arbre()->GetRootItem(), c);
    ASSERT_TRUE(seul.IsOk());
    EXPECT_NE(d->Arbre()->GetItemText(seul).utf8_string().find(base), std::string::npos);
    EXPECT_EQ(d->Arbre()->GetItemImage(seul), -1);  // not a folder
    EXPECT_FALSE(d->Renommer(seul, "Shields"));
    EXPECT_FALSE(DossierExiste(installation + "Shields"));

    // Save, cancelled at the question: nothing is created.
    ASSERT_TRUE(region->SelectionnerDansArbre());
    d->Arbre()->SelectItem(seul);
    FileReponsesTest::Vider();
    FileReponsesTest::Ajouter(IDCANCEL);
    d->OnEnregistrer();
    EXPECT_FALSE(DossierExiste(base));
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find(base), std::string::npos);

    // Another folder chosen: it becomes the root, in the settings too, and receives the entry.
    const std::string autre = racine + "Base ailleurs";
    auto ancien = CBddComposantDlg::ChoixDossier();
    CBddComposantDlg::ChoixDossier() = [&](wxWindow*, const std::string&) { return autre; };
    FileReponsesTest::Ajouter(IDNO);
    FileReponsesTest::Ajouter(IDYES);  // save into the root
    d->OnEnregistrer();
    CBddComposantDlg::ChoixDossier() = ancien;
    EXPECT_FALSE(d->RacineAbsente());
    EXPECT_EQ(d->Racine(), autre);
    EXPECT_EQ(RacineBaseComposants(), autre);
    EXPECT_TRUE(FichierExiste(autre + "/" + NomFichierSur(region->nom) + ".ray"));
    EXPECT_FALSE(DossierExiste(base));
    d->OnFermer();
}

// An entry written by an older version, found in the database and inserted: its positions are
// translations in the model, its materials the model's or appended; undo takes it out again.
TEST_F(OutilsFenetres, DatabaseInsertsAnEntryOfAnOlderVersion) {
    const std::string base = installation + "Components Database";
    ASSERT_TRUE(CreerDossiers(base + "/Archive"));
    ASSERT_TRUE(
        EcrireFichierAtomique(base + "/Archive/Old.ray", fixtures_modele::EntreeAncienne()));
    ASSERT_TRUE(frame->ExecuterCommande(32883));
    CBddComposantDlg* d = DialogueBddOuvert();
    ASSERT_NE(d, nullptr);
    const wxTreeItemId entree = d->Trouver("Old");
    ASSERT_TRUE(entree.IsOk());
    ASSERT_TRUE(d->EstEntree(entree));
    d->Arbre()->SelectItem(entree);
    ASSERT_TRUE(document->m_pRacine->SelectionnerDansArbre());
    const int materiaux = document->m_pMateriaux->GetTaille();
    // Reading the entry into its scratch document leaves the frame's tree of the model whole.
    wxTreeCtrl& arbre = frame->BarreArbre()->Arbre();
    const size_t items = arbre.GetCount();
    ASSERT_GT(items, 0u);
    {
        EntreeLue lu;
        std::string erreur;
        ASSERT_TRUE(LireEntree(*document, base + "/Archive/Old.ray", lu, erreur)) << erreur;
    }
    EXPECT_EQ(arbre.GetCount(), items);
    FileReponsesTest::Vider();
    d->OnInserer();
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    const auto Trouve = [&](const std::string& nom) -> CComposant* {
        for (CComposant* c : ComposantsEnOrdre(document->m_pRacine))
            if (c->nom == nom) return c;
        return nullptr;
    };
    CComposant* bracket = Trouve("Bracket");
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->commentaire, "bracket notes");
    CComposant* al = Trouve("Al box");
    CComposant* w = Trouve("W box");
    ASSERT_TRUE(al && w);
    ASSERT_EQ(al->NbTransformations(), 1);
    EXPECT_EQ(al->transformations[0]->type, CTransformation::Translation);
    EXPECT_EQ(al->transformations[0]->valeurs[0], 5.0);
    EXPECT_EQ(al->transformations[0]->valeurs[1], -2.0);
    EXPECT_EQ(al->x, 0.0);
    // The stored numbers 7 and 9 name materials of the model now.
    const CListeMateriaux& liste = *document->m_pMateriaux;
    const int ia = liste.RechercherNumero(al->materiau), iw = liste.RechercherNumero(w->materiau);
    ASSERT_GE(ia, 0);
    ASSERT_GE(iw, 0);
    EXPECT_NEAR(liste.materiaux[size_t(ia)].densite, 2.7, 1e-3);
    EXPECT_EQ(liste.materiaux[size_t(iw)].nom, "Tungsten");
    EXPECT_GT(liste.GetTaille(), materiaux);
    frame->AnnulerDerniereAction(1);
    EXPECT_EQ(Trouve("Bracket"), nullptr);
    d->OnFermer();
}

// The database's tree shows picture 100 (folder, open folder, entry) and its search button
// picture 111 with its caption.
TEST_F(OutilsFenetres, DatabaseShowsItsPictures) {
    const std::string base = installation + "Components Database";
    ASSERT_TRUE(CreerDossiers(base + "/Shields"));
    ASSERT_TRUE(EcrireFichierAtomique(base + "/Shields/plate.ray", std::string("x")));
    ASSERT_TRUE(frame->ExecuterCommande(32883));
    CBddComposantDlg* d = DialogueBddOuvert();
    ASSERT_NE(d, nullptr);
    wxImageList* images = d->Arbre()->GetImageList();
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetImageCount(), 3);
    std::vector<wxImage> vues;
    for (int k = 0; k < 3; ++k) {
        const wxBitmap b = images->GetBitmap(k);
        ASSERT_EQ(b.GetWidth(), 16);
        ASSERT_EQ(b.GetHeight(), 16);
        vues.push_back(b.ConvertToImage());
        // White is the mask: the corner is transparent, the middle is drawn.
        EXPECT_TRUE(vues.back().IsTransparent(0, 15)) << k;
        EXPECT_FALSE(vues.back().IsTransparent(8, 10)) << k;
    }
    const auto Egales = [](const wxImage& a, const wxImage& b) {
        return std::equal(a.GetData(), a.GetData() + 16 * 16 * 3, b.GetData());
    };
    EXPECT_FALSE(Egales(vues[0], vues[2]));
    EXPECT_FALSE(Egales(vues[0], vues[1]));
    const wxTreeItemId shields = d->Trouver("Shields"), plaque = d->Trouver("plate");
    ASSERT_TRUE(shields.IsOk() && plaque.IsOk());
    EXPECT_EQ(d->Arbre()->GetItemImage(shields), 0);
    EXPECT_EQ(d->Arbre()->GetItemImage(shields, wxTreeItemIcon_Expanded), 1);
    EXPECT_EQ(d->Arbre()->GetItemImage(plaque), 2);
    CButtonVE_Image* chercher = d->BoutonRecherche();
    ASSERT_NE(chercher, nullptr);
    EXPECT_EQ(chercher->GetId(), 2909);
    EXPECT_TRUE(chercher->GetImage().IsOk());
    EXPECT_TRUE(chercher->GetStyleBouton() & BS_BITMAP);
    EXPECT_EQ(chercher->GetLabel().utf8_string(), Texte(34391));
    d->ChampRecherche()->SetValue("plate");
    d->OnRechercher();
    EXPECT_EQ(chercher->GetLabel().utf8_string(), Texte(34390));
    d->OnFermer();
}

// F1 in the clipping-plane dialog opens the help page at its topic (202); the frame's own help
// opens the page at its start afterwards.
TEST_F(OutilsFenetres, ClippingPlaneHelpOpensTopic202) {
    ASSERT_TRUE(
        EcrireFichierAtomique(installation + "VostrelHelp.html", std::string("<html></html>")));
    std::vector<std::vector<std::string>> lances;
    const auto ancien = CMainFrame::LanceurProgrammes();
    const auto afficheur = CMainFrame::AfficheurAideProgramme();
    // The program's viewer is asked for the topic first; unavailable here, the browser opens the
    // page at the topic.
    std::vector<int> sujets;
    CMainFrame::AfficheurAideProgramme() = [&](CMainFrame&, const std::string&, int sujet,
                                               std::string&) {
        sujets.push_back(sujet);
        return false;
    };
    CMainFrame::LanceurProgrammes() = [&](const std::vector<std::string>& a) {
        lances.push_back(a);
        return 1;
    };
    ASSERT_TRUE(frame->ExecuterCommande(32901));
    CClipPlaneDlg* d = DialogueClipOuvert();
    ASSERT_NE(d, nullptr);
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(d);
    d->GetEventHandler()->ProcessEvent(f1);
    wxHelpEvent aide(wxEVT_HELP, d->GetId());
    aide.SetEventObject(d);
    d->GetEventHandler()->ProcessEvent(aide);
    frame->ExecuterCommande(32849);
    CMainFrame::LanceurProgrammes() = ancien;
    CMainFrame::AfficheurAideProgramme() = afficheur;
    EXPECT_EQ(sujets, (std::vector<int>{202, 202, 0}));
    const std::string page = installation + "VostrelHelp.html";
    ASSERT_EQ(lances.size(), 3u);
    EXPECT_EQ(lances[0], (std::vector<std::string>{"xdg-open", UrlFichier(page, "202")}));
    EXPECT_EQ(lances[1], lances[0]);
    EXPECT_EQ(lances[2], (std::vector<std::string>{"xdg-open", page}));
    EXPECT_NE(lances[0][1].find("#202"), std::string::npos);
}

}  // namespace
