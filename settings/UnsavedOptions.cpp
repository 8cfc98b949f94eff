#include "settings/UnsavedOptions.h"

namespace orvix {

namespace {

const char* Reason(ProfileWriteFailure failure) {
  switch (failure) {
    case ProfileWriteFailure::Unreadable:
      return "The file exists but cannot be read.";
    case ProfileWriteFailure::Utf16:
      return "The file is saved as UTF-16 (Unicode) text, which the program does not rewrite.";
    case ProfileWriteFailure::TooLong:
      return "A value is too long for the file.";
    case ProfileWriteFailure::NotReplaced:
      return "The file or its folder is read-only, or the disk is full.";
    case ProfileWriteFailure::None:
      break;
  }
  return "The file cannot be written.";
}

}  // namespace

std::string UnsavedOptionsMessage(const std::string& path, ProfileWriteFailure failure) {
  return "The options could not be saved to\n" + path + "\n\n" + Reason(failure) +
         "\n\nThe options you chose hold until the program closes.";
}

}  // namespace orvix
