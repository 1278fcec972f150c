#include "resource/act_res.h"

#include <cmath>
#include <cstring>

#include "platform/byte_reader.h"
#include "resource/res_file.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"

namespace {

constexpr uint16_t kVersionColour = 0x0200;     // colour, scale, angle, kind; event index (ignored)
constexpr uint16_t kVersionEvents = 0x0201;     // event names; event index kept
constexpr uint16_t kVersionDelays = 0x0202;     // one delay per action
constexpr uint16_t kVersionAttach = 0x0203;     // attach points
constexpr uint16_t kVersionScaleXY = 0x0204;    // separate scales
constexpr uint16_t kVersionFrameSize = 0x0205;  // frame size stored with the layer
constexpr uint16_t kVersionUnsupported = 0x0206;
constexpr float kDefaultDelay = 4.0f;
constexpr size_t kEventNameBytes = 40;

const CSprClip kDefaultClip{};
const CMotion kEmptyMotion{};
const std::vector<CMotion> kEmptyAction{};
const std::string kEmptyText{};

size_t LayerBytes(uint16_t version) {
  if (version < kVersionColour) return 16;
  if (version < kVersionScaleXY) return 32;
  if (version < kVersionFrameSize) return 36;
  return 44;
}

// The stored offset is the frame's top-left corner; drawing wants it
// relative to the frame's centre. A scale of 0, NaN or infinity, or a result
// outside 32 bits, keeps the stored value rather than dividing by it.
void ToCentre(int32_t& v, int32_t size, float scale) {
  if (scale == 0.0f || !std::isfinite(scale)) return;
  const int32_t half = size / 2 + size % 2;
  const float moved = (static_cast<float>(v) - static_cast<float>(half) * scale) / scale;
  if (!std::isfinite(moved) || moved <= -2147483648.0f || moved >= 2147483648.0f) return;
  v = static_cast<int32_t>(moved);
}

}  // namespace

bool GetAttachOffset(const CMotion* a, const CMotion* b, int* dx, int* dy) {
  if (!a || !b || a->attachInfo.empty() || b->attachInfo.empty()) return false;
  const SprAttachPoint& pa = a->attachInfo.front();
  const SprAttachPoint& pb = b->attachInfo.front();
  if (pa.attr != pb.attr) return false;
  *dx = pa.x - pb.x;
  *dy = pa.y - pb.y;
  return true;
}

const CSprClip* CMotion::GetClip(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= sprClips.size()) return &kDefaultClip;
  return &sprClips[static_cast<size_t>(index)];
}

CActRes::CActRes() = default;
CActRes::~CActRes() = default;

std::unique_ptr<CRes> CActRes::Clone() const { return std::make_unique<CActRes>(); }

void CActRes::Reset() {
  m_actions.clear();
  m_events.clear();
  m_delay.clear();
  m_numMaxClipPerMotion = 0;
}

bool CActRes::Load(const std::string& fullName) {
  ResFileBytes file;
  if (!file.Open(fullName)) {
    ResErrorBox("Cannot find File : " + fullName);
    return false;
  }
  // The sprite of the same name, through the manager: it is loaded and cached
  // as a side effect, as its users will want it next.
  auto getSprite = [&fullName]() -> const CSprRes* {
    CResMgr* mgr = CResMgr::GetInstance();
    if (!mgr || fullName.size() < 4) return nullptr;
    const std::string sprName = fullName.substr(0, fullName.size() - 4) + ".spr";
    return dynamic_cast<const CSprRes*>(mgr->GetRes(sprName.c_str()));
  };
  return LoadFromBytes(file.Bytes(), fullName, getSprite);
}

