#include "ui/controls/actor_titles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_host.h"
#include "controls_harness.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/static_text.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"

namespace ctest {
namespace {

class TitlesTest : public ControlsTest {
 protected:
  void TearDown() override {
    SetUIActorTitleHost(UIActorTitleHost{});
    SetModeHost(ModeHost{});
    ControlsTest::TearDown();
  }
  template <class T>
  T* Sign(T* sign, int x = 100, int y = 100) {
    sign->Create(140, 34);
    sign->Move(x, y);
    mgr->AddWindow(sign);
    return sign;
  }
};

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }

TEST_F(TitlesTest, ChatRoomSignShowsTitleAndCounts) {
  auto* sign = Sign(new UIChatRoomTitle());
  ASSERT_NE(sign->m_text, nullptr);
  EXPECT_EQ(sign->m_text->m_w, 106);
  EXPECT_EQ(sign->m_text->m_x, 31);
  SChatRoomInfo info;
  info.title = "Chat";
  info.memberCount = 3;
  info.memberLimit = 20;
  info.roomType = 1;
  info.roomId = 77;
  sign->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&info), 2, 0, 0);
  EXPECT_EQ(sign->m_text->m_text, "Chat (3/20)");
  EXPECT_EQ(sign->m_text->m_fontFace, 20);
  EXPECT_EQ(sign->m_roomId, 77);
  info.roomType = 3;
  sign->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
  EXPECT_EQ(sign->m_text->m_text, "Chat");
  EXPECT_EQ(sign->SendMsg(nullptr, 6, 1, 0, 0, 0), 0);

  // A long title ends in "..." and shows whole when hovered.
  std::vector<std::string> tips;
  ModeHost modeHost;
  modeHost.showBalloon = [&](UITransBalloonText* b, const std::string& text, int, int, uint32_t, int) {
    tips.push_back(text);
    return b;
  };
  SetModeHost(modeHost);
  info.title = "a title far too long for the sign";
  sign->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
  EXPECT_EQ(sign->m_text->m_truncated, 1);
  EXPECT_EQ(sign->m_text->m_text.substr(sign->m_text->m_text.size() - 3), "...");
  for (int i = 0; i < 3; ++i) Frame(140, 112);
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), info.title);
}

TEST_F(TitlesTest, ChatRoomDoubleClickJoinsOrAsksForThePassword) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Host>(); };
  cls.width = 50;
  cls.height = 50;
  mgr->RegisterWindowClass(29, std::move(cls));
  auto* sign = Sign(new UIChatRoomTitle());
  SChatRoomInfo info;
  info.roomId = 5;
  for (const int type : {1, 3, 0}) {
    info.roomType = type;
    sign->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
    sign->OnLBtnDblClk(5, 5);
  }
  ASSERT_EQ(mode.messages.size(), 1u);  // type 1 joins; type 3 does nothing
  EXPECT_EQ(mode.messages[0].message, 45);
  EXPECT_EQ(mode.messages[0].a, 5);
  auto* password = static_cast<Host*>(mgr->GetWindow(29));
  ASSERT_NE(password, nullptr);
  ASSERT_EQ(password->msgs.size(), 1u);
  EXPECT_EQ(password->msgs[0], (Msg{nullptr, 47, 5, 0, 0, 0}));

  Frame(110, 110);
  EXPECT_EQ(mode.GetCursorType(), 2);
}

TEST_F(TitlesTest, ChatRoomSignLaysItsBoxPieces) {
  WriteUiBitmap("sysbox_lu.bmp", 12, 6, 0xFF000001);
  WriteUiBitmap("sysbox_ru.bmp", 10, 6, 0xFF000002);
  WriteUiBitmap("sysbox_mu.bmp", 12, 6, 0xFF000003);
  WriteUiBitmap("sysbox_ld.bmp", 12, 6, 0xFF000004);
  WriteUiBitmap("sysbox_md.bmp", 12, 6, 0xFF000005);
  WriteUiBitmap("sysbox_arr_l.bmp", 8, 6, 0xFF000006);
  WriteUiBitmap("chat_open.bmp", 4, 4, 0xFF000007);
  auto* sign = Sign(new UIChatRoomTitle());
  SChatRoomInfo info;
  info.roomType = 1;
  sign->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&info), 0, 0, 0);
  Frame(500, 500);
  EXPECT_EQ(Px(sign, 3, 3), 0xFF000007u);
  EXPECT_EQ(Px(sign, 0, 5), 0xFF000001u);
  EXPECT_EQ(Px(sign, 12, 0), 0xFF000003u);
  EXPECT_EQ(Px(sign, 130, 0), 0xFF000003u);  // the last middle piece, drawn after the corner
  EXPECT_EQ(Px(sign, 132, 0), 0xFF000002u);
  EXPECT_EQ(Px(sign, 0, 22), 0xFF000004u);    // 34 - 6 - 6
  EXPECT_EQ(Px(sign, 129, 22), 0xFF000005u);  // ceil(116 / 12) = 10 pieces: up to 131
  EXPECT_EQ(Px(sign, 66, 28), 0xFF000006u);   // the pointer at 70 - 4, at the bottom
}

