// SPDX-License-Identifier: GPL-3.0-or-later
// The Help dialog: fixed instructions on how to use the program.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace verwantis {

class TfrmHelp : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmHelp(QWidget* ouder = nullptr);

    QLabel* lblHelp;
    QPlainTextEdit* mmHelp;
    QPushButton* bbtnSluiten;

    void bbtnSluitenClick();
};

}  // namespace verwantis
