#pragma once
// UIEditCtrl: the single-line text entry. Typing, caret keys, the clipboard
// and the input method go to the global text input (the active CLanguage);
// the control that has the keyboard focus pushes its text there when it gains
// the focus, pulls text, caret and selection back at every draw and whenever a
// window asks for the text, and pulls a last time when it loses the focus. It
// draws text, selection, composition and a blinking caret, scrolls so that the
// caret stays visible, cuts its text to a maximum length on a character
// boundary and passes Enter and Escape to its parent. Map-position links
// typed into it stand under UINaviLinkButton children; the send text carries
// their full mark-up.
//
// Positions are byte offsets into narrow text of the service code page; every
// caret, anchor and scroll position rests on a character boundary.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "ui/controls/controls_host.h"
#include "ui/ui_window.h"

class CLanguage;

inline constexpr int kEditKind = 2;

class UIEditCtrl : public UIWindow {
 public:
  UIEditCtrl();
  ~UIEditCtrl() override;

  bool IsEditable() override { return m_disabled == 0; }
  void OnDraw() override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int GetKind() override { return kEditKind; }

  // Replaces the whole text (cut to the maximum length); a focused control
  // also reloads the global text input with it, all selected.
  virtual void SetText(const char* text);
  virtual void DrawText();
  virtual void LimitLength();

  void AddText(const char* text) { SetText(text); }
  // Synchronises first when focused; valid until the next change.
  const char* GetText();
  int GetTextLength() const;
  void GetSendText(std::string& out) const { out = m_sendText; }
  void SetCaret(int pos);
  void MoveCaretToEnd();
  void SelectAll();
  void SetBackColor(int r, int g, int b);
  void SetFrameColor(int r, int g, int b);
  void SetTextColor(int r, int g, int b, uint32_t second);
  void SetMaxLength(int n) { m_maxLength = n; }
  void SetMaskChar(int c) { m_maskChar = c; }
  void SetNoScroll(int flag) { m_noScroll = flag; }
  void SetToolTip(std::string text) { m_toolTip = std::move(text); }
  // Pulls text, caret and anchor from the global text input (focused only).
  void SyncFromInput();
  void DrawSelection(int x, int w);
  void DrawSelectionAt(int x, int y, int w);
  std::string MakeLinkTag(std::string_view text) const;
  void UpdateLinkChildren();
  bool CheckLinkChild(int kind, std::list<UIWindow*>::iterator& it);
  void RemoveAllLinkChildren();
  void PlaceCandidateWnd(int x);
  void PlaceKeyStrokeWnd(int x);
  // The text cut at a character boundary so that it plus "..." fits width.
  static void GetShortenedText(std::string& out, std::string_view text, int width);
  // The item of an item link body and its display name; null when the body
  // gives no known item.
  static UIItemPtr DecodeItemLink(std::string_view body, std::string* name);
  // Shows the item of a clicked item link (message 98) in the item
  // information window and, with the comparison option on and flag 0, the
  // worn item of the same slot in the comparison window. The edit controls
  // close the comparison window when the manager refuses to open it again
  // (a second click toggles it); the list boxes leave it as it is.
  static void ShowItemLink(intptr_t item, intptr_t flag, bool closeRefusedCompare = true);
  bool IsFocused() const;

  int m_anchor = 0;
  int m_caret = 0;
  int m_maskChar = 0;
  int m_maxLength = 255;
  int m_noFrame = 1;
  int m_backRed = 255, m_backGreen = 255, m_backBlue = 255;
  int m_frameRed = 0, m_frameGreen = 0, m_frameBlue = 0;
  uint32_t m_textColour = 0;
  uint32_t m_secondTextColour = 0xFFFFFFFF;  // none
  int m_firstVisible = 0;
  int m_textY = 0;
  int m_noScroll = 0;
  std::string m_toolTip;
  uint8_t m_disabled = 0;
  std::string m_text;
  int m_textYOffset = 0;
  uint8_t m_keepTextOnEnter = 0;
  std::list<UIWindow*> m_linkChildren;  // also children of the control
  std::string m_sendText;

 protected:
  // The shown text, lo and hi of the focused drawing (mask or charset marker
  // applied, both clamped to the shown text).
  void ShownTextAndRange(std::string* shown, int* lo, int* hi) const;
  std::string MaskedOrText() const;
  void DrawShownText(int x, int y, const std::string& shown);
  // Where the last LimitLength cut the text (before its padding); -1 when it
  // did not cut.
  int m_lastCut = -1;
  // The cut of LimitLength without padding: the length of the longest run of
  // whole characters within the maximum length, or -1 when the text fits.
  int CutPosition() const;

 private:
  void InsertNaviLink(const char* link);
  bool PasteSingleLine();
};

// False while a chat input line has the focus but is switched off.
bool IsCaretDrawable();
// Toggled by the chat window when its input line is switched on and off.
void SetChatInputActive(bool active);
bool IsChatInputActive();

// Text helpers shared by the edit controls.
namespace editctrl {
CLanguage* Input();
size_t NextChar(std::string_view text, size_t pos);
size_t BoundaryAtOrBefore(std::string_view text, size_t pos);
int Width(std::string_view text, size_t bytes, bool bold = false);
// Caret blink: shown in even 500 ms periods of the platform clock.
bool BlinkOn();
// True while the mail compose window is open and the focus lies outside it:
// the mail body then keeps its tags as typed.
bool MailComposeBlocksSnapping();
}  // namespace editctrl
