/*
 * Shows the raster window layer on an X server through Xlib. Drawing goes into the picture each
 * slot keeps in memory, and the protected overrides carry a slot's changes to its X window, with
 * put copying the pixels. In the other direction dispatch_next takes one event from the queue,
 * finds its slot and turns it into an on_... call, keeping the modifier state for modifier_bits.
 * The class is local to the file, so open_x11_display is the way to get a backend: it checks the
 * visual, installs the error handler and hands over the connection, which the object closes when
 * destroyed.
 */
#include "graphics/drivers/screen/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "graphics/drivers/screen/raster_display.h"

namespace pelhor::screen {

namespace {

// Xlib's window id (the layer's own Window is a slot)
using XWindow = ::Window;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// X cursor-font shapes of the 17 cursor shapes: arrow, cross (1, 2, 4, 9), up arrow, wait, no, sizing
// corners, text beam, help, busy arrow, four arrows, up-down and left-right.
constexpr std::array<unsigned, 17> cursor_shapes{XC_left_ptr, XC_crosshair, XC_crosshair, XC_center_ptr,
                                                 XC_crosshair, XC_watch, XC_pirate, XC_bottom_left_corner,
                                                 XC_xterm, XC_crosshair, XC_question_arrow, XC_watch,
                                                 XC_bottom_left_corner, XC_bottom_right_corner, XC_fleur,
                                                 XC_sb_v_double_arrow, XC_sb_h_double_arrow};

// Cursor and editing keys as the program's key codes 0x21-0x2F.
int editing_key(KeySym k) {
    switch (k) {
    case XK_Prior: return 0x21;
    case XK_Next: return 0x22;
    case XK_End: return 0x23;
    case XK_Home: return 0x24;
    case XK_Left: return 0x25;
    case XK_Up: return 0x26;
    case XK_Right: return 0x27;
    case XK_Down: return 0x28;
    case XK_Select: return 0x29;
    case XK_Execute: return 0x2B;
    case XK_Print: return 0x2C;
    case XK_Insert: return 0x2D;
    case XK_Delete: return 0x2E;
    case XK_Help: return 0x2F;
    default: return 0;
    }
}

// The shift of a colour mask's lowest bit and its width.
struct Channel {
    int shift = 0, bits = 8;
};
// A mask of 0xF800 gives shift 11 and width 5. A zero mask returns the defaults before
// countr_zero, whose answer would be the full width of the type, a shift that pixel_of must not
// use.
Channel channel(unsigned long mask) {
    Channel c;
    if (mask == 0) return c;
    c.shift = std::countr_zero(mask);
    c.bits = std::popcount(mask);
    return c;
}

class X11Display : public RasterDisplay {
public:
    // Windows are created with the visual and depth read here, so that the two graphics contexts,
    // made for the root, fit them: X accepts a context only on drawables of its own root and
    // depth.
    X11Display(::Display* display, Screen screen) : RasterDisplay(screen), dpy_(display) {
        const int s = DefaultScreen(dpy_);
        root_ = RootWindow(dpy_, s);
        visual_ = DefaultVisual(dpy_, s);
        depth_ = DefaultDepth(dpy_, s);
        red_ = channel(visual_->red_mask);
        green_ = channel(visual_->green_mask);
        blue_ = channel(visual_->blue_mask);
        protocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
        delete_window_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
        clipboard_ = XInternAtom(dpy_, "CLIPBOARD", False);
        paste_property_ = XInternAtom(dpy_, "PELHOR_PASTE", False);
        gc_ = XCreateGC(dpy_, root_, 0, nullptr);
        invert_gc_ = XCreateGC(dpy_, root_, 0, nullptr);
        // Inverting the same pixels twice brings them back, so a second rubber call with the same
        // points removes the figure. IncludeInferiors lets its lines run across child windows,
        // which would otherwise clip them.
        XSetFunction(dpy_, invert_gc_, GXinvert);
        XSetSubwindowMode(dpy_, invert_gc_, IncludeInferiors);
    }
    ~X11Display() override {
        XFreeGC(dpy_, gc_);
        XFreeGC(dpy_, invert_gc_);
        XCloseDisplay(dpy_);
    }
    bool shows_windows() const override { return true; }

protected:
    XWindow xwin(int n) const { return static_cast<XWindow>(slots_[at(n)].handle); }

