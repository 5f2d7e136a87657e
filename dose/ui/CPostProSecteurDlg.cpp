/*
 * Filters the sectors around a detector by thickness and turns the selection into rays, sphere
 * facets or box cells for the views. OnOK is the centre: it reads the sector block if needed,
 * settles the bounds, fills the display held at file level, updates both pages, stores the
 * settings in the document, publishes the result and then refreshes the views. The thickness page
 * owns the bounds and the dose page owns a percentage; depending on the tab in front and on
 * depuisPage, OnOK derives one from the other. Detectors are numbered from 1 and index two
 * parallel lists from 0. The dialog must be closed through SurFermeture so that the published
 * selection disappears with it.
 */
#include "dose/ui/CPostProSecteurDlg.h"

#include <cmath>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/CMyStatusBar.h"
#include "controls/ui/DialogueNonModal.h"
#include "dose/CCourbeDoseDlg.h"
#include "dose/CMatriceDeDose.h"
#include "dose/ListeDoses.h"
#include "dose/TextesDose.h"
#include "dose/ui/CBlindageDlg.h"
#include "dose/ui/CBlindageMultiDetDlg.h"
#include "dose/ui/CCourbeDoseFenetre.h"
#include "dose/ui/CPostProSecteurBoiteVirtuelleDlg.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "sector_analysis/CDetecteurs.h"
#include "sector_analysis/OutilsSecteurs.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The open dialog, if there is one. The constructor sets it; closing or destruction clears it.
CPostProSecteurDlg* courant = nullptr;
// Lives at file level, so it outlasts a dialog: it is emptied both when a dialog opens and when it
// closes.
SelectionSecteurs affichage;
CSecteurMappingBox carte;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// Text numbers handed to Texte(). This group goes into message boxes; the next one builds labels
// and status bar panes.
constexpr unsigned kSansComposant = 34789, kSansDetecteur = 34173, kBlocIllisible = 34214,
                   kBoitePlate = 34215;
constexpr unsigned kMmAl = 34203, kBorneInf = 34216, kBorneSup = 34217, kSecteurs = 34192,
                   kDesSecteurs = 34193;
constexpr const char* kEchelle = "IDB_ECHELLECOULEUR";

// Finds the control by its id and does nothing when no child has it, so the ids used here must
// match those given in the page constructors.
void Texte_(wxWindow* parent, int id, const std::string& t) {
    if (wxWindow* w = parent->FindWindow(id)) w->SetLabel(W(t));
}

// Radius of the sphere that just encloses the component's box. A box measuring 2 by 3 by 6 has a
// diagonal of 7 and gives 3.5. A null component gives 0, which callers treat as having no size.
double Demi_diagonale(const CComposant* c) {
    if (c == nullptr) return 0;
    const CDPoint& a = c->boiteMin;
    const CDPoint& b = c->boiteMax;
    return 0.5 * std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) +
                           (b.z - a.z) * (b.z - a.z));
}

// The curve files as the dose page describes them, by format.
std::string DescriptionCourbes(const ParametresRayTracing& p) {
    // Formats 301 to 303 show a single path, taken from the electron file's setting. Format 304
    // instead lists one line per particle in use, with shorter paths because a name stands before
    // each.
    const std::string f1 = RaccourcirChemin(p.fichierElectron, 65);
    switch (p.formatCourbe) {
        case 300: return Texte(34198) + " : ( " + Texte(34199) + " )\n";
        case 301: return Texte(34198) + " : ( " + Texte(34200) + " )\n" + f1;
        case 302: return Texte(34198) + " : ( " + Texte(34201) + " )\n" + f1;
        case 303: return Texte(34202) + " : ( " + Texte(34201) + " )\n" + f1;
        case 304: {
            std::string t;
            if (p.courbeElectron)
                t += Texte(36190) + " : " + RaccourcirChemin(p.fichierElectron, 51) + "\n";
            // Each file under its own particle's name.
            if (p.courbeProton)
                t += Texte(36193) + " : " + RaccourcirChemin(p.fichierProton, 51) + "\n";
            if (p.courbePhoton) t += Texte(36192) + " : " + RaccourcirChemin(p.fichierPhoton, 51);
            return t;
        }
        default: return "";
    }
}

}  // namespace

// --- Thickness page ------------------------------------------------------------------------------

CPostProEpaisseurDlg::CPostProEpaisseurDlg(wxWindow* parent, CPostProSecteurDlg* dialogue)
    : CTabPageSSL(parent, IDD), dialogue_(dialogue) {
    // The three labels start blank with a fixed width: wxST_NO_AUTORESIZE keeps the layout steady
    // when Texte_ later fills them.
    auto* s = new wxBoxSizer(wxVERTICAL);
    for (int id : {3324, 3325, 3323})
        s->Add(
            new wxStaticText(this, id, " ", wxDefaultPosition, wxSize(380, -1), wxST_NO_AUTORESIZE),
            0, wxALL, 3);
    auto* g = new wxFlexGridSizer(2, 4, 6);
    min_ = new wxTextCtrl(this, 3326, wxString(), wxDefaultPosition, wxSize(120, -1),
                          wxTE_PROCESS_ENTER);
    max_ = new wxTextCtrl(this, 3327, wxString(), wxDefaultPosition, wxSize(120, -1),
                          wxTE_PROCESS_ENTER);
    g->Add(new wxStaticText(this, wxID_ANY, W(Texte(kBorneInf) + " (" + Texte(kMmAl) + ")")), 0,
           wxALIGN_CENTER_VERTICAL);
    g->Add(min_);
    g->Add(new wxStaticText(this, wxID_ANY, W(Texte(kBorneSup) + " (" + Texte(kMmAl) + ")")), 0,
           wxALIGN_CENTER_VERTICAL);
    g->Add(max_);
    s->Add(g, 0, wxALL, 4);
    SetSizerAndFit(s);
    min_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeBorneMin(); });
    max_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeBorneMax(); });
    // Enter in either field applies the bounds but leaves the dialog open; closing belongs to the
    // OK button's own handler.
    for (wxTextCtrl* e : {min_, max_})
        e->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { dialogue_->OnOK(); });
    AfficherBornes();
}

