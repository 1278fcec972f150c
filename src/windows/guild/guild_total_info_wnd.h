#pragma once
// The guild window's total-information page (window 66, page 6, no tab of
// its own): the store's total-information lines in a four-column grid, with
// selection and scrolling. Main thread only.

#include "windows/guild/guild_row_list_wnd.h"

class UIGuildTotalInfoWnd : public UIGuildRowListWnd {
 public:
  static constexpr int kRowsShown = 12;
  static constexpr int kTotalInfoKind = 5;

  UIGuildTotalInfoWnd();
  ~UIGuildTotalInfoWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  int GetPageIndex() const override { return 6; }

 protected:
  int LineCount() const override;
};
