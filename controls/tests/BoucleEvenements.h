#pragma once
// The event loop of window tests: run it until a condition holds or the time runs out.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

// Runs the wxWidgets event loop until pred() holds; false when `secondes` ran out first.
template <class Pred>
bool AttendreEvenements(Pred pred, double secondes) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondes);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return true;
}

// Runs action() from a timer once pred() holds, polling every 10 ms for up to `secondes`, without
// a loop of its own: a handler that waited inside its own loop would hold up the run that pumped
// the events beneath it (a dialog that opens only when that run ends would never be seen).
// false was passed to action when the time ran out first.
inline void QuandCondition(std::function<bool()> pred, std::function<void(bool)> action,
                           double secondes) {
    struct Sonde : wxTimer {
        std::function<bool()> pred;
        std::function<void(bool)> action;
        std::chrono::steady_clock::time_point fin;
        void Notify() override {
            const bool vrai = pred();
            if (!vrai && std::chrono::steady_clock::now() < fin) return;
            Stop();
            // The action may run a loop of its own, in which the probe is freed.
            std::function<void(bool)> a = std::move(action);
            wxTheApp->CallAfter([this] { delete this; });
            a(vrai);
        }
    };
    auto* s = new Sonde;
    s->pred = std::move(pred);
    s->action = std::move(action);
    s->fin = std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                 std::chrono::duration<double>(secondes));
    s->Start(10);
}

// Starts wxWidgets for a window test suite (a plain wxApp, image handlers, and failed
// wxWidgets checks turned into test failures); false when it cannot start. Once up, it stays up
// for the next suites of the process and ends when the process does: a cleanup destroys the
// hidden GTK widgets that themes are drawn with while wxWidgets keeps pointers to them, so a
// suite after a restart would draw a list's header through freed widgets.
// nom: the program's name, of the first suite that starts it.
inline bool DemarrerWxPourTests(const char* nom = "test") {
    static int argc = 1;
    static std::string programme;
    static char* argv[] = {nullptr, nullptr};
    if (wxTheApp != nullptr) return true;
    programme = nom;
    argv[0] = programme.data();
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return false;
    wxInitAllImageHandlers();
    wxSetAssertHandler([](const wxString& fichier, int ligne, const wxString& fonction,
                          const wxString& condition, const wxString& message) {
        ADD_FAILURE() << fichier << ":" << ligne << " " << fonction << ": " << condition << " "
                      << message;
    });
    static const int sortie = std::atexit([] {
        if (wxTheApp == nullptr) return;
        wxSetDefaultAssertHandler();
        wxTheApp->OnExit();
        wxEntryCleanup();
    });
    return sortie == 0;
}

// Ends a window test suite: the windows it left are destroyed and freed before the next suite,
// wxWidgets itself stays up (see DemarrerWxPourTests).
inline void ArreterWxPourTests() {
    if (wxTheApp == nullptr) return;
    for (wxWindowList::compatibility_iterator n = wxTopLevelWindows.GetFirst(); n; n = n->GetNext())
        n->GetData()->Destroy();
    AttendreEvenements([] { return wxTopLevelWindows.IsEmpty(); }, 10);
    wxTheApp->ProcessIdle();
}
