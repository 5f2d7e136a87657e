#include "model_tools/ui/CTableauPeriodiqueDlg.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/textctrl.h>

#include "foundation/Application.h"
#include "model_tools/ui/CChangeMatDlg.h"
#include "physics_data/CElement.h"
#include "physics_data/CTableElements.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

bool Dans(int z, std::initializer_list<int> liste) {
    for (int v : liste)
        if (v == z) return true;
    return false;
}

// A rounded rectangle of radius r filled with the colour, in the rectangle (x, y, w, h).
void RemplirArrondi(wxDC& dc, int x, int y, int w, int h, int r, uint32_t couleur) {
    const wxColour c = CDessinCouleur::VersWx(couleur);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(c));
    dc.DrawRectangle(x + r, y + r, w - 2 * r, h - 2 * r);
    dc.DrawRectangle(x + r, y, w - 2 * r, r);
    dc.DrawRectangle(x + r, y + h - r, w - 2 * r, r);
    dc.DrawRectangle(x, y + r, r, h - 2 * r);
    dc.DrawRectangle(x + w - r, y + r, r, h - 2 * r);
    const CDessin d;
    for (auto [cx, cy] : {std::pair{x + r, y + r},
                          {x + w - r - 1, y + r},
                          {x + r, y + h - r - 1},
                          {x + w - r - 1, y + h - r - 1}})
        d.TracerEllipse(dc, cx, cy, r, r, couleur, couleur, CDessin::REMPLIR);
}

}  // namespace

int EntreeFamille(int z) {
    if (Dans(z, {1, 6, 7, 8, 15, 16, 34})) return CDessinCouleur::ROUGE;
    if (Dans(z, {2, 10, 18, 36, 54, 86})) return CDessinCouleur::VERT;
    if (Dans(z, {3, 11, 19, 37, 55, 87})) return CDessinCouleur::CYAN_CLAIR;
    if (Dans(z, {4, 12, 20, 38, 56, 88})) return CDessinCouleur::JAUNE;
    if (Dans(z, {5, 14, 32, 33, 51, 52, 84})) return CDessinCouleur::MAGENTA;
    if (Dans(z, {9, 17, 35, 53, 85})) return CDessinCouleur::CYAN;
    if (Dans(z, {13, 31, 49, 50, 81, 82, 83})) return CDessinCouleur::ROUGE_CLAIR;
    if ((z >= 21 && z <= 30) || (z >= 39 && z <= 48) || (z >= 72 && z <= 80) ||
        (z >= 104 && z <= 111))
        return CDessinCouleur::VERT_CLAIR;
    if (z >= 57 && z <= 71) return CDessinCouleur::BLEU_CLAIR;
    if (z >= 89 && z <= 103) return CDessinCouleur::JAUNE_CLAIR;
    return CDessinCouleur::BLANC;
}

// ---- Element cell ----------------------------------------------------------------------------

CBoutonElement::CBoutonElement(CTableauPeriodiqueDlg* tableau, const CElement* element, int x,
                               int y, int largeur, int hauteur, int id)
    : wxWindow(tableau, id, wxPoint(x, y), wxSize(largeur, hauteur), wxBORDER_NONE,
               W(element ? element->symbole : std::string())),
      tableau_(tableau),
      element_(element) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Enable(static_cast<int>(element->numeroAtomique) <= 92);
    Bind(wxEVT_PAINT, &CBoutonElement::SurPeinture, this);
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        OnMouseMove(e.GetX(), e.GetY());
        e.Skip();
    });
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
        OnMouseMove(-1, -1);
        e.Skip();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        e.Skip();
        if (IsEnabled()) Choisir();
    });
}

CBoutonElement::~CBoutonElement() {
    if (carte_) carte_->Destroy();
}

uint32_t CBoutonElement::CouleurFamille() const {
    const int z = element_ ? static_cast<int>(element_->numeroAtomique) : 0;
    return tableau_->palette.Couleur(z >= 93 ? CDessinCouleur::GRIS100 : EntreeFamille(z));
}

