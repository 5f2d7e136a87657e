// The file commands of the main frame: new, open, save, save as, the four recent files kept in
// the settings, the files given on the command line or dropped on the window, and the STEP and
// IGES imports through the converter.
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"

#include <algorithm>
#include <memory>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/progdlg.h>

#include "app/CImportConvertisseur.h"
#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CommandesCadre.h"
#include "foundation/Application.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Menu ids run on from this one: entry i of the list has id 57616 + i, so four files take 57616 to
// 57619. Insertion and removal both rely on that run.
constexpr int PREMIER_RECENT = 57616;

std::string CleRecents() {
    return cleRegistreApplication + "\\" + SOUS_CLE_PROFIL + "\\Recent File List";
}

// The last extension in lower case and without its dot: "/tmp/Piece.STEP" gives "step". A dot
// before the last slash belongs to a folder, so "/v1.2/piece" gives an empty text.
std::string Extension(const std::string& chemin) {
    const size_t barre = chemin.rfind('/');
    const size_t point = chemin.rfind('.');
    if (point == std::string::npos || (barre != std::string::npos && point < barre)) return "";
    return TexteMinuscules(chemin.substr(point + 1));
}

// wxFileDialog expects the description and its patterns separated by a bar, with semicolons
// between several patterns.
wxString Filtre(unsigned texte, const char* motif) {
    return wxString::FromUTF8(Texte(texte)) + "|" + motif;
}

}  // namespace

// --- Recent files ------------------------------------------------------------------------------

std::vector<std::string> CMainFrame::FichiersRecents() const {
    // Empty or absent slots are skipped, so the result has no holes: with File2 missing, File3
    // comes back at index 1. The menu and OuvrirFichierRecent both index this compacted list,
    // which keeps their numbers in step.
    std::vector<std::string> liste;
    for (int i = 1; i <= NOMBRE_RECENTS; ++i) {
        std::string chemin;
        if (RegistreLireTexte(CleRecents(), "File" + std::to_string(i), chemin) && !chemin.empty())
            liste.push_back(chemin);
    }
    return liste;
}

void CMainFrame::AjouterFichierRecent(const std::string& chemin) {
    std::vector<std::string> liste = FichiersRecents();
    // Removing the path before putting it in front prevents duplicates: adding C to A, B, C, D
    // gives C, A, B, D, while adding E gives E, A, B, C and drops D. The comparison is exact, case
    // included.
    liste.erase(std::remove(liste.begin(), liste.end(), chemin), liste.end());
    liste.insert(liste.begin(), chemin);
    if (liste.size() > static_cast<size_t>(NOMBRE_RECENTS)) liste.resize(NOMBRE_RECENTS);
    EcrireRecents(liste);
}

void CMainFrame::EcrireRecents(const std::vector<std::string>& liste) {
    // Every slot is either rewritten or deleted. With two paths left, File3 and File4 are removed;
    // otherwise the old tail would come back at the next reading.
    for (int i = 1; i <= NOMBRE_RECENTS; ++i) {
        const std::string nom = "File" + std::to_string(i);
        if (static_cast<size_t>(i) <= liste.size())
            RegistreEcrireTexte(CleRecents(), nom, liste[static_cast<size_t>(i - 1)]);
        else RegistreSupprimerValeur(CleRecents(), nom);
    }
    // Must follow the loop, because the menu is rebuilt from what the settings now hold and not
    // from the list passed in.
    MettreAJourMenuRecents();
}

