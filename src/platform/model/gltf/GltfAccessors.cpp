// Reading accessors defensively: a model file is outside data, so every index, offset and
// length is checked before a byte is read.
#include <fmt/format.h>

#include <limits>

#include "platform/core/ContentFault.h"
#include "platform/model/gltf/GltfImport.h"

namespace kb::gltf {
namespace {

// Turns a glTF accessor into a flat vector of numbers. Locate checks the accessor, its buffer view
// and its buffer, and boils them down to an Elements: a start address, a stride and a count. Read
// walks that range, widens each component to double through Component, and narrows it with the
// caller's converter. ReadFloats and ReadIntegers differ only in that converter and in the
// component types they accept. An Elements points into the document's own buffer, so the document
// must outlive it.
struct Elements {
  const unsigned char* first = nullptr;  // nullptr: no buffer view, every element is zero
  std::size_t stride = 0;
  std::size_t count = 0;
  int componentType = 0;
  bool normalized = false;
};

Elements Locate(const tinygltf::Model& doc, int index, int components) {
  if (index < 0 || static_cast<std::size_t>(index) >= doc.accessors.size())
    throw ContentFault(fmt::format("accessor {} does not exist", index));
  const tinygltf::Accessor& a = doc.accessors[static_cast<std::size_t>(index)];
  if (a.sparse.isSparse) throw ContentFault(fmt::format("accessor {} is sparse, which the game does not read", index));
  if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
    throw ContentFault(fmt::format("accessor {} has {} components an element, expected {}", index,
                                   tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)), components));
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  if (componentSize <= 0) throw ContentFault(fmt::format("accessor {} has an unknown component type {}", index, a.componentType));
  // Count and type are filled in before the early return, so an accessor without a buffer view
  // still yields its full count of zeros.
  Elements out{nullptr, 0, a.count, a.componentType, a.normalized};
  if (a.bufferView < 0 || a.count == 0) return out;
  if (static_cast<std::size_t>(a.bufferView) >= doc.bufferViews.size())
    throw ContentFault(fmt::format("accessor {} names buffer view {}, which does not exist", index, a.bufferView));
  const tinygltf::BufferView& view = doc.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= doc.buffers.size())
    throw ContentFault(fmt::format("buffer view {} names buffer {}, which does not exist", a.bufferView, view.buffer));
  const auto& data = doc.buffers[static_cast<std::size_t>(view.buffer)].data;
  // The length is compared with what is left after the offset, since adding the two could wrap
  // round and pass.
  if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
    throw ContentFault(fmt::format("buffer view {} runs past the end of its buffer", a.bufferView));
  const std::size_t elementSize = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
  // A stride of 0 means tightly packed elements.
  const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
  if (stride < elementSize) throw ContentFault(fmt::format("buffer view {} has a stride shorter than accessor {}'s elements", a.bufferView, index));
  // The last element needs only its own size, not a whole stride. With a 100-byte view, offset 4,
  // 12-byte elements and stride 16, (100 - 4 - 12) / 16 = 5, so at most 6 elements fit; the sixth
  // ends at byte 96. The count is not 0 here, so count - 1 cannot wrap.
  if (a.byteOffset > view.byteLength || elementSize > view.byteLength - a.byteOffset ||
      (a.count - 1) > (view.byteLength - a.byteOffset - elementSize) / stride)
    throw ContentFault(fmt::format("accessor {} runs past the end of buffer view {}", index, a.bufferView));
  out.first = data.data() + view.byteOffset + a.byteOffset;
  out.stride = stride;
  return out;
}

template <class T>
T Load(const unsigned char* p) {
  T value;
  // Copied rather than cast, because the bytes may not be aligned for T.
  std::memcpy(&value, p, sizeof value);
  return value;
}

// Double holds every 32-bit integer exactly, so indices survive the trip. Signed normalised values
// are clamped because the lowest one overshoots: -128 / 127 is about -1.008 and becomes -1.
double Component(const unsigned char* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(p);
    case TINYGLTF_COMPONENT_TYPE_DOUBLE: return Load<double>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? Load<std::uint8_t>(p) / 255.0 : Load<std::uint8_t>(p);
    case TINYGLTF_COMPONENT_TYPE_BYTE: return normalized ? std::max(Load<std::int8_t>(p) / 127.0, -1.0) : Load<std::int8_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return normalized ? Load<std::uint16_t>(p) / 65535.0 : Load<std::uint16_t>(p);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return normalized ? std::max(Load<std::int16_t>(p) / 32767.0, -1.0) : Load<std::int16_t>(p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<std::uint32_t>(p);
    case TINYGLTF_COMPONENT_TYPE_INT: return Load<std::int32_t>(p);
    default: return 0.0;
  }
}

template <class T, class Convert>
std::vector<T> Read(const tinygltf::Model& doc, int accessor, int components, Convert convert) {
  const Elements e = Locate(doc, accessor, components);
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(e.componentType));
  std::vector<T> out(e.count * static_cast<std::size_t>(components), T{});
  if (!e.first) return out;
  // With three floats an element and a stride of 16, component 1 of element 2 is read at byte 2 *
  // 16 + 4 = 36 and lands in out[7].
  for (std::size_t i = 0; i < e.count; ++i)
    for (int c = 0; c < components; ++c)
      out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] =
          convert(Component(e.first + i * e.stride + static_cast<std::size_t>(c * size), e.componentType, e.normalized));
  return out;
}

}  // namespace

std::vector<float> ReadFloats(const tinygltf::Model& doc, int accessor, int components) {
  return Read<float>(doc, accessor, components, [](double v) { return static_cast<float>(v); });
}

std::vector<std::uint32_t> ReadIntegers(const tinygltf::Model& doc, int accessor, int components) {
  // Located once just for the type, so that float data is refused before any of it is converted.
  const int type = Locate(doc, accessor, components).componentType;
  if (type == TINYGLTF_COMPONENT_TYPE_FLOAT || type == TINYGLTF_COMPONENT_TYPE_DOUBLE)
    throw ContentFault(fmt::format("accessor {} holds floats where whole numbers belong", accessor));
  // A negative value becomes the largest number, which callers then meet as out of range instead
  // of as a wrapped small index.
  return Read<std::uint32_t>(doc, accessor, components, [](double v) {
    return v < 0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(v);
  });
}

// The scale is its own inverse, so s * m * s is the same transform expressed in mirrored axes. A
// translation of (5, 1, 2) becomes (-5, 1, 2).
Mat4 Mirror(const Mat4& m) {
  const Mat4 s = glm::scale(Mat4(1.f), Vec3(-1.f, 1.f, 1.f));
  return s * m * s;
}

}  // namespace kb::gltf
