// The hot-key editor (156) through the window manager: rows chosen with the
// mouse, keys pressed as the player presses them (the manager hands every
// press to the editor), the refusals, taking a key from another entry, the
// pages, and OK writing the player's key file that a restart reads back.
#include "windows/chat/hot_key_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/lua_bridge.h"
#include "platform/text_input.h"
#include "session/guild_data.h"
#include "session/party_records.h"
#include "session/session_option_switches.h"
#include "session/session_queries.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "session/shortcut_records.h"
#include "support/temp_dir.h"
#include "tools/session_queries_data_writer.h"
#include "ui/balloon_text.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/tab_control.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/hot_key_actions.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

constexpr int kVkTab = 9, kVkShift = 16, kVkCtrl = 17, kVkAlt = 18, kVkCaps = 20, kVkEsc = 27;
constexpr int kVkSpace = 32, kVkInsert = 45, kVkF1 = 112;

// Tab 0: 37 entries "Slot n", F1 on entry 0 and F2 on entry 1. Tab 1: 32
// entries, the last (entry 31) the chat input on Enter. Tab 2: sized by the
// test.
const char kTables[] = R"(
function GetWindowInfo(id) return 0, 0, 0, 0 end
HotKeyList[1] = {}
for i = 1, 37 do HotKeyList[1][i] = { key = 0, modifier = 0, desc = "Slot " .. (i - 1) } end
HotKeyList[1][1].key = 112
HotKeyList[1][2].key = 113
HotKeyList[2] = {}
for i = 1, 31 do HotKeyList[2][i] = { key = 0, modifier = 0, desc = "Window " .. (i - 1) } end
HotKeyList[2][32] = { key = 13, modifier = 0, desc = "Chat input" }
function SizeThirdTab(n)
  HotKeyList[3] = {}
  for i = 1, n do HotKeyList[3][i] = { key = 0, modifier = 0, desc = "Extra " .. (i - 1) } end
end
)";

bool IsUserKeys(const char* name) { return std::string_view(name) == "UserHotKeyList"; }

void RunLua(CLuaBridge& lua, std::string_view source) {
  ASSERT_TRUE(lua.RunBuffer(std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()), "test", true));
}

CHotKeyInfo Binding(CLuaBridge& lua, int tab, int entry) {
  CHotKeyInfo info;
  const char* name = nullptr;
  const char* description = nullptr;
  EXPECT_TRUE(CallLuaFunction(&lua, "GetHotKey", "dd>ddss", tab + 1, entry, &info.a, &info.b, &name, &description));
  info.text1 = name ? name : "";
  info.text2 = description ? description : "";
  return info;
}

class HotKeyEditor : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    if (!SessionScripts().m_luaBridge) {
      SessionScripts().m_luaBridge = new CLuaBridge();
      SessionScripts().m_luaBridge->Create();
    }
    RunLua(Lua(), tools::HotKeyScript());
    RunLua(Lua(), kTables);
    editor = Make<UIHotKeyWnd>(kWndHotKey);
    ASSERT_NE(editor, nullptr);
    Frame(0, 0);  // the first draw measures the title and the bottom bar
  }
  void TearDown() override {
    for (const int vk : {kVkShift, kVkCtrl, kVkAlt}) plat::SetHeadlessModifierDown(vk, false);
    WindowsTest::TearDown();
  }
  static CLuaBridge& Lua() { return *SessionScripts().m_luaBridge; }
  UIWindow* Control(int id) const {
    for (UIWindow* child : editor->m_children)
      if (child->m_id == id) return child;
    return nullptr;
  }
  // Clicks the middle of a visual row (18 to a column).
  void SelectRow(int row) {
    const int x = editor->m_x + (row < UIHotKeyWnd::kRowsPerColumn ? 40 : editor->m_w / 2 + 40);
    const int y = editor->m_y + editor->m_titleHeight + UIHotKeyWnd::kTabStripHeight + UIHotKeyWnd::kMargin +
                  (row % UIHotKeyWnd::kRowsPerColumn) * UIHotKeyWnd::kRowHeight + 10;
    Click(x, y);
  }
  // Presses the key with the modifiers held (Tab is held by pressing it,
  // which the editor sees as a press of its own).
  void Press(int vk, std::initializer_list<int> held = {}) {
    for (const int m : held) {
      if (m == kVkTab) {
        mgr->OnKeyDown(kVkTab, 0, true);
      } else {
        plat::SetHeadlessModifierDown(m, true);
      }
    }
    mgr->OnKeyDown(vk, 0, true);
    mgr->OnKeyUp(vk);
    for (const int m : held) {
      if (m == kVkTab) {
        mgr->OnKeyUp(kVkTab);
      } else {
        plat::SetHeadlessModifierDown(m, false);
      }
    }
  }
  CHotKeyInfo Shown(int tab, int position) { return editor->GetEntry(tab, position).second; }
  std::string Prompt() const {
    const auto& lines = editor->m_prompt->GetLines();
    return lines.empty() ? std::string() : lines.front();
  }
  std::vector<std::string> DrawnAfterFrame() {
    engine.log.clear();
    editor->Invalidate();
    Frame(0, 0);
    return DrawnTexts();
  }
  bool Drawn(const std::string& text) {
    const auto texts = DrawnAfterFrame();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  UIHotKeyWnd* editor = nullptr;
};

