// The post-processing windows in the real frame on a (virtual) display: command 32833 on a
// model with a sector file typed here (bounds, rays, sphere, the dose page with its curve dialog
// answered and a typed percentage), command 32936 on the model's ray-tracing dose file with a
// row selected and its context menu, a GRAS dose file, and the chooser, wide enough for its whole title,
// opening the dose list.
#include "app/tests/CadreEssai.h"
#include "app/tests/EnvironnementTest.h"
#include "controls/tests/BoucleEvenements.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>
#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CButtonVE.h"
#include "controls/ui/CMyStatusBar.h"
#include "controls/ui/MenuSurgissant.h"
#include "dose/CCourbeDoseDlg.h"
#include "dose/ui/CPostProListeDoseDlg.h"
#include "dose/ui/CPostProSecteurBoiteVirtuelleDlg.h"
#include "dose/ui/CPostProSecteurDlg.h"
#include "dose/ui/CPostProcessingDlg.h"
#include "dose/ui/CommandesDose.h"
#include "view3d/ui/COrvaneView.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

wxTextCtrl* Edit(wxWindow* w, int id) { return dynamic_cast<wxTextCtrl*>(w->FindWindow(id)); }

// Thickness of sector k of detector n in the typed file.
double Epaisseur(int n, int k) { return n + k * 0.5; }

// A pane (the active one unless given) drawn afresh: its back buffer, RGB rows.
std::vector<unsigned char> Image(CMainFrame& frame, COrvaneView* vue = nullptr) {
    if (vue == nullptr) vue = frame.GetVueActive();
    if (vue == nullptr || !vue->ActiverContexte() || !vue->Dessiner(false)) return {};
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    std::vector<unsigned char> p(static_cast<size_t>(vp[2]) * vp[3] * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, vp[2], vp[3], GL_RGB, GL_UNSIGNED_BYTE, p.data());
    return p;
}

// A dose table of the two detectors Det1 and Det2.
constexpr const char* kDosesDeuxDetecteurs =
    "# TOTAL IONIZING DOSE\n#  N\xB0  |   Total Dose |\n#      |    krad (Si) |\n"
    "   1  |  1.234e+001  | Det1 |\n   2  |  2.000e+000  | Det2 |\n";

class DialoguesPost : public EnvironnementShell {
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
        for (int i = 0; i < 2; ++i) {
            auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0,
                                                  "Det" + std::to_string(i + 1));
            d->x = i * 10.0;
            detecteurs.push_back(el->InsererEnfant(el->NbEnfants(), d));
        }
        modele->MettreAJourMatrices();
        dossier = racine + "modele";
        ASSERT_TRUE(CreerDossiers(dossier + "/ray"));
        ASSERT_TRUE(document->EnregistrerModele(dossier + "/boite.ray"));
    }
    void TearDown() override {
        if (CPostProSecteurDlg* d = CPostProSecteurDlg::Courant()) d->Close(true);
        if (CPostProListeDoseDlg* d = CPostProListeDoseDlg::Courant()) d->Close(true);
        AttendreEvenements(
            [] { return !CPostProSecteurDlg::Courant() && !CPostProListeDoseDlg::Courant(); }, 5);
        if (frame) frame->Destroy();
        AttendreEvenements([&] { return !frame; }, 10);
        document.reset();
        EnvironnementShell::TearDown();
    }

    // Both detectors' blocks of 4 x 6 sectors in mm.
    std::string FichierSecteurs() {
        std::string t = "# Thickness in millimeter\n";
        for (int n = 1; n <= 2; ++n) {
            t += Format("# DETECTOR %05d \"Det%d\" (0 0 0)\n%d %d %d\n", n, n, 24, 6, 4);
            for (int i = 0; i < 4; ++i) {
                t += Format(" %d   1.0   2.0\n", i + 1);
                for (int j = 0; j < 6; ++j) t += Format(" %.3f", Epaisseur(n, i * 6 + j));
                t += "\n";
            }
        }
        const std::string chemin = dossier + "/ray/boite_sectorMM.dat";
        EXPECT_TRUE(EcrireFichierAtomique(chemin, t));
        return chemin;
    }

    // The frame on the document and its dose list, opened by its command.
    CPostProListeDoseDlg* OuvrirListe() {
        frame = OuvrirCadreEssai(document.get());
        return OuvrirDialogueEssai<CPostProListeDoseDlg>(*frame, 32936);
    }

    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;
    std::vector<CComposant*> detecteurs;
    std::string dossier;
};

}  // namespace

