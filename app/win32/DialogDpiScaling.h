// A per-monitor aware dialog is rescaled by the system when it moves to a
// monitor of another scale: its size, its controls' places and their fonts.
// The main window's skin is in fixed pixels and lays itself out on
// WM_DPICHANGED, so that rescaling is switched off.
#pragma once
#include <windows.h>

namespace orvix {

// Switches the system's rescaling off for the dialog and each of its controls,
// where the system has the functions for it (Windows 10 1703 on); elsewhere
// there is no such rescaling to switch off.
void KeepSystemDialogScalingAway(HWND dialog);

}  // namespace orvix
