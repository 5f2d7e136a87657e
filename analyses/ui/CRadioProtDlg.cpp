#include "analyses/ui/CRadioProtDlg.h"

#include "app/ui/AideHtml.h"
#include "controls/ui/DialogueNonModal.h"

#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "analyses/radioprotection/TextesRadioProt.h"
#include "analyses/ui/CRadioProtParamDlg.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ImagesBoutons.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

CRadioProtDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

std::string AvecEntier(std::string t, long long n) {
    const size_t i = t.find("%d");
    if (i != std::string::npos) t.replace(i, 2, std::to_string(n));
    return t;
}

bool EstGroupe(const CComposant* c) { return c->type >= CComposant::Element; }

constexpr int kTextesVides[] = {3424, 3425, 3426, 3438, 3437, 3436, 3429};

}  // namespace

CRadioProtDlg* CRadioProtDlg::Courant() { return courant; }

CComposant* CRadioProtDlg::ChercherSource(CComposant* c) {
    if (c == nullptr) return nullptr;
    if (c->type == CComposant::Boite && c->nom == "SOURCE") return c;
    CComposant* trouve = nullptr;
    for (int i = 0; i < c->NbEnfants(); ++i)
        if (CComposant* s = ChercherSource(c->GetEnfant(i))) trouve = s;
    return trouve;
}

void CRadioProtDlg::Ouvrir(CMainFrame& cadre) {
    cadre.Journaliser(121);
    if (RamenerFenetre(courant)) return;
    if (cadre.GetActiveDocument() == nullptr) return;
    auto* d = new CRadioProtDlg(cadre.GetActiveDocument(), &cadre);
    d->Show();
}

