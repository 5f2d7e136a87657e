// Construction and layout of the main frame: placement from the settings, the bars in their
// docking manager, the splitter with its four views, and the frame's size handling.
#include "app/ui/CMainFrame.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CListPointControleVue.h"

#include <algorithm>
#include <cstdlib>

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/menu.h>

#include "app/ChoixLangue.h"
#include "app/COrvaneDoc.h"
#include "app/PalettesPoints.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CMyBar.h"
#include "controls/ui/CMyStatusBar.h"
#include "foundation/Application.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"

namespace {

wxString T(unsigned numero) { return wxString::FromUTF8(Texte(numero)); }

// Bar ids of the frame.
constexpr int ID_BARRE_OUTILS[3] = {59392, 59401, 59403};
constexpr int ID_BARRE_ARBRE = 59404;
constexpr int ID_SEPARATEUR = 59648;

// Pane styles of the status bar.
constexpr std::uint32_t STYLE_TEXTE_CENTRE = 0x100001;
constexpr COLORREF FOND_ESPACEUR = 0xD8E9EC;

}  // namespace

CMainFrame::CMainFrame(COrvaneDoc* doc)
    : document(doc), minuterieSurbrillance(this, ID_MINUTERIE_SURBRILLANCE) {
    ratios.Lire();
    // What the clipboard offers is asked afresh for this frame.
    RedemanderCollage();

    // Placement before creation: the stored normal rectangle, else nearly the whole screen.
    bool lu = false;
    if (RegistreCleExiste(cleRegistreApplication)) lu = placement.Lire(cleRegistreApplication);
    const wxRect ecran = wxDisplay(0u).GetGeometry();
    const RectangleCreation r =
        RectangleInitial(lu, placement, SW_SHOWMAXIMIZED, ecran.width, ecran.height);
    if (!wxFrame::Create(nullptr, wxID_ANY, wxString::FromUTF8(Texte(4)), wxPoint(r.x, r.y),
                         wxSize(r.largeur, r.hauteur)))
        return;
    gestionnaire.SetManagedWindow(this);
    SetMenuBar(CreerBarreMenus());
    Commandes();
    Bind(wxEVT_MENU, &CMainFrame::SurMenu, this);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::SurMiseAJour, this);
    Bind(wxEVT_TIMER, &CMainFrame::SurMinuterie, this, ID_MINUTERIE_SURBRILLANCE);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_CONTEXT_MENU, &CMainFrame::SurMenuContextuel, this);
    Bind(wxEVT_DROP_FILES, &CMainFrame::SurFichiersDeposes, this);
    cree = CreerBarres() && CreerZoneClient();
    if (cree) {
        LierChampsBarres();
        CommandesPalettes();
    }
    MettreAJourMenuRecents();
    gestionnaire.Update();
    if (cree && pleinEcran) {
        // Restored in full-screen mode: the bars start hidden, as the flag says.
        pleinEcran = false;
        OnViewFullScreen();
    }
    DefinirCadreModele(this);
    DefinirCadreDocument(this);
}

CMainFrame::~CMainFrame() {
    if (CadreModele() == this) DefinirCadreModele(nullptr);
    if (CadreDocument() == this) DefinirCadreDocument(nullptr);
    minuterieSurbrillance.Stop();
    if (RegistreCleExiste(cleRegistreApplication)) {
        // A language that fell back to English is not a choice of the user's.
        if (!LangueDeRepli())
            RegistreEcrireInt32(cleRegistreApplication, "LanguageUI", LangueInterface);
        ratios.Ecrire();
    }
    aideHtml.reset();  // its window goes before the frame
    gestionnaire.UnInit();
}

