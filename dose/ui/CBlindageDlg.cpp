/*
 * Sizes a shielding box, or a set of plates, to bring the dose at a detector below its design
 * dose, then inserts the result in the model. The post-processing dialog supplies the starting
 * dose, sector data, curves and virtual box. OnCalculer grows a box step by step, or hands over to
 * OptimiserBlindageAutomatique, which thickens sectors and turns them into plates. Both show a
 * preview held in the document's m_pBlindage, while OnOK builds new components from the stored box
 * or plates. The loops let events through, so enCours guards the handlers that must not run
 * meanwhile.
 */
#include "dose/ui/CBlindageDlg.h"

#include <cmath>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/DialogueNonModal.h"
#include "dose/ui/CPostProSecteurDlg.h"
#include "foundation/Application.h"
#include "app/CAction.h"
#include "app/TextesProgramme.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/PlacementInverse.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Set by the constructor and cleared by OnCancel or the destructor. It does not own the dialog.
CBlindageDlg* courant = nullptr;

constexpr int ID_MATERIAU = 6550, ID_PARENT = 6551, ID_DOSE_DESIGN = 6552, ID_DETECTEUR = 6553,
              ID_SELECTION = 6554, ID_PROGRESSION = 6561, ID_DOSE = 6563, ID_CALCULER = 6564,
              ID_MASSE = 6565, ID_STOP = 6566, ID_AUTOMATIQUE = 6567;
// Three position fields, then three size fields. The constructor's cibles and the valeurs of
// MettreAJourAffichage follow the same order.
constexpr int ID_CHAMPS[6] = {6555, 6556, 6557, 6558, 6559, 6560};
constexpr unsigned TXT_TITRE = 90000, TXT_MATERIAU = 90001, TXT_PARENT = 90002,
                   TXT_DOSE_DESIGN = 90003, TXT_DETECTEUR = 90004, TXT_SELECTION = 90005,
                   TXT_POSITION = 90006, TXT_TAILLE = 90007, TXT_DOSE = 90008, TXT_CALCULER = 90009,
                   TXT_MASSE = 90010, TXT_STOP = 90011, TXT_AUTOMATIQUE = 90012,
                   TXT_INSERER = 90013, TXT_FERMER = 90014, TXT_SANS_POST = 90015,
                   TXT_NIVEAUX = 90016, TXT_NOM_BOITE = 90017, TXT_NOM_PLAQUES = 90018,
                   TXT_ECHELLE = 90019;

// Messages the computation gives in French whatever the interface language.
const char* const kDensiteNulle = "La densité du blindage doit être non nulle";
const char* const kCritiques =
    "Des epaisseurs critiques ne sont pas couvertes par ce blindage !\nIl serait bon de blinder aussi ailleurs.";
const char* const kStagnation = "La dose n'évolue plus !\nIl serait bon de blinder aussi ailleurs.";

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

bool Francais() { return LangueInterface == LANGUE_FRANCAIS; }

std::string NomMateriau(const CMateriau& m) {
    return m.commentaire.empty() ? m.nom : m.nom + " " + m.commentaire;
}

}  // namespace

// --- Shared pieces --------------------------------------------------------------------------

bool CPompeBlindage::TraiterMessages() {
    // Yield runs the pending events, which is how a click on Stop or an Escape key reaches arret_
    // in the middle of a computation. The argument true makes a nested call return quietly instead
    // of raising an assertion.
    if (wxTheApp) wxTheApp->Yield(true);
    return arret_;
}

// Returns true when the key was Escape and has been dealt with, so the caller must not pass it on.
// During a computation it only raises the flag; the loop ends when it next calls TraiterMessages.
bool CPompeBlindage::Echap(int touche, bool enCours, const std::function<void()>& fermer) {
    if (touche != WXK_ESCAPE) return false;
    if (enCours) arret_ = true;
    else fermer();
    return true;
}

std::string TexteArretCalculs() { return Francais() ? "Arrêt des calculs" : "Progress Cancelled"; }

