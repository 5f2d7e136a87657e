#include "exchange/ui/CImportAvanceDlg.h"

#include <fstream>
#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/CAction.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CButtonVE.h"
#include "exchange/CStepImport.h"
#include "exchange/TextesExchange.h"
#include "model/CComposant.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

CStepADVImportDlg* courant = nullptr;

// The message of a result code, with its icon (none for 0).
struct Message {
    int texte;  // index into the dialog's messages, -1 none
    int icone;
};
Message MessageDuCode(int code) {
    switch (code) {
        case CStepImport::FAIT: return {-1, 0};
        case CStepImport::FAIT_FORMES_INVALIDES: return {0, MB_ICONWARNING};
        case CStepImport::LECTURE_VIDE: return {1, MB_ICONERROR};
        case CStepImport::LECTURE_ERREUR: return {2, MB_ICONERROR};
        case CStepImport::LECTURE_ECHEC: return {3, MB_ICONERROR};
        case CStepImport::LECTURE_ARRET: return {4, MB_ICONERROR};
        case CStepImport::PAS_XCAF: return {5, MB_ICONERROR};
        case CStepImport::TRANSFERT_ECHOUE: return {6, MB_ICONERROR};
        default: return {7, MB_ICONERROR};
    }
}

bool Reussi(int code) {
    return code == CStepImport::FAIT || code == CStepImport::FAIT_FORMES_INVALIDES;
}

// True when a file can be created beside the path (the folder is writable).
bool DossierInscriptible(const std::string& chemin) {
    const std::string essai = chemin + ".essai-" + std::to_string(getpid());
    {
        std::ofstream f(essai);
        if (!f) return false;
    }
    SupprimerFichier(essai);
    return true;
}

std::string AvecExtensionRay(const std::string& chemin) {
    return chemin.find(".ray") == std::string::npos ? chemin + ".ray" : chemin;
}

}  // namespace

const CStepADVImportDlg::Ids CStepADVImportDlg::kIdsStep = {4561, 4562, 4587, 4588, 7003, 4565,
                                                            4566, 4589, 4590, 4563, 4564};
const CStepADVImportDlg::Ids CStepADVImportDlg::kIdsIges = {4570, 4571, 7182, 7186, 7185, 7179,
                                                            7180, 7183, 7184, 4574, 4573};

struct CStepADVImportDlg::Resultat {
    int code = CStepImport::AUTRE;
    std::unique_ptr<CComposant> structure;
    std::vector<std::string> solidesIgnores;
    std::string erreurNoyau;
    std::string cheminFormesInvalides;
    bool echecFormesInvalides = false;
    CComposant* cible = nullptr;
};

CStepADVImportDlg::CStepADVImportDlg(int id, CMainFrame* c, COrvaneDoc* d)
    : wxDialog(c, wxID_ANY, W(Texte(id == 230 ? 79003 : 79002))),
      document(d),
      cadre(c),
      templateId(id),
      ids(id == 230 ? kIdsIges : kIdsStep) {
    const int numeros[8] = {36167, 34675, 34676, 36165, 36170, 34678, 34679, 36171};
    for (int i = 0; i < 8; ++i) messages[i] = Texte(numeros[i]);
    Construire();
    courant = this;
}

CStepADVImportDlg::~CStepADVImportDlg() {
    travail.Arreter();
    if (courant == this) courant = nullptr;
}

CStepADVImportDlg* CStepADVImportDlg::Courant() { return courant; }

double CStepADVImportDlg::Diviseur(int position) {
    const double d = 101.0 - position;
    return d * d;
}

std::string CStepADVImportDlg::DestinationDerivee(const std::string& source) {
    const size_t barre = source.find_last_of("/\\");
    const size_t point = source.rfind('.');
    if (point == std::string::npos || (barre != std::string::npos && point < barre))
        return std::string();
    return source.substr(0, point) + ".ray";
}

