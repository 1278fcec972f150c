#include "client/hooks.h"

#include <list>
#include <string>
#include <vector>

#include "3dlib/engine_host.h"
#include "3dlib/renderer.h"
#include "app/mode_draw_host.h"
#include "client/crash_handler.h"
#include "client/mouse.h"
#include "client_fixture.h"
#include "platform/clock.h"
#include "platform/crash.h"
#include "resource/bitmap_res.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "resource/texture_host.h"
#include "session/achievement_mgr.h"
#include "session/cooltimer_mgr.h"
#include "session/session_instance.h"
#include "session/session_name_tables.h"
#include "session/session_records.h"
#include "session/session_status.h"
#include "session/window_spy.h"
#include "support/temp_dir.h"
#include "tools/picture_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/actor_titles.h"
#include "ui/text_engine.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"
#include "world/able_to_make_effect.h"

namespace {

// The hooks of every library, with the file and resource managers of the
// start-up, in a fresh working folder.
class ClientHooks : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    InstallClientHooks();
    ASSERT_TRUE(CFileMgr::CreateInstance());
    ASSERT_TRUE(CResMgr::CreateInstance());
    InstallResourceHooks();
  }
  void TearDown() override {
    CResMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
    ClearClientHooks();
    ClientFixture::TearDown();
  }
};

TEST_F(ClientHooks, TheEnginesPicturesComeFromTheResourceManagerAndStayLockedUntilGivenBack) {
  const std::vector<uint32_t> pixels = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203};
  const std::vector<uint8_t> bmp = tools::WriteBmp24(3, 2, pixels);
  testsupport::WriteHostFile("data/texture/pic.bmp", std::string(bmp.begin(), bmp.end()));
  ASSERT_TRUE(g_3dHost.loadPicture && g_3dHost.unloadPicture);

  CTexPicture picture;
  ASSERT_TRUE(g_3dHost.loadPicture("PIC.bmp", &picture));
  EXPECT_EQ(picture.width, 3u);
  EXPECT_EQ(picture.height, 2u);
  EXPECT_FALSE(picture.hasAlpha);
  ASSERT_NE(picture.pixels, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(picture.pixels, picture.pixels + 6), pixels);
  auto* res = dynamic_cast<CBitmapRes*>(CResMgr::GetInstance()->GetRes("texture\\pic.bmp"));
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->GetLockCount(), 1);
  // Unlocked resources may go: this one must stay while the engine copies it.
  CResMgr::GetInstance()->UnloadAllUnlocked();
  EXPECT_EQ(CResMgr::GetInstance()->GetRes("texture\\pic.bmp"), res);
  g_3dHost.unloadPicture("pic.bmp");
  EXPECT_EQ(res->GetLockCount(), 0);
  // A second give-back does not drive the count below zero.
  g_3dHost.unloadPicture("pic.bmp");
  EXPECT_EQ(res->GetLockCount(), 0);

  // Missing files, names of other types and null names give no picture.
  for (const char* path : {"missing.bmp", "pic.spr", "noextension", static_cast<const char*>(nullptr)}) {
    CTexPicture none;
    EXPECT_FALSE(g_3dHost.loadPicture(path, &none)) << (path ? path : "null");
    EXPECT_EQ(none.pixels, nullptr);
    g_3dHost.unloadPicture(path);
  }
  EXPECT_FALSE(g_3dHost.loadPicture("pic.bmp", nullptr));
  EXPECT_EQ(res->GetLockCount(), 0);
}

