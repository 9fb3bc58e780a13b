/*
 * Reads the allowed range of each figure from a JSON file and lists where a table of figures
 * disagrees with it. ReadBands throws on a bad file, with the file's name in the message, while
 * BandFaults returns lines; an empty list means that each figure lies in its band and each band
 * has a figure.
 */
#include "Bands.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace kb::tools {

Bands ReadBands(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
  try {
    const nlohmann::json doc = nlohmann::json::parse(in);
    Bands bands;
    for (const auto& [key, range] : doc.at("bands").items()) {
      // Caught by the second handler below, which puts the file name in front.
      if (!range.is_array() || range.size() != 2) throw std::runtime_error(fmt::format("band '{}' is not [low, high]", key));
      bands[key] = {range[0].get<double>(), range[1].get<double>()};
    }
    return bands;
  } catch (const nlohmann::json::exception& e) {
    // The library's exceptions do not derive from runtime_error, so they need a handler of their
    // own.
    throw std::runtime_error(fmt::format("{}: {}", file.string(), e.what()));
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), e.what()));
  }
}

std::vector<std::string> BandFaults(const std::vector<TableRow>& rows, const Bands& bands) {
  std::vector<std::string> faults;
  std::set<std::string> measured;
  for (const TableRow& row : rows) {
    measured.insert(row.key);
    const auto band = bands.find(row.key);
    // Both ends belong to the band. The negated test also reports NaN, which fails either
    // comparison.
    if (band == bands.end()) {
      faults.push_back(fmt::format("{} = {:.3f} has no band", row.key, row.value));
    } else if (!(row.value >= band->second.first && row.value <= band->second.second)) {
      faults.push_back(fmt::format("{} = {:.3f} {} is outside [{}, {}]", row.key, row.value, row.unit,
                                   band->second.first, band->second.second));
    }
  }
  // The reverse check catches a band whose key is misspelt or whose figure is gone from the table.
  for (const auto& [key, range] : bands)
    if (!measured.count(key)) faults.push_back(fmt::format("band {} names no figure", key));
  return faults;
}

}  // namespace kb::tools
