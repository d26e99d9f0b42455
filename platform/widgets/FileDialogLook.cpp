#include "widgets/FileDialogLook.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

namespace widgets {

namespace {

enum Column { Name, Size, Type, Modified };

const QString dateFormat = QStringLiteral("dd/MM/yyyy HH:mm");

// The file system's size and date columns written in the default locale; the toolkit
// writes them in the machine's.
class LocalFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole || (index.column() != Size && index.column() != Modified))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == Modified)
            return QLocale().toString(files->lastModified(file), dateFormat);
        return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
    }
};

void fit(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details || dynamic_cast<LocalFileColumns*>(dialog.proxyModel()))
        return;
    dialog.setProxyModel(new LocalFileColumns(&dialog));
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(Name, QHeaderView::Stretch);
    for (const int column : {Size, Type, Modified})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Room for a name and a type of some forty and thirty characters beside the size, the
    // date and the places.
    const QFontMetrics metrics = details->fontMetrics();
    const int gap = 2 * metrics.averageCharWidth();
    int columns = metrics.averageCharWidth() * 70 + 4 * gap;
    columns += metrics.horizontalAdvance(QLocale().formattedDataSize(999'990'000));
    columns += metrics.horizontalAdvance(QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(20, 0)), dateFormat));
    // The places beside the files, each name whole.
    int places = 0;
    auto* placesList = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (placesList && splitter) {
        const QAbstractItemModel* shown = placesList->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            places = std::max(places, metrics.horizontalAdvance(shown->index(row, 0).data().toString()));
        places += placesList->iconSize().width() + 3 * gap;
    }
    const QRect workArea = dialog.screen()->availableGeometry();
    dialog.resize(std::min(std::max(dialog.width(), columns + places + 3 * gap), workArea.width() * 9 / 10),
                  std::min(std::max(dialog.height(), metrics.height() * 30), workArea.height() * 9 / 10));
    if (places > 0)
        splitter->setSizes({places, splitter->width() - places});
}

} // namespace

FileDialogLook::FileDialogLook(QObject* parent)
    : QObject(parent)
{
}

bool FileDialogLook::eventFilter(QObject* watched, QEvent* event)
{
    // On show: the dialog restores its last columns and size while it is being built.
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched))
            fit(*dialog);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace widgets
