/*
 * Builds the meshing dialog and keeps three things in step: the rows of the volume list, the
 * records attached to them, and the surface list with its preview in the view. A mouse press or
 * arrow key sets ligneVolume or ligneSurface, the cell rules read them to choose an editor, and
 * the end-of-edit handlers write the accepted value into the record and the cell. The record of
 * ligneVolume feeds the surface list, and the surface chosen there is drawn through the document's
 * preview component. OK turns texts and records into a CGestionGMSH request and runs it; closing
 * removes the preview and frees the records.
 */
#include "gras_gmsh/gmsh/ui/CGestionGMSHDlg.h"
#include "controls/ui/LargeurTexte.h"

#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/VCadreDocument.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CEditList.h"
#include "controls/ui/CFenetreProgression.h"
#include "controls/ui/MenuSurgissant.h"
#include "foundation/AccesRegistre.h"
#include "foundation/CFormeCAO.h"
#include "gras_gmsh/gmsh/ReglesMaillage.h"
#include "gras_gmsh/gras/CProjetGRAS.h"
#include "model/CComposant.h"
#include "model/MessagesComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The dialog that Courant() reports. Ouvrir sets it for the modeless window, and ShowModal
// replaces it for the time of a modal run.
CGestionGMSHDlg* courant = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
wxString W(const std::string& s) { return wxString::FromUTF8(s); }
// Texts are held as UTF-8 in std::string and converted with U and W at each exchange with a
// control.
std::string U(const wxString& s) { return s.utf8_string(); }

// Shown where nothing is chosen. In column 1 of the volume list it is also the test for a row
// without a component, so cell text and logic must share this constant.
constexpr const char* kPoints = "...";
// Without a sign or an exponent, so a text such as -5 or 1e3 is refused wherever this set is used.
constexpr const char* kDecimal = "0123456789.";
constexpr const char* kEntier = "0123456789-";

// The edits of the run parameters: id, index in textes, accepted characters, label.
struct Champ {
    // Also the key by which the control is found again through Champ(id).
    int id;
    // Runs from 1 to 6 in the table, because textes[0] is the output folder.
    int indice;
    // LireParametres compares this pointer with kEntier to tell integers from decimals, so an
    // integer entry must use kEntier itself and not a literal with the same characters.
    const char* acceptes;
    unsigned libelle;
};
// The order must match the array of targets in LireParametres, which pairs the two by position.
const Champ kChamps[] = {
    {CGestionGMSHDlg::ID_PARAMETRE1, 1, kDecimal, 88515},
    {CGestionGMSHDlg::ID_PARAMETRE2, 2, kDecimal, 88516},
    {CGestionGMSHDlg::ID_PARAMETRE3, 3, kEntier, 88517},
    {CGestionGMSHDlg::ID_PARAMETRE4, 4, kEntier, 88518},
    {CGestionGMSHDlg::ID_PARAMETRE5, 5, kEntier, 88519},
    {CGestionGMSHDlg::ID_PARAMETRE7, 6, kEntier, 88521},
};

// The row a mouse event in a list's rows window falls on, and its column; false off the cells.
bool CelluleSous(CEditList* liste, const wxPoint& position, long& ligne, int& colonne) {
    int drapeaux = 0;
    ligne = liste->HitTest(position, drapeaux);
    if (ligne == wxNOT_FOUND) return false;
    // The mouse position is relative to the rows window while the cell rectangles are relative to
    // the whole list, so the offset of the rows window is added before comparing.
    const wxPoint p = position + liste->FenetreLignes()->GetPosition();
    colonne = -1;
    for (int c = 0; c < liste->GetColumnCount(); ++c) {
        wxRect r;
        // Only x is compared, as the row is already known. GetRight() is the last pixel inside,
        // hence the + 1: a cell at x 30 with width 90 takes 30 to 119.
        if (liste->GetSubItemRect(ligne, c, r, wxLIST_RECT_BOUNDS) && p.x >= r.x &&
            p.x < r.GetRight() + 1)
            colonne = c;
    }
    return colonne >= 0;
}

void Redessiner() {
    if (VCadreDocument* c = CadreDocument()) c->MettreAJourVues(1);
}

}  // namespace

CGestionGMSHDlg* CGestionGMSHDlg::Courant() { return courant; }

CGestionGMSHDlg::CGestionGMSHDlg(wxWindow* proprietaire)
    : VDialogueNonModal(proprietaire, IDD), proprietaire_(proprietaire) {
    AideDialogue(this, 333);  // F1: its section of the help
}

CGestionGMSHDlg::~CGestionGMSHDlg() {
    // Passes false so that the surface list is not refilled while the window is being destroyed.
    CacherApercu(false);
    if (courant == this) courant = nullptr;
}

