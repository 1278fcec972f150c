#include "windows/roullette_mgr.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/gfx_types.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/server_window_ops.h"

namespace {

CRoulletteMgr* s_instance = nullptr;

constexpr uint16_t kNoResult = 0xFFFF;
constexpr int kHalfSquare = 18;
constexpr uint32_t kSquareColour = 0x44FFFFFF;
constexpr float kSquareZ = 0.000001f;
constexpr float kSquareRhw = 0.999999f;
constexpr float kSlowDown = 0.34f;

IRouletteWnd* RouletteWindow(UIWindow** window = nullptr) {
  UIWindow* open = GetWnd(kWndRoulette);
  if (window) *window = open;
  return dynamic_cast<IRouletteWnd*>(open);
}

}  // namespace

CRoulletteMgr::CRoulletteMgr() {
  m_stagePrize.Clear();
  m_resultItem.Clear();
  m_constructed = true;
}

CRoulletteMgr::~CRoulletteMgr() = default;

bool CRoulletteMgr::CreateInstance() {
  if (s_instance) return false;
  s_instance = new CRoulletteMgr();
  if (!s_instance->m_constructed) {
    DestroyInstance();
    return false;
  }
  return true;
}

void CRoulletteMgr::DestroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

CRoulletteMgr* CRoulletteMgr::GetInstance() { return s_instance; }

void CRoulletteMgr::WindowOrigin(int* x, int* y) {
  *x = static_cast<int>(UIScreenWidth() * 0.5 - 320);
  *y = static_cast<int>(UIScreenHeight() * 0.5 - 240);
}

void CRoulletteMgr::AddPrize(const RoulettePrizeKey& key) {
  CItemData item;
  item.Clear();
  item.SetItemId(key.itemId);
  item.m_count = key.amount;
  item.m_identified = 1;
  m_prizes.emplace(key, item);
}

void CRoulletteMgr::Clear() {
  m_highlight = {};
  m_startSquare = {};
  m_endSquare = {};
  m_stepCount = 0;
  m_passCount = 0;
  m_stage = 0;
  m_lastStepTime = 0;
  m_stepInterval = 0;
  m_spinning = false;
}

void CRoulletteMgr::SetResultItem(uint16_t id) {
  if (id == kNoResult) {
    m_resultItem.Clear();
    return;
  }
  m_resultId = id;
  for (const auto& [key, item] : m_prizes) {
    if (static_cast<uint16_t>(key.itemId) != id) continue;
    m_resultItem = item;
    return;
  }
}

void CRoulletteMgr::SetStage(uint16_t cell, bool landed, bool closing) {
  m_landedCell = cell;
  m_landed = landed;
  m_closing = closing;
  for (const auto& [key, item] : m_prizes)
    if (key.stage == m_stage && key.cell == m_landedCell) m_stagePrize = item;
}

void CRoulletteMgr::SetCurrentStage(int stage) { m_stage = std::clamp(stage, 0, kStages - 1); }

void CRoulletteMgr::SetHighlight(int cellX, int cellY, int originX, int originY) {
  if (UIScreenWidth() == 800 && UIScreenHeight() == 600) {
    cellY += 3;
    originY += 3;
  }
  const float cx = static_cast<float>(cellX + originX);
  const float cy = static_cast<float>(cellY + originY + kBodyTop);
  const float left = cx - kHalfSquare, right = cx + kHalfSquare, top = cy - kHalfSquare, bottom = cy + kHalfSquare;
  const auto vertex = [](float x, float y) { return D3DTLVERTEX{x, y, kSquareZ, kSquareRhw, kSquareColour, 0, 0, 0}; };
  m_highlight = {vertex(left, bottom), vertex(right, bottom), vertex(right, top),
                 vertex(left, bottom), vertex(right, top),    vertex(left, top)};
}

void CRoulletteMgr::StartSpin(int cellX, int cellY, int originX, int originY) {
  SetHighlight(cellX, cellY, originX, originY);
  m_startSquare = m_highlight;
  m_endSquare = m_highlight;
  const float shift = static_cast<float>((kColumns - 1 - m_stage) * kColumnPitch);
  for (D3DTLVERTEX& v : m_endSquare) v.sx -= shift;
  m_lastStepTime = plat::GetTickMs();
  m_stepInterval = kFirstStepMs;
  m_stepCount = 0;
  m_passCount = 0;
  m_spinning = true;
  m_landed = false;
  UIWindow* window = nullptr;
  if (IRouletteWnd* roulette = RouletteWindow(&window)) {
    roulette->SetStartAllowed(false);
    window->SendMsg(nullptr, kMsgRefresh);
  }
}

void CRoulletteMgr::Step(uint32_t now) {
  for (size_t i = 0; i < m_highlight.size(); ++i)
    if (m_highlight[i].sx > m_endSquare[i].sx) m_highlight[i].sx -= kColumnPitch;
  m_lastStepTime = now;
  ++m_stepCount;
}

void CRoulletteMgr::RenderSpin() {
  if (g_renderer) {
    if (D3DTLVERTEX* verts = g_renderer->GetTempVertices(static_cast<int>(m_highlight.size()))) {
      std::copy(m_highlight.begin(), m_highlight.end(), verts);
      RPFace* face = g_renderer->GetRP();
      face->verts = verts;
      face->numVerts = static_cast<int32_t>(m_highlight.size());
      face->texture = nullptr;
      face->primType = plat::d3d::kTriangleList;
      face->srcAlphaMode = plat::d3d::kBlendSrcAlpha;
      face->destAlphaMode = plat::d3d::kBlendInvSrcAlpha;
      g_renderer->AddRP(face, kRpInterface);
    }
  }
  if (!m_spinning) return;
  const uint32_t now = plat::GetTickMs();
  if (m_passCount >= kPasses) {
    FinalPass(now);
    return;
  }
  if (now - m_lastStepTime < m_stepInterval) return;
  if (m_stepCount >= kColumns - 1 - m_stage) {
    m_highlight = m_startSquare;
    m_stepCount = 0;
    ++m_passCount;
    const float interval = static_cast<float>(m_stepInterval);
    m_stepInterval = static_cast<uint32_t>(interval + interval * kSlowDown);
    return;
  }
  Step(now);
}

void CRoulletteMgr::FinalPass(uint32_t now) {
  if (m_stepCount >= kColumns - 1 - m_stage - m_landedCell) {
    m_landed = true;
    int x = 0, y = 0;
    WindowOrigin(&x, &y);
    SetHighlight(CellCentreX(m_stage, m_landedCell), StageCentreY(m_stage), x, y);
    UIWindow* window = nullptr;
    if (IRouletteWnd* roulette = RouletteWindow(&window)) {
      roulette->SetStartAllowed(true);
      window->SendMsg(nullptr, kMsgRefresh);
    }
    m_spinning = false;
    return;
  }
  if (now - m_lastStepTime >= m_stepInterval) Step(now);
}
