"""What the X server holds down: the pointer's buttons and the keyboard's keys,
read straight through libX11 (ctypes) so that a test can poll them fast enough
to catch a click's 8 ms press. On Xvfb nobody else presses anything, so what
is down was pressed by a client through XTest."""
import ctypes
import ctypes.util

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                               ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                               ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint)]
_x11.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char * 32]
_x11.XKeysymToKeycode.restype = ctypes.c_ubyte
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

BUTTON_MASKS = {1: 1 << 8, 2: 1 << 9, 3: 1 << 10}
XK_CONTROL_L = 0xffe3


class InputState:
    """A connection of its own to `display` (":N"); close() or `with` ends it."""

    def __init__(self, display):
        self.display = _x11.XOpenDisplay(display.encode())
        if not self.display:
            raise AssertionError("cannot open X display %s" % display)
        self.root = _x11.XDefaultRootWindow(self.display)
        self.control = _x11.XKeysymToKeycode(self.display, XK_CONTROL_L)

    def close(self):
        if self.display:
            _x11.XCloseDisplay(self.display)
            self.display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def buttons_down(self):
        """The numbers of the pointer buttons held down (1 left, 2 middle, 3 right)."""
        ulong, cint, mask = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_uint()
        _x11.XQueryPointer(self.display, self.root, ctypes.byref(ulong), ctypes.byref(ulong), ctypes.byref(cint),
                           ctypes.byref(cint), ctypes.byref(cint), ctypes.byref(cint), ctypes.byref(mask))
        return [button for button, bit in BUTTON_MASKS.items() if mask.value & bit]

    def keys_down(self):
        """The key codes held down."""
        keys = (ctypes.c_char * 32)()
        _x11.XQueryKeymap(self.display, keys)
        return [i * 8 + b for i, byte in enumerate(keys.raw) for b in range(8) if byte & (1 << b)]

    def anything_down(self):
        return bool(self.buttons_down() or self.keys_down())
