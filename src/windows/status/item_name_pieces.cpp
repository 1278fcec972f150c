#include "windows/status/item_name_pieces.h"

#include <string_view>

#include "app/colour.h"
#include "app/globals.h"
#include "platform/codepage.h"
#include "session/item_data.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_window.h"
#include "ui/window_mgr.h"

namespace {

constexpr uint32_t kCreatorColour = 0xE04040;
constexpr uint32_t kPlaceholderColour = 0x4040E0;
constexpr uint32_t kFitShadow = 0xE0E0E0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDamagedShadow = 0x5050FA;
constexpr uint32_t kOneCardGreen = 0xADFF2F;
constexpr uint32_t kOneCardShown = 0x669900;
constexpr int kMadeByBrewing = 254;
constexpr int kFontHeight = 12;
constexpr int kMsgNameWithOptions = 2600;
constexpr size_t kMaxWholeNameBytes = 259;
constexpr size_t kPieceBytes = 128;

using Piece = int (CItemData::*)(char*, size_t) const;

class Builder {
 public:
  Builder(const CItemData& item, ItemNameParts* out) : m_item(item), m_out(out) { *out = ItemNameParts{}; }
  void Add(Piece piece) {
    char scratch[kPieceBytes];
    const int length = (m_item.*piece)(scratch, sizeof scratch);
    const size_t room = ItemNameParts::kMaxBytes - m_out->text.size();
    m_out->text.append(scratch, std::min(static_cast<size_t>(length > 0 ? length : 0), room));
    m_out->cuts.push_back(m_out->text.size());
  }
  void AddAll(std::initializer_list<Piece> pieces) {
    for (Piece piece : pieces) Add(piece);
  }
  // The creator's piece: marked when known (or when forged), otherwise the
  // placeholder in the normal colour; the window waits for the name.
  void AddCreator(UIWindow* wnd, bool markPlaceholder) {
    const bool known = m_item.IsCreatorNameKnown();
    const size_t start = m_out->text.size();
    Add(&CItemData::GetCreatorName);
    if (known || markPlaceholder) m_out->creatorStart = start;
    m_out->creatorColour = known ? kCreatorColour : kPlaceholderColour;
    if (!known && wnd) {
      WindowMgr().AddWaitingWindow(wnd);
    }
  }

 private:
  const CItemData& m_item;
  ItemNameParts* m_out;
};

// Calls fn(piece text, is creator piece) for each piece in order.
template <class Fn>
void ForEachPiece(const ItemNameParts& parts, Fn&& fn) {
  size_t start = 0;
  for (const size_t cut : parts.cuts) {
    fn(std::string_view(parts.text).substr(start, cut - start), start == parts.creatorStart);
    start = cut;
  }
}

}  // namespace

bool BuildItemNameParts(UIWindow* wnd, const CItemData& item, ItemNameParts* out, bool withSlots) {
  Builder b(item, out);
  if (!item.m_identified) {
    b.Add(&CItemData::GetUnidentifiedName);
    return true;
  }
  if (item.m_type == 4 && item.IsIdIn9000To10999() && item.m_cards[3] == 1) b.Add(&CItemData::GetBelovedWord);
  const bool twelveOrFourteen = g_serviceType == 12 || g_serviceType == 14;
  if (item.m_cards[0] == kMadeByBrewing && item.m_cards[1] == 0) {
    if (item.m_refine != 0) b.Add(&CItemData::FormatRefine);
    if (twelveOrFourteen) {
      b.AddAll({&CItemData::GetBaseName, &CItemData::GetElementWord});
      b.AddCreator(wnd, false);
    } else {
      b.AddCreator(wnd, false);
      b.AddAll({&CItemData::GetElementWord, &CItemData::GetBaseName});
    }
    return true;
  }
  if (item.IsEquip()) {
    if (item.m_refine != 0) b.Add(&CItemData::FormatRefine);
    if (item.HasCard()) {
      b.AddAll({&CItemData::GetCardPrefixText, &CItemData::GetBaseName, &CItemData::GetCardPostfixText});
      if (withSlots) b.Add(&CItemData::GetSlotCountText);
    } else if (item.IsForged()) {
      if (g_serviceType == 12) {
        b.AddAll({&CItemData::GetBaseName, &CItemData::GetElementWord, &CItemData::GetStrengthWord});
        b.AddCreator(wnd, true);
      } else if (g_serviceType == 14) {
        b.AddAll({&CItemData::GetStrengthWord, &CItemData::GetBaseName, &CItemData::GetElementWord});
        b.AddCreator(wnd, true);
      } else {
        b.Add(&CItemData::GetStrengthWord);
        b.AddCreator(wnd, true);
        b.AddAll({&CItemData::GetElementWord, &CItemData::GetBaseName});
      }
    } else {
      b.Add(&CItemData::GetBaseName);
      if (withSlots) b.Add(&CItemData::GetSlotCountText);
    }
    return true;
  }
  b.Add(&CItemData::GetBaseName);
  if (withSlots) b.Add(&CItemData::GetSlotCountText);
  return true;
}

