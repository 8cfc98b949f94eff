#include "platform/procfs/BrowserProfileZoom.h"

#include <string>

#include "browser/ChromiumDefaultZoom.h"
#include "browser/FirefoxDefaultZoom.h"
#include "platform/procfs/ChromiumUserData.h"
#include "platform/procfs/ProcessArguments.h"
#include "platform/procfs/ProfilePreferences.h"

namespace orvix::procfs {

StoredDefaultZoom DefaultZoomOfProcess(long pid, BrowserEngine engine) {
  if (pid <= 0) return {};
  if (engine == BrowserEngine::Chromium) return ChromiumDefaultZoom(ChromiumUserDataOfProcess(pid), ArgumentsOfProcess(pid));
  const std::string profile = ProfileFolderOfProcess(pid);
  return profile.empty() ? StoredDefaultZoom{} : FirefoxDefaultZoom(profile);
}

}  // namespace orvix::procfs
