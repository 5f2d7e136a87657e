#include "app/ui/CommandesCadre.h"

#include <algorithm>
#include <map>

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

#include "app/ui/ImagesOutils.h"
#include "platform/Ressources.h"

namespace {

constexpr LigneMenu SEPARATEUR{0, 0};
constexpr LigneMenu FIN{FIN_POPUP, 0};

const std::vector<LigneMenu> menuPrincipal = {
    {POPUP, 62000},  // 0: file
    {Commande::Nouveau, 62010},
    {Commande::Ouvrir, 62011},
    {Commande::Enregistrer, 62012},
    {Commande::EnregistrerSous, 62013},
    SEPARATEUR,
    {POPUP, 62014},
    {32873, 62015},
    {32874, 62016},
    {32971, 62017},
    {32973, 62018},
    {32962, 62019},
    {32920, 62020},
    {33015, 62021},
    {32857, 62022},
    {32866, 62023},
    {32815, 62024},
    FIN,
    {POPUP, 62026},
    {32880, 62027},
    {32881, 62028},
    {32972, 62029},
    {32974, 62030},
    {32963, 62031},
    {32911, 62032},
    {32882, 62033},
    {32803, 62035},
    {32824, 62036},
    FIN,
    SEPARATEUR,
    {57607, 78000},
    {57609, 78001},
    {Commande::ConfigurationImpression, 62037},
    SEPARATEUR,
    {Commande::Redemarrer, 62038},
    {Commande::Quitter, 62039},
    FIN,

    {POPUP, 62001},  // 1: edit; position 0 the undo item, position 1 the history pop-up
    {Commande::Annuler, 62040},
    {POPUP, 62041},
    FIN,
    SEPARATEUR,
    {Commande::Couper, 62042},
    {Commande::Copier, 62043},
    {Commande::Coller, 62044},
    {Commande::Effacer, 62045},
    SEPARATEUR,
    {32809, 78002},
    SEPARATEUR,
    {Commande::ViderContenu, 62046},
    FIN,

    {POPUP, 62002},  // 2: model
    {POPUP, 62050},
    {32706, 62051},
    {32710, 62052},
    {32708, 62053},
    {32707, 62054},
    {32709, 62055},
    {32858, 62056},
    {32860, 62057},
    SEPARATEUR,
    {32806, 62058},
    SEPARATEUR,
    {32810, 62059},
    {32811, 62060},
    {32812, 62061},
    FIN,
    {Commande::Dimensions, 62062},
    {Commande::Transformations, 62063},
    {1068, 62064},
    SEPARATEUR,
    {32883, 62065},
    {32829, 62066},
    {32863, 62067},
    {33023, 62068},
    {32825, 62069},
    {32823, 62070},
    {32901, 62071},
    {33027, 62072},
    SEPARATEUR,
    {32834, 62073},
    {32835, 62074},
    {32868, 62075},
    {32820, 62076},
    {32822, 62077},
    {32877, 62078},
    {33024, 62079},
    SEPARATEUR,
    {32919, 62080},
    {32909, 62081},
    {33026, 62082},
    FIN,

    {POPUP, 62003},  // 3: view
    {Commande::VoirListe, 62090},
    {Commande::VoirDescription, 62091},
    {Commande::VoirMateriau, 62092},
    {Commande::VoirPosition, 62093},
    {Commande::VoirRepresentation, 62094},
    {Commande::VoirBarreComposants, 62095},
    {Commande::VoirBarreVues, 62096},
    SEPARATEUR,
    {Commande::PleinEcran, 62097},
    SEPARATEUR,
    {Commande::RafraichirArbre, 62098},
    {Commande::SelectionDansArbre, 62099},
    {32715, 62100},
    {32805, 62101},
    FIN,

    {POPUP, 62004},  // 4: analysis; sub-menus 0 to 2
    {POPUP, 62110},
    {32970, 62111},
    {32978, 62112},
    {32979, 62113},
    {33025, 62114},
    FIN,
    {POPUP, 62115},
    {32827, 62116},
    {32872, 62117},
    {32833, 62118},
    {32853, 62119},
    {32936, 62120},
    FIN,
    {POPUP, 62121},
    {32969, 62122},
    {32968, 62123},
    {33019, 62124},
    {32934, 62125},
    FIN,
    SEPARATEUR,
    {32967, 62126},
    {32945, 62127},
    {32955, 62128},
    FIN,

    {POPUP, 62005},  // 5: exchange; positions 13 to 16 are removed at start-up
    {32964, 62130},
    {32965, 62131},
    {32966, 62132},
    SEPARATEUR,
    {33020, 62133},
    SEPARATEUR,
    {32816, 62134},
    {32830, 62135},
    {32831, 62136},
    {32832, 62137},
    SEPARATEUR,
    {32862, 62034},
    {32925, 62025},
    SEPARATEUR,
    {32804, 62138},
    {32807, 62139},
    SEPARATEUR,
    FIN,

    {POPUP, 62006},  // 6: options
    {32711, 62140},
    SEPARATEUR,
    {32870, 62141},
    {32876, 62142},
    {32923, 62143},
    FIN,

    {POPUP, 62007},  // 7: help; position 2 is removed at start-up
    {Commande::Aide, 62150},
    {Commande::APropos, 62151},
    SEPARATEUR,
    {Commande::AutoTests, 62152},
    {Commande::ConvertirJournal, 62153},
    FIN,
};

const std::vector<LigneMenu> menuVolet = {
    {POPUP, 62170},
    {Commande::BasculerVolets, 34820},
    SEPARATEUR,
    {Commande::Vue301, 62161},
    {Commande::Vue302, 62162},
    {Commande::Vue303, 62163},
    {Commande::Vue304, 62164},
    {Commande::VueSeule, 62165},
    SEPARATEUR,
    {Commande::OutilPointObserve, 62166},
    {Commande::OutilDeplacement, 62167},
    {Commande::OutilVue, 62168},
    {32720, 83500},
    {32721, 83501},
    SEPARATEUR,
    {32840, 83502},
    {32841, 83503},
    {32922, 83504},
    {32977, 83505},
    SEPARATEUR,
    {Commande::DetecteurAuCentre, 62169},
    FIN,
};

const std::vector<LigneMenu> menuArbre = {
    {POPUP, 62171},
    {POPUP, 62172},
    {Commande::ModeCache, 62173},
    {Commande::ModeContours, 62174},
    {Commande::ModePlein, 62175},
    FIN,
    {Commande::Couper, 62042},
    {Commande::Copier, 62043},
    {Commande::Coller, 62044},
    {Commande::Effacer, 62045},
    SEPARATEUR,
    {Commande::Dimensions, 62062},
    {Commande::Transformations, 62063},
    SEPARATEUR,
    {32825, 62069},
    {Commande::RafraichirArbre, 62098},
    FIN,
};

const std::vector<int> barre122 = {Commande::Nouveau,
                                   Commande::Ouvrir,
                                   Commande::Enregistrer,
                                   0,
                                   Commande::Couper,
                                   Commande::Copier,
                                   Commande::Coller,
                                   0,
                                   Commande::Annuler,
                                   0,
                                   Commande::ModeConstruction,
                                   0,
                                   Commande::Aide};
const std::vector<int> barre125 = {32706, 32710, 32708, 32707, 32709, 32858, 32860,
                                   0,     32806, 0,     32810, 32811, 32812};
const std::vector<int> barre128 = {Commande::QuatreVues,
                                   Commande::Vue301,
                                   Commande::Vue302,
                                   Commande::Vue303,
                                   Commande::Vue304,
                                   0,
                                   Commande::OutilPointObserve,
                                   Commande::OutilDeplacement,
                                   32805,
                                   32715};

// Labels of commands that only a tool bar shows.
const std::map<int, unsigned> textesBarres = {{Commande::QuatreVues, 62160},
                                              {Commande::ModeConstruction, 34764}};

void Ajouter(wxMenu* menu, const std::vector<LigneMenu>& table, size_t& i);

// Commands whose update handlers carry a check mark: their menu items are check items.
const std::vector<int> commandesCochables = {
    1010,  1011,  1012,  6470,  32700, 32701, 32702, 32703, 32704, 32706, 32707, 32708,
    32709, 32710, 32712, 32714, 32716, 32717, 32718, 32719, 32720, 32721, 32800, 32801,
    32805, 32813, 32820, 32823, 32827, 32833, 32834, 32836, 32837, 32838, 32839, 32848,
    32853, 32858, 32859, 32860, 32870, 32872, 32876, 32877, 32883, 32901, 32917, 32936,
    32945, 32967, 32968, 32969, 32970, 32978, 32979, 33012, 33020, 33027};

wxMenu* Popup(const std::vector<LigneMenu>& table, size_t& i) {
    auto* menu = new wxMenu;
    Ajouter(menu, table, i);
    return menu;
}

// Adds the lines from i up to the end of the current pop-up (i then points past its end).
void Ajouter(wxMenu* menu, const std::vector<LigneMenu>& table, size_t& i) {
    while (i < table.size()) {
        const LigneMenu l = table[i++];
        if (l.commande == FIN_POPUP) return;
        if (l.commande == 0) menu->AppendSeparator();
        else if (l.commande == POPUP) {
            const wxString titre = wxString::FromUTF8(Texte(l.texte));
            menu->AppendSubMenu(Popup(table, i),
                                titre.empty() ? wxString::Format("%u", l.texte) : titre);
        } else {
            // Without a language file an item still needs a label: its command number.
            wxString texte = wxString::FromUTF8(Texte(l.texte));
            if (texte.empty()) texte = wxString::Format("%d", l.commande);
            // A command that opens a dialog ("...") is a plain item: the toolkit would draw a
            // check box beside it, checked or not.
            menu->Append(IdFenetre(l.commande), texte, wxEmptyString,
                         CommandeCochable(l.commande) && !texte.EndsWith("...") ? wxITEM_CHECK
                                                                                : wxITEM_NORMAL);
        }
    }
}

std::string SansMnemonique(std::string texte) {
    const size_t tab = texte.find('\t');
    if (tab != std::string::npos) texte.erase(tab);
    texte.erase(std::remove(texte.begin(), texte.end(), '&'), texte.end());
    return texte;
}

}  // namespace

