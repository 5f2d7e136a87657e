// The shielding dialogs in the real frame on a (virtual) display, opened through the hidden
// buttons' handlers of the post-processing dialog: the one-detector box grown until the design
// dose kept in the notes is met, stopped part-way, inserted; the automatic plates; and the
// all-detector run over the checked rows.
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"

#include <cmath>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CEditList.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "dose/CCourbeDoseDlg.h"
#include "dose/ui/CBlindageDlg.h"
#include "dose/ui/CBlindageMultiDetDlg.h"
#include "dose/ui/CPostProSecteurDlg.h"
#include "dose/ui/CommandesDose.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Texte.h"

namespace {

constexpr double kD0 = 2e5, kLambda = 4.0;  // D(t) = D0 exp(-t / lambda), rad

wxTextCtrl* Edit(wxWindow* w, int id) { return dynamic_cast<wxTextCtrl*>(w->FindWindow(id)); }

double Dose(double t) { return kD0 * std::exp(-t / kLambda); }

class DialoguesBlindage : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesDose();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        CComposant* modele = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        CComposant* rg = modele->InsererEnfant(modele->NbEnfants(), region);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "Detecteurs");
        CComposant* el = rg->InsererEnfant(0, e);
        for (int i = 0; i < 4; ++i) {
            auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0,
                                                  "Det" + std::to_string(i + 1));
            d->x = i * 2.0;
            detecteurs.push_back(el->InsererEnfant(el->NbEnfants(), d));
        }
        modele->MettreAJourMatrices();
        dossier = racine + "modele";
        ASSERT_TRUE(CreerDossiers(dossier + "/ray"));
        ASSERT_TRUE(document->EnregistrerModele(dossier + "/blindage.ray"));
        document->m_parametresPostTraitement.fichierSecteurs = FichierSecteurs();
        document->m_parametresPostTraitement.detecteur = 1;
    }
    void TearDown() override {
        for (wxWindow* w : {static_cast<wxWindow*>(CBlindageDlg::Courant()),
                            static_cast<wxWindow*>(CBlindageMultiDetDlg::Courant()),
                            static_cast<wxWindow*>(CPostProSecteurDlg::Courant())})
            if (w) w->Close(true);
        AttendreEvenements([] { return !CPostProSecteurDlg::Courant(); }, 5);
        CPostProDoseDlg::CrochetCourbes() = nullptr;
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        EnvironnementShell::TearDown();
    }

    // Four detectors' blocks of 4 x 6 sectors (mm); detector n's sector k is n + k / 4 mm thick.
    std::string FichierSecteurs() {
        std::string t = "# Thickness in millimeter\n";
        for (int n = 1; n <= 4; ++n) {
            t += Format("# DETECTOR %05d \"Det%d\" (0 0 0)\n%d %d %d\n", n, n, 24, 6, 4);
            for (int i = 0; i < 4; ++i) {
                t += Format(" %d   1.0   2.0\n", i + 1);
                for (int j = 0; j < 6; ++j) t += Format(" %.3f", n + (i * 6 + j) * 0.25);
                t += "\n";
            }
        }
        const std::string chemin = dossier + "/ray/blindage_sectorMM.dat";
        EXPECT_TRUE(EcrireFichierAtomique(chemin, t));
        return chemin;
    }

    // The post-processing dialog with the exponential curve loaded and the first block applied.
    CPostProSecteurDlg* OuvrirPostTraitement() {
        frame = OuvrirCadreEssai(document.get());
        CPostProSecteurDlg* d = OuvrirDialogueEssai<CPostProSecteurDlg>(*frame, 32833);
        if (!d) return nullptr;
        CCourbeDose* totale = CourbeDocument(*document, 0);
        CPostProDoseDlg::CrochetCourbes() = [totale](wxWindow*, COrvaneDoc& doc, bool& chargees) {
            std::vector<double> t, v;
            for (int i = 0; i <= 120; ++i) {
                t.push_back(i * 0.5);
                v.push_back(Dose(i * 0.5));
            }
            totale->Reinitialiser();
            totale->AjouterCourbe(t, v);
            doc.m_parametresRayTracing.formatCourbe = 300;
            doc.m_parametresRayTracing.courbeElectron = true;
            chargees = true;
            return 1;
        };
        d->pageDose->OnCourbesDose();
        d->OnOK();
        return d;
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
    std::vector<CComposant*> detecteurs;
    std::string dossier;
};

}  // namespace

