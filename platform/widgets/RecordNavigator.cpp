/*
 * Builds ten tool buttons from a design table whose order follows the Button enum, and wires each
 * click to press. press runs the chosen data-set operation through runGuarded, then refreshes the
 * buttons. updateButtons enables each button from the set's activity, its position at the start or
 * end, and the source's edit state. setDataSource swaps the source and listens to its record and
 * value changes, so the buttons follow edits made elsewhere.
 */
#include "widgets/RecordNavigator.h"

#include "db/DataSet.h"
#include "widgets/DataSource.h"
#include "widgets/Failure.h"
#include "widgets/Look.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QToolButton>

namespace widgets {

namespace {

struct ButtonDesign {
    const char* name;
    const char* image;
    const char* hint;
};

// Indexed by Button, so each entry's place must match its enum value: the constructor reads
// designs[which].
const ButtonDesign designs[] = {
    {"nbFirst", "go-first", "vai alla prima riga"},
    {"nbPrior", "go-previous", "riga precedente"},
    {"nbNext", "go-next", "prossima riga"},
    {"nbLast", "go-last", "vai all'ultima riga"},
    {"nbInsert", "list-add", "aggiungi riga"},
    {"nbDelete", "list-remove", "Elimina Riga"},
    {"nbEdit", "document-edit", "Modifica Riga"},
    {"nbPost", "dialog-ok-apply", "Conferma modifiche"},
    {"nbCancel", "dialog-cancel", "Annulla Modifiche"},
    {"nbRefresh", "view-refresh", "aggiorna"},
};

bool askDelete()
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), QStringLiteral("Eliminare la riga?"),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Yes is the default, so Enter confirms the delete.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

RecordNavigator::RecordNavigator(QWidget* parent)
    : QWidget(parent)
    , confirmDelete(askDelete)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // Relies on First to Refresh running from 0 without gaps, which fills every slot of buttons_
    // before updateButtons reads them.
    for (int which = First; which <= Refresh; ++which) {
        const ButtonDesign& design = designs[which];
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(design.name));
        button->setIcon(themeIcon(QLatin1String(design.image)));
        button->setToolTip(QString::fromUtf8(design.hint));
        button->setStatusTip(QString::fromUtf8(design.hint));
        button->setAutoRaise(true);
        // NoFocus keeps focus in the grid or editor while a button is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, which] { press(static_cast<Button>(which)); });
        layout->addWidget(button);
        buttons_[which] = button;
    }
    layout->addStretch();
    updateButtons();
}

void RecordNavigator::setDataSource(DataSource& source)
{
    // Drops every connection from the old source to this widget, so its signals no longer update
    // these buttons.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = &source;
    connect(&source, &DataSource::recordChanged, this, &RecordNavigator::updateButtons);
    connect(&source, &DataSource::valuesChanged, this, &RecordNavigator::updateButtons);
    updateButtons();
}

void RecordNavigator::press(Button which)
{
    db::DataSet* rows = source_ ? source_->dataSet() : nullptr;
    // With no source, or a source without a data set, a click does nothing, not even a refresh of
    // the buttons.
    if (!rows)
        return;
    runGuarded([this, rows, which] {
        switch (which) {
        case First:
            rows->first();
            break;
        case Prior:
            rows->prior();
            break;
        case Next:
            rows->next();
            break;
        case Last:
            rows->last();
            break;
        case Insert:
            rows->insert();
            break;
        case Delete:
            // An empty confirmDelete lets the delete go on without asking.
            if (!confirmDelete || confirmDelete())
                rows->deleteRow();
            break;
        case Edit:
            rows->edit();
            break;
        case Post:
            rows->post();
            break;
        case Cancel:
            rows->cancel();
            break;
        case Refresh:
            rows->refresh();
            break;
        }
    });
    updateButtons();
}

void RecordNavigator::updateButtons()
{
    const db::DataSet* rows = source_ ? source_->dataSet() : nullptr;
    const bool active = rows && rows->isActive();
    const bool editing = source_ && source_->isEditing();
    const bool hasRow = active && !rows->isEmpty();
    // First and Prior share one test and Next and Last another: at the first row both backward
    // buttons are off, at the last both forward ones.
    buttons_[First]->setEnabled(active && !rows->isBof());
    buttons_[Prior]->setEnabled(active && !rows->isBof());
    buttons_[Next]->setEnabled(active && !rows->isEof());
    buttons_[Last]->setEnabled(active && !rows->isEof());
    buttons_[Insert]->setEnabled(active);
    buttons_[Delete]->setEnabled(hasRow);
    // Editing comes from the source, not the set: Edit and Refresh are off while it edits, and
    // Post and Cancel are on only then.
    buttons_[Edit]->setEnabled(active && !editing);
    buttons_[Post]->setEnabled(editing);
    buttons_[Cancel]->setEnabled(editing);
    buttons_[Refresh]->setEnabled(active && !editing);
}

} // namespace widgets
