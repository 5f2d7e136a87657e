// The converter program: one conversion per run, driven by the request of the installation folder.
// Where there is a display it shows its progress and messages in a small window of its own;
// without one (or with VOSTREL_TAVRIN_SANS_FENETRE set) they go to standard error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "converter/CTavrinApp.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"

namespace {

// The window of the run: its stage text above a progress bar; messages are boxes over it. It
// stays above the program that started it, so that a question of the run is seen, not hidden.
class FenetreTavrin : public GestionnaireInterface {
public:
    FenetreTavrin() {
        cadre = new wxFrame(nullptr, wxID_ANY, "Tavrin", wxDefaultPosition, wxSize(460, 110),
                            wxCAPTION | wxMINIMIZE_BOX | wxSYSTEM_MENU | wxSTAY_ON_TOP);
        auto* fond = new wxPanel(cadre);
        texte = new wxStaticText(fond, wxID_ANY, "Tavrin");
        jauge = new wxGauge(fond, wxID_ANY, 100);
        auto* s = new wxBoxSizer(wxVERTICAL);
        s->Add(texte, 0, wxEXPAND | wxALL, 8);
        s->Add(jauge, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
        fond->SetSizer(s);
        cadre->Centre();
        cadre->Show();
        PomperMessages();
    }
    ~FenetreTavrin() override { cadre->Destroy(); }

    int BoiteMessage(const std::string& message, const std::string& titre, int type) override {
        long style = wxCENTRE;
        const int boutons = type & 0xF;
        style |= boutons == MB_OKCANCEL      ? wxOK | wxCANCEL
                 : boutons == MB_YESNO       ? wxYES_NO
                 : boutons == MB_YESNOCANCEL ? wxYES_NO | wxCANCEL
                                             : wxOK;
        const int icone = type & 0xF0;
        style |= icone == MB_ICONERROR         ? wxICON_ERROR
                 : icone == MB_ICONEXCLAMATION ? wxICON_WARNING
                 : icone == MB_ICONQUESTION    ? wxICON_QUESTION
                                               : wxICON_INFORMATION;
        wxMessageDialog d(cadre, wxString::FromUTF8(message),
                          wxString::FromUTF8(titre.empty() ? "Tavrin" : titre), style);
        switch (d.ShowModal()) {
            case wxID_CANCEL: return IDCANCEL;
            case wxID_YES: return IDYES;
            case wxID_NO: return IDNO;
            default: return IDOK;
        }
    }
    void TexteStatut(const std::string& t) override {
        texte->SetLabel(wxString::FromUTF8(t));
        PomperMessages();
    }
    void ProgressionDebut(int minimum, int maximum) override {
        base = minimum;
        jauge->SetRange(maximum > minimum ? maximum - minimum : 1);
        jauge->SetValue(0);
        PomperMessages();
    }
    void ProgressionPosition(int position) override {
        const int v = position - base;
        jauge->SetValue(v < 0 ? 0 : v > jauge->GetRange() ? jauge->GetRange() : v);
        PomperMessages();
    }
    void ProgressionFin() override { jauge->SetValue(0); }
    void PomperMessages() override {
        cadre->Update();
        wxTheApp->Yield(true);
    }

private:
    wxFrame* cadre = nullptr;
    wxStaticText* texte = nullptr;
    wxGauge* jauge = nullptr;
    int base = 0;
};

bool Fenetre() {
    const char* affichage = std::getenv("DISPLAY");
    const char* sans = std::getenv("VOSTREL_TAVRIN_SANS_FENETRE");
    return affichage != nullptr && *affichage != '\0' && (sans == nullptr || *sans == '\0');
}

const char* const kUsage =
    "Usage: Tavrin [--help]\n"
    "Converts one STEP or IGES file into tessellated solids for Vostrel, which starts it with no\n"
    "argument. The request is read from %s\n"
    "(six lines: language, STEP or IGES, the file's path, the deflection, the isolated-shells and\n"
    "isolated-faces flags) and the reply written to %s.\n"
    "Exit code: 0 converted, 1 failed and told in the window, 2 failed without a window.\n";

void Usage(std::FILE* sortie, const std::string& dossier) {
    std::fprintf(sortie, kUsage, CheminRequeteConvertisseur(dossier).c_str(),
                 CheminReponseConvertisseur(dossier).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dossier =
        DossierEtatUtilisateur();  // the exchange folder, as the main program's
    if (argc > 1) {
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
            Usage(stdout, dossier);
            return CTavrinApp::kSortieReussie;
        }
        std::fprintf(stderr, "Tavrin: unexpected argument '%s'\n", argv[1]);
        Usage(stderr, dossier);
        return CTavrinApp::kSortieEchecMuet;
    }
    // Started by hand without a request: what it expects is said beside the failure.
    if (!FichierExiste(CheminRequeteConvertisseur(dossier))) Usage(stderr, dossier);
    CTavrinApp app(dossier);
    if (!Fenetre()) return app.InitInstance();
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return app.InitInstance();
    int code = 0;
    {
        FenetreTavrin fenetre;
        InstallerGestionnaireInterface(&fenetre);
        code = app.InitInstance();
        InstallerGestionnaireInterface(nullptr);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return code;
}