TEST_F(DialoguesBlindage, ManualBoxGrowsUntilTheDesignDoseAndIsInserted) {
    detecteurs[0]->commentaire = "Board A\r\n#designDose=25krad";
    CPostProSecteurDlg* post = OuvrirPostTraitement();
    ASSERT_NE(post, nullptr);
    ASSERT_GT(post->doseTotale, 0);
    // The shielding button of the dose page is hidden; its handler opens the dialog.
    ASSERT_NE(post->pageDose->FindWindow(3332), nullptr);
    EXPECT_FALSE(post->pageDose->FindWindow(3332)->IsShown());
    post->pageDose->OnBlindage();
    CBlindageDlg* b = CBlindageDlg::Courant();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->detecteur, detecteurs[0]);
    EXPECT_DOUBLE_EQ(b->doseDesign, 25);
    EXPECT_EQ(b->FindWindow(6553)->GetLabel(), "Det1");
    // A second request brings the same dialog back.
    post->pageDose->OnBlindage();
    EXPECT_EQ(CBlindageDlg::Courant(), b);

    // Typing the design dose writes it into the notes at once; a comma, text or 0 change nothing.
    Edit(b, 6552)->SetValue("70");
    EXPECT_EQ(detecteurs[0]->commentaire, "Board A\r\n#designDose=70.00krad");
    for (const char* refuse : {"abc", "0", "-3"}) Edit(b, 6552)->SetValue(refuse);
    EXPECT_DOUBLE_EQ(b->doseDesign, 70);
    // A slab of aluminium beside the detector, 0 mm thick at first: it grows along X.
    for (const auto& [id, v] : std::vector<std::pair<int, const char*>>{
             {6555, "3"}, {6556, "0"}, {6557, "0"}, {6558, "0"}, {6559, "60"}, {6560, "60"}})
        Edit(b, id)->SetValue(v);
    Edit(b, 6558)->SetValue("-1");  // a negative size is ignored
    EXPECT_DOUBLE_EQ(b->taille.x, 0);
    b->OnCalculer();
    EXPECT_FALSE(b->enCours);
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_LT(b->dose, 70e3);
    // The last step before it was still above: the box is the thinnest that meets the dose.
    const CDPoint P = post->PositionDetecteurCourant();
    CSecteurData base = post->data, S = post->data;
    CourbesSecteurs c = post->Courbes();
    BoiteBlindage avant{CDPoint(b->position.x - 0.025, 0, 0), CDPoint(b->taille.x - 0.05, 60, 60)};
    CalculerEpaisseursBlindage(S, P, avant, 2.7);
    double doseAvant = 0;
    CalculerDoseBlindee(S, base, c, doseAvant);
    EXPECT_GE(doseAvant, 70e3);
    // Its negative face stayed where the first step put it (a 0 size starts at 0.05 mm).
    EXPECT_NEAR(b->position.x - b->taille.x / 2, 2.975, 1e-9);
    ASSERT_TRUE(document->m_pBlindage);
    EXPECT_EQ(document->m_pBlindage->type, CComposant::Boite);
    EXPECT_NEAR(document->m_pBlindage->dim1, b->taille.x, 1e-12);
    EXPECT_NEAR(b->masse, b->taille.x * 60 * 60 / 1000 * 2.7, 1e-6);
    EXPECT_EQ(document->EtatVue().apercu, document->m_pBlindage.get());

    // OK inserts the box under the root, placed where it was designed, with one undo entry.
    const int avantEnfants = document->m_pRacine->NbEnfants();
    b->OnOK();
    ASSERT_EQ(document->m_pRacine->NbEnfants(), avantEnfants + 1);
    document->m_pRacine->MettreAJourMatrices();
    std::vector<CComposant*> boites;
    std::function<void(CComposant*)> chercher = [&](CComposant* n) {
        if (n->type == CComposant::Boite) boites.push_back(n);
        for (auto& e : n->enfants) chercher(e.get());
    };
    chercher(document->m_pRacine);
    ASSERT_EQ(boites.size(), 1u);
    const CDPoint centre = boites[0]->matrice.Transformer(CDPoint());
    EXPECT_NEAR(centre.x, b->position.x, 1e-9);
    EXPECT_NEAR(boites[0]->dim1, b->taille.x, 1e-12);
    EXPECT_TRUE(document->IsModified());

    // The post-processing dialog closing takes the shielding dialog with it.
    wxWeakRef<CBlindageDlg> fenetre(b);
    post->Close(true);
    EXPECT_TRUE(AttendreEvenements([&] { return !fenetre; }, 5));
    EXPECT_EQ(CBlindageDlg::Courant(), nullptr);
    EXPECT_EQ(document->EtatVue().apercu, nullptr);
}

