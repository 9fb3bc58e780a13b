#pragma once
// The fixed driving programme a vehicle's performance table comes from: each trial starts a
// fresh headless scene with the vehicle on a large flat floor of one surface.
#include <string>
#include <vector>

namespace kb::tools {

struct TableRow {
  std::string key;    // the band's name, e.g. "brake_50_0_asphalt_abs_m"
  std::string label;  // what the figure is, for the printed table
  double value = 0.0;
  std::string unit;
};

// Runs the whole programme on the city bus.
std::vector<TableRow> CityBusTable();

}  // namespace kb::tools
