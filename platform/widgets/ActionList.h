#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QAction;

namespace widgets {

// A window's commands with one routine that sets their state, run whenever the event loop
// has nothing left to do and again just before any command of the list runs:
//
//     alMain.setUpdate([this] { alMainUpdate(); });
//     alMain.addAction(ui->acAppAbout, [] { TAboutForm::CreateAndShow(); });
//
// A command runs only when its action is still enabled and visible after that update. A
// failure of a command or of the update is shown through the toolkit's failure handler.
class ActionList : public QObject {
    Q_OBJECT

public:
    explicit ActionList(QObject* parent = nullptr);

    void setUpdate(std::function<void()> update);
    void addAction(QAction* action, std::function<void()> execute);
    // Runs the update routine now.
    void update();

private:
    void execute(QAction* action);

    std::function<void()> update_;
    QHash<QAction*, std::function<void()>> commands_;
    bool updating_ = false;
};

} // namespace widgets
