// Library lookup by the Arduino library rules.
#include "library_finder.h"

#include <algorithm>
#include <deque>
#include <set>

#include "file_system.h"
#include "source_text.h"

namespace sketch {
namespace {

const std::vector<std::string> kLibrarySources = {".cpp", ".cc", ".cxx", ".c"};

Library readLibrary(const std::string& root) {
    Library library{fileName(root), root, {}, {}};
    // A src folder decides the layout alone: the library's own folder and utility are then neither
    // searched nor compiled.
    if (isDirectory(root + "/src")) {
        library.includeDirs.push_back(root + "/src");
        library.sources = filesIn(root + "/src", kLibrarySources, true);
        return library;
    }
    library.includeDirs.push_back(root);
    library.sources = filesIn(root, kLibrarySources, false);
    if (isDirectory(root + "/utility")) {
        library.includeDirs.push_back(root + "/utility");
        const std::vector<std::string> utility = filesIn(root + "/utility", kLibrarySources, false);
        library.sources.insert(library.sources.end(), utility.begin(), utility.end());
    }
    return library;
}

// Only the first include folder counts, src or the library's own folder; a header in utility does
// not make a library a match.
bool provides(const Library& library, const std::string& header) {
    return isFile(library.includeDirs.front() + "/" + header);
}

bool foundIn(const std::vector<std::string>& dirs, const std::string& header, std::string* path = nullptr) {
    for (const std::string& dir : dirs) {
        if (isFile(dir + "/" + header)) {
            if (path) *path = dir + "/" + header;
            return true;
        }
    }
    return false;
}

// Works through a queue of files and resolves the includes of each. A library that is found adds
// its own files to the queue, so run ends once no file brings in anything new.
class Scanner {
public:
    explicit Scanner(const IncludeSearch& search) : search_(search) {
        for (const std::string& folder : search.libraryFolders) {
            // Libraries are read folder by folder in the given order, which settles which one wins
            // when several have a header. The list is not changed afterwards, so pointers into it
            // stay valid.
            for (const std::string& dir : subdirectories(folder)) available_.push_back(readLibrary(dir));
        }
    }

    LibraryScan run(const std::vector<std::string>& files) {
        for (const std::string& file : files) queue(file);
        while (!pending_.empty()) {
            const std::string file = pending_.front();
            pending_.pop_front();
            scanFile(file);
        }
        return result_;
    }

private:
    void queue(const std::string& file) {
        // A path enters the queue once only, so headers that include each other do not loop.
        if (seen_.insert(file).second) pending_.push_back(file);
    }

    void scanFile(const std::string& file) {
        std::string text;
        if (!readText(file, text)) return;
        for (const IncludeLine& include : includesOf(text)) resolve(include, file);
    }

    // The order of the steps is the order of preference. A quoted include tries the including
    // file's folder first, then come the sketch's folders and the libraries already in use, the
    // layer, new libraries and last the system folders.
    void resolve(const IncludeLine& include, const std::string& from) {
        std::string path;
        if (!include.angled && isFile(parentPath(from) + "/" + include.name)) {
            queue(parentPath(from) + "/" + include.name);
            return;
        }
        if (foundIn(search_.sketchIncludeDirs, include.name, &path) || foundIn(usedIncludeDirs_, include.name, &path)) {
            queue(path);
            return;
        }
        // Headers of the layer are accepted but not queued, so their own includes are not
        // followed.
        if (foundIn(search_.layerIncludeDirs, include.name)) return;
        if (const Library* library = libraryFor(include.name)) {
            use(*library);
            return;
        }
        // A conditional include may never be compiled, so its absence is not reported here and is
        // left to the compiler.
        if (foundIn(search_.systemIncludeDirs, include.name) || include.conditional) return;
        result_.missing.push_back({include.name, from, include.line});
    }

    // A library named after the header first, then any library that has it.
    const Library* libraryFor(const std::string& header) const {
        const std::string wanted = stem(header);
        for (const Library& library : available_) {
            // For Servo.h a folder named Servo wins over an earlier folder that also has a
            // Servo.h.
            if (library.name == wanted && provides(library, header)) return &library;
        }
        for (const Library& library : available_) {
            if (provides(library, header)) return &library;
        }
        return nullptr;
    }

    void use(const Library& library) {
        result_.libraries.push_back(library);
        // From here on the library's headers are found in usedIncludeDirs_ before libraryFor is
        // asked, which keeps a library from being added twice.
        usedIncludeDirs_.insert(usedIncludeDirs_.end(), library.includeDirs.begin(), library.includeDirs.end());
        // All sources and headers are queued, not just the included one, since all the sources are
        // compiled and may need further libraries.
        for (const std::string& source : library.sources) queue(source);
        for (const std::string& dir : library.includeDirs) {
            for (const std::string& header : filesIn(dir, {".h", ".hpp"}, false)) queue(header);
        }
    }

    const IncludeSearch& search_;
    std::vector<Library> available_;
    std::vector<std::string> usedIncludeDirs_;
    std::set<std::string> seen_;
    std::deque<std::string> pending_;
    LibraryScan result_;
};

}  // namespace

LibraryScan findLibraries(const std::vector<std::string>& files, const IncludeSearch& search) {
    return Scanner(search).run(files);
}

}  // namespace sketch
