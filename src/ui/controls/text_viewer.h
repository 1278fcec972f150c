#pragma once
// UITextViewer: a read-only list box whose rows are the lines of texts added
// with message 29. Colour codes carry from row to row; the link tags "<ITEM>",
// "<NAVI>", "<URL>" and "<TIPBOX>" become underlined UITextButton children
// laid over the words they mark, moved with their rows on every scroll and
// activated through the viewer's host (message 98). Rows cannot be selected.
// Also UIAchTV (the achievement windows' viewer: own colours, strike-through,
// a click message) and UIColoringTextViewer (colour-coded rows, no links).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/list_box.h"

class UITextButton;

inline constexpr int kCaptionLineWidth = 138;  // message 29's byte width that selects the caption mode

// Link kinds: the control ids of the link buttons.
inline constexpr int kLinkUrl = 414;
inline constexpr int kLinkNavi = 415;
inline constexpr int kLinkItem = 441;
inline constexpr int kLinkTipBox = 494;

// The flag bits of a route option written as decimal digits, hundreds first:
// 100 or more sets bit 0, then 10 or more bit 1, then 1 or more bit 2.
int NaviOptionFlagBits(int option);

// A route request of a navigation link.
struct UINaviLinkRequest {
  std::string targetName;
  int kind = 0;
  int flagBits = 0;
  int suppressWindow = 0;
  int x = 0, y = 0;
  int id = 0;
};

// What the viewer needs from the windows above it, set once at start-up. A
// null member skips its step (the chat conversion: as when no chat window
// exists; the link actions: the click does nothing).
struct UITextViewerHost {
  // The embedded browser made at width x height navigates to the address.
  void (*openBrowser)(const std::string& address, int width, int height, bool showAddressBar) = nullptr;
  void (*startNavigation)(const UINaviLinkRequest& request) = nullptr;
  void (*requestNavigation)(const std::string& text, int kind, bool silent) = nullptr;
  // An identified item of that id text and type number, refine 0, shown in
  // the item information window.
  void (*showLinkedItem)(const std::string& itemIdText, int typeNumber) = nullptr;
  // The tip window opened at the page.
  void (*showTipPage)(int page) = nullptr;
};
void SetUITextViewerHost(const UITextViewerHost& host);
const UITextViewerHost& GetUITextViewerHost();

class UITextViewer : public UIListBox {
 public:
  UITextViewer();
  ~UITextViewer() override;

  void OnDraw() override;
  void OnLBtnDown(int x, int y) override {}
  void OnLBtnDblClk(int x, int y) override {}
  void OnLBtnUp(int x, int y) override {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void ResetContent() override;

  void SetBackColor(uint32_t colour);
  // Every backslash-n becomes a line feed, every backslash-r a carriage return.
  static std::string UnescapeNewlines(std::string_view text);
  // (row, x) of the character position (in the shown text without colour
  // codes) among the last linesAdded rows; (0, 0) when none of them holds it.
  std::pair<int, int> LocateChar(int position, int linesAdded) const;
  static void SetLinkFields(const std::string& payload, UITextButton* button);
  static std::string GetLinkField(const UITextButton* button, size_t n);
  static int GetLinkFieldCount(const UITextButton* button);
  static int GetPlainLength(std::string_view text);
  const std::vector<UITextButton*>& GetLinks() const { return m_links; }

  std::vector<UITextButton*> m_links;  // children too; listed in creation order
  uint32_t m_backColour = 0;
  uint8_t m_outlined = 0;
  uint8_t m_bold = 0;
  uint8_t m_captionMode = 0;

 protected:
  // The first row drawn is the top line; the end row as the viewer counts it.
  int DrawEndRow() const;
  // The colour in force at the top line: the last colour code above it.
  uint32_t ColourAtTopLine() const;
  void ClearBackground() override;

 private:
  void AddText(char* text, int width, bool barRoomOrCrBreaks, bool byPixels);
  int AddLines(std::string_view text, int width, bool barRoomOrCrBreaks, bool byPixels);
  void MakeLinks(const std::string& text, int kind, int linesAdded);
  void NoteLineStarts(const std::string& shown, int linesAdded);
  void PlaceLinks(int oldOffset);
  void ActivateLink(UITextButton* button, int kind);
  std::vector<int> m_linkX;            // each link's x within its row, as made
  std::vector<int> m_addedLineStarts;  // while links are made: where each new row starts in the shown text
};

class UIAchTV : public UITextViewer {
 public:
  ~UIAchTV() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void ResetContent() override;

  int m_disabled = 0;
  uint32_t m_achTextColour = 0;
  uint32_t m_outlineColour = 0;  // 0: no outline
  int m_strikeThrough = 0;
};

class UIColoringTextViewer : public UIListBox {
 public:
  ~UIColoringTextViewer() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  uint32_t m_currentColour = 0;  // kept from one drawing to the next
  int m_rowLimit = 0;            // 0: none
  uint32_t m_coloringBackColour = 0;
};
