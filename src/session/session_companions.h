#pragma once
// CSessionCompanions: the player's own companions — the pet, the homunculus,
// the mercenary and a fourth companion — with their actor ids, names, status
// words and counters, the pet's talk table and bands, the targets the
// companions were given, the automatic feeding switches and the pace of the
// pet's remarks. Part of the
// session (CSession derives from it); reached through SessionCompanions().

#include <array>
#include <cstddef>
#include <cstdint>

class CSessionCompanions {
 public:
  using CompanionName = char[32];

  // Every companion gone: ids -1, names empty (the mercenary's is its
  // default name until the server names it), status words and counters at
  // their start values, no targets. The homunculus keeps its status word 15.
  void ResetCompanionState();
  void ResetHomunCounters();
  void ResetMercCounters();  // all but the fifth, the AI switch (an option)

  // Whether the actor is the own homunculus, mercenary, pet, or any of the
  // four own companions; -1 is never one.
  bool IsHomunActor(int id) const;
  bool IsMercActor(int id) const;
  bool IsPetActor(int id) const;
  bool IsOwnCompanionActor(int id) const;

  // Pet information (session_pet.cpp). The word functions write at most
  // kPetWordSize bytes, the terminator included.
  static constexpr int kPetWordSize = 21;
  static int GetPetFullnessBand(uint32_t value);
  static int GetPetIntimacyBand(int value);
  static void GetPetHungerName(int fullness, char* out);
  static void GetPetIntimacyName(int intimacy, char* out);
  int GetPetTalkEntry(int fullnessBand, int intimacyBand, int situation) const;  // an emotion code, or -1
  int GetPetTalkRecord(int a, int b, int c);                                     // pet class, talk event, fullness band
  void ResetPetTalkTable();

  // The companions' targets: three words (0..2; others are ignored), the
  // last one set answering first; a flag clears each (a: 2, b: 1, c: 0).
  void SetTripleWord(int value, int which);
  int GetTripleWord() const;
  void ResetCompanionTargets(bool a, bool b, bool c);
  std::array<int32_t, 3>& CompanionTargets() { return m_companionTargets; }

  // The automatic feeding switches: a feeding schedule every 60 s (made
  // once, then resumed and suspended), the chat line of the switch.
  void SetHomunAutoFeeding(bool on);
  void SetPetAutoFeeding(bool on);
  // The character leaves: both feeding schedules are held (they stay in the
  // scheduler for the next character's switch to resume) and both switches
  // read off, without a chat line.
  void HoldAutoFeeding();
  // Tells the server the switch (packet 0x02d8).
  void SendHomunAutoFeedingConfig(bool on);
  void SendPetAutoFeedingConfig(bool on);
  // The own pet is gone (its egg left the inventory, it evolved away): no
  // pet class and no egg index; automatic feeding that was on is told off
  // once. The switch itself stays as the player set it.
  void ResetPetClass();
  // Paces the pet's remarks: false when the last true answer is less than
  // 5000 ms old (kept per character).
  bool ThrottleFiveSeconds();

  // What the status words hold. The homunculus: the eight combat values as
  // the server sends them (the eighth is its attack interval in ms), class,
  // level, experience and the experience needed, hit points and their
  // maximum, fullness, a word the reset keeps, spell points and their
  // maximum, intimacy, the fullness last warned about, skill points.
  enum HomunSlot : size_t {
    kHomunCombat = 0,
    kHomunAttackInterval = 7,
    kHomunClass = 8,
    kHomunLevel,
    kHomunExp,
    kHomunExpNeeded,
    kHomunHp,
    kHomunMaxHp,
    kHomunFullness,
    kHomunKeptWord,
    kHomunSp,
    kHomunMaxSp,
    kHomunIntimacy,
    kHomunWarnedFullness,
    kHomunSkillPoints,
  };
  // The mercenary: the eight combat values (the eighth its attack interval
  // in ms), hit points and maximum, class, level, spell points and maximum,
  // end time, loyalty, summon count, kill count, attack range.
  enum MercSlot : size_t {
    kMercCombat = 0,
    kMercAttackInterval = 7,
    kMercHp = 8,
    kMercMaxHp,
    kMercClass,
    kMercLevel,
    kMercSp,
    kMercMaxSp,
    kMercEndTime,
    kMercLoyalty,
    kMercSummonCount,
    kMercKillCount,
    kMercAttackRange,
  };
  int32_t& HomunWord(HomunSlot word) { return m_homunStatus[word]; }
  int32_t& MercWord(MercSlot word) { return m_mercStatus[word]; }
  // The homunculus values the status words have no room for: the flag byte
  // of its status packet, its accessory and attack range.
  int32_t m_homunFlagByte = 0;
  int32_t m_homunAccessory = 0;
  int32_t m_homunAttackRange = 0;
  // The companions' command words (the companion windows set them, 29 asks
  // the homunculus to perform); the first counter of each, so they clear
  // with the counters when the companion goes.
  int32_t& HomunCommandWord() { return m_homunCounters[0]; }
  int32_t& MercCommandWord() { return m_mercCounters[0]; }
  // The own homunculus and mercenary were seen on this map (entry packets
  // of type 8 and 9); cleared at each map entry.
  int32_t m_ownHomunOnMap = 0;
  int32_t m_ownMercOnMap = 0;

