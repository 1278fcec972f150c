#include "windows/npc/npc_packets.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/globals.h"
#include "app/text_util.h"
#include "platform/byte_reader.h"
#include "ui/language.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/npc/npc_common.h"
#include "world/mode_entry_state.h"
#include "world/mode_services.h"

namespace {

constexpr NpcPacketEntry kHandlers[] = {
    {0x00B4, OnNpcSayText},    {0x00B5, OnNpcSayNext},        {0x00B6, OnNpcSayClose},
    {0x00B7, OnNpcMenu},       {0x0142, OnNpcNumberInput},    {0x01D4, OnNpcTextInput},
    {0x08D6, OnNpcSayClear},   {0x011C, OnWarpList},          {0x0ABE, OnWarpListVariable},
    {0x00C4, OnNpcShopChoice}, {0x01AD, OnMakingList},        {0x025A, OnMakingListWithKind},
    {0x01CD, OnSpellList},     {0x0442, OnSpellListWithKind}, {0x097F, OnCartList},
    {0x01A0, OnTamingResult},  {0x08B6, OnCollectionResult},
};

constexpr size_t kHeader = 4;  // id and length of a variable packet
constexpr size_t kWarpNameSize = 16;
constexpr int kWarpNamesFixed = 4;  // 0x011C carries four names
constexpr int kServiceWithCharsetPrefix = 10;
constexpr int kPrefixLanguage = 31;
constexpr int kArrowListKind = 2;
constexpr int kSpellListIds = 7;
constexpr int kSlotSuccessFrame = 7;
constexpr int kSlotFailureFrame = 3;

intptr_t Arg(const char* text) { return reinterpret_cast<intptr_t>(text); }
intptr_t Arg(const uint8_t* bytes) { return reinterpret_cast<intptr_t>(bytes); }

void Send(UIWindow* window, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
  if (window) window->SendMsg(nullptr, message, a, b, c, 0);
}

UIWindow* Open(int windowId) { return GetWnd(windowId); }

UIWindow* Make(int windowId) { return MakeWnd(windowId); }

void SetTalk(int flag) {
  if (CModeEntryState* state = RunningEntryState()) state->m_bNpcTalk = flag;
}

void SetTalkWith(int flag, int npcId) {
  if (CModeEntryState* state = RunningEntryState()) {
    state->m_bNpcTalk = flag;
    state->m_currentNpcId = npcId;
  }
}

// The NPC id of a fixed packet {u16 id, u32 npc}; false when it is short.
bool ReadNpcId(const uint8_t* packet, size_t length, int* npcId) {
  plat::ByteReader r(packet, length);
  r.Skip(2);
  return r.Read(*npcId);
}

// The body of a variable packet whose length field must be the packet's size
// and at least minLength; empty (and false) otherwise.
bool VariableBody(const uint8_t* packet, size_t length, size_t minLength, plat::ByteReader* body) {
  plat::ByteReader r(packet, length);
  uint16_t id = 0, total = 0;
  if (!r.Read(id) || !r.Read(total) || total != length || total < minLength) return false;
  *body = plat::ByteReader(packet + kHeader, length - kHeader);
  return true;
}

// Window 39 anew with the skill and the non-empty names (each read up to its
// zero, at most nameWidth bytes of its 16-byte field), then the cancel line.
void ShowWarpList(uint16_t skillId, plat::ByteReader& names, int count, size_t nameWidth) {
  CloseNpcWindow(kWndChooseWarp);
  UIWindow* list = Make(kWndChooseWarp);
  if (!list) return;
  Send(list, kMsgWarpSkillId, skillId);
  for (int i = 0; i < count; ++i) {
    const std::span<const uint8_t> field = names.Bytes(kWarpNameSize);
    if (field.size() != kWarpNameSize) break;
    const std::string name(plat::FixedTextView(field.data(), nameWidth));
    if (!name.empty()) Send(list, kMsgChoiceAddLine, Arg(name.c_str()));
  }
  Send(list, kMsgChoiceAddLine, Arg("cancel"));
}

}  // namespace

std::span<const NpcPacketEntry> GetNpcPacketHandlers() { return kHandlers; }

