#include "windows/chat/buttons_of_basic_wnd.h"

#include <string>

#include "net/replay_mgr.h"
#include "platform/assert.h"
#include "platform/clock.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/entry_queue_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kFadeAlpha = 128;
constexpr int kParked = -100;
constexpr int kReplayIdleState = 1;
constexpr uint16_t kBankPacketId = 0x09AB;
constexpr const char* kMessageCaption = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지" (CP949)

struct ButtonSpec {
  const char* folder;  // below the interface folder
  const char* stem;
  const char* const* endings;
  int id;
};

const char* const kNumbered[] = {"1.bmp", "2.bmp", "3.bmp"};
const char* const kLettered[] = {"_a.bmp", "_b.bmp", "_c.bmp"};
const char* const kUnderNumbered[] = {"_1.bmp", "_2.bmp", "_3.bmp"};

// In field order (UIButtonsOfBasicWnd::Button).
const ButtonSpec kButtons[UIButtonsOfBasicWnd::kButtonCount] = {
    {"basic_interface\\", "info", kNumbered, 172},
    {"basic_interface\\", "skill", kNumbered, 173},
    {"basic_interface\\", "item", kNumbered, 171},
    {"basic_interface\\", "map", kNumbered, 196},
    {"basic_interface\\", "party", kNumbered, 176},
    {"basic_interface\\", "guild", kNumbered, 350},
    {"basic_interface\\", "quest", kNumbered, 338},
    {"basic_interface\\", "option", kNumbered, 170},
    {"basic_interface\\", "booking", kNumbered, 356},
    {"replay_interface\\", "rec", kNumbered, 376},
    {"basic_interface\\", "btn_battle_field", kNumbered, 353},
    {"navigation_interface\\", "btn_Navigation", kLettered, 407},
    {"basic_interface\\", "btn_bank", kLettered, 438},
    {"basic_interface\\", "btn_status", kLettered, 169},
    {"basic_interface\\tqdexsystem\\renewal\\", "mail", kUnderNumbered, 453},
    {"TQ_menu_icon\\", "achievement", kUnderNumbered, 450},
};

using B = UIButtonsOfBasicWnd;
const B::Button kLayoutOrder[] = {B::kStatus, B::kInfo,         B::kSkill, B::kItem,       B::kBooking,    B::kParty,
                                  B::kGuild,  B::kBattleField,  B::kQuest, B::kMap,        B::kNavigation, B::kOption,
                                  B::kBank,   B::kReplayRecord, B::kMail,  B::kAchievement};

bool BattleFieldOn() { return SessionOptions().m_bShowBattleFieldIcon != 0; }

// The replay option bytes that let a button act during playback: byte 0 lets
// windows act at all; the equipment, item, skill, party and status buttons
// each need their own byte as well.
int ReplayOptionOf(int controlId) {
  switch (controlId) {
    case 172:
      return 2;  // equipment
    case 171:
      return 1;  // items
    case 173:
      return 3;  // skills
    case 176:
      return 4;  // party
    case 169:
      return 8;  // status
    default:
      return -1;
  }
}

}  // namespace

UIButtonsOfBasicWnd::UIButtonsOfBasicWnd() { m_id = kWndButtonsOfBasic; }
UIButtonsOfBasicWnd::~UIButtonsOfBasicWnd() = default;

void UIButtonsOfBasicWnd::OnCreate(int width, int height) {
  const uint32_t now = plat::GetTickMs();
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonSpec& spec = kButtons[i];
    const std::string base = UiPath(spec.folder) + spec.stem;
    UIBitmapButton* button =
        MakeBitmapButton(*this, spec.id, 0, 0, base + spec.endings[0], base + spec.endings[1], base + spec.endings[2]);
    button->m_alphaTarget = kFadeAlpha;
    button->m_fadeStartTick = now;
    m_buttons[static_cast<size_t>(i)] = button;
  }
  Layout();
  m_alphaTarget = kFadeAlpha;
  m_fadeStartTick = now;
}

