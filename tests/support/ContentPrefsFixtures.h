// The content-prefs.sqlite files of tests/fixtures/firefox-content-prefs/
// (made by its make.py), read whole.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScratchDirectory.h"

namespace orvix::testing {

inline std::string ContentPrefsFixture(const std::string& name) {
  const std::string bytes = ReadBytes(std::string(ORVIX_FIXTURES_DIR) + "/firefox-content-prefs/" + name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

}  // namespace orvix::testing
