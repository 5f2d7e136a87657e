/*
 * Builds the sector-analysis window, runs an engine on the open model and shows the outcome.
 * Ouvrir checks the model, OuvrirSur ties the dialog to the document, and Create makes the
 * controls before filling them from the document's settings. OnLancer checks the input, gathers
 * the parameters and hands the engine call to ExecuterSousGarde, which brackets it with the busy
 * state. The engine works back through SetTexte, SetProgression and PomperMessages, and the last
 * of these dispatches clicks and keys while OnLancer is still on the stack. Handlers therefore
 * test lancement_ to know that a run is on, and arret_ carries the stop request to the engine.
 */
#include "sector_analysis/ui/CRayTracingDlg.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/ComboTree.h"
#include "controls/ui/DialogueNonModal.h"
#include "sector_analysis/ui/CChoixDetecteursDlg.h"
#include "foundation/Formatage.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/CRayTracing.h"
#include "sector_analysis/CRayTracingCheminMinimum.h"
#include "sector_analysis/CourbesDocument.h"
#include "sector_analysis/OutilsSecteurs.h"
#include "sector_analysis/ui/CRayTracingOptionsDlg.h"
#include "sector_analysis/ui/DocumentSecteurs.h"

namespace {

// The dialog opened by Ouvrir, without owning it. Fermer and the destructor clear it, so that
// RamenerFenetre is not given a window on its way out.
CRayTracingDlg* courant = nullptr;

// Texts travel as UTF-8 in std::string, so accented labels need this conversion. FromUTF8 gives an
// empty string for bytes that are not valid UTF-8.
wxString W(const std::string& t) { return wxString::FromUTF8(t); }

// Texts of the dialog.
enum : unsigned {
    TXT_TITRE = 75500,
    TXT_DOSSIER_REFUSE = 75501,
    TXT_FICHIERS = 75502,
    TXT_FERMER_EN_COURS = 75503,
    TXT_FICHIERS_ECRITS = 97300,
    TXT_GRILLE = 75506,
    TXT_NTHETA = 75507,
    TXT_NPHI = 75508,
    TXT_METHODE = 75509,
    TXT_CHEMIN_MINIMUM = 75510,
    TXT_CHEMIN_OBLIQUE = 75511,
    TXT_MODE = 75512,
    TXT_MODE_100 = 75513,
    TXT_MODE_101 = 75514,
    TXT_COURBES = 75515,
    TXT_LANCER = 75516,
    TXT_OPTIONS = 75517,
    TXT_ARRETER = 75518,
    TXT_DETECTEURS = 75519,
    TXT_BOUTON_COURBES = 75532,
    TXT_PROGRESSION = 75533,
    TXT_NON_ENREGISTRE = 75033,  // the dose matrix's text too
};

// The integer of a text as the C library's atoi reads it (a text that is no number gives 0),
// kept within the int range.
int LireEntier(const std::string& t) {
    // Reading stops at the first character that is not a digit, so "12abc" gives 12. strtol
    // saturates at the range of long.
    const long v = std::strtol(t.c_str(), nullptr, 10);
    // Where long has 64 bits, the clamp is what keeps the cast defined: "3000000000" gives
    // 2147483647.
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

// The detector-choice dialog; without a selection yet every detector is offered checked.
bool ChoisirParDefaut(wxWindow* parent, const std::vector<std::string>& noms,
                      std::vector<int32_t>& choisis) {
    // Numbers that match no detector are dropped first. With three detectors, {2, 5} becomes {2},
    // while {5} becomes empty and so falls under the default of all checked.
    std::vector<int32_t> coches;
    for (int32_t n : choisis)
        if (n >= 1 && n <= static_cast<int32_t>(noms.size())) coches.push_back(n);
    if (coches.empty())
        for (size_t i = 0; i < noms.size(); ++i) coches.push_back(static_cast<int32_t>(i + 1));
    CChoixDetecteursMatriceDlg d(parent, noms, coches);
    // choisis is written after OK alone, so a cancelled choice leaves the caller's vector as it
    // was.
    if (d.ShowModal() != IDOK) return false;
    choisis = d.Selection();
    return true;
}

}  // namespace

// The hook is a function-local static, built on the first call, so another library can set it from
// its own start-up code whatever the order of initialisation. It starts empty, and the curve
// button stays disabled until a function is assigned through the returned reference.
CRayTracingDlg::DialogueCourbes& CRayTracingDlg::CrochetCourbes() {
    static DialogueCourbes d;
    return d;
}

// Unlike the two other hooks this one starts with a working default, ChoisirParDefaut.
CRayTracingDlg::ChoixDetecteurs& CRayTracingDlg::CrochetDetecteurs() {
    static ChoixDetecteurs c = ChoisirParDefaut;
    return c;
}

// Starts empty. OnLancer tests it before calling, so a completed run without it just ends on the
// status line.
CRayTracingDlg::PostTraitement& CRayTracingDlg::CrochetPostTraitement() {
    static PostTraitement p;
    return p;
}

CRayTracingDlg* CRayTracingDlg::Courant() { return courant; }

// The window is not created here. That waits for OuvrirSur, whose call to the virtual Create
// reaches a derived dialog's version, which a call from this constructor could not do.
CRayTracingDlg::CRayTracingDlg(int modele, CMainFrame* cadre) : modele_(modele), cadre_(cadre) {
    AideDialogue(this, 301);  // F1: its section of the help
}

// Covers a destruction that did not pass through Fermer, such as the parent frame deleting its
// children. Derived dialogs run this destructor too, hence the comparison: they must not clear the
// pointer to another dialog.
CRayTracingDlg::~CRayTracingDlg() {
    if (courant == this) courant = nullptr;
}

void CRayTracingDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(75);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr) return;
    // The model is tested before the search for an open dialog, so on a refused model an existing
    // window is not brought back either.
    if (doc->m_pRacine->ContientMateriau(-1) || !doc->m_pRacine->VerifierElements()) {
        BoiteMessage(Texte(34798), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (RamenerFenetre(courant)) return;
    // The unique_ptr deletes the dialog if OuvrirSur fails. After release the window belongs to
    // wxWidgets and ends through Destroy.
    auto d = std::make_unique<CRayTracingDlg>(IDD, &cadre);
    if (!d->OuvrirSur(cadre)) return;
    courant = d.release();
    courant->Show();
}

bool CRayTracingDlg::OuvrirSur(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr) return false;
    // The document and its root are stored before Create, which reads the settings through
    // document_ without a null test. racine_ is also what OnLancer later compares with the
    // document's root to notice that the model was replaced.
    document_ = doc;
    racine_ = doc->m_pRacine;
    dossierModele_ = DossierModele(*doc);
    nomModele_ = NomModele(*doc);
    return Create();
}

