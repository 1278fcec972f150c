#include "windows/chat/memorial_dun_wnd.h"

#include <string>
#include <vector>

#include "platform/clock.h"
#include "session/quest_records.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

bool g_memorialMarked = false;  // per process: the window manager's mark for window 137

constexpr int kParked = -100;
constexpr int kDungeonCloseCommand = 3;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kFrameGrey = 0x8E8E8E;
constexpr int kTitleHeight = 17;
constexpr int kFontHeight = 12;
constexpr int kLineStep = 17;
constexpr int kTimeTextMax = 128;  // bytes of a formatted time
// The message texts: the title, the name line of state 0 (1337 + the state
// for the others), the queue place, the entry deadline, the closing time and
// the time pattern.
constexpr int kMsgTitle = 1336;
constexpr int kMsgNameLine = 1337;
constexpr int kMsgQueuePlace = 1342;
constexpr int kMsgDeadline = 1343;
constexpr int kMsgClosing = 1344;
constexpr int kMsgTimePattern = 1260;

// A record with no saved position yet: x and y below 0.
constexpr WindowLayoutRecord kNoPosition{-1, -1, UIMemorialDunWnd::kWidth, UIMemorialDunWnd::kHeight};

// The saved position is kept as it was saved, also off the screen: the
// window's Move brings such a position back.
class MemorialDunLayoutRecord : public UILayoutRecord {
 public:
  MemorialDunLayoutRecord() : UILayoutRecord("MEMORIALDUNWNDINFO", kNoPosition) {}
  void Validate(int, int) override {}
};

bool IsPartyLeader() {
  const auto leader = GetUIWindowsHost().isPartyLeader;
  return leader && leader();
}

std::string FormatTime(int32_t seconds) {
  return plat::FormatLocalTime(GetMsgStr(kMsgTimePattern), seconds, kTimeTextMax);
}

}  // namespace

bool IsMemorialDungeonMarked() { return g_memorialMarked; }
void SetMemorialDungeonMarked(bool marked) { g_memorialMarked = marked; }

UIMemorialDunWnd::UIMemorialDunWnd() { m_id = kWndMemorialDun; }
UIMemorialDunWnd::~UIMemorialDunWnd() = default;

std::unique_ptr<UILayoutRecord> UIMemorialDunWnd::NewLayoutRecord() {
  return std::make_unique<MemorialDunLayoutRecord>();
}

void UIMemorialDunWnd::PlaceFromRecord(const UILayoutRecord* record, int* x, int* y) {
  if (record && record->rect.x >= 0 && record->rect.y >= 0) {
    *x = record->rect.x;
    *y = record->rect.y;
  } else {
    *x = kDefaultX;
    *y = kDefaultY;
  }
}

void UIMemorialDunWnd::Move(int x, int y) {
  if (x > UIScreenWidth() - m_w) x = kDefaultX;
  if (y > UIScreenHeight() - m_h) y = kDefaultY;
  UIFrameWnd::Move(x, y);
  m_placedX = x;
  m_placedY = y;
  if (m_info) {
    m_info->rect.x = x;
    m_info->rect.y = y;
  }
}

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
  if (SessionQuestData().dungeonState == 1 && IsPartyLeader()) m_actionButton->Move(41, 115);
  Invalidate();
}

void UIMemorialDunWnd::ResetDungeonRecord() {
  CSessionQuestData& record = SessionQuestData();
  record.dungeonName.clear();
  record.dungeonQueuePlace = 0;
  record.dungeonTimeA = 0;
  record.dungeonTimeB = 0;
  record.dungeonState = 0;
}

void UIMemorialDunWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), m_w);
  if (m_h <= kTitleHeight) return;
  FillRect(0, kTitleHeight, m_w, m_h - 19, kWhite);
  FillRect(1, m_h - 2, m_w - 2, 1, kWhite);
  FillRect(2, m_h - 1, m_w - 4, 1, kWhite);

  // The dungeon's name in royal blue brackets, inside the state's own line.
  const CSessionQuestData& record = SessionQuestData();
  const int state = record.dungeonState;
  const std::string name = std::string("^4169E1") + "[" + record.dungeonName + "]" + "^000000";
  const std::string nameLine = FormatTableText(GetMsgStr(kMsgNameLine + state), {name});
  uint32_t colour = kBlack;
  TextOutWithColorCodes((m_w - GetTextWidthNoColor(nameLine, 0, 0, kFontHeight, false)) / 2, 30, nameLine, 0, &colour,
                        0, kFontHeight);
  DrawStateLines(state);

  FillRect(2, 0, m_w - 4, 1, kFrameGrey);
  FillRect(0, 2, 1, m_h - 4, kFrameGrey);
  FillRect(m_w - 1, 2, 1, m_h - 4, kFrameGrey);
  FillRect(2, m_h - 1, m_w - 4, 1, kFrameGrey);
  for (const auto& [x, y] :
       {std::pair{1, 1}, std::pair{1, m_h - 2}, std::pair{m_w - 2, 1}, std::pair{m_w - 2, m_h - 2}})
    FillRect(x, y, 1, 1, kFrameGrey);
}

void UIMemorialDunWnd::DrawStateLines(int state) {
  const CSessionQuestData& record = SessionQuestData();
  switch (state) {
    case 0: {
      const std::string line = FormatTableText(GetMsgStr(kMsgQueuePlace), {std::to_string(record.dungeonQueuePlace)});
      TextOutCentered(0, (m_h - kTitleHeight) / 2, line, m_w, 0, kFontHeight, kBlack, false);
      return;
    }
    case 1: {
      if (record.dungeonTimeB == 0) return;
      const std::string text = FormatTableText(GetMsgStr(kMsgDeadline), {FormatTime(record.dungeonTimeB)});
      std::vector<std::string> lines;
      WrapText(text, lines, m_w - 20);
      if (lines.size() == 1) {
        TextOutCentered(0, 55, lines[0], m_w, 0, kFontHeight, kBlack, false);
        return;
      }
      const int count = static_cast<int>(lines.size());
      int y = (m_h - kLineStep * count - 72) / 2 + 40;
      for (const std::string& line : lines) {
        TextOut(10, y, line, 0, 0, kFontHeight, kBlack, false);
        y += kLineStep;
      }
      return;
    }
    case 2: {
      if (record.dungeonTimeA == 0) return;
      TextOut(10, 55, GetMsgStr(kMsgClosing), 0, 0, kFontHeight, kBlack, false);
      const std::string closing = "^ff0000" + FormatTime(record.dungeonTimeA) + "^ffffff";
      uint32_t colour = kBlack;
      TextOutWithColorCodes((m_w - GetTextWidth(StripColorCodes(closing), 0, 0, kFontHeight, false)) / 2, 75, closing,
                            0, &colour, 0, kFontHeight);
      return;
    }
    default:
      return;
  }
}

intptr_t UIMemorialDunWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButtonId) {
        SetShow(false);
        if (SessionQuestData().dungeonState == 2) g_memorialMarked = false;
      } else if (a == kLeaderButtonId && IsPartyLeader()) {
        SendGameModeRequest(kReqMemorialCommand, kDungeonCloseCommand);
      }
      return 0;
    case kMsgRefresh:
      UpdateLayout();
      return 0;
    case kMsgLayoutRecord:
      // The window manager placed the window before handing over the record:
      // that place becomes the saved one.
      m_info = reinterpret_cast<UILayoutRecord*>(a);
      Move(m_placedX, m_placedY);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
