// Keeps the whole text of a read-only line edit in view.
#pragma once

#include <QFont>
#include <QObject>

class QEvent;
class QLineEdit;

namespace gui::internal {

// A read-only field shows what the program wrote into it, and the user cannot scroll through it
// by editing, so all of it must be in view. While the field is read-only and its text is wider
// than the room QLineEdit lays text out in, the field is given its program font at the largest
// size that fits that text, worked out from the font's metrics; any text that fits, and every
// text of an editable field, is shown in the program font itself. The program font is the one
// last set on the field by anyone but this fitter. The fit is worked out again whenever the text,
// the font, the size, the read-only state, the style or the screen changes, and before every
// paint (for whatever else narrows the room, such as the frame).
class WholeTextFit : public QObject {
  Q_OBJECT

 public:
  // Watches `field` for as long as the field lives (it becomes the fitter's parent).
  explicit WholeTextFit(QLineEdit* field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refit();

  QLineEdit* field_;
  QFont programFont_;
  bool settingFont_ = false;  // the font change under way is the fitter's own
};

}  // namespace gui::internal
