// The chat window's message handler: its buttons, the typed line, chat lines
// arriving, size levels, tabs, the pop-up lists and the saved position.
#include <algorithm>
#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "session/session_ids.h"
#include "session/session_option_switches.h"
#include "session/session_queries.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/controls/button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/chat/sub_chat_wnds.h"
#include "windows/windows_host.h"

namespace {

constexpr int kEveryTabKind = 22;
constexpr int kLineBufferBytes = 255;
constexpr int kListRowHeight = 16;
constexpr int kChatModeCount = 4;
constexpr int kChatModeTexts[kChatModeCount] = {85, 86, 437, 2361};
constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)

bool HasItemLinkText(std::string_view text) { return HasItemLinkTag(text) != 0; }
bool HasNaviLinkText(std::string_view text) { return HasNaviLinkTag(text) != 0; }

bool SpeakerLeadsLine(int kind) { return kind == 1 || kind == 3 || kind == 4 || kind == 20; }

// The buffers of routing a chat line, kept for their capacity (main thread
// only). A line routed while another one is takes fresh ones.
struct LineBuffers {
  std::string display;
  std::vector<std::string> pieces;
  std::vector<int> pieceWidths;
  std::vector<char> pieceLinks;
};
LineBuffers g_lineBuffers;

}  // namespace