// Tests the stored counts and not the text of the edits, so an emptied edit is judged by the last
// number it held. An empty string from VerifierIntervallesSaisis means the count is accepted. The
// first refused count ends the check, theta before phi.
bool CRayTracingDlg::VerifierGrilleSaisie() {
    for (const auto& [label, n] :
         {std::pair<unsigned, int>{TXT_NTHETA, nTheta_}, {TXT_NPHI, nPhi_}}) {
        const std::string t = VerifierIntervallesSaisis(Texte(label), n);
        if (t.empty()) continue;
        MontrerStatut(t);
        BoiteMessage(t, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// OnLancer calls this before it builds the result paths, which start from the folder and name
// refreshed here. On refusal both members keep their former values.
bool CRayTracingDlg::LireCheminModele() {
    if (document_ == nullptr) return false;
    if (!document_->CheminChoisi()) {
        MontrerStatut(Texte(TXT_NON_ENREGISTRE));
        BoiteMessage(Texte(TXT_NON_ENREGISTRE), MB_OK, MB_ICONWARNING);
        return false;
    }
    dossierModele_ = DossierModele(*document_);
    nomModele_ = NomModele(*document_);
    return true;
}

bool CRayTracingDlg::CreerFenetre(const std::string& titre) {
    // The qualified name is needed: the class's own Create() without arguments hides the one of
    // wxDialog.
    return wxDialog::Create(cadre_, modele_, W(titre), wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX);
}

// Needs the controls of CreerGrille and CreerSuivi: the edits are used through their pointers
// without a test.
void CRayTracingDlg::InitialiserSuivi() {
    InitialiserGrille();
    SetTexte(CtrlLibelleTemps, Texte(36045));
    Montrer(CtrlLibelleTemps, false);
    Montrer(CtrlTempsRestant, false);
}

// The order matters. The controls must exist before their images, texts and values are set, and
// OuvrirSur must have set document_ before any of it, since the radio bindings take addresses
// inside the document.
bool CRayTracingDlg::Create() {
    if (!CreerFenetre(Texte(TXT_TITRE))) return false;
    CreerControles();
    ChargerImages();
    ActualiserDetecteurs();
    ChargerCourbesDocument();
    InitialiserControles();
    return true;
}

void CRayTracingDlg::CreerControles() {
    auto* s = new wxBoxSizer(wxVERTICAL);
    // wxST_NO_AUTORESIZE keeps the given width when the text changes, so the layout does not shift
    // as texts are replaced.
    const auto texte = [this](int id, int largeur = 360) {
        return new wxStaticText(this, id, wxString(), wxDefaultPosition, wxSize(largeur, -1),
                                wxST_NO_AUTORESIZE);
    };

    // Grid and method.
    auto* haut = new wxBoxSizer(wxHORIZONTAL);
    haut->Add(CreerGrille(), 0, wxEXPAND | wxRIGHT, 6);
    auto* methode = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_METHODE)));
    // wxRB_GROUP opens a group that runs to the next button with the same style, so creation order
    // decides which buttons exclude each other: 2018 with 2017 here, 2009 with 2010 below.
    methode->Add(new wxRadioButton(this, 2018, W(Texte(TXT_CHEMIN_OBLIQUE)), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP),
                 0, wxALL, 3);
    methode->Add(new wxRadioButton(this, 2017, W(Texte(TXT_CHEMIN_MINIMUM))), 0, wxALL, 3);
    haut->Add(methode, 1, wxEXPAND | wxRIGHT, 6);
    auto* mode = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_MODE)));
    mode->Add(new wxRadioButton(this, 2009, W(Texte(TXT_MODE_100)), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP),
              0, wxALL, 3);
    mode->Add(new wxRadioButton(this, 2010, W(Texte(TXT_MODE_101))), 0, wxALL, 3);
    haut->Add(mode, 1, wxEXPAND);
    s->Add(haut, 0, wxEXPAND | wxALL, 6);

    // Curves.
    auto* courbes = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_COURBES)));
    courbes->Add(texte(2034, 520), 0, wxALL, 3);
    courbes->Add(new wxStaticText(this, 2035, wxString(), wxDefaultPosition, wxSize(520, 56),
                                  wxST_NO_AUTORESIZE),
                 0, wxALL, 3);
    s->Add(courbes, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);

    // Buttons.
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    // These buttons are members of the dialog and not heap objects like the other controls. Create
    // gives them their window, and their destructors take them out of the dialog before wxDialog
    // deletes its remaining children.
    choixDetecteurs_.Create(this, 2011, Texte(TXT_DETECTEURS));
    courbes_.Create(this, 2033, Texte(TXT_BOUTON_COURBES));
    options_.Create(this, 2016, Texte(TXT_OPTIONS));
    lancer_.Create(this, 2012, Texte(TXT_LANCER));
    arreter_.Create(this, 2031, Texte(TXT_ARRETER));
    for (CButtonVE_Image* b : {&choixDetecteurs_, &courbes_, &options_, &lancer_, &arreter_})
        boutons->Add(b, 0, wxALL, 3);
    s->Add(boutons, 0, wxALIGN_CENTER | wxALL, 6);

    s->Add(CreerSuivi(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(s);

    // Called once all the controls exist, because it binds the mouse handler to the children
    // present at that moment.
    LierControlesCommuns();
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, 2012);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); }, 2016);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCourbesDose(); }, 2033);
    // Each press stores its value twice, in the dialog's field and in the document. For example
    // 2017 puts 201 into methode_ and into m_nMethodeRayTracing. The lambdas keep a reference and
    // a raw pointer, so they count on the dialog and on the document bound at creation.
    const auto radio = [this](int id, int& champ, int valeur, int32_t* document) {
        Bind(
            wxEVT_RADIOBUTTON,
            [&champ, valeur, document](wxCommandEvent&) {
                champ = valeur;
                *document = valeur;
            },
            id);
    };
    radio(2009, mode_, 100, &document_->m_parametresRayTracing.valeur3);
    radio(2010, mode_, 101, &document_->m_parametresRayTracing.valeur3);
    radio(2017, methode_, 201, &document_->m_nMethodeRayTracing);
    radio(2018, methode_, 200, &document_->m_nMethodeRayTracing);
}