void CBoutonElement::DessinerCase(wxDC& dc) const {
    if (!element_) return;
    const wxSize t = GetClientSize();
    const int x = 1, y = 1, w = t.x - 2, h = t.y - 2;
    const CDessinCouleur& p = tableau_->palette;
    RemplirArrondi(dc, x, y, w, h, 3, CouleurFamille());
    const uint32_t bord = p.Couleur(CDessinCouleur::BLEU_FONCE);
    const CDessinLigne ligne;
    ligne.Tracer(dc, x + 3, y, x + w - 3, y, bord);
    ligne.Tracer(dc, x + 3, y + h - 1, x + w - 3, y + h - 1, bord);
    ligne.Tracer(dc, x, y + 3, x, y + h - 3, bord);
    ligne.Tracer(dc, x + w - 1, y + 3, x + w - 1, y + h - 3, bord);
    const CDessin d;
    d.TracerArc(dc, x + w - 4, y + h - 4, 3, 0, 90, bord);
    d.TracerArc(dc, x + 3, y + h - 4, 3, 90, 180, bord);
    d.TracerArc(dc, x + 3, y + 3, 3, 180, 270, bord);
    d.TracerArc(dc, x + w - 4, y + 3, 3, 270, 360, bord);
    CDessinTexte().EcrireAligne(dc, x + w / 2, y + h / 2, 0, p.Couleur(CDessinCouleur::NOIR),
                                p.Couleur(CDessinCouleur::BLANC), W(element_->symbole),
                                tableau_->fontes.Description(4), nullptr, nullptr,
                                CDessinTexte::CENTRE);
}

void CBoutonElement::SurPeinture(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    DessinerCase(dc);
    if (!carte_ && element_)
        carte_ = new CInfoElementSimpleDlg(this, &tableau_->palette, &tableau_->fontes, element_);
}

void CBoutonElement::OnMouseMove(int x, int y) {
    const wxSize t = GetClientSize();
    const bool dedans = x > 1 && x < t.x - 1 && y > 1 && y < t.y - 1;
    if (dedans && !carteMontree_) {
        tableau_->MasquerInfos();
        if (!carte_) return;
        carte_->Move(ClientToScreen(wxPoint(t.x, t.y)));
        carte_->Show();
        carteMontree_ = true;
    } else if (!dedans && carteMontree_) {
        tableau_->MasquerInfos();
        carteMontree_ = false;
    }
}

void CBoutonElement::CacherCarte() {
    if (carte_ && carte_->IsShown()) carte_->Hide();
}

void CBoutonElement::Choisir() {
    if (!element_) return;
    tableau_->SetChoisi(element_);
    tableau_->OnElementChoisi();
}

// ---- Card ------------------------------------------------------------------------------------

CInfoElementSimpleDlg::CInfoElementSimpleDlg(CBoutonElement* cellule, const CDessinCouleur* palette,
                                             const CFontes* fontes, const CElement* element)
    : wxPopupWindow(cellule, wxBORDER_NONE),
      cellule_(cellule),
      palette_(palette),
      fontes_(fontes),
      element_(element) {
    SetClientSize(150, 120);
    auto* bouton = new wxWindow(this, 6000, wxPoint(0, 0), GetClientSize(), wxBORDER_NONE,
                                W(element->symbole));
    bouton->SetBackgroundStyle(wxBG_STYLE_PAINT);
    bouton->Bind(wxEVT_PAINT, [this, bouton](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(bouton);
        const wxSize t = bouton->GetClientSize();
        DessinerFiche(dc, t.x, t.y);
    });
    // Near the card's edge the pointer is leaving it: every card goes.
    bouton->Bind(wxEVT_MOTION, [this, bouton](wxMouseEvent& e) {
        const wxSize t = bouton->GetClientSize();
        if (e.GetX() < 2 || e.GetX() >= t.x - 1 || e.GetY() < 2 || e.GetY() >= t.y - 1)
            if (auto* tableau = dynamic_cast<CTableauPeriodiqueDlg*>(cellule_->GetParent()))
                tableau->MasquerInfos();
        e.Skip();
    });
    Hide();
}

std::vector<std::string> CInfoElementSimpleDlg::Textes(const CElement& e) {
    const std::string nom = LangueInterface == LANGUE_FRANCAIS ? e.nomFrancais : e.nom;
    return {
        e.symbole, Format("Z = %.0f", e.numeroAtomique),
        // The unified atomic mass unit: "uma" in French, "u" otherwise.
        Format(LangueInterface == LANGUE_FRANCAIS ? "A = %.5f uma" : "A = %.5f u", e.masseMolaire),
        Format("Ei = %.5f eV", e.energieIonisation), nom, e.configuration};
}