// Keeps the view's raw preview pointer in step with m_pBlindage. It must be called after each
// replacement of m_pBlindage, or apercu would still point to the destroyed component.
void MontrerBlindage(COrvaneDoc& document, bool montrer) {
    CComposant* b = document.m_pBlindage.get();
    document.m_bBlindage = montrer && b ? 1 : 0;
    if (montrer && b) {
        document.EtatVue().apercu = b;
        document.EtatVue().apercuVu = true;
    } else if (document.EtatVue().apercu == b) {
        // Reached only when the preview is the shield, so hiding the shield leaves another
        // component's preview alone.
        document.EtatVue().apercu = nullptr;
        document.EtatVue().apercuVu = false;
    }
}

// Replaces the shield by an empty group for the plates. The group knows its parent, but is not
// added to the parent's children, so the preview stays out of the model's tree.
CComposant* PreparerGroupePlaques(COrvaneDoc& document, CComposant* parent) {
    document.m_pBlindage = std::make_unique<CComposant>(CComposant::Element, 0, "");
    CComposant* g = document.m_pBlindage.get();
    g->parent = parent;
    g->itemArbre = parent ? parent->itemArbre : nullptr;
    MontrerBlindage(document, true);
    return g;
}

// Builds a box whose centre is given in the same global axes as the detector position, although it
// will hang under parent. The inverse of the parent's placement goes in first, to cancel it, and
// the translation to the centre follows. Returns null, after a message, when that placement cannot
// be inverted; callers must test for it.
std::unique_ptr<CComposant> BoitePlacee(const BoiteBlindage& b, CComposant* parent, int materiau,
                                        double densite, const std::string& nom) {
    auto c = std::make_unique<CComposant>(CComposant::Boite, 0, nom);
    std::vector<CTransformation> inverse;
    if (!PlacementInverse(parent, inverse)) {
        BoiteMessage(Texte(TXT_ECHELLE), MB_OK, MB_ICONWARNING);
        return nullptr;
    }
    for (const CTransformation& t : inverse) c->InsererTransformation(c->NbTransformations(), t);
    // A box centred at the origin needs no translation, so none is added to its list.
    if (b.centre != CDPoint())
        c->InsererTransformation(c->NbTransformations(),
                                 CTransformation(CTransformation::Translation, b.centre.x,
                                                 b.centre.y, b.centre.z, 0, 0, 0, 0));
    c->parent = parent;
    c->DefinirBoite(b.taille.x, b.taille.y, b.taille.z, 0, 0.5);
    c->materiau = materiau;
    c->densite = densite;
    return c;
}

// --- The dialog -------------------------------------------------------------------------------

CBlindageDlg* CBlindageDlg::Courant() { return courant; }

// Opens the dialog only when a document, a detector and a positive total dose are there; otherwise
// it returns without a message. An already open dialog is brought back as it is, with the detector
// it was opened for.
void CBlindageDlg::Ouvrir(CMainFrame& cadre, CPostProSecteurDlg& postTraitement) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc || !doc->m_pRacine) return;
    CPostProDoseDlg* page = postTraitement.pageDose;
    // The page is asked for the dose curves when the percentage is negative or no dose can be
    // computed. The test is repeated below because that call may leave the dose still not
    // computable.
    if (page && (postTraitement.pourcentageDose < 0 || !postTraitement.DoseCalculable()))
        page->OnCourbesDose();
    if (!postTraitement.DoseCalculable()) return;
    // Written as a negation so that a NaN dose is refused too.
    if (!(postTraitement.doseTotale > 0)) return;
    if (RamenerFenetre(courant)) return;
    CComposant* detecteur = postTraitement.DetecteurCourant();
    if (!detecteur) return;
    // No delete matches this new: the window frees itself through Destroy in OnCancel.
    auto* d = new CBlindageDlg(&cadre, doc, detecteur, postTraitement.doseTotale);
    d->Show();
}

