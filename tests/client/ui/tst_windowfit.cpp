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
    // Both folder variables point into this object's temporary folder, so the program's lookup
    // rules find the database created here and nothing outside it.
    DemoDatabase()
    {
        qputenv("ORVEL_COMMON_APPDATA", dir_.path().toUtf8());
        qputenv("ORVEL_COMMON_DOCUMENTS", dir_.filePath(QStringLiteral("documents")).toUtf8());
        // The database goes to the default file name in the application-data subfolder, the first
        // place the lookup tries.
        const QString path = dir_.filePath(QStringLiteral("Orvel/OrvelDesktop.mdb"));
        dbcreate::CreateOptions options;
        options.referenceFolder = dbcreate::builtInReferenceFolder();
        // Sixty guests; demoCardsShowFull counts exactly this many cards.
        options.guests = 60;
        dbcreate::createDatabase(path, options);
        shared_ = std::make_unique<TDesktopSharedModule>();
        // The modules are published through global pointers, which the forms read; the shared
        // module is created and published first.
        DesktopSharedModule = shared_.get();
        module_ = std::make_unique<TDesktopSQLModule>();
        DesktopSQLModule = module_.get();
        // A recording answerer replaces interactive message boxes while this object lives.
        SetMessageBoxAnswerer(&answerer_);
    }
    // Teardown undoes the constructor: the answerer is removed, and each global pointer is cleared
    // before or while its module is released, so no form reaches a freed module. shared_ is
    // destroyed afterwards with the members.
    ~DemoDatabase()
    {
        SetMessageBoxAnswerer(nullptr);
        DesktopSQLModule = nullptr;
        module_.reset();
        DesktopSharedModule = nullptr;
    }

    TDesktopSQLModule& module() { return *module_; }

private:
    // Declared first, so it is destroyed last, after both modules have been released.
    QTemporaryDir dir_;
    std::unique_ptr<TDesktopSharedModule> shared_;
    std::unique_ptr<TDesktopSQLModule> module_;
    RecordingAnswerer answerer_;
};

// A missing child ends the whole run through qFatal instead of returning null, so callers
// dereference the result directly.
template <typename T = QWidget> T* child(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// The widget's rectangle in screen coordinates, so widgets from different windows, such as a popup
// and its box, can be compared.
QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The screen's name in the pictures: its work area.
QString screenName(const QWidget* window)
{
    // For example, a 1920x1040 work area gives "1920x1040", so pictures from the common and the
    // low screen do not overwrite each other.
    const QSize area = window->screen()->availableGeometry().size();
    return QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
}

void grab(QWidget* window, const QString& what)
{
    // For example, "guest-card" on that screen is saved as "guest-card-1920x1040".
    SaveWindowGrab(window, what + u'-' + screenName(window));
}

// The main window shown on the demo database, the card on its last guest.
struct MainWindow {
    // A window that is never exposed stops the run, since every later geometry check would be
    // meaningless.
    MainWindow()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("main window not shown");
        Idle();
    }
    // The action is found by object name and triggered between two Idle calls.
    void run(const char* action)
    {
        Idle();
        child<QAction>(&form, action)->trigger();
        Idle();
    }

    // Declared before form, so the database exists while the form is built and outlives it on
    // destruction.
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
    void cardTextsShowWhole();
    void markerHintInTheStatusBar();
    void listScrolledSidewaysKeepsItsPrompt();
    void roomCaptionsShowWhole();
    void facilityLabelsShowWhole();
    void errorGridWindow();
};

