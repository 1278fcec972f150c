#include "windows/chat/whisper_wnd.h"

#include <algorithm>
#include <list>
#include <memory>
#include <string>

#include "app/chat_colour.h"
#include "app/globals.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "resource/res_mgr.h"
#include "session/session_ids.h"
#include "session/session_option_switches.h"
#include "session/session_queries.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_logs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kCornerBottomRight = 7;
constexpr int kCascadeStep = 17;
constexpr int kMsgSaveCommand = 11, kMsgNameRequestCommand = 21;
constexpr int kMsgSaveEntry = 312, kMsgNameEntry = 358, kMsgLinkRefused = 3042, kMsgNotAscii = 190;
constexpr int kMsgFriendTag = 102;
constexpr int kCmdBlock = 18, kCmdUnblock = 19, kCmdClose = 24, kCmdSaveChat = 51;
constexpr int kGuildEditionServer = 3;  // no name requests there
constexpr int kAsciiOnlyService = 1;
constexpr int kNameKeyBytes = 23;
constexpr uint32_t kOwnTextColour = 0x00FFFF, kPartnerTextColour = 0xE8DDB6;  // GDI order
constexpr uint32_t kBodyArgb = 0x66000000, kTitleArgb = 0x449EB6E4;
constexpr uint32_t kFrameColour = 0xC0C0C0;
constexpr const char* kCodeCopied = "C-Code copied to clipboard";
const WindowLayoutRecord kDefaultRect{0, 347, UIWhisperWnd::kMinWidth, UIWhisperWnd::kMinHeight};

constexpr const char* kLayoutName = "WHISPERWNDINFO";
constexpr const char* kNewMessageSound = "..\\..\\BGM\\Msg_NewMsg.wav";
constexpr const char* kButtonSound = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";  // "버튼소리.wav" (CP949)

// A whisper window that opened by itself for an incoming line rings, when
// the player asked for it: the new-message sound when the data has one,
// else the button sound.
void RingNewWhisperWindow() {
  if (SessionOptions().m_isPlayWhisperOpenSound == 0) return;
  CResMgr* res = CResMgr::GetInstance();
  CSoundMgr::PlayWave(res && res->IsExist(kNewMessageSound) ? kNewMessageSound : kButtonSound, 0, 0, 0);
}

void RedLine(int msg) {
  RaiseChatWindow();
  ShowChatLine(GetMsgStr(msg), kChatRed);
}

std::string WhisperKey(std::string_view name) { return CutTextToBytes(name.substr(0, name.find('\0')), kNameKeyBytes); }

}  // namespace

int NoteWhisperName(const std::string& name) {
  auto* chat = dynamic_cast<UINewChatWnd*>(GetWnd(kWndChat));
  if (!chat || !chat->m_whisperInput) return -1;
  std::vector<std::string>& names = chat->m_whisperInput->m_names;
  auto at = std::find(names.begin(), names.end(), name);
  if (at == names.end()) at = names.insert(names.end(), name);
  return static_cast<int>(at - names.begin());
}

void AddWhisperName(const std::string& name) {
  const int index = NoteWhisperName(name);
  if (index < 0) return;
  UINewChatWnd* chat = static_cast<UINewChatWnd*>(GetWnd(kWndChat));
  chat->SendMsg(chat->m_whisperInput, kMsgComboChoice, index);
}

UIWhisperWnd::UIWhisperWnd(std::string partnerName, std::string titleName, std::string code)
    : m_partnerName(std::move(partnerName)), m_titleName(std::move(titleName)), m_code(std::move(code)) {}

int UIWhisperWnd::SnapWidth(int width) {
  return std::max(0, std::min(width, kMaxWidth) - kMinWidth) / kSizeStep * kSizeStep + kMinWidth;
}

int UIWhisperWnd::SnapHeight(int height) {
  return std::max(0, std::min(height, kMaxHeight) - kMinHeight) / kSizeStep * kSizeStep + kMinHeight;
}

void UIWhisperWnd::StoreInfo() {
  if (m_record) m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  WindowMgr().UpdateWhisperWndInfo(m_partnerName);
}

