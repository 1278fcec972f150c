#include "ui/language.h"

#include <algorithm>
#include <cstdio>

#include "3dlib/gdi_text.h"
#include "app/globals.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/env.h"
#include "platform/text_input.h"
#include "resource/file.h"

namespace {

constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;
constexpr int kVkDelete = 0x2E;

// The user's language as a primary language id, from the locale.
int DefaultLangIdFromLocale() {
  std::string locale = plat::GetEnv("LC_ALL");
  if (locale.empty()) locale = plat::GetEnv("LC_MESSAGES");
  if (locale.empty()) locale = plat::GetEnv("LANG");
  const std::string code = locale.substr(0, 2);
  if (code == "de") return 0x07;
  if (code == "it") return 0x10;
  if (code == "pt") return 0x16;
  if (code == "tr") return 0x1F;
  return 0x09;
}

}  // namespace

CLanguage::CLanguage() : m_defaultLangId(DefaultLangIdFromLocale()) {}
CLanguage::~CLanguage() = default;

int CLanguage::EffectiveCodePage() const {
  if (m_codePage) return m_codePage;
  const int service = plat::GetServiceCodePage();
  return service ? service : 1252;
}

int CLanguage::GetCompositionLength() { return static_cast<int>(m_composition.size()); }

void CLanguage::OnKey(int virtualKey) {}

const char* CLanguage::NextChar(const char* pos, size_t bytesLeft) const {
  if (!pos || bytesLeft == 0) return pos;
  return pos + plat::NextCharPos(EffectiveCodePage(), std::string_view(pos, bytesLeft), 0);
}

size_t CLanguage::NextCharPos(std::string_view text, size_t pos) const {
  if (pos >= text.size()) return text.size();
  return pos + static_cast<size_t>(NextChar(text.data() + pos, text.size() - pos) - (text.data() + pos));
}

size_t CLanguage::PrevCharPos(std::string_view text, size_t pos) const {
  return plat::PrevCharPos(EffectiveCodePage(), text, std::min(pos, text.size()));
}

int CLanguage::SnapToBoundary(int pos) const {
  if (pos <= 0) return 0;
  size_t boundary = 0;
  for (size_t next = 0; next <= static_cast<size_t>(pos) && next < m_input.size(); next = NextCharPos(m_input, next))
    boundary = next;
  return static_cast<size_t>(pos) >= m_input.size() ? static_cast<int>(m_input.size()) : static_cast<int>(boundary);
}

void CLanguage::GetText(std::string* out) const {
  if (!out) return;
  *out = m_input;
  out->insert(static_cast<size_t>(std::clamp(m_caret, 0, static_cast<int>(m_input.size()))), m_composition);
}

void CLanguage::DeleteSelection() {
  const int from = std::min(m_anchor, m_caret);
  const int to = std::max(m_anchor, m_caret);
  m_input.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  m_caret = m_anchor = from;
}

void CLanguage::InsertText(std::string_view text) {
  DeleteSelection();
  m_input.insert(static_cast<size_t>(m_caret), text);
  m_caret += static_cast<int>(text.size());
  m_anchor = m_caret;
}

void CLanguage::SetInputText(std::string_view text) {
  ClearInput();
  InsertText(text);
}

void CLanguage::GetSelection(int* anchor, int* caret) const {
  if (anchor) *anchor = m_anchor;
  if (caret) *caret = m_caret;
}

void CLanguage::SetSelection(int anchor, int caret) {
  const int length = static_cast<int>(m_input.size());
  m_anchor = SnapToBoundary(std::clamp(anchor, 0, length));
  m_caret = SnapToBoundary(std::clamp(caret, 0, length));
}

void CLanguage::ClearInput() {
  plat::ClearComposition();
  m_input.clear();
  m_composition.clear();
  m_candidates.clear();
  m_candidateIndex = 0;
  m_caret = m_anchor = 0;
  m_pendingLead = -1;
}

void CLanguage::CancelComposition() {
  if (!m_composition.empty()) plat::ClearComposition();
  m_composition.clear();
  m_candidates.clear();
  m_candidateIndex = 0;
}

void CLanguage::MoveCaretLeft(int n) {
  if (m_caret == 0) return;
  if (m_caret < 0) {
    m_caret = 0;
  } else if (m_caret - n >= 0) {
    m_caret -= n;
  }
  m_caret = SnapToBoundary(m_caret);
  if (!plat::IsModifierDown(plat::kVkShift)) m_anchor = m_caret;
}

void CLanguage::MoveCaretRight(int n) {
  const int length = static_cast<int>(m_input.size());
  if (m_caret == length) return;
  if (m_caret > length) {
    m_caret = length;
  } else if (m_caret + n <= length) {
    m_caret += n;
  }
  m_caret = SnapToBoundary(m_caret);
  if (!plat::IsModifierDown(plat::kVkShift)) m_anchor = m_caret;
}

void CLanguage::CopySelection() const {
  if (!HasSelection()) return;
  const size_t from = static_cast<size_t>(std::min(m_anchor, m_caret));
  const size_t to = static_cast<size_t>(std::max(m_anchor, m_caret));
  std::string text;
  if (m_passwordMode) {
    // One '*' per character: the clipboard never sees the password.
    for (size_t pos = from; pos < to; pos = NextCharPos(m_input, pos)) text += '*';
  } else {
    text = m_input.substr(from, to - from);
  }
  plat::SetClipboardText(plat::ToUtf8(text, EffectiveCodePage()));
}

