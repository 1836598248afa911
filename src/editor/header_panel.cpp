#include "editor/header_panel.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "desktop/dialogs/text_dialogs.h"
#include "desktop/message_texts.h"
#include "desktop/texts.h"
#include "editor/level_edit.h"
#include "editor/pack_model.h"
#include "editor/side_texts.h"
#include "world/leading_number.h"

namespace quarzel::editor {

using desktop::Texts;

namespace {

// Typing into one field of one level is one undoable step.
enum MergeKey { kNameKey = 1, kCountKey, kHintKey, kMagicKey, kSideNameKey, kSideHintKey };

constexpr char kDefaultMagicSeconds[] = "30";

QString FromUtf8(const std::optional<std::string>& text) {
  return text ? QString::fromStdString(*text) : QString();
}

// An empty field is no text, so the pack's own holds.
std::optional<std::string> TextOf(const QLineEdit* field) {
  if (field->text().isEmpty()) return std::nullopt;
  return field->text().toStdString();
}

}  // namespace

HeaderPanel::HeaderPanel(PackModel& model, SideTexts* side, std::filesystem::path dataFolder, QWidget* parent)
    : QWidget(parent), model_(model), side_(side), dataFolder_(std::move(dataFolder)) {
  auto* form = new QFormLayout;
  name_ = new QLineEdit(this);
  name_->setObjectName("levelName");
  form->addRow(Texts::tr("Название:"), name_);

  count_ = new QSpinBox(this);
  count_->setObjectName("crystalCount");
  count_->setRange(0, std::numeric_limits<std::int16_t>::max());
  count_->setSpecialValueText(Texts::tr("все кристаллы"));
  form->addRow(Texts::tr("Нужно кристаллов:"), count_);
  yield_ = new QLabel(this);
  yield_->setObjectName("levelYield");
  yield_->setWordWrap(true);
  form->addRow(QString(), yield_);

  hint_ = new QLineEdit(this);
  hint_->setObjectName("levelHint");
  form->addRow(Texts::tr("Подсказка:"), hint_);

  magicTime_ = new QLineEdit(this);
  magicTime_->setObjectName("magicTime");
  magicTime_->setPlaceholderText(kDefaultMagicSeconds);
  // The loader reads a point, whatever the desktop's language.
  auto* seconds = new QDoubleValidator(0, 1e6, 3, magicTime_);
  seconds->setLocale(QLocale::c());
  seconds->setNotation(QDoubleValidator::StandardNotation);
  magicTime_->setValidator(seconds);
  form->addRow(Texts::tr("Волшебные стены, с:"), magicTime_);

  if (side_ != nullptr) {
    const QString language = QString::fromStdString(side_->Language());
    sideName_ = new QLineEdit(this);
    sideName_->setObjectName("sideName");
    sideName_->setPlaceholderText(Texts::tr("как в наборе"));
    form->addRow(Texts::tr("Название (%1):").arg(language), sideName_);
    sideHint_ = new QLineEdit(this);
    sideHint_->setObjectName("sideHint");
    sideHint_->setPlaceholderText(Texts::tr("как в наборе"));
    form->addRow(Texts::tr("Подсказка (%1):").arg(language), sideHint_);
    connect(sideName_, &QLineEdit::textEdited, this, [this] { EditSideText(kSideNameKey); });
    connect(sideHint_, &QLineEdit::textEdited, this, [this] { EditSideText(kSideHintKey); });
    connect(side_, &SideTexts::changed, this, &HeaderPanel::Refresh);
  }

  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  hintWarning_ = new QLabel(this);
  hintWarning_->setObjectName("hintWarning");
  hintWarning_->setStyleSheet(QStringLiteral("color: #c00000"));
  hintWarning_->setWordWrap(true);
  column->addWidget(hintWarning_);
  hintBox_ = new QLabel(this);
  hintBox_->setObjectName("hintBox");
  column->addWidget(hintBox_);
  column->addStretch();

  connect(name_, &QLineEdit::textEdited, this, &HeaderPanel::EditName);
  connect(count_, &QSpinBox::valueChanged, this, &HeaderPanel::EditCount);
  connect(hint_, &QLineEdit::textEdited, this, &HeaderPanel::EditHint);
  connect(magicTime_, &QLineEdit::textEdited, this, &HeaderPanel::EditMagicTime);
  connect(&model_, &PackModel::levelChanged, this, [this](int index) {
    if (index == level_) Refresh();
  });
}

void HeaderPanel::ShowLevel(int index) {
  level_ = index;
  Refresh();
}

void HeaderPanel::Refresh() {
  const bool shown = level_ >= 0 && level_ < model_.LevelCount();
  setEnabled(shown);
  if (!shown) return;
  refreshing_ = true;
  const PackLevel& level = model_.Level(level_);
  // A field being typed in keeps its cursor; it already holds the text.
  const auto setText = [](QLineEdit* edit, const QString& text) {
    if (edit->text() == text) return;
    edit->setText(text);
    edit->setCursorPosition(0);  // the start of a long hint, not its end
  };
  setText(name_, FromUtf8(LevelName(level)));
  count_->setValue(level.count ? RoundToInt16(ReadLeadingNumber(*level.count)) : 0);
  setText(hint_, FromUtf8(level.hint));
  setText(magicTime_, FromUtf8(level.magicTime));
  std::optional<std::string> shownHint = level.hint;
  if (side_ != nullptr) {
    const LevelText& side = side_->Entry(level_);
    setText(sideName_, FromUtf8(side.name));
    setText(sideHint_, FromUtf8(side.hint));
    if (side.hint) shownHint = side.hint;
  }
  const LevelYield yield = CountYield(level);
  yield_->setText(Texts::tr("Уровень даёт до %1: кристаллов %2, от бабочек %3 × 9, от валунов через волшебные "
                            "стены %4")
                      .arg(yield.Total())
                      .arg(yield.crystals)
                      .arg(yield.butterflies)
                      .arg(yield.boulderCrystals));
  // Without a solution line the game shows its own words.
  // The missing hint in the words the game will show it in.
  ShowHintBox(shownHint ? QString::fromStdString(*shownHint) : desktop::ShownText(MessageId::NoSolution));
  refreshing_ = false;
}

void HeaderPanel::ShowHintBox(const QString& hint) {
  // Drawing the box costs a dialog; a stroke on the map leaves the hint as it is.
  if (hint == hintShown_ && !hintBox_->pixmap().isNull()) return;
  hintShown_ = hint;
  // The game's own box, drawn off screen, shows the hint as F1 will.
  const desktop::DialogArt art(dataFolder_);
  desktop::MessageDialog box(nullptr, art);
  box.SetTitle(Texts::tr("Решение"));
  box.SetText(hint);
  const QLabel* text = box.findChild<QLabel*>(QStringLiteral("lblText"));
  const bool cutOff = text != nullptr && text->heightForWidth(text->width()) > text->height();
  hintWarning_->setText(cutOff ? Texts::tr("Подсказка не помещается в окне решения: конец будет обрезан.") : QString());
  hintBox_->setPixmap(box.grab());
}

void HeaderPanel::EditName() {
  PackLevel level = model_.Level(level_);
  SetLevelName(level, name_->text().toStdString());
  model_.EditLevel(level_, std::move(level), Texts::tr("Название"), kNameKey);
}

void HeaderPanel::EditCount(int count) {
  if (refreshing_) return;
  EditLine(&PackLevel::count, count == 0 ? QString() : QString::number(count), Texts::tr("Число кристаллов"),
           kCountKey);
}

void HeaderPanel::EditHint() {
  EditLine(&PackLevel::hint, hint_->text(), Texts::tr("Подсказка"), kHintKey);
}

void HeaderPanel::EditMagicTime() {
  EditLine(&PackLevel::magicTime, magicTime_->text(), Texts::tr("Время волшебных стен"), kMagicKey);
}

void HeaderPanel::EditSideText(int mergeKey) {
  side_->Edit(level_, {TextOf(sideName_), TextOf(sideHint_)},
              Texts::tr("Текст на языке %1").arg(QString::fromStdString(side_->Language())), mergeKey);
}

void HeaderPanel::EditLine(std::optional<std::string> PackLevel::*line, const QString& text, const QString& step,
                           int mergeKey) {
  PackLevel level = model_.Level(level_);
  // An empty field leaves the line out, so the game's default holds.
  if (text.isEmpty()) {
    (level.*line).reset();
  } else {
    level.*line = text.toStdString();
  }
  model_.EditLevel(level_, std::move(level), step, mergeKey);
}

}  // namespace quarzel::editor
