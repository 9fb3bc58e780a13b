#pragma once
// The bands a vehicle's figures must stay inside, read from "<asset>.bands.json" beside its
// tuning: {"bands": {"key": [low, high], ...}}.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VehicleTrials.h"

namespace kb::tools {

using Bands = std::map<std::string, std::pair<double, double>>;

// Throws std::runtime_error naming the file and the fault when it cannot be read.
Bands ReadBands(const std::filesystem::path& file);

// One line per figure outside its band, per band with no figure and per figure with no band.
std::vector<std::string> BandFaults(const std::vector<TableRow>& rows, const Bands& bands);

}  // namespace kb::tools
