// The frame's NOVICE deck commands: geometry, detector and material export (32803), visible
// geometry export (32824) and deck import (32815).
#pragma once

#include <functional>

class CMainFrame;

// The deck reading lire under the progress window (178), every other window disabled: the
// callback lire hands on moves the bar and answers false once Stop was pressed.
bool LireAvecProgressionNovice(CMainFrame& cadre,
                               const std::function<bool(const std::function<bool(double)>&)>& lire);

void OnExporterNovice(CMainFrame& cadre);
void OnExporterNoviceVisible(CMainFrame& cadre);
void OnImporterNovice(CMainFrame& cadre);
void EnregistrerCommandesNovice();
