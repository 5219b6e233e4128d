// Opening an opened file for reading without being fooled by what it really is.
#pragma once
#include <cstdio>

namespace launcher {

// Opens path for binary reading when it is a regular file. Directories (which Linux lets a
// program open), FIFOs (whose open would wait for a writer), sockets and devices give null,
// like a file that does not exist.
FILE* openRegularFile(const char* path);

}  // namespace launcher
