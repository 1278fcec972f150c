#include "windows/chat/hot_key_wnd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "app/lua_bridge.h"
#include "platform/paths.h"
#include "session/session_option_switches.h"
#include "session/session_queries.h"
#include "session/session_scripts.h"
#include "session/session_shortcuts.h"
#include "ui/balloon_text.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/tab_control.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

// Message texts.
constexpr int kMsgPrompt = 1486;         // press the key to bind
constexpr int kMsgModifierAlone = 1487;  // a modifier alone cannot be bound
constexpr int kMsgNotAllowed = 1488;     // the combination cannot be bound
constexpr int kMsgTakeKey = 1489;        // "%s" uses the key: take it?
constexpr int kMsgTabCaptions[3] = {1491, 1492, 1493};
constexpr int kMsgTitle = 1494;
constexpr int kMsgUnbound = 1518;
constexpr int kMsgNoKeyName = 1700;
constexpr int kMsgSaved = 1707;  // the key file's folder and name
constexpr int kMsgPrevPage = 1053;
constexpr int kMsgNextPage = 1054;
constexpr int kMsgChatModeLabel = 1775;

constexpr size_t kPromptLineBytes = 60;
constexpr int kPromptHeight = 20;
constexpr size_t kFolderChars = 256;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kKeyCellFill = 0xDFFFFE;
constexpr uint32_t kSelectedFill = 0xE1E1FF;
constexpr uint32_t kGridColour = 0xC0C0C0;
constexpr uint32_t kPageColour = 0x7F3CFF;
constexpr uint32_t kPageCountColour = 0x666666;
constexpr int kDescriptionWidth = 130;
constexpr int kSeparatorWidth = 215;

// Virtual keys the chat-input entry cares about.
constexpr int kVkTab = 9, kVkEnter = 13, kVkShift = 16, kVkCtrl = 17, kVkAlt = 18, kVkCapsLock = 20;
constexpr int kVkEscape = 27, kVkSpace = 32, kVkInsert = 45, kVkF1 = 112, kVkF12 = 123, kVkNumLock = 144;
constexpr int kChatInputTab = 1;
constexpr int kChatInputEntry = 31;

constexpr const char* kUserKeysFile = "SaveData\\UserKeys";

std::string ButtonName(const char* stem, const char* ending) { return UiPath(std::string(stem) + ending); }

UIBitmapButton* MakeBottomButton(UIWindow& wnd, int id, int x, int y, const char* stem) {
  return MakeBitmapButton(wnd, id, x, y, ButtonName(stem, ".bmp"), ButtonName(stem, "_a.bmp"),
                          ButtonName(stem, "_b.bmp"));
}

UIBitmapButton* MakePageButton(UIWindow& wnd, int id, int x, int y, const char* name, int tooltip) {
  const std::string path = BasicInterfacePath(name);
  UIBitmapButton* button = MakeBitmapButton(wnd, id, x, y, path, path, path);
  if (button) {
    button->SetToolTip(GetMsgStr(tooltip));
    button->m_disabled = 1;
  }
  return button;
}

CLuaBridge* Lua() { return SessionScripts().m_luaBridge; }

std::string Copy(const char* text) { return text ? text : ""; }

}  // namespace

UIHotKeyWnd::UIHotKeyWnd() = default;

UIHotKeyWnd::~UIHotKeyWnd() {
  // The prompt is a top-level window of the manager: it goes with the editor.
  // Windows are also destroyed while the window manager tears down, when it
  // is no longer reachable.
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (mgr && m_prompt && mgr->IsWindowAlive(m_prompt)) mgr->PostDeleteWindow(m_prompt);
}

int UIHotKeyWnd::ListSize(int tab) const { return SessionQueries().GetOriginalHotKeyListSize(tab); }

void UIHotKeyWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, nullptr, width);

  m_prompt = new UITransBalloonText();
  m_prompt->Create(width, kPromptHeight);
  m_prompt->SetText(GetMsgStr(kMsgPrompt), static_cast<int>(kPromptLineBytes));
  m_prompt->m_show = false;
  AddWnd(m_prompt);

  m_tabControl = new UITabControl();
  m_tabControl->Create(1, 17, 20, true, true, false, 0, 0, 0, 0, 0, 0);
  m_tabControl->Move(kMargin, 20);
  for (const int caption : kMsgTabCaptions) m_tabControl->AddTab(GetMsgStr(caption));
  m_tabControl->m_curTab = 0;
  AddChild(m_tabControl);

  MakeBottomButton(*this, kCtrlOk, width - 139, height - 25, "btn_ok");
  MakeBottomButton(*this, kCtrlCancel, width - 92, height - 25, "btn_cancel");
  MakeBottomButton(*this, kResetButton, 5, height - 25, "btn_reset");
  MakeBottomButton(*this, kCloseButtonId, width - 46, height - 25, "btn_close");
  m_chatModeBox = MakeCheckBox(*this, kChatModeBox, 150, 12, GetMsgStr(kMsgChatModeLabel), 80, height - 22,
                               SessionOptions().m_bCanSetChatMode ? 1 : 0, nullptr);
  m_prevPage = MakePageButton(*this, kPrevPageButton, width - 80, 25, "arw_left.bmp", kMsgPrevPage);
  m_nextPage = MakePageButton(*this, kNextPageButton, width - 20, 25, "arw_right.bmp", kMsgNextPage);
}

// --- Entries -------------------------------------------------------------------------

std::pair<int, CHotKeyInfo> UIHotKeyWnd::GetEntry(int tab, int position) {
  if (tab < 0 || tab >= kTabs || position < 0) return {-1, CHotKeyInfo{}};
  const int entry = SessionShortcuts().GetHotKeyIndex(tab, position);
  if (entry < 0) return {-1, CHotKeyInfo{}};
  const auto& pending = m_pending[static_cast<size_t>(tab)];
  if (const auto it = pending.find(entry); it != pending.end() && !it->second.text2.empty()) return {entry, it->second};
  return {entry, SessionQueries().GetHotKey(tab, entry)};
}

std::vector<int> UIHotKeyWnd::ShownPositions() {
  std::vector<int> positions;
  const int first = m_paging ? (m_page - 1) * kRowsPerPage : 0;
  const int last = std::min(ListSize(m_tab), first + kRowsPerPage);
  for (int position = first; position < last; ++position) {
    const auto [entry, info] = GetEntry(m_tab, position);
    if (entry >= 0 && !info.text2.empty()) positions.push_back(position);  // no description: no row
  }
  return positions;
}

int UIHotKeyWnd::PositionOfRow(int row) {
  if (row < 0) return -1;
  const std::vector<int> positions = ShownPositions();
  return row < static_cast<int>(positions.size()) ? positions[static_cast<size_t>(row)] : -1;
}

void UIHotKeyWnd::SetPendingChange(int tab, int entry, const CHotKeyInfo& info) {
  if (tab < 0 || tab >= kTabs || entry < 0) return;
  m_pending[static_cast<size_t>(tab)][entry] = info;
}

int UIHotKeyWnd::RowAt(int x, int y) const {
  const int top = m_titleHeight + kTabStripHeight + kMargin;
  if (x < kMargin || x > m_w - kMargin || y < top || y > m_h - m_buttonBarHeight - kMargin) return -1;
  int row = (y - top) / kRowHeight;
  if (x > m_w / 2) row += kRowsPerColumn;
  return row < ListSize(m_tab) ? row : -1;
}

// --- Key input -----------------------------------------------------------------------

void UIHotKeyWnd::ShowPrompt(int msgId, uint32_t colour) {
  if (!m_prompt) return;
  m_prompt->m_lines.clear();
  m_prompt->SetText(GetMsgStr(msgId), static_cast<int>(kPromptLineBytes));
  m_prompt->SetTextColor(colour);
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  const int row = std::max(m_selectedRow, 0) % kRowsPerColumn;
  m_prompt->Move(sx + (m_w - m_prompt->m_w) / 2,
                 sy + m_titleHeight + kTabStripHeight + kMargin + (row - 1) * kRowHeight);
}

