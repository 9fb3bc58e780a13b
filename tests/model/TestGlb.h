#pragma once
// Writes small .glb files by hand for the loader's tests: a JSON document and one binary
// buffer, laid out exactly as the container format says, so a test can also damage any part.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kb::testing {

class TestGlb {
 public:
  TestGlb() {
    doc["asset"] = {{"version", "2.0"}};
    doc["buffers"] = nlohmann::json::array({nlohmann::json::object()});
  }

  // Appends `values` to the buffer with a view and an accessor; returns the accessor index.
  template <class T>
  int Accessor(const std::vector<T>& values, const char* type, int componentType, std::size_t count) {
    while (bin.size() % 4) bin.push_back(0);
    const std::size_t offset = bin.size();
    bin.resize(offset + values.size() * sizeof(T));
    std::memcpy(bin.data() + offset, values.data(), values.size() * sizeof(T));
    doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
    doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                                {"componentType", componentType},
                                {"count", count},
                                {"type", type}});
    return static_cast<int>(doc["accessors"].size() - 1);
  }
  int Floats(const std::vector<float>& v, const char* type, std::size_t perElement) {
    return Accessor(v, type, 5126, v.size() / perElement);
  }
  int Indices(const std::vector<std::uint16_t>& v) { return Accessor(v, "SCALAR", 5123, v.size()); }

  std::vector<std::uint8_t> Bytes() {
    nlohmann::json out = doc;
    while (bin.size() % 4) bin.push_back(0);
    out["buffers"][0]["byteLength"] = bin.size();
    std::string json = out.dump();
    while (json.size() % 4) json.push_back(' ');
    std::vector<std::uint8_t> glb{'g', 'l', 'T', 'F'};
    auto u32 = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) glb.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    u32(2);
    u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    u32(static_cast<std::uint32_t>(json.size()));
    u32(0x4E4F534A);
    glb.insert(glb.end(), json.begin(), json.end());
    u32(static_cast<std::uint32_t>(bin.size()));
    u32(0x004E4942);
    glb.insert(glb.end(), bin.begin(), bin.end());
    return glb;
  }

  nlohmann::json doc;
  std::vector<std::uint8_t> bin;
};

}  // namespace kb::testing
