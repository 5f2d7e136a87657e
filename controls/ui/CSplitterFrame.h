// The static two-by-two splitter of the view area. Its bars can be dragged and double-clicked
// only while the frame shows four panes; its size changes go to the frame, which lays out the
// panes (the host interface below), and it lays its panes out with CDispositionSeparateur.
#pragma once

#include "controls/CDispositionSeparateur.h"

#include <wx/window.h>

// What the splitter asks of the frame that holds it.
class VHoteSeparateur {
public:
    virtual ~VHoteSeparateur() = default;
    virtual bool QuatreVolets() const = 0;
    // The frame's size handling (type 0: restored), which sets the rows and columns.
    virtual void TailleSeparateur(int type, int largeur, int hauteur) = 0;
    virtual CRatiosVues& RatiosVues() = 0;
};

class CSplitterFrame : public wxWindow {
public:
    CSplitterFrame() = default;
    // A static splitter of rows x columns (id 59648 in the frame).
    bool CreerStatique(wxWindow* parent, int lignes, int colonnes, int id = 59648,
                       VHoteSeparateur* hote = nullptr);
    void SetHote(VHoteSeparateur* h) { hote = h; }
    int IdSeparateur() const { return idSeparateur; }

    // Bar width and height, border share, gap; border 2, or 0 when the bar is 0.
    void SetLargeurBarre(int barre, int partBordure, int ecart);
    // The pane window at (row, column); the splitter places it.
    void SetVolet(int ligne, int colonne, wxWindow* volet);
    wxWindow* GetPane(int ligne, int colonne) const;
    void SetRowInfo(int ligne, int ideal, int minimum);
    void SetColumnInfo(int colonne, int ideal, int minimum);
    // The active pane: the one holding the focus last, or set; null when none.
    wxWindow* GetActivePane(int* ligne = nullptr, int* colonne = nullptr) const;
    void SetActivePane(int ligne, int colonne);
    void RecalcLayout();
    CDispositionSeparateur& Disposition() { return disposition; }

    // The class library's hit-testing while the frame shows four panes; nothing otherwise.
    ToucheSeparateur HitTest(int x, int y) const;

private:
    void SurTaille(wxSizeEvent& e);
    void SurBoutonBas(wxMouseEvent& e);
    void SurBoutonHaut(wxMouseEvent& e);
    void SurMouvement(wxMouseEvent& e);
    void SurDoubleClic(wxMouseEvent& e);
    void SurPerteCapture(wxMouseCaptureLostEvent& e);
    void SurFocusEnfant(wxChildFocusEvent& e);
    void SurPeinture(wxPaintEvent& e);
    bool Actif() const;

    CDispositionSeparateur disposition{2, 2};
    std::vector<wxWindow*> volets;  // row-major; children of the splitter
    VHoteSeparateur* hote = nullptr;
    int ligneActive = -1, colonneActive = -1;
    ToucheSeparateur glisse;
    bool glissement = false;
    int idSeparateur = 0;
};
