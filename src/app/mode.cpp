#include "app/mode.h"

#include <algorithm>
#include <cstdio>

#include "app/folder_util.h"
#include "app/globals.h"
#include "app/mode_draw_host.h"
#include "app/mode_host.h"
#include "app/mode_mgr.h"
#include "app/run_report.h"
#include "app/text_util.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "ui/ui_msgs.h"

namespace {
constexpr uint32_t kBalloonLingerMs = 100;
constexpr uint32_t kFadeMs = 255;

ModeDrawHost g_modeDrawHost;

// The fades of every mode share one start time (process-wide).
struct FadeState {
  uint32_t start = 0;
  bool started = false;
} g_fade;

// One screenshot number for the whole run; every name tried uses one up.
int g_screenShotCounter = 0;

// The substitution alphabet of the character-id watermark, one letter per digit.
constexpr char kWatermarkLetters[11] = "QHZTMKWRXF";

// The characters that cannot stand in a file name become '_', and so do
// control bytes (a server's name may hold escapes, bells or line breaks that
// would reach the file name and the "is Saved." line). No code page uses a
// control byte as a trail byte, so each is a character of its own.
std::string ToValidFileName(std::string name) {
  MakeValidFileName(name);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  return name;
}

int ScreenWidth() { return g_modeDrawHost.screenWidth ? g_modeDrawHost.screenWidth() : 0; }
int ScreenHeight() { return g_modeDrawHost.screenHeight ? g_modeDrawHost.screenHeight() : 0; }

void FullScreenBlack(uint32_t alpha) {
  if (g_modeDrawHost.drawScreenRect) g_modeDrawHost.drawScreenRect(0, 0, ScreenWidth(), ScreenHeight(), alpha << 24);
}

}  // namespace

void SetModeDrawHost(ModeDrawHost host) { g_modeDrawHost = std::move(host); }
ModeDrawHost& GetModeDrawHost() { return g_modeDrawHost; }

CMode::CMode() : m_helpBalloonTick(plat::GetTickMs()), m_mouseAnimStartTick(m_helpBalloonTick) {}

CMode::~CMode() = default;

int CMode::Run() { return 0; }

void CMode::OnInit(const std::string& worldName) {}

void CMode::OnExit() {}

void CMode::OnUpdate() {}

void CMode::OnUpdateWhileWaiting(bool pollNetwork) {}

void CMode::OnChangeState(int subMode) {}

int CMode::SendMsg(int message, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  switch (message) {
    case kModeMsgQuit: {
      NoteRunEnd("the player quit");
      const ModeHost& host = GetModeHost();
      if (host.saveUserConfig) host.saveUserConfig();
      m_loopCond = 0;
      // Clears the current mode's loop as well, opens the regional homepage
      // for the services that want it and ends the manager's loop.
      g_modeMgr.Quit();
      break;
    }
    case kModeMsgScreenShot:
      m_isScreenShot = 1;
      if (p1 != 0) m_screenShotPrefix = reinterpret_cast<const char*>(p1);
      break;
    default:
      break;
  }
  return 0;
}

int CMode::SetCursor(int cursorType) {
  if (cursorType == m_cursorType) return cursorType;
  m_cursorType = cursorType;
  m_cursorFrame = 0;
  m_mouseAnimStartTick = plat::GetTickMs();
  const ModeHost& host = GetModeHost();
  if (!host.sendWindowMgrMsg) return cursorType;
  return static_cast<int>(host.sendWindowMgrMsg(kMgrMsgSetCursor, cursorType, 0, 0));
}

int CMode::ShowBalloonText(const std::string& text, int x, int y, uint32_t colour, int tag) {
  if (text.empty()) return 0;
  std::string shown = text;
  UnderscoreToBlank(shown.data());
  m_helpBalloonTick = plat::GetTickMs();
  const ModeHost& host = GetModeHost();
  if (!host.showBalloon) return 0;
  m_helpBalloon = host.showBalloon(m_helpBalloon, shown, x, y, colour, tag);
  return m_helpBalloon ? 1 : 0;
}

