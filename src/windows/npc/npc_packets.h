#pragma once
// The map server's NPC conversation packets: the dialogue's texts and
// buttons, the menu, the number and text inputs, the warp destination list,
// the shop's buy-or-sell choice, the making and spell lists, the server's
// cart looks and the slot machines' results. Each handler takes one whole packet as the game mode's dispatcher
// hands it over (id first, little-endian) and turns its fields into messages
// of the NPC windows; the conversation flag and the current NPC are the game
// mode's published state (GetGameModeState; nothing is kept without one).
// A packet shorter than its fields, or with a length field that disagrees
// with its size, is dropped whole. Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>

using NpcPacketHandler = void (*)(const uint8_t* packet, size_t length);

struct NpcPacketEntry {
  uint16_t id;
  NpcPacketHandler handle;
};

// Every id of this family with its handler, for the game mode's packet table.
std::span<const NpcPacketEntry> GetNpcPacketHandlers();
// The handler of an id of this family, or null.
NpcPacketHandler FindNpcPacketHandler(uint16_t id);

// The dialogue text shown at most, prefix included (longer texts are cut).
inline constexpr size_t kNpcSayTextMax = 2050;
// The menu text taken at most before it is cut into entries.
inline constexpr size_t kNpcMenuTextMax = 2047;

void OnNpcSayText(const uint8_t* packet, size_t length);       // 0x00b4
void OnNpcSayNext(const uint8_t* packet, size_t length);       // 0x00b5
void OnNpcSayClose(const uint8_t* packet, size_t length);      // 0x00b6
void OnNpcMenu(const uint8_t* packet, size_t length);          // 0x00b7
void OnNpcNumberInput(const uint8_t* packet, size_t length);   // 0x0142
void OnNpcTextInput(const uint8_t* packet, size_t length);     // 0x01d4
void OnNpcSayClear(const uint8_t* packet, size_t length);      // 0x08d6
void OnWarpList(const uint8_t* packet, size_t length);         // 0x011c
void OnWarpListVariable(const uint8_t* packet, size_t length);  // 0x0abe
void OnNpcShopChoice(const uint8_t* packet, size_t length);     // 0x00c4
void OnMakingList(const uint8_t* packet, size_t length);        // 0x01ad
void OnMakingListWithKind(const uint8_t* packet, size_t length);  // 0x025a
void OnSpellList(const uint8_t* packet, size_t length);         // 0x01cd
void OnSpellListWithKind(const uint8_t* packet, size_t length);  // 0x0442
void OnCartList(const uint8_t* packet, size_t length);          // 0x097f
void OnTamingResult(const uint8_t* packet, size_t length);      // 0x01a0
void OnCollectionResult(const uint8_t* packet, size_t length);  // 0x08b6
