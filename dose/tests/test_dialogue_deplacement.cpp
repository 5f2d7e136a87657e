// The displacement-damage dialog of command 32970 in the real frame on a sphere model built in
// the test: a run against a two-column curve, its result and sector files, the sector
// analysis's files left alone, the model unchanged, and an unreadable curve refused.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/ActionsControles.h"
#include "controls/tests/BoucleEvenements.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include <wx/choice.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "dose/ui/CAtomicDisplacementDlg.h"
#include "sector_analysis/ui/CommandesSecteurs.h"
#include "dose/tests/EssaiDialogueDerive.h"
#include "sector_analysis/tests/LangueEssai.h"
#include "sector_analysis/tests/ui/ModeleEssaiSecteurs.h"

namespace {

class DialogueDeplacement : public EssaiDialogueDerive<CAtomicDisplacementDlg> {
protected:
    // A solid aluminium sphere of radius r, a detector at its centre, saved as modele/sphere.ray.
    void Sphere(double r) {
        CComposant* modele = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        CComposant* rg = modele->InsererEnfant(0, region);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        CComposant* el = rg->InsererEnfant(0, e);
        auto s = std::make_unique<CComposant>(CComposant::Sphere, 0, "Boule");
        s->dim1 = r;
        s->materiau = 1;
        s->densite = 2.7;
        el->InsererEnfant(0, s);
        el->indexEnfantPrincipal = 0;
        auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "Centre");
        modele->InsererEnfant(1, d);
        modele->MettreAJourMatrices();
        document->m_bModelePret = 1;
        dossier = racine + "modele";
        ASSERT_TRUE(CreerDossiers(dossier));
        ASSERT_TRUE(document->EnregistrerModele(dossier + "/sphere.ray"));
        ParametresRayTracing& p = document->m_parametresRayTracing;
        p.nTheta = 4;
        p.nPhi = 8;
        *document->SelectionDetecteursRayTracing() = {1};
    }

    CAtomicDisplacementDlg* Dialogue() { return Ouvrir(32970); }

    static void Choisir(wxWindow* d, int id, int selection) {
        auto* c = dynamic_cast<wxChoice*>(d->FindWindow(id));
        ASSERT_NE(c, nullptr) << id;
        c->SetSelection(selection);
        wxCommandEvent e(wxEVT_CHOICE, id);
        e.SetEventObject(c);
        e.SetInt(selection);
        c->ProcessWindowEvent(e);
    }

    static std::vector<std::string> LignesSansDate(const std::string& chemin) {
        std::string s;
        LireFichier(chemin, s);
        std::vector<std::string> l;
        std::istringstream in(s);
        static const std::regex date(R"(\d{4}/\d\d/\d\d\s+\d\d:\d\d:\d\d)");
        for (std::string t; std::getline(in, t);) {
            if (!t.empty() && t.back() == '\r') t.pop_back();
            if (!std::regex_search(t, date)) l.push_back(t);
        }
        return l;
    }
};

TEST_F(DialogueDeplacement, CentreOfASolidSphereGetsTheCurveAtItsRadius) {
    Sphere(10);
    // Thickness in mm of aluminium: at 10 mm the curve holds 20.
    const std::string courbe = racine + "deplacement.dat";
    ASSERT_TRUE(Ecrire(courbe, "1 100\n5 50\n10 20\n20 5\n"));
    // The sector analysis's own files are left as they are.
    const std::string secteurs = dossier + "/ray/sphere_sector.dat";
    ASSERT_TRUE(Ecrire(secteurs, "resultats de l'analyse\n"));
    const std::string avant = ArbreEssai(*document->m_pRacine);
    CAtomicDisplacementDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Saisir(d, 2613, courbe);
    Choisir(d, 2626, 2);
    Choisir(d, 2627, 2);
    Saisir(d, 2615, "1.00");
    EXPECT_EQ(TexteDe(d, 4584), ",  " + Texte(34163) + " ( # 1.00 MeV Electron / cm2 ) ]");
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    ASSERT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 60));

    EXPECT_EQ(d->CheminResultat(), dossier + "/ray/sphere_displacement.dat");
    const std::vector<std::string> l = LignesSansDate(d->CheminResultat());
    const std::vector<std::string> attendu = {
        "# ==================================================================",
        "# Vostrel - RAY-TRACING - DISPLACEMENT DAMAGE",
        "# ",
        "# ",
        "# Displacement in # electrons of 1.00 Mev / cm2",
        "# ==================================================================",
        "#",
        "# Curve : " + courbe,
        "#",
        "#",
    };
    ASSERT_GE(l.size(), attendu.size() + 2);
    for (size_t i = 0; i < attendu.size(); ++i) EXPECT_EQ(l[i], attendu[i]) << i;
    EXPECT_NE(l[attendu.size()].find("Displacement |"), std::string::npos);
    EXPECT_EQ(l[attendu.size() + 1], " 00001 |\t 2.000e+001 | Centre|") << l[attendu.size() + 1];
    EXPECT_NE(l[attendu.size() + 1].find("Centre"), std::string::npos);
    EXPECT_TRUE(FichierExiste(dossier + "/ray/sphere_displacement_sector.dat"));
    EXPECT_TRUE(FichierExiste(dossier + "/ray/sphere_displacement_sectorMM.dat"));
    EXPECT_EQ(Contenu(secteurs), "resultats de l'analyse\n");
    EXPECT_FALSE(FichierExiste(dossier + "/ray/sphere_sectorMM.dat"));
    // The run's text is told; the settings go back to the document; the model is as it was.
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TypesMontres().back() & 0xF0, MB_ICONINFORMATION);
    const ParametresRayTracing& p = document->m_parametresRayTracing;
    EXPECT_EQ(p.fichierDeplacement, courbe);
    EXPECT_EQ(p.uniteEpaisseur, 104);
    EXPECT_EQ(p.uniteEnergieDeplacement, 107);
    EXPECT_DOUBLE_EQ(p.facteurDeplacement, 1.0);
    EXPECT_EQ(ArbreEssai(*document->m_pRacine), avant);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DialogueDeplacement, UnreadableCurveIsRefusedAndNothingIsWritten) {
    Sphere(10);
    const std::string courbe = racine + "illisible.dat";
    ASSERT_TRUE(Ecrire(courbe, "pas de nombres\nici non plus\n"));
    CAtomicDisplacementDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Saisir(d, 2613, courbe);
    FileReponsesTest::Vider();
    Cliquer(d, 2012);
    const std::vector<std::string> t = FileReponsesTest::TextesMontres();
    EXPECT_NE(std::find(t.begin(), t.end(), Texte(34249)), t.end());
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), Texte(34251));
    EXPECT_FALSE(FichierExiste(dossier + "/ray/sphere_displacement.dat"));
    EXPECT_FALSE(d->EnCours());
}

