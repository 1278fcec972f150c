#pragma once
// The crafting windows and the item selection lists the server fills:
// UIMakeTargetListWnd (79) lists what the character can make,
// UIMakeTargetProcessWnd (80) shows the chosen item with its material lines
// and takes up to three additives from the inventory, UIMakeTargetResultWnd
// (81) shows one outcome; UIItemRepairWnd (107) and UIWeaponRefineWnd (111)
// pick one inventory item to repair or to refine. The three lists share one
// layout (a list box, OK and Cancel), their key handling, the replay record
// of their buttons and their snapshot scheme; they differ in their entries
// and in the request OK sends. Every window closes itself after its answer.
// Main thread only.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UIListBox;

// The message that gives the crafting process and result windows their item
// (a = item id; result: b = success).
inline constexpr int kMsgMakeTarget = 40;

// The list with OK and Cancel that the crafting, repair and weapon-refine
// lists are made of. Subclasses give the title, append their entries
// (message 31), answer the buttons and write and replay their snapshot
// entries.
class UIItemSelectListWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 150;

  ~UIItemSelectListWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  int Selection() const;
  int LineCount() const;

  UIListBox* m_list = nullptr;  // a child

 protected:
  // The list line of an item id: its identified name.
  void AddLine(int itemId);
  virtual int TitleMsg() const = 0;
  virtual void AddEntry(intptr_t a, intptr_t b) = 0;
  virtual void OnOk() = 0;
  virtual void OnCancel() = 0;
  virtual uint16_t SnapBegin() const = 0;
  virtual uint16_t SnapEntry() const = 0;
  // The entry records of the snapshot, and one entry replayed.
  virtual std::vector<std::vector<uint8_t>> SnapEntries() const = 0;
  virtual void ReplayEntry(std::span<const uint8_t> bytes) = 0;
  uint16_t SnapEnd() const { return static_cast<uint16_t>(SnapBegin() + 1); }
  void Close();
};

class UIMakeTargetListWnd : public UIItemSelectListWnd {
 public:
  ~UIMakeTargetListWnd() override;
  std::vector<int32_t> m_itemIds;  // parallel to the lines

 protected:
  int TitleMsg() const override { return 425; }
  void AddEntry(intptr_t a, intptr_t b) override;
  void OnOk() override;
  void OnCancel() override;
  uint16_t SnapBegin() const override { return 22050; }
  uint16_t SnapEntry() const override { return 22052; }
  std::vector<std::vector<uint8_t>> SnapEntries() const override;
  void ReplayEntry(std::span<const uint8_t> bytes) override;
};

// One entry of the repair list as the server sent it: u16 inventory index,
// u16 item id, 9 more bytes sent back unchanged.
using RepairRecord = std::array<uint8_t, 13>;

class UIItemRepairWnd : public UIItemSelectListWnd {
 public:
  ~UIItemRepairWnd() override;
  std::vector<int32_t> m_itemIds;  // parallel to the lines
  std::vector<int32_t> m_indexes;
  std::vector<RepairRecord> m_records;  // in arrival order

 protected:
  int TitleMsg() const override { return 812; }
  // a: the 13-byte record.
  void AddEntry(intptr_t a, intptr_t b) override;
  void OnOk() override;
  void OnCancel() override;
  uint16_t SnapBegin() const override { return 22150; }
  uint16_t SnapEntry() const override { return 22152; }
  std::vector<std::vector<uint8_t>> SnapEntries() const override;
  void ReplayEntry(std::span<const uint8_t> bytes) override;
};

class UIWeaponRefineWnd : public UIItemSelectListWnd {
 public:
  ~UIWeaponRefineWnd() override;
  std::vector<int32_t> m_itemIds;  // parallel to the lines
  std::vector<int32_t> m_indexes;

 protected:
  int TitleMsg() const override { return 910; }
  // a: item id, b: inventory index.
  void AddEntry(intptr_t a, intptr_t b) override;
  void OnOk() override;
  void OnCancel() override;
  uint16_t SnapBegin() const override { return 22200; }
  uint16_t SnapEntry() const override { return 22202; }
  std::vector<std::vector<uint8_t>> SnapEntries() const override;
  void ReplayEntry(std::span<const uint8_t> bytes) override;
};

class UIMakeTargetProcessWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 150;
  static constexpr int kSlots = 3;
  static constexpr uint16_t kSnapBegin = 22000;
  static constexpr uint16_t kSnapEnd = 22001;
  static constexpr uint16_t kSnapTarget = 22002;

  ~UIMakeTargetProcessWnd() override;
  void OnDrop(int x, int y, const DragState* drag) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  // Targets 994..1000 take no additives.
  bool HasSlots() const { return m_targetId < 994 || m_targetId > 1000; }
  // The additive slot under a window point, or -1.
  int SlotAt(int x, int y) const;

  int32_t m_targetId = 0;
  CItemData m_slots[kSlots];  // m_index 0: empty

 private:
  void TakeAdditive(int inventoryIndex);
  void ReturnAdditive(const char* idText);
  void Answer(bool ok);
};

class UIMakeTargetResultWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  ~UIMakeTargetResultWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int32_t m_itemId = 0;
  bool m_success = false;
};
