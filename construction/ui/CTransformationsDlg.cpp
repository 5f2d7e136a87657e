/*
 * Edits the transformation records of one component in a modal dialog, with the model following
 * while values are typed. A change goes from the edits through valeurs into the record at
 * indexCourant, then on to the matrices, the frame's views and the modified flag. indexCourant is
 * the record the edits belong to; the list may already select another one, so the old record is
 * stored before the new one is loaded. The document and the component have to be set before
 * ShowModal, which fills the controls.
 */
#include "construction/ui/CTransformationsDlg.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "construction/ui/CAjouterTransfoDlg.h"
#include "foundation/CChaine.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace lt = liste_transformations;

namespace {

CTransformationsDlg* dialogueOuvert = nullptr;

wxString Wx(const std::string& s) { return wxString::FromUTF8(s); }

void Message(unsigned numero) { BoiteMessage(Texte(numero), MB_OK, MB_ICONEXCLAMATION); }

}  // namespace

// With a parent that is not the main frame the cast gives null: records can still be edited, but
// ActualiserModele then does nothing.
CTransformationsDlg::CTransformationsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, Wx(Texte(88010))),
      fenetrePrincipale(dynamic_cast<CMainFrame*>(parent)) {
    auto* principal = new wxBoxSizer(wxHORIZONTAL);
    auto* gauche = new wxBoxSizer(wxVERTICAL);
    liste = new wxListBox(this, 1200, wxDefaultPosition, wxSize(230, 200));
    gauche->Add(liste, 1, wxEXPAND | wxALL, 4);
    auto* boutonsListe = new wxBoxSizer(wxHORIZONTAL);
    boutonAjouter.Create(this, 1201, Texte(88011));
    boutonSupprimer.Create(this, 1202, Texte(88012));
    boutonsListe->Add(&boutonAjouter, 1, wxALL, 2);
    boutonsListe->Add(&boutonSupprimer, 1, wxALL, 2);
    gauche->Add(boutonsListe, 0, wxEXPAND);
    principal->Add(gauche, 1, wxEXPAND | wxALL, 4);

    auto* droite = new wxBoxSizer(wxVERTICAL);
    caseRepereGlobal = new wxCheckBox(this, 1210, Wx(Texte(88013)));
    droite->Add(caseRepereGlobal, 0, wxALL, 4);
    const auto groupe = [&](unsigned titre, int premier, int nombre) {
        droite->Add(new wxStaticText(this, wxID_ANY, Wx(Texte(titre))), 0, wxLEFT | wxTOP, 4);
        auto* ligne = new wxBoxSizer(wxHORIZONTAL);
        for (int i = premier; i < premier + nombre; ++i) {
            saisies[size_t(i)] =
                new wxTextCtrl(this, 1203 + i, "", wxDefaultPosition, wxSize(100, -1));
            ligne->Add(saisies[size_t(i)], 0, wxALL, 2);
        }
        droite->Add(ligne, 0, wxALL, 2);
    };
    // An index in saisies is also the index in valeurs: 0-2 the vector, 3-5 the point, 6 the
    // angle, with control numbers 1203 to 1209.
    groupe(88014, 0, 3);
    groupe(88015, 3, 3);
    groupe(88016, 6, 1);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutonOK.Create(this, wxID_OK, Texte(65000), BS_DEFPUSHBUTTON);
    boutonAnnuler.Create(this, wxID_CANCEL, Texte(65001));
    boutonOK.SetMinSize(wxSize(90, 34));
    boutonAnnuler.SetMinSize(wxSize(90, 34));
    boutons->Add(&boutonOK, 0, wxALL, 4);
    boutons->Add(&boutonAnnuler, 0, wxALL, 4);
    droite->AddStretchSpacer();
    droite->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 4);
    principal->Add(droite, 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(principal);

    liste->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChangeListe(); });
    boutonAjouter.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouter(); });
    boutonSupprimer.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupprimer(); });
    caseRepereGlobal->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnRepereGlobal(); });
    for (int i = 0; i < 7; ++i)
        saisies[size_t(i)]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) { OnChangeValeur(i); });
    boutonOK.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    boutonAnnuler.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });
}

