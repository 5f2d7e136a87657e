#include "exchange/ui/DialogueFichierWx.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "platform/DialogueFichier.h"

namespace {

// A request without a title is named after what it asks for: the first text of its filter
// ("NOVICE geometry files (*.geo)"), else the program's name.
wxString Titre(const DemandeFichier& d) {
    if (!d.titre.empty()) return wxString::FromUTF8(d.titre);
    const std::string premier = d.filtre.substr(0, d.filtre.find('|'));
    if (premier.find_first_not_of(' ') != std::string::npos) return wxString::FromUTF8(premier);
    return wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString();
}

std::string Montrer(const DemandeFichier& d) {
    long style = d.enregistrer ? wxFD_SAVE : wxFD_OPEN;
    if (d.enregistrer && d.confirmerEcrasement) style |= wxFD_OVERWRITE_PROMPT;
    if (!d.enregistrer && d.fichierExistant) style |= wxFD_FILE_MUST_EXIST;
    if (!d.enregistrer && d.multiple) style |= wxFD_MULTIPLE;
    const wxFileName initial(wxString::FromUTF8(d.cheminInitial));
    wxFileDialog dialogue(nullptr, Titre(d), initial.GetPath(), initial.GetFullName(),
                          wxString::FromUTF8(FiltreSansFin(d.filtre)), style);
    if (dialogue.ShowModal() != wxID_OK) return std::string();
    if (d.multiple) {
        wxArrayString chemins;
        dialogue.GetPaths(chemins);
        std::string lignes;
        for (const wxString& c : chemins) lignes += (lignes.empty() ? "" : "\n") + c.utf8_string();
        return lignes;
    }
    wxFileName choisi(dialogue.GetPath());
    std::string extension = d.extensionDefaut;
    if (extension.rfind("*.", 0) == 0) extension = extension.substr(2);
    if (d.enregistrer && !choisi.HasExt() && !extension.empty())
        choisi.SetExt(wxString::FromUTF8(extension));
    return choisi.GetFullPath().utf8_string();
}

}  // namespace

void InstallerDialogueFichierWx() {
    if (!DialogueFichierInstalle()) InstallerDialogueFichier(Montrer);
}
