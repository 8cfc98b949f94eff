// Opens the portal desktop in a real desktop session and reports what it
// sees, for trying the portal path by hand or in a scripted GNOME session:
//
//   orvix-portal-probe [--token PATH] [--hold SECONDS]
//
// prints the screen's size and scale, how much of the first capture is not
// black, moves the pointer to the screen's middle and taps Ctrl, then waits
// up to SECONDS (default 0) for the desktop to end the sharing. Exits 0 when
// everything went through, 1 with the reason otherwise.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "platform/portal/PortalDesktop.h"
#include "screen/image/CxImage.h"

using namespace orvix;

int main(int argc, char** argv) {
  PortalOptions options;
  int holdSeconds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--token") == 0) options.restoreTokenPath = argv[i + 1];
    else if (std::strcmp(argv[i], "--hold") == 0) holdSeconds = std::atoi(argv[i + 1]);
  }
  options.dialogDeadline = std::chrono::seconds(90);
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<PortalDesktop> desktop = PortalDesktop::Open(options, error);
  if (!desktop) {
    std::cout << "open failed: " << error << std::endl;
    return 1;
  }
  const auto openMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  WindowRect rect;
  if (!desktop->GetWindowRect(desktop->DesktopWindow(), rect)) {
    std::cout << "no screen rectangle" << std::endl;
    return 1;
  }
  std::cout << "opened in " << openMs << " ms: " << rect.Width() << "x" << rect.Height() << ", dpi "
            << desktop->WindowDpi(desktop->DesktopWindow()) << ", token note '" << desktop->TokenNote() << "', " << desktop->StreamBuffers() << " buffers"
            << std::endl;
  CxImage image;
  if (!desktop->CaptureScreen(CoveredPixels(rect), image)) {
    std::cout << "capture failed" << std::endl;
    return 1;
  }
  long long lit = 0;
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y)
    for (std::uint32_t x = 0; x < image.GetWidth(); ++x) {
      const std::uint8_t* p = image.Row(y) + 3 * x;
      if (p[0] | p[1] | p[2]) ++lit;
    }
  std::cout << "capture: " << lit << " of " << static_cast<long long>(image.GetWidth()) * image.GetHeight()
            << " pixels not black" << std::endl;
  desktop->SetCursorPos(Point{rect.Width() / 2, rect.Height() / 2});
  const bool down = desktop->SendKeyInput(KeyInput{kVkControl, 0, 0, 0, 0});
  const bool up = desktop->SendKeyInput(KeyInput{kVkControl, 0, kKeyUp, 0, 0});
  std::cout << "pointer at " << desktop->CursorPos().x << "," << desktop->CursorPos().y << "; Ctrl "
            << (down && up ? "sent" : "refused") << std::endl;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(holdSeconds);
  while (std::chrono::steady_clock::now() < end && !desktop->DisplayGone()) {
    desktop->PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::cout << (desktop->DisplayGone() ? "gone: " + desktop->GoneReason() : std::string("still shared")) << std::endl;
  return down && up ? 0 : 1;
}
