#pragma once
// The book reader (window 106, UIBookWnd): the text file of a book item,
// wrapped to the page width and shown 19 lines a page with previous and next
// page buttons and a bookmark kept per server and character in the registry;
// or read aloud, one line every 4 seconds in a balloon at the top of the
// screen and in the chat window, while the window itself is hidden. Opened
// by the item information window's read buttons and by the server. Main
// thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tick_stamp.h"
#include "ui/frame_wnd.h"

class UISpriteButton;
class UIWindowMgr;
class UITextViewer;
class UITransBalloonText;

// "book\<id>.txt", with the language folder first in service type 10, and
// through the localised path when a text-input object exists.
std::string BookFilePath(std::string_view itemIdText);

// When the book file of the id text exists: window 106 made and sent
// message 94 (control 264 reads page by page, 265 aloud; page 0 is the
// bookmark). False, opening nothing, when the file does not open.
bool OpenBookReader(const std::string& itemIdText, int control, int page);

// The page colour a book file's first bytes give: '%' and six hexadecimal
// digits red, green, blue (a character that is no digit counts as 0).
// False (the colour untouched) without the '%' or with fewer than 7 bytes.
bool ParseBookColour(std::string_view text, int* red, int* green, int* blue);

// The book window's own messages beside kMsgOpenBook (94).
enum BookMsg : int {
  kMsgBookShowPage = 92,   // a = page (0 = the bookmark)
  kMsgBookReadAloud = 93,  // a = page (0 = the bookmark); switches reading aloud on or off
  kMsgBookStop = 114,      // stop reading aloud and close
  kMsgBookPrevPage = 20,   // as the previous-page button
  kMsgBookNextPage = 21,   // as the next-page button
};

class UIBookWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 420;
  static constexpr int kLinesPerPage = 19;
  static constexpr uint32_t kReadingStepMs = 4000;
  // A larger file is read only up to this many bytes: more than any book
  // holds, and the wrapping stays bounded.
  static constexpr uint32_t kMaxFileBytes = 256u * 1024u;

  UIBookWnd();
  ~UIBookWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // While reading aloud: the next line once more than 4 seconds have passed
  // since the last. The window is hidden then (and so gets no frames of its own): its
  // balloon calls this every frame.
  void ReadingStep();

  // The registry key of the bookmarks of the logged-in character.
  static std::string BookmarkKeyPath();
  void SaveBookmark();
  int LoadBookmark() const;

  const std::string& GetTitle() const { return m_title; }
  int GetPage() const { return m_page; }
  int GetPageCount() const { return m_pageCount; }
  int GetLineCount() const { return m_lineCount; }
  const std::vector<std::string>& GetLines() const { return m_lines; }
  bool IsReadingAloud() const { return m_readingAloud; }
  UITransBalloonText* GetBalloon() const { return m_balloon; }
  UITextViewer* GetTextArea() const { return m_textArea; }
  // The page colour as red + green * 256 + blue * 65536.
  uint32_t GetBookColour() const;
  std::string Caption() const;

 private:
  void OpenBook(const char* idText, int control, int page);
  void ShowPage(int page);
  void ToggleReadingAloud(int page);
  void ReadNextLine();
  void DropBalloon();
  void TurnPage(int step);
  int PageOrBookmark(int page) const;

  UITextViewer* m_textArea = nullptr;  // child
  // The window manager's; made when reading starts, posted for deletion by
  // this window, or by itself once this window is gone or reads no more.
  UITransBalloonText* m_balloon = nullptr;
  std::string m_title;
  int m_lineCount = 0;
  int m_pageCount = 0;
  int m_page = 0;
  int m_readingLine = -1;
  // The time of the last line read aloud; not set before reading starts and
  // after it ends (any clock value, 0 included, is a real time).
  plat::TickStamp m_readingTime;
  bool m_readingAloud = false;
  int m_red = 0, m_green = 0, m_blue = 0;
  std::vector<std::string> m_lines;
  UISpriteButton* m_buttons[4] = {};  // children: bookmark, previous, next, close
};

void RegisterBookWindow(UIWindowMgr& mgr);
