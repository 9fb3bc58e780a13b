#pragma once
// The city's traffic lights: a head on each corner of a lit junction, facing the traffic it
// stops, and per lit junction a "Signal" object running the lights' cycle (TrafficSignal,
// with the stop line of each approach) and lighting the heads' lamps (SignalLamps).
namespace kb {
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

struct MapData;

void BuildSignals(Scene& scene, Transform& parent, const MapData& map);

}  // namespace kb::content