void CMainFrame::MettreAJourMenuRecents() {
    wxMenuBar* barre = GetMenuBar();
    wxMenu* fichier = barre ? barre->GetMenu(0) : nullptr;
    if (fichier == nullptr) return;
    // Goes through all possible ids, not the current list: the menu may still show more entries
    // than the settings now hold.
    for (int i = 0; i < NOMBRE_RECENTS; ++i)
        if (fichier->FindChildItem(IdFenetre(PREMIER_RECENT + i)) != nullptr)
            fichier->Destroy(IdFenetre(PREMIER_RECENT + i));
    // Destroy deletes the item, so the pointer is cleared at once; an empty list returns below
    // without setting a new one.
    if (separateurRecents != nullptr) {
        fichier->Destroy(separateurRecents);
        separateurRecents = nullptr;
    }
    const std::vector<std::string> liste = FichiersRecents();
    if (liste.empty()) return;
    // Before Restart and Exit, as one block closed by a separator.
    size_t position = fichier->GetMenuItemCount();
    // FindChildItem writes to position even when it finds nothing, so the count has to be taken
    // again before inserting at the end.
    if (fichier->FindChildItem(IdFenetre(Commande::Redemarrer), &position) == nullptr)
        position = fichier->GetMenuItemCount();
    // Each entry goes one place further, which keeps the order and pushes Restart down. With
    // position 8 and three files, the entries land at 8, 9 and 10 and the separator at 11. Labels
    // count from 1, ids from 0.
    for (size_t i = 0; i < liste.size(); ++i)
        fichier->Insert(
            position + i, IdFenetre(PREMIER_RECENT + static_cast<int>(i)),
            wxString::Format("&%d %s", static_cast<int>(i + 1), wxString::FromUTF8(liste[i])));
    separateurRecents = fichier->InsertSeparator(position + liste.size());
}

// The index counts from 0 in the list as read now, so one past its end is ignored.
void CMainFrame::OuvrirFichierRecent(int index) {
    if (document == nullptr) return;
    std::vector<std::string> liste = FichiersRecents();
    if (index < 0 || static_cast<size_t>(index) >= liste.size()) return;
    const std::string chemin = liste[static_cast<size_t>(index)];
    if (!FichierExiste(chemin)) {
        // A file that has gone leaves the list.
        BoiteMessage(TexteFormate(63004, chemin), MB_OK, MB_ICONEXCLAMATION);
        liste.erase(liste.begin() + index);
        EcrireRecents(liste);
        return;
    }
    // Asked only once the file is known to exist, so a vanished entry never brings up the
    // question. OuvrirFichier does not ask it itself.
    if (!QuestionEnregistrement()) return;
    OuvrirFichier(chemin);
}

// --- New, open, save -----------------------------------------------------------------------------

void CMainFrame::OnFileNew() {
    // The order matters: the user is asked about saving only when the model may be replaced at
    // all.
    if (document == nullptr || !ModeleRemplacable() || !QuestionEnregistrement()) return;
    document->OnNewDocument();
    RemplirChampsSelection();
    RecentrerVues();
}

