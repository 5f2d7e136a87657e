#include "view3d/ui/COrvaneView.h"

#include <GL/gl.h>

namespace
{
const int* AttributsPixel()
{
    static const int attributs[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
    return attributs;
}
}

COrvaneView::COrvaneView(wxWindow* parent)
    : wxGLCanvas(parent, wxID_ANY, AttributsPixel(), wxDefaultPosition, wxDefaultSize,
                 wxFULL_REPAINT_ON_RESIZE)
{
    Bind(wxEVT_PAINT, &COrvaneView::OnPaint, this);
    Bind(wxEVT_SIZE, &COrvaneView::OnSize, this);
}

COrvaneView::~COrvaneView() = default;

bool COrvaneView::ActiverContexte()
{
    if (!IsShownOnScreen())
        return false;
    if (!contexte)
    {
        // No attributes: the legacy context, with display lists and the fixed pipeline.
        contexte = std::make_unique<wxGLContext>(this);
        if (!contexte->IsOK())
        {
            contexte.reset();
            return false;
        }
    }
    return SetCurrent(*contexte);
}

void COrvaneView::DessinerScene()
{
    const wxSize taille = GetClientSize() * GetContentScaleFactor();
    glViewport(0, 0, taille.x, taille.y);
    glClearColor(fondRouge, fondVert, fondBleu, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
}

void COrvaneView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (!ActiverContexte())
        return;
    DessinerScene();
    SwapBuffers();
    ++nombreImages;
}

void COrvaneView::OnSize(wxSizeEvent& event)
{
    Refresh(false);
    event.Skip();
}
