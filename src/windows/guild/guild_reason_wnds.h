#pragma once
// The small inputs around the guild pages: the guild-name input that creates
// a guild (window 213) or confirms disbanding by the typed name (215), and
// the reason inputs for leaving the guild (75) and expelling a member (76).
// Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UIEditCtrl;

class UICreateGuildWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 150;
  static constexpr int kHeight = 100;
  enum class Mode { Create, Disband };

  explicit UICreateGuildWnd(Mode mode);
  ~UICreateGuildWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // The input cannot be dragged; its controls work as usual.
  void OnLBtnDown(int x, int y) override {}
  void OnMouseMove(int x, int y) override {}
  void OnLBtnUp(int x, int y) override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIEditCtrl* Edit() const { return m_edit; }

 private:
  void Confirm();

  Mode m_mode;
  UIEditCtrl* m_edit = nullptr;
};

class UIGuildLeaveReasonDescWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 80;

  UIGuildLeaveReasonDescWnd();
  ~UIGuildLeaveReasonDescWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIEditCtrl* Edit() const { return m_edit; }

 protected:
  virtual int LabelText() const { return 523; }
  virtual void Confirm();

  UIEditCtrl* m_edit = nullptr;
};

class UIGuildBanReasonDescWnd : public UIGuildLeaveReasonDescWnd {
 public:
  ~UIGuildBanReasonDescWnd() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // {guild id, account id, character id} of the member to expel.
  const int32_t* Target() const { return m_target; }

 protected:
  int LabelText() const override { return 524; }
  void Confirm() override;

 private:
  int32_t m_target[3] = {};
};

class UIWindowMgr;
// Windows 213, 215, 75 and 76.
void RegisterGuildReasonWindows(UIWindowMgr& mgr);
