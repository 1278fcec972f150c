#include "windows/chat/memorial_dun_wnd.h"

#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/msg_str.h"
#include "ui/ui_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

bool g_memorialMarked = false;  // per process: the window manager's mark for window 137

constexpr int kParked = -100;
constexpr int kDungeonCloseCommand = 3;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kFrameGrey = 0x8E8E8E;

int DungeonState() {
  const auto state = GetUIWindowsHost().memorialDungeonState;
  return state ? state() : 0;
}

bool IsPartyLeader() {
  const auto leader = GetUIWindowsHost().isPartyLeader;
  return leader && leader();
}

}  // namespace

bool IsMemorialDungeonMarked() { return g_memorialMarked; }
void SetMemorialDungeonMarked(bool marked) { g_memorialMarked = marked; }

UIMemorialDunWnd::UIMemorialDunWnd() { m_id = kWndMemorialDun; }
UIMemorialDunWnd::~UIMemorialDunWnd() = default;

void UIMemorialDunWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "Alt+B", width);
  m_okButton = MakeBitmapButton(*this, 161, kParked, kParked, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"),
                                UiPath("btn_ok_b.bmp"));
  m_actionButton = new UIBasicButton();
  m_actionButton->Create(125, 20);
  m_actionButton->SetText(125, GetMsgStr(3270));
  m_actionButton->m_id = kLeaderButtonId;
  m_actionButton->Move(kParked, kParked);
  AddChild(m_actionButton);
  UpdateLayout();
}

void UIMemorialDunWnd::UpdateLayout() {
  m_actionButton->Move(kParked, kParked);
  m_okButton->Move(kParked, kParked);
  m_defPushId = kDefaultControlId;
  if (DungeonState() == 1 && IsPartyLeader()) m_actionButton->Move(41, 115);
  Invalidate();
}

// The title, the white body and its frame. The name line and the state's
// line (queue place, entry deadline or closing time), which the session's
// dungeon record holds, are not drawn: that part of the window is not built.
void UIMemorialDunWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(1336), m_w);
  if (m_h <= 17) return;
  FillRect(0, 17, m_w, m_h - 19, kWhite);
  FillRect(1, m_h - 2, m_w - 2, 1, kWhite);
  FillRect(2, m_h - 1, m_w - 4, 1, kWhite);
  FillRect(2, 0, m_w - 4, 1, kFrameGrey);
  FillRect(0, 2, 1, m_h - 4, kFrameGrey);
  FillRect(m_w - 1, 2, 1, m_h - 4, kFrameGrey);
  FillRect(2, m_h - 1, m_w - 4, 1, kFrameGrey);
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{1, m_h - 2}, std::pair{m_w - 2, 1}, std::pair{m_w - 2, m_h - 2}})
    FillRect(x, y, 1, 1, kFrameGrey);
}

intptr_t UIMemorialDunWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButtonId) {
        SetShow(false);
        if (DungeonState() == 2) g_memorialMarked = false;
      } else if (a == kLeaderButtonId && IsPartyLeader()) {
        SendGameModeRequest(kReqMemorialCommand, kDungeonCloseCommand);
      }
      return 0;
    case kMsgRefresh:
      UpdateLayout();
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