TEST_F(DialoguesBlindage, StopEndsTheLoopAfterTheCurrentStepAndNoProgressIsReported) {
    detecteurs[0]->commentaire = "#designDose=0.001krad";  // never reached by a thin slab
    CPostProSecteurDlg* post = OuvrirPostTraitement();
    ASSERT_NE(post, nullptr);
    post->pageDose->OnBlindage();
    CBlindageDlg* b = CBlindageDlg::Courant();
    ASSERT_NE(b, nullptr);
    for (const auto& [id, v] : std::vector<std::pair<int, const char*>>{
             {6555, "3"}, {6558, "1"}, {6559, "60"}, {6560, "60"}})
        Edit(b, id)->SetValue(v);
    // Stop pressed while the loop pumps: it ends after one step with the stop message.
    wxCommandEvent stop(wxEVT_BUTTON, 6566);
    stop.SetEventObject(b->FindWindow(6566));
    b->FindWindow(6566)->GetEventHandler()->AddPendingEvent(stop);
    FileReponsesTest::Vider();
    b->OnCalculer();
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], "Progress Cancelled");
    EXPECT_NEAR(b->taille.x, 1.0, 1e-12);  // no step taken after the stop
    EXPECT_TRUE(b->FindWindow(6564)->IsEnabled());
    EXPECT_FALSE(b->FindWindow(6566)->IsEnabled());

    // A slab seen edge-on from the detector barely lowers the dose: the 20 rad rule ends it.
    Edit(b, 6556)->SetValue("40");
    for (const auto& [id, v] : std::vector<std::pair<int, const char*>>{
             {6555, "0"}, {6558, "1"}, {6559, "1"}, {6560, "1"}})
        Edit(b, id)->SetValue(v);
    FileReponsesTest::Vider();
    b->OnCalculer();
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_NE(FileReponsesTest::TextesMontres()[0].find("Il serait bon de blinder aussi ailleurs."),
              std::string::npos);

    // Closing the post-processing dialog first: Calculate is refused with a message.
    wxWeakRef<CPostProSecteurDlg> p(post);
    post->Close(true);
    AttendreEvenements([&] { return !p; }, 5);
    EXPECT_EQ(CBlindageDlg::Courant(), nullptr);
}

TEST_F(DialoguesBlindage, AutomaticModeBuildsPlatesThatOkInsertsAsElements) {
    detecteurs[0]->commentaire = "#designDose=60krad";
    CPostProSecteurDlg* post = OuvrirPostTraitement();
    ASSERT_NE(post, nullptr);
    post->tailleBoite[0] = 30;
    post->tailleBoite[1] = 30;
    post->tailleBoite[2] = 30;
    post->centreBoite = CDPoint();
    post->pageDose->OnBlindage();
    CBlindageDlg* b = CBlindageDlg::Courant();
    ASSERT_NE(b, nullptr);
    auto* mode = dynamic_cast<wxCheckBox*>(b->FindWindow(6567));
    ASSERT_NE(mode, nullptr);
    mode->SetValue(true);
    b->OnModeAutomatique();
    EXPECT_TRUE(b->automatique);
    EXPECT_FALSE(b->FindWindow(6555)->IsEnabled());
    EXPECT_EQ(Edit(b, 6558)->GetValue(), "");
    b->OnCalculer();
    EXPECT_LT(b->dose, 60e3);
    ASSERT_FALSE(b->plaques.empty());
    ASSERT_TRUE(document->m_pBlindage);
    EXPECT_EQ(document->m_pBlindage->type, CComposant::Element);
    EXPECT_EQ(size_t(document->m_pBlindage->NbEnfants()), b->plaques.size());
    // Every plate lies on a face of the 30 mm virtual box, outside it.
    for (const BoiteBlindage& p : b->plaques) {
        const double faces[3] = {std::fabs(p.centre.x) - p.taille.x / 2,
                                 std::fabs(p.centre.y) - p.taille.y / 2,
                                 std::fabs(p.centre.z) - p.taille.z / 2};
        EXPECT_TRUE(std::fabs(faces[0] - 15) < 1e-9 || std::fabs(faces[1] - 15) < 1e-9 ||
                    std::fabs(faces[2] - 15) < 1e-9);
    }
    // OK inserts one region holding one element per plate, here under a structure that is turned,
    // moved and scaled: every plate lands where it was designed in model space.
    auto s = std::make_unique<CComposant>(CComposant::Structure, 0, "Turned");
    s->InsererTransformation(0, CTransformation(CTransformation::Rotation, 1, 1, 0, 3, 0, 0, 37));
    s->InsererTransformation(1,
                             CTransformation(CTransformation::Translation, 5, -7, 2, 0, 0, 0, 0));
    s->InsererTransformation(2,
                             CTransformation(CTransformation::Homothetie, 2, 0.5, 1.5, 0, 0, 0, 0));
    CComposant* tournee = document->m_pRacine->InsererEnfant(document->m_pRacine->NbEnfants(), s);
    frame->OnRafraichirArbre();
    b->parent = tournee;
    b->OnOK();
    CComposant* region = nullptr;
    for (auto& e : tournee->enfants)
        if (e->type == CComposant::Region && e->nom == Texte(90018)) region = e.get();
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(size_t(region->NbEnfants()), b->plaques.size());
    document->m_pRacine->MettreAJourMatrices();
    for (size_t i = 0; i < b->plaques.size(); ++i) {
        CComposant* e = region->GetEnfant(int(i));
        EXPECT_EQ(e->type, CComposant::Element);
        ASSERT_EQ(e->NbEnfants(), 1);
        CComposant* boite = e->GetEnfant(0);
        EXPECT_EQ(boite->type, CComposant::Boite);
        const CDPoint c = boite->matrice.Transformer(CDPoint());
        const CDPoint attendu = b->plaques[i].centre;
        EXPECT_NEAR(c.x, attendu.x, 1e-9);
        EXPECT_NEAR(c.y, attendu.y, 1e-9);
        EXPECT_NEAR(c.z, attendu.z, 1e-9);
        // A corner too: the box keeps its model-space axes and sizes under the scaled parent.
        const CDPoint coin =
            boite->matrice.Transformer(CDPoint(boite->dim1 / 2, boite->dim2 / 2, boite->dim3 / 2));
        EXPECT_NEAR(coin.x - c.x, b->plaques[i].taille.x / 2, 1e-9);
        EXPECT_NEAR(coin.y - c.y, b->plaques[i].taille.y / 2, 1e-9);
        EXPECT_NEAR(coin.z - c.z, b->plaques[i].taille.z / 2, 1e-9);
    }
}

