// The adjoint run dialog and the internal charging dialog on a (virtual) display, through the
// frame's commands, on a model of an aluminium box element and three point detectors: the
// settings through the real controls (detector choice, spectrum file, format dialog, counts)
// found again in the document with the forward run's time limit untouched; a silent run whose
// results equal the headless driver's; refusals that leave the previous results file and show
// no box in silent runs; and the charging pair list, run, report and summary.
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "app/tests/SurModal.h"
#include "controls/tests/ActionsControles.h"
#include "controls/tests/BoucleEvenements.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CEditList.h"
#include "controls/ui/ComboTree.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/MenuSurgissant.h"
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/drivers/CMonteCarloInverseMT.h"
#include "mc_runs/drivers/CalculInverse.h"
#include "mc_base/JeuFluxEnergie.h"
#include "mc_runs/ui/CChargingDlg.h"
#include "mc_runs/ui/CFormatFluxDlg.h"
#include "mc_runs/ui/CMonteCarloInverseDlg.h"
#include "mc_runs/ui/CMonteCarloOptionsDlg.h"
#include "mc_runs/ui/CommandesMcRuns.h"
#include "model/CComposant.h"
#include "model/CContexteMateriaux.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// Identifiers that AvecDialogue passes to the frame's ExecuterCommande. Each must be paired with
// the IDD of the dialog it opens, because the steps cast the dialog to the class named in the call
// without checking it.
constexpr int kCommandeInverse = 32968;
constexpr int kCommandeCharging = 33025;
// The same path serves as the stored name of slot 5, as the queued answer of the file dialog and
// as the spectrum named to the headless driver, so a dialog run and a headless run describe the
// same input.
const std::string kSpectre =
    std::string(VOSTREL_SOURCE_DIR) + "/mc_base/tests/data/deux_colonnes.txt";

// The tree item whose component has that name.
wxTreeItemId ItemNomme(ComboTree& arbre, const std::string& nom) {
    wxTreeCtrl* t = arbre.GetListe();
    // Depth-first search with an explicit stack. Children are pushed in order and popped from the
    // end, so when two siblings bear the same name the later one is returned.
    std::vector<wxTreeItemId> pile{t->GetRootItem()};
    while (!pile.empty()) {
        const wxTreeItemId e = pile.back();
        pile.pop_back();
        // An empty tree has an invalid root item; it is skipped here and the search ends with an
        // invalid id.
        if (!e.IsOk()) continue;
        // The item's data is taken as a component pointer and may be null, hence the test before
        // the name is read.
        auto* c = reinterpret_cast<CComposant*>(arbre.GetDonneeElement(e));
        if (c && c->nom == nom) return e;
        // wx keeps its place among the children in this cookie: GetFirstChild sets it and
        // GetNextChild moves it on, so each parent needs its own.
        wxTreeItemIdValue k;
        for (wxTreeItemId f = t->GetFirstChild(e, k); f.IsOk(); f = t->GetNextChild(e, k))
            pile.push_back(f);
    }
    // Not found gives an invalid id rather than a failure, which lets a test assert that a
    // component is absent, as for "Shell" in the detector tree.
    return wxTreeItemId();
}

// A results file without the lines that change from run to run.
std::string SansDate(const std::string& chemin) {
    // A file that cannot be read gives an empty string. Two such results would compare equal, so
    // the caller that compares files first asserts that one of them is not empty.
    std::string texte, r;
    if (!LireFichier(chemin, texte)) return r;
    std::istringstream in(texte);
    std::string ligne;
    while (std::getline(in, ligne))
        if (ligne.find("RESULTS") == std::string::npos &&
            ligne.find("Run time") == std::string::npos)
            r += ligne + "\n";
    return r;
}

// Keeps the order of the vector, so a comparison checks the order of the choice as well as its
// content, and a failure prints names instead of addresses.
std::vector<std::string> Noms(const std::vector<CComposant*>& v) {
    std::vector<std::string> n;
    for (const CComposant* c : v) n.push_back(c->nom);
    return n;
}

// Fixture shared by the adjoint and charging tests. A test calls Modele first, which fills the
// document and the component pointers, then either opens the frame and goes through AvecDialogue
// or builds a dialog directly on the document. Components belong to the document's tree, so the
// raw pointers are valid only while the document lives.
class DialoguesCalculInverse : public EnvironnementShell {
protected:
    // Runs once per suite, not per test. DialogueCharging inherits it, so wx is started and
    // stopped again for that suite. The commands must be registered before any test asks the frame
    // to execute one.
    static void SetUpTestSuite() {
        ASSERT_TRUE(DemarrerWxPourTests());
        EnregistrerCommandesMcRuns();
    }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    // A synchronous silent run of 10 electron histories in 2 batches on the detector alone.
    void RunSurD1(CMonteCarloInverseDlg& d) const {
        // Only fills in the settings; the caller starts the run with LancerCalcul(true). It leaves
        // the particle, thread and track settings alone, so the caller chooses those beforehand.
        d.m_detecteursChoisis = {d1};
        d.m_elementsChoisis.clear();
        d.m_reglages.totalHistoires = 10;
        d.m_reglages.nombreLots = 2;
        d.m_reglages.silencieux = true;
        // Comes last because it builds the results path from settings already made: with the model
        // name "shell" and electrons on, the count 10 gives mtc/shell_10_MCA_ele.dat.
        d.NomFichierResultatsDetecteur(10);
    }

    void SetUp() override {
        EnvironnementShell::SetUp();
        // The queues of prepared answers are static and outlive a test. They are emptied here and
        // again in TearDown so that an unused answer or a recorded box cannot reach the next test.
        FileReponsesTest::Vider();
        FileReponsesFichierTest::Vider();
        // Makes the nuclear data visible inside the test's own installation folder, where Headless
        // also looks for it. The base SetUp has to run first to provide that folder, and symlink
        // fails if the name already exists, so the check also requires a fresh folder.
        ASSERT_EQ(::symlink((std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc").c_str(),
                            (installation + "Bdd_nuc").c_str()),
                  0);
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
    }
    void TearDown() override {
        // Puts the real pop-up menu back. The charging test installs a lambda that captures its
        // local variables by reference, and these no longer exist once the test body has returned.
        ChoixMenuSurgissant() = [](wxWindow& f, wxMenu& m) {
            return f.GetPopupMenuSelectionFromUser(m);
        };
        if (frame) frame->Destroy();
        // Destroy on a top-level window is deferred by wx until events are processed, so the loop
        // is turned until the weak reference becomes null.
        AttendreEvenements([&] { return !frame; }, 10);
        // The document goes only after the frame, which was opened on a plain pointer to it.
        document.reset();
        FileReponsesTest::Vider();
        FileReponsesFichierTest::Vider();
        EnvironnementShell::TearDown();
    }

    CComposant* Detecteur(const std::string& nom, double x, double y, double z) {
        auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, nom);
        // Inserting at NbEnfants() appends, so detectors take their rank from the order of the
        // calls: D1, D2, D3 become numbers 1, 2, 3 in the lists and results. The region must
        // already exist.
        CComposant* c = region->InsererEnfant(region->NbEnfants(), d);
        c->x = x;
        c->y = y;
        c->z = z;
        return c;
    }