// The document is given to the dialog before Create, because Construire fills the fields and lists
// only when it has one. A model whose root contains material -1, or whose elements fail the check,
// gets the message and no window.
void CGestionGMSHDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(134);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc || !doc->m_pRacine) return;
    if (doc->m_pRacine->ContientMateriau(-1) || !doc->m_pRacine->VerifierElements()) {
        BoiteMessage(Texte(34798), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!RamenerFenetre(courant)) {
        auto* d = new CGestionGMSHDlg(&cadre);
        d->document = doc;
        // Set before Create, so a failed creation has to clear it again before the object is
        // deleted.
        courant = d;
        if (!d->Create()) {
            courant = nullptr;
            delete d;
            return;
        }
        d->Show();
    }
    if (courant && courant->IsIconized()) courant->Iconize(false);
}

bool CGestionGMSHDlg::Create() {
    nonModal = true;
    return CreerDialogueNonModal(*this);
}

// The path of the modeless window; ShowModal creates its window itself, and both end in
// Construire.
bool CGestionGMSHDlg::CreerFenetre(wxWindow* parent, int modele) {
    if (!wxDialog::Create(parent, modele, T(88511), wxDefaultPosition, wxDefaultSize,
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
        return false;
    Construire();
    return true;
}

// Creates the window on the first call only, as construit_ tells. The previous value of courant is
// put back afterwards, so a modeless window that was open is again the one Ouvrir finds.
int CGestionGMSHDlg::ShowModal() {
    nonModal = false;
    if (!construit_) {
        if (!wxDialog::Create(proprietaire_, IDD, T(88511), wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER))
            return wxID_CANCEL;
        Construire();
    }
    CGestionGMSHDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

wxTextCtrl* CGestionGMSHDlg::Champ(int id) const {
    // Null when no control has this id or when it is not a text control.
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

// Lays out the controls, binds the events and then loads the data. The handlers capture this and
// read the list pointers, which are therefore set first.
void CGestionGMSHDlg::Construire() {
    construit_ = true;
    listeVolumes_ = new CEditList(this, ID_VOLUMES, wxDefaultPosition, wxSize(300, 220));
    listeSurfaces_ = new CEditList(this, ID_SURFACES, wxDefaultPosition, wxSize(270, 220));
    parcourir_.Create(this, ID_PARCOURIR, "");
    ok_.Create(this, wxID_OK, Texte(65000), BS_DEFPUSHBUTTON);
    annuler_.Create(this, wxID_CANCEL, Texte(65001));

    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* listes = new wxFlexGridSizer(2, 4, 12);
    listes->Add(new wxStaticText(this, wxID_ANY, T(88512)));
    listes->Add(new wxStaticText(this, wxID_ANY, T(88513)));
    listes->Add(listeVolumes_, 1, wxEXPAND);
    listes->Add(listeSurfaces_, 1, wxEXPAND);
    listes->AddGrowableCol(0);
    listes->AddGrowableCol(1);
    // Row 0 holds the two captions and row 1 the lists, so only the lists take up extra height.
    listes->AddGrowableRow(1);
    principal->Add(listes, 1, wxEXPAND | wxALL, 8);

    auto* dossier = new wxBoxSizer(wxHORIZONTAL);
    dossier->Add(new wxStaticText(this, wxID_ANY, T(88514)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 6);
    dossier->Add(
        new wxTextCtrl(this, ID_DOSSIER, wxEmptyString, wxDefaultPosition, wxSize(380, -1)), 1,
        wxEXPAND);
    dossier->Add(&parcourir_, 0, wxLEFT, 4);
    principal->Add(dossier, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* grille = new wxFlexGridSizer(4, 4, 12);
    for (const auto& c : kChamps) {
        grille->Add(new wxStaticText(this, wxID_ANY, T(c.libelle)), 0, wxALIGN_CENTER_VERTICAL);
        grille->Add(new wxTextCtrl(this, c.id, wxEmptyString, wxDefaultPosition, wxSize(100, -1)));
    }
    grille->Add(new wxStaticText(this, wxID_ANY, T(88520)), 0, wxALIGN_CENTER_VERTICAL);
    schema_ = new wxChoice(this, ID_SCHEMA);
    grille->Add(schema_);
    principal->Add(grille, 0, wxALL, 8);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutons->Add(&ok_, 0, wxRIGHT, 6);
    boutons->Add(&annuler_, 0);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(principal);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); }, ID_PARCOURIR);
    // The close box follows the Cancel path, so preview and records are released in the same way.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // The folder is stored as typed, without a character filter.
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { textes[0] = U(Champ(ID_DOSSIER)->GetValue()); },
        ID_DOSSIER);
    for (const auto& c : kChamps) {
        const auto champ = c;
        Bind(
            wxEVT_TEXT,
            [this, champ](wxCommandEvent&) { OnTexte(champ.indice, champ.id, champ.acceptes); },
            c.id);
    }
    Bind(EVT_FIN_EDITION_CELLULE, &CGestionGMSHDlg::OnFinVolume, this, ID_VOLUMES);
    Bind(EVT_FIN_EDITION_CELLULE, &CGestionGMSHDlg::OnFinSurface, this, ID_SURFACES);

    // The lists open their editors on a click; the row clicked is known first, so that the
    // rules below decide what the editor offers.
    listeVolumes_->FenetreLignes()->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        long l;
        int c;
        if (CelluleSous(listeVolumes_, e.GetPosition(), l, c)) {
            ligneVolume = static_cast<int>(l);
            // Deferred until the list has handled the press, since CacherApercu also refills the
            // surface list.
            CallAfter([this] { CacherApercu(); });
        }
        e.Skip();
    });
    listeVolumes_->FenetreLignes()->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
        long l;
        int c;
        if (!CelluleSous(listeVolumes_, e.GetPosition(), l, c)) return;
        ligneVolume = static_cast<int>(l);
        // The last row is the blank one kept for the next volume: it has nothing to delete or
        // select, so it gets no menu.
        if (l == listeVolumes_->GetItemCount() - 1) return AfficherParties();
        wxMenu menu;
        menu.Append(1, T(34021));
        menu.AppendSeparator();
        menu.Append(2, T(34022));
        // Without a menu function the choice is wxID_NONE, which matches neither command, and
        // OnMenuVolume then only refreshes the surfaces.
        const int choix =
            ChoixMenuSurgissant() ? ChoixMenuSurgissant()(*listeVolumes_, menu) : wxID_NONE;
        OnMenuVolume(l, choix);
    });
    // Shared by both buttons. The left press opens the editor through the list itself once
    // skipped; the right press has to ask for it through OnClicCellule.
    const auto clicSurface = [this](wxMouseEvent& e, bool droit) {
        long l;
        int c;
        if (CelluleSous(listeSurfaces_, e.GetPosition(), l, c)) {
            ligneSurface = static_cast<int>(l);
            CallAfter([this] { MontrerPartie(); });
            if (droit)
                listeSurfaces_->CallAfter([this, l, c] { listeSurfaces_->OnClicCellule(l, c); });
        }
        e.Skip();
    };
    listeSurfaces_->FenetreLignes()->Bind(
        wxEVT_LEFT_DOWN, [clicSurface](wxMouseEvent& e) { clicSurface(e, false); });
    listeSurfaces_->FenetreLignes()->Bind(wxEVT_RIGHT_DOWN,
                                          [clicSurface](wxMouseEvent& e) { clicSurface(e, true); });
    // Called with a column to learn which editor it takes. The choices are refilled here because
    // column 1 offers components and column 2 materials from the same member.
    listeVolumes_->typeColonne = [this](int c) {
        if (c == 0) return 2;
        if (c == 1) {
            listeVolumes_->choix.clear();
            // Pushed in the order of elements, since OnFinVolume uses the index of the choice
            // directly as an index into that vector.
            for (CComposant* e : elements) listeVolumes_->choix.push_back(e->nom);
            return CEditList::TYPE_LISTE;
        }
        // Material and value depend on a component, so a row still showing the dots gets the same
        // answer as the number column.
        if (ligneVolume < 0 || ligneVolume >= listeVolumes_->GetItemCount() ||
            U(listeVolumes_->GetItemText(ligneVolume, 1)) == kPoints)
            return 2;
        listeVolumes_->choix.clear();
        for (const CMateriauCharge& m : materiaux) listeVolumes_->choix.push_back(m.nom);
        return c == 2 ? CEditList::TYPE_LISTE : CEditList::TYPE_TEXTE;
    };
    // The choices are not touched here: column 1 is the only one using them, and InitialiserListes
    // fills them once.
    listeSurfaces_->typeColonne = [this](int c) {
        if (c == 1) return CEditList::TYPE_LISTE;
        if (c == 2) {
            // An X in the value cell marks a material that takes no value, as set by OnFinSurface.
            if (ligneSurface >= 0 && ligneSurface < listeSurfaces_->GetItemCount() &&
                U(listeSurfaces_->GetItemText(ligneSurface, 2)) == "X")
                return 2;
            return CEditList::TYPE_TEXTE;
        }
        return 2;
    };
    // The volume list's own Delete removes the row; the numbers follow, and a row that held
    // the surface shown takes the preview with it.
    listeVolumes_->Bind(wxEVT_LIST_DELETE_ITEM, [this](wxListEvent& e) {
        e.Skip();
        // Keeps ligneVolume on the same volume. With row 4 current, deleting row 1 makes it 3, and
        // deleting row 4 itself leaves no current row.
        if (e.GetIndex() == ligneVolume) {
            ligneVolume = -1;
            CallAfter([this] { CacherApercu(); });
        } else if (e.GetIndex() < ligneVolume) {
            --ligneVolume;
        }
        // Deferred so that the rows are counted once the deleted one is gone.
        CallAfter([this] { Renumeroter(); });
    });
    listeVolumes_->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) {
        e.Skip();
        OnToucheVolume(e.GetKeyCode());
    });
    listeSurfaces_->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) {
        // Delete is not passed to the surface list: its rows are the volume's faces.
        if (e.GetKeyCode() == WXK_DELETE) return;
        e.Skip();
        OnToucheSurface(e.GetKeyCode());
    });
    // Covers selection changes that come without a click or an arrow key.
    listeSurfaces_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        e.Skip();
        ligneSurface = static_cast<int>(e.GetIndex());
        MontrerPartie();
    });

    // Initialisation.
    if (!document) return;
    parcourir_.ChargerBitmap(106);
    ok_.ChargerBitmap(116);
    annuler_.ChargerBitmap(108);
    InitialiserChamps();
    // Has to come before InitialiserListes, which copies the material names into the surface
    // list's choices.
    ChargerMateriaux();
    if (document->m_pRacine) CollecterElements(document->m_pRacine);
    // The index of the selected entry goes as it is into parametre6, so the order of these entries
    // matters. Index 1, Automatic, is preselected.
    schema_->Append(W("Time Scheme"));
    schema_->Append(W("Automatic"));
    schema_->Append(W("Steady State"));
    schema_->SetSelection(1);
    InitialiserListes();
}

