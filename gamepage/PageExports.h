// The functions page.js calls in the WebAssembly build: plain C names, numbers
// and strings only (tools/build-page.sh exports exactly these). One game per
// page; calls before a successful page_start do nothing.
#pragma once
#include <cstdint>

extern "C" {

// Starts the game with the options of the address's query string: 1, or 0
// with the reason in page_error().
int page_start(const char* query);
const char* page_error();

// The canvas size in pixels.
int page_width();
int page_height();

// A left-button press at canvas pixel (x, y): the button hit, -1 none.
int page_click(int x, int y, std::uint32_t nowMs);

// 1 when the picture may have changed since the last frame.
int page_tick(std::uint32_t nowMs);

// The frame's RGBA bytes (page_width() x page_height() x 4), or null.
const std::uint8_t* page_frame(std::uint32_t nowMs);

// The log lines since the last call, each ending in '\n'; empty when none.
const char* page_take_log();

}  // extern "C"