    // An aluminium box element (side 20 mm, at the origin) and three detectors around it,
    // saved; the electron spectrum fixture in slot 5 when asked.
    // An element of the region at that rank holding one aluminium box of that side.
    CComposant* ElementBoite(int rang, const std::string& nom, double cote) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, nom);
        // The plain pointer returned stays usable after the local unique_ptr ends because the
        // component now belongs to the region. The rank decides where the element stands among the
        // region's children.
        CComposant* element = region->InsererEnfant(rang, e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, nom + " box");
        b->DefinirBoite(cote, cote, cote, -1, 1.0);
        // Index 1 in the material list is the first one whose quantities Headless computes; 2.7 is
        // the density of aluminium in g/cm³.
        b->materiau = 1;
        b->densite = 2.7;
        element->InsererEnfant(0, b);
        // Must match the rank at which the box was inserted just above, so that the box is the
        // element's main child.
        element->indexEnfantPrincipal = 0;
        return element;
    }

    void Modele(bool spectre) {
        CComposant* modele = document->m_pRacine;
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        // The region is set before anything else because ElementBoite and Detecteur both insert
        // into it.
        region = modele->InsererEnfant(0, r);
        coque = ElementBoite(0, "Shell", 20);
        // The box reaches 10 mm from the origin on each axis, so all three detectors, at 15 mm,
        // lie outside it: D1 and D2 on opposite sides along z, D3 along x.
        d1 = Detecteur("D1", 0, 0, 15);
        d2 = Detecteur("D2", 0, 0, -15);
        d3 = Detecteur("D3", 15, 0, 0);
        // Done once the whole tree is in place. A test that adds a component afterwards has to
        // call it again.
        modele->MettreAJourMatrices();
        document->m_bModelePret = 1;
        dossierModele = racine + "modele";
        ASSERT_TRUE(CreerDossiers(dossierModele));
        // The default results names come from this path: shell.ray gives shell_ResuRMC.dat for the
        // adjoint dialog and shell_ResuESD.dat for the charging dialog.
        chemin = dossierModele + "/shell.ray";
        ASSERT_TRUE(document->EnregistrerModele(chemin));
        // The spectrum is set after the save, so it exists in the document in memory and not in
        // the model file written above.
        if (spectre) {
            CSpectresEnergies& s = *document->Spectres();
            s.actif[5] = true;
            s.nomFichier[5] = kSpectre;
            s.CompleterFormats();
            s.dureeMission = 1.0;
            // First flag electrons, second photons: the same pair, true then false, that Headless
            // gives to PreparerCalculsInverse.
            document->m_parametresMonteCarlo.drapeaux = {{true, false}};
        }
    }

    void OuvrirCadre() { frame = OuvrirCadreEssai(document.get()); }

    // The dialog is modal, so ExecuterCommande returns only once it has closed. The steps
    // therefore have to be armed beforehand, and they run inside the modal loop and must end by
    // closing the dialog. The result tells whether they ran, which callers check, since a dialog
    // that never opened would otherwise skip all their assertions unnoticed.
    template <class D>
    bool AvecDialogue(int id, int commande, std::function<void(D&)> etapes) {
        SurModal q(id, [&](wxDialog& d) { etapes(static_cast<D&>(d)); });
        EXPECT_TRUE(frame->ExecuterCommande(commande));
        return q.Fait();
    }

    // The run of dialog d to `resultats`, from its Start button to its end (status line 1 at
    // 36062); echantillon sees the bar at every turn of the event loop while it runs.
    void Lancer(CMonteCarloInverseDlg& d, const std::string& resultats,
                const std::function<void(CTextProgressCtrl&)>& echantillon) {
        Saisir(&d, CMonteCarloInverseDlg::ID_FICHIER_RESULTATS, resultats);
        auto* barre =
            dynamic_cast<CTextProgressCtrl*>(d.FindWindow(CMonteCarloInverseDlg::ID_PROGRESSION));
        ASSERT_NE(barre, nullptr);
        Cliquer(&d, CMonteCarloInverseDlg::ID_LANCER);
        // A refused start is caught here, with the dialog's own reason in the message, instead of
        // showing up later as a wait that ends at once.
        ASSERT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
        EXPECT_TRUE(AttendreEvenements(
            [&] {
                // The end of the run is tested before sampling, so echantillon is called only
                // while the calculation is under way and the final state is never mixed into the
                // samples.
                if (!d.CalculEnCours()) return true;
                echantillon(*barre);
                return false;
            },
            60))
            << d.TexteStatut1() << " / " << TexteDe(&d, CMonteCarloInverseDlg::ID_STATUT2);
        EXPECT_EQ(d.TexteStatut1(), Texte(36062));
    }

    // The same run without any window: volumes, calculations, engine and driver (its events
    // posted into canal when given).
    std::string Headless(const std::vector<CComposant*>& detecteurs,
                         const std::vector<CComposant*>& elements, int64_t N, int64_t B,
                         const std::string& fichier, VCanalEvenementsMC* canal = nullptr) {
        COrvaneDoc& doc = *document;
        // Declared before the driver, so it is destroyed after it: the engine is prepared from a
        // context that holds a pointer to this object.
        CContexteMateriaux contexte(doc.m_pTableParticules.get(), doc.m_pTableElements.get(),
                                    doc.m_pTableIons.get());
        contexte.listeMateriaux = doc.m_pMateriaux.get();
        EXPECT_TRUE(contexte.Preparer());
        // Starts at 1, leaving out entry 0 of the material list.
        for (int i = 1; i < contexte.GetNombreMateriaux(); ++i)
            contexte.GetMateriau(i)->CalculerGrandeurs();
        const CVolumeSensible modele =
            VolumeModeleDetecteur(&doc, doc.m_pRacine, contexte.tableElements,
                                  contexte.listeMateriaux, doc.m_parametresMonteCarlo.valeurs[4]);
        CTableDeVolumesSensibles table;
        std::string erreur;
        EXPECT_TRUE(
            ConstruireVolumesInverse(table, modele, doc.m_pRacine, detecteurs, elements, erreur))
            << erreur;
        CSpectresEnergies& s = *doc.Spectres();
        // The file of slot 5 has to be read before s.spectre[5] is handed to the calculations.
        EXPECT_TRUE(s.LireElectronsMC());
        auto calculs = PreparerCalculsInverse(table, s.spectre[5], true, false,
                                              contexte.GetElectron(), contexte.GetPhoton(), N, 0);
        // The engine receives plain pointers; calculs keeps ownership and must stay alive until
        // Executer has returned.
        std::vector<CCalculPrevu*> pointeurs;
        for (auto& c : calculs) pointeurs.push_back(c.get());
        ContexteCalculInverse ctx;
        ctx.document = &doc;
        ctx.racine = doc.m_pRacine;
        ctx.contexte = &contexte;
        ctx.materiauMonde = doc.m_nMateriauMonde;
        ctx.dossierDonnees = installation + "Bdd_nuc/";
        ctx.nomModele = dossierModele + "/shell";
        ctx.fichierSpectre = kSpectre;
        ctx.indiceUniteFlux = s.codes[5].uniteFlux;
        CMonteCarloInverseMT pilote(&doc);
        // release() gives up the unique_ptr's ownership, so from here the engine is in the
        // driver's hands.
        pilote.SetMoteurMaitre(PreparerMoteurInverse(ctx, pointeurs, fichier).release());
        CReglagesRunMCA r;
        r.nombreLots = B;
        // Integer division: 20 histories in 2 batches give 10 per batch, and 800 in 2 give 400. N
        // should be a multiple of B, otherwise the remainder is not run.
        r.primairesParLot = N / B;
        pilote.SetReglages(r);
        pilote.SetCanal(canal);
        EXPECT_TRUE(pilote.Executer()) << pilote.GetErreur();
        // The calculations were prepared from the table, so they are dropped before its volumes
        // are freed one by one.
        calculs.clear();
        for (int i = 0; i < table.GetNombre(); ++i) table.GetVolume(i).Liberer();
        return SansDate(fichier);
    }

    std::unique_ptr<COrvaneDoc> document;
    // Becomes null by itself when wx deletes the frame, which is what TearDown waits for.
    wxWeakRef<CMainFrame> frame;
    CComposant *region = nullptr, *coque = nullptr, *d1 = nullptr, *d2 = nullptr, *d3 = nullptr;
    std::string dossierModele, chemin;
};

