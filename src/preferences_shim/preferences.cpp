// Preferences on the sketch's settings file.
#include <cstring>

#include "Preferences.h"
#include "preferences_store.h"

namespace {

using zepa::preferences::Entry;

// The board's settings store limits names and keys to 15 characters; the
// host's file also keeps them free of control characters.
constexpr size_t kMaxNameLength = 15;
// The settings partition of a 4 MB ESP32 holds this many 32-byte entries.
constexpr size_t kTotalEntries = 630;
constexpr size_t kEntryBytes = 32;

// The length is counted in bytes and the limit is inclusive: 15 bytes pass, 16 fail. Null and
// empty names fail before strlen or the loop looks at them.
bool validName(const char* name) {
    if (!name || !*name || std::strlen(name) > kMaxNameLength) return false;
    for (const char* c = name; *c; ++c) {
        // A tab or newline in a name would split its line in the settings file, which uses them as
        // separators. The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as
        // negative where char is signed.
        if (static_cast<unsigned char>(*c) < ' ') return false;
    }
    return true;
}

size_t entriesFor(const Entry& entry) {
    const bool variable = entry.type == PT_STR || entry.type == PT_BLOB;
    // Strings and blobs take one entry for themselves plus their bytes rounded up to whole
    // entries: 33 bytes give 1 + (33 + 31) / 32 = 3, an empty string gives 1. A float is stored as
    // a blob, so it counts 2.
    return variable ? 1 + (entry.bytes.size() + kEntryBytes - 1) / kEntryBytes : 1;
}

}  // namespace

bool Preferences::begin(const char* name, bool readOnly, const char*) {
    // An open object refuses a second begin and stays on its first namespace until end() is
    // called. The partition label is ignored, so equal names share their entries whatever label is
    // passed.
    if (started_ || !validName(name)) return false;
    namespace_ = name;
    readOnly_ = readOnly;
    started_ = true;
    return true;
}

// Nothing needs flushing here, since each change was saved when it was made. The old name stays
// behind, but started_ blocks its use until begin replaces it.
void Preferences::end() { started_ = false; }

bool Preferences::clear() {
    if (!started_ || readOnly_) return false;
    // Erasing a namespace that holds nothing is no error: the file is still written and the result
    // is that of the save.
    zepa::preferences::store().erase(namespace_);
    return zepa::preferences::save();
}

bool Preferences::remove(const char* key) {
    if (!started_ || readOnly_ || !validName(key)) return false;
    // The index operator may add an empty namespace to the map. That leaves no trace in the file,
    // which has lines for entries only.
    auto& entries = zepa::preferences::store()[namespace_];
    if (entries.erase(key) == 0) return false;
    return zepa::preferences::save();
}

// All writers end up here. The result is the number of bytes stored, so 0 stands for a refusal or
// a failed save, and also for an empty string that was saved.
size_t Preferences::put(const char* key, PreferenceType type, const void* value, size_t length) {
    if (!started_ || readOnly_ || !validName(key) || (!value && length)) return 0;
    // A key holds one value of one type: writing it again, even with another type, replaces the
    // old entry. The change stays in memory if the save fails.
    Entry& entry = zepa::preferences::store()[namespace_][key];
    entry.type = type;
    entry.bytes.assign(static_cast<const char*>(value), length);
    return zepa::preferences::save() ? length : 0;
}

// Looks up without the index operator, so reading never creates a namespace or key. The pointer
// leads into the shared store and dangles once the entry is removed, so callers copy from it at
// once.
const std::string* Preferences::find(const char* key, PreferenceType type) {
    if (!started_ || !validName(key)) return nullptr;
    auto& all = zepa::preferences::store();
    const auto names = all.find(namespace_);
    if (names == all.end()) return nullptr;
    const auto entry = names->second.find(key);
    if (entry == names->second.end() || entry->second.type != type) return nullptr;
    return &entry->second.bytes;
}

template <typename T>
T Preferences::get(const char* key, PreferenceType type, T defaultValue) {
    const std::string* bytes = find(key, type);
    // The size check matters for blobs, as floats, doubles and raw bytes share one type: getDouble
    // on a stored float finds 4 bytes instead of 8 and returns the default.
    if (!bytes || bytes->size() != sizeof(T)) return defaultValue;
    T value;
    std::memcpy(&value, bytes->data(), sizeof value);
    return value;
}

