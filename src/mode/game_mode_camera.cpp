// The camera under the right mouse button and the wheel: turn (right drag),
// tilt (Shift), zoom (Ctrl, or the wheel). Only the view's targets change;
// the view moves toward them in its own step. A map with a view-point entry
// keeps every change inside that entry's bounds (values counted from 1:
// 1 minimum distance, 2 distance range, 4 and 5 longitude, 7 upper and 8
// lower latitude).

#include <algorithm>

#include "3dlib/view.h"
#include "3dmath/math3d.h"
#include "mode/chat/command_switches.h"
#include "mode/game_mode.h"
#include "session/session_options.h"
#include "session/session_skills.h"
#include "session/skill_data.h"
#include "sound/sound_mgr.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "world/game_actor.h"
#include "world/mode_map_state.h"
#include "world/mode_picking.h"

namespace {

constexpr int kCursorRotate = 4;
constexpr int kDoubleClickLatitude = -50;
constexpr float kShiftWheelTilt = 5.0f;
constexpr int kSkillZoomFree = 441;
constexpr int kEffectZoomLimit = 334;
constexpr int kStateSitting = 6;
// The shortcut-bar columns the quick spells use: the right button's, and the
// wheel's for a turn up and down.
constexpr int kQuickSpellColumn = 8, kQuickSpellWheelUp = 7, kQuickSpellWheelDown = 6;

// The latitude bounds of a tilt: first raised to the lower bound, then
// lowered to the upper one (indoors without Ctrl the upper lies below the
// lower, so the upper wins).
float BoundLatitude(const CGameModeState& mode, float latitude, bool ctrl, float targetDistance) {
  float lower = 0, upper = 0;
  if (mode.MapState().m_bMapCamera) {
    lower = mode.MapState().m_mapCamera[7];
    upper = mode.MapState().m_mapCamera[6];
  } else {
    const float span =
        mode.MapState().m_bOpenCameraMap ? CGameMode::kOutdoorLatitudeSpan : CGameMode::kIndoorLatitudeSpan;
    lower = -45.0f - span;
    upper = ctrl && targetDistance <= g_outdoorViewDistanceMax ? span - 45.0f : span - 70.0f;
  }
  if (latitude < lower) latitude = lower;
  if (latitude > upper) latitude = upper;
  return latitude;
}

float MaxDistance(const CGameModeState& mode) {
  return mode.MapState().m_bOpenCameraMap ? g_outdoorViewDistanceMax : g_indoorViewDistanceMax;
}

// The distance range of a map's view-point entry.
float BoundMapCameraDistance(const CGameModeState& mode, float distance) {
  return std::clamp(
      distance, static_cast<float>(mode.MapState().m_mapCamera[0]),
      static_cast<float>(mode.MapState().m_mapCamera[0] + std::max<int>(0, mode.MapState().m_mapCamera[1])));
}

// The longitude a right drag may turn to: the view-point entry's bounds, 20
// degrees about the fixed angle indoors, anything outdoors.
float BoundLongitude(const CGameModeState& mode, float longitude) {
  if (mode.MapState().m_bMapCamera)
    return std::clamp(longitude,
                      static_cast<float>(std::min(mode.MapState().m_mapCamera[3], mode.MapState().m_mapCamera[4])),
                      static_cast<float>(std::max(mode.MapState().m_mapCamera[3], mode.MapState().m_mapCamera[4])));
  if (!mode.MapState().m_bOpenCameraMap)
    return std::clamp(longitude, mode.MapState().m_cameraAngle - 20.0f, mode.MapState().m_cameraAngle + 20.0f);
  return longitude;
}

}  // namespace

