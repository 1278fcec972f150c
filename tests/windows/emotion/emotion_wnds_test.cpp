// The emote windows: the list's pages and cells over the scripts' emotes,
// where a click puts the emote's text, and the shortcut boxes kept in the
// registry and the session's table.
#include "windows/emotion/emotion_wnds.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/registry.h"
#include "session/session_scripts.h"
#include "session/session_shortcuts.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

// Emotes "/e0", "/e1", ...; emote 3's text carries a percent sign; the
// performed emotes are kept in Performed; the third binding of the emote
// tab names its key.
constexpr std::string_view kScript = R"lua(
EmotionCount = 0
Performed = {}
function GetEmotionOrderListSize() return EmotionCount end
function GetEmotionActionByWndIdx(i) if i == 1 then return -4 end return i end
function GetEmotionMsg(i) if i == 3 then return "/100%s%d" end return "/e" .. i end
function ReqEmotionByIndex(i) Performed[#Performed + 1] = i end
function GetHotKey(tab, i)
  if tab == 3 and i == 2 then return 51, 4, "Ctrl+3", "third" end
  return 0, 0, "", ""
end
)lua";

class EmotionWindows : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    WithoutChatWindow();
    if (!SessionScripts().m_luaBridge) {
      SessionScripts().m_luaBridge = new CLuaBridge();
      SessionScripts().m_luaBridge->Create();
    }
    Run(kScript);
    SessionShortcuts().BuildEmotionShortcutTable();
  }
  static void Run(std::string_view source) {
    ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
        std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()), "test", true));
  }
  UIEmotionListWnd* OpenList(int count) {
    Run("EmotionCount = " + std::to_string(count));
    mgr->DeleteWindow(kWndEmotionList);
    return Make<UIEmotionListWnd>(kWndEmotionList);
  }
  static int Performed(int n) {
    int value = -1;
    CallLuaFunction(SessionScripts().m_luaBridge, "PerformedAt", "d>d", n, &value);
    return value;
  }
};

TEST_F(EmotionWindows, ThirtyOneEmotesMakeTwoPages) {
  UIEmotionListWnd* list = OpenList(31);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_pageCount, 2);
  ASSERT_EQ(list->m_icons.size(), 31u);
  // Page 1: 5 columns by 6 rows, the next-page button only.
  EXPECT_EQ(std::make_pair(list->m_icons[4]->m_x, list->m_icons[4]->m_y), std::make_pair(199, 28));
  EXPECT_EQ(std::make_pair(list->m_icons[29]->m_x, list->m_icons[29]->m_y), std::make_pair(199, 263));
  EXPECT_EQ(list->m_icons[30]->m_x, -100);
  EXPECT_EQ(list->m_prevPage->m_x, -100);
  EXPECT_NE(list->m_nextPage->m_x, -100);
  EXPECT_EQ(list->m_icons[1]->m_action, 0);  // a negative action keeps 0
  EXPECT_EQ(list->m_icons[2]->m_action, 2);
  EXPECT_EQ(list->PageText(), "1 / 2");
  // Page 2: one icon, the previous-page button only; it stops at the last page.
  list->SendMsg(nullptr, kMsgTextButtonClick, UIEmotionListWnd::kNextPageId);
  list->SendMsg(nullptr, kMsgTextButtonClick, UIEmotionListWnd::kNextPageId);
  EXPECT_EQ(list->m_page, 2);
  EXPECT_EQ(std::make_pair(list->m_icons[30]->m_x, list->m_icons[30]->m_y), std::make_pair(11, 28));
  EXPECT_EQ(list->m_icons[0]->m_x, -100);
  EXPECT_NE(list->m_prevPage->m_x, -100);
  EXPECT_EQ(list->m_nextPage->m_x, -100);
  // Only the one emote of page 2 is a cell.
  EXPECT_EQ(list->CellAt(20, 40), 0);
  EXPECT_EQ(list->CellAt(70, 40), -1);

  UIEmotionListWnd* empty = OpenList(0);
  EXPECT_EQ(empty->PageText(), "1 / 0");
  EXPECT_EQ(empty->m_prevPage->m_x, -100);
  EXPECT_EQ(empty->m_nextPage->m_x, -100);
  EXPECT_EQ(empty->CellAt(20, 40), -1);
}

