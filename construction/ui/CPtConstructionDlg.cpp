/*
 * Turns typed values and picked control points into previews and finished objects. A typed value
 * goes from its edit to the page's core object, then Construire previews the result and the views
 * are refreshed; picked points come in through ActualiserPage, which reads them before it
 * previews. The document's m_nModeOutil, 5 to 9 in tab order, decides which page reads and builds.
 * Until SetDocument has supplied a document with its point list, ActualiserPage returns at once.
 * While a page fills its own edits, garde keeps their text events from being taken for typing.
 */
#include "construction/ui/CPtConstructionDlg.h"

#include <cmath>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "app/COrvaneDoc.h"
#include "app/PalettesPoints.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CMainFrame.h"
#include "construction/ui/CPtAxisDlg.h"
#include "controls/ui/CColorCEdit.h"
#include "controls/ui/CMyStatusBar.h"
#include "foundation/CChaine.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }

constexpr unsigned long kBleu = 0xFF901E;  // RGB(30, 144, 255) as a colour reference

std::string F(double v) { return Format("%f", v); }

// Every index other than 0 or 1 gives z, so callers keep i within 0 to 2.
double Coordonnee(const CDPoint& p, int i) { return i == 0 ? p.x : (i == 1 ? p.y : p.z); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shape pages

CPtConstrPageDlg::CPtConstrPageDlg(wxWindow* parent, CPtConstructionDlg& b, CPageConstruction& p,
                                   int depart)
    : CTabPageSSL(parent), page(p), barre(b), saisieDepart(depart) {
    // A click outside the edits chooses no group.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        SurClic(0);
        e.Skip();
    });
}

// Adds exactly two grid cells, the label and one sizer holding all the edits, so a row of three
// coordinates still fits a two-column grid. Each edit is entered in saisies under its control id,
// which lookup, colouring and value writing rely on.
void CPtConstrPageDlg::AjouterLigne(wxSizer* grille, unsigned libelle, std::vector<int> ids) {
    grille->Add(new wxStaticText(this, wxID_ANY, T(libelle)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                3);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    for (int id : ids) {
        auto* e =
            new CColorCEdit(this, id, "", wxDefaultPosition, wxSize(ids.size() > 1 ? 78 : 90, -1));
        saisies[id] = e;
        ligne->Add(e, 0, wxRIGHT, 2);
        // The handlers sit on the inner Edition() control and capture id by value, because the
        // loop variable is gone when they run.
        e->Edition()->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { SurTexte(id); });
        e->Edition()->Bind(wxEVT_LEFT_DOWN, [this, id](wxMouseEvent& ev) {
            SurClic(id);
            ev.Skip();
        });
    }
    grille->Add(ligne, 0);
}

CColorCEdit* CPtConstrPageDlg::Saisie(int id) const {
    const auto it = saisies.find(id);
    return it == saisies.end() ? nullptr : it->second;
}

// Texte(id) is the page's own virtual method here; it hides the resource function of the same name
// that T() calls. It is pure virtual in this class, so each shape page calls AfficherValeurs from
// its own constructor, once its rows exist.
void CPtConstrPageDlg::AfficherValeurs() {
    garde = true;
    for (auto& [id, e] : saisies) e->SetValeur(Texte(id));
    garde = false;
}

void CPtConstrPageDlg::ColorerSaisies() {
    for (auto& [id, e] : saisies) {
        // Group 0 stands for no choice. Without the first test, edits whose group is 0 would turn
        // blue whenever no group is active.
        const bool active = page.groupe != 0 && page.GroupeDuControle(id) == page.groupe;
        e->SetCouleurFond(active ? kBleu : 0xFFFFFF);
        e->SetCouleurTexte(active ? 0xFFFFFF : 0);
    }
}

// The core page is reset first because the colours depend on page.groupe and the edits on its
// values. The views are not refreshed here: the palette's Reinitialiser does that after this call.
void CPtConstrPageDlg::Reinitialiser() {
    page.Reinitialiser(barre.Contexte());
    if (CColorCEdit* e = Saisie(saisieDepart)) e->Edition()->SetFocus();
    ColorerSaisies();
    AfficherValeurs();
}

void CPtConstrPageDlg::SurTexte(int id) {
    if (garde) return;
    CColorCEdit* e = Saisie(id);
    // A value that Saisir refuses ends here, without a preview. The text is not written back by
    // this method, so typing is not disturbed from here.
    if (!e || !page.Saisir(barre.Contexte(), id, TexteEnReel(e->GetValeur(), true))) return;
    // Without a document the mode is 0, for which PageDuMode has no page, so nothing could be
    // built.
    barre.Construire(barre.Contexte().document ? barre.Contexte().document->m_nModeOutil : 0, true);
    barre.MettreAJourVues();
}

