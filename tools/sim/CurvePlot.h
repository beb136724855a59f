#pragma once

#include <string>
#include <vector>

#include "DesignedCurve.h"
#include "LevelStats.h"
#include "SimReport.h"

namespace Sim {

// The difficulty curve as an SVG image: pass rate per level for each player with its 95 % interval,
// the designed curve with its band, the chapters marked (the curve's, else runs of one pack).
std::string CurveSvg(const RunInfo& run, const std::vector<LevelInfo>& levels,
                     const std::vector<LevelStats>& rows, const DesignedCurve* curve);

}  // namespace Sim
