// The launcher's header reader: values are single words of at most 63 characters, taken from
// a "# demo:" or "# board:" line of the file.
#include <cctype>
#include <string>

#include "fuzz_check.h"
#include "script_header.h"

namespace {

void checkValue(const std::string& value, const std::string& text, const char* keyword) {
    if (value.empty()) return;
    fuzz::require(value.size() <= 63, "a value holds at most 63 characters");
    for (const char c : value) fuzz::require(!std::isspace(static_cast<unsigned char>(c)), "a value is one word");
    fuzz::require(text.find(keyword) != std::string::npos, "a value comes with its keyword");
    fuzz::require(text.find(value) != std::string::npos, "a value comes from the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::writeInput(data, size);
    const launcher::ScriptHeader header = launcher::readScriptHeader(path.c_str());
    checkValue(header.demo, text, "demo:");
    checkValue(header.board, text, "board:");
    return 0;
}