// Makes the clicked edit's group the active one. A page whose LitAuClic is true also takes in the
// current selection at once, but Construire is not called from here.
void CPtConstrPageDlg::SurClic(int id) {
    page.groupe = page.GroupeDuControle(id);
    if (page.groupe != 0 && page.LitAuClic()) barre.LirePoints();
    ColorerSaisies();
}

// The base receives a reference to valeurs, a member constructed after it, so the base constructor
// may keep that reference but must not read through it. The other shape pages follow the same
// pattern.
CPtConstrBoiteDlg::CPtConstrBoiteDlg(wxWindow* parent, CPtConstructionDlg& b)
    : CPtConstrPageDlg(parent, b, valeurs, 6435) {
    auto* grille = new wxFlexGridSizer(2, 3, 3);
    AjouterLigne(grille, 87502, {6435, 6436, 6437});
    AjouterLigne(grille, 87503, {6438, 6439, 6440});
    AjouterLigne(grille, 87504, {6441});
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(grille, 0, wxALL, 3);
    SetSizer(s);
    ColorerSaisies();
    AfficherValeurs();
}

std::string CPtConstrBoiteDlg::Texte(int id) const {
    const CPageBoite& v = valeurs;
    if (id <= 6437) return F(Coordonnee(v.centre, id - 6435));
    const double valeursSaisies[] = {v.lx, v.ly, v.lz, v.epaisseur};
    // Ids 6438 to 6441 index the table directly: 6441 gives 3, the epaisseur. A new edit on this
    // page needs its own case before this line.
    return F(valeursSaisies[id - 6438]);
}

