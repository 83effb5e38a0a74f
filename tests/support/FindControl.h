// For the window tests: a control of a window by its component name, or the test program
// stops with the name it missed.
#pragma once

#include <QObject>
#include <QtGlobal>

template <typename T> T* FindControl(const QObject* root, const char* name) {
    T* found = root->findChild<T*>(name);
    if (!found)
        qFatal("no control named %s", name);
    return found;
}