wxSizer* CRayTracingDlg::CreerSuivi() {
    const auto texte = [this](int id, int largeur) {
        return new wxStaticText(this, id, wxString(), wxDefaultPosition, wxSize(largeur, -1),
                                wxST_NO_AUTORESIZE);
    };
    // Progress of a run.
    auto* suivi = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_PROGRESSION)));
    suivi->Add(texte(CtrlDetecteur, 520), 0, wxALL, 3);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    // The range of 100 matches the clamp in SetProgression, so positions are percentages.
    progression_ = new wxGauge(this, 2019, 100, wxDefaultPosition, wxSize(400, 18));
    ligne->Add(progression_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    ligne->Add(texte(CtrlPourcentage, 60), 0, wxALIGN_CENTER_VERTICAL);
    suivi->Add(ligne, 0, wxEXPAND | wxALL, 3);
    auto* temps = new wxBoxSizer(wxHORIZONTAL);
    temps->Add(texte(CtrlLibelleTemps, 160), 0, wxRIGHT, 6);
    temps->Add(texte(CtrlTempsRestant, 200));
    suivi->Add(temps, 0, wxALL, 3);
    // High enough for several lines: after a complete run OnLancer puts the engine's message and
    // the results folder here.
    suivi->Add(new wxStaticText(this, CtrlStatut, wxString(), wxDefaultPosition, wxSize(520, 72),
                                wxST_NO_AUTORESIZE),
               0, wxALL, 3);
    return suivi;
}

// The edits are left empty here. InitialiserGrille fills them later from the document.
wxSizer* CRayTracingDlg::CreerGrille() {
    auto* grille = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_GRILLE)));
    auto* g = new wxFlexGridSizer(2, 4, 6);
    editTheta_ = new wxTextCtrl(this, CtrlNTheta, wxString(), wxDefaultPosition, wxSize(80, -1));
    editPhi_ = new wxTextCtrl(this, CtrlNPhi, wxString(), wxDefaultPosition, wxSize(80, -1));
    g->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_NTHETA))), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(editTheta_);
    g->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_NPHI))), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(editPhi_);
    grille->Add(g, 0, wxALL, 4);
    return grille;
}

