#pragma once
// The level-completion step: the passenger controller calls it once when the last
// passengers of a level are delivered. It raises the handshake the countdown reads and
// opens the next level of the track when the highest open one was finished.
namespace kb {

void CompleteLevel();

}  // namespace kb