void WindowFitTest::mainWindowWithinTheWorkArea()
{
    MainWindow window;
    TMainForm& form = window.form;
    const QRect workArea = form.screen()->availableGeometry();
    // The message prints the frame's position and size when it reaches outside the work area.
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
        // A button hidden in the toolbar's extension would be invisible or lie outside the
        // toolbar's rectangle; the action's text names it on failure.
        QVERIFY2(button->isVisible() && toolbar->rect().contains(button->geometry()), qPrintable(action->text()));
    }
    // Nothing of the card cut at its right edge: it scrolls only up and down.
    auto* content = child<QScrollArea>(&form, "sbClient");
    // A horizontal maximum of 0 means the content never needs sideways scrolling.
    QCOMPARE(content->horizontalScrollBar()->maximum(), 0);
    auto* tax = child<QCheckBox>(&form, "cxDBCheckBox1");
    // A check box narrower than its size hint would cut its text.
    QVERIFY(tax->width() >= tax->sizeHint().width());
    QVERIFY(tax->parentWidget()->rect().contains(tax->geometry()));

    // The last control of the card can be scrolled into sight.
    auto* last = child(&form, "cbDocumentoComune");
    content->ensureWidgetVisible(last);
    // After scrolling, the last control's rectangle, mapped into viewport coordinates, must lie
    // wholly inside the viewport.
    QVERIFY(content->viewport()->rect().contains(QRect(last->mapTo(content->viewport(), QPoint(0, 0)), last->size())));
    // The card is scrolled back to its top so the picture shows it from the start.
    content->verticalScrollBar()->setValue(0);
    grab(&form, QStringLiteral("guest-card"));
}

void WindowFitTest::listsDropDownUnderTheirBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("leastWidth");
    QTest::newRow("nations") << "cbCittadinanza" << 0;
    QTest::newRow("municipalities") << "cbNascitaComune" << 0;
    QTest::newRow("document types") << "cbDocumentoTipo" << 0;
    // The issuing authorities' popup must be at least 300 pixels wide even when the box itself is
    // narrower; 0 leaves only the box's width as the limit.
    QTest::newRow("issuing authorities") << "cbDocumentoEnte" << 300;
    QTest::newRow("pick list") << "cbMotivoViaggio" << 0;
    QTest::newRow("short list") << "cbSesso" << 0;
}

void WindowFitTest::listsDropDownUnderTheirBox()
{
    QFETCH(QString, box);
    QFETCH(int, leastWidth);
    MainWindow window;
    // The card is put into editing before its lists are opened, and the cancel action ends it at
    // the end of the test.
    window.run("acDataEdit");
    auto* list = child<QComboBox>(&window.form, qPrintable(box));
    child<QScrollArea>(&window.form, "sbClient")->ensureWidgetVisible(list);
    list->setFocus();
    // F4 opens a combo box's list with the keyboard.
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* view = list->view();
    QVERIFY(view->isVisible());
    const QRect popup = globalRect(view->window());
    const QRect field = globalRect(list);
    // Below the box, or above it where the screen ends: never over it.
    QVERIFY(popup.top() >= field.bottom() || popup.bottom() <= field.top());
    QVERIFY(window.form.screen()->geometry().contains(popup));
    QVERIFY(popup.width() >= std::max(field.width(), leastWidth));
    // Visible rows are the viewport height divided by one row's height; for example, a 300-pixel
    // viewport with 20-pixel rows shows 15, which fails the limit of 12. A three-item list must
    // show all 3 rows; a long list must show 10 to 12.
    const int rows = view->viewport()->height() / view->sizeHintForRow(0);
    QVERIFY2(rows <= 12 && rows >= std::min(list->count(), 10), qPrintable(QString::number(rows)));
    QTest::keyClick(view, Qt::Key_Escape);
    // Events are processed so the popup's hiding takes effect before the check.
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
    // The walk stops at the end of the data, when the next action is disabled, or when it leaves
    // the record number unchanged, so it cannot loop on the last card.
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
    // Every demo guest must have been visited: 60, as DemoDatabase creates.
    QCOMPARE(cards, 60);
}

