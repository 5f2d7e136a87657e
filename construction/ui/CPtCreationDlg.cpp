/*
 * Runs the control-point palette, whose four tabs set the document's tool mode to 1 to 4. A change
 * of tab, typed text or the projection box leads to ActualiserPage, which previews modes 1 to 3
 * through Creer, and the views are then refreshed. Enter and Valider go through the main frame's
 * command 6404 instead of calling Creer themselves. The garde flags of the coordinate and fraction
 * pages stop the palette from previewing while code fills the edits.
 */
#include "construction/ui/CPtCreationDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CColorCEdit.h"
#include "foundation/CChaine.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "view3d/ui/COrvaneView.h"

namespace {

wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pages

CPtCreationCoordDlg::CPtCreationCoordDlg(wxWindow* parent) : CTabPageSSL(parent) {
    auto* grille = new wxFlexGridSizer(2, 3, 3);
    const char* noms[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        grille->Add(new wxStaticText(this, wxID_ANY, noms[i]), 0, wxALIGN_CENTER_VERTICAL);
        saisies[static_cast<size_t>(i)] =
            new CColorCEdit(this, 6406 + i, "", wxDefaultPosition, wxSize(90, -1));
        grille->Add(saisies[static_cast<size_t>(i)], 0);
    }
    etat = new wxStaticText(this, 6414, "");
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(grille, 0, wxALL, 3);
    s->Add(etat, 0, wxALL, 3);
    SetSizer(s);
    InitialiserSaisies();
}

void CPtCreationCoordDlg::InitialiserSaisies() {
    // Without the guard, each of the three writes would start its own preview with a half-reset
    // point.
    garde = true;
    for (CColorCEdit* e : saisies) e->SetValeur("0.00");
    garde = false;
}

CDPoint CPtCreationCoordDlg::Valeurs() const {
    double v[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = TexteEnReel(saisies[static_cast<size_t>(i)]->GetValeur(), true);
        // Text that reads as NaN counts as 0, so an unfinished entry still gives a usable point.
        if (std::isnan(v[i])) v[i] = 0;
    }
    return CDPoint(v[0], v[1], v[2]);
}

CPtCreationSpaceDlg::CPtCreationSpaceDlg(wxWindow* parent) : CTabPageSSL(parent) {
    numerateur = new CColorCEdit(this, 6409, "", wxDefaultPosition, wxSize(50, -1));
    denominateur = new CColorCEdit(this, 6410, "", wxDefaultPosition, wxSize(50, -1));
    caseProjection = new wxCheckBox(this, 6419, T(84500));
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(numerateur, 0, wxALL, 2);
    ligne->Add(new wxStaticText(this, wxID_ANY, "/"), 0, wxALIGN_CENTER_VERTICAL);
    ligne->Add(denominateur, 0, wxALL, 2);
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(ligne, 0, wxALL, 2);
    s->Add(caseProjection, 0, wxALL, 3);
    SetSizer(s);
    InitialiserSaisies();
}

// Depends on projection, which must be up to date before the call: when on, the fraction is fixed
// at 1/1 and both edits are disabled; when off, it restarts at 1/2 and they can be edited.
void CPtCreationSpaceDlg::InitialiserSaisies() {
    garde = true;
    numerateur->SetValeur("1");
    denominateur->SetValeur(projection ? "1" : "2");
    numerateur->Enable(!projection);
    denominateur->Enable(!projection);
    garde = false;
}

FractionEspace CPtCreationSpaceDlg::Fraction() const {
    return FractionEspace::Lire(numerateur->GetValeur(), denominateur->GetValeur());
}

CPtCreationSelectDlg::CPtCreationSelectDlg(wxWindow* parent) : CTabPageSSL(parent) {
    const int ids[4] = {6412, 6411, 6413, 6416};
    const unsigned textes[4] = {84501, 84502, 84503, 84504};
    auto* s = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 4; ++i) {
        radios[static_cast<size_t>(i)] = new wxRadioButton(
            this, ids[i], T(textes[i]), wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        s->Add(radios[static_cast<size_t>(i)], 0, wxALL, 2);
        // The first three buttons stand for types 0 to 2 and the last for -1. ChoisirType makes
        // the reverse conversion, so both must change together.
        const int genre = i == 3 ? -1 : i;
        radios[static_cast<size_t>(i)]->Bind(
            wxEVT_RADIOBUTTON, [this, genre](wxCommandEvent&) { ChoisirType(genre); });
    }
    aide = new wxStaticText(this, 6417, "");
    s->Add(aide, 0, wxALL, 3);
    SetSizer(s);
    ChoisirType(0);
}

void CPtCreationSelectDlg::ChoisirType(int t) {
    type = t;
    const int index = t == -1 ? 3 : t;
    // All four buttons are set because the method is also called from the constructor, where no
    // click has chosen one.
    for (int i = 0; i < 4; ++i) radios[static_cast<size_t>(i)]->SetValue(i == index);
    // Types 0 to 2 take strings 34351 to 34353 in order, and -1 takes 34354.
    aide->SetLabel(T(t == -1 ? 34354u : 34351u + static_cast<unsigned>(t)));
}

// ---------------------------------------------------------------------------------------------
// The palette

CPtCreationDlg::CPtCreationDlg(wxWindow* parent, CMainFrame& c)
    : wxPanel(parent, wxID_ANY), cadre(c) {
    auto* haut = new wxBoxSizer(wxHORIZONTAL);
    auto* titre = new wxStaticText(this, 6401, T(34774));
    boutonDeploiement = new wxButton(this, 6402, ">", wxDefaultPosition, wxSize(44, -1));
    haut->Add(titre, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    haut->Add(boutonDeploiement, 0, wxALL, 2);
    onglets = new CTabCtrlSSL(this, 6403);
    coord = new CPtCreationCoordDlg(onglets);
    // A bare page without inputs: CreerDefinition works from the point list alone.
    definition = new CTabPageSSL(onglets);
    espace = new CPtCreationSpaceDlg(onglets);
    select = new CPtCreationSelectDlg(onglets);
    // The tab order fixes the modes, since ChoisirOnglet adds 1 to the index and Creer switches on
    // the result.
    onglets->AjouterPage(Texte(34341), 388, coord);
    onglets->AjouterPage(Texte(34342), 389, definition);
    onglets->AjouterPage(Texte(34343), 390, espace);
    onglets->AjouterPage(Texte(34344), 391, select);
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(haut, 0, wxEXPAND);
    s->Add(onglets, 1, wxEXPAND | wxALL, 2);
    SetSizer(s);

    // Bound to members and unbound by the destructor: the tab control changes its page while
    // its pages go.
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPtCreationDlg::SurOnglet, this);
    for (CColorCEdit* e : coord->saisies)
        e->Edition()->Bind(wxEVT_TEXT, &CPtCreationDlg::SurTexteCoordonnees, this);
    for (CColorCEdit* e : {espace->numerateur, espace->denominateur})
        e->Edition()->Bind(wxEVT_TEXT, &CPtCreationDlg::SurTexteFraction, this);
    espace->caseProjection->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The flag is updated before the edits are reset from it. The reset is silent under garde,
        // so a single preview follows.
        espace->projection = espace->caseProjection->GetValue();
        espace->InitialiserSaisies();
        Apercu();
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // Escape clears the selection only once a point list is known; otherwise it is passed on
        // like other keys.
        if (e.GetKeyCode() == WXK_ESCAPE && liste) {
            liste->Deselectionner(0);
            MettreAJourVues();
        } else if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)
            cadre.ExecuterCommande(6404);
        else e.Skip();
    });
    Deployer(false);
}

