#include <gtest/gtest.h>

#include "kb_testing/FlowFixture.h"
#include "services/CheckInternetCon.h"

namespace kb {
namespace {

struct ConnectionNotice : testing::FlowFixture {
  // Frames from the reachability answer changing until the notice shows `shown`; 0 when the
  // notice already shows it, -1 when it never does within a second.
  int FramesUntilNotice(NetworkReachability answer, bool shown) {
    GameObject& notice = *Find<CheckInternetCon>().canvasCheckInternet;
    Reachability::SetOverride(answer);
    for (int frame = 0; frame <= 60; ++frame) {
      if (notice.activeSelf() == shown) return frame;
      fx.Frames(1);
    }
    return -1;
  }
};

// The menu and a level both hold the check; each shows the notice in the frame after the
// watcher's answer turns to no network, and hides it again the frame after either network
// comes back.
TEST_F(ConnectionNotice, ShowsInTheFrameAfterTheLossAndHidesOnReturnInMenuAndLevel) {
  for (bool level : {false, true}) {
    SCOPED_TRACE(level ? "level 1" : "menu");
    if (level) LoadLevel(1); else LoadMenu();
    EXPECT_FALSE(Find<CheckInternetCon>().canvasCheckInternet->activeSelf());
    EXPECT_EQ(FramesUntilNotice(NetworkReachability::NotReachable, true), 1);
    EXPECT_EQ(FramesUntilNotice(NetworkReachability::ReachableViaCarrierDataNetwork, false), 1);
    EXPECT_EQ(FramesUntilNotice(NetworkReachability::NotReachable, true), 1);
    EXPECT_EQ(FramesUntilNotice(NetworkReachability::ReachableViaLocalAreaNetwork, false), 1);
  }
}

}  // namespace
}  // namespace kb