std::string CMainFrame::DemanderFichier(bool enregistrer, const std::string& cheminInitial) {
    // When choixFichier is set it stands in for the dialog and receives 1 for saving, 0 for
    // opening. Either way, callers take an empty path as a cancelled choice.
    if (!choixFichier) {
        const wxString filtre = Filtre(63000, "*.ray");
        const std::string dossier = DossierDe(cheminInitial);
        wxFileDialog d(
            this, wxString::FromUTF8(Texte(enregistrer ? 63008 : 63007)),
            wxString::FromUTF8(dossier), wxString::FromUTF8(NomDe(cheminInitial)), filtre,
            enregistrer ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (d.ShowModal() != wxID_OK) return "";
        return d.GetPath().utf8_string();
    }
    return choixFichier(enregistrer ? 1 : 0);
}

void CMainFrame::OnFileOpen() {
    if (document == nullptr || !ModeleRemplacable() || !QuestionEnregistrement()) return;
    const std::string chemin =
        DemanderFichier(false, document->CheminChoisi() ? document->GetPathName() : "");
    if (!chemin.empty()) OuvrirFichier(chemin);
}

// Unsaved changes are not asked about here: a caller that may replace a modified model has to call
// QuestionEnregistrement first. The extension decides the route, and CAD files go to the converter
// instead of OnOpenDocument.
bool CMainFrame::OuvrirFichier(const std::string& chemin) {
    if (document == nullptr || occupe || !ModeleRemplacable()) return false;
    const std::string extension = Extension(chemin);
    if (extension == "stp" || extension == "step")
        return ImporterCao(CImportConvertisseur::STEP, {chemin});
    if (extension == "igs" || extension == "iges")
        return ImporterCao(CImportConvertisseur::IGES, {chemin});
    if (extension != "ray") {
        BoiteMessage(TexteFormate(63003, chemin), MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    if (!document->OnOpenDocument(chemin)) {
        // A damaged file left the model as it was; a refused conversion gave a new one.
        OnRafraichirArbre();
        MettreAJourVues(3);
        return false;
    }
    // Records the path the document holds after loading, and only after a success, so a file that
    // failed to open does not enter the list.
    AjouterFichierRecent(document->GetPathName());
    OnRafraichirArbre();
    RemplirChampsSelection();
    RecentrerVues();
    return true;
}

bool CMainFrame::OnFileSave() {
    if (document == nullptr) return false;
    // A model never saved has no file of its own yet: Save As chooses one.
    if (!document->CheminChoisi()) return OnFileSaveAs();
    return EnregistrerDocument(document->GetPathName());
}

bool CMainFrame::OnFileSaveAs() {
    if (document == nullptr) return false;
    std::string chemin = DemanderFichier(true, document->GetPathName());
    if (chemin.empty()) return false;
    // Any other ending is kept and extended: "piece.v2" becomes "piece.v2.ray", while "piece.RAY"
    // stays as it is because Extension ignores case.
    if (Extension(chemin) != "ray") chemin += ".ray";
    return EnregistrerDocument(chemin);
}

// The document must not be null; both callers check it. A failed save returns before the recent
// files and the views are touched.
bool CMainFrame::EnregistrerDocument(const std::string& chemin) {
    if (!document->EnregistrerModele(chemin)) return false;
    AjouterFichierRecent(document->GetPathName());
    MettreAJourVues(0);
    return true;
}

void CMainFrame::SurFichiersDeposes(wxDropFilesEvent& e) {
    if (document == nullptr || occupe) return;
    // Indexed by the converter's type constants, so STEP and IGES have to stay 0 and 1 in some
    // order.
    std::vector<std::string> cao[2];
    std::string modele;
    for (int i = 0; i < e.GetNumberOfFiles(); ++i) {
        const std::string chemin = e.GetFiles()[i].utf8_string();
        const std::string extension = Extension(chemin);
        if (extension == "stp" || extension == "step")
            cao[CImportConvertisseur::STEP].push_back(chemin);
        else if (extension == "igs" || extension == "iges")
            cao[CImportConvertisseur::IGES].push_back(chemin);
        else if (modele.empty()) modele = chemin;
    }
    // One model opens (the first); the CAD files are imported into the model shown after it.
    if (!modele.empty() && (!QuestionEnregistrement() || !OuvrirFichier(modele))) return;
    // One import per format, STEP first. Dropping a.ray, b.stp, c.igs and d.step opens a.ray,
    // imports b and d together, then c. A failed STEP import does not hold back the IGES one.
    for (int type : {CImportConvertisseur::STEP, CImportConvertisseur::IGES})
        if (!cao[type].empty()) ImporterCao(type, cao[type]);
}

// --- Import through the converter ------------------------------------------------------------------

void CMainFrame::OnImportCao(int type) {
    if (document == nullptr || !arbreModele) return;
    Journaliser(CImportConvertisseur::CodeJournal(type));
    const FeuilleImportCao& feuille = FeuilleImportCaoEnregistree();
    // Three sources, in this order: the optionsImportCao hook, the registered sheet, then a plain
    // file choice when neither is set.
    if (optionsImportCao || feuille) {
        // OK without a file tells so and shows the sheet again.
        OptionsImportConvertisseur options;
        while (true) {
            // Starts from fresh options on each turn, so nothing from a refused entry carries over
            // to the next. A false answer from the hook or the sheet leaves without importing.
            options = OptionsImportConvertisseur();
            if (!(optionsImportCao ? optionsImportCao(type, options)
                                   : feuille(*this, type, options)))
                return;
            if (!options.chemins.empty() && !options.chemins.front().empty()) break;
            BoiteMessage(Texte(type == CImportConvertisseur::IGES ? 34812 : 34806), MB_OK,
                         MB_ICONEXCLAMATION);
        }
        ImporterCao(options);
        return;
    }
    std::vector<std::string> chemins;
    if (choixFichiersCao) chemins = choixFichiersCao(type);
    else {
        const wxString filtre = type == CImportConvertisseur::IGES
                                    ? Filtre(63002, "*.igs;*.iges;*.IGS;*.IGES")
                                    : Filtre(63001, "*.stp;*.step;*.STP;*.STEP");
        wxFileDialog d(
            this, wxString::FromUTF8(Texte(type == CImportConvertisseur::IGES ? 34811 : 34805)), "",
            "", filtre, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
        if (d.ShowModal() != wxID_OK) return;
        wxArrayString liste;
        d.GetPaths(liste);
        for (const wxString& c : liste) chemins.push_back(c.utf8_string());
    }
    if (chemins.empty()) return;
    // The command was already logged at the top of OnImportCao; false keeps it from being logged
    // twice.
    ImporterCao(type, chemins, false);
}

// Builds the options for callers that have only paths, with the frame's own import colour. The log
// entry comes after the guards, so a refused call leaves none.
bool CMainFrame::ImporterCao(int type, const std::vector<std::string>& chemins, bool journaliser) {
    if (document == nullptr || occupe || chemins.empty()) return false;
    if (journaliser) Journaliser(CImportConvertisseur::CodeJournal(type));
    OptionsImportConvertisseur options;
    options.type = type;
    options.chemins = chemins;
    options.couleur = couleurImport;
    return ImporterCao(options);
}

bool CMainFrame::ImporterCao(const OptionsImportConvertisseur& choisies) {
    if (document == nullptr || occupe || choisies.chemins.empty()) return false;
    // A file that is not there is named here; the converter gets the others.
    OptionsImportConvertisseur options = choisies;
    options.chemins.clear();
    for (const std::string& c : choisies.chemins) {
        // The first empty path ends the list: "a.stp", "", "b.stp" imports a.stp alone.
        if (c.empty()) break;
        if (FichierExiste(c)) options.chemins.push_back(c);
        else BoiteMessage(TexteFormate(63009, c), MB_OK, MB_ICONEXCLAMATION);
    }
    if (options.chemins.empty()) return false;
    CImportConvertisseur import(document);
    if (!cheminConvertisseur.empty()) import.cheminTavrin = cheminConvertisseur;
    // The wait for the converter pumps the window's events: the panes stay painted while the
    // busy gate refuses every command. A box of its own, shown from the first wait on, says which
    // file is converted, for how long, and has the Cancel that stops the converter.
    std::unique_ptr<wxProgressDialog> attenteConvertisseur;
    std::string fichierAttendu;
    // Both callbacks below capture these locals by reference, so they are valid only until this
    // function returns.
    bool arret = false;
    import.pendantAttente = [&] { const std::string fichier = import.FichierEnCours();
    if (!attenteConvertisseur || fichier != fichierAttendu) {
        // Closes the box of the previous file before the next one opens; the new box counts its
        // elapsed time from zero.
        attenteConvertisseur.reset();
        fichierAttendu = fichier;
        attenteConvertisseur = std::make_unique<wxProgressDialog>(
            wxString::FromUTF8(TexteProgramme(4)), wxString::FromUTF8(TexteFormate(64759, fichier)),
            100, this, wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    }
    // Pulse returns false once Cancel is pressed. The flag is never set back, so a cancel still
    // holds when a new box opens for the next file.
    if (!attenteConvertisseur->Pulse()) arret = true;
    PomperMessages();
};
import.arretDemande = [&] { return arret;
}
;
// Set after the last early return, so no path leaves the frame busy. Events pumped during the wait
// can re-enter this class, and OuvrirFichier, ImporterCao and SurFichiersDeposes then return at
// once.
SetOccupe(true);
CComposant* groupe = nullptr;
{
    // The inner block ends the busy cursor as soon as the import returns, which is why groupe is
    // declared outside it.
    wxBusyCursor attente;
    groupe = import.Importer(options);
}
// The box of the last file is still open here, since the callback closes one only when the file
// changes.
attenteConvertisseur.reset();
SetOccupe(false);
if (groupe == nullptr) {
    MettreAJourVues(0);
    return false;
}
OnRafraichirArbre();
// The tree is refreshed first and the fields are filled last, so that they follow the new
// selection. A group without a tree item leaves the selection alone.
if (groupe->itemArbre != nullptr && arbreModele)
    arbreModele->SelectionnerElement(groupe->itemArbre);
RemplirChampsSelection();
// What was imported is shown whole, as the other imports show theirs.
MontrerEntier(groupe);
return true;
}
