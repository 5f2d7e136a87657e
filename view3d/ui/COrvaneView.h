// One view pane: an OpenGL canvas with a legacy (compatibility) context.
#pragma once

#include <memory>

#include <wx/glcanvas.h>

class COrvaneView : public wxGLCanvas
{
public:
    explicit COrvaneView(wxWindow* parent);
    ~COrvaneView() override;

    // Makes the pane's context current; false while the canvas is not shown yet
    // (on GTK the context can only be created once the canvas is realised).
    bool ActiverContexte();

    // Draws the scene into the back buffer of the current context.
    void DessinerScene();

    // Background colour, components in 0..1.
    float fondRouge = 0.0f;
    float fondVert = 0.0f;
    float fondBleu = 0.3f;

    // Number of frames drawn and shown since the pane was created.
    int NombreImages() const { return nombreImages; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    std::unique_ptr<wxGLContext> contexte;
    int nombreImages = 0;
};