void CMode::HideBalloonText() {
  if (!m_helpBalloon) return;
  const ModeHost& host = GetModeHost();
  if (host.deleteBalloon) host.deleteBalloon(m_helpBalloon);
  m_helpBalloon = nullptr;
  m_helpBalloonTick = plat::GetTickMs();
}

void CMode::ExpireBalloonText() {
  if (!m_helpBalloon) return;
  if (!plat::TimeReached(plat::GetTickMs(), m_helpBalloonTick + kBalloonLingerMs)) return;
  const ModeHost& host = GetModeHost();
  if (host.deleteBalloon) host.deleteBalloon(m_helpBalloon);
  m_helpBalloon = nullptr;
}

bool CMode::ApplyPendingSubMode() {
  if (m_nextSubMode == -1) return false;
  m_subMode = m_nextSubMode;
  m_subModeCnt = 0;
  m_nextSubMode = -1;
  OnChangeState(m_subMode);
  return true;
}

// --- drawing helpers ---------------------------------------------------------------

void CMode::DrawMouseCursor() {
  // A cursor whose files are missing draws nothing; drawn at every frame, it
  // does not search for them at each.
  CResMgr* res = CResMgr::GetInstance();
  if (!res) return;
  auto* act = dynamic_cast<CActRes*>(res->GetResRemembered("cursors.act"));
  auto* spr = dynamic_cast<CSprRes*>(res->GetResRemembered("cursors.spr"));
  if (!act || !spr) return;
  const uint32_t now = plat::GetTickMs();
  const uint32_t ticks = (now - m_mouseAnimStartTick) / 24;
  uint32_t divisor = 4;
  switch (m_cursorType) {
    case 5:
      divisor = 20;
      break;
    case 7:
      divisor = 10;
      break;
    case 9:
      divisor = 1;
      break;
    case 10:
      divisor = 6;
      break;
    case 11:
      divisor = 3;
      break;
    case 13:
      divisor = 2;
      break;
    default:
      break;
  }
  const uint32_t n = static_cast<uint32_t>(std::max(1, act->GetMotionCount(m_cursorType)));
  const uint32_t step = ticks / divisor;
  int mouseX = 0, mouseY = 0, leftButton = 0;
  if (g_modeDrawHost.getMouse) g_modeDrawHost.getMouse(&mouseX, &mouseY, &leftButton);
  if (m_cursorType == 1) {
    m_cursorFrame = static_cast<int>(step / n >= 1 ? n - 1 : step % n);
  } else if (m_cursorType == 2 || m_cursorType == 9) {
    if (leftButton != 0) {
      m_cursorFrame = static_cast<int>(step / n >= 1 ? n - 1 : step % n);
    } else {
      m_mouseAnimStartTick = now;
      m_cursorFrame = 0;
    }
  } else {
    m_cursorFrame = static_cast<int>(step % n);
  }
  const ModeHost& host = GetModeHost();
  if (host.sendWindowMgrMsg) host.sendWindowMgrMsg(kMgrMsgSetCursorFrame, m_cursorFrame, 0, 0);
  DrawActSprite(static_cast<int>(static_cast<float>(mouseX) + m_cursorOffsetX),
                static_cast<int>(static_cast<float>(mouseY) + m_cursorOffsetY), act, spr, m_cursorType, m_cursorFrame,
                1.0f, 0, 0xFAFFFFFF);
}

void CMode::DrawActSprite(int x, int y, CActRes* act, CSprRes* spr, int action, int motion, float scale, int angle,
                          uint32_t argb) {
  if (g_modeDrawHost.drawActSprite) g_modeDrawHost.drawActSprite(x, y, act, spr, action, motion, scale, angle, argb);
}

void CMode::DrawTexture(int left, int top, int right, int bottom, int angle, float rhw, uint32_t argb,
                        CTexture* texture, float u0, float v0, float u1, float v1) {
  if (g_modeDrawHost.drawTexture)
    g_modeDrawHost.drawTexture(left, top, right, bottom, angle, rhw, argb, texture, u0, v0, u1, v1);
}