void UIWhisperWnd::OnCreate(int width, int height) {
  m_defPushId = kSendId;
  m_resizer = new UIResizer();
  m_resizer->Create(16, 16);
  m_resizer->SetResizeType(kCornerBottomRight);
  m_resizer->SetBitmap(UiPath("btn_resize.bmp").c_str());
  m_resizer->SetColors(0xFFFF00FF, 0xFFFF00FF);
  m_resizer->Move(width - 15, height - 15);
  AddChild(m_resizer);

  m_input = new UIChatEditCtrl();
  m_input->Create(width - 30, 16);
  m_input->Move(3, height - 18);
  m_input->SetMaxLength(kMaxInputBytes);
  m_input->SetBackColor(255, 0, 255);
  m_input->SetTextColor(255, 255, 255, 0);
  m_input->m_id = kInputId;
  AddChild(m_input);
  SetFocusWnd(m_input);

  m_history = new UIChatHisBox2();
  m_history->Create(0, 0, width - 2, height - 38, 1);
  m_history->Move(1, 17);
  m_history->m_id = kSendId;
  m_history->m_bg2Red = 255;
  m_history->m_bg2Green = 0;
  m_history->m_bg2Blue = 255;
  AddChild(m_history);

  m_closeButton = MakeCloseButton(*this, "/q", 0);
}

std::string UIWhisperWnd::GetTitleText() const {
  return m_code.empty() ? "With  " + m_titleName : "With  " + m_titleName + " [" + m_code + "]";
}

void UIWhisperWnd::OnDraw() {
  ClearDC(0xFFFF00FF);
  DrawRoundBox(0, 0, m_w, m_h, kFrameColour);
  FillRect(1, m_h - 20, m_w - 2, 1, kFrameColour);
  TextOut(10, 3, GetTitleText(), 0, 0, 12, 0xFFFFFF, false);
}

bool UIWhisperWnd::GetBackdropRect2(UIRect* rect) {
  if (rect) *rect = UIRect{m_x, m_y, m_x + m_w, m_y + m_h};
  return true;
}

void UIWhisperWnd::DrawExtra() {
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  UIWindowMgr& mgr = WindowMgr();
  mgr.DrawScreenRect(sx + 1, sy + 1, m_w - 2, m_h, kBodyArgb);
  mgr.DrawScreenRect(sx + 1, sy + 1, m_w - 2, kTitleStripHeight, kTitleArgb);
}

void UIWhisperWnd::OnLBtnDblClk(int x, int y) {
  if (y > kTitleStripHeight - 1 || m_code.empty()) return;
  if (!plat::SetClipboardText(plat::ToUtf8(m_code, plat::GetServiceCodePage()))) return;
  UIWindowMgr& mgr = WindowMgr();
  mgr.SendMsg(kMgrMsgRaiseChat);
  ShowChatLine(kCodeCopied, kChatLightYellow);
}

void UIWhisperWnd::OnRBtnUp(int x, int y) { SendMsg(this, kMsgMemberMenu); }

void UIWhisperWnd::ResizeTo(int width, int height) {
  const int w = SnapWidth(width), h = SnapHeight(height);
  if (w != m_w || h != m_h) {
    Resize(w, h);
    if (m_resizer) m_resizer->Move(w - 15, h - 15);
    if (m_input) {
      m_input->Resize(w - 30, 16);
      m_input->Move(3, h - 18);
    }
    if (m_history) {
      m_history->ResizeRewrap(w - 2, h - 38, true);
      m_history->Move(1, 17);
    }
    if (m_closeButton) m_closeButton->Move(w - 14, 3);
    Invalidate();
  }
}

void UIWhisperWnd::TakeLayoutRecord(UILayoutRecord* record) {
  m_record = record;
  if (!record) return;
  UIWindowMgr& mgr = WindowMgr();
  WindowLayoutRecord& r = record->rect;
  const bool inside = r.x >= 0 && r.y >= 0 && r.x <= mgr.GetScreenWidth() - r.w && r.y <= mgr.GetScreenHeight() - r.h;
  if (r.w < kMinWidth || r.h < kMinHeight || !inside) r = kDefaultRect;
  ResizeTo(r.w, r.h);
  Move(r.x, r.y);
}

