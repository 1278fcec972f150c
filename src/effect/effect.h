#pragma once
// CEffect: the base of every pooled effect. CEffectMgr makes one for an effect
// id, files it under the server id of the object that owns it (0 for none),
// advances it once per logic step (FrameTick), draws it once per drawn frame
// (RenderIfVisible) and deletes it after the frame in which it ended was
// drawn. Time is counted in logic steps of 1/60 s. The kinds derive from it
// and override the virtual operations; the base bodies are the defaults.
//
// Ownership: CEffectMgr owns every effect from launch to deletion. The
// particles an effect draws belong to the particle pools and go back in
// ReleaseParticles, which the manager calls right before the deletion.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "3dmath/math3d.h"
#include "effect/particle_submit.h"

class CGameActor;

// One scheduled sound cue.
struct CEffectSoundCue {
  int32_t kind = 0;      // 0 play a wave; 1 the game mode's short view shake; others nothing
  int32_t frame = 0;     // the value of m_frame at which it fires
  float height = 0;      // the vertical coordinate the wave is played at
  std::string waveName;  // empty: nothing plays
};

class CEffect {
 public:
  // The cull distance in world units from the player.
  static constexpr float kCullDistance = 130.0f;

  explicit CEffect(int effectId);
  virtual ~CEffect();
  CEffect(const CEffect&) = delete;
  CEffect& operator=(const CEffect&) = delete;

  // --- Virtual operations, in slot order after the destructor.
  // Where the effect's drawn layers go instead of the renderer (only the .str
  // kind takes one).
  virtual void SetParam(const ParticleSubmit& submit) {}
  // Builds the particles; kinds may set their own m_lastFrame.
  virtual void Init() {}
  // The distance test; returns m_bCulled.
  virtual bool Cull();
  virtual void Update() {}
  virtual void Render() {}
  // Gives every particle back to the pools.
  virtual void ReleaseParticles() {}
  virtual bool IsAlive() { return HasOwner(); }
  // Pushes the effect-tool values into the live particles.
  virtual void ApplyToolValues() {}
  // -1 keeps a channel.
  virtual void SetParticleColor(int r, int g, int b) {}
  // -1 keeps every particle's factor.
  virtual void SetDestBlend(int blend) {}
  virtual void SetParticleName(std::string textureName) {}
  // Adds the kind's cues with AddSoundCue.
  virtual void InitSoundCues() {}

  // --- Plain accessors.
  void SetOwner(int ownerId) { m_ownerId = ownerId; }
  int GetOwnerId() const { return m_ownerId; }
  void SetTargetId(int id) { m_targetId = id; }
  void SetTargetPos(float x, float y, float z) { m_targetPos = C3dVector(x, y, z); }
  bool IsCulled() const { return m_bCulled; }
  void SetCulled(bool culled) { m_bCulled = culled; }
  bool IsLooping() const { return m_bLooping; }
  bool IsForceRender() const { return m_bForceRender; }

  // Target id and position from the object with that id; nothing changes
  // when there is none.
  void SetTarget(int targetId);
  // True without an owner (id 0) or while the owner is found.
  bool HasOwner() const;
  bool IsPastLastFrame() const { return m_frame >= m_lastFrame; }
  // A null name is stored as an empty one.
  void AddSoundCue(int kind, const char* waveName, int frame, float height);
  // Erases every cue of that kind, keeping the order of the rest.
  void RemoveSoundCues(int kind);
  void PlayDueSoundCues();
  // One logic step; ownerId is the id the manager filed the effect under.
  void FrameTick(int ownerId);
  void RenderIfVisible();
  // True when the effect has ended (IsAlive turned false): the manager then
  // moves it to its pending list.
  bool EndIfFinished() { return !IsAlive(); }
  // The player is nearer than the cull distance; changes nothing.
  bool IsNear() const;

  // --- Fields, in order.
  int32_t m_effectId;
  C3dVector m_pos;
  C3dVector m_targetPos;
  int32_t m_ownerId = 0;
  int32_t m_targetId = 0;
  int32_t m_frame = 0;       // logic steps run while not culled
  int32_t m_lastFrame = 60;  // IsPastLastFrame from this step count on
  int32_t m_count = 1;       // set by some callers after launch; kinds read -1 as 1
  bool m_bCulled = false;
  // Effect-tool values (written only by the effect-tool setters).
  float m_toolProp16 = 0;
  float m_toolProp42 = 0;
  int32_t m_toolProp17 = 0;
  float m_toolProp18 = 0;
  int32_t m_toolProp19 = 0;
  int32_t m_toolProp20 = 0;
  std::array<float, 21> m_toolProps{};  // properties 21..41 at index p - 21
  int32_t m_param = -1;                 // launch parameter; -1 none
  std::vector<CEffectSoundCue> m_soundCues;
  bool m_bLooping = false;      // a second launch on the same owner returns this one
  bool m_bOutOfRange = false;   // the emitter kinds: beyond the cull distance
  bool m_bForceRender = false;  // drawn while effects are switched off
};

// The actor (or ground skill unit) with that server id: the player's own for
// the account id, else the world's actor, else its skill unit; null for id 0
// and when none is found.
CGameActor* FindOwner(int id);
// The player's position; before the player exists, the centre of the start
// cell given on entering the map at the ground's height there.
C3dVector GetPlayerPosition();
// lo when lo equals hi; else (trunc(10 lo) + rand() mod (|trunc(10 hi) -
// trunc(10 lo)| + 1)) x 0.1, so it counts upward from lo in steps of 0.1.
float RandomRange(float lo, float hi);
// The heading of (x, y) in degrees, 0 up to 360.
float GetAngleDeg(float x, float y);
