#include "platform/registry.h"

#include <fcntl.h>
#include <json/json.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/codepage.h"
#include "platform/log.h"

namespace plat {
namespace {

// Larger files are not a store we wrote; refusing them avoids an absurd read.
constexpr int64_t kMaxStoreBytes = 16 << 20;

struct Value {
  enum class Type { Dword, String, Binary };
  Type type = Type::Dword;
  std::string name;  // as first written (UTF-8)
  uint32_t dword = 0;
  std::string text;  // UTF-8
  std::vector<uint8_t> bytes;
};

struct Key {
  std::string path;                     // as first written, UTF-8, '\\' between names
  std::map<std::string, Value> values;  // by folded name
};

// One hive: its keys by folded path. "" is the root, which always exists.
struct Hive {
  bool loaded = false;
  std::string file;  // where it was read from and is saved to
  std::map<std::string, Key> keys;
};

// Process-wide store; dropped by ReloadRegistry.
struct Store {
  std::mutex mutex;
  Hive hives[2];
  // The open RegBatch objects; while there is one, changes wait in memory.
  int batches = 0;
  bool changed[2] = {false, false};    // a hive changed since the first batch opened
  std::optional<Hive> beforeBatch[2];  // a hive as it was before that change
};

Store& TheStore() {
  static Store store;
  return store;
}

std::atomic<bool> g_stopBeforeRename{false};

const char* HiveFileName(RegRoot root) {
  return root == RegRoot::LocalMachine ? "local_machine.json" : "current_user.json";
}

// Windows compares key and value names without regard to case.
std::string Fold(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// A UTF-8 key path in its stored form: empty names between backslashes
// dropped. Only '\\' separates names, as on Windows.
std::string NormalizeUtf8Path(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i <= utf8.size()) {
    size_t end = utf8.find('\\', i);
    if (end == std::string::npos) end = utf8.size();
    if (end > i) {
      if (!out.empty()) out += '\\';
      out.append(utf8.substr(i, end - i));
    }
    i = end + 1;
  }
  return out;
}

// A key path from the game, in the service code page.
std::string NormalizePath(std::string_view path) { return NormalizeUtf8Path(ToUtf8(path, GetServiceCodePage())); }

std::string ToHex(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool FromHex(const std::string& hex, std::vector<uint8_t>& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return true;
}

// Makes sure every parent of path has its own entry.
void AddKeyWithParents(Hive& hive, const std::string& path) {
  size_t pos = 0;
  while (true) {
    size_t end = path.find('\\', pos);
    std::string prefix = path.substr(0, end);
    auto [it, added] = hive.keys.try_emplace(Fold(prefix));
    if (added) it->second.path = prefix;
    if (end == std::string::npos) break;
    pos = end + 1;
  }
}

bool ReadWholeFile(const std::string& file, std::string& out, bool& missing) {
  missing = false;
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    missing = errno == ENOENT;
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxStoreBytes) {
    close(fd);
    return false;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out.size()) {
    ssize_t r = read(fd, out.data() + done, out.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<size_t>(r);
  }
  close(fd);
  out.resize(done);
  return true;
}

// Fills hive from the JSON text; entries of the wrong shape are skipped.
bool ParseHive(const std::string& textIn, Hive& hive) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(textIn.data(), textIn.data() + textIn.size(), &root, &errors) || !root.isObject()) return false;
  const Json::Value& keys = root["keys"];
  if (!keys.isObject()) return false;
  for (const std::string& rawPath : keys.getMemberNames()) {
    const Json::Value& values = keys[rawPath];
    if (!values.isObject()) continue;
    const std::string path = NormalizeUtf8Path(rawPath);
    AddKeyWithParents(hive, path);
    Key& key = hive.keys[Fold(path)];
    for (const std::string& name : values.getMemberNames()) {
      const Json::Value& v = values[name];
      if (!v.isObject() || !v["type"].isString()) continue;
      const std::string type = v["type"].asString();
      const Json::Value& data = v["data"];
      Value value;
      value.name = name;
      if (type == "dword" && data.isIntegral() && data.isUInt()) {
        value.type = Value::Type::Dword;
        value.dword = data.asUInt();
      } else if (type == "string" && data.isString()) {
        value.type = Value::Type::String;
        value.text = data.asString();
      } else if (type == "binary" && data.isString() && FromHex(data.asString(), value.bytes)) {
        value.type = Value::Type::Binary;
      } else {
        continue;
      }
      key.values[Fold(name)] = std::move(value);
    }
  }
  return true;
}

std::string SerializeHive(const Hive& hive) {
  Json::Value keys(Json::objectValue);
  for (const auto& [folded, key] : hive.keys) {
    Json::Value values(Json::objectValue);
    for (const auto& [foldedName, value] : key.values) {
      Json::Value v(Json::objectValue);
      switch (value.type) {
        case Value::Type::Dword:
          v["type"] = "dword";
          v["data"] = Json::UInt(value.dword);
          break;
        case Value::Type::String:
          v["type"] = "string";
          v["data"] = value.text;
          break;
        case Value::Type::Binary:
          v["type"] = "binary";
          v["data"] = ToHex(value.bytes);
          break;
      }
      values[value.name] = v;
    }
    keys[key.path] = values;
  }
  Json::Value root(Json::objectValue);
  root["format"] = 1;
  root["keys"] = keys;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "  ";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, root) + "\n";
}

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  for (size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    std::string prefix = folder.substr(0, pos);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes the whole hive to a temporary file beside the store, flushes it and
// renames it over the store, so a crash at any point leaves either the old
// or the new file complete.
bool SaveHive(const Hive& hive) {
  if (hive.file.empty()) return false;
  const std::string folder = hive.file.substr(0, hive.file.rfind('/'));
  if (!MakeFolders(folder)) return false;
  const std::string text = SerializeHive(hive);
  const std::string temp = hive.file + "." + std::to_string(getpid()) + ".tmp";
  // The temporary file is always a new one: a leftover of a save that
  // never finished goes first (its name only: a link's target or a hard
  // link's other name is left as it is), and O_EXCL refuses whatever takes
  // the name again, so nothing is written through another file.
  unlink(temp.c_str());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    ssize_t r = write(fd, text.data() + done, text.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0)
      ok = false;
    else
      done += static_cast<size_t>(r);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && g_stopBeforeRename.load()) return false;  // the temporary file stays, as after a crash
  if (ok) ok = rename(temp.c_str(), hive.file.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

Hive& LoadedHive(Store& store, RegRoot root) {
  Hive& hive = store.hives[root == RegRoot::LocalMachine ? 0 : 1];
  if (hive.loaded) return hive;
  hive = Hive{};
  hive.loaded = true;
  const std::string folder = RegistryFolder();
  hive.file = folder.empty() ? std::string() : folder + "/" + HiveFileName(root);
  std::string text;
  bool missing = false;
  if (!hive.file.empty() && ReadWholeFile(hive.file, text, missing)) {
    if (!ParseHive(text, hive)) {
      // Keep the unreadable file for the player to inspect; the next save
      // starts a fresh store.
      TOLV_LOG(kWarning, "registry", "store %s is damaged; kept as .bad, starting empty", hive.file.c_str());
      rename(hive.file.c_str(), (hive.file + ".bad").c_str());
      hive.keys.clear();
    }
  } else if (!hive.file.empty() && !missing) {
    TOLV_LOG(kWarning, "registry", "store %s cannot be read", hive.file.c_str());
  }
  hive.keys.try_emplace("");  // the root key
  return hive;
}

// Runs a change on the hive and saves; on a failed save the change is undone
// so memory and file agree.
template <typename Change>
bool Modify(RegRoot root, Change change) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  Hive& hive = LoadedHive(store, root);
  if (store.batches > 0) {
    const int index = root == RegRoot::LocalMachine ? 0 : 1;
    if (!store.changed[index]) store.beforeBatch[index] = hive;
    if (!change(hive)) return false;  // a refused change leaves the hive as it was
    store.changed[index] = true;
    return true;
  }
  Hive backup = hive;
  if (!change(hive)) return false;
  if (SaveHive(hive)) return true;
  hive = std::move(backup);
  return false;
}

template <typename Read>
bool Inspect(RegRoot root, Read read) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  return read(LoadedHive(store, root));
}

