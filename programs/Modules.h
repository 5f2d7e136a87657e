// The window libraries above the frame's register their command handlers (and dialogs, palette
// pages) here, before the frame is built (app/ui/CommandesExternes.h).
#pragma once

void EnregistrerModules();
