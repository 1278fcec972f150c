#pragma once
// The game mode's packet table: for each packet id the family that takes it
// and the family's member for it (packet_route.h says how a family is
// written). RegisterGamePacketFamilies fills it once per process and it is
// only read afterwards; each game mode makes one object of every family in
// it (MakeFamily, in family order) and hands a packet to its entry with one
// call: entry.call(family object, entry.route, packet, length).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "mode/packets/packet_route.h"

class CGameMode;

class GamePacketTable {
 public:
  using Call = void (*)(CPacketFamily* family, const void* route, const uint8_t* packet, size_t length);
  struct Entry {
    int family = -1;              // index of the family object; -1 for a plain function
    Call call = nullptr;          // calls the route's handler on the family object
    const void* route = nullptr;  // the family's PacketRoute row (or the function's row)
    explicit operator bool() const { return call != nullptr; }
  };

  // Every route of family F.
  template <class F>
  void Add() {
    const int family = static_cast<int>(m_families.size());
    m_families.push_back({&kFamilyTag<F>, &Make<F>});
    for (const PacketRoute<F>& route : F::Routes()) Insert(route.id, Entry{family, &CallMember<F>, &route});
  }
  // Plain functions of a lower library, as rows {id, handle} that live as long
  // as the process (the NPC windows' packets); they keep no state of a map.
  template <class Row>
  void AddFunctions(std::span<const Row> rows) {
    for (const Row& row : rows) Insert(row.id, Entry{-1, &CallFunction<Row>, &row});
  }

  Entry Find(uint16_t id) const {
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? Entry{} : it->second;
  }
  size_t Size() const { return m_entries.size(); }
  template <class Fn>
  void ForEachId(Fn&& fn) const {
    for (const auto& [id, entry] : m_entries) fn(id);
  }
  // The ids registered more than once (the later registration holds): none
  // in a sound table.
  const std::vector<uint16_t>& Duplicates() const { return m_duplicates; }

  size_t FamilyCount() const { return m_families.size(); }
  std::unique_ptr<CPacketFamily> MakeFamily(size_t index, CGameMode& mode) const {
    return m_families.at(index).make(mode);
  }
  // The index of family F, -1 when it is not registered.
  template <class F>
  int FamilyIndex() const {
    for (size_t i = 0; i < m_families.size(); ++i)
      if (m_families[i].tag == &kFamilyTag<F>) return static_cast<int>(i);
    return -1;
  }

 private:
  template <class F>
  static constexpr char kFamilyTag = 0;
  struct Family {
    const char* tag;
    std::unique_ptr<CPacketFamily> (*make)(CGameMode& mode);
  };

  template <class F>
  static std::unique_ptr<CPacketFamily> Make(CGameMode& mode) {
    if constexpr (std::is_default_constructible_v<F>)
      return std::make_unique<F>();
    else
      return std::make_unique<F>(mode);
  }
  template <class F>
  static void CallMember(CPacketFamily* family, const void* route, const uint8_t* packet, size_t length) {
    (static_cast<F*>(family)->*static_cast<const PacketRoute<F>*>(route)->handler)(packet, length);
  }
  template <class Row>
  static void CallFunction(CPacketFamily*, const void* route, const uint8_t* packet, size_t length) {
    static_cast<const Row*>(route)->handle(packet, length);
  }
  void Insert(uint16_t id, const Entry& entry) {
    auto [it, added] = m_entries.try_emplace(id, entry);
    if (added) return;
    m_duplicates.push_back(id);
    it->second = entry;
  }

  std::unordered_map<uint16_t, Entry> m_entries;
  std::vector<uint16_t> m_duplicates;
  std::vector<Family> m_families;
};
