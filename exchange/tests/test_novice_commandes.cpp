// The NOVICE deck commands in the real frame: a model built in the program is exported to its
// three files (32803) and imported back (32815) as the same model; the visible-only export
// (32824) leaves hidden components out and follows the material shown alone; a failed,
// stopped or cancelled import keeps the model shown; a file dialog without a title of its own is
// named after its filter.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/CadreEssai.h"
#include "controls/tests/BoucleEvenements.h"

#include <algorithm>
#include <functional>

#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CFenetreProgression.h"
#include "exchange/ui/CNoviceFormatGRIVDlg.h"
#include "exchange/ui/CommandesExchange.h"
#include "exchange/ui/DialogueFichierWx.h"
#include "platform/Fichiers.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/DialogueFichier.h"
#include "platform/Ressources.h"

namespace {

// Watches every event the program handles: the first one handled while the progress window is
// shown notes it and, when asked, presses its Stop button. A read that never lets events
// through is never stopped.
class GuetteurProgression : public wxEventFilter {
public:
    explicit GuetteurProgression(bool arreter) : arreter_(arreter) {
        wxEvtHandler::AddFilter(this);
    }
    ~GuetteurProgression() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent&) override {
        CFenetreProgression* p = CFenetreProgression::Courante();
        if (p == nullptr) return Event_Skip;
        vue = true;
        // Its own events come before it is shown.
        if (montree || !p->IsShown()) return Event_Skip;
        montree = true;
        auto* arreter = dynamic_cast<wxButton*>(p->FindWindow(wxID_CANCEL));
        boutonActif = arreter != nullptr && arreter->IsEnabled();
        if (arreter_ && arreter != nullptr) {
            wxCommandEvent clic(wxEVT_BUTTON, wxID_CANCEL);
            clic.SetEventObject(arreter);
            arreter->ProcessWindowEvent(clic);
        }
        return Event_Skip;
    }
    bool vue = false, montree = false, boutonActif = false;

private:
    bool arreter_;
};

class CommandesNoviceTest : public EnvironnementShell {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesExchange();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    void SetUp() override {
        EnvironnementShell::SetUp();
        InstallerTableMateriaux();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        ASSERT_TRUE(document->CreerDossierTemporaire());
        frame = OuvrirCadreEssai(document.get());
        FileReponsesFichierTest::Vider();
        FileReponsesTest::Vider();
    }
    void TearDown() override {
        FileReponsesFichierTest::Vider();
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10.0);
        document.reset();
        EnvironnementShell::TearDown();
    }

    // Region "R" > element "E" > aluminium box 10 x 20 x 30 at (5, 0, 0) and detector "D" at
    // (1, 2, 3); a second element "H" holding a hidden silicon sphere.
    void Construire() {
        CComposant* racine = document->m_pRacine;
        auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        auto element = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "B");
        boite->dim1 = 10;
        boite->dim2 = 20;
        boite->dim3 = 30;
        const CMateriau& al = document->m_pMateriaux->materiaux[1];
        boite->materiau = al.numero;
        boite->densite = al.densite;
        boite->InsererTransformation(
            0, CTransformation(CTransformation::Translation, 5, 0, 0, 0, 0, 0, 0));
        element->InsererEnfant(0, boite);
        auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D");
        detecteur->x = 1;
        detecteur->y = 2;
        detecteur->z = 3;
        element->InsererEnfant(1, detecteur);
        region->InsererEnfant(0, element);
        auto cache = std::make_unique<CComposant>(CComposant::Element, 0, "H");
        auto sphere = std::make_unique<CComposant>(CComposant::Sphere, 0, "S");
        sphere->dim1 = 4;
        const CMateriau& si = document->m_pMateriaux->materiaux[2];
        sphere->materiau = si.numero;
        sphere->densite = si.densite;
        sphere->modeAffichage = CComposant::AffichageCache;
        cache->InsererEnfant(0, sphere);
        region->InsererEnfant(1, cache);
        racine->InsererEnfant(0, region);
        document->SetModifiedFlag(false);
        frame->OnRafraichirArbre();
    }

    // Runs the GRIV command; pilote drives the dialog inside its modal loop.
    void AvecDialogueGRIV(const std::function<void(CNoviceFormatGRIVDlg&)>& pilote) {
        bool vu = false;
        wxTheApp->CallAfter([&] {
            CNoviceFormatGRIVDlg* d = CNoviceFormatGRIVDlg::Courant();
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(AttendreEvenements([&] { return d->IsModal(); }, 10));
            vu = true;
            pilote(*d);
        });
        EXPECT_TRUE(frame->ExecuterCommande(32866));
        EXPECT_TRUE(vu);
        EXPECT_EQ(CNoviceFormatGRIVDlg::Courant(), nullptr);
        AttendreEvenements([] { return false; }, 0.2);
    }

    // The deck of the model as the export command writes it, in mat, geo and det.
    void Exporter(const std::string& geo, const std::string& det, const std::string& mat) {
        for (const std::string& chemin : {geo, det, mat}) FileReponsesFichierTest::Ajouter(chemin);
        ASSERT_TRUE(frame->ExecuterCommande(32803));
        FileReponsesFichierTest::Vider();
        FileReponsesTest::Vider();
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
};