// Refreshes the two extreme lines from the block. With reinitialiser, the bounds are replaced by
// those suggested for that block, so bounds typed for an earlier detector are dropped; without it
// they stay.
void CPostProEpaisseurDlg::CalculerExtremes(const CSecteurData& data, bool reinitialiser) {
    extremes = CalculerExtremesSecteurs(data);
    const auto ligne = [](double v, double theta, double phi) {
        return Format("  %.5f\t %s   (%.2f\xC2\xB0,%.2f\xC2\xB0)", v, Texte(kMmAl).c_str(), theta,
                      phi);
    };
    Texte_(this, 3324, ligne(extremes.maximum, extremes.thetaMax, extremes.phiMax));
    Texte_(this, 3325, ligne(extremes.minimum, extremes.thetaMin, extremes.phiMin));
    if (reinitialiser) {
        borneSup = extremes.borneSup;
        borneInf = extremes.borneInf;
        AfficherBornes();
    }
}

// Rewrites both fields from the numeric bounds and remembers the text as the last accepted one.
// ChangeValue sends no text event, unlike SetValue, so the two change handlers are not entered
// from here.
void CPostProEpaisseurDlg::AfficherBornes() {
    texteMax_ = Format("%.6f", borneSup);
    texteMin_ = Format("%.6f", borneInf);
    max_->ChangeValue(W(texteMax_));
    min_->ChangeValue(W(texteMin_));
}

// Also redisplays the bounds, because OnOK may just have changed them from a dose percentage.
void CPostProEpaisseurDlg::AfficherPourcentageSecteurs() {
    Texte_(this, 3323,
           Format("%s : %3.4f %s \n", Texte(kSecteurs).c_str(), pourcentageDansBornes,
                  Texte(kDesSecteurs).c_str()));
    AfficherBornes();
}

// Runs on each edit, not only on Enter, so borneSup holds an accepted value at any moment. With a
// lower bound of 2, typing 1 puts the previous text back.
void CPostProEpaisseurDlg::OnChangeBorneMax() {
    double x = 0;
    // Text or a negative value is refused: the edit goes back to the bound.
    if (!LireDouble(max_->GetValue().utf8_string(), x) || x < 0 || x <= borneInf) {
        // An empty field is left empty so that the user can clear it and type again; the bound
        // itself keeps its last value meanwhile.
        if (!max_->GetValue().IsEmpty()) max_->ChangeValue(W(texteMax_));
        return;
    }
    borneSup = x;
    // The text is kept as typed rather than reformatted, so a later refusal restores exactly what
    // the user had entered.
    texteMax_ = max_->GetValue().utf8_string();
}

void CPostProEpaisseurDlg::OnChangeBorneMin() {
    double x = 0;
    if (!LireDouble(min_->GetValue().utf8_string(), x) || x < 0) {
        if (!min_->GetValue().IsEmpty()) min_->ChangeValue(W(texteMin_));
        return;
    }
    // When both bounds are practically zero, the test below would refuse the entry. The upper
    // bound is therefore raised to 0.1 first: entering 0 with an upper bound of 0 gives the range
    // from 0 to 0.1.
    if (x <= 1e-6 && borneSup <= 1e-6) {
        borneInf = 0;
        borneSup = 0.1;
        texteMax_ = "0.1";
        max_->ChangeValue("0.1");
    }
    // The lower bound must stay strictly below the upper one; equality is refused too, as in
    // OnChangeBorneMax.
    if (x >= borneSup) {
        min_->ChangeValue(W(texteMin_));
        return;
    }
    borneInf = x;
    texteMin_ = min_->GetValue().utf8_string();
}

// --- Dose page -----------------------------------------------------------------------------------

CPostProDoseDlg::DialogueCourbes& CPostProDoseDlg::CrochetCourbes() {
    static DialogueCourbes d = [](wxWindow* parent, COrvaneDoc& doc, bool& chargees) {
        return OuvrirDialogueCourbesDose(parent, doc, chargees, "");
    };
    return d;
}