size_t Preferences::putChar(const char* key, int8_t value) { return put(key, PT_I8, &value, sizeof value); }
size_t Preferences::putUChar(const char* key, uint8_t value) { return put(key, PT_U8, &value, sizeof value); }
size_t Preferences::putShort(const char* key, int16_t value) { return put(key, PT_I16, &value, sizeof value); }
size_t Preferences::putUShort(const char* key, uint16_t value) { return put(key, PT_U16, &value, sizeof value); }
size_t Preferences::putInt(const char* key, int32_t value) { return put(key, PT_I32, &value, sizeof value); }
size_t Preferences::putUInt(const char* key, uint32_t value) { return put(key, PT_U32, &value, sizeof value); }
// Stored with the same type as putInt, so getInt and getLong read each other's values.
size_t Preferences::putLong(const char* key, int32_t value) { return put(key, PT_I32, &value, sizeof value); }
size_t Preferences::putULong(const char* key, uint32_t value) { return put(key, PT_U32, &value, sizeof value); }
size_t Preferences::putLong64(const char* key, int64_t value) { return put(key, PT_I64, &value, sizeof value); }
size_t Preferences::putULong64(const char* key, uint64_t value) { return put(key, PT_U64, &value, sizeof value); }
size_t Preferences::putFloat(const char* key, float value) { return put(key, PT_BLOB, &value, sizeof value); }
size_t Preferences::putDouble(const char* key, double value) { return put(key, PT_BLOB, &value, sizeof value); }
size_t Preferences::putBool(const char* key, bool value) { return putUChar(key, value ? 1 : 0); }

size_t Preferences::putString(const char* key, const char* value) {
    // The terminator is not stored: "abc" stores 3 bytes and returns 3, while getString into a
    // buffer returns 4.
    return value ? put(key, PT_STR, value, std::strlen(value)) : 0;
}

size_t Preferences::putString(const char* key, String value) { return putString(key, value.c_str()); }

size_t Preferences::putBytes(const char* key, const void* value, size_t length) {
    // A zero length is refused before put, so the key keeps whatever value it had.
    return length ? put(key, PT_BLOB, value, length) : 0;
}

bool Preferences::isKey(const char* key) { return getType(key) != PT_INVALID; }

PreferenceType Preferences::getType(const char* key) {
    // Tries each type in turn until find accepts one; at most one can match. The loop relies on
    // PT_INVALID being the last enumerator. A closed object or a bad key also ends in PT_INVALID.
    for (int type = PT_I8; type < PT_INVALID; ++type) {
        if (find(key, static_cast<PreferenceType>(type))) return static_cast<PreferenceType>(type);
    }
    return PT_INVALID;
}

int8_t Preferences::getChar(const char* key, int8_t defaultValue) { return get(key, PT_I8, defaultValue); }
uint8_t Preferences::getUChar(const char* key, uint8_t defaultValue) { return get(key, PT_U8, defaultValue); }
int16_t Preferences::getShort(const char* key, int16_t defaultValue) { return get(key, PT_I16, defaultValue); }
uint16_t Preferences::getUShort(const char* key, uint16_t defaultValue) { return get(key, PT_U16, defaultValue); }
int32_t Preferences::getInt(const char* key, int32_t defaultValue) { return get(key, PT_I32, defaultValue); }
uint32_t Preferences::getUInt(const char* key, uint32_t defaultValue) { return get(key, PT_U32, defaultValue); }
int32_t Preferences::getLong(const char* key, int32_t defaultValue) { return get(key, PT_I32, defaultValue); }
uint32_t Preferences::getULong(const char* key, uint32_t defaultValue) { return get(key, PT_U32, defaultValue); }
int64_t Preferences::getLong64(const char* key, int64_t defaultValue) { return get(key, PT_I64, defaultValue); }
uint64_t Preferences::getULong64(const char* key, uint64_t defaultValue) { return get(key, PT_U64, defaultValue); }
float Preferences::getFloat(const char* key, float defaultValue) { return get(key, PT_BLOB, defaultValue); }
double Preferences::getDouble(const char* key, double defaultValue) { return get(key, PT_BLOB, defaultValue); }
// The default travels through getUChar as 1 or 0, and any stored nonzero byte reads as true.
bool Preferences::getBool(const char* key, bool defaultValue) { return getUChar(key, defaultValue ? 1 : 0) != 0; }

size_t Preferences::getString(const char* key, char* value, size_t maxLength) {
    const std::string* text = find(key, PT_STR);
    if (!text || !value || text->size() + 1 > maxLength) return 0;
    std::memcpy(value, text->c_str(), text->size() + 1);
    return text->size() + 1;
}

String Preferences::getString(const char* key, String defaultValue) {
    const std::string* text = find(key, PT_STR);
    return text ? String(text->c_str()) : defaultValue;
}

size_t Preferences::getBytesLength(const char* key) {
    const std::string* bytes = find(key, PT_BLOB);
    return bytes ? bytes->size() : 0;
}

size_t Preferences::getBytes(const char* key, void* buffer, size_t maxLength) {
    const std::string* bytes = find(key, PT_BLOB);
    // A blob is copied whole or not at all: 10 bytes into a buffer of 8 copy nothing and return 0.
    // getBytesLength tells the size needed.
    if (!bytes || !buffer || bytes->size() > maxLength) return 0;
    std::memcpy(buffer, bytes->data(), bytes->size());
    return bytes->size();
}

size_t Preferences::freeEntries() {
    size_t used = 0;
    // Counts the entries of all namespaces, not just the open one, and works without begin.
    for (const auto& [name, entries] : zepa::preferences::store()) {
        for (const auto& [key, entry] : entries) used += entriesFor(entry);
    }
    // put does not enforce the total, so the host's store can outgrow it; the comparison keeps the
    // unsigned subtraction from wrapping to a huge number.
    return used < kTotalEntries ? kTotalEntries - used : 0;
}
