// The news ticker in the Linux window: the ticker text downloaded and parsed
// off the window's thread, its due items scrolled in a small red window over
// the status line by the same ticker code as on Windows.
//
// The ticker window is a child of the parent named "NewsTicker"; screen
// readers find it as "News", described by the whole line of due items. It
// exists only while something is due. A failure is never shown, as on
// Windows: its text is kept for ErrorText.
#pragma once
#include <QRect>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace orvix::qtticker {

class NewsTicker {
 public:
  virtual ~NewsTicker() = default;
  // Empty, or why the ticker shows nothing ("Failed to download ticker file", ...).
  virtual std::string ErrorText() const = 0;
};

// Starts the ticker over `placeholder` (in `parent`'s coordinates) for the
// news at `address`, showing the items of these categories. It ends with
// `parent`, or when no item is due any more.
std::unique_ptr<NewsTicker> StartNewsTicker(QWidget* parent, QRect placeholder, const std::string& address,
                                            const std::vector<std::string>& keywords);

}  // namespace orvix::qtticker
