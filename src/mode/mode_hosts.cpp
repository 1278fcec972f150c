#include "mode/mode_hosts.h"

#include "3dlib/overlays.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "app/mode_draw_host.h"
#include "app/mode_mgr.h"
#include "mode/chat/chat_commands.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "mode/game_mode_hosts.h"
#include "mode/game_replay_host.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "mode/login_windows.h"
#include "mode/packets/guild_packets.h"
#include "mode/replay_control_wnd.h"
#include "mode/replay_events.h"
#include "mode/status_change.h"
#include "platform/saved_hosts.h"
#include "session/character_numbers.h"
#include "session/login_records.h"
#include "session/session_current_map.h"
#include "session/session_hooks.h"
#include "session/session_ops_host.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "ui/controls/actor_titles.h"
#include "ui/controls/controls_host.h"
#include "ui/login_ids.h"
#include "ui/replay_hooks.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/social/mini_map_wnd.h"
#include "windows/windows_host.h"
#include "world/character_npc.h"
#include "world/granny_actor.h"
#include "world/mode_services.h"
#include "world/npc.h"
#include "world/skill_unit.h"

namespace {

// What InstallModeHosts changed in the shared hosts, for ClearModeHosts.
SavedHosts g_saved;

CLoginMode* LoginMode() { return dynamic_cast<CLoginMode*>(GetCurrentUIMode()); }

// The character windows' view of the login mode and the login road's values.
class LoginCharWindowsHost : public CharWindowsHost {
 public:
  int LeftButtonState() override {
    const GameModeHost& host = GetGameModeHost();
    return host.leftButtonState ? host.leftButtonState() : 0;
  }
  CharacterInfo* FindSlot(int slot) override {
    CLoginMode* mode = LoginMode();
    return mode ? reinterpret_cast<CharacterInfo*>(mode->SendPointerMsg(kLoginMsgFindSlot, slot)) : nullptr;
  }
  int HighestSlot() override {
    const CLoginMode* mode = LoginMode();
    return mode ? mode->GetHighestSlot() : 0;
  }
  CharacterInfo& MakeRecord() override { return g_loginShared.current; }
  std::array<int32_t, 8> MakeParams() override {
    std::array<int32_t, 8> values{};
    CLoginMode* mode = LoginMode();
    const auto* saved = mode ? reinterpret_cast<const int32_t*>(mode->SendPointerMsg(kLoginMsgGetMakeParams)) : nullptr;
    if (saved) std::copy(saved, saved + values.size(), values.begin());
    return values;
  }
  CharSlotCounts SlotCounts() override {
    const auto& c = g_loginShared.slotCounts;
    return CharSlotCounts{c[0], c[1], c[2], c[3], c[4]};
  }
  int CharCount() override { return g_loginShared.charCount; }
  std::vector<BlockedChar> BlockedChars() override {
    std::vector<BlockedChar> out;
    for (const auto& entry : g_loginShared.slotTable) {
      out.push_back(BlockedChar{static_cast<int32_t>(LoadU32(entry.data())), FieldText(entry.data() + 4, 20)});
    }
    return out;
  }
  int SecondPasswordState() override { return g_loginShared.secondPasswordMode; }
  bool AddCharMenuEntry(int action, bool append) override {
    CLoginMode* mode = LoginMode();
    return mode && mode->ShowCharMenu(action, append);
  }
  void SetSexJobNames(int sex) override {
    if (CLoginMode* mode = LoginMode()) mode->SetSexAndJobNames(sex);
  }
  bool AcceptedRename(int32_t* charId, std::string* name) override {
    if (g_loginShared.renameCharId == 0) return false;
    *charId = g_loginShared.renameCharId;
    *name = g_loginShared.renameName;
    return true;
  }
  SecondPasswordValues SecondPassword() override {
    return SecondPasswordValues{g_loginShared.keypadSeed, g_loginShared.keypadValue, g_loginShared.keypadMode,
                                g_loginShared.secondPasswordMode};
  }
  void SetPendingRename(int32_t charId, const std::string& name) override {
    g_loginShared.renameCharId = charId;
    g_loginShared.renameName = name;
  }
};

LoginCharWindowsHost g_charWindowsHost;

// The list windows stand in the middle of the screen.
void CentreList(int sw, int sh, int* x, int* y) {
  *x = (sw - UISelectServerWnd::kWidth) / 2;
  *y = (sh - UISelectServerWnd::kHeight) / 2;
}

}  // namespace

