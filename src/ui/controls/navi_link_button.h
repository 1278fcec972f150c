#pragma once
// UINaviLinkButton: a text button over a map-position link ("<NAVIL>" map
// name, x and y as two base-62 digits each, "</NAVIL>"). A press, not a
// release, hands the map and position to the navigation manager.

#include <string>

#include "ui/controls/text_button.h"

inline constexpr int kNaviLinkControlId = 415;

class UINaviLinkButton : public UITextButton {
 public:
  UINaviLinkButton();
  ~UINaviLinkButton() override;
  void OnLBtnDown(int x, int y) override;

  std::string GetPayload() const { return m_payload; }
  void SetPayload(std::string payload) { m_payload = std::move(payload); }
  void SetPos(int x) { m_linePos = x; }
  int GetPos() const { return m_linePos; }
  // Decodes the payload and sets the navigation origin; nothing for a payload
  // without "</NAVIL>", without four coordinate characters or with an empty
  // map name.
  void Activate();

  std::string m_payload;
  int m_linePos = 0;
  int m_lineIndex = 0;
};
