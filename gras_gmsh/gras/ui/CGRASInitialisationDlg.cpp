#include "gras_gmsh/gras/ui/CGRASInitialisationDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "controls/ui/BoutonsDialogue.h"
#include "gras_gmsh/gras/CAssistantGRAS.h"
#include "gras_gmsh/gras/CProjetGRAS.h"
#include "gras_gmsh/gras/ui/OutilsEtapesGRAS.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {
CGRASInitialisationDlg* courant = nullptr;
CGRASInitialisationOptDlg* courantOpt = nullptr;
wxString T(unsigned n) { return wxString::FromUTF8(Texte(n)); }
std::string Lu(const wxTextCtrl* c) { return c->GetValue().utf8_string(); }
void Montrer(wxTextCtrl* c, const std::string& s) { c->ChangeValue(wxString::FromUTF8(s)); }

// A label and a control on one row of a two-column grid.
void Rangee(wxFlexGridSizer* grille, wxWindow* parent, unsigned texte, wxSizer* controle) {
    grille->Add(new wxStaticText(parent, wxID_ANY, T(texte)), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                3);
    grille->Add(controle, 1, wxEXPAND);
}
wxSizer* AvecBouton(wxWindow* champ, wxWindow* bouton) {
    auto* l = new wxBoxSizer(wxHORIZONTAL);
    l->Add(champ, 1, wxEXPAND | wxALL, 3);
    if (bouton) l->Add(bouton, 0, wxALL, 3);
    return l;
}
}  // namespace

CGRASInitialisationDlg* CGRASInitialisationDlg::Courant() { return courant; }

CGRASInitialisationDlg::CGRASInitialisationDlg(CProjetGRAS* projet, wxWindow* parent)
    : wxDialog(parent, IDD, T(86500), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pProjet(projet) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(2, 2, 4);
    grille->AddGrowableCol(1);
    dossier_ = new wxTextCtrl(this, 3682, wxEmptyString, wxDefaultPosition, wxSize(360, -1));
    choisirDossier_.Create(this, 3683, "...");
    Rangee(grille, this, 86501, AvecBouton(dossier_, &choisirDossier_));
    nom_ = new wxTextCtrl(this, 3684);
    Rangee(grille, this, 86502, AvecBouton(nom_, nullptr));
    geometrie_ = new wxChoice(this, 3685);
    options_.Create(this, 3688, "...");
    Rangee(grille, this, 86503, AvecBouton(geometrie_, &options_));
    fichier_ = new wxTextCtrl(this, 3686);
    choisirFichier_.Create(this, 3687, "...");
    Rangee(grille, this, 86504, AvecBouton(fichier_, &choisirFichier_));
    principal->Add(grille, 0, wxEXPAND | wxALL, 6);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    direct_ = new wxRadioButton(this, 3689, T(86505), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    adjoint_ = new wxRadioButton(this, 3690, T(86506));
    radios->Add(direct_, 0, wxALL, 4);
    radios->Add(adjoint_, 0, wxALL, 4);
    principal->Add(radios, 0, wxLEFT, 6);
    exporter_ = new wxCheckBox(this, 3691, T(86507));
    principal->Add(exporter_, 0, wxALL, 8);
    principal->Add(new wxStaticText(this, wxID_ANY, T(86508)), 0, wxLEFT | wxRIGHT, 8);
    texte_ = new wxTextCtrl(this, 3692, wxEmptyString, wxDefaultPosition, wxSize(420, 100),
                            wxTE_MULTILINE);
    principal->Add(texte_, 1, wxEXPAND | wxALL, 8);
    principal->Add(BoutonsEtapeGRAS(this, precedent_, 3681, suivant_, 3680, annuler_), 0,
                   wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(principal);

    choisirDossier_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoisirDossier(); });
    nom_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNomChange(); });
    direct_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnDirect(); });
    adjoint_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnAdjoint(); });
    exporter_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnExporter(); });
    geometrie_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypeGeometrie(); });
    choisirFichier_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoisirFichier(); });
    options_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOptions(); });
    suivant_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSuivant(); });
    precedent_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(0); });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(2); });
}

CGRASInitialisationDlg::~CGRASInitialisationDlg() {
    if (courant == this) courant = nullptr;
}

void CGRASInitialisationDlg::MontrerNom() {
    m_Initialisation = true;
    nom_->SetValue(wxString::FromUTF8(m_pProjet->m_NomProjet));
    m_Initialisation = false;
}

void CGRASInitialisationDlg::CheminExporte() {
    m_pProjet->m_FichierGDML =
        CAssistantGRAS::CheminGDML(m_pProjet->m_Repertoire, m_pProjet->m_NomProjet);
    Montrer(fichier_, m_pProjet->m_FichierGDML);
}

