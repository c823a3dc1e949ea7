#include "framework/internal/WholeTextFit.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QRect>
#include <QRectF>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace gui::internal {

namespace {

// QLineEdit lays its text out this many pixels inside its contents on either side.
constexpr int kLineMargin = 2;

// QLineEdit describes itself to its style through a protected member; the room for the text is
// measured from the same description it paints with.
struct StyleOptionReader : QLineEdit {
  static QStyleOptionFrame Of(const QLineEdit& field) {
    QStyleOptionFrame option;
    (field.*&StyleOptionReader::initStyleOption)(&option);
    return option;
  }
};

// The width QLineEdit lays text out in: its contents as its style gives them (inside the frame),
// less its text margins and its own margin on either side.
int TextRoom(const QLineEdit& field) {
  const QStyleOptionFrame option = StyleOptionReader::Of(field);
  const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
  return contents.marginsRemoved(field.textMargins()).width() - 2 * kLineMargin;
}

// The width `text` needs in `font`. QLineEdit scrolls a text whose advance, rounded, and one
// pixel for the cursor exceed its room; and the ink of the first or last glyph may reach past the
// advance (a negative bearing), which must not be cut either.
qreal WidthNeeded(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  const QRectF ink = metrics.boundingRect(text);
  const qreal advance = std::round(metrics.horizontalAdvance(text)) + 1;
  return std::max(advance, std::ceil(ink.right())) - std::min<qreal>(0, std::floor(ink.left()));
}

QFont WithPixelSize(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

// `font` when `text` fits the room in it; else the same font at the largest size at which it
// fits. Qt draws a font at a whole number of pixels, so that is the step; the search starts
// where the advance scales to, as glyphs grow almost in proportion to the size, and then moves to
// the largest size that fits (hinting and rounding make the proportion inexact).
QFont FontShowingWhole(const QString& text, const QFont& font, int room) {
  if (text.isEmpty() || room < 2 || WidthNeeded(text, font) <= room) return font;
  const int full = QFontInfo(font).pixelSize();
  const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
  if (full < 2 || advance <= 0) return font;
  const auto fits = [&](int pixels) { return WidthNeeded(text, WithPixelSize(font, pixels)) <= room; };
  int pixels = std::clamp(static_cast<int>(full * (room - 1) / advance), 1, full - 1);
  while (pixels > 1 && !fits(pixels)) --pixels;
  while (pixels + 1 < full && fits(pixels + 1)) ++pixels;
  return WithPixelSize(font, pixels);
}

}  // namespace

WholeTextFit::WholeTextFit(QLineEdit* field) : QObject(field), field_(field), programFont_(field->font()) {
  field->installEventFilter(this);
  connect(field, &QLineEdit::textChanged, this, &WholeTextFit::refit);
}

bool WholeTextFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != field_) return false;
  switch (event->type()) {
    case QEvent::FontChange:
      if (settingFont_) break;
      programFont_ = field_->font();
      refit();
      break;
    case QEvent::Resize:
    case QEvent::ReadOnlyChange:
    case QEvent::StyleChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::Paint:
      refit();
      break;
    default:
      break;
  }
  return false;
}

void WholeTextFit::refit() {
  const QFont wanted =
      field_->isReadOnly() ? FontShowingWhole(field_->displayText(), programFont_, TextRoom(*field_)) : programFont_;
  if (wanted == field_->font()) return;
  settingFont_ = true;
  field_->setFont(wanted);
  settingFont_ = false;
}

}  // namespace gui::internal
