// The navigation mesh and its agent: routes on the real city map, a route kept while the
// agent's object is moved by someone else, what is left out of the mesh, and the cache
// that spares a level restart the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/GameplayParts.h"
#include "kb_testing/CacheDirOverride.h"
#include "kb_testing/EngineFixture.h"
#include "kb_testing/LogCheck.h"
#include "platform/core/BakeCache.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"

namespace kb {
namespace {

float FlatLength(const std::vector<Vec3>& route) {
  float total = 0.f;
  for (std::size_t i = 1; i < route.size(); ++i) total += glm::length(Vec2(route[i].x - route[i - 1].x, route[i].z - route[i - 1].z));
  return total;
}

// What is under each half metre of the route, looked at from above.
std::vector<std::string> GroundAlong(const std::vector<Vec3>& route) {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < route.size(); ++i) {
    const Vec3 a = route[i - 1], b = route[i];
    const int samples = std::max(1, static_cast<int>(glm::length(b - a) / 0.5f));
    for (int s = 0; s <= samples; ++s) {
      const Vec3 at = glm::mix(a, b, static_cast<float>(s) / static_cast<float>(samples));
      RaycastHit hit;
      if (Physics::Raycast(at + Vec3(0.f, 60.f, 0.f), -Axis::up, hit, 100.f, Layers::kAll, QueryTriggers::Ignore))
        names.push_back(hit.gameObject()->name());
    }
  }
  return names;
}

TEST(NavMesh, AgentOnTheCityMapFindsARouteAroundABlock) {
  testing::EngineFixture fx;
  fx.Load([](Scene& scene) { content::BuildGameplayWorld(scene); });
  fx.Frames(1);
  // On the road west of the block between x -60 and 30; the target on the road east of it,
  // with the block and its buildings in between: the way round keeps to the roads.
  GameObject& car = fx.scene().CreateGameObject("Car");
  car.transform().SetPosition({-60.f, 0.5f, -30.f});
  NavMeshAgent& agent = car.AddComponent<NavMeshAgent>();
  const Vec3 behind{30.f, 0.5f, -30.f};
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination(behind));

  std::vector<Vec3> route = agent.path();
  ASSERT_FALSE(route.empty());
  route.insert(route.begin(), car.transform().position());
  EXPECT_LT(glm::length(Vec2(route.back().x - behind.x, route.back().z - behind.z)), 1.f);
  EXPECT_GT(FlatLength(route), 92.f) << "the straight line runs through buildings";
  // Corners may clip a kerbed block's edge by the mesh's cell size; never a building.
  for (const std::string& ground : GroundAlong(route)) EXPECT_NE(ground.rfind("Building", 0), 0u) << ground;
}

// Open country: the link road past a farm's barn, whose walls stand south of it. Planned
// over polygons as wide as the fields, the route took a 70 m way round the barn.
TEST(NavMesh, RouteOverOpenGroundRunsStraightPastAnObstacleBesideIt) {
  testing::EngineFixture fx;
  fx.Load([](Scene& scene) { content::BuildGameplayWorld(scene); });
  fx.Frames(1);
  const NavMesh* mesh = NavMeshSurface::Of(fx.scene());
  ASSERT_NE(mesh, nullptr);
  const Vec3 from{491.f, 0.5f, 26.5f}, to{513.f, 0.5f, 26.5f};
  const std::vector<Vec3> route = mesh->FindRoute(from, to);
  ASSERT_GE(route.size(), 2u);
  EXPECT_LT(FlatLength(route), 23.f);
  for (const Vec3& corner : route) EXPECT_NEAR(corner.z, 26.5f, 2.f) << corner.x;
}

