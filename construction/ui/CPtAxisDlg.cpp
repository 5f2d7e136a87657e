/*
 * Edits the three axes of a work frame as nine coordinates and turns them into two rotations for
 * the document and its view state. Typing, reversing an axis or taking the selected points changes
 * `axes`; LireValeurs then completes them, refreshes the edits and calls Appliquer, which computes
 * the rotations and redraws. Since refreshing the edits can raise the same events as typing,
 * `miseAJour` and `saisieEnCours` keep that loop from feeding itself. Axes are numbered 1 to 3 in
 * `axeActif`, with 0 for none.
 */
#include "construction/ui/CPtAxisDlg.h"

#include <cmath>
#include <cstdio>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CColorCEdit.h"
#include "controls/ui/CMyStatusBar.h"
#include "foundation/CChaine.h"
#include "platform/Ressources.h"

namespace {

// Indexed by 3 * axis + coordinate. The ids do not rise with the index: the second row starts at
// 6478 and the third at 6475, so an id cannot be computed from i.
constexpr int kIdsSaisies[9] = {6472, 6473, 6474, 6478, 6479, 6480, 6475, 6476, 6477};

// Returns a reference so that the same helper serves reading and writing; an index other than 0 or
// 1 means z.
double& Coordonnee(CDPoint& p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }

}  // namespace

CPtAxisDlg::CPtAxisDlg(wxWindow* parent, CMainFrame& c) : wxPanel(parent, wxID_ANY), cadre(c) {
    auto* haut = new wxBoxSizer(wxHORIZONTAL);
    caseRepere = new wxCheckBox(this, 6470, wxString::FromUTF8(Texte(34773)));
    boutonDeploiement = new wxButton(this, 6471, ">", wxDefaultPosition, wxSize(44, -1));
    haut->Add(caseRepere, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    haut->Add(boutonDeploiement, 0, wxALL, 2);
    corps = new wxPanel(this);
    auto* grille = new wxFlexGridSizer(4, 3, 3);
    for (int a = 0; a < 3; ++a) {
        sens[static_cast<size_t>(a)] =
            new wxButton(corps, 6481 + a, "->", wxDefaultPosition, wxSize(44, -1));
        grille->Add(sens[static_cast<size_t>(a)], 0);
        for (int k = 0; k < 3; ++k) {
            const int i = 3 * a + k;
            auto* e = new CColorCEdit(corps, kIdsSaisies[i], "", wxDefaultPosition, wxSize(70, -1));
            saisies[static_cast<size_t>(i)] = e;
            grille->Add(e, 0);
            e->Edition()->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) { SurSaisie(i); });
            // A click in an edit makes its row the active axis; skipping the event still lets the
            // edit take the focus and place its caret.
            e->Edition()->Bind(wxEVT_LEFT_DOWN, [this, a](wxMouseEvent& ev) {
                ChoisirAxe(a + 1);
                ev.Skip();
            });
        }
        sens[static_cast<size_t>(a)]->Bind(wxEVT_BUTTON, [this, a](wxCommandEvent&) {
            ChoisirAxe(a + 1);
            InverserSens(a + 1);
        });
    }
    auto* reinit = new wxButton(corps, 6484, wxString::FromUTF8(Texte(84505)));
    auto* colonne = new wxBoxSizer(wxVERTICAL);
    colonne->Add(grille, 0, wxALL, 2);
    colonne->Add(reinit, 0, wxALL, 2);
    corps->SetSizer(colonne);
    auto* tout = new wxBoxSizer(wxVERTICAL);
    tout->Add(haut, 0, wxEXPAND);
    tout->Add(corps, 0, wxEXPAND);
    SetSizer(tout);
    // The box goes through the frame's command instead of changing the state here.
    caseRepere->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { cadre.ExecuterCommande(6470); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // Escape is consumed only when a point list is attached, where it clears the selection;
        // otherwise it passes on. Enter just redraws, since each keystroke has already been
        // applied.
        if (e.GetKeyCode() == WXK_ESCAPE && liste) {
            liste->Deselectionner(0);
            MettreAJourVues();
        } else if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)
            MettreAJourVues();
        else e.Skip();
    });
    // Comes last because folding touches the box, the button, the body and all nine edits.
    Deployer(false);
    AfficherValeurs();
    ColorerSaisies();
}

void CPtAxisDlg::SetDocument(COrvaneDoc* d) {
    // A null document, or one without control points, leaves the previous document and list in
    // place, so the two pointers always belong together.
    if (!d || !d->m_pPointsControle) return;
    document = d;
    liste = d->m_pPointsControle.get();
}

void CPtAxisDlg::MettreAJourVues() { cadre.MettreAJourVues(3); }

void CPtAxisDlg::AfficherValeurs() {
    miseAJour = true;
    for (int i = 0; i < 9; ++i) {
        // The edit being typed in is left alone, or "1." would become "1.000000" under the user's
        // caret.
        if (saisieEnCours[static_cast<size_t>(i)]) continue;
        const double v = Coordonnee(axes.axes[static_cast<size_t>(i / 3)], i % 3);
        char tampon[64];
        // The test also catches negative zero, which %f would print as -0.000000.
        if (v == 0) std::snprintf(tampon, sizeof tampon, "0.0");
        else std::snprintf(tampon, sizeof tampon, "%f", v);
        saisies[static_cast<size_t>(i)]->SetValeur(tampon);
    }
    miseAJour = false;
}