CBlindageDlg::CBlindageDlg(CMainFrame* cadre, COrvaneDoc* document, CComposant* detecteurNoeud,
                           double doseInitiale)
    : wxDialog(cadre, IDD, W(Texte(TXT_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      dose(doseInitiale),
      parent(document ? document->m_pRacine : nullptr),
      detecteur(detecteurNoeud),
      cadre_(cadre),
      document_(document) {
    courant = this;
    // The design dose lives in the detector's comment text, read here and rewritten by the handler
    // of the dose box.
    if (detecteur) doseDesign = LireDoseDesign(detecteur->commentaire);
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(2, wxSize(6, 4));
    const auto ligne = [&](unsigned texte, wxWindow* w) {
        grille->Add(new wxStaticText(this, wxID_ANY, W(Texte(texte))), 0, wxALIGN_CENTER_VERTICAL);
        grille->Add(w, 0, wxEXPAND);
    };
    nomDetecteur_ = new wxStaticText(this, ID_DETECTEUR, "");
    ligne(TXT_DETECTEUR, nomDetecteur_);
    doseDesign_ = new wxTextCtrl(this, ID_DOSE_DESIGN, "");
    ligne(TXT_DOSE_DESIGN, doseDesign_);
    materiaux_ = new wxChoice(this, ID_MATERIAU);
    ligne(TXT_MATERIAU, materiaux_);
    auto* lignesParent = new wxBoxSizer(wxHORIZONTAL);
    nomParent_ = new wxStaticText(this, ID_PARENT, "", wxDefaultPosition, wxSize(160, -1));
    selection_ = new wxButton(this, ID_SELECTION, W(Texte(TXT_SELECTION)));
    lignesParent->Add(nomParent_, 1, wxALIGN_CENTER_VERTICAL);
    lignesParent->Add(selection_, 0, wxLEFT, 4);
    grille->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_PARENT))), 0, wxALIGN_CENTER_VERTICAL);
    grille->Add(lignesParent, 0, wxEXPAND);
    for (int rangee = 0; rangee < 2; ++rangee) {
        auto* trois = new wxBoxSizer(wxHORIZONTAL);
        for (int i = 0; i < 3; ++i) {
            champs_[rangee * 3 + i] = new wxTextCtrl(this, ID_CHAMPS[rangee * 3 + i], "",
                                                     wxDefaultPosition, wxSize(80, -1));
            trois->Add(champs_[rangee * 3 + i], 0, wxRIGHT, 4);
        }
        grille->Add(
            new wxStaticText(this, wxID_ANY, W(Texte(rangee == 0 ? TXT_POSITION : TXT_TAILLE))), 0,
            wxALIGN_CENTER_VERTICAL);
        grille->Add(trois, 0);
    }
    texteDose_ = new wxStaticText(this, ID_DOSE, "");
    ligne(TXT_DOSE, texteDose_);
    texteMasse_ = new wxStaticText(this, ID_MASSE, "");
    ligne(TXT_MASSE, texteMasse_);
    principal->Add(grille, 0, wxALL, 8);
    automatique_ = new wxCheckBox(this, ID_AUTOMATIQUE, W(Texte(TXT_AUTOMATIQUE)));
    principal->Add(automatique_, 0, wxLEFT | wxRIGHT, 8);
    progression_ = new wxGauge(this, ID_PROGRESSION, 10, wxDefaultPosition, wxSize(300, 14));
    principal->Add(progression_, 0, wxEXPAND | wxALL, 8);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    calculer_ = new wxButton(this, ID_CALCULER, W(Texte(TXT_CALCULER)));
    arreter_ = new wxButton(this, ID_STOP, W(Texte(TXT_STOP)));
    ok_ = new wxButton(this, wxID_OK, W(Texte(TXT_INSERER)));
    auto* fermer = new wxButton(this, wxID_CANCEL, W(Texte(TXT_FERMER)));
    for (wxButton* b : {calculer_, arreter_, ok_, fermer}) boutons->Add(b, 0, wxALL, 4);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);

    if (document_ && document_->m_pMateriaux)
        for (int i = 0; i < document_->m_pMateriaux->GetTaille(); ++i) {
            // The client data is the material's number carried in a pointer, not an address, and
            // the choice handler casts it back. Entries are appended in list order because
            // MettreAJourAffichage uses a list index as the position to select.
            const CMateriau* m = document_->m_pMateriaux->GetMateriauOuPremier(i);
            if (m)
                materiaux_->Append(W(NomMateriau(*m)),
                                   reinterpret_cast<void*>(static_cast<intptr_t>(m->numero)));
        }

    materiaux_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (miseAJour_ || materiaux_->GetSelection() < 0) return;
        materiau = static_cast<int>(
            reinterpret_cast<intptr_t>(materiaux_->GetClientData(materiaux_->GetSelection())));
    });
    doseDesign_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (miseAJour_ || !detecteur) return;
        double v = 0;
        // Unfinished or invalid text is ignored while the user types, so doseDesign keeps its last
        // valid value. Zero, negative and infinite values are refused as well.
        if (!LireDouble(doseDesign_->GetValue().utf8_string(), v) || !(v > 0) || !std::isfinite(v))
            return;
        doseDesign = v;
        // The edit goes to the model at once, without waiting for the insert button, and closing
        // the dialog does not undo it.
        detecteur->commentaire = EcrireDoseDesign(detecteur->commentaire, v);
        if (document_) document_->SetModifiedFlag(true);
    });
    // These addresses are captured by the handlers, so position and taille must remain members
    // that are assigned in place. The array itself is local, which is why each lambda copies its
    // pointer.
    double* cibles[6] = {&position.x, &position.y, &position.z, &taille.x, &taille.y, &taille.z};
    for (int i = 0; i < 6; ++i) {
        wxTextCtrl* champ = champs_[i];
        double* cible = cibles[i];
        const bool positif = i >= 3;
        champ->Bind(wxEVT_TEXT, [this, champ, cible, positif](wxCommandEvent&) {
            SurTexte(champ, *cible, positif);
        });
    }
    selection_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParentSelection(); });
    calculer_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCalculer(); });
    arreter_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pompe_.Arreter(); });
    ok_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    fermer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    automatique_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnModeAutomatique(); });
    // The window's close box goes through OnCancel, so during a computation it requests a stop
    // instead of destroying the dialog.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // Escape during a computation stops it and is consumed; otherwise it closes the dialog.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (!pompe_.Echap(e.GetKeyCode(), enCours, [this] { OnCancel(); })) e.Skip();
    });
    arreter_->Enable(false);
    MettreAJourAffichage();
}

