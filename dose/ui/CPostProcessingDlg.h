// The small modal chooser (template 358) that a completed sector analysis opens: the sector
// post-processing (3373, command 32833) or the detector dose list (3374, command 32936). Either
// closes the run dialog and the chooser, then runs the frame's command.
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

#include "controls/ui/CButtonVE.h"

class CMainFrame;

class CPostProcessingDlg : public wxDialog {
public:
    static constexpr int IDD = 358;
    // Room beside the title for the window manager's icon and buttons (pixels).
    static constexpr int kMargeTitre = 160;

    // fermerLancement closes the run dialog (may be empty).
    CPostProcessingDlg(CMainFrame* cadre, const std::string& titre,
                       std::function<void()> fermerLancement);
    // Shows the chooser modally.
    static void Executer(CMainFrame& cadre, const std::string& titre,
                         std::function<void()> fermerLancement);

    void OnPostTraitementSecteurs();
    void OnListeDoses();

private:
    void Choisir(int commande);

    CMainFrame* cadre_;
    std::function<void()> fermerLancement_;
    CButtonVE_Image secteurs_, doses_, annuler_;
};
