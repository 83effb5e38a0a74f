// TPropertyEditor: the "Object Properties" dialog. One dialog lives for the whole run, so
// its flags, values and age choice carry over from one opening to the next.
#pragma once

#include "editing/ObjectProperties.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TPrompter;

class TPropertyEditor : public QDialog {
public:
    explicit TPropertyEditor(TPrompter& prompter, QWidget* parent = nullptr);

    // Fills name, price and description and gives the name the focus, all selected.
    // separator is the decimal separator prices are typed with.
    void ShowTexts(const TPropertyTexts& texts, char separator);
    TPropertyTexts TypedTexts() const;

    // OK: closes the dialog only when the price is valid; otherwise shows the conversion
    // message and puts the focus on the price, with nothing taken.
    void Button1Click();
    // "Hunger" governs its own value field and spinner.
    void cbxComfortClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TPrompter& Prompter;
    TPropertyTexts Shown;
    char Separator = '.';

    QLineEdit* edtName = nullptr;
    QLineEdit* edtPrice = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* cbxComfort = nullptr;
    QSpinBox* udComfort = nullptr;
};
