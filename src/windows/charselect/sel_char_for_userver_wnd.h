#pragma once
// UISelCharForUServerWnd: window 127, shown when the account's characters
// move to a unified server. Every character of the account stands in a grid
// (6 columns, 9 when there are more than 12) with a check box; the player
// keeps at most nine and confirms, and the window sends their ids (0x028C).
// Resting the mouse on a figure shows a balloon with the character's name,
// job, level, experience, HP, SP and base stats. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/charselect/char_layers.h"

class UIBitmapButton;
class UICharInfoBalloonText;
class UICheckBox;
struct CharacterInfo;

class UISelCharForUServerWnd : public UIFrameWnd {
 public:
  static constexpr int kNarrowWidth = 540;
  static constexpr int kWideWidth = 783;
  static constexpr int kHeight = 400;
  static constexpr int kWideAbove = 12;  // more characters than this: 9 columns
  static constexpr int kMaxKept = 9;
  static constexpr int kFigureCount = 18;
  static constexpr int kBalloonWidth = 140, kBalloonHeight = 200;
  static constexpr uint32_t kBalloonBackdrop = 0x88000000;

  // The window's width for the account's character count.
  static int WidthFor(int charCount) { return charCount > kWideAbove ? kWideWidth : kNarrowWidth; }

  UISelCharForUServerWnd();
  ~UISelCharForUServerWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnMouseMove(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The character record under the window point, or null (between the rows,
  // at the edges).
  CharacterInfo* CharacterAt(int x, int y) const;
  // Builds, moves or removes the balloon for the window point; colour is
  // 0x00RRGGBB (-1 white).
  void ShowCharInfoBalloon(int x, int y, uint32_t colour);

  int GetColumns() const { return m_columns; }
  int GetCheckedCount() const { return m_checkedCount; }
  UICheckBox* GetCheckBox(int index) const;
  UICharInfoBalloonText* GetBalloon() const { return m_balloon; }
  UIBitmapButton* GetOkButton() const { return m_ok; }
  std::string GetBackgroundName() const;

 private:
  struct Figure {
    int x = 0, y = 0;  // the feet
    bool shown = false;
    CharLook look;
    CharLayers layers;
  };
  void Choose();
  void CountCheck(UICheckBox* box);

  std::array<Figure, kFigureCount> m_figures{};
  UICharInfoBalloonText* m_balloon = nullptr;  // owned by the window manager
  int m_columns = 6;
  int m_checkedCount = 0;
  int m_charCount = 0;
  std::vector<UICheckBox*> m_boxes;  // children, one per character
  UIBitmapButton* m_ok = nullptr;    // child
};
