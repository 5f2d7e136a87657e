/*
 * Runs the automatic shielding of several detectors from one modeless window. Ouvrir keeps a
 * single window and fills its list from the sector post-processing dialog, which supplies the
 * detectors, dose curves, sector data and virtual box. Rows follow that dialog's detector order,
 * so a row index doubles as a detector index for edits and runs. OnCalculer empties the shield
 * group, then optimises the checked detectors in turn, each adding its plates to the same group.
 * Events are pumped between steps, so closing during a run only requests a stop.
 */
#include "dose/ui/CBlindageMultiDetDlg.h"
#include "controls/ui/LargeurTexte.h"

#include <cmath>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CEditList.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/DialogueNonModal.h"
#include "dose/Blindage.h"
#include "dose/ui/CPostProSecteurDlg.h"
#include "foundation/Application.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The open window, not owned here: set by the constructor, cleared by OnCancel and the destructor.
CBlindageMultiDetDlg* courant = nullptr;

constexpr int ID_PARENT = 6568, ID_SELECTION = 6569, ID_PROGRESSION = 6570, ID_CALCULER = 6571,
              ID_STOP = 6572, ID_DETECTEURS = 6573, ID_BLINDAGES = 6574;
constexpr unsigned TXT_TITRE = 90030, TXT_PARENT = 90031, TXT_SELECTION = 90032,
                   TXT_CALCULER = 90033, TXT_STOP = 90034, TXT_FERMER = 90035,
                   TXT_SANS_POST = 90015;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }
bool Francais() { return LangueInterface == LANGUE_FRANCAIS; }

}  // namespace

CBlindageMultiDetDlg* CBlindageMultiDetDlg::Courant() { return courant; }

void CBlindageMultiDetDlg::Ouvrir(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc || !doc->m_pRacine) return;
    if (RamenerFenetre(courant)) return;
    auto* d = new CBlindageMultiDetDlg(&cadre, doc);
    // The list is filled before Show, so a window without detectors never appears.
    if (!d->RemplirListeDetecteurs()) {
        BoiteMessage(Francais() ? "Il n'y a pas de détecteur dans ce modèle !"
                                : "No détector in this model !");
        d->Destroy();
        return;
    }
    d->Detecteurs()->InitialiserCaseEnTete();
    d->Show();
}