// The output folder starts as the document's own: /a/b/model.x gives /a/b, and a path without a
// slash gives an empty text.
void CGestionGMSHDlg::InitialiserChamps() {
    const std::string& chemin = document->GetPathName();
    const size_t p = chemin.find_last_of('/');
    textes[0] = p == std::string::npos ? std::string() : chemin.substr(0, p);
    // ChangeValue sends no wxEVT_TEXT, so the handlers do not run for texts set by the program.
    Champ(ID_DOSSIER)->ChangeValue(W(textes[0]));
    for (const auto& c : kChamps) Champ(c.id)->ChangeValue(W(textes[c.indice]));
}

// The path is worked out from the user's stored reference and the installation folder. A missing
// key or value leaves the reference empty and the search goes on with that.
void CGestionGMSHDlg::ChargerMateriaux() {
    std::string reference;
    if (OuvrirCleRegistre(RacineRegistre::UtilisateurCourant)) {
        if (!LireChaineRegistre("Reference materiaux", reference)) reference.clear();
        FermerCleRegistre();
    }
    cheminMateriaux_ = CheminMateriauxCharge(reference, document->DossierInstallationMateriaux());
    std::string erreur;
    const LectureMateriaux r = LireMateriauxCharge(cheminMateriaux_, materiaux, erreur);
    // An unreadable file gives two messages, this one and the next; any other result than Lu gives
    // only the second.
    if (r == LectureMateriaux::Illisible)
        BoiteMessage("-> " + Texte(34025) + " : " + cheminMateriaux_, MB_OK, MB_ICONEXCLAMATION);
    if (r != LectureMateriaux::Lu)
        BoiteMessage(Texte(34873) + cheminMateriaux_, MB_OK, MB_ICONEXCLAMATION);
}