NpcPacketHandler FindNpcPacketHandler(uint16_t id) {
  for (const NpcPacketEntry& entry : kHandlers) {
    if (entry.id == id) return entry.handle;
  }
  return nullptr;
}

void OnNpcSayText(const uint8_t* packet, size_t length) {
  plat::ByteReader body;
  int npcId = 0;
  if (!VariableBody(packet, length, 8, &body) || !body.Read(npcId)) return;
  std::string text;
  if (g_serviceType == kServiceWithCharsetPrefix) {
    FormatString(text, "|%02x", CLanguage::LangToCharset(kPrefixLanguage));
  }
  // The text ends at its first zero, as the server's texts always did.
  const std::string_view raw = plat::FixedTextView(packet + 8, length - 8);
  text.append(raw.substr(0, kNpcSayTextMax - std::min(text.size(), kNpcSayTextMax)));
  SetTalkWith(1, npcId);
  Send(Make(kWndSayDialog), kMsgSayDialogText, Arg(text.c_str()), npcId);
}

void OnNpcSayNext(const uint8_t* packet, size_t length) {
  int npcId = 0;
  if (!ReadNpcId(packet, length, &npcId)) return;
  SetTalkWith(1, npcId);
  Send(Make(kWndSayDialog), kMsgSayNextButton);
}

void OnNpcSayClose(const uint8_t* packet, size_t length) {
  int npcId = 0;
  if (!ReadNpcId(packet, length, &npcId)) return;
  if (UIWindow* say = Open(kWndSayDialog)) {
    // The dialogue stays for the player to read: only its button changes.
    Send(say, kMsgSayRemoveNext);
    Send(say, kMsgSayCloseButton);
    return;
  }
  SetTalkWith(0, npcId);
  CloseNpcWindow(kWndSayDialog);
  CloseNpcWindow(kWndNpcMenu);
  CloseNpcWindow(kWndNpcSide);
}

void OnNpcMenu(const uint8_t* packet, size_t length) {
  plat::ByteReader body;
  int npcId = 0;
  if (!VariableBody(packet, length, 8, &body) || !body.Read(npcId)) return;
  SetTalk(1);
  std::string_view text = plat::FixedTextView(packet + 8, length - 8);
  text = text.substr(0, kNpcMenuTextMax);
  CloseNpcWindow(kWndNpcMenu);
  UIWindow* menu = Make(kWndNpcMenu);
  if (menu) {
    // The pieces between colons in order; empty ones (a leading or trailing
    // colon, two in a row) are not entries and do not count.
    size_t start = 0;
    while (start <= text.size()) {
      size_t colon = text.find(':', start);
      if (colon == std::string_view::npos) colon = text.size();
      if (colon > start) {
        const std::string piece(text.substr(start, colon - start));
        Send(menu, kMsgChoiceAddLine, Arg(piece.c_str()));
      }
      start = colon + 1;
    }
    Send(menu, kMsgNpcId, npcId);
  }
  if (UIWindow* say = Open(kWndSayDialog)) Send(say, kMsgSayRemoveNext);
}

void OnNpcNumberInput(const uint8_t* packet, size_t length) {
  int npcId = 0;
  if (!ReadNpcId(packet, length, &npcId) || !IsActorOnMap(RunningWorld(), npcId)) return;
  Send(Make(kWndNpcNumberInput), kMsgNpcId, npcId);
}

void OnNpcTextInput(const uint8_t* packet, size_t length) {
  int npcId = 0;
  if (!ReadNpcId(packet, length, &npcId) || (npcId != 0 && !IsActorOnMap(RunningWorld(), npcId))) return;
  Send(Make(kWndNpcTextInput), kMsgNpcId, npcId);
}

void OnNpcSayClear(const uint8_t* packet, size_t length) {
  int npcId = 0;
  if (!ReadNpcId(packet, length, &npcId)) return;
  if (UIWindow* say = Open(kWndSayDialog)) Send(say, kMsgClearList);
}

void OnWarpList(const uint8_t* packet, size_t length) {
  plat::ByteReader r(packet, length);
  uint16_t id = 0, skillId = 0;
  if (!r.Read(id) || !r.Read(skillId) || r.Remaining() < kWarpNamesFixed * kWarpNameSize) return;
  ShowWarpList(skillId, r, kWarpNamesFixed, kWarpNameSize);
}

