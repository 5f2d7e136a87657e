#include "app/ui/CMainFrame.h"

#include <wx/sizer.h>

#include "platform/Ressources.h"
#include "view3d/ui/COrvaneView.h"

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(Texte(4)), wxDefaultPosition, wxSize(1024, 768))
{
    vue = new COrvaneView(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(vue, 1, wxEXPAND);
    SetSizer(sizer);
}
