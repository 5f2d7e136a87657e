// The platform layer's file dialogs shown with wxWidgets.
#pragma once

// Installs the wxWidgets file dialogs unless a handler is already installed.
void InstallerDialogueFichierWx();
