// A control that looks like a drop-down list box and opens a tree of items with check boxes
// under it; its text sums up the checked items ("All Items", one name, or "(a, b)") and its
// tooltip shows that summary (cut beyond 1000 characters). Only one such tree is open in the
// whole program; the parent of the first combo that opens is watched, so that clicks, moves and
// commands elsewhere in the dialog close the tree.
//
// Usage (choosing several items of a fixed list):
//   auto* c = new CCheckComboBox(dialogue, ID_CHOIX);
//   c->GetDonnees().ToutSupprimer();
//   c->AjouterElement(Texte(n1), 3, 1);   // text, id, level (1 under the root, 2 below...)
//   c->AjouterElement(Texte(n2), 7, 1);
//   c->SetCoche(3, true);
//   std::vector<int> ids; c->GetTexte(ids);   // "(3)", ids {3}
// The item rules (propagation, summaries) live in CCheckTreeData (controls/).
#pragma once

#include "controls/CCheckTreeData.h"

#include <wx/control.h>
#include <wx/imaglist.h>
#include <wx/popupwin.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

class CCheckComboBox;

// The drop-down tree: its items carry their index in the combo's CCheckTreeData.
class CCheckTreeCtrl : public wxTreeCtrl {
public:
    CCheckTreeCtrl(wxWindow* parent, CCheckComboBox* combo);
    // Builds the tree from the combo's items: the root "All Items", then each item under the
    // last item of the level above; the root is expanded.
    void Construire();
    // Every box takes its item's checked value.
    void AppliquerCoches();
    // Toggles the box of an item (tree item), propagates, applies and updates the combo's text.
    void Basculer(const wxTreeItemId& element);

private:
    void SurImageEtat(wxTreeEvent& e);
    void SurDepliage(wxTreeEvent& e);
    int Index(const wxTreeItemId& e) const;

    CCheckComboBox* combo_;
    wxImageList cases_;
};

class CCheckComboBox : public wxControl {
public:
    CCheckComboBox();
    // Creates the control (constructing one closes any open tree first).
    CCheckComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
    ~CCheckComboBox() override;

    // Appends an item in tree order (the root is added first); false when the level is below 1,
    // above 21 or more than one deeper than the item before it.
    bool AjouterElement(const std::string& texte, int id, int niveau);
    CCheckTreeData& GetDonnees() { return donnees_; }
    const CCheckTreeData& GetDonnees() const { return donnees_; }
    void SetCocheTous(bool coche);
    void SetCoche(int id, bool coche);
    // The ids of the checked items (appended) and their numeric summary.
    std::string GetTexte(std::vector<int>& ids) const;
    // The window text becomes the summary of names, the tooltip the summary (cut).
    void ActualiserTexte();
    // Opens the tree under the combo, or closes it.
    void Basculer();
    bool Ouverte() const;
    // Images of the items (none by default): 0/1 the root expanded/collapsed, 2 an item.
    wxImageList& GetImages() { return images_; }
    void SetLargeurListe(int largeur) { largeurListe_ = largeur; }
    CCheckTreeCtrl* GetArbre() const { return arbre_; }
    wxPopupWindow* GetFenetreListe() const { return popup_; }

    // Closes the open tree, wherever it is; its owner's text is updated.
    static void FermerListeOuverte();
    static CCheckComboBox* Proprietaire();

protected:
    wxSize DoGetBestSize() const override;

private:
    friend class CCheckTreeCtrl;
    void Initialiser();
    void Ouvrir();
    void SurPeinture(wxPaintEvent& e);
    void SurClic(wxMouseEvent& e);
    void SurTouche(wxKeyEvent& e);
    void SurPerteFocus(wxFocusEvent& e);

    wxPopupWindow* popup_ = nullptr;  // child window, created at the first opening
    CCheckTreeCtrl* arbre_ = nullptr;
    CCheckTreeData donnees_;
    wxImageList images_;
    int largeurListe_ = -1;
    bool enfonce_ = false;
};