TEST_F(DialoguesPost, SectorDialogSelectsTheSectorsBetweenItsBoundsAndFindsTheDoseBound) {
    document->m_parametresPostTraitement.fichierSecteurs = FichierSecteurs();
    document->m_parametresPostTraitement.detecteur = 1;
    frame = OuvrirCadreEssai(document.get());
    CPostProSecteurDlg* d = OuvrirDialogueEssai<CPostProSecteurDlg>(*frame, 32833);
    ASSERT_NE(d, nullptr);
    // A new block: bounds [1, 2], the sectors 0, 1 and 2 as rays; the scale in pane 3.
    EXPECT_EQ(Edit(d, 3326)->GetValue(), "1.000000");
    EXPECT_EQ(Edit(d, 3327)->GetValue(), "2.000000");
    const SelectionSecteurs& a = CPostProSecteurDlg::Affichage();
    EXPECT_EQ(a.numerosRayons, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a.couleursRayons.front(), TableCouleursSecteurs()[77]);
    EXPECT_EQ(a.couleursRayons.back(), TableCouleursSecteurs()[0]);
    EXPECT_TRUE(a.facettes.empty());
    // What the panes draw.
    const AffichageSecteurs& vue = document->EtatVue().secteurs;
    EXPECT_TRUE(vue.vu);
    EXPECT_EQ(vue.numeros, (std::vector<int32_t>{0, 1, 2}));
    ASSERT_EQ(vue.couleurs.size(), 3u);
    EXPECT_EQ(vue.couleurs[0][0], 255);  // red
    EXPECT_EQ(vue.couleurs[0][2], 0);
    EXPECT_TRUE(document->EtatVue().dialogueSecteursOuvert);
    CMyStatusBar* barre = frame->BarreEtat();
    ASSERT_NE(barre, nullptr);
    EXPECT_EQ(barre->GetVolet(3).Texte(true), "IDB_ECHELLECOULEUR");
    // The two bounds show whole in their panes.
    for (int volet : {2, 4}) {
        const std::string texte = barre->GetVolet(volet).Texte(true);
        EXPECT_NE(texte.find(Texte(34203)), std::string::npos) << texte;
        wxRect r;
        ASSERT_TRUE(barre->GetFieldRect(volet, r));
        EXPECT_GE(r.width, barre->GetTextExtent(W(texte)).x) << texte;
    }
    // The key indicators show whole too.
    int indicateurs = 0;
    for (int volet = 0; volet < barre->GetFieldsCount(); ++volet) {
        const std::string texte = barre->GetStatusText(volet).utf8_string();
        if (texte != Texte(59137) && texte != Texte(59138) && texte != Texte(59139)) continue;
        ++indicateurs;
        wxRect r;
        ASSERT_TRUE(barre->GetFieldRect(volet, r));
        EXPECT_GE(r.width, barre->GetTextExtent(W(texte)).x) << texte;
    }
    EXPECT_GE(indicateurs, 2);

    // Text and a lower bound at the upper one are refused; a new upper bound applies.
    Edit(d, 3327)->SetValue("abc");
    EXPECT_EQ(Edit(d, 3327)->GetValue(), "2.000000");
    Edit(d, 3326)->SetValue("2");
    EXPECT_EQ(Edit(d, 3326)->GetValue(), "1.000000");
    Edit(d, 3327)->SetValue("5");
    auto* sphere = dynamic_cast<wxCheckBox*>(d->FindWindow(3317));
    ASSERT_NE(sphere, nullptr);
    sphere->SetValue(true);
    d->OnAfficherSphere();
    EXPECT_EQ(a.finsRayons.size(), 9u);  // 1 to 5 mm
    EXPECT_EQ(a.facettes.size(), 9u);
    EXPECT_TRUE(d->FindWindow(3319)->IsEnabled());

    // The mapping box instead of the sphere, then its settings: resolution 64, OK.
    auto* boite = dynamic_cast<wxCheckBox*>(d->FindWindow(3318));
    ASSERT_NE(boite, nullptr);
    boite->SetValue(true);
    d->OnBoiteVirtuelle();
    EXPECT_FALSE(sphere->GetValue());
    EXPECT_TRUE(a.facettes.empty());
    EXPECT_FALSE(a.carteCachee);
    EXPECT_EQ(CPostProSecteurDlg::Carte().resolution, 128);
    CPostProSecteurDlg::CrochetProjection() = [](wxDialog& p) {
        auto& b = dynamic_cast<CPostProSecteurBoiteVirtuelleDlg&>(p);
        b.SetPositionResolution(2);
        Edit(&p, 3338)->SetValue("-40");  // stored as its absolute value
        Edit(&p, 3344)->SetValue("-1");
        return 1;
    };
    d->OnParametresProjection();
    const CSecteurMappingBox& carte = CPostProSecteurDlg::Carte();
    EXPECT_EQ(carte.resolution, 64);
    EXPECT_DOUBLE_EQ(carte.taille[0], 40);
    EXPECT_DOUBLE_EQ(carte.centre.x, -1);
    ASSERT_FALSE(a.carte.empty());
    EXPECT_EQ(vue.faces.size(), a.carte.size());
    // The panes draw the box's outline and its cells: the thinnest sectors' cells read back red.
    EXPECT_TRUE(vue.boiteVue);
    EXPECT_DOUBLE_EQ(vue.tailleBoite[0], 40);
    EXPECT_DOUBLE_EQ(vue.centreBoite.x, -1);
    const std::vector<unsigned char> avecCarte = Image(*frame);
    // Every cell drawn holds a value within the bounds.
    for (int f = CSecteurMappingBox::FACE_PX; f <= CSecteurMappingBox::FACE_MZ; ++f)
        for (double v : carte.Valeurs(f))
            EXPECT_TRUE(v == -1 || (v >= 1 && v <= 24 * 0.5 + 1)) << v;
    // A box flat in two axes: message 34215, the map as it was.
    CPostProSecteurDlg::CrochetProjection() = [](wxDialog& p) {
        Edit(&p, 3338)->SetValue("abc");
        Edit(&p, 3339)->SetValue("0");
        return 1;
    };
    {
        SilenceMessages silence;
        d->OnParametresProjection();
        EXPECT_EQ(silence.NombreRetenus(), 1u);
    }
    EXPECT_EQ(CPostProSecteurDlg::Carte().resolution, 64);
    CPostProSecteurDlg::CrochetProjection() = [](wxDialog& p) {
        return p.ShowModal() == wxID_OK ? 1 : 2;
    };
    boite->SetValue(false);
    d->OnBoiteVirtuelle();
    EXPECT_TRUE(a.carteCachee);
    EXPECT_FALSE(vue.boiteVue);
    const std::vector<unsigned char> sansCarte = Image(*frame);
    ASSERT_FALSE(avecCarte.empty());
    ASSERT_EQ(avecCarte.size(), sansCarte.size());
    // The pixels the map changed: many, and the cells of the thinnest sectors among them red
    // (the lowest values take the palette's red end).
    int changes = 0, rouges = 0;
    for (size_t i = 0; i + 2 < avecCarte.size(); i += 3) {
        if (avecCarte[i] == sansCarte[i] && avecCarte[i + 1] == sansCarte[i + 1] &&
            avecCarte[i + 2] == sansCarte[i + 2])
            continue;
        ++changes;
        if (avecCarte[i] > sansCarte[i] + 40 && avecCarte[i + 1] <= sansCarte[i + 1] + 10 &&
            avecCarte[i + 2] <= sansCarte[i + 2] + 10)
            ++rouges;
    }
    EXPECT_GT(changes, 500);
    EXPECT_GT(rouges, 100) << rouges << " / " << changes;

    // The curve dialog closing with OK on files that did not load: no dose, no percentage.
    CPostProDoseDlg::CrochetCourbes() = [](wxWindow*, COrvaneDoc&, bool& chargees) {
        chargees = false;
        return 1;
    };
    d->pageDose->OnCourbesDose();
    EXPECT_FALSE(d->FindWindow(3334)->IsEnabled());
    EXPECT_EQ(d->doseTotale, -1);

    // Curves that load: the dose page, then a typed 50 % sets the upper bound.
    CCourbeDose* totale = CourbeDocument(*document, 0);
    ASSERT_NE(totale, nullptr);
    CPostProDoseDlg::CrochetCourbes() = [&](wxWindow*, COrvaneDoc& doc, bool& chargees) {
        totale->Reinitialiser();
        totale->AjouterCourbe({0.5, 20}, {1000, 10});
        doc.m_parametresRayTracing.formatCourbe = 300;
        doc.m_parametresRayTracing.courbeElectron = true;
        chargees = true;
        return 1;
    };
    d->pageDose->OnCourbesDose();
    EXPECT_TRUE(d->FindWindow(3334)->IsEnabled());
    CSecteurData bloc;
    bloc.nomFichier = document->m_parametresPostTraitement.fichierSecteurs;
    ASSERT_TRUE(bloc.Lire(1, false));
    CourbesSecteurs c;
    c.totale = totale;
    const double total = DoseTotaleSecteurs(bloc, c);
    EXPECT_NEAR(d->doseTotale, total, 1e-9 * total);
    d->onglets->SetSelection(1);
    Edit(d, 3334)->SetValue("50");
    d->OnOK();
    // The most exposed sectors first: the thinnest, until their share exceeds 50 %.
    double somme = 0, borne = 0;
    bool h = false;
    int nh = 0;
    for (int k = 0; k < 24 && somme / 24 * 100 / total <= 50; ++k) {
        somme += totale->GetDose(Epaisseur(1, k), h, nh);
        borne = Epaisseur(1, k);
    }
    EXPECT_DOUBLE_EQ(d->borneSup, borne);
    EXPECT_NE(d->FindWindow(3379)->GetLabel().Find("krad"), wxNOT_FOUND);
    CPostProDoseDlg::CrochetCourbes() = nullptr;

    // Format 304 with the photon file alone: its line only, under the photon's name.
    ParametresRayTracing& r = document->m_parametresRayTracing;
    r.formatCourbe = 304;
    r.courbeElectron = r.courbeProton = false;
    r.courbePhoton = true;
    r.fichierPhoton = "/c/photons.dat";
    d->pageDose->AfficherCourbes();
    EXPECT_EQ(d->FindWindow(3331)->GetLabel().utf8_string(), Texte(36192) + " : /c/photons.dat");
    r.formatCourbe = 300;
    r.courbeElectron = true;

    // A detector without a block: message 34214, the display as it was.
    const size_t rayons = a.finsRayons.size();
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "/vide.dat", "# Thickness in millimeter\n"));
    Edit(d, 3320)->SetValue(W(dossier + "/vide.dat"));
    SilenceMessages silence;
    d->OnOK();
    EXPECT_GE(silence.NombreRetenus(), 1u);
    EXPECT_EQ(a.finsRayons.size(), rayons);

    wxWeakRef<CPostProSecteurDlg> fenetre(d);
    d->Close(true);
    EXPECT_TRUE(AttendreEvenements([&] { return !fenetre; }, 5));
    EXPECT_EQ(barre->GetVolet(3).Texte(true), "");
}

