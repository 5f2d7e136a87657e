// A report-mode list whose cells are edited in place: a click on a cell opens over it a text
// field (CEditItem, id 4660) or a drop-down of fixed choices (CComboItem, id 4661), as the
// owner's column-kind function says. When the editor ends (focus lost, Return, Escape, a
// scroll) the list sends EVT_FIN_EDITION_CELLULE to its owner with the row, the column and the
// text (none when cancelled) and then stores the text, unless the owner vetoed the event.
// Delete removes the selected row unless it is the last one (dialogs keep a last "..." row for
// new entries). Column 0 may carry row check boxes and a header check box that checks or
// unchecks every row.
//
// Usage:
//   auto* l = new CEditList(dialogue, ID_LISTE);
//   l->InsertColumn(0, "Material"); l->InsertColumn(1, "Density");
//   l->typeColonne = [](int c) { return c == 0 ? CEditList::TYPE_LISTE : CEditList::TYPE_TEXTE; };
//   l->choix = {"Aluminium", "Copper"};
//   l->InitialiserCaseEnTete();           // row and header check boxes
//   dialogue->Bind(EVT_FIN_EDITION_CELLULE, [](CEvenementEdition& e) {
//       if (e.AvecTexte() && !Valide(e.GetTexte())) e.Veto(); }, ID_LISTE);
#pragma once

#include <wx/combobox.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <string>
#include <vector>

class CEditList;

// The end of a cell edit, sent by the list to its owner (id: the list's).
class CEvenementEdition : public wxNotifyEvent {
public:
    CEvenementEdition(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
    wxEvent* Clone() const override { return new CEvenementEdition(*this); }

    long GetLigne() const { return ligne; }
    int GetColonne() const { return colonne; }
    bool AvecTexte() const { return avecTexte; }  // false when the edit was cancelled
    const wxString& GetTexte() const { return texte; }
    int GetIndexChoix() const { return indexChoix; }  // the drop-down's choice, else -1
    int GetIdEditeur() const { return idEditeur; }    // 4660 or 4661

    long ligne = -1;
    int colonne = 0;
    bool avecTexte = false;
    wxString texte;
    int indexChoix = -1;
    int idEditeur = 0;
};
wxDECLARE_EVENT(EVT_FIN_EDITION_CELLULE, CEvenementEdition);

// What both cell editors share: their cell, the end of the edit once, Return and Escape.
class CEditeurCellule {
public:
    virtual ~CEditeurCellule() = default;
    // Ends the edit: notifies the list (with the text unless cancelled) and goes.
    virtual void Terminer() = 0;
    // Leaves without notifying (the list is going).
    void Abandonner() { termine_ = true; }
    bool Annule() const { return annule_; }

protected:
    CEditeurCellule(CEditList* liste, long ligne, int colonne)
        : liste_(liste), ligne_(ligne), colonne_(colonne) {}
    // Return ends the edit, Escape cancels it; both give the focus back to the list.
    void SurToucheSysteme(wxKeyEvent& e);
    // True the first time only.
    bool Finir();

    CEditList* liste_;
    long ligne_;
    int colonne_;
    bool annule_ = false;

private:
    bool termine_ = false;
};

// The text editor over a cell. It ends once, then deletes itself.
class CEditItem : public wxTextCtrl, public CEditeurCellule {
public:
    CEditItem(CEditList* liste, long ligne, int colonne, const wxString& texte, long alignement,
              const wxRect& rect);
    void Terminer() override;

private:
    void SurTexte(wxCommandEvent& e);
    void SurPerteFocus(wxFocusEvent& e);
};

// The drop-down editor over a cell: notifies only when a choice is selected as it ends.
class CComboItem : public wxComboBox, public CEditeurCellule {
public:
    CComboItem(CEditList* liste, long ligne, int colonne, const std::vector<std::string>& choix,
               bool tries, const wxString& texte, const wxRect& rect);
    void Terminer() override;

private:
    void SurFermeture(wxCommandEvent& e);
    void SurPerteFocus(wxFocusEvent& e);
};

class CEditList : public wxListCtrl {
public:
    static constexpr int ID_EDITEUR_TEXTE = 4660;
    static constexpr int ID_EDITEUR_LISTE = 4661;
    static constexpr int TYPE_TEXTE = 0;  // column kinds; any other value: read-only
    static constexpr int TYPE_LISTE = 1;

    CEditList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
    ~CEditList() override;

    std::function<int(int)> typeColonne;  // column -> kind; none: nothing is editable
    std::vector<std::string> choix;       // what every drop-down editor offers
    bool choixTries = false;              // drop-down editors sort their choices

    // Opens the editor of the cell's column kind (a click on a cell calls it).
    void OnClicCellule(long ligne, int colonne);
    // Stores the text in the cell when the row is valid and a text is given.
    void OnFinEditionCellule(long ligne, int colonne, const wxString* texte);
    // Delete removes the selected row unless it is the last one.
    void OnToucheSuppr(int touche);
    bool EstCoche(long ligne) const;
    // Row check boxes and the header check box of column 0 (once; later calls answer true).
    // False when the pictures cannot be built.
    bool InitialiserCaseEnTete();
    // Toggles the header box and gives its value to every row (a click on column 0's header).
    void BasculerCaseEnTete();
    int GetImageEnTete() const;  // 1 empty box, 2 ticked box, -1 none

    // Open an editor over the cell, or nullptr when the row cannot be made visible.
    CComboItem* CreerEditeurListe(long ligne, int colonne);
    CEditItem* CreerEditeurTexte(long ligne, int colonne);
    wxWindow* GetEditeur() const { return editeur_.get(); }
    // Ends the open edit as a focus loss would (with the typed text).
    void TerminerEdition();
    // The window the rows are drawn in (editors are its children).
    wxWindow* FenetreLignes() const;

    // Editors report their end here (once each).
    void FinEdition(wxWindow* editeur, long ligne, int colonne, const wxString* texte,
                    int indexChoix);

private:
    bool RectCellule(long ligne, int colonne, wxRect& rect);
    void SurBoutonBas(wxMouseEvent& e);
    void SurDefilement(wxEvent& e);
    void SurToucheListe(wxListEvent& e);
    void SurClicEnTete(wxListEvent& e);

    bool enTeteInitialise_ = false;
    wxImageList imagesEnTete_;
    wxWeakRef<wxWindow> editeur_;
};