// Walks the tree depth first, parent before children, and goes on below a component that was kept.
// Kept are elements of positive density whose first child is neither a detector nor a CAD solid.
// The pointers are not owned.
void CGestionGMSHDlg::CollecterElements(CComposant* c) {
    if (c->type == CComposant::Element && c->NbEnfants() > 0 && c->GetDensite() > 0 &&
        !c->GetEnfant(0)->EstDetecteur() && !c->GetEnfant(0)->EstSolideCAO())
        elements.push_back(c);
    for (auto& e : c->enfants) CollecterElements(e.get());
}

void CGestionGMSHDlg::InitialiserListes() {
    listeVolumes_->SetSingleStyle(wxLC_SINGLE_SEL);
    InsererColonne(*listeVolumes_, 0, "#", wxLIST_FORMAT_CENTRE, 30);
    InsererColonne(*listeVolumes_, 1, T(34017), wxLIST_FORMAT_CENTRE, 90);
    InsererColonne(*listeVolumes_, 2, T(34013), wxLIST_FORMAT_CENTRE, 90);
    InsererColonne(*listeVolumes_, 3, T(34023), wxLIST_FORMAT_CENTRE, 70);
    AjouterLigneVide();
    listeSurfaces_->SetSingleStyle(wxLC_SINGLE_SEL);
    InsererColonne(*listeSurfaces_, 0, "#", wxLIST_FORMAT_CENTRE, 40);
    InsererColonne(*listeSurfaces_, 1, T(34013), wxLIST_FORMAT_CENTRE, 110);
    InsererColonne(*listeSurfaces_, 2, T(34024), wxLIST_FORMAT_CENTRE, 100);
    listeSurfaces_->choix.clear();
    for (const CMateriauCharge& m : materiaux) listeSurfaces_->choix.push_back(m.nom);
    // No volume is current yet, so this leaves the surface list empty.
    AfficherParties();
}

