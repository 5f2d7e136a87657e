#include "model_tools/ui/CChevauchementDlg.h"

#include <functional>
#include <system_error>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/DialogueNonModal.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "model_tools/ui/PosteDialogue.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"

namespace {

constexpr unsigned TXT_TITRE = 78500;
constexpr unsigned TXT_ETAT = 78501;
constexpr unsigned TXT_PAIRES = 78502;
constexpr unsigned TXT_INTERSECTION = 78503;
constexpr unsigned TXT_FERMER = 78504;
constexpr unsigned TXT_ECHEC = 78505;
constexpr unsigned TXT_CALCUL_INTERSECTION = 78506;

CChevauchementDlg* courant = nullptr;

wxString W(const std::string& s) { return wxString::FromUTF8(s); }

template <class F>
void Parcourir(CComposant* c, const F& f) {
    if (!c) return;
    f(c);
    for (auto& e : c->enfants) Parcourir(e.get(), f);
}

}  // namespace

CChevauchementDlg* CChevauchementDlg::Courant() { return courant; }

void CChevauchementDlg::Ouvrir(CMainFrame& cadre) {
    if (RamenerFenetre(courant)) return;
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (!doc) return;
    auto* d = new CChevauchementDlg(&cadre, doc);
    d->Show();
}

CChevauchementDlg::CChevauchementDlg(CMainFrame* cadre, COrvaneDoc* doc)
    : wxDialog(cadre, IDD, W(Texte(TXT_TITRE)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX),
      document(doc),
      fenetrePrincipale(cadre),
      poste(std::make_shared<PosteDialogue>(this)) {
    courant = this;
    ChargerTextes();
    auto* principal = new wxBoxSizer(wxVERTICAL);
    principal->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_ETAT))), 0, wxLEFT | wxTOP, 8);
    listeEtat = new wxListBox(this, ID_ETAT, wxDefaultPosition, wxSize(460, 70));
    principal->Add(listeEtat, 0, wxEXPAND | wxALL, 8);
    progression =
        new CTextProgressCtrl(this, ID_PROGRESSION, 0, wxDefaultPosition, wxSize(460, 20));
    principal->Add(progression, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    principal->Add(new wxStaticText(this, wxID_ANY, W(Texte(TXT_PAIRES))), 0, wxLEFT | wxTOP, 8);
    listePaires = new wxListBox(this, ID_PAIRES, wxDefaultPosition, wxSize(460, 220), 0, nullptr,
                                wxLB_SINGLE | wxLB_HSCROLL);
    principal->Add(listePaires, 1, wxEXPAND | wxALL, 8);
    auto* boutons = new wxBoxSizer(wxHORIZONTAL);
    boutonLancer = new wxButton(this, ID_LANCER, W(texteBoutonLancer));
    boutonIntersection = new wxButton(this, ID_INTERSECTION, W(Texte(TXT_INTERSECTION)));
    boutons->Add(boutonLancer, 0, wxRIGHT, 6);
    boutons->Add(boutonIntersection, 0, wxRIGHT, 6);
    boutons->AddStretchSpacer(1);
    boutons->Add(new wxButton(this, wxID_CANCEL, W(Texte(TXT_FERMER))), 0);
    principal->Add(boutons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(principal);
    boutonIntersection->Enable(false);
    InitialiserProgression(1, 1, 0);
    progression->Enable(false);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnLancer(); }, ID_LANCER);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAfficherIntersection(); }, ID_INTERSECTION);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Fermer(); }, wxID_CANCEL);
    Bind(
        wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChangePaires(); }, ID_PAIRES);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Fermer(); });
}

CChevauchementDlg::~CChevauchementDlg() {
    poste->Fermer();
    moteur.Annuler();
    arretIntersection = true;
    if (threadDetection.joinable()) threadDetection.join();
    if (threadIntersection.joinable()) threadIntersection.join();
    if (EnCours()) SetOccupe(false);
    if (courant == this) courant = nullptr;
}

