// The options sheet driven through its command in the main frame on a (virtual) display: the
// pages the user opens write their settings with their exact widths, the view settings reach the
// document, out-of-range values keep the sheet open, and Cancel writes nothing.
#include "app/tests/FixtureCadre.h"
#include "controls/tests/BoucleEvenements.h"

#include <map>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/CommandesCadre.h"
#include "foundation/AccesRegistre.h"

namespace {

class OptionsDialogueTest : public FixtureCadre {
protected:
    // Runs the options command; etapes drives the open sheet (its answer: the sheet was handled).
    // The sheet is then closed with OK (ok) or Cancel. False when no sheet was shown.
    bool Options(const std::function<void(COptionsDlg&)>& etapes, bool ok) {
        bool vu = false;
        wxTheApp->CallAfter([&] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<COptionsDlg*>(w); d && d->IsModal()) {
                    vu = true;
                    etapes(*d);
                    if (!d->IsModal()) return;
                    if (ok) Cliquer(*d, wxID_OK);
                    if (d->IsModal()) d->EndModal(wxID_CANCEL);
                    return;
                }
        });
        EXPECT_TRUE(frame->ExecuterCommande(Commande::Options));
        return vu;
    }

    static void Cliquer(COptionsDlg& d, int id) {
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(&d);
        d.ProcessWindowEvent(e);
    }

    // Opens the page (0-based) as the user does.
    static void Ouvrir(COptionsDlg& d, int page) {
        d.GetBookCtrl()->SetSelection(static_cast<size_t>(page));
    }

    static void Saisir(COptionsDlg& d, int id, const std::string& texte) {
        auto* t = dynamic_cast<wxTextEntry*>(d.FindWindow(id));
        ASSERT_NE(t, nullptr) << id;
        t->ChangeValue(wxString::FromUTF8(texte));
    }

    static std::string Champ(COptionsDlg& d, int id) {
        auto* t = dynamic_cast<wxTextEntry*>(d.FindWindow(id));
        return t ? std::string(t->GetValue().utf8_str()) : std::string("<none>");
    }

    static void Choisir(COptionsDlg& d, int id) {
        auto* r = wxDynamicCast(d.FindWindow(id), wxRadioButton);
        ASSERT_NE(r, nullptr) << id;
        r->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, id);
        e.SetEventObject(r);
        e.SetInt(1);
        r->ProcessWindowEvent(e);
    }

    // Width in bytes of a stored value: the smallest buffer it reads into; 0 when missing.
    static size_t Largeur(const std::string& nom) {
        size_t largeur = 0;
        if (OuvrirCleRegistre()) {
            char tampon[600];
            for (size_t n = 1; n <= sizeof tampon && largeur == 0; ++n)
                if (LireValeurRegistre(nom, tampon, n)) largeur = n;
            FermerCleRegistre();
        }
        return largeur;
    }

    // The stored bytes of every value the pages write ("" when missing).
    static std::map<std::string, std::string> Instantane();

    template <class T>
    static T Valeur(const std::string& nom) {
        T v{};
        if (OuvrirCleRegistre()) {
            LireValeurRegistre(nom, &v, sizeof v);
            FermerCleRegistre();
        }
        return v;
    }

    static std::string TexteStocke(const std::string& nom) {
        std::string t = "<missing>";
        if (OuvrirCleRegistre()) {
            LireChaineRegistre(nom, t);
            FermerCleRegistre();
        }
        return t;
    }

    template <class T>
    static void Stocker(const std::string& nom, T v) {
        ASSERT_TRUE(OuvrirCleRegistre());
        EcrireValeurRegistre(nom, &v, sizeof v);
        FermerCleRegistre();
    }
};

// Every value a page writes, with its width (0: text).
const std::vector<std::pair<std::string, size_t>> VALEURS = {
    {"Camera : x", 8},
    {"Camera : y", 8},
    {"Camera : z", 8},
    {"Point observe : x", 8},
    {"Point observe : y", 8},
    {"Point observe : z", 8},
    {"Zoom", 8},
    {"Grille : couleur", 4},
    {"Grille : resolution", 8},
    {"Axes principaux : vus", 4},
    {"Axes secondaires : vus", 4},
    {"Axes principaux : couleur", 4},
    {"Axes secondaires : couleur", 4},
    {"Axes locaux : vus", 4},
    {"Axes locaux : evanescents", 4},
    {"Region occupee", 8},
    {"Fond : couleur", 4},
    {"Fond : spherecouleur", 1},
    {"Copie : largeur", 4},
    {"Copie : hauteur", 4},
    {"Copie : sens", 4},
    {"Copie : Noir et Blanc", 4},
    {"Reference materiaux", 0},
    {"Executable Novice", 0},
    {"Components DataBase", 0},
};

