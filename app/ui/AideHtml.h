// The program's help shown inside it: wxWidgets' HTML help. The installation's book
// Help/VostrelHelp.hhp (made from the user guide at build time: a page per section, contents,
// index, and VostrelHelp.topics giving the page of each topic number a dialog asks for) is read
// where it is installed. A page without its book gets one made from its headings with an id, in
// the user's cache folder (the installation may be read-only).
#pragma once

#include <memory>
#include <string>

#include <wx/weakref.h>
#include <wx/window.h>

class wxHtmlHelpController;

class CAideHtml {
public:
    CAideHtml();
    ~CAideHtml();
    // Shows the page at the topic (0: its start); false with the reason in `erreur`.
    bool Afficher(const std::string& page, int sujet, std::string& erreur);
    // The help window, null while none is shown.
    wxWindow* Fenetre() const;

private:
    // A help window just made takes the size it was last closed at, else a readable share of the
    // screen; its size is kept when it closes.
    void Dimensionner();

    std::unique_ptr<wxHtmlHelpController> controleur_;
    std::string livre_;                 // the book added to the controller
    wxWeakRef<wxWindow> dimensionnee_;  // the window already sized
};

// The size of a new help window on a screen area of largeur x hauteur: the stored size when there
// is one (0 x 0: none), else 60 % x 75 % of the area and at least 900 x 650; never beyond 95 % of
// the area, never below 400 x 300.
void TailleFenetreAide(int largeurEcran, int hauteurEcran, int largeurLue, int hauteurLue,
                       int& largeur, int& hauteur);

// F1 (or the window's help) in the dialog opens the help at the topic, through the main frame
// that owns it. Called again for the same dialog (a derived dialog after its base), the topic
// changes.
void AideDialogue(class wxWindow* dialogue, int sujet);

// The page and anchor of a topic in a book's topics file ("<number> TAB <page>#<anchor>" lines);
// "" when the file does not give it.
std::string PageSujet(const std::string& fichierSujets, int sujet);

// The contents of the help book of a page: one "text/sitemap" entry per heading that carries an
// id, in the page's order, each pointing at `lien`#id; the page's title first.
std::string ContenuLivreAide(const std::string& html, const std::string& lien);
