// TConverterPrompter: Pixmill's one seam for modal boxes, so that its window can run under a
// test without anyone clicking. TQtConverterPrompter shows the real box.
#pragma once

#include <QString>

class QWidget;

class TConverterPrompter {
public:
    virtual ~TConverterPrompter() = default;
    // Shows an error in a modal box with an OK button and returns when it is closed.
    virtual void ShowError(const QString& text) = 0;
};

class TQtConverterPrompter : public TConverterPrompter {
public:
    void SetParent(QWidget* parent) { Parent = parent; }
    void ShowError(const QString& text) override;

private:
    QWidget* Parent = nullptr;
};
