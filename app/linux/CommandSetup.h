// What every command that looks at the game needs before it starts: the
// settings file (made with the defaults when missing) read into the options,
// the built-in templates with the user's own ones over them, the desktop and
// the terminal's window. Each problem is reported on the error stream as one
// line that starts with the command's name.
#pragma once
#include <memory>
#include <string>

#include "app/linux/CommandContext.h"
#include "app/linux/EmbeddedTemplates.h"
#include "screen/UserTemplates.h"

namespace orvix::linuxapp {

class CommandSetup {
 public:
  // "orvix <command>: ".
  explicit CommandSetup(const std::string& command) : prefix_("orvix " + command + ": ") {}

  // False (with the reason printed) when the desktop cannot be opened.
  [[nodiscard]] bool Open(CommandContext& context, bool loadOptions);

  Desktop& GetDesktop() { return *desktop_; }
  UserTemplates& Templates() { return *templates_; }
  WindowId TerminalWindowId() const { return terminalWindow_; }
  const std::string& Prefix() const { return prefix_; }

 private:
  std::string prefix_;
  std::unique_ptr<Desktop> desktop_;
  EmbeddedTemplates builtIn_;
  std::unique_ptr<UserTemplates> templates_;
  WindowId terminalWindow_ = 0;
};

}  // namespace orvix::linuxapp
