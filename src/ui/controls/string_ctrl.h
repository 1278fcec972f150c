#pragma once
// UIString: one word of the extended text viewer. The viewer cuts its text
// into words and tag blocks and makes one UIString per piece; a piece that
// starts with "<" carries attributes in its leading tag ("image", "link",
// "color", "size", "font"). A word with a link opens the monster display
// window when clicked; a word with an image shows the item picture in front
// of its text and opens the item information window.

#include <string>
#include <string_view>

#include "ui/ui_window.h"

class UIString : public UIWindow {
 public:
  ~UIString() override;
  void OnDraw() override;
  void OnMouseShape(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // Creates the window and takes the piece: a lone line feed makes a 5 x 5
  // break; any other piece is parsed and the window sized to its text.
  virtual void Build(int width, int height, std::string_view piece);

  void SetColor(int red, int green, int blue);
  // The attributes and text of a piece (also for the viewer's own use).
  void ParseWord(std::string_view piece);
  uint32_t GetColour() const;

  int m_glue = 1;
  std::string m_link;
  int m_red = 0, m_green = 0, m_blue = 0;
  int m_size = 0;
  std::string m_image;
  std::string m_font;
  std::string m_text;
};
