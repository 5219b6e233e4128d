// Opening the files that users hand to the program without being fooled by what
// they really are, and reading touch scripts from them line by line.
#pragma once
#include <cstdio>
#include <string>

namespace zepa {

// Touch scripts larger than this are refused unread.
constexpr long long kLargestScriptBytes = 16LL * 1024 * 1024;

// Opens path for binary reading when it is a regular file. Directories (which Linux
// lets a program open), FIFOs (whose open would wait for a writer), sockets and
// devices give null, like a file that does not exist.
FILE* openRegularFile(const char* path);

enum class ScriptOpening { Opened, CannotOpen, TooLarge };

// Opens a touch script: a regular file of at most kLargestScriptBytes. file is set
// only when the result is Opened.
ScriptOpening openScriptFile(const char* path, FILE*& file);

// Reads one whole line of any length, without its line feed; false at the end of the file.
bool readScriptLine(FILE* file, std::string& line);

}  // namespace zepa