void CChevauchementDlg::ChargerTextes() {
    texteBoutonArret = Texte(36188);
    texteBoutonLancer = Texte(36183);
    texteDebut = Texte(36177);
    texteFormesVerifiees = Texte(36184);
    texteAnnulation = Texte(36186);
    texteSansIntersection = Texte(36187);
    texteNbFormes = Texte(36178);
    texteNbInvalides = Texte(36179);
    texteNbChevauchements = Texte(36180);
    texteTropPeu = Texte(36181);
}

void CChevauchementDlg::SetOccupe(bool occupe) {
    if (fenetrePrincipale) fenetrePrincipale->SetOccupe(occupe);
}

void CChevauchementDlg::OnLancer() {
    if (intersectionEnCours) {
        arretIntersection = true;
        return;
    }
    if (calculEnCours) {
        Arreter();
        return;
    }
    if (!document || !document->m_pRacine) return;
    if (document->m_pRacine->CompterElements() < 2) {
        AfficherEtat(texteTropPeu);
        return;
    }
    const int reponse = BoiteMessage(Texte(36182), MB_YESNO, MB_ICONEXCLAMATION);
    Raise();  // back over the frame once the question has gone
    if (reponse != IDYES) return;
    Lancer();
}

void CChevauchementDlg::Lancer() {
    Preparer();
    AfficherEtat(texteDebut);
    boutonIntersection->Enable(false);
    boutonLancer->SetLabel(W(texteBoutonArret));
    calculEnCours = true;
    SetOccupe(true);
    try {
        threadDetection = std::thread([this] { moteur.Executer(); });
    } catch (const std::system_error& e) {
        OnFin(MessageDetection{CDetectionChevauchement::MessageEchec, 0, 0, e.what()});
    }
}

void CChevauchementDlg::Preparer() {
    if (!document || !document->m_pRacine) return;
    CComposant* racine = document->m_pRacine;
    EffacerIntersection();
    CBoitesEnglobantes boites;
    boites.Reinitialiser(racine, true);
    racine->MettreAJourMatrices();
    boites.CalculerBoite(CMatrice(), racine);
    // The worker posts into the mailbox, never into the window.
    std::shared_ptr<PosteDialogue> p = poste;
    moteur.Definir(racine, [p, this](const MessageDetection& m) {
        PosteDialogue::Poster(p, [this, m] { OnMessage(m); });
    });
    InitialiserProgression(1, 1, 0);
    ViderPaires();
}

void CChevauchementDlg::InitialiserProgression(int maximum, int pas, int position) {
    progression->SetLabel(wxString());
    progression->SetBkColor(0xFFFFFF);
    progression->SetBarColor(0x00FF00);
    progression->SetTextColor(0);
    progression->SetRange32(0, maximum);
    progression->SetStep(pas);
    progression->SetPos(position);
    progression->Enable(true);
}

void CChevauchementDlg::OnMessage(const MessageDetection& m) {
    switch (m.code) {
        case CDetectionChevauchement::MessageProgression:
            progression->SetLabel(W(Format("%d / %d - ", m.wParam, m.lParam)));
            if (m.wParam == 1) {
                progression->SetRange32(0, m.lParam);
                progression->SetPos(1);
            } else {
                progression->StepIt();
            }
            break;
        case CDetectionChevauchement::MessageFormesVerifiees:
            if (!moteur.Annule()) AfficherEtat(texteFormesVerifiees);
            break;
        default: OnFin(m); break;
    }
}

void CChevauchementDlg::OnFin(const MessageDetection& m) {
    if (threadDetection.joinable()) threadDetection.join();
    calculEnCours = false;
    SetOccupe(false);
    if (m.code == CDetectionChevauchement::MessageAnnulee && fermetureDemandee) {
        Fermer();
        return;
    }
    fermetureDemandee = false;
    if (m.code == CDetectionChevauchement::MessageTerminee) {
        AfficherBilan();
    } else if (m.code == CDetectionChevauchement::MessageEchec) {
        const std::string t = Texte(TXT_ECHEC);
        AfficherEtat(FormatAccepte(t, "s") ? Format(t.c_str(), m.raison.c_str())
                                           : t + " " + m.raison);
    }
    boutonLancer->SetLabel(W(texteBoutonLancer));
    boutonLancer->Enable(true);
    progression->SetLabel(wxString());
    progression->Enable(false);
    ListerPaires();
}

