/*
 * Runs a dose-matrix calculation on the document's model from a modeless window, tracked by
 * courant so that a second opening brings back the first. The constructor loads the grid and
 * detector selection from the document; the edit handlers check what is typed, keep it in members
 * and write the path and grid back to the document. OnLancer checks the model and inputs, fills a
 * CMatriceDeDose that holds a pointer to this dialog, and runs it within the click handler.
 * SetProgression and SetTexte show progress, PomperMessages keeps the window responsive, and
 * arret_ carries the stop request.
 */
#include "dose/ui/CMatriceDeDoseDlg.h"

#include <chrono>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/AideHtml.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/DialogueNonModal.h"
#include "dose/TextesDose.h"
#include "sector_analysis/ui/CChoixDetecteursDlg.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "sector_analysis/CDetecteurs.h"
#include "sector_analysis/OutilsSecteurs.h"

namespace {

CMatriceDeDoseDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

// Upper limit OnChangeBins accepts for either grid count.
constexpr int kMaxBins = 200;

// Strings of the language library.
constexpr unsigned kModeleIncomplet = 34798;
constexpr unsigned kSansMateriau = 34257;
constexpr unsigned kSansDetecteur = 34173;
constexpr unsigned kDetecteursChoisis = 34168;
constexpr unsigned kDuree = 34119;

}  // namespace

CMatriceDeDoseDlg* CMatriceDeDoseDlg::Courant() { return courant; }

void CMatriceDeDoseDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(96);
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr || doc->m_pRacine == nullptr) return;
    // These checks come before the open window is brought back, so a model that fails them gets
    // the message even when the dialog already exists.
    if (doc->m_pRacine->ContientMateriau(-1) || !doc->m_pRacine->VerifierElements()) {
        BoiteMessage(Texte(kModeleIncomplet), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (RamenerFenetre(courant)) return;
    auto* d = new CMatriceDeDoseDlg(&cadre, doc);
    d->Show();
}

CMatriceDeDoseDlg::CMatriceDeDoseDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(cadre, IDD, W(Texte(TXT_MATRICE_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      cadre_(cadre),
      document_(document) {
    // The window registers itself here; Ouvrir looks at this pointer before creating another.
    courant = this;
    if (document_ != nullptr) {
        racine_ = document_->m_pRacine;
        const CheminsModele c =
            DecomposerChemin(document_->GetPathName(), document_->m_strTitreDefaut);
        dossierModele_ = c.dossier;
        nomModele_ = c.titre;
        nTheta_ = document_->m_parametresMatriceDose.nTheta;
        nPhi_ = document_->m_parametresMatriceDose.nPhi;
    }

    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* fichier = new wxStaticBoxSizer(wxHORIZONTAL, this, W(Texte(TXT_MATRICE_FICHIER)));
    matrice_ = new wxTextCtrl(fichier->GetStaticBox(), 2650, wxString(), wxDefaultPosition,
                              wxSize(340, -1));
    matrice_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        cheminMatrice_ = matrice_->GetValue().utf8_string();
        // The path is stored at each change of the text, so the document holds it without any
        // confirming button.
        if (document_) document_->m_parametresMatriceDose.fichier = cheminMatrice_;
    });
    parcourir_.Create(fichier->GetStaticBox(), 2651, "");
    parcourir_.ChargerBitmap(IMAGE_OUVRIR);
    parcourir_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourirMatrice(); });
    fichier->Add(matrice_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    fichier->Add(&parcourir_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    principal->Add(fichier, 0, wxEXPAND | wxALL, 6);

    auto* milieu = new wxBoxSizer(wxHORIZONTAL);
    auto* grille = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_MATRICE_GRILLE)));
    auto* g = new wxFlexGridSizer(2, 4, 6);
    editTheta_ =
        new wxTextCtrl(grille->GetStaticBox(), 2653, wxString(), wxDefaultPosition, wxSize(70, -1));
    editPhi_ =
        new wxTextCtrl(grille->GetStaticBox(), 2654, wxString(), wxDefaultPosition, wxSize(70, -1));
    g->Add(new wxStaticText(grille->GetStaticBox(), wxID_ANY, W(Texte(TXT_MATRICE_NTHETA))), 0,
           wxALIGN_CENTER_VERTICAL);
    g->Add(editTheta_);
    g->Add(new wxStaticText(grille->GetStaticBox(), wxID_ANY, W(Texte(TXT_MATRICE_NPHI))), 0,
           wxALIGN_CENTER_VERTICAL);
    g->Add(editPhi_);
    grille->Add(g, 0, wxALL, 4);
    detecteursBouton_ =
        new wxButton(grille->GetStaticBox(), 2652, W(Texte(TXT_MATRICE_DETECTEURS)));
    detecteursBouton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoixDetecteurs(); });
    grille->Add(detecteursBouton_, 0, wxEXPAND | wxALL, 4);
    milieu->Add(grille, 0, wxEXPAND | wxALL, 6);

    auto* critere = new wxStaticBoxSizer(wxVERTICAL, this, W(Texte(TXT_MATRICE_CRITERE)));
    wxWindow* pc = critere->GetStaticBox();
    // The order of the rows must match the indexes in AppliquerCritere: distance 0, thickness 1,
    // percentage 2. The control numbers do not follow that order, so they cannot serve as indexes.
    const struct {
        int id, critere;
        unsigned texte;
    } radios[3] = {{2670, CMatriceDeDose::CRITERE_DISTANCE, TXT_MATRICE_DISTANCE},
                   {2674, CMatriceDeDose::CRITERE_EPAISSEUR, TXT_MATRICE_EPAISSEUR},
                   {2673, CMatriceDeDose::CRITERE_POURCENTAGE, TXT_MATRICE_POURCENTAGE}};
    for (int i = 0; i < 3; ++i) {
        // wxRB_GROUP on the first button opens the group and the next two join it, which makes the
        // three exclusive.
        criteres_[i] = new wxRadioButton(pc, radios[i].id, W(Texte(radios[i].texte)),
                                         wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        // A copy for the handler to capture by value: the radios table and the loop variable are
        // gone by the time a button is clicked.
        const int c = radios[i].critere;
        criteres_[i]->Bind(wxEVT_RADIOBUTTON, [this, c](wxCommandEvent&) { AppliquerCritere(c); });
        critere->Add(criteres_[i], 0, wxALL, 3);
    }
    auto* v = new wxBoxSizer(wxHORIZONTAL);
    v->Add(new wxStaticText(pc, wxID_ANY, W(Texte(TXT_MATRICE_VALEUR))), 0,
           wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    valeur_ = new wxTextCtrl(pc, 2671, wxString(), wxDefaultPosition, wxSize(100, -1));
    valeur_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeValeurCritere(); });
    v->Add(valeur_, 0, wxALIGN_CENTER_VERTICAL);
    // The fixed width and wxST_NO_AUTORESIZE keep the layout still when AppliquerCritere changes
    // the unit's text.
    unite_ =
        new wxStaticText(pc, 2672, " mm", wxDefaultPosition, wxSize(170, -1), wxST_NO_AUTORESIZE);
    v->Add(unite_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    critere->Add(v, 0, wxALL, 4);
    milieu->Add(critere, 1, wxEXPAND | wxALL, 6);
    principal->Add(milieu, 0, wxEXPAND);

    auto* run = new wxBoxSizer(wxHORIZONTAL);
    lancer_.Create(this, 2655, Texte(TXT_MATRICE_LANCER));
    lancer_.ChargerBitmap(IMAGE_CALCULER);
    lancer_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); });
    arreter_.Create(this, 2659, Texte(TXT_MATRICE_ARRETER));
    arreter_.ChargerBitmap(IMAGE_ARRETER);
    arreter_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    run->Add(&lancer_, 0, wxRIGHT, 6);
    run->Add(&arreter_, 0, wxRIGHT, 12);
    detecteurCourant_ = new wxStaticText(this, 2657, wxString(), wxDefaultPosition, wxSize(260, -1),
                                         wxST_NO_AUTORESIZE);
    pourcentageDetecteur_ = new wxStaticText(this, 2656, wxString(), wxDefaultPosition,
                                             wxSize(50, -1), wxST_NO_AUTORESIZE);
    run->Add(detecteurCourant_, 1, wxALIGN_CENTER_VERTICAL);
    run->Add(pourcentageDetecteur_, 0, wxALIGN_CENTER_VERTICAL);
    principal->Add(run, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    barre_ = new wxGauge(this, 2658, 100, wxDefaultPosition, wxSize(-1, 16));
    principal->Add(barre_, 0, wxEXPAND | wxALL, 10);
    fermer_ = new wxButton(this, 1, W(Texte(TXT_MATRICE_FERMER)));
    fermer_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    principal->Add(fermer_, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(principal);

    // The Close button, the title bar and the system all end in SurFermeture, where a running
    // calculation can refuse the closing.
    Bind(wxEVT_CLOSE_WINDOW, &CMatriceDeDoseDlg::SurFermeture, this);
    Bind(wxEVT_CHAR_HOOK, &CMatriceDeDoseDlg::SurTouche, this);
    editTheta_->Bind(wxEVT_TEXT,
                     [this](wxCommandEvent&) { OnChangeBins(editTheta_, nTheta_, true); });
    editPhi_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeBins(editPhi_, nPhi_, false); });

    // Start: the path empty, the document's grid, the default criterion; the detectors of the model.
    editTheta_->ChangeValue(Format("%d", nTheta_));
    // ChangeValue raises no text event, so filling the fields does not call OnChangeBins.
    // AppliquerCritere comes next because it needs the radio buttons, the value field and the unit
    // label to exist.
    editPhi_->ChangeValue(Format("%d", nPhi_));
    AppliquerCritere(CMatriceDeDose::CRITERE_DISTANCE);
    detecteurs_ = DetecteursDuModele(racine_);
    NettoyerSelection(Selection(), static_cast<int>(detecteurs_.size()));
    // A selection already stored with the document counts as made, so OnLancer does not open the
    // detector choice for it.
    selectionFaite_ = !Selection().empty();
    AideDialogue(this, 302);  // F1: its section of the help
}