bool CommandeCochable(int commande) {
    return std::binary_search(commandesCochables.begin(), commandesCochables.end(), commande);
}

int IdFenetre(int commande) {
    if (commande >= 32700 && commande < 33200) return 20000 + (commande - 32700);
    if (commande >= 57600 && commande < 57700) return 21000 + (commande - 57600);
    return commande;
}

int CommandeDeFenetre(int id) {
    if (id >= 20000 && id < 20500) return 32700 + (id - 20000);
    if (id >= 21000 && id < 21100) return 57600 + (id - 21000);
    return id;
}

const std::vector<LigneMenu>& TableMenuPrincipal() { return menuPrincipal; }

const std::vector<LigneMenu>& TableMenuContextuel(int numero) {
    static const std::vector<LigneMenu> vide;
    if (numero == MENU_VOLET_VUE) return menuVolet;
    if (numero == MENU_ARBRE) return menuArbre;
    return vide;
}

const std::vector<int>& TableBarreOutils(int numero) {
    static const std::vector<int> vide;
    switch (numero) {
        case 122: return barre122;
        case 125: return barre125;
        case 128: return barre128;
        default: return vide;
    }
}

wxMenuBar* CreerBarreMenus() {
    auto* barre = new wxMenuBar;
    const auto& table = TableMenuPrincipal();
    size_t i = 0;
    while (i < table.size()) {
        const LigneMenu l = table[i++];
        if (l.commande != POPUP) continue;
        const wxString titre = wxString::FromUTF8(Texte(l.texte));
        barre->Append(Popup(table, i), titre.empty() ? wxString::Format("%u", l.texte) : titre);
    }
    return barre;
}

