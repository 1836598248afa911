#include "desktop/dialogs/about_dialog.h"

namespace quarzel::desktop {
namespace {

constexpr char kInstruction[] =
    "Вам нужно собрать несколько кристаллов, чтобы пропустили в дверь. Помните: если сбросить камень на врага, он "
    "взорвется.";
constexpr char kCredit[] = "Made by the Quarzel team";
constexpr int kInstructionWidth = 211;

}  // namespace

AboutDialog::AboutDialog(QWidget* parent, const DialogArt& art)
    : GameDialog(parent, art, "О программе", QSize(315, 256), kLightGrey) {
  setObjectName("frmAbout");
  AddIcon({40, 16});
  AddTitle("Quarzel", {155, 4});
  SetUnderline(112, 280, 31);
  AddText("for Windows", {156, 32}, GothicFont(9.75), kDarkBlue, "Label5");
  QLabel* instruction = AddText(kInstruction, {96, 60}, GothicFont(11.25, true), kTitleBlue, "Label3");
  instruction->setWordWrap(true);
  instruction->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  instruction->setFixedWidth(kInstructionWidth);
  instruction->setFixedHeight(instruction->heightForWidth(kInstructionWidth));
  connect(AddButton("OK", {96, 200, 210, 24}, "cmdOK"), &DialogButton::clicked, this, &QDialog::accept);
  AddText(kCredit, {100, 240}, CopperplateFont(11.25), kDarkBlue, "Label4");
  AddEmblem({36, 200, 45, 35});
}

}  // namespace quarzel::desktop