void RegisterLoginWindows(UIWindowMgr& windowMgr) {
  UIWindowClass list;
  list.construct = [] { return std::make_unique<UISelectServerWnd>(); };
  list.width = UISelectServerWnd::kWidth;
  list.height = UISelectServerWnd::kHeight;
  list.place = CentreList;
  windowMgr.RegisterWindowClass(kWndSelectServer, std::move(list));

  UIWindowClass replays;
  replays.construct = [] { return std::make_unique<UISelectReplayDataWnd>(); };
  replays.width = UISelectServerWnd::kWidth;
  replays.height = UISelectServerWnd::kHeight;
  replays.place = CentreList;
  windowMgr.RegisterWindowClass(kWndSelectReplayData, std::move(replays));
}

void RegisterReplayControlWindow(UIWindowMgr& windowMgr) {
  UIWindowClass control;
  control.construct = [] { return std::make_unique<UIReplayControlWnd>(); };
  control.width = UIReplayControlWnd::kWidth;
  control.height = UIReplayControlWnd::kHeight;
  control.place = [](int sw, int, int* x, int* y) {
    *x = UIReplayControlWnd::LeftEdge(sw);
    *y = UIReplayControlWnd::kTop;
  };
  // Its buttons must take clicks while the replay plays.
  control.infoFlags = 1 << 3;
  windowMgr.RegisterWindowClass(kWndReplayControl, std::move(control));
}

void InstallModeHosts(UIWindowMgr& windowMgr, ModeClientHooks hooks) {
  RegisterLoginWindows(windowMgr);
  RegisterReplayControlWindow(windowMgr);
  LoginModeHost host;
  host.pumpMessages = std::move(hooks.pumpMessages);
  host.readMouse = std::move(hooks.readMouse);
  g_saved.Replace(GetLoginModeHost, SetLoginModeHost, std::move(host));
  SetCharWindowsHost(&g_charWindowsHost);
  GameModeHost game;
  game.leftButtonState = hooks.leftButtonState;
  game.resetMouseButtons = hooks.resetMouseButtons;
  game.readMapMouse = hooks.readMapMouse;
  g_saved.Replace(GetGameModeHost, SetGameModeHost, game);
  InstallActorMakers();
  // The frame overlays: the team scores the map server sends, and the
  // player's option to show effects.
  OverlayHost overlays;
  overlays.mapFlagB = [] { return SessionCurrentMap().GetMapFlagB(); };
  overlays.teamScores = [](int* teamA, int* teamB) {
    const auto scores = SessionStatus().Numbers().battlefieldScores;
    *teamA = scores[0];
    *teamB = scores[1];
  };
  overlays.showEffects = [] { return SessionOptions().m_isEffectOn != 0; };
  g_saved.Replace(GetOverlayHost, SetOverlayHost, std::move(overlays));
  g_saved.Edit(GetSessionHooks, SetSessionHooks, [](auto& edit) {
    edit(&CSessionHooks::modeCommandSwitch, &GetGameCommandSwitch);
    // A playback fills the storage list only when the recording showed it.
    edit(&CSessionHooks::replayStorageFlag, [] { return GetUIReplaySink().GetOption(kReplayStorageOption) != 0; });
  });
  // A screenshot is named after the character server chosen in the login's
  // list and marked with the character's id.
  g_saved.Edit(GetModeDrawHost(), [](auto& edit) {
    edit(&ModeDrawHost::selectedServerName, [] { return SessionLoginData().serverName; });
    edit(&ModeDrawHost::characterId, [] { return static_cast<uint32_t>(SessionStatus().m_charStatus.charId); });
  });
  // OK in a window writes its typed texts into the recording.
  g_saved.Edit(GetUIControlsHost, SetUIControlsHost,
               [](auto& edit) { edit(&UIControlsHost::recordReplayEditTexts, RecordReplayEditTexts); });
  // The Esc menu offers the revival items only where the map allows them.
  g_saved.Edit(GetUIWindowsHost, SetUIWindowsHost, [](auto& edit) {
    edit(&UIWindowsHost::mapAllowsItemRevival, [] {
      const auto* mode = dynamic_cast<const CGameMode*>(GetGameModeState());
      return !mode || mode->MapAllowsItemRevival();
    });
    // The settings window's fog, aura and effect boxes act on the map at once.
    edit(&UIWindowsHost::setMapFog, [](int on) {
      if (auto* mode = g_modeMgr.GetGameMode<CGameMode>()) mode->ApplyMapFog(on);
    });
    edit(&UIWindowsHost::refreshAuras, [] {
      if (auto* mode = g_modeMgr.GetGameMode<CGameMode>()) mode->RefreshAuras(false);
    });
    edit(&UIWindowsHost::effectSwitched, [](int on) {
      if (auto* mode = g_modeMgr.GetGameMode<CGameMode>()) ApplyEffectSwitchWeather(mode->GetMapName(), on != 0);
    });
  });
  // The shop signs open their shop on a single press while "/shopping" is on.
  g_saved.Edit(GetUIActorTitleHost, SetUIActorTitleHost, [](auto& edit) {
    edit(&UIActorTitleHost::shopSignClickMode, [] { return g_commandSwitches.shopping; });
  });
  g_saved.Edit(GetSessionOpsHost, SetSessionOpsHost, [](auto& edit) {
    edit(&SessionOpsHost::refreshStatusDisplays, [] {
      if (auto* mode = g_modeMgr.GetGameMode<CGameMode>()) mode->RefreshHpDisplays();
    });
    // New ammunition makes the player's own effect flash.
    edit(&SessionOpsHost::onAmmoChanged, [](int) {
      if (auto* mode = g_modeMgr.GetGameMode<CGameMode>()) TellPlayerEffectPulse(*mode, nullptr);
    });
  });
  // A new minimap shows the quest marks the game mode already knows.
  SetMinimapQuestMarkSource([](UIWindow& minimap) {
    if (auto* mode = g_modeMgr.GetGameMode<CGameMode>()) mode->RestoreQuestMarks(&minimap);
  });
  InstallReplayHost();
}

