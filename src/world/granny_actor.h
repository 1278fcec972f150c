#pragma once
// C3dGrannyGameActor: a monster or NPC whose class has a skinned 3D model
// (".gr2") instead of a sprite. It keeps every behaviour of the actor base
// and replaces only the looks: the model instance on the 3D engine's model
// runtime with one animation control per animation index ("stand", "move",
// "attack", "dead", "damage"), a heading that turns 6 degrees a step toward
// the actor's facing, and a lit drawing of the deformed meshes. A dying
// model actor leaves a CGrannyCorpse3d that plays the death animation once,
// lies for 356 steps and fades out over 245. Model time runs at twice real
// time. Main thread only.

#include <array>
#include <memory>
#include <string>

#include "platform/granny_runtime.h"
#include "world/game_actor.h"

class C3dGrannyModelRes;
class CTexture;
struct RPFace;

// The model and its per-mesh faces, shared by the actor and the corpse.
class CGrannyModelDraw {
 public:
  static constexpr int kMaxMeshes = 30;

  ~CGrannyModelDraw();
  // Loads the model resource and makes an instance; false without a model.
  bool Make(const std::string& modelName);
  void Release();
  // Advances the model clock by twice the real time elapsed (divided by the
  // speed factor) and samples the animations.
  void Advance(float speedFactor);
  // Draws every mesh with the world matrix, shading by the light (a unit
  // vector in view space) as base + range x the clamped normal term; mesh 1
  // takes meshOneTexture instead of its own when one is given.
  void Draw(const C3dMatrix& world, const C3dMatrix& view, const C3dVector& light, float base, float range,
            uint8_t alpha, CTexture* meshOneTexture = nullptr);
  static C3dMatrix ModelMatrix(const std::string& modelName, float yaw, const C3dVector& at);

  C3dGrannyModelRes* m_modelRes = nullptr;
  granny_model_instance* m_modelInstance = nullptr;
  std::array<RPFace*, kMaxMeshes> m_meshFaces{};
  granny_system_clock m_clockNow, m_clockLast;
  float m_animClock = 0.0f;
  // The world position of vertex 64 of mesh 28 at the last draw (class 1181's effect).
  bool m_haveMarkVertex = false;
  C3dVector m_markVertex;
};

class C3dGrannyGameActor : public CGameActor {
 public:
  static constexpr int kAnimCount = 20;
  static constexpr int kAnimStand = 0, kAnimMove = 1, kAnimAttack = 2, kAnimDead = 3, kAnimDamage = 4;

  explicit C3dGrannyGameActor(const char* modelName);
  ~C3dGrannyGameActor() override;

  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;
  void SetAction(int action, int ignored, int playMode) override;
  void ProcessMotion() override;
  void SetJobAndSex(int job, int sex, int ignored) override;
  void UpdateWalkMotion() override {}
  int GetAttackMotion() override { return 0; }
  CRenderObject* CreateCorpse() override;

  // The animation index of a sprite action (5, 11, 12: none).
  static int AnimationForAction(int action);
  // One heading step toward 180 - m_angle.
  void TurnHeading();

  CGrannyModelDraw m_draw;
  float m_modelYaw = 0.0f;
  uint8_t m_alpha = 255;
  int m_curAnim = 0;
  std::string m_modelName;
  std::array<granny_control*, kAnimCount> m_animControls{};
  bool m_firstStep = true;
  // The guild flag's 24 x 24 emblem, made on its first draw (transparent when
  // the emblem picture is missing or damaged) and kept for the actor's life.
  static constexpr int kEmblemSide = 24;
  std::unique_ptr<CTexture> m_emblemTexture;
  bool m_emblemMade = false;

 private:
  void FreeControls();
  void MakeEmblemTexture();
  void CheckAttackEnd(bool resetSpeed);
};

class CGrannyCorpse3d : public CGameObject {
 public:
  static constexpr int kOpaqueSteps = 356;
  static constexpr int kLastStep = 600;

  explicit CGrannyCorpse3d(const char* modelName);
  ~CGrannyCorpse3d() override;

  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;

  C3dVector m_pos;
  CGrannyModelDraw m_draw;
  granny_control* m_control = nullptr;
  int m_age = 0;
  float m_modelYaw = 0.0f;
  uint8_t m_alpha = 255;
  std::string m_modelName;
};