CRadioProtDlg::CRadioProtDlg(COrvaneDoc* document, CMainFrame* cadre)
    : wxDialog(cadre, IDD, W(::Texte(TXT_RP_DLG_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX),
      document_(document),
      cadre_(cadre),
      calcul_(std::make_unique<CCalculRadioProtection>(document)) {
    courant = this;
    source_ = ChercherSource(document_ != nullptr ? document_->m_pRacine : nullptr);

    auto* principal = new wxBoxSizer(wxVERTICAL);
    auto libelle = [](wxWindow* p, unsigned n) {
        return new wxStaticText(p, wxID_ANY, W(::Texte(n)));
    };
    auto texte = [](wxWindow* p, int id, int largeur = 90) {
        return new wxStaticText(p, id, wxString(), wxDefaultPosition, wxSize(largeur, -1),
                                wxST_NO_AUTORESIZE);
    };
    auto bouton = [](wxWindow* p, int id, unsigned n, int image = 0) {
        auto* b = new CButtonVE_Image(p, id, ::Texte(n));
        if (image != 0) b->ChargerBitmap(image);
        return b;
    };

    // The study: ray density, order, source, run and stop, progress.
    auto* etude = new wxStaticBoxSizer(wxVERTICAL, this, W(::Texte(TXT_RP_DLG_CALCUL)));
    wxWindow* pe = etude->GetStaticBox();
    auto* g = new wxFlexGridSizer(3, 6, 8);
    g->AddGrowableCol(1, 1);
    densiteTexte_ = new wxTextCtrl(pe, 3420, "10", wxDefaultPosition, wxSize(70, -1));
    ordreTexte_ = new wxTextCtrl(pe, 3421, "3", wxDefaultPosition, wxSize(70, -1));
    g->Add(libelle(pe, TXT_RP_DLG_DENSITE), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(densiteTexte_);
    g->AddSpacer(0);
    g->Add(libelle(pe, TXT_RP_DLG_ORDRE), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(ordreTexte_);
    g->AddSpacer(0);
    g->Add(libelle(pe, TXT_RP_DLG_SOURCE), 0, wxALIGN_CENTER_VERTICAL);
    g->Add(texte(pe, 3422, 160), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    wxWindow* prendre = bouton(pe, 3423, TXT_RP_DLG_CHOISIR_SOURCE, IMAGE_CIBLE);
    prendre->SetToolTip(W(::Texte(TXT_RP_SOURCE_ATTENDUE)));
    g->Add(prendre, 0, wxEXPAND);
    etude->Add(g, 0, wxEXPAND | wxALL, 6);
    auto* lancer = new wxBoxSizer(wxHORIZONTAL);
    lancer->Add(bouton(pe, 3449, TXT_RP_DLG_LANCER, IMAGE_CALCULER), 0, wxRIGHT, 6);
    arreter_ = bouton(pe, 3435, TXT_RP_DLG_ARRETER, IMAGE_ARRETER);
    lancer->Add(arreter_);
    etude->Add(lancer, 0, wxALL, 6);
    barre_ = new wxGauge(pe, 1140, 1, wxDefaultPosition, wxSize(-1, 16));
    etude->Add(barre_, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    auto* compteurs = new wxFlexGridSizer(4, 4, 8);
    compteurs->Add(libelle(pe, TXT_RP_DLG_LANCES));
    compteurs->Add(texte(pe, 3430));
    compteurs->Add(libelle(pe, TXT_RP_DLG_CONSERVES));
    compteurs->Add(texte(pe, 3432));
    etude->Add(compteurs, 0, wxALL, 6);
    auto* etat = new wxBoxSizer(wxHORIZONTAL);
    etat->Add(libelle(pe, TXT_RP_DLG_ETAT), 0, wxRIGHT, 8);
    etat->Add(texte(pe, 3429, 320), 1);
    etude->Add(etat, 0, wxEXPAND | wxALL, 6);
    principal->Add(etude, 0, wxEXPAND | wxALL, 8);

    // One screen: its name, areas and distances.
    auto* ecran = new wxStaticBoxSizer(wxVERTICAL, this, W(::Texte(TXT_RP_DLG_ECRAN)));
    wxWindow* pc = ecran->GetStaticBox();
    auto* nom = new wxBoxSizer(wxHORIZONTAL);
    nom->Add(texte(pc, 3427, 200), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    nom->Add(bouton(pc, 3428, TXT_RP_DLG_AFFICHER, IMAGE_CIBLE));
    ecran->Add(nom, 0, wxEXPAND | wxALL, 6);
    auto* mesures = new wxFlexGridSizer(4, 4, 8);
    mesures->Add(libelle(pc, TXT_RP_DLG_AIRES));
    for (int id : {3424, 3425, 3426}) mesures->Add(texte(pc, id));
    mesures->Add(libelle(pc, TXT_RP_DLG_DISTANCES));
    for (int id : {3438, 3437, 3436}) mesures->Add(texte(pc, id));
    ecran->Add(mesures, 0, wxALL, 6);
    principal->Add(ecran, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    // Parameters and files.
    auto* fichiers = new wxStaticBoxSizer(wxHORIZONTAL, this, W(::Texte(TXT_RP_DLG_FICHIERS)));
    wxWindow* pf = fichiers->GetStaticBox();
    fichiers->Add(bouton(pf, 3448, TXT_RP_DLG_PARAMETRES, IMAGE_EDITER), 0, wxALL, 4);
    fichiers->Add(bouton(pf, 3450, TXT_RP_DLG_CHARGER, IMAGE_OUVRIR), 0, wxALL, 4);
    fichiers->Add(bouton(pf, 3439, TXT_RP_DLG_ENREGISTRER, IMAGE_ENREGISTRER), 0, wxALL, 4);
    fichiers->Add(bouton(pf, 3447, TXT_RP_DLG_EXPORTER, IMAGE_EXPORTER), 0, wxALL, 4);
    principal->Add(fichiers, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(principal);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, 3449);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, 3435);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoisirSource(); }, 3423);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAfficherEcran(); }, 3428);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParametres(); }, 3448);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCharger(); }, 3450);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnEnregistrer(); }, 3439);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnExporterRapport(); }, 3447);
    Bind(wxEVT_CLOSE_WINDOW, &CRadioProtDlg::SurFermeture, this);
    Bind(wxEVT_CHAR_HOOK, &CRadioProtDlg::SurTouche, this);

    // Initialisation.
    resultatsEnregistres_ = true;
    if (source_ != nullptr) {
        Afficher(3422, source_->nom);
        calcul_->source = source_;
        sourceChoisie_ = true;
        calcul_->DebitDepuisSource();
    } else {
        Afficher(3422, ::Texte(TXT_RP_SANS_SOURCE));
    }
    Afficher(3427, ::Texte(TXT_RP_SANS_ECRAN));
    for (int id : kTextesVides) Afficher(id, std::string());
    Afficher(3430, "0");
    Afficher(3432, "0");
    Appliquer(source_ != nullptr ? EtapeRadioProt::OuvertAvecSource
                                 : EtapeRadioProt::OuvertSansSource);
    if (cadre_ != nullptr) CentreOnParent();
    AideDialogue(this, 321);  // F1: its section of the help
}

CRadioProtDlg::~CRadioProtDlg() {
    if (courant == this) courant = nullptr;
}

std::string CRadioProtDlg::TexteControle(int id) const {
    wxWindow* w = FindWindow(id);
    if (w == nullptr) return std::string();
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return t->GetValue().utf8_string();
    return w->GetLabel().utf8_string();
}