std::map<std::string, std::string> OptionsDialogueTest::Instantane() {
    std::map<std::string, std::string> valeurs;
    for (const auto& v : VALEURS) {
        std::string octets(Largeur(v.first), '\0');
        if (!octets.empty() && OuvrirCleRegistre()) {
            LireValeurRegistre(v.first, octets.data(), octets.size());
            FermerCleRegistre();
        }
        valeurs[v.first] = octets;
    }
    return valeurs;
}

}  // namespace

TEST_F(OptionsDialogueTest, OkWithoutOpeningAPageOnlyFixesTheInitialObservedPoint) {
    ASSERT_TRUE(frame->CommandeDisponible(Commande::Options));
    document->m_pointObserve = CDPoint(1, 2, 3);
    document->m_pointObserveInitial = CDPoint(0, 0, 0);
    document->m_camera = CDPoint(7, 8, 9);
    document->m_dZoom = 3.5;
    document->m_nFondCouleur = 0x123456;
    document->m_bAxesSecondairesVus = 1;
    document->m_dRegionOccupee = 4321.0;
    const auto avant = Instantane();
    ASSERT_TRUE(Options([](COptionsDlg&) {}, true));
    const auto apres = Instantane();
    EXPECT_EQ(document->m_pointObserveInitial, CDPoint(1, 2, 3));
    EXPECT_EQ(document->m_pointObserve, CDPoint(1, 2, 3));
    EXPECT_EQ(document->m_camera, CDPoint(7, 8, 9));
    EXPECT_EQ(document->m_dZoom, 3.5);
    EXPECT_EQ(document->m_nFondCouleur, 0x123456);
    EXPECT_EQ(document->m_bAxesSecondairesVus, 1);
    EXPECT_EQ(document->m_dRegionOccupee, 4321.0);
    // The first page was shown, so it alone wrote its values.
    for (const auto& [nom, largeur] : VALEURS) {
        SCOPED_TRACE(nom);
        const bool premierePage = nom.rfind("Camera", 0) == 0 || nom.rfind("Point observe", 0) == 0;
        if (premierePage) EXPECT_EQ(Largeur(nom), largeur);
        else EXPECT_EQ(apres.at(nom), avant.at(nom));
    }
    EXPECT_EQ(Valeur<double>("Camera : z"), 9.0);
    EXPECT_EQ(Valeur<double>("Point observe : y"), 2.0);
}