CTransformationsDlg::~CTransformationsDlg() {
    if (dialogueOuvert == this) dialogueOuvert = nullptr;
}

// A kind without a text of its own falls back on text 88017. Format gets that text only once
// FormatAccepte has accepted it for one integer; otherwise it is shown as it stands.
std::string CTransformationsDlg::TexteLigne(int index) const {
    const int32_t genre = composant->transformations[size_t(index)]->type;
    if (const unsigned t = lt::TexteGenre(genre)) return Texte(t);
    const std::string t = Texte(88017);
    return FormatAccepte(t, "d") ? Format(t.c_str(), int(genre)) : t;
}

// Runs from ShowModal and not from the constructor, since composant is set in between. The last
// record is selected; an empty list gives indexCourant -1.
void CTransformationsDlg::Initialiser() {
    boutonOK.ChargerBitmap(107);
    boutonAnnuler.ChargerBitmap(108);
    liste->Clear();
    // Every record is listed, those of an unknown kind too: opening the dialog changes nothing.
    for (int i = 0; composant && i < composant->NbTransformations(); ++i)
        liste->Append(Wx(TexteLigne(i)));
    const int n = int(liste->GetCount());
    if (n > 0) liste->SetSelection(n - 1);
    indexCourant = n > 0 ? n - 1 : -1;
    caseRepereGlobal->SetValue(false);
    repereGlobal = false;
    caseRepereGlobal->Enable(false);
    SynchroniserValeurs(true, false);
}

// The previous pointer is put back, not just cleared, so a dialog opened on top of another leaves
// the outer one registered.
int CTransformationsDlg::ShowModal() {
    Initialiser();
    CTransformationsDlg* precedent = dialogueOuvert;
    dialogueOuvert = this;
    const int r = wxDialog::ShowModal();
    dialogueOuvert = precedent;
    return r;
}

// ChangeValue raises no text event, unlike SetValue. While OnChangeValeur holds remplissage
// nothing is rewritten; otherwise a typed 1. would become 1.000000 under the caret.
void CTransformationsDlg::AfficherValeurs() {
    if (remplissage) return;
    remplissage = true;
    for (size_t i = 0; i < 7; ++i) saisies[i]->ChangeValue(Format("%f", valeurs[i]));
    remplissage = false;
}

// The seven texts are read into a copy, so the first one that is not a number leaves valeurs
// unchanged and takes the focus. repereGlobal has already been updated from the check box by then.
bool CTransformationsDlg::EchangerDonnees() {
    repereGlobal = caseRepereGlobal->GetValue();
    ValeursTransformation lu = valeurs;
    for (size_t i = 0; i < 7; ++i)
        if (!LireDouble(std::string(saisies[i]->GetValue().utf8_str()), lu[i])) {
            Message(71500);
            saisies[i]->SetFocus();
            return false;
        }
    valeurs = lu;
    return true;
}

// charger loads the selected record into the edits; without it the edits are stored into the
// record at indexCourant. Going from row 0 to row 2 thus stores into 0 although the list already
// selects 2.
bool CTransformationsDlg::SynchroniserValeurs(bool charger, bool valider) {
    if (!composant) return false;
    const int index = charger ? liste->GetSelection() : indexCourant;
    const bool dans = index >= 0 && index < composant->NbTransformations();
    const int32_t genre = dans ? composant->transformations[size_t(index)]->type : 0;
    if (charger) {
        valeurs = lt::Charger(*composant, index, repereGlobal);
        for (auto* s : saisies) s->Enable(false);
        for (int i = 0; i < 3; ++i) {
            saisies[size_t(i)]->Enable(lt::UtiliseVecteur(genre));
            saisies[size_t(3 + i)]->Enable(lt::UtilisePoint(genre));
        }
        saisies[6]->Enable(lt::UtiliseAngle(genre));
        AfficherValeurs();
        return true;
    }
    if (!EchangerDonnees()) return false;
    if (const unsigned refus = lt::Stocker(*composant, index, repereGlobal, valeurs)) {
        Message(refus);
        return false;
    }
    if (valider) lt::MarquerMaillageParent(*composant);
    AfficherValeurs();
    return true;
}

