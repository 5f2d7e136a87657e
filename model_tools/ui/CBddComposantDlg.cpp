#include "model_tools/ui/CBddComposantDlg.h"

#include <functional>

#include <filesystem>

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "foundation/AccesRegistre.h"
#include "controls/ui/CButtonVE.h"
#include "controls/ui/CToolTipButton.h"
#include "controls/ui/PixelsWx.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/NomsComposants.h"
#include "model_tools/BaseComposants.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
CBddComposantDlg* ouvert = nullptr;
constexpr int IMAGE_DOSSIER = 0, IMAGE_DOSSIER_OUVERT = 1, IMAGE_ENTREE = 2;

wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
std::string Libelle(const wxTreeCtrl* a, const wxTreeItemId& i) {
    return a->GetItemText(i).utf8_string();
}

void Inserer(wxTreeCtrl* arbre, const wxTreeItemId& parent,
             const std::vector<ElementBase>& elements, int profondeur) {
    for (const ElementBase& e : elements) {
        const wxTreeItemId i = arbre->AppendItem(parent, wxString::FromUTF8(e.libelle),
                                                 e.dossier ? IMAGE_DOSSIER : IMAGE_ENTREE);
        arbre->SetItemBold(i);
        if (e.dossier) {
            arbre->SetItemImage(i, IMAGE_DOSSIER_OUVERT, wxTreeItemIcon_Expanded);
            Inserer(arbre, i, e.enfants, profondeur + 1);
            if (profondeur == 0) arbre->Expand(i);
        }
    }
}
}  // namespace

CBddComposantDlg* DialogueBddOuvert() { return ouvert; }

std::function<int(const std::vector<std::string>&)>& CBddComposantDlg::LancerProcessus() {
    static std::function<int(const std::vector<std::string>&)> lancer =
        [](const std::vector<std::string>& a) { return ProcessusLancer(a); };
    return lancer;
}

CBddComposantDlg::CBddComposantDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(cadre, wxID_ANY, T(80506), wxDefaultPosition, wxSize(360, 480),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      cadre_(cadre),
      document_(document) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    const unsigned legendes[4] = {80513, 80514, 80515, 80516};
    const std::function<void()> actions[4] = {[this] { OnEnregistrer(); }, [this] { OnOuvrir(); },
                                              [this] { OnSupprimer(); }, [this] { OnInserer(); }};
    for (int k = 0; k < 4; ++k) {
        auto* b = new CToolTipButton(this, 2903 + k, Texte(legendes[k]));
        b->SetInfoBulle(Texte(34385 + static_cast<unsigned>(k)));
        b->Bind(wxEVT_BUTTON, [f = actions[k]](wxCommandEvent&) { f(); });
        boutons->Add(b, 1, wxALL, 2);
    }
    principal->Add(boutons, 0, wxEXPAND | wxALL, 2);
    arbre_ = new wxTreeCtrl(this, 2907, wxDefaultPosition, wxSize(340, 340),
                            wxTR_DEFAULT_STYLE | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    // Picture 100: folder, open folder, entry; white is transparent.
    auto* images = new wxImageList(16, 16, true, 3);
    ImagePixels bande;
    BandeImages(BANDE_BASE_COMPOSANTS, bande);
    const wxImage tout = ImageDe(bande);
    for (int k = 0; k * 16 < bande.largeur; ++k)
        images->Add(wxBitmap(tout.GetSubImage(wxRect(16 * k, 0, 16, 16)), 24),
                    CouleurWx(FOND_BANDE_BASE));
    arbre_->AssignImageList(images);
    arbre_->SetIndent(32);
    principal->Add(arbre_, 1, wxEXPAND | wxALL, 2);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    recherche_ =
        new wxTextCtrl(this, 2908, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    boutonRecherche_ = new CButtonVE_Image(this, 2909, Texte(34391));
    boutonRecherche_->ChargerBitmap(IMAGE_CHERCHER);
    ligne->Add(recherche_, 1, wxALL, 2);
    ligne->Add(boutonRecherche_, 0, wxALL, 2);
    principal->Add(ligne, 0, wxEXPAND | wxALL, 2);
    auto* fermer = new wxButton(this, 3, T(80510));
    principal->Add(fermer, 0, wxALIGN_RIGHT | wxALL, 2);
    SetSizer(principal);

    boutonRecherche_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRechercher(); });
    recherche_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnRechercher(); });
    recherche_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        boutonRecherche_->SetLabel(T(34391));
        e.Skip();
    });
    fermer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFermer(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnFermer(); });
    arbre_->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
        if (e.IsEditCancelled() || !Renommer(e.GetItem(), e.GetLabel().utf8_string())) e.Veto();
    });
    Remplir();
    ouvert = this;
}

