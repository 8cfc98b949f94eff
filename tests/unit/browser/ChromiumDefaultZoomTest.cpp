// Chromium's default zoom from its Preferences file, and the JSON reading under it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "browser/ChromiumDefaultZoom.h"
#include "formats/JsonLookup.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using orvix::testing::ScratchDirectory;
using orvix::testing::WriteBytes;

namespace {

TEST(JsonLookup, FindsTheValueAtAPathInWellFormedTextOnly) {
  using T = JsonScalar::Type;
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> path;
    std::optional<T> type;  // none: not found, or not JSON
    const char* value;
  } cases[] = {
      {"nested", R"({"a": {"b": {"c": -0.5}}})", {"a", "b", "c"}, T::Number, "-0.5"},
      {"beside arrays and literals", R"({"x": [1, {"c": 2}, "s"], "a": {"t": true, "n": null, "c": 1e3}})",
       {"a", "c"}, T::Number, "1e3"},
      {"inside an array is not on the path", R"({"a": [{"c": 2}]})", {"a", "c"}, std::nullopt, ""},
      {"escaped key", R"({"\u0061": {"c\"d": "v\n\u00e9\ud83d\ude00"}})", {"a", "c\"d"}, T::String,
       "v\n\xc3\xa9\xf0\x9f\x98\x80"},
      {"the last of duplicate keys", R"({"a": 1, "a": 2})", {"a"}, T::Number, "2"},
      {"an object", R"({"a": {}})", {"a"}, T::Object, ""},
      {"absent", R"({"a": 1})", {"b"}, std::nullopt, ""},
      {"trailing comma", R"({"a": 1,})", {"a"}, std::nullopt, ""},
      {"unclosed", R"({"a": {"b": 1})", {"a", "b"}, std::nullopt, ""},
      {"text after the document", R"({"a": 1} x)", {"a"}, std::nullopt, ""},
      {"a bare control character in a string", "{\"a\": \"x\ty\"}", {"a"}, std::nullopt, ""},
      {"leading zero", R"({"a": 01})", {"a"}, std::nullopt, ""},
      {"empty", "", {}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<JsonScalar> found = JsonLookup(c.text, c.path);
    ASSERT_EQ(found.has_value(), c.type.has_value());
    if (!found) continue;
    EXPECT_EQ(found->type, *c.type);
    EXPECT_EQ(found->text, c.value);
  }
}

TEST(JsonLookup, DeepNestingIsRefusedNotRecursedWithoutEnd) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(JsonLookup(deep, {}));
  const std::string fine = std::string(100, '[') + std::string(100, ']');
  EXPECT_TRUE(JsonLookup(fine, {}));
  // kMostDepth of JsonLookup.cpp (256): a value inside 256 arrays is read,
  // one inside 257 is refused.
  const auto inside = [](std::size_t arrays) { return std::string(arrays, '[') + "1" + std::string(arrays, ']'); };
  EXPECT_TRUE(JsonFind(inside(256), {}).wellFormed);
  EXPECT_FALSE(JsonFind(inside(257), {}).wellFormed);
}

TEST(ChromiumDefaultZoom, ReadFromThePartitionsLevel) {
  using K = StoredDefaultZoom::Kind;
  struct Case {
    const char* what;
    std::string preferences;
    K kind;
    double factor;
  } cases[] = {
      {"no file", "", K::Unset, 1.0},
      {"never set", R"({"browser": {"window_placement": {}}, "partition": {"per_host_zoom_levels": {"x": {}}}})",
       K::Unset, 1.0},
      // Chromium writes the level of 90 % as log(0.9) / log(1.2).
      {"90 %", R"({"partition": {"default_zoom_level": {"x": -0.5778829311823857}}})", K::Set, 0.9},
      {"125 %", R"({"partition": {"default_zoom_level": {"x": 1.2239010857415449}}})", K::Set, 1.25},
      {"another partition's only", R"({"partition": {"default_zoom_level": {"x2f6f": 1.0}}})", K::Unset, 1.0},
      {"not JSON", R"({"partition": {"default_zoom_level": {"x": 1.0})", K::Unknown, 1.0},
      {"not a number", R"({"partition": {"default_zoom_level": {"x": "1.0"}}})", K::Unknown, 1.0},
      {"beyond 500 %", R"({"partition": {"default_zoom_level": {"x": 20}}})", K::Unknown, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StoredDefaultZoom zoom = ChromiumDefaultZoomFrom(c.preferences);
    EXPECT_EQ(zoom.kind, c.kind);
    EXPECT_NEAR(zoom.factor, c.factor, 1e-9);
  }
}

// kMostPreferencesBytes of ChromiumDefaultZoom.cpp (32 MiB): a Preferences
// file of that size is read, one a byte longer is not.
TEST(ChromiumDefaultZoom, PreferencesAsLongAsReadAndOneByteLonger) {
  ScratchDirectory userData;
  std::filesystem::create_directory(userData.Path() / "Default");
  const std::string json = R"({"partition": {"default_zoom_level": {"x": 1.2239010857415449}}})";
  std::string text = json + std::string((std::size_t{32} << 20) - json.size(), ' ');  // blanks after the value
  WriteBytes(userData.File("Default/Preferences"), text);
  const StoredDefaultZoom read = ChromiumDefaultZoom(userData.Path(), {"chromium"});
  EXPECT_EQ(read.kind, StoredDefaultZoom::Kind::Set);
  EXPECT_NEAR(read.factor, 1.25, 1e-9);
  WriteBytes(userData.File("Default/Preferences"), text + " ");
  EXPECT_EQ(ChromiumDefaultZoom(userData.Path(), {"chromium"}).kind, StoredDefaultZoom::Kind::Unknown);
}

TEST(ChromiumDefaultZoom, TheProfileOfTheProcess) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* localState;
    const char* profile;
  } cases[] = {
      {"nothing said", {"chromium"}, "", "Default"},
      {"the last used", {"chromium"}, R"({"profile": {"last_used": "Profile 2"}})", "Profile 2"},
      {"the switch first", {"chromium", "--profile-directory=Work"}, R"({"profile": {"last_used": "Profile 2"}})",
       "Work"},
      {"the last switch", {"chromium", "--profile-directory=A", "--profile-directory=B"}, "", "B"},
      {"a switch after -- is an address", {"chromium", "--", "--profile-directory=A"}, "", "Default"},
      {"no way out of the user data", {"chromium", "--profile-directory=../x"}, R"({"profile": {"last_used": ".."}})",
       "Default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChromiumProfileName(c.arguments, c.localState), c.profile);
  }
}

}  // namespace