int CGRASInitialisationDlg::ShowModal() {
    CProjetGRAS& p = *m_pProjet;
    choisirDossier_.ChargerBitmap(106);
    choisirFichier_.ChargerBitmap(106);
    options_.ChargerBitmap(113);
    annuler_.ChargerBitmap(108);
    Montrer(dossier_, p.m_Repertoire);
    MontrerNom();
    (p.m_TypeSimulation == 2 ? adjoint_ : direct_)->SetValue(true);
    geometrie_->Clear();
    geometrie_->Append("GDML");
    if (p.m_ExporterGDML) {
        choisirFichier_.Show(false);
        exporter_->SetValue(true);
        if (!m_Reentree)
            p.m_FichierGDML = CAssistantGRAS::CheminGDML(p.m_Repertoire, p.m_NomProjet);
        geometrie_->SetSelection(0);
        geometrie_->Enable(false);
    } else {
        choisirFichier_.Show(true);
        exporter_->SetValue(false);
        geometrie_->SetSelection(
            p.m_TypeGeometrie >= 0 && p.m_TypeGeometrie < static_cast<int>(geometrie_->GetCount())
                ? p.m_TypeGeometrie
                : wxNOT_FOUND);
        geometrie_->Enable(true);
    }
    Montrer(fichier_, p.m_FichierGDML);
    options_.Enable(geometrie_->GetSelection() == 0);
    Montrer(texte_, p.m_TexteGeometrie);
    precedent_.Enable(false);
    Layout();
    CGRASInitialisationDlg* avant = courant;
    courant = this;
    const int r = wxDialog::ShowModal();
    courant = avant;
    return r;
}

