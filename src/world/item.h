#pragma once
// CItem: an item lying on the map. A packet handler creates it and hands it
// the item's appear record with message 4; the world keeps it in its item
// list by ground id. It drops in with a short hop when the server says it
// was just dropped, blinks yellow for two frames of every 92, casts a small
// shadow, files its own pick box (job 32001, kind 1) and carries its display
// name (the item name with the amount). Main thread only.

#include <cstdint>
#include <string>

#include "world/render_object.h"

// The appear record of a ground item (message 4): 64 bytes, zero-filled
// before the fields are set.
struct GroundItemRecord {
  char idText[32] = {};  // the item id as decimal text
  int32_t groundId = 0;
  int32_t cellX = 0, cellY = 0;
  int32_t subX = 0, subY = 0;  // sixteenths of a cell
  int32_t falling = 0;         // 1: just dropped, it hops onto the ground
  int32_t amount = 0;
  uint8_t identified = 0;
  uint8_t pad = 0;
  uint16_t value16 = 0;
};
static_assert(sizeof(GroundItemRecord) == 64);

class CItem : public CRenderObject {
 public:
  // The job the pick boxes of ground items carry.
  static constexpr int kPickJob = 32001;
  static constexpr int kPickKind = 1;
  static constexpr float kFallStartSpeed = -0.6f;
  static constexpr float kFallGravity = 0.083f;
  static constexpr float kDropHeight = 15.0f;

  CItem();
  ~CItem() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;
  void SetRenderedRect(const SpriteRect& rect, int screenX, int screenY) override;
  uint32_t GetServerId() const override { return static_cast<uint32_t>(m_groundId); }

  // --- Fields, in order.
  std::string m_itemName;
  uint16_t m_itemIdShort = 0;
  uint8_t m_identified = 0;
  int m_itemId = 0;
  int m_groundId = 0;
  int m_falling = 0;
  float m_fallSpeed = kFallStartSpeed;
  float m_fallStartY = 0.0f;
  uint16_t m_itemValue16 = 0;
  // How many lie there (the appear record's amount; the label shows it too).
  int m_amount = 0;

 private:
  float GroundHeight() const;
};
