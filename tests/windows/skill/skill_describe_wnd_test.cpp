// The skill description box (46) through the window manager: its height
// follows the text, a repeated skill costs nothing, the hover form hides the
// close button, and a script that cannot answer gives "Unknown Skill".
#include "windows/skill/skill_describe_wnd.h"

#include <gtest/gtest.h>

#include <string>

#include "app/lua_bridge.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

class SkillDescribeBox : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    SessionStatus().m_job = 7;
    ASSERT_TRUE(GiveSessionLua(SessionScripts(), R"(
      asked = ""
      function Asked() return asked end
      function GetSkillDescript(job, id, hover)
        asked = asked .. job .. ":" .. id .. ":" .. hover .. " "
        if id == 1 then return "one\ntwo\nthree\nfour\nfive" end
        if id == 2 then return "" end
        if id == 4 then return string.rep("word ", 60) end
        if id == 5 then return "single line" end
        error("no such skill")
      end)"));
    box = Make<UISkillDescribeWnd>(kWndSkillDesc);
    ASSERT_NE(box, nullptr);
  }
  std::string Asked() {
    const char* text = nullptr;
    CallLuaFunction(SessionScripts().m_luaBridge, "Asked", ">s", &text);
    return text ? text : "";
  }
  UISkillDescribeWnd* box = nullptr;
};

TEST_F(SkillDescribeBox, HeightFitsTheLinesAndTheWidthStays) {
  struct Case {
    int skill;
    int lines;
  };
  for (const Case c : {Case{1, 5}, Case{2, 0}, Case{5, 1}, Case{3, 1}}) {
    SCOPED_TRACE(c.skill);
    EXPECT_EQ(box->SendMsg(nullptr, kMsgShowSkill, c.skill, 0, 0, 0), 0);
    EXPECT_EQ(box->Viewer()->GetItemCount(), c.lines);
    EXPECT_EQ(box->m_h, c.lines * 18 + 10);
    EXPECT_EQ(box->Viewer()->m_h, c.lines * 18 + 4);
    EXPECT_EQ(box->m_w, UISkillDescribeWnd::kWidth);
  }
  // The failed call (skill 3) shows the fall-back text.
  EXPECT_EQ(box->Viewer()->m_items.front(), "Unknown Skill");

  box->SendMsg(nullptr, kMsgShowSkill, 4, 0, 0, 0);
  EXPECT_GT(box->Viewer()->GetItemCount(), 1);  // wrapped, not widened
  EXPECT_EQ(box->m_w, UISkillDescribeWnd::kWidth);
  EXPECT_EQ(Asked(), "7:1:0 7:2:0 7:5:0 7:3:0 7:4:0 ");
}

TEST_F(SkillDescribeBox, HoverFormHidesTheCloseButtonAndRepeatsCostNothing) {
  box->SendMsg(nullptr, kMsgShowSkill, 1, 0, 0, 1);
  EXPECT_LT(box->CloseButton()->m_x, 0);
  EXPECT_EQ(Asked(), "7:1:1 ");  // a plain hover (no entry values) asks for the short form
  EXPECT_EQ(box->SendMsg(nullptr, kMsgShowSkill, 1, 3, 2, 1), -1);
  EXPECT_EQ(Asked(), "7:1:1 ");
  EXPECT_EQ(box->m_h, 100);

  box->SendMsg(nullptr, kMsgShowSkill, 5, 0, 0, 0);
  EXPECT_EQ(box->CloseButton()->m_x, box->m_w - 14);
  EXPECT_EQ(box->CloseButton()->m_y, 3);
  box->SendMsg(nullptr, kMsgShowSkill, 1, 1, 4, 1);
  EXPECT_EQ(Asked(), "7:1:1 7:5:0 7:1:0 ");  // entry values: the long form

  ClickOn(box->CloseButton());  // hidden again by the hover message: nothing
  EXPECT_TRUE(IsOpen(kWndSkillDesc));
  box->SendMsg(nullptr, kMsgShowSkill, 2, 0, 0, 0);
  ClickOn(box->CloseButton());
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndSkillDesc));
}

TEST_F(SkillDescribeBox, DrawsTwoRoundFramesAndLeavesTheCornersClear) {
  box->SendMsg(nullptr, kMsgShowSkill, 5, 0, 0, 0);
  Frame(0, 0);
  EXPECT_EQ(box->m_surface->GetPixel(0, 0), 0xFFFF00FFu);
  EXPECT_EQ(box->m_surface->GetPixel(1, 0) & 0xFFFFFF, 0xC3C3C3u);
  EXPECT_EQ(box->m_surface->GetPixel(3, 2) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
}  // namespace wtest
