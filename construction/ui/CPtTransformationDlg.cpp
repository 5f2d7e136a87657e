/*
 * Turns four pages of typed or captured parameters into one transformation, applied to the
 * selected control items or, without any, to the component selected in the tree. Edits, captures
 * and the reverse button change a page's parameters first and then go through Appliquer, which
 * previews or commits the record given by Enregistrement. A page's state number says which group
 * of edits is blue. The bar lends the pages its document, control list, target and messages, so
 * SetDocument has to run before a capture or preview can do anything.
 */
#include "construction/ui/CPtTransformationDlg.h"

#include <cmath>
#include <functional>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CColorCEdit.h"
#include "controls/ui/CMyStatusBar.h"
#include "foundation/CChaine.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }

constexpr unsigned long kBlanc = 0xFFFFFF, kNoir = 0, kGris = 0xDCDCDC, kGrisTexte = 0x828282;

void Colorer(CColorCEdit* e, unsigned long fond, unsigned long texte) {
    e->SetCouleurFond(fond);
    e->SetCouleurTexte(texte);
}

// A row of three edits under a label.
void Rangee(wxWindow* page, wxSizer* s, unsigned libelle, const std::vector<CColorCEdit*>& edits) {
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(page, wxID_ANY, T(libelle), wxDefaultPosition, wxSize(70, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    for (CColorCEdit* e : edits) ligne->Add(e, 0, wxALL, 1);
    s->Add(ligne, 0, wxALL, 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page pattern

CPageTransformation::CPageTransformation(wxWindow* parent, CPtTransformationDlg& b, int m, int f)
    : CTabPageSSL(parent), mode(m), barre(b), focus(f) {
    // A click elsewhere in the page: the parameters are defined.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        SurClic(0);
    });
}

// Creates an edit and registers it at the next index. Saisir, EcrirePoint and focus address edits
// by that index, so the order of these calls in a page's constructor matters: the rotation page's
// seventh call gives index 6, the angle.
CColorCEdit* CPageTransformation::Saisie(int id, int groupe) {
    auto* e = new CColorCEdit(this, id, "", wxDefaultPosition, wxSize(78, -1));
    const int index = int(saisies.size());
    saisies.push_back(e);
    groupes.push_back(groupe);
    // Text changes stay in the page: edit 6495 shares its number with the bar's reverse button.
    e->Edition()->Bind(wxEVT_TEXT, [this, index](wxCommandEvent&) { SurTexte(index); });
    e->Edition()->Bind(wxEVT_LEFT_DOWN, [this, groupe](wxMouseEvent& ev) {
        ev.Skip();
        SurClic(groupe);
    });
    return e;
}

// Negative zero compares equal to 0, so it is written as 0.000000 and not as -0.000000.
void CPageTransformation::Ecrire(CColorCEdit* e, const char* format, double v) {
    e->SetValeur(Format(format, v == 0 ? 0.0 : v));
}

void CPageTransformation::EcrirePoint(size_t premier, const CDPoint& p) {
    Ecrire(saisies[premier], "%f", p.x);
    Ecrire(saisies[premier + 1], "%f", p.y);
    Ecrire(saisies[premier + 2], "%f", p.z);
}

// Only Capture::Lue rewrites the edits; after any other result they stay as they were, and the
// caller gets the result so that it can report a refusal.
Capture CPageTransformation::LirePoints() {
    CListPointControle* l = barre.Liste();
    if (!l) return Capture::Rien;
    const Capture c = Lire(*l);
    if (c == Capture::Lue) {
        ColorerSaisies();
        AfficherValeurs();
    }
    return c;
}

// RemettreAZero comes first because the colours and texts below are read from what it resets. The
// rotation page has focus 3, the first axis edit: the axis is its group 1 although the centre
// edits come before it.
void CPageTransformation::Reinitialiser() {
    RemettreAZero();
    saisies[size_t(focus)]->Edition()->SetFocus();
    ColorerSaisies();
    AfficherValeurs();
}

// With nothing to reverse, neither the edits nor the preview change. Otherwise the edits are
// rewritten under garde, so the preview has to be requested here.
void CPageTransformation::InverserSens() {
    if (!Inverser()) return;
    AfficherValeurs();
    Appliquer(true);
}

void CPageTransformation::ColorerSaisies() {
    for (size_t i = 0; i < saisies.size(); ++i) {
        if (groupes[i] == Etat()) Colorer(saisies[i], kBleu, kBlanc);
        else Colorer(saisies[i], kBlanc, kNoir);
    }
}

// A typed value is stored by the page's Saisir before the preview reads it. garde stops the writes
// of AfficherValeurs, and a text that gives no number keeps the previous value.
void CPageTransformation::SurTexte(int index) {
    if (garde) return;
    const double v = TexteEnReel(saisies[size_t(index)]->GetValeur(), true);
    if (std::isnan(v)) return;
    Saisir(index, v);
    Appliquer(true);
    barre.MettreAJourVues();
}

void CPageTransformation::SurClic(int etat) {
    SetEtat(etat);
    ColorerSaisies();
}

// Preview and final validation share the checks and the view state; only the block under !apercu
// changes items or components. False means that a check stopped the work, and a refused preview
// reports in the status bar where a final validation opens a box.
bool CPageTransformation::Appliquer(bool apercu) {
    COrvaneDoc* doc = barre.Document();
    CListPointControle* liste = barre.Liste();
    if (!doc || !liste) return false;
    const CTransformation t = Enregistrement();
    // Checked before the view state is written, so after a null direction that state still
    // describes the last accepted parameters.
    if (!DirectionValide(t)) {
        barre.Signaler(kTexteDirectionNulle, apercu);
        return false;
    }
    if (CMyStatusBar* b = barre.Cadre().BarreEtat()) {
        const std::string repos = Texte(57345);
        b->SetStyleVolet(0, 0x100000);
        b->SetTexteVolet(0, repos, repos);
    }
    doc->m_bApercu = 1;
    CEtatVue& vue = doc->EtatVue();
    vue.typePalette = mode;
    vue.apercuTransformation = true;
    vue.pointsTransformation.paletteDeployee = barre.Deployee();
    DecrireApercu();
    CComposant* cible = barre.Cible();
    if (!cible) {
        barre.Signaler(kTexteSansCible, apercu);
        return false;
    }
    VArbreModele* arbre = barre.Cadre().ArbreModele();
    if (!arbre) return false;
    // A rotation by 0 would leave everything in place, so it ends here without a message and
    // without an undo entry.
    if (t.type == CTransformation::Rotation && t.valeurs[6] == 0) return false;
    if (!apercu) {
        const bool copie = doc->m_bCopie != 0;
        if (SelectionNonVide(*liste)) TransformerSelection(*liste, CMatrice(t), copie);
        else {
            CComposant* g = doc->m_pComposantSelectionne;
            if (!g || !DansArbre(doc->m_pRacine, g)) {
                barre.Signaler(kTexteSansCible, false);
                return false;
            }
            // A placement that cannot be inverted (a scaling by 0) refuses before anything changes.
            CTransformation local;
            if (!ExprimerDansRepere(*g, t, local)) {
                barre.Signaler(kTexteRepereSingulier, false);
                return false;
            }
            // The copy is inserted under the target first and g is then redirected to it, so the
            // transformation below moves the copy and the original keeps its place. A failed copy
            // returns before an undo entry is recorded.
            if (copie) {
                unsigned erreur = 0;
                CComposant* x = nullptr;
                CComposant* noeud = CopierSousCible(*g, *cible, arbre, erreur, &x);
                if (!noeud) {
                    barre.Signaler(erreur, false);
                    return false;
                }
                if (mode == 10) noeud->SelectionnerDansArbre();
                doc->m_pAction->EnregistrerEtat(noeud, CAction::INSERTION, Texte(34787) + x->nom);
                g = x;
            } else
                doc->m_pAction->EnregistrerEtat(g, CAction::TRANSFORMATIONS, Texte(34797) + g->nom);
            TransformerComposant(*g, t);
            doc->m_pRacine->MettreAJourMatrices();
            doc->SetModifiedFlag(true);
            barre.Cadre().InvaliderAffichage();
        }
        SetEtat(0);
        ColorerSaisies();
    }
    barre.MettreAJourVues();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Translation

CPtTransfTransDlg::CPtTransfTransDlg(wxWindow* parent, CPtTransformationDlg& b)
    : CPageParametres(parent, b, 10, 0) {
    auto* s = new wxBoxSizer(wxVERTICAL);
    // A braced list is evaluated from left to right, so these calls register x, y and z as indices
    // 0, 1 and 2. Plain function arguments would not guarantee that order.
    Rangee(this, s, 88030, {Saisie(6495, 1), Saisie(6496, 1), Saisie(6497, 1)});
    SetSizer(s);
    ColorerSaisies();
    AfficherValeurs();
}

// This page also takes the picked point out of the capture and hands it to the document and the
// view, but only after Capture::Lue.
Capture CPtTransfTransDlg::Lire(CListPointControle& l) {
    CDPoint pique;
    const Capture c = p.LirePoints(l, &pique);
    COrvaneDoc* doc = barre.Document();
    if (c == Capture::Lue && doc) {
        doc->DefinirPointPique(pique);
        doc->EtatVue().pointCourant = pique;
    }
    return c;
}

// garde makes SurTexte ignore text events raised by these writes; otherwise the first edit could
// store its rounded text and start a preview while the other two still show old values.
void CPtTransfTransDlg::AfficherValeurs() {
    garde = true;
    EcrirePoint(0, p.vecteur);
    garde = false;
}

bool CPtTransfTransDlg::Inverser() {
    if (p.vecteur.Norme() == 0) return false;
    p.Inverser();
    return true;
}

void CPtTransfTransDlg::DecrireApercu() const {
    PointsTransformation& v = barre.Document()->EtatVue().pointsTransformation;
    v.p1 = p.origine;
    v.p2 = p.fin;
}

// ---------------------------------------------------------------------------------------------
// Rotation

CPtTransfRotatDlg::CPtTransfRotatDlg(wxWindow* parent, CPtTransformationDlg& b)
    : CPageParametres(parent, b, 11, 3) {
    // The layout is centre, axis, angle (indices 0-2, 3-5 and 6), but the groups are 2, 1 and 3,
    // so state 1 lights up the second row.
    auto* s = new wxBoxSizer(wxVERTICAL);
    Rangee(this, s, 88031, {Saisie(6498, 2), Saisie(6499, 2), Saisie(6500, 2)});
    Rangee(this, s, 88032, {Saisie(6502, 1), Saisie(6503, 1), Saisie(6504, 1)});
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, T(88033), wxDefaultPosition, wxSize(70, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    ligne->Add(Saisie(6501, 3), 0, wxALL, 1);
    spin = new wxSpinButton(this, 6505, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The spin's own value is not read, only its up and down events. A range starting at 0 would
    // leave the down arrow nothing to count.
    spin->SetRange(-1000000, 1000000);
    ligne->Add(spin, 0, wxALL, 1);
    s->Add(ligne, 0, wxALL, 1);
    SetSizer(s);
    // Tourner subtracts what it gets, so the up arrow passes -1 and turns an angle of 45 into 46.
    spin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { Tourner(-1); });
    spin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { Tourner(1); });
    spin->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        SurClic(3);
    });
    ColorerSaisies();
    AfficherValeurs();
}

// The angle shows two decimals, the points six. p.angle keeps its full value: 30.126 shows as
// 30.13, and garde prevents that text from being read back.
void CPtTransfRotatDlg::AfficherValeurs() {
    garde = true;
    EcrirePoint(0, p.centre);
    EcrirePoint(3, p.axe);
    saisies[6]->SetValeur(Format("%.2f", p.angle));
    garde = false;
}

void CPtTransfRotatDlg::Saisir(int index, double v) {
    if (index < 3) (index == 0 ? p.centre.x : index == 1 ? p.centre.y : p.centre.z) = v;
    else if (index < 6) (index == 3 ? p.axe.x : index == 4 ? p.axe.y : p.axe.z) = v;
    else p.angle = v;
}

bool CPtTransfRotatDlg::Inverser() {
    p.Inverser();
    return true;
}

// The edits are written under garde, so no SurTexte call follows and the preview is started here.
// The last call redraws even when Appliquer returns early, as it does once the angle reaches 0.
void CPtTransfRotatDlg::Tourner(int delta) {
    p.angle -= delta;
    AfficherValeurs();
    Appliquer(true);
    barre.MettreAJourVues();
}

void CPtTransfRotatDlg::DecrireApercu() const {
    PointsTransformation& v = barre.Document()->EtatVue().pointsTransformation;
    v.pointAxe = p.centre;
    v.directionAxe = p.axe;
    v.angle = p.angle;
}

// ---------------------------------------------------------------------------------------------
// Point symmetry

CPtTransfSymmeDlg::CPtTransfSymmeDlg(wxWindow* parent, CPtTransformationDlg& b)
    : CPageParametres(parent, b, 12, 0) {
    // A point symmetry has no direction: this page keeps the base Inverser, which returns false,
    // and the bar disables the reverse button for mode 12.
    auto* s = new wxBoxSizer(wxVERTICAL);
    Rangee(this, s, 88031, {Saisie(6512, 1), Saisie(6513, 1), Saisie(6514, 1)});
    SetSizer(s);
    ColorerSaisies();
    AfficherValeurs();
}

void CPtTransfSymmeDlg::AfficherValeurs() {
    garde = true;
    EcrirePoint(0, p.centre);
    garde = false;
}

void CPtTransfSymmeDlg::Saisir(int index, double v) {
    (index == 0 ? p.centre.x : index == 1 ? p.centre.y : p.centre.z) = v;
}

void CPtTransfSymmeDlg::DecrireApercu() const {
    barre.Document()->EtatVue().pointsTransformation.centre = p.centre;
}

// ---------------------------------------------------------------------------------------------
// Reflection

CPtTransfReflexDlg::CPtTransfReflexDlg(wxWindow* parent, CPtTransformationDlg& b)
    : CPageParametres(parent, b, 13, 0) {
    auto* s = new wxBoxSizer(wxVERTICAL);
    Rangee(this, s, 88034, {Saisie(6506, 1), Saisie(6507, 1), Saisie(6508, 1)});
    Rangee(this, s, 88035, {Saisie(6509, 2), Saisie(6510, 2), Saisie(6511, 2)});
    SetSizer(s);
    ColorerSaisies();
    AfficherValeurs();
}

void CPtTransfReflexDlg::AfficherValeurs() {
    garde = true;
    EcrirePoint(0, p.normale);
    EcrirePoint(3, p.pointPlan);
    garde = false;
}

// Indices 0 to 2 go to the parameters as component numbers of the normal; 3 to 5 write the plane
// point, so index 4 sets pointPlan.y.
void CPtTransfReflexDlg::Saisir(int index, double v) {
    if (index < 3) p.SaisirNormale(index, v);
    else (index == 3 ? p.pointPlan.x : index == 4 ? p.pointPlan.y : p.pointPlan.z) = v;
}

bool CPtTransfReflexDlg::Inverser() {
    if (p.normale.Norme() == 0) return false;
    p.Inverser();
    return true;
}

void CPtTransfReflexDlg::DecrireApercu() const {
    PointsTransformation& v = barre.Document()->EtatVue().pointsTransformation;
    v.n1 = p.premier;
    v.n2 = p.second;
    v.pointPlan = p.pointPlan;
}

// ---------------------------------------------------------------------------------------------
// The bar

CPtTransformationDlg::CPtTransformationDlg(wxWindow* parent, CMainFrame& c)
    : wxPanel(parent, wxID_ANY), cadre(c) {
    auto* haut = new wxBoxSizer(wxHORIZONTAL);
    titre = new wxStaticText(this, 6492, T(34776));
    boutonDeploiement = new wxButton(this, 6493, ">", wxDefaultPosition, wxSize(44, -1));
    haut->Add(titre, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    haut->Add(boutonDeploiement, 0, wxALL, 2);
    onglets = new CTabCtrlSSL(this, 6494);
    translation = new CPtTransfTransDlg(onglets, *this);
    rotation = new CPtTransfRotatDlg(onglets, *this);
    symetrie = new CPtTransfSymmeDlg(onglets, *this);
    reflexion = new CPtTransfReflexDlg(onglets, *this);
    // The order of these calls fixes the tab index, and the mode is that index + 10: symmetry is
    // tab 2 and mode 12. A new or moved page has to keep this in step with Page().
    onglets->AjouterPage(Texte(34345), 401, translation);
    onglets->AjouterPage(Texte(34346), 402, rotation);
    onglets->AjouterPage(Texte(34347), 403, symetrie);
    onglets->AjouterPage(Texte(34348), 404, reflexion);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutonReinitialiser = new wxButton(this, 6491, T(88037));
    boutonInverser = new wxButton(this, 6495, T(88038));
    boutonCopie = new wxToggleButton(this, 6515, T(88036));
    boutons->Add(boutonReinitialiser, 0, wxALL, 2);
    boutons->Add(boutonInverser, 0, wxALL, 2);
    boutons->Add(boutonCopie, 0, wxALL, 2);
    auto* ligneCible = new wxBoxSizer(wxHORIZONTAL);
    ligneCible->Add(new wxStaticText(this, wxID_ANY, T(88039)), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                    2);
    nomCible = new CColorCEdit(this, 6516, "-----------", wxDefaultPosition, wxSize(170, -1),
                               wxTE_READONLY);
    ligneCible->Add(nomCible, 1, wxALL, 2);
    corps = new wxBoxSizer(wxVERTICAL);
    corps->Add(onglets, 1, wxEXPAND | wxALL, 2);
    corps->Add(boutons, 0, wxEXPAND);
    corps->Add(ligneCible, 0, wxEXPAND);
    auto* s = new wxBoxSizer(wxVERTICAL);
    s->Add(haut, 0, wxEXPAND);
    s->Add(corps, 1, wxEXPAND);
    SetSizer(s);
    boutonReinitialiser->Enable(false);
    Colorer(nomCible, kGris, kGrisTexte);

    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPtTransformationDlg::SurOnglet, this);
    cadre.Bind(wxEVT_TREE_SEL_CHANGED, &CPtTransformationDlg::SurSelectionArbre, this);
    // Arming the target capture: a click on the copy button while copies are off, or on the
    // target's name while they are on; any other click in the bar disarms it.
    boutonCopie->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        ArmerCible(document && !document->m_bCopie);
    });
    nomCible->Edition()->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        ArmerCible(document && document->m_bCopie);
    });
    // Mouse presses do not rise to the parent: every other window of the bar disarms it.
    std::function<void(wxWindow*)> desarmer = [&](wxWindow* w) {
        if (w != boutonCopie && w != nomCible && w != nomCible->Edition())
            w->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
                e.Skip();
                ArmerCible(false);
            });
        for (wxWindow* enfant : w->GetChildren()) desarmer(enfant);
    };
    desarmer(this);
    // This event arrives before the focused control sees the key, so Enter and Escape also work
    // from inside an edit. Enter runs the frame's command instead of calling Appliquer, which
    // gives keyboard and command one path.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE && liste) {
            liste->Deselectionner(0);
            MettreAJourVues();
        } else if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) {
            cadre.ExecuterCommande(6490);
            MettreAJourVues();
        } else e.Skip();
    });
    Deployer(false);
}