// A curve file that is not there opens the dialog without a word; the run names it once, with
// the button that chooses another, and writes nothing.
TEST_F(DialogueDeplacement, MissingCurveIsNamedOnceWhenTheRunNeedsIt) {
    Sphere(10);
    const std::string courbe = racine + "absente.dat";
    document->m_parametresRayTracing.fichierDeplacement = courbe;
    FileReponsesTest::Vider();
    CAtomicDisplacementDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(TexteDe(d, 2613), courbe);
    Cliquer(d, 2012);
    EXPECT_EQ(FileReponsesTest::TextesMontres(),
              std::vector<std::string>{"The displacement curve file " + courbe +
                                       " does not exist: choose it with Browse..."});
    EXPECT_FALSE(FichierExiste(dossier + "/ray/sphere_displacement.dat"));
    EXPECT_FALSE(d->EnCours());
}

TEST_F(DialogueDeplacement, OneDialogAtATimeAndTheDocumentSettingsShown) {
    Sphere(5);
    document->m_parametresRayTracing.fichierDeplacement = "";
    document->m_parametresRayTracing.grandeurDeplacement = 112;
    document->m_parametresRayTracing.uniteEnergieDeplacement = 108;
    document->m_parametresRayTracing.facteurDeplacement = 0;
    FileReponsesTest::Vider();
    CAtomicDisplacementDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    // An empty curve path reads nothing and shows nothing.
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(TexteDe(d, 2615), "0.00");
    EXPECT_EQ(TexteDe(d, 4584), ",    Flux ( # " + Texte(36193) + " / cm2 )    ]");
    EXPECT_EQ(dynamic_cast<wxChoice*>(d->FindWindow(2627))->GetSelection(), 3);
    EXPECT_TRUE(frame->ExecuterCommande(32970));
    EXPECT_EQ(CAtomicDisplacementDlg::Courant(), d);
    EXPECT_EQ(frame->DialogueNonModal(32970), d);
}

}  // namespace

// The icon of the run's message follows how the run ended, not its words: a completed run whose
// text (here in a language of the test) reads "Errata" is told as information; a run whose
// result cannot be put in place (a folder stands at the result's path) is told as an error, its
// text saying nothing of one.
TEST_F(DialogueDeplacement, TheMessageIconFollowsTheRunsEndNotItsWords) {
    const std::string termine = "Errata sheet noted: sector analysis completed.";
    const std::string rate = "Result files: see the folder.";
    const essai::LangueModifiee langue({{34266, termine}, {34258, rate}}, racine + "essai.lang");

    Sphere(10);
    const std::string courbe = racine + "deplacement.dat";
    ASSERT_TRUE(Ecrire(courbe, "1 100\n5 50\n10 20\n20 5\n"));
    CAtomicDisplacementDlg* d = Dialogue();
    ASSERT_NE(d, nullptr);
    Saisir(d, 2613, courbe);
    for (bool bloque : {false, true}) {
        SCOPED_TRACE(bloque ? "result path taken by a folder" : "completed");
        const std::string resultat = dossier + "/ray/sphere_displacement.dat";
        if (bloque) ASSERT_TRUE(SupprimerFichier(resultat) && CreerDossiers(resultat));
        FileReponsesTest::Vider();
        Cliquer(d, 2012);
        ASSERT_TRUE(AttendreEvenements([&] { return !d->EnCours(); }, 60));
        ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
        EXPECT_EQ(FileReponsesTest::TextesMontres().back(), bloque ? rate : termine);
        EXPECT_EQ(FileReponsesTest::TypesMontres().back() & 0xF0,
                  bloque ? MB_ICONERROR : MB_ICONINFORMATION);
        EXPECT_EQ(FichierExiste(resultat), !bloque);
    }
}
