#pragma once
// The clan of the player's character: its name, master, map, id, member
// counts and related clans, and whether the character is in a clan at all.
// The clan packets fill and clear it; the clan window and the chat read it.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

#include <cstdint>
#include <list>
#include <string>

struct CClanRelation {
  int32_t m_kind = 0;  // 0: the packet's first name list, 1: its second
  std::string m_name;
};

class CClanInfoMgr {
 public:
  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CClanInfoMgr* GetInstance();

  // No clan: empty texts, zero numbers, no relations.
  void Reset();

  bool m_bOk = false;
  std::string m_clanName;
  std::string m_masterName;
  int32_t m_infoNumber = 0;
  int32_t m_onlineCount = 0;
  int32_t m_secondCount = 0;
  std::string m_mapName;
  int32_t m_clanId = 0;
  bool m_bInClan = false;
  std::list<CClanRelation> m_relatedClans;

  ~CClanInfoMgr();
  CClanInfoMgr(const CClanInfoMgr&) = delete;
  CClanInfoMgr& operator=(const CClanInfoMgr&) = delete;

 private:
  CClanInfoMgr();
};
