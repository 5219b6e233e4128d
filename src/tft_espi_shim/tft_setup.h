// The build configuration that sketches read as macros. The board being built
// decides the panel, pins and fonts; anything the sketch or its build flags
// define first is kept.
#pragma once

#if defined(TRESK_BOARD_35)
#define TFT_ESPI_BOARD_DRIVER "ST7796"
#define TFT_ESPI_BOARD_WIDTH 320
#define TFT_ESPI_BOARD_HEIGHT 480
#define TFT_ESPI_BOARD_BL 27
#else
#define TFT_ESPI_BOARD_DRIVER "ILI9341"
#define TFT_ESPI_BOARD_WIDTH 240
#define TFT_ESPI_BOARD_HEIGHT 320
#define TFT_ESPI_BOARD_BL 21
#endif

#if !defined(ILI9341_DRIVER) && !defined(ILI9341_2_DRIVER) && !defined(ST7796_DRIVER)
#if defined(TRESK_BOARD_35)
#define ST7796_DRIVER
#else
#define ILI9341_DRIVER
#endif
#endif

#ifndef TFT_WIDTH
#define TFT_WIDTH TFT_ESPI_BOARD_WIDTH
#endif
#ifndef TFT_HEIGHT
#define TFT_HEIGHT TFT_ESPI_BOARD_HEIGHT
#endif
#ifndef TFT_BL
#define TFT_BL TFT_ESPI_BOARD_BL
#endif
#ifndef TFT_BACKLIGHT_ON
#define TFT_BACKLIGHT_ON HIGH
#endif
#ifndef TFT_MISO
#define TFT_MISO 12
#endif
#ifndef TFT_MOSI
#define TFT_MOSI 13
#endif
#ifndef TFT_SCLK
#define TFT_SCLK 14
#endif
#ifndef TFT_CS
#define TFT_CS 15
#endif
#ifndef TFT_DC
#define TFT_DC 2
#endif
#ifndef TFT_RST
#define TFT_RST -1
#endif
// Both boards have a resistive touch controller with its chip select on pin 33.
#if !defined(TOUCH_CS) && !defined(USER_SETUP_LOADED)
#define TOUCH_CS 33
#endif
#ifndef SPI_FREQUENCY
#define SPI_FREQUENCY 55000000
#endif
#ifndef SPI_READ_FREQUENCY
#define SPI_READ_FREQUENCY 20000000
#endif
#ifndef SPI_TOUCH_FREQUENCY
#define SPI_TOUCH_FREQUENCY 2500000
#endif

// Every built-in font is compiled in, as the boards' usual setups have them.
#ifndef LOAD_GLCD
#define LOAD_GLCD
#endif
#ifndef LOAD_FONT2
#define LOAD_FONT2
#endif
#ifndef LOAD_FONT4
#define LOAD_FONT4
#endif
#ifndef LOAD_FONT6
#define LOAD_FONT6
#endif
#ifndef LOAD_FONT7
#define LOAD_FONT7
#endif
#ifndef LOAD_FONT8
#define LOAD_FONT8
#endif
#ifndef LOAD_GFXFF
#define LOAD_GFXFF
#endif
#ifndef SMOOTH_FONT
#define SMOOTH_FONT
#endif