bool CActRes::LoadFromBytes(std::span<const uint8_t> bytes, const std::string& fullName,
                            const SpriteSource& getSprite) {
  const size_t slash = fullName.find_last_of("\\/");
  m_fileName = slash == std::string::npos ? fullName : fullName.substr(slash + 1);

  plat::ByteReader in(bytes);
  const uint8_t m0 = in.U8(), m1 = in.U8();
  const uint16_t version = in.U16();
  const uint16_t actionCount = in.U16();
  in.Skip(10);
  if (!in.Ok() || m0 != 'A' || m1 != 'C') {
    ResErrorBox("Illegal file format");
    ResErrorBox(fullName);
    return false;
  }
  if (version >= kVersionUnsupported) {
    ResErrorBox("Unsupported Version. Content may be corrupted");
    return false;
  }
  Reset();

  const size_t layerBytes = LayerBytes(version);
  const size_t motionMinBytes = 36 + (version >= kVersionColour ? 4 : 0) + (version >= kVersionAttach ? 4 : 0);
  bool spriteAsked = false;
  const CSprRes* sprite = nullptr;
  auto fail = [this]() {
    Reset();
    return false;
  };

  // Every count is checked against the bytes left before anything is sized.
  m_actions.resize(actionCount);
  m_delay.assign(actionCount, kDefaultDelay);
  for (std::vector<CMotion>& action : m_actions) {
    const int32_t motionCount = in.I32();
    if (!in.Ok() || motionCount < 0 || static_cast<uint64_t>(motionCount) * motionMinBytes > in.Remaining()) {
      return fail();
    }
    action.resize(static_cast<size_t>(motionCount));
    for (CMotion& motion : action) {
      for (int32_t& v : motion.range1) v = in.I32();
      for (int32_t& v : motion.range2) v = in.I32();
      const int32_t layerCount = in.I32();
      if (!in.Ok() || layerCount < 0 || layerCount > kMaxLayers ||
          static_cast<uint64_t>(layerCount) * layerBytes > in.Remaining()) {
        return fail();
      }
      motion.numClips = layerCount;
      if (layerCount > m_numMaxClipPerMotion) m_numMaxClipPerMotion = layerCount;
      motion.sprClips.resize(static_cast<size_t>(layerCount));
      for (CSprClip& clip : motion.sprClips) {
        clip.x = in.I32();
        clip.y = in.I32();
        clip.sprIndex = in.I32();
        clip.flags = in.U32();
        if (version < kVersionColour) continue;
        clip.r = in.U8();
        clip.g = in.U8();
        clip.b = in.U8();
        clip.a = in.U8();
        clip.zoomx = in.F32();
        clip.zoomy = version >= kVersionScaleXY ? in.F32() : clip.zoomx;
        clip.angle = in.I32();
        clip.clipType = in.I32();
        if (clip.sprIndex == -1) {
          if (version >= kVersionFrameSize) in.Skip(8);
          continue;
        }
        int32_t width = 0, height = 0;
        bool haveSize = false;
        if (version >= kVersionFrameSize) {
          width = in.I32();
          height = in.I32();
          haveSize = true;
        } else {
          if (!spriteAsked) {
            spriteAsked = true;
            sprite = getSprite ? getSprite() : nullptr;
          }
          if (const SprImg* img = sprite ? sprite->GetSprite(clip.clipType, clip.sprIndex) : nullptr) {
            // Frames loaded halved report their full size here.
            width = img->width * (img->isHalfW ? 2 : 1);
            height = img->height * (img->isHalfH ? 2 : 1);
            haveSize = true;
          }
        }
        if (haveSize) {
          ToCentre(clip.x, width, clip.zoomx);
          ToCentre(clip.y, height, clip.zoomy);
        }
      }
      if (version >= kVersionColour) {
        const int32_t eventId = in.I32();
        motion.eventId = version >= kVersionEvents ? eventId : -1;
      }
      if (version >= kVersionAttach) {
        const int32_t attachCount = in.I32();
        if (!in.Ok() || attachCount < 0 || static_cast<uint64_t>(attachCount) * 16 > in.Remaining()) return fail();
        motion.attachCnt = attachCount;
        motion.attachInfo.resize(static_cast<size_t>(attachCount));
        for (SprAttachPoint& point : motion.attachInfo) {
          in.Skip(4);
          point.x = in.I32();
          point.y = in.I32();
          point.attr = in.I32();
        }
      }
      if (!in.Ok()) return fail();
    }
  }

  if (version >= kVersionEvents) {
    const int32_t eventCount = in.I32();
    if (!in.Ok() || eventCount < 0 || static_cast<uint64_t>(eventCount) * kEventNameBytes > in.Remaining()) {
      return fail();
    }
    m_events.reserve(static_cast<size_t>(eventCount));
    for (int32_t i = 0; i < eventCount; ++i) {
      // A name without its zero inside the field is cut at the field's end.
      std::span<const uint8_t> field = in.Bytes(kEventNameBytes);
      const char* text = reinterpret_cast<const char*>(field.data());
      m_events.emplace_back(text, strnlen(text, kEventNameBytes));
    }
  }
  if (version >= kVersionDelays && actionCount > 0) {
    for (float& delay : m_delay) delay = in.F32();
  }
  if (!in.Ok()) return fail();
  return true;
}

const std::vector<CMotion>& CActRes::GetAction(int action) const {
  if (action < 0 || static_cast<size_t>(action) >= m_actions.size()) return kEmptyAction;
  return m_actions[static_cast<size_t>(action)];
}

const CMotion* CActRes::GetMotion(int action, int motion) const {
  const std::vector<CMotion>& motions = GetAction(action);
  if (motions.empty()) return &kEmptyMotion;
  if (motion < 0 || static_cast<size_t>(motion) >= motions.size()) return &motions.front();
  return &motions[static_cast<size_t>(motion)];
}

int CActRes::GetMotionCount(int action) const {
  const size_t count = GetAction(action).size();
  return count == 0 ? 1 : static_cast<int>(count);
}

float CActRes::GetDelay(int action) const {
  if (action < 0 || static_cast<size_t>(action) >= m_delay.size()) return kDefaultDelay;
  return m_delay[static_cast<size_t>(action)];
}

const std::string& CActRes::GetEventName(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_events.size()) return kEmptyText;
  return m_events[static_cast<size_t>(index)];
}