TEST_F(CommandesNoviceTest, ModelExportedToItsThreeFilesImportsBackAsTheSameModel) {
    Construire();
    for (int commande : {32803, 32815, 32824})
        EXPECT_TRUE(frame->CommandeDisponible(commande)) << commande;
    EXPECT_FALSE(
        frame->CommandeDisponible(32830));  // the run dialog registers it (novice/), not this suite
    const std::string geo = courant + "m.geo", det = courant + "m.det", mat = courant + "m.mat";
    for (const std::string& chemin : {geo, det, mat}) FileReponsesFichierTest::Ajouter(chemin);
    ASSERT_TRUE(frame->ExecuterCommande(32803));
    const std::vector<DemandeFichier> demandes = FileReponsesFichierTest::Demandes();
    ASSERT_EQ(demandes.size(), 3u);
    EXPECT_TRUE(demandes[0].enregistrer);
    EXPECT_EQ(demandes[0].filtre, Texte(81000) + " (*.geo)|*.geo| (*.*)|*.*||");
    EXPECT_EQ(demandes[1].extensionDefaut, "det");
    EXPECT_EQ(demandes[2].extensionDefaut, "mat");
    for (const std::string& chemin : {geo, det, mat}) EXPECT_TRUE(FichierExiste(chemin)) << chemin;
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());

    FileReponsesFichierTest::Vider();
    for (const std::string& chemin : {mat, geo, det}) FileReponsesFichierTest::Ajouter(chemin);
    ASSERT_TRUE(frame->ExecuterCommande(32815));
    AttendreEvenements([] { return false; }, 0.2);
    CComposant* racine = document->m_pRacine;
    const std::vector<CComposant*> boites = racine->RechercherParNom(Texte(32706));
    ASSERT_EQ(boites.size(), 1u);
    const CComposant* b = boites[0];
    EXPECT_EQ(b->type, CComposant::Boite);
    EXPECT_EQ(b->dim1, 10);
    EXPECT_EQ(b->dim3, 30);
    EXPECT_EQ(document->m_pMateriaux->materiaux[1].nom, "Aluminium");
    EXPECT_EQ(b->materiau, document->m_pMateriaux->materiaux[1].numero);
    EXPECT_EQ(b->parent->nom, "E");
    EXPECT_EQ(b->parent->parent->nom, "R");
    CMatrice m;
    b->GetMatriceCumulee(m, -1);
    EXPECT_NEAR(m.Transformer(0, 0, 0).x, 5, 1e-9);
    int detecteurs = 0;
    racine->ListerDetecteurs(detecteurs);
    EXPECT_EQ(detecteurs, 1);
    const std::vector<CComposant*> d = racine->RechercherParNom("D");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(d[0]->x, 1, 1e-4);
    EXPECT_NEAR(d[0]->z, 3, 1e-4);
    EXPECT_TRUE(document->IsModified());
    // The sphere was hidden, yet the complete export wrote it.
    EXPECT_EQ(racine->RechercherParNom(Texte(32709)).size(), 1u);
}