bool CMainFrame::CreerBarres() {
    // 1-2: status bar of eight panes, pane 0 stretching, the keyboard indicators last.
    barreEtat = new CMyStatusBar();
    if (!barreEtat->Creer(this, {0, 0, 0, 0, 0, 0, 59137, 59138}, SBPS_STRETCH)) return false;
    if (LangueInterface == LANGUE_RUSSE) {
        PoliceLogique police = barreEtat->GetVolet(0).GetPolice();
        police.lfHeight = 12;
        police.lfWidth = 0;
        police.lfCharSet = 204;
        police.lfFaceName = "Tahoma";
        for (int i = 0; i < 8; ++i) barreEtat->GetVolet(i).SetPolice(police);
    }
    const int largeurs[8] = {0, 10, 58, 250, 55, 10, 20, 38};
    for (int i = 1; i < 8; ++i) {
        barreEtat->GetVolet(i).SetStyle(STYLE_TEXTE_CENTRE);
        barreEtat->SetLargeurVolet(i, largeurs[i]);
        if (i <= 5) barreEtat->SetTexteVolet(i, "", "");
    }
    // The keyboard indicators take their text and the margins drawn around it ("CAP" shows whole).
    for (int i : {6, 7})
        barreEtat->SetLargeurVolet(
            i, std::max(largeurs[i], barreEtat->GetTextExtent(barreEtat->GetStatusText(i)).x + 8));
    for (int i : {1, 5}) {
        barreEtat->SetStylePaneau(i, SBPS_NOBORDERS);
        barreEtat->GetVolet(i).SetCouleursFond(FOND_ESPACEUR, FOND_ESPACEUR);
    }
    for (int i : {6, 7}) {
        barreEtat->GetVolet(i).SetCouleursTexte(0xFFFFFF, 0x000000);
        barreEtat->GetVolet(i).SetCouleursFond(0x000080, 0xFFFFFF);
    }

    // 4-5: the three tool bars, one row at the top.
    if (!CreerBarreOutils(0, 122, ID_BARRE_OUTILS[0], 34764) ||
        !CreerBarreOutils(1, 125, ID_BARRE_OUTILS[1], 34765) ||
        !CreerBarreOutils(2, 128, ID_BARRE_OUTILS[2], 34766))
        return false;

    // 6: the model-tree bar, on the left.
    barreArbre = new CMyBar();
    if (!barreArbre->Create(wxString::Format("My Bar %d", 1), this, wxSize(218, 300), true,
                            ID_BARRE_ARBRE, CBRS_ALIGN_TOP))
        return false;
    if (!barreArbre->Ancrer(gestionnaire, AFX_IDW_DOCKBAR_LEFT, T(34768))) return false;
    wxTreeCtrl& arbre = barreArbre->Arbre();
    // The control's own root stays hidden, as the top of the component tree is its only child.
    arbre.SetWindowStyleFlag(arbre.GetWindowStyleFlag() | wxTR_HIDE_ROOT | wxTR_SINGLE);
    arbreModele = std::make_unique<CArbreModeleWx>(&arbre);
    Bind(wxEVT_TREE_SEL_CHANGED, &CMainFrame::SurSelectionArbre, this, CMyBar::ID_ARBRE);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CMainFrame::SurDebutEditionArbre, this, CMyBar::ID_ARBRE);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &CMainFrame::SurFinEditionArbre, this, CMyBar::ID_ARBRE);
    Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CMainFrame::SurClicDroitArbre, this, CMyBar::ID_ARBRE);
    Bind(wxEVT_TREE_KEY_DOWN, &CMainFrame::SurToucheArbre, this, CMyBar::ID_ARBRE);
    Bind(wxEVT_TREE_BEGIN_DRAG, &CMainFrame::SurDebutGlissementArbre, this, CMyBar::ID_ARBRE);
    // A drag out of the tree runs here, not in the tree: the tree's mouse goes to the drag.
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION})
        arbre.Bind(type, &CMainFrame::SurSourisGlissementArbre, this);
    arbre.Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        if (composantGlisse != nullptr) FinirGlissementArbre(false, false);
    });
    // The tree's right click opens its menu itself: its own context-menu event goes nowhere.
    arbre.Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});

    // 7-8: dialog bars, then the hidden point-tool bars, each below the previous bar.
    struct Barre {
        CBarreDialogue** membre;
        int modele, id;
        unsigned titre;
    };
    const Barre barres[8] = {
        {&barreNom, 204, 59397, 34769},        {&barreMateriau, 206, 59398, 34770},
        {&barrePlacement, 208, 59399, 34771},  {&barreAffichage, 382, 59400, 34772},
        {&barresPoints[0], 398, 59408, 34773}, {&barresPoints[1], 387, 59405, 34774},
        {&barresPoints[2], 392, 59406, 34775}, {&barresPoints[3], 399, 59407, 34776}};
    int position = 1;
    for (const Barre& b : barres) {
        *b.membre = new CBarreDialogue(this, b.modele, b.id);
        wxAuiPaneInfo info;
        info.Name(wxString::Format("Bar %d", b.id))
            .Caption(T(b.titre))
            .Left()
            .Row(0)
            .Position(position++)
            .BestSize((*b.membre)->GetBestSize())
            .MinSize((*b.membre)->GetBestSize())
            .CloseButton(true)
            .DestroyOnClose(false)
            .Show(b.modele == 204 || b.modele == 206 || b.modele == 208 || b.modele == 382);
        if (!gestionnaire.AddPane(*b.membre, info)) return false;
    }
    boutonCouleur = wxDynamicCast(barreAffichage->FindWindow(Champ::Couleur), CBoutonCouleur);

    // 9-10: the sizes of the resizable bars, and the full-screen flag.
    CEtatBarreRedim::ChargerEtatGlobal("BarState");
    std::uint8_t plein = 0;
    if (RegistreLireOctets(cleRegistreApplication, "Pleine Ecran :", &plein, 1))
        pleinEcran = plein != 0;

    // 11: the images of the kinds.
    imagesArbre = CArbreModeleWx::CreerImages();
    arbre.AssignImageList(imagesArbre);

    // 14: the insertion buttons start plain and enabled.
    for (int c : {32706, 32707, 32709, 32710, 32708, 32860, 32858}) {
        barresOutils[1]->EnableTool(IdFenetre(c), true);
        barresOutils[1]->ToggleTool(IdFenetre(c), false);
    }
    return true;
}

