#pragma once

// What the editor's tests share: a file's bytes, a wait on the event loop
// and the answer to a message box.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace quarzel::testing {

// The whole file; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lets the event loop run until `done` holds or a few seconds have passed.
inline bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Clicks `button` of the first message box shown from now on, however deep
// in the event loop it is shown; the box's text once it was clicked.
inline std::shared_ptr<std::optional<QString>> AnswerWhenAsked(QMessageBox::StandardButton button) {
  auto answered = std::make_shared<std::optional<QString>>();
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, button, answered] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    poll->deleteLater();
    poll->stop();
    *answered = box->text();
    box->button(button)->click();
  });
  poll->start(10);
  return answered;
}

}  // namespace quarzel::testing
