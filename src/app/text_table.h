#pragma once
// Readers of the game's plain text tables: '#'-separated token files and
// whitespace-separated number files.
//
// A token file is read whole into one buffer that is cut in place into
// NUL-terminated tokens; the tokens point into that buffer, which is kept in a
// buffer list chosen by the caller until FreeTableBuffers empties the list.
// Tables keep those pointers, never copies.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using TableBufferList = std::vector<std::unique_ptr<char[]>>;

// Tokenises buf[0, size) in place; buf[size] must be a NUL byte. Tokens end at
// '#' (appended in every mode; in mode 2 a null pointer follows each) and at
// CR (appended in modes 1 and 2 when not empty, dropped in mode 0). LF only
// starts a new token. A token beginning with "//" runs to the line end and is
// never appended. Text after the last line end is never appended.
void TokenizeHashTable(char* buf, size_t size, std::vector<const char*>& tokens, int mode);

// Splits buf[0, size) in place into numbers: a number is taken only when a tab
// or blank follows it; CR and LF restart; "//" skips to the line end.
void ParseNumberTable(char* buf, size_t size, std::vector<int32_t>& numbers);

// Copies size bytes into a new buffer of the list and tokenises it. The token
// vector is emptied first (keeping its storage, at least 4,096 slots).
void ReadHashTableFromBuffer(TableBufferList& buffers, std::vector<const char*>& tokens, const void* data, size_t size,
                             int mode);

// Reads a token file through CFile (localised by the current language object
// when one is set, name normalised, archives and data folder). False, with the
// token vector empty, when it cannot be opened; true otherwise, also when empty.
bool ReadHashTable(TableBufferList& buffers, std::vector<const char*>& tokens, const char* fileName, int mode);

// Reads a number file the same way. When it cannot be opened it shows "Can't
// open file" captioned "ErrorMessage" and returns false.
bool ReadNumberTable(std::vector<int32_t>& numbers, const char* fileName);

// Frees every buffer of the list: every token taken from them becomes invalid.
void FreeTableBuffers(TableBufferList& buffers);