TEST_F(HotKeyEditor, KeysBindOnlyOnOkAndTheKeyFileBringsThemBack) {
  SelectRow(2);
  EXPECT_EQ(editor->m_selectedRow, 2);
  EXPECT_TRUE(editor->m_prompt->m_show);
  EXPECT_EQ(Prompt(), GetMsgStr(1486));
  Press('G', {kVkCtrl});
  const CHotKeyInfo pending = Shown(0, 2);
  EXPECT_EQ(pending.a, 'G');
  EXPECT_EQ(pending.b, kVkCtrl);
  EXPECT_EQ(pending.text1, "Ctrl+G");
  EXPECT_EQ(pending.text2, "Slot 2");
  EXPECT_TRUE(Drawn("Ctrl+G"));
  // Escape unbinds the selected entry.
  SelectRow(0);
  Press(kVkEsc);
  EXPECT_EQ(Shown(0, 0).a, 0);
  EXPECT_EQ(Shown(0, 0).text1, "");
  EXPECT_TRUE(Drawn(GetMsgStr(1518)));
  // Nothing reaches the table before OK.
  EXPECT_EQ(Binding(Lua(), 0, 0).a, kVkF1);
  EXPECT_EQ(Binding(Lua(), 0, 2).a, 0);

  ClickOn(Control(kCtrlOk));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndHotKey));
  EXPECT_EQ(Binding(Lua(), 0, 0).a, 0);
  const CHotKeyInfo bound = Binding(Lua(), 0, 2);
  EXPECT_EQ(bound.a, 'G');
  EXPECT_EQ(bound.b, kVkCtrl);
  EXPECT_EQ(bound.text1, "Ctrl+G");
  EXPECT_EQ(Binding(Lua(), 0, 1).a, kVkF1 + 1);  // untouched
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x00FFFFu);

  // A restart: the defaults again, then the player's file read as data.
  CLuaBridge restarted;
  restarted.Create();
  RunLua(restarted, tools::HotKeyScript());
  RunLua(restarted, kTables);
  ASSERT_TRUE(restarted.LoadDataScript("SaveData\\UserKeys", false, true, IsUserKeys));
  EXPECT_EQ(Binding(restarted, 0, 0).a, 0);
  EXPECT_EQ(Binding(restarted, 0, 2).a, 'G');
  EXPECT_EQ(Binding(restarted, 0, 2).text1, "Ctrl+G");
  EXPECT_EQ(Binding(restarted, 0, 2).text2, "Slot 2");
  EXPECT_EQ(Binding(restarted, 0, 1).a, kVkF1 + 1);
}

