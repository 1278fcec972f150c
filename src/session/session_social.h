#pragma once
// The player's social lists: the party (its members, leader flag, options and
// name) and the party-finder board, the friends, the ignored actors and
// blocked whisper names, the mini-party window entries and their file, the
// friend and guild-member questions and the guild emblem cache.
// Part of CSession; code that needs only these includes this header and
// uses SessionSocial().

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "session/party_records.h"

class CPartyBookingData;

class CSessionSocial {
 public:
  // The party itself: its packets write these, the party windows and
  // requests read them. Clearing the party (ClearParty) and the session's
  // trade-list reset empty the leader flag and the name.
  bool IsPartyLeader() const { return m_isPartyLeader != 0; }  // the player's own account leads the party
  void SetPartyLeader(bool leads) { m_isPartyLeader = leads ? 1 : 0; }
  // The party's second and third options, each 0 or 1 as the packets give them.
  int PartyOption2() const { return m_partyOption2; }
  int PartyOption3() const { return m_partyOption3; }
  void SetPartyOptions(int second, int third);
  const std::string& PartyName() const { return m_partyName; }
  void SetPartyName(std::string name) { m_partyName = std::move(name); }
  void ClearPartyLeaderAndName();
  // The name chosen for a party to create, kept until the request goes.
  const std::string& PendingPartyName() const { return m_pendingPartyName; }
  void SetPendingPartyName(std::string name) { m_pendingPartyName = std::move(name); }
  // The account is in the party list; with onlineOnly only while that member is present.
  bool IsPartyMember(int accountId, bool onlineOnly) const;
  // The party-finder board, for the session's life; never null.
  CPartyBookingData* PartyBooking() const { return m_partyBooking.get(); }

  // Party, friend and block lists. Names compare as whole byte strings; a
  // miss gives a record with m_valid 0 and empty texts.
  void UpdatePartyMember(CPartyMemberRecord record);
  CPartyMemberRecord GetPartyMemberById(int accountId) const;
  CPartyMemberRecord GetPartyMemberByName(const char* name) const;
  CPartyMemberRecord GetPartyMemberByIndex(int n) const;
  int GetPartyMemberIdByName(const char* name) const;
  void RemovePartyMemberByName(const char* name);
  void SetPartyMemberWord(int accountId, int role);
  void SetPartyMemberWords(int accountId, uint16_t job, uint16_t level);
  void SetPartyMemberState(int accountId, int state);
  int GetPartyMemberCount() const;
  int CountPresentPartyMembers() const;
  void ClearParty();
  void UpdateMemberNameEntry(CPartyMemberRecord record);
  bool RemoveMemberByCharId(int charId);
  CPartyMemberRecord GetMemberNameByPosition(int n) const;
  int GetMemberNameCount() const;
  void ClearMemberNames();
  // Whispers "(Hi) " + text (or "*^_^*") to every friend.
  void GreetAllFriends(const char* text);
  // The whisper-result handler asks this for each result: true while results
  // of greeting whispers are still expected (they are not shown).
  bool TakeGreetingWhisperResult();
  int GetGreetingWhisperCount() const { return m_greetingWhispers; }
  void AddIgnoredActor(int id);
  void RemoveIgnoredActor(int id);
  void ClearIgnoredActors();
  void AddWhisperBlock(const char* name);
  void RemoveWhisperBlock(const char* name);
  void ClearWhisperBlockList();
  std::list<std::string>* GetWhisperBlockList();
  // 0 when name a looks like name b (character names, at most 23 bytes), else 1.
  static int NamesDiffer(const char* a, const char* b);

  // Friend and guild-member queries: exact names, or names that look alike
  // (NamesDiffer 0); the guild master's name counts as a member's only when
  // no member has the name.
  bool HasFriendName(const char* name) const;
  bool IsFriendNameLike(const char* name) const;
  // A friend list entry has that account id.
  bool IsFriendAccount(int accountId) const;
  bool HasGuildMemberName(const char* name) const;
  bool IsGuildMemberNameLike(const char* name) const;
  bool IsGuildMemberAccount(int accountId) const;
  bool IsGuildMemberCharId(int charId) const;
  // Stores the friend's flag and, with the "/loginout" switch on, shows the
  // friend's login or logout line; false when no friend has both ids.
  bool SetFriendOfflineFlag(int accountId, int charId, uint8_t flag);
  bool IsIgnoredActor(int actorId) const;
  bool IsWhisperBlocked(const char* name) const;

  // Mini-party entries; keys are not checked for duplicates, and the value
  // and removal operations act on every entry of the key.
  void AddMiniPartyEntry(int key, int value);
  void SetMiniPartyEntryValue(int key, int value);
  void RemoveMiniPartyEntry(int key);
  CMiniPartyEntry GetMiniPartyEntry(int key) const;
  void ClearMiniPartyEntries();
  // The mini-party window file "savedata\MiniPartyInfo.lua": one
  // "{name,used,key,value}" line per entry, all under the name of the
  // character playing when it was written. Saving replaces the file (nothing
  // happens when it cannot be opened); loading appends the entries of the
  // current character, and a missing file changes nothing.
  void SaveMiniPartyInfo();
  void LoadMiniPartyInfo();

  // Guild emblem cache: stores the image bytes as
  // "<program folder>\_tmpEmblem\<login server>_<guild>_<version>.ebm" after
  // deleting every stored version of that guild's emblem. Every failure ends
  // the store silently.
  void SaveEmblemFile(const void* data, int length, int guildId, int version);
  void GetEmblemFileName(std::string& out, int guildId, int version) const;

  // The lists as they stand, for the replay snapshot and the party windows.
  std::list<CPartyMemberRecord>& PartyMembers() { return m_partyMembers; }
  const std::list<CPartyMemberRecord>& PartyMembers() const { return m_partyMembers; }
  std::list<CPartyMemberRecord>& MemberNames() { return m_memberNames; }
  std::list<int32_t>& IgnoredActors() { return m_ignoredActors; }
  std::list<CMiniPartyEntry>& MiniPartyInfo() { return m_miniPartyInfo; }

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionSocial();
  ~CSessionSocial();

 private:
  int32_t m_isPartyLeader = 0;
  int32_t m_partyOption2 = 0, m_partyOption3 = 0;
  std::string m_partyName;
  std::string m_pendingPartyName;
  std::unique_ptr<CPartyBookingData> m_partyBooking;
  std::list<CPartyMemberRecord> m_partyMembers;  // in the server's order
  std::list<CPartyMemberRecord> m_memberNames;   // the friends
  std::list<int32_t> m_ignoredActors;
  std::list<std::string> m_whisperBlockList;
  int32_t m_greetingWhispers = 0;              // greeting whispers whose results are still due (at most 40)
  std::list<CMiniPartyEntry> m_miniPartyInfo;  // insertion order; lookups take the first entry of a key
};

// The live session seen as its social lists; asserts that the session is live.
CSessionSocial& SessionSocial();
