#pragma once
// The message-text table: every text the program shows by number, loaded
// once at start-up from "msgStringTable.txt" (one '#'-ended text per entry,
// in id order). Main thread only.
//
// Every pointer handed out stays valid until the table is loaded again or the
// prefix changes; texts for ids the table does not hold ("NO MSG : %d") stay
// valid for the whole process. Nothing is formatted into a shared buffer, so
// two calls never overwrite each other's result.

#include <cstddef>
#include <string>

inline constexpr int kMsgStringCount = 3462;  // ids 0 to 3461

// Loads "msgStringTable.txt" through the file manager; false when it cannot be
// read (the table is then empty and every id gives "NO MSG : %d").
bool LoadMsgStringTable();
// Loads the table from a file image (size bytes).
void LoadMsgStringTableFromBuffer(const void* data, size_t size);
void ClearMsgStringTable();

// The text of an id; "NO MSG : %d" for a negative id, an id beyond 3461 or an
// entry the loaded file does not have. Never null. With the prefix option on,
// texts that do not start with '/' get the language prefix in front.
const char* GetMsgStr(int id);
// The stored text itself, without the prefix.
const char* GetRawMsgStr(int id);

// The message-text prefix option (the login mode clears it for its lifetime)
// and the cached language prefix it puts in front.
void SetMsgStrPrefixOption(bool on);
bool GetMsgStrPrefixOption();
void SetMsgStrPrefix(const std::string& prefix);

// "<MSG>" id "</MSG>" spans replaced by the message text of the id (decimal;
// a malformed id reads as 0). An unclosed "<MSG>" and what follows stay as
// they are.
std::string ExpandMsgTags(const std::string& text);

// Service type 0 tables were once stored with a letter substitution; our data
// is written plain and no substitution table exists, so this leaves the text
// unchanged for every service type. Returns text.
char* UnscrambleText(char* text);