// The new edit is handed back through the reference and the button is the caller's own member.
// Nothing is bound here, so the caller connects idBouton itself.
wxSizer* CRayTracingDlg::CreerLigneFichier(int idEdit, int idBouton, CButtonVE_Image& bouton,
                                           wxTextCtrl*& edit) {
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    edit = new wxTextCtrl(this, idEdit, wxString(), wxDefaultPosition, wxSize(360, -1));
    bouton.Create(this, idBouton, Texte(90505));
    bouton.ChargerBitmap(IMAGE_OUVRIR);
    ligne->Add(edit, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    ligne->Add(&bouton, 0);
    return ligne;
}

ComboTree* CRayTracingDlg::CreerArbre(int id, std::function<void()> coche) {
    auto* a = new ComboTree();
    a->ActiverCases(true);
    a->Creer(wxRect(0, 0, 360, -1), 360, 200, this, id);
    // coche is captured by value because the handler outlives this call. The tree is captured as a
    // raw pointer.
    Bind(
        EVT_COMBOTREE,
        [a, coche](wxCommandEvent& e) {
            if (e.GetInt() == ComboTree::NOTIF_CASE) {
                // The item's state is set before coche runs, so the callback reads the new state.
                // coche also runs when the clicked item is not valid, in which case no state
                // changed.
                if (a->GetElementClique().IsOk())
                    a->GetListe()->SetEtatCoche(a->GetElementClique(), 2);
                if (coche) coche();
            } else if (e.GetInt() == ComboTree::CBN_KILLFOCUS) {
                a->FermerListe();
            }
        },
        id);
    return a;
}

// The caller's own part must already be in s, since the sizer is set and the window fitted at the
// end. LierControlesCommuns is left to the caller and comes after this.
void CRayTracingDlg::TerminerDisposition(wxBoxSizer* s, bool avecDetecteurs) {
    s->Add(CreerGrille(), 0, wxLEFT | wxRIGHT, 6);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    if (avecDetecteurs) {
        choixDetecteurs_.Create(this, 2011, Texte(TXT_DETECTEURS));
        choixDetecteurs_.ChargerBitmap(IMAGE_CIBLE);
        boutons->Add(&choixDetecteurs_, 0, wxALL, 3);
    }
    options_.Create(this, 2016, Texte(TXT_OPTIONS));
    lancer_.Create(this, 2012, Texte(TXT_LANCER));
    arreter_.Create(this, 2031, Texte(TXT_ARRETER));
    for (CButtonVE_Image* b : {&options_, &lancer_, &arreter_}) boutons->Add(b, 0, wxALL, 3);
    lancer_.ChargerBitmap(IMAGE_CALCULER);
    options_.ChargerBitmap(IMAGE_OUTILS);
    arreter_.ChargerBitmap(IMAGE_ARRETER);
    s->Add(boutons, 0, wxALIGN_CENTER | wxALL, 6);
    s->Add(CreerSuivi(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizerAndFit(s);
}

std::string CRayTracingDlg::ChoisirFichierEntree(const std::string& filtre,
                                                 const std::string& actuel) {
    // Gives actuel back for a request during a run as it does for a cancelled choice, so a caller
    // can assign the result without testing it.
    if (lancement_) return actuel;
    DemandeFichier d;
    d.fichierExistant = true;
    d.extensionDefaut = "dat";
    // The folder is taken from the document and not from dossierModele_, which may date from
    // before a Save As.
    d.cheminInitial = DossierModele(*document_) + "/";
    d.filtre = filtre;
    const std::string chemin = ChoisirFichier(d);
    return chemin.empty() ? actuel : chemin;
}

void CRayTracingDlg::LierControlesCommuns() {
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoixDetecteurs(); }, 2011);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // ActiverBoutons leaves Stop enabled at all times, so the test for a run is made here.
            if (lancement_) OnCancel();
        },
        2031);
    // InitialiserGrille fills these edits with ChangeValue, which sends no text event, so this
    // handler hears typing and SetValue but not that first fill.
    editTheta_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeGrille(true); });
    editPhi_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeGrille(false); });
    Bind(wxEVT_CLOSE_WINDOW, &CRayTracingDlg::SurFermeture, this);
    Bind(wxEVT_CHAR_HOOK, &CRayTracingDlg::SurTouche, this);
    // A press anywhere in the dialog brings the focus back to an empty grid field.
    std::function<void(wxWindow*)> lier = [&](wxWindow* w) {
        // Mouse events do not travel up to the parent window as command events do, so a handler on
        // the dialog alone would miss presses on its controls. The walk therefore binds it to each
        // child, at any depth.
        w->Bind(wxEVT_LEFT_DOWN, &CRayTracingDlg::SurClic, this);
        for (wxWindow* e : w->GetChildren()) lier(e);
    };
    lier(this);
}

void CRayTracingDlg::ChargerImages() {
    choixDetecteurs_.ChargerBitmap(IMAGE_CIBLE);
    lancer_.ChargerBitmap(IMAGE_CALCULER);
    options_.ChargerBitmap(IMAGE_OUTILS);
    courbes_.ChargerBitmap(IMAGE_EXPORTER);
    arreter_.ChargerBitmap(IMAGE_ARRETER);
}

// The numbers in the document's selection are positions in this list, so it is read again before a
// choice and before a run, in case detectors were added or removed.
bool CRayTracingDlg::ActualiserDetecteurs() {
    detecteurs_ = DetecteursModele(racine_);
    return true;
}

bool CRayTracingDlg::VerifierMateriaux() {
    return document_ != nullptr && document_->m_pMateriaux != nullptr &&
           document_->m_pMateriaux->GetTaille() >= 1;
}

void CRayTracingDlg::InitialiserControles() {
    const ParametresRayTracing& r = document_->m_parametresRayTracing;
    mode_ = r.valeur3;
    // Any mode other than 101 checks 2009, while mode_ keeps the value read from the document.
    static_cast<wxRadioButton*>(FindWindow(mode_ == 101 ? 2010 : 2009))->SetValue(true);
    // Mode 101 can therefore show as the document's setting but cannot be picked by hand.
    FindWindow(2010)->Disable();
    methode_ = document_->m_nMethodeRayTracing;
    static_cast<wxRadioButton*>(FindWindow(methode_ == 201 ? 2017 : 2018))->SetValue(true);
    InitialiserSuivi();
    // Without a curve dialog behind it the button would do nothing, so it follows the hook.
    courbes_.Enable(static_cast<bool>(CrochetCourbes()));
}

