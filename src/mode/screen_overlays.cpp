// The glyphs are sprites of the effect folder, one motion (or action) per
// digit.

#include "mode/screen_overlays.h"

#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "app/mode_draw_host.h"
#include "mode/game_mode.h"
#include "mode/map_screen_values.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/character_numbers.h"
#include "session/session_current_map.h"
#include "session/session_status.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/social/illust_wnd.h"
#include "windows/social/picture_window_ids.h"
#include "world/game_actor.h"
#include "world/mode_balloons.h"
#include "world/mode_drag.h"
#include "world/mode_picking.h"

namespace {

// "이팩트\" (code page 949): the effect sprites' folder.
#define TOLV_EFFECT_FOLDER "\xC0\xCC\xC6\xD1\xC6\xAE\\"
constexpr char kNumberFont[] = TOLV_EFFECT_FOLDER "\xBC\xFD\xC0\xDA";  // 숫자
constexpr char kRankFont[] = TOLV_EFFECT_FOLDER "RankFont";
constexpr char kTimeFont[] = TOLV_EFFECT_FOLDER "TimeFont";
constexpr char kTimeAttack[] = TOLV_EFFECT_FOLDER "TimeAttack";
#undef TOLV_EFFECT_FOLDER

constexpr uint32_t kGlyphColour = 0xFAFFFFFFu;
constexpr int kTimeGlyphWidth = 40;
constexpr int kTimeDigitsY = 40;
constexpr int kRankStep = 25;
constexpr int kRankSlash = 10;
constexpr int kTimeSeparator = 10;
constexpr uint32_t kTimeAttackMs = 3000;
constexpr uint32_t kTimeFontRestartMs = 5000;
constexpr int kMaxShownValue = 9999;
// Steps of the logic clock, and how many the time-attack animation holds a motion.
constexpr uint32_t kStepsPerSecond = 60;
constexpr uint32_t kStepsPerMotion = 3;
// The count-down of kind 3 counts this many frames a second.
constexpr int64_t kCountdownFramesPerSecond = 30;

// The illustration's places by position: 0 to 2 along the bottom, 3 and 4
// in the centre, anything else at the top left.
constexpr int kIllustLeftX = 200, kIllustTopX = 160;

struct Sprite {
  CActRes* act = nullptr;
  CSprRes* spr = nullptr;
};

// The pair base + ".act" and base + ".spr"; null members when missing.
Sprite LoadSprite(const std::string& base) {
  Sprite s;
  CResMgr* res = CResMgr::GetInstance();
  if (!res) return s;
  s.act = dynamic_cast<CActRes*>(res->GetRes((base + ".act").c_str()));
  s.spr = dynamic_cast<CSprRes*>(res->GetRes((base + ".spr").c_str()));
  return s;
}

void ScreenSize(int* width, int* height) {
  if (g_renderer) {
    *width = g_renderer->GetWidth();
    *height = g_renderer->GetHeight();
  } else {
    *width = UIScreenWidth();
    *height = UIScreenHeight();
  }
}

void MousePosition(int* x, int* y) {
  int button = 0;
  *x = *y = 0;
  if (const auto& getMouse = GetModeDrawHost().getMouse) getMouse(x, y, &button);
}

}  // namespace

std::vector<int> CScreenOverlays::DecimalDigits(int value) {
  std::vector<int> digits;
  value = std::clamp(value, 0, kMaxShownValue);
  do {
    digits.push_back(value % 10);
    value /= 10;
  } while (value > 0);
  return digits;
}

std::vector<int> CScreenOverlays::TimeGlyphs(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  const int64_t units[4] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  std::vector<int> glyphs;
  for (int i = 0; i < 4; ++i) {
    // Only the non-zero higher units, and every unit below the first shown.
    if (glyphs.empty() && units[i] == 0 && i < 3) continue;
    if (!glyphs.empty()) glyphs.push_back(kTimeSeparator);
    std::string text = std::to_string(units[i]);
    if (text.size() < 2) text.insert(0, 1, '0');
    for (char c : text) glyphs.push_back(c - '0');
  }
  return glyphs;
}

void CScreenOverlays::DrawOverWindows() {
  // Ranked maps (player-versus-player or the ranking property) show the
  // rank numbers and the time attack.
  if ((m_mode.m_world && m_mode.m_world->m_pvpFlag) || SessionCurrentMap().m_mapPropFlag17 != 0) {
    DrawRankNumbers();
    DrawTimeAttack();
  }
  MapScreenValues::ScreenTimer& countdown = g_mapScreenValues.screenTimer;
  if (countdown.shown) {
    if (countdown.kind == 3) AdvanceCountdown(&countdown.time);
    DrawTimeDigits(countdown.time, countdown.kind);
  }
  DrawDragIcon();
}