CPostProDoseDlg::CPostProDoseDlg(wxWindow* parent, CPostProSecteurDlg* dialogue,
                                 COrvaneDoc* document)
    : CTabPageSSL(parent, IDD), dialogue_(dialogue), document_(document) {
    auto* s = new wxBoxSizer(wxVERTICAL);
    auto* haut = new wxBoxSizer(wxHORIZONTAL);
    // This button is a member, not a heap object, and is built in two steps with Create. As a
    // member it is destroyed before the base class deletes the remaining child windows, so it is
    // not deleted twice.
    courbes_.Create(this, 3330, "");
    courbes_.ChargerBitmap(IMAGE_OUVRIR);
    courbes_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCourbesDose(); });
    haut->Add(&courbes_, 0, wxALL, 3);
    haut->Add(
        new wxStaticText(this, 3329, " ", wxDefaultPosition, wxSize(330, -1), wxST_NO_AUTORESIZE),
        0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    s->Add(haut);
    s->Add(
        new wxStaticText(this, 3331, " ", wxDefaultPosition, wxSize(380, 34), wxST_NO_AUTORESIZE),
        0, wxALL, 3);
    s->Add(
        new wxStaticText(this, 3328, " ", wxDefaultPosition, wxSize(380, -1), wxST_NO_AUTORESIZE),
        0, wxALL, 3);
    auto* bas = new wxBoxSizer(wxHORIZONTAL);
    pourcentage_ = new wxTextCtrl(this, 3334, wxString(), wxDefaultPosition, wxSize(90, -1),
                                  wxTE_PROCESS_ENTER);
    // Only numbers from 0 to 100 reach pourcentageDose; anything else leaves the last valid value
    // there while the text stays as typed. The dialog reads the value at the next OnOK.
    pourcentage_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        double x = 0;
        if (LireDouble(pourcentage_->GetValue().utf8_string(), x) && x >= 0 && x <= 100)
            pourcentageDose = x;
    });
    pourcentage_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { dialogue_->OnOK(); });
    bas->Add(pourcentage_, 0, wxALL, 3);
    bas->Add(
        new wxStaticText(this, 3379, " ", wxDefaultPosition, wxSize(200, -1), wxST_NO_AUTORESIZE),
        0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    s->Add(bas);
    // The one-detector shielding: built, but not offered from the page (hidden as it is built).
    auto* blindage = new wxButton(this, 3332, W(Texte(90020)));
    blindage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBlindage(); });
    blindage->Hide();
    s->Add(blindage, 0, wxALL, 3);
    SetSizerAndFit(s);
}

void CPostProDoseDlg::OnBlindage() {
    // The shielding dialog needs the main frame, which is the parent of the dialog and not of this
    // page. With another kind of parent, nothing opens.
    if (CMainFrame* cadre = dynamic_cast<CMainFrame*>(dialogue_->GetParent()))
        CBlindageDlg::Ouvrir(*cadre, *dialogue_);
}

// Loads curves only if at least one file is named and at least one particle is switched on.
// Without both, or if loading fails, the page shows the text for no curves.
void CPostProDoseDlg::InitialiserCourbes() {
    if (document_ == nullptr) return EffacerCourbes();
    const ParametresRayTracing& p = document_->m_parametresRayTracing;
    const bool sansFichier =
        p.fichierElectron.empty() && p.fichierPhoton.empty() && p.fichierProton.empty();
    if (sansFichier || !(p.courbeElectron || p.courbePhoton || p.courbeProton))
        return EffacerCourbes();
    {
        SilenceMessages silence;  // the page opens quietly on curves that do not load
        charge = ChargerCourbesDocument(*document_);
    }
    if (!charge) return EffacerCourbes();
    AfficherCourbes();
    // Makes the next OnOK compute the percentage from the bounds, even with the dose tab in front.
    // Otherwise it would search for an upper bound from a percentage nobody entered.
    dialogue_->depuisPage = true;
    dialogue_->CalculerDoseTotale();
    AfficherDose();
}

// Changes the display only: charge is left alone, so callers must set it first for the percentage
// field to be enabled or disabled correctly.
void CPostProDoseDlg::EffacerCourbes() {
    Texte_(this, 3329, "");
    pourcentage_->Enable(charge);
    Texte_(this, 3331, Texte(34191));
}

void CPostProDoseDlg::AfficherCourbes() {
    const ParametresRayTracing& p = document_->m_parametresRayTracing;
    // Each choice has a default: unit codes other than those tested are shown as rad and g/cm2,
    // and other curve types take the last text.
    std::string u = Texte(p.typeCourbe == 202 ? 34196 : p.typeCourbe == 203 ? 34197 : 34195);
    u += p.uniteDose == 101 ? " [ gray ," : " [ rad ,";
    u += p.uniteEpaisseur == 103 ? " mils ]" : p.uniteEpaisseur == 104 ? " mm ]" : " g/cm2 ]";
    Texte_(this, 3329, u);
    Texte_(this, 3331, DescriptionCourbes(p));
}

void CPostProDoseDlg::OnCourbesDose() {
    if (document_ == nullptr) return;
    bool chargees = false;
    // With an empty hook the answer counts as 2, the same as a cancelled dialog. A cancel keeps
    // curves that were already loaded and clears the labels only when there were none.
    const int r = CrochetCourbes() ? CrochetCourbes()(this, *document_, chargees) : 2;
    if (r == 1) {
        // The curve dialog closes with OK also when its files failed: its own flag decides.
        charge = chargees;
        if (!charge) {
            EffacerCourbes();
            return;
        }
        AfficherCourbes();
        pourcentage_->Enable(true);
        // New curves change the total dose, so the current bounds are kept and the percentage is
        // worked out again from them by the OnOK that follows.
        dialogue_->depuisPage = true;
        dialogue_->OnOK();
    } else if (!charge) {
        EffacerCourbes();
    }
}