  // The companions' records as the packets, windows and replay snapshot
  // read and write them.
  CompanionName& OwnPetName() { return m_petName; }
  const CompanionName& OwnPetName() const { return m_petName; }
  int32_t& PetClass() { return m_petClass; }
  int32_t PetClass() const { return m_petClass; }
  std::array<int32_t, 6>& PetStateWords() { return m_petStateWords; }  // intimacy 1, fullness 2
  // The inventory index of the egg of the pet that is out, -1 none: the
  // fifth state word.
  static constexpr size_t kPetItemIndexWord = 4;
  int32_t& PetItemIndex() { return m_petStateWords[kPetItemIndexWord]; }
  CompanionName& HomunName() { return m_homunName; }
  std::array<int32_t, 21>& HomunStatus() { return m_homunStatus; }
  std::array<int32_t, 6>& HomunCounters() { return m_homunCounters; }
  int32_t& HomunActive() { return m_homunActive; }  // the homunculus is out; cleared when it dies
  CompanionName& MercName() { return m_mercName; }
  std::array<int32_t, 19>& MercStatus() { return m_mercStatus; }
  std::array<int32_t, 7>& MercCounters() { return m_mercCounters; }  // the fifth is the AI switch
  int32_t& MercActive() { return m_mercActive; }
  // A move the player asked of the homunculus or the mercenary with an
  // Alt-click on the ground: x, y, and a flag set while it is pending.
  std::array<int32_t, 3>& HomunPendingMove() { return m_homunPendingMove; }
  std::array<int32_t, 3>& MercPendingMove() { return m_mercPendingMove; }
  int32_t& ExtraCompanionId() { return m_extraCompanionId; }  // a fourth own companion's actor id

  // The companions' actor ids (-1 when none) and the item id of the pet's
  // accessory (0 none); the entry, pet, homunculus and mercenary packets
  // write them.
  int32_t m_petId = -1;
  int32_t m_petAccessory = 0;
  int32_t m_homunId = -1;
  int32_t m_mercId = -1;

 protected:
  // Only ever a part of the one session object (WholeSession relies on it).
  CSessionCompanions() = default;
  ~CSessionCompanions() = default;

 private:
  CompanionName m_petName = {};
  int32_t m_petClass = -1;
  std::array<int32_t, 6> m_petStateWords{};
  int32_t m_petTalkTable[5][5][7] = {};  // emotion by fullness band, intimacy band, situation
  CompanionName m_homunName = {};
  std::array<int32_t, 21> m_homunStatus{};
  std::array<int32_t, 6> m_homunCounters{};
  int32_t m_homunActive = 0;
  CompanionName m_mercName = {};
  std::array<int32_t, 19> m_mercStatus{};
  std::array<int32_t, 7> m_mercCounters{};
  int32_t m_mercActive = 0;
  std::array<int32_t, 3> m_homunPendingMove{};
  std::array<int32_t, 3> m_mercPendingMove{};
  int32_t m_extraCompanionId = -1;
  std::array<int32_t, 3> m_companionTargets{};
};

// The live session's companions; asserts that the session is live.
CSessionCompanions& SessionCompanions();