void CScreenOverlays::DrawDragIcon() {
  if (m_mode.Drag().m_drag.sourceKind == 0) return;
  UIWindowMgr& mgr = WindowMgr();
  if (const UIWindow* capture = mgr.GetCapture(); capture && mgr.GetWindowId(capture) == kWndCashShop)
    return;  // the store draws the item it took itself
  // A messenger row is no item: it has no icon.
  if (m_mode.Drag().m_drag.sourceKind == kDragMessengerRow) return;
  if (m_mode.Drag().m_drag.spriteName.empty()) {
    m_mode.ClearDrag();
    return;
  }
  const Sprite sprite = LoadSprite(m_mode.Drag().m_drag.spriteName);
  if (!sprite.act || !sprite.spr) return;
  int x = 0, y = 0;
  MousePosition(&x, &y);
  m_mode.DrawActSprite(x, y, sprite.act, sprite.spr, 0, 0, 1.0f, 0, kGlyphColour);
}

void CScreenOverlays::UpdateIllustration() {
  UIWindowMgr& mgr = WindowMgr();
  UIWindow* window = mgr.GetWindow(kWndIllust);
  if (m_mode.Balloons().m_cutinPos == -1) {
    if (window) mgr.DeleteWindow(kWndIllust);
    return;
  }
  if (m_mode.Balloons().m_cutinName.empty()) return;
  if (window && m_shownCutinPos == m_mode.Balloons().m_cutinPos && m_shownCutinName == m_mode.Balloons().m_cutinName)
    return;
  m_shownCutinPos = m_mode.Balloons().m_cutinPos;
  m_shownCutinName = m_mode.Balloons().m_cutinName;
  if (!window) window = mgr.MakeWindow(kWndIllust);
  if (!window) return;
  const int pos = m_mode.Balloons().m_cutinPos;
  const bool centred = pos == 3 || pos == 4;
  // Plain first; the kind then adds a title bar (3) and a close button (3, 4).
  // A kind the step does not know shows no picture.
  window->SendMsg(nullptr, kMsgIllustMode, UIIllustWnd::kModePlain, 0, 0, 0);
  if (pos == 3) window->SendMsg(nullptr, kMsgIllustMode, UIIllustWnd::kModeTitleBar, 0, 0, 0);
  if (pos >= 0 && pos <= 4)
    window->SendMsg(nullptr, kMsgIllustPicture, reinterpret_cast<intptr_t>(m_mode.Balloons().m_cutinName.c_str()), 0, 0,
                    0);
  int width = 0, height = 0;
  ScreenSize(&width, &height);
  const int w = window->m_w, h = window->m_h;
  int centreX = kIllustTopX, top = 0;
  switch (pos) {
    case 0:
      centreX = kIllustLeftX, top = height - h;
      break;
    case 1:
      centreX = width / 2, top = height - h;
      break;
    case 2:
      centreX = width - kIllustLeftX, top = height - h;
      break;
    case 3:
    case 4:
      centreX = width / 2, top = (height - h) / 2;
      break;
    default:
      break;
  }
  window->Move(centreX - w / 2, top);
  if (centred) window->SendMsg(nullptr, kMsgIllustMode, pos, 0, 0, 0);
}

void CScreenOverlays::DrawTargetLevel() {
  if (m_mode.Picking().m_targetMode == 0 || m_mode.Picking().m_targetLevel == 0) return;
  if (m_targetLevelDigits.empty() || m_targetLevelSplit != m_mode.Picking().m_targetLevel) {
    m_targetLevelDigits = DecimalDigits(m_mode.Picking().m_targetLevel);
    m_targetLevelSplit = m_mode.Picking().m_targetLevel;
  }
  const Sprite font = LoadSprite(kNumberFont);
  if (!font.act || !font.spr) return;
  int mouseX = 0, mouseY = 0;
  MousePosition(&mouseX, &mouseY);
  const int count = static_cast<int>(m_targetLevelDigits.size());
  const int x0 = mouseX + static_cast<int>(m_mode.m_cursorOffsetX) + 24 + 16 * (count - 1);
  const int y = mouseY + static_cast<int>(m_mode.m_cursorOffsetY);
  for (int i = 0; i < count; ++i)
    m_mode.DrawActSprite(x0 - 16 * i, y, font.act, font.spr, 0, m_targetLevelDigits[static_cast<size_t>(i)], 2.0f, 0,
                         kGlyphColour);
}