CBddComposantDlg::~CBddComposantDlg() {
    if (ouvert == this) ouvert = nullptr;
}

void CBddComposantDlg::Remplir() {
    racine_ = RacineBaseComposants();
    arbre_->DeleteAllItems();
    const wxTreeItemId haut = arbre_->AddRoot("");
    std::vector<ElementBase> elements;
    racineAbsente_ = !ListerBase(racine_, elements);
    if (!racineAbsente_) {
        Inserer(arbre_, haut, elements, 0);
    } else {
        // Where it was looked for; the item is no folder (no picture, nothing saved into it).
        arbre_->SetItemBold(
            arbre_->AppendItem(haut, wxString::FromUTF8(TexteFormate(80519, racine_))));
    }
    wxTreeItemIdValue c;
    const wxTreeItemId premier = arbre_->GetFirstChild(haut, c);
    if (premier.IsOk()) arbre_->SelectItem(premier);
}

bool CBddComposantDlg::EstEntree(const wxTreeItemId& item) const {
    return item.IsOk() && arbre_->GetItemImage(item) == IMAGE_ENTREE;
}

std::vector<std::string> CBddComposantDlg::Dossiers(const wxTreeItemId& item) const {
    std::vector<std::string> d;
    for (wxTreeItemId p = arbre_->GetItemParent(item); p.IsOk() && p != arbre_->GetRootItem();
         p = arbre_->GetItemParent(p))
        d.insert(d.begin(), Libelle(arbre_, p));
    return d;
}

std::string CBddComposantDlg::Chemin(const wxTreeItemId& item) const {
    if (!item.IsOk() || item == arbre_->GetRootItem()) return "";
    return CheminBase(racine_, Dossiers(item), Libelle(arbre_, item), EstEntree(item));
}

std::string CBddComposantDlg::CheminDossier(const wxTreeItemId& dossier) const {
    return dossier.IsOk() && dossier != arbre_->GetRootItem() ? Chemin(dossier) : racine_;
}

wxTreeItemId CBddComposantDlg::Chercher(const std::function<bool(const wxTreeItemId&)>& critere,
                                        wxTreeItemId depuis) const {
    if (!depuis.IsOk()) depuis = arbre_->GetRootItem();
    std::vector<wxTreeItemId> pile{depuis};
    while (!pile.empty()) {
        const wxTreeItemId i = pile.back();
        pile.pop_back();
        if (i != arbre_->GetRootItem() && critere(i)) return i;
        std::vector<wxTreeItemId> enfants;
        wxTreeItemIdValue c;
        for (wxTreeItemId e = arbre_->GetFirstChild(i, c); e.IsOk(); e = arbre_->GetNextChild(i, c))
            enfants.push_back(e);
        pile.insert(pile.end(), enfants.rbegin(), enfants.rend());
    }
    return wxTreeItemId();
}

wxTreeItemId CBddComposantDlg::Trouver(const std::string& libelle, wxTreeItemId depuis) const {
    return Chercher([&](const wxTreeItemId& i) { return Libelle(arbre_, i) == libelle; }, depuis);
}

std::function<std::string(wxWindow*, const std::string&)>& CBddComposantDlg::ChoixDossier() {
    static std::function<std::string(wxWindow*, const std::string&)> choix =
        [](wxWindow* parent, const std::string& depart) {
            return wxDirSelector(T(80506), wxString::FromUTF8(DossierDe(depart)),
                                 wxDD_DEFAULT_STYLE, wxDefaultPosition, parent)
                .utf8_string();
        };
    return choix;
}

