// The six-sector tool in the real frame on a (virtual) display, through command 32853: two
// detectors in a housing inside a slab enclosure, the detector choice answered, a run writing
// the results file, the minimum thicknesses and one folder per detector, the model afterwards
// byte for byte the model before, and one dialog at a time.
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"

#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "dose/ui/CSixSecteursDlg.h"
#include "dose/ui/CommandesDose.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "platform/Archive.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "sector_analysis/ui/CRayTracingDlg.h"
#include "sector_analysis/ui/CommandesSecteurs.h"
#include "sector_analysis/tests/ui/ModeleEssaiSecteurs.h"

namespace {

// The detector choice is answered by a hook and not by driving a modal dialog, so OnOK() can be
// called directly and its result tested. SetUp leaves a complete model and a curve file; each test
// then opens the frame when its document is ready.
class DialogueSixSecteurs : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesSecteurs();
        EnregistrerCommandesDose();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // The hook is shared by the whole program, so the previous one is kept and put back in
        // TearDown. The lambda holds this fixture and must not outlive it.
        choixOriginal = CRayTracingDlg::CrochetDetecteurs();
        CRayTracingDlg::CrochetDetecteurs() =
            [this](wxWindow*, const std::vector<std::string>& noms, std::vector<int32_t>& choisis) {
                nomsMontres = noms;
                // Detector numbers count from 1: {1, 2} selects both, in the order of the names
                // received.
                choisis = {1, 2};
                return true;
            };
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        dossier = courant + "modele";
        ASSERT_TRUE(CreerDossiers(dossier));
        // This gives the document a name without writing a file. The output names are built from
        // it, hence "boitier" in the paths checked below.
        document->SetPathName(dossier + "/boitier.ray");
        document->m_parametresSixSecteurs.fichierResultats = dossier + "/SixSectorsResults.dat";
        Modele();
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        if (CSixSecteursDlg* d = CSixSecteursDlg::Courant()) d->OnCancel();
        AttendreEvenements([] { return CSixSecteursDlg::Courant() == nullptr; }, 5);
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        // Restored after the dialog and the frame have gone, since the dialog may call the hook
        // while it exists.
        CRayTracingDlg::CrochetDetecteurs() = choixOriginal;
        EnvironnementShell::TearDown();
    }

    // A 4 mm aluminium housing holding both detectors (region R), and a 40 mm box of wall 2 mm
    // around it (region Shield), turned 30 degrees about Z; a two-column curve file.
    void Modele() {
        CComposant* racine = document->m_pRacine;
        const CTransformation tourne(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 30);
        // Adds one region with one element holding one box. Both calls use the same rotation, so
        // the two boxes stay parallel to each other.
        const auto element = [&](const char* region, const char* nom, double cote, double paroi) {
            auto r = std::make_unique<CComposant>(CComposant::Region, 0, region);
            CComposant* rg = racine->InsererEnfant(racine->NbEnfants(), r);
            auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
            e->InsererTransformation(0, tourne);
            CComposant* el = rg->InsererEnfant(0, e);
            auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "b");
            b->dim1 = b->dim2 = b->dim3 = cote;
            b->epaisseur = paroi;
            b->densite = 2.7;
            b->materiau = 1;
            el->InsererEnfant(0, b);
            el->indexEnfantPrincipal = 0;
            return rg;
        };
        element("R", "Housing", 4, 0);
        element("Shield", "Box", 40, 2);
        // Child 0 is region R because it was inserted first. "Edge 2%" has a space and a percent
        // sign on purpose: in file names both become underscores, giving "Edge_2_".
        AjouterDetecteursEssai(*document, racine->GetEnfant(0),
                               {{"Centre", 0.0}, {"Edge 2%", 1.0}});
        CourbeEssaiSecteurs(*document, dossier);
    }

    // Returns the model as the bytes its serialization writes, so that two states can be compared
    // as strings; the file name serves to keep the two dumps apart.
    std::string Modele(const std::string& nom) {
        CArchive ar;
        document->Serialize(ar);
        EXPECT_TRUE(ar.EnregistrerFichier(courant + nom));
        std::string t;
        EXPECT_TRUE(LireFichier(courant + nom, t));
        return t;
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
    std::string dossier;
    std::vector<std::string> nomsMontres;
    CRayTracingDlg::ChoixDetecteurs choixOriginal;
};

}  // namespace

