#pragma once
// The notices: four 43 x 43 icon windows of one button each, which open the
// window they point to (base level up, 21; job level up, 49; new quest, 143;
// quest shortcut, 206), and the item-gained strip (58), which shows the last
// item gained with its icon and name for five seconds and lets clicks pass
// to whatever lies below. RegisterNotifyWindows puts them into the window
// manager at their places. Main thread only.

#include <cstdint>
#include <string>

#include "session/item_data.h"
#include "ui/frame_wnd.h"

class UIWindowMgr;

class UINotifyIconWnd : public UIFrameWnd {
 public:
  static constexpr int kSize = 43;
  static constexpr int kButtonId = 169;
  // stem + "_off.bmp" (normal and over) and "_on.bmp" (pressed); with
  // oneFace, stem + ".bmp" for all three.
  UINotifyIconWnd(const char* stem, bool oneFace) : m_stem(stem), m_oneFace(oneFace) {}
  void OnCreate(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

 protected:
  // The push of the button.
  virtual void OnPush() = 0;
  // Opens the window and puts it on top.
  static UIWindow* OpenOnTop(int windowId);

 private:
  const char* m_stem;
  bool m_oneFace;
};

class UINotifyLevelUpWnd : public UINotifyIconWnd {
 public:
  UINotifyLevelUpWnd() : UINotifyIconWnd("lv_up", false) {}

 protected:
  // The status window, unfolded.
  void OnPush() override;
};

class UINotifyJobLevelUpWnd : public UINotifyLevelUpWnd {
 protected:
  void OnPush() override;  // the skill list
};

class UINotifyQuestWnd : public UINotifyIconWnd {
 public:
  UINotifyQuestWnd() : UINotifyIconWnd("quest", false) {}

 protected:
  void OnPush() override;  // the quest window
};

class UInQuest_CallWnd : public UINotifyIconWnd {
 public:
  UInQuest_CallWnd() : UINotifyIconWnd("zt_quest_On", true) {}

 protected:
  void OnPush() override;  // the quest window, when it is not open
};

class UINotifyItemObtainWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 180, kHeight = 32;
  static constexpr uint32_t kLifeMs = 5000;

  bool AcceptsMouse() override { return false; }
  void OnProcess() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The strip's width for a line t pixels wide: t + 54 up to a multiple of
  // 28, at least 34.
  static int WidthForText(int textWidth);
  // The item's name pieces, then its count, fitted to the width.
  void DrawItemLine(int x, int y, int width, const CItemData& item, int lineHeight);

  std::string m_itemIdText;
  std::string m_text;
  uint32_t m_shownAt = 0;
  int32_t m_kind = 0;
  CItemData m_item;
  int32_t m_identified = 0;
};

void RegisterNotifyWindows(UIWindowMgr& mgr);