TEST_F(DialoguesCalculInverse, SettingsGoThroughTheControlsAndTheForwardTimeLimitStaysAsStored) {
    Modele(false);
    // A value that no step below enters: it must be displayed in the disabled time field and still
    // be in the document after OK.
    document->m_dDureeCalcul = 2.5;
    OuvrirCadre();
    const bool vu = AvecDialogue<CMonteCarloInverseDlg>(
        CMonteCarloInverseDlg::IDD, kCommandeInverse, [&](auto& d) {
            EXPECT_EQ(TexteDe(&d, CMonteCarloInverseDlg::ID_FICHIER_RESULTATS),
                      dossierModele + "/shell_ResuRMC.dat");
            // No spectrum: both contributions off and disabled.
            EXPECT_FALSE(d.FindWindow(CMonteCarloInverseDlg::ID_ELECTRONS)->IsEnabled());
            EXPECT_FALSE(d.FindWindow(CMonteCarloInverseDlg::ID_DUREE)->IsEnabled());
            EXPECT_EQ(TexteDe(&d, CMonteCarloInverseDlg::ID_DUREE), "2.5");

            // The element tree lists the element, the detector tree the three detectors.
            ASSERT_NE(d.ArbreElements(), nullptr);
            const wxTreeItemId shell = ItemNomme(*d.ArbreElements(), "Shell");
            ASSERT_TRUE(shell.IsOk());
            // Checking the item in the tree is what should mark the element in the document;
            // coque->selectionMCInverse is tested after OK.
            d.ArbreElements()->SetCoche(shell, true);
            ASSERT_NE(d.ArbreDetecteurs(), nullptr);
            for (const char* n : {"D1", "D2", "D3"})
                EXPECT_TRUE(ItemNomme(*d.ArbreDetecteurs(), n).IsOk()) << n;
            EXPECT_FALSE(ItemNomme(*d.ArbreDetecteurs(), "Shell").IsOk());

            // The choice dialog: Select all, Deselect all, then lines 0 and 2 and OK.
            SurModal choix(362, [](wxDialog& c) {
                Cliquer(&c, 3621);
                auto* l = dynamic_cast<wxCheckListBox*>(c.FindWindow(3620));
                ASSERT_NE(l, nullptr);
                EXPECT_TRUE(l->IsChecked(1));
                Cliquer(&c, 3622);
                EXPECT_FALSE(l->IsChecked(1));
                l->Check(0);
                l->Check(2);
                Cliquer(&c, IDOK);
            });
            Cliquer(&d, CMonteCarloInverseDlg::ID_CHOIX_DETECTEURS);
            EXPECT_TRUE(choix.Fait());
            EXPECT_EQ(Noms(d.m_detecteursChoisis), (std::vector<std::string>{"D1", "D3"}));
            // Cancel after a change keeps the choice.
            SurModal annuler(362, [](wxDialog& c) {
                // Select all would make three detectors, so finding D1 and D3 again shows that
                // Cancel dropped the change.
                Cliquer(&c, 3621);
                Cliquer(&c, IDCANCEL);
            });
            Cliquer(&d, CMonteCarloInverseDlg::ID_CHOIX_DETECTEURS);
            EXPECT_TRUE(annuler.Fait());
            EXPECT_EQ(Noms(d.m_detecteursChoisis), (std::vector<std::string>{"D1", "D3"}));

            // The spectrum: the use box opens the file dialog for an empty name.
            FileReponsesFichierTest::Ajouter(kSpectre);
            Cliquer(&d, CMonteCarloInverseDlg::ID_SPECTRE_EXTERNE);
            EXPECT_EQ(TexteDe(&d, CMonteCarloInverseDlg::ID_FICHIER_SPECTRE), kSpectre);
            EXPECT_TRUE(d.FindWindow(CMonteCarloInverseDlg::ID_ELECTRONS)->IsEnabled());
            Cliquer(&d, CMonteCarloInverseDlg::ID_ELECTRONS);

            // Format dialog: Cancel leaves the codes, OK takes them.
            const CSpectresEnergies::CodesFichier avant = d.Spectres()->codes[5];
            SurModal formatAnnule(CFormatFluxDlg::IDD, [](wxDialog& f) {
                auto& dlg = static_cast<CFormatFluxDlg&>(f);
                dlg.RadioTableau()->SetValue(true);
                dlg.ComboEnergie()->SetSelection(1);
                dlg.BoutonAnnuler().Cliquer();
            });
            Cliquer(&d, CMonteCarloInverseDlg::ID_UNITES_SPECTRE);
            EXPECT_TRUE(formatAnnule.Fait());
            EXPECT_EQ(d.Spectres()->codes[5].format, avant.format);
            EXPECT_EQ(d.Spectres()->codes[5].uniteEnergie, avant.uniteEnergie);
            SurModal formatOK(CFormatFluxDlg::IDD, [](wxDialog& f) {
                auto& dlg = static_cast<CFormatFluxDlg&>(f);
                dlg.ComboEnergie()->SetSelection(1);
                // Choosing a line from code does not send the event that a user's choice would, so
                // it is built by hand with the same index and given to the control for the dialog
                // to react.
                wxCommandEvent e(wxEVT_CHOICE, CFormatFluxDlg::ID_UNITE_ENERGIE);
                e.SetInt(1);
                dlg.ComboEnergie()->ProcessWindowEvent(e);
                dlg.BoutonOK().Cliquer();
            });
            Cliquer(&d, CMonteCarloInverseDlg::ID_UNITES_SPECTRE);
            EXPECT_TRUE(formatOK.Fait());
            EXPECT_EQ(d.Spectres()->codes[5].uniteEnergie, 1);

            // Options: two threads and the volume response.
            SurModal options(CMonteCarloInverseOptionsDlg::IDD, [](wxDialog& o) {
                Saisir(&o, CMonteCarloOptionsDlg::ID_THREADS, "2");
                auto* c = dynamic_cast<wxChoice*>(
                    o.FindWindow(CMonteCarloInverseOptionsDlg::ID_CHOIX_INVERSE));
                ASSERT_NE(c, nullptr);
                c->SetSelection(1);
                // wxChoice::SetSelection sends no event, so the dialog learns of the volume
                // response only through this one.
                wxCommandEvent e(wxEVT_CHOICE, CMonteCarloInverseOptionsDlg::ID_CHOIX_INVERSE);
                e.SetInt(1);
                e.SetEventObject(c);
                c->ProcessWindowEvent(e);
                static_cast<CMonteCarloOptionsDlg&>(o).BoutonOK().Cliquer();
            });
            Cliquer(&d, CMonteCarloInverseDlg::ID_OPTIONS);
            EXPECT_TRUE(options.Fait());
            EXPECT_NE(TexteDe(&d, CMonteCarloInverseDlg::ID_RESUME).find("Threads : 2"),
                      std::string::npos);

            // Counts whole; the time choice goes back to the count.
            Saisir(&d, CMonteCarloInverseDlg::ID_TOTAL, "12346");
            Saisir(&d, CMonteCarloInverseDlg::ID_LOTS, "7");
            Cliquer(&d, CMonteCarloInverseDlg::ID_PAR_DUREE);
            EXPECT_TRUE(
                dynamic_cast<wxRadioButton*>(d.FindWindow(CMonteCarloInverseDlg::ID_PAR_NOMBRE))
                    ->GetValue());
            d.BoutonOK().Cliquer();
        });
    ASSERT_TRUE(vu);
    // These checks come after the dialog has closed, so they read what OK stored in the document
    // and not the state of the controls.
    EXPECT_EQ(document->m_nNombreHistoires, 12346);
    EXPECT_EQ(document->m_nNombreLots, 7);
    EXPECT_EQ(document->m_dDureeCalcul, 2.5);
    EXPECT_EQ(document->m_nNombreThreads, 2);
    EXPECT_EQ(document->m_nOptionInverse, 1);
    EXPECT_TRUE(document->m_parametresMonteCarlo.drapeaux[0]);
    EXPECT_FALSE(document->m_parametresMonteCarlo.drapeaux[1]);
    EXPECT_TRUE(coque->selectionMCInverse);
    EXPECT_TRUE(d1->selectionMCInverse);
    EXPECT_FALSE(d2->selectionMCInverse);
    EXPECT_TRUE(d3->selectionMCInverse);

    // Reopened: the count shown whole, the marks checked again.
    const bool revu = AvecDialogue<CMonteCarloInverseDlg>(
        CMonteCarloInverseDlg::IDD, kCommandeInverse, [&](auto& d) {
            EXPECT_EQ(TexteDe(&d, CMonteCarloInverseDlg::ID_TOTAL), "12346");
            // GetCoche returns 2 for a checked item. D2 is only required to differ from 2, which
            // leaves its other states open.
            EXPECT_EQ(d.ArbreDetecteurs()->GetCoche(ItemNomme(*d.ArbreDetecteurs(), "D3")), 2);
            EXPECT_NE(d.ArbreDetecteurs()->GetCoche(ItemNomme(*d.ArbreDetecteurs(), "D2")), 2);
            EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d.FindWindow(CMonteCarloInverseDlg::ID_ELECTRONS))
                            ->GetValue());
            d.Close();
        });
    EXPECT_TRUE(revu);
    EXPECT_EQ(document->m_nNombreHistoires, 12346);
}

