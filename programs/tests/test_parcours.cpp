// A new user's road through the whole program, each journey in the real frame with every window
// library registered and the real dialogs answered as a user answers them: a model of an aluminium
// box shell around a detector built, saved and reopened; a sector analysis on the installation's
// example curve with its post-processing opened and closed; a forward Monte Carlo run whose dialog
// shows the volume's dose; a STEP import of a typed path and a GDML export checked by its schema.
#include "app/tests/FixtureCadre.h"
#include "app/tests/LectureVolets.h"
#include "app/tests/SurModal.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Writer.hxx>

#include <wx/checkbox.h>
#include <wx/propdlg.h>
#include <wx/bookctrl.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/ParametresAnalyse.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "construction/DimensionsPrimitives.h"
#include "construction/ui/CDimDlg.h"
#include "controls/ui/CButtonVE.h"
#include "controls/ui/ComboTree.h"
#include "controls/ui/CMyBar.h"
#include "sector_analysis/ui/CChoixDetecteursDlg.h"
#include "dose/ui/CPostProSecteurDlg.h"
#include "exchange/ui/CExportDlg.h"
#include "exchange/ui/CImportCaoPages.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "mc_runs/ui/CMCFluxDlg.h"
#include "mc_runs/ui/CMonteCarloDirectDlg.h"
#include "mc_runs/ui/CMonteCarloOptionsDlg.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "programs/Modules.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "sector_analysis/ui/CRayTracingDlg.h"

namespace {

class ParcoursTest : public FixtureCadre {
protected:
    static void SetUpTestSuite() {
        EnregistrerModules();
        FixtureCadre::SetUpTestSuite();
    }

    void SetUp() override {
        FixtureCadre::SetUp();
        // The installation's data and example curve, as the build lays them out.
        InstallerTableMateriaux();
        std::string courbe;
        ASSERT_TRUE(
            LireFichier(std::string(VOSTREL_SOURCE_DIR) + "/data/" + COURBE_DOSE_EXEMPLE, courbe));
        ASSERT_TRUE(Ecrire(installation + COURBE_DOSE_EXEMPLE, courbe));
        ASSERT_EQ(::symlink((std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc").c_str(),
                            (installation + "Bdd_nuc").c_str()),
                  0);
        dossier = courant + "modeles/";
        ASSERT_TRUE(CreerDossiers(dossier));
        // The frame's file dialogs answer what the user would pick in them.
        frame->choixFichier = [this](int) { return fichierChoisi; };
    }

    static void Cliquer(wxWindow* fenetre, int id) {
        ASSERT_NE(fenetre, nullptr);
        wxWindow* b = fenetre->FindWindow(id);
        ASSERT_NE(b, nullptr) << id;
        if (auto* bouton = dynamic_cast<CButtonVE*>(b)) return bouton->Cliquer();
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(b);
        b->ProcessWindowEvent(e);
    }
    static void Taper(wxWindow* fenetre, int id, const std::string& texte) {
        auto* t = wxDynamicCast(fenetre->FindWindow(id), wxTextCtrl);
        ASSERT_NE(t, nullptr) << id;
        t->SetValue(wxString::FromUTF8(texte));  // the change notification, as typing sends it
    }

    // File > New, the tree filled again as the frame's queue fills it.
    void Nouveau() {
        ASSERT_TRUE(frame->ExecuterCommande(Commande::Nouveau));
        ASSERT_TRUE(
            AttendreEvenements([&] { return document->m_pRacine->itemArbre != nullptr; }, 5));
    }
    // File > Open of a file of the models' folder.
    void Ouvrir(const std::string& nom) {
        fichierChoisi = dossier + nom;
        ASSERT_TRUE(frame->ExecuterCommande(Commande::Ouvrir));
        ASSERT_EQ(document->GetPathName(), dossier + nom);
        ASSERT_TRUE(
            AttendreEvenements([&] { return document->m_pRacine->itemArbre != nullptr; }, 5));
    }

    void Selectionner(CComposant* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->itemArbre, nullptr);
        frame->BarreArbre()->Arbre().SelectItem(CArbreModeleWx::Item(c->itemArbre));
        ASSERT_EQ(document->m_pComposantSelectionne, c);
    }

