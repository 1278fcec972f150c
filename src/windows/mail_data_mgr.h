#pragma once
// The mail data of the mail windows: the three mailboxes with their mail
// headers (and the contents of the mails read), the mail being read, the box
// the inbox shows, the mailbox count the server reports and whether the
// server has sent the list since the inbox opened. Filled only by the mail
// packets of the game mode, read by the inbox, reading and compose windows.
// One instance per process, made by the start-up chain of managers and
// deleted by its teardown. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// Mailbox kinds, as every mail packet numbers them.
enum MailBox : uint8_t { kMailBoxDefault = 0, kMailBoxAdmin = 1, kMailBoxReturn = 2 };
inline constexpr int kMailBoxCount = 3;

// Attachment flag bits of a mail.
inline constexpr uint8_t kMailHasZizu = 2;
inline constexpr uint8_t kMailHasItems = 4;
inline constexpr uint8_t kMailNoReply = 8;

// One attached item record as the read answer carries it.
inline constexpr size_t kMailItemRecordSize = 49;
inline constexpr int kMailItemSlots = 5;

struct CMailInfo {
  bool opened = false;
  uint8_t attachFlags = 0;
  std::string sender;      // the 24 bytes as received; shown up to the first zero
  int32_t reserved = 0;    // the key the inbox's search results are sorted by; no packet fills it
  int32_t expiryTime = 0;  // seconds since 1970
  std::string title;
  std::string text;
  uint8_t itemCount = 0;
  std::array<std::array<uint8_t, kMailItemRecordSize>, kMailItemSlots> items{};
  int64_t zizu = 0;
  bool deleted = false;  // the server removed an admin or returned mail that stays listed

  // The sender up to its first zero byte.
  std::string SenderText() const;
};

class CMailDataMgr {
 public:
  // Newest (highest id) first; the last element holds the lowest id.
  using Box = std::map<int64_t, CMailInfo, std::greater<int64_t>>;

  // False when an instance already exists (that one stays).
  static bool CreateInstance();
  // Deletes the instance, if any; safe to call again.
  static void DestroyInstance();
  static CMailDataMgr* GetInstance();

  ~CMailDataMgr();
  CMailDataMgr(const CMailDataMgr&) = delete;
  CMailDataMgr& operator=(const CMailDataMgr&) = delete;

  // The box of a kind; null for a kind above 2.
  Box* GetBox(int kind);
  const Box* GetBox(int kind) const;
  // Stores a mail unless its id is already in the box (the first copy
  // stays); false when it was not stored (kind above 2 or already held).
  bool Insert(int kind, int64_t id, const CMailInfo& mail);
  // The mail of an id in a box, or null.
  CMailInfo* Find(int kind, int64_t id);
  // The lowest id held in a box; 0 when it is empty.
  int64_t LowestId(int kind) const;
  // Every box emptied and no current mail (entering character selection);
  // the status value and the list-received flag stay.
  void Clear();

  int64_t m_currentMailId = 0;  // the mail shown or last asked for; 0 none
  uint8_t m_currentBox = kMailBoxDefault;
  int32_t m_statusValue = 0;    // the mailbox count the server reports
  bool m_listReceived = false;  // the server sent the list since the inbox opened

 private:
  CMailDataMgr();
  std::array<Box, kMailBoxCount> m_boxes;
};

// The instance, or null outside the running program and its tests.
inline CMailDataMgr* MailData() { return CMailDataMgr::GetInstance(); }
