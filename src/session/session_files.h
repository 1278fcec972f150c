#pragma once
// Whole-file reads for the session's own text files.

#include <string>

// The whole file through the file manager (the archives newest first, then
// the data folder); normalise turns the name into the data path first. False
// when the file is missing.
bool ReadSessionFile(const char* fileName, bool normalise, std::string& out);