TEST_F(DialoguesPost, DoseListOpensOnTheModelsDoseFileAndHighlightsTheChosenDetector) {
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "/ray/boite_dose.dat", kDosesDeuxDetecteurs));
    CPostProListeDoseDlg* d = OuvrirListe();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Edit(d, 3376)->GetValue().utf8_string(), dossier + "/ray/boite_dose.dat");
    auto* liste = dynamic_cast<wxListCtrl*>(d->FindWindow(3378));
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->GetItemCount(), 2);
    EXPECT_EQ(liste->GetItemText(1, 0), "2 - Det2");
    liste->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    AttendreEvenements([&] { return d->SurbrillanceActive(); }, 2);
    EXPECT_TRUE(d->SurbrillanceActive());
    EXPECT_EQ(d->ComposantSurbrillance(), detecteurs[0]);
    EXPECT_EQ(d->Libelle(), "[ 12.3 krad ]");
    EXPECT_TRUE(document->EtatVue().etiquetteDoseVue);
    EXPECT_EQ(document->EtatVue().composantEtiquette, detecteurs[0]);
    EXPECT_EQ(document->EtatVue().texteEtiquette, "[ 12.3 krad ]");
    // The right click makes the detector current and offers the tree's menu without Paste and
    // the name clean-up; the chosen command reaches the frame.
    std::vector<int> offerts;
    ChoixMenuSurgissant() = [&](wxWindow&, wxMenu& m) {
        for (wxMenuItem* item : m.GetMenuItems())
            if (!item->IsSeparator()) offerts.push_back(CommandeDeFenetre(item->GetId()));
        return IdFenetre(Commande::ModeContours);
    };
    wxListEvent clic(wxEVT_LIST_ITEM_RIGHT_CLICK, 3378);
    clic.SetEventObject(liste);
    liste->ProcessWindowEvent(clic);
    ChoixMenuSurgissant() = [](wxWindow& f, wxMenu& m) {
        return f.GetPopupMenuSelectionFromUser(m);
    };
    EXPECT_EQ(frame->GetComposantCourant(), detecteurs[0]);
    EXPECT_EQ(detecteurs[0]->GetModeAffichage(), CComposant::AffichageContours);
    const auto offert = [&](int c) {
        return std::find(offerts.begin(), offerts.end(), c) != offerts.end();
    };
    EXPECT_TRUE(offert(Commande::Copier));
    EXPECT_TRUE(offert(Commande::Effacer));
    EXPECT_FALSE(offert(Commande::Coller));
    EXPECT_FALSE(offert(32825));
    liste->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    AttendreEvenements([&] { return !d->SurbrillanceActive(); }, 2);
    EXPECT_FALSE(d->SurbrillanceActive());
    EXPECT_FALSE(document->EtatVue().etiquetteDoseVue);

    // A damaged file: one message, the default columns, nothing highlighted.
    ASSERT_TRUE(EcrireFichierAtomique(dossier + "/abime.dat",
                                      "c DETECT : 1 DETECT : 2\nc solid sphere\n 1.0\n"));
    Edit(d, 3376)->SetValue(W(dossier + "/abime.dat"));
    SilenceMessages silence;
    EXPECT_FALSE(d->LireFichier());
    EXPECT_EQ(silence.NombreRetenus(), 1u);
    EXPECT_EQ(liste->GetItemCount(), 0);
    EXPECT_EQ(liste->GetColumnCount(), 3);
    EXPECT_FALSE(d->SurbrillanceActive());
}

