// The settings file: loading, setting a damaged one aside, and atomic saving.
#include "preferences_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "zepa.h"

namespace zepa::preferences {
namespace {

// parse compares the first line with this text exactly, so changing it makes existing files count
// as damaged.
constexpr char kHeader[] = "ZEPA preferences 1";
constexpr char kFileName[] = "preferences.txt";
constexpr char kHexDigits[] = "0123456789abcdef";
// The order must match PreferenceType, because serialize indexes by the enum value and
// typeFromName casts the index back. PT_INVALID has no name here and must not reach serialize.
constexpr const char* kTypeNames[] = {"i8", "u8", "i16", "u16", "i32", "u32", "i64", "u64", "str", "blob"};

std::string filePath() { return dataFolder() + "/" + kFileName; }

std::string toHex(const std::string& bytes) {
    std::string hex;
    // Unsigned bytes keep the shift below within 0 to 15: 0xAF becomes "af".
    for (unsigned char c : bytes) {
        hex += kHexDigits[c >> 4];
        hex += kHexDigits[c & 15];
    }
    return hex;
}

int hexValue(char c) {
    const char* at = std::strchr(kHexDigits, c);
    // strchr also finds the string's terminator, so without the test of c a zero byte would pass
    // as digit 16. Capital letters are refused.
    return c && at ? static_cast<int>(at - kHexDigits) : -1;
}

bool fromHex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2) return false;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

bool typeFromName(const std::string& name, PreferenceType& type) {
    for (size_t i = 0; i < std::size(kTypeNames); ++i) {
        if (name == kTypeNames[i]) {
            type = static_cast<PreferenceType>(i);
            return true;
        }
    }
    return false;
}

bool parseLine(const std::string& line, Store& store) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        // For the last field tab is npos, and the oversized count takes the rest of the line. A
        // trailing tab still yields an empty fourth field, which is how an empty string is read
        // back.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    Entry entry;
    if (fields.size() != 4 || fields[0].empty() || fields[1].empty()) return false;
    if (!typeFromName(fields[2], entry.type) || !fromHex(fields[3], entry.bytes)) return false;
    // If a key appears twice, the later line wins.
    store[fields[0]][fields[1]] = entry;
    return true;
}

bool writeAll(int fd, const std::string& text) {
    // write may take only part of the text, so the loop goes on from where it stopped and retries
    // when a signal interrupts it.
    for (size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// Syncing the folder makes the rename itself durable; syncing the file covers only its contents.
bool syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// The new contents go to a temporary file, made durable, then renamed over the
// old one: a reader sees the old file or the new one, never a mix.
bool replaceFile(const std::string& folder, const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    // close comes first so that the descriptor is released even when writing failed. The rename
    // runs only after a complete, synced write.
    if (close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return syncFolder(folder);
}

void setAside(const std::string& path) {
    const std::string aside = path + ".damaged";
    // The rename replaces an earlier damaged copy, so only the latest is kept.
    const bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
    std::fprintf(stderr, "zepa: settings file %s is damaged; %s%s, starting with no settings\n", path.c_str(),
                 moved ? "set aside as " : "could not set it aside", moved ? aside.c_str() : "");
}

Store load() {
    Store loaded;
    const std::string path = filePath();
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, as on a first run, gives an empty store without a message.
    if (!in) return loaded;
    std::stringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), loaded)) {
        // parse adds entries as it goes, so those read before the bad line must be dropped.
        loaded.clear();
        setAside(path);
    }
    return loaded;
}

}  // namespace

std::string serialize(const Store& store) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [name, entries] : store) {
        for (const auto& [key, entry] : entries) {
            // The maps are sorted, so equal stores give identical text.
            text += name + "\t" + key + "\t" + kTypeNames[entry.type] + "\t" + toHex(entry.bytes) + "\n";
        }
    }
    return text;
}

bool parse(const std::string& text, Store& store) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    while (std::getline(in, line)) {
        if (!parseLine(line, store)) return false;
    }
    // The last line must end in a newline; without this check a file cut off inside a hex value
    // could pass with a shortened value.
    return in.eof() && !text.empty() && text.back() == '\n';
}

Store& store() {
    // The file is read once, on the first call; later calls share this copy and do not notice
    // outside changes to the file.
    static Store loaded = load();
    return loaded;
}

bool save() {
    const std::string folder = dataFolder();
    const std::string path = filePath();
    // The folder has to exist before the temporary file can be created in it.
    if (zepa::makeFolders(folder) && replaceFile(folder, path, serialize(store()))) return true;
    std::fprintf(stderr, "zepa: could not save settings to %s (%s)\n", path.c_str(), std::strerror(errno));
    return false;
}

}  // namespace zepa::preferences