void ClearModeHosts() {
  g_saved.Restore();
  SetCharWindowsHost(nullptr);
  SetMinimapQuestMarkSource(nullptr);
  SetNpcActorMakers(NpcActorMakers{});
  SetSkillUnitMakers(SkillUnitMakers{});
  ClearReplayHost();
}

void InstallActorMakers() {
  NpcActorMakers makers;
  makers.npc = []() -> CGameActor* { return new CNpc; };
  makers.characterNpc = []() -> CGameActor* { return new CCharacterNpc; };
  makers.modelActor = [](const std::string& classFile) -> CGameActor* {
    return new C3dGrannyGameActor(classFile.c_str());
  };
  SetNpcActorMakers(makers);
  SetSkillUnitMakers({[]() -> CGameObject* { return new CSkill; }, []() -> CGameObject* { return new CGraffiSkill; }});
}

void ListModeHosts(HostList& out) {
  const LoginModeHost& host = GetLoginModeHost();
  out.push_back({"LoginModeHost.pumpMessages", static_cast<bool>(host.pumpMessages)});
  out.push_back({"LoginModeHost.readMouse", static_cast<bool>(host.readMouse)});
  const GameModeHost& game = GetGameModeHost();
  out.push_back({"GameModeHost.leftButtonState", game.leftButtonState != nullptr});
  out.push_back({"GameModeHost.resetMouseButtons", game.resetMouseButtons != nullptr});
  out.push_back({"GameModeHost.readMapMouse", game.readMapMouse != nullptr});
  const NpcActorMakers& makers = GetNpcActorMakers();
  out.push_back({"NpcActorMakers.npc", makers.npc != nullptr});
  out.push_back({"NpcActorMakers.characterNpc", makers.characterNpc != nullptr});
  out.push_back({"NpcActorMakers.modelActor", makers.modelActor != nullptr});
  const SkillUnitMakers& units = GetSkillUnitMakers();
  out.push_back({"SkillUnitMakers.unit", units.unit != nullptr});
  out.push_back({"SkillUnitMakers.graffiti", units.graffiti != nullptr});
  const GamePacketHooks& packets = GetGamePacketHooks();
  out.push_back({"GamePacketHooks.entryQueue", packets.entryQueue != nullptr});
  const ItemWindowHooks& items = GetItemWindowHooks();
  out.push_back({"ItemWindowHooks.setStorageTitle", items.setStorageTitle != nullptr});
  out.push_back({"ItemWindowHooks.printSaleList", items.printSaleList != nullptr});
  out.push_back({"ItemWindowHooks.printBuyList", items.printBuyList != nullptr});
  out.push_back({"ItemWindowHooks.markMirrorListReceived", items.markMirrorListReceived != nullptr});
  out.push_back({"ItemWindowHooks.setTimedForm", items.setTimedForm != nullptr});
  out.push_back({"ItemWindowHooks.setOpenTime", items.setOpenTime != nullptr});
  out.push_back({"ItemWindowHooks.showRefiningResult", items.showRefiningResult != nullptr});
  out.push_back({"ItemWindowHooks.showSetupAgain", items.showSetupAgain != nullptr});
  const GameNaviHooks& navi = GetGameNaviHooks();
  out.push_back({"GameNaviHooks.useWorldCells", navi.useWorldCells != nullptr});
  out.push_back({"GameNaviHooks.refreshAfterMapEnter", navi.refreshAfterMapEnter != nullptr});
  out.push_back({"GameNaviHooks.playerMoved", navi.playerMoved != nullptr});
  out.push_back({"GameNaviHooks.reset", navi.reset != nullptr});
  out.push_back({"GameNaviHooks.snapshot", navi.snapshot != nullptr});
  out.push_back({"GameNaviHooks.restoreSnapshot", navi.restoreSnapshot != nullptr});
  out.push_back({"GameNaviHooks.playEvent", navi.playEvent != nullptr});
  out.push_back({"GameNaviHooks.chatCommand", navi.chatCommand != nullptr});
  out.push_back({"GameNaviHooks.serviceNotice", navi.serviceNotice != nullptr});
  out.push_back({"GameNaviHooks.start", navi.start != nullptr});
  out.push_back({"GameNaviHooks.drawRouteMarks", navi.drawRouteMarks != nullptr});

  out.push_back({"GuildCharNameQuery", HasGuildCharNameQuery()});
  // The hosts the game mode gives its world and view on entering a map.
  const CGameMode* mode = g_modeMgr.GetGameMode<CGameMode>();
  auto put = [&out](const char* name, const auto& member) { out.push_back({name, static_cast<bool>(member)}); };
  if (const CWorld* world = mode ? mode->GetWorld() : nullptr) {
    const WorldHost& h = world->Host();
    put("WorldHost.mapName", h.mapName);
    put("WorldHost.setMapBounds", h.setMapBounds);
    put("WorldHost.playerStart", h.playerStart);
    put("WorldHost.loadProgress", h.loadProgress);
    put("WorldHost.createPlayer", h.createPlayer);
    put("WorldHost.createEffectMaker", h.createEffectMaker);
    put("WorldHost.createSoundMaker", h.createSoundMaker);
    put("WorldHost.effectRegistered", h.effectRegistered);
    put("WorldHost.launchEffect", h.launchEffect);
    put("WorldHost.loadEffectToolData", h.loadEffectToolData);
    put("WorldHost.clearEffects", h.clearEffects);
    put("WorldHost.playerGid", h.playerGid);
    put("WorldHost.markedTargetSwitch", h.markedTargetSwitch);
    put("WorldHost.mapLoaded", h.mapLoaded);
    put("WorldHost.resetTeamScores", h.resetTeamScores);
  }
  if (const CView* view = mode ? mode->GetView() : nullptr) {
    const ViewHost& h = view->Host();
    put("ViewHost.ranLogicStep", h.ranLogicStep);
    put("ViewHost.drawNavigation", h.drawNavigation);
    put("ViewHost.cursorCell", h.cursorCell);
    put("ViewHost.commandCell", h.commandCell);
    put("ViewHost.markedCells", h.markedCells);
    put("ViewHost.renderEffects", h.renderEffects);
    put("ViewHost.viewDistanceOption", h.viewDistanceOption);
  }
}

namespace {
GameNaviHooks g_naviHooks;
}  // namespace

void SetGameNaviHooks(const GameNaviHooks& hooks) { g_naviHooks = hooks; }
const GameNaviHooks& GetGameNaviHooks() { return g_naviHooks; }

std::unique_ptr<CMode> MakeMode(int modeType) {
  if (modeType == kLoginModeType) return std::make_unique<CLoginMode>();
  if (modeType == kGameModeType) return std::make_unique<CGameMode>();
  return nullptr;
}
