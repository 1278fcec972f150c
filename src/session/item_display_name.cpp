// The display name of an owned item and its pieces.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "session/item_data.h"
#include "session/item_table.h"
#include "ui/msg_str.h"

namespace {

CharNameQuery s_creatorNameQuery = nullptr;

// Each piece is built in a scratch buffer of this size before it is
// appended; a longer piece is cut there.
constexpr size_t kPieceSize = 128;

constexpr int kMadeByForge = 255;
constexpr int kMadeByBrewing = 254;

bool IsEquipmentType(int type) {
  switch (type) {
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 20:
      return true;
    default:
      return false;
  }
}

bool IsSpecialId(int id) { return id >= 9000 && id <= 10999; }

// Copies text into out, cut to size - 1 bytes; returns the length written.
int Put(char* out, size_t size, const std::string& text) {
  if (!out || size == 0) return 0;
  const size_t length = std::min(text.size(), size - 1);
  text.copy(out, length);
  out[length] = '\0';
  return static_cast<int>(length);
}

// The card words (prefixes or postfixes), each card once, with the
// multiplier word of a card held two, three or four times.
std::string CardWords(const int32_t (&cards)[kItemCardSlots], bool postfix) {
  int32_t copy[kItemCardSlots];
  std::copy(std::begin(cards), std::end(cards), copy);
  std::string text;
  for (int slot = 0; slot < kItemCardSlots; ++slot) {
    if (copy[slot] == 0) continue;
    const CCardNameEntry& card = GetCardNameEntry(copy[slot]);
    const char* word = postfix ? card.m_postfix : card.m_prefix;
    if (!word || !*word) continue;
    int n = 1;
    for (int later = slot + 1; later < kItemCardSlots; ++later) {
      if (copy[later] == copy[slot]) {
        ++n;
        copy[later] = 0;
      }
    }
    const char* multiplier = n >= 2 && n <= 4 ? GetMsgStr(446 + (n - 2)) : nullptr;
    if (postfix) {
      text += std::string(" ") + word;
      if (multiplier) text += std::string(" ") + multiplier;
    } else {
      if (multiplier) text += std::string(multiplier) + " ";
      text += std::string(word) + " ";
    }
  }
  return text;
}

}  // namespace

void SetItemCreatorNameQuery(CharNameQuery query) { s_creatorNameQuery = query; }
CharNameQuery GetItemCreatorNameQuery() { return s_creatorNameQuery; }

int CItemData::GetBaseName(char* out, size_t size) const {
  const char* name = GetTableEntry().m_identifiedName;
  return Put(out, size, name ? name : " ");
}

int CItemData::GetUnidentifiedName(char* out, size_t size) const {
  const char* name = GetTableEntry().m_unidentifiedName;
  return Put(out, size, name ? name : "");
}

int CItemData::FormatRefine(char* out, size_t size) const {
  return Put(out, size, "+" + std::to_string(m_refine) + " ");
}

int CItemData::GetSlotCountText(char* out, size_t size) const {
  const int slots = GetSlotCount();
  if (slots == 0) return 0;
  return Put(out, size, " [" + std::to_string(slots) + "]");
}

int CItemData::GetCardPrefixText(char* out, size_t size) const { return Put(out, size, CardWords(m_cards, false)); }

int CItemData::GetCardPostfixText(char* out, size_t size) const { return Put(out, size, CardWords(m_cards, true)); }

int CItemData::GetElementWord(char* out, size_t size) const {
  const int id = GetIdNumber();
  switch (m_cards[1] & 0xFF) {
    case 0:
      return Put(out, size, GetMsgStr(id == 2634 || id == 2635 ? 2976 : 450));
    case 1:
      return Put(out, size, GetMsgStr(452));
    case 2:
      return Put(out, size, GetMsgStr(454));
    case 3:
      return Put(out, size, GetMsgStr(451));
    case 4:
      return Put(out, size, GetMsgStr(453));
    default:
      return 0;
  }
}

int CItemData::GetStrengthWord(char* out, size_t size) const {
  switch ((m_cards[1] >> 8) & 0xFF) {
    case 5:
      return Put(out, size, GetMsgStr(459));
    case 10:
      return Put(out, size, GetMsgStr(460));
    case 15:
      return Put(out, size, GetMsgStr(461));
    default:
      return 0;
  }
}

