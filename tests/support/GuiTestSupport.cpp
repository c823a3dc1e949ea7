#include "support/GuiTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QResource>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cctype>
#include <cstddef>
#include <functional>
#include <iterator>

#include "framework/Testing.h"

namespace testsupport {

BeepCounter::BeepCounter() {
  gui::testing::SetBeepHook([this] { ++count_; });
}
BeepCounter::~BeepCounter() { gui::testing::SetBeepHook({}); }

ModalAnswerer::ModalAnswerer(int readMs) : timer_(new QTimer) {
  timer_->setInterval(10);
  QPointer<QMessageBox> seen;
  QElapsedTimer up;
  auto answer = [this, readMs, seen, up]() mutable {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (box != seen) {
      seen = box;
      up.start();
    }
    if (up.elapsed() < readMs) return;
    texts_ << box->text();
    if (auto* ok = box->button(QMessageBox::Ok)) ok->click();
    else box->close();
  };
  QObject::connect(timer_, &QTimer::timeout, answer);
  timer_->start();
}
ModalAnswerer::~ModalAnswerer() { delete timer_; }

ResourceFile::ResourceFile(const QString& path)
    : path_(path), registered_(QResource::registerResource(path)) {}
ResourceFile::~ResourceFile() {
  if (registered_) QResource::unregisterResource(path_);
}

std::string CaseName(const char* what) {
  std::string name;
  for (const char* p = what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

void MenuKeyAsX(QWidget* to) {
  const QPoint at = to->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  QContextMenuEvent request(QContextMenuEvent::Keyboard, at, to->mapToGlobal(at));
  QApplication::sendEvent(to, &request);
  QWidget* focus = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
  if (focus) QTest::keyClick(focus, Qt::Key_Menu);
}

void DoubleClickAsX(QWidget* widget, QPoint at, const std::function<void()>& onPress) {
  QWidget* top = widget->window();
  const QPointer<QWindow> window = top->windowHandle();
  const QPointF local = widget->mapTo(top, at);
  const QPointF global = top->mapToGlobal(local);
  // Well after any click QTest made before, and so long before its next one that neither pairs
  // with these presses.
  const int start = QTest::lastMouseTimestamp + 2 * QTest::mouseDoubleClickInterval;
  struct Step {
    int at;  // ms after the first press
    QEvent::Type type;
  };
  const Step steps[] = {{0, QEvent::MouseButtonPress},
                        {20, QEvent::MouseButtonRelease},
                        {120, QEvent::MouseButtonPress},
                        {140, QEvent::MouseButtonRelease}};
  QTest::lastMouseTimestamp = start + steps[3].at + 2 * QTest::mouseDoubleClickInterval;

  // Each step has a timer of its own: a timer does not fire again while its own callback runs, and
  // the first press's callback may be running a message box's event loop when the second is due.
  // Steps go in order: one waits while `onPress` of the one before runs events, but not while the
  // program is still busy with an event already sent.
  std::size_t next = 0;
  bool inOnPress = false;
  QObject hand;
  std::function<void(std::size_t)> take = [&](std::size_t i) {
    if (inOnPress || next != i) {
      QTimer::singleShot(5, &hand, [&take, i] { take(i); });
      return;
    }
    const bool press = steps[i].type == QEvent::MouseButtonPress;
    if (press && onPress) {
      inOnPress = true;
      onPress();
      inOnPress = false;
    }
    ++next;
    if (window)
      qt_handleMouseEvent(window, local, global, press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton,
                          steps[i].type, Qt::NoModifier, start + steps[i].at);
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) QTimer::singleShot(steps[i].at, &hand, [&take, i] { take(i); });
  WaitFor([&] { return next == std::size(steps); });
}

void PasteByContextMenu(QLineEdit* edit) {
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(edit, &click);
  if (QMenu* menu = OpenMenu()) {
    for (QAction* action : menu->actions())
      if (action->text().startsWith(QStringLiteral("&Paste"))) action->trigger();
  }
  CloseMenu();
}

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void CloseMenu() {
  if (QMenu* menu = OpenMenu()) menu->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Pump(int ms) {
  QElapsedTimer clock;
  clock.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  } while (clock.elapsed() < ms);
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

}  // namespace testsupport