TEST_F(ClientHooks, TrueColourSpriteFramesGetEngineTexturesAndActorSignsFindTheirActors) {
  ASSERT_NE(GetTextureHost(), nullptr);
  tools::SprFile file;
  file.trueColourFrames = {{2, 2, std::vector<uint32_t>(4, 0xFF00FF00u)}};
  const std::vector<uint8_t> bytes = tools::WriteSpr(file);
  testsupport::WriteHostFile("data/sprite/tc.spr", std::string(bytes.begin(), bytes.end()));
  const auto* spr = dynamic_cast<CSprRes*>(CResMgr::GetInstance()->GetRes("tc.spr"));
  ASSERT_NE(spr, nullptr);
  ASSERT_NE(spr->GetSprite(1, 0), nullptr);
  EXPECT_NE(spr->GetSprite(1, 0)->tex, nullptr);
  EXPECT_TRUE(GetUIActorTitleHost().findActor && GetUIActorTitleHost().getEmblemFileName);
  int x = 0, y = 0;
  float zoom = 0;
  EXPECT_FALSE(GetUIActorTitleHost().findActor(5, false, &x, &y, &zoom));  // no map: no actor
}

TEST_F(ClientHooks, TheModesDrawingHostIsFilledByTheLibrariesAndTheProgram) {
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  ModeDrawHost& host = GetModeDrawHost();
  // The engine's part.
  EXPECT_TRUE(host.drawScreenRect && host.drawActSprite && host.saveScreenshot);
  // No mode asks for the logo; the server name and the character id come
  // with the modes' hosts (InstallModeHosts), later in the start-up.
  EXPECT_FALSE(host.drawLogo);
  ASSERT_TRUE(host.getMouse && host.fadeInStream && host.fadeOutStream && host.chatLine);

  g_mouse.SetXPos(123);
  g_mouse.SetYPos(45);
  int x = 0, y = 0, left = -1;
  host.getMouse(&x, &y, &left);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 45);
  EXPECT_EQ(left, g_mouse.GetLBtn());
  // Without a sound manager the fades do nothing.
  host.fadeOutStream();
  host.fadeInStream();

  // The chat window takes GDI order: red and blue swap.
  host.chatLine("shot0001.jpg is Saved.", 0x00123456);
  ASSERT_FALSE(mgr->GetPendingChatLines().empty());
  EXPECT_EQ(mgr->GetPendingChatLines().back().text, "shot0001.jpg is Saved.");
  EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x00563412u);

  // The render step adds the window framework's engines and takes them away.
  InstallRenderHooks(mgr);
  EXPECT_NE(GetUITextEngine(), nullptr);
  ClearRenderHooks();
  EXPECT_EQ(GetUITextEngine(), nullptr);
  UIWindowMgr::DestroyInstance();
  g_mouse.SetXPos(0);
  g_mouse.SetYPos(0);

  ClearClientHooks();
  EXPECT_FALSE(GetModeDrawHost().chatLine || GetModeDrawHost().drawScreenRect || GetModeDrawHost().getMouse);
  InstallClientHooks();  // for TearDown
}

TEST_F(ClientHooks, TheAchievementTableServesTheSessionAndAsksItWhichAreComplete) {
  testsupport::WriteHostFile("System/Achievement_list.lub",
                             "function main()\n"
                             "InsertAchieveInfo(7, 'Slayer', 'b', 'c', 5)\n"
                             "InsertAchieveResource(7, 'Hunt', 3, 0)\n"
                             "InsertAchieveRewardTitle(7, 42)\n"
                             "InsertAchieveUIType(7, 1, 'count')\n"
                             "SetAchieveIDByTab(7, 2, 3)\n"
                             "SetAchieveIDByTab(8, 2, 3)\n"
                             "return true, 'good'\nend\n");
  ASSERT_TRUE(CreateSession());
  WindowSpy windows({});  // a completed entry is noted to its window through the live manager
  CAchievementMgr* mgr = CAchievementMgr::GetInstance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(SessionRecords().AchievementSource(), mgr);
  EXPECT_EQ(mgr->CountCompletedInTab(2, -1), 0);

  CAchievementPacketRecord record;
  record.m_id = 7;
  record.m_completed = 1;
  record.m_progress[0] = 3;
  SessionRecords().UpdateAchievementData(record);
  EXPECT_EQ(mgr->CountCompletedInTab(2, -1), 1);
  CAchievementPacketRecord other;  // only a completed byte of 1 counts
  other.m_id = 8;
  other.m_completed = 2;
  SessionRecords().UpdateAchievementData(other);
  EXPECT_EQ(mgr->CountCompletedInTab(2, -1), 1);
  EXPECT_EQ(SessionRecords().AddCompletedAchievement(7), 42);
  EXPECT_EQ(SessionRecords().AddCompletedAchievement(8), -1);  // no reward title
  ASSERT_TRUE(SessionRecords().BuildAchievementList(7));
  ASSERT_EQ(SessionRecords().TrackedAchievements().size(), 1u);
  EXPECT_EQ(SessionRecords().TrackedAchievements()[0].title, "Slayer");
  ASSERT_EQ(SessionRecords().TrackedAchievements()[0].lines.size(), 1u);
  EXPECT_EQ(SessionRecords().TrackedAchievements()[0].lines[0].text, "- Hunt (3/3)");
  EXPECT_EQ(SessionRecords().TrackedAchievements()[0].lines[0].done, 1);

  DestroySession();
  EXPECT_EQ(CAchievementMgr::GetInstance(), nullptr);
}

