/*
 * Turns the events of a run into what its dialog shows, handles the run's stop and end, and fills
 * and walks the component trees. AppliquerEvenement hands each event to a SuiviProgressionMC
 * first, then draws the bar and the progress text from its percentage, so the two agree. Tree
 * items carry component pointers as integer data, which the walking functions cast back, so the
 * components must outlive the items. DemanderArret passes a stop request to the driver;
 * FinirTravailleur joins the worker before it evaluates and clears that request.
 */
#include "mc_runs/ui/OutilsDialoguesMC.h"

#include "app/COrvaneDoc.h"
#include "app/ParametresAnalyse.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CTextProgressCtrl.h"
#include "controls/ui/ComboTree.h"
#include "model/CComposant.h"
#include "mc_runs/drivers/CalculDirect.h"
#include "mc_runs/drivers/VPiloteMC.h"
#include "platform/DialogueFichier.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include <wx/textctrl.h>

namespace mc_ui {

wxString T(unsigned numero) { return W(::Texte(numero)); }

// Within mc_ui this name hides the global Texte, so language texts are fetched with an explicit
// ::. A null edit reads as an empty string.
std::string Texte(const wxTextCtrl* edit) {
    return edit ? edit->GetValue().utf8_string() : std::string();
}

// The value -1 marks an absent number, so the pair selects the action: (-1, -1) one step, (-1, 5)
// step size 5, (40, -1) position 40, (0, 100) a range. The double -1 has to be tested first, since
// the two tests after it would match it too.
void AppliquerProgression(CTextProgressCtrl& barre, const EvenementMC& e) {
    if (e.a == -1 && e.b == -1) barre.StepIt();
    else if (e.a == -1) barre.SetStep(static_cast<int>(e.b));
    else if (e.b == -1) barre.SetPos(static_cast<int>(e.a));
    else barre.SetRange32(static_cast<int>(e.a), static_cast<int>(e.b));
}

// Must run before each new run: Monter only raises the percentage, so the old value would
// otherwise stay. Zero or negative batch counts are taken as one batch.
void SuiviProgressionMC::Debut(int64_t lots) {
    lots_ = std::max<int64_t>(1, lots);
    calcul_ = calculs_ = 1;
    pourcentage_ = 0;
}

// Clamps to 0..100, drops the fraction and keeps the higher value, so late or smaller figures
// leave the display unchanged.
void SuiviProgressionMC::Monter(double pourcentage) {
    const int p = static_cast<int>(std::clamp(pourcentage, 0.0, 100.0));
    pourcentage_ = std::max(pourcentage_, p);
}

bool SuiviProgressionMC::Prendre(const EvenementMC& e) {
    const int avant = pourcentage_;
    switch (e.type) {
        case EvenementMC::PROGRESSION:
            // A position (a, -1): the finished batches in percent; a range starts nothing new.
            if (e.a >= 0 && e.b == -1) Monter(static_cast<double>(e.a));
            break;
        case EvenementMC::LIGNE1: {
            int k = 0, n = 0;
            if (std::sscanf(e.texte.c_str(), "%d/%d :", &k, &n) == 2 && k >= 1 && n >= k) {
                calcul_ = k;
                calculs_ = n;
            }
            break;
        }
        case EvenementMC::LIGNE2: {
            // The histories of the calculation under way measure the run only when it is one batch.
            const size_t signe = e.texte.find('%');
            // With several batches the finished batches already give the percentage, and the
            // progress of one calculation would overstate the run.
            if (lots_ != 1 || signe == std::string::npos || !EstTexteProgression(e.texte)) break;
            size_t debut = signe;
            while (debut > 0 && std::isdigit(static_cast<unsigned char>(e.texte[debut - 1])))
                --debut;
            if (debut == signe) break;
            const double dansCalcul = std::atof(e.texte.substr(debut, signe - debut).c_str());
            // Each calculation takes an equal share of the run: at 50% of calculation 2 of 4, (1 +
            // 0.5) / 4 * 100 = 37.5, shown as 37.
            Monter(((calcul_ - 1) + dansCalcul / 100.0) / calculs_ * 100.0);
            break;
        }
        default: break;
    }
    return pourcentage_ != avant;
}

// The result passes EstTexteProgression, so a label written from it is recognised and refreshed by
// later events.
std::string SuiviProgressionMC::TexteLigne2() const {
    return Format("%s : %d%% %s", ::Texte(36043).c_str(), pourcentage_, ::Texte(36047).c_str());
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool SuiviProgressionMC::EstTexteProgression(const std::string& texte) {
    const std::string attente = ::Texte(36043) + " : ";
    return texte.rfind(attente, 0) == 0 && texte.find('%') != std::string::npos;
}

bool AppliquerEvenement(wxWindow& dialogue, CTextProgressCtrl& barre, const EvenementMC& e,
                        const std::function<void(const wxString&)>& statut1,
                        SuiviProgressionMC& suivi) {
    constexpr int kStatut2 = 2431, kRestant = 2391;
    // Taken before the switch because the cases below display the percentage this call may have
    // raised.
    const bool change = suivi.Prendre(e);
    wxWindow* ligne2 = dialogue.FindWindow(kStatut2);
    // The bar and the progress text of status line 2 show the same percentage.
    auto montrer = [&] {
        if (barre.GetPos() != suivi.Pourcentage()) barre.SetPos(suivi.Pourcentage());
        if (ligne2 && SuiviProgressionMC::EstTexteProgression(ligne2->GetLabel().utf8_string()))
            ligne2->SetLabel(W(suivi.TexteLigne2()));
    };
    switch (e.type) {
        case EvenementMC::LIGNE1:
            if (!e.texte.empty()) statut1(W(e.texte));
            return true;
        case EvenementMC::LIGNE2:
            if (e.texte.empty()) return true;
            if (SuiviProgressionMC::EstTexteProgression(e.texte)) {
                // Written before montrer, which only refreshes a label that is already a progress
                // text; a different message standing there would otherwise remain.
                if (ligne2) ligne2->SetLabel(W(suivi.TexteLigne2()));
                montrer();
            } else if (ligne2) {
                ligne2->SetLabel(W(e.texte));
            }
            return true;
        case EvenementMC::TEMPS_RESTANT:
            if (!e.texte.empty()) dialogue.FindWindow(kRestant)->SetLabel(W(e.texte));
            return true;
        case EvenementMC::PROGRESSION:
            // A plain position (a, -1) is not sent to the bar directly; it reaches it through the
            // tracked percentage, which cannot go back.
            if (e.b != -1 || e.a == -1)
                AppliquerProgression(barre, e);  // range, step size or one step
            // After a range or step size the tracked percentage is put back on the bar. A single
            // step (-1, -1) changes no percentage, so the bar keeps the position the step gave it.
            if (change || e.b != -1) montrer();
            return true;
        default: return false;
    }
}

// Reads line by line and remembers the last run and volume until a dose line uses them, so several
// volumes of one run share its particle. A file that cannot be opened gives an empty text.
std::string TexteDosesAdjoint(const std::string& chemin) {
    std::ifstream f(chemin);
    std::string ligne, particule, volume, texte;
    int n = 0;
    auto apres = [&ligne](const char* debut) -> const char* {
        const size_t l = std::char_traits<char>::length(debut);
        return ligne.compare(0, l, debut) == 0 ? ligne.c_str() + l : nullptr;
    };
    while (std::getline(f, ligne)) {
        while (!ligne.empty() && (ligne.back() == '\r' || ligne.back() == ' ')) ligne.pop_back();
        if (const char* p = apres("# Results for run : ")) particule = p;
        else if (const char* v = apres("# Sensitive volume : ")) {
            volume = v;
            // Cuts at the last " (" only: "Chip (A) (box)" becomes "Chip (A)".
            if (const size_t genre = volume.rfind(" ("); genre != std::string::npos)
                volume.resize(genre);
        } else if (const char* d = apres("# Total deposited dose = ")) {
            if (!texte.empty()) texte += "\n";
            texte += Format("%d. %s - %s : %s", ++n, volume.c_str(), particule.c_str(), d);
        }
    }
    return texte;
}

// The flag is set before the views are updated, so that the redraw can use it. Document and frame
// may each be null, and the event still counts as handled.
bool AppliquerRafraichissement(const EvenementMC& e, COrvaneDoc* document, CMainFrame* cadre,
                               bool traces) {
    if (e.type != EvenementMC::RAFRAICHIR) return false;
    if (document) document->m_bAfficherTraces = traces;
    if (cadre) cadre->MettreAJourVues(3);
    return true;
}

// The element rules are checked only when no component lacks a material; either failure shows the
// same message.
bool ModeleCalculable(const COrvaneDoc& document) {
    if (document.m_pRacine->ContientMateriau(-1) || !document.m_pRacine->VerifierElements()) {
        BoiteMessage(::Texte(34798), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// The order matters: the join comes first so that the worker has ended before the driver's state
// is read and the temporary file removed, and the request is evaluated before it is reset to 0.
bool FinirTravailleur(std::thread& travailleur, int& demandeArret, const VPiloteMC* pilote,
                      const std::string& fichierResultats) {
    if (travailleur.joinable()) travailleur.join();
    const bool abandon = demandeArret == 2 || (pilote && pilote->AbandonDemande());
    demandeArret = 0;
    SupprimerFichier(CheminPortable(fichierResultats) + ".tmp");
    return abandon;
}

// Can be called repeatedly with the same request, because the driver's own flags are checked
// first. A request of 0 or a null driver does nothing.
void DemanderArret(VPiloteMC* pilote, int demande) {
    if (pilote == nullptr) return;
    if (demande == 2 && !pilote->AbandonDemande()) pilote->Abandonner();
    else if (demande == 1 && !pilote->ArretDemande()) pilote->DemanderArret();
}

// Any answer other than Yes or No, not just Cancel, lets the run go on.
int QuestionArret() {
    const int r = BoiteMessage(::Texte(36198), MB_YESNOCANCEL, MB_ICONQUESTION);
    return r == IDYES ? 1 : r == IDNO ? 2 : 0;
}

// Since cancelling returns the given path, a caller can assign the result without testing it.
std::string ChoisirFichierResultats(const std::string& chemin) {
    DemandeFichier d;
    d.enregistrer = true;
    d.confirmerEcrasement = true;
    d.extensionDefaut = "dat";
    d.filtre = " (*.dat)|*.dat|All files (*.*)|*.*||";
    d.cheminInitial = chemin;
    const std::string choisi = ChoisirFichier(d);
    return choisi.empty() ? chemin : choisi;
}

// Only the last extension is removed: "plate.v2.dat" gives "plate.v2". A name whose only dot is
// its first character is kept whole, so the result does not become empty.
void DossierEtNomModele(const std::string& chemin, std::string& dossier, std::string& nom) {
    const CheminsModele c = DecomposerChemin(chemin, std::string());
    dossier = c.dossier;
    const size_t point = c.nomFichier.rfind('.');
    nom = point != std::string::npos && point > 0 ? c.nomFichier.substr(0, point) : c.nomFichier;
}

namespace {

constexpr unsigned kSansNom = 34960;

// Labels of the groups: a name that several groups carry gets their rank in tree order,
// " (1)", " (2)"..., so that two elements both named "Element" can be told apart.
struct LibellesGroupes {
    std::map<std::string, int> nombre, vus;
    // Counts the names of all groups below the given one, not the group itself. It has to finish
    // before the first Libelle call, which needs the totals to decide whether a name gets a rank.
    void Compter(const CComposant* groupe) {
        for (int i = 0; i < groupe->NbEnfants(); ++i)
            if (const CComposant* c = groupe->GetEnfant(i); c->type >= CComposant::Element) {
                ++nombre[Nom(c)];
                Compter(c);
            }
    }
    // Unnamed groups share the substitute text, so they are counted and ranked together like any
    // repeated name.
    static std::string Nom(const CComposant* c) {
        return c->nom.empty() ? ::Texte(kSansNom) : c->nom;
    }
    // Each call for a repeated name uses up a rank, so it must be called once per group and in
    // tree order.
    std::string Libelle(const CComposant* c) {
        const std::string nom = Nom(c);
        return nombre[nom] > 1 ? Format("%s (%d)", nom.c_str(), ++vus[nom]) : nom;
    }
};

// Adds the group's children below its item; true when the subtree holds content.
bool RemplirGroupe(ComboTree& arbre, CComposant* groupe, const wxTreeItemId& element,
                   const std::function<bool(const CComposant*)>& coche, LibellesGroupes& libelles) {
    bool contenu = false;
    for (int i = 0; i < groupe->NbEnfants(); ++i) {
        CComposant* c = groupe->GetEnfant(i);
        if (c->type < CComposant::Element) {
            // A group that holds nothing but detectors therefore counts as empty and loses its
            // item.
            contenu = contenu || c->type != CComposant::Detecteur;
            continue;
        }
        c->indexVolumeSensible = -1;
        // The item is added before its content is known because the children need a parent item;
        // it is removed below when the subtree proves empty.
        const wxTreeItemId e = arbre.AjouterElement(element, libelles.Libelle(c));
        arbre.SetDonneeElement(e, reinterpret_cast<std::intptr_t>(c));
        if (RemplirGroupe(arbre, c, e, coche, libelles)) {
            contenu = true;
            if (coche(c)) arbre.SetCoche(e, true);
        } else {
            arbre.SupprimerElement(e);
        }
    }
    return contenu;
}

}  // namespace

// The root keeps its item and can be checked even when nothing below it has content. Its name is
// not part of the count, so it gets no rank.
wxTreeItemId RemplirArbreGroupes(ComboTree& arbre, CComposant* racine,
                                 const std::function<bool(const CComposant*)>& coche) {
    if (racine == nullptr) return wxTreeItemId();
    racine->indexVolumeSensible = -1;
    const wxTreeItemId e =
        arbre.AjouterElement(wxTreeItemId(), racine->nom.empty() ? ::Texte(kSansNom) : racine->nom);
    arbre.SetDonneeElement(e, reinterpret_cast<std::intptr_t>(racine));
    LibellesGroupes libelles;
    libelles.Compter(racine);
    RemplirGroupe(arbre, racine, e, coche, libelles);
    if (coche(racine)) arbre.SetCoche(e, true);
    return e;
}

namespace {

// Adds the detectors below the group and the groups that hold some; true when it holds one.
bool RemplirDetecteurs(ComboTree& arbre, CComposant* groupe, const wxTreeItemId& element,
                       const std::function<bool(const CComposant*)>& coche) {
    bool contenu = false;
    for (int i = 0; i < groupe->NbEnfants(); ++i) {
        CComposant* c = groupe->GetEnfant(i);
        // A childless component that is no detector is skipped at once; a group gets a provisional
        // item until its subtree has been searched.
        if (!c->EstDetecteur() && c->NbEnfants() == 0) continue;
        const wxTreeItemId e =
            arbre.AjouterElement(element, c->nom.empty() ? ::Texte(kSansNom) : c->nom);
        arbre.SetDonneeElement(e, reinterpret_cast<std::intptr_t>(c));
        if (c->EstDetecteur()) {
            contenu = true;
            if (coche(c)) arbre.SetCoche(e, true);
        } else if (RemplirDetecteurs(arbre, c, e, coche)) {
            contenu = true;
        } else {
            arbre.SupprimerElement(e);
        }
    }
    return contenu;
}

}  // namespace

wxTreeItemId RemplirArbreDetecteurs(ComboTree& arbre, CComposant* racine,
                                    const std::function<bool(const CComposant*)>& coche) {
    if (racine == nullptr) return wxTreeItemId();
    const wxTreeItemId e =
        arbre.AjouterElement(wxTreeItemId(), racine->nom.empty() ? ::Texte(kSansNom) : racine->nom);
    arbre.SetDonneeElement(e, reinterpret_cast<std::intptr_t>(racine));
    // The root item is withdrawn when no detector was found, and the invalid id returned tells the
    // caller so.
    if (RemplirDetecteurs(arbre, racine, e, coche)) return e;
    arbre.SupprimerElement(e);
    return wxTreeItemId();
}

// The type must match exactly, so checked items of other kinds, such as parent groups, are left
// out.
std::vector<CComposant*> ComposantsCoches(const ComboTree& arbre, int32_t type) {
    std::vector<CComposant*> liste;
    for (wxTreeItemId e = arbre.GetPremierCoche(); e.IsOk(); e = arbre.GetCocheSuivant(e)) {
        auto* c = reinterpret_cast<CComposant*>(arbre.GetDonneeElement(e));
        if (c != nullptr && c->type == type) liste.push_back(c);
    }
    return liste;
}

std::vector<CComposant*> ElementsCoches(const ComboTree& arbre) {
    return ComposantsCoches(arbre, CComposant::Element);
}

void ParcourirComposants(const ComboTree& arbre, int32_t type,
                         const std::function<void(CComposant*, const wxTreeItemId&)>& action) {
    const wxTreeCtrl* liste = arbre.GetListe();
    if (liste == nullptr || !liste->GetRootItem().IsOk()) return;
    // Visits an item before its children. It is a std::function because the lambda calls itself,
    // and each level has its own cookie, so the nested loops do not disturb one another.
    const std::function<void(const wxTreeItemId&)> visiter = [&](const wxTreeItemId& e) {
        auto* c = reinterpret_cast<CComposant*>(arbre.GetDonneeElement(e));
        if (c != nullptr && c->type == type) action(c, e);
        wxTreeItemIdValue k;
        for (wxTreeItemId f = liste->GetFirstChild(e, k); f.IsOk(); f = liste->GetNextChild(e, k))
            visiter(f);
    };
    const wxTreeItemId r = liste->GetRootItem();
    // A hidden root is not a displayed item, so the walk starts at its children and the action is
    // not called for it.
    if (liste->GetWindowStyle() & wxTR_HIDE_ROOT) {
        wxTreeItemIdValue k;
        for (wxTreeItemId e = liste->GetFirstChild(r, k); e.IsOk(); e = liste->GetNextChild(r, k))
            visiter(e);
    } else {
        visiter(r);
    }
}

// The state is read as each element is reached, so a change the action makes to a later item is
// seen.
void ParcourirElements(const ComboTree& arbre,
                       const std::function<void(CComposant*, int)>& action) {
    ParcourirComposants(arbre, CComposant::Element, [&](CComposant* c, const wxTreeItemId& e) {
        action(c, arbre.GetCoche(e));
    });
}

}  // namespace mc_ui
