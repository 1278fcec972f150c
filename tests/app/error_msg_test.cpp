#include "app/error_msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/message_box.h"

namespace {

std::vector<std::string> g_events;

TEST(ErrorMsg, RunsTheDisplayHookThenShowsAnErrorBox) {
  plat::ClearMessageBoxLog();
  g_events.clear();
  SetErrorMsgHook([] { g_events.push_back("flip"); });
  ErrorMsg("Audio System Init Failed");
  ErrorMsgNumber(-42);
  SetErrorMsgHook(nullptr);
  ErrorMsg("no hook");
  EXPECT_EQ(g_events, (std::vector<std::string>{"flip", "flip"}));
  const std::vector<plat::MessageBoxRecord> boxes = plat::GetMessageBoxLog();
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.buttons, plat::MsgButtons::Ok);
  }
  EXPECT_EQ(boxes[0].text, "Audio System Init Failed");
  EXPECT_EQ(boxes[1].text, "-42\n");
  EXPECT_EQ(boxes[2].text, "no hook");
}

}  // namespace