TEST_F(CommandesNoviceTest, VisibleExportLeavesHiddenComponentsOutAndFailedImportsChangeNothing) {
    Construire();
    const std::string geo = courant + "v.geo";
    FileReponsesFichierTest::Ajouter(geo);
    ASSERT_TRUE(frame->ExecuterCommande(32824));
    const std::string texte = Contenu(geo);
    EXPECT_NE(texte.find(" box "), std::string::npos);
    EXPECT_EQ(texte.find("sphere"), std::string::npos);

    // A geometry file that is not text, then a cancelled choice: the model stays.
    const std::string mat = courant + "v.mat", binaire = courant + "bin.geo";
    ASSERT_TRUE(Ecrire(mat, "*materials /\nAluminium\t/\t1\n"));
    ASSERT_TRUE(Ecrire(binaire, std::string("1 1 2.7 box 0 1 0 1 0 1/\n\0\0", 27)));
    for (const std::string& chemin : {mat, binaire, std::string()})
        FileReponsesFichierTest::Ajouter(chemin);
    ASSERT_TRUE(frame->ExecuterCommande(32815));
    EXPECT_FALSE(FileReponsesTest::TextesMontres().empty());
    FileReponsesFichierTest::Ajouter("");
    ASSERT_TRUE(frame->ExecuterCommande(32815));
    ASSERT_EQ(document->m_pRacine->NbEnfants(), 1);
    EXPECT_EQ(document->m_pRacine->GetEnfant(0)->nom, "R");
    EXPECT_EQ(document->m_pRacine->RechercherParNom("B").size(), 1u);
}

TEST_F(CommandesNoviceTest, GrivDeckIsOfferedWhateverTheModelItReplaces) {
    Construire();
    // A leaf without material: the model could not be written as a deck, yet it may be replaced.
    document->m_pRacine->RechercherParNom("B")[0]->materiau = -1;
    bool offert = false;
    AvecDialogueGRIV([&offert](CNoviceFormatGRIVDlg& d) {
        offert = true;
        d.BoutonAnnuler().Cliquer();
    });
    EXPECT_TRUE(offert);
    for (const std::string& t : FileReponsesTest::TextesMontres()) EXPECT_NE(t, Texte(34801));
    EXPECT_EQ(document->m_pRacine->RechercherParNom("B").size(), 1u);
}

TEST_F(CommandesNoviceTest, GrivDeckTypedInTheDialogBecomesTheModelAndCancelKeepsIt) {
    Construire();
    const std::string dossier = courant + "decks/run1";
    ASSERT_TRUE(CreerDossiers(dossier));
    ASSERT_TRUE(Ecrire(dossier + "/novice.dat",
                       "*design,o=3/\n&get part.geo\n*materials /\nAluminium / 1\n"));
    ASSERT_TRUE(Ecrire(dossier + "/part.geo", "1 1 2.7 box 0 2 0 2 0 2/\n"));

    // Cancel: nothing read, the model stays.
    AvecDialogueGRIV([](CNoviceFormatGRIVDlg& d) {
        EXPECT_EQ(d.Champ()->GetValue().utf8_string(), "novice.dat");
        d.BoutonAnnuler().Cliquer();
    });
    EXPECT_FALSE(FichierExiste(dossier + "/FGeomet.geo"));
    ASSERT_EQ(document->m_pRacine->RechercherParNom("B").size(), 1u);

    // Confirming at once hands "novice.dat" with no folder: not found here, the model stays.
    AvecDialogueGRIV([](CNoviceFormatGRIVDlg& d) {
        EXPECT_EQ(d.m_fichier, "novice.dat");
        EXPECT_EQ(d.m_dossier, "");
        d.BoutonOK().Cliquer();
    });
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back().rfind(Texte(34005), 0), 0u);
    ASSERT_EQ(document->m_pRacine->RechercherParNom("B").size(), 1u);

    // The typed path: its folder and name go to the reader, the deck becomes the model, and the
    // material shown alone, a number of the old model's list, is forgotten with it.
    document->m_bUnSeulMateriau = 1;
    document->m_nMateriauAffiche = document->m_pMateriaux->materiaux[2].numero;
    AvecDialogueGRIV([&](CNoviceFormatGRIVDlg& d) {
        d.Champ()->SetValue(wxString::FromUTF8(dossier + "/novice.dat"));
        EXPECT_EQ(d.m_dossier, dossier);
        EXPECT_EQ(d.m_fichier, "novice.dat");
        d.BoutonOK().Cliquer();
    });
    EXPECT_TRUE(FichierExiste(dossier + "/FGeomet.geo"));
    CComposant* racine = document->m_pRacine;
    EXPECT_TRUE(racine->RechercherParNom("B").empty());
    for (const char* nom : {"Get 1", "Region Get 1", "Element Get 1"})
        EXPECT_EQ(racine->RechercherParNom(nom).size(), 1u) << nom;
    EXPECT_EQ(document->GetTitle(), "GRIVmodel");
    EXPECT_EQ(document->m_bUnSeulMateriau, 0);
    EXPECT_EQ(document->m_nMateriauAffiche, -1);
}

