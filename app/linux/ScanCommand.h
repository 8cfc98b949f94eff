// orvix scan: orvix-scan's report on the front end's desktop.
#pragma once
#include "app/linux/CommandContext.h"
#include "scan/ScanOptions.h"

namespace orvix::linuxapp {

// Prints the JSON object on the standard output and the lines for a person on
// the error stream; the exit status of orvix-scan (1 also without a desktop).
int RunScanCommand(CommandContext& context, const scan::ScanOptions& options);

}  // namespace orvix::linuxapp
