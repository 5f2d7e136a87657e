// A window test's answer to a modal dialog: the action runs on the dialog of the given id once
// it shows, from a timer of the modal loop (the command that opened it is still running). An
// action stopped by a fatal failure ends the dialog it left open: the test fails instead of
// waiting in the modal loop for ever.
#pragma once

#include <functional>
#include <utility>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

class SurModal {
public:
    SurModal(int id, std::function<void(wxDialog&)> action)
        : SurModal([id](wxDialog& d) { return d.GetId() == id; }, std::move(action)) {}
    // The first modal dialog that `choisir` accepts.
    SurModal(std::function<bool(wxDialog&)> choisir, std::function<void(wxDialog&)> action)
        : choisir_(std::move(choisir)), action_(std::move(action)) {
        minuterie_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (fait_) return;
            for (wxWindow* w : wxTopLevelWindows) {
                auto* d = dynamic_cast<wxDialog*>(w);
                if (d && d->IsModal() && choisir_(*d)) {
                    fait_ = true;
                    minuterie_.Stop();
                    action_(*d);
                    if (::testing::Test::HasFatalFailure() && d->IsModal())
                        d->EndModal(wxID_CANCEL);
                    return;
                }
            }
        });
        minuterie_.Start(20);
    }
    bool Fait() const { return fait_; }

private:
    std::function<bool(wxDialog&)> choisir_;
    std::function<void(wxDialog&)> action_;
    wxTimer minuterie_;
    bool fait_ = false;
};
