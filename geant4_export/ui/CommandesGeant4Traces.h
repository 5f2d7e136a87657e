// The track-import command of the main frame (32925), registered for the frame to add.
#pragma once

void EnregistrerCommandesTraces();