TEST_F(DialoguesCalculInverse, ASilentRunClosesAtTheEndAndWritesTheHeadlessDriversFile) {
    Modele(true);
    // The marks are set before the dialog opens because it builds its two choices from them, as
    // the first checks in the steps confirm.
    coque->selectionMCInverse = d1->selectionMCInverse = d3->selectionMCInverse = true;
    document->m_nNombreHistoires = 20;
    document->m_nNombreLots = 2;
    const std::string resultats = dossierModele + "/dialog.dat";
    OuvrirCadre();
    bool fini = false;
    ASSERT_TRUE(AvecDialogue<CMonteCarloInverseDlg>(
        CMonteCarloInverseDlg::IDD, kCommandeInverse, [&](auto& d) {
            EXPECT_EQ(Noms(d.m_detecteursChoisis), (std::vector<std::string>{"D1", "D3"}));
            EXPECT_EQ(Noms(d.m_elementsChoisis), (std::vector<std::string>{"Shell"}));
            Saisir(&d, CMonteCarloInverseDlg::ID_FICHIER_RESULTATS, resultats);
            d.m_reglages.silencieux = true;
            d.m_reglages.fermerALaFin = true;
            Cliquer(&d, CMonteCarloInverseDlg::ID_LANCER);
            EXPECT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
            EXPECT_FALSE(d.FindWindow(CMonteCarloInverseDlg::ID_ELEMENTS)->IsEnabled());
            // With fermerALaFin the dialog hides itself, so the wait is for that and no button is
            // pressed. fini stays false if the limit passes first.
            fini = AttendreEvenements([&] { return !d.IsShown(); }, 300);
        }));
    ASSERT_TRUE(fini);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    const std::string fichier = SansDate(resultats);
    ASSERT_FALSE(fichier.empty());
    // The number in brackets is the detector's rank in the model, not in the choice: D3 is the
    // second one chosen but appears as D3(3).
    for (const char* nom : {"D1(1)", "D3(3)", "Shell"})
        EXPECT_NE(fichier.find(nom), std::string::npos) << nom;
    EXPECT_FALSE(FichierExiste(resultats + ".tmp"));
    // The reference run writes to another file with the same detectors, element, 20 histories and
    // 2 batches. The texts must be identical apart from the lines SansDate removes, so the result
    // may not depend on whether a dialog started the run.
    EXPECT_EQ(Headless({d1, d3}, {coque}, 20, 2, dossierModele + "/headless.dat"), fichier);
}