void CPtAxisDlg::ColorerSaisies() {
    for (int i = 0; i < 9; ++i) {
        // Edits 3 to 5 give 3 / 3 + 1 = 2, the second axis; with `axeActif` at 0 no row is
        // highlighted.
        const bool active = axes.axeActif == i / 3 + 1;
        saisies[static_cast<size_t>(i)]->SetCouleurFond(active ? kBleu : 0xFFFFFF);
        saisies[static_cast<size_t>(i)]->SetCouleurTexte(active ? 0xFFFFFF : 0);
    }
}

void CPtAxisDlg::SurSaisie(int i) {
    if (miseAJour) return;
    const double v = TexteEnReel(saisies[static_cast<size_t>(i)]->GetValeur(), true);
    // Text that does not read as a number leaves the axis at its last good value.
    if (std::isnan(v)) return;
    Coordonnee(axes.axes[static_cast<size_t>(i / 3)], i % 3) = v;
    saisieEnCours[static_cast<size_t>(i)] = true;
    LireValeurs(false);
    saisieEnCours[static_cast<size_t>(i)] = false;
}

void CPtAxisDlg::LireValeurs(bool depuisSelection) {
    if (!document || !liste) return;
    // If the selection yields no axes, everything stays as it was, with no refresh and no redraw.
    if (depuisSelection && !axes.PrendreSelection(*liste)) return;
    axes.Completer();
    AfficherValeurs();
    Appliquer();
}

bool CPtAxisDlg::Appliquer() {
    if (!document) return false;
    RotationsRepere r;
    const bool valide = axes.Calculer(r);
    // The document and the view state each hold a copy, so both must be written before the redraw.
    document->m_axesRepere = {r.axe1, r.axe2};
    document->m_anglesRepere = {r.angle1, r.angle2};
    document->EtatVue().axesRepere = document->m_axesRepere;
    document->EtatVue().anglesRepere = document->m_anglesRepere;
    if (!valide) {
        if (CMyStatusBar* barre = cadre.BarreEtat()) {
            const std::string t = Texte(34331);
            barre->SetStyleVolet(0, 0x100000);
            barre->SetTexteVolet(0, t, t);
            barre->Refresh(false);
        }
        MettreAJourVues();
        return false;
    }
    // Success releases the active row; on failure it stays highlighted so that the user can go on
    // correcting it.
    axes.axeActif = 0;
    ColorerSaisies();
    MettreAJourVues();
    return true;
}

void CPtAxisDlg::Deployer(bool oui) {
    deploye = oui;
    boutonDeploiement->SetLabel(oui ? "<" : ">");
    wxFont police = caseRepere->GetFont();
    police.SetWeight(oui ? wxFONTWEIGHT_HEAVY : wxFONTWEIGHT_NORMAL);
    caseRepere->SetFont(police);
    boutonDeploiement->SetFont(police);
    corps->Show(oui);
    if (oui) AfficherValeurs();
    else {
        axes.axeActif = 0;
        ColorerSaisies();
    }
    Layout();
    // Folding changes the panel's height, so the parent must lay out again and drop its cached
    // best size.
    if (GetParent()) {
        GetParent()->Layout();
        GetParent()->InvalidateBestSize();
    }
}

void CPtAxisDlg::BasculerRepere(bool actif) {
    if (document) {
        document->m_bRepereTravail = actif;
        document->EtatVue().repereTravailVu = actif;
    }
    // SetValue raises no checkbox event, so this does not launch command 6470 again.
    caseRepere->SetValue(actif);
    if (!actif) {
        axes.axeActif = 0;
        ColorerSaisies();
    }
    // Runs after the flags are set, because a successful reading ends in a redraw that must see
    // the new state.
    LireValeurs(true);
}

void CPtAxisDlg::Reinitialiser() {
    axes.Reinitialiser();
    // The arrows are not refreshed by AfficherValeurs, so they are put back by hand.
    for (int a = 0; a < 3; ++a) sens[static_cast<size_t>(a)]->SetLabel("->");
    AfficherValeurs();
    ColorerSaisies();
    Appliquer();
}

void CPtAxisDlg::ChoisirAxe(int axe) {
    axes.axeActif = axe;
    AfficherValeurs();
    ColorerSaisies();
}

// `axe` runs from 1 to 3, hence the - 1 for the arrays. Appliquer comes last: when it succeeds it
// also clears the active row that the button had just selected.
void CPtAxisDlg::InverserSens(int axe) {
    ColorerSaisies();
    axes.InverserSens(axe);
    sens[static_cast<size_t>(axe - 1)]->SetLabel(axes.inverse[static_cast<size_t>(axe - 1)] ? "<-"
                                                                                            : "->");
    AfficherValeurs();
    Appliquer();
}
