// The four panes of the view area: kinds 301 + column + 2 x row in the two-by-two layout, the
// single-pane layout on the active pane, the display-list space they share (that of the top-left
// pane's context), and what the panes ask of the frame that places them (title, area size, the
// top-left pane's share of it). The frame creates the group, places its panes and forwards
// layout changes.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "view3d/ui/VHoteVues.h"

class wxGLContext;
class wxWindow;
class CEtatVue;
class COrvaneView;

class CGroupeVues {
public:
    CGroupeVues() = default;
    CGroupeVues(const CGroupeVues&) = delete;
    CGroupeVues& operator=(const CGroupeVues&) = delete;
    ~CGroupeVues();

    // Creates the four panes as children of the parent (row-major), all drawing the state.
    void Creer(wxWindow* parent, CEtatVue* etat);
    COrvaneView* GetVue(int ligne, int colonne) const {
        return vues_[static_cast<size_t>(2 * ligne + colonne)];
    }
    COrvaneView* VueHautGauche() const { return vues_[0]; }
    const std::array<COrvaneView*, 4>& Vues() const { return vues_; }
    // Forgets a pane that is being destroyed.
    void Oublier(COrvaneView* vue);

    // The context whose list space every pane shares: made for the first pane that needs one
    // (on the top-left canvas when it can be, else on the asking pane's, which has the same
    // pixel format) and used as the top-left pane's own context.
    wxGLContext* ContexteListes(COrvaneView* demandeur);

    // Every pane but the sender gets the update (in the single-pane layout, the active one only).
    void MettreAJourVues(COrvaneView* emetteur, int indice);

    // The top-left pane reports its client size: its shares of the view area are kept, unless
    // 0 or exactly 1.
    void SignalerTaille(COrvaneView* vue, int largeur, int hauteur);

    bool quatreVolets = true;
    COrvaneView* vueActive = nullptr;
    int modeTravail = 0;  // 1: point construction
    double ratioHauteur = 0.49, ratioLargeur = 0.49;
    std::function<void(const std::string&)> definirTitre;  // the main window's title
    std::function<void(int&, int&)> tailleZoneVues;        // the area available to the panes
    // Brings the view state up to date with its document before a pane projects or draws (the
    // model it points at may have been replaced since the last paint).
    std::function<void()> synchroniserEtat;
    // Told the top-left pane's shares (height, width) when they change.
    std::function<void(double, double)> signalerRatios;
    // The window holding the panes (null: the panes pick and move their camera only), and the
    // control points' side of a pick (VHoteVues.h).
    VHoteVues* hote = nullptr;
    CrochetsPointsControle pointsControle;

private:
    std::array<COrvaneView*, 4> vues_{};     // owned by their parent window
    wxGLContext* contexteListes_ = nullptr;  // owned by the top-left pane
    COrvaneView* proprietaire_ = nullptr;
};