    // File > New, then a box of 100 mm with walls of 2 mm typed into its dimension dialog and
    // confirmed with OK, then a detector at the centre of the box (its tool-bar commands).
    void ConstruireBoiteEtDetecteur() {
        Nouveau();
        Selectionner(document->m_pRacine);
        ASSERT_FALSE(HasFatalFailure());
        SurModal boite([](wxDialog& d) { return dynamic_cast<CDimDlgBase*>(&d) != nullptr; },
                       [](wxDialog& d) {
                           auto& dim = dynamic_cast<CDimDlgBase&>(d);
                           for (int id : {3542, 3543, 3544}) Taper(&dim, id, "100");
                           wxCheckBox* plein = dim.CasePlein();
                           ASSERT_NE(plein, nullptr);
                           plein->SetValue(false);
                           wxCommandEvent e(wxEVT_CHECKBOX, plein->GetId());
                           e.SetEventObject(plein);
                           plein->ProcessWindowEvent(e);
                           Taper(&dim, Controles(FamillePrimitive::Boite).epaisseur, "2");
                           Cliquer(&dim, Controles(FamillePrimitive::Boite).ok);
                       });
        ASSERT_TRUE(frame->ExecuterCommande(32706));
        ASSERT_TRUE(boite.Fait());
        AttendreEvenements([] { return false; }, 0.2);
        CComposant* b = frame->ComposantSelectionne();
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->type, CComposant::Boite);
        // Aluminium chosen in the material bar.
        auto* combo = wxDynamicCast(frame->FindWindow(Champ::Materiau), wxChoice);
        ASSERT_NE(combo, nullptr);
        int aluminium = -1;
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            if (combo->GetString(i).StartsWith("Aluminium")) aluminium = int(i);
        ASSERT_GE(aluminium, 0);
        combo->SetSelection(aluminium);
        wxCommandEvent e(wxEVT_CHOICE, Champ::Materiau);
        e.SetEventObject(combo);
        e.SetInt(aluminium);
        combo->GetEventHandler()->ProcessEvent(e);
        ASSERT_TRUE(frame->ExecuterCommande(Commande::DetecteurAuCentre));
    }

    // The first component of a kind in the model (null when there is none).
    static CComposant* Premier(CComposant* c, int32_t type) {
        if (c == nullptr || c->type == type) return c;
        for (const auto& e : c->enfants)
            if (CComposant* t = Premier(e.get(), type)) return t;
        return nullptr;
    }
    CComposant* Boite() const { return Premier(document->m_pRacine, CComposant::Boite); }
    CComposant* Detecteur() const { return Premier(document->m_pRacine, CComposant::Detecteur); }

    // File > Save As into the models' folder.
    void EnregistrerSous(const std::string& nom) {
        fichierChoisi = dossier + nom;
        ASSERT_TRUE(frame->ExecuterCommande(Commande::EnregistrerSous));
        ASSERT_TRUE(FichierExiste(dossier + nom));
        ASSERT_EQ(document->GetPathName(), dossier + nom);
    }

    std::string dossier, fichierChoisi;
};

TEST_F(ParcoursTest, ABoxShellOfAluminiumAroundADetectorIsBuiltSavedAndReopened) {
    ConstruireBoiteEtDetecteur();
    ASSERT_FALSE(HasFatalFailure());
    EnregistrerSous("blindage.ray");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(document->IsModified());

    // File > New empties the model; File > Open brings it back from the file.
    Nouveau();
    EXPECT_EQ(Boite(), nullptr);
    Ouvrir("blindage.ray");
    CComposant* b = Boite();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->dim1, 100);
    EXPECT_EQ(b->dim2, 100);
    EXPECT_EQ(b->dim3, 100);
    EXPECT_EQ(b->epaisseur, 2);
    const int m = document->m_pMateriaux->RechercherNumero(b->materiau);
    ASSERT_GE(m, 0);
    EXPECT_EQ(document->m_pMateriaux->materiaux[size_t(m)].nom, "Aluminium");
    CComposant* d = Detecteur();
    ASSERT_NE(d, nullptr);
    // The detector stands at the box's centre, inside its hollow.
    CMatrice md, mb;
    d->parent->GetMatriceCumulee(md, -1);
    b->GetMatriceCumulee(mb, -1);
    const CDPoint pd = md.Transformer(d->x, d->y, d->z), pb = mb.Transformer(0, 0, 0);
    EXPECT_NEAR(pd.x, pb.x, 1e-9);
    EXPECT_NEAR(pd.y, pb.y, 1e-9);
    EXPECT_NEAR(pd.z, pb.z, 1e-9);
    // The tree shows the box and the detector; the title names the file.
    EXPECT_TRUE(b->itemArbre != nullptr && d->itemArbre != nullptr);
    EXPECT_TRUE(
        AttendreEvenements([&] { return frame->GetTitle().find("blindage") != wxString::npos; }, 5))
        << frame->GetTitle();
    EXPECT_EQ(frame->GetTitle()[0], 'b') << frame->GetTitle();
}

