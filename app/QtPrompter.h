// TQtPrompter: the prompter of the running program, with real boxes and the real beep.
#pragma once

#include "app/Prompter.h"

class QWidget;

class TQtPrompter : public TPrompter {
public:
    // Boxes are centred on parent when it is given.
    explicit TQtPrompter(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }

    int Message(const QString& caption, const QString& text, TMessageIcon icon,
                int buttons) override;
    int RunDialog(QDialog& dialog) override;
    void Beep() override;
    bool PickColour(const QColor& initial, QColor& chosen) override;
    bool OpenFileName(const QString& filter, const QString& defaultSuffix, QString& path) override;
    bool SaveFileName(const QString& filter, const QString& defaultSuffix, QString& path) override;

private:
    QWidget* Parent;
};