    void created(int n) override {
        auto& w = slots_[at(n)];
        const long events = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            StructureNotifyMask;
        // A window of kind 4 exists already and belongs to someone else: it is only asked for its
        // events, and nothing is created, titled or mapped.
        if (w.kind == 4) {
            XSelectInput(dpy_, static_cast<XWindow>(w.foreign), events);
            return;
        }
        XWindow parent = root_;
        if (w.kind == 2 && w.parent >= 1 && w.parent <= WINDOW_MAX) parent = xwin(w.parent);
        if (w.kind == 3) parent = static_cast<XWindow>(w.foreign);
        XSetWindowAttributes a{};
        a.background_pixel = pixel_of(colour(w.background));
        a.event_mask = events;
        // frames count nothing here: the window is the client area
        const XWindow x = XCreateWindow(dpy_, parent, w.x, w.y, static_cast<unsigned>(w.width),
                                       static_cast<unsigned>(w.height), 0, depth_, InputOutput, visual_,
                                       CWBackPixel | CWEventMask, &a);
        w.handle = static_cast<Handle>(x);
        XStoreName(dpy_, x, w.title.c_str());
        if (w.kind == 1) {
            // Without this protocol a window manager closes a window by cutting the connection,
            // which ends the program. With it a ClientMessage arrives, and dispatch_next passes it
            // to on_close_request.
            XSetWMProtocols(dpy_, x, &delete_window_, 1);
            XSizeHints hints{};
            hints.flags = USPosition | USSize;
            hints.x = w.x;
            hints.y = w.y;
            hints.width = w.width;
            hints.height = w.height;
            XSetWMNormalHints(dpy_, x, &hints);
        }
        if (w.visible) XMapWindow(dpy_, x);
        XFlush(dpy_);
    }

    void raised(int n) override {
        XRaiseWindow(dpy_, xwin(n));
        XFlush(dpy_);
    }

    void shown(int n) override {
        const auto& w = slots_[at(n)];
        if (w.minimised)
            XIconifyWindow(dpy_, xwin(n), DefaultScreen(dpy_));
        else if (w.visible)
            XMapRaised(dpy_, xwin(n));
        else
            XUnmapWindow(dpy_, xwin(n));
        XFlush(dpy_);
    }

    void moved(int n) override {
        const auto& w = slots_[at(n)];
        // A resize can make the server drop the window's contents, so the whole picture is copied
        // again at once and not left to a later Expose.
        XMoveResizeWindow(dpy_, xwin(n), w.x, w.y, static_cast<unsigned>(w.width), static_cast<unsigned>(w.height));
        put(n, 0, 0, w.width, w.height);
        XFlush(dpy_);
    }

    void changed(int n, int x, int y, int width, int height) override {
        put(n, x, y, width, height);
        XFlush(dpy_);
    }

    void cursor_changed(int n, int shape) override {
        // Shapes outside 0 to 16 take the nearest end of the table, so 40 becomes the left-right
        // arrow. The cursor can be freed straight after XDefineCursor because the server keeps it
        // while a window uses it.
        const Cursor c = XCreateFontCursor(dpy_, cursor_shapes[at(std::clamp(shape, 0, 16))]);
        XDefineCursor(dpy_, xwin(n), c);
        XFreeCursor(dpy_, c);
        XFlush(dpy_);
    }

    void rubber(int n, int mode, int x0, int y0, int x1, int y1) override {
        // Mode 7 is a line, other modes a frame. X wants a rectangle's upper left corner and
        // unsigned sizes, so corners given in any order are sorted: (50, 10) and (20, 40) give x
        // 20, y 10 and 30 by 30.
        if (mode == 7)
            XDrawLine(dpy_, xwin(n), invert_gc_, x0, y0, x1, y1);
        else
            XDrawRectangle(dpy_, xwin(n), invert_gc_, std::min(x0, x1), std::min(y0, y1),
                           static_cast<unsigned>(std::abs(x1 - x0)), static_cast<unsigned>(std::abs(y1 - y0)));
        XFlush(dpy_);
    }