TEST_F(CommandesNoviceTest, VisibleExportKeepsTheMaterialShownAloneAndNamesPlanesWrittenAsBoxes) {
    Construire();
    // A visible silicon cylinder and an aluminium plane beside the aluminium box.
    CComposant* region = document->m_pRacine->GetEnfant(0);
    const CMateriau& al = document->m_pMateriaux->materiaux[1];
    const CMateriau& si = document->m_pMateriaux->materiaux[2];
    // An element of one solid of the material, dimensions d1, d2 and wall ep.
    const auto element = [&](const char* nom, int32_t type, const char* nomSolide, double d1,
                             double d2, double ep, const CMateriau& m) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        auto solide = std::make_unique<CComposant>(type, 0, nomSolide);
        solide->dim1 = d1;
        solide->dim2 = d2;
        solide->epaisseur = ep;
        solide->materiau = m.numero;
        solide->densite = m.densite;
        e->InsererEnfant(0, solide);
        region->InsererEnfant(region->NbEnfants(), e);
    };
    element("G", CComposant::CylindreZ, "C", 3, 8, 0, si);
    element("P", CComposant::Plan, "Plate", 40, 30, 2, al);
    frame->OnRafraichirArbre();

    struct Cas {
        const char* nom;
        uint8_t seul;
        int32_t materiau;
        bool boites, cylindre;  // aluminium box and plane, silicon cylinder
    } cas[] = {
        {"no filter", 0, -1, true, true},
        {"aluminium alone", 1, al.numero, true, false},
        {"silicon alone", 1, si.numero, false, true},
        // A material number is kept while the filter is off: it selects nothing then.
        {"filter off, silicon chosen", 0, si.numero, true, true},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FileReponsesTest::Vider();
        document->m_bUnSeulMateriau = c.seul;
        document->m_nMateriauAffiche = c.materiau;
        const std::string geo = courant + "f" + std::to_string(n++) + ".geo";
        FileReponsesFichierTest::Ajouter(geo);
        ASSERT_TRUE(frame->ExecuterCommande(32824));
        const std::string texte = Contenu(geo);
        EXPECT_EQ(texte.find("c wsp: E _IDF_") != std::string::npos, c.boites);
        EXPECT_EQ(texte.find("c wsp: P _IDF_") != std::string::npos, c.boites);
        EXPECT_EQ(texte.find("zcylinder") != std::string::npos, c.cylindre);
        EXPECT_EQ(texte.find("sphere"), std::string::npos);  // hidden
        // The plane goes out as a box, and the closing message says so by its path.
        const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
        const bool nomme = std::any_of(textes.begin(), textes.end(), [](const std::string& t) {
            return t.find(Texte(95500)) != std::string::npos &&
                   t.find("Plate") != std::string::npos;
        });
        EXPECT_EQ(nomme, c.boites);
    }
}

