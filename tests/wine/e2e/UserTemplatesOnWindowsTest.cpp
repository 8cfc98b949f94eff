// Template files beside the programs under Wine: a game whose lamp is drawn
// 40 levels off is found by neither program until orvix-scan --cut saves the
// lamp from the screen; a bad template file is refused and reported, and the
// built-in template still finds the game.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "game/BrowserFrame.h"
#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "screen/image/BmpFile.h"
#include "tests/support/JsonField.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/win32/OrvixProgram.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {
namespace {

// orvix-scan.exe copied into a scratch folder, so that its templates\ folder is the test's own.
class ScanCopy {
 public:
  ScanCopy() { copied_ = CopyFileA((DistDirectory() + "orvix-scan.exe").c_str(), Exe().c_str(), FALSE); }
  bool Copied() const { return copied_; }
  std::string Exe() const { return directory_.File("orvix-scan.exe"); }
  std::string TemplateFile(int id) const { return directory_.File("templates\\" + std::to_string(id) + ".bmp"); }
  void Put(const std::string& name, const std::string& bytes) const {
    CreateDirectoryA(directory_.File("templates").c_str(), nullptr);
    WriteBytes(directory_.File("templates\\" + name), bytes);
  }
  // Runs it; the JSON it prints, and what it says to a person in `errors`.
  std::string Run(const std::string& options, std::string& errors) const {
    std::string out;
    std::string command = "\"";
    command += Exe();
    command += "\" ";
    command += options;
    EXPECT_TRUE(RunAndCapture(command, out, errors, 120000)) << out << errors;
    return out;
  }

 private:
  ScratchDirectory directory_;
  bool copied_ = false;
};

std::string Pair(Point p) {
  std::string text = "[";
  text += std::to_string(p.x);
  text += ',';
  text += std::to_string(p.y);
  return text + "]";
}

// The explanation object of template `id` in the "explain" array.
std::string ExplanationOf(const std::string& json, int id) {
  const std::string explain = JsonField(json, "explain");
  const std::size_t at = explain.find("{\"template\":" + std::to_string(id) + ",");
  return at == std::string::npos ? "<missing>" : explain.substr(at);
}

CxImage Skin() {
  CxImage skin;
  win32::Bitmap bitmap(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(156)));
  if (bitmap) (void)win32::FillFromBitmap(bitmap.Get(), skin);  // unreadable: empty, which the checks reject
  return skin;
}

// The hint display shows the game's controls: many of its pixels differ from the skin.
bool HintDisplayShowsTheGame(const OrvixProgram& program, const CxImage& skin) {
  const CxImage shot = CaptureClient(program.Window());
  if (!shot.IsValid() || !skin.IsValid()) return false;
  int changed = 0;
  for (int y = 11; y < 188; ++y)
    for (int x = 11; x < 217; ++x) changed += PixelAt(shot, x, y) != PixelAt(skin, x, y);
  return changed > 500;
}

class UserTemplatesOnWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(DistDirectory() + "orvix-scan.exe") || !FileExists(DistDirectory() + "orvix-gamehost.exe"))
      GTEST_SKIP() << "orvix-scan.exe or orvix-gamehost.exe missing in " << DistDirectory();
  }
};

