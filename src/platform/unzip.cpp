#include "platform/unzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace plat {
namespace {

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Why the entry name may not be unpacked, or empty when it may.
std::string NameProblem(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.find('\0') != std::string_view::npos) return "name holds a zero byte";
  if (name.front() == '/' || name.front() == '\\') return "absolute name";
  if (name.size() >= 2 && name[1] == ':') return "absolute name";
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return "name climbs out with ..";
    start = end + 1;
  }
  return {};
}

// Host path components of the entry below the folder, with every existing
// parent checked to be a real folder (no symbolic link leads elsewhere).
bool MakeParents(const std::string& root, const std::vector<std::string>& parts, std::string* error) {
  std::string path = root;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    path += "/" + parts[i];
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        *error = "destination outside the folder";
        return false;
      }
      continue;
    }
    if (mkdir(path.c_str(), 0755) != 0) {
      *error = "cannot make its folder";
      return false;
    }
  }
  return true;
}

std::vector<std::string> SplitName(std::string_view name) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (end > start && name.substr(start, end - start) != ".") parts.emplace_back(name.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

void Refuse(UnzipResult& result, std::string_view name, const std::string& why) {
  std::string line(name);
  line += ": " + why;
  TOLV_LOG(kWarning, "unzip", "refused %s", line.c_str());
  result.refused.push_back(std::move(line));
}

// Why the archive as a whole may not be unpacked, or empty when it may: too
// many entries, or more bytes declared in all than the limit. Read from the
// central directory alone, before anything is written.
std::string WholeArchiveProblem(zip_t* zip, const UnzipLimits& limits) {
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  if (count < 0) return "damaged entry table";
  if (static_cast<uint64_t>(count) > limits.entries) {
    return std::to_string(count) + " entries, more than the " + std::to_string(limits.entries) + " allowed";
  }
  uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0) return "damaged entry table";
    // An entry of unknown size is refused on its own below.
    if (!(st.valid & ZIP_STAT_SIZE)) continue;
    // Stops before the sum could wrap: every size here is below 2^64.
    if (st.size > limits.totalBytes - total) {
      return "declares more than the " + std::to_string(limits.totalBytes) + " bytes allowed in all";
    }
    total += st.size;
  }
  return {};
}

}  // namespace

UnzipResult UnzipArchive(std::string_view archiveGamePath, std::string_view folderGamePath, const UnzipLimits& limits) {
  UnzipResult result;
  const std::string archive = MapPath(archiveGamePath);
  const std::string root = MapPath(folderGamePath);
  int code = 0;
  std::unique_ptr<zip_t, ZipCloser> zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!zip) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    result.error = std::string("cannot open the archive: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    return result;
  }
  struct stat rootStat {};
  if (stat(root.c_str(), &rootStat) != 0 || !S_ISDIR(rootStat.st_mode)) {
    result.error = "the target folder is missing";
    return result;
  }
  if (std::string problem = WholeArchiveProblem(zip.get(), limits); !problem.empty()) {
    result.error = "archive refused: " + problem;
    return result;
  }
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      result.error = "damaged entry table";
      return result;
    }
    // The name as stored: UTF-8 when the archive says so or when it reads as
    // UTF-8, else in the service code page like every game path. libzip's own
    // guess would read such a name as code page 437.
    const char* raw = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    const char* guessed = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!raw || !guessed) {
      result.error = "damaged entry table";
      return result;
    }
    const std::string hostName = std::strcmp(raw, guessed) == 0 ? std::string(raw) : ToUtf8(raw, GetServiceCodePage());
    const std::string_view name(hostName);
    if (const std::string problem = NameProblem(name); !problem.empty()) {
      Refuse(result, name, problem);
      continue;
    }
    const std::vector<std::string> parts = SplitName(name);
    if (parts.empty()) continue;
    const bool isFolder = name.back() == '/' || name.back() == '\\';
    std::string error;
    std::vector<std::string> withLeaf = parts;
    if (isFolder) withLeaf.push_back("");  // make every component a parent
    if (!MakeParents(root, withLeaf, &error)) {
      Refuse(result, name, error);
      continue;
    }
    if (isFolder) continue;
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > limits.entryBytes) {
      Refuse(result, name, "declared size over the limit");
      continue;
    }
    std::string path = root;
    for (const std::string& part : parts) path += "/" + part;
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0));
    if (!in) {
      result.error = "cannot read " + std::string(name);
      return result;
    }
    // No link at the leaf either: O_NOFOLLOW refuses to write through one.
    const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
      Refuse(result, name, "destination outside the folder or not writable");
      continue;
    }
    char buffer[64 * 1024];
    uint64_t total = 0;
    bool failed = false;
    for (;;) {
      const zip_int64_t got = zip_fread(in.get(), buffer, sizeof buffer);
      if (got < 0) {
        failed = true;
        break;
      }
      if (got == 0) break;
      total += static_cast<uint64_t>(got);
      if (total > st.size || write(out, buffer, static_cast<size_t>(got)) != got) {
        failed = true;
        break;
      }
    }
    close(out);
    if (failed || total != st.size) {
      unlink(path.c_str());
      result.error = "truncated or damaged archive at " + std::string(name);
      return result;
    }
    ++result.written;
  }
  result.ok = true;
  return result;
}

}  // namespace plat