CBlindageMultiDetDlg::CBlindageMultiDetDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(cadre, IDD, W(::Texte(TXT_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      parent(document ? document->m_pRacine : nullptr),
      cadre_(cadre),
      document_(document) {
    courant = this;
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* haut = new wxBoxSizer(wxHORIZONTAL);
    haut->Add(new wxStaticText(this, wxID_ANY, W(::Texte(TXT_PARENT))), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 4);
    nomParent_ = new wxStaticText(this, ID_PARENT, W(parent ? parent->nom : std::string()),
                                  wxDefaultPosition, wxSize(200, -1));
    haut->Add(nomParent_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    selection_ = new wxButton(this, ID_SELECTION, W(::Texte(TXT_SELECTION)));
    haut->Add(selection_, 0, wxALL, 4);
    principal->Add(haut, 0, wxEXPAND);
    detecteurs_ = new CEditList(this, ID_DETECTEURS, wxDefaultPosition, wxSize(420, 180));
    // The widths come from the list width: 150 + 50 + (420 - 215) = 405, leaving 15 of the 420
    // pixels free.
    const int largeur = 420;
    InsererColonne(*detecteurs_, 0, W(Francais() ? "Noms" : "Detectors"), wxLIST_FORMAT_LEFT, 150);
    InsererColonne(*detecteurs_, 1, W(Francais() ? "Dose Totale (krad)" : "Total dose (krad)"),
                   wxLIST_FORMAT_CENTRE, 50);
    InsererColonne(*detecteurs_, 2, W(Francais() ? "Dose de design (krad)" : "Design dose (krad)"),
                   wxLIST_FORMAT_CENTRE, largeur - 215);
    // OnFinEdition takes any edited text as a design dose without checking the column, so column 2
    // must stay the only text column.
    detecteurs_->typeColonne = [](int c) { return c == 2 ? CEditList::TYPE_TEXTE : 2; };
    principal->Add(detecteurs_, 1, wxEXPAND | wxALL, 4);
    blindages_ = new CEditList(this, ID_BLINDAGES, wxDefaultPosition, wxSize(420, 90));
    InsererColonne(*blindages_, 0, "Position", wxLIST_FORMAT_CENTRE, 70);
    InsererColonne(*blindages_, 1, W(Francais() ? "Dimensions" : "Sizes"), wxLIST_FORMAT_LEFT, 70);
    InsererColonne(*blindages_, 2, W(Francais() ? "Epaisseur" : "Thickness"), wxLIST_FORMAT_LEFT,
                   50);
    InsererColonne(*blindages_, 3, W(Francais() ? "Materiaux" : "Materials"), wxLIST_FORMAT_LEFT,
                   largeur - 210);
    blindages_->typeColonne = [](int c) {
        return c == 3 ? CEditList::TYPE_LISTE : CEditList::TYPE_TEXTE;
    };
    if (document_ && document_->m_pMateriaux)
        for (const CMateriau& m : document_->m_pMateriaux->materiaux)
            blindages_->choix.push_back(m.commentaire.empty() ? m.nom
                                                              : m.nom + " " + m.commentaire);
    principal->Add(blindages_, 0, wxEXPAND | wxALL, 4);
    progression_ =
        new CTextProgressCtrl(this, ID_PROGRESSION, 0, wxDefaultPosition, wxSize(420, 20));
    progression_->SetRange(0, 100);
    principal->Add(progression_, 0, wxEXPAND | wxALL, 4);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    calculer_ = new wxButton(this, ID_CALCULER, W(::Texte(TXT_CALCULER)));
    arreter_ = new wxButton(this, ID_STOP, W(::Texte(TXT_STOP)));
    auto* fermer = new wxButton(this, wxID_CANCEL, W(::Texte(TXT_FERMER)));
    for (wxButton* b : {calculer_, arreter_, fermer}) boutons->Add(b, 0, wxALL, 4);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);
    arreter_->Enable(false);

    selection_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParentSelection(); });
    calculer_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCalculer(); });
    arreter_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pompe_.Arreter(); });
    fermer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    Bind(EVT_FIN_EDITION_CELLULE, &CBlindageMultiDetDlg::OnFinEdition, this, ID_DETECTEURS);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // During a run Escape stops it; otherwise it closes through OnCancel. Enter is passed on
        // only while a cell editor is open.
        if (pompe_.Echap(e.GetKeyCode(), enCours, [this] { OnCancel(); })) return;
        // Enter does not close the dialog.
        if (e.GetKeyCode() == WXK_RETURN && !detecteurs_->GetEditeur()) return;
        e.Skip();
    });
}

// Clears courant even when OnCancel never ran, for example when the parent frame destroys its
// children. The comparison spares a newer window that has registered since.
CBlindageMultiDetDlg::~CBlindageMultiDetDlg() {
    if (courant == this) courant = nullptr;
    if (document_) MontrerBlindage(*document_, false);
}

// Rebuilds one row per detector. Returns false, leaving the list untouched, when the
// post-processing dialog is closed or has no detectors.
bool CBlindageMultiDetDlg::RemplirListeDetecteurs() {
    CPostProSecteurDlg* post = CPostProSecteurDlg::Courant();
    if (!post || post->Detecteurs().empty()) return false;
    detecteurs_->DeleteAllItems();
    const CourbesSecteurs courbes = post->Courbes();
    // Lire loads one detector's block into the object, so a copy is read and the other dialog's
    // data stay as they are. Blocks count from 1, rows from 0.
    CSecteurData data = post->data;
    const auto& noeuds = post->Detecteurs();
    for (size_t a = 0; a < noeuds.size(); ++a) {
        const long ligne = detecteurs_->InsertItem(
            long(a), W(Format("%d:%s", int(a + 1), noeuds[a]->nom.c_str())));
        // The dose is computed in rad and shown in krad: 12340 becomes 12.34. An unreadable block
        // shows dashes and the filling goes on.
        detecteurs_->SetItem(ligne, 1,
                             data.Lire(int(a + 1), false)
                                 ? W(Format("%.2f", DoseTotaleSecteurs(data, courbes) / 1000))
                                 : "---");
        const double design = LireDoseDesign(noeuds[a]->commentaire);
        detecteurs_->SetItem(ligne, 2, design > 0 ? W(Format("%.1f", design)) : wxString("---"));
    }
    return true;
}

