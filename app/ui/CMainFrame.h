// The main frame of the program.
#pragma once

#include <wx/frame.h>

class COrvaneView;

class CMainFrame : public wxFrame
{
public:
    CMainFrame();

    COrvaneView* GetVueActive() const { return vue; }

private:
    COrvaneView* vue = nullptr; // owned by the frame's window tree
};
