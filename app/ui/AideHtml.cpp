#include "app/ui/AideHtml.h"

#include <algorithm>
#include <map>
#include <regex>

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>

#include <wx/display.h>
#include <wx/toplevel.h>

#include "app/ui/CMainFrame.h"
#include "foundation/Application.h"
#include "platform/Fichiers.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"

namespace {

// A text for an HTML attribute value.
std::string Attribut(const std::string& t) {
    std::string r;
    for (char c : t) {
        if (c == '"') r += "&quot;";
        else if (c == '&') r += "&amp;";
        else if (c == '<') r += "&lt;";
        else r += c;
    }
    return r;
}

std::string Entree(const std::string& nom, const std::string& lien) {
    return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + Attribut(nom) +
           "\"><param name=\"Local\" value=\"" + Attribut(lien) + "\"></OBJECT>\n";
}

}  // namespace

std::string ContenuLivreAide(const std::string& html, const std::string& lien) {
    std::string titre = "Vostrel";
    std::smatch m;
    if (std::regex_search(html, m, std::regex("<h1[^>]*>([^<]*)", std::regex::icase))) titre = m[1];
    std::string t = "<HTML><BODY>\n<UL>\n" + Entree(titre, lien) + "<UL>\n";
    const std::regex titreSujet("<h[2-6][^>]*\\bid=\"([^\"]+)\"[^>]*>([^<]*)", std::regex::icase);
    for (auto i = std::sregex_iterator(html.begin(), html.end(), titreSujet);
         i != std::sregex_iterator(); ++i)
        t += Entree((*i)[2], lien + "#" + (*i)[1].str());
    return t + "</UL>\n</UL>\n</BODY></HTML>\n";
}

void TailleFenetreAide(int largeurEcran, int hauteurEcran, int largeurLue, int hauteurLue,
                       int& largeur, int& hauteur) {
    if (largeurLue > 0 && hauteurLue > 0) {
        largeur = largeurLue;
        hauteur = hauteurLue;
    } else {
        largeur = std::max(900, largeurEcran * 3 / 5);
        hauteur = std::max(650, hauteurEcran * 3 / 4);
    }
    largeur = std::max(400, std::min(largeur, largeurEcran * 95 / 100));
    hauteur = std::max(300, std::min(hauteur, hauteurEcran * 95 / 100));
}

namespace {

const char* const kLargeurAide = "Aide : largeur";
const char* const kHauteurAide = "Aide : hauteur";

void GarderTaille(const wxWindow* fenetre) {
    const auto* cadre = dynamic_cast<const wxTopLevelWindow*>(fenetre);
    if (!cadre || cadre->IsIconized() || cadre->IsMaximized()) return;
    const wxSize t = cadre->GetSize();
    RegistreEcrireInt32(cleRegistreApplication, kLargeurAide, t.x);
    RegistreEcrireInt32(cleRegistreApplication, kHauteurAide, t.y);
}

}  // namespace

void CAideHtml::Dimensionner() {
    wxWindow* fenetre = Fenetre();
    if (!fenetre || fenetre == dimensionnee_) return;
    dimensionnee_ = fenetre;
    int32_t largeurLue = 0, hauteurLue = 0;
    if (!RegistreLireInt32(cleRegistreApplication, kLargeurAide, largeurLue) ||
        !RegistreLireInt32(cleRegistreApplication, kHauteurAide, hauteurLue))
        largeurLue = hauteurLue = 0;
    // The screen of the window that asked for help.
    const wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const int n = parent ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxRect zone = wxDisplay(n == wxNOT_FOUND ? 0u : static_cast<unsigned>(n)).GetClientArea();
    int largeur = 0, hauteur = 0;
    TailleFenetreAide(zone.width, zone.height, largeurLue, hauteurLue, largeur, hauteur);
    fenetre->SetSize(largeur, hauteur);
    fenetre->Bind(wxEVT_CLOSE_WINDOW, [fenetre](wxCloseEvent& e) {
        GarderTaille(fenetre);
        e.Skip();
    });
}

CAideHtml::CAideHtml() = default;

CAideHtml::~CAideHtml() {
    if (dimensionnee_) GarderTaille(dimensionnee_.get());
}

wxWindow* CAideHtml::Fenetre() const { return controleur_ ? controleur_->GetFrame() : nullptr; }

