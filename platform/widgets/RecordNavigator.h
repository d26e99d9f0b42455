#pragma once

#include "widgets/DataSource.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QToolButton;

namespace widgets {

// A row of image buttons that move through a data source's rows and edit them directly:
// first, previous, next, last, insert, delete, edit, post, cancel, refresh, each with its
// hint, each enabled when its operation can run. Promote a QWidget to it in Designer, then:
//
//     ui->cxDBNavigator1->setDataSource(dscCamere);
//     ui->cxDBNavigator1->confirmDelete = [] { return AskConfirmation("..."); };
class RecordNavigator : public QWidget {
    Q_OBJECT

public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

    explicit RecordNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource& source);
    QToolButton* button(Button which) const { return buttons_[which]; }

    // Asked before a row is deleted; true lets the delete go on. By default a Yes/No box.
    std::function<bool()> confirmDelete;

private:
    void press(Button which);
    void updateButtons();

    QPointer<DataSource> source_;
    QToolButton* buttons_[Refresh + 1];
};

} // namespace widgets
