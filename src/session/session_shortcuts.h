#pragma once
// The shortcut bar's 36 entries (four pages of nine, entry = 9 x page + bar
// position) and its two extra entries, the text entries of the pages and
// their words, the hot-key list numbering and the chat texts of the emotion
// shortcut keys (Alt+0..9). Part of CSession; code that needs only the
// shortcuts includes this header and uses SessionShortcuts().

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/shortcut_records.h"

class CSessionShortcuts {
 public:
  // Changes of entries are announced to the game mode.
  void ClearShortcutSlots();
  void ClearExtraShortcutSlots();
  void ClearShortcutSlotWords();
  int GetShortcutSlotIndex(int slot) const;
  void FindShortcutSlot(uint8_t kind, int id, uint16_t count, int slot);
  // Stores the entry (0..35) as it is and announces it; no other entry changes.
  void SetShortcutSlot(uint8_t kind, int id, uint16_t count, int entry);
  void RemoveExtraShortcut(uint8_t kind, int id, uint16_t count, int extra);
  int GetShortcutSlotWord(int i) const;
  void SetShortcutSlotWord(int value, int i);
  void AddShortcutText(const char* text, int word, int i);
  static int CountReservedHotKeys(int tab, int count);
  int GetHotKeyIndex(int tab, int position);
  void BuildEmotionShortcutTable();

  // Entry i gets the text ("nothing" for none) after every entry of the
  // current page holding the same text was emptied; words stay.
  void SetTextSlot(const char* text, int i);
  void ResetTextSlots();  // the first page's texts
  const char* GetTextSlot(int i) const;

  // The page the bar shows (0..3) and the page of the text entries (0..3).
  int GetShortcutPage() const { return m_shortcutPage; }
  void SetShortcutPage(int page) { m_shortcutPage = page; }
  int GetShortcutPageByte() const { return m_shortcutPageByte; }
  void SetShortcutPageByte(uint8_t page) { m_shortcutPageByte = page; }

  // The entries the server's lists and the bar fill in place; the extra
  // ones are entries 36 and 37 in change notices.
  std::array<CShortcutSlot, 36>& ShortcutSlots() { return m_shortcutSlots; }
  std::array<CShortcutSlot, 2>& ExtraShortcutSlots() { return m_extraShortcutSlots; }
  std::array<std::string, 36>& TextSlots() { return m_textSlots; }
  const std::vector<std::string>& EmotionShortcuts() const { return m_emotionShortcuts; }
  // Entry i (0..9) of the emote shortcut table; another i is ignored.
  void SetEmotionShortcut(int i, std::string text);

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionShortcuts() = default;
  ~CSessionShortcuts() = default;

 private:
  int32_t m_shortcutPage = 0;
  std::array<CShortcutSlot, 36> m_shortcutSlots{};
  std::array<CShortcutSlot, 2> m_extraShortcutSlots{};
  uint8_t m_shortcutPageByte = 0;
  std::array<int32_t, 36> m_shortcutSlotWords{};
  std::array<std::string, 36> m_textSlots;
  std::vector<std::string> m_emotionShortcuts;  // chat texts of Alt+0..9
};

// The live session seen as its shortcuts; asserts that the session is live.
CSessionShortcuts& SessionShortcuts();