TEST_F(UserTemplatesOnWindows, ALampCutWithScanFindsAGameTheBuiltInTemplatesMiss) {
  GameHostProcess host("--x 40 --y 30 --lamp-shift 40");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  ASSERT_TRUE(BringToFront(host.Window()));
  ScanCopy scan;
  ASSERT_TRUE(scan.Copied());
  const Point anchor = refgame::BrowserFrame::AnchorInWindow();

  // Not found, and the report says why: the lamp is where it should be, but 40 levels off.
  std::string errors, json;
  ASSERT_TRUE(WaitUntil([&] {
    json = scan.Run("--cycles 8", errors);
    return JsonField(ExplanationOf(json, 998), "best") == Pair(anchor);
  })) << "waited for the lamp on the screen: " << json;
  EXPECT_EQ(JsonField(json, "located"), "false") << json;
  const std::string lamp = ExplanationOf(json, 998);
  EXPECT_EQ(JsonField(lamp, "neededTolerance"), "40") << lamp;
  EXPECT_EQ(JsonField(lamp, "allowedTolerance"), "35") << lamp;
  EXPECT_EQ(JsonField(JsonField(lamp, "dark"), "minimum"), "50") << lamp;
  EXPECT_EQ(JsonField(ExplanationOf(json, 157), "neededTolerance"), "40") << json;
  EXPECT_EQ(JsonField(lamp, "found"), "false") << lamp;
  EXPECT_NE(errors.find("998: best at (" + std::to_string(anchor.x) + "," + std::to_string(anchor.y) +
                        "), needs tolerance 40, allowed 35"),
            std::string::npos)
      << errors;

  // The lamp's 13 x 13 core, template 157, around the anchor: its top-left corner is 6 left and 6 up.
  json = scan.Run("--cut 157 " + std::to_string(anchor.x - 6) + " " + std::to_string(anchor.y - 6), errors);
  EXPECT_EQ(JsonField(JsonField(json, "cut"), "saved"), "true") << json << errors;
  ASSERT_TRUE(FileExists(scan.TemplateFile(157))) << errors;
  CxImage cut;
  ASSERT_TRUE(LoadBmpFile(scan.TemplateFile(157), cut));
  EXPECT_EQ(cut.GetWidth(), 13u);
  EXPECT_EQ(cut.GetHeight(), 13u);

  json = scan.Run("--cycles 8 --explain", errors);
  EXPECT_EQ(JsonField(json, "located"), "true") << json << errors;
  EXPECT_EQ(JsonField(json, "anchor"), Pair(anchor));
  EXPECT_EQ(JsonField(json, "anchorTemplate"), "157");
  EXPECT_EQ(JsonField(JsonField(json, "templates"), "replaced"), "[157]");
  EXPECT_EQ(JsonField(ExplanationOf(json, 157), "neededTolerance"), "0");

  // The program itself, with the same file in its templates folder, finds the game and shows it.
  OrvixProgram program("", {{"templates\\157.bmp", ReadBytes(scan.TemplateFile(157))}});
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  const CxImage skin = Skin();
  EXPECT_TRUE(WaitUntil([&] { return HintDisplayShowsTheGame(program, skin); }))
      << "waited for the game's controls on the hint display";
}

TEST_F(UserTemplatesOnWindows, BadTemplateFilesAreRefusedAndReportedAndTheBuiltInOnesStay) {
  GameHostProcess host("--x 40 --y 30");
  ASSERT_NE(host.Window(), nullptr) << host.Log();
  ASSERT_TRUE(BringToFront(host.Window()));
  ScanCopy scan;
  ASSERT_TRUE(scan.Copied());
  CxImage eightBits;
  eightBits.Create(7, 23, 8);
  std::vector<std::uint8_t> bytes = EncodeBmp(eightBits);
  scan.Put("998.bmp", std::string(bytes.begin(), bytes.end()));
  CxImage lamp;
  lamp.Create(6, 25, 24);
  bytes = EncodeBmp(lamp);
  scan.Put("997.bmp", std::string(bytes.begin(), bytes.begin() + 100));  // cut short
  scan.Put("156.bmp", "not a template the program searches");

  std::string errors, json;
  ASSERT_TRUE(WaitUntil([&] {
    json = scan.Run("--cycles 8", errors);
    return JsonField(json, "located") == "true";
  })) << "waited for the built-in templates to find the game: " << json << errors;
  const std::string templates = JsonField(json, "templates");
  EXPECT_EQ(JsonField(templates, "replaced"), "[]") << templates;
  const std::string refused = JsonField(templates, "refused");
  EXPECT_NE(refused.find("\"template\":998"), std::string::npos) << refused;
  EXPECT_NE(refused.find("8 bits per pixel; templates are 24"), std::string::npos) << refused;
  EXPECT_NE(refused.find("\"template\":997"), std::string::npos) << refused;
  EXPECT_NE(refused.find("truncated"), std::string::npos) << refused;
  // (By its entry: the scratch folder's random name may hold those digits.)
  EXPECT_EQ(refused.find("\"template\":156"), std::string::npos) << refused;
  // One line each for a person, naming the file.
  EXPECT_NE(errors.find("template file " + scan.TemplateFile(998) + " refused: it is 8 bits per pixel"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("template file " + scan.TemplateFile(997) + " refused: it is truncated"), std::string::npos)
      << errors;
}

}  // namespace
}  // namespace orvix::testing
