// Building forms in code: a control placed at its designed position and size, under its
// component name.
#pragma once

class QWidget;

template <typename T> T* Place(T* widget, const char* name, int x, int y, int w, int h) {
    if (name)
        widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}
