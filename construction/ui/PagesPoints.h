// The point-tool palettes the construction tools give the frame: the axis palette and the
// creation, construction and transformation palettes with their pages.
#pragma once

#include <memory>

class CMainFrame;
class VPagesPoints;

std::unique_ptr<VPagesPoints> CreerPagesPoints(CMainFrame& cadre);
