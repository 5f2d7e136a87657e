#include "app/ui/COrvaneApp.h"

#include "app/ChoixLangue.h"
#include "app/COrvaneDoc.h"
#include "app/Demarrage.h"
#include "app/ui/CInterfaceWx.h"
#include "app/ui/CMainFrame.h"
#include "foundation/Application.h"
#include "foundation/CConfig.h"
#include "foundation/CSystemInfo.h"
#include "mc_base/GenerateursThreads.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <wx/image.h>

namespace {
int codeSortie = 1;
}

COrvaneApp::COrvaneApp() : interface(std::make_unique<CInterfaceWx>()) { LangueInterface = -1; }

COrvaneApp::~COrvaneApp() {
    Terminer();
    LibererGenerateursThreads();
}

int COrvaneApp::CodeSortie() { return codeSortie; }

bool& COrvaneApp::BoitesGraphiques() {
    static bool graphiques = true;
    return graphiques;
}

bool COrvaneApp::ChargerDllLangue(int code) { return ::ChargerDllLangue(code); }

bool COrvaneApp::OnInit() {
    codeSortie = 1;
    if (BoitesGraphiques()) InstallerGestionnaireInterface(interface.get());
    InstallerGestionManqueMemoire([this] {
        if (frame == nullptr) return false;
        frame->Close(false);
        return true;
    });
    wxInitAllImageHandlers();

    CreerCleRegistreApplication();
    LangueInterface = LANGUE_ANGLAIS;
    if (!ChargerDllLangue(LANGUE_ANGLAIS)) return false;

    // Nothing is written into the installation, which may be read-only.
    if (!TesterEcritureInstallation(DossierEtatUtilisateur())) return false;

    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(argv[i].utf8_string());
    // The program answers only to its own names.
    if (arguments.empty() || !CConfig().NomAccepte(arguments[0])) {
        std::string message = Texte(34407);
        if (message.empty()) message = "VOSTREL ERROR: Unknown Executable Name";
        BoiteMessage(message, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    const std::string ligne = TexteLigneCommande(arguments);

    ChoisirLangueInterface();

    // From here a failed start also takes down what was built.
    const auto echec = [this] {
        Terminer();
        return false;
    };
    document = std::make_unique<COrvaneDoc>();
    frame = new CMainFrame(document.get());
    interface->SetFrame(frame);
    SetTopWindow(frame);
    if (!frame->EstCree() || !document->OnNewDocument()) return echec();
    // Entries of computations whose program has ended since.
    document->m_pSystemInfo->PurgerHistorique(CSystemInfo::InstancesDuProgramme());

    frame->MiseEnPlaceMenu();
    frame->SetQuatreVolets(false);
    frame->Maximize(true);
    frame->Show(true);
    frame->Raise();
    frame->OnRafraichirArbre();
    frame->DragAcceptFiles(true);

    if (!document->CreerDossierTemporaire()) return echec();

    std::string chemin;
    switch (AnalyserLigneCommande(ligne, chemin)) {
        case ActionDemarrage::TestsAutomatiques: {
            // The status tells whether every registered test passed.
            const bool reussis = frame->OnAutoTests();
            Terminer();
            codeSortie = reussis ? 0 : 1;
            return false;
        }
        case ActionDemarrage::OuvrirModele:
            // A model opens, a STEP or IGES file is imported into the new model.
            frame->OuvrirFichier(chemin);
            break;
        case ActionDemarrage::Aucune: break;
    }
    frame->SetFocus();
    codeSortie = 0;
    return true;
}

int COrvaneApp::OnExit() {
    Terminer();
    return wxApp::OnExit();
}

void COrvaneApp::Terminer() {
    if (termine) return;
    termine = true;
    interface->SetFrame(nullptr);
    if (frame != nullptr && !frame->IsBeingDeleted()) {
        frame->DetacherDocument();
        frame->Destroy();
    }
    frame = nullptr;
    document.reset();
    InstallerGestionnaireInterface(nullptr);
    if (!FichierLangueCharge().empty()) ViderLangue();
}
