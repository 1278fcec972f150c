#pragma once
// CSpriteDataInfoMgr: the two body-sprite action tables, keyed by the file
// name of an action file (".act", code page 949, lower case as the resource
// manager names files). The integer table gives the number of frames an action
// shows when it is played once; the real table gives its frame delay in 24-ms
// ticks. Element i of a vector is action index i = 8 x action + direction.
//
// Both tables are compiled into the program (no file is read), built once by
// Init in the start-up chain and only read afterwards, on the main thread; no
// lock is taken.
//
// Start-up use:
//   CSpriteDataInfoMgr::CreateInstance();
//   CSpriteDataInfoMgr* mgr = CSpriteDataInfoMgr::GetInstance();
//   if (!mgr || !mgr->Init())
//     show CSpriteDataInfoMgr::kInitFailedText in a box captioned "Error", then go on.
// After a failure the tables are empty, or there is no instance at all (the
// sprite objects check GetInstance() for null); either way every sprite keeps
// its action file's own frame counts and delays.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/sprite_table_rows.h"

class CSpriteDataInfoMgr {
 public:
  // Keys compare as plain byte strings (unsigned bytes, shorter prefix
  // first), with no case folding. std::less<> lets a lookup search with a
  // string_view, without copying the name.
  using IntTable = std::map<std::string, std::vector<std::int32_t>, std::less<>>;
  using FloatTable = std::map<std::string, std::vector<float>, std::less<>>;

  // The start-up chain's text for a failed Init.
  static constexpr const char* kInitFailedText = "CSpriteDataInfoMgr file Init";

  // Makes the single instance with both tables empty. False when one already
  // exists (that one stays) or when it cannot be made. Does not fill the tables.
  static bool CreateInstance();
  // Deletes the instance, if any; the pointer becomes null. Tests may create
  // and destroy again.
  static void DestroyInstance();
  // The instance, or null when there is none.
  static CSpriteDataInfoMgr* GetInstance();

  virtual ~CSpriteDataInfoMgr();
  CSpriteDataInfoMgr(const CSpriteDataInfoMgr&) = delete;
  CSpriteDataInfoMgr& operator=(const CSpriteDataInfoMgr&) = delete;

  // Fills the integer table, then the real table. False only when memory ran
  // out; both tables are then left empty, so no sprite half-uses them.
  bool Init();
  // Insert every compiled-in row; a key already present keeps its vector.
  void InitIntTable();
  void InitFloatTable();

  // The element at index of the key's vector; 0 (0.0) when the key is missing
  // or the index is negative or past the vector's end. Callers treat an answer
  // below 1 (not above 0.0) as "use the action file's own value".
  int GetInt(std::string_view key, int index) const;
  float GetFloat(std::string_view key, int index) const;
  // Same lookups under the names the sprite objects' read side uses.
  int GetIntData(std::string_view key, int index) const { return GetInt(key, index); }
  float GetFloatData(std::string_view key, int index) const { return GetFloat(key, index); }
  // True when the key is present, the index inside its integer vector and the
  // stored element differs from value; false otherwise.
  bool IsIntDataDifferent(std::string_view key, int index, int value) const;

  const IntTable& GetIntTable() const { return m_intTable; }
  const FloatTable& GetFloatTable() const { return m_floatTable; }

  // The insert rule of both fillers, open for tests with rows of their own:
  // each (key, vector) goes in with the map's unique insert, so the first
  // vector of a key stays.
  static void InsertRows(IntTable& table, std::span<const tables::SpriteIntRow> rows);
  static void InsertRows(FloatTable& table, std::span<const tables::SpriteFloatRow> rows);

 private:
  CSpriteDataInfoMgr();

  bool m_bReady = false;
  IntTable m_intTable;
  FloatTable m_floatTable;
};
