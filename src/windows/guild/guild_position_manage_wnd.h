#pragma once
// The guild's position page (window 62): rank, title, three rights and tax
// of each position. Everyone reads it; the guild master edits titles, taxes
// and rights in place and sends every change with one OK. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "session/guild_records.h"
#include "windows/guild/guild_row_scroll.h"
#include "windows/guild/guild_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrlVarId;
class UIStaticText;

class UIGuildPositionManageWnd : public UIGuildWnd {
 public:
  static constexpr int kRowsShown = 11;
  static constexpr int kRowPitch = 19;
  static constexpr int kRightCount = 3;
  static constexpr int kCheckId = 190;
  static constexpr int kTitleEditId = 252;
  static constexpr int kTaxEditId = 253;
  static constexpr int kOkButtonId = 161;

  UIGuildPositionManageWnd();
  ~UIGuildPositionManageWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  void Invalidate() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int GetPageIndex() const override { return 2; }

  const std::vector<CGuildPositionInfo>& Positions() const { return m_positions; }
  const std::map<int32_t, CGuildPositionInfo>& Pending() const { return m_pending; }
  int Selected() const { return m_selected; }
  int ScrollPos() const { return m_scroll.Pos(); }
  bool IsScrollable() const { return m_scroll.Scrollable(); }
  const GuildRowScroll& Scroll() const { return m_scroll; }
  UIBitmapButton* OkButton() const { return m_okButton; }
  UICheckBox* RightBox(int slot, int right) const {
    return m_rights[static_cast<size_t>(slot)][static_cast<size_t>(right)];
  }
  UIEditCtrlVarId* TitleEdit(int slot) const { return m_titles[static_cast<size_t>(slot)]; }
  UIEditCtrlVarId* TaxEdit(int slot) const { return m_taxes[static_cast<size_t>(slot)]; }
  UIStaticText* TitleText(int slot) const { return m_titleTexts[static_cast<size_t>(slot)]; }
  UIStaticText* TaxText(int slot) const { return m_taxTexts[static_cast<size_t>(slot)]; }

 private:
  bool PlayerIsMaster() const;
  void ShowOkButton();
  void UpdateScrollBar();
  void SelectAt(int x, int y);
  // A row control changed: the record of its slot takes the new value.
  void OnRowControl(UIWindow* control, int id, int state);

  std::vector<CGuildPositionInfo> m_positions;
  std::map<int32_t, CGuildPositionInfo> m_pending;  // by position id
  std::array<std::array<UICheckBox*, kRightCount>, kRowsShown> m_rights{};
  std::array<UIEditCtrlVarId*, kRowsShown> m_titles{};
  std::array<UIEditCtrlVarId*, kRowsShown> m_taxes{};
  // Everyone else reads titles and taxes in labels of the edits' widths.
  std::array<UIStaticText*, kRowsShown> m_titleTexts{};
  std::array<UIStaticText*, kRowsShown> m_taxTexts{};
  UIBitmapButton* m_okButton = nullptr;
  int m_selected = -1;
  GuildRowScroll m_scroll{kRowsShown};
};