TEST_F(OptionsDialogueTest, EveryOpenedPageWritesItsValuesWithTheirWidthsAndTheDocumentTakesThem) {
    ASSERT_TRUE(Options(
        [&](COptionsDlg& d) {
            for (int i = 0; i < COptionsDlg::NombrePages; ++i) Ouvrir(d, i);
            Saisir(d, 1029, "-250.5");
            Saisir(d, 1028, "42");
            Saisir(d, 1065, "12.5");
            Saisir(d, 1063, "777");
            wxDynamicCast(d.FindWindow(1052), wxCheckBox)->SetValue(true);
            wxDynamicCast(d.FindWindow(1085), wxCheckBox)->SetValue(false);
            Choisir(d, 3671);
            Saisir(d, 1081, "1024");
            Saisir(d, 1141, "/opt/novice/novice");
            Saisir(d, 2913, courant + "base");
        },
        true));
    for (const auto& [nom, largeur] : VALEURS) {
        SCOPED_TRACE(nom);
        if (largeur == 0) EXPECT_NE(TexteStocke(nom), "<missing>");
        else EXPECT_EQ(Largeur(nom), largeur);
    }
    EXPECT_EQ(document->m_camera.x, -250.5);
    EXPECT_EQ(Valeur<double>("Camera : x"), -250.5);
    EXPECT_EQ(document->m_pointObserve.z, 42.0);
    EXPECT_EQ(document->m_pointObserveInitial.z, 42.0);
    EXPECT_FLOAT_EQ(document->m_fGrilleResolution, 12.5f);
    EXPECT_EQ(Valeur<double>("Grille : resolution"), 12.5);
    EXPECT_EQ(document->m_dRegionOccupee, 777.0);
    EXPECT_EQ(document->m_bAxesSecondairesVus, 1);
    EXPECT_EQ(Valeur<int32_t>("Axes secondaires : vus"), 1);
    EXPECT_EQ(document->m_bAxesLocauxVus, 0);
    EXPECT_EQ(document->m_bAxesLocauxEvanescents, 1);
    EXPECT_EQ(document->m_bFondSphere, 0);
    EXPECT_EQ(Valeur<uint8_t>("Fond : spherecouleur"), 0);
    EXPECT_EQ(Valeur<int32_t>("Copie : largeur"), 1024);
    EXPECT_EQ(Valeur<int32_t>("Copie : hauteur"), 800);
    EXPECT_EQ(TexteStocke("Executable Novice"), "/opt/novice/novice");
    EXPECT_EQ(TexteStocke("Components DataBase"), courant + "base");
    EXPECT_EQ(TexteStocke("Reference materiaux"), installation + "MaterialTab.dat");
    EXPECT_EQ(document->EtatVue().rayonProfondeur, 777.0);
    // The next run starts from them.
    COrvaneDoc suivant(true);
    suivant.LireParametresAffichage();
    EXPECT_EQ(suivant.m_camera.x, -250.5);
    EXPECT_EQ(suivant.m_dRegionOccupee, 777.0);
    EXPECT_EQ(suivant.m_bAxesLocauxEvanescents, 1);
    EXPECT_EQ(suivant.m_bFondSphere, 0);
    EXPECT_TRUE(document->EtatVue().axesSecondairesVus);
}

TEST_F(OptionsDialogueTest, ZoomIsBroughtWithinItsBounds) {
    const std::pair<const char*, double> cas[] = {{"0", 1e-7}, {"1e30", 2e20}, {"25", 25.0}};
    for (const auto& [texte, attendu] : cas) {
        SCOPED_TRACE(texte);
        ASSERT_TRUE(Options(
            [&](COptionsDlg& d) {
                Ouvrir(d, 1);
                Saisir(d, 1044, texte);
            },
            true));
        EXPECT_EQ(document->m_dZoom, attendu);
        EXPECT_EQ(Valeur<double>("Zoom"), attendu);
        EXPECT_EQ(document->EtatVue().zoom, attendu);
    }
}

TEST_F(OptionsDialogueTest, OutOfRangeValuesKeepTheSheetOpenOnTheirPage) {
    struct Cas {
        const char* nom;
        int page, champ;
        const char* texte;
        unsigned libelle;  // the field's label, which the refusal names
    } cas[] = {
        {"camera beyond 1e15", 0, 1030, "2e15", 77521},
        {"not a number", 0, 1026, "abc", 77523},
        {"grid resolution too fine", 1, 1065, "1e-6", 77528},
        {"occupied region of 0", 3, 1063, "0", 77535},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FileReponsesTest::Vider();
        document->m_camera = CDPoint(1, 1, 1);
        bool resteOuverte = false;
        int pageMontree = -1;
        ASSERT_TRUE(Options(
            [&](COptionsDlg& d) {
                Ouvrir(d, c.page);
                Saisir(d, 1029, "5");
                Saisir(d, c.champ, c.texte);
                Ouvrir(d, 5);
                Cliquer(d, wxID_OK);
                resteOuverte = d.IsModal();
                pageMontree = d.GetBookCtrl()->GetSelection();
            },
            false));
        EXPECT_TRUE(resteOuverte);
        EXPECT_EQ(pageMontree, c.page);
        ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
        EXPECT_EQ(FileReponsesTest::TextesMontres()[0].rfind(
                      Texte(c.libelle) + ": Please enter a number between ", 0),
                  0u)
            << FileReponsesTest::TextesMontres()[0];
        EXPECT_EQ(document->m_camera, CDPoint(1, 1, 1));  // cancelled after the refusal
    }
}

