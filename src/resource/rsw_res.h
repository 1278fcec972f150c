#pragma once
// The world file of a map (".rsw"): names of the ground and attribute files,
// water and light settings, map bounds, the placed objects (models, effect
// and sound sources) and, in version 2.1, a precomputed scene quadtree. Loaded
// once per map entry; read by the main thread and the model-loader thread
// afterwards, never written.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "3dmath/math3d.h"
#include "resource/res.h"

struct RswModel {
  std::string name;       // instance name (40-byte field)
  std::string modelFile;  // model resource name (80-byte field)
  std::string nodeName;   // node the instance shows (80-byte field)
  C3dVector position;
  C3dVector rotation;
  C3dVector scale;
  int32_t animType = 0;
  int32_t blockType = 0;
  float animSpeed = 1.0f;  // within (0, 100]; anything else (NaN too) is 1.0
};

struct RswEffectSource {
  std::string name;  // 80-byte field
  C3dVector position;
  int32_t effectId = 0;
  float emitSpeed = 0.0f;
  float param[4] = {0, 0, 0, 0};
};

struct RswSoundSource {
  std::string name;      // 80-byte field
  std::string waveName;  // 80-byte field
  C3dVector position;
  float volume = 0.0f;
  int32_t width = 0;
  int32_t height = 0;
  float range = 0.0f;
  float cycle = 4.0f;  // seconds between repeats; 4.0 before version 2.0
};

// A node of the stored scene quadtree: six levels, children 0 to 3 are the
// low-x low-z, high-x low-z, low-x high-z and high-x high-z quarters. The
// world copies the boxes into its own scene tree.
struct RswQuadTreeNode {
  C3dVector max;
  C3dVector min;
  C3dVector halfSize;
  C3dVector center;
  std::array<std::unique_ptr<RswQuadTreeNode>, 4> child;
};

// The map light's colours, published by the last world load for model and
// ground drawing: the diffuse colour twice (ground, models), the ambient once.
struct WorldLightColours {
  C3dVector groundDiffuse;
  C3dVector modelDiffuse;
  C3dVector ambient;
};
extern WorldLightColours g_worldLightColours;

class C3dWorldRes : public CRes {
 public:
  static constexpr int kQuadTreeLevels = 6;
  static constexpr int kQuadTreeNodes = 1365;

  C3dWorldRes();
  ~C3dWorldRes() override;
  std::unique_ptr<CRes> Clone() const override;
  // A missing file fails without a message.
  bool Load(const std::string& fullName) override;

  // The whole file image. Fails on a bad magic ("Invalid Format"), an
  // unsupported version, or any part (objects, quadtree) running past the end
  // of the file; a failed load keeps no records.
  bool LoadFromMemory(std::span<const uint8_t> image);
  // Drops the records and the quadtree; texts and values stay.
  void Reset() override;

  // At least major.minor.
  bool IsVersionAtLeast(int major, int minor) const;
  // The wave speed and pitch as the ground takes them: truncated to whole
  // degrees, never converting NaN or out-of-range values.
  int GetWaveSpeedDegrees() const;
  int GetWavePitchDegrees() const;

  std::vector<RswModel> m_models;
  std::vector<RswEffectSource> m_effectSources;
  std::vector<RswSoundSource> m_soundSources;
  std::unique_ptr<RswQuadTreeNode> m_quadTree;
  std::string m_groundFile;
  std::string m_attrFile;
  std::string m_thirdName;
  float m_waterLevel = 0.0f;  // 0.0 for files before 1.3, which store none
  int32_t m_waterType = 0;
  float m_waveHeight = 1.0f;
  float m_waveSpeed = 2.0f;
  float m_wavePitch = 50.0f;
  int32_t m_waterAnimSpeed = 3;
  int32_t m_lightLongitude = 45;
  int32_t m_lightLatitude = 45;
  C3dVector m_lightDir;
  C3dVector m_diffuseCol;
  C3dVector m_ambientCol;
  uint8_t m_majorVersion = 0;
  uint8_t m_minorVersion = 0;
  int32_t m_bounds[4] = {-500, 500, -500, 500};
};
