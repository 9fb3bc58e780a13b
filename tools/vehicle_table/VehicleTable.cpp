// kerbside_vehicle_table: drives each shipped vehicle headless through a fixed programme
// (pull-away, 0-50, coasting, top speed, reverse, 50-0 on three surfaces with ABS on and off,
// a 20 m circle, the turning circle) and prints the figures as a Markdown table. With
// --check each figure must sit in its band ("vehicles/<name>.bands.json"); the exit status
// is 1 when one does not, 2 when the bands cannot be read.
//
//   kerbside_vehicle_table [--check]
#include <cstring>
#include <exception>
#include <iostream>

#include <fmt/format.h>

#include "Bands.h"
#include "VehicleTrials.h"
#include "content/vehicles/CityBus.h"
#include "platform/core/Resources.h"

int main(int argc, char** argv) {
  const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  const std::vector<kb::tools::TableRow> rows = kb::tools::CityBusTable();
  std::cout << "| " << kb::content::kCityBusAsset << " | figure | unit |\n|---|---:|---|\n";
  for (const auto& row : rows) std::cout << fmt::format("| {} | {:.2f} | {} |\n", row.label, row.value, row.unit);
  if (!check) return 0;
  kb::tools::Bands bands;
  try {
    bands = kb::tools::ReadBands(kb::Resources::PathOf(std::string(kb::content::kCityBusAsset) + ".bands"));
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  const auto faults = kb::tools::BandFaults(rows, bands);
  for (const auto& fault : faults) std::cerr << kb::content::kCityBusAsset << ": " << fault << "\n";
  return faults.empty() ? 0 : 1;
}