const Value* FindValue(const Hive& hive, const std::string& keyPath, std::string_view name) {
  auto key = hive.keys.find(Fold(keyPath));
  if (key == hive.keys.end()) return nullptr;
  auto value = key->second.values.find(Fold(ToUtf8(name, GetServiceCodePage())));
  return value == key->second.values.end() ? nullptr : &value->second;
}

bool SetValue(RegRoot root, const std::string& keyPath, std::string_view name, Value value) {
  // A value set to what it already holds changes nothing: no save (the
  // start-up and the shutdown set many values again, and each save waits for
  // the disk).
  const bool unchanged = Inspect(root, [&](Hive& hive) {
    const Value* old = FindValue(hive, keyPath, name);
    return old && old->type == value.type && old->dword == value.dword && old->text == value.text &&
           old->bytes == value.bytes;
  });
  if (unchanged) return true;
  value.name = ToUtf8(name, GetServiceCodePage());
  return Modify(root, [&](Hive& hive) {
    auto key = hive.keys.find(Fold(keyPath));
    if (key == hive.keys.end()) return false;  // deleted since it was opened
    auto& slot = key->second.values[Fold(value.name)];
    if (!slot.name.empty()) value.name = slot.name;  // keep the first spelling
    slot = std::move(value);
    return true;
  });
}

}  // namespace