bool UIHotKeyWnd::OnKeyInput(int code) {
  ShowPrompt(kMsgPrompt, kChatWhite);
  Invalidate();
  if (m_selectedRow < 0) return false;
  int result = CheckSpecialEntry(code);
  if (result == kKeyUsable && FindConflict() != 0) return false;
  if (result == kKeyIgnore) return false;
  if (result == kKeyModifierAlone || result == kKeyNotAllowed) {
    ShowPrompt(result == kKeyModifierAlone ? kMsgModifierAlone : kMsgNotAllowed, kChatYellow);
    if (m_prompt) m_prompt->m_show = true;
    return false;
  }
  UIWindowMgr& mgr = WindowMgr();
  auto [entry, info] = GetEntry(m_tab, PositionOfRow(m_selectedRow));
  if (entry < 0) return false;
  CHotKeyInfo changed;
  changed.text2 = info.text2;  // the description stays
  const int key = mgr.GetPressedKey();
  if (key != kVkEscape) {
    // Escape unbinds: key, modifier and name stay empty.
    changed.a = key;
    changed.b = mgr.GetPressedModifier();
    const char* name = nullptr;
    if (CallLuaFunction(Lua(), "GetKeyDes", "dd>s", changed.a, changed.b, &name)) changed.text1 = Copy(name);
  }
  SetPendingChange(m_tab, entry, changed);
  Invalidate();
  return true;
}

int UIHotKeyWnd::CheckSpecialEntry(int code) {
  UIWindowMgr& mgr = WindowMgr();
  if (m_tab != kChatInputTab) return code;
  if (GetEntry(m_tab, PositionOfRow(m_selectedRow)).first != kChatInputEntry) return code;
  const int key = mgr.GetPressedKey();
  const int modifier = mgr.GetPressedModifier();
  const auto isModifier = [](int k) { return k == kVkAlt || k == kVkCtrl || k == kVkShift; };
  if (isModifier(key) || isModifier(modifier)) return kKeyNotAllowed;
  if (key == kVkSpace || key == kVkNumLock) return modifier != 0 ? kKeyUsable : kKeyModifierAlone;
  // Without a modifier only keys that type nothing may open the chat input.
  const bool typesNothing =
      key == kVkTab || key == kVkEnter || key == kVkCapsLock || key == kVkInsert || (key >= kVkF1 && key <= kVkF12);
  if (code == kKeyUsable && modifier == 0 && !typesNothing) return kKeyNotAllowed;
  return code;
}

int UIHotKeyWnd::FindConflict() {
  UIWindowMgr& mgr = WindowMgr();
  const int key = mgr.GetPressedKey();
  const int modifier = mgr.GetPressedModifier();
  const int selected = PositionOfRow(m_selectedRow);
  for (int tab = 0; tab < kTabs; ++tab) {
    const int size = ListSize(tab);
    for (int position = 0; position < size; ++position) {
      const auto [entry, info] = GetEntry(tab, position);
      if (entry < 0 || info.a != key || info.b != modifier) continue;
      if (tab == m_tab && position == selected) return 1;  // already this entry's key
      const std::string text = FormatTableText(GetMsgStr(kMsgTakeKey), {info.text2});
      if (ShowWindowsMessageBox(text.c_str(), kMessageBoxCaption, true, 280, 120) != kMsgBoxOk) return 1;
      CHotKeyInfo cleared;
      cleared.text2 = info.text2;
      SetPendingChange(tab, entry, cleared);
      return 0;
    }
  }
  return 0;
}

// --- Saving and defaults ----------------------------------------------------------------

void UIHotKeyWnd::ResetToDefaults() {
  m_selectedRow = -1;
  CLuaBridge* lua = Lua();
  for (int tab = 0; tab < kTabs; ++tab) {
    m_pending[static_cast<size_t>(tab)].clear();
    const int size = ListSize(tab);
    for (int position = 0; position < size; ++position) {
      const int entry = SessionShortcuts().GetHotKeyIndex(tab, position);
      if (entry < 0) continue;
      int key = 0, modifier = 0;
      const char* name = nullptr;
      const char* description = nullptr;
      if (!CallLuaFunction(lua, "GetUserHotKeyInfo", "dd>ddss", tab + 1, entry, &key, &modifier, &name, &description) ||
          Copy(description).empty()) {
        continue;
      }
      name = description = nullptr;
      if (!CallLuaFunction(lua, "GetOriginalHotKeyInfo", "dd>ddss", tab + 1, entry, &key, &modifier, &name,
                           &description) ||
          Copy(description).empty()) {
        continue;
      }
      SetPendingChange(tab, entry, CHotKeyInfo{key, modifier, Copy(name), Copy(description)});
    }
  }
  Invalidate();
}

