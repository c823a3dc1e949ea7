// Compute through the real window: the inputs typed with real key clicks (or set as a paste
// would set them), a real mouse press on the Compute picture, and what the user then sees: the
// message box, the focus, the result field.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>

#include "MainWindowFixture.h"
#include "app/SharedInstances.h"
#include "windows/helpWnd.h"

namespace {

const char* const kEnterRxx = "Please enter the Reliability of the first test";
const char* const kEnterRyy = "Please enter the Reliability of the second test";
const char* const kEnterRxy = "Please enter the correlation between the two tests";
const char* const kRangeRxx = "Reliability of first test must range from 0.00 to 1.00";
const char* const kRangeRyy = "Reliability of second test must range from 0.00 to 1.00";
const char* const kRangeRxy = "Correlation between tests must range from 0.00 to 1.00";

enum class Entry { Typed, Pasted };
enum class Field { None, Rxx, Ryy, Rxy };

struct Case {
  const char* what;
  const char* rxx;
  const char* ryy;
  const char* rxy;
  Entry entry;
  const char* result;   // the text shown in the result field, or nullptr on a fault
  const char* message;  // the fault's message, or nullptr on success
  Field focus;          // the field at fault
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

const Case kCases[] = {
    {"the worked example", "0.8", "0.7", "0.5", Entry::Typed, ".5000", nullptr, Field::None},
    {"all zero", "0", "0", "0", Entry::Typed, ".0000", nullptr, Field::None},
    {"no correlation gives the mean", "0.6", "0.9", "0", Entry::Typed, ".7500", nullptr, Field::None},
    {"0 and 1 are in range", "0", "1", "0.2", Entry::Typed, ".3750", nullptr, Field::None},
    {"perfect reliabilities give 1", "1", "1", "0.3", Entry::Typed, "1.0000", nullptr, Field::None},
    {"positive correlation", "0.9", "0.9", "0.5", Entry::Typed, ".8000", nullptr, Field::None},
    {"the sign of the correlation plays no part", "0.9", "0.9", "-0.5", Entry::Typed, ".8000", nullptr, Field::None},
    {"negative result", "0.5", "0.5", "0.7", Entry::Typed, "-.6667", nullptr, Field::None},
    {"large negative result", "0", "0", ".99", Entry::Typed, "-99.0000", nullptr, Field::None},
    {"result longer than the field's limit is shown whole", "0", "0", ".999999", Entry::Typed, "-999999.0000",
     nullptr, Field::None},
    {"a result longer than the field still shows its sign", ".5", ".5", "-.99999", Entry::Typed, "-49999.0000",
     nullptr, Field::None},
    {"correlation 1 passes and divides by zero", "0.5", "0.5", "1", Entry::Typed, "-INF", nullptr,
     Field::None},
    {"correlation -1 passes and divides by zero", "0.5", "0.5", "-1", Entry::Typed, "-INF", nullptr,
     Field::None},
    {"zero by zero", "1", "1", "1", Entry::Typed, "NAN", nullptr, Field::None},
    {"a lone point and a lone minus are not empty", ".", ".", "-", Entry::Typed, ".0000", nullptr, Field::None},
    {"pasted letters read as zero", "abc", "0.5", "0", Entry::Pasted, ".2500", nullptr, Field::None},
    {"pasted blank is not empty", " ", "0.5", "0.5", Entry::Pasted, "-.5000", nullptr, Field::None},

    {"nothing entered", "", "", "", Entry::Typed, nullptr, kEnterRxx, Field::Rxx},
    {"Ryy empty is reported before Rxx's range", "5", "", "", Entry::Typed, nullptr, kEnterRyy, Field::Ryy},
    {"Rxy empty", "0.5", "0.5", "", Entry::Typed, nullptr, kEnterRxy, Field::Rxy},
    {"Rxx just above 1", "1.00001", "0.5", "0.5", Entry::Typed, nullptr, kRangeRxx, Field::Rxx},
    {"Ryy just above 1", "0.5", "1.00001", "0.5", Entry::Typed, nullptr, kRangeRyy, Field::Ryy},
    {"Rxy above 1", "0.5", "0.5", "1.01", Entry::Typed, nullptr, kRangeRxy, Field::Rxy},
    {"Rxy below -1", "0.5", "0.5", "-1.01", Entry::Typed, nullptr, kRangeRxy, Field::Rxy},
    {"two fields out of range: only the first is reported", "2", "3", "0.5", Entry::Typed, nullptr, kRangeRxx,
     Field::Rxx},
    {"pasted negative Rxx", "-0.5", "0.5", "0.5", Entry::Pasted, nullptr, kRangeRxx, Field::Rxx},
    {"pasted exponent reads as a number", "0.5", "1e3", "0.5", Entry::Pasted, nullptr, kRangeRyy, Field::Ryy},
};

// The position of the first character a field shows: the one at the left edge of its text.
int FirstShown(QLineEdit* edit) {
  const QRect text = edit->contentsRect();
  return edit->cursorPositionAt(QPoint(text.left() + 4, text.center().y()));
}

// The position after the last character the field shows: the one at the right edge of its text.
int LastShown(QLineEdit* edit) {
  const QRect text = edit->contentsRect();
  return edit->cursorPositionAt(QPoint(text.right() - 4, text.center().y()));
}

class Compute : public MainWindowTest, public ::testing::WithParamInterface<Case> {
 protected:
  void Enter(const std::shared_ptr<gui::TextField>& field, const char* text, Entry entry) {
    if (entry == Entry::Typed) Type(field, QString::fromUtf8(text));
    else field->Text(text);  // paste reaches the field without its key filter
    ASSERT_EQ(field->Text(), text);
  }