TEST_F(HotKeyEditor, SavedTextsAreQuotedSoAHostileDescriptionStaysText) {
  const std::string hostile = "x\", Injected = 1, y = \"\\\n]]\r\x01 --";
  ASSERT_TRUE(CallLuaFunction(&Lua(), "ChangeUserHotKey", "ddsdd", 1, 4, hostile.c_str(), 0, 0));
  SelectRow(3);
  Press('K', {kVkAlt});
  editor->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
  const std::string saved = testsupport::ReadHostFile(dir.File("SaveData/UserKeys.lua"));
  ASSERT_FALSE(saved.empty());
  // Run as a whole script, not as data: the quoting alone keeps it harmless.
  CLuaBridge reader;
  reader.Create();
  RunLua(reader, saved);
  RunLua(reader,
         "function DescOf(t, i) return UserHotKeyList[t][i].desc end\n"
         "function NameOf(t, i) return UserHotKeyList[t][i].name end");
  EXPECT_EQ(reader.GetGlobalNumber("Injected"), -1);
  const char* text = nullptr;
  ASSERT_TRUE(CallLuaFunction(&reader, "DescOf", "dd>s", 1, 4, &text));
  EXPECT_EQ(std::string(text), hostile);
  ASSERT_TRUE(CallLuaFunction(&reader, "NameOf", "dd>s", 1, 3, &text));
  EXPECT_EQ(std::string(text), "Alt+K");
}

TEST_F(HotKeyEditor, RefusedKeysSayWhyAndChangeNothing) {
  struct Case {
    const char* what;
    int tab, row, vk;
    std::vector<int> held;
    int refusal;  // 0: taken
    int key, modifier;
  };
  const Case cases[] = {
      {"Shift alone", 0, 2, kVkShift, {kVkShift}, 1487, 0, 0},
      {"Tab under Shift", 0, 2, kVkTab, {kVkShift}, 1488, 0, 0},
      {"Tab under Alt", 0, 2, kVkTab, {kVkAlt}, 1488, 0, 0},
      {"Shift under Tab", 0, 2, kVkShift, {kVkTab}, 1488, 0, 0},
      {"Tab under Ctrl", 0, 2, kVkTab, {kVkCtrl}, 0, kVkTab, kVkCtrl},
      {"Alt under Ctrl", 0, 2, kVkAlt, {kVkCtrl}, 0, kVkCtrl, kVkAlt},
      // The chat-input entry (tab 1, entry 31 at row 30) takes only keys
      // that type nothing.
      {"chat: F5", 1, 30, kVkF1 + 4, {}, 0, kVkF1 + 4, 0},
      {"chat: Insert", 1, 30, kVkInsert, {}, 0, kVkInsert, 0},
      {"chat: Caps Lock", 1, 30, kVkCaps, {}, 0, kVkCaps, 0},
      {"chat: a letter", 1, 30, 'A', {}, 1488, 0, 0},
      {"chat: Space", 1, 30, kVkSpace, {}, 1487, 0, 0},
      {"chat: Tab+Space", 1, 30, kVkSpace, {kVkTab}, 0, kVkSpace, kVkTab},
      {"chat: Ctrl+F5", 1, 30, kVkF1 + 4, {kVkCtrl}, 1488, 0, 0},
      // Other entries of that tab keep the plain rule.
      {"window: a letter", 1, 3, 'A', {}, 0, 'A', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor->SendMsg(nullptr, kMsgButtonClick, kCtrlCancel);
    editor->m_tabControl->SetCurSel(c.tab);
    SelectRow(c.row);
    ASSERT_EQ(editor->m_selectedRow, c.row);
    const CHotKeyInfo before = Shown(c.tab, c.row);
    if (c.held.size() == 1) {
      Press(c.vk, {c.held[0]});
    } else {
      Press(c.vk);
    }
    const CHotKeyInfo after = Shown(c.tab, c.row);
    if (c.refusal != 0) {
      EXPECT_EQ(Prompt(), GetMsgStr(c.refusal));
      EXPECT_EQ(editor->m_prompt->GetTextColor(), 0x00FFFFu);
      EXPECT_EQ(after.a, before.a);
      EXPECT_TRUE(editor->m_pending[static_cast<size_t>(c.tab)].empty());
    } else {
      EXPECT_EQ(after.a, c.key);
      EXPECT_EQ(after.b, c.modifier);
    }
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HotKeyEditor, AKeyOfAnotherEntryMovesOnlyWhenThePlayerAgrees) {
  boxAnswer = 165;
  SelectRow(2);
  Press(kVkF1 + 1);  // F2, entry 1's key: refused
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].okCancel);
  EXPECT_EQ(boxes[0].caption, kMessageBoxCaption);
  EXPECT_EQ(Shown(0, 2).a, 0);
  EXPECT_EQ(Shown(0, 1).a, kVkF1 + 1);
  EXPECT_TRUE(editor->m_pending[0].empty());
  // An entry's own key asks nothing and changes nothing.
  SelectRow(0);
  Press(kVkF1);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(editor->m_pending[0].empty());

  boxAnswer = 164;
  SelectRow(2);
  Press(kVkF1);  // F1 from entry 0: taken
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(Shown(0, 2).a, kVkF1);
  EXPECT_EQ(Shown(0, 0).a, 0);
  EXPECT_EQ(Binding(Lua(), 0, 0).a, kVkF1);  // both only after OK
  editor->SendMsg(nullptr, kMsgButtonClick, kCtrlOk);
  EXPECT_EQ(Binding(Lua(), 0, 2).a, kVkF1);
  EXPECT_EQ(Binding(Lua(), 0, 0).a, 0);
  EXPECT_EQ(Binding(Lua(), 0, 0).text2, "Slot 0");
}