TEST_F(OptionsDialogueTest, CopyOrientationEnablesOneSizeWhoseRangeIsChecked) {
    bool largeurActive = true, hauteurActive = false, refuse = false;
    ASSERT_TRUE(Options(
        [&](COptionsDlg& d) {
            Ouvrir(d, 5);
            EXPECT_TRUE(d.FindWindow(1081)->IsEnabled());
            EXPECT_FALSE(d.FindWindow(1086)->IsEnabled());
            Choisir(d, 1091);
            largeurActive = d.FindWindow(1081)->IsEnabled();
            hauteurActive = d.FindWindow(1086)->IsEnabled();
            Saisir(d, 1086, "1");
            Cliquer(d, wxID_OK);
            refuse = d.IsModal();
            Saisir(d, 1086, "600");
        },
        true));
    EXPECT_FALSE(largeurActive);
    EXPECT_TRUE(hauteurActive);
    EXPECT_TRUE(refuse);
    EXPECT_EQ(Valeur<int32_t>("Copie : sens"), 1);
    EXPECT_EQ(Valeur<int32_t>("Copie : hauteur"), 600);
    EXPECT_EQ(Largeur("Copie : hauteur"), 4u);

    // The next sheet starts from the stored orientation.
    ASSERT_TRUE(Options(
        [&](COptionsDlg& d) {
            Ouvrir(d, 5);
            hauteurActive = d.FindWindow(1086)->IsEnabled();
            EXPECT_EQ(Champ(d, 1086), "600");
        },
        false));
    EXPECT_TRUE(hauteurActive);
}

TEST_F(OptionsDialogueTest, StoredCopySettingsOfTheWrongWidthOrRangeGiveTheDefaults) {
    Stocker<int16_t>("Copie : largeur", 640);
    Stocker<int64_t>("Copie : hauteur", 640);
    Stocker<int32_t>("Copie : sens", 7);
    Stocker<int32_t>("Copie : Noir et Blanc", 1);
    ASSERT_TRUE(Options(
        [&](COptionsDlg& d) {
            EXPECT_EQ(Champ(d, 1081), "800");
            EXPECT_EQ(Champ(d, 1086), "800");
            EXPECT_TRUE(wxDynamicCast(d.FindWindow(1089), wxRadioButton)->GetValue());
            EXPECT_TRUE(wxDynamicCast(d.FindWindow(1113), wxCheckBox)->GetValue());
        },
        false));
}

TEST_F(OptionsDialogueTest, PagesShowTheDocumentColoursFileDefaultsAndTheWorldMaterial) {
    document->m_nGrilleCouleur = 0x102030;
    document->m_nAxesSecondairesCouleur = 0x405060;
    document->m_nFondCouleur = 0x708090;
    ASSERT_TRUE(OuvrirCleRegistre());
    EcrireChaineRegistre("Reference materiaux", "");
    FermerCleRegistre();
    document->m_nMateriauMonde = 2;
    ASSERT_TRUE(Options(
        [&](COptionsDlg& d) {
            const std::pair<int, uint32_t> couleurs[] = {
                {1069, 0x102030}, {1055, 0x405060}, {1084, 0x708090}};
            for (const auto& [id, couleur] : couleurs) {
                auto* bouton = dynamic_cast<CBoutonCouleur*>(d.FindWindow(id));
                ASSERT_NE(bouton, nullptr) << id;
                EXPECT_EQ(bouton->GetCouleur(), couleur) << id;
            }
            EXPECT_EQ(Champ(d, 1143), installation + "MaterialTab.dat");
            EXPECT_EQ(Champ(d, 1141), "C:\\Novice\\Novice.exe");
            EXPECT_EQ(Champ(d, 2913), installation + "Components Database");
            auto* monde = wxDynamicCast(d.FindWindow(1005), wxChoice);
            ASSERT_NE(monde, nullptr);
            EXPECT_FALSE(monde->IsEnabled());
            EXPECT_EQ(monde->GetCount(), 3u);
            EXPECT_EQ(monde->GetSelection(), 2);
            auto* drapeau = d.FindWindow(2936);
            ASSERT_NE(drapeau, nullptr);
            EXPECT_FALSE(drapeau->IsShown());
            EXPECT_FALSE(drapeau->IsEnabled());
            // The language page is built but not one of the sheet's.
            ASSERT_NE(d.pageLangue, nullptr);
            EXPECT_EQ(d.pageLangue->code, LANGUE_ANGLAIS);
            EXPECT_EQ(d.GetBookCtrl()->GetPageCount(), 9u);
        },
        false));
}

