#pragma once
// The minimap's memo points: short texts pinned at spots of a map, kept per
// map in a text file of the program's "Memo" folder, one point a line
// ("%d\t%d\t%s\r\n": x, y in minimap window coordinates, the text). The file
// is named after the map; a map name is made a valid file name first, so
// whatever a server sends as a map name the file stays inside the memo
// folder. Reading is bounded (a damaged or huge file gives what its first
// lines hold). Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct SMemoPoint {
  int x = 0, y = 0;
  std::string text;  // as shown: each word after a space
};

inline constexpr size_t kMaxMemoPoints = 20;
inline constexpr int kMaxMemoLines = 39;
inline constexpr size_t kMemoLineChars = 1023;
inline constexpr size_t kMemoTextChars = 30;

// The map name as a file name: its extension gone, and every character that
// a file name may not hold (path separators, drive colons, wildcards, quotes,
// angle brackets, bars, control bytes) replaced by '_'. Empty for an empty name.
std::string MemoMapFileName(std::string_view mapName);
// program folder + "\Memo\$$" + MemoMapFileName + ".txt"; empty when the map
// name gives no file name.
std::string MemoFilePath(std::string_view programFolder, std::string_view mapName);

// The points of the file's first lines: at most 39 lines (each read up to
// 1,023 characters) and 20 points. Lines are cut into tokens at tab, space,
// comma, CR and LF; a line of fewer than two tokens is skipped, its token
// kept in front of the next line's. The first line whose x is not in
// 1..width or y in 1..height ends the reading. A missing file gives none.
std::vector<SMemoPoint> ReadMemoPoints(const std::string& path, int width, int height);
// Parses the text of a memo file by the same rules (for tests and the reader).
std::vector<SMemoPoint> ParseMemoPoints(std::string_view text, int width, int height);
// Rewrites the file with the points whose x and y are positive; the number
// of lines written, or -1 when the file cannot be written.
int WriteMemoPoints(const std::string& path, const std::vector<SMemoPoint>& points);
// Adds one point at the end of the file; false when it cannot be opened.
bool AppendMemoPoint(const std::string& path, int x, int y, std::string_view text);
