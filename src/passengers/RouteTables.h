#pragma once
// The fixed tables of a level's passenger route: how many walkers board at each pickup
// station, and which announcement each station sequence plays.
namespace kb::route {

// Walkers of a level and its three boarding batches (batch 1 at "Pickup", 2 at "Pick_2",
// 3 at "Pick_3"); all zero for a number outside 1..20.
struct Batches {
  int walkers = 0, first = 0, second = 0, third = 0;
};
Batches BatchesOf(int level);

// The station sequences that play an announcement, in the order of the index table.
enum class Station { Pickup, SecondPickup, ThirdPickup, Drop, SecondDrop, ThirdDrop };

// Index into `stationNames` of the announcement `station` plays on `level`: the stations of
// levels up to 14 count up from the level, those of 15 and later count down.
int AnnouncementIndex(Station station, int level);

}  // namespace kb::route
