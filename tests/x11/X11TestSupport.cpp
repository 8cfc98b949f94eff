#include <gtest/gtest.h>
#include <poll.h>

// Xlib after gtest: its macros (None, Bool, ...) would clash with gtest's names.
#include "tests/x11/X11TestSupport.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

namespace orvix::x11test {

using Clock = std::chrono::steady_clock;

bool WaitUntil(const std::function<bool()>& condition, const std::string& what) {
  const auto deadline = Clock::now() + kDeadline;
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= deadline) {
      ADD_FAILURE() << "waited " << std::chrono::duration_cast<std::chrono::milliseconds>(kDeadline).count()
                    << " ms for " << what;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int ExactChannel(int n, int bits) {
  const int value = n & ((1 << bits) - 1);
  return ((value << (8 - bits)) | (value >> (2 * bits - 8))) & 0xFF;
}

Rgb PatternColour(int x, int y) {
  return Rgb{ExactChannel(x * 3 + 1, 5), ExactChannel(y * 5 + 2, 6), ExactChannel(x + y * 7, 5)};
}

namespace {
// One connection for the whole test program: window ids are never used twice,
// so a window manager still busy with a window of an earlier test cannot take
// a new window for it.
Display* SharedConnection() {
  static Display* const shared = XOpenDisplay(nullptr);
  return shared;
}
}  // namespace

TestDisplay::TestDisplay() : display_(SharedConnection()) {
  // Thrown, the test ends here as failed rather than going on without a display.
  if (!display_)
    throw std::runtime_error(std::string("the tests' own connection to DISPLAY=") +
                             (getenv("DISPLAY") ? getenv("DISPLAY") : "") + " could not be opened");
}

TestDisplay::~TestDisplay() {
  if (display_) XSync(display_, False);
}

std::vector<unsigned long> TestDisplay::LongProperty(Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window, AtomNamed(name), 0, 4096, False, type, &actualType, &format, &items, &after,
                         &data) != Success)
    return {};
  std::vector<unsigned long> out;
  if (data && format == 32) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    out.assign(longs, longs + items);
  }
  if (data) XFree(data);
  return out;
}

bool TestDisplay::HasWindowManager() {
  const auto check = LongProperty(Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty()) return false;
  const auto self = LongProperty(check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  return !self.empty() && self[0] == check[0];
}

namespace {

// The pixel value of a colour on the default visual, as the server itself computes it.
unsigned long ServerPixel(Display* display, Rgb colour, std::map<int, unsigned long>& known) {
  const int key = (colour.red << 16) | (colour.green << 8) | colour.blue;
  auto it = known.find(key);
  if (it != known.end()) return it->second;
  XColor c{};
  c.red = static_cast<unsigned short>(colour.red * 257);
  c.green = static_cast<unsigned short>(colour.green * 257);
  c.blue = static_cast<unsigned short>(colour.blue * 257);
  c.flags = DoRed | DoGreen | DoBlue;
  if (!XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &c))
    ADD_FAILURE() << "the server allocated no colour for " << colour.red << "," << colour.green << "," << colour.blue;
  known[key] = c.pixel;
  return c.pixel;
}

Pixmap PatternPixmap(Display* display, Window window, int width, int height) {
  const int screen = DefaultScreen(display);
  const int depth = DefaultDepth(display, screen);
  Pixmap pixmap = XCreatePixmap(display, window, width, height, depth);
  XImage* image =
      XCreateImage(display, DefaultVisual(display, screen), depth, ZPixmap, 0, nullptr, width, height, 32, 0);
  image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line) * height, 1));
  std::map<int, unsigned long> known;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) XPutPixel(image, x, y, ServerPixel(display, PatternColour(x, y), known));
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
  XFreeGC(display, gc);
  XDestroyImage(image);  // frees the data too
  return pixmap;
}

}  // namespace