void CPostProDoseDlg::AfficherDose() {
    pourcentage_->Enable(charge);
    // A negative percentage means not yet known and is shown as ###. ChangeValue avoids the text
    // handler, which would otherwise take the rounded display as user input.
    pourcentage_->ChangeValue(pourcentageDose < 0 ? wxString("###")
                                                  : W(Format("%.2f", pourcentageDose)));
    Texte_(this, 3328,
           Format("%s : %3.2f %s", Texte(kSecteurs).c_str(), pourcentageDansBornes,
                  Texte(kDesSecteurs).c_str()));
    const double total = dialogue_->doseTotale;
    // The total is divided by 1000 for display, so 25000 appears as 25.0 krad. The first text
    // passes through Format and needs a doubled percent sign; the second is a plain string and
    // does not.
    Texte_(this, 3379,
           total > 0 ? Format("%% of %8.1f krad", total / 1000) : std::string("% of ### krad"));
}

// --- Dialog --------------------------------------------------------------------------------------

CPostProSecteurDlg* CPostProSecteurDlg::Courant() { return courant; }
const SelectionSecteurs& CPostProSecteurDlg::Affichage() { return affichage; }
const CSecteurMappingBox& CPostProSecteurDlg::Carte() { return carte; }

// Shared hook of the same kind as CrochetCourbes. The default shows the dialog modally and turns
// its result into 1 for OK and 2 for anything else.
CPostProSecteurDlg::DialogueProjection& CPostProSecteurDlg::CrochetProjection() {
    static DialogueProjection d = [](wxDialog& dialogue) {
        return dialogue.ShowModal() == wxID_OK ? 1 : 2;
    };
    return d;
}

void CPostProSecteurDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(84);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr || cadre.GetComposantCourant() == nullptr) {
        BoiteMessage(Texte(kSansComposant));
        return;
    }
    // At most one dialog is open at a time: an existing one is brought forward and no second one
    // is built.
    if (RamenerFenetre(courant)) return;
    auto* d = new CPostProSecteurDlg(&cadre, doc);
    // The constructor cannot return a failure, so it leaves a flag. The dialog is destroyed before
    // being shown, and its destructor clears courant.
    if (!d->Initialise()) {
        d->Destroy();
        return;
    }
    d->Show();
}

