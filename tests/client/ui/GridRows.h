/*
 * Turns a data grid into text for comparisons. The first line holds the headings, and each later
 * line holds one model row. Only the sections the header shows are included, in their visual
 * order.
 */
#pragma once

#include "widgets/DataGrid.h"
#include "widgets/GridView.h"

#include <QHeaderView>
#include <QStringList>
#include <QStyledItemDelegate>

// The headings and rows a data grid shows, each line its visible cells in column order joined
// by "|", every cell as it is painted.
inline QStringList shownGrid(const widgets::DataGrid& grid)
{
    const widgets::GridView* view = grid.view();
    const QHeaderView* header = view->horizontalHeader();
    QList<int> sections;
    // Visual positions are mapped to logical sections, so moved columns appear where the user sees
    // them.
    for (int position = 0; position < header->count(); ++position) {
        if (!header->isSectionHidden(header->logicalIndex(position)))
            sections << header->logicalIndex(position);
    }
    QStringList lines;
    QStringList headings;
    for (const int section : sections)
        headings << view->model()->headerData(section, Qt::Horizontal).toString();
    lines << headings.join(u'|');
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QStringList cells;
        for (const int section : sections) {
            const QModelIndex index = view->model()->index(row, section);
            const auto* delegate = qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index));
            // A cell goes through the styled delegate's displayText when there is one, giving
            // formatted text such as a decimal comma; otherwise it is the raw value's string.
            cells << (delegate ? delegate->displayText(index.data(), QLocale()) : index.data().toString());
        }
        lines << cells.join(u'|');
    }
    return lines;
}
