#include "gras_gmsh/gras/ui/CGRASExecutionDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/COrvaneDoc.h"
#include "foundation/AccesRegistre.h"
#include "foundation/CFichAsc.h"
#include "gras_gmsh/gras/CProjetGRAS.h"
#include "gras_gmsh/gras/LancementGRAS.h"
#include "gras_gmsh/gras/ui/CGRASExecutionOptDlg.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Processus.h"
#include "platform/Ressources.h"

namespace {
CGRASExecutionDlg* courant = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
}  // namespace

CGRASExecutionDlg* CGRASExecutionDlg::Courant() { return courant; }

CGRASExecutionDlg::CGRASExecutionDlg(CProjetGRAS* projet, wxWindow* parent)
    : wxDialog(parent, IDD, T(81510), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pProjet(projet) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    resume_ = new wxStaticText(this, 3760, wxEmptyString, wxDefaultPosition, wxSize(460, 110));
    principal->Add(resume_, 1, wxEXPAND | wxALL, 8);
    etat_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
    principal->Add(etat_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* ligneMacro = new wxBoxSizer(wxHORIZONTAL);
    ligneMacro->Add(new wxStaticText(this, wxID_ANY, T(81511)), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                    4);
    macro_ = new wxTextCtrl(this, 3762, wxEmptyString, wxDefaultPosition, wxSize(340, -1));
    ligneMacro->Add(macro_, 1, wxEXPAND | wxALL, 4);
    choisirMacro_.Create(this, 3763, "...");
    ligneMacro->Add(&choisirMacro_, 0, wxALL, 4);
    principal->Add(ligneMacro, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);

    rediriger_ = new wxCheckBox(this, 3766, T(81512));
    principal->Add(rediriger_, 0, wxALL, 8);
    auto* ligneSortie = new wxBoxSizer(wxHORIZONTAL);
    ligneSortie->Add(new wxStaticText(this, wxID_ANY, T(81513)), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                     4);
    sortie_ = new wxTextCtrl(this, 3764, wxEmptyString, wxDefaultPosition, wxSize(340, -1));
    ligneSortie->Add(sortie_, 1, wxEXPAND | wxALL, 4);
    choisirSortie_.Create(this, 3765, "...");
    ligneSortie->Add(&choisirSortie_, 0, wxALL, 4);
    principal->Add(ligneSortie, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    voir_.Create(this, 4593, Texte(81514));
    options_.Create(this, 3761, Texte(81515));
    lancer_.Create(this, wxID_OK, Texte(81516), BS_DEFPUSHBUTTON);
    fermer_.Create(this, wxID_CANCEL, Texte(81517));
    for (CButtonVE_Image* b : {&voir_, &options_, &lancer_, &fermer_}) boutons->Add(b, 0, wxALL, 4);
    principal->Add(boutons, 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);

    macro_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_Macro = macro_->GetValue().utf8_string();
        RelireMacro();
    });
    sortie_->Bind(wxEVT_TEXT,
                  [this](wxCommandEvent&) { m_Sortie = sortie_->GetValue().utf8_string(); });
    rediriger_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnRediriger(); });
    choisirMacro_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoisirMacro(); });
    choisirSortie_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoisirSortie(); });
    voir_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnVoirMacro(); });
    options_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); });
    lancer_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); });
    fermer_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(2); });
}

CGRASExecutionDlg::~CGRASExecutionDlg() {
    if (courant == this) courant = nullptr;
}

void CGRASExecutionDlg::OnInitDialog() {
    choisirMacro_.ChargerBitmap(106);
    choisirSortie_.ChargerBitmap(109);
    voir_.ChargerBitmap(116);
    options_.ChargerBitmap(113);
    lancer_.ChargerBitmap(110);
    fermer_.ChargerBitmap(108);
    MontrerEtatGRAS();
    rediriger_->SetValue(m_Rediriger);
    sortie_->Enable(m_Rediriger);
    choisirSortie_.Enable(m_Rediriger);
    m_Sortie = m_pProjet->m_Repertoire + m_pProjet->m_NomProjet + ".g4out";
    sortie_->ChangeValue(wxString::FromUTF8(m_Sortie));
    if (m_pProjet->m_Repertoire.empty()) {
        resume_->SetLabel(T(34049));
    } else {
        resume_->SetLabel(
            wxString::FromUTF8(ResumeProjet(*m_pProjet, MotGeometrie(m_pProjet->m_TypeGeometrie))));
        m_Macro = m_pProjet->CheminMacro();
        macro_->SetValue(wxString::FromUTF8(m_Macro));  // reads the macro back
    }
}