bool CMainFrame::CreerBarreOutils(int index, int numero, int idBarre, unsigned titre) {
    auto* barre = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_HORZ_LAYOUT);
    barresOutils[index] = barre;
    RemplirBarreOutils(barre, numero, true);
    // Docked in one row at the top, each right of the previous one.
    wxAuiPaneInfo info;
    info.Name(wxString::Format("ToolBar %d", idBarre))
        .Caption(T(titre))
        .ToolbarPane()
        .Top()
        .Row(0)
        .Position(index)
        .LeftDockable(false)
        .RightDockable(false)
        .BottomDockable(false);
    return gestionnaire.AddPane(barre, info);
}

void CMainFrame::RemplirBarreOutils(wxAuiToolBar* barre, int numero, bool primitives) {
    static const int primitivesBarre[] = {32706, 32707, 32708, 32709, 32710, 32858, 32860};
    static const int typesVues[] = {Commande::Vue301, Commande::Vue302, Commande::Vue303,
                                    Commande::Vue304};
    barre->Clear();
    for (int c : TableBarreOutils(numero)) {
        // The four pane-kind buttons are shown in the single-pane layout only.
        if (numero == 128 && quatreVolets &&
            std::find(std::begin(typesVues), std::end(typesVues), c) != std::end(typesVues))
            continue;
        if (c == 0) barre->AddSeparator();
        else if (c == Commande::ModeConstruction) {
            comboMode = new wxChoice(barre, IdFenetre(Commande::ModeConstruction),
                                     wxDefaultPosition, wxSize(145, -1));
            comboMode->Append(T(34761));
            comboMode->Append(T(34762));
            comboMode->SetFont(wxFont(wxFontInfo(8).FaceName("Tahoma")));
            comboMode->SetSelection(0);
            barre->AddControl(comboMode);
        } else if (primitives || numero != 125 ||
                   std::find(std::begin(primitivesBarre), std::end(primitivesBarre), c) ==
                       std::end(primitivesBarre)) {
            const wxString texte = wxString::FromUTF8(TexteCommande(c));
            barre->AddTool(IdFenetre(c), texte, ImageCommande(c), texte);
        }
    }
    barre->Realize();
}