void UIHotKeyWnd::SaveHotKeys() {
  CLuaBridge* lua = Lua();
  for (int tab = 0; tab < kTabs; ++tab) {
    for (const auto& [entry, info] : m_pending[static_cast<size_t>(tab)]) {
      CallLuaFunction(lua, "ChangeUserHotKey", "ddsdd", tab + 1, entry, info.text2.c_str(), info.a, info.b);
    }
  }
  const std::string path = std::string(kUserKeysFile) + ".lua";
  bool saved = false;
  // Only a file really written is reported as saved.
  if (!CallLuaFunction(lua, "SaveUserHotKeys", "s>b", path.c_str(), &saved) || !saved) return;
  std::string folder = plat::GetCurrentFolder();
  if (folder.size() > kFolderChars) folder.resize(kFolderChars);
  const std::string text = FormatTableText(GetMsgStr(kMsgSaved), {folder, path});
  ShowChatLine(text, kChatYellow);
}

// --- Pages and tabs -------------------------------------------------------------------

void UIHotKeyWnd::UpdatePageButtons() {
  if (m_prevPage) m_prevPage->m_disabled = m_page > 1 ? 0 : 1;
  if (m_nextPage) m_nextPage->m_disabled = m_page < m_pageCount ? 0 : 1;
  Invalidate();
}

void UIHotKeyWnd::TurnPage(int step) {
  if (step < 0 && m_page > 1) --m_page;
  if (step > 0 && m_page < m_pageCount) ++m_page;
  UpdatePageButtons();
}

void UIHotKeyWnd::ChangeTab(int tab) {
  if (m_prevPage) m_prevPage->m_disabled = 1;
  if (m_nextPage) m_nextPage->m_disabled = 1;
  if (tab == m_tab) {
    // The same tab again keeps its pages usable.
    if (m_paging) UpdatePageButtons();
    return;
  }
  if (tab < 0 || tab >= kTabs) return;
  m_selectedRow = -1;
  m_tab = tab;
  // A tab starts on its first page, paged or not.
  m_paging = false;
  m_page = 1;
  m_pageCount = 0;
  const int size = ListSize(tab);
  if (size > kRowsPerPage) {
    m_paging = true;
    m_pageCount = (size + kRowsPerPage - 1) / kRowsPerPage;
    if (m_nextPage) m_nextPage->m_disabled = 0;
  }
  Invalidate();
}

void UIHotKeyWnd::DiscardChanges() {
  m_selectedRow = -1;
  for (auto& pending : m_pending) pending.clear();
  Invalidate();
}

