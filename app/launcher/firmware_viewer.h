// The information screen for an opened file that is not a touch script.
#pragma once

namespace launcher {

// Shows path as an ESP32 application image: name, size, header summary and first segments.
void showFirmware(const char* path);

}  // namespace launcher