TEST_F(DialogueSixSecteurs, RunWritesEveryFileAndLeavesTheModelAsItWas) {
    frame = OuvrirCadreEssai(document.get());
    CSixSecteursDlg* d = OuvrirDialogueEssai<CSixSecteursDlg>(*frame, 32853);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->CourbesChargees());
    // A second command brings the same dialog back.
    EXPECT_TRUE(frame->ExecuterCommande(32853));
    EXPECT_EQ(CSixSecteursDlg::Courant(), d);

    // Taken after the dialog has opened, so the comparison covers the run alone.
    const std::string avant = Modele("avant.ray");
    EXPECT_TRUE(d->OnOK()) << FileReponsesTest::DernierStatut();
    // The hook saw the names as the model holds them; the underscores appear in the results and
    // not in the choice.
    EXPECT_EQ(nomsMontres, (std::vector<std::string>{"Centre", "Edge 2%"}));
    EXPECT_EQ(d->Selection(), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(frame->EstOccupe());
    EXPECT_EQ(Modele("apres.ray"), avant);

    const std::string sortie = dossier + "/SixSectors/";
    std::string resultats;
    ASSERT_TRUE(LireFichier(dossier + "/SixSectorsResults.dat", resultats));
    EXPECT_NE(resultats.find("# SIX SECTOR RESULTS"), std::string::npos);
    // The literal is cut after \xB0 because a hex escape takes every hex digit that follows:
    // joined, the 2 would become part of the escape. C2 B0 is the degree sign in UTF-8.
    EXPECT_NE(resultats.find("Detector N\xC2\xB0"
                             "2 # Edge_2_"),
              std::string::npos);
    EXPECT_NE(resultats.find("# Minimum calculated thicknesses (mm Al)"), std::string::npos);
    std::string minima;
    ASSERT_TRUE(LireFichier(sortie + "MinThicknesses.dat", minima));
    // Inside the turned shield the smallest wall is 2 mm for both detectors.
    EXPECT_NE(minima.find("# Detector N\xC2\xB0    1 #       2.00 mm"), std::string::npos)
        << minima;
    // Folders are named by number and cleaned name, files by model, D and number, then name: two
    // detectors with four files each make eight. A negative size means the file does not exist.
    for (const char* f : {"1_Centre/boitier_D1_Centre", "2_Edge_2_/boitier_D2_Edge_2_"})
        for (const char* ext : {".ray", "_Dose.dat", "_sector.dat", "_sectorMM.dat"})
            EXPECT_GE(TailleFichier(sortie + f + ext), 0) << f << ext;
    d->OnCancel();
    EXPECT_TRUE(AttendreEvenements([] { return CSixSecteursDlg::Courant() == nullptr; }, 5));
}

TEST_F(DialogueSixSecteurs, WithoutCurvesTheRunSaysSoAndWritesNothing) {
    // Cleared before the dialog opens, since CourbesChargees() is tested right after the opening.
    document->m_parametresRayTracing.fichierElectron.clear();
    frame = OuvrirCadreEssai(document.get());
    CSixSecteursDlg* d = OuvrirDialogueEssai<CSixSecteursDlg>(*frame, 32853);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->CourbesChargees());
    FileReponsesTest::Vider();
    EXPECT_FALSE(d->OnOK());
    // Exactly one message, and OnOK() returns false without asking for more.
    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_LT(TailleFichier(dossier + "/SixSectorsResults.dat"), 0);
}