// A model saved deep in a user's folders: the dose list's field shows the whole path of its
// file, as far as the screen allows, and its tooltip holds it.
TEST_F(DialoguesPost, TheDoseListFieldShowsTheWholePathOfALongFolder) {
    const std::string profond =
        racine + "projects/spacecraft-shielding-study-with-a-long-name/iteration-2024-final/";
    ASSERT_TRUE(CreerDossiers(profond + "ray"));
    ASSERT_TRUE(document->EnregistrerModele(profond + "boite.ray"));
    const std::string fichier = profond + "ray/boite_dose.dat";
    ASSERT_TRUE(EcrireFichierAtomique(fichier, kDosesDeuxDetecteurs));
    CPostProListeDoseDlg* d = OuvrirListe();
    ASSERT_NE(d, nullptr);
    wxTextCtrl* champ = Edit(d, 3376);
    ASSERT_EQ(champ->GetValue().utf8_string(), fichier);
    EXPECT_EQ(champ->GetToolTipText().utf8_string(), fichier);
    const int texte = champ->GetTextExtent(champ->GetValue()).x;
    const int ecran = wxDisplay(0u).GetClientArea().width;
    ASSERT_LT(texte + 40, ecran * 3 / 5) << "the screen of the test is too narrow for the path";
    EXPECT_GE(champ->GetClientSize().x, texte) << "the path is cut";
    EXPECT_LE(d->GetSize().x, ecran);
}