CPtConstrCylDlg::CPtConstrCylDlg(wxWindow* parent, CPtConstructionDlg& b)
    : CPtConstrPageDlg(parent, b, valeurs, 6442) {
    auto* grille = new wxFlexGridSizer(3, 3, 3);
    // A spin id of 0 marks a row without arrows. Such a row gets a spacer instead, because the
    // grid has three columns and a missing cell would shift all the rows after it.
    const struct {
        unsigned libelle;
        int id;
        int spin;
    } lignes[] = {{87505, 6442, 0}, {87504, 6443, 0},    {87506, 6444, 0},
                  {87507, 6445, 0}, {87508, 6446, 6465}, {87509, 6447, 6466}};
    for (const auto& l : lignes) {
        AjouterLigne(grille, l.libelle, {l.id});
        if (l.spin) {
            auto* spin =
                new wxSpinButton(this, l.spin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
            // The button's position is never read, only the direction of each event. The range
            // covers both signs so that the arrows can go either way from 0.
            spin->SetRange(-100000, 100000);
            // The up arrow passes -1 and the down arrow 1. The id is copied into the lambda
            // because l refers to a table local to this constructor.
            spin->Bind(wxEVT_SPIN_UP, [this, id = l.spin](wxSpinEvent&) { Tourner(id, -1); });
            spin->Bind(wxEVT_SPIN_DOWN, [this, id = l.spin](wxSpinEvent&) { Tourner(id, 1); });
            (l.spin == 6465 ? spin1 : spin2) = spin;
            grille->Add(spin, 0);
        } else grille->AddSpacer(0);
    }
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(grille, 0, wxALL, 3);
    SetSizer(s);
    ColorerSaisies();
    // Runs the override below, which uses both spin buttons and the angle edits without a null
    // check, so it has to come after the loop that creates them.
    AfficherValeurs();
}

std::string CPtConstrCylDlg::Texte(int id) const {
    const CPageCylindre& v = valeurs;
    switch (id) {
        case 6442: return F(v.hauteur);
        case 6443: return F(v.epaisseur);
        case 6444: return F(v.rayon1);
        case 6445: return F(v.rayon2);
        case 6446: return Format("%.1f", v.angle1);
        default: return Format("%.1f", v.angle2);
    }
}

void CPtConstrCylDlg::AfficherValeurs() {
    CPtConstrPageDlg::AfficherValeurs();
    for (int id : {6446, 6447}) Saisie(id)->Enable(valeurs.anglesActifs);
    spin1->Enable(valeurs.anglesActifs);
    spin2->Enable(valeurs.anglesActifs);
}

// All the edits are rewritten before the preview, since a cylinder preview leaves the angle edits
// alone while they are enabled. Mode 6 is passed outright because these arrows belong to the
// cylinder page.
void CPtConstrCylDlg::Tourner(int id, int delta) {
    valeurs.DeplacerAngle(id, delta);
    AfficherValeurs();
    barre.Construire(6, true);
    barre.MettreAJourVues();
}

CPtConstrSphereDlg::CPtConstrSphereDlg(wxWindow* parent, CPtConstructionDlg& b)
    : CPtConstrPageDlg(parent, b, valeurs, 6451) {
    auto* grille = new wxFlexGridSizer(2, 3, 3);
    AjouterLigne(grille, 87502, {6448, 6449, 6450});
    AjouterLigne(grille, 87510, {6451});
    AjouterLigne(grille, 87504, {6452});
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(grille, 0, wxALL, 3);
    SetSizer(s);
    ColorerSaisies();
    AfficherValeurs();
}

std::string CPtConstrSphereDlg::Texte(int id) const {
    const CPageSphere& v = valeurs;
    if (id <= 6450) return F(Coordonnee(v.centre, id - 6448));
    return F(id == 6451 ? v.rayon : v.epaisseur);
}

CPtConstrPrismDlg::CPtConstrPrismDlg(wxWindow* parent, CPtConstructionDlg& b)
    : CPtConstrPageDlg(parent, b, valeurs, 6453) {
    auto* grille = new wxFlexGridSizer(2, 3, 3);
    AjouterLigne(grille, 87511, {6453});
    AjouterLigne(grille, 87504, {6454});
    AjouterLigne(grille, 87512, {6455, 6456, 6457});
    AjouterLigne(grille, 87513, {6458, 6459, 6460});
    AjouterLigne(grille, 87514, {6461, 6462, 6463});
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(grille, 0, wxALL, 3);
    SetSizer(s);
    ColorerSaisies();
    AfficherValeurs();
}

std::string CPtConstrPrismDlg::Texte(int id) const {
    const CPagePrisme& v = valeurs;
    if (id == 6453) return F(v.longueur);
    if (id == 6454) return F(v.epaisseur);
    // The nine corner ids run corner by corner: 6459 gives i = 4, so corner 4 / 3 = 1 and
    // coordinate 4 % 3 = 1, its y.
    const int i = id - 6455;
    return F(Coordonnee(v.coins[static_cast<size_t>(i / 3)], i % 3));
}

// Derives from the plain tab page and not from CPtConstrPageDlg: it has no edits or groups.
// PageDuMode therefore returns null for mode 9, and LirePoints and Construire treat that mode
// separately.
CPtConstrDetDlg::CPtConstrDetDlg(wxWindow* parent) : CTabPageSSL(parent) {
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, T(87515)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    compte = new wxStaticText(this, 6464, "0");
    ligne->Add(compte, 0, wxALIGN_CENTER_VERTICAL);
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(ligne, 0, wxALL, 4);
    SetSizer(s);
}

void CPtConstrDetDlg::AfficherCompte() { compte->SetLabel(Format("%d", valeurs.compte)); }

void CPtConstrDetDlg::EffacerCompte() {
    valeurs.compte = 0;
    compte->SetLabel("0");
}

// ---------------------------------------------------------------------------------------------
// The palette

CPtConstructionDlg::CPtConstructionDlg(wxWindow* parent, CMainFrame& c)
    : wxPanel(parent, wxID_ANY), cadre(c) {
    // The core pages receive this context and reach the status bar, the tree and the axis palette
    // through it.
    contexte.cadre = this;
    auto* haut = new wxBoxSizer(wxHORIZONTAL);
    auto* titre = new wxStaticText(this, 6430, T(87501));
    wxFont police = titre->GetFont();
    police.SetWeight(wxFONTWEIGHT_HEAVY);
    titre->SetFont(police);
    boutonReinitialiser =
        new wxButton(this, 6433, T(87516), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    boutonReinitialiser->Enable(false);
    boutonDeploiement = new wxButton(this, 6431, ">", wxDefaultPosition, wxSize(44, -1));
    haut->Add(titre, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    haut->Add(boutonReinitialiser, 0, wxALL, 2);
    haut->Add(boutonDeploiement, 0, wxALL, 2);
    onglets = new CTabCtrlSSL(this, 6434);
    boite = new CPtConstrBoiteDlg(onglets, *this);
    cylindre = new CPtConstrCylDlg(onglets, *this);
    sphere = new CPtConstrSphereDlg(onglets, *this);
    prisme = new CPtConstrPrismDlg(onglets, *this);
    detecteurs = new CPtConstrDetDlg(onglets);
    // The order is binding: ChoisirOnglet adds 5 to the tab index to get the tool mode, and
    // PageDuMode maps the modes back to these pages.
    onglets->AjouterPage(Texte(34336), 393, boite);
    onglets->AjouterPage(Texte(34337), 394, cylindre);
    onglets->AjouterPage(Texte(34338), 395, sphere);
    onglets->AjouterPage(Texte(34339), 396, prisme);
    onglets->AjouterPage(Texte(34340), 397, detecteurs);
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(haut, 0, wxEXPAND);
    s->Add(onglets, 1, wxEXPAND | wxALL, 2);
    SetSizer(s);

    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPtConstructionDlg::SurOnglet, this);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // Keys handled here are not skipped, so the focused edit does not receive them. Escape is
        // passed on when there is no point list yet.
        if (e.GetKeyCode() == WXK_ESCAPE && contexte.liste) {
            contexte.liste->Deselectionner(0);
            MettreAJourVues();
        } else if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER)
            cadre.ExecuterCommande(6432);
        else e.Skip();
    });
    Deployer(false);
}