// Stores an edited design dose in the detector's notes. Both outcomes end in OnFinEditionCellule,
// with the typed text if accepted and null if refused. The row is checked against the dialog's
// present detectors, which may have changed since the list was filled.
void CBlindageMultiDetDlg::OnFinEdition(CEvenementEdition& e) {
    const long ligne = e.GetLigne();
    CPostProSecteurDlg* post = CPostProSecteurDlg::Courant();
    if (ligne < 0 || !e.AvecTexte() || !post || ligne >= long(post->Detecteurs().size())) {
        detecteurs_->OnFinEditionCellule(ligne, e.GetColonne(), nullptr);
        return;
    }
    const std::string texte = e.GetTexte().utf8_string();
    double v = 0;
    // Only digits and points: a decimal comma, a sign or a word are refused.
    if (texte.empty() || texte.find_first_not_of("0123456789.") != std::string::npos ||
        !LireDouble(texte, v) || !std::isfinite(v)) {
        detecteurs_->OnFinEditionCellule(ligne, e.GetColonne(), nullptr);
        return;
    }
    CComposant* d = post->Detecteurs()[size_t(ligne)];
    d->commentaire = EcrireDoseDesign(d->commentaire, v);
    if (document_) document_->SetModifiedFlag(true);
    const wxString t = e.GetTexte();
    detecteurs_->OnFinEditionCellule(ligne, e.GetColonne(), &t);
}

// A null selection is accepted and blanks the label; OnCalculer then returns at once.
void CBlindageMultiDetDlg::OnParentSelection() {
    if (!cadre_) return;
    parent = cadre_->ComposantSelectionne();
    nomParent_->SetLabel(W(parent ? parent->nom : std::string()));
}

// This member hides the global Texte(id), hence the ::Texte calls in the class.
void CBlindageMultiDetDlg::Texte(const std::string& texte) {
    textes_.push_back(texte);
    progression_->SetLabel(W(texte));
}

// Locks the inputs during a run, because pumped events could otherwise change parent while the
// loop still reads it.
void CBlindageMultiDetDlg::Activer(bool actif) {
    calculer_->Enable(actif);
    selection_->Enable(actif);
    detecteurs_->Enable(actif);
    arreter_->Enable(!actif);
    if (cadre_) cadre_->SetOccupe(!actif);
}

// Runs to its end on the calling thread; enCours turns away a second call arriving through the
// pumped events.
void CBlindageMultiDetDlg::OnCalculer() {
    if (enCours || !parent || !document_) return;
    CPostProSecteurDlg* post = CPostProSecteurDlg::Courant();
    if (!post) {
        BoiteMessage(::Texte(TXT_SANS_POST), MB_OK, MB_ICONWARNING);
        return;
    }
    const std::vector<CComposant*> noeuds = post->Detecteurs();
    if (noeuds.empty()) return;
    // With rows 0 and 2 checked, coches is {0, 2}: the texts count 1 / 2 and 2 / 2, while blocks 1
    // and 3 are read.
    std::vector<int> coches;
    for (long i = 0; i < detecteurs_->GetItemCount() && i < long(noeuds.size()); ++i)
        if (detecteurs_->EstCoche(i)) coches.push_back(int(i));
    progression_->SetRange(0, 100);
    textes_.clear();
    plaques_.clear();
    CComposant* groupe = PreparerGroupePlaques(*document_, parent);
    enCours = true;
    // A stop left over from the previous run would otherwise end this one at its first detector.
    pompe_.Reinitialiser();
    Activer(false);
    // The matrices must be current before detector positions are transformed with them.
    document_->m_pRacine->MettreAJourMatrices();
    for (size_t k = 0; k < coches.size(); ++k) {
        const int i = coches[k];
        Texte(Format(Francais() ? "Detecteur %d / %d - " : "Detector %d / %d - ", int(k + 1),
                     int(coches.size())));
        CComposant* d = noeuds[size_t(i)];
        const CDPoint P = d->matrice.Transformer(CDPoint(d->x, d->y, d->z));
        OptimiserBlindageDetecteur(i, d, P, groupe);
        // A stop ends the whole run: later detectors get no plates, and those already placed stay.
        if (pompe_.Arret()) break;
    }
    Texte(Francais() ? "Blindage Achevé" : "Shielding Completed - ");
    progression_->SetPos(100);
    nomParent_->SetLabel(W(parent->nom));
    enCours = false;
    Activer(true);
    if (cadre_) cadre_->MettreAJourVues(3);
}

