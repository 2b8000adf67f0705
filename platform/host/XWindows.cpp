/*
 * Reads what SDL knows but does not expose about the X windows behind its own windows: the X
 * window and display from SDL's window manager info, and the X event inside an SDL_SYSWMEVENT.
 * Each reader answers 0, nullptr or Other when the window is not an X11 window or the event is not
 * the X event it looks for. The event readers see anything only after PassXEvents has enabled
 * those events. The keyboard and raising calls go straight to Xlib and flush at once, falling back
 * to SDL's own calls where no X window is behind.
 */
#include "platform/host/XWindows.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace {
// The X event SDL passed on; nullptr for every other event.
const XEvent* XEventOf(const SDL_Event& event) {
    // The msg pointer may be null, and under another subsystem the x11 member of the union holds
    // nothing valid, so both are checked before it is read.
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return nullptr;
    return &event.syswm.msg->msg.x11.event;
}
}  // namespace

void PassXEvents() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

unsigned long XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version field is filled first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

Display* XDisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

std::optional<unsigned long> XKeyboardFocus(SDL_Window* window) {
    Display* display = XDisplayOf(window);
    if (!display)
        return std::nullopt;
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    // PointerRoot and the root window both mean that no client window holds the keyboard, so they
    // fold into 0, the same value None has.
    return focus == PointerRoot || focus == DefaultRootWindow(display) ? 0 : focus;
}

void CatchUpWithX(SDL_Window* window) {
    // XSync waits until the server has handled every request sent and queues what it reported,
    // such as a DestroyNotify, for SDL to read.
    if (Display* display = XDisplayOf(window))
        XSync(display, False);
}

unsigned long DestroyedXWindow(const SDL_Event& event) {
    const XEvent* x = XEventOf(event);
    return x && x->type == DestroyNotify ? x->xdestroywindow.window : 0;
}

unsigned long NewXParent(const SDL_Event& event) {
    const XEvent* x = XEventOf(event);
    return x && x->type == ReparentNotify ? x->xreparent.parent : 0;
}

XKey XKeyOf(const SDL_Event& event) {
    const XEvent* x = XEventOf(event);
    if (x && x->type == KeyPress)
        return XKey::Press;
    return x && x->type == KeyRelease ? XKey::Release : XKey::Other;
}

unsigned long XPressTime(const SDL_Event& event) {
    const XEvent* x = XEventOf(event);
    return x && x->type == ButtonPress ? x->xbutton.time : 0;
}

void GiveKeyboardAsOf(SDL_Window* window, unsigned long time) {
    Display* display = XDisplayOf(window);
    // Time 0 means no press dates the request, so SDL's own focus call is used; it is also the
    // path for a window that is not an X window.
    if (time == 0 || !display) {
        SDL_SetWindowInputFocus(window);
        return;
    }
    // Only a window shown on the screen can hold the keyboard; X answers any other with an error.
    const unsigned long xWindow = XWindowOf(window);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xWindow, &attributes) || attributes.map_state != IsViewable)
        return;
    // With the press's server time, X ignores the request when the focus changed after that time,
    // which keeps a later move to another program in place.
    XSetInputFocus(display, xWindow, RevertToNone, time);
    // Flushing sends the request now instead of when SDL next talks to the server.
    XFlush(display);
}

void RaiseWithoutActivating(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        SDL_RaiseWindow(window);
        return;
    }
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
}

void StayOver(SDL_Window* window, SDL_Window* owner) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Without an owner, deleting WM_TRANSIENT_FOR takes back any owner the window manager was told
    // of before.
    if (owner)
        SDL_SetWindowModalFor(window, owner);
    else if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        XDeleteProperty(info.info.x11.display, info.info.x11.window, XA_WM_TRANSIENT_FOR);
}