CPostProSecteurDlg::CPostProSecteurDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(cadre, IDD, W(Texte(TXT_POST_SECTEURS)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      cadre_(cadre),
      document_(document) {
    courant = this;
    const ParametresPostTraitementSecteurs& pp = document_->m_parametresPostTraitement;
    // The file and detector last applied are taken back from the document; OnOK writes them there.
    chemin_ = pp.fichierSecteurs;
    numeroDetecteur = pp.detecteur;

    auto* s = new wxBoxSizer(wxVERTICAL);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    fichier_ = new wxTextCtrl(this, 3320, W(chemin_), wxDefaultPosition, wxSize(360, -1));
    fichier_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        OnChangeFichier(fichier_->GetValue().utf8_string());
    });
    parcourir_.Create(this, 3321, "");
    parcourir_.ChargerBitmap(IMAGE_OUVRIR);
    parcourir_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); });
    ligne->Add(fichier_, 1, wxALL, 3);
    ligne->Add(&parcourir_, 0, wxALL, 3);
    s->Add(ligne, 0, wxEXPAND);
    detecteurs_ = new wxChoice(this, 3322);
    // The list counts from 0 while detector numbers count from 1: the second entry is detector 2.
    detecteurs_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        OnSelchangeDetecteur(detecteurs_->GetSelection() + 1);
    });
    s->Add(detecteurs_, 0, wxEXPAND | wxALL, 3);
    auto* coches = new wxBoxSizer(wxHORIZONTAL);
    rayons_ = new wxCheckBox(this, 3316, W(Texte(TXT_POST_RAYONS)));
    sphere_ = new wxCheckBox(this, 3317, W(Texte(TXT_POST_SPHERE)));
    boite_ = new wxCheckBox(this, 3318, W(Texte(TXT_POST_BOITE)));
    rayons_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAfficherLignes(); });
    sphere_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnAfficherSphere(); });
    boite_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnBoiteVirtuelle(); });
    projection_.Create(this, 3319, "");
    projection_.ChargerBitmap(113);
    projection_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParametresProjection(); });
    projection_.Enable(false);
    for (wxWindow* w : {static_cast<wxWindow*>(rayons_), static_cast<wxWindow*>(sphere_),
                        static_cast<wxWindow*>(boite_), static_cast<wxWindow*>(&projection_)})
        coches->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    s->Add(coches);
    onglets = new CTabCtrlSSL(this, 3315);
    pageEpaisseur = new CPostProEpaisseurDlg(onglets, this);
    pageDose = new CPostProDoseDlg(onglets, this, document_);
    onglets->AjouterPage("         " + Texte(34212) + "         ", 0, pageEpaisseur, true);
    onglets->AjouterPage("           " + Texte(34213) + "            ", 1, pageDose, true);
    // Bound after both pages are added, so the handler can rely on both page pointers.
    onglets->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        e.Skip();
        if (IsBeingDeleted()) return;  // the pages go with the dialog
        // The dialog's figures overwrite the pages' copies, so a percentage typed but not applied
        // is lost when the tab changes.
        pageDose->pourcentageDose = pourcentageDose;
        pageDose->pourcentageDansBornes = pageEpaisseur->pourcentageDansBornes =
            pourcentageDansBornes;
        if (e.GetSelection() == 1) pageDose->AfficherDose();
        else pageEpaisseur->AfficherPourcentageSecteurs();
    });
    s->Add(onglets, 1, wxEXPAND | wxALL, 3);
    ok_.Create(this, 1, "OK");
    ok_.ChargerBitmap(IMAGE_OK);
    // OK applies and closes; a failed apply (unreadable block) keeps the dialog open.
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Close sends the close event, which runs SurFermeture; calling Destroy here would skip
        // the cleanup of the document's view state.
        if (OnOK()) Close(true);
    });
    s->Add(&ok_, 0, wxALIGN_RIGHT | wxALL, 4);
    // The shielding of every checked detector, hidden as the dose page's one-detector button.
    auto* tous = new wxButton(this, 3347, W(Texte(90021)));
    tous->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBlindageTousDetecteurs(); });
    tous->Hide();
    s->Add(tous, 0, wxALL, 3);
    SetSizerAndFit(s);
    Bind(wxEVT_CLOSE_WINDOW, &CPostProSecteurDlg::SurFermeture, this);
    // Escape cancels: the dialog closes without applying.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE) Close(true);
        else e.Skip();
    });

    // The steps below index the detector lists, so they run only with at least one detector.
    initialise_ = RemplirListeDetecteurs();
    if (!initialise_) {
        BoiteMessage(Texte(kSansDetecteur));
        return;
    }
    // Pane 4 is written later, so the bar must have at least five panes. StatutBornes and the
    // destructor make the same test.
    if (CMyStatusBar* b = cadre_ != nullptr ? cadre_->BarreEtat() : nullptr;
        b != nullptr && b->Volets().Nombre() > 4) {
        b->SetStyleVolet(3, 0x20400000);
        b->SetStylePaneau(3, 0x200);
        b->SetTexteVolet(3, kEchelle, kEchelle);
    }
    // Removes what an earlier dialog may have left in the file-level display and map.
    affichage.Vider();
    carte.Reinitialiser();
    rayons_->SetValue(afficherRayons);
    sphere_->SetValue(afficherSphere);
    // Must come before the first OnOK, which uses the sphere radius and box size set here.
    InitialiserSphere();
    // A stored number may not fit this model: with three detectors, 0 or 5 falls back to 1.
    if (numeroDetecteur < 1 || numeroDetecteur > static_cast<int>(noeuds_.size()))
        numeroDetecteur = 1;
    detecteurs_->SetSelection(numeroDetecteur - 1);
    // Curves are loaded before the first apply so that it can already give a dose.
    pageDose->InitialiserCourbes();
    data.nomFichier = chemin_;
    // This read only checks that the block is readable. relire_ is still true, so OnOK reads it
    // again and computes the extremes and the starting bounds.
    if (data.Lire(numeroDetecteur, true)) {
        OnOK();
        return;
    }
    // The preferred detector has no readable block, so detectors are tried in order and the first
    // readable one is selected.
    for (int n = 1; n <= static_cast<int>(noeuds_.size()); ++n) {
        data.nomFichier = chemin_;
        if (data.Lire(n, false)) {
            numeroDetecteur = n;
            detecteurs_->SetSelection(n - 1);
            OnOK();
            return;
        }
    }
    // With nothing selected, OnOK returns false at its first test until the user picks a detector.
    detecteurs_->SetSelection(wxNOT_FOUND);
    AideDialogue(this, 303);  // F1: its section of the help
}

CPostProSecteurDlg::~CPostProSecteurDlg() {
    // The test matters because wxWidgets deletes a dialog after Destroy has returned: a new dialog
    // may have registered itself by then.
    if (courant == this) courant = nullptr;
    // The panes go back as they were, unless the frame itself is going.
    CMyStatusBar* b =
        cadre_ != nullptr && !cadre_->IsBeingDeleted() ? cadre_->BarreEtat() : nullptr;
    if (b != nullptr && b->Volets().Nombre() > 4) {
        b->SetStyleVolet(3, 0x100001);
        b->SetStylePaneau(3, 0);
        for (int i = 2; i <= 4; ++i) b->SetTexteVolet(i, "", "");
    }
}

// Builds two lists, nodes and positions, from separate calls. OnOK uses the same index in both, so
// differing lengths are refused as if there were no detector.
bool CPostProSecteurDlg::RemplirListeDetecteurs() {
    noeuds_ = NoeudsDetecteurs(document_->m_pRacine);
    positions_.clear();
    for (const DetecteurSecteur& d : DetecteursDuModele(document_->m_pRacine))
        positions_.push_back(d.position);
    if (noeuds_.empty() || positions_.size() != noeuds_.size()) return false;
    detecteurs_->Clear();
    for (size_t i = 0; i < noeuds_.size(); ++i)
        detecteurs_->Append(W(Format("%3d: %s", static_cast<int>(i + 1), noeuds_[i]->nom.c_str())));
    return true;
}

