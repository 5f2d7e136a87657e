// What the control items' view-facing operations need of the windows.
#pragma once

#include <functional>

#include "foundation/CDPoint.h"

class CGroupeVues;
class CMainFrame;
class COrvaneView;

// The main frame the control items work with (null when none is open).
CMainFrame* CadrePointsControle();

// The view's reading of the model point under its last cursor position (a render with the
// control items writing depth); the view installs it. Unset, no point is found.
void DefinirPointSousCurseur(std::function<bool(COrvaneView& vue, CDPoint& p)> source);

// Gives the panes of the frame the control items' side of their drawing, picks and keys.
void LierPointsControle(CGroupeVues& groupe, CMainFrame& cadre);
