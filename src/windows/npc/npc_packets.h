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

void OnNpcSayText(const uint8_t* packet, size_t length);          // 0x00B4
void OnNpcSayNext(const uint8_t* packet, size_t length);          // 0x00B5
void OnNpcSayClose(const uint8_t* packet, size_t length);         // 0x00B6
void OnNpcMenu(const uint8_t* packet, size_t length);             // 0x00B7
void OnNpcNumberInput(const uint8_t* packet, size_t length);      // 0x0142
void OnNpcTextInput(const uint8_t* packet, size_t length);        // 0x01D4
void OnNpcSayClear(const uint8_t* packet, size_t length);         // 0x08D6
void OnWarpList(const uint8_t* packet, size_t length);            // 0x011C
void OnWarpListVariable(const uint8_t* packet, size_t length);    // 0x0ABE
void OnNpcShopChoice(const uint8_t* packet, size_t length);       // 0x00C4
void OnMakingList(const uint8_t* packet, size_t length);          // 0x01AD
void OnMakingListWithKind(const uint8_t* packet, size_t length);  // 0x025A
void OnSpellList(const uint8_t* packet, size_t length);           // 0x01CD
void OnSpellListWithKind(const uint8_t* packet, size_t length);   // 0x0442
void OnCartList(const uint8_t* packet, size_t length);            // 0x097F
void OnTamingResult(const uint8_t* packet, size_t length);        // 0x01A0
void OnCollectionResult(const uint8_t* packet, size_t length);    // 0x08B6