// The tab control is a child window that the wxPanel base destroys after this class's own part is
// gone. A page change raised during that time must no longer reach SurOnglet.
CPtConstructionDlg::~CPtConstructionDlg() {
    Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPtConstructionDlg::SurOnglet, this);
}

void CPtConstructionDlg::SurOnglet(wxBookCtrlEvent& e) {
    e.Skip();
    // Notebook events travel up through parent windows, so the source is checked before the index
    // is used.
    if (e.GetEventObject() == onglets) ChoisirOnglet(e.GetSelection());
}

void CPtConstructionDlg::SetDocument(COrvaneDoc* d) {
    // A null document or one without control points is ignored and the previous context stays. The
    // list pointer stored below is borrowed from the document, which keeps ownership.
    if (!d || !d->m_pPointsControle) return;
    contexte.document = d;
    contexte.liste = d->m_pPointsControle.get();
}

void CPtConstructionDlg::MettreAJourVues() { cadre.MettreAJourVues(3); }

CPtConstrPageDlg* CPtConstructionDlg::PageDuMode(int mode) const {
    switch (mode) {
        case 5: return boite;
        case 6: return cylindre;
        case 7: return sphere;
        case 8: return prisme;
        default: return nullptr;
    }
}

void CPtConstructionDlg::ChoisirOnglet(int index) {
    // Tab 2 gives mode 7, the sphere. A collapsed palette leaves the mode alone, because the
    // creation palette writes its own modes to the same field. The mode must be set before
    // ActualiserPage, which reads it.
    if (contexte.document && deploye) contexte.document->m_nModeOutil = index + 5;
    boutonReinitialiser->Enable(deploye && index < 4);
    ActualiserPage();
    MettreAJourVues();
}

void CPtConstructionDlg::LirePoints() {
    if (!contexte.document) return;
    const int mode = contexte.document->m_nModeOutil;
    if (mode == 9) {
        if (detecteurs->valeurs.LirePoints(contexte)) detecteurs->AfficherCompte();
        return;
    }
    // Modes outside 5 to 8 find no page, so picks made for another palette's tool change nothing
    // here.
    if (CPtConstrPageDlg* p = PageDuMode(mode)) {
        p->page.LirePoints(contexte);
        p->ColorerSaisies();
        p->AfficherValeurs();
    }
}

void CPtConstructionDlg::ActualiserPage() {
    if (!contexte.liste || !contexte.document) return;
    // The selection is read first so that the preview is built from the current picks.
    LirePoints();
    Construire(contexte.document->m_nModeOutil, true);
}

bool CPtConstructionDlg::Construire(int mode, bool apercu) {
    if (!contexte.Valide()) return false;
    if (mode == 9) {
        const bool ok = detecteurs->valeurs.Construire(contexte, apercu);
        // A finished build empties the count, a preview shows it, and a failure leaves the label
        // as it was.
        if (ok && !apercu) detecteurs->EffacerCompte();
        else if (ok) detecteurs->AfficherCompte();
        return ok;
    }
    CPtConstrPageDlg* p = PageDuMode(mode);
    if (!p) return false;
    const bool ok = p->page.Construire(contexte, apercu);
    if (ok && !apercu) {
        // These are the same starting ids that the page constructors pass as saisieDepart, which
        // is protected there; the two lists have to stay in step.
        if (CColorCEdit* e = p->Saisie(p == boite      ? 6435
                                       : p == cylindre ? 6442
                                       : p == sphere   ? 6451
                                                       : 6453))
            e->Edition()->SetFocus();
        p->ColorerSaisies();
    }
    // The values a build resets, a cone's angles, a prism's corners moved to the near end.
    if (!apercu || p == cylindre || p == prisme) {
        if (p == cylindre && apercu) {
            // Only the angles: the edit being typed into keeps its text.
            p->garde = true;
            // The angles are written only while their edits are disabled. When enabled, one may be
            // in use, and rewriting would turn a typed "4" into "4.0".
            for (int id : {6446, 6447})
                if (!cylindre->valeurs.anglesActifs)
                    p->Saisie(id)->SetValeur(Format(
                        "%.1f", id == 6446 ? cylindre->valeurs.angle1 : cylindre->valeurs.angle2));
            p->garde = false;
            for (int id : {6446, 6447}) p->Saisie(id)->Enable(cylindre->valeurs.anglesActifs);
            cylindre->spin1->Enable(cylindre->valeurs.anglesActifs);
            cylindre->spin2->Enable(cylindre->valeurs.anglesActifs);
        } else if (p != prisme || !apercu || p->page.groupe != 2) p->AfficherValeurs();
    }
    return ok;
}

