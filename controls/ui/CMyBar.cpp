#include "controls/ui/CMyBar.h"

#include <wx/dragimag.h>
#include <wx/settings.h>

CTreeCtrlDrag::CTreeCtrlDrag()
{
    Bind(wxEVT_MOUSEWHEEL, &CTreeCtrlDrag::SurMolette, this);
}

void CTreeCtrlDrag::SurMolette(wxMouseEvent& e)
{
    e.Skip();  // the tree scrolls after this handler
    if (imageGlissement == nullptr)
        return;
    imageGlissement->Hide();
    CallAfter([this] {
        if (imageGlissement == nullptr)
            return;
        Update();
        imageGlissement->Show();
    });
}

bool CMyBar::Create(const wxString& nom, wxWindow* parent, const wxSize& tailleDefaut, bool poignee,
                    int id, long style)
{
    if (!CSizingControlBar::Create(nom, parent, tailleDefaut, poignee, id, style))
        return false;
    if (!arbre.Create(this, ID_ARBRE, wxPoint(0, 0), GetClientSize(),
                      wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxBORDER_SIMPLE))
        return false;
    police = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (!police.IsOk())
        police = wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    if (!police.IsOk())
        return false;
    arbre.SetFont(police);
    arbre.Refresh();
    Bind(wxEVT_SIZE, &CMyBar::SurTailleBarre, this);
    return true;
}

void CMyBar::SurTailleBarre(wxSizeEvent& e)
{
    e.Skip();
    arbre.SetSize(GetClientSize());
    arbre.Refresh();
}

void CMyBar::Fermer()
{
    arbre.SetImageList(nullptr);  // frees a list the tree was given to own
}
