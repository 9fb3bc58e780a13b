#include "content/passengers/People.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

#include "passengers/PassengerSitting.h"
#include "platform/animation/Animator.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace kb::content {

// The walking stride of each person in the models' manifest, by model name.
struct PeopleStrides {
  std::map<std::string, float> strideOf;
};
KB_JSON_READER(PeopleStrides);

// The manifest describes every model; only the people's walk clips matter here.
void from_json(const nlohmann::json& json, PeopleStrides& value) {
  for (const auto& model : json.at("models")) {
    if (model.value("family", "") != "people") continue;
    for (const auto& clip : model.value("animations", nlohmann::json::array()))
      if (clip.value("name", "") == "Walk" && clip.contains("strideMetres"))
        value.strideOf[model.at("name").get<std::string>()] = clip.at("strideMetres").get<float>();
  }
}

namespace {

constexpr float kDefaultStride = 1.2f;  // m a cycle: an adult's two steps
// A person swaps to its coarse stand-in as an object this many metres across would: about
// 30 m away on Medium, where a person stands some 35 lines tall on a 720-line screen.
constexpr float kStandInSize = 2.5f;
// A person whose box spans less of the screen than this (under about eight pixels tall on a
// 720-line screen) is not drawn: too small to make out, and each one skinned costs the same.
constexpr float kUnseenShare = 3e-5f;

const char* NameOf(int character) {
  return PassengerSitting::CharacterNames()[static_cast<std::size_t>(character)];
}

void Animate(GameObject& person, const std::shared_ptr<const Model>& model, PersonPose pose) {
  auto clip = [&](const char* name) -> std::shared_ptr<const AnimationClip> {
    const AnimationClip* found = model ? model->FindClip(name) : nullptr;
    return found ? std::shared_ptr<const AnimationClip>(model, found) : nullptr;
  };
  auto& animator = person.AddComponent<Animator>();
  animator.posesOnlyWhenDrawn = true;
  if (pose == PersonPose::Seated) {
    animator.states = {{"Sitting", clip("Sitting")}};
    return;
  }
  // "SittingExit" comes with "WalkBack" as a walker leaves its seat: the walk back blends
  // straight out of the seated pose.
  const auto walk = clip("Walk");
  animator.parameters = {"Walk", "SittingExit", "WalkBack"};
  animator.states = {{"Idle", clip("Idle")}, {"Walk", walk}, {"WalkBack", walk}};
  // A walk that has ended settles into the idle (WalkerStride clears its parameter on arrival).
  animator.transitions = {{"", "Walk", "Walk", true, 0.3f},
                          {"", "WalkBack", "WalkBack", true, 0.3f},
                          {"Walk", "Idle", "Walk", false, 0.4f},
                          {"WalkBack", "Idle", "WalkBack", false, 0.4f}};
}

}  // namespace

GameObject& BuildPerson(Scene& scene, int character, Transform* parent, const Vec3& position, float heading,
                        PersonPose pose) {
  const char* name = NameOf(character);
  const auto model = Models::TryLoad(std::string("models/people/") + name);
  GameObject& person = model ? model->Build(scene) : scene.CreateGameObject(name);
  for (SkinnedMeshRenderer* body : person.GetComponentsInChildren<SkinnedMeshRenderer>())
    if (body->standIn) {
      body->standIn->size = kStandInSize;
      body->standIn->hiddenShare = kUnseenShare;
    }
  person.transform().SetParent(parent, false);
  person.transform().SetLocalPosition(position);
  person.transform().SetLocalRotation(Euler(0.f, heading, 0.f));
  Animate(person, model, pose);
  return person;
}

float StrideOf(int character) {
  const auto strides = Resources::Load<PeopleStrides>("models/manifest");
  const auto it = strides->strideOf.find(NameOf(character));
  return it == strides->strideOf.end() ? kDefaultStride : it->second;
}

}  // namespace kb::content