void CLanguage::OnKeyDown(int virtualKey, intptr_t keyData) {
  if (!m_composition.empty()) return;
  const bool shift = plat::IsModifierDown(plat::kVkShift);
  if (plat::IsModifierDown(plat::kVkControl)) {
    switch (virtualKey) {
      case 'C':
        CopySelection();
        return;
      case 'X':
        CopySelection();
        DeleteSelection();
        return;
      case 'V': {
        const std::string pasted = plat::FromUtf8(plat::GetClipboardText(), EffectiveCodePage());
        if (!pasted.empty()) InsertText(pasted);
        return;
      }
      default:
        break;
    }
  }
  switch (virtualKey) {
    case kVkHome:
      m_caret = 0;
      if (!shift) m_anchor = m_caret;
      break;
    case kVkEnd:
      m_caret = static_cast<int>(m_input.size());
      if (!shift) m_anchor = m_caret;
      break;
    case kVkLeft:
      if (m_caret > 0) MoveCaretLeft(m_caret - static_cast<int>(PrevCharPos(m_input, m_caret)));
      break;
    case kVkRight:
      if (m_caret < static_cast<int>(m_input.size()))
        MoveCaretRight(static_cast<int>(NextCharPos(m_input, m_caret)) - m_caret);
      break;
    case kVkDelete:
      if (HasSelection()) {
        DeleteSelection();
      } else if (m_caret < static_cast<int>(m_input.size())) {
        m_anchor = static_cast<int>(NextCharPos(m_input, m_caret));
        DeleteSelection();
      }
      break;
    default:
      break;
  }
}

void CLanguage::OnChar(int character, intptr_t keyData) {
  const int byte = character & 0xFF;
  if (m_pendingLead >= 0 && byte < 0x40) m_pendingLead = -1;  // no trail byte: the lead is dropped
  if (m_pendingLead >= 0) {
    const char pair[2] = {static_cast<char>(m_pendingLead), static_cast<char>(byte)};
    m_pendingLead = -1;
    InsertText(std::string_view(pair, 2));
    return;
  }
  if (byte == 8) {
    if (HasSelection()) {
      DeleteSelection();
    } else if (m_caret > 0) {
      m_anchor = static_cast<int>(PrevCharPos(m_input, m_caret));
      DeleteSelection();
    }
    return;
  }
  if (byte < 0x20 || byte == 0x7F) return;
  if (plat::IsLeadByte(EffectiveCodePage(), static_cast<unsigned char>(byte))) {
    m_pendingLead = byte;
    return;
  }
  const char c = static_cast<char>(byte);
  InsertText(std::string_view(&c, 1));
}

void CLanguage::OnTextInputEvent(const plat::TextInputEvent& event) {
  std::string text = plat::FromUtf8(event.utf8, EffectiveCodePage());
  if (event.kind == plat::TextInputEvent::Kind::Composition) {
    m_composition = std::move(text);
    if (m_composition.empty()) m_candidates.clear();
    return;
  }
  m_composition.clear();
  m_candidates.clear();
  m_candidateIndex = 0;
  // Control characters never come in as text.
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  if (!text.empty()) InsertText(text);
}

std::string CLanguage::GetCandidate(int index) const {
  if (index < 0 || index >= static_cast<int>(m_candidates.size())) return {};
  return m_candidates[static_cast<size_t>(index)];
}

void CLanguage::SetCandidates(std::vector<std::string> candidates, int index) {
  m_candidates = std::move(candidates);
  m_candidateIndex = m_candidates.empty() ? 0 : std::clamp(index, 0, static_cast<int>(m_candidates.size()) - 1);
}

int CLanguage::CharsetToCodePage(int charset) { return CharsetToCodePageForText(charset); }

int CLanguage::CodePageToCharset(int codePage) {
  switch (codePage) {
    case 932:
      return 128;
    case 949:
      return 129;
    case 936:
      return 134;
    case 950:
      return 136;
    case 1253:
      return 161;
    case 1254:
      return 162;
    case 1258:
      return 163;
    case 1255:
      return 177;
    case 1256:
      return 178;
    case 1257:
      return 186;
    case 1251:
      return 204;
    case 874:
      return 222;
    case 1250:
      return 238;
    default:
      return 0;
  }
}

int CLanguage::LangToCharset(int language) {
  switch (language & 0x3FF) {
    case 0x01:
      return 178;  // Arabic
    case 0x04:
      return 134;  // Chinese
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
      return 238;  // Czech, Hungarian, Polish, Romanian
    case 0x08:
      return 161;  // Greek
    case 0x0D:
      return 177;  // Hebrew
    case 0x11:
      return 128;  // Japanese
    case 0x12:
      return 129;  // Korean
    case 0x19:
    case 0x22:
      return 204;  // Russian, Ukrainian
    case 0x1E:
      return 222;  // Thai
    case 0x1F:
      return 162;  // Turkish
    case 0x2A:
      return 163;  // Vietnamese
    default:
      return 0;  // Western languages
  }
}

std::string CLanguage::GetCharsetMarker(int secondary) const {
  if (!g_multiLanguageText) return {};
  const int charset = secondary ? LangToCharset(m_languageId) : CodePageToCharset(EffectiveCodePage());
  char buf[8];
  std::snprintf(buf, sizeof buf, "|%02x", charset & 0xFF);
  return buf;
}

std::string CLanguage::GetLocalizedPath(std::string_view path) const {
  if (g_serviceType == 0 || g_serviceType == 2 || m_languageFolder.empty()) return std::string(path);
  std::string localized = m_languageFolder;
  if (localized.back() != '\\') localized += '\\';
  localized += path;
  return CFile::IsExist(localized, false) ? localized : std::string(path);
}
