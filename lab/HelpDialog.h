#pragma once

#include <QDialog>

namespace lab {

// A short page on what the lab shows and how to use it.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent = nullptr);

private:
    static QString lightCurveHelp();
    static QString examplesHelp();
    static QString skyHelp();
    static QString observationHelp();
    static QString microlensingHelp();
};

}  // namespace lab
