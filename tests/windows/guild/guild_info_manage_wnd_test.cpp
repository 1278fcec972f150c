// The guild information page through the real window manager: the emblem
// upload from the program folder's emblem folder, the master's buttons and
// the relations menu.

#include "windows/guild/guild_info_manage_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/compression.h"
#include "session/guild_data.h"
#include "support/temp_dir.h"
#include "tools/picture_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/windows_fixture.h"

namespace {

class GuildInfoPageTest : public wtest::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    RegisterStandIns({kWndMenu, kWndComboDrop, 215});
    savedFolder = g_programFolder;
    g_programFolder = dir.Path();
    GetGuildWndInfo().Reset();
    g_guildData.Reset();
    g_guildData.m_guildId = 77;
    g_guildData.m_masterName = "Alberta";
    g_guildData.m_isMaster = 1;
    g_guildData.m_relations = {{11, 0, "Friends"}, {12, 0, "Pals"}, {13, 1, "Foes"}};
  }
  void TearDown() override {
    g_guildData.Reset();
    g_programFolder = savedFolder;
    WindowsTest::TearDown();
  }
  UIGuildInfoManageWnd* Open() {
    mgr->MakeWindow(kWndGuild);
    return dynamic_cast<UIGuildInfoManageWnd*>(mgr->GetWindow(kWndGuildInfo));
  }
  std::vector<uint8_t> WriteEmblem(const std::string& name, int side) {
    std::vector<uint32_t> pixels(static_cast<size_t>(side * side), 0xFF3060A0);
    const std::vector<uint8_t> bytes = tools::WriteBmp24(side, side, pixels);
    testsupport::WriteHostFile(dir.File("emblem/" + name),
                               std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return bytes;
  }
  void RightClickAt(UIWindow* page, int x, int y) {
    page->LocalToScreen(&x, &y);
    Frame(x, y);
    Frame(x, y, false, false, true);
    Frame(x, y, false, false, false, true);
  }
  std::vector<const wtest::Request*> RequestsOf(int code) const {
    std::vector<const wtest::Request*> out;
    for (const wtest::Request& r : game.requests)
      if (r.message == code) out.push_back(&r);
    return out;
  }
  std::string savedFolder;
};

TEST_F(GuildInfoPageTest, AChosenEmblemIsUploadedCompressed) {
  const std::vector<uint8_t> good = WriteEmblem("a_good.bmp", 24);
  WriteEmblem("b_large.bmp", 32);
  UIGuildInfoManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->EmblemName(), "..\\data\\texture\\effect\\flagGraffiti77.ebm");
  EXPECT_EQ(RequestsOf(108).size(), 1u);  // no emblem in the cache: asked for
  ASSERT_GT(page->EmblemButton()->m_x, 0);
  ClickOn(page->EmblemButton());
  ASSERT_TRUE(IsOpen(kWndComboDrop));
  ASSERT_EQ(page->EmblemFiles().size(), 2u);
  const std::vector<std::string> files(page->EmblemFiles().begin(), page->EmblemFiles().end());
  const int large = files[0] == "b_large.bmp" ? 0 : 1;

  page->SendMsg(nullptr, kMsgComboChoice, large);  // 32 x 32: nothing
  EXPECT_TRUE(RequestsOf(102).empty());
  page->SendMsg(nullptr, kMsgComboChoice, 1 - large);
  ASSERT_EQ(RequestsOf(102).size(), 1u);
  const wtest::Request& upload = *RequestsOf(102)[0];
  EXPECT_EQ(upload.b, static_cast<intptr_t>(page->EmblemUpload().size()));
  std::vector<uint8_t> inflated(good.size());
  size_t produced = 0;
  ASSERT_TRUE(plat::Uncompress(page->EmblemUpload(), inflated, &produced));
  EXPECT_EQ(produced, good.size());
  EXPECT_EQ(inflated, good);
  EXPECT_EQ(RequestsOf(108).size(), 2u);  // and the new emblem is asked for
  EXPECT_EQ(RequestsOf(108).back()->a, 77);
}

