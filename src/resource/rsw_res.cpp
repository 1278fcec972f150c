#include "resource/rsw_res.h"

#include <cstring>

#include "platform/byte_reader.h"
#include "resource/res.h"
#include "resource/res_file.h"
#include "resource/trunc_to_int.h"

WorldLightColours g_worldLightColours;

namespace {

constexpr size_t kLightRecordSize = 108;
constexpr size_t kQuadNodeSize = 48;

C3dVector ReadVector(plat::ByteReader& in) {
  C3dVector v;
  v.x = in.F32();
  v.y = in.F32();
  v.z = in.F32();
  return v;
}

// Builds the full tree depth first, reading each node's box as it is made:
// the file stores the nodes in exactly that order.
std::unique_ptr<RswQuadTreeNode> ReadQuadTree(plat::ByteReader& in, int level) {
  auto node = std::make_unique<RswQuadTreeNode>();
  node->max = ReadVector(in);
  node->min = ReadVector(in);
  node->halfSize = ReadVector(in);
  node->center = ReadVector(in);
  if (level + 1 < C3dWorldRes::kQuadTreeLevels) {
    for (auto& child : node->child) child = ReadQuadTree(in, level + 1);
  }
  return node;
}

}  // namespace

C3dWorldRes::C3dWorldRes() = default;
C3dWorldRes::~C3dWorldRes() = default;

std::unique_ptr<CRes> C3dWorldRes::Clone() const { return std::make_unique<C3dWorldRes>(); }

bool C3dWorldRes::Load(const std::string& fullName) {
  Reset();
  ResFileBytes file;
  if (!file.Open(fullName)) return false;
  return LoadFromMemory(file.Bytes());
}

bool C3dWorldRes::IsVersionAtLeast(int major, int minor) const {
  return m_majorVersion > major || (m_majorVersion == major && m_minorVersion >= minor);
}

int C3dWorldRes::GetWaveSpeedDegrees() const { return TruncToInt(m_waveSpeed); }
int C3dWorldRes::GetWavePitchDegrees() const { return TruncToInt(m_wavePitch); }

void C3dWorldRes::Reset() {
  m_models.clear();
  m_effectSources.clear();
  m_soundSources.clear();
  m_quadTree.reset();
}