void CMode::FadeOut(bool showLogo) {
  // Also when the program is ending (its window closed, or the player quit):
  // the window stays until shutdown, and the player sees the last frame
  // darken and the music fade before it goes.
  ModeDrawHost& h = g_modeDrawHost;
  if (h.fadeOutStream) h.fadeOutStream();
  g_fade.start = plat::GetTickMs();
  g_fade.started = true;
  if (h.saveScreen) h.saveScreen();
  for (;;) {
    const uint32_t elapsed = plat::GetTickMs() - g_fade.start;
    if (elapsed >= kFadeMs) break;
    FullScreenBlack(elapsed);
    if (showLogo && h.drawLogo) h.drawLogo(ScreenWidth() - 192, ScreenHeight() - 122);
    if (h.drawScene && h.drawScene() && h.present) h.present();
    if (h.restoreScreen) h.restoreScreen();
    // Gives the clock a chance to move (a manual clock moves only on sleep).
    plat::SleepMs(1);
  }
}

void CMode::DrawFadeIn() {
  if (m_fadeInCount) {
    g_fade.start = plat::GetTickMs();
    g_fade.started = true;
    if (g_modeDrawHost.fadeInStream) g_modeDrawHost.fadeInStream();
    m_fadeInCount = 0;
  }
  if (!g_fade.started) return;
  const uint32_t elapsed = plat::GetTickMs() - g_fade.start;
  if (elapsed < kFadeMs) FullScreenBlack(kFadeMs - elapsed);
}

void CMode::ProcessScreenShot() {
  if (!m_isScreenShot) return;
  ModeDrawHost& h = g_modeDrawHost;
  static const char* const kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
  const plat::LocalTime t = plat::GetLocalTime();
  const char* weekday = kWeekdays[(t.weekday % 7 + 7) % 7];
  char stamp[160] = {};
  if (g_serviceType == 0) {
    const uint32_t id = h.characterId ? h.characterId() : 0;
    if (id != 0) {
      char digits[16];
      std::snprintf(digits, sizeof(digits), "%u", id % 1000000000u);
      std::string mark;
      for (const char* d = digits; *d; ++d) mark.push_back(kWatermarkLetters[*d - '0']);
      std::snprintf(stamp, sizeof(stamp), "%d/%02d/%02d/%s  %02d: %02d: %02d     %s", t.year, t.month, t.day, weekday,
                    t.hour, t.minute, t.second, mark.c_str());
    }
  } else {
    std::snprintf(stamp, sizeof(stamp), "%d/%02d/%02d/%s  %02d: %02d: %02d", t.year, t.month, t.day, weekday, t.hour,
                  t.minute, t.second);
  }
  if (h.drawScreenText) {
    const int y = ScreenHeight() - 16;
    h.drawScreenText(5, y, stamp, 0);
    h.drawScreenText(3, y, stamp, 0);
    h.drawScreenText(4, y + 1, stamp, 0);
    h.drawScreenText(4, y - 1, stamp, 0);
    h.drawScreenText(4, y, stamp, 0xFFFFFF);
  }
  m_isScreenShot = 0;
  const std::string folder = g_programFolder + "\\ScreenShot";
  if (!plat::IsDirectory(folder) && !MakeDirectoryPath(folder)) return;
  const std::string server =
      g_serviceType == 15 || !h.selectedServerName ? std::string() : ToValidFileName(h.selectedServerName());
  const std::string base = folder + "\\" + ToValidFileName(m_screenShotPrefix) + "screen" + server;
  std::string name;
  // Every number tried is used up; an existing file is never overwritten, nor
  // a link (dangling or not) written through.
  do {
    char number[16];
    std::snprintf(number, sizeof(number), "%03d", g_screenShotCounter++);
    name = base + number + ".jpg";
  } while (plat::IsNameTaken(name));
  if (h.saveScreenshot) h.saveScreenshot(name, "scr_logo.bmp");
  if (h.chatLine) h.chatLine(name + " is Saved.", 0x00FF00);
  m_screenShotPrefix.clear();
}