std::string ItemNameWithOptions(UIWindow* wnd, const CItemData& item) {
  ItemNameParts parts;
  BuildItemNameParts(wnd, item, &parts, true);
  if (!item.m_identified || item.m_optionCount <= 0) return parts.text;
  return CutTextToBytes(
      FormatTableText(GetMsgStr(kMsgNameWithOptions), {parts.text, std::to_string(item.m_optionCount)}),
      kMaxWholeNameBytes);
}

uint32_t ItemNameColour(const CItemData& item) {
  uint32_t rgb = item.GetNameColor();
  if (rgb == kOneCardGreen) rgb = kOneCardShown;
  return SwapRedBlue(rgb);
}

int DrawItemNameLines(UIWindow& wnd, int x, int y, const CItemData& item, uint32_t colour, bool withSlots) {
  ItemNameParts parts;
  BuildItemNameParts(&wnd, item, &parts, withSlots);
  const uint32_t nameColour = ItemNameColour(item);
  int width = 0;
  ForEachPiece(parts, [&](std::string_view piece, bool creator) {
    if (piece.empty()) return;
    if (creator) {
      wnd.TextOutWithShadow(x + width, y, piece, 0, parts.creatorColour, kFitShadow, 0, kFontHeight, false);
    } else if (item.m_damaged) {
      wnd.TextOutWithShadow(x + width, y, piece, 0, colour, kDamagedShadow, 0, kFontHeight, false);
    } else {
      wnd.TextOutWithShadow(x + width, y, piece, 0, nameColour, kWhite, 0, kFontHeight, false);
    }
    width += UIWindow::GetTextWidth(piece, 0, 0, kFontHeight, false);
  });
  return width;
}

int ItemNameLinesWidth(UIWindow& wnd, const CItemData& item, bool withSlots) {
  ItemNameParts parts;
  BuildItemNameParts(&wnd, item, &parts, withSlots);
  int width = 0;
  ForEachPiece(parts,
               [&](std::string_view piece, bool) { width += UIWindow::GetTextWidth(piece, 0, 0, kFontHeight, false); });
  return width;
}

int DrawItemName(UIWindow& wnd, int x, int y, int maxWidth, const CItemData& item, int lineHeight) {
  ItemNameParts parts;
  BuildItemNameParts(&wnd, item, &parts, false);
  return DrawNamePiecesFit(wnd, x, y, maxWidth, parts, ItemNameColour(item), lineHeight);
}

int DrawNamePiecesFit(UIWindow& wnd, int x, int y, int maxWidth, const ItemNameParts& parts, uint32_t colour,
                      int lineHeight) {
  const auto colourOf = [&](bool creator) { return creator ? parts.creatorColour : colour; };
  if (UIWindow::GetTextWidth(parts.text, 0, 0, kFontHeight, false) < maxWidth) {
    int pen = x;
    ForEachPiece(parts, [&](std::string_view piece, bool creator) {
      if (piece.empty()) return;
      wnd.TextOutWithShadow(pen, y, piece, 0, colourOf(creator), kFitShadow, 0, kFontHeight, false);
      pen += UIWindow::GetTextWidth(piece, 0, 0, kFontHeight, false);
    });
    return x;
  }
  // Character by character, a second line when the first is full; the second
  // line ends in "..." where the rest would not fit.
  const int codePage = plat::GetServiceCodePage();
  int pen = x;
  int lineY = y - lineHeight / 2;
  int line = 1;
  size_t offset = 0;
  bool cut = false;
  ForEachPiece(parts, [&](std::string_view piece, bool creator) {
    const std::string_view whole(parts.text);
    // Once "..." stands at the pen nothing more is drawn: a later piece would
    // be drawn over it.
    for (size_t pos = 0; pos < piece.size() && !cut;) {
      const size_t next = plat::NextCharPos(codePage, piece, pos);
      const std::string_view ch = piece.substr(pos, next - pos);
      const std::string_view rest = whole.substr(offset + pos);
      if (line == 2 && pen >= x + maxWidth - 15 &&
          pen + UIWindow::GetTextWidth(rest, 0, 0, kFontHeight, false) > x + maxWidth) {
        wnd.TextOutWithShadow(pen + static_cast<int>(ch.size()), lineY - (creator ? 0 : 1), "...", 0, colourOf(creator),
                              kFitShadow, 0, kFontHeight, false);
        cut = true;
        break;
      }
      wnd.TextOutWithShadow(pen, lineY, ch, 0, colourOf(creator), kFitShadow, 0, kFontHeight, false);
      pen += UIWindow::GetTextWidth(ch, 0, 0, kFontHeight, false);
      if (pen > x + maxWidth) {
        pen = x;
        lineY += lineHeight + 1;
        ++line;
      }
      pos = next;
    }
    offset += piece.size();
  });
  return x;
}