TEST_F(TitlesTest, ShopSignOpensTheShopUnlessItsWindowIsOpen) {
  int clickMode = 0;
  bool open = false;
  int cleared = 0;
  int searched = 0;
  UIActorTitleHost host;
  host.shopSignClickMode = [&] { return clickMode; };
  host.isShopWindowOpen = [&](bool) { return open; };
  host.clearVendLists = [&] { ++cleared; };
  host.searchedShopOwnerId = [&] { return searched; };
  SetUIActorTitleHost(host);

  auto* street = Sign(new UIMerchantShopTitle(0));
  auto* buying = Sign(new UIMerchantShopTitle(1), 300, 100);
  EXPECT_EQ(street->m_id, 189);
  street->SendMsg(nullptr, 28, 1234, 0, 0, 0);
  buying->SendMsg(nullptr, 28, 99, 0, 0, 0);
  street->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>("Cheap potions"), 4, 0, 0);
  EXPECT_EQ(street->m_text->m_text, "Cheap potions");
  EXPECT_EQ(street->m_text->m_fontFace, 23);

  Click(110, 110);  // single press without the one-click option: nothing
  EXPECT_TRUE(mode.messages.empty());
  street->OnLBtnDblClk(5, 5);
  buying->OnLBtnDblClk(5, 5);
  ASSERT_EQ(mode.messages.size(), 2u);
  EXPECT_EQ(mode.messages[0].message, 84);
  EXPECT_EQ(mode.messages[0].a, 1234);
  EXPECT_EQ(mode.messages[1].message, 271);
  EXPECT_EQ(mode.messages[1].a, 99);

  clickMode = 1;
  Click(110, 110);
  EXPECT_EQ(mode.messages.size(), 3u);
  open = true;
  Click(110, 110);
  street->OnLBtnDblClk(5, 5);
  EXPECT_EQ(mode.messages.size(), 3u);

  Frame(110, 110, false, false, true);
  EXPECT_EQ(mode.messages.back().message, 246);
  EXPECT_EQ(cleared, 1);
  clickMode = 0;
  Frame(110, 110, false, false, true);
  EXPECT_EQ(cleared, 1);

  // The searched-for shop is pale yellow.
  Frame(500, 500);
  EXPECT_EQ(Px(street, 70, 2), GdiToArgb(0xC3C3C3));
  EXPECT_EQ(Px(street, 70, 10), GdiToArgb(0xFFFFFF));
  searched = 1234;
  street->Invalidate();
  Frame(500, 500);
  EXPECT_EQ(Px(street, 70, 1), GdiToArgb(0x7DFAFF));
  EXPECT_EQ(Px(street, 70, 33), kColorKey);
}

TEST_F(TitlesTest, EmblemFollowsItsActor) {
  mgr->SetScreenSize(1024, 768);
  int ax = 500, ay = 300;
  bool present = true;
  std::vector<bool> usedPlayer;
  UIActorTitleHost host;
  host.findActor = [&](int id, bool usePlayer, int* x, int* y, float* zoom) {
    usedPlayer.push_back(usePlayer);
    if (!present || id != 42) return false;
    *x = ax;
    *y = ay;
    *zoom = 1.0f;
    return true;
  };
  host.getEmblemFileName = [](int guild, int version) {
    return "emblem\\" + std::to_string(guild) + "_" + std::to_string(version) + ".bmp";
  };
  bool flagA = true, flagB = false;
  host.getMapFlagA = [&] { return flagA; };
  host.getMapFlagB = [&] { return flagB; };
  SetUIActorTitleHost(host);

  auto* emblem = new UIEmblemWnd();
  EXPECT_EQ(emblem->m_w, 24);
  mgr->AddWindow(emblem);
  emblem->SendMsg(nullptr, 34, 42, 7, 3, 0);
  EXPECT_EQ(emblem->m_emblemName, "emblem\\7_3.bmp");
  Frame(0, 0);
  EXPECT_EQ(std::make_pair(emblem->m_x, emblem->m_y), std::make_pair(492, 140));
  ay = 320;  // moved vertically only: followed
  Frame(0, 0);
  EXPECT_EQ(emblem->m_y, 160);
  present = false;
  Frame(0, 0);
  EXPECT_EQ(emblem->m_y, 160);
  EXPECT_FALSE(usedPlayer.back());

  auto* mark = new UIWordDisplayWnd();
  mgr->AddWindow(mark);
  EXPECT_EQ(mark->SendMsg(nullptr, 34, 42, 0, 0, 0), 0);
  EXPECT_TRUE(mark->m_emblemName.empty());
  present = true;
  Frame(0, 0);
  EXPECT_TRUE(usedPlayer.back());
  EXPECT_EQ(std::make_pair(mark->m_x, mark->m_y), std::make_pair(492, 160));
}

TEST_F(TitlesTest, EmblemDrawsOnlyWhereTheMapAllowsIt) {
  WriteUiBitmap("emblem_7.bmp", 24, 24, 0xFF204060);
  bool flagA = false, flagB = false;
  UIActorTitleHost host;
  host.getEmblemFileName = [](int, int) { return std::string(kUiFolder) + "emblem_7.bmp"; };
  host.getMapFlagA = [&] { return flagA; };
  host.getMapFlagB = [&] { return flagB; };
  SetUIActorTitleHost(host);
  auto* emblem = new UIEmblemWnd();
  mgr->AddWindow(emblem);
  emblem->SendMsg(nullptr, 34, 1, 7, 0, 0);
  struct Case {
    bool a, b, drawn;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
    flagA = c.a;
    flagB = c.b;
    emblem->m_surface->SetPixel(5, 5, kColorKey);
    emblem->Invalidate();
    Frame(500, 500);
    EXPECT_EQ(Px(emblem, 5, 5), c.drawn ? 0xFF204060u : kColorKey) << c.a << c.b;
  }
}

}  // namespace
}  // namespace ctest