// The edits still exist here, because child windows are destroyed later by the wxPanel base; that
// is what makes unbinding through coord and espace possible.
CPtCreationDlg::~CPtCreationDlg() {
    Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPtCreationDlg::SurOnglet, this);
    for (CColorCEdit* e : coord->saisies)
        e->Edition()->Unbind(wxEVT_TEXT, &CPtCreationDlg::SurTexteCoordonnees, this);
    for (CColorCEdit* e : {espace->numerateur, espace->denominateur})
        e->Edition()->Unbind(wxEVT_TEXT, &CPtCreationDlg::SurTexteFraction, this);
}

void CPtCreationDlg::SurOnglet(wxBookCtrlEvent& e) {
    e.Skip();
    if (e.GetEventObject() == onglets) ChoisirOnglet(e.GetSelection());
}

void CPtCreationDlg::SurTexteCoordonnees(wxCommandEvent&) {
    if (!coord->garde) Apercu();
}

void CPtCreationDlg::SurTexteFraction(wxCommandEvent&) {
    if (!espace->garde) Apercu();
}

void CPtCreationDlg::SetDocument(COrvaneDoc* d) {
    // A null document or one without control points changes nothing, so document and liste are
    // always set together. The list remains owned by the document.
    if (!d || !d->m_pPointsControle) return;
    document = d;
    liste = d->m_pPointsControle.get();
}

