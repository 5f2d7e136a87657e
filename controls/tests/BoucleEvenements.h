#pragma once
// The event loop of window tests: run it until a condition holds or the time runs out.

#include <chrono>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

// Runs the wxWidgets event loop until pred() holds; false when `secondes` ran out first.
template <class Pred> bool AttendreEvenements(Pred pred, double secondes)
{
    const auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondes);
    while (!pred())
    {
        if (std::chrono::steady_clock::now() > fin)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return true;
}

// Starts wxWidgets once for a window test suite (a plain wxApp, image handlers, and failed
// wxWidgets checks turned into test failures); false when it cannot start.
inline bool DemarrerWxPourTests()
{
    static int argc = 1;
    static char nom[] = "test";
    static char* argv[] = {nom, nullptr};
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return false;
    wxInitAllImageHandlers();
    wxSetAssertHandler([](const wxString& fichier, int ligne, const wxString& fonction, const wxString& condition,
                          const wxString& message) {
        ADD_FAILURE() << fichier << ":" << ligne << " " << fonction << ": " << condition << " " << message;
    });
    return true;
}

// Ends what DemarrerWxPourTests started.
inline void ArreterWxPourTests()
{
    wxTheApp->OnExit();
    wxEntryCleanup();
}
