// The staff program's windows on the screen they are given (run on a common and on a low
// screen): every window and command within reach, lists that drop down under their box,
// texts shown whole, on a database as the creation tool makes it for a demo.

#include "DesktopFixture.h"
#include "WindowGrab.h"
#include "core/DatabaseLocation.h"
#include "db/MemTable.h"
#include "dbcreate/CreateDatabase.h"
#include "ui/DesktopApplication.h"
#include "ui/FErrorGridLog.h"
#include "ui/FMain.h"
#include "ui/FOwnerForm.h"
#include "widgets/DataGrid.h"
#include "widgets/GridHeader.h"
#include "widgets/GridView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// A database made by the creation tool with its demo guests, found by the program's lookup
// rules, with the database module on it and the message boxes answered.
class DemoDatabase {
public:
    DemoDatabase()
    {
        qputenv("ORVEL_COMMON_APPDATA", dir_.path().toUtf8());
        qputenv("ORVEL_COMMON_DOCUMENTS", dir_.filePath(QStringLiteral("documents")).toUtf8());
        const QString path = dir_.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb"));
        dbcreate::CreateOptions options;
        options.referenceFolder = dbcreate::builtInReferenceFolder();
        options.guests = 60;
        dbcreate::createDatabase(path, options);
        shared_ = std::make_unique<TDesktopSharedModule>();
        DesktopSharedModule = shared_.get();
        module_ = std::make_unique<TDesktopSQLModule>();
        DesktopSQLModule = module_.get();
        SetMessageBoxAnswerer(&answerer_);
    }
    ~DemoDatabase()
    {
        SetMessageBoxAnswerer(nullptr);
        DesktopSQLModule = nullptr;
        module_.reset();
        DesktopSharedModule = nullptr;
    }

    TDesktopSQLModule& module() { return *module_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<TDesktopSharedModule> shared_;
    std::unique_ptr<TDesktopSQLModule> module_;
    RecordingAnswerer answerer_;
};

template <typename T = QWidget> T* child(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The screen's name in the pictures: its work area.
QString screenName(const QWidget* window)
{
    const QSize area = window->screen()->availableGeometry().size();
    return QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
}

void grab(QWidget* window, const QString& what)
{
    SaveWindowGrab(window, what + u'-' + screenName(window));
}

// The main window shown on the demo database, the card on its last guest.
struct MainWindow {
    MainWindow()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("main window not shown");
        Idle();
    }
    void run(const char* action)
    {
        Idle();
        child<QAction>(&form, action)->trigger();
        Idle();
    }

    DemoDatabase database;
    TMainForm form;
};

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowWithinTheWorkArea();
    void listsDropDownUnderTheirBox_data();
    void listsDropDownUnderTheirBox();
    void demoCardsShowFull();
};

void WindowFitTest::mainWindowWithinTheWorkArea()
{
    MainWindow window;
    TMainForm& form = window.form;
    const QRect workArea = form.screen()->availableGeometry();
    QVERIFY2(workArea.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                            .arg(form.frameGeometry().x())
                            .arg(form.frameGeometry().y())
                            .arg(form.frameGeometry().width())
                            .arg(form.frameGeometry().height())));
    auto* status = child<QStatusBar>(&form, "sbMain");
    QVERIFY(status->isVisible());
    QVERIFY(workArea.contains(globalRect(status)));

    // Every command of the card in sight, none behind the toolbar's extension.
    auto* toolbar = child<QToolBar>(&form, "tbrDetail");
    for (QAction* action : toolbar->actions()) {
        const QWidget* button = toolbar->widgetForAction(action);
        QVERIFY2(button->isVisible() && toolbar->rect().contains(button->geometry()), qPrintable(action->text()));
    }
    // Nothing of the card cut at its right edge: it scrolls only up and down.
    auto* content = child<QScrollArea>(&form, "sbClient");
    QCOMPARE(content->horizontalScrollBar()->maximum(), 0);
    auto* tax = child<QCheckBox>(&form, "cxDBCheckBox1");
    QVERIFY(tax->width() >= tax->sizeHint().width());
    QVERIFY(tax->parentWidget()->rect().contains(tax->geometry()));

    // The last control of the card can be scrolled into sight.
    auto* last = child(&form, "cbDocumentoComune");
    content->ensureWidgetVisible(last);
    QVERIFY(content->viewport()->rect().contains(QRect(last->mapTo(content->viewport(), QPoint(0, 0)), last->size())));
    content->verticalScrollBar()->setValue(0);
    grab(&form, QStringLiteral("guest-card"));
}

void WindowFitTest::listsDropDownUnderTheirBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("nations") << "cbCittadinanza";
    QTest::newRow("municipalities") << "cbNascitaComune";
    QTest::newRow("document types") << "cbDocumentoTipo";
    QTest::newRow("issuing authorities") << "cbDocumentoEnte";
    QTest::newRow("pick list") << "cbMotivoViaggio";
    QTest::newRow("short list") << "cbSesso";
}

void WindowFitTest::listsDropDownUnderTheirBox()
{
    QFETCH(QString, box);
    MainWindow window;
    window.run("acDataEdit");
    auto* list = child<QComboBox>(&window.form, qPrintable(box));
    child<QScrollArea>(&window.form, "sbClient")->ensureWidgetVisible(list);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* view = list->view();
    QVERIFY(view->isVisible());
    const QRect popup = globalRect(view->window());
    const QRect field = globalRect(list);
    // Below the box, or above it where the screen ends: never over it.
    QVERIFY(popup.top() >= field.bottom() || popup.bottom() <= field.top());
    QVERIFY(window.form.screen()->geometry().contains(popup));
    const int rows = view->viewport()->height() / view->sizeHintForRow(0);
    QVERIFY2(rows <= 12 && rows >= std::min(list->count(), 10), qPrintable(QString::number(rows)));
    QTest::keyClick(view, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!view->isVisible());
    window.run("acDataCancel");
}

void WindowFitTest::demoCardsShowFull()
{
    MainWindow window;
    db::DataSet& guests = window.database.module().tblOspite;
    const char* const boxes[] = {"cbTipoAlloggiamento", "cbCittadinanza", "DBLookupComboBox1", "cbMezzoTrasporto",
                                 "cbMotivoViaggio", "cbSesso", "cbNascitaNazione", "cbNascitaComune",
                                 "cbResidenzaNazione", "cbResidenzaComune"};
    window.run("acDataFirst");
    int cards = 0;
    while (true) {
        for (const char* box : boxes)
            QVERIFY2(!child<QComboBox>(&window.form, box)->currentText().isEmpty(),
                     qPrintable(QStringLiteral("%1 of guest %2").arg(box).arg(guests.recNo())));
        ++cards;
        if (guests.isEof() || !child<QAction>(&window.form, "acDataNext")->isEnabled())
            break;
        const int before = guests.recNo();
        window.run("acDataNext");
        if (guests.recNo() == before)
            break;
    }
    QCOMPARE(cards, 60);
}

DESKTOP_TEST_MAIN(WindowFitTest)
#include "tst_windowfit.moc"
