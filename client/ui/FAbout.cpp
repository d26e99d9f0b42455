/*
 * Builds the About box, fills its labels from the program file's version data, and centres it on
 * the main window, or on the screen when MainForm is null.
 */
#include "ui/FAbout.h"

#include "ui/FMain.h"
#include "ui/UUI.h"
#include "ui_FAbout.h"
#include "widgets/Look.h"

#include <QCoreApplication>
#include <QScreen>

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TAboutForm>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(widgets::windowFont());
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::reject);
    LoadVersionInfo();
    // Sizing comes first so that rect() has the final size when the box is centred.
    adjustSize();
    // Uses the main window's frame when it exists, otherwise the screen's free area.
    const QRect area = MainForm ? MainForm->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
}

TAboutForm::~TAboutForm() = default;

void TAboutForm::CreateAndShow()
{
    // exec blocks until the box closes; the box is then destroyed on return.
    TAboutForm form;
    form.exec();
}

void TAboutForm::LoadVersionInfo()
{
    TUIVersionInfo info;
    ReadVersionInfo(QCoreApplication::applicationFilePath(), info);
    ui->lbVersion->setText(QStringLiteral("Versione ") + info.ProductVersion);
    ui->lbBuild->setText(QStringLiteral("Build ") + info.FileVersion);
}