void UIWhisperWnd::AddLine(const char* text, uint32_t colour) {
  if (!text || !m_history) return;
  std::string line = text;
  g_forbiddenWordFilter.MaskText(line);
  const uint32_t shown = colour == kOwnLineColour ? kOwnTextColour : kPartnerTextColour;
  // Recorded before it is shown: a full history wraps its kept half again,
  // which would wipe a line shown but not yet recorded.
  m_history->AddHistoryLine(line, shown, "");
  if (line.find("<ITEML>") != std::string::npos) {
    m_history->AddLine(line, shown, "");
  } else {
    m_history->AddChatText(line, shown, "");
  }
  Invalidate();
}

std::string UIWhisperWnd::SaveLog() {
  if (!m_history) return {};
  const std::string folder = ProgramSubFolder("Whisper");
  if (!plat::IsDirectory(folder) && !plat::CreateDirectory(folder)) return {};
  const std::string path = WriteWhisperLog(folder, m_partnerName, *m_history);
  if (path.empty()) return {};
  SendWndMgrMsg(kMgrMsgRaiseChat);
  ShowChatLine(path + " is Saved.", kChatGreen);
  return path;
}

void UIWhisperWnd::RunCommand(const std::string& line) {
  if (SessionQueries().IsEmotionWord(line.c_str())) return;
  int code = 0;
  std::string args[3];
  const int offset = SessionOptions().ParseChatCommand(line.c_str(), &code, args);
  if (offset >= 0 && static_cast<size_t>(offset) <= line.size())
    WindowMgr().SetChatMsg(line.substr(static_cast<size_t>(offset)));
  if (code == kCmdBlock) {
    std::list<std::string>* blocked = SessionSocial().GetWhisperBlockList();
    if (std::find(blocked->begin(), blocked->end(), args[0]) == blocked->end())
      SessionSocial().AddWhisperBlock(args[0].c_str());
  }
  if (code == kCmdUnblock) SessionSocial().RemoveWhisperBlock(args[0].c_str());
  switch (code) {
    case kCmdClose:
      PostDeleteWnd(this);
      return;
    case kCmdSaveChat:
      SaveLog();
      return;
    default:
      SendGameModeRequest(kReqChatLine, code, reinterpret_cast<intptr_t>(args[0].c_str()),
                          reinterpret_cast<intptr_t>(args));
      return;
  }
}

void UIWhisperWnd::SendTypedLine() {
  if (!m_input) return;
  UIWindowMgr& mgr = WindowMgr();
  std::string typed = m_input->GetText();
  if (HasItemLinkTag(typed)) {
    m_input->SetText("");
    RedLine(kMsgLinkRefused);
    return;
  }
  UIItemTagOnChat* tags = m_input->GetItemTags();
  const std::string tagText = tags ? tags->GetTagSendText() : std::string();
  const std::string sendText = m_input->m_sendText;
  m_input->PushHistory();
  mgr.SetFocus(m_input);
  if (typed.empty()) return;
  if (g_serviceType == kAsciiOnlyService && !CSessionIds::IsAsciiText(typed.c_str())) {
    RedLine(kMsgNotAscii);
    return;
  }
  if (m_partnerName.empty() || typed[0] == '/') {
    RunCommand(typed);
    return;
  }
  const std::string& line = !sendText.empty() ? sendText : !tagText.empty() ? tagText : typed;
  if (tags) m_input->ClearItemTags();
  mgr.SetChatMsg(line);
  SendGameModeRequest(kReqWhisper, reinterpret_cast<intptr_t>(m_partnerName.c_str()));
}

void UIWhisperWnd::OpenMenu() {
  m_menuItems.clear();
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndMenu);
  m_menuItems.push_back({GetMsgStr(kMsgSaveEntry), kMsgSaveCommand});
  if (!SessionSocial().HasFriendName(m_partnerName.c_str()) && g_serverType != kGuildEditionServer)
    m_menuItems.push_back({GetMsgStr(kMsgNameEntry), kMsgNameRequestCommand});
  SendGameModeRequest(kReqWhisperMenu, reinterpret_cast<intptr_t>(m_partnerName.c_str()));
  UIWindow* menu = mgr.MakeWindow(kWndMenu);
  if (!menu) return;
  for (const SMenuItem& item : m_menuItems)
    menu->SendMsg(this, kMsgMenuAddLine, reinterpret_cast<intptr_t>(item.text.c_str()));
  menu->SendMsg(this, kMsgMenuLayout);
  const int x = std::max(1, std::min(mgr.GetMouseX() + 1, mgr.GetScreenWidth() - menu->m_w));
  const int y = std::max(1, std::min(mgr.GetMouseY() + 1, mgr.GetScreenHeight() - menu->m_h));
  menu->Move(x, y);
}

