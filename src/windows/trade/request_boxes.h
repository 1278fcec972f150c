#pragma once
// The small boxes that put one question to the player and answer it with a
// request to the game mode: the NPC shop's buy, sell or cancel choice
// (window 25, UIChooseSellBuyWnd), another player's trade request (window 32,
// UIExchangeAcceptWnd) and the confirmations derived from it (party, guild,
// alliance, marriage, adoption in two steps, friend, star place, equipping
// and mixing). Each box is the message-box picture with a text viewer and a
// row of buttons; ok (161) accepts, cancel (162) refuses and the box closes
// itself (the deal choice only hides). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UILayoutRecord;
class UITextViewer;

inline constexpr int kRequestBoxWidth = 280;
inline constexpr int kRequestBoxHeight = 120;

class UIChooseSellBuyWnd : public UIFrameWnd {
 public:
  static constexpr int kOkId = 161;
  static constexpr int kCancelId = 162;
  static constexpr int kSellId = 200;
  static constexpr int kBuyId = 201;

  UIChooseSellBuyWnd();
  ~UIChooseSellBuyWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  int32_t m_storedId = 0;            // the NPC id here, the requester's id in the boxes below
  UITextViewer* m_viewer = nullptr;  // child

 protected:
  // Empties the viewer and adds the text (width 38 wraps with mark-up, 138
  // adds plain lines).
  void ShowText(const std::string& text, int width);
  // The viewer of the box's size, made after the buttons.
  void MakeViewer(int width, int height);
};

// The trade request box (window 32) and the base of the confirmation boxes:
// ok and cancel, and the window manager's saved rectangle (trade request only).
class UIExchangeAcceptWnd : public UIChooseSellBuyWnd {
 public:
  UIExchangeAcceptWnd();
  ~UIExchangeAcceptWnd() override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  UILayoutRecord* m_rect = nullptr;  // the window manager's record; not owned
  std::string m_name;                // the name the box was opened with

  // The text of a trade request: the requester in brackets with message 93,
  // and for a character id above 0 with a level of 1 to 99 a second line
  // with the character code and the level.
  static std::vector<std::string> TradeRequestLines(const std::string& name, int charId, int level);
  // The character code of "PN : ": one letter per decimal digit from the
  // first non-zero one.
  static std::string CharCode(int charId);

 protected:
  // The box's answer to a press of ok or cancel (after it closed itself).
  virtual void Answer(bool accept);
  // The box's opening message and what it does with it.
  virtual bool Open(int message, intptr_t a, intptr_t b, intptr_t c);
  // Whether a press is recorded for a replay first.
  virtual bool RecordsPresses() const { return true; }
  // The snapshot's start tag (its name record is start + 2, its end start + 1)
  // and whether the box restores from it.
  virtual uint16_t SnapshotTag() const { return 21650; }
  virtual bool Restores() const { return true; }
  void RestoreSnapshot(const uint8_t* bytes, size_t length);
  // The snapshot's name (or kind) record applied as the opening message.
  virtual void RestoreOpen(const std::string& value);
  // Closes the box and answers.
  void Press(int controlId, intptr_t state);
};

// The confirmations. Each is opened by its message (see the .cpp table).
class UIJoinPartyAcceptWnd : public UIExchangeAcceptWnd {
 public:
  UIJoinPartyAcceptWnd();

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  void RestoreOpen(const std::string& value) override;
  uint16_t SnapshotTag() const override { return 21750; }
};

class UIJoinGuildAcceptWnd : public UIExchangeAcceptWnd {
 public:
  UIJoinGuildAcceptWnd();

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  void RestoreOpen(const std::string& value) override;
  uint16_t SnapshotTag() const override { return 21800; }
};

class UIAllyGuildAcceptWnd : public UIExchangeAcceptWnd {
 public:
  UIAllyGuildAcceptWnd();

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  bool RecordsPresses() const override { return false; }
  bool Restores() const override { return false; }
};

class UICoupleAcceptWnd : public UIExchangeAcceptWnd {
 public:
  UICoupleAcceptWnd();

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  bool RecordsPresses() const override { return false; }
  bool Restores() const override { return false; }
};

class UIBabyAcceptWnd : public UIExchangeAcceptWnd {
 public:
  UIBabyAcceptWnd();

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  void RestoreOpen(const std::string& value) override;
  uint16_t SnapshotTag() const override { return 21500; }
};

class UIBabyAcceptWnd2 : public UIExchangeAcceptWnd {
 public:
  UIBabyAcceptWnd2();
  void GetStateSnapshot(std::vector<char>* out) override;

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  uint16_t SnapshotTag() const override { return 21550; }
  bool Restores() const override { return false; }
};

class UIJoinFriendAcceptWnd : public UIExchangeAcceptWnd {
 public:
  UIJoinFriendAcceptWnd();
  int32_t m_accountId = 0;
  int32_t m_charId = 0;

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  void RestoreOpen(const std::string& value) override;
  uint16_t SnapshotTag() const override { return 21600; }
};

class UIStarPlaceAcceptWnd : public UIExchangeAcceptWnd {
 public:
  UIStarPlaceAcceptWnd();
  void GetStateSnapshot(std::vector<char>* out) override;
  int32_t m_kind = 0;

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  void RestoreOpen(const std::string& value) override;
  uint16_t SnapshotTag() const override { return 21700; }
};

class UIYourItemWnd : public UIExchangeAcceptWnd {
 public:
  UIYourItemWnd();
  int32_t m_index = 0;
  int32_t m_location = 0;

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  bool RecordsPresses() const override { return false; }
  bool Restores() const override { return false; }
};

class UIMixAcceptWnd : public UIExchangeAcceptWnd {
 public:
  UIMixAcceptWnd();
  int32_t m_value = 0;

 protected:
  void Answer(bool accept) override;
  bool Open(int message, intptr_t a, intptr_t b, intptr_t c) override;
  bool RecordsPresses() const override { return false; }
  bool Restores() const override { return false; }
};

class UIWindowMgr;
// Windows 25, 32, 35, 70, 72, 104, 105, 110, 109, 119, 138 and 163, all
// 280 x 120; the trade request box with its saved rectangle.
void RegisterRequestBoxes(UIWindowMgr& mgr);