intptr_t UINewChatWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  UIReplaySink& replay = GetUIReplaySink();
  if (replay.IsPlaying() && replay.GetOption(kReplayChatOption) == 0) return 1;
  switch (message) {
    case kMsgChatSizeStep:
      SizeStep(a == 0 ? 1 : -1);
      return 0;
    case kMsgChatPageUp:
    case kMsgChatPageDown:
      if (m_currentTab >= 0 && m_currentTab < static_cast<int>(m_boxes.size())) {
        UIChatHisBox* box = m_boxes[static_cast<size_t>(m_currentTab)];
        if (box->m_vScroll && box->m_vBarNeeded)
          box->SendMsg(this, message == kMsgChatPageUp ? kMsgPageUp : kMsgPageDown);
      }
      return 0;
    case kMsgButtonClick:
      OnButton(static_cast<int>(a), b);
      return 0;
    case kMsgResize:
      if (a == 2) OnResizerDrag(static_cast<int>(c));
      return 0;
    case kMsgChatSetSizeLevel:
      SetSizeLevel(static_cast<int>(a));
      return 0;
    case kMsgChatOpenHistory:
      if (m_sizeLevel == 0) SetSizeLevel(1);
      return 0;
    case kMsgTabChanged:
      ChooseTab(static_cast<int>(a));
      return 0;
    case kMsgLayoutRecord:
      m_record = dynamic_cast<ChatLayoutRecord*>(reinterpret_cast<UILayoutRecord*>(a));
      RestoreLayout();
      return 0;
    case kMsgChatLine:
      AddChatLine(reinterpret_cast<const char*>(a), static_cast<uint32_t>(b), static_cast<int>(c),
                  reinterpret_cast<const char*>(d));
      return 0;
    case kMsgComboChoice:
      OnListChoice(sender, static_cast<int>(a));
      return 0;
    case kMsgChatFocusInput:
      SetFocusWnd(m_chatInput);
      return 0;
    case kMsgRemoveWhisperName:
      RemoveWhisperName(reinterpret_cast<const char*>(a));
      return 0;
    case kMsgChatBroadcastLine:
      return 0;
    case kMsgTabDrawn:
      if (m_h <= kTabHeight + kInputHeight) return 0;
      if (sender && sender == m_tabControl) {
        OnTabStripMessage(sender, reinterpret_cast<const char*>(a), static_cast<int>(b), static_cast<int>(c));
      } else {
        ClearDCRect(kColorKey, 5, 18, m_w - 6, m_h - 26);
      }
      return 0;
    case kMsgTabDragged:
      DetachCurrentTab(sender, static_cast<int>(a));
      return 0;
    case kMsgRedockTab:
      RedockTab(sender);
      return 0;
    case kMsgChatSaveLogs:
      SaveChatLogs();
      return 0;
    case kMsgCharNameKnown:
      for (UIChatHisBox* box : m_boxes) box->UpdateNamelessTags(reinterpret_cast<const char*>(a));
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UINewChatWnd::OnButton(int controlId, intptr_t value) {
  switch (controlId) {
    case kSendId:
      SendTypedLine();
      break;
    case kWhisperListId:
      OpenWhisperList();
      break;
    case kChatModeId:
      OpenChatModeList();
      break;
    case kSizeStepId:
      SizeStep(1);
      break;
    case kRemoveTabId:
      DeleteCurrentTab();
      break;
    case kAddTabId:
      AddTab();
      break;
    case kDetachId:
      SendMsg(this, kMsgTabDragged, m_currentTab);
      break;
    case kOptionsId:
      if (UIWindow* filter = MakeWnd(kWndBattleMsgOption)) {
        filter->SendMsg(this, kMsgButtonClick, kOptionsId, m_currentTab, 1, 0);
      }
      break;
    case kMsgChatNameClicked: {
      const char* name = reinterpret_cast<const char*>(value);
      if (!name || !*name) break;
      auto& names = m_whisperInput->m_names;
      const auto it = std::find(names.begin(), names.end(), name);
      if (it == names.end()) names.emplace_back(name);
      m_whisperInput->m_historyCursor = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
      m_whisperInput->SetText(name);
      break;
    }
    default:
      break;
  }
}

// --- The typed line ---

void UINewChatWnd::PrintRed(int messageId) { AddChatLine(GetMsgStr(messageId), kChatRed, 0, nullptr); }

void UINewChatWnd::RefuseTypedLine() {
  m_chatInput->SetText("");
  PrintRed(3042);
}

void UINewChatWnd::SendTypedLine() {
  if (!IsChatInputActive() && SessionOptions().m_bCanSetChatMode) return;
  UIWindowMgr& mgr = WindowMgr();
  std::string raw = m_chatInput->GetText();
  raw = raw.substr(0, raw.find_first_of("\r\n"));
  if (HasItemLinkText(raw)) {
    RefuseTypedLine();
    return;
  }
  std::string line = raw;
  UIItemTagOnChat* tags = m_chatInput->GetItemTags();
  if (tags && !tags->GetTagSendText().empty()) {
    line = tags->GetTagSendText();
    m_chatInput->ClearItemTags();
    if (!m_chatInput->m_sendText.empty()) {
      RefuseTypedLine();
      return;
    }
  } else if (!m_chatInput->m_sendText.empty()) {
    line = m_chatInput->m_sendText;
  }
  if (HasNaviLinkText(raw)) {
    RefuseTypedLine();
    return;
  }

  line = CutTextToBytes(line, kLineBufferBytes);
  m_chatInput->PushHistory();
  mgr.SetFocus(m_chatInput);
  m_focusTarget = m_chatInput;
  m_chatInput->m_sendText.clear();
  if (line.empty()) return;

  if (g_serviceType == 1 && !CSessionIds::IsAsciiText(line.c_str())) {
    PrintRed(190);
    return;
  }
  const std::string target = m_whisperInput->GetText();
  if (!target.empty() && line[0] != '/') {
    mgr.SetChatMsg(line);
    SendGameModeRequest(kReqWhisper, reinterpret_cast<intptr_t>(target.c_str()));
    return;
  }
  if (SessionQueries().IsEmotionWord(line.c_str())) return;
  int code = 0;
  std::string args[3];
  const int offset = SessionOptions().ParseChatCommand(line.c_str(), &code, args);
  if ((code == 55 || code == 26 || code == 18) && HasItemLinkText(line)) {
    AddChatLine(GetMsgStr(2812), kChatLightYellow, 0, nullptr);
    return;
  }
  if (code == 18) {
    std::list<std::string>* blocked = SessionSocial().GetWhisperBlockList();
    if (std::find(blocked->begin(), blocked->end(), args[0]) == blocked->end())
      SessionSocial().AddWhisperBlock(args[0].c_str());
  }
  if (code == 19) SessionSocial().RemoveWhisperBlock(args[0].c_str());
  if (offset >= 0 && static_cast<size_t>(offset) <= line.size())
    mgr.SetChatMsg(line.substr(static_cast<size_t>(offset)));
  SendGameModeRequest(kReqChatLine, code, reinterpret_cast<intptr_t>(args[0].c_str()),
                      reinterpret_cast<intptr_t>(args));
}

// --- Chat lines ---

void UINewChatWnd::AddChatLine(const char* text, uint32_t colour, int kind, const char* sender) {
  if (!text) return;
  const std::string_view line = text;
  std::string name = sender ? std::string(sender) : std::string();
  if (SpeakerLeadsLine(kind)) {
    const size_t p = line.find(" :");
    if (p != std::string_view::npos && p > 0 && p < static_cast<size_t>(kMaxHistoryNameBytes)) name = line.substr(0, p);
  }
  if (name.size() > static_cast<size_t>(kMaxHistoryNameBytes)) {
    if (g_serviceType == 10 || g_serviceType == 15) return;
    name = CutTextToBytes(name, kMaxHistoryNameBytes);
  }
  if (name == SessionStatus().GetCharacterName()) name.clear();

  LineBuffers buffers = std::move(g_lineBuffers);  // given back at the end
  std::string& display = buffers.display;
  StripColorCodes(display, line);
  const bool links = HasLinkTag(display);
  std::vector<std::string>& pieces = buffers.pieces;
  pieces.clear();
  if (links) {
    pieces.push_back(display);
  } else {
    SplitTextLines(display, pieces, kPieceBytes);
  }
  std::vector<int>& pieceWidths = buffers.pieceWidths;  // measured once, for the first tab that takes the line
  pieceWidths.clear();
  // Pieces that hold a link after all (splitting drops carriage returns, which
  // can join one): those go through the link checks.
  std::vector<char>& pieceLinks = buffers.pieceLinks;
  pieceLinks.clear();
  const bool everyTab = kind == kEveryTabKind || (kind == 0 && colour == kChatRed);
  size_t index = 0;
  for (const auto& [key, tab] : GetChatTabs().attached) {
    if (index >= m_boxes.size()) break;
    UIChatHisBox* box = m_boxes[index++];
    const bool takes = everyTab || (kind >= 0 && kind < kChatLineKinds && tab.options[static_cast<size_t>(kind)]);
    if (!takes) continue;
    box->AddHistoryLine(line, colour, name.c_str());
    if (!links && pieceWidths.empty()) {
      for (const std::string& piece : pieces) {
        pieceWidths.push_back(GetTextWidth(piece, 0, 0, 12, false));
        pieceLinks.push_back(HasLinkTag(piece) ? 1 : 0);
      }
    }
    for (size_t p = 0; p < pieces.size(); ++p) {
      const std::string& piece = pieces[p];
      if (!links && pieceWidths[p] > box->m_w - 20) {
        box->AddChatText(piece, colour, name.c_str());
      } else if (!links && !pieceLinks[p]) {
        box->AddPlainRow(piece, pieceWidths[p], colour, name.c_str());
      } else {
        box->AddLine(piece, colour, name.c_str());
      }
    }
  }
  UIWindowMgr& mgr = WindowMgr();
  for (const auto& [key, tab] : GetChatTabs().detached) {
    const bool takes = everyTab || (kind >= 0 && kind < kChatLineKinds && tab.options[static_cast<size_t>(kind)]);
    if (!takes) continue;
    if (UIWindow* window = mgr.GetSubChatWnd(key))
      window->SendMsg(this, kMsgChatLine, reinterpret_cast<intptr_t>(text), colour,
                      reinterpret_cast<intptr_t>(name.c_str()));
  }
  g_lineBuffers = std::move(buffers);
}

// --- Size levels ---

void UINewChatWnd::SizeStep(int step) { SetSizeLevel(NextSizeStep(m_sizeLevel, step)); }

void UINewChatWnd::OnResizerDrag(int height) {
  if (height < kTabHeight + 56) {
    if (m_sizeLevel != 0) SetSizeLevel(0);
    return;
  }
  const int level = std::min(kMaxLevel, (height - 72) / 14 + 1);
  if (level != m_sizeLevel) SetSizeLevel(level);
}

void UINewChatWnd::RestoreLayout() {
  UIWindowMgr& mgr = WindowMgr();
  if (!m_record) return;
  int x = m_record->rect.x, y = m_record->rect.y;
  const int sw = mgr.GetScreenWidth(), sh = mgr.GetScreenHeight();
  if (x < 0 || y < 0 || x > sw - m_w || y > sh - m_h) {
    x = 0;
    y = sh - m_h;
    m_record->rect.x = x;
    m_record->rect.y = y;
  }
  SetSizeLevel(m_record->level);
  Move(x, y);
}

// --- Tabs ---

void UINewChatWnd::ChooseTab(int tab) {
  if (tab < 0 || tab >= static_cast<int>(m_boxes.size())) return;
  const bool changed = tab != m_currentTab;
  m_currentTab = tab;
  m_tabControl->m_curTab = tab;
  ShowCurrentTabBox(changed);
}

void UINewChatWnd::AddTab() {
  SubChatTabLists& tabs = GetChatTabs();
  const int total = TotalChatTabs();
  if (total >= m_tabLimit) {
    ShowWindowsMessageBox(GetMsgStr(1578), kMessageCaption, false, 280, 120);
    return;
  }
  SubChatTab tab;
  tab.name = "NewTab_" + std::to_string(total + 1);
  const int docked = static_cast<int>(tabs.attached.size());
  if ((docked + 1) * m_tabWidth > m_w - 90) {
    // No room in the strip: the new tab opens in a window of its own.
    const int index = static_cast<int>(WindowMgr().GetSubChatWnds().size());
    tabs.detached.emplace(static_cast<int>(tabs.detached.size()), std::move(tab));
    WindowMgr().MakeSubChatWnd(index, -1, -1, 0, 0);
    return;
  }
  m_tabControl->AddTab(tab.name.c_str());
  tabs.attached.emplace(docked, std::move(tab));
  UpdateTabWidth();
  UIChatHisBox* box = MakeBox();
  box->Resize(m_w - 8, std::max(m_h - 44, kInputHeight));
  m_boxes.push_back(box);
  ClearTabStripArea(m_w);
  m_currentTab = docked;
  m_tabControl->m_curTab = docked;
  ShowCurrentTabBox(true);
  LayoutTitleButtons();
}

void UINewChatWnd::DeleteCurrentTab() {
  SubChatTabLists& tabs = GetChatTabs();
  if (tabs.attached.size() < 2 || m_currentTab < 0 || m_currentTab >= static_cast<int>(m_boxes.size())) return;
  tabs.attached.erase(m_currentTab);
  RenumberChatTabs(tabs.attached);
  UIChatHisBox* box = m_boxes[static_cast<size_t>(m_currentTab)];
  m_boxes.erase(m_boxes.begin() + m_currentTab);
  RemoveChild(box, true);
  m_tabControl->RemoveTab(m_currentTab);
  UpdateTabWidth();
  ClearTabStripArea(m_w);
  if (m_currentTab > 0) --m_currentTab;
  m_tabControl->m_curTab = m_currentTab;
  PlaceBoxes();
  LayoutTitleButtons();
  TellFilterWindow(1);
  Invalidate();
}

void UINewChatWnd::DetachCurrentTab(UIWindow* sender, int draggedTab) {
  SubChatTabLists& tabs = GetChatTabs();
  if (!CanDragChatWnd() || tabs.attached.size() < 2) return;
  if (m_currentTab < 0 || m_currentTab >= static_cast<int>(m_boxes.size())) return;
  const auto found = tabs.attached.find(m_currentTab);
  if (found == tabs.attached.end()) return;
  UIWindowMgr& mgr = WindowMgr();
  const int key = static_cast<int>(tabs.detached.size());
  tabs.detached.emplace(key, found->second);
  tabs.attached.erase(found);
  RenumberChatTabs(tabs.attached);
  m_tabControl->RemoveTab(m_currentTab);
  UpdateTabWidth();
  auto* window = dynamic_cast<UISubChatHisWnd*>(mgr.MakeSubChatWnd(key, -1, -1, 0, 0));
  UIChatHisBox* box = m_boxes[static_cast<size_t>(m_currentTab)];
  if (window) window->m_box->CopyHistoryFrom(*box);
  m_boxes.erase(m_boxes.begin() + m_currentTab);
  RemoveChild(box, true);
  ClearTabStripArea(m_w);
  if (m_currentTab > 0) --m_currentTab;
  m_tabControl->m_curTab = m_currentTab;
  ShowCurrentTabBox(true);
  LayoutTitleButtons();
  if (window && sender && sender == m_tabControl) {
    // The player keeps dragging: the new window takes over the press.
    mgr.ReleaseCapture();
    int sx = 0, sy = 0;
    LocalToScreen(&sx, &sy);
    window->Move(sx, sy);
    window->OnLBtnDown(mgr.GetMouseX() - m_tabWidth * draggedTab - window->m_x, mgr.GetMouseY() - window->m_y);
  }
}

void UINewChatWnd::RedockTab(UIWindow* sender) {
  auto* window = dynamic_cast<UISubChatHisWnd*>(sender);
  SubChatTabLists& tabs = GetChatTabs();
  if (!window || !CanDragChatWnd()) return;
  if (m_tabWidth + m_tabControl->m_w > m_w - 90) return;
  const int index = window->GetIndex();
  const auto found = tabs.detached.find(index);
  if (found == tabs.detached.end()) return;
  UIWindowMgr& mgr = WindowMgr();
  const int docked = static_cast<int>(tabs.attached.size());
  if (UIWindow::GetTextWidth(found->second.name, 0, 0, 12, false) * (docked + 1) > m_w - 90) {
    mgr.SendMsg(kMgrMsgRaiseChat);
    PrintRed(1776);
    mgr.PutOnTop(window);
    return;
  }
  m_tabControl->AddTab(found->second.name.c_str());
  tabs.attached.emplace(docked, std::move(found->second));
  UpdateTabWidth();
  tabs.detached.erase(found);
  RenumberChatTabs(tabs.detached);
  UIChatHisBox* box = MakeBox();
  box->Resize(m_w - 8, m_h - 44 < 0 ? kInputHeight : m_h - 44);
  box->CopyHistoryFrom(*window->m_box);
  m_boxes.push_back(box);
  mgr.DeleteSubChatWnd(index);
  RenumberSubChatWindows();
  ClearTabStripArea(m_w);
  m_currentTab = docked;
  m_tabControl->m_curTab = docked;
  ShowCurrentTabBox(true);
  LayoutTitleButtons();
}

void UINewChatWnd::OnTabStripMessage(UIWindow* sender, const char* caption, int tab, int oldWidth) {
  SubChatTabLists& tabs = GetChatTabs();
  if (caption) {
    const auto it = tabs.attached.find(tab);
    if (it != tabs.attached.end()) it->second.name = caption;
    UpdateTabWidth();
    SetFocusWnd(m_focusTarget);
    TellFilterWindow(2);
  }
  ClearTabStripArea((oldWidth != 0 ? oldWidth : m_tabControl->m_w) + 3);
  LayoutTitleButtons();
}

// --- Pop-up lists (window 26) ---

void UINewChatWnd::OpenChatModeList() {
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndComboDrop);
  UIWindow* list = mgr.MakeWindow(kWndComboDrop);
  if (!list) return;
  m_popupKind = 1;
  for (int id : kChatModeTexts) list->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(GetMsgStr(id)));
  list->SendMsg(this, kMsgListSelect, g_chatMode);
  list->Resize(112, 48);
  list->SendMsg(this, kMsgComboNotifyWnd, kWndChat);
  int x = m_w - 115, y = m_h - kInputHeight;
  LocalToScreen(&x, &y);
  list->Move(x + 1, y - 47);
}

