#pragma once
// Checks one level's content as the game builds it: the stations and tags its batch table
// needs, its walkers, the twenty announcements, the traffic paths, the camera spots, the
// start pose and a way on the navigation mesh from the start to every station. Each fault is
// one line naming the level and what is wrong.
#include <string>
#include <vector>

namespace kb::validate {

// Builds the gameplay scene of `level` headless (with the assets Resources points at) and
// returns its faults; none when the level is sound.
std::vector<std::string> CheckLevel(int level);

}  // namespace kb::validate