TEST_F(DialoguesCalculInverse, RefusedStartsLeaveThePreviousResultsAndShowNoBoxWhenSilent) {
    Modele(true);
    const std::string resultats = dossierModele + "/previous.dat";
    // Known content that a refused start must leave in place; it is read again once the dialog has
    // closed.
    ASSERT_TRUE(EcrireFichierAtomique(resultats, "previous results\n"));
    OuvrirCadre();
    ASSERT_TRUE(AvecDialogue<CMonteCarloInverseDlg>(
        CMonteCarloInverseDlg::IDD, kCommandeInverse, [&](auto& d) {
            Saisir(&d, CMonteCarloInverseDlg::ID_FICHIER_RESULTATS, resultats);
            // Each row is meant to break one rule and names the text expected for it. In the two
            // rows for 36155 the request is 10 histories: 11.5 is 115 % of it, so 12, at 120 %, is
            // past that bound.
            struct Cas {
                const char* total;
                const char* lots;
                int threads;
                bool detecteur;
                unsigned message;
            } cas[] = {
                {"20", "2", 1, false, 34173},   // no sensitive volume
                {"0", "2", 1, true, 36057},     // no history
                {"12.5", "2", 1, true, 82519},  // not a whole count
                {"10", "3", 2, true, 36155},    // no multiple of 2 below 11.5
                {"10", "10", 4, true, 36155},   // 12 is already 120 %
                {"20", "2", 1, true, 82518},    // an exposure that is not a positive number
            };
            // Every setting is written again for each row, so a refusal comes from that row and
            // not from a value left by the one before. Only the last row gets the exposure -1.
            for (const Cas& c : cas) {
                Saisir(&d, CMonteCarloInverseDlg::ID_TOTAL, c.total);
                Saisir(&d, CMonteCarloInverseDlg::ID_LOTS, c.lots);
                d.m_reglages.nombreThreads = c.threads;
                d.m_detecteursChoisis =
                    c.detecteur ? std::vector<CComposant*>{d1} : std::vector<CComposant*>{};
                d.m_elementsChoisis.clear();
                d.m_reglages.silencieux = true;
                Saisir(&d, CMonteCarloInverseDlg::ID_EXPOSITION, c.message == 82518 ? "-1" : "1");
                EXPECT_FALSE(d.LancerCalcul(false)) << c.total;
                EXPECT_FALSE(d.CalculEnCours());
                // Comparing the exact text shows that the start was refused for the expected
                // reason and not merely refused.
                EXPECT_EQ(d.m_strDerniereErreur, Texte(c.message)) << c.total;
                d.EtatCalcul(false);
            }
            EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
            // Not silent: the box is shown.
            Saisir(&d, CMonteCarloInverseDlg::ID_EXPOSITION, "1");
            d.m_reglages.silencieux = false;
            d.m_detecteursChoisis.clear();
            EXPECT_FALSE(d.LancerCalcul(false));
            // Exactly one box: the six silent refusals before it added none.
            EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
            d.Close();
        }));
    std::string texte;
    ASSERT_TRUE(LireFichier(resultats, texte));
    EXPECT_EQ(texte, "previous results\n");
}

TEST_F(DialoguesCalculInverse, StopKeepsOrDiscardsAndClosingDuringARunClosesAtTheEnd) {
    Modele(true);
    d1->selectionMCInverse = true;
    // Batches long enough that an optimised build is still running when the first one is shown
    // (batches of a few milliseconds flood the dialog with events and end the run first).
    document->m_nNombreHistoires = 40000;
    document->m_nNombreLots = 400;
    const std::string resultats = dossierModele + "/previous.dat";
    ASSERT_TRUE(EcrireFichierAtomique(resultats, "previous results\n"));
    OuvrirCadre();
    // Declared outside the steps because the last check, made after the dialog has closed,
    // compares the file with what the Yes stop wrote.
    std::string apresOui;
    bool ferme = false;
    ASSERT_TRUE(AvecDialogue<CMonteCarloInverseDlg>(
        CMonteCarloInverseDlg::IDD, kCommandeInverse, [&](auto& d) {
            Saisir(&d, CMonteCarloInverseDlg::ID_FICHIER_RESULTATS, resultats);
            // Starts a run, stops it and checks the final status: 36062 when the results are kept,
            // 36063 when they are discarded. The answer has to be queued before the Stop click,
            // which asks its question during the click.
            const auto arreter = [&](int reponse, unsigned fin) {
                Cliquer(&d, CMonteCarloInverseDlg::ID_LANCER);
                ASSERT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
                // Once a batch has run (the remaining time is shown).
                EXPECT_TRUE(AttendreEvenements(
                    [&] { return !TexteDe(&d, CMonteCarloInverseDlg::ID_RESTANT).empty(); }, 120));
                FileReponsesTest::Ajouter(reponse);
                Cliquer(&d, CMonteCarloInverseDlg::ID_ARRETER);
                EXPECT_TRUE(AttendreEvenements([&] { return !d.CalculEnCours(); }, 300));
                EXPECT_EQ(d.TexteStatut1(), Texte(fin));
            };
            // No: the previous file stays.
            arreter(IDNO, 36063);
            std::string t;
            ASSERT_TRUE(LireFichier(resultats, t));
            EXPECT_EQ(t, "previous results\n");
            // Yes: the batches run are written.
            arreter(IDYES, 36062);
            ASSERT_TRUE(LireFichier(resultats, apresOui));
            EXPECT_NE(apresOui.find("D1(1)"), std::string::npos);
            // Closed while it runs: discarded, and the dialog goes at its end.
            Cliquer(&d, CMonteCarloInverseDlg::ID_LANCER);
            ASSERT_TRUE(d.CalculEnCours());
            d.Close();
            // Close during a run does not hide the dialog at once; it stays until the calculation
            // has ended, which the next wait observes.
            EXPECT_TRUE(d.IsShown());
            ferme = AttendreEvenements([&] { return !d.IsShown(); }, 300);
        }));
    EXPECT_TRUE(ferme);
    std::string texte;
    ASSERT_TRUE(LireFichier(resultats, texte));
    // Still the text of the Yes stop, so the run that was closed wrote nothing to the results
    // file.
    EXPECT_EQ(texte, apresOui);
}

