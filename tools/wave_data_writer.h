#pragma once
// The default sounds: a short, quiet tone of our own for every wave the
// program plays by a fixed name (combat, skills, status changes, the
// interface), at "wav\<name>" of the data folder where the sound manager
// looks, so no play shows a missing-file box.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tools {

// The wave names (code page 949 bytes, '\' separated, below "wav\").
std::span<const char* const> DefaultWaveNames();

// A quiet 16-bit mono tone of the given pitch, fading out.
std::vector<uint8_t> MakeToneWave(int frequency, int milliseconds);

// dataFolder is the "data" folder. False, with a reason in *error, on failure.
bool WriteWaveDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