void CRadioProtDlg::Afficher(int id, const std::string& texte) {
    wxWindow* w = FindWindow(id);
    if (w == nullptr) return;
    if (auto* t = dynamic_cast<wxTextCtrl*>(w)) t->ChangeValue(W(texte));
    else w->SetLabel(W(texte));
}

void CRadioProtDlg::Appliquer(EtapeRadioProt etape) {
    etape_ = etape;
    for (const auto& [id, actif] : BoutonsRadioProt(etape, sourceChoisie_))
        if (wxWindow* w = FindWindow(id)) w->Enable(actif);
}

void CRadioProtDlg::Resynchroniser() {
    if (document_ == nullptr) return;
    if (calcul_->racine != document_->m_pRacine) {
        // Another model: a new study on it.
        calcul_ = std::make_unique<CCalculRadioProtection>(document_);
        source_ = ChercherSource(document_->m_pRacine);
        ecranAffiche_ = nullptr;
        sourceChoisie_ = source_ != nullptr;
        calcul_->source = source_;
        if (source_ != nullptr) calcul_->DebitDepuisSource();
        Afficher(3422, source_ != nullptr ? source_->nom : ::Texte(TXT_RP_SANS_SOURCE));
        Afficher(3427, ::Texte(TXT_RP_SANS_ECRAN));
        Appliquer(source_ != nullptr ? EtapeRadioProt::OuvertAvecSource
                                     : EtapeRadioProt::OuvertSansSource);
        return;
    }
    calcul_->source = source_;
    if (source_ != nullptr && !CCalculRadioProtection::Contient(document_->m_pRacine, source_)) {
        // The source box left the model.
        source_ = ChercherSource(document_->m_pRacine);
        calcul_->source = source_;
        sourceChoisie_ = source_ != nullptr;
        Afficher(3422, source_ != nullptr ? source_->nom : ::Texte(TXT_RP_SANS_SOURCE));
        Appliquer(etape_);
    }
}

bool CRadioProtDlg::ModeleIntact() {
    Resynchroniser();
    if (calcul_->ModeleIntact()) return true;
    BoiteMessage(::Texte(TXT_RP_MODELE_CHANGE), MB_OK | MB_ICONWARNING);
    ecranAffiche_ = nullptr;
    calcul_->Initialiser();
    Appliquer(EtapeRadioProt::Arrete);
    if (cadre_ != nullptr) cadre_->MettreAJourVues(3);
    return false;
}