void CScreenOverlays::DrawRankNumbers() {
  const CGameActor* player = m_mode.m_world ? m_mode.m_world->GetPlayer<CGameActor>() : nullptr;
  if (!player || player->m_rankValue <= 0 || player->m_rank <= 0) return;
  const Sprite font = LoadSprite(kRankFont);
  if (!font.act || !font.spr) return;
  int width = 0, height = 0;
  ScreenSize(&width, &height);
  // The digits, ones first, leftward from x.
  const auto row = [&](int value, int x, int y) {
    for (int digit : DecimalDigits(value)) {
      m_mode.DrawActSprite(x, y, font.act, font.spr, digit, 0, 1.0f, 0, kGlyphColour);
      x -= kRankStep;
    }
  };
  const int points = std::min(player->m_rankValue, kMaxShownValue);
  row(points, width - 80 + kRankStep * static_cast<int>(DecimalDigits(points).size()), height - 30);
  m_mode.DrawActSprite(width - 80, height - 40, font.act, font.spr, kRankSlash, 0, 1.0f, 0, kGlyphColour);
  row(player->m_rank, width - 105, height - 50);
}

void CScreenOverlays::DrawTimeAttack() {
  const CGameActor* player = m_mode.m_world ? m_mode.m_world->GetPlayer<CGameActor>() : nullptr;
  if (!player || player->m_rankValue <= 1 || player->m_rank != 1) return;
  const uint32_t start = SessionStatus().Numbers().rankOneTime;
  DrawTimeDigits(start, 1);
  const uint32_t elapsed = plat::GetTickMs() - start;
  if (elapsed >= kTimeAttackMs) return;
  const Sprite anim = LoadSprite(kTimeAttack);
  if (!anim.act || !anim.spr) return;
  const int motion = static_cast<int>(elapsed * kStepsPerSecond / 1000 / kStepsPerMotion);
  if (motion >= anim.act->GetMotionCount(0)) return;
  int width = 0, height = 0;
  ScreenSize(&width, &height);
  m_mode.DrawActSprite(width / 2, 120, anim.act, anim.spr, 0, motion, 1.0f, 0, kGlyphColour);
}

void CScreenOverlays::DrawTimeDigits(int64_t value, int kind) {
  const uint32_t now = plat::GetTickMs();
  int64_t seconds = 0;
  switch (kind) {
    case 0:
      if (m_timeFontStart == 0 || now - m_timeFontStart > kTimeFontRestartMs) m_timeFontStart = now;
      seconds = (now - m_timeFontStart) / 1000;
      break;
    case 1:
      seconds = static_cast<int32_t>(now - static_cast<uint32_t>(value)) / 1000;
      break;
    case 2:
      seconds = static_cast<int32_t>(static_cast<uint32_t>(value) - now) / 1000;
      break;
    case 3:
      seconds = value / kCountdownFramesPerSecond;
      break;
    default:
      return;
  }
  const std::vector<int> glyphs = TimeGlyphs(seconds);
  const Sprite font = LoadSprite(kTimeFont);
  if (!font.act || !font.spr) return;
  int width = 0, height = 0;
  ScreenSize(&width, &height);
  const int count = static_cast<int>(glyphs.size());
  int x = width / 2 - kTimeGlyphWidth * count / 2 + kTimeGlyphWidth / 2;
  for (int glyph : glyphs) {
    m_mode.DrawActSprite(x, kTimeDigitsY, font.act, font.spr, 0, glyph, 1.0f, 0, kGlyphColour);
    x += kTimeGlyphWidth;
  }
}

void CScreenOverlays::AdvanceCountdown(int64_t* frames) {
  const uint32_t now = plat::GetTickMs();
  if (m_countdownTick == 0 || *frames <= 0) {
    m_countdownTick = now;
    return;
  }
  const int64_t due = static_cast<int64_t>(now - m_countdownTick) * kCountdownFramesPerSecond / 1000;
  if (due <= 0) return;
  *frames = std::max<int64_t>(*frames - due, 0);
  m_countdownTick += static_cast<uint32_t>(due * 1000 / kCountdownFramesPerSecond);
}
