// The modeless dialog that checks a model for overlapping solids (command 33027): it runs the
// detection on a worker while the frame refuses every command, follows its phases in a text
// progress bar, can be stopped or closed at any time, then lists each overlapping element with
// its partners, shows a pair alone in the views and, on request, their common solid.
//
// The display modes of the model are kept at the first change the dialog makes and put back when
// it closes. The pairs point to elements of the model: a pair whose elements are no longer in the
// tree is never shown (the list is emptied instead).
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/dialog.h>

#include "model_tools/CDetectionChevauchement.h"

class CComposant;
class CMainFrame;
class COrvaneDoc;
class CTextProgressCtrl;
class PosteDialogue;
class wxButton;
class wxListBox;

class CChevauchementDlg : public wxDialog {
public:
    static constexpr int IDD = 470;
    static constexpr int ID_LANCER = 7173;
    static constexpr int ID_ETAT = 7174;
    static constexpr int ID_INTERSECTION = 7175;
    static constexpr int ID_PROGRESSION = 7176;
    static constexpr int ID_PAIRES = 7177;

    // Command 33027: the open dialog brought back, or a new one for the active document.
    static void Ouvrir(CMainFrame& cadre);
    static CChevauchementDlg* Courant();

    CChevauchementDlg(CMainFrame* cadre, COrvaneDoc* document);
    ~CChevauchementDlg() override;

    // The run button: starts (after the question) or stops a detection.
    void OnLancer();
    void OnAfficherIntersection();
    void OnSelChangePaires();
    // Close, OK, Cancel: while a detection runs, a stop whose end closes the window. Once the
    // model has been replaced there is nothing to put back in it.
    void Fermer(bool modeleRemplace = false);

    bool EnCours() const { return calculEnCours || intersectionEnCours; }
    CDetectionChevauchement& Moteur() { return moteur; }
    wxListBox* ListePaires() const { return listePaires; }
    wxListBox* ListeEtat() const { return listeEtat; }
    CTextProgressCtrl* Progression() const { return progression; }
    wxButton* BoutonLancer() const { return boutonLancer; }
    wxButton* BoutonIntersection() const { return boutonIntersection; }
    // The pair of a line of the pair list; null for a header line.
    CPaireChevauchement* PaireDeLigne(int ligne) const;

    bool calculEnCours = false;
    bool fermetureDemandee = false;
    bool intersectionEnCours = false;

private:
    void ChargerTextes();
    void Lancer();
    void Preparer();
    void Arreter();
    void InitialiserProgression(int maximum, int pas, int position);
    void OnMessage(const MessageDetection& m);
    void OnFin(const MessageDetection& m);
    void AfficherEtat(const std::string& texte);
    void AfficherBilan();
    void ListerPaires();
    void ViderPaires();
    void AfficherPaire(CPaireChevauchement* paire, int mode, int cible);
    void AfficherIntersection(CPaireChevauchement* paire);
    void EffacerIntersection();
    bool PaireDansModele(const CPaireChevauchement* paire) const;
    void GarderModes();
    void RendreModes();
    void MettreAJourVues();
    void SetOccupe(bool occupe);

    COrvaneDoc* document;
    CMainFrame* fenetrePrincipale;
    CDetectionChevauchement moteur;
    std::string texteBoutonArret, texteBoutonLancer, texteDebut, texteFormesVerifiees,
        texteAnnulation;
    std::string texteSansIntersection, texteNbFormes, texteNbInvalides, texteNbChevauchements,
        texteTropPeu;
    CTextProgressCtrl* progression = nullptr;
    wxListBox* listePaires = nullptr;
    wxListBox* listeEtat = nullptr;
    wxButton* boutonIntersection = nullptr;
    wxButton* boutonLancer = nullptr;
    std::vector<CPaireChevauchement*> donneesPaires;  // item data of listePaires, null for headers
    std::thread threadDetection;
    std::thread threadIntersection;
    std::atomic<bool> arretIntersection{false};
    std::shared_ptr<PosteDialogue> poste;
    std::map<CComposant*, int32_t> modesGardes;  // leaves' display modes before the first change
    bool modesPris = false;
};
