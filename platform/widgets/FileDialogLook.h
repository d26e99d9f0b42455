#pragma once

#include <QObject>

namespace widgets {

// Watches the application for the toolkit's own file dialogs and, when each is first
// shown, makes it speak the default locale in its columns (dates, sizes) and gives it the
// size its content needs within the screen, every column whole.
class FileDialogLook : public QObject {
    Q_OBJECT

public:
    explicit FileDialogLook(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace widgets
