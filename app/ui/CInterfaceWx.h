// Messages to the user through wxWidgets: message boxes, the status-bar text, the pane-0
// progress and the event pump. Calls from a worker thread are handed to the main thread;
// a box asked from a worker waits there for the user's answer.
#pragma once

#include "platform/Interface.h"

class wxFrame;
class wxWindow;

class CInterfaceWx : public GestionnaireInterface {
public:
    // Frame whose status bar shows the texts (may be set later, may be null).
    void SetFrame(wxFrame* frame) { fenetre = frame; }

    int BoiteMessage(const std::string& texte, const std::string& titre, int type) override;
    void TexteStatut(const std::string& texte) override;
    void ProgressionDebut(int minimum, int maximum) override;
    void ProgressionPosition(int position) override;
    void ProgressionFin() override;
    void PomperMessages() override;
    void Poster(std::function<void()> tache) override;

    // The window a message box belongs to (its transient parent, above which the window manager
    // keeps it): the modal dialog in front, else the program's window that has the focus (a
    // modeless dialog asking), else the frame given.
    static wxWindow* ParentBoite(wxWindow* cadre);

    // A box of one OK button for a text of many lines (an import's summary): the text in a
    // scrolling list, the box within the screen, the button below the list.
    static constexpr int IdBoiteDefilante = 30999;
    static int BoiteDefilante(wxWindow* parent, const std::string& texte, const std::string& titre);

private:
    int BoiteMessageFilPrincipal(const std::string& texte, const std::string& titre, int type);

    wxFrame* fenetre = nullptr;
};
