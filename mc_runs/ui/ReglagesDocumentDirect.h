// The forward run settings as the document keeps them in the model file's Monte Carlo block:
// read when the run dialog opens (then checked by ValiderReglages) and written when it closes,
// on OK and on Ctrl+S. The dialog's texts and the results path go to the document unchanged.
#pragma once

#include "mc_runs/CalculDirect.h"

class COrvaneDoc;

// Copies the document's fields into the settings (no check).
void LireReglagesDocument(const COrvaneDoc& doc, ReglagesCalculDirect& r);
// Copies the settings into the document and sets its settings-present flag.
void EcrireReglagesDocument(COrvaneDoc& doc, const ReglagesCalculDirect& r);
// Whether the document holds settings written by the run dialog.
bool ReglagesPresents(const COrvaneDoc& doc);
