# zepa_add_sketch: builds an Arduino sketch as a ZEPA program.
#
#   zepa_add_sketch(NAME
#     [BOARD 2.8|3.5]            the board to simulate (default 2.8)
#     [TITLE text]               the name in the window title (default NAME)
#     SOURCES file...            .ino, .cpp and .c files; the first .ino is the main one
#     [INCLUDE_DIRECTORIES dir...]
#     [DEFINITIONS NAME[=VALUE]...])
#
# The .ino files are converted into one C++ file as the Arduino IDE does. The
# sketch is compiled with the macros of the ESP32 Arduino core for a plain
# ESP32 board and the board's own macro, and linked with the ZEPA layer and
# runtime. The program takes the runtime's command-line options.

# The boards: their macro and the pin of the panel's backlight.
set(ZEPA_BOARD_2.8_DEFINITION TRESK_BOARD_28)
set(ZEPA_BOARD_2.8_BACKLIGHT_PIN 21)
set(ZEPA_BOARD_3.5_DEFINITION TRESK_BOARD_35)
set(ZEPA_BOARD_3.5_BACKLIGHT_PIN 27)

# What the Arduino IDE passes for an ESP32 Dev Module with the 3.x core.
set(ZEPA_ARDUINO_DEFINITIONS
  ESP32=ESP32
  ARDUINO_ARCH_ESP32
  ARDUINO=10607
  ARDUINO_ESP32_DEV
  ARDUINO_BOARD="ESP32_DEV"
  ARDUINO_VARIANT="esp32"
  F_CPU=240000000L
  CORE_DEBUG_LEVEL=0
  ARDUINO_USB_CDC_ON_BOOT=0)

function(zepa_add_sketch name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "BOARD;TITLE" "SOURCES;INCLUDE_DIRECTORIES;DEFINITIONS")
  if(NOT ARG_BOARD)
    set(ARG_BOARD 2.8)
  endif()
  if(NOT DEFINED ZEPA_BOARD_${ARG_BOARD}_DEFINITION)
    message(FATAL_ERROR "zepa_add_sketch(${name}): unknown BOARD ${ARG_BOARD} (expected 2.8 or 3.5)")
  endif()
  if(NOT ARG_TITLE)
    set(ARG_TITLE ${name})
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "zepa_add_sketch(${name}): no SOURCES")
  endif()

  set(sources)
  set(ino_files)
  set(include_dirs ${ARG_INCLUDE_DIRECTORIES})
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(source "${source}" ABSOLUTE)
    if(source MATCHES "\\.(ino|pde)$")
      list(APPEND ino_files "${source}")
      get_filename_component(dir "${source}" DIRECTORY)
      list(APPEND include_dirs "${dir}")
    else()
      list(APPEND sources "${source}")
    endif()
  endforeach()

  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${name}_zepa)
  if(ino_files)
    list(GET ino_files 0 main_ino)
    get_filename_component(main_name "${main_ino}" NAME)
    add_custom_command(
      OUTPUT ${generated}/${main_name}.cpp
      COMMAND ZEPA::zepa-sketch --preprocess ${generated}/${main_name}.cpp ${ino_files}
      DEPENDS ${ino_files} ZEPA::zepa-sketch
      COMMENT "Converting the .ino files of ${name}"
      VERBATIM)
    list(APPEND sources ${generated}/${main_name}.cpp)
  endif()

  # The sketch's name and board, announced to the runtime before setup().
  string(REPLACE "\\" "\\\\" title "${ARG_TITLE}")
  string(REPLACE "\"" "\\\"" title "${title}")
  set(backlight_pin ${ZEPA_BOARD_${ARG_BOARD}_BACKLIGHT_PIN})
  file(CONFIGURE OUTPUT ${generated}/sketch_identity.cpp CONTENT
"// The sketch's name and board, set before setup().
#include \"esp32-hal-gpio.h\"
#include \"zepa.h\"

namespace {
const bool announced = [] {
    zepa::setSketchName(\"@title@\");
    zepa::board::setBacklightPin(@backlight_pin@);
    return true;
}();
}  // namespace
" @ONLY)

  add_executable(${name} ${sources} ${generated}/sketch_identity.cpp)
  list(REMOVE_DUPLICATES include_dirs)
  target_include_directories(${name} PRIVATE ${include_dirs})
  target_compile_definitions(${name} PRIVATE
    ${ZEPA_ARDUINO_DEFINITIONS} ${ZEPA_BOARD_${ARG_BOARD}_DEFINITION} ${ARG_DEFINITIONS})
  set_target_properties(${name} PROPERTIES CXX_STANDARD 17 CXX_EXTENSIONS ON C_STANDARD 11 C_EXTENSIONS ON)
  target_link_libraries(${name} PRIVATE ZEPA::zepa_main ZEPA::zepa_core)
endfunction()