void CStepADVImportDlg::Construire() {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    const auto ligne = [&](int texte, wxWindow* champ, wxWindow* bouton) {
        principal->Add(new wxStaticText(this, wxID_ANY, W(Texte(texte))), 0,
                       wxLEFT | wxRIGHT | wxTOP, 10);
        auto* l = new wxBoxSizer(wxHORIZONTAL);
        l->Add(champ, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        l->Add(bouton, 0, wxALIGN_CENTER_VERTICAL);
        principal->Add(l, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    };
    champSource = new wxTextCtrl(this, ids.source, wxString(), wxDefaultPosition, wxSize(360, -1));
    boutonSource = new CButtonVE_Image(this, ids.parcourirSource, "...");
    ligne(79004, champSource, boutonSource);

    auto* reglage = new wxBoxSizer(wxHORIZONTAL);
    reglage->Add(new wxStaticText(this, wxID_ANY, W(Texte(79005))), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    curseur = new wxSlider(this, ids.curseur, 91, 1, 100, wxDefaultPosition, wxSize(220, -1));
    reglage->Add(curseur, 1, wxALIGN_CENTER_VERTICAL);
    reglage->Add(new wxStaticText(this, wxID_ANY, W(Texte(79006))), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    indicateur = new wxStaticText(this, ids.indicateur, W(Texte(79013)));
    reglage->Add(indicateur, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
    principal->Add(reglage, 0, wxEXPAND | wxALL, 10);

    caseEnregistrer = new wxCheckBox(this, ids.enregistrer, W(Texte(79007)));
    principal->Add(caseEnregistrer, 0, wxLEFT | wxRIGHT, 10);
    champDestination =
        new wxTextCtrl(this, ids.destination, wxString(), wxDefaultPosition, wxSize(360, -1));
    boutonDestination = new CButtonVE_Image(this, ids.parcourirDestination, "...");
    ligne(79008, champDestination, boutonDestination);

    auto* cible = new wxBoxSizer(wxHORIZONTAL);
    cible->Add(new wxStaticText(this, wxID_ANY, W(Texte(79009))), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    optionNouveau = new wxRadioButton(this, ids.nouveauModele, W(Texte(79010)), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    optionCourant = new wxRadioButton(this, ids.modeleCourant, W(Texte(79011)));
    cible->Add(optionNouveau, 0, wxRIGHT, 10);
    cible->Add(optionCourant, 0);
    principal->Add(cible, 0, wxALL, 10);

    progression = new wxGauge(this, ids.progression, 6, wxDefaultPosition, wxSize(-1, 18));
    principal->Add(progression, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    texteEtat = new wxStaticText(this, ids.etat, wxString(), wxDefaultPosition, wxSize(-1, 36),
                                 wxST_NO_AUTORESIZE);
    principal->Add(texteEtat, 0, wxEXPAND | wxALL, 10);

    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutons->AddStretchSpacer(1);
    boutonImporter = new CButtonVE_Image(this, ID_IMPORTER, Texte(79012), BS_DEFPUSHBUTTON);
    boutons->Add(boutonImporter, 0, wxRIGHT, 6);
    boutonAnnuler = new CButtonVE_Image(this, ID_ANNULER, Texte(TXT_DLG_ANNULER));
    boutons->Add(boutonAnnuler, 0);
    principal->Add(boutons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(principal);
    SetEscapeId(ID_ANNULER);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourirSource(); }, ids.parcourirSource);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParcourirDestination(); },
        ids.parcourirDestination);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnImporter(); }, ID_IMPORTER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAnnuler(); }, ID_ANNULER);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnEnregistrer(); }, ids.enregistrer);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { modeCible = 0; }, ids.nouveauModele);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { modeCible = 1; }, ids.modeleCourant);
    Bind(
        wxEVT_SLIDER, [this](wxCommandEvent&) { MontrerIndicateur(); }, ids.curseur);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) {
            source = champSource->GetValue().utf8_string();
            const std::string d = DestinationDerivee(source);
            if (!d.empty()) {
                destination = d;
                champDestination->ChangeValue(W(destination));
            }
        },
        ids.source);
    Bind(
        wxEVT_TEXT,
        [this](wxCommandEvent&) { destination = champDestination->GetValue().utf8_string(); },
        ids.destination);
    Bind(wxEVT_CLOSE_WINDOW, &CStepADVImportDlg::SurFermeture, this);
}