bool C3dWorldRes::LoadFromMemory(std::span<const uint8_t> image) {
  Reset();
  plat::ByteReader in(image);
  const uint8_t* magic = in.Take(4);
  if (!magic || std::memcmp(magic, "HPSW", 4) != 0) {
    ResErrorBox("Invalid Format");
    return false;
  }
  const uint8_t major = in.U8();
  const uint8_t minor = in.U8();
  if (in.Overflowed() || !(major <= 1 || (major == 2 && minor <= 1))) {
    ResErrorBox("C3dWorldRes :: Unsupported Version");
    return false;
  }
  m_majorVersion = major;
  m_minorVersion = minor;

  in.Take(40);
  m_groundFile = in.FixedText(40);
  m_attrFile = IsVersionAtLeast(1, 4) ? in.FixedText(40) : std::string();
  m_thirdName = in.FixedText(40);
  m_waterLevel = IsVersionAtLeast(1, 3) ? in.F32() : 0.0f;
  if (IsVersionAtLeast(1, 8)) {
    m_waterType = in.I32();
    m_waveHeight = in.F32();
    m_waveSpeed = in.F32();
    m_wavePitch = in.F32();
  } else {
    m_waterType = 0;
    m_waveHeight = 1.0f;
    m_waveSpeed = 2.0f;
    m_wavePitch = 50.0f;
  }
  m_waterAnimSpeed = IsVersionAtLeast(1, 9) ? in.I32() : 3;
  if (IsVersionAtLeast(1, 5)) {
    m_lightLongitude = in.I32();
    m_lightLatitude = in.I32();
    m_diffuseCol = ReadVector(in);
    m_ambientCol = ReadVector(in);
  } else {
    m_lightLongitude = 45;
    m_lightLatitude = 45;
    m_diffuseCol.Set(1.0f, 1.0f, 1.0f);
    m_ambientCol.Set(0.3f, 0.3f, 0.3f);
  }
  if (IsVersionAtLeast(1, 7)) in.Take(4);
  if (IsVersionAtLeast(1, 6)) {
    for (int32_t& b : m_bounds) b = in.I32();
  } else {
    const int32_t defaults[4] = {-500, 500, -500, 500};
    std::memcpy(m_bounds, defaults, sizeof m_bounds);
  }

  // Latitude about x first, then longitude about y, applied to the unit y
  // vector. The degrees come from the file and may be anything: whole-degree
  // radians keep the conversion exact for the usual values.
  C3dMatrix light;
  light.MakeRotationX(static_cast<float>(m_lightLatitude) * kPi3d / 180.0f);
  light.AppendRotationY(static_cast<float>(m_lightLongitude) * kPi3d / 180.0f);
  m_lightDir = light.TransformDirection({0.0f, 1.0f, 0.0f});

  int32_t objectCount = in.I32();
  // A negative count reads no objects, as zero does.
  if (objectCount < 0) objectCount = 0;
  // Every object has at least its type word.
  if (in.Overflowed() || !in.Fits(objectCount, 4)) {
    ResErrorBox("C3dWorldRes :: Corrupt object list");
    Reset();
    return false;
  }
  const bool hasModelHeader = IsVersionAtLeast(1, 3);
  const bool hasSoundCycle = IsVersionAtLeast(2, 0);
  for (int32_t i = 0; i < objectCount && !in.Overflowed(); ++i) {
    const int32_t type = in.I32();
    switch (type) {
      case 1: {
        RswModel model;
        if (hasModelHeader) {
          model.name = in.FixedText(40);
          model.animType = in.I32();
          model.animSpeed = in.F32();
          model.blockType = in.I32();
          if (!(model.animSpeed > 0.0f && model.animSpeed <= 100.0f)) model.animSpeed = 1.0f;
        }
        model.modelFile = in.FixedText(80);
        model.nodeName = in.FixedText(80);
        model.position = ReadVector(in);
        model.rotation = ReadVector(in);
        model.scale = ReadVector(in);
        if (!in.Overflowed()) m_models.push_back(std::move(model));
        break;
      }
      case 2:
        in.Take(kLightRecordSize);
        break;
      case 3: {
        RswSoundSource sound;
        sound.name = in.FixedText(80);
        sound.waveName = in.FixedText(80);
        sound.position = ReadVector(in);
        sound.volume = in.F32();
        sound.width = in.I32();
        sound.height = in.I32();
        sound.range = in.F32();
        sound.cycle = hasSoundCycle ? in.F32() : 4.0f;
        if (!hasSoundCycle) {
          // Older records were copied into the new layout with room for 79
          // characters and the terminating zero.
          if (sound.name.size() > 79) sound.name.resize(79);
          if (sound.waveName.size() > 79) sound.waveName.resize(79);
        }
        if (!in.Overflowed()) m_soundSources.push_back(std::move(sound));
        break;
      }
      case 4: {
        RswEffectSource effect;
        effect.name = in.FixedText(80);
        effect.position = ReadVector(in);
        effect.effectId = in.I32();
        effect.emitSpeed = in.F32();
        for (float& p : effect.param) p = in.F32();
        if (!in.Overflowed()) m_effectSources.push_back(std::move(effect));
        break;
      }
      default:
        // No body: the next bytes are read as the next object.
        break;
    }
  }
  if (in.Overflowed()) {
    ResErrorBox("C3dWorldRes :: Corrupt object list");
    Reset();
    return false;
  }

  if (m_majorVersion == 2 && m_minorVersion == 1) {
    if (in.Remaining() < static_cast<uint64_t>(kQuadTreeNodes) * kQuadNodeSize) {
      ResErrorBox("C3dWorldRes :: Corrupt quadtree");
      Reset();
      return false;
    }
    m_quadTree = ReadQuadTree(in, 0);
  }

  g_worldLightColours.groundDiffuse = m_diffuseCol;
  g_worldLightColours.modelDiffuse = m_diffuseCol;
  g_worldLightColours.ambient = m_ambientCol;
  return true;
}