void WindowFitTest::cardTextsShowWhole()
{
    MainWindow window;
    // The first card opens a stay, with a document.
    window.run("acDataFirst");
    window.run("acDataEdit");
    const char* const boxes[] = {"cbTipoAlloggiamento", "cbCittadinanza",  "DBLookupComboBox1",
                                 "cbMezzoTrasporto",    "cbMotivoViaggio", "cbSesso",
                                 "cbDocumentoTipo",     "cbDocumentoEnte", "cbDocumentoNazione"};
    const QStringList wholeLists = {"cbTipoAlloggiamento", "cbMezzoTrasporto", "cbMotivoViaggio", "cbSesso"};
    for (const char* name : boxes) {
        auto* box = child<QComboBox>(&window.form, name);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        // The style gives the area of the box where text is drawn, which is narrower than the box
        // because of the frame and the arrow.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        // The card's values, and every item of the short lists.
        QStringList texts = {box->currentText()};
        QVERIFY2(!texts.first().isEmpty(), name);
        // For the short lists every item must fit, not only the card's current value.
        if (wholeLists.contains(QLatin1String(name))) {
            for (int item = 0; item < box->count(); ++item)
                texts << box->itemText(item);
        }
        for (const QString& text : texts)
            QVERIFY2(box->fontMetrics().horizontalAdvance(text) <= field.width(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), text)));
    }
    grab(&window.form, QStringLiteral("guest-card-editing"));
    window.run("acDataCancel");
}

void WindowFitTest::markerHintInTheStatusBar()
{
    MainWindow window;
    auto* marker = child<QLabel>(&window.form, "imNew");
    QVERIFY(marker->isVisible());
    // Moving the mouse over the marker must put its hint in the status bar.
    QTest::mouseMove(marker, marker->rect().center());
    QCOMPARE(child<QStatusBar>(&window.form, "sbMain")->currentMessage(),
             QStringLiteral("Contrassegnato per la spedizione a provincia/questura"));
}

void WindowFitTest::listScrolledSidewaysKeepsItsPrompt()
{
    MainWindow window;
    auto* pages = child<QTabWidget>(&window.form, "pcGuests");
    // The second tab (index 1) holds the guest list.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tsList"));
    auto* grid = child<widgets::DataGrid>(&window.form, "grGuestDefaultView");
    widgets::GridHeader* header = grid->header();
    int surname = -1;
    // The loop keeps the last section whose caption is the surname column's.
    for (int section = 0; section < header->count(); ++section) {
        if (header->model()->headerData(section, Qt::Horizontal).toString() == QStringLiteral("Cognome"))
            surname = section;
    }
    // The click goes to the middle of the caption, 6 pixels from the header's top, so it sorts the
    // column.
    const QPoint caption(header->sectionViewportPosition(surname) + header->sectionSize(surname) / 2, 6);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
    QCOMPARE(header->sortIndicatorSection(), surname);
    // Every caption whole, the sorted one beside its sort mark.
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        // The width must strictly exceed the text's advance, leaving room for the sort mark beside
        // the sorted caption.
        QVERIFY2(header->sectionSize(section) > header->fontMetrics().horizontalAdvance(text), qPrintable(text));
    }

    // Scrolled sideways by its scroll bar, the filter row shows its prompt once, as a full
    // repaint would: what the screen holds is compared with a fresh picture.
    QScrollBar* sideways = grid->view()->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    // A step at a time by the scroll bar's arrow, as a person would.
    for (int step = 0; step < 4; ++step) {
        // Clicks 4 pixels from the bar's right end, on its arrow, so each click scrolls one step.
        QTest::mouseClick(sideways, Qt::LeftButton, {}, QPoint(sideways->width() - 4, sideways->height() / 2));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QVERIFY(sideways->value() > 0);
    // The bottom half of the header, in form coordinates, because the screen grab below is taken
    // of the form's window.
    const QRect row(header->mapTo(&window.form, QPoint(0, header->height() / 2)), QSize(header->width(), header->height() / 2));
    const QImage onScreen = window.form.screen()->grabWindow(window.form.winId(), row.x(), row.y(), row.width(),
                                                             row.height()).toImage().convertToFormat(QImage::Format_RGB32);
    // The widget grab paints the header afresh; both images are converted to the same format so
    // only their pixels are compared.
    const QImage repainted = header->grab(QRect(0, header->height() / 2, header->width(), header->height() / 2))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen.size(), repainted.size());
    QVERIFY(onScreen == repainted);
    grab(&window.form, QStringLiteral("guest-list-sorted-scrolled"));
}