void CInfoElementSimpleDlg::DessinerFiche(wxDC& dc, int w, int h) const {
    const int z = static_cast<int>(element_->numeroAtomique);
    dc.SetPen(wxPen(palette_->Wx(CDessinCouleur::BLEU_FONCE), 1));
    dc.SetBrush(wxBrush(palette_->Wx(EntreeFamille(z))));
    dc.DrawRectangle(0, 0, w, h);
    const std::vector<std::string> t = Textes(*element_);
    const uint32_t noir = palette_->Couleur(CDessinCouleur::NOIR),
                   blanc = palette_->Couleur(CDessinCouleur::BLANC);
    const CDessinTexte ecrire;
    struct Ligne {
        int x, y, alignement, slot;
    };
    const Ligne lignes[] = {
        {w / 2, h / 2, CDessinTexte::CENTRE, 0},      {10, 15, CDessinTexte::DEBUT_CENTRE, 6},
        {10, 27, CDessinTexte::DEBUT_CENTRE, 6},      {10, 39, CDessinTexte::DEBUT_CENTRE, 6},
        {w / 2, h / 2 + 30, CDessinTexte::CENTRE, 5}, {w / 2, h / 2 + 50, CDessinTexte::CENTRE, 6}};
    for (size_t i = 0; i < t.size(); ++i)
        ecrire.EcrireAligne(dc, lignes[i].x, lignes[i].y, 0, noir, blanc, W(t[i]),
                            fontes_->Description(lignes[i].slot), nullptr, nullptr,
                            lignes[i].alignement);
}

// ---- Text label ------------------------------------------------------------------------------

CBoutonTexte::CBoutonTexte(CTableauPeriodiqueDlg* tableau, int x, int y, int largeur, int hauteur,
                           int id, int slotFonte, const std::string& haut, const std::string& bas,
                           bool fondBlanc)
    : wxWindow(tableau, id, wxPoint(x, y), wxSize(largeur, hauteur), wxBORDER_NONE),
      tableau_(tableau),
      slot_(slotFonte),
      haut_(haut),
      bas_(bas),
      fondBlanc_(fondBlanc) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
        Dessiner(dc);
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        tableau_->MasquerInfos();
        e.Skip();
    });
}

void CBoutonTexte::Dessiner(wxDC& dc) const {
    const wxSize t = GetClientSize();
    const int w = t.x - 2, h = t.y - 2;
    const wxColour fond = fondBlanc_ ? tableau_->palette.Wx(CDessinCouleur::BLANC)
                                     : GetParent()->GetBackgroundColour();
    const uint32_t c = static_cast<uint32_t>(fond.Red()) |
                       (static_cast<uint32_t>(fond.Green()) << 8) |
                       (static_cast<uint32_t>(fond.Blue()) << 16);
    RemplirArrondi(dc, 1, 1, w, h, 5, c);
    const CDessinTexte ecrire;
    const uint32_t noir = tableau_->palette.Couleur(CDessinCouleur::NOIR);
    // A text wider than the button is drawn smaller rather than cut at both ends.
    CDescriptionFonte f = tableau_->fontes.Description(slot_);
    for (const std::string* texte : {&haut_, &bas_})
        while (!texte->empty() && f.hauteur > 6) {
            dc.SetFont(f.Creer());
            if (dc.GetTextExtent(W(*texte)).x <= w - 4) break;
            --f.hauteur;
        }
    if (!haut_.empty() && !bas_.empty()) {
        ecrire.EcrireAligne(dc, 1 + w / 2, 1 + h / 3, 0, noir, c, W(haut_), f, nullptr, nullptr,
                            CDessinTexte::CENTRE);
        ecrire.EcrireAligne(dc, 1 + w / 2, 1 + 2 * h / 3, 0, noir, c, W(bas_), f, nullptr, nullptr,
                            CDessinTexte::CENTRE);
    } else
        ecrire.EcrireAligne(dc, 1 + w / 2, 1 + h / 2, 0, noir, c, W(haut_.empty() ? bas_ : haut_),
                            f, nullptr, nullptr, CDessinTexte::CENTRE);
}

// ---- The table -------------------------------------------------------------------------------

CTableauPeriodiqueDlg::CTableauPeriodiqueDlg(CChangeMatDlg* editeur, int modele)
    : VDialogueNonModal(editeur, modele), editeur_(editeur) {}

CTableauPeriodiqueDlg::~CTableauPeriodiqueDlg() {
    if (editeur_ && !ferme_) editeur_->OublierTableau();
}

