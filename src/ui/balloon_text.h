#pragma once
// Balloon windows: small top-level windows of a few lines of text drawn above
// the game scene (talk balloons, tooltips, the achievement banner, the names
// over actors). Owners create them (usually at 8 x 8), add them to the window
// manager, fill and move them; a balloon sizes itself to its lines and never
// takes the mouse.
//
// UIBalloonText is the base; UITransBalloonText adds a translucent backdrop
// painted by the window manager, a rounded frame, per-line colours and a
// shadow (talk balloons, every tooltip); UIColorTransBalloonText draws its
// first line with colour codes; UIAchBalloonText centres its lines (the
// achievement banner); UINameBalloonText and UIVerticalNameBalloonText show
// an actor's name, with an emblem icon and a boss or MVP mark.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_window.h"

class UIBalloonText : public UIWindow {
 public:
  ~UIBalloonText() override;

  bool AcceptsMouse() override { return false; }
  void OnProcess() override { ++m_frameCount; }
  void OnDraw() override;

  // Lines of at most maxWidth bytes (the item-aware splitter with the
  // item-text flag), then laid out again. An empty text is ignored.
  void SetText(std::string_view text, int maxWidth);
  // The plain split alone: no layout (the owner sizes the balloon).
  void SplitText(std::string_view text, int maxWidth);
  void AddLine(std::string_view text);
  // Replaces a non-empty line (-1: the last); the size is kept.
  void SetLineText(std::string_view text, int index);
  void SetFontHeight(int height);
  void SetTextColor(uint32_t colour) {  // GDI order
    m_textColour = colour;
    Invalidate();
  }
  uint32_t GetTextColor() const { return m_textColour; }
  const std::vector<std::string>& GetLines() const { return m_lines; }
  // The font face of the lines for the style (1..9: faces 20-28, else 0).
  static int FaceForStyle(int style);

  int m_fontHeight = 12;
  std::vector<std::string> m_lines;
  uint32_t m_textColour = 0xFFFFFF;  // GDI order
  uint32_t m_secondColour = 0;       // shadow or outline
  int16_t m_style = 0;
  uint8_t m_itemText = 0;  // colour codes and item markers in the text
  int m_frameCount = 0;    // the balloon's age in frames
  int m_tag = 0;           // the caller's own value (CMode::ShowBalloonText's last argument)

 protected:
  // Width: widest line + 12; height: 4 + each line's height + 4.
  void Relayout();
};

class UITransBalloonText : public UIBalloonText {
 public:
  UITransBalloonText();
  ~UITransBalloonText() override;

  void Resize(int width, int height) override;
  void Move(int x, int y) override;
  // The whole balloon in screen coordinates; the window manager fills it with
  // m_backdropArgb before drawing the balloon.
  bool GetBackdropRect(UIRect* rect) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;

  void AddLine(std::string_view text, uint32_t colour);
  void SetLine(std::string_view text, uint32_t colour);
  void SetBackdropColor(uint32_t argb) { m_backdropArgb = argb; }

  std::vector<uint32_t> m_lineColours;  // 0: the text colour
  uint32_t m_frameColour = 0x5C5C5C;
};

class UIColorTransBalloonText : public UITransBalloonText {
 public:
  ~UIColorTransBalloonText() override;
  void OnDraw() override;
};

class UIAchBalloonText : public UITransBalloonText {
 public:
  ~UIAchBalloonText() override;
  void OnDraw() override;

  int m_fontFace = 0;
};

// The character information balloon: its lines are (label, value) pairs,
// labels at x 6 and values at x 50 of each row, with the text colour over the
// second colour as shadow. The owner fills the pairs and sizes the balloon.
class UICharInfoBalloonText : public UITransBalloonText {
 public:
  ~UICharInfoBalloonText() override;
  void OnDraw() override;
  // Appends one row; no layout.
  void AddPair(std::string_view label, std::string_view value);
};

// The texts of an actor's name, as the game mode keeps them.
struct UINameRecord {
  std::string name;
  std::string second;  // in parentheses after the name
  std::string third;   // the second line, with the fourth
  std::string fourth;
  std::string title;  // in brackets before the name
};

class UINameBalloonText : public UIBalloonText {
 public:
  UINameBalloonText();
  ~UINameBalloonText() override;
  void OnDraw() override;

  // An emblem file (or an interface .bmp) drawn before the lines; ignored for
  // null, emptied and left off when the resource manager lacks the file.
  virtual void SetIcon(const char* name);
  // The lines from the record (cut at the first "#" with cut), and the mark:
  // 0 none, 1 boss, 2 MVP.
  virtual void SetNameInfo(const UINameRecord& record, bool cut, int mark);
  // One line; nothing when it is already the first line.
  virtual void SetName(std::string_view text);

  std::string m_iconName;
  int m_textWidth = 0;
  int m_mark = 0;

 protected:
  // The mark's bitmap name, empty for no mark.
  std::string MarkName() const;
};

class UIVerticalNameBalloonText : public UINameBalloonText {
 public:
  ~UIVerticalNameBalloonText() override;
  void OnDraw() override;
  void SetIcon(const char* name) override;
  void SetName(std::string_view text) override;

  int m_textHeight = 0;
};

// The bitmap held by a resource: a picture, or the picture inside an emblem.
// False when the resource manager cannot have it.
bool GetHeldBitmap(const std::string& name, UIBitmapView* out);
