// The document's NOVICE run commands: "export and run" (32830) writes the model's three NOVICE
// files beside it and opens the run dialog on them; "run on existing files" (32816) opens the
// dialog, which asks for the three files.
#pragma once

class CMainFrame;

void OnExporterEtLancerNovice(CMainFrame& cadre);
void OnLancerNoviceFichiers(CMainFrame& cadre);
// Registers both commands with the frame (called once at start-up).
void EnregistrerCommandesCalculNovice();
