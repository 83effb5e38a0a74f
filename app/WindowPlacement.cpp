// Showing the main window maximised, with or without a window manager to do the maximising.
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using TReply = std::unique_ptr<T, FreeReply>;
} // namespace

bool WindowManagerRunning() {
    // The offscreen platform answers as an X11 application too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    // A window manager names a check window of its own in this property of the root window,
    // and the same window in the same property of that window: a name left behind by one
    // that has gone names a window that is no longer there.
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    const TReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const auto checkWindowOf = [&](xcb_window_t window) -> xcb_window_t {
        xcb_generic_error_t* error = nullptr; // a window that is gone: taken here, not logged
        const TReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_WINDOW, 0, 1),
            &error));
        std::free(error);
        if (!property || xcb_get_property_value_length(property.get()) < 4)
            return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
    };
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t check = checkWindowOf(screen->root);
    return check != XCB_WINDOW_NONE && checkWindowOf(check) == check;
}

void ShowMaximised(QWidget& window) {
    window.showMaximized();
    if (WindowManagerRunning())
        return;
    // Resized through its platform window, the widget keeps its maximised state and with it
    // the restore geometry that a resize of the widget itself would overwrite.
    if (QWindow* handle = window.windowHandle())
        handle->setGeometry(handle->screen()->availableGeometry());
}
