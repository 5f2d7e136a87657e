// The point-tool palettes the construction tools give the frame: the axis palette and the
// creation and construction palettes with their pages (the transformation palette stays empty).
#pragma once

#include <memory>

class CMainFrame;
class VPagesPoints;

std::unique_ptr<VPagesPoints> CreerPagesPoints(CMainFrame& cadre);
