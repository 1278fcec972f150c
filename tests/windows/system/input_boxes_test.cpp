// The one-line input boxes through the real window manager: the
// automatic-reply box (116), the skill label box (55) and the graffiti text
// box (101): Enter as OK, what each box fills in first, where the text goes.
#include "windows/system/input_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/auto_reply.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/system/system_boxes.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

struct SentGround {
  PlayerGroundSkill skill;
  std::string text;
};

class InputBoxes : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    g_autoReplyText = "away";
    game.route = [this](int code, intptr_t a1, intptr_t a2, intptr_t, intptr_t) {
      if (code == kReqSkillOnCellText && a1) {
        const auto* record = reinterpret_cast<const PlayerGroundSkillText*>(a1);
        ground.push_back({record->skill, record->text ? record->text : ""});
      }
      if (code == kReqSkillLabel) labels.emplace_back(static_cast<int>(a1), reinterpret_cast<const char*>(a2));
      return 0;
    };
  }
  void TearDown() override {
    g_autoReplyText.clear();
    WindowsTest::TearDown();
  }
  std::vector<SentGround> ground;
  std::vector<std::pair<int, std::string>> labels;
};

TEST_F(InputBoxes, EnterPressesOkInEveryBox) {
  auto* reply = Make<UIAutoMessageWnd>(kWndAutoMessage);
  ASSERT_NE(reply, nullptr);
  reply->GetEdit()->SetText("back at six");
  reply->SendMsg(nullptr, kMsgEnter);
  EXPECT_EQ(g_autoReplyText, "back at six");
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x64FFFFu);

  auto* label = Make<UISkillNameChangeWnd>(kWndSkillLabel);
  ASSERT_NE(label, nullptr);
  label->SendMsg(nullptr, kMsgSkillLabelId, 28);
  label->GetEdit()->SetText("Big heal");
  label->SendMsg(nullptr, kMsgEnter);
  EXPECT_EQ(labels, (std::vector<std::pair<int, std::string>>{{28, "Big heal"}}));

  auto* graffiti = Make<UIGraffiStrboxWnd>(kWndGraffitiText);
  ASSERT_NE(graffiti, nullptr);
  graffiti->GetEdit()->SetText("hello");
  graffiti->SendMsg(nullptr, kMsgEnter);
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_EQ(ground[0].text, "hello");

  Frame(0, 0);
  for (int id : {kWndAutoMessage, kWndSkillLabel, kWndGraffitiText}) EXPECT_EQ(mgr->GetWindow(id), nullptr) << id;
}

TEST_F(InputBoxes, TheAutomaticReplyOpensWithTheLastReplySelected) {
  auto* reply = Make<UIAutoMessageWnd>(kWndAutoMessage);
  ASSERT_NE(reply, nullptr);
  EXPECT_STREQ(reply->GetEdit()->GetText(), "away");
  EXPECT_EQ(mgr->GetFocus(), reply->GetEdit());
  EXPECT_EQ(Selection(), std::make_pair(0, 4));
  EXPECT_EQ(std::make_pair(reply->m_w, reply->m_h), std::make_pair(280, 48));
  reply->SendMsg(nullptr, kMsgButtonClick, 999);  // another push does nothing
  EXPECT_EQ(mgr->GetWindow(kWndAutoMessage), reply);
  mgr->DeleteAllWindows();

  // A stored reply longer than the field is cut before a split character.
  const std::string wide = Cp("\xEA\xB0\x80");  // one double-byte character
  g_autoReplyText = std::string(99, 'a') + wide + "tail";
  reply = Make<UIAutoMessageWnd>(kWndAutoMessage);
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(std::string(reply->GetEdit()->GetText()), std::string(99, 'a'));
}

// OK hands the keyboard to the first edit of the first open window (in the
// game the chat input), never to the closing box's own edit.
TEST_F(InputBoxes, TheAutomaticReplyHandsTheFocusBack) {
  auto* other = Make<UIGraffiStrboxWnd>(kWndGraffitiText);
  ASSERT_NE(other, nullptr);
  auto* reply = Make<UIAutoMessageWnd>(kWndAutoMessage);
  ASSERT_NE(reply, nullptr);
  ASSERT_EQ(mgr->GetFocus(), reply->GetEdit());
  reply->SendMsg(nullptr, kMsgButtonClick, 161);
  EXPECT_EQ(mgr->GetWindow(kWndAutoMessage), nullptr);
  EXPECT_EQ(mgr->GetFocus(), other->GetEdit());

  // With no edit left anywhere the focus is simply gone.
  mgr->DeleteAllWindows();
  reply = Make<UIAutoMessageWnd>(kWndAutoMessage);
  ASSERT_NE(reply, nullptr);
  reply->SendMsg(nullptr, kMsgButtonClick, 161);
  EXPECT_EQ(mgr->GetFocus(), nullptr);
}

