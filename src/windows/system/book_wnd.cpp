#include "windows/system/book_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "resource/file.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "ui/balloon_text.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/language.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kBookmarkId = 333;
constexpr int kPrevPageId = 331;
constexpr int kNextPageId = 332;
constexpr int kCloseId = 178;
constexpr int kReadPagesControl = 264;
constexpr int kPageLineWidth = 100;
constexpr uint32_t kReadingColour = 0xE1E4FF;  // GDI order
constexpr int kBalloonY = 81;

struct BookButton {
  const char* name;  // sprite stem under "book\", code page 949
  int id;
  int tooltip;
};
// 책갈피, 책왼쪽, 책오른쪽, 책닫기
constexpr BookButton kButtons[4] = {
    {"\xC3\xA5\xB0\xA5\xC7\xC7", kBookmarkId, 1296},
    {"\xC3\xA5\xBF\xDE\xC2\xCA", kPrevPageId, 1297},
    {"\xC3\xA5\xBF\xC0\xB8\xA5\xC2\xCA", kNextPageId, 1298},
    {"\xC3\xA5\xB4\xDD\xB1\xE2", kCloseId, 1299},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// The whole file as text up to its first zero byte, at most kMaxFileBytes;
// nullopt when it does not open.
std::optional<std::string> ReadBookFile(const std::string& path) {
  CFile file;
  if (!file.Open(path, 0, true, false)) return std::nullopt;
  const uint32_t length = std::min(file.GetLength(), UIBookWnd::kMaxFileBytes);
  std::string text(length, '\0');
  if (length > 0 && !file.Read(text.data(), length)) text.clear();
  file.Close();
  text.resize(std::strlen(text.c_str()));
  return text;
}

// The reading balloon runs the hidden book's reading every frame, and goes
// away by itself when the book is gone.
class UIBookReadingBalloon : public UITransBalloonText {
 public:
  void OnProcess() override {
    UITransBalloonText::OnProcess();
    auto* book = dynamic_cast<UIBookWnd*>(WindowMgr().GetWindow(kWndBook));
    if (book && book->IsReadingAloud() && book->GetBalloon() == this)
      book->ReadingStep();
    else
      WindowMgr().PostDeleteWindow(this);
  }
};

}  // namespace

std::string BookFilePath(std::string_view itemIdText) {
  std::string path;
  if (g_serviceType == 10 && g_currentLanguage) path = g_currentLanguage->GetLanguageFolder();
  path += "book\\";
  path += itemIdText;
  path += ".txt";
  if (g_currentLanguage) path = g_currentLanguage->GetLocalizedPath(path);
  return path;
}

bool OpenBookReader(const std::string& itemIdText, int control, int page) {
  CFile file;
  if (!file.Open(BookFilePath(itemIdText), 0, true, false)) return false;
  file.Close();
  if (UIWindow* book = WindowMgr().MakeWindow(kWndBook))
    book->SendMsg(nullptr, kMsgOpenBook, reinterpret_cast<intptr_t>(itemIdText.c_str()), control, page);
  return true;
}

bool ParseBookColour(std::string_view text, int* red, int* green, int* blue) {
  if (text.size() < 7 || text[0] != '%') return false;
  *red = HexDigit(text[1]) * 16 + HexDigit(text[2]);
  *green = HexDigit(text[3]) * 16 + HexDigit(text[4]);
  *blue = HexDigit(text[5]) * 16 + HexDigit(text[6]);
  return true;
}

UIBookWnd::UIBookWnd() = default;

UIBookWnd::~UIBookWnd() = default;

void UIBookWnd::OnCreate(int width, int height) {
  m_textArea = new UITextViewer();
  m_textArea->Create(30, 45, width - 60, height - 60, 0);
  AddChild(m_textArea);
  const int places[4][2] = {{10, 25}, {width - 57, 25}, {width - 35, 25}, {width - 25, height - 25}};
  for (int k = 0; k < 4; ++k) {
    const std::string stem = std::string("book\\") + kButtons[k].name;
    auto* button = new UISpriteButton();
    button->SetSprName((stem + ".spr").c_str());
    button->SetActName((stem + ".act").c_str());
    button->Create(button->GetFrameWidth(0, 0), button->GetFrameHeight(0, 0));
    button->Move(places[k][0], places[k][1]);
    button->m_id = kButtons[k].id;
    button->SetToolTip(GetMsgStr(kButtons[k].tooltip));
    AddChild(button);
    m_buttons[k] = button;
  }
  const uint32_t chip = GetColorChip(2, 2);
  m_red = static_cast<int>(chip & 0xFF);
  m_green = static_cast<int>((chip >> 8) & 0xFF);
  m_blue = static_cast<int>((chip >> 16) & 0xFF);
}

