#pragma once
// The dispatch table of the game mode's server packets by id (the request
// messages' table is mode/requests/request_table.h). Each family of handlers
// registers its entries in one registration function (game_mode.h says how);
// the table is built once per process, in family order, and only read
// afterwards. A later registration of the same id replaces the earlier one,
// so a family can take over an id another family registered first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

class CGameMode;

using GamePacketHandler = void (CGameMode::*)(const uint8_t* packet, size_t length);

// A handler outside the game mode's class that is given the mode.
using GamePacketFunction = void (*)(CGameMode& mode, const uint8_t* packet, size_t length);
// A handler that needs only the packet (families that reach the game mode's
// state through its published interface).
using GamePacketPlainFunction = void (*)(const uint8_t* packet, size_t length);

class GamePacketTable {
 public:
  struct Entry {
    GamePacketHandler member = nullptr;
    GamePacketFunction function = nullptr;
    GamePacketPlainFunction plain = nullptr;
    explicit operator bool() const { return member || function || plain; }
  };

  void Add(uint16_t id, GamePacketHandler handler) { m_handlers[id] = Entry{handler, nullptr, nullptr}; }
  void Add(uint16_t id, GamePacketFunction handler) { m_handlers[id] = Entry{nullptr, handler, nullptr}; }
  void Add(uint16_t id, GamePacketPlainFunction handler) { m_handlers[id] = Entry{nullptr, nullptr, handler}; }
  // A family kept as a list of {id, handle} entries whose handlers take only
  // the packet: table.AddEach(GetNpcPacketHandlers()).
  template <class Entries>
  void AddEach(const Entries& entries) {
    for (const auto& e : entries) Add(e.id, static_cast<GamePacketPlainFunction>(e.handle));
  }
  // A family kept as a handler class made over the game mode's state, with
  // the static list of its ids and a Handle (packet, length) that dispatches
  // by id: table.AddFamily<CItemPackets>(). Each packet gets a fresh handler
  // object, so the family keeps no state of its own between packets.
  template <class Family>
  void AddFamily() {
    for (uint16_t id : Family::Ids())
      Add(id, static_cast<GamePacketFunction>([](CGameMode& mode, const uint8_t* packet, size_t length) {
            Family family(mode);
            family.Handle(packet, length);
          }));
  }
  Entry Find(uint16_t id) const {
    auto it = m_handlers.find(id);
    return it == m_handlers.end() ? Entry{} : it->second;
  }
  size_t Size() const { return m_handlers.size(); }
  template <class Fn>
  void ForEachId(Fn&& fn) const {
    for (const auto& [id, entry] : m_handlers) fn(id);
  }

 private:
  std::unordered_map<uint16_t, Entry> m_handlers;
};
