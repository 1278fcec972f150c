#pragma once
// List boxes of particular windows: UIListBoxNavi (the navigation window's
// results, rows marked by a value and picked with one press),
// UIListBox_NaviSearch (the navigation windows' lists, a small picture before
// each row chosen by the row's icon code), UIListBoxTitle
// (the equipment window's titles, newly gained ones tinted) and
// UIServerListBox (the server list, a balloon over rows with a hover text).

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/list_box.h"

// What the title list asks of the session, set at start-up; may stay null
// (no title counts as new).
struct UIListBoxHost {
  bool (*isNewTitleId)(int id) = nullptr;
};
void SetUIListBoxHost(const UIListBoxHost& host);
const UIListBoxHost& GetUIListBoxHost();

class UIListBoxNavi : public UIListBox {
 public:
  UIListBoxNavi();
  ~UIListBoxNavi() override;
  void OnDraw() override;
  // Selects the row under the point and tells the parent at once (6: control
  // id, row); ignored while a replay plays.
  void OnLBtnDown(int x, int y) override;
  void AddItem(std::string_view text) override;
  void ResetContent() override;

  // Row row + row base takes the value (1 draws the row in the mark colour).
  void SetLineValue(int row, int value);
  void ClearLineValues();
  void SetRowBase(int base) { m_rowBase = base; }
  int GetRowBase() const { return m_rowBase; }
  void SetMarkColor(uint32_t colour);

  uint32_t m_markColor = 0xD2D2D2;  // GDI order
  std::vector<int> m_rowValues;     // one per item
  int m_rowBase = -1;

 protected:
  uint32_t RowColour(int index, uint32_t carried) const override;
};

// Icon codes of UIListBox_NaviSearch rows: a map, an NPC and a monster
// result, the start, a step and the target of a route. 0 or less draws no
// picture; any other positive code keeps the picture's room empty.
enum NaviListIcon : int {
  kNaviIconMap = 1,
  kNaviIconNpc = 2,
  kNaviIconMonster = 3,
  kNaviIconStart = 100,
  kNaviIconRoute = 200,
  kNaviIconTarget = 300,
};

// One press picks a row and tells the parent (6: control id, row); a press
// below the last row clears the selection and tells nothing. The wheel
// scrolls 6 rows; the vertical bar is drawn from the navigation pictures.
class UIListBox_NaviSearch : public UIListBox {
 public:
  static constexpr int kWheelRows = 6;
  static constexpr int kIconWidth = 11;

  UIListBox_NaviSearch();
  ~UIListBox_NaviSearch() override;
  void Resize(int width, int height) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override {}
  void OnWheel(int delta) override;
  void ResetContent() override;
  void UpdateScrollBars() override;

  // A row with its icon code; the code and the text always stay in step.
  void AddLine(std::string_view text, int iconCode);
  // The icon code of a row; 0 for a row without one.
  int GetIconCode(int row) const;
  int GetIconCount() const { return static_cast<int>(m_iconCodes.size()); }
  // The picture of a code (in the navigation folder); empty for none.
  static std::string IconPicture(int code);

 private:
  std::vector<int32_t> m_iconCodes;
};

class UIListBoxTitle : public UIListBoxID {
 public:
  UIListBoxTitle();
  ~UIListBoxTitle() override;

  uint32_t m_newEntryColor = 0x92C0FA;  // GDI order

 protected:
  void ClearBackground() override;
  void DrawRowBackground(int index, int row) override;
};

class UIServerListBox : public UIListBox {
 public:
  UIServerListBox();
  ~UIServerListBox() override;
  void OnMouseHover(int x, int y) override;

  std::vector<std::string> m_hoverTexts;  // one per row, filled by the window
  UIWindow* m_balloon = nullptr;          // owned by the window manager

 private:
  void RemoveBalloon();
};
