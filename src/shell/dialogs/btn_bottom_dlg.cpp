// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/btn_bottom_dlg.h"

#include "dialogs/dialog_look.h"
#include "ui_btn_bottom_dlg.h"

TBtnBottomDlg::TBtnBottomDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TBtnBottomDlg>()) {
    ui->setupUi(this);
    FixDialog(*this);
    // Escape closes a QDialog with Cancel on its own.
    connect(ui->OKBtn, &QPushButton::clicked, this, &TBtnBottomDlg::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TBtnBottomDlg::CancelBtnClick);
    lastFocus_ = ui->OKBtn;
}

TBtnBottomDlg::~TBtnBottomDlg() = default;

NumberField& TBtnBottomDlg::speNumLine() const {
    return *ui->speNumLine;
}
NumberField& TBtnBottomDlg::speLineGap() const {
    return *ui->speLineGap;
}

bool TBtnBottomDlg::execute() {
    CentreOnScreen(*this);
    // Qt moves the focus on hiding; it goes back where the user left it.
    if (lastFocus_ != nullptr) {
        lastFocus_->setFocus();
    }
    return exec() == QDialog::Accepted;
}

void TBtnBottomDlg::done(int result) {
    lastFocus_ = focusWidget();
    QDialog::done(result);
}

void TBtnBottomDlg::OKBtnClick() {
    // A number typed and confirmed with Enter never left its field: take it
    // as the field shows it once brought into range.
    ui->speNumLine->interpretText();
    ui->speLineGap->interpretText();
    accept();
}

void TBtnBottomDlg::CancelBtnClick() {
    reject();
}