void CChevauchementDlg::Arreter() {
    if (!threadDetection.joinable()) return;
    AfficherEtat(texteAnnulation);
    boutonLancer->Enable(false);
    moteur.Annuler();
}

void CChevauchementDlg::Fermer(bool modeleRemplace) {
    if (calculEnCours || intersectionEnCours) {
        fermetureDemandee = true;
        if (calculEnCours) Arreter();
        else arretIntersection = true;
        return;
    }
    if (modeleRemplace) {
        modesGardes.clear();
        modesPris = false;
        ViderPaires();
    }
    if (document && document->m_pRacine) {
        EffacerIntersection();
        RendreModes();
        document->m_pRacine->SelectionnerDansArbre();
        document->m_pRacine->ZoomerSur();
        MettreAJourVues();
    }
    poste->Fermer();
    if (courant == this) courant = nullptr;
    Destroy();
}

void CChevauchementDlg::AfficherEtat(const std::string& texte) {
    listeEtat->Clear();
    listeEtat->Append(wxString());
    listeEtat->Append(W(texte));
    listeEtat->Update();
}

void CChevauchementDlg::AfficherBilan() {
    listeEtat->Clear();
    listeEtat->Append(W(Format("- %d %s", moteur.GetNbFormes(), texteNbFormes.c_str())));
    listeEtat->Append(
        W(Format("- %d %s", moteur.GetNbFormesInvalides(), texteNbInvalides.c_str())));
    listeEtat->Append(
        W(Format("- %d %s", moteur.GetNbChevauchements(), texteNbChevauchements.c_str())));
}

void CChevauchementDlg::ViderPaires() {
    listePaires->Clear();
    donneesPaires.clear();
}

void CChevauchementDlg::ListerPaires() {
    ViderPaires();
    const CComposant* precedent = nullptr;
    const int n = moteur.GetNbChevauchements();
    for (int i = 0; i < n; ++i) {
        CPaireChevauchement* p = moteur.GetPaire(i);
        if (!p || !p->composantA || !p->composantB) continue;
        if (p->composantA != precedent) {
            listePaires->Append(W(p->composantA->GetChemin(false) + " ==> "));
            donneesPaires.push_back(nullptr);
        }
        listePaires->Append(W(Format("  - %s", p->composantB->GetChemin(false).c_str())));
        donneesPaires.push_back(p);
        precedent = p->composantA;
    }
}

CPaireChevauchement* CChevauchementDlg::PaireDeLigne(int ligne) const {
    return ligne >= 0 && size_t(ligne) < donneesPaires.size() ? donneesPaires[size_t(ligne)]
                                                              : nullptr;
}

bool CChevauchementDlg::PaireDansModele(const CPaireChevauchement* paire) const {
    bool a = false, b = false;
    Parcourir(document ? document->m_pRacine : nullptr, [&](CComposant* c) {
        a = a || c == paire->composantA;
        b = b || c == paire->composantB;
    });
    return a && b;
}

void CChevauchementDlg::GarderModes() {
    if (modesPris || !document) return;
    modesPris = true;
    Parcourir(document->m_pRacine, [this](CComposant* c) {
        if (c->EstFeuille()) modesGardes[c] = c->modeAffichage;
    });
}

void CChevauchementDlg::RendreModes() {
    if (!modesPris || !document) return;
    Parcourir(document->m_pRacine, [this](CComposant* c) {
        const auto m = modesGardes.find(c);
        if (c->EstFeuille() && m != modesGardes.end()) c->SetModeAffichage(m->second);
    });
    document->m_pRacine->ActualiserModeAffichage();
    modesGardes.clear();
    modesPris = false;
}

void CChevauchementDlg::MettreAJourVues() {
    if (fenetrePrincipale) fenetrePrincipale->MettreAJourVues(0);
}

