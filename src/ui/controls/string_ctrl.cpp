#include "ui/controls/string_ctrl.h"

#include <cstdlib>

#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/markup.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kImageSize = 24;
constexpr int kHandCursor = 2;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s, std::string_view chars) {
  const size_t first = s.find_first_not_of(chars);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(chars);
  return s.substr(first, last - first + 1);
}

int HexPair(std::string_view word, size_t at) {
  if (at >= word.size()) return 0;
  const std::string pair(word.substr(at, 2));
  return static_cast<int>(std::strtol(pair.c_str(), nullptr, 16));
}

}  // namespace

UIString::~UIString() = default;

uint32_t UIString::GetColour() const {
  return static_cast<uint32_t>((m_red & 0xFF) | ((m_green & 0xFF) << 8) | ((m_blue & 0xFF) << 16));
}

void UIString::SetColor(int red, int green, int blue) { m_red = red, m_green = green, m_blue = blue; }

void UIString::ParseWord(std::string_view piece) {
  while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
  if (piece.empty() || piece.front() != '<') {
    m_text = std::string(piece);
    return;
  }
  size_t start = piece.find_first_not_of('<');
  if (start == std::string_view::npos) start = piece.size();
  const size_t close = piece.find('>', start);
  const std::string_view tag =
      piece.substr(start, close == std::string_view::npos ? std::string_view::npos : close - start);

  size_t pos = 0;
  while (pos < tag.size()) {
    const size_t eq = tag.find('=', pos);
    if (eq == std::string_view::npos) break;
    const std::string_view name = Trim(tag.substr(pos, eq - pos), " \t");
    if (name.empty()) break;
    size_t end = eq + 1;  // where the next attribute starts
    if (name == "image" || name == "link" || name == "font") {
      const size_t q1 = tag.find('"', eq + 1);
      const size_t q2 = q1 == std::string_view::npos ? q1 : tag.find('"', q1 + 1);
      if (q2 == std::string_view::npos) break;  // an unclosed value ends the tag
      const std::string value(Trim(tag.substr(q1 + 1, q2 - q1 - 1), " \t\""));
      if (name == "image") {
        m_image = value;
      } else if (name == "font") {
        m_font = value;
      } else {
        m_link = value;
        SetColor(10, 10, 255);
      }
      end = q2 + 1;
    } else if (name == "color" || name == "size") {
      size_t w = eq + 1;
      while (w < tag.size() && !IsBlank(tag[w])) ++w;  // the word starts after a blank
      if (w >= tag.size()) break;
      ++w;
      size_t e = w;
      while (e < tag.size() && !IsBlank(tag[e])) ++e;
      const std::string_view word = tag.substr(w, e - w);
      if (name == "color") {
        SetColor(HexPair(word, 0), HexPair(word, 2), HexPair(word, 4));
      } else {
        m_size = std::atoi(std::string(word).c_str());
      }
      end = e;
    } else {
      // A value of an attribute without meaning here is stepped over whole.
      size_t v = eq + 1;
      while (v < tag.size() && IsBlank(tag[v])) ++v;
      if (v < tag.size() && tag[v] == '"') {
        const size_t q = tag.find('"', v + 1);
        end = q == std::string_view::npos ? tag.size() : q + 1;
      } else {
        while (v < tag.size() && !IsBlank(tag[v])) ++v;
        end = v;
      }
    }
    pos = end;
  }
  if (close == std::string_view::npos) {
    m_text.clear();
    return;
  }
  const std::string_view rest = piece.substr(close + 1);
  m_text = std::string(rest.substr(0, rest.find('<')));
}

void UIString::Build(int width, int height, std::string_view piece) {
  Create(width, height);
  if (piece == "\n") {
    m_text = "\n";
    Resize(5, 5);
    return;
  }
  ParseWord(piece);
  const int w = GetTextWidth(m_text, 0, 0, 12, false);
  if (!m_image.empty()) {
    Resize(w + kImageSize, kImageSize);
  } else {
    Resize(w, GetTextHeight(m_text, 0, 0, 12, false));
  }
}

void UIString::OnDraw() {
  if (m_text.empty()) return;
  uint32_t colour = GetColour();
  if (m_image.empty()) {
    TextOutWithColorCodes(0, 0, m_text, 0, &colour, 0, 12);
    return;
  }
  const UIControlsHost& host = GetUIControlsHost();
  if (!host.getItemImageName) return;
  UIBitmapView picture;
  if (!GetUiBitmap(host.getItemImageName(m_image.c_str()), &picture)) return;  // no picture, no word
  DrawBitmap(0, 0, &picture, true);
  // The text starts in the colour its last colour code leaves.
  const char* const end = m_text.data() + m_text.size();
  for (const char* p = FindColorCode(m_text.data(), end); p < end; p = FindColorCode(p, end)) {
    const char* next = ParseColorCode(p, end, &colour);
    if (next == p) break;
    p = next;
  }
  TextOutWithColorCodes(kImageSize, 7, m_text, 0, &colour, 0, 12);
}

void UIString::OnMouseShape(int x, int y) {
  if (m_link.empty() && m_image.empty()) {
    UIWindow::OnMouseShape(x, y);
    return;
  }
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(kHandCursor);
}

void UIString::OnLBtnUp(int x, int y) {
  UIWindowMgr& mgr = WindowMgr();
  if (!m_link.empty()) {
    UIWindow* monster = mgr.MakeWindow(kWndMonsterDisplay);
    if (!monster) return;
    monster->SendMsg(nullptr, kMsgShowMonster, reinterpret_cast<intptr_t>(m_link.c_str()), 1, 0, 0);
    // Beside the word, in the quest window's frame; where it is when the quest
    // window is not open.
    if (UIWindow* quest = mgr.GetWindow(kWndQuest)) {
      const int px = m_parent ? m_parent->m_x : 0;
      const int py = m_parent ? m_parent->m_y : 0;
      monster->Move(quest->m_x + px + m_x + 100, quest->m_y + py + m_y - 60);
    }
    return;
  }
  if (m_image.empty()) return;
  const UIControlsHost& host = GetUIControlsHost();
  if (!host.newItemWithId || !host.deleteItem) return;
  const UIItemPtr item(host.newItemWithId(m_image.c_str()));
  if (!item) return;
  if (UIWindow* info = mgr.MakeWindow(kWndItemInfo))
    info->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(item.get()), 0, 0, 0);
}

intptr_t UIString::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  return UIWindow::SendMsg(nullptr, message, 0, 0, 0, d);
}
