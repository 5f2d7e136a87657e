// Command 32934: the Monte Carlo dose-depth curve. The spectrum dialog opens on the example
// spectra of the installation; on OK the computation (dose/CCalculCourbeDeDose.h) runs on a
// worker thread while a small window shows the thickness being transported, its progress and
// a Stop button. The frame is busy meanwhile (its commands are refused) and its model cannot
// be replaced; the user's model is never touched.
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>

class CCalculCourbeDeDose;
class CMainFrame;
class wxGauge;
class wxStaticText;

// The progress window of a run: "Thickness i / n : <file>", the bar over all the thicknesses
// and Stop (closing the window asks the stop too).
class CAvancementCourbeDoseDlg : public wxDialog {
public:
    CAvancementCourbeDoseDlg(wxWindow* parent, std::function<void()> arreter);
    ~CAvancementCourbeDoseDlg() override;

    // Thickness i (from 0) of n, t mm, transported at pourcent.
    void Afficher(int i, int n, double t, int pourcent);
    void Arreter();
    std::string TexteEpaisseur() const;
    int Position() const;  // 0 to 1000 over the whole run
    // The open window, null when none.
    static CAvancementCourbeDoseDlg* Courant();

private:
    std::function<void()> arreter_;
    wxStaticText* texte_ = nullptr;
    wxGauge* barre_ = nullptr;
};

// The command's handler.
void CalculCourbeDeDoseMC(CMainFrame& cadre);
// Whether a run is going on (its window is then open).
bool CourbeDoseMCEnCours();
// Called on the computation before it starts (tests lower the primary count, point at the
// data); the result of the last run that ended (null before any).
std::function<void(CCalculCourbeDeDose&)>& CrochetCourbeDoseMC();
const CCalculCourbeDeDose* DerniereCourbeDoseMC();
bool ResultatDerniereCourbeDoseMC();
// Registers command 32934 and its window with the frame.
void EnregistrerCourbeDoseMC();