TEST_F(ParcoursTest,
       ASectorAnalysisOnTheExampleCurveWritesBesideTheModelAndItsOverlaysGoWithTheirDialog) {
    ConstruireBoiteEtDetecteur();
    ASSERT_FALSE(HasFatalFailure());
    // A new model points to the installation's example curve.
    EXPECT_EQ(document->m_parametresRayTracing.fichierElectron, installation + COURBE_DOSE_EXEMPLE);
    EXPECT_TRUE(document->m_parametresRayTracing.courbeElectron);
    EnregistrerSous("blindage.ray");
    ASSERT_FALSE(HasFatalFailure());
    COrvaneView* vue = frame->GetVueActive();
    ASSERT_NE(vue, nullptr);
    const volets::Image avant = volets::Lire(vue);
    ASSERT_GT(avant.w, 0);

    ASSERT_TRUE(frame->ExecuterCommande(32827));
    CRayTracingDlg* dlg = CRayTracingDlg::Courant();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(AttendreEvenements([&] { return dlg->IsShown(); }, 5));
    // The detector choice offers the one detector, ticked by the user; then the run ends on the
    // post-processing chooser, whose sector button opens the sector post-processing.
    SurModal choix(362, [](wxDialog& d) {
        auto* c = dynamic_cast<CChoixDetecteursMatriceDlg*>(&d);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->Liste()->GetCount(), 1u);
        c->Liste()->Check(0, true);
        Cliquer(&d, IDOK);
    });
    SurModal chooser(358, [](wxDialog& d) { Cliquer(&d, 3373); });
    FileReponsesTest::Vider();
    Cliquer(dlg, 2012);
    ASSERT_TRUE(AttendreEvenements([&] { return chooser.Fait(); }, 120))
        << (FileReponsesTest::TextesMontres().empty() ? "" : FileReponsesTest::TextesMontres()[0]);
    EXPECT_TRUE(choix.Fait());
    // Nothing went wrong on the way: no message but the run's own.
    for (const std::string& t : FileReponsesTest::TextesMontres())
        EXPECT_EQ(t.find("could not"), std::string::npos) << t;

    // The results beside the model: the detector's dose, of the example curve's order.
    std::string doses;
    ASSERT_TRUE(LireFichier(dossier + "ray/blindage_dose.dat", doses));
    EXPECT_TRUE(FichierExiste(dossier + "ray/blindage_sector.dat"));
    EXPECT_NE(doses.find(Detecteur()->nom), std::string::npos) << doses;

    ASSERT_TRUE(AttendreEvenements([] { return CPostProSecteurDlg::Courant() != nullptr; }, 10));
    CPostProSecteurDlg* post = CPostProSecteurDlg::Courant();
    EXPECT_FALSE(CPostProSecteurDlg::Affichage().finsRayons.empty());
    // Its rays change the pane; Escape closes the dialog and the pane shows the model again.
    AttendreEvenements([] { return false; }, 0.3);
    const volets::Image pendant = volets::Lire(vue);
    EXPECT_NE(pendant.rgb, avant.rgb);
    wxKeyEvent echap(wxEVT_CHAR_HOOK);
    echap.m_keyCode = WXK_ESCAPE;
    echap.SetEventObject(post);
    post->ProcessWindowEvent(echap);
    ASSERT_TRUE(AttendreEvenements([] { return CPostProSecteurDlg::Courant() == nullptr; }, 5));
    AttendreEvenements([] { return false; }, 0.3);
    EXPECT_TRUE(CPostProSecteurDlg::Affichage().finsRayons.empty());
    const volets::Image apres = volets::Lire(vue);
    EXPECT_EQ(apres.rgb, avant.rgb);
    if (CRayTracingDlg* d = CRayTracingDlg::Courant()) d->OnOK();
    AttendreEvenements([] { return CRayTracingDlg::Courant() == nullptr; }, 5);
}