TEST_F(EmotionWindows, CellsEndAboveThePageText) {
  UIEmotionListWnd* list = OpenList(40);
  struct Case {
    int x, y, cell;
  };
  const Case cases[] = {{11, 28, 0}, {58, 28, 1}, {199, 263, 29}, {240, 301, 29}, {20, 302, -1}, {240, 329, -1}};
  for (const Case& c : cases) EXPECT_EQ(list->CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
  // A press there does nothing; a double click on a cell performs its emote.
  auto* shortcuts = Make<UIEmotionWnd>(kWndEmotion);
  const std::string before = shortcuts->m_boxes[0]->GetText();
  list->OnLBtnDown(20, 310);
  EXPECT_EQ(std::string(shortcuts->m_boxes[0]->GetText()), before);
  Run("function PerformedAt(n) return Performed[n] end");
  list->OnLBtnDblClk(60, 80);  // row 1, column 1
  EXPECT_EQ(Performed(1), 6);
}

TEST_F(EmotionWindows, AClickAppendsTheTextToTheFocusedShortcutBoxOnly) {
  UIEmotionListWnd* list = OpenList(5);
  auto* shortcuts = Make<UIEmotionWnd>(kWndEmotion);
  ASSERT_NE(shortcuts, nullptr);
  shortcuts->m_boxes[0]->SetText("");
  list->OnLBtnDown(160, 40);  // emote 3: its "%" stays text
  EXPECT_EQ(std::string(shortcuts->m_boxes[0]->GetText()), "/100%s%d");
  list->OnLBtnDown(60, 40);
  EXPECT_EQ(std::string(shortcuts->m_boxes[0]->GetText()), "/100%s%d/e1");
  // None of the boxes has the focus: nothing happens.
  mgr->SetFocus(nullptr);
  list->OnLBtnDown(60, 40);
  EXPECT_EQ(std::string(shortcuts->m_boxes[0]->GetText()), "/100%s%d/e1");
  // A box takes at most 50 bytes.
  shortcuts->InsertText(std::string(80, 'x'), 4);
  EXPECT_EQ(std::string(shortcuts->m_boxes[4]->GetText()).size(), 50u);
}

TEST_F(EmotionWindows, EnterStoresEveryBoxAndTheSessionKeepsTextsForEmptiedBoxes) {
  SessionShortcuts().SetEmotionShortcut(1, "/kept");
  auto* shortcuts = Make<UIEmotionWnd>(kWndEmotion);
  ASSERT_NE(shortcuts, nullptr);
  EXPECT_EQ(shortcuts->m_labels[0]->m_text, "Alt + 1");
  EXPECT_EQ(shortcuts->m_labels[9]->m_text, "Alt + 0");
  EXPECT_EQ(shortcuts->m_labels[2]->m_text, "Ctrl+3");  // a bound key names itself
  EXPECT_EQ(std::string(shortcuts->m_boxes[1]->GetText()), "/kept");
  shortcuts->m_boxes[0]->SetText("/wave");
  shortcuts->m_boxes[1]->SetText("");
  shortcuts->SendMsg(shortcuts->m_boxes[0], kMsgEnter);
  const auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey + "\\ShortCutList");
  ASSERT_TRUE(key.has_value());
  std::string value = "unread";
  ASSERT_TRUE(key->GetString("0", value));
  EXPECT_EQ(value, "/wave");
  ASSERT_TRUE(key->GetString("1", value));
  EXPECT_EQ(value, "");
  EXPECT_EQ(SessionShortcuts().EmotionShortcuts()[0], "/wave");
  EXPECT_EQ(SessionShortcuts().EmotionShortcuts()[1], "/kept");
  // The list button opens and closes the list.
  shortcuts->SendMsg(nullptr, kMsgButtonClick, UIEmotionWnd::kListButtonId);
  EXPECT_TRUE(IsOpen(kWndEmotionList));
  shortcuts->SendMsg(nullptr, kMsgButtonClick, UIEmotionWnd::kListButtonId);
  EXPECT_FALSE(IsOpen(kWndEmotionList));
}

}  // namespace
}  // namespace wtest
