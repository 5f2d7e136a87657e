// The forward run settings as the document keeps them in the model file's Monte Carlo block:
// read when the run dialog opens (then checked by ValiderReglages) and written when it closes,
// on OK and on Ctrl+S. The dialog's texts and the results path go to the document unchanged.
#pragma once

#include "mc_runs/drivers/CalculDirect.h"
#include "mc_runs/drivers/CalculInverse.h"

class COrvaneDoc;

// Copies the document's fields into the settings (no check).
void LireReglagesDocument(const COrvaneDoc& doc, ReglagesCalculDirect& r);
// Copies the settings into the document and sets its settings-present flag.
void EcrireReglagesDocument(COrvaneDoc& doc, const ReglagesCalculDirect& r);
// Whether the document holds settings written by the run dialog.
bool ReglagesPresents(const COrvaneDoc& doc);

// The adjoint run settings the document keeps: counts, threads, contributions, track and list
// flags, the adjoint choice and the results path. The time limit is the forward run's and is
// neither read nor written here.
void LireReglagesInverse(const COrvaneDoc& doc, ReglagesCalculInverse& r);
void EcrireReglagesInverse(COrvaneDoc& doc, const ReglagesCalculInverse& r);
