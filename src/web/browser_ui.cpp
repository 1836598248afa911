#include "web/browser_ui.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/game.h"
#include "persist/hiscore_table.h"
#include "world/level_list.h"
#include "world/level_texts.h"
#include "world/text_codec.h"

namespace quarzel::web {
namespace {

// Lists go to the page as one text, their items apart by this character,
// which no name, path or message holds.
constexpr char kSeparator = '\x1e';

// clang-format off
EM_JS(int, SpeaksEnglishJs, (), { return QuarzelPage.english ? 1 : 0; });
EM_JS(void, SetCaptionJs, (const char* caption), { QuarzelPage.setCaption(UTF8ToString(caption)); });
EM_JS(void, ShowStatusJs, (const char* line), { QuarzelPage.showStatus(UTF8ToString(line)); });
EM_ASYNC_JS(void, ShowMessageJs, (const char* title, const char* text, const char* parts), {
  await QuarzelPage.showMessage(UTF8ToString(title), UTF8ToString(text), UTF8ToString(parts));
});
EM_ASYNC_JS(void, ShowHiscoresJs, (const char* entries), { await QuarzelPage.showHiscores(UTF8ToString(entries)); });
EM_ASYNC_JS(void, ShowAboutJs, (), { await QuarzelPage.showAbout(); });
EM_ASYNC_JS(char*, AskTextJs, (const char* title, const char* text, const char* offered), {
  const entered = await QuarzelPage.askText(UTF8ToString(title), UTF8ToString(text), UTF8ToString(offered));
  return entered === null ? 0 : allocateUTF8(entered);
});
EM_ASYNC_JS(int, ChooseFromJs, (const char* kind, const char* items, int current), {
  return await QuarzelPage.choose(UTF8ToString(kind), UTF8ToString(items), current);
});
EM_JS(void, OfferDownloadJs, (const char* file), { QuarzelPage.downloadFile(UTF8ToString(file)); });
// clang-format on

// The pack of the level chooser open now, for the previews the page asks for.
const std::filesystem::path* previewedPack = nullptr;

std::string Joined(const std::vector<std::string>& items) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += kSeparator;
    joined += items[i];
  }
  return joined;
}

// A part of a message: 't' and a text to show as it is, or 'i' and the
// Russian wording of a known text, which the page translates.
std::string CodedPart(const MessagePart& part) {
  if (const std::string* text = std::get_if<std::string>(&part)) return "t" + *text;
  return "i" + std::string(RussianText(std::get<MessageId>(part)));
}

LevelTexts SideTexts(const Game* game) {
  const std::string language = SideFileLanguage();
  if (language.empty() || game == nullptr) return {};
  return ReadLevelTexts(SideFile(game->PackFile(), language));
}

}  // namespace
}  // namespace quarzel::web

// The level chooser's preview of level `level` (from 1) of the chooser's
// pack, for the page: its caption, then a line of strip numbers ('A' for
// strip 0) for each row shown. The page frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* quarzel_level_preview(int level, const char* entry) {
  using namespace quarzel;
  std::string coded;
  if (web::previewedPack != nullptr) {
    const LevelPreview preview = PreviewLevel(level, *web::previewedPack);
    coded = PreviewCaption(entry, preview);
    for (const std::vector<TileKind>& line : preview.lines) {
      coded += '\n';
      for (const TileKind kind : line) {
        coded += static_cast<char>('A' + (kind == TileKind::Player ? kPlayerLeftStrip : Code(kind)));
      }
    }
  }
  char* text = static_cast<char*>(std::malloc(coded.size() + 1));
  std::memcpy(text, coded.c_str(), coded.size() + 1);
  return text;
}

namespace quarzel::web {

bool PageSpeaksEnglish() {
  return SpeaksEnglishJs() != 0;
}

std::string SideFileLanguage() {
  return PageSpeaksEnglish() ? "en" : "";
}

void BrowserUi::SetCaption(const std::string& caption) {
  const std::string shown =
      game_ != nullptr ? CaptionWithLevelName(caption, SideTexts(game_), game_->world.levelNumber) : caption;
  SetCaptionJs(shown.c_str());
}

void BrowserUi::ShowStatus(const std::string& line) {
  ShowStatusJs(line.c_str());
}

void BrowserUi::ShowMessage(MessageId title, const Message& text) {
  Message shown = text;
  // The level's hint may be in the pack's side file.
  if (game_ != nullptr && text.id == MessageId::LevelHint && !text.parts.empty()) {
    const std::string own = InRussian(text.parts.front());
    const std::string hint = HintOr(SideTexts(game_), game_->world.levelNumber, own);
    if (hint != own) shown.parts.front() = hint;
  }
  std::vector<std::string> parts;
  for (const MessagePart& part : shown.parts) parts.push_back(CodedPart(part));
  ShowMessageJs(std::string(RussianText(title)).c_str(), std::string(RussianText(shown.id)).c_str(),
                Joined(parts).c_str());
}

void BrowserUi::ShowHiscores(const HiscoreTable& table) {
  std::vector<std::string> items;
  for (const HiscoreEntry& entry : table.entries) {
    items.push_back(entry.name);
    items.push_back(std::to_string(entry.score));
  }
  ShowHiscoresJs(Joined(items).c_str());
}

void BrowserUi::ShowAbout() {
  ShowAboutJs();
}

std::string BrowserUi::AskText(MessageId title, MessageId text) {
  char* entered =
      AskTextJs(std::string(RussianText(title)).c_str(), std::string(RussianText(text)).c_str(), enteredText_.c_str());
  if (entered != nullptr) {
    enteredText_ = entered;
    std::free(entered);
  }
  return enteredText_;
}

std::optional<std::int16_t> BrowserUi::ChooseLevel(const std::string& packFile, std::int16_t levelNumber) {
  const LevelTexts names = SideTexts(game_);
  std::vector<std::string> entries;
  int level = 0;
  for (const std::string& entry : LoadLevelList(PathFromUtf8(packFile)))
    entries.push_back(NameOr(names, ++level, entry));
  const std::filesystem::path pack = PathFromUtf8(packFile);
  previewedPack = &pack;
  const int chosen = ChooseFromJs("level", Joined(entries).c_str(), levelNumber - 1);
  previewedPack = nullptr;
  if (chosen < 0) return std::nullopt;
  return static_cast<std::int16_t>(chosen + 1);
}

PackChoice BrowserUi::ChoosePack(const std::vector<std::string>& packFiles) {
  if (std::optional<std::string> answer = std::exchange(nextPack_, std::nullopt)) {
    return {PackChoiceKind::Chosen, std::move(*answer)};
  }
  const int chosen = ChooseFromJs("pack", Joined(packFiles).c_str(), -1);
  if (chosen < 0) return {PackChoiceKind::Cancelled, {}};
  return {PackChoiceKind::Chosen, packFiles[static_cast<std::size_t>(chosen)]};
}

Result<> BrowserUi::OpenInEditor(const std::filesystem::path& file) {
  OfferDownloadJs(PathToUtf8(file).c_str());
  return Done();
}

}  // namespace quarzel::web
