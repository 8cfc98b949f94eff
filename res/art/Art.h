// The main window's pictures, drawn from code: the skin, the button faces,
// the hint display's sprites, the icons and the start-up sound.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/Canvas.h"
#include "screen/image/CxImage.h"

namespace orvix::art {

// Drawn with the reference game's canvas.
using refgame::Canvas;
using refgame::Mix;

// The colour behind the buttons in the skin; button faces use it in their corners.
constexpr Colour kBand = MakeColour(74, 14, 40);
constexpr Colour kGold = MakeColour(232, 184, 64);
constexpr Colour kGoldLight = MakeColour(255, 228, 130);
constexpr Colour kGoldDark = MakeColour(136, 90, 20);
constexpr Colour kBrown = MakeColour(84, 44, 16);
constexpr Colour kSpriteWhite = MakeColour(255, 255, 255);  // transparent in sprites and icons

CxImage NewImage(int width, int height, Colour fill);

// A filled rounded rectangle with a vertical gradient.
void GradientRounded(Canvas& c, const PixelArea& r, int radius, Colour top, Colour bottom);
// Text with a one-pixel shadow below-right.
void ShadowText(Canvas& c, int x, int y, const std::string& text, Colour ink, Colour shadow, int scale = 1);
void CentredShadowText(Canvas& c, const PixelArea& box, const std::string& text, Colour ink, Colour shadow, int scale = 1);

CxImage DrawSkin();

enum class FaceLook { Normal, Hover, Pressed, Disabled };
CxImage DrawButtonFace(const std::string& caption, FaceLook look);

CxImage DrawMarker();
CxImage DrawBetButton(const std::string& label, bool betMax, bool lit);
CxImage DrawLever(bool lit);
CxImage DrawPlayButton();

// Icons: white pixels are transparent.
CxImage DrawAppIcon(int size);
CxImage DrawPlayIcon();
CxImage DrawFolderIcon();
// An .ico file of one or more square 24-bit pictures.
std::vector<std::uint8_t> EncodeIcon(const std::vector<CxImage>& pictures);

// A short chime, 16-bit mono PCM .wav.
std::vector<std::uint8_t> StartupSound();

// One file of res/ as the tool writes it.
struct ArtFile {
  std::string name;  // e.g. "156.bmp", "Tessor.wav"
  std::vector<std::uint8_t> bytes;
};
// Every file the tool draws, with its bytes; empty bytes for a picture that could not be encoded.
std::vector<ArtFile> DrawAllArt();

}  // namespace orvix::art
