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
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return true;
    xcb_connection_t* connection = x11->connection();
    // A window manager names its check window in this property of the root window.
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    const TReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const TReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return property && xcb_get_property_value_length(property.get()) >= 4;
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
