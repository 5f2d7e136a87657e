/*
 * Builds and runs one modal dialog for any primitive family, laying out its controls from the
 * family's field table; the subclasses only choose the family. ShowModal fills the controls from
 * `valeurs`, hooks the document's preview into the view state, and cuts that link once the modal
 * loop ends. Typing in a field marked for preview parses the texts into a throwaway copy that
 * reshapes the preview, while the solid box and the axis radios act on `valeurs` or `type`
 * directly. OK rereads every edit, validates a copy, and only then replaces `valeurs` and the
 * remembered dimensions.
 */
#include "construction/ui/CDimDlg.h"

#include <algorithm>
#include <cmath>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/VCadreDocument.h"
#include "model/CComposant.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Innermost dialog in its modal loop; ShowModal saves and restores the previous pointer, so nested
// dialogs unwind in order.
CDimDlgBase* dialogueOuvert = nullptr;

// Label of a value edit.
int LibelleChamp(FamillePrimitive f, int id) {
    // Different control ids share one label, so the id of a new field needs a case here or it gets
    // the wall's label.
    switch (id) {
        case 3542:
        case 3562: return 71510;
        case 3543:
        case 3563: return 71511;
        case 3544: return 71512;
        case 3564: return 71531;
        case 3585:
        case 2205:
        case 3652: return 71515;
        case 3586:
        case 2206:
        case 3607: return 71516;
        case 3605: return 71517;
        case 3606: return 71518;
        case 2207: return 71519;
        case 2208: return 71520;
        case 2264: return 71530;
        case 3589:
        case 3610:
        case 2211:
        case 3655: return 71521;
        case 3590:
        case 3611:
        case 2212:
        case 3656: return 71522;
        default: break;
    }
    (void)f;
    return 71513;  // the wall
}

// Title texts follow the order of the enumeration: moving or inserting a family there shifts every
// later title.
int Titre(FamillePrimitive f) { return 71532 + static_cast<int>(f); }

// Fifteen significant digits keep typed values readable: 0.1 shows as 0.1, where seventeen digits
// would show 0.10000000000000001.
std::string TexteReel(double v) { return Format("%.15g", v); }

wxString Wx(const std::string& s) { return wxString::FromUTF8(s); }

}  // namespace