// The tree handler is bound on the frame, not on this panel; left bound, it would call into a
// destroyed object at the next tree selection.
CPtTransformationDlg::~CPtTransformationDlg() {
    Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPtTransformationDlg::SurOnglet, this);
    cadre.Unbind(wxEVT_TREE_SEL_CHANGED, &CPtTransformationDlg::SurSelectionArbre, this);
}

void CPtTransformationDlg::SetDocument(COrvaneDoc* d) {
    if (!d) return;
    document = d;
    if (!d->m_pPointsControle) return;
    liste = d->m_pPointsControle.get();
    cible = d->m_pRacine;
    AfficherCible();
}

void CPtTransformationDlg::OublierModele() {
    cible = nullptr;
    ArmerCible(false);
    AfficherCible();
}

CComposant* CPtTransformationDlg::Cible() {
    if (!document) return nullptr;
    // The target may have been deleted, or another model loaded, since it was chosen.
    if (!DansArbre(document->m_pRacine, cible)) {
        cible = document->m_pRacine;
        AfficherCible();
    }
    return cible;
}

void CPtTransformationDlg::AfficherCible() {
    nomCible->SetValeur(cible ? cible->nom : "-----------");
}

void CPtTransformationDlg::ArmerCible(bool oui) {
    cibleArmee = oui;
    if (oui) Colorer(nomCible, CPageTransformation::kBleu, kBlanc);
    else Colorer(nomCible, kGris, kGrisTexte);
}