intptr_t UIHotKeyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  UIWindowMgr& mgr = WindowMgr();
  switch (message) {
    case kMsgHotKeyInput:
      OnKeyInput(static_cast<int>(a));
      return 0;
    case kMsgTabChanged: {
      const auto* frame = dynamic_cast<const UIFrameWnd*>(sender);
      if (frame && frame->m_windowId == kWndHotKeyGuide) {
        if (m_tabControl) m_tabControl->SetCurSel(static_cast<int>(a));
      } else {
        ChangeTab(static_cast<int>(a));
      }
      return 0;
    }
    case kMsgButtonClick:
      switch (a) {
        case kCtrlOk:
          SaveHotKeys();
          mgr.DeleteWindow(kWndHotKey);
          return 0;
        case kCtrlCancel:
          DiscardChanges();
          return 0;
        case kCloseButtonId:
          mgr.DeleteWindow(kWndHotKey);
          return 0;
        case kChatModeBox:
          SessionOptions().m_bCanSetChatMode = b != 0 ? 1 : 0;
          if (auto* chat = dynamic_cast<UINewChatWnd*>(mgr.GetWindow(kWndChat))) {
            if (b != 0) {
              chat->Invalidate();
            } else {
              chat->ToggleInput();
            }
          }
          return 0;
        case kPrevPageButton:
          TurnPage(-1);
          return 0;
        case kNextPageButton:
          TurnPage(1);
          return 0;
        case kResetButton:
          ResetToDefaults();
          return 0;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Mouse --------------------------------------------------------------------------

void UIHotKeyWnd::OnLBtnDown(int x, int y) {
  if (y < m_titleHeight) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int old = m_selectedRow;
  m_selectedRow = RowAt(x, y);
  // A row below the entries shown holds nothing to bind.
  if (PositionOfRow(m_selectedRow) < 0) m_selectedRow = -1;
  if (m_prompt) {
    if (m_selectedRow < 0) {
      m_prompt->m_show = false;
    } else {
      ShowPrompt(kMsgPrompt, kChatWhite);
      m_prompt->m_show = true;
      PutWndOnTop(m_prompt);
    }
  }
  if (m_selectedRow != old) Invalidate();
}

void UIHotKeyWnd::OnMouseHover(int x, int y) {
  const int row = RowAt(x, y);
  if (row < 0) return;
  const CHotKeyInfo info = GetEntry(m_tab, PositionOfRow(row)).second;
  if (info.text2.empty()) return;
  ShowItemBalloon(*this, (row / kRowsPerColumn) * (m_w / 2) + 20,
                  m_titleHeight + kTabStripHeight + kMargin + (row % kRowsPerColumn - 1) * kRowHeight, info.text2,
                  0xFFFFFFFF);
}

// --- Drawing ------------------------------------------------------------------------

void UIHotKeyWnd::OnDraw() {
  if (m_h == m_titleHeight) return;  // folded to its title
  if (const int title = DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), 0); title > 0) m_titleHeight = title;
  DrawBodyBackground(*this, m_titleHeight, 0, "");
  if (const int bar = DrawButtonBar(*this, 2, 0, 1); bar > 0) m_buttonBarHeight = bar;

  const int top = m_titleHeight + kTabStripHeight + kMargin;
  const int half = m_w / 2;
  int shown = 0;
  for (const int position : ShownPositions()) {
    const CHotKeyInfo info = GetEntry(m_tab, position).second;
    const int column = shown / kRowsPerColumn;
    const int y = top + kRowHeight * (shown % kRowsPerColumn);
    const int columnX = column == 0 ? kMargin : half;
    const int keyX = column == 0 ? half - kKeyCellWidth : m_w - kKeyCellWidth - kMargin;
    FillRect(keyX, y, kKeyCellWidth, kRowHeight - 1, kKeyCellFill);
    if (shown == m_selectedRow) FillRect(columnX + 1, y, half - kMargin - 1, kRowHeight - 1, kSelectedFill);
    FillRect(columnX, y + kRowHeight - 1, kSeparatorWidth, 1, kGridColour);
    FillRect(keyX, y, 1, kRowHeight, kGridColour);
    const std::string description = ShortenText(info.text2, kDescriptionWidth, 0, 12, false);
    TextOutCentered(columnX, y + 5, description, keyX - columnX, 0, 12, kBlack, false);
    std::string keyName = info.text1;
    if (keyName.empty()) keyName = GetMsgStr(info.a == 0 ? kMsgUnbound : kMsgNoKeyName);
    TextOutCentered(keyX, y + 5, keyName, kKeyCellWidth, 0, 12, kBlack, false);
    ++shown;
  }

  if (m_paging && m_prevPage) {
    const std::string page = std::to_string(m_page);
    const std::string count = " / " + std::to_string(m_pageCount);
    const int width = GetTextWidth(page + count, 0, 0, 11, true);
    const int x = m_prevPage->m_x + (m_prevPage->m_w - width + 60) / 2;
    TextOutWithOutline(x, 25, page, 0, kPageColour, kChatWhite, 0, 11, true);
    TextOutWithOutline(x + GetTextWidth(page, 0, 0, 11, true), 25, count, 0, kPageCountColour, kChatWhite, 0, 11, true);
  }

  const int boxHeight = m_h - 6 - m_buttonBarHeight - kTabStripHeight - m_titleHeight;
  const int tabWidth = m_tabControl ? m_tabControl->m_w : 0;
  DrawBox(kMargin, top, m_w - 6, boxHeight, kGridColour);
  FillRect(half, top, 1, boxHeight, kGridColour);
  FillRect(kMargin, top - 3, 1, 3, kGridColour);
  FillRect(m_w - 4, top - 3, 1, 3, kGridColour);
  FillRect(kMargin + tabWidth, top - 3, m_w - 6 - tabWidth, 1, kGridColour);
}