TEST_F(HotKeyEditor, CancelResetAndCloseKeepTheTable) {
  SelectRow(2);
  Press('Q');
  ClickOn(Control(kCtrlCancel));
  EXPECT_TRUE(IsOpen(kWndHotKey));
  EXPECT_EQ(editor->m_selectedRow, -1);
  for (const auto& pending : editor->m_pending) EXPECT_TRUE(pending.empty());

  // Reset puts the defaults back as pending changes over the player's own.
  ASSERT_TRUE(CallLuaFunction(&Lua(), "ChangeUserHotKey", "ddsdd", 1, 0, "Slot 0", 'Z', 0));
  EXPECT_EQ(Shown(0, 0).a, 'Z');
  ClickOn(Control(UIHotKeyWnd::kResetButton));
  EXPECT_EQ(Shown(0, 0).a, kVkF1);
  EXPECT_EQ(Binding(Lua(), 0, 0).a, 'Z');

  const UIWindow* prompt = editor->m_prompt;
  ASSERT_TRUE(mgr->IsWindowAlive(prompt));
  ClickOn(Control(kCloseButtonId));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndHotKey));
  EXPECT_EQ(Binding(Lua(), 0, 0).a, 'Z');
  EXPECT_TRUE(testsupport::ReadHostFile(dir.File("SaveData/UserKeys.lua")).empty());
  // The prompt went with the window.
  Frame(0, 0);
  EXPECT_FALSE(mgr->IsWindowAlive(prompt));
}

TEST_F(HotKeyEditor, LongTabsArePagedByThirtySix) {
  // Tab 0 holds 37 entries: two pages.
  EXPECT_TRUE(editor->m_paging == false);  // paging starts with a tab change
  editor->m_tabControl->SetCurSel(2);
  editor->m_tabControl->SetCurSel(0);
  EXPECT_TRUE(editor->m_paging);
  EXPECT_EQ(editor->m_pageCount, 2);
  EXPECT_TRUE(editor->m_prevPage->m_disabled);
  EXPECT_FALSE(editor->m_nextPage->m_disabled);
  EXPECT_TRUE(Drawn(" / 2"));
  engine.log.clear();
  ClickOn(editor->m_nextPage);
  EXPECT_EQ(editor->m_page, 2);
  EXPECT_TRUE(editor->m_nextPage->m_disabled);
  EXPECT_FALSE(editor->m_prevPage->m_disabled);
  // What the page shows is drawn by the frames of the click: a window drawn
  // again alike does not reach the text engine.
  const auto texts = DrawnTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Slot 36"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Slot 0"), texts.end());
  editor->SendMsg(nullptr, kMsgButtonClick, UIHotKeyWnd::kNextPageButton);
  EXPECT_EQ(editor->m_page, 2);  // the last page stays
  // The row under the mouse on page 2 is entry 36.
  SelectRow(0);
  Press('P');
  EXPECT_EQ(Shown(0, 36).a, 'P');

  struct Size {
    int entries;
    bool paged;
    int pages;
  };
  for (const Size s : {Size{36, false, 0}, Size{37, true, 2}, Size{72, true, 2}, Size{73, true, 3}}) {
    SCOPED_TRACE(s.entries);
    ASSERT_TRUE(CallLuaFunction(&Lua(), "SizeThirdTab", "d", s.entries));
    editor->m_tabControl->SetCurSel(0);
    editor->m_tabControl->SetCurSel(2);
    EXPECT_EQ(editor->m_paging, s.paged);
    EXPECT_EQ(editor->m_pageCount, s.pages);
    EXPECT_EQ(editor->m_page, 1);
    EXPECT_EQ(editor->m_nextPage->m_disabled, s.paged ? 0 : 1);
  }
}

