/*
 * Keeps a tree filling a docking bar and draws the image of an item dragged from it. A drag goes
 * through CommencerImage, DeplacerImage and TerminerImage. imageGlissement is set only in between,
 * and outside that span the other image methods do nothing. CMyBar::Create builds the bar first,
 * then the tree inside it.
 */
#include "controls/ui/CMyBar.h"

#include <wx/dragimag.h>
#include <wx/settings.h>

void CImageGlissementArbre::Terminer() {
    // EndDrag releases the mouse it took: not when the window has lost it already.
    if (m_window != nullptr && !m_window->HasCapture()) m_window = nullptr;
    EndDrag();
}

CTreeCtrlDrag::CTreeCtrlDrag() { Bind(wxEVT_MOUSEWHEEL, &CTreeCtrlDrag::SurMolette, this); }

CTreeCtrlDrag::~CTreeCtrlDrag() { TerminerImage(); }

bool CTreeCtrlDrag::CommencerImage(wxTreeItemId item, const wxPoint& point) {
    TerminerImage();
    if (!item.IsOk() || GetItemText(item).empty()) return false;
    auto image = std::make_unique<CImageGlissementArbre>(*this, item);
    // The image stays local until BeginDrag succeeds, so a failure leaves imageGlissement null and
    // no drag open.
    if (!image->BeginDrag(wxPoint(0, 0), this)) return false;
    imageGlissement = std::move(image);
    imageGlissement->Move(point);
    imageGlissement->Show();
    return true;
}

void CTreeCtrlDrag::DeplacerImage(const wxPoint& point) {
    if (imageGlissement) imageGlissement->Move(point);
}

void CTreeCtrlDrag::MontrerImage(bool montrer) {
    if (imageGlissement) montrer ? imageGlissement->Show() : imageGlissement->Hide();
}

void CTreeCtrlDrag::TerminerImage() {
    if (!imageGlissement) return;
    imageGlissement->Hide();
    // The drag has to end, and the mouse be released, before reset destroys the image.
    imageGlissement->Terminer();
    imageGlissement.reset();
}

void CTreeCtrlDrag::SurMolette(wxMouseEvent& e) {
    e.Skip();  // the tree scrolls after this handler
    if (imageGlissement == nullptr) return;
    imageGlissement->Hide();
    // Deferred until the tree has handled the wheel. Update then paints the scrolled rows before
    // the image is put back over them. The drag may have ended meanwhile, hence the second null
    // test.
    CallAfter([this] {
        if (imageGlissement == nullptr) return;
        Update();
        imageGlissement->Show();
    });
}

bool CMyBar::Create(const wxString& nom, wxWindow* parent, const wxSize& tailleDefaut, bool poignee,
                    int id, long style) {
    if (!CSizingControlBar::Create(nom, parent, tailleDefaut, poignee, id, style)) return false;
    if (!arbre.Create(this, ID_ARBRE, wxPoint(0, 0), GetClientSize(),
                      wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxBORDER_SIMPLE))
        return false;
    police = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (!police.IsOk()) police = wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    if (!police.IsOk()) return false;
    arbre.SetFont(police);
    arbre.Refresh();
    Bind(wxEVT_SIZE, &CMyBar::SurTailleBarre, this);
    return true;
}

void CMyBar::SurTailleBarre(wxSizeEvent& e) {
    // Lets the docking bar's own size handling run as well.
    e.Skip();
    arbre.SetSize(GetClientSize());
    arbre.Refresh();
}

void CMyBar::Fermer() {
    arbre.SetImageList(nullptr);  // frees a list the tree was given to own
}