bool CRadioProtDlg::VerifierModele() {
    CCalculRadioProtection& c = *calcul_;
    c.composantsInvalides.clear();
    c.renommages.clear();
    c.nomsEcrans.clear();
    c.modeleInvalide = c.modeleRenomme = false;
    c.VerifierModele(document_ != nullptr ? document_->m_pRacine : nullptr);
    if (c.modeleInvalide) {
        std::string t = ::Texte(TXT_RP_MODELE_INVALIDE);
        for (const auto& n : c.composantsInvalides) t += n + "\n";
        BoiteMessage(t, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (c.modeleRenomme) {
        std::string t = ::Texte(TXT_RP_RENOMMAGES);
        for (size_t i = 0; i + 1 < c.renommages.size(); i += 2)
            t += c.renommages[i] + " -> " + c.renommages[i + 1] + "\n";
        BoiteMessage(t, MB_OK | MB_ICONINFORMATION);
        if (source_ != nullptr) Afficher(3422, source_->nom);
        if (cadre_ != nullptr) cadre_->OnRafraichirArbre();
    }
    return true;
}

void CRadioProtDlg::OnOK() {
    if (enCours_ || document_ == nullptr) return;
    Resynchroniser();
    if (!sourceChoisie_ || source_ == nullptr) return;
    if (!VerifierModele()) return;
    long long entier = 0;
    for (wxTextCtrl* t : {densiteTexte_, ordreTexte_})
        if (!LireEntier64(t->GetValue().utf8_string(), entier)) {
            BoiteMessage(::Texte(TXT_RP_ENTIER_ATTENDU), MB_OK | MB_ICONWARNING);
            t->SetFocus();
            t->SelectAll();
            return;
        }
    const int N = LireDensite(densiteTexte_->GetValue().utf8_string());
    if (!CCalculRadioProtection::DensiteAdmise(N)) {
        BoiteMessage(CCalculRadioProtection::MessageDensite(), MB_OK | MB_ICONWARNING);
        return;
    }
    // A source without activity would complete a study of zero dose rates everywhere.
    if (!(calcul_->activite > 0) || !(calcul_->debitA1m > 0)) {
        BoiteMessage(::Texte(TXT_RP_DEBIT_NUL), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!resultatsEnregistres_ && BoiteMessage(::Texte(TXT_RP_RESULTATS_NON_ENREGISTRES),
                                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    resultatsEnregistres_ = false;
    CCalculRadioProtection& c = *calcul_;
    c.source = source_;
    if (!c.Initialiser()) {
        Appliquer(EtapeRadioProt::Arrete);
        return;
    }
    enCours_ = true;
    Appliquer(EtapeRadioProt::EnCours);
    if (cadre_ != nullptr) cadre_->SetOccupe(true);
    long long ordre = 0;
    c.ordreDiffusionMax = LireOrdre(ordreTexte_->GetValue().utf8_string());
    if (LireEntier64(ordreTexte_->GetValue().utf8_string(), ordre) && (ordre < 0 || ordre > 3))
        Afficher(3421, "3");
    densite_ = N;
    c.densiteGrille = N;
    Plage(N / 100);
    c.suivi = this;
    Afficher(3429, ::Texte(TXT_RP_CALCUL_PRIMAIRE));
    const int n = c.CalculerPrimaire();
    if (!c.arret) {
        Afficher(3429, AvecEntier(::Texte(TXT_RP_POINTS_EMISSION), n));
        c.CalculerDiffusions();
    }
    if (!c.arret) {
        Compteurs(c.nbLances, c.nbConserves);
        Afficher(3429, ::Texte(TXT_RP_CALCUL_ECRANS));
        c.CalculerEcrans();
    }
    c.suivi = nullptr;
    enCours_ = false;
    if (cadre_ != nullptr) cadre_->SetOccupe(false);
    if (c.arret) {
        Afficher(3429, ::Texte(TXT_RP_ARRETE));
        c.arret = false;
        Appliquer(EtapeRadioProt::Arrete);
    } else {
        Compteurs(c.nbLances, c.nbConserves);
        Afficher(3429, ::Texte(TXT_RP_TERMINE));
        if (document_ != nullptr) document_->m_radioProtection.bAfficher = 1;
        Appliquer(EtapeRadioProt::Resultats);
    }
    if (cadre_ != nullptr) cadre_->MettreAJourVues(3);
}

void CRadioProtDlg::OnCancel() {
    if (BoiteMessage(::Texte(TXT_RP_CONFIRMER_ARRET), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (enCours_) {
        // The running stage stops at its next test, then resets the study once it has returned.
        calcul_->DemanderArret();
        return;
    }
    Resynchroniser();
    calcul_->source = source_;
    calcul_->Initialiser();
    ecranAffiche_ = nullptr;
    Appliquer(EtapeRadioProt::Arrete);
    if (cadre_ != nullptr) cadre_->MettreAJourVues(3);
}

void CRadioProtDlg::OnChoisirSource() {
    if (document_ == nullptr || cadre_ == nullptr || enCours_) return;
    Resynchroniser();
    CComposant* c = cadre_->ComposantSelectionne();
    if (c == nullptr) {
        BoiteMessage(::Texte(TXT_RP_SOURCE_ATTENDUE), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (EstGroupe(c)) {
        // Said, not done silently: the rule of the source.
        Afficher(3422, ::Texte(TXT_RP_SANS_SOURCE));
        sourceChoisie_ = false;
        BoiteMessage(::Texte(TXT_RP_SOURCE_ATTENDUE), MB_OK | MB_ICONINFORMATION);
    } else {
        source_ = c;
        calcul_->source = c;
        Afficher(3422, c->nom);
        sourceChoisie_ = true;
        calcul_->DebitDepuisSource();
    }
    Appliquer(etape_ == EtapeRadioProt::OuvertSansSource && sourceChoisie_
                  ? EtapeRadioProt::OuvertAvecSource
                  : etape_);
}

void CRadioProtDlg::OnAfficherEcran() {
    if (document_ == nullptr || cadre_ == nullptr || enCours_) return;
    CComposant* c = cadre_->ComposantSelectionne();
    if (c == nullptr) return;
    if (EstGroupe(c)) {
        Afficher(3427, ::Texte(TXT_RP_SANS_ECRAN));
        return;
    }
    if (!ModeleIntact()) return;
    ecranAffiche_ = c;
    Afficher(3427, c->nom);
    calcul_->AfficherEcran(c->nom);
    auto it = calcul_->ecrans.find(c->nom);
    if (c == source_ || it == calcul_->ecrans.end()) return;
    const CEcranRadioProt& e = *it->second;
    Afficher(3424, Format("%f", e.S1));
    Afficher(3425, Format("%f", e.S2));
    Afficher(3426, Format("%f", e.S3));
    Afficher(3438, Format("%f", e.d1 != 0 ? e.d1 : e.d0));
    Afficher(3437, Format("%f", e.d2));
    Afficher(3436, Format("%f", e.d3));
}

void CRadioProtDlg::OnParametres() {
    CRadioProtParamDlg d(*calcul_, nullptr);
    d.ShowModal();
}

namespace {

DemandeFichier Demande(bool enregistrer, unsigned filtre, const char* extension) {
    DemandeFichier d;
    d.enregistrer = enregistrer;
    d.confirmerEcrasement = enregistrer;
    d.fichierExistant = !enregistrer;
    d.extensionDefaut = extension;
    d.filtre = ::Texte(filtre) + " (*." + extension + ")|*." + extension + "|All Files (*.*)|*.*||";
    return d;
}

}  // namespace

void CRadioProtDlg::OnCharger() {
    if (enCours_ || document_ == nullptr) return;
    const std::string chemin = ChoisirFichier(Demande(false, TXT_RP_FILTRE_ETUDE, "rp"));
    if (chemin.empty()) return;
    Resynchroniser();
    if (!VerifierModele()) return;
    calcul_->source = source_;
    std::string erreur;
    if (!calcul_->LireEtude(chemin, &erreur)) {
        if (!erreur.empty()) BoiteMessage(erreur, MB_OK | MB_ICONWARNING);
        return;
    }
    ecranAffiche_ = nullptr;
    if (calcul_->ecranAbsent) {
        BoiteMessage(::Texte(TXT_RP_ECRAN_ABSENT), MB_OK | MB_ICONWARNING);
        Appliquer(EtapeRadioProt::Arrete);
    } else {
        resultatsEnregistres_ = true;
        Appliquer(EtapeRadioProt::Resultats);
        document_->m_radioProtection.bAfficher = 1;
    }
    if (cadre_ != nullptr) cadre_->MettreAJourVues(3);
}

void CRadioProtDlg::OnEnregistrer() {
    if (enCours_) return;
    const std::string chemin = ChoisirFichier(Demande(true, TXT_RP_FILTRE_ETUDE, "rp"));
    if (chemin.empty() || !ModeleIntact()) return;
    std::string erreur;
    if (!calcul_->EcrireEtude(chemin, &erreur)) {
        BoiteMessage(::Texte(TXT_RP_ETUDE_NON_ECRITE) + "\n" + erreur, MB_OK | MB_ICONWARNING);
        return;
    }
    resultatsEnregistres_ = true;
}

void CRadioProtDlg::OnExporterRapport() {
    if (enCours_) return;
    const std::string refus = calcul_->RefusRapport();
    if (!refus.empty()) {
        BoiteMessage(refus, MB_OK | MB_ICONWARNING);
        return;
    }
    const std::string chemin = ChoisirFichier(Demande(true, TXT_RP_FILTRE_RAPPORT, "xls"));
    if (chemin.empty() || !ModeleIntact()) return;
    std::string erreur;
    if (!calcul_->EcrireRapport(chemin, &erreur)) {
        BoiteMessage(::Texte(TXT_RP_RAPPORT_NON_CREE), MB_OK | MB_ICONWARNING);
        return;
    }
    CMainFrame::LanceurProgrammes()({"xdg-open", chemin});
    resultatsEnregistres_ = true;
}

void CRadioProtDlg::Plage(int maximum) {
    barre_->SetRange(std::max(1, maximum));
    barre_->SetValue(0);
}

void CRadioProtDlg::Pas() {
    if (barre_->GetValue() < barre_->GetRange()) barre_->SetValue(barre_->GetValue() + 1);
}

void CRadioProtDlg::Compteurs(int64_t lances, int64_t conserves) {
    Afficher(3430, std::to_string(lances));
    Afficher(3432, std::to_string(conserves));
}

void CRadioProtDlg::Pomper() {
    if (wxTheApp != nullptr) wxTheApp->Yield(true);
}

void CRadioProtDlg::SurFermeture(wxCloseEvent& e) {
    if (enCours_ && e.CanVeto()) {
        e.Veto();
        return;
    }
    if (courant == this) courant = nullptr;
    calcul_.reset();
    if (cadre_ != nullptr) cadre_->MettreAJourVues(3);
    Destroy();
}

void CRadioProtDlg::SurTouche(wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
        OnOK();
        return;
    }
    if (k == WXK_ESCAPE) {
        OnCancel();
        return;
    }
    e.Skip();
}
