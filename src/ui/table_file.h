#pragma once
// Reads a whole text table through the file manager (archives, then the data
// folder, with the name made into a data path) for the token reader.

#include <vector>

// False when the file cannot be opened; out then is empty.
bool ReadTableFile(const char* fileName, std::vector<char>& out);