// The item data 0 makes Volume() return null until a component is chosen. With two rows present,
// the new one has index 2 and shows 3.
void CGestionGMSHDlg::AjouterLigneVide() {
    const long n = listeVolumes_->GetItemCount();
    const long r = listeVolumes_->InsertItem(n, W(Format("%ld", n + 1)));
    listeVolumes_->SetItem(r, 1, kPoints);
    listeVolumes_->SetItem(r, 2, "");
    listeVolumes_->SetItem(r, 3, "");
    listeVolumes_->SetItemPtrData(r, 0);
}

void CGestionGMSHDlg::Renumeroter() {
    for (long r = 0; r < listeVolumes_->GetItemCount(); ++r)
        listeVolumes_->SetItem(r, 0, W(Format("%ld", r + 1)));
}

// The item data is the address of a record owned by records_. Because the records are held by
// unique_ptr, these addresses stay valid when the vector grows.
CVolumeGMSH* CGestionGMSHDlg::Volume(long ligne) const {
    if (ligne < 0 || ligne >= listeVolumes_->GetItemCount()) return nullptr;
    return reinterpret_cast<CVolumeGMSH*>(listeVolumes_->GetItemData(ligne));
}

CVolumeGMSH* CGestionGMSHDlg::VolumeCourant() const { return Volume(ligneVolume); }

void CGestionGMSHDlg::OnClicVolume(long ligne, int colonne) {
    // Set before the editor opens, because typeColonne reads ligneVolume to decide what the cell
    // offers.
    ligneVolume = static_cast<int>(ligne);
    CacherApercu();
    listeVolumes_->OnClicCellule(ligne, colonne);
}

void CGestionGMSHDlg::OnClicSurface(long ligne, int colonne) {
    ligneSurface = static_cast<int>(ligne);
    listeSurfaces_->OnClicCellule(ligne, colonne);
    MontrerPartie();
}

void CGestionGMSHDlg::OnMenuVolume(long ligne, int commande) {
    // The blank last row is excluded: with four rows, commands apply to rows 0 to 2.
    if (ligne < 0 || ligne >= listeVolumes_->GetItemCount() - 1) return AfficherParties();
    if (commande == 1) {
        // Only the row goes. Its record stays in records_ until LibererVolumes.
        listeVolumes_->DeleteItem(ligne);
        Renumeroter();
    } else if (commande == 2) {
        CVolumeGMSH* v = Volume(ligne);
        // The modeless window is owned by the main frame. A modal one may have another owner, so
        // the frame is taken from the application's top window; if the cast fails, nothing is
        // sent.
        auto* cadre =
            dynamic_cast<CMainFrame*>(nonModal ? proprietaire_ : wxTheApp->GetTopWindow());
        if (v && v->element && cadre) {
            cadre->SelectionnerComposantVue(v->element);
            cadre->ExecuterCommande(32922);
        }
    }
    AfficherParties();
}