// The default key script's window keys (tab 1) are numbered as the hot-key
// guide asks for them, which leaves numbers no command uses: each binding
// takes one row, an unused number none, and the row the player clicks is
// the command it shows.
TEST_F(HotKeyEditor, EveryDefaultWindowKeyTakesARowAndItsRowBindsIt) {
  RunLua(Lua(), "HotKeyList[2] = nil");
  RunLua(Lua(), tools::HotKeyScript());
  std::vector<std::string> bindings;  // the descriptions of the script's entries
  for (int entry = 0; entry < 60; ++entry)
    if (const std::string what = Binding(Lua(), 1, entry).text2; !what.empty()) bindings.push_back(what);
  ASSERT_GE(bindings.size(), 30u);
  // The row where the page just shown drew a description, as the player
  // finds it.
  const auto rowOf = [this](const std::string& text) {
    const auto* drawn = FindDrawn(text);
    if (!drawn) return -1;
    const int top = editor->m_titleHeight + UIHotKeyWnd::kTabStripHeight + UIHotKeyWnd::kMargin;
    return (drawn->y - top) / UIHotKeyWnd::kRowHeight + (drawn->x >= editor->m_w / 2 ? UIHotKeyWnd::kRowsPerColumn : 0);
  };
  // On each page the rows list the bindings in entry order, and nothing
  // else; the inventory (entry 9, after an unused number) and the status
  // window (entry 47, on the second page) take the keys pressed on the rows
  // that show them.
  struct Case {
    const char* what;
    int entry, key;
  };
  const Case cases[] = {{"Inventory", 9, 'J'}, {"Status", 47, 'O'}};
  std::vector<std::string> listed;
  engine.log.clear();
  editor->m_tabControl->SetCurSel(1);
  Frame(0, 0);
  ASSERT_TRUE(editor->m_paging);
  ASSERT_EQ(editor->m_pageCount, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != cases) {
      engine.log.clear();
      ClickOn(editor->m_nextPage);
    }
    for (int row = 0; row < UIHotKeyWnd::kRowsPerPage && editor->PositionOfRow(row) >= 0; ++row)
      listed.push_back(Shown(1, editor->PositionOfRow(row)).text2);
    const int row = rowOf(c.what);
    ASSERT_GE(row, 0);
    SelectRow(row);
    ASSERT_EQ(editor->m_selectedRow, row);
    Press(c.key, {kVkAlt});
    const auto pending = editor->m_pending[1].find(c.entry);
    ASSERT_NE(pending, editor->m_pending[1].end());
    EXPECT_EQ(pending->second.a, c.key);
    EXPECT_EQ(pending->second.text2, c.what);
  }
  EXPECT_EQ(listed, bindings);
  ClickOn(Control(kCtrlOk));
  EXPECT_EQ(Binding(Lua(), 1, 9).a, 'J');
  EXPECT_EQ(Binding(Lua(), 1, 47).a, 'O');
  EXPECT_EQ(Binding(Lua(), 1, 1).a, 'Q');  // the equipment keeps its key
  EXPECT_EQ(SessionQueries().GetBehaviorOfHotKey('J', kVkAlt), 102);
}

TEST_F(HotKeyEditor, ChatModeBoxSetsTheOption) {
  auto* box = dynamic_cast<UICheckBox*>(Control(UIHotKeyWnd::kChatModeBox));
  ASSERT_NE(box, nullptr);
  const bool before = SessionOptions().m_bCanSetChatMode != 0;
  EXPECT_EQ(box->GetCheck(), before ? 1 : 0);
  ClickOn(box);
  EXPECT_EQ(SessionOptions().m_bCanSetChatMode != 0, !before);
  ClickOn(box);
  EXPECT_EQ(SessionOptions().m_bCanSetChatMode != 0, before);
}