intptr_t UIWhisperWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgChatPageUp:
    case kMsgChatPageDown:
      if (m_history && m_history->m_vScroll)
        m_history->m_vScroll->SendMsg(this, message == kMsgChatPageUp ? kMsgPageUp : kMsgPageDown, 0, 0, 0, 0);
      return 0;
    case kMsgButtonClick:
      if (a == kSendId) SendTypedLine();
      if (a == kCloseButtonId) PostDeleteWnd(this);
      return 0;
    case kMsgResize:
      if (a == kCornerBottomRight) ResizeTo(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgLayoutRecord:
      TakeLayoutRecord(reinterpret_cast<UILayoutRecord*>(a));
      return 0;
    case kMsgChatLine:
      AddLine(reinterpret_cast<const char*>(a), static_cast<uint32_t>(b));
      return 0;
    case kMsgMenuChoice:
      if (a >= 0 && static_cast<size_t>(a) < m_menuItems.size() &&
          m_menuItems[static_cast<size_t>(a)].command == kMsgSaveCommand)
        SaveLog();
      return 0;
    case kMsgMemberMenu:
      OpenMenu();
      return 0;
    case kMsgCharNameKnown:
      if (a && m_history) m_history->UpdateNamelessTags(reinterpret_cast<const char*>(a));
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

UIWindow* OpenWhisperWnd(std::string_view name, const char* tag, const char* code) {
  UIWindowMgr& mgr = WindowMgr();
  const std::string key = WhisperKey(name);
  if (UIWindow* open = mgr.GetWhisperWnd(key)) {
    mgr.PutOnTop(open);
    return open;
  }
  const std::string title = tag && *tag ? key + "  (" + tag + ")  *^_^*" : key;
  const size_t before = mgr.GetWhisperWnds().size();
  auto* window = new UIWhisperWnd(key, title, code ? code : "");
  window->Create(UIWhisperWnd::kMinWidth, UIWhisperWnd::kMinHeight);
  mgr.AddWindow(window);
  window->SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(mgr.FindLayoutRecord(kLayoutName)));
  window->SetShow(true);
  if (before > 0) {
    // Later windows cascade from the saved place so that none hides another.
    const int step = kCascadeStep * static_cast<int>(before);
    const int sw = mgr.GetScreenWidth() - kCascadeStep, sh = mgr.GetScreenHeight() - kCascadeStep;
    const int x = window->m_x + step, y = window->m_y + step;
    if (x + window->m_w <= sw && y + window->m_h <= sh) {
      window->Move(x, y);
    } else if (step + window->m_w <= sw && step + window->m_h <= sh) {
      window->Move(step, step);
    }
  }
  mgr.AddWhisperWnd(key, window);
  NoteWhisperName(key);
  return window;
}

bool RouteWhisper(std::string_view name, const std::string& line, uint32_t colour, int senderId) {
  const std::string key = WhisperKey(name);
  const char* own = SessionStatus().GetCharacterName();
  if (own && key == own) return false;
  UIWindowMgr& mgr = WindowMgr();
  UIWindow* window = mgr.GetWhisperWnd(key);
  if (!window) {
    const bool isFriend = SessionSocial().HasFriendName(key.c_str());
    const CSessionOptions& options = SessionOptions();
    if ((isFriend ? options.m_isShowWhisperWnd_Friend : options.m_isShowWhisperWnd) == 0) return false;
    const char* tag = isFriend                                          ? GetMsgStr(kMsgFriendTag)
                      : SessionSocial().HasGuildMemberName(key.c_str()) ? "GuildMember"
                                                                        : "";
    const std::string code = senderId != 0 ? CSessionIds::MakeCharCodeText(senderId) : std::string();
    window = OpenWhisperWnd(key, tag, code.c_str());
    if (!window) return false;
    RingNewWhisperWindow();
  }
  window->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), colour, 2, 0);
  mgr.PutOnTop(window);
  return true;
}

void InstallWhisperWindows(UIWindowMgr& mgr) {
  if (!mgr.FindLayoutRecord(kLayoutName))
    mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(kLayoutName, kDefaultRect));
  mgr.SetWhisperWndOpener(OpenWhisperWnd);
}
