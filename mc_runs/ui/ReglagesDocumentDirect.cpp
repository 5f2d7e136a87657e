/*
 * Copies run settings field by field between the document and two settings structures, with one
 * reader and writer for the forward run and another for the adjoint run. Values pass through
 * without conversion or range check. Both runs share the document's history, batch and thread
 * counts and its track and listing flags, so writing one kind of run changes what the other reads
 * next. Results paths and contribution flags have separate places, so they do not overwrite each
 * other.
 */
#include "mc_runs/ui/ReglagesDocumentDirect.h"

#include "app/COrvaneDoc.h"

// Run flags of the document: settings present, stored option, step listing, element option
// and its sub-option. The source integers hold the source dialog's kind and mode.
namespace {
// The values index m_drapeauxCalcul directly, PRESENTS being 0 and LISTES 2, so inserting or
// reordering an entry would make flags already held by a document read as other flags.
enum { PRESENTS, OPTION_STOCKEE, LISTES, OPTION_ELEMENTS, SOUS_OPTION };
}

void LireReglagesDocument(const COrvaneDoc& doc, ReglagesCalculDirect& r) {
    r.fichierResultats = doc.m_strTextesMonteCarlo[0];
    r.choixFlux = doc.m_parametresMonteCarlo.choixSource;
    r.totalHistoires = doc.m_nNombreHistoires;
    r.nombreLots = doc.m_nNombreLots;
    r.dureeMinutes = doc.m_dDureeCalcul;
    r.nombreThreads = doc.m_nNombreThreads;
    r.modeArret = doc.m_nModeArret;
    SourceCalculDirect& s = r.source;
    s.position = doc.m_pointSource;
    // The document's array sets the loop's bound. The DEFINITION_FLUX entry is cleared after the
    // copy, so that the value stored in the document cannot bring it back.
    for (size_t i = 0; i < doc.m_drapeauxSource.size(); ++i) s.types[i] = doc.m_drapeauxSource[i];
    s.types[SourceCalculDirect::DEFINITION_FLUX] = false;
    s.diametre = doc.m_taillesSource[0];
    s.taille2 = doc.m_taillesSource[1];
    s.type = doc.m_entiersSource[0];
    s.mode = doc.m_entiersSource[1];
    // The document holds two direction flags; the last two entries become false here, so a true
    // value in them does not survive a write followed by a read.
    s.directions = {{doc.m_drapeauxSource2[0], doc.m_drapeauxSource2[1], false, false}};
    s.direction = doc.m_directionSource;
    s.angle = doc.m_dValeurDirection;
    s.composant = doc.m_pComposantSource;
    r.traces = doc.m_bAfficherTraces;
    r.optionStockee = doc.m_drapeauxCalcul[OPTION_STOCKEE];
    r.listes = doc.m_drapeauxCalcul[LISTES];
    r.optionElements = doc.m_drapeauxCalcul[OPTION_ELEMENTS];
    r.sousOption = doc.m_drapeauxCalcul[SOUS_OPTION];
    r.utiliserListeEnergies = doc.m_bDrapeauCalcul;
    r.fichierEnergies = doc.m_strTexteCalcul;
    r.typeCoupure = doc.m_nTypeOptions;
    r.coupures = doc.m_dValeursOptions;
}

void EcrireReglagesDocument(COrvaneDoc& doc, const ReglagesCalculDirect& r) {
    doc.m_strTextesMonteCarlo[0] = r.fichierResultats;
    doc.m_parametresMonteCarlo.choixSource = r.choixFlux;
    doc.m_nNombreHistoires = r.totalHistoires;
    doc.m_nNombreLots = r.nombreLots;
    doc.m_dDureeCalcul = r.dureeMinutes;
    doc.m_nNombreThreads = r.nombreThreads;
    doc.m_nModeArret = r.modeArret;
    const SourceCalculDirect& s = r.source;
    doc.m_pointSource = s.position;
    for (size_t i = 0; i < doc.m_drapeauxSource.size(); ++i) doc.m_drapeauxSource[i] = s.types[i];
    doc.m_taillesSource = {{s.diametre, s.taille2}};
    doc.m_entiersSource = {{s.type, s.mode}};
    doc.m_drapeauxSource2 = {{s.directions[0], s.directions[1]}};
    doc.m_directionSource = s.direction;
    doc.m_dValeurDirection = s.angle;
    doc.m_pComposantSource = s.composant;
    doc.m_bAfficherTraces = r.traces;
    // Set whatever r contains, and from then on ReglagesPresents returns true. The adjoint writer
    // leaves this flag as it was.
    doc.m_drapeauxCalcul[PRESENTS] = true;
    doc.m_drapeauxCalcul[OPTION_STOCKEE] = r.optionStockee;
    doc.m_drapeauxCalcul[LISTES] = r.listes;
    doc.m_drapeauxCalcul[OPTION_ELEMENTS] = r.optionElements;
    doc.m_drapeauxCalcul[SOUS_OPTION] = r.sousOption;
    doc.m_bDrapeauCalcul = r.utiliserListeEnergies;
    doc.m_strTexteCalcul = r.fichierEnergies;
    doc.m_nTypeOptions = r.typeCoupure;
    doc.m_dValeursOptions = r.coupures;
}

bool ReglagesPresents(const COrvaneDoc& doc) { return doc.m_drapeauxCalcul[PRESENTS]; }

void LireReglagesInverse(const COrvaneDoc& doc, ReglagesCalculInverse& r) {
    r.totalHistoires = doc.m_nNombreHistoires;
    r.nombreLots = doc.m_nNombreLots;
    r.nombreThreads = doc.m_nNombreThreads;
    r.electrons = doc.m_parametresMonteCarlo.drapeaux[0];
    r.photons = doc.m_parametresMonteCarlo.drapeaux[1];
    r.traces = doc.m_bAfficherTraces;
    r.listes = doc.m_drapeauxCalcul[LISTES];
    r.choixAdjoint = doc.m_nOptionInverse;
    // Slot 1 is the adjoint results path; slot 0 belongs to the forward run.
    r.fichierResultats = doc.m_strTextesMonteCarlo[1];
}

void EcrireReglagesInverse(COrvaneDoc& doc, const ReglagesCalculInverse& r) {
    doc.m_nNombreHistoires = r.totalHistoires;
    doc.m_nNombreLots = r.nombreLots;
    doc.m_nNombreThreads = r.nombreThreads;
    doc.m_parametresMonteCarlo.drapeaux = {{r.electrons, r.photons}};
    doc.m_bAfficherTraces = r.traces;
    doc.m_drapeauxCalcul[LISTES] = r.listes;
    doc.m_nOptionInverse = r.choixAdjoint;
    doc.m_strTextesMonteCarlo[1] = r.fichierResultats;
}