TEST_F(CommandesNoviceTest, DeckImportShowsItsProgressAndStopKeepsTheModel) {
    Construire();
    const std::string geo = courant + "p.geo", det = courant + "p.det", mat = courant + "p.mat";
    Exporter(geo, det, mat);
    // Another model, which the stopped imports must leave in place.
    document->m_pRacine->RechercherParNom("B")[0]->nom = "Kept";
    document->SetModifiedFlag(false);

    {
        GuetteurProgression guetteur(true);
        for (const std::string& chemin : {mat, geo, det}) FileReponsesFichierTest::Ajouter(chemin);
        ASSERT_TRUE(frame->ExecuterCommande(32815));
        EXPECT_TRUE(guetteur.vue);
        EXPECT_TRUE(guetteur.montree);
        EXPECT_TRUE(guetteur.boutonActif);  // the frame is disabled, Stop is not
    }
    EXPECT_EQ(CFenetreProgression::Courante(), nullptr);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());  // a stop is no failure to report
    EXPECT_EQ(document->m_pRacine->RechercherParNom("Kept").size(), 1u);
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(frame->IsEnabled());

    // The same deck as one GRIV deck, stopped the same way.
    const std::string dossier = courant + "griv";
    ASSERT_TRUE(CreerDossiers(dossier));
    ASSERT_TRUE(Ecrire(dossier + "/novice.dat",
                       "*design,o=3/\n&get " + geo + "\n*materials /\n&get " + mat + "\n"));
    {
        std::unique_ptr<GuetteurProgression> guetteur;
        AvecDialogueGRIV([&](CNoviceFormatGRIVDlg& d) {
            d.Champ()->SetValue(wxString::FromUTF8(dossier + "/novice.dat"));
            guetteur = std::make_unique<GuetteurProgression>(true);
            d.BoutonOK().Cliquer();
        });
        ASSERT_NE(guetteur, nullptr);
        EXPECT_TRUE(guetteur->vue);
    }
    // Stop is polled while the includes are expanded: no split file is left.
    EXPECT_FALSE(FichierExiste(dossier + "/FGeomet.geo"));
    EXPECT_FALSE(FichierExiste(dossier + "/ToutLeModele.dat"));
    EXPECT_EQ(document->m_pRacine->RechercherParNom("Kept").size(), 1u);
    EXPECT_FALSE(document->IsModified());

    // Not stopped: the window is shown during the read, gone after it, and the deck is the model.
    {
        GuetteurProgression guetteur(false);
        for (const std::string& chemin : {mat, geo, det}) FileReponsesFichierTest::Ajouter(chemin);
        ASSERT_TRUE(frame->ExecuterCommande(32815));
        EXPECT_TRUE(guetteur.montree);
    }
    EXPECT_EQ(CFenetreProgression::Courante(), nullptr);
    EXPECT_TRUE(document->m_pRacine->RechercherParNom("Kept").empty());
    EXPECT_EQ(document->m_pRacine->RechercherParNom(Texte(32706)).size(), 1u);
}

}  // namespace

namespace {

// Answers the file dialogs the program opens, before they show: notes their titles, cancels them.
class GuetteurDialoguesFichier : public wxModalDialogHook {
public:
    GuetteurDialoguesFichier() { Register(); }
    ~GuetteurDialoguesFichier() override { Unregister(); }
    std::vector<std::string> titres;

protected:
    int Enter(wxDialog* dialogue) override {
        auto* fichier = dynamic_cast<wxFileDialog*>(dialogue);
        if (fichier == nullptr) return wxID_NONE;
        titres.push_back(fichier->GetMessage().utf8_string());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

TEST_F(CommandesNoviceTest, FileDialogsShownAreNamedAfterWhatTheyAskFor) {
    Construire();
    InstallerDialogueFichier(nullptr);
    InstallerDialogueFichierWx();
    // The export's first request (the geometry file) has no title of its own.
    GuetteurDialoguesFichier guetteur;
    frame->ExecuterCommande(32803);
    EXPECT_EQ(guetteur.titres, std::vector<std::string>{Texte(81000) + " (*.geo)"});
    ASSERT_GE(FileReponsesFichierTest::Demandes().size(), 1u);
    EXPECT_TRUE(FileReponsesFichierTest::Demandes()[0].titre.empty());
    EXPECT_EQ(FileReponsesFichierTest::Demandes().size(), 1u);  // cancelled: nothing more asked

    struct Cas {
        std::string titre, filtre, attendu;
    };
    const std::string programme = wxTheApp->GetAppDisplayName().utf8_string();
    ASSERT_FALSE(programme.empty());
    for (const Cas& c : {Cas{"Own title", "Texts (*.txt)|*.txt||", "Own title"},
                         Cas{"", "Texts (*.txt)|*.txt||", "Texts (*.txt)"}, Cas{"", "", programme},
                         Cas{"", " |*.*||", programme}}) {
        DemandeFichier d;
        d.titre = c.titre;
        d.filtre = c.filtre;
        d.cheminInitial = courant + "f.txt";
        guetteur.titres.clear();
        EXPECT_EQ(ChoisirFichier(d), "");
        EXPECT_EQ(guetteur.titres, std::vector<std::string>{c.attendu})
            << c.titre << " / " << c.filtre;
    }
}