void CChevauchementDlg::EffacerIntersection() {
    if (document) document->EtatVue().EffacerSolideChevauchement();
}

void CChevauchementDlg::OnSelChangePaires() {
    if (!document || !document->m_pRacine || EnCours()) return;
    const int ligne = listePaires->GetSelection();
    if (ligne == wxNOT_FOUND || size_t(ligne) >= donneesPaires.size()) return;
    // The model changed since the run: its pairs may name deleted elements.
    CPaireChevauchement* paire = donneesPaires[size_t(ligne)];
    CPaireChevauchement* suivante =
        size_t(ligne) + 1 < donneesPaires.size() ? donneesPaires[size_t(ligne) + 1] : nullptr;
    if ((paire && !PaireDansModele(paire)) || (!paire && suivante && !PaireDansModele(suivante))) {
        ViderPaires();
        boutonIntersection->Enable(false);
        return;
    }
    GarderModes();
    document->m_pRacine->SetModeAffichage(CComposant::AffichageCache);
    EffacerIntersection();
    if (paire) {
        AfficherPaire(paire, CComposant::AffichagePlein, 1);
        boutonIntersection->Enable(true);
        return;
    }
    boutonIntersection->Enable(false);
    if (suivante) {
        suivante->composantA->SetModeAffichage(CComposant::AffichagePlein);
        suivante->composantA->SelectionnerDansArbre();
        suivante->composantA->ZoomerSur();
    }
    MettreAJourVues();
}

void CChevauchementDlg::AfficherPaire(CPaireChevauchement* paire, int mode, int cible) {
    if (!paire || !document || !paire->composantA || !paire->composantB) return;
    GarderModes();
    document->m_pRacine->SetModeAffichage(CComposant::AffichageCache);
    paire->composantA->SetModeAffichage(mode);
    paire->composantB->SetModeAffichage(mode);
    CComposant* vise = cible == 1 ? paire->composantA : cible == 2 ? paire->composantB : nullptr;
    if (vise) {
        vise->SelectionnerDansArbre();
        vise->ZoomerSur();
    }
    MettreAJourVues();
}

void CChevauchementDlg::OnAfficherIntersection() {
    if (EnCours()) return;
    CPaireChevauchement* paire = PaireDeLigne(listePaires->GetSelection());
    if (!paire || !PaireDansModele(paire)) return;
    // The common solid is computed off the main thread, under its time limit; the run button
    // stops it meanwhile.
    intersectionEnCours = true;
    arretIntersection = false;
    SetOccupe(true);
    AfficherEtat(Texte(TXT_CALCUL_INTERSECTION));
    boutonIntersection->Enable(false);
    boutonLancer->SetLabel(W(texteBoutonArret));
    std::shared_ptr<PosteDialogue> p = poste;
    const auto fin = [this, paire] {
        if (threadIntersection.joinable()) threadIntersection.join();
        intersectionEnCours = false;
        SetOccupe(false);
        boutonLancer->SetLabel(W(texteBoutonLancer));
        boutonIntersection->Enable(true);
        AfficherBilan();
        if (fermetureDemandee) {
            fermetureDemandee = false;
            Fermer();
            return;
        }
        AfficherIntersection(paire);
    };
    try {
        threadIntersection = std::thread([this, paire, p, fin] {
            paire->CalculerIntersection(&arretIntersection);
            PosteDialogue::Poster(p, fin);
        });
    } catch (const std::system_error&) {
        paire->erreur = true;
        fin();
    }
}

void CChevauchementDlg::AfficherIntersection(CPaireChevauchement* paire) {
    if (!paire || !document) return;
    if (paire->composantA && paire->composantB)
        AfficherPaire(paire, CComposant::AffichageContours, 0);
    EffacerIntersection();
    if (paire->intersection.IsNull()) {
        BoiteMessage(texteSansIntersection, MB_OK);
        return;
    }
    document->EtatVue().DefinirSolideChevauchement(
        std::make_shared<CComposant>(paire->intersection));
    MettreAJourVues();
}