bool CMainFrame::CreerZoneClient() {
    barresOutils[2]->EnableTool(IdFenetre(Commande::QuatreVues), false);
    separateur = new CSplitterFrame();
    if (!separateur->CreerStatique(this, 2, 2, ID_SEPARATEUR, this)) {
        BoiteMessage(Texte(34829), MB_OK, MB_ICONERROR);
        return false;
    }
    separateur->SetLargeurBarre(4, 0, 4);
    gestionnaire.AddPane(separateur, wxAuiPaneInfo().Name("Vues").CenterPane().PaneBorder(false));
    int largeur = 0, hauteur = 0;
    TailleZoneVues(largeur, hauteur);
    // Panes (0,0), (0,1), (1,0) show the fixed projections 301, 302, 303; (1,1) the free view.
    groupeVues = std::make_unique<CGroupeVues>();
    groupeVues->Creer(separateur, document ? &document->EtatVue() : nullptr);
    groupeVues->definirTitre = [this](const std::string& titre) {
        const wxString t = wxString::FromUTF8(titre);
        if (GetTitle() != t) SetTitle(t);
    };
    groupeVues->tailleZoneVues = [this](int& l, int& h) { TailleZoneVues(l, h); };
    groupeVues->hote = this;
    LierPointsControle(*groupeVues, *this);
    groupeVues->pointsControle.tirerRayon = [this](const CDPoint& depart, const CDPoint& direction,
                                                   CComposant* c, CDPoint& point,
                                                   CDPoint& normale) {
        return TirerRayonComposant(depart, direction, c, point, normale);
    };
    // A dragged sash changes the top-left pane's size: its shares are the frame's, kept at close.
    // The shares are read from the splitter's first row and column, so that a layout made from
    // the shares gives them back unchanged (the panes' own sizes lack their borders).
    groupeVues->signalerRatios = [this](double, double) {
        if (!quatreVolets || separateur == nullptr) return;
        int largeur = 0, hauteur = 0;
        TailleZoneVues(largeur, hauteur);
        if (largeur <= 0 || hauteur <= 0) return;
        const CDispositionSeparateur& d = separateur->Disposition();
        if (std::abs(d.IdealLigne(0) - int(hauteur * ratios.hauteur)) > 1)
            ratios.hauteur = CRatiosVues::Corriger(double(d.IdealLigne(0)) / hauteur);
        if (std::abs(d.IdealColonne(0) - int(largeur * ratios.largeur)) > 1)
            ratios.largeur = CRatiosVues::Corriger(double(d.IdealColonne(0)) / largeur);
    };
    groupeVues->ratioHauteur = ratios.hauteur;
    groupeVues->ratioLargeur = ratios.largeur;
    groupeVues->synchroniserEtat = [this] {
        if (document) document->SynchroniserEtatVue();
    };
    if (document) document->SynchroniserEtatVue();
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c) {
            vues[2 * l + c] = groupeVues->GetVue(l, c);
            if (vues[2 * l + c] == nullptr) {
                BoiteMessage(Texte(34829), MB_OK, MB_ICONERROR);
                return false;
            }
            separateur->SetVolet(l, c, vues[2 * l + c]);
        }
    separateur->Disposition().DisposerQuatreVolets(ratios, largeur, hauteur);
    separateur->SetActivePane(1, 1);
    barresOutils[2]->EnableTool(IdFenetre(Commande::QuatreVues), true);
    quatreVolets = true;
    return true;
}

COrvaneView* CMainFrame::GetVue(int ligne, int colonne) const {
    if (ligne < 0 || ligne > 1 || colonne < 0 || colonne > 1) return nullptr;
    return vues[2 * ligne + colonne];
}

int CMainFrame::TypeVue(int ligne, int colonne) const {
    const COrvaneView* v = GetVue(ligne, colonne);
    return v ? v->m_nTypeVue : 0;
}

COrvaneView* CMainFrame::GetVueActive() const {
    if (separateur == nullptr) return nullptr;
    int l = 1, c = 1;
    if (separateur->GetActivePane(&l, &c) == nullptr) l = c = 1;
    return GetVue(l, c);
}

void CMainFrame::TailleZoneVues(int& largeur, int& hauteur) const {
    // The splitter is the manager's centre pane: its size is what the docked bars leave.
    const wxSize t = separateur ? separateur->GetClientSize() : GetClientSize();
    largeur = t.x;
    hauteur = t.y;
}

void CMainFrame::PlacerPalettes() {
    for (int i = 0; i < 3; ++i)
        if (barresOutils[i]) gestionnaire.GetPane(barresOutils[i]).Top().Row(0).Position(i);
    gestionnaire.Update();
}

void CMainFrame::SetQuatreVolets(bool quatre) {
    if (separateur == nullptr) return;
    if (quatre != quatreVolets) {
        BasculerVueUnique();
        return;
    }
    if (groupeVues) groupeVues->vueActive = GetVueActive();
    const wxSize t = separateur->GetClientSize();
    TailleSeparateur(0, t.x, t.y);
    MettreAJourVues(1);
}

void CMainFrame::TailleSeparateur(int, int, int) {
    if (separateur == nullptr) return;
    int largeur = 0, hauteur = 0;
    TailleZoneVues(largeur, hauteur);
    if (largeur < 0 || hauteur < 0) return;
    if (!quatreVolets) {
        int l = 0, c = 0;
        if (separateur->GetActivePane(&l, &c) == nullptr) return;
        separateur->Disposition().DisposerUnVolet(l, c, largeur, hauteur);
    } else {
        if (IsIconized()) return;
        separateur->Disposition().DisposerQuatreVolets(ratios, largeur, hauteur);
    }
    separateur->RecalcLayout();
}