void CGameMode::ProcessCameraDrag() {
  if (!m_view) return;
  GameModeGlobals& g = g_gameModeGlobals;
  switch (m_mouse.right) {
    case 1:  // pressed
      DeleteWnd(kWndMenu);
      SendMsg(kReqEndDrag);
      SendMsg(kReqEndAiming);
      Picking().m_rClickX = m_mouse.x;
      Picking().m_rClickY = m_mouse.y;
      // The quick spell: the right button also uses a slot of the shortcut bar.
      if (g_commandSwitches.quickSpell != 0)
        if (UIWindow* bar = GetWnd(kWndShortcut)) bar->SendMsg(nullptr, kMsgUseShortcut, kQuickSpellColumn);
      break;
    case 4:  // double click
      if (MapState().m_bMapCamera) break;
      if (m_ctrlHeld) {
        m_view->m_destDistance = g_indoorViewDistanceMax;
      } else if (m_shiftHeld) {
        m_view->m_destLatitude = kDoubleClickLatitude;
      } else if (MapState().m_bOpenCameraMap && g_commandSwitches.quickSpell == 0) {
        m_view->m_destLongitude = 0;
      }
      break;
    case 2: {  // held
      const int dx = m_mouse.x - Picking().m_prevMouseX;
      const int dy = m_mouse.y - Picking().m_prevMouseY;
      if (!m_altHeld && !m_shiftHeld) {
        SetCursor(kCursorRotate);
        if (MapState().m_bMapCamera || !MapState().m_bOpenCameraMap) {
          m_view->m_destLongitude = BoundLongitude(*this, m_view->m_destLongitude + static_cast<float>(dx));
        } else {
          m_view->AddLongitude(static_cast<float>(dx));
        }
        CSoundMgr::SetListenerAngle(m_view->m_destLongitude);
      }
      if (m_shiftHeld && !m_altHeld) {
        g.viewLatitude = BoundLatitude(*this, m_view->m_destLatitude - static_cast<float>(dy / 2), m_ctrlHeld,
                                       m_view->m_destDistance);
        m_view->m_destLatitude = g.viewLatitude;
      }
      if (m_ctrlHeld) {
        float distance = m_view->m_destDistance - static_cast<float>(dy / 2);
        if (MapState().m_bMapCamera) {
          distance = BoundMapCameraDistance(*this, distance);
        } else {
          distance = std::min(distance, MaxDistance(*this));
          distance = std::max(distance, g_viewDistanceMin);
        }
        g.viewDistance = distance;
        m_view->m_destDistance = distance;
      }
      break;
    }
    default:
      break;
  }
}

void CGameMode::ProcessMouseWheel(bool overWindow) {
  if (!m_view || m_mouse.wheel == 0 || Picking().m_targetMode != 0) return;
  GameModeGlobals& g = g_gameModeGlobals;
  const bool up = m_mouse.wheel > 0;
  if (m_shiftHeld) {
    const float tilted = m_view->m_destLatitude + (up ? kShiftWheelTilt : -kShiftWheelTilt);
    g.viewLatitude = BoundLatitude(*this, tilted, m_ctrlHeld, m_view->m_destDistance);
    m_view->m_destLatitude = g.viewLatitude;
    return;
  }
  if (overWindow && !m_ctrlHeld) return;
  if (g_commandSwitches.quickSpell2 != 0) {
    // The wheel uses the shortcut bar instead of zooming.
    m_bShortcutWheel = true;
    if (UIWindow* bar = GetWnd(kWndShortcut))
      bar->SendMsg(nullptr, kMsgUseShortcut, up ? kQuickSpellWheelUp : kQuickSpellWheelDown);
    return;
  }
  float distance = m_view->m_destDistance + (up ? kWheelZoomStep : -kWheelZoomStep);
  const float maximum = MaxDistance(*this);
  CGameActor* player = Player();
  const int job = player ? player->GetDisplayJob() : 0;
  const bool freeZoom = SessionSkills().GetSkillInfo(kSkillZoomFree).m_level == 0 && (job == 4047 || job == 4226) &&
                        player && player->m_state == kStateSitting && !MapState().m_bMapCamera &&
                        !player->HasEffect(kEffectZoomLimit);
  if (freeZoom) {
    distance = std::clamp(distance, g_viewDistanceMin, 3.0f * maximum);
    if (distance > maximum && m_view->m_destLatitude > kDoubleClickLatitude)
      m_view->m_destLatitude = kDoubleClickLatitude;
  } else if (MapState().m_bMapCamera) {
    distance = BoundMapCameraDistance(*this, distance);
  } else {
    distance = std::max(std::min(distance, maximum), g_viewDistanceMin);
  }
  g.viewDistance = distance;
  m_view->m_destDistance = distance;
}