    void captured(int n, bool on) override {
        // While the pointer is grabbed its events go to this window, with coordinates relative to
        // it even outside its edges, so a drag does not lose its release.
        if (on)
            XGrabPointer(dpy_, xwin(n), False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                         GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        else
            XUngrabPointer(dpy_, CurrentTime);
        XFlush(dpy_);
    }

    void beep() override {
        XBell(dpy_, 0);
        XFlush(dpy_);
    }

    void foreign_size(Handle h, int& width, int& height) override {
        XWindow root = 0;
        int x = 0, y = 0;
        unsigned w = 640, hh = 480, border = 0, depth = 0;
        if (h != 0) XGetGeometry(dpy_, static_cast<XWindow>(h), &root, &x, &y, &w, &hh, &border, &depth);
        width = static_cast<int>(w);
        height = static_cast<int>(hh);
    }

    // The clipboard's text: the owner is asked for it and given a second to answer.
    std::string clipboard() override {
        const int n = event_.window;
        if (n < 1 || n > WINDOW_MAX || slots_[at(n)].handle == 0) return {};
        XConvertSelection(dpy_, clipboard_, XA_STRING, paste_property_, xwin(n), CurrentTime);
        XFlush(dpy_);
        XEvent ev;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        // Only the SelectionNotify of this window is taken out of the queue, so keys and clicks
        // that arrive meanwhile stay for dispatch_next. The loop looks every 5 ms, about 200
        // times, then gives up with an empty text.
        while (!XCheckTypedWindowEvent(dpy_, xwin(n), SelectionNotify, &ev)) {
            if (std::chrono::steady_clock::now() > limit) return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (ev.xselection.property == None) return {};
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        std::string text;
        // The length of 1024 counts 32-bit units, so at most 4096 bytes are read. Format 8 is
        // required because items then counts bytes. Xlib allocates the data, which is freed even
        // when the format does not fit.
        if (XGetWindowProperty(dpy_, xwin(n), paste_property_, 0, 1024, True, AnyPropertyType, &type, &format, &items,
                               &left, &data) == Success &&
            data != nullptr && format == 8)
            text.assign(reinterpret_cast<char*>(data), items);
        if (data != nullptr) XFree(data);
        return text;
    }

    int modifier_bits() override {
        // X's mask bits become 1 for Shift, 2 for Lock, 4 for Control and 8 for Mod1, added
        // together: Shift with Control gives 5.
        return ((modifiers_ & ShiftMask) ? 1 : 0) | ((modifiers_ & LockMask) ? 2 : 0) |
               ((modifiers_ & ControlMask) ? 4 : 0) | ((modifiers_ & Mod1Mask) ? 8 : 0);
    }

    bool wait_for_event() override {
        XEvent ev;
        // Blocks until an event is there but leaves it queued, so that the next dispatch_next
        // finds it.
        XPeekEvent(dpy_, &ev);
        return true;
    }

    bool dispatch_next() override {
        // This test keeps XNextEvent from blocking. False means the queue was empty; an event that
        // belongs to no slot or is ignored still returns true.
        if (XPending(dpy_) == 0) return false;
        XEvent ev;
        XNextEvent(dpy_, &ev);
        const int n = slot_of_window(ev.xany.window);
        switch (ev.type) {
        case Expose:
            // One uncovering may send several Expose events, with count telling how many follow.
            // Acting on the last is enough, since the whole picture is copied. A slot without
            // backing goes to on_uncovered instead.
            if (n != 0 && ev.xexpose.count == 0) {
                if (slots_[at(n)].backing)
                    put(n, 0, 0, slots_[at(n)].width, slots_[at(n)].height);
                else
                    on_uncovered(n);
            }
            break;
        case ConfigureNotify:
            // a child window has the size the program last gave it: the server's notices of the
            // program's own changes come late, and one taken for a resize by the user would size it
            // back to an earlier layout and have the dialogue laid out again (wiping a plot on show)
            if (n != 0 && slots_[at(n)].kind != 2 &&
                (ev.xconfigure.width != slots_[at(n)].width || ev.xconfigure.height != slots_[at(n)].height)) {
                on_resized(n, ev.xconfigure.width, ev.xconfigure.height, true);
                put(n, 0, 0, slots_[at(n)].width, slots_[at(n)].height);
            }
            break;
        case MapNotify:
            // X refuses the focus to a window that is not viewable yet, so this waits for
            // MapNotify and is not done in created.
            if (n != 0 && slots_[at(n)].kind == 1) {
                // without a window manager nobody gives the new window the keyboard
                XWindow focus = 0;
                int revert = 0;
                XGetInputFocus(dpy_, &focus, &revert);
                if (focus == PointerRoot || focus == None) XSetInputFocus(dpy_, xwin(n), RevertToParent, CurrentTime);
            }
            break;
        case ClientMessage:
            modifiers_ = pointer_state();
            // only the window manager's close protocol counts: other client messages are ignored
            if (n != 0 && ev.xclient.message_type == protocols_ && ev.xclient.format == 32 &&
                static_cast<Atom>(ev.xclient.data.l[0]) == delete_window_)
                on_close_request(n);
            break;
        case DestroyNotify: {
            // The window field common to events holds the window the notice was reported to. The
            // destroyed one stands in a field of its own, so the slot is looked up again.
            const int d = slot_of_window(ev.xdestroywindow.window);
            if (d != 0) on_destroyed(d);
            break;
        }
        case KeyPress: key(ev.xkey, n); break;
        case ButtonPress:
        case ButtonRelease: {
            modifiers_ = static_cast<int>(ev.xbutton.state);
            // the wheel comes as presses of buttons 4 (away from the user) and 5 (towards), one a notch
            if ((ev.xbutton.button == Button4 || ev.xbutton.button == Button5) && n != 0) {
                if (ev.type == ButtonPress)
                    on_input(event::WHEEL, ev.xbutton.button == Button4 ? 1 : -1, ev.xbutton.x, ev.xbutton.y, n);
                break;
            }
            // The left button is 1 and the right one 2; others, the middle one among them, give 0
            // and are dropped.
            const int code = ev.xbutton.button == Button1 ? 1 : ev.xbutton.button == Button3 ? 2 : 0;
            if (code != 0 && n != 0)
                on_input(ev.type == ButtonPress ? event::PRESS : event::RELEASE, code, ev.xbutton.x, ev.xbutton.y, n);
            break;
        }
        case MotionNotify:
            modifiers_ = static_cast<int>(ev.xmotion.state);
            if (n != 0)
                on_input(event::MOVE, ((ev.xmotion.state & Button1Mask) ? 1 : 0) | ((ev.xmotion.state & Button3Mask) ? 2 : 0),
                         ev.xmotion.x, ev.xmotion.y, n);
            break;
        default: break;
        }
        return true;
    }

private:
    // The modifier and button state now (for events that carry none).
    int pointer_state() {
        XWindow root = 0, child = 0;
        int rx = 0, ry = 0, x = 0, y = 0;
        unsigned mask = 0;
        XQueryPointer(dpy_, root_, &root, &child, &rx, &ry, &x, &y, &mask);
        return static_cast<int>(mask);
    }

    int slot_of_window(XWindow x) const {
        for (int n = 1; n <= WINDOW_MAX; ++n) {
            const auto& w = slots_[at(n)];
            if (w.handle == 0) continue;
            if (static_cast<XWindow>(w.handle) == x || (w.kind == 4 && static_cast<XWindow>(w.foreign) == x)) return n;
        }
        return 0;
    }

    void key(XKeyEvent& e, int n) {
        modifiers_ = static_cast<int>(e.state);
        if (n == 0) return;
        std::array<char, 32> text{};
        KeySym sym = 0;
        const int count = XLookupString(&e, text.data(), static_cast<int>(text.size()), &sym, nullptr);
        // The order of the tests matters: Delete, for one, also yields a character in text and
        // would arrive as one if the loop at the end came first. F1 to F16 become 1 to 16.
        if (sym >= XK_F1 && sym <= XK_F16) {
            on_input(event::FUNCTION_KEY, static_cast<int>(sym - XK_F1) + 1, 0, 0, n);
            return;
        }
        if (const int k = editing_key(sym); k != 0) {
            on_input(event::CURSOR_KEY, k, 0, 0, n);
            return;
        }
        if (sym == XK_Return || sym == XK_KP_Enter) {
            on_input(event::CHARACTER, 13, 0, 0, n);
            return;
        }
        if (sym == XK_BackSpace) {
            on_input(event::CHARACTER, 8, 0, 0, n);
            return;
        }
        // The cast keeps ISO 8859-1 codes above 127 positive where char is signed, so 0xE9 arrives
        // as 233.
        for (int i = 0; i < count; ++i) on_input(event::CHARACTER, static_cast<unsigned char>(text[at(i)]), 0, 0, n);
    }

    // Fits each 8-bit component to the visual's channel, dropping low bits where the channel is
    // narrower and shifting up where it is wider. With the mask 0xF800 a red of 200 becomes 200 >>
    // 3 = 25, then 25 << 11 = 51200.
    unsigned long pixel_of(Rgb c) const {
        auto part = [](Rgb v, int byte_shift, const Channel& ch) {
            const unsigned long value = (v >> byte_shift) & 255u;
            return (ch.bits >= 8 ? value << (ch.bits - 8) : value >> (8 - ch.bits)) << ch.shift;
        };
        return part(c, 16, red_) | part(c, 8, green_) | part(c, 0, blue_);
    }

    // Copies a rectangle of window n's picture (y downwards) to the window.
    void put(int n, int x, int y, int width, int height) {
        const auto& w = slots_[at(n)];
        if (w.handle == 0) return;
        const XWindow target = w.kind == 4 ? static_cast<XWindow>(w.foreign) : xwin(n);
        x = std::max(x, 0);
        y = std::max(y, 0);
        // The copy has to stay inside both the window and the picture, whose sizes are kept
        // separately: a column past raster_w would read from the next row of pixels.
        width = std::min(width, std::min(w.width, w.raster_w) - x);
        height = std::min(height, std::min(w.height, w.raster_h) - y);
        if (width <= 0 || height <= 0) return;
        // Made without data first, because Xlib works out bytes_per_line from the 32-bit padding,
        // and the buffer's size is known only after that.
        XImage* image = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
        if (image == nullptr) return;
        std::vector<char> data(at(image->bytes_per_line) * at(height));
        image->data = data.data();
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                XPutPixel(image, col, row, pixel_of(w.pixels[at(y + row) * at(w.raster_w) + at(x + col)]));
        XPutImage(dpy_, target, gc_, image, 0, 0, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
        image->data = nullptr;  // the vector owns the pixels
        XDestroyImage(image);
    }

    ::Display* dpy_;
    XWindow root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 24;
    Channel red_, green_, blue_;
    Atom protocols_ = 0, delete_window_ = 0, clipboard_ = 0, paste_property_ = 0;
    GC gc_{}, invert_gc_{};
    // State bits in X's own layout, from the latest key, button or motion event or from
    // pointer_state; modifier_bits translates them.
    int modifiers_ = 0;
};

// A request the server refuses (a foreign window that went away, a focus change that came too late)
// leaves the drawing as it is; it must not end the program.
int ignore_error(::Display*, XErrorEvent*) { return 0; }

}  // namespace

std::unique_ptr<Display> open_x11_display() {
    ::Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return nullptr;
    const int s = DefaultScreen(d);
    // the colour table holds RGB values: a TrueColor visual shows them as they are
    if (DefaultVisual(d, s)->c_class != TrueColor) {
        // No object owns the connection yet, so it is closed by hand.
        XCloseDisplay(d);
        return nullptr;
    }
    // The handler holds for the whole process and replaces Xlib's own, which ends the program on a
    // refused request. It is installed before the first window is made.
    XSetErrorHandler(ignore_error);
    RasterDisplay::Screen screen;
    screen.width = DisplayWidth(d, s);
    screen.height = DisplayHeight(d, s);
    screen.width_mm = DisplayWidthMM(d, s);
    screen.height_mm = DisplayHeightMM(d, s);
    screen.bits = DefaultDepth(d, s);
    return std::make_unique<X11Display>(d, screen);
}

}  // namespace pelhor::screen
