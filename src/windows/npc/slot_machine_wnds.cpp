#include "windows/npc/slot_machine_wnds.h"

#include <memory>

#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "ui/controls/sprite_button.h"
#include "ui/game_requests.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/windows_host.h"

namespace {

constexpr int kRestBeforeClosingMs = 2000;
constexpr int kTamingProvisionalStop = 7;
constexpr int kTamingAnswerDelay = 7;

template <class T>
T* Fetch(const char* name) {
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr ? dynamic_cast<T*>(mgr->GetRes(name)) : nullptr;
}

// Draws every layer of the motion about the window's centre, each in its own
// colour and, with zoomed set, at its own zoom; the action's motion count (1
// when the animation is missing).
int DrawSlotMotion(UIWindow& wnd, const char* actName, const char* sprName, int action, int motion, bool zoomed) {
  const CActRes* act = Fetch<CActRes>(actName);
  const CSprRes* spr = Fetch<CSprRes>(sprName);
  if (!act) return 1;
  const CMotion* m = act->GetMotion(action, motion);
  if (m && spr && wnd.m_surface) {
    for (int i = 0; i < m->numClips; ++i) {
      const CSprClip* clip = m->GetClip(i);
      if (!clip || clip->sprIndex < 0) continue;
      if (const SprImg* image = spr->GetSprite(clip->clipType, clip->sprIndex)) {
        const uint32_t colour = static_cast<uint32_t>(clip->a) << 24 | static_cast<uint32_t>(clip->r) << 16 |
                                static_cast<uint32_t>(clip->g) << 8 | clip->b;
        const int x = wnd.m_w / 2 + clip->x, y = wnd.m_h / 2 + clip->y;
        const bool mirrored = (clip->flags & 1) != 0;
        if (zoomed) {
          DrawSprImageZoomedAt(*wnd.m_surface, *image, spr->GetPalette(), x, y, clip->zoomx, clip->zoomy, mirrored,
                               colour);
        } else {
          DrawSprImageAt(*wnd.m_surface, *image, spr->GetPalette(), x, y, mirrored, colour);
        }
      }
    }
  }
  return act->GetMotionCount(action);
}

void CloseWindow(int id) { WindowMgr().DeleteWindow(id); }

template <class Window>
UIWindowClass SlotMachineClass() {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Window>(); };
  cls.width = Window::kWidth;
  cls.height = Window::kHeight;
  cls.place = [](int sw, int sh, int* x, int* y) {
    *x = sw / 2 - Window::kWidth / 2;
    *y = sh / 2 - Window::kHeight / 2;
  };
  return cls;
}

}  // namespace

// --- UIPetTamingDeceiveWnd ------------------------------------------------------

UIPetTamingDeceiveWnd::UIPetTamingDeceiveWnd() = default;
UIPetTamingDeceiveWnd::~UIPetTamingDeceiveWnd() = default;

intptr_t UIPetTamingDeceiveWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) {
  if (message != kMsgSlotMachine) return 0;
  if (a == 0) {
    m_target = static_cast<uint32_t>(b);
  } else {
    m_stopFrame = static_cast<int>(b);
    m_delay = kTamingAnswerDelay;
    m_stopLimit = kTamingAnswerDelay;
  }
  return 0;
}

void UIPetTamingDeceiveWnd::OnLBtnDown(int, int) {
  if (GetUIReplaySink().IsPlaying() || m_clicked) return;
  m_action = 1;
  m_stopFrame = kTamingProvisionalStop;
  m_clicked = true;
  SendGameModeRequest(kReqTamingTarget, static_cast<intptr_t>(m_target));
}

void UIPetTamingDeceiveWnd::OnDraw() {
  const int frame = Frame();
  const int count = DrawSlotMotion(*this, kActName, kSprName, m_action, frame, true);
  if (!IsResting()) ++m_tick;
  if (frame >= count) {
    m_tick = 0;
    if (m_stopFrame != -1) ++m_delay;
  }
}

void UIPetTamingDeceiveWnd::OnProcess() {
  Invalidate();
  if (!IsResting()) return;
  const uint32_t now = plat::GetTickMs();
  if (!m_restTime.IsSet()) {
    m_restTime.Set(now);
  } else if (m_restTime.PassedAtLeast(now, kRestBeforeClosingMs)) {
    CloseWindow(kWndPetTaming);
  }
}

// --- CUICollectionSystemWnd ------------------------------------------------------

CUICollectionSystemWnd::CUICollectionSystemWnd() = default;
CUICollectionSystemWnd::~CUICollectionSystemWnd() = default;

intptr_t CUICollectionSystemWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) {
  if (message != kMsgSlotMachine) return 0;
  if (a == 0) {
    m_parameter = static_cast<int>(b);
  } else {
    m_stopMotion = static_cast<int>(b);
    m_motion = 0;
    m_interval = kResultInterval;
  }
  return 0;
}

void CUICollectionSystemWnd::OnLBtnDown(int, int) {
  if (m_action != 0) return;
  m_action = 1;
  SendGameModeRequest(kReqCollectionDraw, m_parameter);
}

void CUICollectionSystemWnd::OnDraw() {
  const int count = DrawSlotMotion(*this, kActName, kSprName, m_action, m_motion, false);
  if (m_stopped) return;
  const uint32_t now = plat::GetTickMs();
  if (now - m_clock > static_cast<uint32_t>(m_interval)) {
    if (++m_motion >= count) m_motion = 0;
    m_clock = now;
  }
}

void CUICollectionSystemWnd::OnProcess() {
  Invalidate();
  if (m_motion != m_stopMotion) return;
  const uint32_t now = plat::GetTickMs();
  if (!m_stopped) {
    m_stopped = true;
    m_clock = now;
  } else if (now - m_clock > static_cast<uint32_t>(kRestBeforeClosingMs)) {
    CloseWindow(kWndCollection);
  }
}

void RegisterSlotMachineWindows(UIWindowMgr& mgr) {
  mgr.RegisterWindowClass(kWndPetTaming, SlotMachineClass<UIPetTamingDeceiveWnd>());
  mgr.RegisterWindowClass(kWndCollection, SlotMachineClass<CUICollectionSystemWnd>());
}
