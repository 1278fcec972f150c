#include "client/hooks.h"

#include <memory>

#include "3dlib/engine_host.h"
#include "3dlib/model_res_types.h"
#include "3dlib/screen_prims.h"
#include "3dlib/sprite_texture_host.h"
#include "app/colour.h"
#include "app/error_msg.h"
#include "app/globals.h"
#include "app/json_info_mgr.h"
#include "app/language_factory.h"
#include "app/lua_bridge_host.h"
#include "app/mode_draw_host.h"
#include "app/mode_host.h"
#include "app/mode_mgr.h"
#include "app/schedule_host.h"
#include "client/movie_sink.h"
#include "client/crash_handler.h"
#include "item_links/item_hosts.h"
#include "ui/language_glue.h"
#include "client/main_window.h"
#include "client/mouse.h"
#include "net/connection.h"
#include "platform/window.h"
#include "resource/bitmap_res.h"
#include "resource/file.h"
#include "resource/res.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "session/achievement_mgr.h"
#include "session/item_info_mgr.h"
#include "session/map_property_mgr.h"
#include "session/party_booking_data.h"
#include "session/pet_evolution_mgr.h"
#include "session/session.h"
#include "sound/opening_video.h"
#include "sound/res_wave_source.h"
#include "sound/sound_mgr.h"
#include "ui/controls/controls_host.h"
#include "ui/embed_font.h"
#include "ui/msg_str.h"
#include "ui/render_adapters.h"
#include "ui/ui_ids.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"
#include "windows/entry_queue_mgr.h"
#include "world/world_hosts.h"

namespace {

CResWaveSource g_waveSource;

void ErrorText(const char* text) { ErrorMsg(text); }

void PumpForMovie() { PumpMessages(); }

// The opening movie's pictures go to the screen through the renderer.
CMovieFrameSink g_movieSink;

// Made with the other hooks (the session's embedded fonts need its EOT loader
// before the renderer exists), installed once the renderer is there.
std::unique_ptr<UIRenderAdapters> g_renderAdapters;

CBitmapRes* FindPicture(const char* path) {
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr || !path) return nullptr;
  return dynamic_cast<CBitmapRes*>(mgr->GetRes(path));
}

// The texture manager copies the pixels into its texture between the two
// calls; the lock keeps the picture from being unloaded in between.
bool LoadPicture(const char* path, CTexPicture* out) {
  CBitmapRes* picture = FindPicture(path);
  if (!out || !picture || !picture->GetData() || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return false;
  picture->Lock();
  out->width = static_cast<uint32_t>(picture->GetWidth());
  out->height = static_cast<uint32_t>(picture->GetHeight());
  out->pixels = picture->GetData();
  out->hasAlpha = picture->HasAlpha();
  return true;
}

void UnloadPicture(const char* path) {
  CBitmapRes* picture = FindPicture(path);
  if (picture && picture->GetLockCount() > 0) picture->Unlock();
}

// The chat window takes its colours in GDI order (0x00BBGGRR).
uint32_t RgbToGdi(uint32_t rgb) { return SwapRedBlue(rgb & 0xFFFFFFu); }

}  // namespace

