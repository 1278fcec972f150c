// The mileage window does not outlive a map: on entry the game mode makes it
// again with the last known state while the service is active, and no more
// once the server said it is not.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "map_packets_fixture.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/mileage_wnd.h"

namespace mapfix {
namespace {

class NotedMileage : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    msgs.push_back({message, a, b, c, d});
    return 0;
  }
  std::vector<std::array<intptr_t, 5>> msgs;
};

class MileageEntry : public MapPackets {
 protected:
  void SetUp() override {
    MapPackets::SetUp();
    MileageState() = CMileageState{};
    UIWindowClass c;
    c.construct = [] { return std::make_unique<NotedMileage>(); };
    c.width = c.height = 10;
    UIWindowMgr::GetInstance()->RegisterWindowClass(kWndMileage, std::move(c));
  }
  void TearDown() override {
    MileageState() = CMileageState{};
    MapPackets::TearDown();
  }
  static NotedMileage* Mileage() {
    return dynamic_cast<NotedMileage*>(UIWindowMgr::GetInstance()->GetWindow(kWndMileage));
  }
};

TEST_F(MileageEntry, TheLastStateIsReplayedWhileActive) {
  UIWindowMgr& mgr = *UIWindowMgr::GetInstance();
  mgr.DeleteWindow(kWndMileage);
  MileageState().active = 1;
  MileageState().points = 40;
  MileageState().elapsedSeconds = 1200;
  MileageState().background = 3;
  Enter();
  ASSERT_NE(Mileage(), nullptr);
  EXPECT_EQ(Mileage()->msgs, (std::vector<std::array<intptr_t, 5>>{{kMsgFeatureValues, 1, 40, 1200, 3}}));

  mgr.DeleteWindow(kWndMileage);
  MileageState().active = 0;
  Enter();
  EXPECT_EQ(Mileage(), nullptr);
}

}  // namespace
}  // namespace mapfix