// Picks starting sizes from the current component, or from its parent when it is not a group. A
// box from (0,0,0) to (2,3,6) gives a radius of 3.5, sizes 2, 3 and 6, and a centre of (1, 1.5,
// 3).
void CPostProSecteurDlg::InitialiserSphere() {
    CComposant* c = cadre_ != nullptr ? cadre_->GetComposantCourant() : nullptr;
    if (c != nullptr && !c->EstGroupe() && c->parent != nullptr) c = c->parent;
    rayonSphere = Demi_diagonale(c);
    // Written as a negation so that a result that is not a number also falls through to the next
    // choice: first the root, then a fixed radius.
    if (!(rayonSphere > 0)) rayonSphere = Demi_diagonale(document_->m_pRacine);
    if (!(rayonSphere > 0)) rayonSphere = 100;  // a model without boxes yet
    if (c == nullptr || !(Demi_diagonale(c) > 0)) c = document_->m_pRacine;
    if (c != nullptr && Demi_diagonale(c) > 0) {
        tailleBoite[0] = std::fabs(c->boiteMax.x - c->boiteMin.x);
        tailleBoite[1] = std::fabs(c->boiteMax.y - c->boiteMin.y);
        tailleBoite[2] = std::fabs(c->boiteMax.z - c->boiteMin.z);
        centreBoite =
            CDPoint((c->boiteMin.x + c->boiteMax.x) / 2, (c->boiteMin.y + c->boiteMax.y) / 2,
                    (c->boiteMin.z + c->boiteMax.z) / 2);
    } else {
        // No usable box anywhere: a cube as wide as the sphere is used, 200 on each side for the
        // fallback radius of 100, and centreBoite is left unchanged.
        tailleBoite[0] = tailleBoite[1] = tailleBoite[2] = 2 * rayonSphere;
    }
}

// Gathers the document's curves anew at each call, so a change made in the curve dialog is picked
// up without any notice.
CourbesSecteurs CPostProSecteurDlg::Courbes() const {
    CourbesSecteurs c;
    c.totale = CourbeDocument(*document_, 0);
    c.electrons = CourbeDocument(*document_, 1);
    c.photons = CourbeDocument(*document_, 2);
    c.protons = CourbeDocument(*document_, 3);
    const ParametresRayTracing& p = document_->m_parametresRayTracing;
    c.format = p.formatCourbe;
    // The order here is electrons, protons, photons, while CourbeDocument above numbers photons 2
    // and protons 3. Mixing the two orders would switch on the wrong particle.
    c.utiliser[0] = p.courbeElectron;
    c.utiliser[1] = p.courbeProton;
    c.utiliser[2] = p.courbePhoton;
    return c;
}

// Requires both the page's flag and at least one loaded curve, since the flag alone says nothing
// about the document's present curves.
bool CPostProSecteurDlg::DoseCalculable() const {
    return pageDose->charge && Courbes().ChargeesAuMoinsUne();
}

void CPostProSecteurDlg::CalculerDoseTotale() {
    // -1 stands for an unknown total; AfficherDose shows ### for it.
    doseTotale = DoseCalculable() ? DoseTotaleSecteurs(data, Courbes()) : -1;
}