void CPtTransformationDlg::SurSelectionArbre(wxTreeEvent& e) {
    e.Skip();
    // The choice waits until the event has been handled, so that ComposantSelectionne() can report
    // the new selection.
    if (deploye) CallAfter([this] { ChoisirComposantCible(); });
}

void CPtTransformationDlg::ChoisirComposantCible() {
    if (!document || !cibleArmee) return;
    CComposant* c = cadre.ComposantSelectionne();
    if (!c) return;
    cible = c;
    AfficherCible();
    ArmerCible(false);
}

CPageTransformation* CPtTransformationDlg::Page(int mode) const {
    switch (mode) {
        case 10: return translation;
        case 11: return rotation;
        case 12: return symetrie;
        case 13: return reflexion;
        default: return nullptr;
    }
}

// A preview runs at each typed number, so its messages go to the status bar; a box would interrupt
// the typing.
void CPtTransformationDlg::Signaler(unsigned texte, bool apercu) {
    const std::string t = Texte(texte);
    if (!apercu) {
        BoiteMessage(t, MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (CMyStatusBar* b = cadre.BarreEtat()) {
        b->SetStyleVolet(0, 0x100000);
        b->SetTexteVolet(0, t, t);
    }
}

void CPtTransformationDlg::MettreAJourVues() { cadre.MettreAJourVues(3); }

void CPtTransformationDlg::ActualiserPage() {
    if (!liste || !document) return;
    CPageTransformation* page = Page(10 + Onglet());
    const Capture c = page->LirePoints();
    page->Appliquer(true);
    // Reported last because Appliquer writes the resting text into the same pane and would erase
    // it.
    if (c == Capture::Refusee) Signaler(kTexteAngleIndefini, true);
}

void CPtTransformationDlg::SurOnglet(wxBookCtrlEvent& e) {
    e.Skip();
    if (e.GetEventObject() == onglets) ChoisirOnglet(e.GetSelection());
}

// index has to be the tab already shown, because ActualiserPage works on Onglet() and nothing here
// changes the page. The document's tool mode follows only while the bar is expanded: tab 3 then
// gives mode 13.
void CPtTransformationDlg::ChoisirOnglet(int index) {
    if (document && deploye) document->m_nModeOutil = index + 10;
    boutonInverser->Enable(index + 10 != 12);
    ActualiserPage();
    MettreAJourVues();
}

void CPtTransformationDlg::Deployer(bool oui) {
    deploye = oui;
    boutonDeploiement->SetLabel(oui ? "<" : ">");
    wxFont police = titre->GetFont();
    police.SetWeight(oui ? wxFONTWEIGHT_HEAVY : wxFONTWEIGHT_NORMAL);
    titre->SetFont(police);
    GetSizer()->Show(corps, oui, true);
    if (document) document->EtatVue().pointsTransformation.paletteDeployee = oui;
    if (oui) {
        // Called for its effect: a target that has left the model is replaced by the root before
        // AfficherCible reads its name.
        Cible();
        AfficherCible();
        ActualiserPage();
    }
    Layout();
    if (GetParent()) {
        GetParent()->Layout();
        GetParent()->InvalidateBestSize();
    }
}
