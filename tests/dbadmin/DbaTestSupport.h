#pragma once

#include "TestFiles.h"

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

// Answers every message box that opens modally while it lives, keeping what each said.
class MessageBoxCatcher : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        // Whether the box is wide enough for its caption in the title bar's bold face, beside
        // the bar's icon and buttons.
        bool wholeCaption;
    };

    MessageBoxCatcher();
    const QList<Box>& boxes() const { return boxes_; }

private:
    void answerOpenBox();

    QTimer timer_;
    QList<Box> boxes_;
};

// A client database of the full schema whose facility row is named denominazione.
void createClientDatabase(const QString& path, const QString& denominazione = QStringLiteral("CURRENT"));
QVariant scalarIn(const QString& path, const QString& sql);
void executeIn(const QString& path, const QString& sql, const QVariantMap& parameters = {});

// An SQLite file with the previous version's tables Struttura and Ospiti, holding the
// given rows (column name to value).
void createOldDatabase(const QString& path, const QList<QVariantMap>& struttura, const QList<QVariantMap>& ospiti);

// An executable shell script.
void writeScript(const QString& path, const QByteArray& body);
