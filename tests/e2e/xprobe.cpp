// A small X client for the end-to-end test and the bench. It notices what a user would notice of
// a program (top-level windows appearing and going, key presses reaching them, the bell) and does
// what a window manager does when the user presses a window's close button.
//
//   xprobe watch          one line per event on standard output, each stamped with the monotonic
//                         clock in seconds (the clock Python's time.monotonic() reads):
//                           ready T
//                           map WIN T X Y W H        a top-level window was mapped (X Y on the
//                                                    screen)
//                           unmap WIN T              ... unmapped
//                           key WIN T KEYCODE        a key press reached a mapped top-level
//                           bell T                   the X bell rang (XkbBellNotify)
//                         A line "sync" on standard input is answered with "synced T" once every
//                         event the server had for us when the request arrived has been printed.
//                         Ends when standard input closes. Under a window manager that puts each
//                         window into a frame of its own, WIN is the program's window, not the
//                         frame.
//   xprobe close WIN      sends WM_DELETE_WINDOW to WIN, as a window manager's close button does
//   xprobe shot WIN FILE  writes WIN's pixels to FILE as a binary PPM
//   xprobe wm-sync        returns once the window manager has dealt with everything it had before
//                         (a button press included): it answers requests in turn, and this sends
//                         it one (_NET_REQUEST_FRAME_EXTENTS, for a window of xprobe's own) and
//                         waits for the answer. Status 3 when none comes within 5 s.
//
// WIN is a window id in decimal or 0x hex.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

namespace {

double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Windows come and go under our feet; a request about one that is gone is not an error here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

Display* Open() {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "xprobe: cannot open display %s\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)");
    std::exit(2);
  }
  return dpy;
}

Window ParseWindow(const char* text) { return static_cast<Window>(std::strtoul(text, nullptr, 0)); }

bool HasWmState(Display* dpy, Window w) {
  static const Atom wmState = XInternAtom(dpy, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, w, wmState, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data) !=
      Success)
    return false;
  if (data) XFree(data);
  return type != None;
}

// The program's window in a top-level window `w`: `w` itself, or under a window manager that puts
// it into a frame, the window inside that carries WM_STATE (which the manager sets on the windows
// it manages). None when there is none.
Window ClientIn(Display* dpy, Window w, int depth = 2) {
  if (HasWmState(dpy, w)) return w;
  if (depth == 0) return None;
  Window root = None, parent = None, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return None;
  Window found = None;
  for (unsigned int i = 0; i < count && found == None; ++i) found = ClientIn(dpy, children[i], depth - 1);
  if (children) XFree(children);
  return found;
}

int Watch() {
  Display* dpy = Open();
  XSetErrorHandler(IgnoreErrors);
  int opcode = 0, xkbEvent = 0, xkbError = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(dpy, &opcode, &xkbEvent, &xkbError, &major, &minor)) {
    std::fprintf(stderr, "xprobe: the X server has no XKB extension\n");
    return 2;
  }
  XkbSelectEvents(dpy, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  const Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);
  std::printf("ready %.6f\n", Now());
  std::fflush(stdout);

  const int xfd = ConnectionNumber(dpy);
  std::string input;
  int syncs = 0;  // "sync" requests whose round trip is done but not yet answered
  std::map<Window, Window> clients;  // the program's window in each mapped top-level window
  for (;;) {
    while (XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      const double t = Now();
      if (ev.type == MapNotify && ev.xmap.event == root) {
        Window w = ClientIn(dpy, ev.xmap.window);
        if (w == None) w = ev.xmap.window;
        XWindowAttributes a{};
        int x = 0, y = 0;
        Window child = None;
        if (!XGetWindowAttributes(dpy, w, &a) || !XTranslateCoordinates(dpy, w, root, 0, 0, &x, &y, &child))
          continue;
        clients[ev.xmap.window] = w;
        // Key presses on the window are ours to see too (any number of clients may select them).
        XSelectInput(dpy, w, KeyPressMask);
        std::printf("map 0x%lx %.6f %d %d %d %d\n", w, t, x, y, a.width, a.height);
      } else if (ev.type == UnmapNotify && ev.xunmap.event == root && !ev.xunmap.send_event) {
        // (a client withdrawing its window also sends a synthetic UnmapNotify to the root: skipped)
        const auto found = clients.find(ev.xunmap.window);
        const Window w = found != clients.end() ? found->second : ev.xunmap.window;
        if (found != clients.end()) clients.erase(found);
        std::printf("unmap 0x%lx %.6f\n", w, t);
      } else if (ev.type == KeyPress) {
        std::printf("key 0x%lx %.6f %u\n", ev.xkey.window, t, ev.xkey.keycode);
      } else if (ev.type == xkbEvent && reinterpret_cast<XkbAnyEvent*>(&ev)->xkb_type == XkbBellNotify) {
        std::printf("bell %.6f\n", t);
      }
    }
    for (; syncs > 0; --syncs) std::printf("synced %.6f\n", Now());
    std::fflush(stdout);

    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(xfd, &fds);
    FD_SET(STDIN_FILENO, &fds);
    if (select(xfd + 1, &fds, nullptr, nullptr, nullptr) < 0) continue;
    if (!FD_ISSET(STDIN_FILENO, &fds)) continue;
    char buf[256];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) break;
    input.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; (nl = input.find('\n')) != std::string::npos; input.erase(0, nl + 1)) {
      if (input.compare(0, nl, "sync") != 0) continue;
      // After the round trip every event the server made before it is in our queue; the loop
      // above prints them before the answer.
      XSync(dpy, False);
      ++syncs;
    }
  }
  XCloseDisplay(dpy);
  return 0;
}