  std::shared_ptr<gui::TextField> FieldOf(Field f) const {
    switch (f) {
      case Field::Rxx: return wnd->RxxFld();
      case Field::Ryy: return wnd->RyyFld();
      case Field::Rxy: return wnd->RxyFld();
      case Field::None: break;
    }
    return nullptr;
  }

  bool ResultShown() const { return W(wnd->RdFld())->isVisible() && W(wnd->RdText())->isVisible(); }

  // Enters the case's inputs, clicks Compute (a double click when `twice`) and checks what the
  // user sees: one message and the focus in the field at fault, or the result.
  void ExpectOutcome(const Case& c, bool twice);
};

void Compute::ExpectOutcome(const Case& c, bool twice) {
  Enter(wnd->RxxFld(), c.rxx, c.entry);
  Enter(wnd->RyyFld(), c.ryy, c.entry);
  Enter(wnd->RxyFld(), c.rxy, c.entry);
  // The focus starts where no check sends it, so that a move (or none) shows.
  Focus(wnd->Text6());

  testsupport::BeepCounter beeps;
  // A user reads a message for longer than a double click takes: its second press comes while the
  // box is up.
  testsupport::ModalAnswerer answerer(twice ? 300 : 0);
  if (twice) DoubleClick(wnd->ComputeCanvas());
  else Press(wnd->ComputeCanvas());
  testsupport::Pump(50);

  EXPECT_EQ(beeps.count(), 0);
  if (c.message) {
    EXPECT_EQ(answerer.texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(FocusEndsIn(FieldOf(c.focus)));
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(wnd->RdFld()->Text(), "");
  } else {
    EXPECT_TRUE(answerer.texts().isEmpty()) << answerer.texts().join("|").toStdString();
    EXPECT_TRUE(ResultShown());
    EXPECT_EQ(wnd->RdFld()->Text(), c.result);
    EXPECT_EQ(Edit(wnd->RdFld())->text().toStdString(), c.result);
    // A result wider than the field is read from its start: the sign and the leading digits
    // must be in view, with the insertion point before them.
    EXPECT_EQ(FirstShown(Edit(wnd->RdFld())), 0) << "the field shows " << c.result << " from character "
                                                 << FirstShown(Edit(wnd->RdFld()));
    EXPECT_EQ(Edit(wnd->RdFld())->cursorPosition(), 0);
    EXPECT_EQ(QApplication::focusWidget(), W(wnd->Text6()));
  }
  // Compute reads the inputs and never changes them.
  EXPECT_EQ(wnd->RxxFld()->Text(), c.rxx);
  EXPECT_EQ(wnd->RyyFld()->Text(), c.ryy);
  EXPECT_EQ(wnd->RxyFld()->Text(), c.rxy);
}

TEST_P(Compute, ShowsTheResultOrNamesTheFirstFault) { ExpectOutcome(GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(Cases, Compute, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

// A double click is two presses with the outcome of one: the same result, or the one message
// (the second press comes while it is up) and the focus in the field at fault.
const Case kDoubleClickCases[] = {
    {"the worked example", "0.8", "0.7", "0.5", Entry::Typed, ".5000", nullptr, Field::None},
    {"a result wider than its field", ".5", ".5", "-.99999", Entry::Typed, "-49999.0000", nullptr, Field::None},
    {"nothing entered", "", "", "", Entry::Typed, nullptr, kEnterRxx, Field::Rxx},
    {"Rxy above 1", "0.5", "0.5", "1.01", Entry::Typed, nullptr, kRangeRxy, Field::Rxy},
};

using ComputeDoubleClick = Compute;

TEST_P(ComputeDoubleClick, GivesWhatOnePressGives) { ExpectOutcome(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(Cases, ComputeDoubleClick, ::testing::ValuesIn(kDoubleClickCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

using ComputeScenario = MainWindowTest;

// A wide result stays whole in view however the user moves through its field: the Tab chain
// selects all of the read-only field and puts the cursor at its end, a click and End put the
// cursor there, the focus goes to another window or to the menu bar, and the same result is
// written again; none of it may scroll the field.
TEST_F(ComputeScenario, AWideResultStaysWholeInViewHoweverTheUserMovesThroughIt) {
  Type(wnd->RxxFld(), "0");
  Type(wnd->RyyFld(), "0");
  Type(wnd->RxyFld(), ".999999");
  Press(wnd->ComputeCanvas());
  ASSERT_EQ(wnd->RdFld()->Text(), "-999999.0000");
  QLineEdit* rd = Edit(wnd->RdFld());
  const auto whole = [rd] {
    testsupport::Pump();  // the field scrolls when it paints
    return FirstShown(rd) == 0 && LastShown(rd) == rd->text().size();
  };
  EXPECT_TRUE(whole()) << "after Compute";

  QTest::mouseClick(W(wnd->RxxFld()), Qt::LeftButton);
  QTest::keyClick(W(wnd->RxxFld()), Qt::Key_Tab);
  ASSERT_TRUE(FocusEndsIn(wnd->RdFld())) << "the result field is next in the tab chain";
  EXPECT_EQ(rd->selectedText(), rd->text()) << "Tab has selected all of it";
  EXPECT_TRUE(whole()) << "in the field, entered by Tab";
  QTest::keyClick(rd, Qt::Key_Tab);
  ASSERT_TRUE(FocusEndsIn(wnd->RyyFld()));
  EXPECT_TRUE(whole()) << "after the Tab out of it";
  EXPECT_EQ(wnd->RdFld()->Text(), "-999999.0000");

  QTest::mouseClick(rd, Qt::LeftButton);
  QTest::keyClick(rd, Qt::Key_End);
  EXPECT_TRUE(whole()) << "after End in the field";
  QTest::mouseClick(W(wnd->RxxFld()), Qt::LeftButton);
  ASSERT_TRUE(FocusEndsIn(wnd->RxxFld()));
  EXPECT_TRUE(whole()) << "after a click elsewhere";

  // Away from the window, or with the menu bar holding the keyboard, the field keeps the focus
  // within its window.
  QTest::mouseClick(rd, Qt::LeftButton);
  QTest::keyClick(rd, Qt::Key_End);
  Press(wnd->Help());
  QWidget* help = gui::testing::WidgetOf(*mobrigan::implicit::helpWnd());
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  EXPECT_TRUE(whole()) << "while the help window is active";
  help->close();
  W(wnd->RdFld())->window()->activateWindow();
  ASSERT_TRUE(FocusEndsIn(wnd->RdFld()));
  QTest::keyClick(rd, Qt::Key_End);
  QTest::keyPress(rd, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(rd, Qt::Key_Alt, Qt::AltModifier);
  ASSERT_NE(QApplication::focusWidget(), rd) << "the menu bar has the keyboard";
  EXPECT_TRUE(whole()) << "while the menu bar has the keyboard";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  // The same result again, written while the cursor is at the end of the field.
  QTest::mouseClick(rd, Qt::LeftButton);
  QTest::keyClick(rd, Qt::Key_End);
  Press(wnd->ComputeCanvas());
  EXPECT_TRUE(whole()) << "after the same result was computed again";
  EXPECT_EQ(rd->cursorPosition(), 0);
  EXPECT_EQ(wnd->RdFld()->Text(), "-999999.0000");
}

// ---- results wider than the field at the system font ----------------------------------------

// The result field's contents as its style lays them out: inside its frame.
QRect ContentsOf(QLineEdit* edit) {
  struct Reader : QLineEdit {
    using QLineEdit::initStyleOption;
  };
  QStyleOptionFrame option;
  (edit->*&Reader::initStyleOption)(&option);
  return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
}

// The width QLineEdit lays a text out in: its contents less the two pixels it keeps free on
// either side. A text wider than this scrolls.
int TextRoom(QLineEdit* edit) { return ContentsOf(edit).width() - 4; }

// The width the field's text takes in `font` as QLineEdit reckons it: its advance, rounded, and
// a pixel for the cursor.
int TextWidth(QLineEdit* edit, const QFont& font) {
  return qRound(QFontMetricsF(font).horizontalAdvance(edit->text())) + 1;
}

// The first and last columns of the field, inside its frame, where the text leaves ink, from a
// picture of the field as it is drawn; -1 where there is none.
struct Ink {
  int left = -1, right = -1;
};
Ink InkOf(QLineEdit* edit) {
  const QImage face = edit->grab().toImage();
  const QRect inside = ContentsOf(edit);
  Ink ink;
  for (int x = inside.left(); x <= inside.right(); ++x) {
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      if (qGray(face.pixel(x, y)) < 160) {
        if (ink.left < 0) ink.left = x;
        ink.right = x;
        break;
      }
    }
  }
  return ink;
}

struct WideCase {
  const char* what;
  const char* rxx;
  const char* ryy;
  const char* rxy;
  const char* result;
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.what; }

const WideCase kWideCases[] = {
    {"the widest result", "0", "0", ".999999", "-999999.0000"},
    {"one digit fewer", "0", "0", ".99999", "-99999.0000"},
    {"a negative correlation", ".5", ".5", "-.99999", "-49999.0000"},
    {"wide only in a large font", "0", "0", ".99", "-99.0000"},
    {"minus infinity", ".5", ".5", "1", "-INF"},
};

// The application font, that is the system font the result field's size 0 stands for, at the
// case's size, while the window is made and used.
class WideResult : public MainWindowTest, public ::testing::WithParamInterface<std::tuple<WideCase, int>> {
 protected:
  void SetUp() override {
    systemFont_ = QApplication::font();
    QFont font = systemFont_;
    font.setPointSize(std::get<1>(GetParam()));
    QApplication::setFont(font);
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    QApplication::setFont(systemFont_);
  }

 private:
  QFont systemFont_;
};

// The whole result is in view, every character of it, centred: in the system font where it fits
// the field, else in the same font just small enough to fit. Nothing scrolls when the Tab chain
// passes through the field.
TEST_P(WideResult, IsShownWholeInTheSystemFontOrJustSmallEnoughToFit) {
  const WideCase& c = std::get<0>(GetParam());
  Type(wnd->RxxFld(), c.rxx);
  Type(wnd->RyyFld(), c.ryy);
  Type(wnd->RxyFld(), c.rxy);
  Press(wnd->ComputeCanvas());
  ASSERT_EQ(wnd->RdFld()->Text(), c.result);
  QLineEdit* rd = Edit(wnd->RdFld());
  const QFont system = QApplication::font();
  const int room = TextRoom(rd);

  const auto expectWhole = [&](const char* when) {
    SCOPED_TRACE(when);
    testsupport::Pump();  // the field scrolls when it paints
    EXPECT_LE(TextWidth(rd, rd->font()), room) << "as drawn, in " << rd->font().toString().toStdString();
    EXPECT_EQ(FirstShown(rd), 0);
    EXPECT_EQ(LastShown(rd), rd->text().size());
  };
  // Ink inside the frame with a margin on either side, and about as much on the one as on the
  // other: no glyph is cut at the frame, and the text is centred as laid out.
  const auto expectInkInside = [&](const char* when) {
    SCOPED_TRACE(when);
    const QRect inside = ContentsOf(rd);
    const Ink ink = InkOf(rd);
    ASSERT_GE(ink.left, 0) << "no text drawn";
    const int leftGap = ink.left - inside.left(), rightGap = inside.right() - ink.right;
    EXPECT_GE(leftGap, 2);
    EXPECT_GE(rightGap, 2);
    EXPECT_LE(std::abs(leftGap - rightGap), 3) << "ink from " << ink.left << " to " << ink.right;
  };

  expectWhole("after Compute");
  expectInkInside("after Compute");
  EXPECT_EQ(rd->font().family(), system.family());
  EXPECT_EQ(rd->font().bold(), system.bold());
  if (TextWidth(rd, system) <= room) {
    EXPECT_EQ(rd->font().pointSizeF(), system.pointSizeF()) << "a text that fits keeps the system font's size";
    EXPECT_EQ(rd->font().pixelSize(), system.pixelSize());
  } else {
    QFont larger = rd->font();
    larger.setPixelSize(QFontInfo(rd->font()).pixelSize() + 1);
    EXPECT_GT(TextWidth(rd, larger), room) << "drawn just small enough: a pixel larger would not fit";
  }

  QTest::mouseClick(W(wnd->RxxFld()), Qt::LeftButton);
  QTest::keyClick(W(wnd->RxxFld()), Qt::Key_Tab);
  ASSERT_TRUE(FocusEndsIn(wnd->RdFld()));
  ASSERT_EQ(rd->selectedText(), rd->text()) << "Tab has selected all of it";
  expectWhole("with the focus in the field by Tab");
  QTest::keyClick(rd, Qt::Key_Tab);
  ASSERT_TRUE(FocusEndsIn(wnd->RyyFld()));
  expectWhole("after Tab out of the field");
  expectInkInside("after Tab out of the field");
}

INSTANTIATE_TEST_SUITE_P(Cases, WideResult,
                         ::testing::Combine(::testing::ValuesIn(kWideCases), ::testing::Values(9, 11, 14)),
                         [](const auto& info) {
                           return testsupport::CaseName(std::get<0>(info.param).what) + "_at_" +
                                  std::to_string(std::get<1>(info.param)) + "pt";
                         });

TEST_F(ComputeScenario, AFailedPressLeavesTheEarlierResultAsItWas) {
  Type(wnd->RxxFld(), "0.8");
  Type(wnd->RyyFld(), "0.7");
  Type(wnd->RxyFld(), "0.5");
  {
    testsupport::ModalAnswerer answerer;
    Press(wnd->ComputeCanvas());
    ASSERT_TRUE(answerer.texts().isEmpty());
    ASSERT_EQ(wnd->RdFld()->Text(), ".5000");
  }

  // The second test's reliability is erased, then out of range: each press names its fault
  // and the result of the first press stays on display beside the changed inputs.
  Focus(wnd->RyyFld());
  for (int i = 0; i < 3; ++i) QTest::keyClick(W(wnd->RyyFld()), Qt::Key_Backspace);
  ASSERT_EQ(wnd->RyyFld()->Text(), "");
  {
    testsupport::ModalAnswerer answerer;
    Press(wnd->ComputeCanvas());
    EXPECT_EQ(answerer.texts(), QStringList{kEnterRyy});
  }
  Type(wnd->RyyFld(), "7");
  {
    testsupport::ModalAnswerer answerer;
    Press(wnd->ComputeCanvas(), QPoint(100, 30));
    EXPECT_EQ(answerer.texts(), QStringList{kRangeRyy});
  }
  EXPECT_TRUE(W(wnd->RdFld())->isVisible());
  EXPECT_TRUE(W(wnd->RdText())->isVisible());
  EXPECT_EQ(wnd->RdFld()->Text(), ".5000");

  // Once the input is fixed, the next press writes the new result over the old one.
  QTest::keyClick(W(wnd->RyyFld()), Qt::Key_Backspace);
  Type(wnd->RyyFld(), ".9");
  {
    testsupport::ModalAnswerer answerer;
    Press(wnd->ComputeCanvas());
    EXPECT_TRUE(answerer.texts().isEmpty());
  }
  EXPECT_EQ(wnd->RdFld()->Text(), ".7000");
}

}  // namespace
