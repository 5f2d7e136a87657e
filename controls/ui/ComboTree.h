// A drop-down combo box whose list is a tree, optionally with tri-state check boxes.
//
// Usage (a dialog picking a model component or a set of items):
//   auto* combo = new ComboTree();
//   combo->ActiverCases(true);                      // before Creer, if check boxes are wanted
//   combo->Creer(rect, 2 * largeur, 200, dialogue, ID_COMBO);
//   combo->SetSeparateur("*_/_*");
//   wxTreeItemId racine = combo->AjouterElement(wxTreeItemId(), "Model");
//   wxTreeItemId boite = combo->AjouterElement(racine, "Box");
//   dialogue->Bind(EVT_COMBOTREE, &Dialogue::SurComboTree, this, ID_COMBO);
//   // in SurComboTree(wxCommandEvent& e): e.GetInt() is the notification code:
//   //   CBN_KILLFOCUS -> combo->FermerListe(); NOTIF_CASE -> toggle combo->GetElementClique()
//   //   with combo->GetListe()->SetEtatCoche(item, 2)
//   combo->SelectionnerChemin("Model*_/_*Box");
//   for (auto e = combo->GetPremierCoche(); e.IsOk(); e = combo->GetCocheSuivant(e)) ...
//
// The closed field is read-only. The list opens below the combo, or above it near the bottom of
// the screen, aligned on its right edge near the right of the screen (CalculerRectListe). While
// it is open a hook on the parent turns the parent's moves, clicks and commands into
// CBN_KILLFOCUS notifications; the pop-up closing by itself (a click outside it, the drop
// button, the application deactivated) sends CBN_KILLFOCUS too. Check states: 0 none, 1 unchecked, 2 checked, 3 partly checked.
// The item rules live in CArbreCombo (controls/), which the window mirrors.
#pragma once

#include "controls/CArbreCombo.h"
#include "controls/ui/CSubclassWnd.h"

#include <wx/combo.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ComboTree;

// Notifications of a ComboTree to its parent: a wxCommandEvent with the combo's id, the code in
// GetInt() and the combo as event object.
wxDECLARE_EVENT(EVT_COMBOTREE, wxCommandEvent);

// Shows the full text of an item that the tree cuts off, in the shared pop-up text.
class ComboTreeTip : public CSubclassWnd {
public:
    explicit ComboTreeTip(wxTreeCtrl* arbre) : arbre_(arbre) {}
    // The item under the point (tree client coordinates) when it is on a label or icon, with
    // its text and its label rectangle widened to the whole text; an invalid id otherwise.
    wxTreeItemId TestInfo(const wxPoint& point, wxRect& rect, wxString& texte) const;
    // True when the rectangle ends left of the tree's client right edge.
    bool TexteVisible(const wxRect& rect) const;
    // Cancels the pop-up when the item under the mouse changed, and shows it after 200 ms
    // over a label that is cut off.
    void AfficherInfo(const wxPoint& point);

protected:
    bool ProcedureFenetre(wxEvent& e) override;

private:
    wxTreeCtrl* arbre_;
    wxTreeItemId dernier_;
};

// The drop-down tree of a ComboTree (its wxComboPopup). Control id 4319.
class ComboTreeDropList : public wxTreeCtrl, public wxComboPopup {
public:
    static constexpr int ID = 4319;

    explicit ComboTreeDropList(ComboTree* combo) : combo_(combo), tip_(this) {}
    ~ComboTreeDropList() override;

    // Check operations on an item: 0 check, 1 uncheck, 2 toggle, 3 recompute. 0 when check
    // boxes are off or the item is none, else 1.
    int SetEtatCoche(const wxTreeItemId& element, int operation);
    void SetSeparateur(const std::string& s) { separateur_ = s; }
    const std::string& GetSeparateur() const { return separateur_; }
    ComboTreeTip& GetTip() { return tip_; }

    // wxComboPopup
    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    wxString GetStringValue() const override;
    void OnPopup() override;
    void OnDismiss() override;
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;

private:
    void SurBoutonBas(wxMouseEvent& e);
    void SurDoubleClic(wxMouseEvent& e);
    void SurTouche(wxKeyEvent& e);
    void SurSelection(wxTreeEvent& e);

    ComboTree* combo_;
    std::string separateur_ = "/";
    ComboTreeTip tip_;
    wxImageList images_;
    friend class ComboTree;
};

// Watches the combo's parent while the list is open.
class ComboTreeHook : public CSubclassWnd {
public:
    explicit ComboTreeHook(ComboTree* combo) : combo_(combo) {}

protected:
    bool ProcedureFenetre(wxEvent& e) override;

private:
    ComboTree* combo_;
};

