#include "app/ui/CMainFrame.h"

#include <wx/sizer.h>

#include "app/COrvaneDoc.h"
#include "app/Demarrage.h"
#include "platform/Ressources.h"
#include "view3d/ui/COrvaneView.h"

CMainFrame::CMainFrame(COrvaneDoc* doc)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(Texte(4)), wxDefaultPosition, wxSize(1024, 768)),
      document(doc)
{
    CreateStatusBar();
    vue = new COrvaneView(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(vue, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAutoTests(); }, ID_AUTOTESTS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnConvertSendLog(); }, ID_CONVERT_SEND_LOG);
}

void CMainFrame::OnAutoTests()
{
    if (document == nullptr)
        return;
    document->m_pAction->AjouterAction("119");
    ExecuterTestsValidation(*document, this);
}

void CMainFrame::OnConvertSendLog()
{
    if (document == nullptr)
        return;
    document->m_pAction->AjouterAction("132");
    document->m_pAction->ConvertirJournal();
}