// Checks an edit by column, stores it in the record, writes the cell itself and then vetoes the
// event so that the list does not store the text a second time. A refused edit is vetoed before
// the cell is written.
void CGestionGMSHDlg::OnFinVolume(CEvenementEdition& e) {
    const long ligne = e.GetLigne();
    if (!e.AvecTexte() || ligne < 0 || ligne >= listeVolumes_->GetItemCount()) return;
    const std::string texte = U(e.GetTexte());
    const int colonne = e.GetColonne();
    const int choix = e.GetIndexChoix();
    const bool sansElement = U(listeVolumes_->GetItemText(ligne, 1)) == kPoints;
    if (colonne == 1) {
        if (texte == kPoints) return e.Veto();
        if (choix < 0 || choix >= static_cast<int>(elements.size())) return e.Veto();
        CComposant* element = elements[static_cast<size_t>(choix)];
        std::string raison;
        // Checked before the record is touched, so a refusal leaves the row's earlier volume as it
        // was.
        if (!ElementMaillableGMSH(element, raison)) {
            BoiteMessage(raison, MB_OK, MB_ICONEXCLAMATION);
            return e.Veto();
        }
        // A row keeps one record for its life. Choosing another component resets that record, so
        // the material, value and surface settings made before are lost.
        CVolumeGMSH* v = Volume(ligne);
        if (!v) {
            records_.push_back(std::make_unique<CVolumeGMSH>());
            v = records_.back().get();
            listeVolumes_->SetItemPtrData(ligne, reinterpret_cast<wxUIntPtr>(v));
        }
        *v = CVolumeGMSH();
        listeVolumes_->SetItem(ligne, 2, kPoints);
        listeVolumes_->SetItem(ligne, 3, "300.0");
        v->element = element;
        v->indiceElement = choix;
        if (document && document->m_pRacine) document->m_pRacine->MettreAJourMatrices();
        wxBusyCursor attente;
        // On failure the row goes back to having no component: the record is reset and the dots
        // return to column 1.
        if (!ConstruirePartiesGMSH(*v, raison)) {
            *v = CVolumeGMSH();
            listeVolumes_->SetItem(ligne, 1, kPoints);
            BoiteMessage(raison, MB_OK, MB_ICONEXCLAMATION);
            AfficherParties();
            return e.Veto();
        }
        ligneVolume = static_cast<int>(ligne);
        AfficherParties();
    } else if (colonne == 2) {
        CVolumeGMSH* v = Volume(ligne);
        if (sansElement || !v || choix < 0 || choix >= static_cast<int>(materiaux.size()))
            return e.Veto();
        // The record keeps the material's indice, not its position in the list.
        v->materiau = materiaux[static_cast<size_t>(choix)].indice;
        AfficherParties();
    } else if (colonne == 3) {
        CVolumeGMSH* v = Volume(ligne);
        double x = 0;
        if (sansElement || !v || texte.empty() || !CaracteresAcceptes(texte, kDecimal) ||
            !LireDouble(texte, x))
            return e.Veto();
        v->valeur = x;
    } else {
        return e.Veto();
    }
    listeVolumes_->SetItem(ligne, colonne, e.GetTexte());
    e.Veto();  // stored above
    // Restores the rule that the list ends with a blank row, on which OnOK and the menu rely.
    if (U(listeVolumes_->GetItemText(listeVolumes_->GetItemCount() - 1, 1)) != kPoints)
        AjouterLigneVide();
}

void CGestionGMSHDlg::AfficherParties() {
    listeSurfaces_->DeleteAllItems();
    const CVolumeGMSH* v = VolumeCourant();
    if (!v) return;
    for (size_t c = 0; c < v->parties.size(); ++c) {
        const CPartieSurface& p = v->parties[c];
        const long r = listeSurfaces_->InsertItem(static_cast<long>(c),
                                                  W(Format("%d", static_cast<int>(c + 1))));
        // Material numbers start at -1, so number n is at position n + 1: -1 names the first entry
        // and 2 the fourth. The unsigned type turns anything below -1 into a huge index, which
        // shows the dots.
        const size_t m = static_cast<size_t>(p.materiau + 1);
        listeSurfaces_->SetItem(r, 1,
                                W(m < materiaux.size() ? materiaux[m].nom : std::string(kPoints)));
        listeSurfaces_->SetItem(r, 2, W(TexteValeurSurface(p.valeur)));
    }
}

// The row number is the index into the current volume's parties, in the order AfficherParties
// inserted them.
void CGestionGMSHDlg::OnFinSurface(CEvenementEdition& e) {
    const long ligne = e.GetLigne();
    CVolumeGMSH* v = VolumeCourant();
    if (!e.AvecTexte() || ligne < 0 || !v || ligne >= static_cast<long>(v->parties.size()))
        return e.Veto();
    CPartieSurface& p = v->parties[static_cast<size_t>(ligne)];
    const int choix = e.GetIndexChoix();
    if (e.GetColonne() == 1) {
        if (choix < 0 || choix >= static_cast<int>(materiaux.size())) return e.Veto();
        const CMateriauCharge& m = materiaux[static_cast<size_t>(choix)];
        p.materiau = m.indice;
        // Choosing a material discards the previous value. -1.0 records that the material takes
        // none, and the cell then shows X.
        p.valeur = m.sansValeur ? -1.0 : 0.0;
        listeSurfaces_->SetItem(ligne, 1, W(m.nom));
        listeSurfaces_->SetItem(ligne, 2, m.sansValeur ? "X" : "0.0");
    } else if (e.GetColonne() == 2) {
        const std::string texte = U(e.GetTexte());
        double u = 0;
        // Text is taken only when the surface has a material other than -1 and accepts a value;
        // exponents such as 1e-3 are allowed here.
        if (p.materiau != -1 && p.valeur != -1.0 && CaracteresAcceptes(texte, "0123456789.-+eE") &&
            LireDouble(texte, u))
            p.valeur = u;
        // Rewritten from the record even after a refusal, so the cell goes back to the stored
        // value.
        listeSurfaces_->SetItem(ligne, 2, W(TexteValeurSurface(p.valeur)));
    }
    e.Veto();  // the cells are set above
}

