// The converter's request (language, STEP or IGES, the CAD file, the deflection, the two flags),
// as one run of the converter reads and carries it out; the run's reply must then be what the
// import reads as the run's outcome: the solids after a success, the failure mark after a
// failure. The CAD files a request can reach at little cost are a box written as STEP and as
// IGES in the scratch folder, the current folder of the target: the seeds name them by their
// relative names.
#include <cstdlib>
#include <cstdio>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <unistd.h>

#include "app/CImportConvertisseur.h"
#include "converter/CConvertisseurCao.h"
#include "converter/CTavrinApp.h"
#include "fuzz/EnvironnementFuzz.h"
#include "model/CComposant.h"
#include "platform/Fichiers.h"

namespace {

// The exchange folder (with its "Temp/") and the two boxes, made once.
const std::string& Installation() {
    static const std::string dossier = [] {
        const std::string d = fuzz::Dossier() + "convertisseur/";
        CreerDossiers(d + "Temp");
        const TopoDS_Shape boite = BRepPrimAPI_MakeBox(10, 20, 30).Shape();
        STEPControl_Writer step;
        IGESControl_Controller::Init();
        IGESControl_Writer iges("MM", 1);
        if (step.Transfer(boite, STEPControl_AsIs) != IFSelect_RetDone ||
            step.Write((d + "boite.step").c_str()) != IFSelect_RetDone || !iges.AddShape(boite) ||
            (iges.ComputeModel(), !iges.Write((d + "boite.igs").c_str()))) {
            std::fprintf(stderr,
                         "fuzz_requete_convertisseur: the boxes could not be written in %s\n",
                         d.c_str());
            std::abort();
        }
        if (::chdir(d.c_str()) != 0) std::abort();
        return d;
    }();
    return dossier;
}

void Ecrire(const std::string& chemin, const uint8_t* donnees, size_t taille) {
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f) std::abort();
    if (taille > 0) std::fwrite(donnees, 1, taille, f);
    std::fclose(f);
}

}  // namespace

// The one-time registrations and caches of the kernel's data exchange, which live until the
// process ends (as the test suite's suppressions say).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libTKXSBase\nleak:libTKSTEP\nleak:libTKIGES\nleak:Standard_MMgrRaw\n";
}

// The boxes are written before the first input: the kernel's writers keep one-time registrations,
// which would be taken for a leak of that input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Preparer();
    Installation();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    const std::string& dossier = Installation();
    // The kind of file the request names, which the reply's reading takes.
    Ecrire(dossier + "copie.temp", donnees, taille);
    CConvertisseurCao requete;
    requete.LireRequete(dossier + "copie.temp");

    Ecrire(CheminRequeteConvertisseur(dossier), donnees, taille);
    const bool reussi = CTavrinApp(dossier).Convertir();
    std::vector<uint8_t> reponse;
    if (!LireFichier(CheminReponseConvertisseur(dossier), reponse)) std::abort();
    CImportConvertisseur::Issue issue = CImportConvertisseur::REUSSI;
    std::string raison;
    CImportConvertisseur::LireReponse(reponse, requete.typeFichier, 0xFF, issue, &raison);
    if (issue != (reussi ? CImportConvertisseur::REUSSI : CImportConvertisseur::ECHEC_SIGNALE)) {
        std::fprintf(stderr, "fuzz_requete_convertisseur: run %s, reply read as %d (%s)\n",
                     reussi ? "done" : "failed", int(issue), raison.c_str());
        std::abort();
    }
    return 0;
}
