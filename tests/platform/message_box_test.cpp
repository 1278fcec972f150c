#include "platform/env.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

namespace {

TEST(Env, HeadlessFollowsTheVariable) {
  const std::string saved = plat::GetEnv("TOLV_HEADLESS", "");
  ::setenv("TOLV_HEADLESS", "0", 1);
  EXPECT_FALSE(plat::IsHeadless());
  ::setenv("TOLV_HEADLESS", "1", 1);
  EXPECT_TRUE(plat::IsHeadless());
  EXPECT_EQ(plat::GetEnv("TOLV_SURELY_UNSET_VARIABLE", "fallback"), "fallback");
  EXPECT_EQ(plat::GetEnv("TOLV_HEADLESS"), "1");
  ::setenv("TOLV_HEADLESS", saved.c_str(), 1);
}

TEST(MessageBox, HeadlessAnswersTheHarmlessChoiceAndLogs) {
  ASSERT_TRUE(plat::IsHeadless());
  plat::ClearMessageBoxLog();
  struct Case {
    plat::MsgButtons buttons;
    plat::MsgResult answer;
  };
  const Case cases[] = {
      {plat::MsgButtons::Ok, plat::MsgResult::Ok},
      {plat::MsgButtons::OkCancel, plat::MsgResult::Cancel},
      {plat::MsgButtons::YesNo, plat::MsgResult::No},
      {plat::MsgButtons::YesNoCancel, plat::MsgResult::Cancel},
      {plat::MsgButtons::RetryCancel, plat::MsgResult::Cancel},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::ShowMessageBox("\xC7\xD1\xB1\xDB", "update?", c.buttons, plat::MsgIcon::Question), c.answer);
  auto log = plat::GetMessageBoxLog();
  ASSERT_EQ(log.size(), std::size(cases));
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].caption, "\xC7\xD1\xB1\xDB");  // kept in the service code page
    EXPECT_EQ(log[i].text, "update?");
    EXPECT_EQ(log[i].buttons, cases[i].buttons);
    EXPECT_EQ(log[i].answer, cases[i].answer);
  }
  // Dialog result codes the game compares with.
  EXPECT_EQ(static_cast<int>(plat::MsgResult::Cancel), 2);
  EXPECT_EQ(static_cast<int>(plat::MsgResult::No), 7);
  // SDL was never initialised for a box.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  plat::ClearMessageBoxLog();
  EXPECT_TRUE(plat::GetMessageBoxLog().empty());
}

}  // namespace
