#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/codepage.h"

namespace plat {
namespace {

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(static_cast<unsigned char>(a[i])) != FoldAscii(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool LessNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
    unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A game path in UTF-8 split into components with "." and ".." resolved as
// text: the disk is not consulted, so "data\\..\\x" works without "data".
struct ParsedPath {
  bool absolute = false;
  std::vector<std::string> parts;
};

ParsedPath Parse(std::string_view utf8) {
  ParsedPath out;
  out.absolute = !utf8.empty() && IsSeparator(utf8[0]);
  size_t i = 0;
  while (i < utf8.size()) {
    while (i < utf8.size() && IsSeparator(utf8[i])) ++i;
    size_t start = i;
    while (i < utf8.size() && !IsSeparator(utf8[i])) ++i;
    std::string_view part = utf8.substr(start, i - start);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!out.parts.empty() && out.parts.back() != "..")
        out.parts.pop_back();
      else if (!out.absolute)
        out.parts.emplace_back("..");  // above the working folder
      continue;
    }
    out.parts.emplace_back(part);
  }
  return out;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder == "/") return "/" + name;
  return folder + "/" + name;
}

// The entry of folder named like name without regard to letter case. An exact
// match wins; among several case variants the first in byte order, so the
// choice is stable.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& name) {
  const std::string dir = folder.empty() ? "." : folder;
  struct stat st;
  if (lstat(Join(dir, name).c_str(), &st) == 0) return name;
  if (name == ".." || name == ".") return std::nullopt;
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* e = readdir(d)) {
    std::string_view entry = e->d_name;
    if (EqualsNoCase(entry, name) && (!best || entry < *best)) best = std::string(entry);
  }
  closedir(d);
  return best;
}

// Host path of a parsed game path: existing components matched case-
// insensitively, the rest kept as written.
std::string MapParsed(const ParsedPath& parsed) {
  std::string host = parsed.absolute ? "/" : "";
  bool lookUp = true;
  for (const std::string& part : parsed.parts) {
    std::string name = part;
    if (lookUp) {
      if (auto found = FindEntry(host, part))
        name = *found;
      else
        lookUp = false;  // nothing below a missing folder exists
    }
    host = Join(host, name);
  }
  if (host.empty()) host = ".";
  return host;
}

// Game paths are C strings on the game's side: a NUL ends them.
std::string_view CutAtNul(std::string_view s) {
  size_t nul = s.find('\0');
  return nul == std::string_view::npos ? s : s.substr(0, nul);
}

std::string GameToUtf8(std::string_view gamePath) { return ToUtf8(CutAtNul(gamePath), GetServiceCodePage()); }

// Windows wildcard matching on code points, ASCII letters without regard to
// case. '*' is any run, '?' exactly one character.
std::u32string DecodeForMatch(std::string_view utf8) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + len > utf8.size()) len = 1;
    char32_t cp = len == 1 ? b : (b & (0x7F >> len));
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp < 0x80 ? FoldAscii(static_cast<unsigned char>(cp)) : cp);
    i += len;
  }
  return out;
}

bool WildcardMatch(const std::u32string& pattern, const std::u32string& name) {
  size_t p = 0, n = 0, starP = std::u32string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u32string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

// A trailing ".*" also matches nothing at all: "*.*" lists "README" and
// "abc.*" lists "abc".
bool WindowsMatch(const std::u32string& pattern, const std::u32string& name) {
  if (WildcardMatch(pattern, name)) return true;
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, U".*") == 0)
    return WildcardMatch(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

// The working folder as the host names it (UTF-8, '/'); empty when the
// system cannot tell.
std::string HostWorkingFolder() {
  std::string buffer(4096, '\0');
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  return buffer;
}

}  // namespace

std::string MapPath(std::string_view gamePath) {
  gamePath = CutAtNul(gamePath);
  if (gamePath.empty()) return {};
  return MapParsed(Parse(GameToUtf8(gamePath)));
}

bool FileExists(std::string_view gamePath) {
  std::string host = MapPath(gamePath);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0;
}

