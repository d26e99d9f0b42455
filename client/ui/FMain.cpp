#include "ui/FMain.h"

#include "data/DMSQL.h"
#include "data/DeveloperMode.h"
#include "data/Features.h"
#include "reports/DMReports.h"
#include "sysutils/FormatSettings.h"
#include "ui/DMResources.h"
#include "ui/FAbout.h"
#include "ui/FListaRicevute.h"
#include "ui/FOwnerForm.h"
#include "ui/FReportC59.h"
#include "ui/FTransfer.h"
#include "ui/UUI.h"
#include "ui_FMain.h"
#include "widgets/ButtonAction.h"
#include "widgets/Failure.h"
#include "widgets/Look.h"

#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

TMainForm* MainForm = nullptr;

namespace {

// Every conversion between dates or times and text in the program uses these.
void SetProcessFormats()
{
    sysutils::FormatSettings formats;
    formats.dateSeparator = u'/';
    formats.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    formats.longDateFormat = QStringLiteral("dddd d MMMM yyyy");
    formats.timeSeparator = u'.';
    formats.shortTimeFormat = QStringLiteral("h:mm");
    formats.longTimeFormat = QStringLiteral("h:mm:ss");
    sysutils::setFormatSettings(formats);
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TMainForm>())
    , alMain(this)
    , pmReports(new QMenu(this))
    , imBackground(QStringLiteral(":/images/background.jpg"))
{
    SetProcessFormats();
    ui->setupUi(this);
    designSize = size();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    pmReports->addAction(ui->acReportC59);
    pmReports->addSeparator();
    pmReports->addAction(ui->Ricevute1);
    ui->btReport->setMenu(pmReports);
    connect(ui->btReport, &QToolButton::clicked, ui->btReport, &QToolButton::showMenu);
    ui->pnClient->installEventFilter(this);
    SetImages();
    BindCommands();
    ApplyFeatures();
    DeveloperMode = IsDeveloperModeCommandLine(QCoreApplication::arguments());
    PlaceInWorkArea();
}

TMainForm::~TMainForm() = default;

void TMainForm::SetImages()
{
    const std::pair<QAction*, int> images[] = {
        {ui->acDataFirst, 0},  {ui->acDataPrior, 1},     {ui->acDataNext, 2},
        {ui->acDataLast, 3},   {ui->acAppExit, 10},      {ui->acAppAbout, 11},
        {ui->acOwnerEdit, 12}, {ui->acDataTransfer, 14}, {ui->acReportC59, 16},
    };
    for (const auto& [action, image] : images)
        action->setIcon(ilMainActions().icon(image));
    ui->btReport->setIcon(ilMainActions().icon(16));
    for (int page = 0; page < ui->pcGuests->count(); ++page)
        ui->pcGuests->setTabIcon(page, ilMainTabs().icon(page));
}

void TMainForm::BindCommands()
{
    widgets::bindButtonToAction(ui->bbDataTransfer, ui->acDataTransfer);
    widgets::bindButtonToAction(ui->bbOwnerEdit, ui->acOwnerEdit);
    widgets::bindButtonToAction(ui->bbAppAbout, ui->acAppAbout);
    widgets::bindButtonToAction(ui->bbAppExit, ui->acAppExit);

    alMain.setUpdate([this] { alMainUpdate(); });
    alMain.addAction(ui->acAppAbout, [] { TAboutForm::CreateAndShow(); });
    alMain.addAction(ui->acAppExit, [this] { close(); });
    alMain.addAction(ui->acOwnerEdit, [] {
        TOwnerForm form;
        form.exec();
    });
    alMain.addAction(ui->acDataTransfer, [] {
        TTransferForm form;
        form.exec();
    });
    alMain.addAction(ui->acReportC59, [] {
        TReportC59Form form;
        form.exec();
    });
    connect(ui->Ricevute1, &QAction::triggered, this, [this] { widgets::runGuarded([this] { Ricevute1Click(); }); });
    db::DataSet& guests = DesktopSQLModule->tblOspite;
    alMain.addAction(ui->acDataFirst, [&guests] {
        if (!guests.isBof())
            guests.first();
    });
    alMain.addAction(ui->acDataPrior, [&guests] {
        if (!guests.isBof())
            guests.prior();
    });
    alMain.addAction(ui->acDataNext, [&guests] {
        if (!guests.isEof())
            guests.next();
    });
    alMain.addAction(ui->acDataLast, [&guests] {
        if (!guests.isEof())
            guests.last();
    });
}

void TMainForm::ApplyFeatures()
{
    setFont(widgets::windowFont());
    ui->pcGuests->setCurrentIndex(0);
    const bool prezzi = ReadFeatureSwitch(QStringLiteral("PREZZI"), false);
    ui->pcGuests->setTabVisible(ui->pcGuests->indexOf(ui->tsPrezzi), prezzi);
    ui->tsCamere->SetInvioCamere(ReadFeatureSwitch(QStringLiteral("INVIO_CAMERE"), false));
    if (prezzi)
        ui->tsPrezzi->LoadPrezzi();
}

void TMainForm::Ricevute1Click()
{
    // The list's print command uses the report module for as long as the list is open.
    const DesktopReportModuleScope reports;
    TListaRicevuteForm form;
    form.exec();
}

bool TMainForm::GuestEditing() const
{
    const db::DataSetState state = DesktopSQLModule->tblOspite.state();
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
}

void TMainForm::alMainUpdate()
{
    const bool editing = GuestEditing();
    const bool hasRow = !DesktopSQLModule->tblOspite.isEmpty();
    ui->acAppAbout->setEnabled(true);
    ui->acAppExit->setEnabled(true);
    for (QAction* navigation : {ui->acDataFirst, ui->acDataPrior, ui->acDataNext, ui->acDataLast})
        navigation->setEnabled(!editing && hasRow);
    ui->acOwnerEdit->setEnabled(!editing);
    ui->acDataTransfer->setEnabled(!editing);
    // A tab repaints whenever it is set: set it only when it changes, or every idle moment
    // would paint and wake the loop again.
    const int list = ui->pcGuests->indexOf(ui->tsList);
    if (ui->pcGuests->isTabEnabled(list) == editing) {
        ui->pcGuests->setTabEnabled(list, !editing);
        ui->pcGuests->setTabVisible(list, !editing);
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (GuestEditing() && !AskConfirmation(DesktopMessages::EditingGuestClose)) {
        event->ignore();
        return;
    }
    event->accept();
}

void TMainForm::PlaceInWorkArea()
{
    const QRect workArea = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int decorationWidth = frame.width() - client.width();
    const int decorationHeight = frame.height() - client.height();
    const int clientHeight = std::min(designSize.height(), workArea.height() - decorationHeight);
    // A lower window scrolls its content: it grows by the scroll bar, so the content keeps
    // the width it was laid out for.
    const int scrollBar = clientHeight < designSize.height() ? ui->sbClient->verticalScrollBar()->sizeHint().width() : 0;
    const int clientWidth = std::min(designSize.width() + scrollBar, workArea.width() - decorationWidth);
    resize(clientWidth, clientHeight);
    // A window's position is that of its frame.
    move(workArea.x() + (workArea.width() - clientWidth - decorationWidth) / 2,
         workArea.y() + (workArea.height() - clientHeight - decorationHeight) / 2);
}

bool TMainForm::event(QEvent* event)
{
    // The frame is known once the window is on the screen, with some window managers only
    // when it has been moved there: place it again until then.
    // The type comes first: events reach the window while its members are still being built.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && !framePlaced) {
        framePlaced = frameGeometry() != geometry();
        PlaceInWorkArea();
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The background picture at the top-left corner, beneath the controls.
    if (watched == ui->pnClient && event->type() == QEvent::Paint) {
        QPainter painter(ui->pnClient);
        painter.drawPixmap(0, 0, imBackground);
    }
    return QMainWindow::eventFilter(watched, event);
}
