#pragma once
// CNpc: the sprite actor of everything the server shows that is neither a
// player character nor a 3D model: NPCs, monsters, pets, homunculi,
// mercenaries and the fourth companion kind. On top of the actor base it
// picks its sprite folder by class id, plays the monster and companion
// actions of each state, keeps a few invisible display jobs (45 warp portal,
// 104 periodic effect, 111 pick area, 139), shows the HP or companion gauge
// under it and the NPC mark from the game mode's mark table, and runs the
// Lua AI of the player's own homunculus and mercenary (it owns their
// CMercenaryAI objects). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "world/game_actor.h"

class CMsgEffect;
class UIPlayerGage;

// An NPC in the talk sense: an actor of a player job whose kind is 1 or 6,
// or an NPC class id (45..999, 10001..19998).
bool IsNpcActor(const CGameActor& actor);
// Classes 45, 104 and 111 appear but are never drawn.
bool IsHiddenNpcClass(int job);
// Display jobs drawn as monsters (the body's monster flag).
bool IsMonsterDisplayJob(int job);
// Mercenaries: drawn as layered small characters.
inline bool IsMercenaryJob(int job) { return job >= 6017 && job <= 6046; }
// The act and sprite of each layer of a mercenary job in drawing order: body
// (empty: the actor's own pair), head, weapon, glow (empty for bows), then
// one to four headgears. Empty for other jobs.
struct MercenaryLayer {
  std::string act, spr;
};
std::vector<MercenaryLayer> MercenaryLayerNames(int job);

class CNpc : public CGameActor {
 public:
  static constexpr int kJobPortal = 45;
  static constexpr int kJobEffectSource = 104;
  static constexpr int kJobPickArea = 111;
  static constexpr int kJobHidden = 139;
  static constexpr int kNoMark = 9999;

  CNpc();
  ~CNpc() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;
  void SetState(int state, bool flag) override;
  void RegisterPos() override;
  void UnregisterPos() override;
  void SetJobAndSex(int job, int sex, int ignored) override;
  void SetBodyJob(int job) override;
  // Loads the sprite and action pair of a class id from its folder.
  virtual void LoadSprAct(int classId);

  // The layered drawing of mercenary jobs (npc_merc_draw.cpp).
  void RenderMercenaryBody(const C3dMatrix& view, int job);
  // Gauges placed under the actor every step, and the NPC mark of the game
  // mode's mark table (made, changed or ended to match it).
  void UpdateGauges();
  void UpdateMarkEffect();

  // --- Fields, in order.
  float m_portalRect[4] = {0, 0, 0, 0};  // min x, min z, max x, max z
  uint32_t m_lastEffectTime = 0;
  int m_portalEffectLaunched = 0;
  UIPlayerGage* m_companionGage = nullptr;  // owned by the window manager
  CGameObject* m_markEffect = nullptr;      // lives in the attached-object list
  int16_t m_markKind = kNoMark;
  int16_t m_markSubKind = 0;

 protected:
  void ShowGauge(int hp, int maxHp);
  // The gauge over the player's own companion, made once from the session's
  // companion values.
  void ShowCompanionGauge();
  // The companion AI's step: made on the first, the script loaded when no
  // state is open (then the gauge shown), else run.
  void StepCompanionAI(CMercenaryAI*& ai, int kind);
  // Frozen (body state 2): the ice overlay goes and its breaking sprite shows.
  void BreakIce();
  // Walking and attacking let the frame run again, except under stone or ice
  // (body state 1 or 2).
  void ReleaseHoldUnlessStiff();
  // The special-NPC words of the appear record (kept as the first three
  // appearance values): size and effect id.
  int& XSize() { return m_appearance[0]; }
  int& YSize() { return m_appearance[1]; }
  int EffectId() const { return m_appearance[2]; }
};
