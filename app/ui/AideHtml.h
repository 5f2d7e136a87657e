// The program's help shown inside it: wxWidgets' HTML help over the installed page. The page's
// topics (its headings with an id, the numbers the dialogs' help asks for) make the contents;
// the help book is written into the installation's Temp/ folder beside nothing else.
#pragma once

#include <memory>
#include <string>

class wxHtmlHelpController;

class CAideHtml {
public:
    CAideHtml();
    ~CAideHtml();
    // Shows the page at the topic (0: its start); false with the reason in `erreur`.
    bool Afficher(const std::string& page, int sujet, std::string& erreur);
    // The help window, null while none is shown.
    class wxWindow* Fenetre() const;

private:
    std::unique_ptr<wxHtmlHelpController> controleur_;
    std::string livre_;  // the book added to the controller
};

// The contents of the help book of a page: one "text/sitemap" entry per heading that carries an
// id, in the page's order, each pointing at `lien`#id; the page's title first.
std::string ContenuLivreAide(const std::string& html, const std::string& lien);