// What the user reads while an adjoint run of one batch goes on and after it: the bar advances and
// never goes back, the progress text shows the bar's percentage, the time choice cannot be taken,
// the histories are said to be per energy group, and the end shows the doses of the file written.
TEST_F(DialoguesCalculInverse, ARunShowsOneProgressThatAdvancesAndItsDosesAtTheEnd) {
    Modele(true);
    // A second element of the same name: the tree tells them apart.
    ElementBoite(1, "Shell", 5);
    // Modele updated the matrices before this second element existed, so they are updated again.
    document->m_pRacine->MettreAJourMatrices();
    coque->selectionMCInverse = d1->selectionMCInverse = true;
    document->m_nNombreHistoires = 400;
    // With a single batch, progress between start and end can only come from within the batch.
    document->m_nNombreLots = 1;
    const std::string resultats = dossierModele + "/progress.dat";
    OuvrirCadre();
    std::vector<int> positions;
    std::vector<std::string> textes;
    ASSERT_TRUE(AvecDialogue<CMonteCarloInverseDlg>(
        CMonteCarloInverseDlg::IDD, kCommandeInverse, [&](auto& d) {
            EXPECT_FALSE(d.FindWindow(CMonteCarloInverseDlg::ID_PAR_DUREE)->IsEnabled());
            EXPECT_FALSE(
                d.FindWindow(CMonteCarloInverseDlg::ID_PAR_DUREE)->GetToolTipText().empty());
            EXPECT_EQ(TexteDe(&d, CMonteCarloInverseDlg::ID_LABEL_TOTAL), Texte(91509));
            wxTreeCtrl* arbre = d.ArbreElements()->GetListe();
            std::vector<std::string> libelles;
            // The same walk as ItemNomme, but it collects every match. Components are matched by
            // their name, which is still "Shell", while the label read from the tree carries the
            // added number.
            std::vector<wxTreeItemId> pile{arbre->GetRootItem()};
            while (!pile.empty()) {
                const wxTreeItemId i = pile.back();
                pile.pop_back();
                auto* c = reinterpret_cast<CComposant*>(d.ArbreElements()->GetDonneeElement(i));
                if (c && c->nom == "Shell") libelles.push_back(arbre->GetItemText(i).utf8_string());
                wxTreeItemIdValue k;
                for (wxTreeItemId f = arbre->GetFirstChild(i, k); f.IsOk();
                     f = arbre->GetNextChild(i, k))
                    pile.push_back(f);
            }
            // The stack visits siblings last first, so the labels are sorted to make the
            // comparison independent of the visiting order.
            std::sort(libelles.begin(), libelles.end());
            EXPECT_EQ(libelles, (std::vector<std::string>{"Shell (1)", "Shell (2)"}));
            // Position and text are taken in the same turn of the event loop, so entries with the
            // same index in the two vectors belong together; the percentage check at the end
            // relies on it.
            Lancer(d, resultats, [&](CTextProgressCtrl& barre) {
                positions.push_back(barre.GetPos());
                textes.push_back(TexteDe(&d, CMonteCarloInverseDlg::ID_STATUT2));
            });
            // The doses of the file, one line per calculation.
            std::ifstream f(resultats);
            std::string ligne;
            std::vector<std::string> doses;
            while (std::getline(f, ligne))
                if (ligne.rfind("# Total deposited dose = ", 0) == 0)
                    doses.push_back(ligne.substr(25, ligne.find(" rad") - 25));
            ASSERT_FALSE(doses.empty());
            const std::string fin = TexteDe(&d, CMonteCarloInverseDlg::ID_STATUT2);
            std::istringstream lignes(fin);
            size_t k = 0;
            for (std::string l; std::getline(lignes, l); ++k) {
                // Guards the indexing of doses when the dialog shows more lines than the file has;
                // the count compared after the loop catches the opposite case.
                ASSERT_LT(k, doses.size()) << fin;
                EXPECT_EQ(l.rfind(std::to_string(k + 1) + ". ", 0), 0u) << l;
                EXPECT_NE(l.find(" : " + doses[k] + " rad"), std::string::npos) << l;
            }
            EXPECT_EQ(k, doses.size()) << fin;
            d.BoutonOK().Cliquer();
        }));
    ASSERT_FALSE(positions.empty());
    // Equal neighbours are allowed, since the bar is sampled at every turn and often has not moved
    // in between.
    for (size_t i = 1; i < positions.size(); ++i) EXPECT_GE(positions[i], positions[i - 1]) << i;
    const std::string attente = Texte(36043) + " : ";
    // Texts without the prefix or a percent sign, such as those shown before the first progress,
    // are passed over. atoi stops at the first character that is not a digit, so "37 %" is read as
    // 37.
    for (size_t i = 0; i < textes.size(); ++i)
        if (textes[i].rfind(attente, 0) == 0 && textes[i].find('%') != std::string::npos)
            EXPECT_EQ(std::atoi(textes[i].c_str() + attente.size()), positions[i]) << textes[i];
}

