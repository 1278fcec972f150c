#include "windows/hot_key_actions.h"

#include "net/replay_mgr.h"
#include "platform/text_input.h"
#include "session/guild_data.h"
#include "session/session_instance.h"
#include "session/session_queries.h"
#include "session/session_social.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/captcha/sns_windows.h"
#include "windows/items/cash_shop_wnd.h"
#include "windows/status/basic_info_wnd.h"
#include "windows/windows_host.h"

namespace {

constexpr int kShortcutSlots = 36;
constexpr int kVkEscape = 27;
constexpr int kShortcutColumns = 9;
constexpr int kMsgMenuIconToggle = 60;
constexpr int kRecIconButton = 376;
constexpr int kWhisperListBehavior = 120;
constexpr int kHotKeyGuideBehavior = 121;
constexpr int kChatWhisperListButton = 202;
constexpr int kMailIconButton = 453;

// Behaviours 101.. in order: the window each opens and closes.
constexpr int kFirstWindowBehavior = 101;
constexpr int kWindowOfBehavior[] = {
    kWndStatus,         kWndItem,        kWndEquip,       kWndSkillList,   kWndCart,
    kWndParty,          kWndPartySetup,  kWndGuild,       kWndQuest,       kWndChatRoomMake,
    kWndGraphicSetting, kWndEmotionList, kWndEmotion,     kWndCommandList, kWndMemorialDun,
    kWndFriendOption,   kWndShortcut,    kWndMinimapZoom, kWndAchievement,
};

void UseShortcutSlot(int slot) {
  UIWindow* bar = GetWnd(kWndShortcut);
  if (!bar) return;
  bar->SendMsg(nullptr, kMsgUseShortcut, slot % kShortcutColumns, slot / kShortcutColumns, 0, 0);
}

// The press goes to the icon bar, or to the button row when the bar is not
// open: both toggle the same window, so a press on each would close at once
// what the first opened.
void PressMenuIcon(int button) {
  for (int id : {int{kWndMenuIcon}, int{kWndButtonsOfBasic}}) {
    if (UIWindow* window = GetWnd(id)) {
      window->SendMsg(nullptr, kMsgButtonClick, button, 0, 0, 0);
      return;
    }
  }
}

void OpenOrCloseWindow(int windowId) {
  switch (windowId) {
    case kWndPartySetup:
      // Outside a party this window founds one; the key only shows the
      // settings of the party the player is in.
      if (!DeleteWnd(kWndPartySetup) && SessionSocial().GetPartyMemberCount() > 0) MakeWnd(kWndPartySetup);
      return;
    case kWndGuild:
      if (g_guildData.m_guildId != 0) ToggleWindow(kWndGuild);
      return;
    case kWndChatRoomMake:
      ToggleChatRoomMaking();
      return;
    case kWndShortcut:
      SetWndShow(kWndShortcut, !(GetWnd(kWndShortcut) && GetWnd(kWndShortcut)->m_show));
      return;
    default:
      ToggleWindow(windowId);
      return;
  }
}

}  // namespace

bool RunHotKeyBehavior(int behavior) {
  if (behavior >= 0 && behavior < kShortcutSlots) {
    UseShortcutSlot(behavior);
    return true;
  }
  const int window = behavior - kFirstWindowBehavior;
  if (window >= 0 && window < static_cast<int>(std::size(kWindowOfBehavior)) && kWindowOfBehavior[window] >= 0) {
    OpenOrCloseWindow(kWindowOfBehavior[window]);
    return true;
  }
  // The replay control's keys press its buttons while a playback shows it;
  // the play key presses pause in its place while the replay plays.
  for (const ReplayControlHotKey& key : kReplayControlHotKeys) {
    if (key.behavior != behavior) continue;
    UIWindow* control = GetWnd(kWndReplayControl);
    if (!control) return true;
    const CReplayMgr* replay = CReplayMgr::GetInstance();
    const bool playing = replay && replay->GetState() == CReplayMgr::kPlaying;
    const int button = key.controlId == kReplayCtrlPlay && playing ? kReplayCtrlPause : key.controlId;
    control->SendMsg(nullptr, kMsgButtonClick, button, 0, 0, 0);
    return true;
  }
  switch (behavior) {
    case 132:
      if (UIWindow* bar = GetWnd(kWndMenuIcon)) bar->SendMsg(nullptr, kMsgMenuIconToggle, 0, 0, 0, 0);
      return true;
    case 138:
      PressMenuIcon(kRecIconButton);
      return true;
    case 151:
      PressMenuIcon(kMailIconButton);
      return true;
    case 144:
      if (GetWnd(kWndBasicInfo)) ToggleWindow(kWndClan);
      return true;
    case 153:
      if (CSnsShotMgr* sns = CSnsShotMgr::GetInstance()) sns->OpenSnsWindow(0);
      return true;
    case kWhisperListBehavior:
      // The chat window's list of whisper names, as its button opens it; the
      // key again closes it.
      if (!DeleteWnd(kWndComboDrop)) {
        if (UIWindow* chat = GetWnd(kWndChat)) chat->SendMsg(nullptr, kMsgButtonClick, kChatWhisperListButton, 0, 0, 0);
      }
      return true;
    case kHotKeyGuideBehavior:
      // The guide by a key as well as by the menu bar's keyboard icon: a
      // key still opens it while a recording is loaded, when the icons
      // take no clicks.
      ToggleWindow(kWndHotKeyGuide);
      return true;
    default:
      return false;
  }
}

bool OnGameHotKey(int key, int modifier) {
  // Esc opens and closes the Esc menu, the key the options icon names.
  if (key == kVkEscape && modifier == 0) {
    ToggleWindow(kWndEscOption);
    return true;
  }
  // The cash shop's key is the window manager's own, not the scripts'.
  if (key == 'X' && modifier == plat::kVkMenu) {
    ToggleCashShop();
    return true;
  }
  return RunHotKeyBehavior(SessionQueries().GetBehaviorOfHotKey(key, modifier));
}
