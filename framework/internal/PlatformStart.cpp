#include "framework/internal/PlatformStart.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace gui::internal {

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

struct Holding {
  std::mutex lock;
  std::vector<HeldMessage> messages;
  std::string programName;
  const std::function<void(const std::string&)>* giveUp = nullptr;
};

Holding& Held() {
  static Holding holding;
  return holding;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  Holding& h = Held();
  if (type == QtFatalMsg) {
    // Qt's words and advice ("reinstalling the application may fix this problem") are dropped
    // with the warnings that led up to them: the one line the user gets says what is wrong.
    (*h.giveUp)(NoDisplayReport(h.programName));
    std::abort();  // giveUp must not return; should it, this is what Qt would have done
  }
  std::lock_guard<std::mutex> guard(h.lock);
  h.messages.push_back({type, QByteArray(context.file), QByteArray(context.function), QByteArray(context.category),
                        context.line, text});
}

std::string Quoted(const char* value) { return std::string("\"") + value + "\""; }

}  // namespace

std::string NoDisplayReport(const std::string& programName) {
  const auto set = [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
  };
  const std::string platform = set("QT_QPA_PLATFORM") ? set("QT_QPA_PLATFORM") : "";
  // The platform the user named, or the displays Qt tries by itself: Wayland, then X.
  const bool xOnly = platform.rfind("xcb", 0) == 0;
  const bool waylandOnly = platform.rfind("wayland", 0) == 0;
  if (!platform.empty() && !xOnly && !waylandOnly)
    return programName + ": no display could be opened with the platform " + Quoted(platform.c_str()) +
           " that QT_QPA_PLATFORM names; start " + programName + " from a desktop session.";
  const char* x = waylandOnly ? nullptr : set("DISPLAY");
  const char* wayland = xOnly ? nullptr : set("WAYLAND_DISPLAY");
  const std::string todo = "; start " + programName + " from a desktop session.";
  std::string which;
  if (wayland && x)
    which = ": neither the Wayland display " + Quoted(wayland) + " (WAYLAND_DISPLAY) nor the X display " +
            Quoted(x) + " (DISPLAY) answers";
  else if (wayland)
    which = ": the Wayland display " + Quoted(wayland) + " (WAYLAND_DISPLAY) does not answer";
  else if (x)
    which = ": the X display " + Quoted(x) + " (DISPLAY) does not answer";
  else if (xOnly)
    which = ", as DISPLAY is not set";
  else if (waylandOnly)
    which = ", as WAYLAND_DISPLAY is not set";
  else
    which = ", as neither DISPLAY nor WAYLAND_DISPLAY is set";
  return programName + ": no display could be opened" + which + todo;
}

void StartPlatform(const std::function<void()>& start, const std::string& programName,
                   const std::function<void(const std::string& report)>& giveUp) {
  Holding& h = Held();
  {
    std::lock_guard<std::mutex> guard(h.lock);
    h.messages.clear();
    h.programName = programName;
    h.giveUp = &giveUp;
  }
  const QtMessageHandler before = qInstallMessageHandler(&Hold);
  struct Restore {
    Holding& h;
    QtMessageHandler before;
    ~Restore() {
      qInstallMessageHandler(before);
      std::vector<HeldMessage> messages;
      {
        std::lock_guard<std::mutex> guard(h.lock);
        messages.swap(h.messages);
        h.giveUp = nullptr;
      }
      for (const HeldMessage& m : messages) {
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
      }
    }
  } restore{h, before};
  start();
}

}  // namespace gui::internal
