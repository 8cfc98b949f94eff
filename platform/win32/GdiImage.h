// The pixel image and the platform's bitmaps: conversion both ways, screen
// captures, copies from a snapshot bitmap and template bitmaps from resources.
// Every bitmap handed out belongs to the caller, who releases it with DeleteObject.
#pragma once
#include <windows.h>

#include "screen/image/CxImage.h"

namespace orvix::win32 {

// Replaces the image with the bitmap's pixels at the bitmap's depth (16 and 32-bit
// sources become 24-bit images). False, with an empty image, for no bitmap; false
// with the error "GetDIBits failed" when the pixels cannot be read.
[[nodiscard]] bool FillFromBitmap(HBITMAP bitmap, CxImage& image);

// Reads the bitmap's pixels into an already created image, converted to the
// image's depth; rows beyond the bitmap's height are left as they are.
[[nodiscard]] bool CopyBitmapPixels(HBITMAP bitmap, CxImage& image);

// A new DIB section holding a copy of the image's pixels; nullptr for an empty image.
HBITMAP MakeBitmap(const CxImage& image);

// Template bitmap `id` from the program's own bitmap resources; nullptr when absent.
HBITMAP LoadResourceBitmap(int id);

// Copies the inclusive area (left, top, right, bottom) of the window, frame
// included (screen coordinates for the desktop window or none), into a new bitmap
// compatible with the window's DC. `out` receives the bitmap in any case (nullptr
// when none could be made; what it held before is not released). True when the
// copy succeeded.
[[nodiscard]] bool CaptureScreenBitmap(HWND window, int left, int top, int right, int bottom, HBITMAP& out);

// Copies the inclusive area of the snapshot bitmap into a new bitmap of the
// snapshot's format. Always true; `out` receives the bitmap (nullptr when none
// could be made). Pixels outside the snapshot are left as the new bitmap had them.
bool CopyBitmapArea(HBITMAP snapshot, int left, int top, int right, int bottom, HBITMAP& out);

}  // namespace orvix::win32
