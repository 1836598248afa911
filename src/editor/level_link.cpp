#include "editor/level_link.h"

#include <QByteArray>

namespace quarzel::editor {

QString LevelLinkFragment(const PackLevel& level) {
  QByteArray text;
  for (const std::string& line : PackLines(PackDocument{{level}, TextEncoding::Utf8, LineEnd::Lf, false})) {
    text += QByteArray::fromStdString(line) + '\n';
  }
  const QByteArray packed = qCompress(text, 9);
  return "#level=" +
         QString::fromLatin1(packed.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace quarzel::editor