CDimDlgBase::CDimDlgBase(FamillePrimitive famille, COrvaneDoc* doc, wxWindow* fenetreParent)
    : wxDialog(fenetreParent, wxID_ANY, Wx(Texte(Titre(famille)))),
      document(doc),
      famille_(famille) {
    valeurs = LireDimensions(famille);
    if (document) apercu = document->m_pApercu.get();
    type = valeurs.Type();
    modification = false;
    Construire();
    // The char hook reaches the dialog before the focused child handles the key, which is how
    // Enter and Escape work from inside an edit.
    Bind(wxEVT_CHAR_HOOK, &CDimDlgBase::OnTouche, this);
    // Closing the window only ends the modal loop; the object survives for the caller to read and
    // destroy.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

CDimDlgBase::~CDimDlgBase() {
    if (dialogueOuvert == this) dialogueOuvert = nullptr;
}

void CDimDlgBase::Construire() {
    const ControlesFamille ids = Controles(famille_);
    auto* principal = new wxBoxSizer(wxVERTICAL);
    if (FamilleAvecAxe(famille_)) {
        auto* boite = new wxStaticBoxSizer(wxHORIZONTAL, this, Wx(Texte(71523)));
        for (int i = 0; i < 3; ++i) {
            // The ids run consecutively from axeX, and only the first button opens the group,
            // which makes the three mutually exclusive.
            radios_[i] =
                new wxRadioButton(this, ids.axeX + i, Wx(Texte(71524 + i)), wxDefaultPosition,
                                  wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
            boite->Add(radios_[i], 0, wxALL, 4);
            radios_[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnAxe(i); });
        }
        principal->Add(boite, 0, wxEXPAND | wxALL, 6);
    }
    auto* grille = new wxFlexGridSizer(2, 4, 8);
    grille->AddGrowableCol(1);
    auto ajouterEdit = [this](int id) {
        auto* t = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(130, -1));
        champs_[id] = t;
        return t;
    };
    auto surChangement = [this](wxTextCtrl* t) {
        t->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ActualiserApercu(); });
    };
    for (const ChampDimension& c : ChampsDimensions(famille_)) {
        if (c.genre == GenreChamp::Coordonnee) continue;  // the corner grid below
        // The prism's corners are skipped as table fields and built here instead, when the loop
        // meets the wall, so the table must list a thickness for them to exist.
        if (famille_ == FamillePrimitive::Prisme && c.genre == GenreChamp::Epaisseur) {
            // Corners before the wall: three rows of X, Y, Z.
            auto* coins = new wxFlexGridSizer(4, 4, 4);
            coins->AddSpacer(1);
            for (int a = 0; a < 3; ++a)
                coins->Add(new wxStaticText(this, wxID_ANY, Wx(Texte(71524 + a))), 0,
                           wxALIGN_CENTER);
            for (int k = 0; k < 3; ++k) {
                coins->Add(new wxStaticText(this, wxID_ANY, Wx(Texte(71527 + k))), 0,
                           wxALIGN_CENTER_VERTICAL);
                for (int a = 0; a < 3; ++a) {
                    // Ids run row by row from 2255: the third coordinate (a = 2) of the second
                    // corner (k = 1) is 2255 + 3 + 2 = 2260. OnOK reverses this formula to name a
                    // refused corner.
                    wxTextCtrl* t = ajouterEdit(2255 + 3 * k + a);
                    t->SetMinSize(wxSize(90, -1));
                    surChangement(t);
                    coins->Add(t, 1, wxEXPAND);
                }
            }
            // The rows gathered so far go in above the corners; a fresh grid then takes the wall
            // and whatever follows it.
            principal->Add(grille, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
            principal->Add(coins, 0, wxEXPAND | wxALL, 8);
            grille = new wxFlexGridSizer(2, 4, 8);
            grille->AddGrowableCol(1);
        }
        if (c.genre == GenreChamp::Epaisseur && FamilleAvecPlein(famille_)) {
            // Fills the label column so that the box lines up with the edits.
            grille->AddSpacer(1);
            casePlein_ = new wxCheckBox(this, ids.plein, Wx(Texte(71514)));
            casePlein_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPlein(); });
            grille->Add(casePlein_);
        }
        grille->Add(new wxStaticText(this, wxID_ANY, Wx(Texte(LibelleChamp(famille_, c.controle)))),
                    0, wxALIGN_CENTER_VERTICAL);
        wxTextCtrl* t = ajouterEdit(c.controle);
        // Fields without the preview flag can be typed in without reshaping anything; their text
        // is read again at OK.
        if (c.apercu) surChangement(t);
        grille->Add(t, 1, wxEXPAND);
    }
    principal->Add(grille, 0, wxEXPAND | wxALL, 8);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    // The two buttons are members of the dialog, not heap children: they are destroyed with it and
    // must not be deleted separately.
    boutonOK.Create(this, ids.ok, Texte(65000), BS_DEFPUSHBUTTON);
    boutonAnnuler.Create(this, ids.annuler, Texte(65001));
    boutonOK.ChargerBitmap(107);
    boutonAnnuler.ChargerBitmap(108);
    boutonOK.SetMinSize(wxSize(90, 34));
    boutonAnnuler.SetMinSize(wxSize(90, 34));
    boutons->Add(&boutonOK, 0, wxALL, 4);
    boutons->Add(&boutonAnnuler, 0, wxALL, 4);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 4);
    boutonOK.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    boutonAnnuler.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    SetSizerAndFit(principal);
}

wxTextCtrl* CDimDlgBase::Champ(int controle) const {
    const auto it = champs_.find(controle);
    return it == champs_.end() ? nullptr : it->second;
}

// Must run before ShowModal, which is when the controls are filled. The family is forced back to
// the dialog's own, because the controls were already built for it. Setting `modification` later
// greys the axis radios.
void CDimDlgBase::EditerValeurs(const CDimensionsPrimitive& v) {
    valeurs = v;
    valeurs.famille = famille_;
    if (FamilleAvecAxe(famille_)) {
        type = valeurs.Type();
        modification = true;
    }
}

void CDimDlgBase::MontrerValeurs() {
    CDimensionsPrimitive v = valeurs;
    // ChangeValue raises no text event, so filling the edits does not trigger a preview update for
    // each one. An id that is neither an integer nor a real value keeps its text.
    for (auto& [id, t] : champs_) {
        if (int* n = ValeurEntiere(v, id)) t->ChangeValue(Format("%d", *n));
        else if (double* x = ValeurReelle(v, id)) t->ChangeValue(TexteReel(*x));
    }
}