// Reuses the document's single preview component: empties it, gives it the shape of the selected
// part, cancels the root's placement and publishes it in the view state. Does nothing when the row
// no longer matches a part of the current volume.
void CGestionGMSHDlg::MontrerPartie() {
    if (!document) return;
    if (ligneSurface < 0) {
        CacherApercu(false);
        return;
    }
    CVolumeGMSH* v = VolumeCourant();
    if (!v || !v->element || ligneSurface >= static_cast<int>(v->parties.size())) return;
    // The element itself is reduced to outlines so that the filled part stands out on it.
    v->element->SetModeAffichage(CComposant::AffichageContours);
    CComposant* apercu = document->m_pApercu.get();
    if (!apercu) return;
    apercu->Vider();
    apercu->type = CComposant::SolideCAO;
    apercu->couleur = 0;
    apercu->CalculerCouleurs();
    apercu->SetModeAffichage(CComposant::AffichagePlein);
    apercu->formeCAO = FormeApercuGMSH(*v, ligneSurface);
    if (!apercu->formeCAO) {
        CacherApercu(false);
        return;
    }
    CComposant* racine = document->m_pRacine;
    apercu->parent = racine;
    // The part is in world coordinates: the root's own placement, applied to the preview as to
    // its parent's children, is cancelled.
    if (racine)
        for (int i = 0; i < racine->NbTransformations(); ++i) {
            CTransformation t;
            t.Copier(*racine->transformations[static_cast<size_t>(i)]);
            if (t.type == CTransformation::Translation)
                for (int k = 0; k < 3; ++k) t.valeurs[k] = -t.valeurs[k];
            else if (t.type == CTransformation::Rotation) t.valeurs[6] = -t.valeurs[6];
            // Undoing a chain takes the opposite steps in reverse order, hence the insertion at
            // the front: a root with translation A then rotation B gives the opposite of B, then
            // the opposite of A.
            apercu->InsererTransformation(0, t);
        }
    apercu->opacite = 0.8;
    apercu->etatMaillage = CComposant::MaillageConstruit;
    apercu->dim1 = 1.0;
    apercu->identifiant.Nouveau();
    document->m_bApercu = 1;
    document->EtatVue().apercu = apercu;
    document->EtatVue().apercuVu = true;
    // Tells CacherApercu that this dialog has put a preview up and has to take it down.
    apercuMontre_ = true;
    Redessiner();
}

// Takes the preview down only if this dialog put it up, so repeated calls are harmless. The view
// state drops its pointer before the component is emptied and detached from the root.
void CGestionGMSHDlg::CacherApercu(bool afficherParties) {
    if (document && apercuMontre_) {
        document->m_bApercu = 0;
        document->EtatVue().apercuVu = false;
        document->EtatVue().apercu = nullptr;
        if (document->m_pApercu) {
            document->m_pApercu->Vider();
            document->m_pApercu->parent = nullptr;
        }
        apercuMontre_ = false;
        Redessiner();
    }
    if (afficherParties && listeSurfaces_) AfficherParties();
}

namespace {
// The row above or below the selected one for the arrow keys, kept in the list; -1 for another
// key or without a selection.
long LigneVoisine(CEditList* liste, int touche) {
    if (touche != WXK_UP && touche != WXK_DOWN) return -1;
    const long choisi = liste->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (choisi < 0) return -1;
    // Limits the result to the list: Up on row 0 stays at 0, and Down on the last of five rows
    // stays at 4.
    return std::max(0L, std::min(static_cast<long>(liste->GetItemCount()) - 1,
                                 choisi + (touche == WXK_UP ? -1 : 1)));
}
}  // namespace

void CGestionGMSHDlg::OnToucheSurface(int touche) {
    // The key event comes before the list moves its selection, so the row about to be selected is
    // worked out here.
    const long l = LigneVoisine(listeSurfaces_, touche);
    if (l < 0) return;
    ligneSurface = static_cast<int>(l);
    MontrerPartie();
}

void CGestionGMSHDlg::OnToucheVolume(int touche) {
    const long l = LigneVoisine(listeVolumes_, touche);
    if (l < 0) return;
    ligneVolume = static_cast<int>(l);
    CacherApercu();
}