int CGRASExecutionDlg::ShowModal() {
    OnInitDialog();
    CGRASExecutionDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

void CGRASExecutionDlg::MontrerEtatGRAS() {
    etat_->SetLabel(
        wxString::FromUTF8(EtatInstallationGRAS(m_pDoc ? m_pDoc->m_strCheminGRAS : std::string())));
    Layout();
}

void CGRASExecutionDlg::RelireMacro() {
    const ResumeMacroGRAS r = LireResumeMacro(*m_pProjet, m_Macro);
    if (r.lu) resume_->SetLabel(wxString::FromUTF8(r.texte));
}

void CGRASExecutionDlg::OnChoisirMacro() {
    DemandeFichier d;
    d.fichierExistant = true;
    d.extensionDefaut = "g4mac";
    d.cheminInitial = m_Macro;
    d.filtre = Texte(34920) + " (*.g4mac)|*.g4mac|All Files (*.*)|*.*||";
    const std::string choix = ChoisirFichier(d);
    if (choix.empty()) return;
    CFichAsc f(choix);
    if (!f.OuvrirLecture(false)) {
        BoiteMessage(Texte(34052), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    f.Fermer();
    m_Macro = choix;
    macro_->ChangeValue(wxString::FromUTF8(m_Macro));
    RelireMacro();
}

void CGRASExecutionDlg::OnChoisirSortie() {
    DemandeFichier d;
    d.enregistrer = true;
    d.confirmerEcrasement = true;
    d.extensionDefaut = "g4out";
    d.cheminInitial = m_Sortie;
    d.filtre = Texte(34922) + " (*.g4out)|*.g4out|All Files (*.*)|*.*||";
    const std::string choix = ChoisirFichier(d);
    if (choix.empty()) return;
    m_Sortie = choix;
    sortie_->ChangeValue(wxString::FromUTF8(m_Sortie));
}

void CGRASExecutionDlg::OnRediriger() {
    m_Rediriger = rediriger_->GetValue();
    sortie_->Enable(m_Rediriger);
    choisirSortie_.Enable(m_Rediriger);
}

void CGRASExecutionDlg::OnVoirMacro() {
    // The desktop's viewer for text files.
    std::string erreur;
    if (m_Macro.empty() || ProcessusLancer({"xdg-open", m_Macro}, "", "", &erreur) < 0)
        BoiteMessage(Texte(34052) + (m_Macro.empty() ? "" : "\n" + m_Macro), MB_OK,
                     MB_ICONEXCLAMATION);
}

void CGRASExecutionDlg::OnOptions() {
    CGRASExecutionOptDlg d(this);
    d.m_DossierGRAS = m_pDoc ? m_pDoc->m_strCheminGRAS : std::string();
    if (d.ShowModal() != 1) return;
    if (m_pDoc) m_pDoc->m_strCheminGRAS = d.m_DossierGRAS;
    if (OuvrirCleRegistre()) {
        EcrireChaineRegistre("GRAS", d.m_DossierGRAS);
        FermerCleRegistre();
    }
    MontrerEtatGRAS();
}

void CGRASExecutionDlg::OnLancer() {
    const std::string dossier = m_pDoc ? m_pDoc->m_strCheminGRAS : std::string();
    if (dossier.empty()) {
        BoiteMessage(Texte(34053), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    std::string message;
    if (!LancerGRAS(dossier, m_Macro, m_Rediriger ? m_Sortie : std::string(), &message, &pid_))
        BoiteMessage(message, MB_OK, MB_ICONEXCLAMATION);
    if (IsModal()) EndModal(1);
}
