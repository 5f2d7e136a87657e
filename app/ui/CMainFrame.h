// The main frame: the only top-level window. It owns the status bar, three tool bars (the first
// with the working-mode combo box), the model-tree bar, four dialog bars, four point-tool bars
// (all panes of one docking manager) and the static two-by-two splitter of four view panes in
// its centre. It keeps its placement, bar sizes, splitter shares, full-screen state and
// language in the settings, refuses every command while its busy flag is set, and mirrors the
// document's component tree in the model tree.
//
// What a command handler of another library uses (app/ui/CommandesExternes.h):
//   GetActiveDocument()          the model, its materials, its view state (EtatVue())
//   ComposantSelectionne()       the component of the selected tree item (null: none)
//   Journaliser(code)            the usage journal
//   SetOccupe(true/false)        the busy gate around long work (every command is refused)
// and after changing the model:
//   OnRafraichirArbre()          the tree of components rebuilt (selects the root)
//   RemplirChampsSelection()     the dialog bars refilled from the selection
//   RecentrerVues()              every pane re-centred on the whole model, zoom fitted, redrawn
//   MontrerEntier(composant)     the same on one component (what an import added)
//   MettreAJourVues(indice)      redraw only: 0 later, 1 re-projected, 3 re-projected now; with
//                                DemanderRecentrage() first, the panes re-centre (zoom kept)
//   InvaliderAffichage()         the display lists of the model dropped (meshes changed)
//   OnRafraichirListeMats()      the material combo box refilled (the material list changed)
// and for the views and tools that edit the selection:
//   AfficherPositionSelection(c), ArrondirAngles(), OnPositionSelection()   placement fields
//   InsererDetecteurAuCentre()   a detector at the selection's world centre (command 32912)
//   SetGlissementArbre(true), CopyBySerialize(&flag, false), OnSupprimer(true), OnEditPaste()
//                                a tree item dragged and dropped on another node
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "app/ui/PlacementFenetre.h"
#include "controls/ui/CSplitterFrame.h"
#include "controls/ui/CSystemTray.h"
#include "app/VCadreDocument.h"
#include "model/VArbreModele.h"
#include "view3d/ui/VHoteVues.h"

class COrvaneDoc;
class CPalettesPoints;
class VPagesPoints;
class COrvaneView;
class CGroupeVues;
class CComposant;
class CMyStatusBar;
class CMyBar;
class CArbreModeleWx;
class CBarreDialogue;
class CBoutonCouleur;
struct OptionsImportConvertisseur;
class wxChoice;
class wxTreeEvent;
class wxDropFilesEvent;
class wxMenuItem;
class wxImageList;
class wxTextCtrl;