void CRayTracingDlg::InitialiserGrille() {
    const ParametresRayTracing& r = document_->m_parametresRayTracing;
    editTheta_->ChangeValue(Format("%d", r.nTheta));
    // The count is read back from the edit, so the stored number is the one the user sees.
    nTheta_ = LireEntier(editTheta_->GetValue().utf8_string());
    editPhi_->ChangeValue(Format("%d", r.nPhi));
    nPhi_ = LireEntier(editPhi_->GetValue().utf8_string());
}

// Runs at each keystroke. With 36 in the field, deleting the 6 stores 3, clearing the field keeps
// 3, and typing 48 stores 4 and then 48. A text that is no number stores 0, which
// VerifierGrilleSaisie refuses at the run.
void CRayTracingDlg::OnChangeGrille(bool theta) {
    wxTextCtrl* e = theta ? editTheta_ : editPhi_;
    const std::string t = e->GetValue().utf8_string();
    int& valeur = theta ? nTheta_ : nPhi_;
    if (!t.empty()) valeur = LireEntier(t);
    (theta ? document_->m_parametresRayTracing.nTheta : document_->m_parametresRayTracing.nPhi) =
        valeur;
}

// --- Curves ------------------------------------------------------------------------------------

void CRayTracingDlg::ChargerCourbesDocument() {
    const ParametresRayTracing& r = document_->m_parametresRayTracing;
    // Loading is tried when at least one path and at least one particle flag are set. Otherwise
    // the texts say that there are no curves and courbesChargees_ is left alone.
    const bool aucunChemin =
        r.fichierElectron.empty() && r.fichierPhoton.empty() && r.fichierProton.empty();
    if (aucunChemin || !(r.courbeElectron || r.courbePhoton || r.courbeProton)) {
        AfficherAucuneCourbe();
        return;
    }
    // A failed load is not final: OnLancer tries again while the flag is false.
    courbesChargees_ = ChargerCourbesSecteurs(*document_);
    if (courbesChargees_) AfficherCourbes();
    else AfficherAucuneCourbe();
}

// Unlisted codes fall to the last choice: text 34195, g/cm² and rad. For example type 202 with
// units 104 and 101 gives text 34196 followed by " [ mm , gray ]".
std::string CRayTracingDlg::TexteTypeCourbe(int type, int uniteEpaisseur, int uniteDose) {
    std::string t = Texte(type == 202 ? 34196 : type == 203 ? 34197 : 34195);
    t += uniteEpaisseur == 103 ? " [ mils , " : uniteEpaisseur == 104 ? " [ mm , " : " [ g/cm² , ";
    t += uniteDose == 101 ? "gray ]" : "rad ]";
    return t;
}

std::string CRayTracingDlg::TexteFichiersCourbes(int format, const bool drapeaux[3],
                                                 const std::string fichiers[3]) {
    // Formats 300 to 303 describe a single file, which is held in the first slot whatever the
    // particle flags say.
    const std::string e = RaccourcirChemin(fichiers[0], 65);
    switch (format) {
        case 300: return Texte(34198) + " : ( " + Texte(34199) + " )\n" + e;
        case 301: return Texte(34198) + " : ( " + Texte(34200) + " )\n" + e;
        case 302: return Texte(34198) + " : ( " + Texte(34201) + " )\n" + e;
        case 303: return Texte(34202) + " : ( " + Texte(34201) + " )\n" + e;
        case 304: {
            const unsigned noms[3] = {36190, 36192, 36193};
            std::vector<std::string> lignes;
            // The limit is 51 here against 65 above because a name precedes the path on the same
            // line. Flags {true, false, true} give two lines with one break between them.
            for (int i = 0; i < 3; ++i)
                if (drapeaux[i])
                    lignes.push_back(Texte(noms[i]) + " : " + RaccourcirChemin(fichiers[i], 51));
            std::string t;
            for (size_t i = 0; i < lignes.size(); ++i) t += (i > 0 ? "\n" : "") + lignes[i];
            return t;
        }
        // An unknown format gives an empty text.
        default: return {};
    }
}

void CRayTracingDlg::TextesCourbesDocument(const COrvaneDoc& doc, std::string& type,
                                           std::string& fichiers) {
    const ParametresRayTracing& r = doc.m_parametresRayTracing;
    // Both arrays run electron, photon, proton. The same index picks flag, file and label in
    // TexteFichiersCourbes, so the orders must change together.
    const bool drapeaux[3] = {r.courbeElectron, r.courbePhoton, r.courbeProton};
    const std::string noms[3] = {r.fichierElectron, r.fichierPhoton, r.fichierProton};
    type = TexteTypeCourbe(r.typeCourbe, r.uniteEpaisseur, r.uniteDose);
    fichiers = TexteFichiersCourbes(r.formatCourbe, drapeaux, noms);
}

void CRayTracingDlg::AfficherCourbes() {
    std::string type, fichiers;
    TextesCourbesDocument(*document_, type, fichiers);
    SetTexte(2034, type);
    SetTexte(2035, fichiers);
}

void CRayTracingDlg::AfficherAucuneCourbe() {
    SetTexte(2034, "");
    SetTexte(2035, Texte(34191));
}

