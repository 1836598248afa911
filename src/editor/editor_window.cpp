#include "editor/editor_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "desktop/close_signals.h"
#include "desktop/game_window.h"
#include "desktop/language.h"
#include "desktop/message_texts.h"
#include "desktop/sprite_canvas.h"
#include "desktop/texts.h"
#include "editor/checker_panel.h"
#include "editor/header_panel.h"
#include "editor/level_canvas.h"
#include "editor/level_link.h"
#include "editor/pack_file.h"
#include "editor/resize_dialog.h"
#include "editor/russian_buttons.h"
#include "editor/test_play.h"
#include "editor/tile_palette.h"
#include "persist/atomic_file.h"
#include "world/text_codec.h"

namespace quarzel::editor {

using desktop::Texts;

namespace {

// Must stay in ascending order, since the zoom stepping in BuildMenus takes the nearest step by
// walking it from the left.
constexpr int kZoomSteps[] = {50, 75, 100, 150, 200, 300, 400};
constexpr int kStatusMessageMs = 4000;
QString Title() {
  return Texts::tr("Редактор уровней Quarzel");
}
QString PackFilter() {
  return Texts::tr("Наборы уровней (*.quarzel);;Все файлы (*)");
}

// Why a file could not be read or written, in the chosen language; the
// system's words for a rare failure are shown as they are.
QString Reason(const Message& reason) {
  return desktop::ShownText(reason);
}

// The tile's first frame with its map letter in a corner: walls that look
// alike in the game still tell apart in the palette.
QIcon TileIcon(const std::array<QImage, kStripCount>& strips, char letter) {
  const QImage& strip = strips[static_cast<std::size_t>(StripForTile(TileForLetter(letter)))];
  // The copy owns its pixels, so the letter drawn below does not mark the strip that the canvas
  // and the other icons use.
  QImage icon = strip.copy(0, 0, kCellSize, kCellSize);
  QPainter painter(&icon);
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  const QRect corner(kCellSize - 10, kCellSize - 12, 10, 12);
  painter.fillRect(corner, QColor(0, 0, 0, 170));
  painter.setPen(Qt::white);
  painter.drawText(corner, Qt::AlignCenter, QString(QChar(letter)));
  return QIcon(QPixmap::fromImage(icon));
}

}  // namespace

EditorWindow::EditorWindow(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {
  setWindowIcon(desktop::LoadGameIcon(dataFolder_));
  const std::array<QImage, kStripCount> strips = desktop::LoadSpriteStrips(dataFolder_);
  canvas_ = new LevelCanvas(model_, strips);
  canvas_->setObjectName("levelCanvas");
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(canvas_);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  setCentralWidget(scroll_);

  auto* levelDock = new QDockWidget(Texts::tr("Уровни"), this);
  levelDock->setObjectName("levelDock");
  levelDock->setWidget(BuildLevelList());
  addDockWidget(Qt::LeftDockWidgetArea, levelDock);

  header_ = new HeaderPanel(model_, ShowsSide() ? &side_ : nullptr, dataFolder_);
  auto* headerDock = new QDockWidget(Texts::tr("Заголовок уровня"), this);
  headerDock->setObjectName("headerDock");
  headerDock->setWidget(header_);
  addDockWidget(Qt::RightDockWidgetArea, headerDock);

  checker_ = new CheckerPanel(model_);
  auto* checkerDock = new QDockWidget(Texts::tr("Проверка набора"), this);
  checkerDock->setObjectName("checkerDock");
  checkerDock->setWidget(checker_);
  addDockWidget(Qt::BottomDockWidgetArea, checkerDock);
  connect(checker_, &CheckerPanel::placeChosen, this, &EditorWindow::ShowPlace);
  connect(checker_, &CheckerPanel::checked, this, &EditorWindow::FlagFindings);

  cellInfo_ = new QLabel(this);
  cellInfo_->setObjectName("cellInfo");
  statusBar()->addPermanentWidget(cellInfo_);
  searchProgress_ = new QProgressBar(this);
  searchProgress_->setObjectName("searchProgress");
  searchProgress_->setMaximumWidth(360);
  searchProgress_->setVisible(false);
  statusBar()->addPermanentWidget(searchProgress_);
  searchCancel_ = new QPushButton(ButtonText(QMessageBox::Cancel), this);
  searchCancel_->setObjectName("searchCancel");
  searchCancel_->setVisible(false);
  statusBar()->addPermanentWidget(searchCancel_);
  connect(searchCancel_, &QPushButton::clicked, this, &EditorWindow::CancelSearch);
  connect(&search_, &SolutionSearch::progress, this, [this](int done, int total, const QString& stage) {
    searchProgress_->setRange(0, total);
    searchProgress_->setValue(done);
    searchProgress_->setFormat(stage);
  });
  connect(&search_, &SolutionSearch::finished, this, &EditorWindow::SearchEnded);
  connect(canvas_, &LevelCanvas::hovered, this, [this](std::optional<CellPos> cell) {
    if (!cell) {
      cellInfo_->clear();
      return;
    }
    const char letter = canvas_->ShownLetter(*cell);
    cellInfo_->setText(Texts::tr("столбец %1, ряд %2: «%3»").arg(cell->x + 1).arg(cell->y + 1).arg(QChar(letter)));
  });
  connect(canvas_, &LevelCanvas::cursorMoved, this, [this](CellPos cell) {
    const QPoint centre = canvas_->CellRect(cell).center();
    scroll_->ensureVisible(centre.x(), centre.y(), canvas_->CellRect(cell).width(), canvas_->CellRect(cell).height());
  });

  BuildMenus();
  BuildToolBars(strips);
  connect(&model_, &PackModel::levelsChanged, this, &EditorWindow::RefreshLevelList);
  // A solution belongs to the level as it was played.
  connect(&model_, &PackModel::levelsChanged, this, [this] {
    solutions_.clear();
    CancelSearch();
    checker_->ClearNote();
  });
  connect(&model_, &PackModel::levelChanged, this, [this](int index) {
    solutions_.erase(index);
    if (search_.IsRunning() && search_.Level() == index) CancelSearch();
    if (index == searchedLevel_) checker_->ClearNote();
  });
  connect(&model_, &PackModel::levelChanged, this, [this](int index) {
    if (QListWidgetItem* item = levels_->item(index)) item->setText(LevelTitle(index));
  });
  connect(&side_, &SideTexts::changed, this, &EditorWindow::RefreshLevelTitles);
  connect(&model_.UndoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::RefreshCaption);
  desktop::WatchCloseSignals(this, [this] { CloseBySignal(); });
  NewPack();
  // Room for the smallest level, 22 columns, whole at 100 % beside the docks.
  resize(1260, 820);
  // The canvas gets the room; the hint box is shown at its own size.
  resizeDocks({headerDock}, {400}, Qt::Horizontal);
  resizeDocks({checkerDock}, {140}, Qt::Vertical);
}

void EditorWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(Texts::tr("&Файл"));
  file->addAction(Texts::tr("&Новый набор"), QKeySequence::New, this, [this] {
    if (ConfirmDiscard()) NewPack();
  });
  file->addAction(Texts::tr("&Открыть…"), QKeySequence::Open, this, &EditorWindow::Open);
  // A second pack beside the first, to copy rectangles between them.
  file->addAction(Texts::tr("Новое &окно"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), this, [this] {
    auto* window = new EditorWindow(dataFolder_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
  });
  file->addAction(Texts::tr("&Сохранить"), QKeySequence::Save, this, &EditorWindow::Save);
  file->addAction(Texts::tr("Сохранить &как…"), QKeySequence::SaveAs, this, &EditorWindow::SaveAs);
  file->addSeparator();
  file->addAction(Texts::tr("В&ыход"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(Texts::tr("&Правка"));
  QAction* undo = model_.UndoStack().createUndoAction(this, Texts::tr("Отменить"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = model_.UndoStack().createRedoAction(this, Texts::tr("Повторить"));
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edit->addAction(undo);
  edit->addAction(redo);
  edit->addSeparator();
  edit->addAction(Texts::tr("&Копировать выделение"), QKeySequence::Copy, canvas_, &LevelCanvas::CopySelection);
  edit->addAction(Texts::tr("&Вставить"), QKeySequence::Paste, canvas_, &LevelCanvas::Paste);
  edit->addSeparator();
  edit->addAction(Texts::tr("&Размер уровня…"), QKeySequence(Qt::CTRL | Qt::Key_R), this,
                  &EditorWindow::ResizeCurrentLevel);

  QMenu* level = menuBar()->addMenu(Texts::tr("&Уровень"));
  level->addAction(Texts::tr("&Добавить"), this, &EditorWindow::AddLevel);
  level->addAction(Texts::tr("&Копия"), this, &EditorWindow::DuplicateLevel);
  level->addAction(Texts::tr("&Удалить"), this, &EditorWindow::DeleteLevel);
  level->addAction(Texts::tr("&Выше"), this, [this] { MoveLevel(-1); });
  level->addAction(Texts::tr("&Ниже"), this, [this] { MoveLevel(1); });
  level->addAction(Texts::tr("&Переименовать…"), this, &EditorWindow::RenameLevel);
  level->addSeparator();
  QAction* play =
      level->addAction(Texts::tr("&Играть"), QKeySequence(Qt::Key_F5), this, &EditorWindow::PlayCurrentLevel);
  play->setObjectName("playAction");
  level->addAction(Texts::tr("Записать &решение"), this, [this] { WriteSolution(CurrentLevel()); });
  level->addAction(Texts::tr("Копировать &ссылку для браузера"), this, [this] {
    if (CurrentLevel() >= 0) QApplication::clipboard()->setText(LevelLinkFragment(model_.Level(CurrentLevel())));
  });
  QAction* find =
      level->addAction(Texts::tr("&Найти решение"), QKeySequence(Qt::Key_F6), this, [this] { FindSolution(); });
  find->setObjectName("findSolutionAction");
  level->addAction(Texts::tr("По&смотреть решение"), QKeySequence(Qt::Key_F7), this,
                   [this] { WatchSolution(CurrentLevel()); });

  QMenu* view = menuBar()->addMenu(Texts::tr("&Вид"));
  const auto zoomBy = [this](int direction) {
    const int current = canvas_->Zoom();
    int next = current;
    for (const int step : kZoomSteps) {
      if (direction > 0 && step > current) {
        next = step;
        break;
      }
      if (direction < 0 && step < current) next = step;
    }
    canvas_->SetZoom(next);
  };
  connect(canvas_, &LevelCanvas::zoomStep, this, zoomBy);
  view->addAction(Texts::tr("&Крупнее"), QKeySequence::ZoomIn, this, [=] { zoomBy(1); });
  view->addAction(Texts::tr("&Мельче"), QKeySequence::ZoomOut, this, [=] { zoomBy(-1); });
  view->addAction(QStringLiteral("&100 %"), QKeySequence(Qt::CTRL | Qt::Key_0), this,
                  [this] { canvas_->SetZoom(100); });
}

void EditorWindow::BuildToolBars(const std::array<QImage, kStripCount>& strips) {
  QToolBar* tools = addToolBar(Texts::tr("Инструменты"));
  tools->setObjectName("toolBar");
  auto* toolGroup = new QActionGroup(this);
  for (const Tool tool : kTools) {
    QAction* action = tools->addAction(ToolName(tool), this, [this, tool] { canvas_->SetTool(tool); });
    action->setCheckable(true);
    action->setChecked(tool == canvas_->CurrentTool());
    toolGroup->addAction(action);
  }
  tools->addSeparator();
  tools->addAction(Texts::tr("Играть (F5)"), this, &EditorWindow::PlayCurrentLevel);

  addToolBarBreak();
  QToolBar* palette = addToolBar(Texts::tr("Палитра"));
  palette->setObjectName("paletteBar");
  palette->setIconSize(QSize(kCellSize, kCellSize));
  auto* letterGroup = new QActionGroup(this);
  for (const TileKind kind : kPalette) {
    const TileTraits& tile = Traits(kind);
    const char letter = tile.letter;
    const char* const name = desktop::CurrentLanguage().isEmpty() ? tile.label : tile.labelEn;
    QAction* action = palette->addAction(TileIcon(strips, letter), QString::fromUtf8(name), this,
                                         [this, letter] { canvas_->SetLetter(letter); });
    action->setToolTip(QStringLiteral("%1 / %2 («%3»)")
                           .arg(QString::fromUtf8(tile.label), QString::fromUtf8(tile.labelEn), QChar(letter)));
    action->setObjectName(QStringLiteral("letter_%1").arg(static_cast<int>(letter)));
    action->setCheckable(true);
    action->setChecked(letter == canvas_->Letter());
    letterGroup->addAction(action);
  }
}

QWidget* EditorWindow::BuildLevelList() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  levels_ = new QListWidget(panel);
  levels_->setObjectName("levelList");
  column->addWidget(levels_);
  auto* buttons = new QGridLayout;
  const std::pair<QString, std::function<void()>> kButtons[] = {
      {Texts::tr("Добавить"), [this] { AddLevel(); }},   {Texts::tr("Копия"), [this] { DuplicateLevel(); }},
      {Texts::tr("Удалить"), [this] { DeleteLevel(); }}, {Texts::tr("Переименовать"), [this] { RenameLevel(); }},
      {Texts::tr("Выше"), [this] { MoveLevel(-1); }},    {Texts::tr("Ниже"), [this] { MoveLevel(1); }},
  };
  int i = 0;
  for (const auto& [text, handler] : kButtons) {
    auto* button = new QPushButton(text, panel);
    connect(button, &QPushButton::clicked, this, handler);
    // Fills two columns row by row: the button with i = 3 goes to row 1, column 1.
    buttons->addWidget(button, i / 2, i % 2);
    ++i;
  }
  column->addLayout(buttons);
  // Runs when the user or SelectLevel changes the row, with -1 when no row is current. The flags
  // depend on the current level, so they are worked out anew even though the report is the same.
  connect(levels_, &QListWidget::currentRowChanged, this, [this](int row) {
    canvas_->ShowLevel(row);
    header_->ShowLevel(row);
    FlagFindings();
  });
  return panel;
}

void EditorWindow::RefreshLevelList(int select) {
  const QSignalBlocker quiet(levels_);
  levels_->clear();
  for (int i = 0; i < model_.LevelCount(); ++i) levels_->addItem(LevelTitle(i));
  select = std::clamp(select, model_.LevelCount() > 0 ? 0 : -1, model_.LevelCount() - 1);
  levels_->setCurrentRow(select);
  canvas_->ShowLevel(select);
  header_->ShowLevel(select);
  FlagFindings();
}

void EditorWindow::RefreshLevelTitles() {
  for (int i = 0; i < levels_->count() && i < model_.LevelCount(); ++i) levels_->item(i)->setText(LevelTitle(i));
}

bool EditorWindow::ShowsSide() const {
  return desktop::CurrentLanguage().toStdString() == side_.Language();
}

QString EditorWindow::LevelTitle(int index) const {
  std::optional<std::string> name = LevelName(model_.Level(index));
  if (ShowsSide() && side_.Entry(index).name) name = side_.Entry(index).name;
  return QStringLiteral("%1. %2").arg(index + 1).arg(name ? QString::fromStdString(*name) : Texts::tr("без названия"));
}

void EditorWindow::FlagFindings() {
  std::vector<LevelCanvas::Flag> flags;
  const std::vector<LineOrigin> origins = PackLineOrigins(model_.Document());
  for (const check::PackFinding& finding : checker_->Report().findings) {
    const FindingPlace place = PlaceOfFinding(origins, finding);
    if (place.level == CurrentLevel() && place.cell) flags.push_back({*place.cell, finding.isError});
  }
  canvas_->SetFlags(std::move(flags));
}

// The undo stack signals only a change between clean and modified. A new file name alone raises
// nothing, so the methods that set file_ call this themselves.
void EditorWindow::RefreshCaption() {
  const QString name = file_.empty() ? Texts::tr("новый набор") : QString::fromStdString(PathToUtf8(file_));
  setWindowTitle(QStringLiteral("%1 - %2%3").arg(Title(), name, model_.UndoStack().isClean() ? "" : " *"));
}

bool EditorWindow::IsSaved() {
  return !file_.empty() && model_.UndoStack().isClean();
}

int EditorWindow::CurrentLevel() const {
  return levels_->currentRow();
}

void EditorWindow::SelectLevel(int index) {
  // The canvas and header follow through currentRowChanged, which is not emitted when the row is
  // already current.
  levels_->setCurrentRow(index);
}

void EditorWindow::ShowPlace(const FindingPlace& place) {
  // PlaceOfFinding leaves the level at -1 for a line outside the pack; the view then stays where
  // it is.
  if (place.level < 0) return;
  // The level must be shown before its cell is marked and scrolled to, because the position refers
  // to that level's map.
  SelectLevel(place.level);
  canvas_->MarkCell(place.cell);
  if (place.cell)
    scroll_->ensureVisible(canvas_->CellRect(*place.cell).center().x(), canvas_->CellRect(*place.cell).center().y());
}

bool EditorWindow::ConfirmDiscard() {
  if (model_.UndoStack().isClean()) return true;
  const auto answer = Ask(this, Title(), Texts::tr("Сохранить изменения в наборе?"),
                          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Save) return Save();
  if (answer != QMessageBox::Discard) return false;
  guard_.Discarded();
  return true;
}

void EditorWindow::NewPack(const std::filesystem::path& file) {
  PackDocument pack;
  pack.levels.push_back(NewLevel());
  file_ = file;
  guard_.Track(file, {});
  model_.Reset(std::move(pack));
  side_.Load(file);
  RefreshCaption();
}

bool EditorWindow::OpenFile(const std::filesystem::path& file) {
  PackVersion version;
  PackResult<PackDocument> pack = OpenPack(file, &version);
  if (!pack) {
    QMessageBox::warning(this, Title(),
                         Texts::tr("Не удалось открыть набор уровней \"%1\": %2")
                             .arg(QString::fromStdString(PathToUtf8(file)), Reason(pack.error())));
    return false;
  }
  file_ = file;
  guard_.Track(file, version);
  model_.Reset(std::move(*pack));
  side_.Load(file);
  RefreshCaption();
  guard_.OfferRecovery(file);
  return true;
}

void EditorWindow::CloseBySignal() {
  guard_.KeepUnsavedEdits();
  closingBySignal_ = true;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && dialog->isVisible()) dialog->reject();
  }
  close();
}

void EditorWindow::Open() {
  if (!ConfirmDiscard()) return;
  const QString file =
      AskPackFile(this, Texts::tr("Открыть набор уровней"), QString(), PackFilter(), QFileDialog::AcceptOpen);
  if (!file.isEmpty()) OpenFile(PathFromUtf8(file.toStdString()));
}

bool EditorWindow::SaveTo(const std::filesystem::path& file) {
  checker_->CheckNow();
  if (const int errors = checker_->ErrorCount(); errors > 0) {
    const auto answer =
        Ask(this, Title(),
            // An error may be a line read otherwise than drawn or a level that cannot be completed.
            Texts::tr("Проверка нашла в наборе ошибок: %1. Уровни с ошибками не будут работать в игре так, как "
                      "задуманы (ошибки перечислены в «Проверке набора»). Всё равно сохранить?")
                .arg(errors),
            QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Save) return false;
  }
  if (!guard_.MayWrite(file)) return false;
  PackVersion written;
  if (const PackResult<> saved = SavePack(model_.Document(), file, &written); !saved) {
    QMessageBox::warning(this, Title(),
                         Texts::tr("Не удалось сохранить набор \"%1\": %2")
                             .arg(QString::fromStdString(PathToUtf8(file)), Reason(saved.error())));
    return false;
  }
  file_ = file;
  guard_.Saved(file, written);
  if (const PackResult<> saved = side_.Save(file); !saved) {
    QMessageBox::warning(
        this, Title(),
        Texts::tr("Набор сохранён, но не файл его названий и подсказок на другом языке \"%1\": %2")
            .arg(QString::fromStdString(PathToUtf8(SideFile(file, side_.Language()))), Reason(saved.error())));
    RefreshCaption();
    return false;
  }
  model_.UndoStack().setClean();
  RefreshCaption();
  statusBar()->showMessage(Texts::tr("Набор сохранён."), kStatusMessageMs);
  return true;
}

bool EditorWindow::Save() {
  return file_.empty() ? SaveAs() : SaveTo(file_);
}

bool EditorWindow::SaveAs() {
  QString file = AskPackFile(this, Texts::tr("Сохранить набор уровней"), QString::fromStdString(PathToUtf8(file_)),
                             PackFilter(), QFileDialog::AcceptSave);
  if (file.isEmpty()) return false;
  if (!file.contains('.')) file += QStringLiteral(".quarzel");
  const std::filesystem::path chosen = PathFromUtf8(file.toStdString());
  std::error_code missing;
  if (chosen != file_ && std::filesystem::exists(chosen, missing) &&
      Ask(this, Title(), Texts::tr("Файл «%1» уже есть. Записать набор поверх него?").arg(file),
          QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Save)
    return false;
  return SaveTo(chosen);
}

void EditorWindow::EditLevelList(std::vector<PackLevel> levels, const QString& text, int select, int selectUndo,
                                 const std::function<void()>& sideChange) {
  QUndoStack& undo = model_.UndoStack();
  undo.beginMacro(text);
  model_.EditLevels(std::move(levels), text, select, selectUndo);
  sideChange();
  undo.endMacro();
}

void EditorWindow::AddLevel() {
  std::vector<PackLevel> levels = model_.Document().levels;
  const int at = CurrentLevel() + 1;
  levels.insert(levels.begin() + at, NewLevel());
  EditLevelList(std::move(levels), Texts::tr("Новый уровень"), at, CurrentLevel(), [&] { side_.Insert(at); });
}

void EditorWindow::DuplicateLevel() {
  const int current = CurrentLevel();
  if (current < 0) return;
  std::vector<PackLevel> levels = model_.Document().levels;
  levels.insert(levels.begin() + current + 1, model_.Level(current));
  EditLevelList(std::move(levels), Texts::tr("Копия уровня"), current + 1, current, [&] { side_.Duplicate(current); });
}

void EditorWindow::DeleteLevel() {
  const int current = CurrentLevel();
  if (current < 0) return;
  std::vector<PackLevel> levels = model_.Document().levels;
  levels.erase(levels.begin() + current);
  EditLevelList(std::move(levels), Texts::tr("Удаление уровня"), current, current, [&] { side_.Erase(current); });
}

void EditorWindow::MoveLevel(int by) {
  const int current = CurrentLevel();
  const int target = current + by;
  if (current < 0 || target < 0 || target >= model_.LevelCount()) return;
  std::vector<PackLevel> levels = model_.Document().levels;
  std::swap(levels[static_cast<std::size_t>(current)], levels[static_cast<std::size_t>(target)]);
  EditLevelList(std::move(levels), Texts::tr("Перестановка уровней"), target, current,
                [&] { side_.Swap(current, target); });
}

void EditorWindow::RenameLevel() {
  const int current = CurrentLevel();
  if (current < 0) return;
  // The name the list shows: the side file's, where it has one.
  const bool sideName = ShowsSide() && side_.Entry(current).name;
  const std::optional<std::string> name = sideName ? side_.Entry(current).name : LevelName(model_.Level(current));
  QInputDialog dialog(this);
  dialog.setWindowTitle(Texts::tr("Название уровня"));
  dialog.setLabelText(Texts::tr("Название:"));
  dialog.setTextValue(name ? QString::fromStdString(*name) : QString());
  dialog.setOkButtonText(ButtonText(QMessageBox::Ok));
  dialog.setCancelButtonText(ButtonText(QMessageBox::Cancel));
  if (dialog.exec() != QDialog::Accepted) return;
  if (sideName) {
    LevelText entry = side_.Entry(current);
    entry.name = dialog.textValue().toStdString();
    if (entry.name->empty()) entry.name.reset();
    side_.Edit(current, std::move(entry), Texts::tr("Название"), 0);
    return;
  }
  PackLevel level = model_.Level(current);
  SetLevelName(level, dialog.textValue().toStdString());
  model_.EditLevel(current, std::move(level), Texts::tr("Название"));
}

void EditorWindow::ResizeCurrentLevel() {
  const int current = CurrentLevel();
  if (current < 0) return;
  const PackLevel& level = model_.Level(current);
  // The dialog is given at least 1 by 1, even for a level whose map has no rows.
  ResizeDialog dialog(std::max(1, MapWidth(level)), std::max(1, MapHeight(level)), this);
  if (dialog.exec() != QDialog::Accepted) return;
  model_.EditLevel(current, ResizeLevel(level, dialog.Request()), Texts::tr("Размер уровня"));
}

void EditorWindow::PlayCurrentLevel() {
  const int current = CurrentLevel();
  if (current < 0) return;
  // The editor waits while the level is played, so no edit can change it meanwhile.
  setEnabled(false);
  const std::optional<std::string> solution = TestPlay(model_.Document(), side_, current, dataFolder_);
  setEnabled(true);
  activateWindow();
  if (!solution) return;
  solutions_[current] = *solution;
  // A solution file describes the level as the pack file holds it.
  if (!IsSaved()) {
    statusBar()->showMessage(
        Texts::tr("Уровень пройден. Сохраните набор, чтобы записать решение (Уровень → Записать решение)."),
        kStatusMessageMs);
    return;
  }
  const QString target = QString::fromStdString(PathToUtf8(SolutionFile(file_, current)));
  if (Ask(this, Title(), Texts::tr("Уровень пройден. Записать решение в файл «%1»?").arg(target),
          QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save) == QMessageBox::Save)
    WriteSolution(current);
}

QString EditorWindow::NoSolutionText() {
  return Texts::tr(
      "У этого уровня нет решения: его не прошли в проверке игрой (F5) и не нашли поиском (F6) с тех "
      "пор, как его изменили.");
}

bool EditorWindow::WatchSolution(int level) {
  const auto solution = solutions_.find(level);
  if (solution == solutions_.end()) {
    QMessageBox::warning(this, Title(), NoSolutionText());
    return false;
  }
  // As in a test play, the level cannot change while it is shown.
  setEnabled(false);
  const bool shown = editor::WatchSolution(model_.Document(), side_, level, solution->second, dataFolder_);
  setEnabled(true);
  activateWindow();
  return shown;
}

bool EditorWindow::WriteSolution(int level) {
  const auto solution = solutions_.find(level);
  QString problem;
  if (solution == solutions_.end()) {
    problem = NoSolutionText();
  } else if (file_.empty()) {
    problem = Texts::tr("Сначала сохраните набор: решение записывается рядом с ним.");
  } else if (!IsSaved()) {
    problem = Texts::tr("Сначала сохраните набор: решение должно подходить к уровню, записанному в файле.");
  } else {
    const std::filesystem::path file = SolutionFile(file_, level);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (const auto written = WriteFileAtomically(file, solution->second); !written) {
      problem = Texts::tr("Не удалось записать решение: %1").arg(Reason(WriteFailureReason(written.failure().error)));
    } else {
      statusBar()->showMessage(Texts::tr("Решение записано: %1").arg(QString::fromStdString(PathToUtf8(file))),
                               kStatusMessageMs);
      return true;
    }
  }
  QMessageBox::warning(this, Title(), problem);
  return false;
}

bool EditorWindow::IsSearching() const {
  return search_.IsRunning();
}

void EditorWindow::FindSolution(int budgetSeconds) {
  const int current = CurrentLevel();
  if (current < 0 || search_.IsRunning()) return;
  checker_->ClearNote();
  searchedLevel_ = current;
  searchProgress_->setRange(0, budgetSeconds);
  searchProgress_->setValue(0);
  searchProgress_->setFormat(Texts::tr("Поиск решения: %1 из %2 с").arg(0).arg(budgetSeconds));
  searchProgress_->setVisible(true);
  searchCancel_->setVisible(true);
  search_.Start(model_.Document(), current, budgetSeconds);
}

void EditorWindow::CancelSearch() {
  if (!search_.IsRunning()) return;
  search_.Cancel();
  searchProgress_->setVisible(false);
  searchCancel_->setVisible(false);
  statusBar()->showMessage(Texts::tr("Поиск решения прерван."), kStatusMessageMs);
}

void EditorWindow::SearchEnded(const SearchOutcome& outcome) {
  searchProgress_->setVisible(false);
  searchCancel_->setVisible(false);
  const int level = search_.Level();
  const QString seconds = QString::number(outcome.seconds, 'f', 1);
  switch (outcome.kind) {
    case SearchOutcome::Kind::Found:
      solutions_[level] = outcome.script;
      checker_->ShowNote(level, Texts::tr("решение найдено поиском за %1 с (годится для %2 из %3 зёрен случайности)")
                                    .arg(seconds)
                                    .arg(outcome.holdingSeeds)
                                    .arg(SolutionSearch::kSeeds));
      statusBar()->showMessage(
          IsSaved() ? Texts::tr("Решение найдено: Уровень → Посмотреть решение, Уровень → Записать решение.")
                    : Texts::tr("Решение найдено: Уровень → Посмотреть решение; сохраните набор, чтобы записать его."),
          kStatusMessageMs);
      break;
    case SearchOutcome::Kind::NotFound:
      checker_->ShowNote(level, Texts::tr("решение не найдено за %1 с").arg(seconds));
      break;
    case SearchOutcome::Kind::Failed:
      checker_->ShowNote(level, Texts::tr("поиск решения не удался: %1").arg(outcome.reason));
      break;
  }
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  const bool discard = closingBySignal_ || ConfirmDiscard();
  // A close signal while the question was open closes the window all the same.
  if (discard || closingBySignal_) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace quarzel::editor