void InstallClientHooks() {
  // Error boxes of every library go through the one error box.
  SetErrorMsgHook([] { plat::ClipCursorToMainWindow(false); });  // the box must be reachable
  CFile::SetErrorHandler([](const std::string& text) { ErrorMsg(text); });
  SetResErrorBoxHandler([](std::string_view text) { ErrorMsg(text); });
  SetNetErrorMsg(ErrorText);

  C3dEngineHost engine;
  engine.errorMsg = ErrorText;
  engine.trilinearFilter = [] { return g_trilinearFilter != 0; };
  engine.setLastPosition = SetLastPosition;
  engine.loadPicture = LoadPicture;
  engine.unloadPicture = UnloadPicture;
  g_3dHost = engine;
  // True-colour sprite frames get their textures from the engine.
  Install3dTextureHost();

  LanguageFactory languages;
  languages.create = [](LanguageKind kind) { return MakeLanguageObject(static_cast<int>(kind)); };
  languages.destroy = DeleteLanguageObject;
  languages.getLocalizedPath = LocalizedPathOf;
  SetLanguageFactory(languages);

  ModeHost modeHost;
  modeHost.sendWindowMgrMsg = [](int message, intptr_t a, intptr_t b, intptr_t c) -> intptr_t {
    UIWindowMgr* mgr = UIWindowMgr::GetInstance();
    return mgr ? mgr->SendMsg(message, a, b, c) : 0;
  };
  modeHost.showBalloon = [](UITransBalloonText* balloon, const std::string& text, int x, int y, uint32_t colour,
                            int tag) -> UITransBalloonText* {
    UIWindowMgr* mgr = UIWindowMgr::GetInstance();
    return mgr ? mgr->ShowBalloon(balloon, text, x, y, colour, tag) : nullptr;
  };
  modeHost.saveUserConfig = [] {
    if (JsonInfoMgr* mgr = JsonInfoMgr::GetInstance()) mgr->SaveUserConfig();
  };
  SetModeHost(std::move(modeHost));

  UIWindowHost windowHost;
  windowHost.getCurrentMode = [] { return g_modeMgr.GetCurMode(); };
  SetUIWindowHost(windowHost);

  LuaBridgeHost lua;
  lua.getMsgString = GetMsgStr;
  lua.addEntryQueue = [](const EntryQueueRecord& record) {
    if (CEntryQueueMgr* mgr = CEntryQueueMgr::GetInstance()) mgr->Add(record);
  };
  SetLuaBridgeHost(lua);

  ScheduleHost schedules;
  schedules.getMsgStr = [](int id) { return std::string(GetMsgStr(id)); };
  schedules.isWindowOpen = [](int windowId) {
    UIWindowMgr* mgr = UIWindowMgr::GetInstance();
    return mgr && mgr->GetWindow(windowId) != nullptr;
  };
  SetScheduleHost(std::move(schedules));

  g_renderAdapters = std::make_unique<UIRenderAdapters>();
  CSessionHooks session;
  session.jsonInfoMgr = {JsonInfoMgr::CreateInstance, JsonInfoMgr::DestroyInstance};
  session.eotLoader = g_renderAdapters->GetEotLoader();
  session.petEvolutionMgr = {CPetEvolutionMgr::CreateInstance, CPetEvolutionMgr::DestroyInstance};
  session.loadPartyBookingMapList = [](CSession& s) {
    if (s.m_partyBooking) s.m_partyBooking->LoadMapList();
  };
  session.achievementMgr = {CAchievementMgr::CreateInstance, [] {
                              CAchievementMgr::SetCompletedQuery(nullptr);
                              CAchievementMgr::DestroyInstance();
                            }};
  // The achievement table answers the session's questions about the
  // definitions, and the session's progress records tell the table which
  // achievements are complete.
  session.attachAchievementSource = [](CSession& s) {
    s.m_achievementSource = CAchievementMgr::GetInstance();
    CAchievementMgr::SetCompletedQuery([](int32_t id) {
      if (!g_session) return false;
      CAchievementData data;
      g_session->GetAchievementData(&data, id);
      return data.m_completed != 0;
    });
  };
  session.itemInfoMgr = {CItemInfoMgr::CreateInstance, CItemInfoMgr::DestroyInstance};
  session.loadItemInfo = [] {
    CItemInfoMgr* mgr = CItemInfoMgr::GetInstance();
    return mgr && mgr->Load();
  };
  // Init starts with no map rules; the map information table and the
  // server's packets fill them again.
  session.clearMapProperties = [](CSession&) {
    if (CMapPropertyMgr* mgr = CMapPropertyMgr::GetInstance()) mgr->Clear();
  };
  session.resetHotKeys = [](CSession& s) { s.ResetHotKeys(); };
  session.buildEmotionShortcutTable = [](CSession& s) { s.BuildEmotionShortcutTable(); };
  session.fillSkillEffectTables = [](CSession& s) { s.FillSkillEffectTables(); };
  session.refillPetTalkTable = [](CSession& s) { s.ResetPetTalkTable(); };
  session.loadProhibitionLog = [](CSession& s) { s.LoadProhibitionLog(); };
  session.loadXmlTables = [](CSession& s) { s.LoadXmlTables(); };
  SetSessionHooks(session);

  // A fitting new party rings while the party finder's list is closed.
  CPartyBookingHost booking;
  booking.listWindowOpen = [] {
    UIWindowMgr* mgr = UIWindowMgr::GetInstance();
    return mgr && mgr->GetWindow(kWndPartyFinder) != nullptr;
  };
  booking.closedWindowAlarm = [] {
    CSoundMgr::PlayWave("party_alarm.wav", 0.0f, 0.0f, 0.0f, 250, 40, 1.0f);
    if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) {
      mgr->SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(GetMsgStr(1753)), 0xFFFF00, 14);
    }
  };
  CPartyBookingData::SetHost(booking);

  // Item links, item pictures and inventory slots answer from the session.
  InstallItemHosts();

  CSoundMgr::SetWaveSource(&g_waveSource);
  COpeningVideo::SetHost(&g_movieSink, PumpForMovie);

  // Champion-monster effects and the signs over actors reach the actors.
  InstallWorldHosts();
}

