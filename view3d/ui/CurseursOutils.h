// The cursors of the panes' mouse tools (400 to 412), drawn by the program: 400 the default
// arrow, 401 and 402 the magnifier with minus and plus, 403 and 405 the grabbing pan, 404 the
// four arrows of a move, 406 the turning arrows, 407 the zoom window, 408 the ruler, 409 the
// magnifier with its up and down arrows, 410 and 411 the arrow with the Ctrl and Shift marks,
// 412 the busy cursor.
#pragma once

#include <wx/cursor.h>

wxCursor CurseurOutil(int outil);