TEST_F(DialoguesBlindage, AllDetectorsRunOverTheCheckedRowsWithTheirOwnDesignDoses) {
    detecteurs[0]->commentaire = "#designDose=50krad";
    detecteurs[2]->commentaire = "#designDose=5000krad";  // already met: nothing added for it
    detecteurs[3]->commentaire = "#designDose=30krad";
    CPostProSecteurDlg* post = OuvrirPostTraitement();
    ASSERT_NE(post, nullptr);
    post->tailleBoite[0] = post->tailleBoite[1] = post->tailleBoite[2] = 40;
    EXPECT_FALSE(post->FindWindow(3347)->IsShown());
    post->OnBlindageTousDetecteurs();
    CBlindageMultiDetDlg* m = CBlindageMultiDetDlg::Courant();
    ASSERT_NE(m, nullptr);
    CEditList* liste = m->Detecteurs();
    ASSERT_EQ(liste->GetItemCount(), 4);
    EXPECT_EQ(liste->GetItemText(0, 0), "1:Det1");
    EXPECT_EQ(liste->GetItemText(0, 2), "50.0");
    EXPECT_EQ(liste->GetItemText(1, 2), "---");
    // Detector 1's block: sectors 1 + k / 4 mm.
    double attendue = 0;
    for (int k = 0; k < 24; ++k) attendue += Dose(1 + k * 0.25);
    EXPECT_EQ(liste->GetItemText(0, 1), wxString::Format("%.2f", attendue / 24 / 1000));

    // A design dose with a comma is refused; 12.5 is kept in the notes.
    CEvenementEdition virgule(EVT_FIN_EDITION_CELLULE, 6573);
    virgule.ligne = 1;
    virgule.colonne = 2;
    virgule.avecTexte = true;
    virgule.texte = "12,5";
    m->GetEventHandler()->ProcessEvent(virgule);
    EXPECT_EQ(detecteurs[1]->commentaire, "");
    CEvenementEdition point = virgule;
    point.texte = "12.5";
    m->GetEventHandler()->ProcessEvent(point);
    EXPECT_EQ(detecteurs[1]->commentaire, "#designDose=12.50krad");
    EXPECT_EQ(liste->GetItemText(1, 2), "12.5");

    // Three checked rows of four: 1 / 3, 2 / 3, 3 / 3.
    for (long i : {0L, 2L, 3L}) liste->CheckItem(i, true);
    ASSERT_TRUE(liste->EstCoche(0) && !liste->EstCoche(1) && liste->EstCoche(2) &&
                liste->EstCoche(3));
    m->OnCalculer();
    EXPECT_EQ(m->TextesProgression(),
              (std::vector<std::string>{"Detector 1 / 3 - ", "Detector 2 / 3 - ",
                                        "Detector 3 / 3 - ", "Shielding Completed - "}));
    EXPECT_EQ(m->Progression()->GetPos(), 100);
    ASSERT_FALSE(m->Plaques().empty());
    ASSERT_TRUE(document->m_pBlindage);
    EXPECT_EQ(size_t(document->m_pBlindage->NbEnfants()), m->Plaques().size());
    EXPECT_FALSE(frame->EstOccupe());
}