TEST_F(DialoguesPost, CommandsWithoutACurrentComponentSayWhy) {
    frame = OuvrirCadreEssai(document.get());
    frame->SetComposantCourant(nullptr);
    for (int commande : {32833, 32936}) {
        SilenceMessages silence;
        EXPECT_TRUE(frame->ExecuterCommande(commande));
        EXPECT_EQ(silence.NombreRetenus(), 1u) << commande;
    }
    EXPECT_EQ(CPostProSecteurDlg::Courant(), nullptr);
    EXPECT_EQ(CPostProListeDoseDlg::Courant(), nullptr);
}

TEST_F(DialoguesPost, ChooserClosesTheRunDialogAndOpensTheDoseList) {
    frame = OuvrirCadreEssai(document.get());
    int fermetures = 0;
    wxTimer minuterie;
    minuterie.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* c = dynamic_cast<CPostProcessingDlg*>(w); c != nullptr && c->IsModal()) {
                minuterie.Stop();
                EXPECT_EQ(c->FindWindow(3375)->GetLabel(), "Run complete");
                // Its title, drawn in bold by the window manager, is not cut.
                EXPECT_EQ(c->GetTitle().utf8_string(), Texte(79500));
                wxFont gras = c->GetFont();
                gras.MakeBold();
                int titre = 0;
                c->GetTextExtent(c->GetTitle(), &titre, nullptr, nullptr, nullptr, &gras);
                EXPECT_GT(titre, 0);
                EXPECT_GE(c->GetClientSize().x, titre + CPostProcessingDlg::kMargeTitre);
                c->OnListeDoses();
                return;
            }
    });
    minuterie.Start(20);
    CPostProcessingDlg::Executer(*frame, "Run complete", [&] { ++fermetures; });
    EXPECT_EQ(fermetures, 1);
    EXPECT_TRUE(AttendreEvenements([] { return CPostProListeDoseDlg::Courant() != nullptr; }, 5));
}

