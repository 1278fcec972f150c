#pragma once
// Frozen look-alikes of an actor that stay where they were made and fade:
// CBlurPC (after-image trails, fading every step), CHalluPC and CHalluPC2
// (copies of a player character) and CHalluNPC (a copy of an NPC or monster),
// which stay at full strength for 105 steps and then lose one fade step
// every fourth. A copy keeps its source's server id, not a pointer: a source
// that has gone is simply not found. Messages 0 to 3 tint, mask, ignore and
// hold the copy; others go to the base. Main thread only.

#include <cstdint>

#include "world/npc.h"
#include "world/pc.h"

// The fade rule the copies share: m_argb -= step on the whole word; spent
// once the word is below the step.
struct CopyFade {
  uint32_t step = 0x10000000u;
  bool Spent(uint32_t argb) const { return argb < step; }
};

class CPcCopy : public CPc {
 public:
  enum Kind { kBlur, kHallu, kHallu2 };

  CPcCopy(Kind kind, CPc& source);
  ~CPcCopy() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;
  // Copies are not entered in the game mode's table of actor cells.
  void RegisterPos() override {}
  void UnregisterPos() override {}
  // How many copies of the kind made of the source (its server id) exist now.
  static int LiveCount(Kind kind, int sourceId);

  Kind m_kind;
  CopyFade m_fade;
  int m_age = 0;
  int m_sourceId = 0;
};

// The three player copies under their own names.
class CBlurPC : public CPcCopy {
 public:
  explicit CBlurPC(CPc& source) : CPcCopy(kBlur, source) {}
};
class CHalluPC : public CPcCopy {
 public:
  explicit CHalluPC(CPc& source) : CPcCopy(kHallu, source) {}
};
class CHalluPC2 : public CPcCopy {
 public:
  explicit CHalluPC2(CPc& source) : CPcCopy(kHallu2, source) {}
};

class CHalluNPC : public CNpc {
 public:
  explicit CHalluNPC(CGameActor& source);
  ~CHalluNPC() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;

  CopyFade m_fade;
  int m_age = 0;
};