void CStepADVImportDlg::ChargerImages() {
    boutonSource->ChargerBitmap(106);
    boutonImporter->ChargerBitmap(107);
    boutonDestination->ChargerBitmap(109);
    boutonAnnuler->ChargerBitmap(108);
}

bool CStepADVImportDlg::OnInitDialog() {
    ChargerImages();
    champSource->ChangeValue(W(source));
    const std::string d = DestinationDerivee(source);
    if (!d.empty()) destination = d;
    champDestination->ChangeValue(W(destination));
    champDestination->Enable(false);
    boutonDestination->Enable(false);
    curseur->SetValue(91);
    MontrerIndicateur();
    optionNouveau->SetValue(false);
    optionCourant->SetValue(true);
    optionNouveau->Enable(false);
    optionCourant->Enable(false);
    caseEnregistrer->SetValue(false);
    enregistrer = false;
    return true;
}

void CStepADVImportDlg::MontrerIndicateur() {
    const int p = curseur->GetValue();
    indicateur->Show(p == 90 || p == 91);
}

void CStepADVImportDlg::Etat(const std::string& texte) { texteEtat->SetLabel(W(texte)); }

void CStepADVImportDlg::OnParcourirSource() {
    if (enCours) return;
    DemandeFichier d;
    d.fichierExistant = true;
    d.filtre = Iges() ? Texte(34941) + " (*.iges)(*.igs)|*.iges;*.igs;||"
                      : Texte(34952) + " (*.step)(*.stp)|*.step;*.stp;||";
    d.cheminInitial = source;
    const std::string choisi = ChoisirFichier(d);
    if (choisi.empty()) return;
    source = choisi;
    champSource->ChangeValue(W(source));
    const std::string dest = DestinationDerivee(source);
    if (!dest.empty()) destination = dest;
    champDestination->ChangeValue(W(destination));
}

void CStepADVImportDlg::OnParcourirDestination() {
    if (enCours) return;
    DemandeFichier d;
    d.enregistrer = true;
    d.confirmerEcrasement = true;
    d.filtre = Texte(35000) + " (*.ray)|*.ray;||";
    d.extensionDefaut = "ray";
    d.cheminInitial = destination;
    const std::string choisi = ChoisirFichier(d);
    if (choisi.empty()) return;
    destination = choisi;
    champDestination->ChangeValue(W(destination));
}

void CStepADVImportDlg::OnEnregistrer() {
    enregistrer = !enregistrer;
    caseEnregistrer->SetValue(enregistrer);
    champDestination->Enable(enregistrer);
    boutonDestination->Enable(enregistrer);
}

void CStepADVImportDlg::DesactiverControles() {
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             champSource, champDestination, boutonSource, boutonDestination, curseur,
             caseEnregistrer, optionNouveau, optionCourant, boutonImporter})
        w->Enable(false);
}

void CStepADVImportDlg::ActiverControles() {
    for (wxWindow* w : std::initializer_list<wxWindow*>{champSource, boutonSource, curseur,
                                                        caseEnregistrer, boutonImporter})
        w->Enable(true);
    champDestination->Enable(enregistrer);
    boutonDestination->Enable(enregistrer);
}