// Applies the current choices. The order matters: block, then bounds, then selection, then
// percentages, then document and views, each step using the one before it.
bool CPostProSecteurDlg::OnOK() {
    const int n = detecteurs_->GetSelection() + 1;
    if (n < 1 || n > static_cast<int>(noeuds_.size())) return false;
    numeroDetecteur = n;
    // A block is read only after a change of file or detector; toggling a box or typing a bound
    // reuses the one in memory. After a failed read the flag stays true, so the next apply tries
    // again.
    if (relire_) {
        data.nomFichier = chemin_;
        if (!data.Lire(n, true)) {
            BoiteMessage(Texte(kBlocIllisible));
            return false;
        }
        // Resets the page's bounds to suit the new block before they are copied below.
        pageEpaisseur->CalculerExtremes(data, true);
        relire_ = false;
    }
    const CDPoint position = positions_[static_cast<size_t>(n - 1)];
    const bool dose = DoseCalculable();
    if (dose) CalculerDoseTotale();
    const CourbesSecteurs courbes = Courbes();
    // Cleared so that a threshold found by an earlier search does not reach the box map when no
    // search is made this time.
    seuil = SeuilPourcentage();
    // Two directions: with the dose tab in front, the typed percentage determines the upper bound;
    // otherwise the thickness page's bounds are taken as they are. depuisPage forces the second
    // direction after curves are loaded.
    if (onglets->GetSelection() == 1 && dose && !depuisPage) {
        pourcentageDose = pageDose->pourcentageDose;
        seuil = ChercherSeuilPourcentage(data, *courbes.totale, doseTotale, pourcentageDose);
        borneInf = pageEpaisseur->extremes.minimumArrondi;
        // A threshold of -1 selects up to the block's greatest thickness. If a threshold exists
        // but no bound was found, the previous upper bound is kept.
        if (seuil.seuilDose == -1) borneSup = pageEpaisseur->extremes.maximum;
        else if (seuil.borneTrouvee) borneSup = seuil.borneSup;
        // Written back so that the thickness page, which supplies the bounds of the next apply,
        // agrees with the search.
        pageEpaisseur->borneInf = borneInf;
        pageEpaisseur->borneSup = borneSup;
    } else {
        borneInf = pageEpaisseur->borneInf;
        borneSup = pageEpaisseur->borneSup;
    }
    OptionsSelectionSecteurs o;
    o.borneInf = borneInf;
    o.borneSup = borneSup;
    o.rayons = afficherRayons;
    o.sphere = afficherSphere;
    o.detecteur = position;
    o.rayonSphere = rayonSphere;
    // Rays are sized by the whole model, not by the chosen sphere; the sphere's radius serves only
    // when the root has no size.
    const double r = Demi_diagonale(document_->m_pRacine);
    o.longueurRayons = r > 0 ? r : rayonSphere;
    o.courbes = dose ? &courbes : nullptr;
    CalculerAffichageSecteurs(data, o, affichage);
    const int nb = data.nTheta * data.nPhi;
    if (afficherBoite) {
        // Counts the dimensions below 1e-6. One is accepted, as for a 10 by 10 by 0 plate; two or
        // three leave only a line or a point with no face to map, so the apply stops.
        int plats = 0;
        for (double t : tailleBoite) plats += t < 1e-6;
        if (plats >= 2) {
            BoiteMessage(Texte(kBoitePlate));
            return false;
        }
        carte.Reinitialiser();
        carte.centre = centreBoite;
        for (int i = 0; i < 3; ++i) carte.taille[i] = tailleBoite[i];
        carte.racine = document_->m_pRacine;
        carte.detecteur = noeuds_[static_cast<size_t>(n - 1)];
        carte.origine = position;
        carte.data = data;
        carte.resolution = resolution;
        carte.borneInf = borneInf;
        carte.borneSup = borneSup;
        carte.seuilDose = seuil.seuilDose;
        carte.doseMax = seuil.doseMax;
        // When Calculer returns false the map is marked hidden and its cells are emptied, so
        // Publier adds none of them.
        affichage.carteCachee = !carte.Calculer();
        affichage.carte = affichage.carteCachee ? std::vector<CQuadrilatere>() : carte.Cellules();
    } else {
        affichage.carteCachee = true;
        affichage.carte.clear();
    }
    // The other direction: the percentage follows from the selected sectors. depuisPage is used up
    // here, so the next apply from the dose tab goes by the typed percentage again.
    if (dose && affichage.nbDansBornes > 0 && (onglets->GetSelection() == 0 || depuisPage)) {
        depuisPage = false;
        pourcentageDose = PourcentageDose(affichage.sommeDose, nb, doseTotale);
    } else if (dose && affichage.nbDansBornes == 0) {
        pourcentageDose = 0;
    }
    // A share of the number of sectors, not of the dose: with 8 by 16 directions, 32 sectors out
    // of 128 give 25. The test avoids dividing by zero on an empty block.
    pourcentageDansBornes = nb > 0 ? affichage.nbDansBornes * 100.0 / nb : 0;
    pageEpaisseur->pourcentageDansBornes = pageDose->pourcentageDansBornes = pourcentageDansBornes;
    pageEpaisseur->AfficherPourcentageSecteurs();
    pageDose->pourcentageDose = pourcentageDose;
    pageDose->AfficherDose();
    ParametresPostTraitementSecteurs& pp = document_->m_parametresPostTraitement;
    pp.minimum = borneInf;
    pp.maximum = borneSup;
    pp.fichierSecteurs = chemin_;
    pp.detecteur = numeroDetecteur;
    // Must precede the refresh below, so that the views find the new selection in the document's
    // state.
    Publier();
    if (cadre_ != nullptr) cadre_->MettreAJourVues(3);
    StatutBornes();
    return true;
}

// Copies the file-level display into the document's view state, replacing the previous selection.
void CPostProSecteurDlg::Publier() {
    AffichageSecteurs& v = document_->EtatVue().secteurs;
    v.vu = true;
    v.detecteur = affichage.origine;
    v.extremites = affichage.finsRayons;
    v.numeros.assign(affichage.numerosRayons.begin(), affichage.numerosRayons.end());
    v.couleurs.clear();
    // Splits each packed colour from its lowest byte upward: 0x00FF8040 becomes 0x40, 0x80, 0xFF,
    // followed by 0.
    for (uint32_t c : affichage.couleursRayons)
        v.couleurs.push_back({static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                              static_cast<uint8_t>((c >> 16) & 0xFF), 0});
    v.faces = affichage.facettes;
    // Box cells are appended to the facets, so both are drawn from one list.
    if (!affichage.carteCachee)
        v.faces.insert(v.faces.end(), affichage.carte.begin(), affichage.carte.end());
    v.boiteVue = afficherBoite && !affichage.carteCachee;
    v.centreBoite = centreBoite;
    for (int i = 0; i < 3; ++i) v.tailleBoite[i] = tailleBoite[i];
    document_->EtatVue().dialogueSecteursOuvert = true;
}

void CPostProSecteurDlg::StatutBornes() {
    CMyStatusBar* b = cadre_ != nullptr ? cadre_->BarreEtat() : nullptr;
    if (b == nullptr || b->Volets().Nombre() <= 4) return;
    b->SetTexteVolet(2, Format("%.2f ", borneInf) + Texte(kMmAl), Texte(kBorneInf));
    b->SetTexteVolet(4, Format("%.2f ", borneSup) + Texte(kMmAl), Texte(kBorneSup));
}

// An empty answer means no file was chosen and changes nothing.
void CPostProSecteurDlg::OnParcourir() {
    DemandeFichier d;
    d.fichierExistant = true;
    d.cheminInitial = chemin_;
    d.filtre = Texte(34930) + " (*.dat,*.out,*.new)|*.dat;*.out;*.new||";
    const std::string choisi = ChoisirFichier(d);
    if (choisi.empty()) return;
    // ChangeValue sends no event, so OnChangeFichier is called by hand and runs once, not twice.
    fichier_->ChangeValue(W(choisi));
    OnChangeFichier(choisi);
}

