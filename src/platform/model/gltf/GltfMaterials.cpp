// glTF's metallic-roughness materials onto the game's Material: base colour and its texture,
// metalness, smoothness (1 - roughness), emission and the alpha mode.
#include <fmt/format.h>

#include "platform/core/ContentFault.h"
#include "platform/model/gltf/GltfImport.h"

namespace kb::gltf {
namespace {

// Makes one Material for each glTF material and the textures they use. ReadMaterials copies the
// factors, clamping metalness and roughness, and calls ReadTexture the first time a base colour
// texture is named; later materials naming the same index share that Texture. ReadTexture widens
// the picture to four channels and takes wrap and filter from the sampler. ColorOf fills missing
// colour entries with 1 and a missing alpha with `alpha`. The result keeps the document's order,
// because ReadMeshes looks materials up by their glTF index.
Color ColorOf(const std::vector<double>& factor, float alpha = 1.f) {
  auto at = [&](std::size_t i, float fallback) { return i < factor.size() ? static_cast<float>(factor[i]) : fallback; };
  return {at(0, 1.f), at(1, 1.f), at(2, 1.f), at(3, alpha)};
}

// glTF images run top row first with v down; the game's textures bottom row first with v up.
// The rows are turned over here and the meshes' v flipped where they are read.
std::shared_ptr<Texture> ReadTexture(const tinygltf::Model& doc, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= doc.textures.size())
    throw ContentFault(fmt::format("texture {} does not exist", index));
  const tinygltf::Texture& t = doc.textures[static_cast<std::size_t>(index)];
  if (t.source < 0 || static_cast<std::size_t>(t.source) >= doc.images.size())
    throw ContentFault(fmt::format("texture {} names image {}, which does not exist", index, t.source));
  const tinygltf::Image& image = doc.images[static_cast<std::size_t>(t.source)];
  // A negative size turns into 0 here, before the cast to unsigned, and the check below then
  // refuses it.
  const std::size_t w = static_cast<std::size_t>(std::max(image.width, 0));
  const std::size_t h = static_cast<std::size_t>(std::max(image.height, 0));
  const std::size_t channels = static_cast<std::size_t>(std::max(image.component, 0));
  // The byte count is checked against the full picture, so the copy loop can index without further
  // tests.
  if (image.bits != 8 || channels < 1 || channels > 4 || w == 0 || h == 0 || image.image.size() < w * h * channels)
    throw ContentFault(fmt::format("image {} is not an 8-bit picture the game can read", t.source));
  auto texture = std::make_shared<Texture>(image.name.empty() ? fmt::format("image{}", t.source) : image.name,
                                           static_cast<int>(w), static_cast<int>(h));
  auto& out = texture->mutablePixels();
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) {
      // Row 0 of the output comes from the last source row: with h = 4, y = 0 reads row 3 and y =
      // 3 reads row 0.
      const unsigned char* src = &image.image[((h - 1 - y) * w + x) * channels];
      unsigned char* dst = &out[(y * w + x) * 4];
      // One channel is grey and two are grey with alpha, so grey is repeated into red, green and
      // blue. Alpha then comes from the second or fourth channel, or is opaque.
      const bool grey = channels < 3;
      dst[0] = src[0];
      dst[1] = grey ? src[0] : src[1];
      dst[2] = grey ? src[0] : src[2];
      dst[3] = channels == 2 ? src[1] : channels == 4 ? src[3] : 255;
    }
  // The sampler is optional: a missing or out-of-range one leaves the texture's default wrap and
  // filter instead of raising a fault.
  if (t.sampler >= 0 && static_cast<std::size_t>(t.sampler) < doc.samplers.size()) {
    const tinygltf::Sampler& s = doc.samplers[static_cast<std::size_t>(t.sampler)];
    // There is one wrap setting for both axes, so clamping needs both to ask for it.
    if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE && s.wrapT == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE)
      texture->wrap = TextureWrap::Clamp;
    if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) texture->filter = TextureFilter::Nearest;
  }
  texture->MarkModified();
  return texture;
}

}  // namespace

std::vector<std::shared_ptr<Material>> ReadMaterials(const tinygltf::Model& doc) {
  // Indexed by glTF texture; an entry stays null until a material needs it, so a texture that no
  // material uses as base colour is not converted.
  std::vector<std::shared_ptr<Texture>> textures(doc.textures.size());
  std::vector<std::shared_ptr<Material>> out;
  out.reserve(doc.materials.size());
  for (std::size_t i = 0; i < doc.materials.size(); ++i) {
    const tinygltf::Material& m = doc.materials[i];
    auto material = std::make_shared<Material>(m.name.empty() ? fmt::format("material{}", i) : m.name);
    const auto& pbr = m.pbrMetallicRoughness;
    material->color = ColorOf(pbr.baseColorFactor);
    material->metallic = static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0));
    // Roughness 0.25 gives smoothness 0.75.
    material->smoothness = 1.f - static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
    // An empty factor has to be replaced by black, because ColorOf would read it as white and make
    // the material glow.
    const Color emission = ColorOf(m.emissiveFactor.empty() ? std::vector<double>{0, 0, 0} : m.emissiveFactor);
    if (emission.r > 0.f || emission.g > 0.f || emission.b > 0.f) {
      material->emissionColor = emission;
      material->EnableKeyword("_EMISSION");
    }
    // A cut-out (MASK) is drawn blended: the renderer has no alpha test, and sorted blending
    // of leaves and glass reads the same from a driver's distance.
    if (m.alphaMode == "BLEND" || m.alphaMode == "MASK") material->blend = BlendMode::Alpha;
    material->doubleSided = m.doubleSided;
    if (const int t = pbr.baseColorTexture.index; t >= 0) {
      // Checked before the index is used on the cache, so the fault can name the material.
      if (static_cast<std::size_t>(t) >= textures.size())
        throw ContentFault(fmt::format("material '{}' names texture {}, which does not exist", material->name, t));
      if (!textures[static_cast<std::size_t>(t)]) textures[static_cast<std::size_t>(t)] = ReadTexture(doc, t);
      material->mainTexture = textures[static_cast<std::size_t>(t)];
    }
    out.push_back(std::move(material));
  }
  return out;
}

}  // namespace kb::gltf