void CPtCreationDlg::MettreAJourVues() { cadre.MettreAJourVues(3); }

void CPtCreationDlg::ChoisirOnglet(int index) {
    // Tab 2 gives mode 3, the fraction page. While the palette is collapsed the mode is left to
    // the construction palette, which uses 5 to 9 in the same field.
    if (document && deploye) document->m_nModeOutil = index + 1;
    AfficherEtatSelection();
    ActualiserPage();
    MettreAJourVues();
}

void CPtCreationDlg::Apercu() {
    ActualiserPage();
    MettreAJourVues();
}

void CPtCreationDlg::AfficherEtatSelection() {
    // One selected point, segment or face is enough to change the message.
    const bool choix =
        liste && (liste->nbPointsSelectionnes > 0 || liste->nbSegmentsSelectionnes > 0 ||
                  liste->nbFacesSelectionnees > 0);
    coord->etat->SetLabel(T(choix ? 34349 : 34350));
}

void CPtCreationDlg::ActualiserPage() {
    if (!liste || !document) return;
    // Selections are cleaned in every mode, before any preview relies on them.
    liste->NettoyerSelections();
    const int mode = document->m_nModeOutil;
    // Mode 4 is not previewed from here, and modes above it belong to the construction palette.
    if (mode >= 1 && mode <= 3) Creer(mode, true);
}

bool CPtCreationDlg::Creer(int mode, bool apercu) {
    if (!liste || !document) return false;
    switch (mode) {
        case 1: {
            // The coordinates must be read before the reset below, or a final creation would
            // always place its point at 0, 0, 0.
            const CDPoint v = coord->Valeurs();
            if (!apercu) coord->InitialiserSaisies();
            const RotationsRepere r{document->m_axesRepere[0], document->m_anglesRepere[0],
                                    document->m_axesRepere[1], document->m_anglesRepere[1]};
            return CreerCoordonnees(*liste, v, document->m_bRepereTravail, r, apercu);
        }
        case 2: return CreerDefinition(*liste, apercu);
        case 3: {
            // The fraction is read before the edits go back to their defaults. That reset follows
            // every final attempt, even one that fails, while a preview keeps the typed text.
            const bool ok = CreerEspace(*liste, espace->Fraction(), espace->projection, apercu);
            if (!apercu) espace->InitialiserSaisies();
            return ok;
        }
        case 4: {
            CComposant* c = document->m_pComposantSelectionne;
            // Needs a selected component; one of type Element is also refused unless its mesh
            // state is MaillageEnCache.
            if (!c ||
                (c->type == CComposant::Element && c->etatMaillage != CComposant::MaillageEnCache))
                return false;
            return liste->AjouterPointsComposant(c, select->type, apercu);
        }
        default: return false;
    }
}

void CPtCreationDlg::Valider() { cadre.ExecuterCommande(6404); }

bool CPtCreationDlg::PointerVue(const CDPoint& a, const CDPoint& b) {
    COrvaneView* vue = cadre.GetVueActive();
    if (!liste || !document || !vue) return false;
    CDPoint S;
    vue->ActiverContexte();
    const bool trouve = vue->PointSousCurseur(vue->m_ptClic.x, vue->m_ptClic.y, &S, nullptr);
    CDPoint F;
    // The point under the last click is handed over only if one was found; otherwise the edge a-b
    // is handled with a null pointer in its place.
    const bool ok = PointerVueArete(*liste, select->type, a, b, trouve ? &S : nullptr, F);
    if (ok) {
        document->DefinirPointPique(F);
        // Cleared after DefinirPointPique so that the flag ends up false whatever that call does
        // to it.
        document->m_bNouveauPointPique = false;
        document->EtatVue().pointCourant = F;
        document->EtatVue().demandeRecentrage = true;
    }
    // Done even when no point resulted, so the view state always matches the list before the
    // redraw.
    document->EtatVue().pointsControlePresents = liste->nbPoints > 0;
    document->EtatVue().etenduePointsControle = liste->etendue;
    MettreAJourVues();
    return ok;
}

void CPtCreationDlg::Deployer(bool oui) {
    deploye = oui;
    boutonDeploiement->SetLabel(oui ? "<" : ">");
    onglets->Show(oui);
    // Opening brings the selection message and the preview up to date, as picks may have changed
    // while the palette was collapsed. Closing skips both.
    if (oui) {
        AfficherEtatSelection();
        ActualiserPage();
    }
    Layout();
    if (GetParent()) {
        GetParent()->Layout();
        GetParent()->InvalidateBestSize();
    }
}
