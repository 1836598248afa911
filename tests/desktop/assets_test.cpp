// The pictures and sounds the game loads by name: present, of the sizes the
// drawing code copies from, and in a sound format every player can read.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ports.h"
#include "render/sound.h"
#include "world/tile_kind.h"

namespace quarzel::desktop {
namespace {

// Side of one sprite frame in pixels; a strip holds its frames side by side, so four frames make
// 96 x 24.
constexpr int kCell = 24;

QString AssetPath(const QString& relative) {
  // No fallback here: QUARZEL_ASSETS has to name the assets folder for these tests to find
  // anything.
  return qEnvironmentVariable("QUARZEL_ASSETS") + "/" + relative;
}

QImage LoadAsset(const QString& relative) {
  // A file that is absent or cannot be decoded gives a null image, so the tests check isNull
  // before they look at the size.
  return QImage(AssetPath(relative));
}

// Sizes are compared as text so that a failed check prints something like "96 x 24".
std::string SizeText(QSize size) {
  return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

QString StripPath(int code) {
  // Two decimal digits, filled with zeros: code 7 gives sprites/pic07.png.
  return QStringLiteral("sprites/pic%1.png").arg(code, 2, 10, QLatin1Char('0'));
}

TEST(SpriteStrips, EveryCodeHasAnOpaqueStripOfItsFrameCount) {
  for (int code = 0; code < kTileKindCount; ++code) {
    SCOPED_TRACE(StripPath(code).toStdString());
    const QImage strip = LoadAsset(StripPath(code));
    ASSERT_FALSE(strip.isNull());
    const int frames = StripFrameCount(code);
    EXPECT_EQ(SizeText(strip.size()), SizeText(QSize(kCell * frames, kCell)));
    // This looks at the format: a true-colour picture stored with an alpha channel fails even if
    // its pixels are opaque.
    EXPECT_FALSE(strip.hasAlphaChannel());
  }
}

TEST(SpriteStrips, PlayerWalksInFourFramesEachWay) {
  for (const char* path : {"sprites/plr0.png", "sprites/plr1.png"}) {
    SCOPED_TRACE(path);
    const QImage strip = LoadAsset(path);
    ASSERT_FALSE(strip.isNull());
    EXPECT_EQ(SizeText(strip.size()), SizeText(QSize(4 * kCell, kCell)));
    EXPECT_FALSE(strip.hasAlphaChannel());
  }
}

TEST(SpriteStrips, DormantMagicAndGrowingWallsLookExactlyLikeBrick) {
  // QImage equality also compares the pixel format, so both sides are brought to RGB32 first;
  // otherwise a palette picture would differ from a true-colour one that looks the same.
  const QImage brick = LoadAsset(StripPath(Code(TileKind::BrickWall))).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(brick.isNull());
  for (TileKind kind : {TileKind::MagicWallDormant, TileKind::GrowingWallH, TileKind::GrowingWallV}) {
    SCOPED_TRACE(StripPath(Code(kind)).toStdString());
    EXPECT_TRUE(LoadAsset(StripPath(Code(kind))).convertToFormat(QImage::Format_RGB32) == brick)
        << "differs from the brick wall";
  }
}

TEST(Pictures, IconsAndDialogPicturesHaveTheSizesTheyArePlacedAt) {
  const struct {
    const char* path;
    QSize size;
  } cases[] = {
      {"icons/status_crystal.png", {24, 24}}, {"icons/status_player.png", {20, 24}},
      {"icons/quarzel-16.png", {16, 16}},     {"icons/quarzel-32.png", {32, 32}},
      {"icons/quarzel-48.png", {48, 48}},     {"icons/quarzel-64.png", {64, 64}},
      {"icons/quarzel-128.png", {128, 128}},  {"icons/quarzel-256.png", {256, 256}},
      {"dialogs/background.png", {580, 455}}, {"dialogs/emblem.png", {45, 35}},
      {"dialogs/decoration.png", {28, 180}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const QImage picture = LoadAsset(c.path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(SizeText(picture.size()), SizeText(c.size));
  }
}

// What a WAV file's header says, read chunk by chunk.
struct WavFormat {
  int formatTag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  // Length of the data chunk's body, without its header or padding byte.
  std::uint32_t dataBytes = 0;
};

// Reads `size` bytes, at most 4, with the lowest byte first: 44 AC in hex becomes 0xAC44, or
// 44100. The cast to an unsigned byte keeps 0xAC from being sign-extended over the higher bits.
// The caller makes sure the bytes exist.
std::uint32_t Little(const QByteArray& bytes, qsizetype at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Nothing when the file is not a RIFF WAVE with a format chunk and a data
// chunk that both fit inside it.
std::optional<WavFormat> ReadWavFormat(const QByteArray& bytes) {
  // "RIFF", a four-byte length that is not checked here, and "WAVE".
  constexpr qsizetype kRiffHeader = 12;
  constexpr qsizetype kChunkHeader = 8;
  constexpr std::uint32_t kFmtSize = 16;
  if (bytes.size() < kRiffHeader || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return std::nullopt;
  WavFormat format;
  bool haveFormat = false;
  bool haveData = false;
  for (qsizetype at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const std::uint32_t size = Little(bytes, at + 4, 4);
    const qsizetype body = at + kChunkHeader;
    // A chunk that claims more bytes than the file has left refuses the whole file, and this keeps
    // the reads below inside the array.
    if (body + static_cast<qsizetype>(size) > bytes.size()) return std::nullopt;
    // The last field read ends at byte 16 of the body, so a shorter format chunk is skipped and
    // counts as absent.
    if (id == "fmt " && size >= kFmtSize) {
      format.formatTag = static_cast<int>(Little(bytes, body, 2));
      format.channels = static_cast<int>(Little(bytes, body + 2, 2));
      format.sampleRate = static_cast<int>(Little(bytes, body + 4, 4));
      format.bitsPerSample = static_cast<int>(Little(bytes, body + 14, 2));
      haveFormat = true;
    } else if (id == "data") {
      format.dataBytes = size;
      haveData = true;
    }
    at = body + size + (size % 2);  // chunks are padded to even sizes
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return format;
}

TEST(Sounds, EverySoundIsShortSixteenBitPcm) {
  constexpr int kPcm = 1;
  for (const Sound sound : kAllSounds) {
    const std::string_view name = FileName(sound);
    const QString path = AssetPath("sound/" + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    SCOPED_TRACE(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<WavFormat> format = ReadWavFormat(file.readAll());
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->formatTag, kPcm);
    EXPECT_EQ(format->bitsPerSample, 16);
    // These two must stop the test when they fail, since the length below divides by both.
    ASSERT_GT(format->channels, 0);
    ASSERT_GT(format->sampleRate, 0);
    // A sound is cut short by the next one anyway; a long one would only blur the game's events.
    const double seconds =
        static_cast<double>(format->dataBytes) / (format->channels * format->bitsPerSample / 8) / format->sampleRate;
    // For example, 22050 data bytes of mono 16-bit sound at 22050 Hz are 22050 / 2 / 22050 = 0.5
    // seconds.
    EXPECT_GT(seconds, 0);
    EXPECT_LT(seconds, 1.0);
  }
}

}  // namespace
}  // namespace quarzel::desktop
