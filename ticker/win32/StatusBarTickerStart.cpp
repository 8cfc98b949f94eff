// Starting the ticker thread on Windows.
#include <windows.h>
#include <objbase.h>

#include <memory>

#include "ticker/StatusBarTicker.h"
#include "ticker/win32/UrlTickerDownloader.h"
#include "ticker/win32/Win32TickerWindow.h"

namespace orvix {

namespace {

DWORD WINAPI TickerThreadEntry(LPVOID argument) {
  const std::unique_ptr<TickerJob> job(static_cast<TickerJob*>(argument));
  // The web client is a COM service.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int result = 0;
  {
    win32::UrlTickerDownloader downloader;
    win32::Win32TickerWindow window;
    SystemTickerClock clock;
    result = TickerThread(*job, downloader, window, clock);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return static_cast<DWORD>(result);
}

}  // namespace

bool StatusBarTicker::Start() {
  auto job = std::make_unique<TickerJob>(MakeJob());
  const HANDLE thread = CreateThread(nullptr, 0, &TickerThreadEntry, job.get(), 0, nullptr);
  if (!thread) return false;
  (void)job.release();  // the thread owns it now
  CloseHandle(thread);
  return true;
}

}  // namespace orvix
