#include "windows/npc/item_choice_wnds.h"

#include <algorithm>
#include <string>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "session/session_inventory.h"
#include "session/session_lookups.h"
#include "session/skill_data.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kSkillNameHeight = 12;
constexpr int kSkillNameDown = 4;
constexpr const char* kMakingListTitle = "LIST";

bool IsPlayingReplay() { return GetUIReplaySink().IsPlaying(); }

// What every list takes: the buttons, scrolling, a row and the refresh.
bool IsListMessage(int message) {
  return message == kMsgButtonClick || message == kMsgScrollV || message == kMsgPageUp || message == kMsgPageDown ||
         message == kMsgChoiceAddItem || message == kMsgRefresh;
}

}  // namespace

// --- UIItemCompositionWnd ------------------------------------------------------

UIItemCompositionWnd::UIItemCompositionWnd() = default;
UIItemCompositionWnd::~UIItemCompositionWnd() = default;

void UIItemCompositionWnd::OnCreate(int width, int height) {
  UIItemIdentifyWnd::OnCreate(width, height);
  m_title = GetMsgStr(kTitleMsg);
  m_cardIndex = 0;
}

intptr_t UIItemCompositionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgCompositionCard) {
    m_cardIndex = static_cast<int>(a);
    if (m_cardIndex != 0 && SessionInventory().HasInventoryIndex(m_cardIndex)) {
      m_title = std::string(GetMsgStr(kTitleMsg)) + " (" +
                SessionInventory().GetInventoryItemByIndex(m_cardIndex).GetItemName() + ")";
      Invalidate();
    }
    return 0;
  }
  return UIItemIdentifyWnd::SendMsg(sender, message, a, b, c, d);
}

void UIItemCompositionWnd::AnswerOk(size_t row) {
  const int index = m_rows[row].m_index;
  if (SessionInventory().HasInventoryIndex(index)) {
    SendGameModeRequest(kReqComposeCard, index, m_cardIndex);
  } else {
    SendGameModeRequest(kReqComposeCard, -1, -1);
  }
}

void UIItemCompositionWnd::AnswerCancel() { SendGameModeRequest(kReqComposeCard, -1, -1); }

// --- UIMakingArrowListWnd ------------------------------------------------------

UIMakingArrowListWnd::UIMakingArrowListWnd() = default;
UIMakingArrowListWnd::~UIMakingArrowListWnd() = default;

void UIMakingArrowListWnd::OnDraw() {
  m_title = kMakingListTitle;
  UIItemIdentifyWnd::OnDraw();
}

void UIMakingArrowListWnd::AppendItemId(int id) {
  CItemData item;
  item.SetItemId(id);
  item.m_identified = 1;
  m_rows.push_back(item);
  SendMsg(this, kMsgRefresh);
}

intptr_t UIMakingArrowListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgChoiceAddItem:
      if (a) AppendItemId(plat::LoadLeU16(reinterpret_cast<const uint8_t*>(a)));
      return 0;
    case kMsgArrowListKind:
      m_kind = static_cast<int16_t>(a);
      return 0;
    case kMsgRestoreSnapshot:
      Restore(reinterpret_cast<const uint8_t*>(a), b);
      return 0;
    default:
      return UIItemIdentifyWnd::SendMsg(sender, message, a, b, c, d);
  }
}

bool UIMakingArrowListWnd::Takes(int message) const {
  return IsListMessage(message) || message == kMsgClearList || message == kMsgRestoreSnapshot ||
         message == kMsgArrowListKind;
}

void UIMakingArrowListWnd::RecordPush(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), m_selected);
  if (IsPlayingReplay()) {
    m_selected = static_cast<int>(d);
    Invalidate();
  }
}

void UIMakingArrowListWnd::AnswerOk(size_t row) {
  const int id = ParseItemId(m_rows[row].m_itemId.c_str());
  if (m_kind == kArrowKind) {
    SendGameModeRequest(kReqMakeArrow, id);
  } else {
    SendGameModeRequest(kReqMakeFromList, id, m_kind);
  }
}

void UIMakingArrowListWnd::AnswerCancel() {
  if (m_kind == kArrowKind) {
    SendGameModeRequest(kReqMakeArrow, -1);
  } else {
    SendGameModeRequest(kReqMakeFromList, -1, m_kind);
  }
}

void UIMakingArrowListWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> bytes;
  MakeWindowStateRecord(&bytes, kSnapBegin, nullptr, 0);
  for (const CItemData& row : m_rows) {
    uint8_t id[4];
    plat::StoreLeU32(id, static_cast<uint32_t>(ParseItemId(row.m_itemId.c_str())));
    MakeWindowStateRecord(&bytes, kSnapItem, id, sizeof id);
  }
  uint8_t kind[2];
  plat::StoreLeU16(kind, static_cast<uint16_t>(m_kind));
  MakeWindowStateRecord(&bytes, kSnapKind, kind, sizeof kind);
  MakeWindowStateRecord(&bytes, kSnapEnd, nullptr, 0);
  out->insert(out->end(), bytes.begin(), bytes.end());
}