bool CTableauPeriodiqueDlg::CreerFenetre(wxWindow* parent, int modele) {
    if (!Create(parent, modele, W(Texte(72012)), wxDefaultPosition, wxDefaultSize,
                wxCAPTION | wxCLOSE_BOX))
        return false;
    HorsDeLaModalite(*this);  // the editor that opens it is modal
    SetClientSize(480, 320);
    SetBackgroundColour(wxColour(240, 240, 240));
    DisposerBoutons();
    if (parent) Move(parent->GetScreenRect().GetTopRight());
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE) OnClose();
        else e.Skip();
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        MasquerInfos();
        e.Skip();
    });
    Show();
    return true;
}

wxPoint CTableauPeriodiqueDlg::PositionCellule(int z) {
    int groupe = 0, periode = 0;
    if (z >= 57 && z <= 71) return wxPoint(77 + 25 * (z - 57), 255);
    if (z >= 89 && z <= 103) return wxPoint(77 + 25 * (z - 89), 285);
    if (z == 1 || z == 2) periode = 1, groupe = z == 1 ? 1 : 18;
    else if (z <= 18) {
        periode = z <= 10 ? 2 : 3;
        const int k = z - (periode == 2 ? 2 : 10);  // 1 to 8 within the period
        groupe = k <= 2 ? k : k + 10;
    } else if (z <= 36) periode = 4, groupe = z - 18;
    else if (z <= 54) periode = 5, groupe = z - 36;
    else if (z <= 86) periode = 6, groupe = z <= 56 ? z - 54 : z - 68;
    else if (z <= 111) periode = 7, groupe = z <= 88 ? z - 86 : z - 100;
    else return wxPoint(-1, -1);
    return wxPoint(15 + 25 * (groupe - 1), 35 + 25 * periode);
}

void CTableauPeriodiqueDlg::DisposerBoutons() {
    for (int z = 1; z <= 111; ++z) {
        const CElement* e = tableElements ? tableElements->GetElement(z) : nullptr;
        if (!e) continue;
        const wxPoint p = PositionCellule(z);
        cellules_[static_cast<size_t>(z)] =
            new CBoutonElement(this, e, p.x, p.y, 25, 25, ID_PREMIERE_CASE + z);
    }
    textes_.push_back(
        new CBoutonTexte(this, 65, 185, 25, 25, 6200, 9, Texte(34413), Texte(34414), true));
    textes_.push_back(
        new CBoutonTexte(this, 65, 210, 25, 25, 6201, 9, Texte(34416), Texte(34417), true));
    textes_.push_back(
        new CBoutonTexte(this, 15, 255, 62, 25, wxID_ANY, 6, Texte(34412), "", false));
    textes_.push_back(
        new CBoutonTexte(this, 15, 285, 62, 25, wxID_ANY, 6, Texte(34415), "", false));
    static const char* const noms[18] = {"IA",   "IIA",  "IIIB", "IVB",  "VB",   "VIB",
                                         "VIIB", "VIII", "VIII", "VIII", "IB",   "IIB",
                                         "IIIA", "IVA",  "VA",   "VIA",  "VIIA", "VIIIA"};
    for (int g = 1; g <= 18; ++g) {
        const int y = g == 1 || g == 18 ? 23 : g == 2 || g >= 13 ? 48 : 98;
        textes_.push_back(new CBoutonTexte(this, 15 + 25 * (g - 1), y, g == 18 ? 30 : 25, 37,
                                           wxID_ANY, 4, std::to_string(g), noms[g - 1], false));
    }
}

CBoutonElement* CTableauPeriodiqueDlg::Cellule(int z) const {
    return z >= 1 && z <= 111 ? cellules_[static_cast<size_t>(z)] : nullptr;
}

void CTableauPeriodiqueDlg::OnElementChoisi() {
    if (!editeur_ || !choisi_ || !editeur_->ChampFormule()) return;
    wxTextCtrl* champ = editeur_->ChampFormule();
    const std::string texte = champ->GetValue().utf8_string() + choisi_->symbole;
    champ->ChangeValue(W(texte));
    editeur_->AppliquerFormule(texte);
    champ->SetFocus();
    champ->SetInsertionPointEnd();
}

void CTableauPeriodiqueDlg::MasquerInfos() {
    for (CBoutonElement* c : cellules_)
        if (c && c->CarteMontree()) c->CacherCarte();
}

void CTableauPeriodiqueDlg::OnClose() {
    if (ferme_) return;
    ferme_ = true;
    MasquerInfos();
    if (editeur_) {
        if (editeur_->BoutonTableau()) editeur_->BoutonTableau()->SetLabel(W(Texte(34543)));
        editeur_->OublierTableau();
    }
    Destroy();
}
