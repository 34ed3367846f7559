// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class NumberField;

namespace Ui {
class TBtnBottomDlg;
}

// The page dialog: characters per line and the line gap. Made on first use
// and kept, shown again and again, so it opens with the control that had the
// focus last (the OK button the first time).
class TBtnBottomDlg : public QDialog {
    Q_OBJECT

public:
    explicit TBtnBottomDlg(QWidget* parent = nullptr);
    ~TBtnBottomDlg() override;

    NumberField& speNumLine() const;
    NumberField& speLineGap() const;

    // Shows the dialog modally, in the middle of the screen; true when it
    // was closed with OK.
    bool execute();

protected:
    void done(int result) override;

private:
    void OKBtnClick();
    void CancelBtnClick();

    std::unique_ptr<Ui::TBtnBottomDlg> ui;
    QPointer<QWidget> lastFocus_;
};
