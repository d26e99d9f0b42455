#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TAboutForm;
}

// The About box: the product name, and the product and file versions of the program file.
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);
    ~TAboutForm() override;

    // Shows the box modally and frees it.
    static void CreateAndShow();

private:
    void LoadVersionInfo();

    std::unique_ptr<Ui::TAboutForm> ui;
};
