/*
 * Builds the whole dialog once in the constructor, at fixed places in designed pixels, from the
 * helpers of GameDialog; OK closes it through accept().
 */
#include "desktop/dialogs/about_dialog.h"

#include "desktop/texts.h"

namespace quarzel::desktop {
namespace {

// The macro only marks the text for the translation tools; the lookup happens at Texts::tr in the
// constructor, in the language set by then.
const char* const kInstruction = QT_TRANSLATE_NOOP(
    "Quarzel",
    "Вам нужно собрать несколько кристаллов, чтобы пропустили в дверь. Помните: если сбросить камень на врага, он "
    "взорвется.");
const char* const kCredit = QT_TRANSLATE_NOOP("Quarzel", "Made by the Quarzel team");
constexpr int kInstructionWidth = 211;

}  // namespace

AboutDialog::AboutDialog(QWidget* parent, const DialogArt& art)
    : GameDialog(parent, art, Texts::tr("О программе"), QSize(315, 256), kLightGrey) {
  setObjectName("frmAbout");
  AddIcon({40, 16});
  AddTitle("Quarzel", {155, 4});
  SetUnderline(112, 280, 31);
  AddText(Texts::tr("for Windows"), {156, 32}, GothicFont(9.75), kDarkBlue, "Label5");
  QLabel* instruction = AddText(Texts::tr(kInstruction), {96, 60}, GothicFont(11.25, true), kTitleBlue, "Label3");
  instruction->setWordWrap(true);
  instruction->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  instruction->setFixedWidth(kInstructionWidth);
  // AddText sized the label for unwrapped text, so the height is worked out again, after the
  // wrapping and font it depends on are set.
  instruction->setFixedHeight(instruction->heightForWidth(kInstructionWidth));
  connect(AddButton(Texts::tr("OK"), {96, 200, 210, 24}, "cmdOK"), &DialogButton::clicked, this, &QDialog::accept);
  AddText(Texts::tr(kCredit), {100, 240}, CopperplateFont(11.25), kDarkBlue, "Label4");
  AddEmblem({36, 200, 45, 35});
}

}  // namespace quarzel::desktop