TEST_F(ClientHooks, TheCrashReportTellsTheLaunchHistoryAndTheJobAndNoMapOutsideTheGame) {
  ASSERT_TRUE(CreateSession());
  SessionNameTables().JobNameTable() = {"Novice", "Swordsman"};
  SessionStatus().m_job = 1;
  SessionStatus().m_startX = 17;
  {
    CAbleToMakeEffect launcher;
    launcher.LaunchEffect(0x2A1, 0, 0, 0, 0);  // no world: recorded, nothing made
  }
  plat::CrashContext context;
  CUnhandledExceptionHandler::FormatReport(context);
  const std::string report = CUnhandledExceptionHandler::GetReport();
  EXPECT_NE(report.find("Launch Info"), std::string::npos);
  EXPECT_NE(report.find("02A1 "), std::string::npos) << report;
  EXPECT_NE(report.find("Job : Swordsman\r\n"), std::string::npos) << report;
  // Outside a map the map line is left out.
  EXPECT_EQ(report.find(" 17 0\r\n"), std::string::npos) << report;
  DestroySession();
  // Once the hooks are gone the report says nothing of the game.
  ClearClientHooks();
  CUnhandledExceptionHandler::FormatReport(context);
  EXPECT_NE(std::string(CUnhandledExceptionHandler::GetReport()).find("Job : \r\n"), std::string::npos);
  InstallClientHooks();  // for TearDown
}

// A window that lays a cool-down sweep over itself as it draws, as the
// shortcut bar and the quick slots do.
class SweepingWindow : public UIWindow {
 public:
  void OnDraw() override {
    CCooltimer& sweep = m_sweeps.emplace_back(0, 4, 4, 10000, static_cast<int32_t>(plat::GetTickMs()), 0, 0);
    CCooltimerMgr::GetInstance()->BuildOverlay(0, 0, 12, 12, sweep, 0, 100, 100);
  }
  std::list<CCooltimer> m_sweeps;  // the records the queue points into
};

TEST_F(ClientHooks, TheWindowManagerDrawsTheSweepsAWindowQueuedRightAfterTheWindow) {
  CRenderer renderer(0, nullptr);
  renderer.SetViewport(640, 480);
  g_renderer = &renderer;  // the sweeps are the renderer's primitives
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  ASSERT_TRUE(CCooltimerMgr::CreateInstance());
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  auto* window = new SweepingWindow;
  window->Create(40, 40);
  mgr->AddWindow(window);
  for (int frame = 0; frame < 3; ++frame) {
    window->Invalidate();
    mgr->Render();
    ASSERT_EQ(window->m_sweeps.size(), static_cast<size_t>(frame + 1));
    // Handed on as the window was put, not kept for ever.
    EXPECT_TRUE(CCooltimerMgr::GetInstance()->m_darkQueue.empty()) << frame;
  }
  UIWindowMgr::DestroyInstance();
  CCooltimerMgr::DestroyInstance();
  g_renderer = nullptr;
}

}  // namespace