void CRayTracingDlg::OnCourbesDose() {
    const DialogueCourbes& dialogue = CrochetCourbes();
    if (!dialogue || lancement_) return;
    // Asked again until the curves load or the curve dialog is cancelled.
    for (;;) {
        bool chargees = false;
        // Read again on each round, so the curve dialog starts from the model's present folder and
        // name.
        dossierModele_ = DossierModele(*document_);
        nomModele_ = NomModele(*document_);
        if (dialogue(this, *document_, dossierModele_, nomModele_, chargees) != IDOK) {
            // Cancelling does not discard curves loaded earlier: their texts stay and a run can
            // still use them.
            if (!courbesChargees_) AfficherAucuneCourbe();
            return;
        }
        if (chargees) {
            courbesChargees_ = true;
            AfficherCourbes();
            return;
        }
    }
}

// --- Detectors and options -----------------------------------------------------------------------

void CRayTracingDlg::OnChoixDetecteurs() {
    if (lancement_) return;
    ActualiserDetecteurs();
    std::vector<int32_t>* selection = document_->SelectionDetecteursRayTracing();
    if (selection == nullptr) return;
    std::vector<std::string> noms;
    for (const DetecteurSecteur& d : detecteurs_) noms.push_back(d.nom);
    // The choice works on this copy, filtered against the refreshed list. The document's selection
    // is replaced after OK alone.
    std::vector<int32_t> choisis;
    for (int32_t n : *selection)
        if (n >= 1 && n <= static_cast<int32_t>(detecteurs_.size())) choisis.push_back(n);
    const ChoixDetecteurs& choix = CrochetDetecteurs();
    if (!choix || !choix(this, noms, choisis)) return;
    *selection = choisis;
    // The post-processing starts on the first chosen detector: {3, 5} makes it 3. An empty choice
    // leaves its detector as it was.
    if (!selection->empty()) document_->m_parametresPostTraitement.detecteur = selection->front();
}

void CRayTracingDlg::OnOptions() {
    if (lancement_) return;
    CRayTracingOptionsDlg::Editer(this, *document_, methode_);
}

// --- Run -----------------------------------------------------------------------------------------

void CRayTracingDlg::ActiverBoutons(bool actifs) {
    // arreter_ is left out on purpose of the list, since Stop must stay usable during the run.
    for (CButtonVE_Image* b : {&lancer_, &choixDetecteurs_, &options_}) b->Enable(actifs);
    // The hook is tested again so that the end of a run does not enable a curve button with
    // nothing behind it.
    courbes_.Enable(actifs && static_cast<bool>(CrochetCourbes()));
}

void CRayTracingDlg::MontrerStatut(const std::string& texte) { SetTexte(CtrlStatut, texte); }

std::string CRayTracingDlg::ExecuterSousGarde(const std::function<std::string()>& travail) {
    // The lambda returns a ResultatCalcul, which selects the other overload; one returning a
    // string would come back to this function. A work that does not throw counts as finished,
    // whatever its text says.
    return ExecuterSousGarde([&]() {
               return ResultatCalcul{FinCalcul::Termine, travail()};
           })
        .message;
}

ResultatCalcul CRayTracingDlg::ExecuterSousGarde(const std::function<ResultatCalcul()>& travail) {
    // Set before anything else because the work pumps events: from here a second Run, a choice or
    // a close is turned away by its handler.
    lancement_ = true;
    ActiverBoutons(false);
    // Kept and put back after the work, so that a run by itself does not mark the document as
    // modified or saved.
    const bool modifie = document_ != nullptr && document_->IsModified();
    if (cadre_ != nullptr) {
        cadre_->SetOccupe(true);
        // A handler added with Bind is tried before those already there, so a close of the frame
        // reaches this dialog first for as long as the run lasts.
        cadre_->Bind(wxEVT_CLOSE_WINDOW, &CRayTracingDlg::SurFermetureCadre, this);
    }
    const auto debut = std::chrono::steady_clock::now();
    ResultatCalcul resultat;
    try {
        // The exception is caught here so that the restoring steps below run after a failure too.
        // Otherwise the frame would stay busy and the buttons disabled.
        resultat = travail();
    } catch (const std::exception& e) {
        resultat = {FinCalcul::Echec, Texte(34258) + " " + e.what()};
    }
    duree_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    if (cadre_ != nullptr) {
        cadre_->Unbind(wxEVT_CLOSE_WINDOW, &CRayTracingDlg::SurFermetureCadre, this);
        cadre_->SetOccupe(false);
    }
    if (document_ != nullptr) document_->SetModifiedFlag(modifie);
    ActiverBoutons(true);
    // Cleared last, once the frame, the flag and the buttons are back in their normal state.
    lancement_ = false;
    return resultat;
}