void OnWarpListVariable(const uint8_t* packet, size_t length) {
  plat::ByteReader body;
  uint16_t skillId = 0;
  if (!VariableBody(packet, length, 6, &body) || !body.Read(skillId)) return;
  // The newer list's sixteenth byte of a name stands for its terminating zero.
  ShowWarpList(skillId, body, static_cast<int>(body.Remaining() / kWarpNameSize), kWarpNameSize - 1);
}

void OnNpcShopChoice(const uint8_t* packet, size_t length) {
  int npcId = 0;
  if (!ReadNpcId(packet, length, &npcId)) return;
  SetTalk(1);
  Send(Make(kWndShopChoice), kMsgNpcId, npcId);
  for (int id : {kWndItemShop, kWndItemPurchase, kWndItemSell}) CloseNpcWindow(id);
}

void OnMakingList(const uint8_t* packet, size_t length) {
  plat::ByteReader body;
  if (!VariableBody(packet, length, kHeader, &body) || body.Remaining() < 2) return;
  UIWindow* list = Make(kWndMakingArrowList);
  if (!list) return;
  Send(list, kMsgClearList);
  for (size_t at = kHeader; at + 2 <= length; at += 2) Send(list, kMsgChoiceAddItem, Arg(packet + at));
  Send(list, kMsgArrowListKind, kArrowListKind);
}

void OnMakingListWithKind(const uint8_t* packet, size_t length) {
  plat::ByteReader body;
  uint16_t kind = 0;
  if (!VariableBody(packet, length, kHeader, &body) || !body.Read(kind)) return;
  UIWindow* list = Make(kWndMakingArrowList);
  if (!list) return;
  Send(list, kMsgClearList);
  Send(list, kMsgArrowListKind, static_cast<int16_t>(kind));
  for (size_t at = kHeader + 2; at + 2 <= length; at += 2) Send(list, kMsgChoiceAddItem, Arg(packet + at));
}

void OnSpellList(const uint8_t* packet, size_t length) {
  plat::ByteReader r(packet, length);
  uint16_t id = 0;
  uint32_t ids[kSpellListIds] = {};
  if (!r.Read(id)) return;
  bool any = false;
  for (uint32_t& skill : ids) {
    if (!r.Read(skill)) return;
    any = any || skill != 0;
  }
  if (!any) return;
  UIWindow* list = Make(kWndSpellList);
  for (uint32_t skill : ids) {
    if (skill != 0) Send(list, kMsgChoiceAddItem, static_cast<intptr_t>(skill));
  }
}

void OnSpellListWithKind(const uint8_t* packet, size_t length) {
  plat::ByteReader body;
  int32_t kind = 0;
  if (!VariableBody(packet, length, 8, &body) || !body.Read(kind) || body.Remaining() < 2) return;
  UIWindow* list = Make(kWndSpellList);
  Send(list, kMsgSpellListKind, kind);
  int16_t skill = 0;
  while (body.Read(skill)) Send(list, kMsgChoiceAddItem, skill);
}

void OnCartList(const uint8_t* packet, size_t length) {
  plat::ByteReader body;
  uint32_t owner = 0;
  if (!VariableBody(packet, length, 8, &body) || !body.Read(owner) || body.Remaining() == 0) return;
  const std::vector<uint8_t> kinds(packet + 8, packet + length);
  Send(Make(kWndSelectCart), kMsgCartLooks, Arg(kinds.data()), static_cast<intptr_t>(kinds.size()),
       static_cast<intptr_t>(owner));
}

namespace {

// The slot machines' answer: the frame the spin stops on.
void SlotResult(int windowId, const uint8_t* packet, size_t length) {
  if (length < 3) return;
  if (UIWindow* machine = Open(windowId))
    Send(machine, kMsgSlotMachine, 1, packet[2] != 0 ? kSlotSuccessFrame : kSlotFailureFrame);
}

}  // namespace

void OnTamingResult(const uint8_t* packet, size_t length) { SlotResult(kWndPetTaming, packet, length); }

void OnCollectionResult(const uint8_t* packet, size_t length) { SlotResult(kWndCollection, packet, length); }
