// The guild emblem cache: one file per (login server, guild) below the
// program folder, kept from one run to the next. A newly received emblem
// replaces every earlier version of the same guild's emblem.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/globals.h"
#include "platform/host_file.h"
#include "platform/paths.h"
#include "session/guild_data.h"
#include "session/login_records.h"
#include "session/session_groups.h"
#include "session/session_social.h"

namespace {

constexpr size_t kMaxPath = 255;  // paths are built in 256-byte buffers

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// "<program folder>\_tmpEmblem\".
std::string EmblemCacheFolder() { return g_programFolder + "\\_tmpEmblem\\"; }

// The file names start with the whole session's login server name.
const std::string& LoginServerName(const CSessionSocial& social) {
  return LoginOf(WholeSessionOf(social)).loginServerName;
}

}  // namespace

void CSessionSocial::SaveEmblemFile(const void* data, int length, int guildId, int version) {
  // The player's own guild shows the newest version whether or not the file
  // can be cached.
  if (guildId == g_guildData.m_guildId) g_guildData.m_emblemVersion = version;
  if (length < 0 || (!data && length > 0)) return;
  const std::string& prefix = LoginServerName(*this);
  // The prefix comes from the server list: a separator in it would move the
  // file out of the cache folder, so such a name is never used as a path.
  if (prefix.find_first_of("\\/:") != std::string::npos) return;

  const std::string folder = EmblemCacheFolder();
  if (folder.size() > kMaxPath) return;
  if (!plat::IsDirectory(folder) && !plat::CreateDirectory(folder)) return;

  // Every stored version of this guild's emblem: "<prefix>_<guild>_*.ebm".
  // The names are matched here rather than handed to the wildcard listing,
  // so that no character of the prefix acts as a wildcard.
  const std::string stem = prefix + "_" + std::to_string(guildId) + "_";
  std::vector<plat::DirEntry> entries;
  if (plat::ListDirectory(folder + "*.ebm", entries)) {
    for (const plat::DirEntry& entry : entries) {
      if (entry.isDirectory || !StartsWithNoCase(entry.name, stem) || !EndsWithNoCase(entry.name, ".ebm")) continue;
      const std::string old = folder + entry.name;
      plat::MakeWritable(old);
      plat::DeleteFile(old);
    }
  }

  const std::string path = folder + stem + std::to_string(version) + ".ebm";
  if (path.size() > kMaxPath) return;
  plat::HostFile file;
  if (!file.Open(path, plat::HostFile::Mode::Write)) return;
  if (length > 0) file.Write(data, static_cast<size_t>(length));
}

void CSessionSocial::GetEmblemFileName(std::string& out, int guildId, int version) const {
  if (version <= 0) {
    out = "..\\data\\texture\\effect\\flagGraffiti" + std::to_string(guildId) + ".ebm";
  } else {
    out = LoginServerName(*this) + "_" + std::to_string(guildId) + "_" + std::to_string(version) + ".ebm";
  }
}