CMatriceDeDoseDlg::~CMatriceDeDoseDlg() {
    // Destroy may delete the window later, when a new dialog may already have registered itself;
    // the test keeps that newer pointer.
    if (courant == this) courant = nullptr;
}

// Returns a reference to the document's own list when it has one, so that changes made through it
// stay with the document. Otherwise the list lives in the dialog and goes with it.
std::vector<int32_t>& CMatriceDeDoseDlg::Selection() {
    if (document_ && document_->m_pDetecteursMatriceDose)
        if (std::vector<int32_t>* s = document_->m_pDetecteursMatriceDose->Selection()) return *s;
    return selectionLocale_;
}

// Each criterion has its own limit, so switching from distance to percentage and back shows the
// earlier distance again. The limit appears with six decimals, 12.5 as "12.500000"; ChangeValue
// raises no event, so this rounded text is not read back into the limit.
void CMatriceDeDoseDlg::AppliquerCritere(int critere) {
    critere_ = critere;
    const int i = critere == CMatriceDeDose::CRITERE_EPAISSEUR     ? 1
                  : critere == CMatriceDeDose::CRITERE_POURCENTAGE ? 2
                                                                   : 0;
    criteres_[i]->SetValue(true);
    if (critere == CMatriceDeDose::CRITERE_EPAISSEUR) {
        unite_->SetLabel(W(Texte(34255)));
        valeur_->ChangeValue(Format("%f", limiteEpaisseur_));
    } else if (critere == CMatriceDeDose::CRITERE_POURCENTAGE) {
        unite_->SetLabel(W(Texte(34256)));
        valeur_->ChangeValue(Format("%f", pourcentage_));
    } else {
        unite_->SetLabel(" mm");
        valeur_->ChangeValue(Format("%f", limiteDistance_));
    }
}

// Runs at each change of the text and stores the number in the limit of the current criterion. The
// form !(v >= 0) also turns away NaN, which v < 0 would let through.
void CMatriceDeDoseDlg::OnChangeValeurCritere() {
    double v = 0;
    // Letters and negative values leave the value as it was; the text stays as typed.
    if (!LireDouble(valeur_->GetValue().utf8_string(), v) || !(v >= 0)) return;
    if (critere_ == CMatriceDeDose::CRITERE_EPAISSEUR) limiteEpaisseur_ = v;
    else if (critere_ == CMatriceDeDose::CRITERE_POURCENTAGE) {
        // A percentage above 100 is not stored; the other two limits have no upper bound here.
        if (v <= 100) pourcentage_ = v;
    } else limiteDistance_ = v;
}

// One handler serves both fields: valeur refers to nTheta_ or nPhi_, and theta selects the
// matching document field. With 20 stored, typing a further 1 makes 201, which is over 200, so the
// field shows 20 again. ChangeValue does this without calling the handler a second time.
void CMatriceDeDoseDlg::OnChangeBins(wxTextCtrl* edit, int& valeur, bool theta) {
    int n = 0;
    const std::string t = edit->GetValue().utf8_string();
    // An empty text, letters, a negative count or one above 200 give the previous count back.
    if (t.empty() || !LireEntier(t, n) || n < 0 || n > kMaxBins) {
        edit->ChangeValue(Format("%d", valeur));
    } else {
        valeur = n;
    }
    // On both paths valeur holds an accepted count by now, so a refused text does not reach the
    // document.
    if (document_)
        (theta ? document_->m_parametresMatriceDose.nTheta
               : document_->m_parametresMatriceDose.nPhi) = valeur;
}