CBlindageDlg::~CBlindageDlg() {
    // OnCancel may already have cleared the pointer and another dialog may have taken its place,
    // hence the comparison.
    if (courant == this) courant = nullptr;
    // The shield hangs on a group of the model: not drawn once nobody keeps it up to date.
    if (document_) MontrerBlindage(*document_, false);
}

// Stores a field's number, or leaves the old value when the text is not a finite number. Sizes
// refuse negative values but accept zero; positions accept both signs.
void CBlindageDlg::SurTexte(wxTextCtrl* champ, double& valeur, bool positif) {
    if (miseAJour_) return;
    double v = 0;
    if (!LireDouble(champ->GetValue().utf8_string(), v) || !std::isfinite(v)) return;
    if (positif && v < 0) return;
    valeur = v;
}

// Copies the members to the controls. miseAJour_ is raised meanwhile so that the handlers do not
// read half-updated text back into the members.
void CBlindageDlg::MettreAJourAffichage() {
    if (!detecteur) return;
    miseAJour_ = true;
    nomDetecteur_->SetLabel(W(detecteur->nom));
    doseDesign_->ChangeValue(W(Format("%f", doseDesign)));
    const double valeurs[6] = {position.x, position.y, position.z, taille.x, taille.y, taille.z};
    for (int i = 0; i < 6; ++i) {
        // Automatic mode blanks and locks the six fields, but position and taille keep their
        // values, which show again when the mode is switched off.
        champs_[i]->ChangeValue(automatique ? wxString() : W(Format("%f", valeurs[i])));
        champs_[i]->Enable(!automatique && !enCours);
    }
    nomParent_->SetLabel(W(parent ? parent->nom : std::string()));
    if (document_ && document_->m_pMateriaux) {
        const int index = document_->m_pMateriaux->RechercherNumero(materiau);
        if (index >= 0 && index < static_cast<int>(materiaux_->GetCount()))
            materiaux_->SetSelection(index);
    }
    // dose is in rad while doseDesign is in krad, hence the factor of 1000 here and in the stop
    // tests: a design dose of 5 is compared with 5000.
    texteDose_->SetLabel(W(Format("%.2f krad", dose / 1000)));
    texteMasse_->SetLabel(W(Format("%.2f g", masse)));
    miseAJour_ = false;
}