void CDimDlgBase::InitialiserControles() {
    if (FamilleAvecPlein(famille_)) {
        // A thickness of zero or less stands for a solid, its magnitude being the wall to propose:
        // -2 checks the box and shows 2 in a disabled edit. The prism keeps no such wall and shows
        // 0.
        if (valeurs.epaisseur <= 0) {
            valeurs.plein = true;
            valeurs.epaisseur = std::fabs(valeurs.epaisseur);
            if (famille_ == FamillePrimitive::Prisme) valeurs.epaisseur = 0;
        }
        casePlein_->SetValue(valeurs.plein);
    }
    MontrerValeurs();
    const ControlesFamille ids = Controles(famille_);
    if (FamilleAvecPlein(famille_)) Champ(ids.epaisseur)->Enable(!valeurs.plein);
    // Corner coordinates along the prism's axis are held at zero and locked. This comes after
    // MontrerValeurs, which would otherwise overwrite the zeros.
    if (famille_ == FamillePrimitive::Prisme)
        for (int id : ControlesCoordonneesAxe(valeurs.axe)) {
            Champ(id)->ChangeValue("0.00");
            Champ(id)->Enable(false);
        }
    if (FamilleAvecAxe(famille_)) {
        // The clamp keeps the index inside the three radios even if the stored axis is out of
        // range.
        const int axe = std::clamp(valeurs.axe, 0, 2);
        radios_[axe]->SetValue(true);
        for (int i = 0; i < 3; ++i) radios_[i]->Enable(!modification);
    }
}

int CDimDlgBase::ShowModal() {
    // While this flag is set ActualiserApercu returns at once, so no preview is shaped from
    // half-filled edits. It starts out true, which covers construction as well.
    enConstruction_ = true;
    InitialiserControles();
    enConstruction_ = false;
    if (apercu && document) {
        // The caller must have set `parent` before this point; the preview is attached before the
        // first update so that the redraw already shows it.
        apercu->parent = parent;
        document->m_bApercu = 1;
        document->EtatVue().apercu = apercu;
        document->EtatVue().apercuVu = true;
        ActualiserApercu();
    }
    CDimDlgBase* precedent = dialogueOuvert;
    dialogueOuvert = this;
    const int r = wxDialog::ShowModal();
    dialogueOuvert = precedent;
    if (apercu && document) {
        // The preview is no longer drawn; it keeps no link into the model.
        document->EtatVue().apercuVu = false;
        document->EtatVue().apercu = nullptr;
        apercu->parent = nullptr;
    }
    return r;
}

void CDimDlgBase::Redessiner() {
    if (VCadreDocument* cadre = CadreDocument()) cadre->MettreAJourVues(3);
}

// Shapes the preview from the current texts without validating them and without touching
// `valeurs`, so half-typed input never reaches the result. Integer counts are not reread: the
// preview keeps those in `valeurs`.
void CDimDlgBase::ActualiserApercu() {
    if (!document || !apercu || enConstruction_) return;
    CDimensionsPrimitive w = valeurs;
    for (const ChampDimension& c : ChampsDimensions(famille_)) {
        wxTextCtrl* t = Champ(c.controle);
        if (!t || c.genre == GenreChamp::Entier) continue;
        const std::string texte = t->GetValue().utf8_string();
        double* x = ValeurReelle(w, c.controle);
        // Angles and coordinates may be negative, so they go through the signed reading; the other
        // real fields are read as lengths.
        if (c.genre == GenreChamp::Angle || c.genre == GenreChamp::Coordonnee)
            *x = ValeurSigneeApercu(texte);
        else *x = LongueurApercu(texte);
    }
    // The disabled wall edit may still show a number, such as the 2 of a stored -2; a checked box
    // overrides it.
    if (valeurs.plein && FamilleAvecPlein(famille_)) w.epaisseur = 0;
    // The axis travels in `type`: OnAxe updates that, while valeurs.axe only changes at OK.
    DefinirPrimitive(*apercu, w, type, 0.5);
    Redessiner();
}

