#include "exchange/ui/RemplacementModele.h"

#include "app/COrvaneDoc.h"
#include "app/VCadreDocument.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"

void RemplacerModeleParEssai(COrvaneDoc& document, COrvaneDoc& essai) {
    // The dialogs that refer to the old model go with it, as for a model opened from its file.
    if (VCadreDocument* cadre = CadreDocument()) cadre->FermerDialoguesNonModaux();
    document.ViderDossierTemporaire();
    document.DeleteContents();
    document.ChargerResultats();
    essai.m_pRacine->Copier(document.m_pRacine, false);
    *document.m_pMateriaux = *essai.m_pMateriaux;
    CTableElements* table = document.m_pTableElements.get();
    document.m_pMateriaux->tableElements = table;
    for (CMateriau& m : document.m_pMateriaux->materiaux) {
        m.tableElements = table;
        m.LierElements();
    }
    document.m_pRacine->MettreAJourMatrices();
    document.m_pComposantSelectionne = document.m_pRacine;
}