TEST_F(InputBoxes, ASkillLabelBoxWithoutASkillOnlyClosesOnOk) {
  auto* label = Make<UISkillNameChangeWnd>(kWndSkillLabel);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetSkillId(), -1);
  label->GetEdit()->SetText("Named");
  label->SendMsg(nullptr, kMsgEscape);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndSkillLabel), label);
  label->SendMsg(nullptr, kMsgButtonClick, 161);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndSkillLabel), nullptr);
  EXPECT_TRUE(labels.empty());

  // A named skill with an emptied edit sends nothing either.
  label = Make<UISkillNameChangeWnd>(kWndSkillLabel);
  label->SendMsg(nullptr, kMsgSkillLabelId, 28);
  EXPECT_EQ(label->Caption(), label->GetEdit()->GetText());
  EXPECT_EQ(mgr->GetFocus(), label->GetEdit());
  label->GetEdit()->SetText("");
  label->SendMsg(nullptr, kMsgButtonClick, 161);
  EXPECT_TRUE(labels.empty());
}

// The automatic-reply, skill label and e-mail boxes share one look: the
// system box's tiled frame around the whole window.
TEST_F(InputBoxes, TheSmallBoxesAreFramedWithTheSystemBoxTiles) {
  struct Tile {
    const char* name;
    uint32_t argb;
  };
  const Tile tiles[] = {{"sysbox_lu.bmp", 0xFF100001}, {"sysbox_mu.bmp", 0xFF100002}, {"sysbox_ru.bmp", 0xFF100003},
                        {"sysbox_lm.bmp", 0xFF100004}, {"sysbox_rm.bmp", 0xFF100005}, {"sysbox_ld.bmp", 0xFF100006},
                        {"sysbox_md.bmp", 0xFF100007}, {"sysbox_rd.bmp", 0xFF100008}};
  for (const Tile& tile : tiles) WriteUiBitmap(tile.name, 14, 14, tile.argb);
  auto* email = new UIEmailAddressWnd();
  email->Create(kSystemBoxWidth, kEmailBoxHeight);
  email->Move(0, 200);
  mgr->AddWindow(email);
  struct Case {
    const char* what;
    UIWindow* box;
  };
  const Case cases[] = {{"automatic reply", mgr->MakeWindow(kWndAutoMessage)},
                        {"skill label", mgr->MakeWindow(kWndSkillLabel)},
                        {"e-mail address", email}};
  Frame(790, 590);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.box, nullptr);
    ASSERT_NE(c.box->m_surface, nullptr);
    const UISurface& s = *c.box->m_surface;
    EXPECT_EQ(s.GetPixel(0, 0), 0xFF100001u);
    EXPECT_EQ(s.GetPixel(140, 0), 0xFF100002u);
    EXPECT_EQ(s.GetPixel(279, 0), 0xFF100003u);
    EXPECT_EQ(s.GetPixel(0, 20), 0xFF100004u);
    EXPECT_EQ(s.GetPixel(279, 20), 0xFF100005u);
    EXPECT_EQ(s.GetPixel(0, 47), 0xFF100006u);
    EXPECT_EQ(s.GetPixel(140, 47), 0xFF100007u);
    EXPECT_EQ(s.GetPixel(279, 47), 0xFF100008u);
  }
}

TEST_F(InputBoxes, EveryGraffitiUseGetsItsOwnBoxAndRecord) {
  const PlayerGroundSkill first{220, 10, 11, 1};
  const PlayerGroundSkill second{220, 40, 41, 0};
  auto* a = Make<UIGraffiStrboxWnd>(kWndGraffitiText);
  a->SendMsg(nullptr, kMsgGraffitiTarget, reinterpret_cast<intptr_t>(&first));
  auto* b = Make<UIGraffiStrboxWnd>(kWndGraffitiText);
  b->SendMsg(nullptr, kMsgGraffitiTarget, reinterpret_cast<intptr_t>(&second));
  ASSERT_NE(a, b);
  EXPECT_EQ(std::make_pair(a->m_w, a->m_h), std::make_pair(280, 120));
  EXPECT_EQ(a->GetEdit()->m_maxLength, 78);
  EXPECT_EQ(mgr->GetFocus(), b->GetEdit());

  b->GetEdit()->SetText("^ff0000red^000000");
  b->SendMsg(nullptr, kMsgButtonClick, 161);
  a->SendMsg(nullptr, kMsgButtonClick, 162);
  Frame(0, 0);
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_EQ(std::make_tuple(ground[0].skill.x, ground[0].skill.y, ground[0].skill.level), std::make_tuple(40, 41, 0));
  EXPECT_EQ(ground[0].text, "^ff0000red^000000");  // colour codes stay text
  EXPECT_EQ(mgr->GetWindow(kWndGraffitiText), nullptr);
}

}  // namespace
}  // namespace wtest