// Filters characters only; whether the text reads as a number is settled in LireParametres. On a
// refusal the last accepted text returns, so typing 1a in an integer field gives 1 again.
void CGestionGMSHDlg::OnTexte(int indice, int id, const char* acceptes) {
    wxTextCtrl* champ = Champ(id);
    const std::string t = U(champ->GetValue());
    if (CaracteresAcceptes(t, acceptes)) textes[indice] = t;
    else champ->ChangeValue(W(textes[indice]));
}

void CGestionGMSHDlg::OnParcourir() {
    wxDirDialog d(this, T(34026), W(textes[0]), wxDD_DEFAULT_STYLE);
    if (d.ShowModal() != wxID_OK) return;
    textes[0] = U(d.GetPath());
    Champ(ID_DOSSIER)->ChangeValue(W(textes[0]));
}

// Stops at the first text that cannot be read, names the field by its label and puts the focus
// there. Targets before it are already written, so the caller must drop the request on false.
bool CGestionGMSHDlg::LireParametres(CGestionGMSH& g) {
    double* cibles[] = {&g.parametre1, &g.parametre2, &g.parametre3,
                        &g.parametre4, &g.parametre5, &g.parametre7};
    for (size_t i = 0; i < 6; ++i) {
        const auto& c = kChamps[i];
        double x = 0;
        int n = 0;
        const bool entier = c.acceptes == kEntier;
        const bool lu = entier ? LireEntier(textes[c.indice], n) : LireDouble(textes[c.indice], x);
        if (!lu) {
            BoiteMessage(RemplirTexte(Texte(88522), {Texte(c.libelle)}), MB_OK, MB_ICONEXCLAMATION);
            Champ(c.id)->SetFocus();
            return false;
        }
        *cibles[i] = entier ? n : x;
    }
    // The time scheme is not in kChamps; it comes from the choice control.
    g.parametre6 = schema_->GetSelection();
    return true;
}

// Builds the request from the rows, runs it with a progress window, and then closes only in modal
// use. The modeless window stays open for another run.
void CGestionGMSHDlg::OnOK() {
    if (!document) return;
    CGestionGMSH g;
    g.document = document;
    g.dossierSortie = textes[0];
    if (!LireParametres(g)) return;
    std::vector<CComposant*> choisis;
    // Leaves out the blank last row: with three rows, only 0 and 1 are read.
    for (long r = 0; r + 1 < listeVolumes_->GetItemCount(); ++r)
        if (CVolumeGMSH* v = Volume(r)) {
            g.volumes.push_back(*v);
            choisis.push_back(v->element);
        }
    if (document->m_pRacine) document->m_pRacine->MettreAJourMatrices();
    {
        // Fusing and meshing many volumes takes time: the progress window's Stop ends the
        // request, which then writes nothing.
        CFenetreProgression fenetre(this, Texte(88523), Texte(88524));
        fenetre.Show();
        int plage = -1;
        g.progression = [&](int faits, int total) {
            // The range is set again only when the total changes; plage starts at -1 so that the
            // first call sets it.
            if (total != plage) fenetre.DefinirPlage(plage = total);
            fenetre.Avancer(faits);
        };
        g.arret = [&] {
            fenetre.Avancer(fenetre.Position());
            return fenetre.ArretDemande();
        };
        // Keeps the user from editing rows or pressing OK again while Ecrire runs. The two
        // callbacks hold references to fenetre and plage, so Ecrire must be called inside this
        // block.
        Disable();
        g.Ecrire();
        Enable();
    }
    if (nonModal) return;
    if (moduleCible)
        RemplirModuleMaillage(*moduleCible, choisis,
                              composantsProjet ? *composantsProjet : std::vector<CComposant*>());
    EndModal(wxID_OK);
}

void CGestionGMSHDlg::LibererVolumes() {
    // The rows let go of the addresses before the records are destroyed; otherwise Volume() would
    // return freed memory.
    for (long r = 0; r < listeVolumes_->GetItemCount(); ++r) listeVolumes_->SetItemPtrData(r, 0);
    records_.clear();
}

// The preview goes first, while the document state is still reachable, then the records. A modal
// run ends with its code and its creator keeps the object; the modeless window destroys itself.
void CGestionGMSHDlg::OnCancel() {
    CacherApercu(false);
    if (listeVolumes_) LibererVolumes();
    if (!nonModal) {
        EndModal(wxID_CANCEL);
        return;
    }
    // Cleared at once because Destroy may delete the window later, and Ouvrir must not find it in
    // between.
    if (courant == this) courant = nullptr;
    Destroy();
}
