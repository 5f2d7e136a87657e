/*
 * Remeshes a component live as a slider moves, and keeps or undoes the result when the dialog
 * ends. The caller sets `composant` and the three extents before ShowModal, which derives the base
 * step and the slider position from them. Slider moves and Cancel both go through Mailler, the one
 * place that replaces the mesh. `deflexion` follows the mesh on display while the component keeps
 * its stored deflection until OK, which is what lets Cancel return to it.
 */
#include "construction/ui/CDimTesselateDlg.h"

#include <cmath>

#include <Message_ProgressIndicator.hxx>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "app/COrvaneDoc.h"
#include "app/VCadreDocument.h"
#include "construction/Tesselation.h"
#include "foundation/CFormeCAO.h"
#include "model/CComposant.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

CDimTesselateDlg* dialogueOuvert = nullptr;

wxString Wx(const std::string& s) { return wxString::FromUTF8(s); }

// The kernel's mesher asks it between steps: Escape held down stops the meshing.
class CArretEchappement : public Message_ProgressIndicator {
public:
    // Polls the keyboard state, because no key event is dispatched while the mesher holds the
    // thread. The answer latches: once Escape has been seen, releasing it does not resume the
    // meshing.
    Standard_Boolean UserBreak() override {
        if (!arrete_ && wxGetKeyState(WXK_ESCAPE)) arrete_ = true;
        return arrete_;
    }
    // The base class requires this override; progress is deliberately not displayed.
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
    bool Arrete() const { return arrete_; }

private:
    bool arrete_ = false;
};

}  // namespace