void UINewChatWnd::OpenWhisperList() {
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndComboDrop);
  const std::vector<std::string>& names = m_whisperInput->m_names;
  if (names.empty()) {
    mgr.SetWindowShow(kWndChat, true);
    PrintRed(192);
    return;
  }
  UIWindow* list = mgr.MakeWindow(kWndComboDrop);
  if (!list) return;
  m_popupKind = 0;
  for (const std::string& name : names) list->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(name.c_str()));
  list->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(""));
  list->SendMsg(this, kMsgListSelect, m_whisperInput->m_historyCursor);
  const int height = std::min(kListRowHeight * (static_cast<int>(names.size()) + 1), 80);
  list->Resize(112, height);
  list->SendMsg(this, kMsgComboNotifyWnd, kWndChat);
  int x = 0, y = m_h - kInputHeight;
  LocalToScreen(&x, &y);
  list->Move(x, y - height);
}

void UINewChatWnd::OnListChoice(UIWindow* sender, int index) {
  std::vector<std::string>& names = m_whisperInput->m_names;
  const auto selectWhisper = [&](int entry) {
    if (entry < 0 || entry > static_cast<int>(names.size())) return;
    m_whisperInput->SetText(entry == static_cast<int>(names.size()) ? "" : names[static_cast<size_t>(entry)].c_str());
    m_whisperInput->m_historyCursor = entry;
  };
  if (sender && sender == m_whisperInput) {
    selectWhisper(index);
    return;
  }
  if (m_popupKind == 1) {
    if (index < 0 || index >= kChatModeCount) return;
    g_chatMode = index;
    switch (index) {
      case 0:
        m_chatInput->SetTextColor(0, 0, 0, 0xFFFFFFFF);
        break;
      case 1:
        m_chatInput->SetTextColor(128, 0, 128, 0xFFFFFFFF);
        break;
      case 2:
        m_chatInput->SetTextColor(0, 128, 128, 0xFFFFFFFF);
        break;
      default:
        break;  // the clan mode keeps the colour the previous mode set
    }
    Invalidate();
    return;
  }
  selectWhisper(index);
  SetFocusWnd(m_whisperInput);
  SetFocusWnd(m_chatInput);
}

void UINewChatWnd::RemoveWhisperName(const char* name) {
  if (!name) return;
  std::vector<std::string>& names = m_whisperInput->m_names;
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return;
  const int removed = static_cast<int>(it - names.begin());
  const int oldCount = static_cast<int>(names.size());
  names.erase(it);
  int& selected = m_whisperInput->m_historyCursor;
  if (selected == removed) {
    selected = oldCount - 1;
  } else if (selected > removed) {
    --selected;
  }
}