// A drivable floor 60 m square with a 20 m building in its middle.
void FloorWithBlock(Scene& scene, Vec3 blockCentre = {0.f, 5.f, 0.f}) {
  GameObject& floor = scene.CreateGameObject("Floor");
  floor.transform().SetPosition({0.f, -0.5f, 0.f});
  floor.AddComponent<BoxCollider>().SetSize({60.f, 1.f, 60.f});
  floor.AddComponent<NavMeshArea>();
  GameObject& block = scene.CreateGameObject("Block");
  block.transform().SetPosition(blockCentre);
  block.AddComponent<BoxCollider>().SetSize({20.f, 10.f, 20.f});
  scene.CreateGameObject("NavMesh").AddComponent<NavMeshSurface>();
}

TEST(NavMesh, AgentFollowsItsRouteAsItsObjectIsMovedAndNeverMovesIt) {
  testing::EngineFixture fx;
  fx.Load([](Scene& scene) { FloorWithBlock(scene); });
  GameObject& car = fx.scene().CreateGameObject("Car");
  const Vec3 start{-20.f, 0.5f, 2.f};
  car.transform().SetPosition(start);
  NavMeshAgent& agent = car.AddComponent<NavMeshAgent>();
  agent.speed = 5.f;
  ASSERT_TRUE(agent.SetDestination({20.f, 0.5f, -2.f}));
  EXPECT_EQ(car.transform().position(), start);
  fx.Frames(10);
  EXPECT_EQ(car.transform().position(), start);

  // Drive the object the way a vehicle would: along the desired velocity, 50 times a second.
  bool inBlock = false;
  int steps = 0;
  for (; steps < 2000 && glm::length(agent.desiredVelocity()) > 0.f; ++steps) {
    car.transform().SetPosition(car.transform().position() + agent.desiredVelocity() * 0.02f);
    const Vec3 at = car.transform().position();
    inBlock = inBlock || (std::abs(at.x) < 10.f && std::abs(at.z) < 10.f);
  }
  EXPECT_LT(steps, 2000) << "never arrived";
  EXPECT_FALSE(inBlock);
  EXPECT_LT(glm::length(Vec2(car.transform().position().x - 20.f, car.transform().position().z + 2.f)), 1.f);
}

TEST(NavMesh, WithoutDrivableGroundThereIsNoMeshAndAgentsAreOffIt) {
  testing::ExpectErrors({"no drivable ground"});
  testing::EngineFixture fx;
  Log::Capture log;
  fx.Load([](Scene& scene) {
    scene.CreateGameObject("Unmarked").AddComponent<BoxCollider>().SetSize({60.f, 1.f, 60.f});
    scene.CreateGameObject("NavMesh").AddComponent<NavMeshSurface>();
  });
  EXPECT_EQ(NavMeshSurface::Of(fx.scene()), nullptr);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("no drivable ground"), std::string::npos);

  NavMeshAgent& agent = fx.scene().CreateGameObject("Car").AddComponent<NavMeshAgent>();
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({10.f, 0.f, 10.f}));
  EXPECT_EQ(agent.desiredVelocity(), Vec3(0.f));
}

TEST(NavMesh, AgentsAboveTheMeshOrOnABuildingAreOffIt) {
  testing::EngineFixture fx;
  fx.Load([](Scene& scene) { FloorWithBlock(scene); });
  struct Row {
    Vec3 at;
    bool on;
  } rows[] = {
      {{-20.f, 0.5f, 0.f}, true},   // at axle height over the floor
      {{-20.f, 3.f, 0.f}, false},   // high above it
      {{0.f, 10.5f, 0.f}, false},   // on the building's roof
      {{-10.2f, 0.5f, 0.f}, false}, // against its wall, inside the clearance
  };
  GameObject& car = fx.scene().CreateGameObject("Car");
  NavMeshAgent& agent = car.AddComponent<NavMeshAgent>();
  agent.height = 1.f;
  for (const Row& row : rows) {
    car.transform().SetPosition(row.at);
    EXPECT_EQ(agent.isOnNavMesh(), row.on) << row.at.x << ", " << row.at.y;
  }
}

