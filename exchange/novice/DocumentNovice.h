// The NOVICE materials and detector files of the open model: the document's side of the
// exchange, with the messages the user sees. The geometry files come with the card writer and
// reader of the NOVICE interface.
#pragma once

#include <functional>
#include <string>

#include "exchange/novice/FichiersNovice.h"

class COrvaneDoc;

// Writes the model's materials; the materials the reference table does not know are left out and
// listed in a message. False when the file cannot be written.
bool ExporterMateriauxNovice(COrvaneDoc& document, const std::string& chemin);
// Writes the model's detectors; false, with message 34173, when the model has none.
bool ExporterDetecteursNovice(COrvaneDoc& document, const std::string& chemin);
// Reads a materials file into the model's list (back to the three defaults first); the unknown
// names and refused lines are reported. The map from the file's indices to the list's is kept in
// the result for the geometry read after it. False, model unchanged, when the file cannot be
// read.
bool LireMateriauxNovice(COrvaneDoc& document, const std::string& chemin,
                         LectureMateriauxNovice& resultat);
// Reads a detector file into a new detector group first under the root; false, model unchanged
// and message 34841, when the file cannot be read.
bool LireDetecteursNovice(COrvaneDoc& document, const std::string& chemin);

// The checks before a NOVICE geometry write: every material in use has a reference namesake
// (message 34840, 34801 for the visible components), the model is NOVICE-compatible (34802).
// False after the message.
bool VerifierModeleNovice(COrvaneDoc& document, bool visible);
// Writes the model's geometry (visible: the visible components only). Bodies left out (refused
// cakes, materials not in the list) and names that lost characters are named in one message;
// the file is kept. False when the file was refused or could not be written (after its message).
bool ExporterGeometrieNovice(COrvaneDoc& document, const std::string& chemin, bool visible);
// Reads a NOVICE deck into the document, whose model it is added to: the materials file first
// (its numbers give the geometry's materials), then the geometry, then the detector file when
// given. False, with the message, when a file cannot be read; the document may then hold part
// of the deck, so the caller reads into a scratch document.
bool LireDeckNovice(COrvaneDoc& document, const std::string& materiaux,
                    const std::string& geometrie, const std::string& detecteurs,
                    const std::function<bool(double)>& avancement = {});
