#pragma once
// The battle-field entry queue's windows: the queue window (157) with its
// list of queues (UIEntryQueueListBox), where the player reads a queue and
// applies alone, with the party or with the guild; the stand-by window (209)
// while the player waits; the enter request window (210), which declines by
// itself after 20 seconds; and the help window (211). They keep no queue
// state of their own: the current entry and the in-queue flag belong to
// CEntryQueueMgr. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "ui/controls/list_box.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIStaticText;
class UITextViewer;
class UIWindowMgr;
class UILayoutRecord;
struct EntryQueueEntry;

// To the queue window: a line of its list was chosen (a = the list's control
// id, b = the line index).
inline constexpr int kMsgEntryQueueLine = 135;

// A list whose lines carry a value: the first value given for a text wins,
// and a text comes as one line however often it is added.
class UIEntryQueueListBox : public UIListBox {
 public:
  void OnLBtnUp(int x, int y) override;
  // Appends the line only when its text is new.
  virtual void AddItemValue(const std::string& text, int32_t value);
  // The value of the line's text; -1 for a line without one.
  virtual int32_t GetItemValue(int index) const;

 private:
  std::map<std::string, int32_t> m_values;
};

class UIEntryQueueWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 350;
  enum Control { kApplyAlone = 0, kApplyParty = 1, kApplyGuild = 2, kHelp = 3 };

  UIEntryQueueWnd();
  ~UIEntryQueueWnd() override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Makes the entry current and shows its seven values.
  void ShowEntryInfo(const EntryQueueEntry& entry);
  // The yes / no box for the current entry; false at once without one.
  bool ConfirmApply(const char* text);
  // Each shows the box of the first failing test and answers false.
  bool CanApplyIndividual();
  bool CanApplyParty();
  bool CanApplyGuild();
  int GetSelectedLine() const;

  std::array<UIBitmapButton*, 4> m_buttons{};
  std::array<UIStaticText*, 7> m_labels{};
  std::array<UIStaticText*, 7> m_values{};
  UIEntryQueueListBox* m_list = nullptr;
  UILayoutRecord* m_info = nullptr;  // the manager's, not owned
};

class UIEntryQueueStandByWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  enum Control { kCancelWaiting = 0, kClose = 1 };

  UIEntryQueueStandByWnd();
  ~UIEntryQueueStandByWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // Keeps the three values and shows them as the three lines.
  void SetQueueStatus(const std::string& name, int32_t number1, int32_t number2);

  std::string m_queueName;
  int32_t m_number1 = 0, m_number2 = 0;
  std::array<std::string, 3> m_lines;
  UITextViewer* m_viewer = nullptr;
};

class UIEntryQueueRequestWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 250;
  static constexpr int kSeconds = 20;
  enum Control { kOk = 0, kCancel = 1 };

  UIEntryQueueRequestWnd();
  ~UIEntryQueueRequestWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // 20 less the whole seconds counted (modulo 60).
  int RemainingSeconds() const;

  UITextViewer* m_viewer = nullptr;
  UIStaticText* m_countdown = nullptr;
  uint32_t m_interval = 1000;  // ms
  uint32_t m_elapsed = 0;      // ms, counted a second at a time
  uint32_t m_lastDiff = 0;
  uint32_t m_lastTick = 0;
};

class UIEntryQueueHelpWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 280;

  UIEntryQueueHelpWnd();
  ~UIEntryQueueHelpWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UITextViewer* m_viewer = nullptr;
};

void RegisterEntryQueueWindows(UIWindowMgr& mgr);