TEST(NavMesh, SameMapIsBuiltOncePerProcess) {
  NavMeshSurface::ClearCache();
  const int before = NavMeshSurface::buildCount();
  Log::Capture log;
  for (int load = 0; load < 2; ++load) {
    testing::EngineFixture fx;
    fx.Load([](Scene& scene) { FloorWithBlock(scene); });
    EXPECT_NE(NavMeshSurface::Of(fx.scene()), nullptr);
  }
  EXPECT_EQ(NavMeshSurface::buildCount(), before + 1);
  int built = 0;
  for (const std::string& line : log.lines()) built += line.find("navigation mesh of 'Test' built in") != std::string::npos;
  EXPECT_EQ(built, 1);

  testing::EngineFixture moved;
  moved.Load([](Scene& scene) { FloorWithBlock(scene, {10.f, 5.f, 0.f}); });
  EXPECT_EQ(NavMeshSurface::buildCount(), before + 2) << "a different map is built anew";
}

NavMeshGeometry GeometryOf(Vec3 blockCentre) {
  testing::EngineFixture fx;
  fx.Load([&](Scene& scene) { FloorWithBlock(scene, blockCentre); });
  return CollectNavMeshGeometry(fx.scene());
}

// The one new entry in the cache since `known`, by its key.
std::uint64_t NewEntryKey(const testing::CacheDirOverride& cache, std::set<std::string>& known) {
  for (const auto& entry : std::filesystem::directory_iterator(cache.entries())) {
    const std::string name = entry.path().filename().string();
    if (known.insert(name).second) return std::stoull(name.substr(name.find('-') + 1, 16), nullptr, 16);
  }
  ADD_FAILURE() << "no new cache entry";
  return 0;
}

TEST(NavMesh, NextRunLoadsTheMeshFromTheUserCache) {
  testing::CacheDirOverride cache;
  std::set<std::string> known;
  const NavMeshGeometry centred = GeometryOf({0.f, 5.f, 0.f}), moved = GeometryOf({10.f, 5.f, 0.f});
  std::filesystem::remove_all(cache.entries());  // the scenes' own surfaces filled it
  const auto built = NavMesh::Build(centred, {});
  ASSERT_TRUE(built);
  const std::uint64_t centredKey = NewEntryKey(cache, known);
  const auto again = NavMesh::Build(centred, {});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->polygonCount(), built->polygonCount());
  EXPECT_EQ(again->PolygonOutlines(), built->PolygonOutlines());
  EXPECT_EQ(again->FindRoute({-20.f, 0.f, 2.f}, {20.f, 0.f, 2.f}), built->FindRoute({-20.f, 0.f, 2.f}, {20.f, 0.f, 2.f}));

  NavMeshBuildSettings wider;
  wider.agentRadius = 2.f;
  ASSERT_TRUE(NavMesh::Build(centred, wider));
  NewEntryKey(cache, known);  // other settings are another entry

  // The centred map's entry now holds the moved map's mesh: what loads is the entry.
  const auto movedMesh = NavMesh::Build(moved, {});
  ASSERT_TRUE(movedMesh);
  const auto movedBytes = BakeCache::Read("navmesh", NewEntryKey(cache, known));
  ASSERT_TRUE(movedBytes);
  BakeCache::Write("navmesh", centredKey, *movedBytes);
  EXPECT_EQ(NavMesh::Build(centred, {})->PolygonOutlines(), movedMesh->PolygonOutlines());

  // An entry Detour refuses is built again and replaced.
  BakeCache::Write("navmesh", centredKey, std::vector<unsigned char>(64, 7));
  const auto rebuilt = NavMesh::Build(centred, {});
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->PolygonOutlines(), built->PolygonOutlines());
  EXPECT_EQ(NavMesh::Build(centred, {})->PolygonOutlines(), built->PolygonOutlines());
}

}  // namespace
}  // namespace kb
