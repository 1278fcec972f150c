#pragma once
// The request messages of the game mode (codes 1 to 305) and the one shape
// every family of them has. A family is a class of its own with a route table
// (`RequestRoute` rows) that names each code it answers once, beside the
// member that answers it, and a static Routes() that hands the rows out. The
// game mode keeps one object of each family for the map it runs (made when
// the mode is made, so state a family keeps lasts one map). A family reaches
// the mode only through the game mode's services it was made with, or
// through the mode's published state (world/game_mode_state.h).
//
// Adding a family: a header and a .cpp in src/mode/requests/ (listed in
// src/mode/CMakeLists.txt) with the class, its rows and its handlers, then
// one line `table.AddFamily<CXxxRequests>()` in RegisterGameRequestFamilies
// (request_families.cpp). Codes 1..305 that no family routes go to
// CMode::SendMsg with a4 = 0. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

class CGameMode;

// One request message: its code and the four arguments as the sender gave
// them (numbers, or addresses the code's comment in ui/game_requests.h describes).
struct RequestArgs {
  int code = 0;
  intptr_t a1 = 0, a2 = 0, a3 = 0, a4 = 0;
};

// One row of a family's route table: the code and the member that answers it
// (its result is the request's answer).
template <class Family>
struct RequestRoute {
  int code;
  int (Family::*handler)(const RequestArgs& args);
};

// Runs a request through the family's own rows: true (and *answer set, when
// given) when a row names the code; false, with the family untouched, for any
// other code.
template <class Family>
bool RouteRequest(Family& family, const RequestArgs& args, int* answer = nullptr) {
  for (const RequestRoute<Family>& route : Family::Routes()) {
    if (route.code != args.code) continue;
    const int result = (family.*route.handler)(args);
    if (answer) *answer = result;
    return true;
  }
  return false;
}

// The objects of every family for one game mode, in registration order; made
// by GameRequestTable::MakeFamilies.
class GameRequestFamilies {
 public:
  void* At(size_t index) const { return index < m_objects.size() ? m_objects[index].get() : nullptr; }

 private:
  friend class GameRequestTable;
  std::vector<std::unique_ptr<void, void (*)(void*)>> m_objects;
};

// The table from request code to the family row that answers it; built once
// per process by RegisterGameRequestFamilies and only read afterwards.
class GameRequestTable {
 public:
  static constexpr int kFirstCode = 1;
  static constexpr int kLastCode = 305;

  // The family's row of a code: which family object (its registration index)
  // and the thunk that calls the row's member on it.
  struct Entry {
    size_t family = 0;
    size_t route = 0;
    int (*invoke)(void* family, size_t route, const RequestArgs& args) = nullptr;
    const void* familyKey = nullptr;
  };

  // Binds every row of the family. A code some family routed before is
  // taken over by this one (RouteCount tells such codes); a code outside
  // 1..305 is not reachable and only counted.
  template <class Family>
  void AddFamily() {
    const size_t family = m_makers.size();
    m_makers.push_back(&Make<Family>);
    const std::span<const RequestRoute<Family>> routes = Family::Routes();
    for (size_t i = 0; i < routes.size(); ++i) {
      const int code = routes[i].code;
      if (code < kFirstCode || code > kLastCode) {
        ++m_unreachableRoutes;
        continue;
      }
      const size_t at = static_cast<size_t>(code);
      ++m_counts[at];
      m_entries[at] = Entry{family, i, &Invoke<Family>, FamilyKey<Family>()};
    }
  }

  // The row of a code; null for a code no family routes and outside 1..305.
  const Entry* Find(int code) const {
    if (code < kFirstCode || code > kLastCode) return nullptr;
    const size_t at = static_cast<size_t>(code);
    return m_counts[at] ? &m_entries[at] : nullptr;
  }
  // Whether the code is answered by the family's rows.
  template <class Family>
  bool IsRoutedTo(int code) const {
    const Entry* entry = Find(code);
    return entry && entry->familyKey == FamilyKey<Family>();
  }
  // How many rows of all families name the code (more than one: all but the
  // last are never reached).
  int RouteCount(int code) const {
    return code >= kFirstCode && code <= kLastCode ? m_counts[static_cast<size_t>(code)] : 0;
  }
  // Rows whose code lies outside 1..305.
  int UnreachableRouteCount() const { return m_unreachableRoutes; }

  // One object of every family, made for the mode.
  GameRequestFamilies MakeFamilies(CGameMode& mode) const {
    GameRequestFamilies families;
    for (Maker make : m_makers) families.m_objects.push_back(make(mode));
    return families;
  }
  // Runs the code's row on the mode's family objects; false (and the
  // objects untouched) for a code no family routes.
  bool Dispatch(const GameRequestFamilies& families, const RequestArgs& args, int* answer) const {
    const Entry* entry = Find(args.code);
    void* family = entry ? families.At(entry->family) : nullptr;
    if (!family) return false;
    *answer = entry->invoke(family, entry->route, args);
    return true;
  }

 private:
  using Maker = std::unique_ptr<void, void (*)(void*)> (*)(CGameMode& mode);

  // A family is made from the game mode when its constructor takes it (or a
  // base of it), else with no argument.
  template <class Family>
  static std::unique_ptr<void, void (*)(void*)> Make(CGameMode& mode) {
    Family* family = nullptr;
    if constexpr (std::is_constructible_v<Family, CGameMode&>)
      family = new Family(mode);
    else
      family = new Family();
    return {family, [](void* object) { delete static_cast<Family*>(object); }};
  }
  // The member-pointer thunk of a row.
  template <class Family>
  static int Invoke(void* family, size_t route, const RequestArgs& args) {
    const RequestRoute<Family>& row = Family::Routes()[route];
    return (static_cast<Family*>(family)->*row.handler)(args);
  }
  template <class Family>
  static const void* FamilyKey() {
    static const char key = 0;
    return &key;
  }

  std::vector<Maker> m_makers;
  std::array<Entry, kLastCode + 1> m_entries{};
  std::array<int, kLastCode + 1> m_counts{};
  int m_unreachableRoutes = 0;
};
