// The application object: brings the program up in a fixed order (out-of-memory handling,
// settings key, language, write test of the installation, document and frame, temporary
// folder, command line) and takes it down again.
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/weakref.h>

class CInterfaceWx;
class CMainFrame;
class COrvaneDoc;

class COrvaneApp : public wxApp {
public:
    COrvaneApp();
    ~COrvaneApp() override;

    // False ends the program (a failed start, or the end of a "-autotests" run).
    bool OnInit() override;
    int OnExit() override;

    // Loads the language file of the code (a code below English: the current language).
    bool ChargerDllLangue(int code);

    CMainFrame* GetMainFrame() const { return frame; }
    COrvaneDoc* GetDocument() const { return document.get(); }

    // Exit code of the process: 0 after a normal run and after "-autotests", 1 when the start
    // failed.
    static int CodeSortie();
    // True (the default): messages are shown in wxWidgets boxes; false keeps the headless
    // messages of the platform layer (scripted runs).
    static bool& BoitesGraphiques();

private:
    // Frees the document (journal end, temporary folder), the interface handler and the
    // language table; runs once.
    void Terminer();

    std::unique_ptr<CInterfaceWx> interface;
    std::unique_ptr<COrvaneDoc> document;
    wxWeakRef<CMainFrame> frame;  // owned by wxWidgets; cleared when the frame is deleted
    bool termine = false;
};

wxDECLARE_APP(COrvaneApp);
