#pragma once
// Seeds and saved regression inputs of the fuzz harnesses, by harness name.
// Every input starts with the selector byte its harness reads first (see
// fuzz::Input), where the harness has one.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

using Bytes = std::vector<uint8_t>;
using NamedInputs = std::vector<std::pair<std::string, Bytes>>;

// Inputs written by our own writers in tools/.
NamedInputs MakeSeeds(const std::string& harness);
// Inputs that once crashed or misbehaved, kept so every run replays them.
NamedInputs RegressionInputs(const std::string& harness);

inline Bytes WithSelector(uint8_t selector, const Bytes& bytes) {
  Bytes out{selector};
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}
inline Bytes TextBytes(uint8_t selector, const std::string& text) {
  return WithSelector(selector, Bytes(text.begin(), text.end()));
}

}  // namespace fuzz
