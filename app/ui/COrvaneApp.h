// The application object.
#pragma once

#include <wx/app.h>

class CMainFrame;

class COrvaneApp : public wxApp
{
public:
    bool OnInit() override;

    CMainFrame* GetMainFrame() const { return frame; }

private:
    CMainFrame* frame = nullptr; // owned by wxWidgets once shown
};

wxDECLARE_APP(COrvaneApp);
