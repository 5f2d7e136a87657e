// The modeless periodic table of the composition editor: 111 element cells coloured by chemical
// family (elements above uranium grey and disabled), group headers, the lanthanide and actinide
// markers and legends. A click on a cell appends its symbol to the editor's formula; hovering a
// cell shows a card with the element's details. Every cell, card and label is painted with the
// drawing primitives (CDessin...) in the palette and fonts the table shares with them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/popupwin.h>

#include "model_tools/ui/CDessin.h"
#include "model_tools/ui/CDessinCouleur.h"
#include "model_tools/ui/CFontes.h"
#include "controls/ui/DialogueNonModal.h"

class CChangeMatDlg;
class CElement;
class CTableElements;
class CTableauPeriodiqueDlg;
class CInfoElementSimpleDlg;

// The family colour of an element (palette entry), by Z.
int EntreeFamille(int z);

// One element cell (control 6000 + Z).
class CBoutonElement : public wxWindow {
public:
    static constexpr int STYLE_CASE = 101;
    CBoutonElement(CTableauPeriodiqueDlg* tableau, const CElement* element, int x, int y,
                   int largeur, int hauteur, int id);
    ~CBoutonElement() override;
    // The cell's fill: the family colour, grey for Z 93 and above.
    uint32_t CouleurFamille() const;
    // Paints the cell into a device context of its size.
    void DessinerCase(wxDC& dc) const;
    // The pointer at (x, y) in the cell: shows or hides the card.
    void OnMouseMove(int x, int y);
    // A click: the cell's element becomes the table's choice.
    void Choisir();

    const CElement* Element() const { return element_; }
    CInfoElementSimpleDlg* Carte() const { return carte_; }
    bool CarteMontree() const { return carteMontree_; }
    void CacherCarte();

private:
    void SurPeinture(wxPaintEvent& e);

    CTableauPeriodiqueDlg* tableau_;
    const CElement* element_;
    CInfoElementSimpleDlg* carte_ = nullptr;  // owned through the window tree
    bool carteMontree_ = false;
};

// The card of an element: a small pop-up holding one painted panel.
class CInfoElementSimpleDlg : public wxPopupWindow {
public:
    static constexpr int ID_MODELE = 168;
    CInfoElementSimpleDlg(CBoutonElement* cellule, const CDessinCouleur* palette,
                          const CFontes* fontes, const CElement* element);
    // The texts of the card, in drawing order: symbol, "Z = ...", "A = ... uma", "Ei = ... eV",
    // the name, the electron configuration.
    static std::vector<std::string> Textes(const CElement& e);
    // Paints the card into a device context of the given size.
    void DessinerFiche(wxDC& dc, int largeur, int hauteur) const;
    CBoutonElement* Cellule() const { return cellule_; }

private:
    CBoutonElement* cellule_;
    const CDessinCouleur* palette_;
    const CFontes* fontes_;
    const CElement* element_;
};

// A label of the table: one or two centred texts on a rounded background.
class CBoutonTexte : public wxWindow {
public:
    CBoutonTexte(CTableauPeriodiqueDlg* tableau, int x, int y, int largeur, int hauteur, int id,
                 int slotFonte, const std::string& haut, const std::string& bas, bool fondBlanc);
    void Dessiner(wxDC& dc) const;
    const std::string& TexteHaut() const { return haut_; }
    const std::string& TexteBas() const { return bas_; }

private:
    CTableauPeriodiqueDlg* tableau_;
    int slot_;
    std::string haut_, bas_;
    bool fondBlanc_;
};

class CTableauPeriodiqueDlg : public wxDialog, public VDialogueNonModal {
public:
    static constexpr int ID_MODELE = 378, ID_PREMIERE_CASE = 6000;

    // The editor served is also the parent window.
    CTableauPeriodiqueDlg(CChangeMatDlg* editeur, int modele);
    ~CTableauPeriodiqueDlg() override;
    bool CreerFenetre(wxWindow* parent, int modele) override;

    // Position of the cell of Z in the client area.
    static wxPoint PositionCellule(int z);
    // Appends the chosen element's symbol to the editor's formula and applies it.
    void OnElementChoisi();
    // Hides every card shown (their flags stay).
    void MasquerInfos();
    // Closes the table: the editor's button text, its pointer cleared, the window destroyed.
    void OnClose();

    CBoutonElement* Cellule(int z) const;
    const std::vector<CBoutonTexte*>& Textes() const { return textes_; }
    void SetChoisi(const CElement* e) { choisi_ = e; }

    CTableElements* tableElements = nullptr;
    CDessinCouleur palette;
    CFontes fontes;

private:
    void DisposerBoutons();

    CChangeMatDlg* editeur_;
    std::array<CBoutonElement*, 112> cellules_{};
    std::vector<CBoutonTexte*> textes_;
    const CElement* choisi_ = nullptr;
    bool ferme_ = false;
};