// The game's hot keys with the default key script: the window manager asks
// the scripts what a key does and the client does it.
class GameHotKeys : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    if (!SessionScripts().m_luaBridge) {
      SessionScripts().m_luaBridge = new CLuaBridge();
      SessionScripts().m_luaBridge->Create();
    }
    RunLua(*SessionScripts().m_luaBridge, tools::HotKeyScript());
    RegisterStandIns({kWndItem, kWndStatus, kWndPartySetup, kWndGuild, 237, kWndBasicInfo});
    UIWindowClass bar;
    bar.construct = [] { return std::make_unique<ctest::Host>(); };
    bar.width = 20;
    bar.height = 20;
    mgr->RegisterWindowClass(kWndShortcut, std::move(bar));
    mgr->SetHotKeyHook(OnGameHotKey);
  }
  void TearDown() override {
    for (const int vk : {kVkShift, kVkCtrl, kVkAlt}) plat::SetHeadlessModifierDown(vk, false);
    g_guildData.m_guildId = 0;
    WindowsTest::TearDown();
  }
  void Press(int key, int modifier = 0) {
    if (modifier) plat::SetHeadlessModifierDown(modifier, true);
    mgr->OnKeyDown(key, 0x1, true);
    if (modifier) plat::SetHeadlessModifierDown(modifier, false);
  }
};

TEST_F(GameHotKeys, WindowKeysOpenAndCloseTheirWindowsWhereTheyMay) {
  Press('E', kVkAlt);
  EXPECT_TRUE(IsOpen(kWndItem));
  Press('E', kVkAlt);
  EXPECT_FALSE(IsOpen(kWndItem));
  // The party settings only for a party the player is in; the guild window
  // only in a guild; the clan window only beside the basic information.
  Press('P', kVkAlt);
  Press('G', kVkAlt);
  Press('G', kVkCtrl);
  EXPECT_EQ(OpenIds({kWndPartySetup, kWndGuild, 237}), std::set<int>{});
  CPartyMemberRecord member;
  member.m_valid = 1;
  member.m_accountId = 7;
  SessionSocial().UpdatePartyMember(member);
  g_guildData.m_guildId = 12;
  mgr->MakeWindow(kWndBasicInfo);
  Press('P', kVkAlt);
  Press('G', kVkAlt);
  Press('G', kVkCtrl);
  EXPECT_EQ(OpenIds({kWndPartySetup, kWndGuild, 237}), (std::set<int>{kWndPartySetup, kWndGuild, 237}));
  Press('P', kVkAlt);
  EXPECT_FALSE(IsOpen(kWndPartySetup));
  EXPECT_FALSE(RunHotKeyBehavior(999));
}

TEST_F(GameHotKeys, CtrlTabOpensAndClosesTheEnlargedMinimap) {
  RegisterStandIns({kWndMinimapZoom});
  Press(kVkTab, kVkCtrl);
  EXPECT_TRUE(IsOpen(kWndMinimapZoom));
  Press(kVkTab, kVkCtrl);
  EXPECT_FALSE(IsOpen(kWndMinimapZoom));
  Press(kVkTab);
  EXPECT_FALSE(IsOpen(kWndMinimapZoom)) << "Tab alone is not the key";
}

TEST_F(GameHotKeys, FunctionKeysUseTheShortcutBarRowByRow) {
  auto* bar = dynamic_cast<ctest::Host*>(mgr->MakeWindow(kWndShortcut));
  ASSERT_NE(bar, nullptr);
  Press(112);          // F1
  Press(114, kVkAlt);  // Alt+F3
  std::vector<std::pair<intptr_t, intptr_t>> used;
  for (const ctest::Msg& m : bar->msgs)
    if (m.message == kMsgUseShortcut) used.emplace_back(m.a, m.b);
  EXPECT_EQ(used, (std::vector<std::pair<intptr_t, intptr_t>>{{0, 0}, {2, 1}}));
  // F12 hides and shows the bar.
  Press(123);
  EXPECT_FALSE(bar->m_show);
  Press(123);
  EXPECT_TRUE(bar->m_show);
}

}  // namespace
}  // namespace wtest
