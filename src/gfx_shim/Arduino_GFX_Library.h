// The display library that sketches include: buses, panels, the canvas,
// colour names and the default objects of a plain ESP32 board.
#pragma once
#include "Arduino_Canvas.h"
#include "Arduino_DataBus.h"
#include "Arduino_GFX.h"
#include "Arduino_TFT.h"
#include "gfx_colors.h"
#include "gfxfont.h"

// A new bus on the DF_GFX_* pins (the ESP32's own SPI bus driver).
Arduino_DataBus* create_default_Arduino_DataBus();
// A new panel on that bus: the round GC9A01, as on a board the library has no panel for.
Arduino_GFX* create_default_Arduino_GFX();