void CMatriceDeDoseDlg::OnParcourirMatrice() {
    DemandeFichier demande;
    demande.fichierExistant = true;
    demande.extensionDefaut = "mdd";
    demande.cheminInitial = cheminMatrice_;
    demande.filtre = Texte(34936) + " (*.mdd)|*.mdd|All files (*.*)|*.*||";
    const std::string chemin = ChoisirFichier(demande);
    // An empty answer leaves the previous path in place, and the field is then simply rewritten
    // with it. The document is set by hand because ChangeValue raises no event.
    if (!chemin.empty()) {
        cheminMatrice_ = chemin;
        if (document_) document_->m_parametresMatriceDose.fichier = chemin;
    }
    matrice_->ChangeValue(W(cheminMatrice_));
}

void CMatriceDeDoseDlg::OnChoixDetecteurs() {
    std::vector<int32_t>& selection = Selection();
    // The detector list is read again from the model, and the stored selection is passed through
    // NettoyerSelection with the new count before the names are offered.
    detecteurs_ = DetecteursDuModele(racine_);
    NettoyerSelection(selection, static_cast<int>(detecteurs_.size()));
    std::vector<std::string> noms;
    for (const DetecteurSecteur& d : detecteurs_) noms.push_back(d.nom);
    CChoixDetecteursMatriceDlg choix(this, noms, selection);
    choix.ShowModal();
    // selection is a reference, so this writes into the document's list when there is one. The
    // result of ShowModal is not consulted: what the box holds on closing is what is taken.
    selection = choix.Selection();
    if (selection.empty()) {
        selectionFaite_ = false;
        return;
    }
    selectionFaite_ = true;
    std::string t = Texte(kDetecteursChoisis) + ": ";
    // Numbers are padded to three places: 2 and 15 give "  2,  15".
    for (size_t i = 0; i < selection.size(); ++i)
        t += Format(i == 0 ? "%3d" : ", %3d", selection[i]);
    BoiteMessage(t, MB_OK);
}

// The Stop button is left out on purpose of the list, since it has to work while the inputs are
// locked.
void CMatriceDeDoseDlg::ActiverSaisies(bool oui) {
    for (wxWindow* w :
         {static_cast<wxWindow*>(matrice_), static_cast<wxWindow*>(&parcourir_), detecteursBouton_,
          static_cast<wxWindow*>(editTheta_), static_cast<wxWindow*>(editPhi_),
          static_cast<wxWindow*>(valeur_), static_cast<wxWindow*>(&lancer_), fermer_})
        w->Enable(oui);
    for (wxRadioButton* r : criteres_) r->Enable(oui);
}