TEST_F(GuildInfoPageTest, AnEmptyEmblemFolderGivesTheCautionBox) {
  mgr->ClearBoxScript();
  UIGuildInfoManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  page->SendMsg(nullptr, kMsgButtonClick, UIGuildInfoManageWnd::kEmblemButtonId);
  EXPECT_FALSE(IsOpen(kWndComboDrop));
  EXPECT_TRUE(page->EmblemFiles().empty());
}

TEST_F(GuildInfoPageTest, MembersSeeNoButtonsAndGetNoMenu) {
  g_guildData.m_isMaster = 0;
  UIGuildInfoManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_LT(page->EmblemButton()->m_x, 0);
  EXPECT_LT(page->DisbandButton()->m_x, 0);
  RightClickAt(page, 220, 160);
  EXPECT_EQ(page->SelectedAlly(), 0);
  EXPECT_EQ(page->MenuSize(), 0u);
  EXPECT_FALSE(IsOpen(kWndMenu));
}

TEST_F(GuildInfoPageTest, RelationsMenuBreaksTheChosenRelation) {
  UIGuildInfoManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  RightClickAt(page, 220, 157 + 16 * 2 + 2);  // the third ally line: there are two
  EXPECT_EQ(page->SelectedAlly(), 2);
  EXPECT_FALSE(IsOpen(kWndMenu));
  RightClickAt(page, 220, 157 + 16 + 2);
  EXPECT_EQ(page->SelectedAlly(), 1);
  EXPECT_EQ(page->SelectedEnemy(), -1);
  ASSERT_TRUE(IsOpen(kWndMenu));
  page->SendMsg(nullptr, kMsgItemChosen, 0);
  ASSERT_EQ(RequestsOf(127).size(), 1u);
  EXPECT_EQ(RequestsOf(127)[0]->a, 12);
  EXPECT_EQ(RequestsOf(127)[0]->b, 0);
  RightClickAt(page, 220, 235);
  EXPECT_EQ(page->SelectedAlly(), -1);
  page->SendMsg(nullptr, kMsgItemChosen, 0);
  EXPECT_EQ(RequestsOf(127).back()->a, 13);
  EXPECT_EQ(RequestsOf(127).back()->b, 1);
}

// Relations can change while the menu is open (a relation added or broken
// off by the server): the choice breaks the relation the menu was opened on.
TEST_F(GuildInfoPageTest, TheMenuBreaksTheRelationItWasOpenedOn) {
  struct Case {
    const char* what;
    std::vector<CGuildRelation> arrives;
    std::vector<intptr_t> broken;  // guild ids sent
  };
  const Case cases[] = {
      {"an ally before it was removed", {{12, 0, "Pals"}, {13, 1, "Foes"}}, {12}},
      {"an ally came before it", {{11, 0, "Friends"}, {14, 0, "Amigos"}, {12, 0, "Pals"}}, {12}},
      {"it was removed", {{11, 0, "Friends"}, {13, 1, "Foes"}}, {}},
  };
  UIGuildInfoManageWnd* page = Open();
  ASSERT_NE(page, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_guildData.m_relations = {{11, 0, "Friends"}, {12, 0, "Pals"}, {13, 1, "Foes"}};
    game.requests.clear();
    RightClickAt(page, 220, 157 + 16 + 2);  // Pals
    ASSERT_TRUE(IsOpen(kWndMenu));
    g_guildData.m_relations.assign(c.arrives.begin(), c.arrives.end());
    UpdateGuildWindows();
    page->SendMsg(nullptr, kMsgItemChosen, 0);
    std::vector<intptr_t> broken;
    for (const wtest::Request* r : RequestsOf(127)) broken.push_back(r->a);
    EXPECT_EQ(broken, c.broken);
  }
}

}  // namespace