void CTransformationsDlg::ActualiserModele() {
    if (!document || !fenetrePrincipale) return;
    if (document->m_pRacine) document->m_pRacine->MettreAJourMatrices();
    fenetrePrincipale->AfficherPositionSelection(composant);
    document->SetModifiedFlag(true);
    fenetrePrincipale->MettreAJourVues(3);
}

// Stores while typing, except for an empty text, a lone minus or a vector that is null for the
// moment. Changing 1, 0, 0 into 0, 1, 0 passes through 0, 0, 0: the record keeps 1, 0, 0 until the
// second value is typed.
void CTransformationsDlg::OnChangeValeur(int i) {
    if (remplissage) return;
    remplissage = true;
    const std::string texte(saisies[size_t(i)]->GetValue().utf8_str());
    valeurs[size_t(i)] = TexteEnReel(texte, true);
    const bool vecteurNul = valeurs[0] == 0 && valeurs[1] == 0 && valeurs[2] == 0;
    if (!texte.empty() && texte != "-" && (i >= 3 || !vecteurNul) &&
        SynchroniserValeurs(false, false))
        ActualiserModele();
    remplissage = false;
}

// If the old values are refused, the list goes back to indexCourant so that the selection matches
// the edits again.
void CTransformationsDlg::OnSelChangeListe() {
    if (SynchroniserValeurs(false, false)) {
        SynchroniserValeurs(true, false);
        indexCourant = liste->GetSelection();
    } else if (indexCourant >= 0) liste->SetSelection(indexCourant);
}

void CTransformationsDlg::OnAjouter() {
    if (!composant) return;
    // Pending values are stored first, because loading the new record overwrites the edits.
    if (!SynchroniserValeurs(false, false)) {
        Message(34746);
        return;
    }
    const int s = liste->GetSelection();
    CAjouterTransfoDlg ajout(this);
    if (ajout.ShowModal() != wxID_OK) return;
    const int position = lt::Ajouter(*composant, s, ajout.insertion, ajout.typeTransformation);
    caseRepereGlobal->Enable(composant->transformations[size_t(position)]->type ==
                             CTransformation::Translation);
    liste->Insert(Wx(TexteLigne(position)), unsigned(position));
    liste->SetSelection(position);
    SynchroniserValeurs(true, false);
    indexCourant = liste->GetSelection();
    ActualiserModele();
}

void CTransformationsDlg::OnSupprimer() {
    if (!composant || composant->NbTransformations() == 0) return;
    const int s = liste->GetSelection();
    const int suivante = lt::Supprimer(*composant, s);
    // After -2 the list keeps its row; a result of 0 or more is the row to select next.
    if (suivante == -2) return;
    liste->Delete(unsigned(s));
    if (suivante >= 0) liste->SetSelection(suivante);
    SynchroniserValeurs(true, false);
    ActualiserModele();
    indexCourant = liste->GetSelection();
    lt::MarquerMaillageParent(*composant);
    ActualiserModele();
}

// The old choice is saved before EchangerDonnees overwrites repereGlobal. After a wrong number or
// a refused conversion, check box and flag go back together, so they still match the frame of the
// values shown.
void CTransformationsDlg::OnRepereGlobal() {
    const bool avant = repereGlobal;
    if (!EchangerDonnees()) {
        caseRepereGlobal->SetValue(avant);
        repereGlobal = avant;
        return;
    }
    if (!lt::ConvertirRepere(*composant, indexCourant, repereGlobal, valeurs)) {
        caseRepereGlobal->SetValue(avant);
        repereGlobal = avant;
        Message(lt::kRepereSingulier);
        return;
    }
    AfficherValeurs();
    ActualiserModele();
}

void CTransformationsDlg::OnOK() {
    if (!SynchroniserValeurs(false, true)) return;
    ActualiserModele();
    EndModal(wxID_OK);
}

CTransformationsDlg* DialogueTransformationsOuvert() { return dialogueOuvert; }

// The dialog keeps plain pointers to both arguments for the time of this call and owns neither.
bool OuvrirTransformations(wxWindow& parent, COrvaneDoc& document, CComposant& composant) {
    CTransformationsDlg d(&parent);
    d.document = &document;
    d.composant = &composant;
    return d.ShowModal() == wxID_OK;
}
