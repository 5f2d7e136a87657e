// The one dialog of the nine exchange commands: STEP, IGES and VRML export through the geometry
// kernel, the same STEP and IGES with names, colours and assemblies, 3DS import, the GDML export
// and import, and the reserved STEP command.
//
// The dialog is modal on the main thread; OK runs the mode's action on a worker thread with the
// progress bar and status line updated from the main thread, Cancel stops a run (between shapes
// or chunks) and closes the dialog when idle. The frame's busy gate holds the model while an
// action runs and the views show their frozen pictures while the dialog is open. An import builds
// its components apart on the worker; the main thread inserts them below the selected node with
// one undo entry.
#pragma once

#include <memory>
#include <string>

#include <wx/dialog.h>

#include "platform/Travail.h"

class CMainFrame;
class COrvaneDoc;
class CComposant;
class CButtonVE_Image;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

class CExportDlg : public wxDialog {
public:
    enum {
        ID_OK = 1,
        ID_ANNULER = 2,
        ID_ETAT = 2900,
        ID_PARCOURIR = 2932,
        ID_CHEMIN = 2933,
        ID_OPTIONS_GDML = 2934,
        ID_PROGRESSION = 2935,
    };

    CExportDlg(CMainFrame* cadre, int mode);
    ~CExportDlg() override;

    // The whole command of a mode: journal code, frozen views, the dialog, then the model's
    // boxes and the view range recomputed and the views redrawn. Nothing without a model.
    static void Executer(CMainFrame& cadre, int mode);
    // The dialog being shown (tests), null when none.
    static CExportDlg* Courant();

    COrvaneDoc* m_document = nullptr;

    // Proposed path, title and the buttons' states of the mode; false outside 1 .. 9.
    bool OnInitDialog();
    void OnParcourir();
    void OnOK();
    void OnAnnuler();
    void OnOptionsGdml();

    int Mode() const { return m_mode; }
    const std::string& Chemin() const { return m_chemin; }
    bool EnCours() const { return enCours; }
    CButtonVE_Image* BoutonOK() const { return m_boutonOK; }
    CButtonVE_Image* BoutonParcourir() const { return m_boutonParcourir; }
    CButtonVE_Image* BoutonOptionsGdml() const { return m_boutonOptionsGdml; }
    CButtonVE_Image* BoutonAnnuler() const { return boutonAnnuler; }
    wxTextCtrl* ChampChemin() const { return champChemin; }
    wxGauge* Progression() const { return progression; }
    wxStaticText* TexteEtat() const { return texteEtat; }
    wxStaticText* TexteDestination() const { return texteDestination; }

private:
    struct Resultat;
    void Construire();
    // Pictures 107 (OK), 109 (browse), 113 (GDML options) and 108 (Cancel).
    void ChargerImagesBoutons();
    void Lancer();
    void Terminer(const std::shared_ptr<Resultat>& r);
    void Inserer3ds(Resultat& r);
    // The GDML import's materials appended to the document's list, its region put first under
    // the root with one undo entry, then its summary.
    void InsererGdml(Resultat& r);
    void Cloture();
    // The status text; with a path, the line that says where the run wrote.
    void Etat(const std::string& texte, const std::string& chemin = std::string());
    void SurFermeture(class wxCloseEvent& e);

    CMainFrame* m_cadre;
    int m_mode;
    std::string m_chemin;
    std::string fichierConfirme;  // the file the user agreed to replace (browse dialog or answer)
    CButtonVE_Image* m_boutonOK = nullptr;
    CButtonVE_Image* m_boutonParcourir = nullptr;
    CButtonVE_Image* m_boutonOptionsGdml = nullptr;
    CButtonVE_Image* boutonAnnuler = nullptr;
    wxTextCtrl* champChemin = nullptr;
    wxGauge* progression = nullptr;
    wxStaticText* texteEtat = nullptr;
    wxStaticText* libelleDestination = nullptr;
    wxStaticText* texteDestination = nullptr;  // the file an export writes, as the path reads now
    void MontrerDestination();
    bool enCours = false;
    bool fermerApres = false;
    CComposant* dernierAjout = nullptr;  // what the last import added to the model (not owned)
    FilTravail m_thread;
};
