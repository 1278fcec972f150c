#pragma once
// CEZ2STREffect: plays one .str key-frame animation through one .str particle;
// the effect id chooses the file and the sounds. Most ids play once at the
// owner's position and end with the animation. The hat ids (a fixed few and
// every id from 1195, whose data comes from the Lua hat table) loop on an
// actor's head while the actor exists; a second group of attached ids is
// placed on the head the same way without being hats. Main thread only.

#include <string>

#include "effect/effect.h"

class CEZ2STRParticle;

class CEZ2STREffect : public CEffect {
 public:
  // The first head-gear id is kHatIdBase + 1; the Lua hat table is indexed
  // by id - kHatIdBase.
  static constexpr int kHatIdBase = 1195;

  CEZ2STREffect();
  ~CEZ2STREffect() override;

  // --- CEffect.
  void SetParam(const ParticleSubmit& submit) override;
  void Init() override;
  void Update() override;
  void Render() override;
  void ReleaseParticles() override;
  bool IsAlive() override;
  void InitSoundCues() override;

  // --- Virtual operations of this kind.
  // Loads the id's file into the particle; a file that cannot be loaded ends
  // a one-shot effect at once.
  virtual void LoadStrForId(CEZ2STRParticle* particle, int effectId);

  // The file an id plays ("" for none); ids 141 and 1163 pick one of three.
  static std::string StrNameForId(int effectId);
  static bool IsHatId(int effectId);
  static bool IsAttachedId(int effectId);
  static bool IsLoopingId(int effectId);

  CEZ2STRParticle* GetParticle() const { return m_strParticle; }

  CEZ2STRParticle* m_strParticle = nullptr;  // lent by the pool; null when it had none

 private:
  // The head offsets of the placement (the hat data asked once per effect).
  bool PlaceOnActor(CEZ2STRParticle* particle);
  float HatXOffset(int effectId, const std::string& name);
  float HatYOffset(int effectId, const CGameActor& actor);
  void FetchHatData();

  bool m_hatDataFetched = false;
  bool m_ignoreRiding = false;
  int m_hatPosX = 0;
  int m_hatPos = 0;
};
