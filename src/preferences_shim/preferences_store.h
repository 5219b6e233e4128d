// The sketch's settings file: every namespace's typed entries, loaded on first
// use and saved whole after each change (temporary file, fsync, rename).
#pragma once
#include <map>
#include <string>

#include "Preferences.h"

namespace zepa::preferences {

struct Entry {
    PreferenceType type = PT_INVALID;
    std::string bytes;
};
using Namespace = std::map<std::string, Entry>;
using Store = std::map<std::string, Namespace>;

// The loaded store; a damaged file is set aside and the store starts empty.
Store& store();
// Writes the store to its file; false (with a message) when that fails.
bool save();

// The file format, one entry per line: namespace, key, type and value in hex, tab-separated.
std::string serialize(const Store& store);
bool parse(const std::string& text, Store& store);

}  // namespace zepa::preferences