TestWindow::TestWindow(TestDisplay& display, const WindowOptions& options) : display_(display), spec_(options) {
  Display* d = display_.Get();
  XSetWindowAttributes attributes{};
  attributes.override_redirect = options.overrideRedirect ? True : False;
  attributes.background_pixel = WhitePixel(d, DefaultScreen(d));
  attributes.border_pixel = BlackPixel(d, DefaultScreen(d));
  attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask |
                          KeyReleaseMask | FocusChangeMask | PropertyChangeMask;
  const Window parent = options.parent != None ? options.parent : display_.Root();
  window_ = XCreateWindow(d, parent, options.rect.left, options.rect.top, options.rect.Width(), options.rect.Height(), options.border,
                          CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
  if (options.pattern) {
    background_ = PatternPixmap(d, window_, options.rect.Width(), options.rect.Height());
    XSetWindowBackgroundPixmap(d, window_, background_);
  }
  XClassHint hint{};
  hint.res_name = spec_.instance.data();
  hint.res_class = spec_.className.data();
  XSetClassHint(d, window_, &hint);
  XStoreName(d, window_, options.title.c_str());
  XChangeProperty(d, window_, display_.AtomNamed("_NET_WM_NAME"), display_.AtomNamed("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(options.title.data()), static_cast<int>(options.title.size()));
  // Ask the window manager to keep the requested place.
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = options.rect.left;
  hints.y = options.rect.top;
  hints.width = options.rect.Width();
  hints.height = options.rect.Height();
  XSetWMNormalHints(d, window_, &hints);
  XSync(d, False);
}

TestWindow::~TestWindow() {
  Destroy();
  if (background_ != None) XFreePixmap(display_.Get(), background_);
  XSync(display_.Get(), False);
}

void TestWindow::Destroy() {
  if (window_ == None) return;
  const Window gone = window_;
  XDestroyWindow(display_.Get(), window_);
  XSync(display_.Get(), False);
  window_ = None;
  // The next test starts when the window manager has let go of this window.
  if (spec_.parent == None && !spec_.overrideRedirect && display_.HasWindowManager()) {
    WaitUntil(
        [&] {
          for (const char* list : {"_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING"}) {
            const auto clients = display_.LongProperty(display_.Root(), list, XA_WINDOW);
            if (std::find(clients.begin(), clients.end(), gone) != clients.end()) return false;
          }
          return true;
        },
        "the window manager to drop window '" + spec_.title + "' from its client lists");
  }
}

void TestWindow::Show() {
  Display* d = display_.Get();
  XMapWindow(d, window_);
  XSync(d, False);
  WaitForEvent(
      Expose, [](const XEvent&) { return true; }, "the first Expose of window '" + spec_.title + "'");
  const bool managed = spec_.parent == None && !spec_.overrideRedirect && display_.HasWindowManager();
  if (managed) {
    WaitUntil([&] { return !display_.LongProperty(window_, "WM_STATE", display_.AtomNamed("WM_STATE")).empty(); },
              "the window manager to set WM_STATE on '" + spec_.title + "'");
    WaitUntil([&] { return FrameExtents().size() == 4; },
              "the window manager to set _NET_FRAME_EXTENTS on '" + spec_.title + "'");
  }
  XSync(d, False);
}

Point TestWindow::ClientOrigin() {
  int x = 0, y = 0;
  Window child = None;
  XTranslateCoordinates(display_.Get(), window_, display_.Root(), 0, 0, &x, &y, &child);
  return Point{x, y};
}

std::vector<unsigned long> TestWindow::FrameExtents() {
  return display_.LongProperty(window_, "_NET_FRAME_EXTENTS", XA_CARDINAL);
}

std::optional<XEvent> TestWindow::WaitForEvent(int type, const std::function<bool(const XEvent&)>& accept,
                                               const std::string& what) {
  Display* d = display_.Get();
  const auto deadline = Clock::now() + kDeadline;
  for (;;) {
    XEvent event;
    while (XCheckTypedWindowEvent(d, window_, type, &event))
      if (accept(event)) return event;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      ADD_FAILURE() << "waited " << std::chrono::duration_cast<std::chrono::milliseconds>(kDeadline).count()
                    << " ms for " << what;
      return std::nullopt;
    }
    XFlush(d);
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long long>(left, 50)));
  }
}

void TestWindow::DropEvents() {
  XSync(display_.Get(), False);
  XEvent event;
  while (XCheckWindowEvent(display_.Get(), window_, ~0L, &event)) {
  }
}

std::unique_ptr<X11Desktop> OpenDesktop() {
  std::string error;
  auto desktop = X11Desktop::Open(nullptr, error);
  if (!desktop) ADD_FAILURE() << "X11Desktop::Open failed: " << error;
  return desktop;
}

}  // namespace orvix::x11test
