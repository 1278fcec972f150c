#pragma once
// The item choice lists built on UIItemIdentifyWnd: the card composition list
// (window 74), the making list (94: arrows and similar items by item id), the
// pet egg list (90) and the spell list (99: skill ids). Each keeps the base's
// rows, scrolling, selection and buttons and changes the title, what a row
// holds and what OK and Cancel send; the lists other than 74 drop the
// messages they do not take instead of passing them to the frame (so Enter
// does nothing there). Main thread only.

#include <cstdint>
#include <vector>

#include "windows/npc/item_identify_wnd.h"

// Window 74: the equipment a card can go into. Message 77 names the card
// (its inventory index), which joins the title; OK answers the row's index
// and the card's (request 124), or -1, -1 when the row's item has left the
// inventory.
class UIItemCompositionWnd : public UIItemIdentifyWnd {
 public:
  static constexpr int kTitleMsg = 522;
  static constexpr uint16_t kCompositionListPacket = 0x017b;
  static constexpr uint16_t kSnapBegin = 22350;
  static constexpr uint16_t kSnapEnd = 22351;
  static constexpr uint16_t kSnapList = 22353;

  UIItemCompositionWnd();
  ~UIItemCompositionWnd() override;
  void OnCreate(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int m_cardIndex = 0;  // 0: none

 protected:
  void AnswerOk(size_t row) override;
  void AnswerCancel() override;
  uint16_t SnapBegin() const override { return kSnapBegin; }
  uint16_t SnapEnd() const override { return kSnapEnd; }
  uint16_t SnapList() const override { return kSnapList; }
  uint16_t ListPacketId() const override { return kCompositionListPacket; }
};

// Window 94, titled "LIST": rows are item ids (message 31 with a pointer to a
// 16-bit id); message 34 gives the list's kind. Kind 2 answers through
// request 153, any other kind through 208 with the kind.
class UIMakingArrowListWnd : public UIItemIdentifyWnd {
 public:
  static constexpr int kArrowKind = 2;
  static constexpr uint16_t kSnapBegin = 22100;
  static constexpr uint16_t kSnapEnd = 22101;
  static constexpr uint16_t kSnapKind = 22102;
  static constexpr uint16_t kSnapItem = 22103;

  UIMakingArrowListWnd();
  ~UIMakingArrowListWnd() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  int16_t m_kind = 0;

 protected:
  void AnswerOk(size_t row) override;
  void AnswerCancel() override;
  void RecordPush(intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  bool Takes(int message) const override;

 private:
  void AppendItemId(int id);
  void Restore(const uint8_t* bytes, intptr_t size);
};

// Window 90: the pet eggs the player may hatch. OK marks the chosen egg in
// the inventory (its second flag), remembers its index and asks for it
// (request 146); Cancel only closes.
class UIPetEggListWnd : public UIItemIdentifyWnd {
 public:
  static constexpr int kTitleMsg = 599;

  UIPetEggListWnd();
  ~UIPetEggListWnd() override;
  void OnDraw() override;

 protected:
  bool Takes(int message) const override;
  void AnswerOk(size_t row) override;
  void AnswerCancel() override {}
};

// Window 99: skills to cast from a list. Message 27 gives the kind, message
// 31 appends a skill id. Kind 0 answers through request 164, another kind
// through 257 with the kind; Cancel answers skill 0.
class UISpellListWnd : public UIItemIdentifyWnd {
 public:
  static constexpr int kTitleMsg = 697;

  UISpellListWnd();
  ~UISpellListWnd() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  std::vector<int> m_skillIds;  // one per row
  int m_kind = 0;

 protected:
  void AnswerOk(size_t row) override;
  void AnswerCancel() override;
  void RecordPush(intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  bool Takes(int message) const override;
  void DrawRows() override;
};
