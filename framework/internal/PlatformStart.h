// Making the Qt application where no display can be opened.
#pragma once

#include <functional>
#include <string>

namespace gui::internal {

// Runs `start` (which makes the Qt application) so that a failure to open a display ends the
// program with its own report instead of Qt's abort. Qt gives up in qFatal when no platform
// plugin starts (no display set, or one that does not answer), and a fatal message cannot be
// returned from: Qt aborts once its handler is done. So while `start` runs, Qt's messages are
// held back; if Qt gives up, `giveUp` is called with the program's own line, which names the
// display, and must not return. If the application starts, the held messages go on to the
// message handler there was before, in their order.
void StartPlatform(const std::function<void()>& start, const std::string& programName,
                   const std::function<void(const std::string& report)>& giveUp);

// The line that says no display could be opened, with which one (or that none is set) and what
// to do, from the variables that choose the display.
std::string NoDisplayReport(const std::string& programName);

}  // namespace gui::internal