void CRayTracingDlg::OnLancer() {
    if (lancement_) return;
    // The dialog is modeless, so another model may have been loaded since it opened. The pointers
    // are compared and racine_ is not followed until they agree.
    if (document_ == nullptr || racine_ == nullptr || document_->m_pRacine != racine_) {
        MontrerStatut(Texte(34191));
        BoiteMessage(Texte(34191), MB_OK);
        return;
    }
    if (!VerifierGrilleSaisie() || !LireCheminModele()) return;
    // The curve settings may have been completed since the dialog opened, so loading is tried once
    // more before giving up.
    if (!courbesChargees_) courbesChargees_ = ChargerCourbesSecteurs(*document_);
    if (!courbesChargees_) {
        AfficherAucuneCourbe();
        BoiteMessage(Texte(34191), MB_OK);
        return;
    }
    // Checked when the dialog opened as well, but the model can be edited between two runs.
    if (!racine_->VerifierElements()) {
        BoiteMessage(Texte(34798), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!VerifierMateriaux()) {
        BoiteMessage(Texte(34271), MB_OK);
        return;
    }
    ActualiserDetecteurs();
    std::vector<int32_t>* selection = document_->SelectionDetecteursRayTracing();
    // An empty selection brings up the choice once. The pointer leads into the document, so the
    // test below sees what was chosen, and a cancelled choice ends the run there.
    if (selection == nullptr || selection->empty()) OnChoixDetecteurs();
    if (selection == nullptr || selection->empty()) {
        BoiteMessage(Texte(34173), MB_OK);
        return;
    }

    ParametresDocument d;
    RemplirParametres(*document_, d);
    ParametresSecteurs& p = d.parametres;
    // The grid comes from the dialog's own counts, those that VerifierGrilleSaisie has just
    // accepted.
    p.nTheta = nTheta_;
    p.nPhi = nPhi_;
    if (!PreparerCheminsResultats(dossierModele_, nomModele_, p)) {
        const std::string t = Texte(TXT_DOSSIER_REFUSE);
        const std::string dossier = dossierModele_ + "/ray";
        // The translated text serves as a format when FormatAccepte finds that it takes one
        // string. Otherwise the folder is appended, so a translation without the placeholder still
        // names it.
        BoiteMessage(FormatAccepte(t, "s") ? Format(t.c_str(), dossier.c_str()) : t + " " + dossier,
                     MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // Copied out of the local parameters because the accessors and the final message need them
    // after the run.
    cheminDose_ = p.cheminDose;
    cheminSecteur_ = p.cheminSecteur;
    cheminSecteurMM_ = p.cheminSecteurMM;

    // The run: the model is held by the frame's busy gate until it returns.
    marcheVue_ = false;
    // Capturing by reference is enough, since ExecuterSousGarde finishes the work before it
    // returns.
    const ResultatCalcul issue = ExecuterSousGarde([&]() -> ResultatCalcul {
        if (methode_ == 201) {
            CRayTracingCheminMinimum moteur;
            moteur.parametres = p;
            // The engine sees this window through the VDialogueSecteurs interface: that is how it
            // shows progress, pumps events and learns of a stop.
            moteur.dialogue = this;
            return moteur.LancerCalcul();
        }
        if (methode_ == 200) {
            CRayTracing moteur;
            moteur.parametres = p;
            moteur.dialogue = this;
            moteur.densiteReference = densiteReference_;
            return moteur.LancerCalcul(racine_, true);
        }
        // Any other method runs no engine. marcheVue_ then stays false and the result is handled
        // as an incomplete run.
        return {FinCalcul::Refuse, {}};
    });
    const std::string& resultat = issue.message;
    std::string temps;
    FormaterDuree(duree_, temps, FORMAT_HMS, 0, 0);
    SetTexte(CtrlTempsRestant, temps);
    SetTexte(CtrlLibelleTemps, Texte(36065));

    // Told by the run's state: the words of its message depend on the language.
    const bool complet = marcheVue_ && !arret_.load() && issue.Termine();
    if (!complet) {
        MontrerStatut(resultat);
        return;
    }
    // The status line names the folder; the chooser, which has the room, the files themselves.
    const std::string t = Texte(TXT_FICHIERS);
    const std::string dossier = DossierDe(cheminDose_);
    MontrerStatut(resultat + "\n" +
                  (FormatAccepte(t, "s") ? Format(t.c_str(), dossier.c_str()) : t + " " + dossier));
    if (cadre_ != nullptr && CrochetPostTraitement())
        CrochetPostTraitement()(*cadre_, resultat + "\n\n" + Texte(TXT_FICHIERS_ECRITS) + "\n" +
                                             cheminDose_ + "\n" + cheminSecteur_ + "\n" +
                                             cheminSecteurMM_);
}

// --- Engine's view -------------------------------------------------------------------------------

void CRayTracingDlg::SetCalculEnCours(bool enCours) {
    // Latched: the call with false at the end of the walk does not undo it, and OnLancer resets it
    // before the next run.
    if (enCours) marcheVue_ = true;
}

// An id without a control is ignored, so a dialog that lays out fewer controls can serve the same
// engine. SetValue sends a text event, so writing to a grid edit passes through OnChangeGrille and
// reaches the document.
void CRayTracingDlg::SetTexte(int controle, const std::string& texte) {
    wxWindow* w = FindWindow(controle);
    if (auto* e = dynamic_cast<wxTextCtrl*>(w)) e->SetValue(W(texte));
    else if (w != nullptr) w->SetLabel(W(texte));
}

// A missing control reads as an empty text.
std::string CRayTracingDlg::GetTexte(int controle) const {
    const wxWindow* w = FindWindow(controle);
    if (const auto* e = dynamic_cast<const wxTextCtrl*>(w)) return e->GetValue().utf8_string();
    return w != nullptr ? w->GetLabel().utf8_string() : std::string();
}

void CRayTracingDlg::Montrer(int controle, bool visible) {
    wxWindow* w = FindWindow(controle);
    // Leaving early when nothing changes spares a layout pass on repeated calls. A real change
    // needs the layout, as hidden controls take no room in a sizer.
    if (w == nullptr || w->IsShown() == visible) return;
    w->Show(visible);
    Layout();
}

void CRayTracingDlg::SetProgression(int position) {
    // Out-of-range positions are held to the gauge's limits: 120 shows as 100 and -5 as 0.
    if (progression_ != nullptr) progression_->SetValue(std::clamp(position, 0, 100));
}

void CRayTracingDlg::PomperMessages(bool escapeArrete) {
    if (suiviPompe) suiviPompe();
    // With no application there are no events to dispatch and no way to ask for a stop, so the run
    // is ended.
    if (wxTheApp == nullptr) {
        arret_.store(true);
        return;
    }
    // Valid for the length of this pump. SurTouche reads it to decide whether Escape may stop the
    // run.
    escapeArrete_ = escapeArrete;
    // The keys of a run go to the dialog: the focus comes back from the main window.
    if (wxWindow* f = wxWindow::FindFocus();
        f != nullptr && cadre_ != nullptr && wxGetTopLevelParent(f) == cadre_)
        SetFocus();
    // The declaration order matters: active is destroyed first and puts the former loop back
    // before boucle, which it points to, is deleted.
    std::unique_ptr<wxGUIEventLoop> boucle;
    std::unique_ptr<wxEventLoopActivator> active;
    wxEventLoopBase* b = wxEventLoopBase::GetActive();
    // Dispatching needs an active loop. When the run was not started from one, a temporary loop is
    // made for this call.
    if (b == nullptr) {
        boucle = std::make_unique<wxGUIEventLoop>();
        active = std::make_unique<wxEventLoopActivator>(boucle.get());
        b = boucle.get();
    }
    // Posted events first (a posted close stops the run), then the window system's, then what
    // those posted.
    const auto file = [this] {
        // Lets SurFermeture tell a close that was posted to the queue from a click on the close
        // box, which arrives through Dispatch.
        dansFile_ = true;
        wxTheApp->ProcessPendingEvents();
        dansFile_ = false;
    };
    file();
    while (!arret_.load() && b->Pending()) b->Dispatch();
    if (!arret_.load()) file();
    // The application is ending (its main loop left, or the frame going): the run ends first.
    const wxEventLoopBase* principale = wxTheApp->GetMainLoop();
    // A null main loop is not taken for the end of the application, since the pump can also work
    // on its temporary loop.
    if ((principale != nullptr && !principale->IsRunning()) ||
        (cadre_ != nullptr && wxTheApp->IsScheduledForDestruction(cadre_)))
        arret_.store(true);
    escapeArrete_ = false;
}

// --- Closing -------------------------------------------------------------------------------------

void CRayTracingDlg::OnCancel() { arret_.store(true); }

void CRayTracingDlg::OnOK() {
    // During a run the engine still uses this object, so Enter does nothing.
    if (!lancement_) Fermer();
}

void CRayTracingDlg::Fermer() {
    // Destroy delays the deletion of a top-level window, so the pointer is cleared now. Otherwise
    // Ouvrir could bring back a window that is about to vanish.
    if (courant == this) courant = nullptr;
    Destroy();
}

void CRayTracingDlg::SurFermeture(wxCloseEvent& e) {
    if (lancement_) {
        // The close box is ignored during a run; a close posted to the queue stops it.
        if (dansFile_) OnCancel();
        // After the veto the dialog stays open. If a posted close has set the stop flag, the run
        // ends and the window remains with its results.
        if (e.CanVeto()) {
            e.Veto();
            return;
        }
        // A close that cannot be refused asks for the stop as well. The window is not destroyed
        // here, because the run is still on the stack and uses this object.
        OnCancel();
        return;
    }
    Fermer();
}

void CRayTracingDlg::SurFermetureCadre(wxCloseEvent& e) {
    if (!lancement_) {
        // Without a run the event goes on to the frame's own handler.
        e.Skip();
        return;
    }
    if (e.CanVeto()) {
        if (BoiteMessage(Texte(TXT_FERMER_EN_COURS), MB_YESNO, MB_ICONQUESTION) == IDYES)
            OnCancel();
        // The veto follows either answer: Yes stops the run but does not close the frame, so the
        // run can unwind first.
        e.Veto();
        return;
    }
    // This close cannot be refused, so the run is told to stop and the frame's own handling goes
    // ahead.
    OnCancel();
    e.Skip();
}

void CRayTracingDlg::SurTouche(wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    if (k == WXK_ESCAPE) {
        // During a run Escape counts while the pump allows it. Outside a run it just sets the stop
        // flag. The event is not skipped, which keeps wxDialog's own Escape handling from closing
        // the window.
        if (!lancement_ || escapeArrete_) OnCancel();
        return;
    }
    if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
        // Enter is taken here for the whole dialog, even with the focus in an edit, and closes the
        // window when no run is on.
        OnOK();
        return;
    }
    e.Skip();
}

void CRayTracingDlg::SurClic(wxMouseEvent& e) {
    // Skipped first so that the control under the mouse still gets its press.
    e.Skip();
    if (editTheta_ == nullptr || editPhi_ == nullptr) return;
    // Theta comes first when both fields are empty. A field holding any text, even an unusable
    // one, does not draw the focus.
    if (editTheta_->GetValue().empty()) editTheta_->SetFocus();
    else if (editPhi_->GetValue().empty()) editPhi_->SetFocus();
}