uint32_t UIBookWnd::GetBookColour() const {
  return static_cast<uint32_t>(m_red) + static_cast<uint32_t>(m_green) * 256u + static_cast<uint32_t>(m_blue) * 65536u;
}

std::string UIBookWnd::Caption() const {
  char caption[160];
  std::snprintf(caption, sizeof caption, "%s ( %d / %d )", m_title.c_str(), m_page, m_pageCount);
  return caption;
}

std::string UIBookWnd::BookmarkKeyPath() {
  return g_programKey + "\\BookMark\\" + Session().Login().serverName + "\\" + SessionStatus().GetCharacterName();
}

void UIBookWnd::SaveBookmark() {
  if (auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, BookmarkKeyPath()))
    key->SetDword(m_title, static_cast<uint32_t>(m_page));
}

int UIBookWnd::LoadBookmark() const {
  uint32_t page = 1;
  if (auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, BookmarkKeyPath())) {
    if (!key->GetDword(m_title, page)) page = 1;
  }
  // A page the book no longer has becomes the empty page 0 in PageOrBookmark.
  return page > static_cast<uint32_t>(m_pageCount) ? m_pageCount + 1 : static_cast<int>(page);
}

int UIBookWnd::PageOrBookmark(int page) const {
  if (page == 0) page = LoadBookmark();
  if (page > m_pageCount || page < 0) page = 0;
  return page;
}

void UIBookWnd::DropBalloon() {
  if (!m_balloon) return;
  WindowMgr().PostDeleteWindow(m_balloon);
  m_balloon = nullptr;
}

void UIBookWnd::OpenBook(const char* idText, int control, int page) {
  if (!idText) return;
  const int id = std::atoi(idText);
  const char* name = GetItemTableEntry(id).m_identifiedName;
  std::string title = name ? name : "";
  if (title.size() > 99) title.resize(99);
  int shown = page;
  if (title == m_title) {
    if (!m_readingAloud && control == kReadPagesControl) return;
    shown = m_page;
  }
  m_title = title;
  const std::optional<std::string> text = ReadBookFile(BookFilePath(idText));
  if (!text) return;
  m_lines.clear();
  WrapText(*text, m_lines, m_textArea->m_w - 10);
  int red = 0, green = 0, blue = 0;
  if (ParseBookColour(*text, &red, &green, &blue)) {
    m_red = red;
    m_green = green;
    m_blue = blue;
    if (!m_lines.empty()) m_lines.erase(m_lines.begin());
  } else {
    const uint32_t chip = GetColorChip(2, 2);
    m_red = static_cast<int>(chip & 0xFF);
    m_green = static_cast<int>((chip >> 8) & 0xFF);
    m_blue = static_cast<int>((chip >> 16) & 0xFF);
  }
  m_lineCount = static_cast<int>(m_lines.size());
  m_pageCount = (m_lineCount + kLinesPerPage - 1) / kLinesPerPage;
  SendMsg(this, control == kReadPagesControl ? kMsgBookShowPage : kMsgBookReadAloud, shown);
}

void UIBookWnd::ShowPage(int page) {
  m_readingAloud = false;
  SetShow(true);
  DropBalloon();
  m_page = PageOrBookmark(page);
  m_textArea->ResetContent();
  const std::string marker = g_currentLanguage ? g_currentLanguage->GetCharsetMarker(0) : std::string();
  const int first = (m_page - 1) * kLinesPerPage;
  for (int k = std::max(first, 0); k < first + kLinesPerPage && k < m_lineCount; ++k) {
    const std::string line = marker + m_lines[static_cast<size_t>(k)];
    m_textArea->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(line.c_str()), kPageLineWidth);
  }
  Invalidate();
  WindowMgr().PutOnTop(this);
}

