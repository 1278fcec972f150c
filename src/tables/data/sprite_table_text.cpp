#include "tables/data/sprite_table_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

namespace tables {
namespace {

constexpr int kDirections = 8;

enum class Section { None, Int, Float };

std::string At(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits a row into numbers and the parentheses around direction groups.
std::vector<std::string_view> Tokens(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '(' || c == ')') {
      out.push_back(s.substr(i, 1));
      ++i;
    } else {
      size_t j = i;
      while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r' && s[j] != '(' && s[j] != ')') ++j;
      out.push_back(s.substr(i, j - i));
      i = j;
    }
  }
  return out;
}

// One value of a row, checked against the section's type so that nothing is
// rounded silently on its way into the program.
bool ParseValue(std::string_view tok, Section section, double* out) {
  if (section == Section::Int) {
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), v);
    if (ec != std::errc() || end != tok.data() + tok.size()) return false;
    *out = v;
    return true;
  }
  double v = 0;
  auto [end, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), v);
  if (ec != std::errc() || end != tok.data() + tok.size() || !std::isfinite(v)) return false;
  if (std::fabs(v) > std::numeric_limits<float>::max() || static_cast<double>(static_cast<float>(v)) != v) {
    return false;
  }
  *out = v;
  return true;
}

bool ParseRow(std::string_view body, Section section, std::vector<double>* values, std::string* why) {
  values->clear();
  std::vector<std::string_view> toks = Tokens(body);
  size_t i = 0;
  while (i < toks.size()) {
    if (toks[i] == ")") {
      *why = "')' without '('";
      return false;
    }
    if (toks[i] == "(") {
      ++i;
      int n = 0;
      while (i < toks.size() && toks[i] != ")") {
        double v = 0;
        if (toks[i] == "(" || !ParseValue(toks[i], section, &v)) {
          *why = "bad value '" + std::string(toks[i]) + "'";
          return false;
        }
        values->push_back(v);
        ++n;
        ++i;
      }
      if (i == toks.size()) {
        *why = "'(' without ')'";
        return false;
      }
      if (n != kDirections) {
        *why = "a direction group needs 8 values, has " + std::to_string(n);
        return false;
      }
      ++i;
      continue;
    }
    double v = 0;
    if (!ParseValue(toks[i], section, &v)) {
      *why = "bad value '" + std::string(toks[i]) + "'";
      return false;
    }
    values->insert(values->end(), kDirections, v);
    ++i;
  }
  if (values->empty()) {
    *why = "a row needs at least one action";
    return false;
  }
  return true;
}

bool CheckKey(std::string_view key, std::string* why) {
  static constexpr std::string_view kExt = ".act";
  for (char c : key) {
    if (c == ' ' || c == '\t') {
      *why = "a key holds no blanks";
      return false;
    }
    if (c == '/' || c == '\\') {
      *why = "a key is a bare file name";
      return false;
    }
    if (c >= 'A' && c <= 'Z') {
      *why = "keys are in lower case, as the resource manager names files";
      return false;
    }
  }
  if (key.size() <= kExt.size() || key.substr(key.size() - kExt.size()) != kExt) {
    *why = "a key ends in \".act\"";
    return false;
  }
  return true;
}

}  // namespace

std::optional<SpriteTableText> ParseSpriteTableText(std::string_view text, std::string* error) {
  SpriteTableText out;
  Section section = Section::None;
  std::vector<double> row;
  bool haveRow = false;
  int rowLine = 0;
  int rowKeys = 0;
  std::set<std::string> seen[2];
  auto fail = [&](int line, const std::string& what) {
    *error = At(line, what);
    return std::nullopt;
  };

  int line = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view s = Trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    ++line;
    if (s.empty() || s.front() == '#') continue;

    if (s.front() == '[') {
      if (haveRow && rowKeys == 0) return fail(rowLine, "a row without keys");
      if (s == "[int]") {
        section = Section::Int;
      } else if (s == "[float]") {
        section = Section::Float;
      } else {
        return fail(line, "unknown section " + std::string(s));
      }
      haveRow = false;
      continue;
    }
    if (section == Section::None) return fail(line, "data before \"[int]\" or \"[float]\"");

    if (s.front() == '=') {
      if (haveRow && rowKeys == 0) return fail(rowLine, "a row without keys");
      std::string why;
      if (!ParseRow(s.substr(1), section, &row, &why)) return fail(line, why);
      haveRow = true;
      rowLine = line;
      rowKeys = 0;
      continue;
    }

    if (!haveRow) return fail(line, "a key before its row");
    std::string why;
    if (!CheckKey(s, &why)) return fail(line, why);
    std::set<std::string>& keys = seen[section == Section::Int ? 0 : 1];
    if (!keys.insert(std::string(s)).second) return fail(line, "key listed twice: " + std::string(s));
    auto& rows = section == Section::Int ? out.intRows : out.floatRows;
    rows.push_back({std::string(s), row, line});
    ++rowKeys;
  }
  if (haveRow && rowKeys == 0) return fail(rowLine, "a row without keys");

  // The frame-delay table is read with the same action indices as the frame
  // counts, so both must cover the same files with the same actions.
  std::map<std::string_view, const SpriteTableEntry*> ints;
  for (const SpriteTableEntry& e : out.intRows) ints.emplace(e.key, &e);
  for (const SpriteTableEntry& e : out.floatRows) {
    auto it = ints.find(e.key);
    if (it == ints.end()) return fail(e.line, "key missing from [int]: " + e.key);
    if (it->second->values.size() != e.values.size()) {
      return fail(e.line, "length differs from [int] for " + e.key);
    }
  }
  if (out.floatRows.size() != out.intRows.size()) {
    for (const SpriteTableEntry& e : out.intRows) {
      if (!seen[1].count(e.key)) return fail(e.line, "key missing from [float]: " + e.key);
    }
  }
  return out;
}

}  // namespace tables