class CMainFrame : public wxFrame,
                   public VCadreModele,
                   public VCadreDocument,
                   public VHoteSeparateur,
                   public VHoteVues {
public:
    // Builds the frame (hidden) with its bars and views for the document (which may be null).
    explicit CMainFrame(COrvaneDoc* document = nullptr);
    ~CMainFrame() override;

    // False when a bar, the splitter or a view could not be made (the start then ends).
    bool EstCree() const { return cree; }

    COrvaneDoc* GetActiveDocument() const { return document; }
    // Appends a command's action code to the usage journal.
    void Journaliser(int code);
    // The document goes without the frame's close (the process ends): the frame keeps no
    // pointer to it and its teardown journals nothing.
    void DetacherDocument();
    // The active pane of the splitter (the free 3D view at start), null before the panes exist.
    COrvaneView* GetVueActive() const;
    COrvaneView* GetVue(int ligne, int colonne) const;
    // View kind given to a pane: 301, 302, 303 for the fixed projections, 304 the free 3D view.
    int TypeVue(int ligne, int colonne) const;
    CSplitterFrame* Separateur() const { return separateur; }
    CMyStatusBar* BarreEtat() const { return barreEtat; }
    CMyBar* BarreArbre() const { return barreArbre; }
    wxAuiToolBar* BarreOutils(int index) const { return barresOutils[index]; }
    wxChoice* ComboMode() const { return comboMode; }
    CBarreDialogue* BarreNom() const { return barreNom; }
    CBarreDialogue* BarreMateriau() const { return barreMateriau; }
    CBarreDialogue* BarrePlacement() const { return barrePlacement; }
    CBarreDialogue* BarreAffichage() const { return barreAffichage; }
    // Point-tool bars: 0 axis, 1 creation, 2 construction, 3 transformation.
    CBarreDialogue* BarrePoints(int index) const { return barresPoints[index]; }
    CSystemTray& IconeNotification() { return iconeNotification; }
    wxAuiManager& Gestionnaire() { return gestionnaire; }

    // --- Layout ------------------------------------------------------------------------------
    // The size available to the splitter.
    void TailleZoneVues(int& largeur, int& hauteur) const;
    // Docks tool bars 2 and 3 in one row right of tool bar 1, as at creation.
    void PlacerPalettes();
    // Four panes (the shares of the view area) or one (the active pane, then the free 3D view
    // when none is active yet).
    void SetQuatreVolets(bool quatre);
    bool QuatreVolets() const override { return quatreVolets; }
    // --- View commands and pane layout (CMainFrameVues.cpp) -------------------------------------
    // Commands 33009 and 33012: four panes <-> the active pane alone (zoom halved on the way to
    // one, doubled back; after it the panes have the kinds 301 to 304 in their order).
    void BasculerVueUnique();
    // Commands 32836, 32839, 32837, 32838 (and the buttons 32717, 32718, 32716, 32719): the
    // pane of the kind alone; nothing when the active pane has it already.
    void ChoisirTypeVue(int type);
    // A model-tree item dropped on another node: moved there (copied with copie, new
    // identifiers, same materials) in memory, with one undo step; the clipboard is not used. A
    // drop on the item itself or below it is refused with message 34867. True when the model
    // changed.
    bool DeposerElementArbre(CComposant* cible, CComposant* glisse, bool copie);
    // One step of a tree drag (every 25 ms): the item under the point (tree client
    // coordinates) becomes the target, drop-highlighted; one hovered for 750 ms or more opens or
    // closes; above or below the tree by more than 10 pixels the tree scrolls one line, left or
    // right of it one column; the drag image follows the point. Shift toggles the target's
    // expansion (SurToucheArbre). The tree holds the mouse during the drag: the left button's
    // release drops on the target (Ctrl alone copies), the middle or right button cancels.
    void PasGlissementArbre(const wxPoint& point, std::chrono::steady_clock::time_point maintenant);
    bool GlissementEnCours() const { return composantGlisse != nullptr; }
    // The drag ended: its image, the mouse and the highlight let go, the dragged item selected
    // again; with deposer, dropped on the target (when one differs from the dragged item).
    void FinirGlissementArbre(bool deposer, bool copie);
    static constexpr int ID_MINUTERIE_GLISSEMENT = 4370;
    // The first surface of one component met by the ray from depart along the unit direction:
    // its point and outward normal. A leaf of an element with a main solid aims at the element.
    // The boxes and meshes prepared for it are let go afterwards (a CAD mesh only when its cache
    // file holds it). False when the ray meets nothing.
    bool TirerRayonComposant(const CDPoint& depart, const CDPoint& direction, CComposant* composant,
                             CDPoint& point, CDPoint& normale);
    // The view the commands of the panes go to (the active pane).
    COrvaneView* VueCommande() const { return GetVueActive(); }
    // VHoteVues
    int OutilSouris() const override;
    void SetOutilSouris(int outil) override;
    void SelectionnerComposantVue(CComposant* composant) override;
    bool DeplacerSelection(const CDPoint& deplacement) override;
    bool PositionnerCamera(CComposant* composant, int typeVue) override;
    bool ModeConstruction() const override { return modeTravail == 1; }
    int ModeOutilPoints() const override;
    bool BarreAxesVisible() const override;
    void GrillePossible() override;
    void Aide() override { OnAppHelp(); }
    void MenuContextuel(const wxPoint& ecran) override;
    void Message(const std::string& texte, bool exclamation) override;
    void Surligner(int millisecondes) override;
    std::string NomMateriau(int numero) const override;
    int MateriauDefaut() const override;
    bool CentreComposant(CComposant* composant, CDPoint& taille, CDPoint& centre) override;
    void BoitesEnglobantes(bool montrer) override;
    void AffichageModifie() override;
    bool ToucheConstruction(int code) override;
    void TailleSeparateur(int type, int largeur, int hauteur) override;
    CRatiosVues& RatiosVues() override { return ratios; }

    // --- Lifecycle and commands --------------------------------------------------------------
    // Before a menu's help text shows in pane 0: the status bar back to plain text panes,
    // unless pane 0 shows a progress bar.
    void DoGiveHelp(const wxString& texte, bool montrer) override;
    // The one-time menu trimming of start-up.
    void MiseEnPlaceMenu();
    // Saves placement, layout and full-screen state, then closes (journal 54); nothing without
    // a document.
    void OnClose(wxCloseEvent& e);
    // Journals 69 and releases the tree's images before the window goes.
    bool Destroy() override;
    // Runs a command as the menu would; false when it was refused (busy) or has no handler.
    bool ExecuterCommande(int commande);
    // Whether the command has a handler (commands of later work are shown disabled).
    bool CommandeDisponible(int commande) const;
    // The control numbers of the dialog bars' fields and buttons (disabled while no handler of
    // that number is registered).
    static bool ChampBarreDialogue(int id);
    void SetOccupe(bool o) { occupe = o; }
    bool EstOccupe() const { return occupe; }
    bool PleinEcran() const { return pleinEcran; }
    // Command 32875: restart in the current interface language.
    void OnReset();
    // Command 32849: the help file in the system's browser.
    void OnAppHelp();
    // The help page opened at a topic (a dialog's help, 202 the clipping plane's).
    void AideContexte(int sujet);
    void OnViewFullScreen();
    // Command 32927: journals 119 and runs the validation bench to its end; true when every
    // registered test passed (or none is registered).
    bool OnAutoTests();
    // Asked when the main window closes while set (a long run on the interface thread, such as
    // the validation bench); false keeps the window open.
    std::function<bool()> questionFermeture;
    // Command 32928: journals 132 and converts "sendlog.txt" into "convertedFile.txt".
    void OnConvertSendLog();

    // How a restart or the help starts a program (tests replace it); answers the pid or -1.
    using Lanceur = std::function<int(const std::vector<std::string>& arguments)>;
    static Lanceur& LanceurProgrammes();
    // The help file: installation folder, product name, "Help.html".
    static std::string FichierAide();
    // How the help is shown inside the program (tests replace it): the page at the topic (0 its
    // start); false with what failed in `erreur`. By default wxWidgets' HTML help.
    using AfficheurAide =
        std::function<bool(CMainFrame&, const std::string& page, int sujet, std::string& erreur)>;
    static AfficheurAide& AfficheurAideProgramme();
    // The HTML help of this frame (created on first use).
    class CAideHtml& AideHtml();

    static constexpr int ID_AUTOTESTS = 32927;
    static constexpr int ID_CONVERT_SEND_LOG = 32928;
    static constexpr int ID_MINUTERIE_SURBRILLANCE = 4369;

    // --- Files (CMainFrameFichiers.cpp) ---------------------------------------------------------
    static constexpr int NOMBRE_RECENTS = 4;
    // Command 57600: a new model after the save question.
    void OnFileNew();
    // Command 57601: the save question, then a "*.ray" file dialog.
    void OnFileOpen();
    // Command 57603: writes to the model's own file; a model never saved goes through Save As.
    bool OnFileSave();
    // Command 57604: asks for a file (".ray" added when missing), then writes the model there.
    bool OnFileSaveAs();
    // Opens a model file (".ray") or imports a STEP (".stp", ".step") or IGES (".igs", ".iges")
    // file, as the command line, a dropped file and the recent files do; anything else is
    // refused with a message. The model shown stays as it was when the file cannot be read.
    bool OuvrirFichier(const std::string& chemin);
    // The recent files, newest first (at most four, from the settings), and their menu items
    // 57616 to 57619 in the file menu.
    std::vector<std::string> FichiersRecents() const;
    void AjouterFichierRecent(const std::string& chemin);
    void OuvrirFichierRecent(int index);
    // Commands 32873 and 32874: the file dialog, then ImporterCao.
    void OnImportCao(int type);
    // Converts the CAD files of a kind (0 STEP, 1 IGES) through the converter program and puts
    // their solids into the model with one undo entry; the views are re-centred. The frame is
    // busy (SetOccupe) and keeps painting while the converter runs. False when nothing came in.
    bool ImporterCao(int type, const std::vector<std::string>& chemins, bool journaliser = true);
    bool ImporterCao(const OptionsImportConvertisseur& options);
    // The property sheet of the standard import (installed by the exchange library): false when
    // cancelled, else the options it filled. Unset, commands 32873 and 32874 ask for the files
    // alone and import them with couleurImport.
    std::function<bool(int type, OptionsImportConvertisseur& options)> optionsImportCao;
    // Tests replace the file dialogs: the path chosen ("" cancels; 0 open, 1 save), the CAD files.
    std::function<std::string(int enregistrer)> choixFichier;
    std::function<std::vector<std::string>(int type)> choixFichiersCao;
    // The converter program ("" the installation's Tavrin).
    std::string cheminConvertisseur;
    // Colour of the imported solids (red in the low byte).
    std::int32_t couleurImport = 0xC0C0C0;

    // --- Model tree --------------------------------------------------------------------------
    VArbreModele* ArbreModele() override;
    bool DocumentEtVueActifs() override;
    CComposant* GetComposantCourant() override;
    void SetComposantCourant(CComposant* composant) override;
    void CentrerSurSelection() override;
    void MettreAJourVues() override;

    // After a change of the model made outside the frame's own commands (an import, a tool of
    // another library): re-centres every pane on the whole model (world boxes recomputed, zoom
    // fitted to the smallest pane shown) and redraws them. Call OnRafraichirArbre first when
    // the tree of components changed.
    void RecentrerVues();
    // Every pane centred on the component, zoom fitted to its box, redrawn.
    void MontrerEntier(CComposant* noeud);
    // Fits the zoom of the panes on the node's world box (computed by CentrerVueSurNoeud).
    void AjusterZoomSurNoeud(CComposant* noeud);
    // Command 32705: rebuilds the tree from the document's component tree.
    void OnRafraichirArbre();
    // Command 32808: empties the undo store (the model and its tree stay).
    void OnDeleteContents();
    // Deletes the selected node with its subtree (not the root); redraws when asked. Nothing
    // while the frame is busy (as for the rename, the paste and the tree's label edit).
    void OnSupprimer(bool redessiner);
    // The component of the selected tree item; null when none or of a negative kind.
    CComposant* ComposantSelectionne();
    // Fills the dialog bars from the selected node.
    void RemplirChampsSelection();
    // Re-centres the 3D view on the node (bounds of the model recomputed first when asked).
    void CentrerVueSurNoeud(CComposant* noeud, bool recalculer);
    // Renames the selected component as the tree's label edit does (journal 81, undo 505).
    void RenommerSelection(const std::string& texte);
    // Shows the context menu of the origin (129 view pane, 131 tree) at the screen point.
    void AfficherMenuContextuel(int origine, const wxPoint& point);
    // The menu the context-menu handler would show for the origin, after its adjustments
    // (null when none); the caller owns it.
    wxMenu* PreparerMenuContextuel(int origine);

    // Rebuilds the undo item and the history pop-up of the edit menu for that many entries
    // (-1: unknown, nothing changes).
    void MettreAJourMenuAnnuler(int nombre) override;
    // Refills the material bar's list from the document's materials.
    void RafraichirListeMateriaux() override;
    // Undoes up to n entries of the undo store (command 32990: 1, history item k: k), then
    // refills the fields and re-centres on the model; the number of entries left, -1 without
    // document or tree.
    int AnnulerDerniereAction(int n = 1);
    // The class library's question before a modified model is dropped: yes saves it; false
    // when the user cancels or the save fails.
    bool QuestionEnregistrement();
    // Shows the dialog bars (model editing) or the point-tool bars (point tools).
    void AppliquerModeConstruction();

    // --- Editing the selection from the dialog bars (CMainFrameEdition.cpp) ------------------
    // Change handlers of the bar fields; each returns at once while the frame fills the fields.
    void OnChangeEditNom();
    void OnChangeEditNotes();
    void OnChangeEditDensite();
    void OnSelChangeComboMat();
    // A placement field (1020, 1021, 1022 position; 1015, 1017, 2916 angles about Z, X, Y).
    void OnChangePlacement(int champ);
    // A spin step d of 1080, 2917 or 1077 (angle about X, Y, Z), wrapped into -179..180.
    void OnDeltaposSpin(int spin, int d);
    // Colour button 1007: the colour dialog (or choixCouleur), then the selection's colour.
    void OnCouleur();
    // Writes the placement fields of the component (disabled and "0.00" when not simple).
    void AfficherPositionSelection(CComposant* composant);
    // The selection's angles rounded to whole degrees, through their field handlers.
    void ArrondirAngles();
    // Command 32802: the position fields from the selection's simple placement.
    void OnPositionSelection();
    // Commands 1012, 1011, 1010: display mode 201, 202, 203 of the selection.
    void OnModeAffichage(int mode);
    // Command 1013: the selection opaque <-> transparent.
    void OnRadioTransparent();
    // Buttons 1165 and 1166: the placement mode of that button on, or off when it was on; the
    // two toggle buttons show it, one pressed at most. The mode (0 when none).
    void ChoisirModePlacement(int bouton);
    int ModePlacement() const { return modePlacement; }
    // Refills the material combo box from the document's materials (entries carry the
    // material numbers), then the fields from the selection.
    void OnRafraichirListeMats();
    // Command 1068: the document materials dialog, then the material list.
    void OnChangeMateriaux();
    // Command 1008: the dimension dialog of a primitive or the tessellation dialog of an element.
    void OnDimensions();
    // Command 1120: the transformation list of the selection.
    void OnTransformations();
    // Tests answer the colour dialog: false cancels; the colour packed with red in the low byte.
    std::function<bool(std::uint32_t& couleur)> choixCouleur;

    // --- Insertion (CMainFrameInsertion.cpp) ----------------------------------------------------
    // Commands 32706 to 32860: a primitive sized in its dimension dialog, next to the selection.
    void OnInsererPrimitive(int commande);
    // Commands 32806 (point detector), 32810, 32811, 32812 (structure, region, element).
    void OnInsererComposant(int commande);
    // Command 32812 alone (a new element next to the selection).
    void OnInsererElement();
    // Command 32912: a detector at the world centre of the selected component.
    void InsererDetecteurAuCentre();

    // --- Clipboard (CMainFramePressePapiers.cpp) ------------------------------------------------
    // Copies the focused field's selected text, or the selected sub-tree with its materials.
    // False when text was copied or the component copy failed; *composant: 1 when a component
    // went to the clipboard, 0 when none was selected or the clipboard refused it.
    bool CopyBySerialize(int* composant, bool couper);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // Pastes a copy block (from the clipboard or the fallback file) under the selected node;
    // false, the model and its materials unchanged, when it is refused.
    bool CollerBloc(const std::vector<std::uint8_t>& octets);
    // Set by the 3D view while a tree item is dragged: copy and paste then work on components.
    bool GlissementArbre() const { return glissementArbre; }
    void SetGlissementArbre(bool g) { glissementArbre = g; }
    // The clipboard format of the copy block.
    static const char* FORMAT_COPIE;

    // --- Modeless dialogs and model maintenance (CMainFrameLanceurs.cpp) -----------------------
    // One modeless dialog per command: an open one is brought back (restored, shown, raised)
    // and true answered; else `creer` makes it (null: none made, false) and the frame keeps it
    // until the window is destroyed. Its command is checked while it is open; a replaced model
    // closes it unless kept, never while enCours answers true.
    bool OuvrirNonModal(int commande, const std::function<wxTopLevelWindow*()>& creer,
                        std::function<bool()> enCours = {}, bool garderSurNouveau = false);
    // The open modeless dialog of a command (the frame's own or a library's), null when none.
    wxTopLevelWindow* DialogueNonModal(int commande) const;
    // Whether the run of some modeless dialog is active.
    bool AnalyseEnCours() const;
    // False, with a message, while a run is active: the model must not be replaced under it.
    bool ModeleRemplacable();
    // Command 32822: duplicate materials merged, unused ones removed (journal 70).
    void OnNettoyerMat();
    // Command 32835: default names for empty names, empty groups removed (journal 88).
    void OnRemplirNomVide();
    // Command 32919: the model hierarchy into "hierarchie.out" of the current folder (journal 114).
    void OnImprimerHierarchie();
    // Command 33024: the current component's material and density given to its namesakes.
    void OnPropagerMateriauHomonymes();
    // Command 32909: every mesh rebuilt at the next drawing (journal 108).
    void OnReloadModel();

    // --- Point-tool palettes and the working mode (CMainFramePalettes.cpp) ---------------------
    // Command 33014 (the combo's change): 0 the dialog bars and the primitive buttons, 1 the
    // four palettes with exactly one tool palette expanded. Nothing without palette pages.
    void OnSelChangeModeConstruction();
    // Collapses every expanded tool palette but the caller's (0 creation, 1 construction,
    // 2 transformation), then lays the frame out again.
    void ReplierPalettes(int appelant);
    // The four palettes in one column below the model-tree bar, each sized by its content.
    void EmpilerPalettes();
    // Null while the construction tools registered no palette pages.
    CPalettesPoints* Palettes() const { return palettes.get(); }
    bool RepereLocal() const { return repereLocal; }

    // --- VCadreDocument ------------------------------------------------------------------------
    void FermerDialoguesNonModaux() override;
    bool VueActive() override;
    void CurseurAttente() override;
    void RafraichirArbre() override;
    void ViderArbre() override;
    void ReappliquerModeConstruction() override;
    void InvaliderAffichage() override;
    void OublierModele() override;
    void MettreAJourVues(int indice) override;
    void DemanderRecentrage() override;
    void PreparerConversion() override;
    void DemanderFermeture() override;

    bool Remplissage() const { return remplissage; }
    bool Recentrer() const { return recentrer; }
    void SetRecentrer(bool r) { recentrer = r; }
    void SetPasDeRecentrage(bool p) { pasDeRecentrage = p; }
    int ModeTravail() const { return modeTravail; }
    // The working mode (1: point construction), told to the panes too.
    void SetModeTravail(int m);
    void SetOrigineMenuContextuel(int o) { origineMenuContextuel = o; }
    std::uint32_t CouleurCourante() const { return couleurCourante; }
    int ChampFocalise() const { return champFocalise; }
    void SetChampFocalise(int c) { champFocalise = c; }
    wxTimer& MinuterieSurbrillance() { return minuterieSurbrillance; }

private:
    bool CreerBarres();
    bool CreerBarreOutils(int index, int numero, int idBarre, unsigned titre);
    bool CreerZoneClient();
    void Commandes();
    // The about box and the document's own commands (CMainFrameDocument.cpp).
    void CommandesDocument();
    // The dialog bars' handlers, display, material and dimension commands; insertions; clipboard.
    void CommandesEdition();
    void CommandesInsertion();
    void CommandesPressePapiers();
    // Paste's state asked of the clipboard again at the next update, not up to half a second later.
    static void RedemanderCollage();
    void CommandesLanceurs();
    void CommandesPalettes();
    // A palette expanded or collapsed through its command, then laid out again.
    void BasculerPalette(int palette);
    // Fills a tool bar from its table; the seven primitive buttons of bar 125 only when asked.
    void RemplirBarreOutils(wxAuiToolBar* barre, int numero, bool primitives);
    void CommandesVues();
    // Focus tracking of the bar fields (once the bars exist).
    void LierChampsBarres();
    // The edit field of the focused bar field, else the tree's label editor; null when none.
    wxTextCtrl* ChampTexte() const;
    wxTextCtrl* ChampBarre(int id) const;
    // The display bar's mode buttons and transparency box from the component.
    void AfficherModeSelection(CComposant* composant);
    // Records the kind 501 entry of an inserted component and selects its tree item; tells the
    // user when the hierarchy refused it. The inserted component, null when refused.
    CComposant* Inserer(CComposant* cible, std::unique_ptr<CComposant> nouveau);
    void AjouterCommande(int id, std::function<void()> f);
    void BasculerBarre(wxWindow* barre);
    bool BarreVisible(wxWindow* barre) const;
    bool TryBefore(wxEvent& e) override;
    void SurMenu(wxCommandEvent& e);
    void SurMiseAJour(wxUpdateUIEvent& e);
    void SurMinuterie(wxTimerEvent& e);
    void SurDestruction(wxWindowDestroyEvent& e);
    void EnregistrerReglages();
    void ReinitialiserBarreEtat();
    std::string DemanderFichier(bool enregistrer, const std::string& cheminInitial);
    bool EnregistrerDocument(const std::string& chemin);
    void EcrireRecents(const std::vector<std::string>& liste);
    void MettreAJourMenuRecents();
    void SurFichiersDeposes(wxDropFilesEvent& e);

    // Undo store of the document: records the component's state before an edit; empties it.
    void EnregistrerAnnulation(CComposant* composant, int genre, const std::string& libelle);
    void ViderAnnulations();

    void SurSelectionArbre(wxTreeEvent& e);
    void SurDebutEditionArbre(wxTreeEvent& e);
    void SurFinEditionArbre(wxTreeEvent& e);
    void SurClicDroitArbre(wxTreeEvent& e);
    void SurToucheArbre(wxTreeEvent& e);
    void SurDebutGlissementArbre(wxTreeEvent& e);
    void SurSourisGlissementArbre(wxMouseEvent& e);
    void SurMenuContextuel(wxContextMenuEvent& e);

    COrvaneDoc* document = nullptr;  // owned by the application
    bool cree = false;
    bool detruit = false;
    wxAuiManager gestionnaire;

    // Settings read before the window exists.
    PlacementFenetre placement;
    CRatiosVues ratios;

    CMyStatusBar* barreEtat = nullptr;
    wxAuiToolBar* barresOutils[3] = {nullptr, nullptr, nullptr};
    wxChoice* comboMode = nullptr;
    CMyBar* barreArbre = nullptr;
    std::unique_ptr<CArbreModeleWx> arbreModele;
    wxImageList* imagesArbre = nullptr;  // owned by the tree once given
    CBarreDialogue* barreNom = nullptr;
    CBarreDialogue* barreMateriau = nullptr;
    CBarreDialogue* barrePlacement = nullptr;
    CBarreDialogue* barreAffichage = nullptr;
    CBarreDialogue* barresPoints[4] = {nullptr, nullptr, nullptr, nullptr};
    CBoutonCouleur* boutonCouleur = nullptr;
    CSplitterFrame* separateur = nullptr;
    std::unique_ptr<CGroupeVues> groupeVues;  // the panes sharing their display lists
    COrvaneView* vues[4] = {nullptr, nullptr, nullptr,
                            nullptr};  // row-major, owned by the splitter
    CSystemTray iconeNotification;
    wxTimer minuterieSurbrillance;

    bool occupe = false;
    bool quatreVolets = false;
    bool pleinEcran = false;
    bool remplissage = false;
    bool recentrer = false;
    bool pasDeRecentrage = false;
    int origineMenuContextuel = 0;
    int modeTravail = 0;
    int modePlacement = 0;  // 1165 translation, 1166 rotation, 0 none
    int champFocalise = -1;
    bool glissementArbre = false;
    int contexteAide = 0;  // the topic the help opens at, 0 its start
    std::unique_ptr<class CAideHtml> aideHtml;
    CComposant* composantGlisse = nullptr;  // the model-tree item being dragged
    wxTimer minuterieGlissement;
    void* cibleSurvolee = nullptr;  // the tree item under the drag
    void* itemGlisse = nullptr;     // the dragged tree item
    std::chrono::steady_clock::time_point debutSurvol;
    bool survolEnCours = false;
    std::uint32_t couleurCourante = 0xFFFFFFFF;

    wxMenuItem* separateurRecents = nullptr;
    std::unique_ptr<VPagesPoints> pagesPoints;
    std::unique_ptr<CPalettesPoints> palettes;
    bool repereLocal = false;
    struct NonModal {
        wxWeakRef<wxTopLevelWindow> fenetre;
        std::function<bool()> enCours;
        bool garder = false;
    };
    std::map<int, NonModal> nonModaux;
    std::map<int, std::function<void()>> commandes;
    std::map<int, std::function<void(wxUpdateUIEvent&)>> misesAJour;
};