// Called for each edit of the path, so it opens nothing: it only asks for a new read, which
// happens at the next OnOK.
void CPostProSecteurDlg::OnChangeFichier(const std::string& chemin) {
    chemin_ = chemin;
    // Texts of four characters or fewer do not trigger a read: ".dat" alone is passed over, while
    // "a.dat" is accepted.
    if (chemin_.size() > 4) {
        document_->m_parametresPostTraitement.fichierSecteurs = chemin_;
        relire_ = true;
    }
}

void CPostProSecteurDlg::OnAfficherLignes() {
    afficherRayons = rayons_->GetValue();
    OnOK();
}

// The sphere and the box exclude each other. SetValue on a check box sends no event, so
// OnBoiteVirtuelle is not run in turn and only one apply takes place.
void CPostProSecteurDlg::OnAfficherSphere() {
    afficherSphere = sphere_->GetValue();
    if (afficherSphere) {
        afficherBoite = false;
        boite_->SetValue(false);
    }
    // The projection settings concern the sphere or the box, so the button is active only while
    // one of them is shown.
    projection_.Enable(afficherSphere || afficherBoite);
    OnOK();
}

void CPostProSecteurDlg::OnBoiteVirtuelle() {
    afficherBoite = boite_->GetValue();
    if (afficherBoite) {
        afficherSphere = false;
        sphere_->SetValue(false);
    }
    projection_.Enable(afficherSphere || afficherBoite);
    OnOK();
}

void CPostProSecteurDlg::OnParametresProjection() {
    const int n = detecteurs_->GetSelection();
    // A sphere has a single dimension, its radius; the other two stay at -1. For a box all three
    // are replaced by its sizes.
    double dimensions[3] = {rayonSphere, -1, -1};
    if (!afficherSphere)
        for (int i = 0; i < 3; ++i) dimensions[i] = tailleBoite[i];
    // The sphere is centred on the selected detector, the box on a centre of its own. That is why
    // only the box takes a centre back from the dialog below.
    const CDPoint centre =
        afficherSphere && n >= 0 ? positions_[static_cast<size_t>(n)] : centreBoite;
    CPostProSecteurBoiteVirtuelleDlg d(this, afficherSphere, dimensions, centre, resolution,
                                       cadre_ != nullptr ? cadre_->GetComposantCourant() : nullptr);
    // Any answer but 1, or an empty hook, leaves the radius, sizes and resolution as they were.
    if (!CrochetProjection() || CrochetProjection()(d) != 1) return;
    resolution = d.resolution;
    if (afficherSphere) {
        rayonSphere = d.dimensions[0];
    } else {
        for (int i = 0; i < 3; ++i) tailleBoite[i] = d.dimensions[i];
        centreBoite = d.centre;
    }
    OnOK();
}

// OnOK reads the number again from the list, so the entry must already be selected there when this
// is called.
void CPostProSecteurDlg::OnSelchangeDetecteur(int numero) {
    numeroDetecteur = numero;
    relire_ = true;
    // Forgets the previous detector's total, so that it does not remain if the new block cannot be
    // read.
    doseTotale = -1;
    OnOK();
}

CComposant* CPostProSecteurDlg::DetecteurCourant() const {
    // The pointer is tested because the list does not exist until partway through the constructor.
    const int n = detecteurs_ ? detecteurs_->GetSelection() : wxNOT_FOUND;
    return n >= 0 && n < static_cast<int>(noeuds_.size()) ? noeuds_[static_cast<size_t>(n)]
                                                          : nullptr;
}

CDPoint CPostProSecteurDlg::PositionDetecteurCourant() const {
    const int n = detecteurs_ ? detecteurs_->GetSelection() : wxNOT_FOUND;
    return n >= 0 && n < static_cast<int>(positions_.size()) ? positions_[static_cast<size_t>(n)]
                                                             : CDPoint();
}

void CPostProSecteurDlg::OnBlindageTousDetecteurs() {
    // Offers the curve dialog when no dose can be computed or no percentage is known yet. The
    // second test is still needed because the user may cancel or the files may fail to load.
    if (!DoseCalculable() || pourcentageDose < 0) pageDose->OnCourbesDose();
    if (!DoseCalculable()) return;
    if (cadre_) CBlindageMultiDetDlg::Ouvrir(*cadre_);
}

void CPostProSecteurDlg::SurFermeture(wxCloseEvent&) {
    // The shielding dialogs read this dialog's block, curves and box: they go with it.
    if (CBlindageDlg* b = CBlindageDlg::Courant()) b->OnCancel();
    if (CBlindageMultiDetDlg* b = CBlindageMultiDetDlg::Courant()) b->OnCancel();
    // Cleared at once rather than left to the destructor: the deletion comes later, and Ouvrir
    // must not bring back a dialog that is closing.
    if (courant == this) courant = nullptr;
    // The rays, facets and cells go with the dialog: the panes show the model again.
    document_->EtatVue().dialogueSecteursOuvert = false;
    document_->EtatVue().secteurs = AffichageSecteurs();
    affichage.Vider();
    // Refreshes only after the state has been emptied, otherwise the views would redraw the old
    // selection. A frame that is being deleted is left alone.
    if (cadre_ != nullptr && !cadre_->IsBeingDeleted()) cadre_->MettreAJourVues(0);
    Destroy();
}