int Close(Window w) {
  Display* dpy = Open();
  const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
  const Atom del = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  Atom* list = nullptr;
  int count = 0;
  bool takesDelete = false;
  if (XGetWMProtocols(dpy, w, &list, &count)) {
    for (int i = 0; i < count; ++i) takesDelete = takesDelete || list[i] == del;
    XFree(list);
  }
  if (!takesDelete) {
    std::fprintf(stderr, "xprobe: window 0x%lx does not take WM_DELETE_WINDOW\n", w);
    return 3;
  }
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = protocols;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(del);
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, w, False, NoEventMask, &ev);
  XSync(dpy, False);
  XCloseDisplay(dpy);
  return 0;
}

int Shot(Window w, const char* file) {
  Display* dpy = Open();
  XWindowAttributes a{};
  if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable) {
    std::fprintf(stderr, "xprobe: window 0x%lx is not viewable\n", w);
    return 3;
  }
  XImage* image = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "xprobe: cannot read the pixels of 0x%lx\n", w);
    return 3;
  }
  // The shift that brings a colour mask's top byte to bits 0..7.
  auto shiftOf = [](unsigned long mask) {
    int shift = 0;
    while (mask > 0xff) {
      mask >>= 1;
      ++shift;
    }
    return shift;
  };
  const int rs = shiftOf(image->red_mask), gs = shiftOf(image->green_mask), bs = shiftOf(image->blue_mask);
  FILE* out = std::fopen(file, "wb");
  if (!out) {
    std::perror(file);
    return 3;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", a.width, a.height);
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      const unsigned char rgb[3] = {static_cast<unsigned char>((p & image->red_mask) >> rs),
                                    static_cast<unsigned char>((p & image->green_mask) >> gs),
                                    static_cast<unsigned char>((p & image->blue_mask) >> bs)};
      std::fwrite(rgb, 1, 3, out);
    }
  }
  std::fclose(out);
  XDestroyImage(image);
  XCloseDisplay(dpy);
  return 0;
}

int WmSync() {
  Display* dpy = Open();
  const Window root = DefaultRootWindow(dpy);
  const Window w = XCreateSimpleWindow(dpy, root, -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(dpy, w, PropertyChangeMask);
  const Atom request = XInternAtom(dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom extents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = request;
  ev.xclient.format = 32;
  XSendEvent(dpy, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(dpy);

  const double deadline = Now() + 5.0;
  bool answered = false;
  while (!answered) {
    while (!answered && XPending(dpy) > 0) {
      XNextEvent(dpy, &ev);
      answered = ev.type == PropertyNotify && ev.xproperty.window == w && ev.xproperty.atom == extents;
    }
    const double left = deadline - Now();
    if (answered || left <= 0) break;
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(dpy), &fds);
    const long us = static_cast<long>(left * 1e6);
    timeval wait{us / 1000000, us % 1000000};
    select(ConnectionNumber(dpy) + 1, &fds, nullptr, nullptr, &wait);
  }
  XDestroyWindow(dpy, w);
  XCloseDisplay(dpy);
  if (!answered) std::fprintf(stderr, "xprobe: no window manager answered within 5 s\n");
  return answered ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "watch") == 0) return Watch();
  if (argc == 3 && std::strcmp(argv[1], "close") == 0) return Close(ParseWindow(argv[2]));
  if (argc == 4 && std::strcmp(argv[1], "shot") == 0) return Shot(ParseWindow(argv[2]), argv[3]);
  if (argc == 2 && std::strcmp(argv[1], "wm-sync") == 0) return WmSync();
  std::fprintf(stderr, "usage: xprobe watch | xprobe close WIN | xprobe shot WIN FILE.ppm | xprobe wm-sync\n");
  return 2;
}
