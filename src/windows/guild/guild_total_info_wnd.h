#pragma once
// The guild window's total-information page (window 66, page 6, no tab of
// its own): the store's total-information lines in a four-column grid, with
// selection and scrolling. Main thread only.

#include "windows/guild/guild_row_scroll.h"
#include "windows/guild/guild_wnd.h"

class UIGuildTotalInfoWnd : public UIGuildWnd {
 public:
  static constexpr int kRowsShown = 12;
  static constexpr int kRowPitch = 19;
  static constexpr int kTotalInfoKind = 5;

  UIGuildTotalInfoWnd();
  ~UIGuildTotalInfoWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int GetPageIndex() const override { return 6; }

  int Selected() const { return m_selected; }
  const GuildRowScroll& Scroll() const { return m_scroll; }

 private:
  int m_selected = 0;
  GuildRowScroll m_scroll{kRowsShown};
};
