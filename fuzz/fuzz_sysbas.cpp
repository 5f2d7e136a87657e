// SYSBAS text models, read as the import command reads them.
#include "app/COrvaneDoc.h"
#include "exchange/sysbas/CDecodageSYSBAS.h"
#include "fuzz/EnvironnementFuzz.h"
#include "model/CComposant.h"

// Runs one input through the SYSBAS import and refreshes the matrices of the resulting tree. The
// importer needs its document before the keywords are set up, and its root and the default
// materials before Decoder reads the input from a file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const fuzz::Entree entree;
    COrvaneDoc& document = fuzz::DocumentAnnexe();
    CDecodageSYSBAS importeur;
    importeur.document = &document;
    if (!importeur.InitialiserMotsCles()) return 0;
    CComposant* racine = document.m_pRacine;
    racine->type = CComposant::Structure;
    document.InitialiserMateriauxDefaut();
    importeur.racine = racine;
    importeur.cheminFichier = fuzz::EcrireEntree(donnees, taille, ".sysbas");
    importeur.Decoder();
    racine->MettreAJourMatrices();
    return 0;
}