void CPtConstructionDlg::Reinitialiser(int mode) {
    if (CPtConstrPageDlg* p = PageDuMode(mode)) {
        p->Reinitialiser();
        MettreAJourVues();
    }
}

void CPtConstructionDlg::Deployer(bool oui) {
    deploye = oui;
    boutonDeploiement->SetLabel(oui ? "<" : ">");
    onglets->Show(oui);
    boutonReinitialiser->Enable(oui && Onglet() < 4);
    // Only opening refreshes the page, using whatever mode the document already holds; collapsing
    // leaves the last preview as it stands.
    if (oui) ActualiserPage();
    Layout();
    if (GetParent()) {
        GetParent()->Layout();
        GetParent()->InvalidateBestSize();
    }
}

// ---------------------------------------------------------------------------------------------
// What the pages ask of the frame

void CPtConstructionDlg::TexteEtat(const std::string& texte) {
    if (CMyStatusBar* b = cadre.BarreEtat()) {
        b->SetStyleVolet(0, 0x100000);
        b->SetTexteVolet(0, texte, texte);
        b->Refresh(false);
    }
}

void CPtConstructionDlg::Message(const std::string& texte) {
    BoiteMessage(texte, MB_OK, MB_ICONWARNING);
}

VArbreModele* CPtConstructionDlg::Arbre() { return cadre.ArbreModele(); }

void CPtConstructionDlg::SelectionnerItem(ElementArbre item) {
    if (VArbreModele* a = cadre.ArbreModele()) a->SelectionnerElement(item);
}

void CPtConstructionDlg::DevelopperItem(CComposant* composant) {
    // Only the wx tree exposes a control to expand, hence the cast; with another tree, or a
    // component that has no item or is no group, nothing happens.
    auto* a = dynamic_cast<CArbreModeleWx*>(cadre.ArbreModele());
    if (a && composant && composant->itemArbre && composant->EstGroupe())
        a->Controle()->Expand(CArbreModeleWx::Item(composant->itemArbre));
}

bool CPtConstructionDlg::ProposerRepere(const CDPoint& axe) {
    if (!barreAxes || !contexte.document) return false;
    // The page previews again in the new frame from here: that preview proposes nothing more.
    if (enProposition) return true;
    enProposition = true;
    const double l = axe.Norme();
    // A zero axis has no direction and would divide by zero below. The flag is cleared on this way
    // out too, or later proposals would be answered without being carried out.
    if (l <= 0) {
        enProposition = false;
        return false;
    }
    const CDPoint a(axe.x / l, axe.y / l, axe.z / l);
    CDPoint b(0, a.z, -a.y);  // a x (1, 0, 0)
    const double lb = b.Norme();
    b = CDPoint(b.x / lb, b.y / lb, b.z / lb);
    // c = a x b completes a right-handed frame, as Appliquer requires. For a = (0.6, 0.8, 0), b is
    // (0, 0, -0.8), normalised to (0, 0, -1), and c is (-0.8, 0.6, 0).
    const CDPoint c(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    barreAxes->axes.axes = {a, b, c};
    // No axis may stay active, or the axis palette would still report one being defined.
    barreAxes->axes.axeActif = 0;
    barreAxes->Appliquer();
    if (!barreAxes->Deployee()) cadre.ExecuterCommande(6471);
    // The frame is switched on only if it is off; if it is already on, the page is refreshed
    // directly so that its preview uses the new axes.
    if (!contexte.document->m_bRepereTravail) cadre.ExecuterCommande(6470);
    else ActualiserPage();
    barreAxes->AfficherValeurs();
    enProposition = false;
    return true;
}
