#pragma once
// How long this process has been running, counted from the moment the system started it
// (before the dynamic loader and the static constructors), for start-up figures.

namespace kb {

// Milliseconds since the process started; the system keeps its start time in clock ticks
// (10 ms here), so the figure is that coarse. Negative when it cannot be read.
double MillisecondsSinceProcessStart();

}  // namespace kb
