#include "exchange/ui/CNoviceFormatGRIVDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/BoutonsDialogue.h"
#include "exchange/novice/DocumentNovice.h"
#include "exchange/novice/LectureNoviceGRIV.h"
#include "exchange/ui/CommandesNovice.h"
#include "exchange/ui/RemplacementModele.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

constexpr int kCodeJournal = 94;
CNoviceFormatGRIVDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s.c_str()); }

}  // namespace

CNoviceFormatGRIVDlg::CNoviceFormatGRIVDlg(wxWindow* parent)
    : wxDialog(parent, 383, W(Texte(81009)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    courant = this;
    auto* colonne = new wxBoxSizer(wxVERTICAL);
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    champ_ = new wxTextCtrl(this, ID_CHEMIN, wxString(), wxDefaultPosition, wxSize(360, -1));
    m_parcourir.Create(this, ID_PARCOURIR, Texte(81010));
    ligne->Add(champ_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    ligne->Add(&m_parcourir, 0, wxALIGN_CENTER_VERTICAL);
    colonne->Add(new wxStaticText(this, wxID_ANY, W(Texte(81011))), 0, wxLEFT | wxRIGHT | wxTOP,
                 10);
    colonne->Add(ligne, 0, wxEXPAND | wxALL, 10);
    colonne->Add(DDX_BoutonsOKAnnuler(this, m_ok, m_annuler), 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(colonne);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { CheminModifie(); }, ID_CHEMIN);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Parcourir(); }, ID_PARCOURIR);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
        ChargerImagesBoutons(m_ok, m_annuler);
        m_parcourir.ChargerBitmap(106);
        m_fichier = "novice.dat";
        m_chemin = m_dossier.empty() ? m_fichier : m_dossier + "/" + m_fichier;
        champ_->SetValue(W(m_chemin));
        e.Skip(false);
    });
}

CNoviceFormatGRIVDlg::~CNoviceFormatGRIVDlg() {
    if (courant == this) courant = nullptr;
}

CNoviceFormatGRIVDlg* CNoviceFormatGRIVDlg::Courant() { return courant; }

void CNoviceFormatGRIVDlg::CheminModifie() {
    m_chemin = champ_->GetValue().utf8_string();
    const size_t barre = m_chemin.rfind('/');
    m_dossier = barre == std::string::npos ? std::string() : m_chemin.substr(0, barre);
    m_fichier = barre == std::string::npos ? m_chemin : m_chemin.substr(barre + 1);
}

void CNoviceFormatGRIVDlg::Parcourir() {
    DemandeFichier demande;
    demande.fichierExistant = true;
    demande.extensionDefaut = "dat";
    demande.cheminInitial = m_chemin;
    demande.filtre = Texte(81013) + " (*.dat)|*.dat|" + Texte(34946) + " (*.*)|*.*||";
    const std::string choisi = ChoisirFichier(demande);
    if (!choisi.empty()) champ_->SetValue(W(choisi));  // the parts follow through CheminModifie
    else champ_->ChangeValue(W(m_chemin));
}

void OnOuvrirModeleGRIV(CMainFrame& cadre) {
    COrvaneDoc* document = cadre.GetActiveDocument();
    if (document == nullptr) return;
    cadre.Journaliser(kCodeJournal);
    if (!cadre.ModeleRemplacable()) return;
    // The model about to be replaced need not be writable as a deck: it is not checked.
    std::string fichier, dossier;
    {
        CNoviceFormatGRIVDlg dlg(&cadre);
        if (dlg.ShowModal() != 1)  // OK ends the dialog with 1
            return;
        fichier = dlg.m_fichier;
        dossier = dlg.m_dossier;
    }
    if (!cadre.QuestionEnregistrement()) return;
    // Split, then read into a scratch document: a deck that fails leaves the model as it was.
    COrvaneDoc essai(true);
    essai.InitialiserMateriauxDefaut();
    CLectureNoviceGRIV griv;
    griv.document = &essai;
    griv.nomDeck = fichier;
    griv.dossierDeck = dossier;
    const bool lu =
        LireAvecProgressionNovice(cadre, [&griv](const std::function<bool(double)>& avancement) {
            griv.avancement = avancement;
            return griv.Lire();
        });
    std::string texte;
    for (const std::string& m : griv.messages) texte += m + "\n";
    if (!texte.empty()) BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION);
    if (!lu) return;
    RemplacerModeleParEssai(*document, essai);
    document->SetPathName("");
    document->SetTitle("GRIVmodel");
    document->SetModifiedFlag(true);
    document->m_bModelePret = 1;
    document->SynchroniserEtatVue();
    cadre.SetTitle(W("GRIVmodel"));
    cadre.RafraichirArbre();
    // The new model shown whole, as a model opened from its file.
    cadre.RecentrerVues();
}
