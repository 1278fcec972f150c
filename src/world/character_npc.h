#pragma once
// CCharacterNpc: an NPC the server shows with a player job, drawn as a player
// character (head, headgears, garment) through the paper-doll renderer the
// character windows use, placed at the NPC's world position. It behaves as an
// NPC in every other respect. The renderer is made on the first appear
// message that needs it and updated from every appear record. Main thread only.

#include <memory>

#include "world/npc.h"

class CCharacterRender;
struct StandingAppearRecord;
struct MovingAppearRecord;

class CCharacterNpc : public CNpc {
 public:
  CCharacterNpc();
  ~CCharacterNpc() override;

  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;
  // The body comes from the renderer.
  void SetBodyJob(int) override {}

  CCharacterRender* GetRenderer() const { return m_charRender.get(); }

 private:
  void EnsureRenderer();
  // The renderer's look: position, job, sex, head and seven appearance words.
  void UpdateRenderer(const int32_t looks[7]);

  std::unique_ptr<CCharacterRender> m_charRender;
};
