/*
 * Reads a track file chosen by the user into a tree, shows it in the document's views and writes
 * it out as text. OnOK does the whole job in that order: a local reader fills its own tree, which
 * is moved into racine only once it is known to hold tracks, then passed to the view state and to
 * EcrireResultat. cheminFichier is the path actually read; the text field and the browse button
 * both keep it up to date. Every way of cancelling goes through OnCancel, because it also hides
 * the tracks.
 */
#include "geant4_export/ui/CGeant4ImportationVerboseDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "controls/ui/BoutonsDialogue.h"
#include "controls/ui/CFenetreProgression.h"
#include "foundation/CFichAsc.h"
#include "geant4_export/track_import/LecteurTraces.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// The dialog built last, or null; not owned.
CGeant4ImportationVerboseDlg* courant = nullptr;

constexpr int kCodeJournal = 118;
constexpr unsigned TXT_TITRE = 86000, TXT_FICHIER = 86001, TXT_LEGENDE = 86002,
                   TXT_TRACES_LUES = 86003, TXT_AUCUNE_TRACE = 86004, TXT_LECTURE = 86005,
                   TXT_ARRETER = 86006, TXT_FILTRE = 34940;
// Relative, so the file lands in the working directory of the moment.
const char* const kFichierResultat = "./ResultatVerboseGeant4.dat";

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

}  // namespace

CGeant4ImportationVerboseDlg* CGeant4ImportationVerboseDlg::Courant() { return courant; }

CGeant4ImportationVerboseDlg::CGeant4ImportationVerboseDlg(CMainFrame* cadre, COrvaneDoc* document)
    : wxDialog(nullptr, IDD, W(Texte(TXT_TITRE))), cadre_(cadre), document_(document) {
    courant = this;
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    ligne->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_FICHIER))), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 4);
    chemin_ = new wxTextCtrl(this, ID_CHEMIN, wxString(), wxDefaultPosition, wxSize(360, -1));
    chemin_->Bind(wxEVT_TEXT,
                  [this](wxCommandEvent&) { cheminFichier = chemin_->GetValue().utf8_string(); });
    ligne->Add(chemin_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // The three buttons are members, not heap objects: they are destroyed before the wxDialog base
    // and leave its list of children, so wxWidgets does not delete them a second time.
    parcourir_.Create(this, ID_PARCOURIR, "");
    parcourir_.ChargerBitmap(IMAGE_OUVRIR);
    parcourir_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourir(); });
    ligne->Add(&parcourir_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    principal->Add(ligne, 0, wxEXPAND | wxALL, 4);
    principal->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 4);
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    SetSizerAndFit(principal);
    ChargerImagesBoutons(ok_, annuler_);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // Turns off wxWidgets' own Escape handling; the hook below sends the key to OnCancel instead.
    // Other keys must be skipped, or the text field would receive none.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_ESCAPE) OnCancel();
        else e.Skip();
    });
    ok_.SetDefaut(true);
}

CGeant4ImportationVerboseDlg::~CGeant4ImportationVerboseDlg() {
    if (courant == this) courant = nullptr;
}

void CGeant4ImportationVerboseDlg::OnParcourir() {
    DemandeFichier d;
    d.fichierExistant = true;
    d.extensionDefaut = "dat";
    d.cheminInitial = cheminFichier;
    d.filtre = Texte(TXT_FILTRE) + " (*.dat)|*.dat|All (*.*)|*.*||";
    const std::string choisi = ChoisirFichier(d);
    // A cancelled choice returns an empty string and keeps the former path.
    if (!choisi.empty()) cheminFichier = choisi;
    // ChangeValue sends no text event, which is why cheminFichier is set directly above.
    chemin_->ChangeValue(W(cheminFichier));
}

// Returns true only when the dialog has ended with OK; each false leaves it open.
bool CGeant4ImportationVerboseDlg::OnOK() {
    if (document_ == nullptr) return false;
    LecteurTraces lecteur;
    LecteurTraces::Resultat r;
    {
        CFenetreProgression progression(nullptr, Texte(TXT_LECTURE), Texte(TXT_ARRETER));
        progression.Show();
        // The three callbacks refer to the progress window, while the reader outlives it: Lire
        // must not be called again after this block.
        lecteur.debut = [&](int64_t total) { progression.DefinirPlage(total); };
        lecteur.progression = [&](int64_t lus) { progression.Avancer(lus); };
        lecteur.arret = [&] { return progression.ArretDemande(); };
        // The dialog takes no input while the window lets events through.
        Disable();
        r = lecteur.Lire(cheminFichier);
        Enable();
    }
    // Neither case shows a message from here.
    if (!r.ouvert || r.arrete) return false;
    if (r.traces == 0) {
        BoiteMessage(Texte(TXT_AUCUNE_TRACE) + " " + cheminFichier, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    // Moves the tree out of the reader; the count used below comes from r, which the move does not
    // touch.
    racine = std::move(lecteur.racine);

    AffichageTraces& traces = document_->EtatVue().traces;
    traces.vues = true;
    traces.pointsVus = false;
    // Replaces the earlier list instead of adding to it.
    traces.traces = TrajectoiresArbre(racine);
    traces.pointsVus = true;
    // The legend once, with the count of tracks read.
    TexteStatut(std::to_string(r.traces) + " " + Texte(TXT_TRACES_LUES) + " - " +
                Texte(TXT_LEGENDE));
    if (cadre_ != nullptr) cadre_->MettreAJourVues(3);

    if (!EcrireResultat()) return false;  // the message is shown; the tracks stay on display
    EndModal(wxID_OK);
    return true;
}

// Rebuilds lignesArbre from racine, then writes it; true only when every byte is written and the
// file closes well.
bool CGeant4ImportationVerboseDlg::EcrireResultat() {
    lignesArbre = LignesArbreTraces(racine);
    CFichAsc f(kFichierResultat);
    if (!f.OuvrirEcriture(true)) return false;
    // 8-bit text as read; the text stream ends the lines with CR-LF.
    bool ok = true;
    for (const std::string& l : lignesArbre) {
        const std::string ligne = l + "\n";
        // After one failure the remaining lines are skipped; with a unit size of 1, fwrite returns
        // bytes, so a partial write is noticed.
        ok = ok && std::fwrite(ligne.data(), 1, ligne.size(), f.fichier) == ligne.size();
    }
    if (!ok) f.Abandonner();
    // Fermer is called only after good writes, and its result counts too, since buffered bytes may
    // fail only on closing.
    if (!ok || !f.Fermer()) {
        BoiteMessage(Texte(34005) + " " + kFichierResultat, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CGeant4ImportationVerboseDlg::OnCancel() {
    if (document_ != nullptr) document_->EtatVue().traces.vues = false;
    if (cadre_ != nullptr) cadre_->MettreAJourVues(3);
    // EndModal is valid only for a modal dialog; one shown otherwise is just hidden.
    if (IsModal()) EndModal(wxID_CANCEL);
    else Hide();
}

void OnImportationVerboseG4(CMainFrame& cadre) {
    COrvaneDoc* document = cadre.GetActiveDocument();
    // Without a document nothing is logged or opened.
    if (document == nullptr) return;
    cadre.Journaliser(kCodeJournal);
    CGeant4ImportationVerboseDlg dlg(&cadre, document);
    dlg.ShowModal();
}
