#pragma once
// CSkill: a ground skill unit, a map cell on which a skill lies for a while
// (a fire wall segment, a portal, a trap, a song area, a storm). The server
// announces it (message 45), may change its type (47, a trap that goes off),
// reveal it (119) and report hits it deals (37); the world deletes it when
// the server removes it. It draws no sprite: its look is object effects
// relaunched at a period or kept alive, pooled effects and sounds. The unit
// type is kept as the actor's job. CGraffiSkill is a unit that carries a
// painted text. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/game_actor.h"

class C3dActor;
class CTexture;
class CTolvEffect;
struct SkillUnitRecord;

// A rain unit's part of the drops that all rain units launch a period. The
// parts together stay within one widest rain's grid: each drop is an object
// effect that lives into the next period, and a server may lay any number of
// rains. The sum of the parts is the process's; a part is given back when its
// unit goes.
class RainShare {
 public:
  RainShare() = default;
  ~RainShare() { Release(); }
  RainShare(const RainShare&) = delete;
  RainShare& operator=(const RainShare&) = delete;

  // The widest radius up to the one asked for whose square grid of drops
  // fits beside the other units' parts, which becomes this unit's part; -1
  // (and no part) when not even one drop fits.
  int Claim(int radius);
  void Release();
  int Drops() const { return m_drops; }
  // The drops of every unit's part.
  static int Total() { return s_total; }

 private:
  static int s_total;
  int m_drops = 0;
};

class CSkill : public CGameActor {
 public:
  // Messages a unit takes (the others go to the actor base).
  static constexpr int kMsgDescribe = 45;    // p1: const SkillUnitRecord*
  static constexpr int kMsgTypeChange = 47;  // p1: the new unit type
  static constexpr int kMsgReveal = 119;
  static constexpr int kMsgUnitHit = 37;  // p1: const SkillHitRecord*
  // The type a unit starts with, and the tick count that fires a period at once.
  static constexpr int kInitialType = 126;
  static constexpr int kTickRestart = 36000;

  explicit CSkill(int unitId = 0);
  ~CSkill() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  // A revealed unit offers a pick box over its cell; it draws nothing itself.
  void Render(const C3dMatrix& view) override;
  void SetRenderedRect(const SpriteRect& rect, int screenX, int screenY) override;

  void Init(int unitId);
  bool IsRevealed() const { return m_isBodyVisible; }
  // The trap model file of a unit type; null for a type without one.
  static const char* TrapModelFile(int type);

  int m_creatorId = 0;
  int m_tick = kTickRestart;
  int m_unitId = 0;
  C3dActor* m_model = nullptr;          // owned; linked into the world's scene tree while it exists
  CTolvEffect* m_keptEffect = nullptr;  // owned by the world; checked against the effect list before use
  int m_triggerEffectId = -1;
  uint8_t m_pooledStarted = 0;
  int m_level = 0;  // the radius of the rain units
  std::vector<uint64_t> m_linkedObjectIds;
  RainShare m_rainShare;  // the drops of the unit's latest rain period

 private:
  void Describe(const SkillUnitRecord& record);
  void ChangeType(int type);
  void Reveal();
  void DealHits(const struct SkillHitRecord& record);
  // True (and the count restarted) when the tick count reached the period;
  // else the count grows by one.
  bool Due(int period);
  // One period of effect e with n: relaunch when the tick reaches its frame count - n.
  CGameObject* Period(int effectId, int n);
  void Keep(int effectId);
  // One period of a rain: a grid of drops around the unit, as wide as its
  // radius and its share of all rains' drops allow.
  void Rain(int effectId);
  void PlayAtUnit(const char* wave) const;
  // The type's trap model placed on the unit (revealed units only), after
  // the visuals it had are removed.
  void ShowModel();
  // The model out of the scene and freed, with the kept and pooled effects
  // that went with it.
  void RemoveVisuals();
  // Plays the model's animation once to its last frame.
  void PlayModelOnce();
  void ShowBalloon(const char* text);
  // Type 209: a fading copy of the unit's creator on the unit.
  void CopyCreator();
  void StartPooled(int effectId, int lastFrame = -1);
};

// A unit that shows a text painted on the ground; it keeps the text and its
// cell (messages 22, 115 and 117).
class CGraffiSkill : public CSkill {
 public:
  static constexpr int kMsgSetId = 22;
  static constexpr int kMsgValue = 115;
  static constexpr int kMsgText = 117;  // p1 const char* text, p2, p3 the cell

  // The painted block: 18 x 18 cells around the text's cell, a 384 x 384
  // texture laid out in 32 x 36 glyph cells.
  static constexpr int kBlockCells = 18;
  static constexpr int kTextureSize = 384;
  static constexpr const char* kAtlasName = "effect\\alpabet.bmp";

  // One glyph of the text: its atlas cell, where it goes on the texture and
  // how wide it is drawn.
  struct Glyph {
    int cell, x, y, width;
  };

  CGraffiSkill();
  ~CGraffiSkill() override;

  bool OnProcess() override { return true; }
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;

  // Paints the text on a new ground texture and takes the player's facing
  // as the text's turn.
  virtual void BuildTexture();
  virtual void ReleaseTexture();
  // Where the glyphs of a text go; the cursor ends where the text ends.
  static std::vector<Glyph> LayOut(std::string_view text, int* cursorX, int* cursorY);

  int m_textCellX = 0, m_textCellY = 0;
  int m_value = 0;
  std::unique_ptr<CTexture> m_groundTexture;  // 384 x 384; the unit's own
  CTexture* m_atlas = nullptr;                // owned by the texture manager
  std::string m_text;                         // at most 255 bytes
  int m_cursorX = 0, m_cursorY = 0;
  float m_rotation = 0.0f;  // degrees
};
