// What the launcher needs to know about the board it was built for and about the other one.
// The board pins themselves come from tresk_board.h.
#pragma once

namespace launcher {

#if defined(TRESK_BOARD_35)
constexpr const char* kBoardLabel = "3.5in ST7796 480x320";
constexpr const char* kOtherBoardLabel = "2.8in";
constexpr const char* kSiblingName = "/ZEPA";
// "# board:" values of a touch script that name the other board.
constexpr const char* kOtherBoardValues[] = {"28", "2.8"};
#else
constexpr const char* kBoardLabel = "2.8in ILI9341 320x240";
constexpr const char* kOtherBoardLabel = "3.5in";
constexpr const char* kSiblingName = "/zepa-35";
constexpr const char* kOtherBoardValues[] = {"35", "3.5"};
#endif

}  // namespace launcher