CDimTesselateDlg::CDimTesselateDlg(COrvaneDoc* doc, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, Wx(Texte(71550))), document(doc) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(2, 4, 8);
    for (int i = 0; i < 3; ++i) {
        grille->Add(new wxStaticText(this, wxID_ANY, Wx(Texte(71551 + i))), 0,
                    wxALIGN_CENTER_VERTICAL);
        tailles_[i] = new wxTextCtrl(this, 3542 + i, wxEmptyString, wxDefaultPosition,
                                     wxSize(140, -1), wxTE_READONLY);
        grille->Add(tailles_[i], 1, wxEXPAND);
    }
    principal->Add(grille, 0, wxEXPAND | wxALL, 8);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    fin_ = new wxStaticText(this, 7021, Wx(Texte(71554)));
    curseur = new wxSlider(this, 4587, 90, 0, 100, wxDefaultPosition, wxSize(260, -1));
    grossier_ = new wxStaticText(this, 7022, Wx(Texte(71555)));
    ligne->Add(fin_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    ligne->Add(curseur, 1, wxEXPAND | wxALL, 4);
    ligne->Add(grossier_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    principal->Add(ligne, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    triangles_ = new wxStaticText(this, 7020, " ");
    principal->Add(triangles_, 0, wxALL, 8);
    erreur_ = new wxStaticText(this, wxID_ANY, " ");
    principal->Add(erreur_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutonOK.Create(this, 3540, Texte(65000), BS_DEFPUSHBUTTON);
    boutonAnnuler.Create(this, 3541, Texte(65001));
    boutonOK.ChargerBitmap(107);
    boutonAnnuler.ChargerBitmap(108);
    boutonOK.SetMinSize(wxSize(90, 34));
    boutonAnnuler.SetMinSize(wxSize(90, 34));
    boutons->Add(&boutonOK, 0, wxALL, 4);
    boutons->Add(&boutonAnnuler, 0, wxALL, 4);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);

    curseur->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnDessinCurseur(); });
    // Skipping lets the slider's own handling continue, so a single move may call OnDessinCurseur
    // twice. After a successful remesh the second call finds `deflexion` up to date and stops
    // there.
    curseur->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) {
        e.Skip();
        OnDessinCurseur();
    });
    boutonOK.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    boutonAnnuler.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    Bind(wxEVT_CHAR_HOOK, &CDimTesselateDlg::OnTouche, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

CDimTesselateDlg::~CDimTesselateDlg() {
    if (dialogueOuvert == this) dialogueOuvert = nullptr;
}

void CDimTesselateDlg::AfficherTriangles() {
    const std::string t = Texte(71556);
    const int n = composant ? NombreTriangles(*composant) : 0;
    // The label comes from the text table, so it is used as a format only if it accepts one
    // integer; otherwise a plain "# 120" style is shown.
    triangles_->SetLabel(Wx(FormatAccepte(t, "d") ? Format(t.c_str(), n) : Format("# %d", n)));
}

void CDimTesselateDlg::InitialiserControles() {
    const double e[3] = {etendueX, etendueY, etendueZ};
    for (int i = 0; i < 3; ++i) tailles_[i]->ChangeValue(Format("%.5f", e[i]));
    // Needed before PositionDuCurseur below, and later by each slider move, to convert between
    // position and deflection.
    pasBase = CalculerPasMaillage(etendueX, etendueY, etendueZ);
    int p = 90;
    if (composant) {
        const std::array<double, 3> t{etendueX, etendueY, etendueZ};
        // An automatic deflection (0 or below) is shown where the automatic mesh lies.
        deflexion = composant->deflexion > 0 ? composant->deflexion : DeflexionAutomatique(t);
        p = PositionDuCurseur(pasBase, deflexion, t);
        const bool valide = composant->formeValide && !composant->forme.IsNull();
        // Without a valid shape there is nothing to remesh: the slider is greyed and the reason
        // shown, but the dialog still opens.
        curseur->Enable(valide);
        fin_->Enable(valide);
        grossier_->Enable(valide);
        if (!valide) erreur_->SetLabel(Wx(Texte(71558)));
        AfficherTriangles();
    }
    curseur->SetRange(0, 100);
    curseur->SetValue(p);
    Layout();
    // The labels may have changed length since the constructor sized the window.
    Fit();
}

int CDimTesselateDlg::ShowModal() {
    InitialiserControles();
    CDimTesselateDlg* precedent = dialogueOuvert;
    dialogueOuvert = this;
    const int r = wxDialog::ShowModal();
    dialogueOuvert = precedent;
    return r;
}

// Requires a non-null `composant`; both callers test it first. It leaves `deflexion` and
// `remaille_` to them, since a slider move and a cancel update these differently.
bool CDimTesselateDlg::Mailler(double d) {
    wxBusyCursor attente;
    Handle(CArretEchappement) arret = new CArretEchappement();
    std::string raison;
    // Remailler hands back the replaced shape on success and null on failure, so the pointer
    // doubles as the result.
    std::unique_ptr<CFormeCAO> ancien = Remailler(*composant, d, raison, arret);
    if (!ancien) {
        // Only a stop by Escape is timed; another failure must not make OnTouche ignore the next
        // Escape.
        if (arret->Arrete()) arretA_ = wxGetLocalTimeMillis().GetValue();
        const std::string t = Texte(71557);
        erreur_->SetLabel(Wx(FormatAccepte(t, "s") ? Format(t.c_str(), raison.c_str()) : raison));
        Layout();
        return false;
    }
    // The old shape's lists are released explicitly before the object itself goes at the end of
    // the scope.
    ancien->LibererListes();
    ++remaillages_;
    erreur_->SetLabel(" ");
    AfficherTriangles();
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(3);
    return true;
}

void CDimTesselateDlg::OnDessinCurseur() {
    const double d = DeflexionDuCurseur(pasBase, curseur->GetValue());
    // The comparison is with the mesh in place, not with the component's stored value. After a
    // failed meshing `deflexion` is unchanged, so the next move is still judged against the mesh
    // really shown.
    if (!composant || !composant->formeValide || !FautRemailler(d, deflexion)) return;
    if (Mailler(d)) {
        deflexion = d;
        remaille_ = true;
    }
}

void CDimTesselateDlg::OnOK() {
    // Without a remesh nothing is written. A component stored as automatic, say -1, has its
    // computed deflection in `deflexion`; the `remaille_` test keeps a plain OK from replacing -1
    // with that number and marking the document modified.
    if (composant && composant->formeValide && deflexion != composant->deflexion && remaille_) {
        composant->deflexion = deflexion;
        if (document) document->SetModifiedFlag(true);
    }
    EndModal(wxID_OK);
}

void CDimTesselateDlg::OnCancel() {
    if (composant && composant->formeValide && remaille_) {
        // The stored deflection's mesh again (an automatic one is recomputed as such).
        if (Mailler(composant->deflexion > 0 ? composant->deflexion : -1.0)) remaille_ = false;
    }
    if (IsModal()) EndModal(wxID_CANCEL);
}

void CDimTesselateDlg::OnTouche(wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    if (k == WXK_ESCAPE) {
        // The Escape that stopped a meshing does not also close the dialog.
        if (wxGetLocalTimeMillis().GetValue() - arretA_ > 1000) OnCancel();
    } else if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
        OnOK();
    } else {
        e.Skip();
    }
}

CDimTesselateDlg* DialogueTesselationOuvert() { return dialogueOuvert; }
