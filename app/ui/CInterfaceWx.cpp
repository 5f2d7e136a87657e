#include "app/ui/CInterfaceWx.h"

#include "app/TextesProgramme.h"
#include "controls/ui/CMyStatusBar.h"

#include <algorithm>
#include <future>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

namespace {

template <class F>
auto SurFilPrincipal(F f) -> decltype(f()) {
    if (wxIsMainThread() || wxTheApp == nullptr) return f();
    std::promise<decltype(f())> promesse;
    auto resultat = promesse.get_future();
    wxTheApp->CallAfter([&] {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            promesse.set_value();
        } else promesse.set_value(f());
    });
    return resultat.get();
}

// A text longer than this many lines goes to a scrolling box.
constexpr int kLignesBoiteSimple = 20;

int NombreLignes(const std::string& texte) {
    return 1 + static_cast<int>(std::count(texte.begin(), texte.end(), '\n'));
}

}  // namespace

wxWindow* CInterfaceWx::ParentBoite(wxWindow* cadre) {
    wxWindow* modal = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w);
            d != nullptr && d->IsModal() && d->IsShown() && !d->IsBeingDeleted())
            modal = d;  // the last one opened is in front
    if (modal != nullptr) return modal;
    if (wxWindow* focus = wxWindow::FindFocus())
        if (wxWindow* t = wxGetTopLevelParent(focus);
            t != nullptr && t->IsShown() && !t->IsBeingDeleted())
            return t;
    return cadre;
}

int CInterfaceWx::BoiteDefilante(wxWindow* parent, const std::string& texte,
                                 const std::string& titre) {
    wxDialog boite(parent, IdBoiteDefilante, wxString::FromUTF8(titre), wxDefaultPosition,
                   wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* colonne = new wxBoxSizer(wxVERTICAL);
    auto* liste =
        new wxTextCtrl(&boite, wxID_ANY, wxString::FromUTF8(texte), wxDefaultPosition,
                       wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL);
    colonne->Add(liste, 1, wxEXPAND | wxALL, 8);
    auto* ok = new wxButton(&boite, wxID_OK);
    ok->SetDefault();
    colonne->Add(ok, 0, wxALIGN_CENTER | wxBOTTOM, 8);
    boite.SetSizer(colonne);
    // At most two thirds of the screen the box opens on: the list scrolls, the button stays.
    const int ecran = wxDisplay::GetFromWindow(parent ? parent : wxTheApp->GetTopWindow());
    const wxRect zone =
        wxDisplay(ecran == wxNOT_FOUND ? 0u : static_cast<unsigned>(ecran)).GetClientArea();
    const wxSize taille(std::min(zone.width * 2 / 3, 800), zone.height * 2 / 3);
    boite.SetSize(taille);
    boite.SetMaxSize(zone.GetSize());
    boite.CentreOnScreen();
    ok->SetFocus();
    boite.ShowModal();
    return IDOK;
}

int CInterfaceWx::BoiteMessageFilPrincipal(const std::string& texte, const std::string& titre,
                                           int type) {
    if ((type & MB_TYPEMASK) == MB_OK && NombreLignes(texte) > kLignesBoiteSimple)
        return BoiteDefilante(ParentBoite(fenetre), texte, titre);
    long style = 0;
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
        case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
        case MB_YESNO: style = wxYES_NO; break;
        case MB_RETRYCANCEL: style = wxOK | wxCANCEL; break;
        case MB_ABORTRETRYIGNORE: style = wxYES_NO | wxCANCEL; break;
        default: style = wxOK; break;
    }
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: style |= wxICON_ERROR; break;
        case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
        case MB_ICONWARNING: style |= wxICON_WARNING; break;
        case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
        default: break;
    }
    if ((type & MB_DEFMASK) == MB_DEFBUTTON2)
        style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;

    wxMessageDialog boite(ParentBoite(fenetre), wxString::FromUTF8(texte),
                          wxString::FromUTF8(titre), style);
    if ((type & MB_TYPEMASK) == MB_RETRYCANCEL) boite.SetOKCancelLabels(_("&Retry"), _("Cancel"));
    if ((type & MB_TYPEMASK) == MB_ABORTRETRYIGNORE)
        boite.SetYesNoCancelLabels(_("&Abort"), _("&Retry"), _("&Ignore"));
    const int reponse = boite.ShowModal();
    const int jeu = type & MB_TYPEMASK;
    switch (reponse) {
        case wxID_OK: return jeu == MB_RETRYCANCEL ? IDRETRY : IDOK;
        case wxID_YES: return jeu == MB_ABORTRETRYIGNORE ? IDABORT : IDYES;
        case wxID_NO: return jeu == MB_ABORTRETRYIGNORE ? IDRETRY : IDNO;
        case wxID_CANCEL:
            return jeu == MB_ABORTRETRYIGNORE ? IDIGNORE : (jeu == MB_OK ? IDOK : IDCANCEL);
        default: return IDCANCEL;
    }
}

int CInterfaceWx::BoiteMessage(const std::string& texte, const std::string& titre, int type) {
    // A box without its own title carries the program's name.
    const std::string titreBoite = titre.empty() ? TexteProgramme(4) : titre;
    return SurFilPrincipal([&] { return BoiteMessageFilPrincipal(texte, titreBoite, type); });
}

void CInterfaceWx::TexteStatut(const std::string& texte) {
    SurFilPrincipal([&] {
        if (fenetre != nullptr && fenetre->GetStatusBar() != nullptr)
            fenetre->SetStatusText(wxString::FromUTF8(texte), 0);
    });
}

// Pane 0 of the frame's status bar becomes a progress bar while a long operation runs.
void CInterfaceWx::ProgressionDebut(int minimum, int maximum) {
    SurFilPrincipal([&] { CMyStatusBar::DebutProgression(minimum, maximum); });
}

void CInterfaceWx::ProgressionPosition(int position) {
    SurFilPrincipal([&] { CMyStatusBar::PositionProgression(position); });
}

void CInterfaceWx::ProgressionFin() {
    SurFilPrincipal([] { CMyStatusBar::FinProgression(); });
}

void CInterfaceWx::PomperMessages() {
    if (wxIsMainThread() && wxTheApp != nullptr) wxTheApp->Yield(true);
}

void CInterfaceWx::Poster(std::function<void()> tache) {
    if (wxTheApp == nullptr) {
        GestionnaireInterface::Poster(std::move(tache));
        return;
    }
    wxTheApp->CallAfter([t = std::move(tache)] { t(); });
}
