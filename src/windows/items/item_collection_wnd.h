#pragma once
// The item information window (window 12, UIItemCollectionWnd): an item's
// picture, its name, its description, expiry date and pet-egg state in a
// text area, its variable options in framed boxes and, for equipment, its
// card slots. A second request for the item it shows closes it. With the
// session's compare option on, the worn item of the same place is shown in
// the comparison view (window 234) flush to its left. Three windows derive
// from it: the comparison view (234), the card window (82, a card taken from
// a slot) and the card comparison window (250, the card in the same slot of
// the compared item, left of 82). The window keeps a copy of the item and
// sends nothing to the server. Main thread only.

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "session/item_data.h"
#include "ui/frame_wnd.h"
#include "ui/window_ids.h"
#include "windows/server_window_ops.h"

class UIBasicButton;
class UIBitmapButton;
class UIItemMoveInfo;
class UILayoutRecord;
class UIResizer;
class UISpriteButton;
class UITextViewer;
class UIWindowMgr;

class UIItemCollectionWnd : public UIFrameWnd, public IPetEggInfoWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kMaxHeight = 450;
  static constexpr int kStripHeight = 29;
  static constexpr int kCardViewId = 227;
  static constexpr int kBookPagesId = 264;
  static constexpr int kBookAloudId = 265;
  static constexpr int kPreviewId = 331;
  static constexpr int kMoveInfoId = 464;
  static constexpr int kOptionWrapWidth = 254;

  explicit UIItemCollectionWnd(int windowId = kWndItemInfo);
  ~UIItemCollectionWnd() override;

  void Move(int x, int y) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The pet egg the pet information packet describes (shown on message 29).
  void SetPetEggInfo(const PetEggInfo& info) override { m_petEgg = info; }
  PetEggInfo m_petEgg;

  // Height h raised to the least the item needs, lowered to 450; the text
  // area, the grip and the move-info button follow.
  void SetHeight(int h);
  // The text cut into lines no wider than maxWidth pixels (font height 12);
  // a newline ends a line, a double-byte character is never split.
  void WrapOptionText(const std::string& text, int maxWidth, std::list<std::string>* out) const;
  // The card slot under the window point: its index, or -1 (also for an
  // empty slot). *anchor gets the slot's screen anchor.
  int HitCardSlot(int x, int y, int* anchorX, int* anchorY) const;
  // The temporary record of a card in a slot: type 6, identified, refine 0.
  static CItemData CardItem(int cardId);

  CItemData m_item;
  UITextViewer* m_textArea = nullptr;    // child
  UIBitmapButton* m_cardView = nullptr;  // child
  UISpriteButton* m_book[2] = {};        // children
  uint32_t m_bookAnimTime = 0;
  std::string m_picturePath;
  int m_optionCount = 0;
  UILayoutRecord* m_rect = nullptr;   // not owned
  UIResizer* m_grip = nullptr;        // child
  UIBitmapButton* m_close = nullptr;  // child
  bool m_cardStrip = false;
  UIItemMoveInfo* m_moveInfo = nullptr;  // child
  UIBasicButton* m_preview = nullptr;    // child or null
  std::map<int, std::list<std::string>> m_sections;
  int m_sectionsHeight = 0;

 protected:
  bool IsComparisonLook() const { return m_windowId == kWndItemCompare || m_windowId == kWndCardCompare; }
  // The box tiles and pictures of this window's look.
  std::string LookPath(const char* plain, const char* comparison) const;
  void ShowItem(const CItemData& item, int keep, int noCompare);
  void FillTextArea(bool withRules);
  void PlaceCardView(int keep);
  void PlaceBookButtons(bool animate);
  bool HasMoveEntry() const;
  int MoveInfoHeight() const;
  // The companion's window id (234 of 12, 250 of 82), -1 for none.
  int CompanionId() const;
  // The companion left of this window, placed again.
  void PlaceCompanion();
  // The companion takes this window's fade (target alpha and start time).
  void ShareFade();
  // Puts the companion flush left of the partner.
  static void PlaceLeftOf(UIWindow* companion, const UIWindow& partner);
};

class UIItemCollection_ComparisonWnd : public UIItemCollectionWnd {
 public:
  UIItemCollection_ComparisonWnd();
  void Move(int x, int y) override;
  void OnCreate(int width, int height) override;
  void OnLBtnDown(int x, int y) override {}
  void OnLBtnUp(int x, int y) override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

class UICombinedCardItemCollectionWnd : public UIItemCollectionWnd {
 public:
  UICombinedCardItemCollectionWnd();
  ~UICombinedCardItemCollectionWnd() override;
  void OnCreate(int width, int height) override;
};

class UICombinedCardItemCollection_ComparisonWnd : public UIItemCollectionWnd {
 public:
  UICombinedCardItemCollection_ComparisonWnd();
  void OnCreate(int width, int height) override;
  void OnLBtnDown(int x, int y) override {}
  void OnLBtnUp(int x, int y) override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

// The card picture (window 47, UICardItemIllustWnd): a card's full
// illustration under a title bar with its name. Showing the card it shows,
// or an id that is no card, closes it.
class UICardItemIllustWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 417;

  UICardItemIllustWnd();
  ~UICardItemIllustWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  std::string m_picturePath;
  std::string m_shownId;
  bool m_identified = false;
};

// Windows 12, 234, 82, 250 and 47.
void RegisterItemInfoWindows(UIWindowMgr& mgr);