void UIMakingArrowListWnd::Restore(const uint8_t* bytes, intptr_t size) {
  if (!bytes || size <= 0) return;
  ReadWindowStateRecords(std::span<const uint8_t>(bytes, static_cast<size_t>(size)), kSnapBegin, kSnapEnd,
                         [this](uint16_t tag, std::span<const uint8_t> payload) {
                           if (tag == kSnapItem && payload.size() >= 4) {
                             AppendItemId(plat::LoadLeU16(payload.data()));
                           } else if (tag == kSnapKind && payload.size() >= 2) {
                             m_kind = static_cast<int16_t>(plat::LoadLeU16(payload.data()));
                           }
                         });
}

// --- UIPetEggListWnd ------------------------------------------------------------

UIPetEggListWnd::UIPetEggListWnd() = default;
UIPetEggListWnd::~UIPetEggListWnd() = default;

void UIPetEggListWnd::OnDraw() {
  m_title = GetMsgStr(kTitleMsg);
  UIItemIdentifyWnd::OnDraw();
}

bool UIPetEggListWnd::Takes(int message) const { return IsListMessage(message) || message == kMsgClearList; }

void UIPetEggListWnd::AnswerOk(size_t row) {
  CItemData egg = m_rows[row];
  egg.m_damaged = 1;  // the second flag: the egg is being hatched
  // A row the inventory did not hold is a cleared record: writing it back
  // would add an empty item to the inventory.
  if (SessionInventory().HasInventoryIndex(egg.m_index)) SessionInventory().UpdateInventoryItem(egg, true);
  SetChosenPetEggIndex(egg.m_index);
  if (UIWindow* inventory = GetWnd(kWndItem)) inventory->Invalidate();
  SendGameModeRequest(kReqPetEggChoice, egg.m_index);
}

// --- UISpellListWnd ----------------------------------------------------------------

UISpellListWnd::UISpellListWnd() = default;
UISpellListWnd::~UISpellListWnd() = default;

intptr_t UISpellListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgSpellListKind:
      m_kind = static_cast<int>(a);
      return 0;
    case kMsgChoiceAddItem:
      m_skillIds.push_back(static_cast<int>(a));
      m_rows.emplace_back();
      SendMsg(this, kMsgRefresh);
      return 0;
    default:
      return UIItemIdentifyWnd::SendMsg(sender, message, a, b, c, d);
  }
}

bool UISpellListWnd::Takes(int message) const { return IsListMessage(message) || message == kMsgSpellListKind; }

void UISpellListWnd::RecordPush(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
}

void UISpellListWnd::AnswerOk(size_t row) {
  const int skillId = row < m_skillIds.size() ? m_skillIds[row] : 0;
  if (m_kind == 0) {
    SendGameModeRequest(kReqSpellChoice, skillId);
  } else {
    SendGameModeRequest(kReqSpellLevelChoice, skillId, m_kind);
  }
}

void UISpellListWnd::AnswerCancel() {
  if (m_kind == 0) {
    SendGameModeRequest(kReqSpellChoice, 0);
  } else {
    SendGameModeRequest(kReqSpellLevelChoice, 0, m_kind);
  }
}

void UISpellListWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> bytes;
  MakeWindowStateRecord(&bytes, UIItemIdentifyWnd::kSnapBegin, nullptr, 0);
  const std::vector<uint8_t> list = IndexListPacket(true);
  MakeWindowStateRecord(&bytes, UIItemIdentifyWnd::kSnapList, list.data(), list.size());
  MakeWindowStateRecord(&bytes, UIItemIdentifyWnd::kSnapEnd, nullptr, 0);
  out->insert(out->end(), bytes.begin(), bytes.end());
}

void UISpellListWnd::OnDraw() {
  m_title = GetMsgStr(kTitleMsg);
  DrawFrame(true);
  DrawRows();
}

void UISpellListWnd::DrawRows() {
  const size_t first = static_cast<size_t>(std::max(0, m_topRow));
  for (size_t i = first, r = 0; i < m_skillIds.size() && r < static_cast<size_t>(m_visibleRows); ++i, ++r) {
    const int y = RowY(static_cast<int>(r));
    if (static_cast<int>(i) == m_selected) DrawSelectionBar(y);
    std::string icon;
    SessionLookups().GetItemImageName(GetSkillIdName(m_skillIds[i]), icon);
    DrawUiBitmap(*this, 8, y, icon, true);
    TextOut(40, y + kSkillNameDown, GetSkillName(m_skillIds[i]), 0, 0, kSkillNameHeight, 0, false);
  }
}