// Locks the inputs for a computation, with Stop enabled the opposite way. The close button is not
// in the list: it stays usable, and OnCancel then acts as a stop.
void CBlindageDlg::Activer(bool actif) {
    for (wxWindow* w : {static_cast<wxWindow*>(materiaux_), static_cast<wxWindow*>(doseDesign_),
                        static_cast<wxWindow*>(automatique_), static_cast<wxWindow*>(calculer_),
                        static_cast<wxWindow*>(selection_), static_cast<wxWindow*>(ok_)})
        w->Enable(actif);
    for (wxTextCtrl* c : champs_) c->Enable(actif && !automatique);
    arreter_->Enable(!actif);
    if (cadre_) cadre_->SetOccupe(!actif);
}

// Returns 0 when the material or the list is missing, which the computations refuse as a zero
// density.
double CBlindageDlg::DensiteMateriau() const {
    if (!document_ || !document_->m_pMateriaux) return 0;
    const int index = document_->m_pMateriaux->RechercherNumero(materiau);
    const CMateriau* m = index >= 0 ? document_->m_pMateriaux->GetMateriau(index) : nullptr;
    return m ? m->densite : 0;
}

void CBlindageDlg::OnParentSelection() {
    if (!cadre_) return;
    if (CComposant* c = cadre_->ComposantSelectionne()) parent = c;
    MettreAJourAffichage();
}

void CBlindageDlg::OnModeAutomatique() {
    automatique = automatique_->GetValue();
    MettreAJourAffichage();
}

// Gives the detector's position in global axes. The post-processing dialog's value is preferred;
// the origin counts as no value there, and the position is then worked out from the detector's own
// coordinates and matrix.
CDPoint CBlindageDlg::PositionDetecteur() const {
    if (CPostProSecteurDlg* p = CPostProSecteurDlg::Courant()) {
        const CDPoint q = p->PositionDetecteurCourant();
        if (q != CDPoint()) return q;
    }
    if (!detecteur) return CDPoint();
    // The matrices are refreshed before use, from the parent when there is one, because the line
    // below reads the detector's matrix.
    detecteur->parent ? detecteur->parent->MettreAJourMatrices() : detecteur->MettreAJourMatrices();
    return detecteur->matrice.Transformer(CDPoint(detecteur->x, detecteur->y, detecteur->z));
}

void CBlindageDlg::ConstruireBlindage() {
    // The shield preview is the box itself, placed under the parent; a refused placement leaves
    // an empty box there (no density: the loop stops with its message).
    std::unique_ptr<CComposant> boite =
        BoitePlacee(BoiteBlindage{position, taille}, parent, materiau, DensiteMateriau(), "");
    if (!boite) {
        boite = std::make_unique<CComposant>(CComposant::Boite, 0, "");
        boite->parent = parent;
    }
    // The previous preview is destroyed here while the view may still point to it, so
    // MontrerBlindage must follow before anything is redrawn.
    document_->m_pBlindage = std::move(boite);
    MontrerBlindage(*document_, true);
    // The mass is shown in grams: a box of 20 x 10 x 5 gives 1000 / 1000 = 1, so 2.7 g at a
    // density of 2.7.
    masse = taille.x * taille.y * taille.z / 1000.0 * document_->m_pBlindage->densite;
    MettreAJourAffichage();
    if (cadre_) cadre_->MettreAJourVues(3);
}

