#pragma once
// The window side of the benchmarks: wxWidgets started once for the whole executable, when a
// display is there, with one frame to hold the windows measured (null without a display).

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

inline wxFrame* CadreBench() {
    static wxFrame* cadre = nullptr;
    static bool essaye = false;
    if (!essaye) {
        essaye = true;
        static int argc = 1;
        static char nom[] = "vostrel_bench";
        static char* argv[] = {nom, nullptr};
        wxApp::SetInstance(new wxApp());
        if (wxEntryStart(argc, argv) && wxTheApp->CallOnInit())
            cadre = new wxFrame(nullptr, wxID_ANY, "bench");
    }
    return cadre;
}