// A run of two batches, its events given to the dialog one by one as the main thread takes
// them: the bar moves with the histories of the batch under way, not only when a batch ends (it
// would stand at 0 %, 50 % and 100 % alone), never goes back, and ends full.
TEST_F(DialoguesCalculInverse, ARunOfTwoBatchesMovesTheBarWithinEachBatch) {
    Modele(true);
    CCanalEnregistreurMC canal;
    // The run is complete before the dialog opens and only its events are wanted, so the returned
    // text is dropped. Replaying them makes the bar's movement independent of how fast the
    // calculation runs.
    Headless({d1}, {}, 800, 2, dossierModele + "/batches.dat", &canal);
    OuvrirCadre();
    std::vector<int> positions;
    ASSERT_TRUE(AvecDialogue<CMonteCarloInverseDlg>(
        CMonteCarloInverseDlg::IDD, kCommandeInverse, [&](auto& d) {
            auto* barre = dynamic_cast<CTextProgressCtrl*>(
                d.FindWindow(CMonteCarloInverseDlg::ID_PROGRESSION));
            ASSERT_NE(barre, nullptr);
            for (const EvenementMC& e : canal.Evenements()) {
                // The dialog has started no run of its own; the recorded events alone drive its
                // bar.
                d.SurEvenement(e);
                // Only changes are recorded, so a failure prints a short list of the distinct
                // positions the bar went through.
                if (positions.empty() || positions.back() != barre->GetPos())
                    positions.push_back(barre->GetPos());
            }
            d.BoutonOK().Cliquer();
        }));
    ASSERT_FALSE(positions.empty());
    for (size_t i = 1; i < positions.size(); ++i) EXPECT_GE(positions[i], positions[i - 1]) << i;
    EXPECT_EQ(positions.back(), 100) << ::testing::PrintToString(positions);
    // 0, 50 and 100 all leave 0 when divided by 50, so a single position such as 37 is enough to
    // prove movement inside a batch.
    const bool dansUnLot =
        std::any_of(positions.begin(), positions.end(), [](int p) { return p % 50 != 0; });
    EXPECT_TRUE(dansUnLot) << ::testing::PrintToString(positions);
}