TEST_F(DialoguesPost, DoseListOnAGrasFileHighlightsTheVolumeOfTheRow) {
    // Two elements share the GRAS volume's name; the row's identifier picks the second.
    CComposant* region = document->m_pRacine->GetEnfant(document->m_pRacine->NbEnfants() - 1);
    std::vector<CComposant*> blindages;
    for (int i = 0; i < 2; ++i) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "shield");
        blindages.push_back(region->InsererEnfant(region->NbEnfants(), e));
    }
    document->m_pRacine->MettreAJourMatrices();
    const std::string csv = dossier + "/gras.csv";
    ASSERT_TRUE(
        EcrireFichierAtomique(csv,
                              "GRAS DOSE ANALYSIS MODULE\nNAME, 2, shield&&2\nDose, Gy, 0.3, 0.1\n"
                              "GRAS DOSE ANALYSIS MODULE\nNAME, 1, nothing\nDose, Gy, 1.0, 0.1\n"));
    CPostProListeDoseDlg* d = OuvrirListe();
    ASSERT_NE(d, nullptr);
    Edit(d, 3376)->SetValue(W(csv));
    ASSERT_TRUE(d->LireFichier());
    auto* liste = dynamic_cast<wxListCtrl*>(d->FindWindow(3378));
    ASSERT_EQ(liste->GetItemCount(), 2);
    EXPECT_EQ(liste->GetItemText(0, 1), "0.300000");
    liste->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    AttendreEvenements([&] { return d->SurbrillanceActive(); }, 2);
    EXPECT_EQ(d->ComposantSurbrillance(), blindages[1]);
    EXPECT_EQ(d->Libelle(), "[ 0.3 Gy ]");
    EXPECT_EQ(document->EtatVue().composantEtiquette, blindages[1]);
    // A row whose volume the model lacks changes nothing.
    liste->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    AttendreEvenements([] { return false; }, 0.2);
    EXPECT_EQ(d->ComposantSurbrillance(), blindages[1]);
    EXPECT_EQ(d->Libelle(), "[ 0.3 Gy ]");
}

