/*
 * Shows how far a long job on the main thread has got and records a request to stop it. The job
 * sets the scale with DefinirPlage, then reports through Avancer, which also lets button clicks
 * arrive. DemanderArret only raises a flag, so nothing ends until the job looks at it. Courante
 * gives the last window built, until that window is destroyed.
 */
#include "controls/ui/CFenetreProgression.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

namespace {
CFenetreProgression* courante = nullptr;
// The bar's range is an int: large totals are scaled down to it.
constexpr int64_t kPlageMax = 1 << 30;
}  // namespace

CFenetreProgression* CFenetreProgression::Courante() { return courante; }

CFenetreProgression::CFenetreProgression(wxWindow* parent, const std::string& titre,
                                         const std::string& texteArret)
    : wxDialog(parent, IDD, wxString::FromUTF8(titre), wxDefaultPosition, wxDefaultSize,
               wxCAPTION) {
    auto* principal = new wxBoxSizer(wxVERTICAL);
    barre_ = new wxGauge(this, ID_BARRE, 100, wxDefaultPosition, wxSize(320, 18));
    principal->Add(barre_, 0, wxEXPAND | wxALL, 8);
    auto* arreter = new wxButton(this, wxID_CANCEL, wxString::FromUTF8(texteArret));
    arreter->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DemanderArret(); });
    principal->Add(arreter, 0, wxALIGN_CENTER | wxBOTTOM, 8);
    SetSizerAndFit(principal);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // Closing asks for the stop; the owner destroys the window when the work has ended.
        DemanderArret();
        e.Veto();
    });
    CentreOnScreen();
    courante = this;
}

CFenetreProgression::~CFenetreProgression() {
    // A newer window may have taken over courante, and its pointer must survive this one's end.
    if (courante == this) courante = nullptr;
}

void CFenetreProgression::DefinirPlage(int64_t total) {
    // A zero or negative total becomes 1, so the gauge never gets an empty range.
    total_ = std::max<int64_t>(total, 1);
    barre_->SetRange(static_cast<int>(std::min(total_, kPlageMax)));
    barre_->SetValue(0);
}

void CFenetreProgression::Avancer(int64_t position) {
    const int64_t p = std::clamp<int64_t>(position, 0, total_);
    // For total 2^31 and p 2^30 the bar gets 2^30 * 2^30 / 2^31 = 2^29, half its range.
    barre_->SetValue(static_cast<int>(total_ > kPlageMax ? p * kPlageMax / total_ : p));
    const auto maintenant = std::chrono::steady_clock::now();
    if (maintenant - dernierPompage_ >= std::chrono::milliseconds(50)) {
        dernierPompage_ = maintenant;
        // With true, a call made while another yield is running returns quietly instead of
        // asserting.
        if (wxTheApp != nullptr) wxTheApp->Yield(true);
    }
}

int CFenetreProgression::Position() const { return barre_->GetValue(); }