bool CBddComposantDlg::AssurerRacine() {
    if (!racineAbsente_ && DossierExiste(racine_)) return true;
    const int r = BoiteMessage(TexteFormate(80517, racine_), MB_YESNOCANCEL | MB_ICONQUESTION);
    std::string dossier;
    if (r == IDYES) dossier = racine_;
    else if (r == IDNO && ChoixDossier()) dossier = ChoixDossier()(this, racine_);
    if (dossier.empty()) return false;
    if (!DossierExiste(dossier) && !CreerDossiers(dossier)) {
        BoiteMessage(TexteFormate(80518, dossier), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    if (dossier != racine_ && OuvrirCleRegistre()) {
        EcrireChaineRegistre("Components DataBase", dossier);
        FermerCleRegistre();
    }
    Remplir();
    return !racineAbsente_;
}

void CBddComposantDlg::OnEnregistrer() {
    CComposant* noeud = cadre_ ? cadre_->ComposantSelectionne() : nullptr;
    if (!document_ || !noeud ||
        (noeud->type != CComposant::Structure && noeud->type != CComposant::Region)) {
        BoiteMessage(Texte(34374), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!AssurerRacine()) return;
    wxTreeItemId cible = arbre_->GetSelection();
    if (EstEntree(cible)) cible = arbre_->GetItemParent(cible);
    if (!cible.IsOk()) cible = arbre_->GetRootItem();
    std::vector<std::string> dossiers;
    if (cible != arbre_->GetRootItem()) {
        dossiers = Dossiers(cible);
        dossiers.push_back(Libelle(arbre_, cible));
    }
    const std::string chemin = CheminBase(racine_, dossiers, noeud->nom, true);
    if (chemin.empty()) return;
    const std::string libelle = NomDe(chemin).substr(0, NomDe(chemin).size() - 4);
    wxTreeItemIdValue c;
    bool existe = false;
    for (wxTreeItemId e = arbre_->GetFirstChild(cible, c); e.IsOk();
         e = arbre_->GetNextChild(cible, c))
        existe = existe || (EstEntree(e) && Libelle(arbre_, e) == libelle);
    std::string erreur;
    if (existe) {
        if (BoiteMessage(TexteFormate(34375, noeud->nom), MB_YESNOCANCEL | MB_ICONQUESTION) !=
            IDYES)
            return;
        if (!EcrireEntree(*document_, *noeud, chemin, erreur))
            BoiteMessage(TexteFormate(34376, noeud->nom), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    const std::string dossier = cible == arbre_->GetRootItem() ? racine_ : Libelle(arbre_, cible);
    std::string question = Texte(34377);
    if (FormatAccepte(question, "ss"))
        question = Format(question.c_str(), noeud->nom.c_str(), dossier.c_str());
    if (BoiteMessage(question, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
    if (!DossierExiste(DossierDe(chemin)) || !EcrireEntree(*document_, *noeud, chemin, erreur)) {
        BoiteMessage(TexteFormate(34378, noeud->nom), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    const wxTreeItemId i = arbre_->AppendItem(cible, wxString::FromUTF8(libelle), IMAGE_ENTREE);
    arbre_->SetItemBold(i);
    arbre_->SortChildren(cible);
    arbre_->SelectItem(i);
    arbre_->EditLabel(i);
}

void CBddComposantDlg::OnOuvrir() {
    if (racineAbsente_) {
        AssurerRacine();
        return;
    }
    const wxTreeItemId item = arbre_->GetSelection();
    if (!item.IsOk()) return;
    if (!EstEntree(item)) {
        arbre_->EditLabel(item);
        return;
    }
    const std::string chemin = Chemin(item);
    const std::string programme = wxStandardPaths::Get().GetExecutablePath().utf8_string();
    if (chemin.empty() || LancerProcessus()({programme, chemin}) < 0)
        BoiteMessage(Texte(34380), MB_OK, MB_ICONEXCLAMATION);
}

void CBddComposantDlg::OnSupprimer() {
    const wxTreeItemId item = arbre_->GetSelection();
    if (!EstEntree(item)) {
        BoiteMessage(Texte(34382), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    const std::string libelle = Libelle(arbre_, item);
    if (BoiteMessage(TexteFormate(34381, libelle), MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    const std::string chemin = Chemin(item);
    // The file first: the item goes only once the file is gone.
    if (chemin.empty() || !SupprimerFichier(chemin)) {
        BoiteMessage(TexteFormate(80512, libelle), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    arbre_->Delete(item);
}

bool CBddComposantDlg::Renommer(const wxTreeItemId& item, const std::string& texte) {
    if (texte.empty() || !item.IsOk() || racineAbsente_) return false;
    const std::string ancien = Chemin(item);
    const std::string nouveau = CheminBase(racine_, Dossiers(item), texte, EstEntree(item));
    std::error_code e;
    if (ancien.empty() || nouveau.empty() || std::filesystem::exists(nouveau, e)) {
        BoiteMessage(TexteFormate(80511, Libelle(arbre_, item)), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    std::filesystem::rename(ancien, nouveau, e);
    if (e) {
        BoiteMessage(TexteFormate(80511, Libelle(arbre_, item)), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    // The label is the safe name the file took.
    std::string libelle = NomDe(nouveau);
    if (EstEntree(item)) libelle.resize(libelle.size() - 4);
    // After the label edit ends; the item is found again by its file, since it may be gone by then.
    if (libelle != texte)
        CallAfter([this, nouveau, libelle] {
            const wxTreeItemId i =
                Chercher([&](const wxTreeItemId& e) { return Chemin(e) == nouveau; });
            if (i.IsOk()) arbre_->SetItemText(i, wxString::FromUTF8(libelle));
        });
    return true;
}

void CBddComposantDlg::OnInserer() {
    if (!document_ || !document_->m_pRacine || !document_->m_pMateriaux) return;
    const wxTreeItemId item = arbre_->GetSelection();
    if (!EstEntree(item)) {
        BoiteMessage(TexteFormate(34379, item.IsOk() ? Libelle(arbre_, item) : std::string()),
                     MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    const std::string libelle = Libelle(arbre_, item);
    EntreeLue lu;
    std::string erreur;
    const std::string chemin = Chemin(item);
    if (chemin.empty() || !LireEntree(*document_, chemin, lu, erreur)) {
        BoiteMessage(TexteFormate(34376, libelle), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // Without a selected node the entry goes into the model's root.
    CComposant* cible = cadre_->ComposantSelectionne();
    if (!cible) cible = document_->m_pRacine;
    lu.composant->SetModeAffichage(CComposant::AffichagePlein);
    const std::string nom = lu.composant->nom;
    ElementArbre nouvelItem = nullptr;
    std::unique_ptr<CComposant> x = std::move(lu.composant);
    CComposant* recu =
        cible->AjouterComposant(x, nullptr, nullptr, nouvelItem, cadre_->ArbreModele(), false);
    if (!recu) {
        BoiteMessage(TexteFormate(34376, libelle), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    AjouterMateriauxEntree(*document_, lu);
    document_->m_pRacine->PropagerMateriaux();
    cadre_->OnRafraichirListeMats();
    document_->SetModifiedFlag(true);
    cadre_->DemanderRecentrage();
    cadre_->MettreAJourVues(3);
    if (nouvelItem && cadre_->ArbreModele()) cadre_->ArbreModele()->SelectionnerElement(nouvelItem);
    if (document_->m_pAction)
        document_->m_pAction->EnregistrerEtat(recu, CAction::INSERTION, Texte(34787) + nom);
}

void CBddComposantDlg::OnRechercher() {
    const std::string texte = recherche_->GetValue().utf8_string();
    if (texte.empty()) return;
    // Items in display order (pre-order), walked without recursion.
    std::vector<wxTreeItemId> ordre;
    std::vector<wxTreeItemId> pile;
    wxTreeItemIdValue c;
    std::vector<wxTreeItemId> hauts;
    for (wxTreeItemId e = arbre_->GetFirstChild(arbre_->GetRootItem(), c); e.IsOk();
         e = arbre_->GetNextChild(arbre_->GetRootItem(), c))
        hauts.push_back(e);
    pile.assign(hauts.rbegin(), hauts.rend());
    while (!pile.empty()) {
        const wxTreeItemId i = pile.back();
        pile.pop_back();
        ordre.push_back(i);
        std::vector<wxTreeItemId> enfants;
        wxTreeItemIdValue k;
        for (wxTreeItemId e = arbre_->GetFirstChild(i, k); e.IsOk(); e = arbre_->GetNextChild(i, k))
            enfants.push_back(e);
        pile.insert(pile.end(), enfants.rbegin(), enfants.rend());
    }
    const wxTreeItemId choisi = arbre_->GetSelection();
    size_t debut = 0;
    for (size_t n = 0; n < ordre.size(); ++n)
        if (ordre[n] == choisi) debut = n;
    // From the selection on (the selection itself skipped), then from the top.
    for (int passe = 0; passe < 2; ++passe) {
        for (size_t n = passe == 0 ? debut : 0; n < ordre.size(); ++n) {
            if ((passe == 0 && ordre[n] == choisi) ||
                !NomContient(Libelle(arbre_, ordre[n]), texte, false))
                continue;
            arbre_->SelectItem(ordre[n]);
            arbre_->EnsureVisible(ordre[n]);
            boutonRecherche_->SetLabel(T(34390));
            return;
        }
    }
    BoiteMessage(TexteFormate(34389, texte), MB_OK, MB_ICONINFORMATION);
}

void CBddComposantDlg::OnFermer() {
    if (ouvert == this) ouvert = nullptr;
    arbre_->DeleteAllItems();
    Hide();
    Destroy();
}

void OuvrirBddComposant(CMainFrame& cadre) {
    if (ouvert) {
        ouvert->Iconize(false);
        ouvert->Raise();
        return;
    }
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc) return;
    cadre.Journaliser(105);
    (new CBddComposantDlg(&cadre, doc))->Show();
}
