#pragma once
// UIRefiningWnd (window 295): the server-driven refining dialog. The player
// puts an equipment item from the inventory into the window; the server
// answers with the materials that can refine it (chance and zizu fee each)
// and how many blessing items an attempt takes; the player picks a material,
// may switch the blessing on, and refines. A processing animation follows,
// then success or failure with two buttons: back to the material choice, or
// the same attempt again. The server opens the window (0x0AA0) and the player
// closes it (0x0AA4); in between the material list (0x0AA2) and the result
// (0x0188) reach it through SetTargetAndMaterials and SetState. The window
// never changes the inventory itself. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "session/item_data.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/static_text.h"
#include "ui/frame_wnd.h"
#include "windows/server_window_ops.h"

// The message that puts an inventory item into the refining window (a =
// its inventory index); the inventory sends it on a double click too.
inline constexpr int kMsgRefiningPutIn = 23;

// One material the server offers (its 7-byte record: u16 item id, u8
// chance in percent, u32 zizu fee of one attempt).
struct RefineMaterial {
  static constexpr size_t kWireSize = 7;
  uint16_t itemId = 0;
  uint8_t chance = 0;
  uint32_t fee = 0;
};

// The notice line under the picture: a persistent text, and a timed text that
// stands in for it until its end time. Warnings draw in the warning colour.
class UIRefining_Notice : public UIStaticText {
 public:
  static constexpr int kWidth = 194;
  static constexpr int kHeight = 22;
  ~UIRefining_Notice() override;
  void OnProcess() override;
  void OnDraw() override;
  // With a duration (ms) the text shows until then (a hidden notice is shown
  // for that time); without one it becomes the persistent text too.
  void SetNotice(const std::string& text, uint32_t durationMs, bool warning);
  // Shown and persistent texts empty, warnings off.
  void ClearNotice() { SetNotice("", 0, false); }

  std::string m_shown;
  bool m_shownWarning = false;
  std::string m_persistent;
  bool m_persistentWarning = false;
  uint32_t m_endTime = 0;  // 0: no timed text
  bool m_shownByTimer = false;
};

// The refine button: its face names the fee of the selected material.
class UIRefining_BtnRefining : public UIBitmapButton {
 public:
  ~UIRefining_BtnRefining() override;
  void OnDraw() override;
  // Shown and enabled, or hidden and disabled (hiding drops the mouse capture).
  void SetActive(bool on) override;
  int64_t m_fee = 0;
};

// The button back to the material choice, in its success or failure dress.
class UIRefining_BtnReturn : public UIBitmapButton {
 public:
  ~UIRefining_BtnReturn() override;
  void OnDraw() override;
  void SetSuccess(bool success);
  bool m_success = true;
};

// The button that repeats the attempt: chance and fee on its face.
class UIRefining_BtnAgain : public UIBitmapButton {
 public:
  ~UIRefining_BtnAgain() override;
  void OnDraw() override;
  void SetActive(bool on) override;
  void SetSuccess(bool success);
  int64_t m_fee = 0;
  bool m_success = false;
  uint8_t m_chance = 0;
};

class UIRefiningWnd : public UIFrameWnd, public IRefiningWnd {
 public:
  static constexpr int kWidth = 264;
  static constexpr int kHeight = 346;
  static constexpr int kBlessingItemId = 6635;
  // The material places of the layout: four materials and the blessing
  // slot, over which a fifth material is drawn; further ones are dropped.
  static constexpr size_t kMaxMaterials = 5;
  static constexpr int kReturnButtonId = 496;
  static constexpr int kAgainButtonId = 497;
  static constexpr int kNoResult = 7;
  static constexpr uint32_t kFrameMs = 100;
  // The target box in window coordinates.
  static constexpr int kTargetLeft = 109, kTargetTop = 201, kTargetRight = 155, kTargetBottom = 247;

  UIRefiningWnd();
  ~UIRefiningWnd() override;

  void OnDrop(int x, int y, const DragState* drag) override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override {}
  void OnRBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The material list packet: the 16-bit index arrives unsigned and is read
  // as signed (-1 names no item); whole records only, at most kMaxMaterials.
  void SetTargetAndMaterials(int targetIndex, std::span<const uint8_t> records, int value) override;
  void SetMaterials(int index, const std::vector<RefineMaterial>& materials, int required);
  // States 0..6 (others are ignored); the result kind 3..6 of an attempt.
  void SetState(int state, int resultKind);
  void Reset();

  // The material slot 0..4 under a window point, or -1.
  static int RefiningMaterialSlotAt(int x, int y);
  static bool InTargetBox(int x, int y) {
    return x >= kTargetLeft && x <= kTargetRight && y >= kTargetTop && y <= kTargetBottom;
  }
  int64_t GetSelectedCost() const;
  int GetSelectedChance() const;
  bool HasTarget() const { return m_target.m_index != 0; }
  bool HasValidSelection() const {
    return HasTarget() && m_selected >= 0 && m_selected < static_cast<int>(m_materials.size());
  }

  UIRefining_BtnRefining* m_refineButton = nullptr;  // children, owned by the window
  UIRefining_BtnReturn* m_returnButton = nullptr;
  UIRefining_BtnAgain* m_againButton = nullptr;
  UIRefining_Notice* m_notice = nullptr;
  int m_refiningState = 0;
  int m_resultKind = kNoResult;
  uint32_t m_lastFrameTime = 0;
  int m_frame = 0;
  int m_selected = -1;
  std::vector<RefineMaterial> m_materials;
  bool m_blessingOn = false;
  int m_blessingItemId = kBlessingItemId;
  int m_blessingRequired = 0;
  CItemData m_target;  // m_index 0: no target
  std::string m_targetName;
  bool m_requestPending = false;
  // A material list that came during an attempt, shown with its result.
  std::vector<RefineMaterial> m_nextMaterials;
  int m_nextBlessingRequired = 0;
  CItemData m_nextTarget;
  std::string m_nextTargetName;

 private:
  void Refine();
  void Close();
  void ReturnToChoice();
  void ItemPutIn(int index, intptr_t* result);
  void ApplyResult();
  void ChooseSlot(int slot);
  void ShowWarning(int msgId, uint32_t ms) const;
  int HeldCount(int itemId) const;
  // The item id under a point in the zones of the tooltips (0: none).
  int ItemIdAt(int x, int y, int* tipX, int* tipY) const;
  void DrawChanceLine();
  void DrawMaterials();
  std::string BackgroundName() const;
  std::string FullName(const CItemData& item);
};

// The refining window shows a result: state 2 with the result kind (the
// refine packets' hook).
void ShowRefiningResult(UIWindow* refining, int state, int resultKind);
// The refining window's target is taken out (a drag of it ended elsewhere).
void ResetRefiningWindow();
