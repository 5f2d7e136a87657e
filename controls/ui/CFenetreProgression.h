// A modeless progress window (template 178): its title, the bar 1140 and a Stop button. Long
// work on the main thread moves the bar after each unit and lets the window's events through
// now and then, so that the window stays drawn and Stop can be clicked; the work polls
// ArretDemande.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <wx/dialog.h>

class wxGauge;

class CFenetreProgression : public wxDialog {
public:
    static constexpr int IDD = 178;
    static constexpr int ID_BARRE = 1140;

    CFenetreProgression(wxWindow* parent, const std::string& titre, const std::string& texteArret);
    ~CFenetreProgression() override;

    // The range 0 to total; position 0.
    void DefinirPlage(int64_t total);
    // Moves the bar; pending events are handled at most every 50 ms.
    void Avancer(int64_t position);
    void DemanderArret() { arret_ = true; }
    bool ArretDemande() const { return arret_; }
    int Position() const;

    static CFenetreProgression* Courante();

private:
    wxGauge* barre_ = nullptr;
    int64_t total_ = 0;
    bool arret_ = false;
    std::chrono::steady_clock::time_point dernierPompage_;
};
