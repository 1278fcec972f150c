#include "resource/imf_res.h"

#include <cstring>

#include "platform/byte_reader.h"
#include "resource/res_file.h"

std::unique_ptr<CRes> CImfRes::Clone() const { return std::make_unique<CImfRes>(); }

bool CImfRes::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) return false;
  return LoadFromMemory(file.Bytes());
}

bool CImfRes::LoadFromMemory(std::span<const uint8_t> image) {
  Reset();
  plat::ByteReader in(image);
  const float version = in.F32();
  in.Take(4);
  const int32_t lastLayer = in.I32();
  // NaN fails the comparison and is refused like an old version.
  if (in.Overflowed() || !(version >= 1.01f) || lastLayer >= kMaxLayers) return false;
  for (int32_t l = 0; l <= lastLayer; ++l) {
    int32_t actions = in.I32();
    // Negative counts read nothing, as zero does.
    if (actions < 0) actions = 0;
    if (in.Overflowed() || actions > kMaxActions) {
      Reset();
      return false;
    }
    m_maxAction[l] = actions;
    std::vector<ImfAction> layer(static_cast<size_t>(actions));
    for (int32_t a = 0; a < actions; ++a) {
      int32_t frames = in.I32();
      if (frames < 0) frames = 0;
      if (in.Overflowed() || !in.Fits(frames, 12)) {
        Reset();
        return false;
      }
      m_maxFrame[l][a] = frames;
      ImfAction& act = layer[static_cast<size_t>(a)];
      act.priority.resize(static_cast<size_t>(frames));
      act.cx.resize(static_cast<size_t>(frames));
      act.cy.resize(static_cast<size_t>(frames));
      for (size_t f = 0; f < static_cast<size_t>(frames); ++f) {
        act.priority[f] = in.I32();
        act.cx[f] = in.I32();
        act.cy[f] = in.I32();
      }
    }
    m_layers.push_back(std::move(layer));
  }
  return true;
}

void CImfRes::Reset() {
  m_layers.clear();
  std::memset(m_maxAction, 0, sizeof m_maxAction);
  std::memset(m_maxFrame, 0, sizeof m_maxFrame);
}

const ImfAction* CImfRes::Action(int layer, int action) const {
  if (layer < 0 || action < 0 || static_cast<size_t>(layer) >= m_layers.size()) return nullptr;
  const std::vector<ImfAction>& actions = m_layers[static_cast<size_t>(layer)];
  if (static_cast<size_t>(action) >= actions.size()) return nullptr;
  return &actions[static_cast<size_t>(action)];
}

int CImfRes::GetLayerByPriority(int priority, int action, int frame) const {
  if (priority < 0 || action < 0 || frame < 0 || priority >= kMaxLayers) return -1;
  if (action >= m_maxAction[priority] || frame >= m_maxFrame[priority][action]) return -1;
  for (size_t l = 0; l < m_layers.size(); ++l) {
    const ImfAction* act = Action(static_cast<int>(l), action);
    if (act && static_cast<size_t>(frame) < act->priority.size() &&
        act->priority[static_cast<size_t>(frame)] == priority) {
      return static_cast<int>(l);
    }
  }
  return -1;
}

void CImfRes::GetOffset(int out[2], int layer, int action, int frame) const {
  out[0] = out[1] = 0;
  const ImfAction* act = Action(layer, action);
  if (!act || frame < 0 || static_cast<size_t>(frame) >= act->cx.size()) return;
  out[0] = act->cx[static_cast<size_t>(frame)];
  out[1] = act->cy[static_cast<size_t>(frame)];
}

int CImfRes::GetNumAction(int layer) const {
  return layer >= 0 && static_cast<size_t>(layer) < m_layers.size()
             ? static_cast<int>(m_layers[static_cast<size_t>(layer)].size())
             : 0;
}

int CImfRes::GetNumFrame(int layer, int action) const {
  const ImfAction* act = Action(layer, action);
  return act ? static_cast<int>(act->priority.size()) : 0;
}

int CImfRes::GetLongestFrameNum(int layer) const {
  int longest = 0;
  for (int a = 0; a < GetNumAction(layer); ++a) {
    const int n = GetNumFrame(layer, a);
    if (n > longest) longest = n;
  }
  return longest;
}

int CImfRes::GetPriority(int layer, int action, int frame) const {
  const ImfAction* act = Action(layer, action);
  if (!act || frame < 0 || static_cast<size_t>(frame) >= act->priority.size()) return -1;
  return act->priority[static_cast<size_t>(frame)];
}
