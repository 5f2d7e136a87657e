// The commands of the main frame: their numbers, the menu bar (menu 122), the three tool bars
// (122, 125, 128) and the context menus of the view panes (129) and of the model tree (131),
// all built from tables whose texts come from the language library. A command's label and its
// tool tip are the same text; a tool bar button shows the glyph of its command.
#pragma once

#include <string>
#include <vector>

class wxMenu;
class wxMenuBar;
class wxBitmapBundle;

namespace Commande {
// Files and edition (the class library's own numbers).
constexpr int Nouveau = 57600, Ouvrir = 57601, Enregistrer = 57603, EnregistrerSous = 57604;
constexpr int ConfigurationImpression = 57606, Quitter = 57665, APropos = 57664, AProposBis = 32814;
constexpr int FichierRecent = 57616;  // 57616 to 57619: the four recent files
constexpr int ImportStep = 32873, ImportIges = 32874;
constexpr int Effacer = 57632, Copier = 57634, Couper = 57635, Coller = 57637;
// Bars and frame.
constexpr int VoirDescription = 32700, VoirMateriau = 32701, VoirPosition = 32702;
constexpr int VoirRepresentation = 32703, VoirListe = 32704, RafraichirArbre = 32705;
constexpr int VoirBarreComposants = 32813, VoirBarreVues = 32848;
constexpr int PleinEcran = 32917, Redemarrer = 32875, Aide = 32849, SelectionDansArbre = 33002;
constexpr int ViderContenu = 32808, AutoTests = 32927, ConvertirJournal = 32928;
// Undo: the newest entry, then the history items 32991 (1 entry) to 33000 (10 entries).
constexpr int Annuler = 32990, AnnulerHistorique = 32991;
// Tool bar 1's working-mode combo box; tool bar 3's four-pane button.
constexpr int ModeConstruction = 33014, QuatreVues = 33012;
// The view-pane context menu's items.
constexpr int BasculerVolets = 33009, DetecteurAuCentre = 32912;
constexpr int Vue301 = 32836, Vue302 = 32839, Vue303 = 32837, Vue304 = 32838, VueSeule = 32859;
constexpr int OutilPointObserve = 32800, OutilDeplacement = 32801, OutilVue = 32714;
constexpr int Grille = 32805, ReinitialiserAffichage = 32715, Options = 32711;
// Display-mode buttons of the display bar, also items of the model-tree context menu.
constexpr int ModeCache = 1010, ModeContours = 1011, ModePlein = 1012, Dimensions = 1008;
constexpr int Transformations = 1120;
}  // namespace Commande

// Numbers of the context-menu resources, also the context-menu origins.
constexpr int MENU_VOLET_VUE = 129;
constexpr int MENU_ARBRE = 131;

// One line of a menu table: a command (texte = its label), a separator (commande 0, texte 0),
// the start of a pop-up (commande -1, texte = its title) or its end (commande -2).
struct LigneMenu {
    int commande;
    unsigned texte;
};
constexpr int POPUP = -1;
constexpr int FIN_POPUP = -2;

// Menu 122: the eight pop-ups of the menu bar (file, edit, model, view, analysis, exchange,
// options, help), in that order.
const std::vector<LigneMenu>& TableMenuPrincipal();
// Context menus 129 and 131: one pop-up each. Empty for any other number.
const std::vector<LigneMenu>& TableMenuContextuel(int numero);
// Buttons of tool bars 122, 125 and 128 (0: a separator).
const std::vector<int>& TableBarreOutils(int numero);

// Menus built from the tables; the texts are the language library's (a missing one reads "").
wxMenuBar* CreerBarreMenus();
// The first pop-up of a context-menu resource (what is shown); null for an unknown number.
wxMenu* CreerMenuContextuel(int numero);

// The label of a command in the tables, without accelerator and mnemonic ("" when unknown).
std::string TexteCommande(int commande);
// Window ids stay below 0x7FFF: the commands numbered 32700 to 33199 and 57600 to 57699 take
// the ids 20000 + (number - 32700) and 21000 + (number - 57600); the others keep their number.
int IdFenetre(int commande);
// The command of a window id (the inverse of IdFenetre).
int CommandeDeFenetre(int id);

// Whether the command's update handler carries a check mark (its menu items are check items).
bool CommandeCochable(int commande);

// Every command that the tables name, sorted, each once.
const std::vector<int>& CommandesConnues();

// The picture of a command's tool bar button, at 16 and 24 pixels: the program's own drawing
// (ImagesOutils.h), else the desktop's standard one, else the label's first two letters.
wxBitmapBundle ImageCommande(int commande);
