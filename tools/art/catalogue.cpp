#include "catalogue.h"

#include <array>

#include "core/artwork.h"
#include "dialog_art.h"
#include "icons.h"
#include "strips.h"

namespace quarzel::art {
namespace {

constexpr const char* kKindNames[] = {
    "Empty",        "Dirt",         "SteelWall", "BrickWall",  "ExitClosed", "ExitOpen",         "Boulder",
    "Crystal",      "Amoeba",       "Crawler",   "Butterfly",  "Explosion",  "MagicWallDormant", "MagicWallActive",
    "GrowingWallH", "GrowingWallV", "ArrowLeft", "ArrowRight", "ArrowUp",    "ArrowDown"};
static_assert(std::size(kKindNames) == kTileKindCount, "a name for every cell code");

// Each size gives one picture, with the number in its path: 16 becomes "icons/quarzel-16.png".
constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};

}  // namespace

std::vector<Picture> AllPictures() {
  std::vector<Picture> pictures;
  for (int code = 0; code < kTileKindCount; ++code) {
    pictures.push_back(
        {QString::fromStdString("sprites/" + SpriteFileName(code)), kKindNames[code], PaintStrip(KindOf(code))});
  }
  pictures.push_back({QString::fromStdString("sprites/" + SpriteFileName(kPlayerLeftStrip)), "Player, facing left",
                      PaintPlayerStrip(true)});
  pictures.push_back({QString::fromStdString("sprites/" + SpriteFileName(kPlayerRightStrip)), "Player, facing right",
                      PaintPlayerStrip(false)});
  pictures.push_back({QStringLiteral("icons/") + kStatusCrystalIcon, "Status bar crystal", PaintStatusCrystal()});
  pictures.push_back({QStringLiteral("icons/") + kStatusPlayerIcon, "Status bar player", PaintStatusPlayer()});
  for (int size : kIconSizes) {
    pictures.push_back({QStringLiteral("icons/quarzel-%1.png").arg(size), QStringLiteral("Game icon %1").arg(size),
                        PaintGameIcon(size)});
  }
  pictures.push_back({"dialogs/background.png", "Dialog background", PaintDialogBackground()});
  pictures.push_back({"dialogs/emblem.png", "Dialog emblem", PaintEmblem()});
  pictures.push_back({"dialogs/decoration.png", "Level chooser decoration", PaintDecoration()});
  return pictures;
}

}  // namespace quarzel::art