void InstallResourceHooks() {
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr) return;
  RegisterResourceTypes(*mgr, MakeModelResPrototypes());
  g_3dHost.resourceLock = &mgr->GetLock();
  mgr->SetChatLineSink([](const std::string& line, uint32_t colour) { AddChatLine(line, colour); });
}

void InstallRenderHooks(UIWindowMgr* windowMgr) {
  if (g_renderAdapters) g_renderAdapters->Install(windowMgr);

  ModeDrawHost draw;
  FillModeDrawHost(&draw);
  draw.getMouse = [](int* x, int* y, int* leftButton) {
    if (x) *x = g_mouse.GetXPos();
    if (y) *y = g_mouse.GetYPos();
    if (leftButton) *leftButton = g_mouse.GetLBtn();
  };
  draw.fadeOutStream = CSoundMgr::FadeOutStream;
  draw.fadeInStream = CSoundMgr::FadeInStream;
  draw.chatLine = [](const std::string& text, uint32_t colour) {
    if (UIWindowMgr* mgr = UIWindowMgr::GetInstance())
      mgr->SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(text.c_str()), static_cast<intptr_t>(RgbToGdi(colour)), 0);
  };
  SetModeDrawHost(std::move(draw));
}

void InstallSessionUiHooks() {
  UIControlsHost controls = GetUIControlsHost();
  controls.luaBridge = g_session ? g_session->m_luaBridge : nullptr;
  SetUIControlsHost(controls);
}

void ClearSessionUiHooks() {
  UIControlsHost controls = GetUIControlsHost();
  controls.luaBridge = nullptr;
  SetUIControlsHost(controls);
}

void ClearRenderHooks() {
  SetModeDrawHost(ModeDrawHost{});
  if (g_renderAdapters) g_renderAdapters->Uninstall();
}

void ClearClientHooks() {
  ClearRenderHooks();
  ClearSessionUiHooks();
  // The fonts' loader goes with the adapters: nothing may keep pointing at it.
  CEmbedFont::DestroyInstance();
  g_renderAdapters.reset();
  SetErrorMsgHook(nullptr);
  CFile::SetErrorHandler(nullptr);
  SetResErrorBoxHandler(nullptr);
  SetNetErrorMsg(nullptr);
  g_3dHost = C3dEngineHost{};
  SetTextureHost(nullptr);
  ClearWorldHosts();
  SetLanguageFactory(LanguageFactory{});
  SetModeHost(ModeHost{});
  SetUIWindowHost(UIWindowHost{});
  SetLuaBridgeHost(LuaBridgeHost{});
  SetScheduleHost(ScheduleHost{});
  SetSessionHooks(CSessionHooks{});
  CPartyBookingData::SetHost(CPartyBookingHost{});
  ClearItemHosts();
  CSoundMgr::SetWaveSource(nullptr);
  COpeningVideo::SetHost(nullptr, nullptr);
}