void CStepADVImportDlg::OnImporter() {
    if (enCours || document == nullptr || cadre == nullptr) return;
    source = TexteSupprimerEspaces(source);
    importTermine = false;
    if (source.empty()) {
        Etat(Texte(34647));
        return;
    }
    if (enregistrer) {
        const std::string d = AvecExtensionRay(destination);
        if (FichierExiste(d) && BoiteMessage(Format(Texte(36150).c_str(), d.c_str()), MB_YESNO,
                                             MB_ICONWARNING) != IDYES)
            return;
        // Asked before the import, so that a refused save loses nothing.
        if (!DossierInscriptible(d)) {
            BoiteMessage(Format(Texte(64703).c_str(), d.c_str()), MB_OK, MB_ICONERROR);
            return;
        }
    }
    CComposant* cible = cadre->ComposantSelectionne();
    while (cible != nullptr && cible->type != CComposant::Structure) cible = cible->parent;
    if (cible == nullptr) return;
    if (Iges()) BoiteMessage(Texte(60001), MB_OK, MB_ICONWARNING);

    DesactiverControles();
    enCours = true;
    arretDemande = false;
    cadre->SetOccupe(true);
    progression->SetRange(6);
    progression->SetValue(0);
    const bool iges = Iges();
    const std::string chemin = source;
    const double diviseur = Diviseur(curseur->GetValue());
    COrvaneDoc* doc = document;
    wxWeakRef<CStepADVImportDlg> moi(this);
    travail.Lancer([=](const std::atomic<bool>& arret) {
        auto r = std::make_shared<Resultat>();
        r->cible = cible;
        r->structure = std::make_unique<CComposant>(CComposant::Structure, 0, "Import");
        std::unique_ptr<CStepImport> import =
            iges ? std::make_unique<CIgesImport>() : std::make_unique<CStepImport>();
        import->arret = &arret;
        import->progression = [moi](int position, int maximum) {
            if (moi)
                moi->CallAfter([moi, position, maximum] {
                    if (!moi) return;
        moi->progression->SetRange(std::max(maximum, 1));
        moi->progression->SetValue(std::min(position, std::max(maximum, 1)));
    });
};
        import->texteEtat = [moi](const std::string& t) {
            if (moi)
                moi->CallAfter([moi, t] {
                    if (moi) moi->Etat(t);
        });
        }
        ;
        r->code = import->Importer(chemin, r->structure.get(), diviseur, doc);
        r->solidesIgnores = import->solidesIgnores;
        r->erreurNoyau = import->erreurNoyau;
        r->cheminFormesInvalides = import->cheminFormesInvalides;
        r->echecFormesInvalides = import->echecFormesInvalides;
        if (moi)
            moi->CallAfter([moi, r] {
                if (moi) moi->Terminer(r);
            });
        });
        }

        void CStepADVImportDlg::Terminer(const std::shared_ptr<Resultat>& r) {
            travail.Joindre();
            enCours = false;
            cadre->SetOccupe(false);
            if (arretDemande) {
                // Cancelled: nothing of the run is attached, the dialog stays for another try.
                arretDemande = false;
                Etat(Texte(36170));
                ActiverControles();
                return;
            }
            const Message m = MessageDuCode(r->code);
            if (r->code == CStepImport::AUTRE && !r->erreurNoyau.empty())
                BoiteMessage(Format(Texte(79014).c_str(), r->erreurNoyau.c_str()), MB_OK,
                             MB_ICONERROR);
            else if (m.texte >= 0) BoiteMessage(messages[m.texte], MB_OK, m.icone);
            if (!r->solidesIgnores.empty()) {
                std::string liste;
                for (const std::string& s : r->solidesIgnores)
                    liste += (liste.empty() ? "" : "\n") + s;
                BoiteMessage(Format(Texte(79000).c_str(), liste.c_str()), MB_OK, MB_ICONWARNING);
            }
            if (r->echecFormesInvalides)
                BoiteMessage(Format(Texte(64703).c_str(), r->cheminFormesInvalides.c_str()), MB_OK,
                             MB_ICONERROR);

            if (Reussi(r->code) && r->structure && r->cible) {
                // The worker's components join the model here, on the interface thread, in its order.
                CComposant* cible = r->cible;
                std::vector<std::unique_ptr<CComposant>> enfants = std::move(r->structure->enfants);
                r->structure->enfants.clear();
                for (auto& e : enfants) {
                    e->parent = nullptr;
                    cible->InsererEnfant(cible->NbEnfants(), e);
                }
                cible->MettreAJourMatrices();
            }
            ActiverControles();
            cadre->OnRafraichirArbre();
            if (r->cible) r->cible->SelectionnerDansArbre();
            cadre->DemanderRecentrage();
            cadre->MettreAJourVues(3);
            importTermine = Reussi(r->code);
            Fermer();
        }

        void CStepADVImportDlg::Fermer() {
            // The model is saved only after an import that succeeded.
            if (importTermine && enregistrer && document) {
                destination = AvecExtensionRay(destination);
                document->EnregistrerModele(destination);
            }
            if (IsModal()) EndModal(wxID_CANCEL);
        }

        void CStepADVImportDlg::OnAnnuler() {
            if (enCours) {
                arretDemande = true;
                travail.DemanderArret();
                return;
            }
            if (IsModal()) EndModal(wxID_CANCEL);
        }

        void CStepADVImportDlg::SurFermeture(wxCloseEvent& e) {
            if (enCours && e.CanVeto()) {
                e.Veto();
                return;
            }
            if (IsModal()) EndModal(wxID_CANCEL);
            else e.Skip();
        }

        void CStepADVImportDlg::Executer(CMainFrame& cadre, bool iges) {
            cadre.Journaliser(iges ? 130 : 128);
            COrvaneDoc* document = cadre.GetActiveDocument();
            if (!document || !document->m_pRacine) return;
            CComposant* racine = document->m_pRacine;
            CComposant* lieu =
                document->m_pComposantSelectionne ? document->m_pComposantSelectionne : racine;
            auto groupe =
                std::make_unique<CComposant>(CComposant::Structure, 0, Texte(iges ? 34817 : 34826));
            CComposant* const g = groupe.get();
            ElementArbre item = nullptr;
            VArbreModele* arbre = cadre.ArbreModele();
            lieu->AjouterComposant(groupe, nullptr, nullptr, item, arbre, false);
            if (groupe && lieu != racine)
                racine->AjouterComposant(groupe, nullptr, nullptr, item, arbre, false);
            if (groupe) return;  // refused by the hierarchy
            g->SelectionnerDansArbre();

            std::string source;
            {
                std::unique_ptr<CStepADVImportDlg> dialogue =
                    iges ? std::make_unique<CIgesADVImportDlg>(&cadre, document)
                         : std::make_unique<CStepADVImportDlg>(&cadre, document);
                dialogue->OnInitDialog();
                dialogue->CentreOnParent();
                dialogue->ShowModal();
                source = dialogue->source;
            }
            // The group is named after the imported file.
            const size_t barre = source.find_last_of("/\\");
            std::string partie = barre == std::string::npos ? source : source.substr(barre + 1);
            if (partie.empty()) partie = Texte(34830) + (iges ? ".iges" : ".step");

            if (g->NbEnfants() > 0) {
                g->nom = Texte(iges ? 34817 : 34810) + " " + partie;
                if (document->m_pAction)
                    document->m_pAction->EnregistrerEtat(g, CAction::INSERTION, g->nom);
                document->SetModifiedFlag(true);
                cadre.OnRafraichirArbre();
                g->SelectionnerDansArbre();
                // What was imported is shown whole, wherever the panes looked before.
                if (g->ZoomerSur()) return;
            } else {
                if (g->parent) g->parent->SupprimerEnfant(g, arbre);
                cadre.OnRafraichirArbre();
            }
            cadre.DemanderRecentrage();
            cadre.MettreAJourVues(3);
        }
