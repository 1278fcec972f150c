#pragma once
// The information windows of the player's three companions, read from the
// session at every draw:
// - UIPetInfoWnd (window 88): the pet's name (renamed from the window), its
//   intimacy and fullness words, its accessory and whether it may evolve
//   (message text 598 while its state value is not 0, 600 while it is); an
//   action list in the drop-down window 260 feeds the pet (after a question
//   box), makes it perform, takes its accessory off, or leads to the pet
//   evolution window (261) for each pet the recipes let it become.
// - UIHomunInfoWnd (window 113): name (renamed from the window), level, HP
//   and SP bars, the experience and fullness gauges, intimacy and skill
//   points; it feeds the homunculus (after a question box) and opens its
//   skill list (114).
// - UIMerInfoWnd (window 125): name, level, HP and SP bars, loyalty, kills
//   and summons; it asks the server for the mercenary's status again and
//   opens its skill list (126).
// The layouts are our own: the frame, title bar and button faces of the
// other game windows, one labelled row per value. The session's refreshes
// (and the packets of the pet) invalidate them. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/server_window_ops.h"

class UIBitmapButton;
class UIBarGraph4;
class UIBarGraphPlayerHp;
class UIEditCtrl;
class UIWindowMgr;

// What the three windows share: the frame, the labelled rows, the name box
// with its rename button and the bottom buttons.
class UICompanionInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kCloseId = 178;
  static constexpr int kRenameId = 301, kFeedId = 302, kSkillsId = 303, kActionsId = 304, kUpdateId = 305,
                       kBottomCloseId = 306;
  static constexpr int kLabelX = 10, kValueX = 80, kFirstRowY = 24, kRowPitch = 16;
  static constexpr int kBarWidth = 135, kBarHeight = 9;
  static constexpr int kNameLength = 23;  // the name field holds 24 bytes with its NUL

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIEditCtrl* NameEdit() const { return m_nameEdit; }
  // The button of a control id (the title bar's close button too).
  UIBitmapButton* Button(int id) const;
  // The value of row n (from 0) is drawn at the row's y.
  static int RowY(int n) { return kFirstRowY + kRowPitch * n; }

 protected:
  // The window's title, its labelled rows and the buttons of its bottom row
  // (left to right; the close button is always last).
  virtual const char* Title() const = 0;
  virtual std::vector<std::string> Labels() const = 0;
  virtual void DrawValues() = 0;
  virtual std::vector<int> BottomButtons() const = 0;
  virtual void OnButton(int id) {}
  // A name box on row 0 with a rename button beside it; the button sends the
  // name, not empty, as this request.
  void MakeNameRow(const char* name, int renameRequest);
  // The question box of the feed button; its yes comes back as message 6.
  void AskToFeed();
  virtual void OnFeedConfirmed() {}
  void DrawValue(int row, const std::string& text);
  UIBarGraphPlayerHp* MakeBar(bool sp, int row, int* current, int* maximum);
  UIBarGraph4* MakeGauge(int row, int* current, int* maximum, bool keepColour);

  UIEditCtrl* m_nameEdit = nullptr;
  int m_renameRequest = 0;
};

class UIPetInfoWnd : public UICompanionInfoWnd, public IPetInfoWnd {
 public:
  static constexpr int kWidth = 240, kHeight = 150;
  // The action list's entries (ids of window 260); an evolution carries the
  // evolved pet's egg as its extra value.
  enum Action : int { kActionFeed = 1, kActionPerform = 2, kActionAccessoryOff = 4, kActionEvolve = 5 };
  // Intimacy the pet needs before the evolution window opens: the top grade.
  static constexpr int kEvolveIntimacy = 901;

  UIPetInfoWnd();
  ~UIPetInfoWnd() override;
  void OnCreate(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void SetPetName(const std::string& name) override;
  // The egg item id of the pet that is out, -1 none.
  static int PetEgg();

 protected:
  const char* Title() const override;
  std::vector<std::string> Labels() const override;
  void DrawValues() override;
  std::vector<int> BottomButtons() const override;
  void OnButton(int id) override;
  void OnFeedConfirmed() override;

 private:
  void OpenActions();
  void ChooseAction(int action, int evolvedEgg);
};

class UIHomunInfoWnd : public UICompanionInfoWnd {
 public:
  static constexpr int kWidth = 260, kHeight = 198;

  UIHomunInfoWnd();
  ~UIHomunInfoWnd() override;
  void OnCreate(int width, int height) override;
  UIBarGraph4* ExpGauge() const { return m_expGauge; }
  UIBarGraph4* FullnessGauge() const { return m_fullnessGauge; }

 protected:
  const char* Title() const override;
  std::vector<std::string> Labels() const override;
  void DrawValues() override;
  std::vector<int> BottomButtons() const override;
  void OnButton(int id) override;
  void OnFeedConfirmed() override;

 private:
  UIBarGraph4* m_expGauge = nullptr;
  UIBarGraph4* m_fullnessGauge = nullptr;
  int m_fullnessMax = 100;  // the fullness gauge's maximum
};

class UIMerInfoWnd : public UICompanionInfoWnd {
 public:
  static constexpr int kWidth = 260, kHeight = 166;

  UIMerInfoWnd();
  ~UIMerInfoWnd() override;
  void OnCreate(int width, int height) override;

 protected:
  const char* Title() const override;
  std::vector<std::string> Labels() const override;
  void DrawValues() override;
  std::vector<int> BottomButtons() const override;
  void OnButton(int id) override;
};

// The window classes of windows 88, 113 and 125.
void RegisterCompanionInfoWindows(UIWindowMgr& mgr);