void UIButtonsOfBasicWnd::Layout() {
  int x = 0, y = 0;
  const int width = m_w;
  for (const Button which : kLayoutOrder) {
    UIBitmapButton* button = m_buttons[static_cast<size_t>(which)];
    if (!button) continue;
    if (which == kBattleField && !BattleFieldOn()) {
      button->Move(kParked, kParked);
      continue;
    }
    const int bw = button->m_w, bh = button->m_h;
    button->Move(x, y);
    x += bw;
    // After the last button a row is begun only when a further one would
    // not fit either: the window keeps room below a full row.
    const int needed = which == kAchievement ? 2 * bw : bw;
    if (width < x + needed) {
      x = 0;
      y += bh;
    }
    if (m_h < y + bh) Resize(width, y + bh);
  }
}

bool UIButtonsOfBasicWnd::AllowedDuringPlayback(int controlId) {
  UIReplaySink& replay = GetUIReplaySink();
  if (!replay.IsPlaying()) return true;
  if (replay.GetOption(kReplayBasicInfoOption) == 0) return false;
  if (controlId == 338 || controlId == 196) return true;
  const int option = ReplayOptionOf(controlId);
  return option >= 0 && replay.GetOption(option) != 0;
}

intptr_t UIButtonsOfBasicWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgRefresh) {
    Layout();
  } else if (message == kMsgButtonClick && AllowedDuringPlayback(static_cast<int>(a))) {
    OnButton(static_cast<int>(a));
  }
  return 0;
}

void UIButtonsOfBasicWnd::OnButton(int controlId) { PressMainMenuButton(this, controlId); }

void PressMainMenuButton(UIWindow* sender, int controlId) {
  switch (controlId) {
    case 169:
      ToggleWindow(kWndStatus);
      break;
    case 170:
      ToggleWindow(kWndEscOption);
      break;
    case 171:
      ToggleWindow(kWndItem);
      break;
    case 172:
      ToggleWindow(kWndEquip);
      break;
    case 173:
      ToggleWindow(kWndSkillList);
      break;
    case 176:
      ToggleWindow(kWndPartyFriends);
      break;
    case 196:
      ToggleWindow(kWndWorldMap);
      break;
    case 338:
      ToggleWindow(kWndQuest);
      break;
    case 350:
      ToggleWindow(SessionStatus().m_charStatus.guildId >= 1 ? kWndGuild : kWndGuildHelper);
      break;
    case 353: {
      CEntryQueueMgr* queue = CEntryQueueMgr::GetInstance();
      TOLV_ASSERT(queue);
      queue->OnBattleButton();
      break;
    }
    case 356:
      ToggleWindow(kWndPartyFinder);
      break;
    case 376: {
      const CReplayMgr* replay = CReplayMgr::GetInstance();
      if (replay && replay->GetState() == kReplayIdleState) {
        ToggleWindow(kWndReplayRecControl);
      } else {
        ShowWindowsMessageBox("REC End please", kMessageCaption, false, 280, 120);
      }
      break;
    }
    case 407:
      if (UIWindow* navi = GetWnd(kWndNavi)) {
        navi->SendMsg(sender, kMsgButtonClick, kCloseButtonId);
      } else {
        ToggleWindow(kWndNavi);
      }
      break;
    case 438: {
      const auto account = static_cast<uint32_t>(SessionStatus().m_accountId);
      SendWindowPacket({static_cast<uint8_t>(kBankPacketId), static_cast<uint8_t>(kBankPacketId >> 8),
                        static_cast<uint8_t>(account), static_cast<uint8_t>(account >> 8),
                        static_cast<uint8_t>(account >> 16), static_cast<uint8_t>(account >> 24)});
      break;
    }
    case 450:
      ToggleWindow(kWndAchievement);
      break;
    case 453:
      if (GetWnd(kWndRefining)) {
        ShowChatLine(GetMsgStr(2992), kChatRed);
      } else {
        ToggleWindow(kWndMailInbox);
      }
      break;
    default:
      break;
  }
}