int CItemData::GetCreatorName(char* out, size_t size) const {
  const int charId = static_cast<int>((static_cast<uint32_t>(m_cards[3]) << 16) + static_cast<uint32_t>(m_cards[2]));
  const std::string name = s_creatorNameQuery ? s_creatorNameQuery(charId) : std::string();
  return Put(out, size, name.empty() ? GetMsgStr(581) : name);
}

bool CItemData::IsCreatorNameKnown() const {
  const int charId = static_cast<int>((static_cast<uint32_t>(m_cards[3]) << 16) + static_cast<uint32_t>(m_cards[2]));
  return s_creatorNameQuery && !s_creatorNameQuery(charId).empty();
}

int CItemData::GetBelovedWord(char* out, size_t size) const { return Put(out, size, GetMsgStr(756)); }

bool CItemData::HasCard() const {
  const bool first = IsCardItem(m_cards[0]);
  if (IsSpecialId(GetIdNumber())) return first;
  if (IsEquipmentType(m_type) && m_cards[0] != kMadeByBrewing && m_cards[0] != kMadeByForge) {
    return std::any_of(std::begin(m_cards), std::end(m_cards), [](int32_t card) { return IsCardItem(card); });
  }
  return first;
}

uint32_t CItemData::GetNameColor() const {
  if (!HasCard()) return 0;
  static constexpr uint32_t kColors[] = {0, 0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};
  const int slots = GetSlotCount();
  int count = 0;
  for (int slot = 0; slot < kItemCardSlots; ++slot) {
    if (slot >= slots && IsCardItem(m_cards[slot])) ++count;
  }
  return kColors[count];
}

std::string CItemData::GetItemName() const {
  using Piece = int (CItemData::*)(char*, size_t) const;
  std::string name;
  name.reserve(150);
  auto add = [&](Piece piece) {
    char scratch[kPieceSize];
    const int length = (this->*piece)(scratch, sizeof scratch);
    if (length > 0) name.append(scratch, static_cast<size_t>(length));
  };
  auto addAll = [&](std::initializer_list<Piece> pieces) {
    for (Piece piece : pieces) add(piece);
  };

  if (!m_identified) {
    add(&CItemData::GetUnidentifiedName);
    return name;
  }
  if (IsSpecialId(GetIdNumber()) && m_cards[3] == 1) {
    addAll({&CItemData::GetBelovedWord, &CItemData::GetBaseName});
    return name;
  }
  if (m_cards[0] == kMadeByBrewing && m_cards[1] == 0) {
    if (m_refine != 0) add(&CItemData::FormatRefine);
    if (g_serviceType == 12 || g_serviceType == 14) {
      addAll({&CItemData::GetBaseName, &CItemData::GetElementWord, &CItemData::GetCreatorName});
    } else {
      addAll({&CItemData::GetCreatorName, &CItemData::GetElementWord, &CItemData::GetBaseName});
    }
    return name;
  }
  if (!IsEquipmentType(m_type)) {
    add(&CItemData::GetBaseName);
    return name;
  }
  if (m_refine != 0) add(&CItemData::FormatRefine);
  if (HasCard()) {
    addAll({&CItemData::GetCardPrefixText, &CItemData::GetBaseName, &CItemData::GetCardPostfixText,
            &CItemData::GetSlotCountText});
  } else if (m_cards[0] == kMadeByBrewing || m_cards[0] == kMadeByForge) {
    if (g_serviceType == 12) {
      addAll({&CItemData::GetBaseName, &CItemData::GetElementWord, &CItemData::GetStrengthWord,
              &CItemData::GetCreatorName});
    } else if (g_serviceType == 14) {
      addAll({&CItemData::GetStrengthWord, &CItemData::GetBaseName, &CItemData::GetElementWord,
              &CItemData::GetCreatorName});
    } else {
      addAll({&CItemData::GetStrengthWord, &CItemData::GetCreatorName, &CItemData::GetElementWord,
              &CItemData::GetBaseName});
    }
  } else {
    addAll({&CItemData::GetBaseName, &CItemData::GetSlotCountText});
  }
  return name;
}
