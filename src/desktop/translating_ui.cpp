#include "desktop/translating_ui.h"

#include <string_view>

#include "app/game.h"
#include "core/texts.h"
#include "desktop/language.h"
#include "desktop/level_texts.h"
#include "desktop/texts.h"

namespace quarzel::desktop {
namespace {

// The caption before a level is loaded, as the translation tools see it.
constexpr char kStartCaptionText[] = QT_TRANSLATE_NOOP("Quarzel", "Quarzel for Windows");
static_assert(std::string_view(kStartCaptionText) == kStartCaption);
constexpr char kLevelLabel[] = QT_TRANSLATE_NOOP("Quarzel", "Level:");
constexpr char kPracticeMarkText[] = QT_TRANSLATE_NOOP("Quarzel", " — практика");
static_assert(std::string_view(kPracticeMarkText) == kPracticeCaptionMark);

bool Translating() {
  return !CurrentLanguage().isEmpty();
}

}  // namespace

void TranslatingUi::SetCaption(const std::string& caption) {
  if (!Translating() || !caption.ends_with(kPracticeCaptionMark)) {
    SetOwnCaption(caption, {});
    return;
  }
  SetOwnCaption(caption.substr(0, caption.size() - std::char_traits<char>::length(kPracticeCaptionMark)),
                Texts::tr(kPracticeMarkText).toStdString());
}

void TranslatingUi::SetOwnCaption(const std::string& caption, const std::string& mark) {
  if (Translating() && game_ != nullptr && caption != kStartCaption) {
    shown_.SetCaption(CaptionWithLevelName(caption, LocalLevelTexts(game_->PackFile()), game_->world.levelNumber) +
                      mark);
    return;
  }
  shown_.SetCaption((Translating() && caption == kStartCaption ? Texts::tr(kStartCaptionText).toStdString() : caption) +
                    mark);
}

void TranslatingUi::ShowStatus(const std::string& line) {
  if (!Translating() || !line.starts_with(kLevelLabel)) {
    shown_.ShowStatus(line);
    return;
  }
  shown_.ShowStatus(Texts::tr(kLevelLabel).toStdString() + line.substr(std::char_traits<char>::length(kLevelLabel)));
}

void TranslatingUi::ShowMessage(MessageId title, const Message& text) {
  // The level's hint may be in the pack's side file; without it there, the
  // hint is shown as the game gives it.
  if (Translating() && game_ != nullptr && text.id == MessageId::LevelHint && !text.parts.empty()) {
    const std::string own = InRussian(text.parts.front());
    const std::string hint = HintOr(LocalLevelTexts(game_->PackFile()), game_->world.levelNumber, own);
    if (hint != own) {
      shown_.ShowMessage(title, {MessageId::LevelHint, {hint}});
      return;
    }
  }
  shown_.ShowMessage(title, text);
}

}  // namespace quarzel::desktop