std::optional<RegKey> RegKey::Open(RegRoot root, std::string_view path) {
  std::string normalized = NormalizePath(path);
  bool exists = Inspect(root, [&](Hive& hive) {
    auto it = hive.keys.find(Fold(normalized));
    if (it == hive.keys.end()) return false;
    normalized = it->second.path;
    return true;
  });
  if (!exists) return std::nullopt;
  return RegKey(root, normalized);
}

std::optional<RegKey> RegKey::Create(RegRoot root, std::string_view path) {
  std::string normalized = NormalizePath(path);
  if (auto existing = Open(root, path)) return existing;
  bool ok = Modify(root, [&](Hive& hive) {
    AddKeyWithParents(hive, normalized);
    return true;
  });
  if (!ok) return std::nullopt;
  return RegKey(root, normalized);
}

bool RegKey::DeleteKey(RegRoot root, std::string_view path) {
  const std::string folded = Fold(NormalizePath(path));
  if (folded.empty()) return false;  // the root stays
  return Modify(root, [&](Hive& hive) {
    auto it = hive.keys.find(folded);
    if (it == hive.keys.end()) return false;
    // As on Windows, a key with subkeys is not deleted.
    const std::string childPrefix = folded + '\\';
    auto child = hive.keys.lower_bound(childPrefix);
    if (child != hive.keys.end() && child->first.compare(0, childPrefix.size(), childPrefix) == 0) return false;
    hive.keys.erase(it);
    return true;
  });
}

bool RegKey::GetDword(std::string_view name, uint32_t& out) const {
  return Inspect(m_root, [&](Hive& hive) {
    const Value* v = FindValue(hive, m_path, name);
    if (!v || v->type != Value::Type::Dword) return false;
    out = v->dword;
    return true;
  });
}

bool RegKey::GetString(std::string_view name, std::string& out) const {
  return Inspect(m_root, [&](Hive& hive) {
    const Value* v = FindValue(hive, m_path, name);
    if (!v || v->type != Value::Type::String) return false;
    out = FromUtf8(v->text, GetServiceCodePage());
    return true;
  });
}

bool RegKey::GetBinary(std::string_view name, std::vector<uint8_t>& out) const {
  return Inspect(m_root, [&](Hive& hive) {
    const Value* v = FindValue(hive, m_path, name);
    if (!v || v->type != Value::Type::Binary) return false;
    out = v->bytes;
    return true;
  });
}

bool RegKey::SetDword(std::string_view name, uint32_t value) {
  Value v;
  v.type = Value::Type::Dword;
  v.dword = value;
  return SetValue(m_root, m_path, name, std::move(v));
}

bool RegKey::SetString(std::string_view name, std::string_view value) {
  Value v;
  v.type = Value::Type::String;
  v.text = ToUtf8(value, GetServiceCodePage());
  return SetValue(m_root, m_path, name, std::move(v));
}

bool RegKey::SetBinary(std::string_view name, const void* data, size_t size) {
  if (size > 0 && !data) return false;
  Value v;
  v.type = Value::Type::Binary;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (size > 0) v.bytes.assign(bytes, bytes + size);
  return SetValue(m_root, m_path, name, std::move(v));
}

bool RegKey::DeleteValue(std::string_view name) {
  const std::string folded = Fold(ToUtf8(name, GetServiceCodePage()));
  return Modify(m_root, [&](Hive& hive) {
    auto key = hive.keys.find(Fold(m_path));
    return key != hive.keys.end() && key->second.values.erase(folded) > 0;
  });
}

std::string RegistryFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Relative values are to be ignored, as the XDG rules say.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tolvaren";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else {
    struct passwd pw;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) home = found->pw_dir;
  }
  if (home.empty()) return {};
  return home + "/.config/tolvaren";
}

RegBatch::RegBatch() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  ++store.batches;
}

RegBatch::~RegBatch() {
  if (m_open) Commit();
}

bool RegBatch::Commit() {
  if (!m_open) return true;
  m_open = false;
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (--store.batches > 0) return true;
  bool ok = true;
  for (int i = 0; i < 2; ++i) {
    if (store.changed[i] && !SaveHive(store.hives[i])) {
      store.hives[i] = std::move(*store.beforeBatch[i]);
      ok = false;
    }
    store.changed[i] = false;
    store.beforeBatch[i].reset();
  }
  return ok;
}

void ReloadRegistry() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  for (Hive& hive : store.hives) hive = Hive{};
  // What an open batch held back belonged to the store just dropped.
  for (int i = 0; i < 2; ++i) {
    store.changed[i] = false;
    store.beforeBatch[i].reset();
  }
}

void SetRegistryStopBeforeRenameForTests(bool stop) { g_stopBeforeRename.store(stop); }

}  // namespace plat
