/*
 * Tests the widget helpers: ActionList, which re-runs its update function whenever the event loop
 * is about to wait and again before an action's command runs, the failure handler that receives
 * the messages of exceptions thrown by commands, and binding a push button so it mirrors a
 * QAction. Each test drives the objects directly, without running an event loop.
 */
#include "sysutils/Exception.h"
#include "widgets/ActionList.h"
#include "widgets/ButtonAction.h"
#include "widgets/Failure.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QPushButton>
#include <QTest>

class ActionListTest : public QObject {
    Q_OBJECT

private slots:
    void updatesWhenTheLoopWaits();
    void updatesBeforeACommandRuns_data();
    void updatesBeforeACommandRuns();
    void failingCommandIsShown();
    void buttonStandsForAction();
};

void ActionListTest::updatesWhenTheLoopWaits()
{
    widgets::ActionList list;
    QAction save;
    bool editing = false;
    // The update runs later and reads editing, which the test changes between rounds.
    list.setUpdate([&] { save.setEnabled(editing); });
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    editing = true;
    // Emitting aboutToBlock by hand runs the update without spinning an event loop.
    emit dispatcher->aboutToBlock();
    QVERIFY(save.isEnabled());
    editing = false;
    emit dispatcher->aboutToBlock();
    QVERIFY(!save.isEnabled());
}

void ActionListTest::updatesBeforeACommandRuns_data()
{
    QTest::addColumn<bool>("enabledByUpdate");
    QTest::addColumn<int>("runs");
    QTest::newRow("still enabled") << true << 1;
    QTest::newRow("disabled meanwhile") << false << 0;
}

void ActionListTest::updatesBeforeACommandRuns()
{
    QFETCH(bool, enabledByUpdate);
    QFETCH(int, runs);
    widgets::ActionList list;
    QAction action;
    bool allowed = true;
    list.setUpdate([&] { action.setEnabled(allowed); });
    int executed = 0;
    // The command runs only if the action is still enabled after the update that precedes it.
    list.addAction(&action, [&] { ++executed; });
    // The state changed since the last idle moment; the trigger sees the new state.
    allowed = enabledByUpdate;
    action.trigger();
    QCOMPARE(executed, runs);
}

void ActionListTest::failingCommandIsShown()
{
    QStringList failures;
    widgets::setFailureHandler([&](const QString& message) { failures << message; });
    widgets::ActionList list;
    QAction action;
    // The exception does not escape trigger; its message goes to the failure handler.
    list.addAction(&action, [] { throw sysutils::Exception(QStringLiteral("Il campo Stelle è obbligatorio")); });
    action.trigger();
    // Cleared before the comparison, since a failing QCOMPARE returns early and would leave the
    // handler holding a reference to the local list.
    widgets::setFailureHandler(nullptr);
    QCOMPARE(failures, QStringList{"Il campo Stelle è obbligatorio"});
}

void ActionListTest::buttonStandsForAction()
{
    QAction action(QStringLiteral("&Salva"));
    action.setToolTip(QStringLiteral("Salva modifiche"));
    action.setStatusTip(QStringLiteral("Salva le modifiche apportate ai dati"));
    QPushButton button;
    // The button takes the action's text and status tip, a click triggers the action, and later
    // changes to enabled or visible are mirrored.
    widgets::bindButtonToAction(&button, &action);
    int triggered = 0;
    connect(&action, &QAction::triggered, this, [&] { ++triggered; });
    QCOMPARE(button.text(), QStringLiteral("&Salva"));
    QCOMPARE(button.statusTip(), QStringLiteral("Salva le modifiche apportate ai dati"));
    button.click();
    QCOMPARE(triggered, 1);
    action.setEnabled(false);
    QVERIFY(!button.isEnabled());
    action.setVisible(false);
    QVERIFY(button.isHidden());
}

// A widget is created here, so the full application object is needed, not the GUI-less one.
QTEST_MAIN(ActionListTest)
#include "tst_actionlist.moc"