class ComboTree : public wxComboCtrl {
public:
    // Notification codes (EVT_COMBOTREE, GetInt()).
    static constexpr int CBN_SELCHANGE = 1;       // selection changed by the user or by a call
    static constexpr int CBN_DBLCLK = 2;          // an item was double-clicked
    static constexpr int CBN_KILLFOCUS = 4;       // the parent should call FermerListe
    static constexpr int CBN_DROPDOWN = 7;        // the list opened
    static constexpr int NOTIF_CASE = 0x88F3;     // check box clicked (GetElementClique); the
                                                  // parent toggles it itself
    static constexpr int NOTIF_DEPLIER = 0x88F4;  // DeplierElement ran (GetElementClique)

    ComboTree();
    ~ComboTree() override;

    // Creates the combo over the rectangle (parent client coordinates) with that drop size.
    // False without a parent, or when the check-box pictures cannot be built (a message says
    // so and nothing is created).
    bool Creer(const wxRect& rect, int largeurListe, int hauteurListe, wxWindow* parent, int id);
    // Creates the combo in place of the parent's control of that id (taking its place in its
    // sizer) and destroys that control; the drop width is the control's width, the drop
    // height 200. False when there is no such control.
    bool RemplacerControle(int id, wxWindow* parent);

    int SetLargeurListe(int largeur);
    int GetLargeurListe() const { return largeurListe_; }
    // Accepted before Creer; afterwards only the setting in force is accepted.
    bool ActiverCases(bool actives);
    void SetSeparateur(const std::string& separateur);
    void Activer(bool actif);

    // Items. A missing parent (invalid id) means the top level.
    wxTreeItemId AjouterElement(const wxTreeItemId& parent, const std::string& texte);
    // 0, or -1 when the item is not one of the tree's. Deleting the selected item shows the
    // text of the item selected next (CBN_SELCHANGE), or empties it.
    int SupprimerElement(const wxTreeItemId& element);
    void ToutSupprimer();
    int SetDonneeElement(const wxTreeItemId& element, std::intptr_t valeur);
    std::intptr_t GetDonneeElement(const wxTreeItemId& element) const;
    void SelectionnerElement(const wxTreeItemId& element);
    wxTreeItemId GetElementSelectionne() const;
    wxTreeItemId GetElementSuivant(const wxTreeItemId& element) const;
    wxString GetTexteElement(const wxTreeItemId& element) const;
    // Selects the item the path names (texts joined by the separator) from the start item
    // (none: the first top-level item); the field shows its text, or nothing when none was
    // found (the selection then stays). CBN_SELCHANGE is sent in both cases.
    wxTreeItemId SelectionnerChemin(const std::string& chemin,
                                    const wxTreeItemId& debut = wxTreeItemId());
    void DeplierElement(const wxTreeItemId& element);

    // Check boxes (0 when off).
    int GetCoche(const wxTreeItemId& element) const;
    int SetCoche(const wxTreeItemId& element, bool coche);
    wxTreeItemId GetPremierCoche() const;
    wxTreeItemId GetCocheSuivant(const wxTreeItemId& element) const;

    // Drop-down.
    void OuvrirListe();
    void FermerListe();
    bool GetEtat() const { return ouverte_; }
    void PlacerListe(int x, int y);
    // Puts in the field the single checked item's text (when asked and exactly one is checked)
    // or the selected item's text, and selects that item.
    void ActualiserTexte(bool utiliserCases);
    wxTreeItemId GetElementClique() const { return clique_; }
    bool AFocus() const;

    ComboTreeDropList* GetListe() const { return liste_; }
    const CArbreCombo& GetModele() const { return modele_; }
    // Sends a notification to the parent.
    void Notifier(int code);

protected:
    void DoShowPopup(const wxRect& rect, int flags) override;

private:
    friend class ComboTreeDropList;
    friend class ComboTreeHook;
    int Index(const wxTreeItemId& element) const;
    wxTreeItemId Element(int index) const;
    void AppliquerEtats(const std::vector<int>& modifies);
    void SelectionnerSansNotifier(const wxTreeItemId& element);
    void ApresFermeture();
    void SurTouche(wxKeyEvent& e);

    ComboTreeDropList* liste_ = nullptr;  // owned by the wxComboCtrl
    ComboTreeHook crochet_;
    int largeurListe_ = 200, hauteurListe_ = 200;
    bool ouverte_ = false;
    bool cases_ = false;
    bool selectionProgrammee_ = false;
    bool fermetureDemandee_ = false;  // FermerListe is closing the pop-up
    wxTreeItemId clique_;
    CArbreCombo modele_;
    std::vector<wxTreeItemId> elements_;    // by model index
    std::unordered_map<void*, int> index_;  // model index by handle
};