bool IsDirectory(std::string_view gamePath) {
  std::string host = MapPath(gamePath);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(std::string_view gamePath) {
  std::string host = MapPath(gamePath);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int64_t GetFileSize(std::string_view gamePath) {
  std::string host = MapPath(gamePath);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool CreateDirectory(std::string_view gamePath) {
  std::string host = MapPath(gamePath);
  if (host.empty()) return false;
  struct stat st;
  if (stat(host.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (mkdir(host.c_str(), 0755) == 0) return true;
  return errno == EEXIST && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveDirectory(std::string_view gamePath) {
  std::string host = MapPath(gamePath);
  // rmdir never follows a symbolic link: on a link it fails.
  return !host.empty() && rmdir(host.c_str()) == 0;
}

bool DeleteFile(std::string_view gamePath) {
  std::string host = MapPath(gamePath);
  struct stat st;
  if (host.empty() || lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // unlink removes a symbolic link itself, never what it points to.
  return unlink(host.c_str()) == 0;
}

bool RenameFile(std::string_view fromGamePath, std::string_view toGamePath) {
  std::string from = MapPath(fromGamePath);
  if (from.empty() || CutAtNul(toGamePath).empty()) return false;
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return false;
  ParsedPath toParsed = Parse(GameToUtf8(toGamePath));
  if (toParsed.parts.empty()) return false;
  std::string to = MapParsed(toParsed);
  if (to == from) {
    // A change of letter case only: the target matched the source itself.
    const std::string& written = toParsed.parts.back();
    size_t slash = from.rfind('/');
    to = slash == std::string::npos ? written : from.substr(0, slash + 1) + written;
    if (to == from) return true;
    return rename(from.c_str(), to.c_str()) == 0;
  }
  // As on Windows, an existing target is not replaced.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (lstat(to.c_str(), &st) == 0) return false;  // file system without RENAME_NOREPLACE
  return rename(from.c_str(), to.c_str()) == 0;
}

bool ReplaceFile(std::string_view fromGamePath, std::string_view toGamePath) {
  const std::string from = MapPath(fromGamePath);
  const std::string to = MapPath(toGamePath);
  if (from.empty() || to.empty()) return false;
  return rename(from.c_str(), to.c_str()) == 0;
}

bool IsSymlink(std::string_view gamePath) {
  const std::string host = MapPath(gamePath);
  struct stat st;
  return !host.empty() && lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool HasFolderLink(std::string_view gamePath) {
  const std::string host = MapPath(gamePath);
  if (host.empty()) return false;
  // The folder the walk starts from, and the path below it.
  std::string folder;
  std::string_view below = host;
  if (host.front() == '/') {
    folder = HostWorkingFolder();
    if (folder.empty()) return false;
    const std::string prefix = folder == "/" ? folder : folder + "/";
    if (host.compare(0, prefix.size(), prefix) != 0) return false;
    below.remove_prefix(prefix.size());
  } else if (below == ".." || below.starts_with("../")) {
    return false;  // above the working folder
  }
  // Every folder on the way; the last part is the entry itself.
  for (size_t slash = below.find('/'); slash != std::string_view::npos; slash = below.find('/')) {
    folder = Join(folder, std::string(below.substr(0, slash)));
    below.remove_prefix(slash + 1);
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0) return false;  // nothing exists below a missing folder
    if (S_ISLNK(st.st_mode)) return true;
  }
  return false;
}

bool IsNameTaken(std::string_view gamePath) {
  const std::string host = MapPath(gamePath);
  struct stat st;
  return !host.empty() && lstat(host.c_str(), &st) == 0;
}

bool MakeWritable(std::string_view gamePath) {
  std::string host = MapPath(gamePath);
  if (host.empty()) return false;
  // Through a descriptor opened without following links, so a link planted
  // in place of the file cannot redirect the change.
  int fd = open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && fchmod(fd, (st.st_mode & 07777) | S_IWUSR) == 0;
  close(fd);
  return ok;
}

bool ListDirectory(std::string_view gamePattern, std::vector<DirEntry>& out) {
  out.clear();
  const std::string utf8 = GameToUtf8(gamePattern);
  size_t cut = utf8.find_last_of("\\/");
  std::string folderPart = cut == std::string::npos ? std::string() : utf8.substr(0, cut + 1);
  std::string patternPart = cut == std::string::npos ? utf8 : utf8.substr(cut + 1);
  if (patternPart.empty()) return false;
  ParsedPath folderParsed = Parse(folderPart);
  std::string folder = MapParsed(folderParsed);
  if (folderParsed.absolute && folderParsed.parts.empty()) folder = "/";

  DIR* d = opendir(folder.c_str());
  if (!d) return false;
  const int codePage = GetServiceCodePage();
  const std::u32string pattern = DecodeForMatch(patternPart);
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (!WindowsMatch(pattern, DecodeForMatch(name))) continue;
    // A name the service code page cannot hold could not be opened again by
    // the game, so it is not listed.
    std::string native = FromUtf8(name, codePage);
    if (ToUtf8(native, codePage) != name) continue;
    struct stat st;
    DirEntry entry;
    entry.name = std::move(native);
    entry.isDirectory = fstatat(dirfd(d), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    out.push_back(std::move(entry));
  }
  closedir(d);
  // Stable order: "." and ".." first, then by name without regard to case.
  auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
  std::sort(out.begin(), out.end(), [&](const DirEntry& a, const DirEntry& b) {
    if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
    return LessNoCase(a.name, b.name);
  });
  return true;
}

std::string GetCurrentFolder() {
  const std::string buffer = HostWorkingFolder();
  if (buffer.empty()) return {};
  std::string native = FromUtf8(buffer, GetServiceCodePage());
  std::replace(native.begin(), native.end(), '/', '\\');
  return native;
}

std::string GetProgramHostPath() {
  std::string buffer(4096, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      return buffer;
    }
    if (buffer.size() > (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

std::string GetProgramPath() {
  const std::string buffer = GetProgramHostPath();
  if (buffer.empty()) return {};
  std::string native = FromUtf8(buffer, GetServiceCodePage());
  std::replace(native.begin(), native.end(), '/', '\\');
  return native;
}

}  // namespace plat
