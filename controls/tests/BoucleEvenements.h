#pragma once
// The event loop of window tests: run it until a condition holds or the time runs out.

#include <chrono>

#include <wx/app.h>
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
