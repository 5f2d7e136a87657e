// The about box: the product name in bold, the version and year line in italic, over a white
// panel. Modal, with the main window as its parent.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxStaticText;
class wxPanel;
class CButtonVE_Image;

class CAboutDlg : public wxDialog {
public:
    static constexpr int ID_SOUS_TITRE = 3501;
    static constexpr int ID_TITRE = 3502;
    static constexpr int ID_TEXTE = 3503;
    static constexpr int ID_BOUTON = 3509;
    static constexpr int ID_PANNEAU = 3511;

    explicit CAboutDlg(wxWindow* parent);

    // Product name (text 4) followed by " ®".
    static std::string TexteTitre();
    // Text 34358, a blank, the version, " - " and the year text (text 34905, a blank, 2015).
    static std::string TexteSousTitre();

    // Shows the about box modally over the parent (commands 57664 and 32814).
    static void Afficher(wxWindow* parent);

    std::string m_strTexte;

private:
    void SurPeintureBlanche(wxPaintEvent& e);
};