void UIBookWnd::ToggleReadingAloud(int page) {
  m_readingAloud = !m_readingAloud;
  SetShow(false);
  if (m_readingAloud) {
    m_readingTime.Set(plat::GetTickMs() - kReadingStepMs);
    m_page = PageOrBookmark(page);
    m_readingLine = (m_page - 1) * kLinesPerPage;
    if (m_readingLine >= m_lineCount || m_readingLine < 0) m_readingLine = 0;
    if (!m_balloon) {
      m_balloon = new UIBookReadingBalloon();
      m_balloon->Create(8, 8);
      WindowMgr().AddWindowToBottom(m_balloon);
    }
    return;
  }
  DropBalloon();
  WindowMgr().DeleteWindow(kWndBook);
}

void UIBookWnd::ReadNextLine() {
  UIWindowMgr& mgr = WindowMgr();
  if (m_readingLine >= m_lineCount) {
    DropBalloon();
    m_readingTime.Clear();
    mgr.DeleteWindow(kWndBook);
    return;
  }
  const std::string& raw = m_lines[static_cast<size_t>(m_readingLine)];
  if ((raw.empty() || raw == " ") && m_readingLine + 1 < m_lineCount) ++m_readingLine;
  const std::string line = StripColorCodes(m_lines[static_cast<size_t>(m_readingLine)]);
  mgr.SendMsg(kMgrMsgRaiseChat);
  mgr.SendMsg(kMgrMsgChatLine, reinterpret_cast<intptr_t>(line.c_str()), kReadingColour);
  m_balloon->SetText(line, kPageLineWidth);
  m_balloon->Move((mgr.GetScreenWidth() - 640) / 2 - m_balloon->m_w / 2 + 320, kBalloonY);
  m_balloon->SetTextColor(kReadingColour);
  m_balloon->m_secondColour = 0;
  ++m_readingLine;
  m_readingTime.Set(plat::GetTickMs());
}

void UIBookWnd::ReadingStep() {
  if (!m_readingAloud || !m_readingTime.IsSet() || !m_balloon) return;
  if (!m_readingTime.PassedMoreThan(plat::GetTickMs(), kReadingStepMs)) return;
  ReadNextLine();
}

void UIBookWnd::OnDraw() {
  const int bar = DrawTitleBar(*this, false, "", m_w);
  DrawBodyBackground(*this, bar, m_w, "");
  TextOut(m_w / 2 - 72, 2, Caption(), 0, 0, 12, 0, false);
  FillRect(1, bar, m_w - 2, m_h - 18, GetBookColour());
  m_textArea->SetBackColor(0xFF000000u | GetBookColour());
  m_textArea->Invalidate();
}

void UIBookWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIBookWnd::TurnPage(int step) {
  if (m_readingAloud) return;
  // Never below the first page: from the empty page 0 it leads to page 1.
  if (step < 0) SendMsg(this, kMsgBookShowPage, std::max(m_page - 1, 1));
  if (step > 0 && m_page < m_pageCount) SendMsg(this, kMsgBookShowPage, m_page + 1);
}

intptr_t UIBookWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgOpenBook:
      OpenBook(reinterpret_cast<const char*>(a), static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgBookShowPage:
      ShowPage(static_cast<int>(a));
      return 0;
    case kMsgBookReadAloud:
      ToggleReadingAloud(static_cast<int>(a));
      return 0;
    case kMsgBookPrevPage:
      TurnPage(-1);
      return 0;
    case kMsgBookNextPage:
      TurnPage(1);
      return 0;
    case kMsgBookStop:
      m_readingAloud = false;
      DropBalloon();
      WindowMgr().DeleteWindow(kWndBook);
      return 0;
    case kMsgButtonClick:
      switch (a) {
        case kCloseId:
          SaveBookmark();
          WindowMgr().DeleteWindow(kWndBook);
          break;
        case kPrevPageId:
          TurnPage(-1);
          break;
        case kNextPageId:
          TurnPage(1);
          break;
        case kBookmarkId:
          SaveBookmark();
          break;
        default:
          break;
      }
      return 0;
    default:
      return 0;
  }
}

void RegisterBookWindow(UIWindowMgr& mgr) {
  UIWindowClass book;
  book.construct = [] { return std::make_unique<UIBookWnd>(); };
  book.width = UIBookWnd::kWidth;
  book.height = UIBookWnd::kHeight;
  book.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(0);
    *y = ScaleToScreenHeight(0);
  };
  mgr.RegisterWindowClass(kWndBook, std::move(book));
}