TEST_F(OptionsDialogueTest, CancelWritesNothingAndLeavesTheDocument) {
    document->m_camera = CDPoint(7, 8, 9);
    document->m_pointObserveInitial = CDPoint(-1, -1, -1);
    const auto avant = Instantane();
    ASSERT_TRUE(Options(
        [&](COptionsDlg& d) {
            for (int i = 0; i < COptionsDlg::NombrePages; ++i) Ouvrir(d, i);
            Saisir(d, 1029, "100");
            Saisir(d, 1044, "9");
            Saisir(d, 1141, "/elsewhere");
        },
        false));
    EXPECT_EQ(Instantane(), avant);
    EXPECT_EQ(document->m_camera, CDPoint(7, 8, 9));
    EXPECT_EQ(document->m_pointObserveInitial, CDPoint(-1, -1, -1));
    EXPECT_NE(document->m_dZoom, 9.0);
}

TEST_F(OptionsDialogueTest, TheNextRunTakesStoredViewSettingsOnlyWithTheirWidthAndRange) {
    Stocker<float>("Zoom", 4.0f);                  // 4 bytes where 8 are written
    Stocker<double>("Region occupee", 1e40);       // beyond the page's range
    Stocker<double>("Grille : resolution", 12.5);  // the page's double, into the document's float
    Stocker<int32_t>("Axes locaux : vus", 5);
    Stocker<uint8_t>("Fond : spherecouleur", 0);
    Stocker<double>("Camera : y", -3e3);
    COrvaneDoc d(true);
    const double zoom = d.m_dZoom, region = d.m_dRegionOccupee;
    const int32_t locaux = d.m_bAxesLocauxVus;
    d.LireParametresAffichage();
    EXPECT_EQ(d.m_dZoom, zoom);
    EXPECT_EQ(d.m_dRegionOccupee, region);
    EXPECT_EQ(d.m_bAxesLocauxVus, locaux);
    EXPECT_FLOAT_EQ(d.m_fGrilleResolution, 12.5f);
    EXPECT_EQ(d.m_bFondSphere, 0);
    EXPECT_EQ(d.m_camera.y, -3e3);
}

TEST_F(OptionsDialogueTest, BrowseButtonsReplaceTheirPathAndACancelledDialogKeepsIt) {
    std::vector<std::pair<int, std::string>> demandes;
    COptionsDlg::ChoixChemin() = [&](int bouton, const std::string& initial) {
        demandes.emplace_back(bouton, initial);
        return bouton == 2914 ? std::string() : courant + (bouton == 1144 ? "autre.dat" : "novice");
    };
    std::string apresAnnulation;
    ASSERT_TRUE(Options(
        [&](COptionsDlg& d) {
            for (int page : {6, 7, 8}) Ouvrir(d, page);
            for (int bouton : {1144, 1142, 2914}) {
                wxWindow* b = d.FindWindow(bouton);
                ASSERT_NE(b, nullptr) << bouton;
                wxCommandEvent clic(wxEVT_BUTTON, bouton);
                clic.SetEventObject(b);
                b->ProcessWindowEvent(clic);
            }
            apresAnnulation = Champ(d, 2913);
        },
        true));
    COptionsDlg::ChoixChemin() = nullptr;
    ASSERT_EQ(demandes.size(), 3u);
    EXPECT_EQ(demandes[0], std::make_pair(1144, installation + "MaterialTab.dat"));
    EXPECT_EQ(demandes[1], std::make_pair(1142, std::string("C:\\Novice\\Novice.exe")));
    EXPECT_EQ(demandes[2], std::make_pair(2914, installation + "Components Database"));
    EXPECT_EQ(apresAnnulation, installation + "Components Database");
    // Stored as given, even where nothing exists yet.
    EXPECT_EQ(TexteStocke("Reference materiaux"), courant + "autre.dat");
    EXPECT_EQ(TexteStocke("Executable Novice"), courant + "novice");
    EXPECT_EQ(TexteStocke("Components DataBase"), installation + "Components Database");
}
