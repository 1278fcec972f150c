// The quest journal end to end on an entered map: the scripted map server
// sends a list of three quests; the journal made through the window manager
// lists the active ones on its first tab, the tracker draws them, a right
// click on a title in the journal and the tracker's menu ask the server to
// switch a quest, and the server's answer changes only its active flag.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "map_packets_fixture.h"
#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "session/session_scripts.h"
#include "support/temp_dir.h"
#include "support/ui_fakes.h"
#include "ui/controls/check_box.h"
#include "ui/controls/text_button.h"
#include "ui/text_engine.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/quest/quest_display_wnd.h"
#include "windows/quest/quest_list_wnd.h"
#include "windows/quest/quest_wnd.h"
#include "windows/windows_install.h"

namespace {

using testsupport::Bytes;
using testsupport::VarPkt;

constexpr const char* kScript = R"lua(
Titles = { [301] = "Herbs", [302] = "Letters", [303] = "Porings" }
function query_quest_desc(id)
  if Titles[id] == nil then return nil end
  return "", "", "", 0, 0, "", "", "", 0, 0, "", "", Titles[id], "", "", "", "", 0
end
function query_quest_tab_episode(tab, ep) return nil end
)lua";

struct Listed {
  int32_t id;
  uint8_t active;
  int16_t count, required;
};

// A 0x097A list: each quest with one objective (monster 1002).
Bytes QuestList(const std::vector<Listed>& quests) {
  auto p = VarPkt(0x097a);
  p.I32(static_cast<int32_t>(quests.size()));
  for (const Listed& q : quests) {
    p.I32(q.id).U8(q.active).U32(0).I32(0).U16(1);
    p.I32(1002).U16(static_cast<uint32_t>(q.count)).U16(static_cast<uint32_t>(q.required)).Fixed("Poring", 24);
  }
  return p.Finish();
}

class QuestJournalRoad : public mapfix::MapPackets {
 protected:
  void SetUp() override {
    MapPackets::SetUp();
    testsupport::WriteHostFile(m_dir.File("data/LuaFiles514/lua files/quest/QuestLuaFileList.lua"),
                               "QuestLuaFileList = {}");
    CSessionScripts& scripts = SessionScripts();
    if (!scripts.m_luaBridge) {
      scripts.m_luaBridge = new CLuaBridge();
      scripts.m_luaBridge->Create();
    }
    const std::string source = kScript;
    ASSERT_TRUE(scripts.m_luaBridge->RunBuffer(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(source.data()), source.size()), "quests", true));
    ASSERT_TRUE(CQuestMgr::CreateInstance());
    SetUITextEngine(&m_engine);      // the map's entry installed the real one
    Mgr().SetScreenSize(1024, 768);  // the journal stands 542 pixels down
    RegisterGameWindows(Mgr());
  }
  void TearDown() override {
    Mgr().DeleteAllWindows();
    CQuestMgr::DestroyInstance();
    MapPackets::TearDown();
  }
  static UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }
  void Frame(int x, int y, bool lDown = false, bool lUp = false, bool rDown = false, bool rUp = false) {
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDown = lDown;
    in.lUp = lUp;
    in.rDown = rDown;
    in.rUp = rUp;
    Mgr().OnProcess(in);
    Mgr().Render();
  }
  void Press(UIWindow* w, bool right) {
    int x = 0, y = 0;
    w->LocalToScreen(&x, &y);
    x += 2, y += 2;
    Frame(x, y);
    Frame(x, y, !right, false, right);
    Frame(x, y, false, !right, false, right);
  }
  // The 0x02B6 packets the server received, whole.
  std::vector<Bytes> Toggles() {
    ReceivedIds();
    std::vector<Bytes> out;
    for (const auto& p : m_peer->Received())
      if (p.id == 0x02B6) out.push_back(p.bytes);
    return out;
  }
  static std::vector<std::string> Captions(const UIQuestListWnd& page) {
    std::vector<std::string> out;
    for (const auto& [row, indent] : page.Rows())
      if (auto* button = dynamic_cast<UITextButton*>(row)) out.push_back(button->m_caption);
    return out;
  }
  testsupport::FakeTextEngine m_engine;
};

TEST_F(QuestJournalRoad, ListJournalTrackerToggleAndAnswer) {
  Deliver(QuestList({{301, 1, 2, 5}, {302, 0, 0, 3}, {303, 1, 1, 4}}));
  m_mode->ProcessPackets();
  ASSERT_EQ(SessionQuestData().quests.size(), 3u);

  auto* journal = dynamic_cast<UINewQuestWnd*>(Mgr().MakeWindow(kWndQuest));
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->CurrentTab(), 0);
  Frame(1, 1);
  UIQuestListWnd& active = *journal->Page(kQuestPageActive);
  EXPECT_TRUE(active.m_show);
  EXPECT_EQ(Captions(active), (std::vector<std::string>{"Herbs", "Porings"}));
  EXPECT_EQ(Captions(*journal->Page(kQuestPageInactive)), std::vector<std::string>{"Letters"});

  // The tick box brings up the tracker, which draws the two active quests
  // (a surface draws its texts once while they stay the same).
  m_engine.log.clear();
  Press(journal->TrackerBox(), false);
  ASSERT_NE(Mgr().GetWindow(kWndQuestDisplay), nullptr);
  Frame(1, 1);
  std::vector<std::string> drawn;
  for (const auto& call : m_engine.log) drawn.push_back(call.text);
  const auto shows = [&](const std::string& text) {
    return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
  };
  const std::string unknown = "\xBE\xCB \xBC\xF6 \xBE\xF8\xB4\xC2 \xC4\xF9\xBD\xBA\xC6\xAE, ID=";
  EXPECT_TRUE(shows(unknown + "301"));
  EXPECT_TRUE(shows(unknown + "303"));
  EXPECT_FALSE(shows(unknown + "302"));
  EXPECT_TRUE(shows("Poring ( 2 / 5 )"));

  // A right click on the first title asks to switch quest 301 off.
  Press(active.Rows()[0].first, true);
  // The tracker's menu on the second title (its block starts 50 pixels down).
  auto* tracker = dynamic_cast<UIQuestDisplay*>(Mgr().GetWindow(kWndQuestDisplay));
  ASSERT_NE(tracker, nullptr);
  tracker->OnRBtnUp(5, 52);
  ASSERT_EQ(tracker->SelectedIndex(), 2);
  tracker->SendMsg(nullptr, kMsgItemChosen, 1);
  const std::vector<Bytes> toggles = Toggles();
  ASSERT_EQ(toggles.size(), 2u);
  EXPECT_EQ(toggles[0], (Bytes{0xB6, 0x02, 0x2D, 0x01, 0x00, 0x00, 0x00}));
  EXPECT_EQ(toggles[1], (Bytes{0xB6, 0x02, 0x2F, 0x01, 0x00, 0x00, 0x00}));

  // The server's answer: 301 inactive. Only the flag changes, and the pages follow.
  Deliver(QuestList({{301, 0, 9, 9}}));
  m_mode->ProcessPackets();
  const CQuestRecord* quest = SessionQuestData().FindQuest(301);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->active, 0);
  EXPECT_EQ(quest->counts[0], 2);
  EXPECT_EQ(quest->requiredCounts[0], 5);
  EXPECT_EQ(SessionQuestData().quests.size(), 3u);
  EXPECT_EQ(Captions(*journal->Page(kQuestPageActive)), std::vector<std::string>{"Porings"});
  EXPECT_EQ(Captions(*journal->Page(kQuestPageInactive)), (std::vector<std::string>{"Herbs", "Letters"}));
}

}  // namespace