void CBlindageDlg::OnCalculer() {
    if (enCours || !parent || !detecteur || !document_) return;
    CPostProSecteurDlg* post = CPostProSecteurDlg::Courant();
    // The block, the curves and the virtual box are the post-processing dialog's.
    if (!post) {
        BoiteMessage(Texte(TXT_SANS_POST), MB_OK, MB_ICONWARNING);
        return;
    }
    // The manual mode starts from the user's box, and a box of zero size gives no direction to
    // grow in.
    if (!automatique && taille.Norme() == 0) return;
    const CDPoint P = PositionDetecteur();
    progression_->SetRange(10);
    progression_->SetValue(0);
    enCours = true;
    pompe_.Reinitialiser();
    Activer(false);
    if (automatique) {
        OptimiserBlindageAutomatique(P);
    } else {
        plaques.clear();
        // The direction is taken from the starting size and stays fixed, so the box grows the same
        // way at each pass.
        const CDPoint direction = DirectionCroissance(taille);
        double precedente = post->doseTotale;
        CSecteurData base = post->data;
        // Both grid counts are raised to at least 2; a count of 0 or 1 becomes 2. This changes the
        // local copy, not the post-processing dialog's data.
        base.nTheta = std::max(base.nTheta, 2);
        base.nPhi = std::max(base.nPhi, 2);
        // The shield shares the grid of the base data but starts without sectors.
        // CalculerEpaisseursBlindage works on it again at each pass, for the box as it then
        // stands.
        CSecteurData blindage = base;
        blindage.secteurs.clear();
        const CourbesSecteurs courbes = post->Courbes();
        int pas = 0;
        for (bool fini = false; !fini;) {
            // The gauge shows activity, not progress: it runs from 1 to 10, falls to 0 on the
            // eleventh pass and starts again.
            progression_->SetValue(++pas % 11);
            ConstruireBlindage();
            const double densite = document_->m_pBlindage->densite;
            // A placement refused in ConstruireBlindage also ends here, since its empty box has no
            // density. The break leads to the common cleanup after the loop.
            if (!(densite > 0)) {
                BoiteMessage(kDensiteNulle, MB_OK, MB_ICONWARNING);
                break;
            }
            CalculerEpaisseursBlindage(blindage, P, BoiteBlindage{position, taille}, densite);
            const int n = CalculerDoseBlindee(blindage, base, courbes, dose);
            fini = dose < doseDesign * 1000;
            // A pass that gains less than 20 rad ends the search: going from 5000 to 4985 gains 15
            // and stops. The first pass is compared with the dose before shielding, and the count
            // returned with the dose picks the message.
            if (!fini && precedente - dose < 20) {
                fini = true;
                BoiteMessage(n > 0 ? kCritiques : kStagnation, MB_OK, MB_ICONINFORMATION);
            }
            precedente = dose;
            if (!fini && pompe_.TraiterMessages()) {
                fini = true;
                BoiteMessage(TexteArretCalculs(), MB_OK, MB_ICONINFORMATION);
            }
            if (!fini) {
                // The centre moves by half of the growth, so the opposite face stays still. With a
                // direction of 1 along x, a box of size 1 centred at 0 becomes 1.05 centred at
                // 0.025, and its lower face remains at -0.5.
                taille = CDPoint(taille.x + 0.05 * direction.x, taille.y + 0.05 * direction.y,
                                 taille.z + 0.05 * direction.z);
                position =
                    CDPoint(position.x + 0.025 * direction.x, position.y + 0.025 * direction.y,
                            position.z + 0.025 * direction.z);
            }
        }
    }
    // The early returns of the automatic mode also come back here, so the controls are unlocked
    // however the computation ended.
    enCours = false;
    Activer(true);
    MettreAJourAffichage();
    progression_->SetValue(10);
}

// Thickens sectors step by step until the dose is below the design dose, then converts the
// additions to plates. It relies on OnCalculer having checked that the post-processing dialog
// exists.
void CBlindageDlg::OptimiserBlindageAutomatique(const CDPoint& P) {
    CPostProSecteurDlg* post = CPostProSecteurDlg::Courant();
    CSecteurData base = post->data;
    base.nTheta = std::max(base.nTheta, 2);
    base.nPhi = std::max(base.nPhi, 2);
    const double densite = DensiteMateriau();
    if (!(densite > 0)) {
        BoiteMessage(kDensiteNulle, MB_OK, MB_ICONWARNING);
        return;
    }
    const BoiteBlindage V{post->centreBoite, CDPoint(post->tailleBoite[0], post->tailleBoite[1],
                                                     post->tailleBoite[2])};
    COptimisationBlindage optimisation(base, post->Courbes());
    double precedente = post->doseTotale;
    int pas = 0;
    for (bool fini = false; !fini;) {
        progression_->SetValue(++pas % 11);
        double nouvelle = 0;
        if (!optimisation.Etape(nouvelle)) {
            // Every sector at one thickness: no level is left to raise.
            BoiteMessage(Texte(TXT_NIVEAUX), MB_OK, MB_ICONINFORMATION);
            // Leaves the loop without giving up: the plates are still built from the levels raised
            // so far.
            break;
        }
        dose = nouvelle;
        // A dose higher than that of the step before ends the method here, before any plate is
        // built.
        if (precedente - dose < 0) {
            BoiteMessage(TexteArretCalculs(), MB_OK, MB_ICONINFORMATION);
            return;
        }
        precedente = dose;
        fini = dose < doseDesign * 1000;
        // A stop asked by the user keeps the additions made so far, which become plates below.
        if (!fini && pompe_.TraiterMessages()) {
            fini = true;
            BoiteMessage(TexteArretCalculs(), MB_OK, MB_ICONINFORMATION);
        }
        MettreAJourAffichage();
    }
    // The last argument is the material's density relative to 2.7, so a density of 5.4 passes 2.
    plaques = PlaquesBlindage(base, optimisation.Ajouts(), P, V, densite / 2.7);
    CComposant* groupe = PreparerGroupePlaques(*document_, parent);
    // Each box is placed as a child of parent, then hung under the group. The placement still
    // holds because the group is itself under parent and is given no transformation. A plate that
    // cannot be placed is left out of the preview.
    for (const BoiteBlindage& b : plaques)
        if (auto c = BoitePlacee(b, parent, materiau, densite, std::string())) {
            c->parent = groupe;
            groupe->enfants.push_back(std::move(c));
        }
    if (cadre_) cadre_->MettreAJourVues(3);
}