std::string PageSujet(const std::string& fichierSujets, int sujet) {
    std::string texte;
    if (sujet == 0 || !LireFichier(fichierSujets, texte)) return "";
    const std::string debut = std::to_string(sujet) + "\t";
    for (size_t i = 0; i < texte.size();) {
        const size_t fin = std::min(texte.find('\n', i), texte.size());
        if (texte.compare(i, debut.size(), debut) == 0)
            return texte.substr(i + debut.size(), fin - i - debut.size());
        i = fin + 1;
    }
    return "";
}

namespace {

// The topic of each dialog that has one; a later call for the same dialog (a derived dialog's
// constructor after its base's) replaces it.
std::map<const wxWindow*, int>& SujetsDialogues() {
    static std::map<const wxWindow*, int> sujets;
    return sujets;
}

}  // namespace

void AideDialogue(wxWindow* dialogue, int sujet) {
    auto& sujets = SujetsDialogues();
    const bool nouveau = sujets.count(dialogue) == 0;
    sujets[dialogue] = sujet;
    if (!nouveau) return;
    dialogue->Bind(wxEVT_DESTROY, [dialogue](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == dialogue) SujetsDialogues().erase(dialogue);
        e.Skip();
    });
    auto ouvrir = [dialogue] {
        const auto i = SujetsDialogues().find(dialogue);
        const int sujet = i != SujetsDialogues().end() ? i->second : 0;
        for (wxWindow* w = dialogue; w; w = w->GetParent())
            if (auto* cadre = dynamic_cast<CMainFrame*>(w)) {
                cadre->AideContexte(sujet);
                return;
            }
        if (auto* cadre = dynamic_cast<CMainFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr))
            cadre->AideContexte(sujet);
    };
    dialogue->Bind(wxEVT_HELP, [ouvrir](wxHelpEvent&) { ouvrir(); });
    dialogue->Bind(wxEVT_CHAR_HOOK, [ouvrir](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_F1 && !e.HasAnyModifiers()) ouvrir();
        else e.Skip();
    });
}

bool CAideHtml::Afficher(const std::string& page, int sujet, std::string& erreur) {
    if (!controleur_) controleur_ = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
    // The book made with the page, read in place.
    std::string base = NomDe(page);
    base = base.substr(0, base.rfind('.'));
    const std::string installe = DossierDe(page) + "Help/" + base + ".hhp";
    if (FichierExiste(installe)) {
        if (livre_ != installe) {
            if (!controleur_->AddBook(wxFileName(wxString::FromUTF8(installe)), false)) {
                erreur = installe;
                return false;
            }
            livre_ = installe;
        }
        const std::string cible = PageSujet(DossierDe(installe) + base + ".topics", sujet);
        if (cible.empty() || !controleur_->Display(wxString::FromUTF8(cible)))
            controleur_->DisplayContents();
        Dimensionner();
        return Fenetre() != nullptr;
    }
    std::string html;
    if (!LireFichier(page, html)) {
        erreur = page;
        return false;
    }
    // The book beside the page's copy in the cache folder, so that its links are relative to it.
    const std::string dossier = DossierCacheUtilisateur() + "Help/";
    const std::string copie = dossier + NomDe(page);
    const std::string livre = dossier + "VostrelHelp.hhp";
    const std::string contenu = dossier + "VostrelHelp.hhc";
    const bool ecrit = CreerDossiers(dossier) && EcrireFichierAtomique(copie, html) &&
                       EcrireFichierAtomique(contenu, ContenuLivreAide(html, NomDe(page))) &&
                       EcrireFichierAtomique(livre, "[OPTIONS]\nContents file=" + NomDe(contenu) +
                                                        "\nTitle=" + Texte(4) +
                                                        "\nDefault topic=" + NomDe(page) + "\n");
    if (!ecrit) {
        erreur = livre;
        return false;
    }
    if (livre_ != livre) {
        if (!controleur_->AddBook(wxFileName(wxString::FromUTF8(livre)), false)) {
            erreur = livre;
            return false;
        }
        livre_ = livre;
    }
    const wxString cible =
        wxString::FromUTF8(sujet != 0 ? NomDe(page) + "#" + std::to_string(sujet) : NomDe(page));
    if (!controleur_->Display(cible)) controleur_->DisplayContents();
    Dimensionner();
    return Fenetre() != nullptr;
}
