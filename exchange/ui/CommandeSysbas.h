// Command 32857 of the main frame, "Open SYSBAS model": the file is read into a scratch
// document, and the model is replaced by what was read only when the reading succeeded (the
// file opened, the import was not stopped and at least one shape was built). Esc stops a long
// import.
#pragma once

#include <functional>
#include <string>

class CMainFrame;

constexpr int ID_OUVRIR_MODELE_SYSBAS = 32857;

void OnOuvrirModeleSYSBAS(CMainFrame& cadre);
// Registers the command's handler.
void EnregistrerCommandeSysbas();

// Polled while the file is read: true stops the import. By default, the Esc key held down.
std::function<bool()>& ArretImportSysbas();