void CGRASInitialisationDlg::OnChoisirDossier() {
    wxDirDialog d(this, T(34059), wxString::FromUTF8(m_pProjet->m_Repertoire),
                  wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (d.ShowModal() == wxID_OK) DossierChoisi(d.GetPath().utf8_string());
}

void CGRASInitialisationDlg::DossierChoisi(const std::string& dossier) {
    m_pProjet->m_Repertoire = dossier;
    Montrer(dossier_, dossier);
}

void CGRASInitialisationDlg::OnNomChange() {
    if (m_Initialisation) return;
    m_pProjet->m_NomProjet = Lu(nom_);
    if (m_pProjet->m_ExporterGDML) CheminExporte();
}

void CGRASInitialisationDlg::OnDirect() {
    m_pProjet->m_TypeSimulation = 1;
    std::string& n = m_pProjet->m_NomProjet;
    if (n.size() >= 2 && n.compare(n.size() - 2, 2, "_r") == 0) {
        n.resize(n.size() - 2);
        MontrerNom();
    }
}

void CGRASInitialisationDlg::OnAdjoint() {
    m_pProjet->m_TypeSimulation = 2;
    std::string& n = m_pProjet->m_NomProjet;
    if (n.size() < 2 || n.compare(n.size() - 2, 2, "_r") != 0) {
        n += "_r";
        MontrerNom();
    }
}

void CGRASInitialisationDlg::OnExporter() {
    CProjetGRAS& p = *m_pProjet;
    p.m_ExporterGDML = !p.m_ExporterGDML;
    if (p.m_ExporterGDML) {
        geometrie_->Enable(false);
        CheminExporte();
        choisirFichier_.Show(false);
    } else {
        geometrie_->Enable(true);
        choisirFichier_.Show(true);
        fichier_->ChangeValue(wxEmptyString);
    }
    p.m_TypeGeometrie = 0;
    geometrie_->SetSelection(0);
    options_.Enable(true);
    Layout();
}

void CGRASInitialisationDlg::OnTypeGeometrie() {
    m_pProjet->m_TypeGeometrie = geometrie_->GetSelection();
    options_.Enable(m_pProjet->m_TypeGeometrie == 0);
}

void CGRASInitialisationDlg::OnChoisirFichier() {
    struct Type {
        const char* extension;
        std::string libelle;
    };
    const Type types[] = {{"gdml", Texte(34955)},
                          {"g4mac", "MULASSIS " + Texte(34877)},
                          {"es9", "ESABASE " + Texte(34058)},
                          {"gemat", "GEMAT " + Texte(34877)}};
    const int t = m_pProjet->m_TypeGeometrie;
    if (t < 0 || t >= 4) return;
    const std::string ext = types[t].extension;
    DemandeFichier demande;
    demande.fichierExistant = true;
    demande.extensionDefaut = ext;
    demande.cheminInitial = m_pProjet->m_FichierGDML;
    demande.filtre = types[t].libelle + "(*." + ext + ")|*." + ext + "|All Files (*.*)|*.*||";
    const std::string chemin = ChoisirFichier(demande);
    if (chemin.empty()) return;
    CFichAsc f(chemin);
    if (!f.OuvrirLecture(false)) {
        BoiteMessage(Texte(34052), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    f.Fermer();
    m_pProjet->m_FichierGDML = chemin;
    Montrer(fichier_, chemin);
}

void CGRASInitialisationDlg::OnOptions() {
    CGRASInitialisationOptDlg d(this);
    d.m_Setup = m_pProjet->m_SetupGDML;
    d.m_Version = m_pProjet->m_VersionGDML;
    d.m_Schema = m_pProjet->m_SchemaGDML;
    if (d.ShowModal() != 1) return;
    m_pProjet->m_SetupGDML = d.m_Setup;
    m_pProjet->m_VersionGDML = d.m_Version;
    m_pProjet->m_SchemaGDML = d.m_Schema;
}

void CGRASInitialisationDlg::OnSuivant() {
    CProjetGRAS& p = *m_pProjet;
    const std::string dossier = TexteSupprimerEspaces(Lu(dossier_)), nom = Lu(nom_),
                      texte = Lu(texte_);
    std::string fichier = TexteSupprimerEspaces(Lu(fichier_));
    if (texte.size() > CProjetGRAS::kTailleMaxBloc) {
        BoiteMessage(
            Format(Texte(81505).c_str(), static_cast<unsigned long>(CProjetGRAS::kTailleMaxBloc)),
            MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    // An empty geometry file would become ".gdml", which no later step can use: refused as an
    // empty folder or name is, and nothing is stored.
    if (dossier.empty() || nom.empty() || fichier.empty()) {
        BoiteMessage(Texte(34060), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    if (fichier.find('.') == std::string::npos) fichier += ".gdml";
    m_Reentree = false;
    p.m_Repertoire = dossier;
    p.m_NomProjet = nom;
    p.m_FichierGDML = fichier;
    p.m_TexteGeometrie = texte;
    p.m_ListeNomsVolumes = false;
    if (p.m_ExporterGDML) {
        p.m_Composants.clear();
        if (CComposant* racine = p.Racine()) {
            p.m_Composants.push_back(racine);
            p.CollecterVolumes(racine);
        }
    } else if (p.m_TypeGeometrie == 0) {
        // A file without any volume (binary, or not GDML) gives no name list either.
        p.m_ListeNomsVolumes = p.LireNomsVolumesGDML() && !p.m_NomsVolumes.empty();
        if (!p.m_ListeNomsVolumes) {
            p.m_NomsVolumes.clear();
            BoiteMessage(Texte(34061), MB_OK, MB_ICONEXCLAMATION);
        }
    }
    EndModal(1);
}

// --- Options ---

CGRASInitialisationOptDlg* CGRASInitialisationOptDlg::Courant() { return courantOpt; }

CGRASInitialisationOptDlg::CGRASInitialisationOptDlg(wxWindow* parent)
    : wxDialog(parent, IDD, T(86509)) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto* grille = new wxFlexGridSizer(2, 2, 4);
    grille->AddGrowableCol(1);
    setup_ = new wxTextCtrl(this, 3693, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
    Rangee(grille, this, 86510, AvecBouton(setup_, nullptr));
    version_ = new wxTextCtrl(this, 3694);
    Rangee(grille, this, 86511, AvecBouton(version_, nullptr));
    schema_ = new wxTextCtrl(this, 3695);
    choisir_.Create(this, 3696, "...");
    Rangee(grille, this, 86512, AvecBouton(schema_, &choisir_));
    principal->Add(grille, 0, wxEXPAND | wxALL, 6);
    ok_.Create(this, 3697, Texte(65000), BS_DEFPUSHBUTTON);
    principal->Add(DDX_BoutonsOKAnnuler(this, ok_, annuler_), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(principal);
    choisir_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoisirSchema(); });
    ok_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    annuler_.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); });
}

CGRASInitialisationOptDlg::~CGRASInitialisationOptDlg() {
    if (courantOpt == this) courantOpt = nullptr;
}

int CGRASInitialisationOptDlg::ShowModal() {
    ChargerImagesBoutons(ok_, annuler_);
    choisir_.ChargerBitmap(106);
    Montrer(setup_, m_Setup);
    Montrer(version_, m_Version);
    Montrer(schema_, m_Schema);
    CGRASInitialisationOptDlg* avant = courantOpt;
    courantOpt = this;
    const int r = wxDialog::ShowModal();
    courantOpt = avant;
    return r;
}

void CGRASInitialisationOptDlg::OnChoisirSchema() {
    DemandeFichier demande;
    demande.fichierExistant = true;
    demande.extensionDefaut = "xsd";
    demande.cheminInitial = m_Schema;
    demande.filtre = Texte(34923) + " (*.xsd)|*.xsd||";
    const std::string chemin = ChoisirFichier(demande);
    if (chemin.empty()) return;
    m_Schema = chemin;
    Montrer(schema_, chemin);
}

void CGRASInitialisationOptDlg::OnOK() {
    const std::string schema = TexteSupprimerEspaces(Lu(schema_));
    // A full path is checked here; a relative one is GRAS's own, from the folder it runs in.
    if (!schema.empty() && schema[0] == '/' && !FichierExiste(schema)) {
        BoiteMessage(Format(Texte(86513).c_str(), schema.c_str()), MB_OK, MB_ICONEXCLAMATION);
        return;
    }
    m_Setup = Lu(setup_);
    m_Version = Lu(version_);
    m_Schema = schema;
    EndModal(1);
}