wxMenu* CreerMenuContextuel(int numero) {
    const auto& table = TableMenuContextuel(numero);
    if (table.empty()) return nullptr;
    // The first pop-up's items (the table's first line opens it).
    auto* menu = new wxMenu;
    size_t i = 1;
    Ajouter(menu, table, i);
    return menu;
}

std::string TexteCommande(int commande) {
    const auto barre = textesBarres.find(commande);
    if (barre != textesBarres.end()) return SansMnemonique(Texte(barre->second));
    for (const auto* table : {&menuPrincipal, &menuVolet, &menuArbre})
        for (const LigneMenu& l : *table)
            if (l.commande == commande) return SansMnemonique(Texte(l.texte));
    return {};
}

const std::vector<int>& CommandesConnues() {
    static const std::vector<int> commandes = [] {
        std::vector<int> c;
        for (const auto* table : {&menuPrincipal, &menuVolet, &menuArbre})
            for (const LigneMenu& l : *table)
                if (l.commande > 0) c.push_back(l.commande);
        for (int n : {122, 125, 128})
            for (int b : TableBarreOutils(n))
                if (b > 0) c.push_back(b);
        for (int k = 1; k <= 10; ++k) c.push_back(Commande::Annuler + k);
        std::sort(c.begin(), c.end());
        c.erase(std::unique(c.begin(), c.end()), c.end());
        return c;
    }();
    return commandes;
}

wxBitmapBundle ImageCommande(int commande) {
    if (ImageOutilDessinee(commande)) return PaquetImageOutil(commande);
    static const std::map<int, wxArtID> standard = {
        {Commande::Nouveau, wxART_NEW},           {Commande::Ouvrir, wxART_FILE_OPEN},
        {Commande::Enregistrer, wxART_FILE_SAVE}, {Commande::Couper, wxART_CUT},
        {Commande::Copier, wxART_COPY},           {Commande::Coller, wxART_PASTE},
        {Commande::Annuler, wxART_UNDO},          {Commande::Aide, wxART_HELP}};
    const auto s = standard.find(commande);
    if (s != standard.end()) {
        const wxBitmapBundle b =
            wxArtProvider::GetBitmapBundle(s->second, wxART_TOOLBAR, wxSize(16, 16));
        if (b.IsOk()) return b;
    }
    // Otherwise the first two letters of the label on a tinted square.
    wxBitmap image(16, 16, 24);
    wxMemoryDC dc(image);
    const unsigned teinte = unsigned(commande) * 2654435761u;
    dc.SetBackground(wxBrush(wxColour(160 + (teinte & 0x3F), 160 + ((teinte >> 8) & 0x3F),
                                      160 + ((teinte >> 16) & 0x3F))));
    dc.Clear();
    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, 16, 16);
    wxString lettres = wxString::FromUTF8(TexteCommande(commande)).Left(2);
    dc.SetFont(wxFont(wxFontInfo(6).Family(wxFONTFAMILY_SWISS)));
    dc.SetTextForeground(*wxBLACK);
    const wxSize t = dc.GetTextExtent(lettres);
    dc.DrawText(lettres, (16 - t.x) / 2, (16 - t.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return image;
}
