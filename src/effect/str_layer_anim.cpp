#include "effect/str_layer_anim.h"

#include <algorithm>
#include <cmath>

#include "3dlib/texture.h"
#include "resource/str_res.h"
#include "resource/trunc_to_int.h"

namespace {

constexpr float kDegToRad = kPi3d / 180.0f;
constexpr float kUnitsPerDegree = 2.8444444444444f;  // 1024 units per turn
constexpr float kLayerDepth = 3.1021220e-5f;
constexpr float kFrameCentreX = 320.0f, kFrameCentreY = 240.0f;

void SetFromKey(const StrKeyFrame& k, StrLayerState& s) {
  s.x = k.x;
  s.y = k.y;
  s.u = k.u;
  s.v = k.v;
  s.us = k.us;
  s.vs = k.vs;
  s.u2 = k.u2;
  s.v2 = k.v2;
  s.us2 = k.us2;
  s.vs2 = k.vs2;
  std::copy(std::begin(k.ax), std::end(k.ax), s.ax);
  std::copy(std::begin(k.ay), std::end(k.ay), s.ay);
  s.aniFrame = k.aniFrame;
  s.aniType = k.aniType;
  s.aniDelta = k.aniDelta;
  s.rz = k.rz;
  std::copy(std::begin(k.color), std::end(k.color), s.color);
  s.srcAlpha = k.srcAlpha;
  s.destAlpha = k.destAlpha;
  s.mtPreset = k.mtPreset;
}

// Position, both rectangles, corners, angle and colour; not the texture
// index, blend factors or preset.
void AddKey(const StrKeyFrame& k, StrLayerState& s) {
  s.x += k.x;
  s.y += k.y;
  s.u += k.u;
  s.v += k.v;
  s.us += k.us;
  s.vs += k.vs;
  s.u2 += k.u2;
  s.v2 += k.v2;
  s.us2 += k.us2;
  s.vs2 += k.vs2;
  for (int c = 0; c < 4; ++c) {
    s.ax[c] += k.ax[c];
    s.ay[c] += k.ay[c];
    s.color[c] += k.color[c];
  }
  s.rz += k.rz;
}

// How a morph key moves the texture index among n textures; elapsed is the
// frames since the key the layer stood on at the start of this frame.
void StepTextureIndex(const StrKeyFrame& k, int n, int elapsed, StrLayerState& s) {
  const float count = static_cast<float>(n);
  switch (k.aniType) {
    case 1:
      s.aniFrame += k.aniFrame;
      break;
    case 2:
      s.aniFrame += k.aniDelta;
      if (s.aniFrame >= count) s.aniFrame = count - 1;
      break;
    case 3:
      s.aniFrame += k.aniDelta;
      if (s.aniFrame >= count) s.aniFrame -= count * std::trunc(s.aniFrame / count);
      break;
    case 4:
      s.aniFrame -= k.aniDelta;
      if (s.aniFrame < 0) {
        if (n != 0) s.aniFrame -= count * std::trunc(s.aniFrame / count);
        if (s.aniFrame < 0) s.aniFrame += count;
      }
      break;
    case 5: {
      // Back and forth over the textures, counted on from the layer's current
      // index (not the key's). A layer of one texture (or none) has nothing to
      // swing between.
      if (n <= 1) {
        s.aniFrame = 0;
        break;
      }
      const int64_t t = TruncToInt(static_cast<float>(elapsed) * k.aniDelta + s.aniFrame);
      const int64_t span = n - 1;
      const int64_t q = t / span;
      s.aniFrame = static_cast<float>((q % 2 != 0) ? (q + 1) * span - t : t - q * span);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void StrKeyPlayer::Restart(CEZeffectRes* res) {
  m_res = res;
  m_finishedLayers = 0;
  m_frame = 0;
  m_layersToFinish = 0;
  if (!res) return;
  m_layersToFinish = std::min(res->m_layerCnt, kMaxLayers);
  if (m_layersToFinish > 0 && res->m_layers[0].m_aniKeys.empty()) --m_layersToFinish;
  m_keyCursor.fill(0);
}

void StrKeyPlayer::Step() {
  if (!m_res) return;
  const int layers = std::min({m_res->m_layerCnt, kMaxLayers, CEZeffectRes::kMaxLayers});
  for (int i = 0; i < layers; ++i) {
    const auto li = static_cast<size_t>(i);
    m_layerVisible[li] = false;
    const CStrLayer& layer = m_res->m_layers[li];
    const std::vector<StrKeyFrame>& keys = layer.m_aniKeys;
    const int count = static_cast<int>(keys.size());
    int32_t& cursor = m_keyCursor[li];
    if (count == 0 || cursor < 0 || cursor >= count) continue;
    const int32_t startFrame = keys[static_cast<size_t>(cursor)].frame;
    if (m_frame < startFrame) continue;
    int applied = cursor;
    if (m_frame > startFrame && applied + 1 < count && keys[static_cast<size_t>(applied) + 1].frame == m_frame) {
      cursor = ++applied;
      if (cursor >= count - 1) {
        cursor = -1;
        ++m_finishedLayers;
      }
    }
    const StrKeyFrame& key = keys[static_cast<size_t>(applied)];
    StrLayerState& state = m_layerState[li];
    if (key.type == 0) {
      SetFromKey(key, state);
      if (cursor != -1 && applied + 1 < count && keys[static_cast<size_t>(applied) + 1].frame == key.frame) ++cursor;
    } else {
      AddKey(key, state);
      StepTextureIndex(key, layer.m_texCnt, m_frame - startFrame, state);
    }
    m_layerVisible[li] = true;
  }
  ++m_frame;
}

void StrKeyPlayer::Draw(const C3dVector& anchor, float py, float rhw, float scale, bool mirrorY,
                        std::string_view textureFolder, const ParticleSubmit& submit, uint32_t flags) const {
  if (!m_res || !g_renderer) return;
  const int layers = std::min({m_res->m_layerCnt, kMaxLayers, CEZeffectRes::kMaxLayers});
  for (int i = 1; i < layers; ++i) {
    const auto li = static_cast<size_t>(i);
    if (!m_layerVisible[li]) continue;
    const StrLayerState& s = m_layerState[li];
    float x[4], y[4], u[4], v[4];
    if (s.ax[1] > s.ax[0]) {
      x[0] = s.ax[3], x[1] = s.ax[0], x[2] = s.ax[2], x[3] = s.ax[1];
      u[0] = u[1] = s.u;
      u[2] = u[3] = s.u + s.us;
    } else {
      x[0] = s.ax[2], x[1] = s.ax[1], x[2] = s.ax[3], x[3] = s.ax[0];
      u[0] = u[1] = s.u + s.us;
      u[2] = u[3] = s.u;
    }
    if (s.ay[2] > s.ay[1]) {
      y[0] = s.ay[3], y[1] = s.ay[0], y[2] = s.ay[2], y[3] = s.ay[1];
      v[1] = v[3] = s.v;
      v[0] = v[2] = s.v + s.vs;
    } else {
      y[0] = s.ay[0], y[1] = s.ay[3], y[2] = s.ay[1], y[3] = s.ay[2];
      v[1] = v[3] = s.v + s.vs;
      v[0] = v[2] = s.v;
    }

    CStrLayer& layer = m_res->m_layers[li];
    const int index = std::max(0, TruncToInt(s.aniFrame));
    CTexture* texture =
        textureFolder.empty() ? layer.GetTexture(index) : layer.GetTextureInFolder(index, textureFolder);
    float uScale = 1.0f, vScale = 1.0f;
    if (texture && texture->GetWidth() && texture->GetHeight()) {
      uScale = static_cast<float>(texture->GetImageWidth()) / static_cast<float>(texture->GetWidth());
      vScale = static_cast<float>(texture->GetImageHeight()) / static_cast<float>(texture->GetHeight());
    }
    const uint32_t colour = (static_cast<uint32_t>(TruncToInt(s.color[3])) << 24) |
                            ((static_cast<uint32_t>(TruncToInt(s.color[0])) & 0xFF) << 16) |
                            ((static_cast<uint32_t>(TruncToInt(s.color[1])) & 0xFF) << 8) |
                            (static_cast<uint32_t>(TruncToInt(s.color[2])) & 0xFF);
    const float theta = s.rz / kUnitsPerDegree * kDegToRad;
    const float c = std::cos(theta), sn = std::sin(theta);
    RPQuadFace* rp = g_renderer->GetQuadRP();
    for (int k = 0; k < 4; ++k) {
      D3DTLVERTEX& out = rp->verts4[k];
      out.sx = (s.x - kFrameCentreX + x[k] * c - y[k] * sn) * scale + anchor.x;
      const float dy = (s.y - kFrameCentreY + y[k] * c + x[k] * sn) * scale;
      out.sy = mirrorY ? anchor.y - dy + 2 * (py - anchor.y) : anchor.y + dy;
      out.sz = kLayerDepth;
      out.rhw = rhw;
      out.color = colour;
      out.specular = 0xFFFFFFFFu;
      out.tu = u[k] * uScale;
      out.tv = v[k] * vScale;
    }
    rp->texture = texture;
    rp->reserved = 0;
    rp->srcAlphaMode = static_cast<uint32_t>(s.srcAlpha);
    rp->destAlphaMode = static_cast<uint32_t>(s.destAlpha);
    rp->mtPreset = static_cast<uint32_t>(s.mtPreset);
    submit(rp, flags);
  }
}