// Raises sectors step by step until the dose is below the design dose, then turns the additions
// into plates under groupe. Adds nothing when the block is unreadable, the design dose is already
// met or the material has no positive density.
void CBlindageMultiDetDlg::OptimiserBlindageDetecteur(int i, CComposant* detecteur,
                                                      const CDPoint& P, CComposant* groupe) {
    CPostProSecteurDlg* post = CPostProSecteurDlg::Courant();
    if (!post) return;
    CSecteurData base = post->data;
    if (!base.Lire(i + 1, false)) return;  // an unreadable block: no plates for this detector
    // The minimum of two is set before the starting dose and the optimiser, so both work on the
    // same grid.
    base.nTheta = std::max(base.nTheta, 2);
    base.nPhi = std::max(base.nPhi, 2);
    const CourbesSecteurs courbes = post->Courbes();
    const double doseDesign = LireDoseDesign(detecteur->commentaire);
    const double depart = DoseTotaleSecteurs(base, courbes);
    // Already at or below its design dose: met, nothing to add.
    if (!(depart > doseDesign * 1000)) return;
    const int index =
        document_->m_pMateriaux ? document_->m_pMateriaux->RechercherNumero(materiau) : -1;
    const CMateriau* m = index >= 0 ? document_->m_pMateriaux->GetMateriau(index) : nullptr;
    const double densite = m ? m->densite : 0;
    if (!(densite > 0)) return;
    const BoiteBlindage V{post->centreBoite, CDPoint(post->tailleBoite[0], post->tailleBoite[1],
                                                     post->tailleBoite[2])};
    COptimisationBlindage optimisation(base, courbes);
    double precedente = depart;
    for (bool fini = false; !fini;) {
        double dose = 0;
        // When no further step is possible, the additions made so far still become plates.
        if (!optimisation.Etape(dose)) break;
        // Share of the needed reduction achieved: from 50000 rad towards 10 krad, a dose of 30000
        // gives 20000 / 40000, so 50. The early return above keeps the divisor positive.
        progression_->SetPos(int((depart - dose) / (depart - doseDesign * 1000) * 100));
        // A rising dose abandons this detector without plates, and the caller goes on to the next.
        // An unchanged dose is accepted.
        if (precedente - dose < 0) {
            BoiteMessage(Francais() ? "Problème évolution de la dose" : "Dose Evolution Issue");
            progression_->SetPos(0);
            return;
        }
        precedente = dose;
        // The test is strict: a dose equal to the design dose takes another step. After a stop the
        // loop ends normally, so the plates reached so far are built.
        fini = dose < doseDesign * 1000;
        if (!fini && pompe_.TraiterMessages()) {
            fini = true;
            BoiteMessage(TexteArretCalculs());
        }
        nomParent_->SetLabel(W(parent->nom));
    }
    progression_->SetPos(0);
    // The density is passed as a ratio to 2.7: a density of 5.4 gives 2.
    for (const BoiteBlindage& b :
         PlaquesBlindage(base, optimisation.Ajouts(), P, V, densite / 2.7)) {
        // The box is kept in model space even if BoitePlacee returns null. The component's parent
        // is set before the move, which empties c and gives ownership to the group.
        plaques_.push_back(b);
        if (auto c = BoitePlacee(b, parent, materiau, densite, std::string())) {
            c->parent = groupe;
            groupe->enfants.push_back(std::move(c));
        }
    }
}

// During a run OnCalculer is still on the call stack and uses the members afterwards, so the
// window must not be destroyed yet. Otherwise courant is cleared first, as Destroy may delete the
// window later and Ouvrir must not bring back a closing one.
void CBlindageMultiDetDlg::OnCancel() {
    if (enCours) {
        pompe_.Arreter();
        return;
    }
    if (courant == this) courant = nullptr;
    Destroy();
}