void CDimDlgBase::OnPlein() {
    const bool coche = casePlein_->GetValue();
    Champ(Controles(famille_).epaisseur)->Enable(!coche);
    valeurs.plein = coche;
    if (valeurs.plein) {
        valeurs.epaisseur = 0;
        // The prism keeps its typed wall in the greyed edit, so unchecking the box brings it back;
        // the other families restart from 0.00.
        if (famille_ != FamillePrimitive::Prisme)
            Champ(Controles(famille_).epaisseur)->ChangeValue("0.00");
    }
    ActualiserApercu();
}

void CDimDlgBase::OnAxe(int axe) {
    if (famille_ == FamillePrimitive::Prisme) {
        // With axis 1 chosen, the coordinates of axes 0 and 2 become editable and those of axis 1
        // are locked, then zeroed in both the edits and `valeurs`. Coordinates released from the
        // former axis come back as zero, not as their earlier numbers.
        for (int a = 0; a < 3; ++a)
            for (int id : ControlesCoordonneesAxe(a)) Champ(id)->Enable(a != axe);
        for (int id : ControlesCoordonneesAxe(axe)) {
            Champ(id)->ChangeValue("0.00");
            *ValeurReelle(valeurs, id) = 0;
        }
    }
    // Relies on each family's three kinds being numbered consecutively in axis order.
    type = TypeDeBase(famille_) + axe;
    ActualiserApercu();
}

bool CDimDlgBase::OnOK() {
    std::map<int, std::string> textes;
    for (auto& [id, t] : champs_) textes[id] = t->GetValue().utf8_string();
    // Work goes on in a copy, so a refusal leaves `valeurs` as it was.
    CDimensionsPrimitive v = valeurs;
    if (FamilleAvecAxe(famille_))
        for (int i = 0; i < 3; ++i)
            if (radios_[i]->GetValue()) v.axe = i;
    if (casePlein_) v.plein = casePlein_->GetValue();
    const ResultatValidation r = ValiderDimensions(textes, v);
    if (!r.ok) {
        // The refusal names its field: a corner's coordinate, or the label of the edit.
        std::string champ;
        // For control 2260 the offset is 5: 5 / 3 = 1 picks the second corner's label and 5 % 3 =
        // 2 the third coordinate's.
        if (r.controle >= 2255 && r.controle < 2264)
            champ = Texte(71527 + (r.controle - 2255) / 3) + " " +
                    Texte(71524 + (r.controle - 2255) % 3);
        else if (r.controle != 0) champ = Texte(LibelleChamp(famille_, r.controle));
        BoiteMessage(champ.empty() ? r.message : champ + ": " + r.message, MB_OK,
                     MB_ICONEXCLAMATION);
        if (wxTextCtrl* t = Champ(r.controle)) {
            t->SetFocus();
            t->SelectAll();
        }
        return false;
    }
    // Comes before the two stores, so that the caller and the remembered dimensions receive the
    // same accepted values.
    Accepter(v);
    valeurs = v;
    EcrireDimensions(valeurs);
    EndModal(wxID_OK);
    return true;
}

// Does not restore `valeurs`, which the solid box or an axis change may have altered; the caller
// should read it only after wxID_OK. EndModal is valid only inside a modal loop, hence the test.
void CDimDlgBase::OnCancel() {
    if (IsModal()) EndModal(wxID_CANCEL);
}

void CDimDlgBase::OnTouche(wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    if (k == WXK_ESCAPE) OnCancel();
    else if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) OnOK();
    else e.Skip();
}

CDimDlgBase* CreerDialogueDimensions(FamillePrimitive f, COrvaneDoc* d, wxWindow* p) {
    switch (f) {
        case FamillePrimitive::Boite: return new CDimBoiteDlg(d, p);
        case FamillePrimitive::Plan: return new CDimPlanDlg(d, p);
        case FamillePrimitive::Cylindre: return new CDimCylindreDlg(d, p);
        case FamillePrimitive::Cone: return new CDimConeDlg(d, p);
        case FamillePrimitive::Cake: return new CDimCakeDlg(d, p);
        case FamillePrimitive::Sphere: return new CDimSphereDlg(d, p);
        // The prism shares the final return, which also gives a value outside the enumeration a
        // dialog instead of null.
        case FamillePrimitive::Prisme: break;
    }
    return new CDimPrismeDlg(d, p);
}

CDimDlgBase* DialogueDimensionsOuvert() { return dialogueOuvert; }
