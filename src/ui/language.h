#pragma once
// CLanguage: the active input language. It holds the one global text input
// that the focused edit control shows: the input text in the service code
// page, caret and selection anchor (byte offsets, always on character
// boundaries), the input-method composition and its candidates, and the
// password mode. Edit controls read and replace it; the main window feeds it
// keys, characters and the input method's composition and commits. Main
// thread only.
//
// The subclasses differ in how characters are stepped (CLanguageTH keeps Thai
// combining marks with their base character) and in their character set.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/language_factory.h"

namespace plat {
struct TextInputEvent;
}

class CLanguage {
 public:
  CLanguage();
  virtual ~CLanguage();
  CLanguage(const CLanguage&) = delete;
  CLanguage& operator=(const CLanguage&) = delete;

  // Bytes of the composition in progress (0 when not composing).
  virtual int GetCompositionLength();
  // A key that the input method processed (its real virtual key).
  virtual void OnKey(int virtualKey);
  // Editing keys: Home, End, Left, Right (Shift extends the selection),
  // Delete, and Ctrl+C, Ctrl+V, Ctrl+X through the clipboard. Ignored while a
  // composition is in progress: those keys belong to the input method.
  virtual void OnKeyDown(int virtualKey, intptr_t keyData);
  // A character: 8 deletes the selection or the character before the caret;
  // other control characters are left to the windows; a lead byte waits for
  // its trail byte.
  virtual void OnChar(int character, intptr_t keyData);
  // The input method's composition (UTF-8 from the platform) or commit; both
  // are converted to the code page, unmappable characters dropped.
  virtual void OnTextInputEvent(const plat::TextInputEvent& event);

  // Character stepping in this language's code page.
  virtual const char* NextChar(const char* pos, size_t bytesLeft) const;
  size_t NextCharPos(std::string_view text, size_t pos) const;
  virtual size_t PrevCharPos(std::string_view text, size_t pos) const;

  // The input text with the composition inserted at the caret.
  void GetText(std::string* out) const;
  const std::string& GetInputText() const { return m_input; }
  // Replaces the selection by text; caret and anchor go after it.
  void InsertText(std::string_view text);
  // The focused edit control's whole text (the caret at its end); a
  // composition under way ends.
  void SetInputText(std::string_view text);
  void GetSelection(int* anchor, int* caret) const;
  // Each clamped to 0 .. text length and moved back to a character boundary.
  void SetSelection(int anchor, int caret);
  // Cancels the composition (also the system's), empties text, composition
  // and candidates, caret and anchor to 0.
  void ClearInput();
  // Drops the composition and candidates (also the system's), keeping the text.
  void CancelComposition();
  void SetPasswordMode(bool on) { m_passwordMode = on; }
  bool GetPasswordMode() const { return m_passwordMode; }
  void MoveCaretLeft(int n);
  void MoveCaretRight(int n);

  const std::string& GetComposition() const { return m_composition; }
  int GetCandidateCount() const { return static_cast<int>(m_candidates.size()); }
  int GetCandidateIndex() const { return m_candidateIndex; }
  // Empty for an index outside the list.
  std::string GetCandidate(int index) const;
  // SDL reports no candidate lists; the platform or tests set them here.
  void SetCandidates(std::vector<std::string> candidates, int index);

  // "|" and two hex digits naming the character set of this language (or,
  // with secondary set, of the secondary language id) while multi-language
  // text is on; else empty.
  std::string GetCharsetMarker(int secondary) const;
  static int CharsetToCodePage(int charset);
  static int CodePageToCharset(int codePage);
  // Character set of a primary language id (31 Turkish -> 162, ...); 1 (the
  // default set) for one without its own.
  static int LangToCharset(int language);

  // For service types other than 0 and 2: the language folder + path when that
  // file exists, else the path unchanged.
  std::string GetLocalizedPath(std::string_view path) const;

  int GetCodePage() const { return m_codePage; }
  void SetCodePage(int codePage) { m_codePage = codePage; }
  int GetDefaultLangId() const { return m_defaultLangId; }
  uint16_t GetLanguageId() const { return m_languageId; }
  void SetLanguageId(uint16_t id) { m_languageId = id; }
  const std::string& GetLanguageFolder() const { return m_languageFolder; }
  void SetLanguageFolder(std::string folder) { m_languageFolder = std::move(folder); }

 protected:
  int EffectiveCodePage() const;
  // The largest character boundary of the input text at or before pos.
  int SnapToBoundary(int pos) const;
  void DeleteSelection();
  bool HasSelection() const { return m_caret != m_anchor; }
  void CopySelection() const;

  std::string m_input;        // service code page
  int m_caret = 0;            // byte offset
  int m_anchor = 0;           // byte offset; selection between anchor and caret
  std::string m_composition;  // service code page
  std::vector<std::string> m_candidates;
  int m_candidateIndex = 0;
  bool m_passwordMode = false;
  int m_codePage = 0;         // 0: the service code page of the platform
  int m_defaultLangId = 9;    // the user's language: 7, 9, 0x10, 0x16 or 0x1F
  uint16_t m_languageId = 0;  // secondary language (service type 19)
  std::string m_languageFolder;
  int m_pendingLead = -1;  // a lead byte from OnChar waiting for its trail
};

// The language objects of ClientInfo::SelectLanguage (LanguageKind: the
// factory's kinds, app/language_factory.h).
std::unique_ptr<CLanguage> CreateLanguageObject(LanguageKind kind);