TEST_F(ParcoursTest, AForwardMonteCarloRunOfOneEnergyShowsTheVolumesDoseInItsDialog) {
    ConstruireBoiteEtDetecteur();
    ASSERT_FALSE(HasFatalFailure());
    EnregistrerSous("blindage.ray");
    ASSERT_FALSE(HasFatalFailure());
    const std::string resultats = dossier + "blindage_ResuFMC.dat";
    std::string montre;
    int progression = -1;
    Boite()->parent->selectionMCDirect = true;
    SurModal run(CMonteCarloDirectDlg::IDD, [&](wxDialog& dd) {
        auto& d = static_cast<CMonteCarloDirectDlg&>(dd);
        EXPECT_EQ(
            wxDynamicCast(d.FindWindow(CMonteCarloDirectDlg::ID_FICHIER_RESULTATS), wxTextCtrl)
                ->GetValue()
                .utf8_string(),
            resultats);
        // The box's element shows ticked in the volume tree (the element kept as sensitive).
        ComboTree* arbre = d.Arbre();
        ASSERT_NE(arbre, nullptr);
        EXPECT_EQ(arbre->GetValue().utf8_string(), Boite()->parent->nom);
        // Electrons of 1 MeV, the flux given by its value.
        SurModal flux(CMCFluxDlg::IDD, [](wxDialog& f) {
            Cliquer(&f, CMCFluxDlg::ID_PAR_VALEURS);
            Taper(&f, CMCFluxDlg::ID_ENERGIE1, "1");
            Taper(&f, CMCFluxDlg::ID_FLUX, "100");
            static_cast<CMCFluxDlg&>(f).BoutonOK().Cliquer();
        });
        auto* choix = wxDynamicCast(d.FindWindow(CMonteCarloDirectDlg::ID_CHOIX_FLUX), wxChoice);
        ASSERT_NE(choix, nullptr);
        choix->SetSelection(0);
        wxCommandEvent c(wxEVT_CHOICE, choix->GetId());
        c.SetEventObject(choix);
        c.SetInt(0);
        choix->ProcessWindowEvent(c);
        Cliquer(&d, CMonteCarloDirectDlg::ID_FLUX);
        ASSERT_TRUE(flux.Fait());
        // Two threads whatever the machine: 40 histories in 4 batches cannot be shared among
        // every core count, and the dialog refuses those.
        const int threads = std::min(2, NombreMaxThreads());
        SurModal options(CMonteCarloOptionsDlg::IDD, [threads](wxDialog& o) {
            auto* tous =
                wxDynamicCast(o.FindWindow(CMonteCarloOptionsDlg::ID_TOUS_PROCESSEURS), wxCheckBox);
            ASSERT_NE(tous, nullptr);
            tous->SetValue(false);
            wxCommandEvent c(wxEVT_CHECKBOX, tous->GetId());
            c.SetEventObject(tous);
            tous->ProcessWindowEvent(c);
            Taper(&o, CMonteCarloOptionsDlg::ID_THREADS, std::to_string(threads));
            static_cast<CMonteCarloOptionsDlg&>(o).BoutonOK().Cliquer();
        });
        Cliquer(&d, CMonteCarloDirectDlg::ID_OPTIONS);
        ASSERT_TRUE(options.Fait());
        ASSERT_EQ(d.m_reglages.nombreThreads, threads);
        Taper(&d, CMonteCarloDirectDlg::ID_TOTAL, "40");
        Taper(&d, CMonteCarloDirectDlg::ID_LOTS, "4");
        Cliquer(&d, CMonteCarloDirectDlg::ID_LANCER);
        ASSERT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
        ASSERT_TRUE(AttendreEvenements([&] { return !d.CalculEnCours(); }, 300));
        progression = d.PositionProgression();
        montre = wxDynamicCast(d.FindWindow(CMonteCarloDirectDlg::ID_STATUT2), wxWindow)
                     ->GetLabel()
                     .utf8_string();
        d.Close();
    });
    ASSERT_TRUE(frame->ExecuterCommande(32969));
    ASSERT_TRUE(run.Fait());
    EXPECT_EQ(progression, 100);
    // "<volume> : 1.234e-05 rad (2.5 %)", the dose the results file gives.
    std::string contenu;
    ASSERT_TRUE(LireFichier(resultats, contenu));
    const std::string etiquette = "# Total deposited dose = ";
    const size_t p = contenu.find(etiquette);
    ASSERT_NE(p, std::string::npos) << contenu;
    const double dose = std::stod(contenu.substr(p + etiquette.size()));
    EXPECT_GT(dose, 0);
    const std::string nom = Boite()->parent->nom;
    ASSERT_EQ(montre.rfind(nom + " : ", 0), 0u) << montre;
    EXPECT_NEAR(std::stod(montre.substr(nom.size() + 3)), dose, 1e-3 * dose) << montre;
    EXPECT_NE(montre.find(" rad ("), std::string::npos) << montre;
}