// Inserts the box or the plates under parent as new components; the preview is not moved into the
// model. Nothing happens during a computation, or when there is no plate or the box has zero size.
void CBlindageDlg::OnOK() {
    if (enCours || !detecteur || !parent || !cadre_ || !document_) return;
    std::vector<BoiteBlindage> boites;
    if (automatique) boites = plaques;
    else if (taille.Norme() > 0) boites.push_back(BoiteBlindage{position, taille});
    if (boites.empty()) return;
    const double densite = DensiteMateriau();
    // In automatic mode one region holds one element per plate, so that the element rules hold.
    CComposant* cible = parent;
    std::unique_ptr<CComposant> nouveau;
    if (automatique) {
        nouveau = std::make_unique<CComposant>(CComposant::Region, 0, Texte(TXT_NOM_PLAQUES));
        for (size_t i = 0; i < boites.size(); ++i) {
            auto element = std::make_unique<CComposant>(
                CComposant::Element, 0,
                Format("%s %d", Texte(TXT_NOM_PLAQUES).c_str(), int(i + 1)));
            CComposant* e = nouveau->InsererEnfant(nouveau->NbEnfants(), element);
            auto boite = BoitePlacee(boites[i], parent, materiau, densite, Texte(TXT_NOM_BOITE));
            // One refused plate abandons the whole insertion: the region is still local, so it is
            // destroyed here with the model unchanged.
            if (!boite) return;
            e->InsererEnfant(0, boite);
        }
    } else {
        nouveau = BoitePlacee(boites[0], parent, materiau, densite, Texte(TXT_NOM_BOITE));
        if (!nouveau) return;
    }
    // The name is copied before the component is handed to AjouterComposant, because the messages
    // and the recorded action need it afterwards.
    const std::string nom = nouveau->nom;
    ElementArbre item = nullptr;
    CComposant* recu =
        cible->AjouterComposant(nouveau, nullptr, nullptr, item, cadre_->ArbreModele(), false);
    // A null result means the tree refused the component, so the document is neither marked as
    // modified nor given an action to record.
    if (!recu) {
        BoiteMessage(TexteFormate(71002, nom), MB_OK, MB_ICONWARNING);
        return;
    }
    document_->SetModifiedFlag(true);
    if (item && cadre_->ArbreModele()) cadre_->ArbreModele()->SelectionnerElement(item);
    if (document_->m_pAction)
        document_->m_pAction->EnregistrerEtat(recu, CAction::INSERTION, Texte(34787) + nom);
    // The inserted component becomes the parent, so the next shield is placed below it unless the
    // user selects another one.
    parent = recu;
    MettreAJourAffichage();
    cadre_->MettreAJourVues(3);
}

void CBlindageDlg::OnCancel() {
    // The computation is still on the call stack and uses this object, so the dialog must not be
    // destroyed yet. The request only raises the stop flag; the dialog stays open and has to be
    // closed again once the loop has ended.
    if (enCours) {
        pompe_.Arreter();
        return;
    }
    // Cleared at once because Destroy can delay the deletion of a top-level window; until then
    // Ouvrir must not bring back a closing dialog.
    if (courant == this) courant = nullptr;
    Destroy();
}