// The rays drawn by the dialog go when it closes (OK after applying, Escape without), when the
// display is reset and when the model is replaced: the pane reads back the model's own pixels.
TEST_F(DialoguesPost, SectorOverlaysGoWithTheDialogAndWithTheModel) {
    document->m_parametresPostTraitement.fichierSecteurs = FichierSecteurs();
    document->m_parametresPostTraitement.detecteur = 1;
    frame = OuvrirCadreEssai(document.get());
    // One pane throughout: the window manager may hand the activity to another one.
    COrvaneView* vue3d = frame->GetVueActive();
    const std::vector<unsigned char> modele = Image(*frame, vue3d);
    ASSERT_FALSE(modele.empty());
    const AffichageSecteurs& vue = document->EtatVue().secteurs;

    struct Fermeture {
        const char* nom;
        std::function<void(CPostProSecteurDlg&)> fermer;
        bool dialogueReste;
    };
    const Fermeture fermetures[] = {
        {"OK",
         [](CPostProSecteurDlg& d) {
             wxWindow* ok = d.FindWindow(1);
             ASSERT_NE(ok, nullptr);
             wxCommandEvent clic(wxEVT_BUTTON, ok->GetId());
             clic.SetEventObject(ok);
             ok->ProcessWindowEvent(clic);
         },
         false},
        {"Escape",
         [](CPostProSecteurDlg& d) {
             wxKeyEvent touche(wxEVT_CHAR_HOOK);
             touche.m_keyCode = WXK_ESCAPE;
             touche.SetEventObject(d.FindWindow(3320));
             d.FindWindow(3320)->ProcessWindowEvent(touche);
         },
         false},
        {"Reset the display", [this](CPostProSecteurDlg&) { frame->ExecuterCommande(32715); },
         true},
        {"File New", [this](CPostProSecteurDlg&) { ASSERT_TRUE(document->OnNewDocument()); },
         false},
    };
    for (const Fermeture& f : fermetures) {
        SCOPED_TRACE(f.nom);
        if (document->m_pRacine->NbEnfants() == 0) break;  // the model is gone after New
        CPostProSecteurDlg* d = OuvrirDialogueEssai<CPostProSecteurDlg>(*frame, 32833);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(vue.vu);
        ASSERT_EQ(vue.extremites.size(), 3u);
        const std::vector<unsigned char> avecRayons = Image(*frame, vue3d);
        EXPECT_NE(avecRayons, modele);
        wxWeakRef<CPostProSecteurDlg> fenetre(d);
        f.fermer(*d);
        EXPECT_EQ(AttendreEvenements([&] { return !fenetre; }, 5), !f.dialogueReste);
        EXPECT_FALSE(vue.vu);
        EXPECT_TRUE(vue.extremites.empty());
        EXPECT_TRUE(vue.faces.empty());
        if (document->m_pRacine->NbEnfants() > 0) EXPECT_EQ(Image(*frame, vue3d), modele);
        if (fenetre) fenetre->Close(true);
        AttendreEvenements([&] { return !fenetre; }, 5);
    }
    EXPECT_EQ(CPostProSecteurDlg::Courant(), nullptr);
}