TEST_F(DialoguesCalculInverse, TheValidationNameCountsWholeAndCreatesTheMtcFolder) {
    Modele(true);
    // Built without a parent and never shown: OnInitDialog is called by hand, after the model name
    // and results folder have been set.
    CMonteCarloInverseDlg d(nullptr, document.get(), document->m_pRacine);
    d.m_strNomModele = "shell";
    d.m_strDossierResultats = dossierModele;
    ASSERT_TRUE(d.OnInitDialog());
    d.m_reglages.electrons = true;
    // 5000000000 does not fit in 32 bits; cut to an unsigned 32-bit number it would read 705032704
    // in the file name. Asking for the name also creates the mtc folder, before any run has taken
    // place.
    d.NomFichierResultatsDetecteur(int64_t{5000000000});
    EXPECT_EQ(d.m_reglages.fichierResultats, dossierModele + "/mtc/shell_5000000000_MCA_ele.dat");
    EXPECT_TRUE(DossierExiste(dossierModele + "/mtc"));

    // The bench's synchronous run: done when LancerCalcul returns, no box.
    RunSurD1(d);
    EXPECT_TRUE(d.LancerCalcul(true)) << d.m_strDerniereErreur;
    EXPECT_FALSE(d.CalculEnCours());
    EXPECT_NE(SansDate(dossierModele + "/mtc/shell_10_MCA_ele.dat").find("D1(1)"),
              std::string::npos);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

// Track recording chosen in the options: the run's adjoint histories reach the document's
// track list; a run without it leaves the list empty.
TEST_F(DialoguesCalculInverse, RecordedTracksReachTheDocument) {
    Modele(true);
    CMonteCarloInverseDlg d(nullptr, document.get(), document->m_pRacine);
    d.m_strNomModele = "shell";
    d.m_strDossierResultats = dossierModele;
    ASSERT_TRUE(d.OnInitDialog());
    d.m_reglages.electrons = true;
    d.m_reglages.nombreThreads = 1;
    // The recording run comes first on purpose: the second uses the same document, so a count of 0
    // shows that a run without recording also clears the tracks left by the one before.
    for (bool traces : {true, false}) {
        SCOPED_TRACE(traces);
        d.m_reglages.traces = traces;
        RunSurD1(d);
        ASSERT_TRUE(d.LancerCalcul(true)) << d.m_strDerniereErreur;
        const int n = document->ListeTrajectoires()->GetNombre();
        // RunSurD1 asks for 10 histories, so at least 10 tracks are expected; the exact number is
        // left open.
        if (traces) EXPECT_GE(n, 10);
        else EXPECT_EQ(n, 0);
        EXPECT_EQ(document->m_bAfficherTraces, traces);
    }
}

// A suite of its own on the same model and setup, with helpers that edit the pair list as a user
// would and read it back as text.
class DialogueCharging : public DialoguesCalculInverse {
protected:
    static void Choisir(CEditList* l, long ligne, int colonne, int index) {
        // Opens the cell's editor, selects an entry and ends the edit; the other column and the
        // new placeholder row are checked only after that. The index counts from 0 in the list's
        // choices, so 2 means "3 - D3". Columns 1 and 2 hold the pair.
        CComboItem* c = l->CreerEditeurListe(ligne, colonne);
        ASSERT_NE(c, nullptr);
        c->SetSelection(index);
        l->TerminerEdition();
    }
    static std::vector<std::string> Lignes(const CChargingDlg& d) {
        std::vector<std::string> v;
        // Gives one string per row, such as "1|3 - D3|2 - D2": the row number as displayed, then
        // the two cells as Cellules returns them. A comparison thus covers numbering, pairs and
        // placeholder together.
        for (long i = 0; i < d.Liste()->GetItemCount(); ++i)
            v.push_back(d.Liste()->GetItemText(i, 0).utf8_string() + "|" + d.Cellules(i).first +
                        "|" + d.Cellules(i).second);
        return v;
    }
};

TEST_F(DialogueCharging, PairsAreBuiltThroughTheListAndItsMenu) {
    Modele(true);
    // Above the 32-bit range, to check that the total is displayed in full.
    document->m_nNombreHistoires = int64_t{5000000000};
    OuvrirCadre();
    ASSERT_TRUE(AvecDialogue<CChargingDlg>(CChargingDlg::IDD, kCommandeCharging, [&](auto& d) {
        using V = std::vector<std::string>;
        EXPECT_EQ(Lignes(d), (V{"1|...|..."}));
        EXPECT_EQ(TexteDe(&d, CChargingDlg::ID_FICHIER_RESULTATS),
                  dossierModele + "/shell_ResuESD.dat");
        EXPECT_EQ(TexteDe(&d, CChargingDlg::ID_TOTAL), "5000000000");
        CEditList* l = d.Liste();
        ASSERT_EQ(l->choix, (std::vector<std::string>{"1 - D1", "2 - D2", "3 - D3"}));
        EXPECT_EQ(l->typeColonne(0), -1);
        // Detector 3 in column 1: column 2 takes detector 2 (3 is the last), a new placeholder.
        Choisir(l, 0, 1, 2);
        EXPECT_EQ(Lignes(d), (V{"1|3 - D3|2 - D2", "2|...|..."}));
        // Column 2 first: column 1 takes the one before, or the next for the first.
        Choisir(l, 1, 2, 0);
        EXPECT_EQ(Lignes(d), (V{"1|3 - D3|2 - D2", "2|2 - D2|1 - D1", "3|...|..."}));

        // Delete on the first row, then on the placeholder (kept).
        l->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent suppr(wxEVT_LIST_KEY_DOWN, CChargingDlg::ID_PAIRES);
        suppr.m_code = WXK_DELETE;
        suppr.SetEventObject(l);
        l->ProcessWindowEvent(suppr);
        EXPECT_EQ(Lignes(d), (V{"1|2 - D2|1 - D1", "2|...|..."}));
        l->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        l->ProcessWindowEvent(suppr);
        EXPECT_EQ(Lignes(d), (V{"1|2 - D2|1 - D1", "2|...|..."}));

        // The pop-up menu: delete greyed on the placeholder; add all (the odd third detector
        // left out), delete all, delete one row.
        bool supprimerActif = true;
        int reponse = CChargingDlg::MENU_SUPPRIMER;
        // Stands in for the menu on screen, which would wait for a user. It notes whether Delete
        // is enabled and then returns the command prepared by clicDroit.
        ChoixMenuSurgissant() = [&](wxWindow&, wxMenu& m) {
            supprimerActif = m.IsEnabled(CChargingDlg::MENU_SUPPRIMER);
            return reponse;
        };
        const auto clicDroit = [&](long ligne, int commande) {
            reponse = commande;
            wxListEvent clic(wxEVT_LIST_ITEM_RIGHT_CLICK, CChargingDlg::ID_PAIRES);
            clic.m_itemIndex = ligne;
            clic.SetEventObject(l);
            l->ProcessWindowEvent(clic);
        };
        clicDroit(1, CChargingDlg::MENU_SUPPRIMER);
        EXPECT_FALSE(supprimerActif);
        EXPECT_EQ(Lignes(d), (V{"1|2 - D2|1 - D1", "2|...|..."}));
        // Three detectors make one full pair, 1 with 2. The pair already in the list, 2 with 1, is
        // replaced and not kept beside it.
        clicDroit(0, CChargingDlg::MENU_AJOUTER_TOUT);
        EXPECT_TRUE(supprimerActif);
        EXPECT_EQ(Lignes(d), (V{"1|1 - D1|2 - D2", "2|...|..."}));
        // Sent from the placeholder row, which shows that deleting everything does not depend on
        // the row clicked.
        clicDroit(1, CChargingDlg::MENU_TOUT_SUPPRIMER);
        EXPECT_EQ(Lignes(d), (V{"1|...|..."}));
        clicDroit(0, CChargingDlg::MENU_AJOUTER_TOUT);
        Choisir(l, 1, 1, 2);
        EXPECT_EQ(Lignes(d), (V{"1|1 - D1|2 - D2", "2|3 - D3|2 - D2", "3|...|..."}));
        clicDroit(0, CChargingDlg::MENU_SUPPRIMER);
        EXPECT_EQ(Lignes(d), (V{"1|3 - D3|2 - D2", "2|...|..."}));
        d.Close();
    }));
}

TEST_F(DialogueCharging, ARunWritesTheReportTheSummaryAndTheAdjointResultsApart) {
    Modele(true);
    document->m_nNombreHistoires = 40;
    // The value is kept aside because the run must leave the document's mission duration as it
    // was; this is compared after the dialog has closed.
    const double mission = document->Spectres()->dureeMission = 3.0;
    OuvrirCadre();
    std::string rapport;
    bool fini = false;
    ASSERT_TRUE(AvecDialogue<CChargingDlg>(CChargingDlg::IDD, kCommandeCharging, [&](auto& d) {
        rapport = TexteDe(&d, CChargingDlg::ID_FICHIER_RESULTATS);
        // D1 above the box and D2 below it, then D3 with itself: same position.
        CEditList* l = d.Liste();
        // Choosing D1 in column 1 fills column 2 with D2. On the next row D3 first brings D2 with
        // it, and the third call replaces that by D3 to pair the detector with itself.
        DialogueCharging::Choisir(l, 0, 1, 0);
        DialogueCharging::Choisir(l, 1, 1, 2);
        DialogueCharging::Choisir(l, 1, 2, 2);
        // Two pairs and the placeholder row that follows them.
        ASSERT_EQ(l->GetItemCount(), 3);
        d.m_reglages.silencieux = true;
        Cliquer(&d, CChargingDlg::ID_LANCER);
        ASSERT_TRUE(d.CalculEnCours()) << d.m_strDerniereErreur;
        EXPECT_FALSE(d.FindWindow(CChargingDlg::ID_LANCER)->IsEnabled());
        EXPECT_TRUE(AttendreEvenements([&] { return !d.CalculEnCours(); }, 300));
        EXPECT_TRUE(d.FindWindow(CChargingDlg::ID_LANCER)->IsEnabled());
        EXPECT_TRUE(FichierExiste(d.FichierAdjoint()));
        d.Close();
        // A failed ASSERT leaves only the lambda, so this flag is set last and tells the test body
        // that all the steps were reached.
        fini = true;
    }));
    ASSERT_TRUE(fini);
    EXPECT_EQ(document->Spectres()->dureeMission, mission);
    std::string texte, resume, adjoint;
    ASSERT_TRUE(LireFichier(rapport, texte));
    // The summary and the adjoint results are written beside the report, under its full name with
    // .out and .rmc added.
    ASSERT_TRUE(LireFichier(rapport + ".out", resume));
    ASSERT_TRUE(LireFichier(rapport + ".rmc", adjoint));
    EXPECT_NE(texte.find("INTERNAL CHARGING"), std::string::npos);
    EXPECT_NE(texte.find("#1 : D1 - D2 ( 1 - 2 )"), std::string::npos) << texte;
    // From D1 at z = 15 to D2 at z = -15 the difference is (0, 0, -30), which has length 30 and so
    // gives the unit vector (0, 0, -1).
    EXPECT_NE(texte.find("\tDirection : x = 0.000, y = 0.000, z = -1.000"), std::string::npos)
        << texte;
    // D3 paired with itself has no distance and so no direction; the report says so in words. The
    // expected text also fixes the report's line ending as CR LF.
    EXPECT_NE(texte.find("#2 : D3 - D3 ( 3 - 3 )\r\n\tsame position"), std::string::npos) << texte;
    EXPECT_EQ(resume.rfind("#1 : ", 0), 0u) << resume;
    EXPECT_NE(resume.find("pA/cm²"), std::string::npos);
    EXPECT_NE(resume.find("#2 : same position"), std::string::npos);
    // The adjoint results name the two spheres; the report did not replace them.
    EXPECT_NE(adjoint.find("D1"), std::string::npos);
    EXPECT_NE(adjoint.find("D3"), std::string::npos);
}

}  // namespace