void WindowFitTest::roomCaptionsShowWhole()
{
    MainWindow window;
    auto* pages = child<QTabWidget>(&window.form, "pcGuests");
    // The third tab (index 2) holds the rooms grid.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(2).center());
    auto* grid = child<widgets::DataGrid>(&window.form, "cxGrid1DBTableView1");
    widgets::GridHeader* header = grid->header();
    const QFontMetrics metrics = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        // Usable width is the section minus one header margin on each side; for example, a
        // 120-pixel section with 4-pixel margins leaves 112.
        const int room = header->sectionSize(section) - 2 * margin;
        // A caption breaks only between words, and its lines all show.
        for (const QString& word : text.split(u' '))
            QVERIFY2(metrics.horizontalAdvance(word) <= room, qPrintable(text));
        // The wrapped caption is measured in a box 1000 pixels tall, so its full height is known,
        // and must fit inside the header less its margins.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, text);
        QVERIFY2(wrapped.height() <= header->height() - 2 * margin, qPrintable(text));
    }
    grab(&window.form, QStringLiteral("rooms-grid"));
    QScrollBar* sideways = grid->view()->horizontalScrollBar();
    // Each click near the bar's right end moves the grid on, and one picture per position is
    // saved, numbered from 1, until the bar reaches its maximum.
    for (int page = 1; sideways->value() < sideways->maximum(); ++page) {
        QTest::mouseClick(sideways, Qt::LeftButton, {}, QPoint(sideways->width() - 40, sideways->height() / 2));
        grab(&window.form, QStringLiteral("rooms-grid-%1").arg(page));
    }
}

void WindowFitTest::facilityLabelsShowWhole()
{
    // The form needs the demo database and its modules to open.
    DemoDatabase database;
    TOwnerForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A cut text leaves its ink on the label's last column of pixels.
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QImage picture = label->grab().toImage();
        for (int y = 0; y < picture.height(); ++y)
            QVERIFY2(qGray(picture.pixel(picture.width() - 1, y)) > 160, qPrintable(label->text()));
    }
    QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
    grab(&form, QStringLiteral("facility"));
}

void WindowFitTest::errorGridWindow()
{
    db::MemTable table;
    table.addFieldDef(QStringLiteral("CodiceIdentificativo"), db::FieldType::ftString, 30);
    table.addFieldDef(QStringLiteral("Validazione"), db::FieldType::ftMemo);
    table.open();
    // The second finding spans two lines, separated by a carriage return and line feed.
    const QStringList findings = {QStringLiteral("Data di nascita mancante."),
                                  QStringLiteral("Il documento di identità è scaduto.\r\nIndicare un documento valido."),
                                  QStringLiteral("Comune di residenza non valido per la data di arrivo indicata.")};
    for (int row = 0; row < 12; ++row) {
        table.append();
        // The row number plus one is padded with zeros to six digits, so row 0 gives 000001 in the
        // middle of the code.
        table.fieldByName(QStringLiteral("CodiceIdentificativo")).setText(QStringLiteral("2026-%1-001").arg(row + 1, 6, 10, QChar(u'0')));
        // Findings cycle through the three texts: rows 0, 3, 6 and 9 get the first.
        table.fieldByName(QStringLiteral("Validazione")).setText(findings[row % findings.size()]);
        table.post();
    }
    TErrorLogGridForm form;
    // Log and data are set before the form is shown, so its first layout already holds them.
    form.SetLog(QStringLiteral("Alcuni ospiti non sono stati accettati dal server della Provincia."), 1234);
    form.SetLogData(table);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
    grab(&form, QStringLiteral("error-grid"));
}

DESKTOP_TEST_MAIN(WindowFitTest)
#include "tst_windowfit.moc"