void CMatriceDeDoseDlg::OnLancer() {
    if (enCours_ || document_ == nullptr || racine_ == nullptr) return;
    lancer_.Enable(false);
    // The destructor enables the Run button again on whichever return is taken, so the early exits
    // below need no code for it.
    struct Reactiver {
        CMatriceDeDoseDlg* d;
        ~Reactiver() { d->lancer_.Enable(true); }
    } reactiver{this};
    // The counts are checked in the order theta, phi, and the first one refused ends the launch
    // with its message.
    for (const auto& [label, n] :
         {std::pair<unsigned, int>{TXT_MATRICE_NTHETA, nTheta_}, {TXT_MATRICE_NPHI, nPhi_}}) {
        const std::string t = VerifierIntervallesSaisis(Texte(label), n);
        if (t.empty()) continue;
        BoiteMessage(t, MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (!racine_->VerifierElements()) return;
    if (document_->m_pMateriaux == nullptr || document_->m_pMateriaux->GetTaille() < 1) {
        BoiteMessage(Texte(kSansMateriau), MB_OK);
        return;
    }
    // The results go beside the model: a model without its own file has no folder yet.
    if (!document_->CheminChoisi()) {
        BoiteMessage(Texte(TXT_MATRICE_NON_ENREGISTRE), MB_OK | MB_ICONWARNING);
        return;
    }
    // Read now: a Save As since the dialog opened moves the results with the model.
    const CheminsModele chemins =
        DecomposerChemin(document_->GetPathName(), document_->m_strTitreDefaut);
    dossierModele_ = chemins.dossier;
    nomModele_ = chemins.titre;
    detecteurs_ = DetecteursDuModele(racine_);
    NettoyerSelection(Selection(), static_cast<int>(detecteurs_.size()));
    // The choice opens here if none was made or if the selection is now empty. The user can still
    // leave it empty, hence the second test.
    if (!selectionFaite_ || Selection().empty()) OnChoixDetecteurs();
    if (Selection().empty()) {
        BoiteMessage(Texte(kSansDetecteur), MB_OK);
        return;
    }
    selectionFaite_ = true;

    CMatriceDeDose calcul;
    calcul.dialogue = this;
    calcul.racine = racine_;
    calcul.materiaux = document_->m_pMateriaux.get();
    calcul.detecteurs = detecteurs_;
    calcul.selection = Selection();
    // The matrix is read before the output folder is created, so a failed read leaves no new
    // folder behind.
    if (!calcul.LireMatrice()) return;

    const std::string dossier =
        (dossierModele_.empty() ? std::string(".") : dossierModele_) + "/dosemat";
    if (!DossierExiste(dossier) && !CreerDossiers(dossier)) {
        BoiteMessage(Texte(34005) + " " + dossier, MB_OK);
        return;
    }
    // For a model in /m whose title stays "sat" after NomFichierSur, the first path is
    // /m/dosemat/sat_sector.dat. The paths are kept in the dialog, which calcul holds through its
    // dialogue pointer.
    const std::string base = dossier + "/" + NomFichierSur(nomModele_);
    cheminSecteur_ = base + "_sector.dat";
    cheminSecteurMM_ = base + "_sectorMM.dat";
    cheminDose_ = base + "_dose.dat";

    calcul.critere = critere_;
    calcul.limiteDistance = limiteDistance_;
    calcul.limiteEpaisseur = limiteEpaisseur_;
    calcul.pourcentage = pourcentage_;
    // Must be set before the calculation: messages handled during it can bring a close request or
    // another launch, and both handlers test this flag. The flag, the inputs and the frame's busy
    // state are put back before the result is examined, so a failure leaves the dialog usable.
    enCours_ = true;
    ActiverSaisies(false);
    if (cadre_) cadre_->SetOccupe(true);
    const auto debut = std::chrono::steady_clock::now();
    const bool ok = calcul.LancerCalcul();
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    if (cadre_) cadre_->SetOccupe(false);
    enCours_ = false;
    ActiverSaisies(true);
    if (!ok) {
        BoiteMessage(Texte(TXT_MATRICE_ECHEC), MB_OK | MB_ICONWARNING);
        return;
    }
    // A stopped run that returns true ends quietly, without showing a duration for a partial
    // calculation.
    if (!calcul.arrete) TexteStatut(Format("%2.1f %s\n", secondes, Texte(kDuree).c_str()));
}

// Only raises the flag: the window stays open, and the calculation has to notice the request by
// itself.
void CMatriceDeDoseDlg::OnCancel() { arret_ = true; }

void CMatriceDeDoseDlg::SetProgression(int position) {
    // The gauge runs from 0 to 100, so positions outside are clamped: 130 shows as 100 and -5 as
    // 0.
    barre_->SetValue(std::max(0, std::min(100, position)));
}

void CMatriceDeDoseDlg::SetTexte(int controle, const std::string& texte) {
    // The caller names the label by its control number; other numbers are ignored.
    if (controle == 2656) pourcentageDetecteur_->SetLabel(W(texte));
    if (controle == 2657) detecteurCourant_->SetLabel(W(texte));
}

void CMatriceDeDoseDlg::PomperMessages(bool) {
    // Stop and Escape act through their handlers while the queue is emptied.
    if (wxTheApp != nullptr && !arret_) wxTheApp->Yield(true);
}

void CMatriceDeDoseDlg::SurFermeture(wxCloseEvent& e) {
    // During a run OnLancer is still on the call stack and uses this window, so a close that can
    // be refused is refused.
    if (enCours_ && e.CanVeto()) {
        e.Veto();
        return;
    }
    // Cleared at once because Destroy may delete the window later; Ouvrir would otherwise bring
    // back a window about to vanish.
    if (courant == this) courant = nullptr;
    Destroy();
}

void CMatriceDeDoseDlg::SurTouche(wxKeyEvent& e) {
    // Escape becomes a stop request. Without Skip the key goes no further, so wxDialog does not
    // apply its usual closing on Escape.
    if (e.GetKeyCode() == WXK_ESCAPE) {
        OnCancel();
        return;
    }
    e.Skip();
}