TEST_F(ParcoursTest, AStepFileOfATypedPathIsImportedAndTheModelExportsAsGdmlThatItsSchemaAccepts) {
    // A CAD box of 40 x 30 x 20 mm written by the kernel.
    const std::string step = dossier + "plaque.step";
    STEPControl_Writer w;
    ASSERT_EQ(w.Transfer(BRepPrimAPI_MakeBox(40, 30, 20).Shape(), STEPControl_AsIs),
              IFSelect_RetDone);
    ASSERT_EQ(w.Write(step.c_str()), IFSelect_RetDone);
    frame->cheminConvertisseur = VOSTREL_TAVRIN;
    ASSERT_TRUE(document->CreerDossierTemporaire());

    // File > Import > STEP: the path typed into the "Files" field, then OK; a path that is not
    // there is refused with its name first.
    std::vector<std::string> refus;
    SurModal feuille(
        [](wxDialog& d) { return dynamic_cast<wxPropertySheetDialog*>(&d) != nullptr; },
        [&](wxDialog& d) {
            auto& f = static_cast<wxPropertySheetDialog&>(d);
            auto* page = dynamic_cast<CImportStepProprieteDlg*>(f.GetBookCtrl()->GetPage(0));
            ASSERT_NE(page, nullptr);
            page->Champ()->SetValue(wxString::FromUTF8(dossier + "absent.step"));
            FileReponsesTest::Vider();
            Cliquer(&f, wxID_OK);
            refus = FileReponsesTest::TextesMontres();
            ASSERT_TRUE(f.IsModal());
            page->Champ()->SetValue(wxString::FromUTF8(step));
            Cliquer(&f, wxID_OK);
        });
    FileReponsesTest::Vider();
    ASSERT_TRUE(frame->ExecuterCommande(32873));
    ASSERT_TRUE(feuille.Fait());
    ASSERT_EQ(refus.size(), 1u);
    EXPECT_NE(refus[0].find(dossier + "absent.step"), std::string::npos) << refus[0];
    // The converter's solid is in the model, of the box's size.
    ASSERT_TRUE(AttendreEvenements(
        [&] { return document->m_pRacine->NbEnfants() > 0 && !frame->EstOccupe(); }, 120))
        << (FileReponsesTest::TextesMontres().empty() ? ""
                                                      : FileReponsesTest::TextesMontres().back());
    CBoitesEnglobantes boites;
    ASSERT_TRUE(boites.CalculerBoite(CMatrice(), document->m_pRacine));
    const CComposant& r = *document->m_pRacine;
    EXPECT_NEAR(r.boiteMax.x - r.boiteMin.x, 40, 0.1);
    EXPECT_NEAR(r.boiteMax.y - r.boiteMin.y, 30, 0.1);
    EXPECT_NEAR(r.boiteMax.z - r.boiteMin.z, 20, 0.1);

    // Exchange > GDML export into a typed path, then the schema's verdict on what was written.
    EnregistrerSous("plaque.ray");
    ASSERT_FALSE(HasFatalFailure());
    AvecDialogueModalEssai<CExportDlg>(*frame, 32882, [&](CExportDlg& d) {
        d.ChampChemin()->SetValue(wxString::FromUTF8(dossier + "plaque.gdml"));
        d.BoutonOK()->Cliquer();
        ASSERT_TRUE(AttendreEvenements([&] { return !d.EnCours(); }, 120));
        if (CExportDlg::Courant() && CExportDlg::Courant()->IsModal())
            CExportDlg::Courant()->BoutonAnnuler()->Cliquer();
    });
    const std::string gdml = dossier + "GDML_plaque/plaque.gdml";
    ASSERT_TRUE(FichierExiste(gdml));
    const std::string xsd = std::string(VOSTREL_DATA_SOURCES) + "/gdml-schema/gdml.xsd";
    ASSERT_TRUE(FichierExiste(xsd)) << xsd;
    ASSERT_TRUE(FichierExiste("/usr/bin/xmllint"))
        << "xmllint is not installed (libxml2-utils, scripts/install-deps.sh)";
    const std::string sortie = dossier + "xmllint.txt";
    const ResultatProcessus verdict = ProcessusExecuter(
        {"/usr/bin/xmllint", "--noout", "--noent", "--nonet", "--schema", xsd, "plaque.gdml"},
        dossier + "GDML_plaque", 60, sortie);
    std::string texte;
    LireFichier(sortie, texte);
    EXPECT_TRUE(verdict.Reussi()) << texte;
}

}  // namespace
