/*
 * A combo box over a DataSetModel of another data set: the list field is the shown column and the
 * key field is what gets stored. setList builds the model and follows the data set's signals,
 * setting the column and the shown item again. itemOf and keyOf translate between a stored key and
 * a row through the data set's shown rows. Typed keys gather in typed_ under a timer;
 * keyPressEvent chooses the found item while the list is closed, eventFilter moves the highlight
 * in the open view, and both search through findTyped.
 */
#include "widgets/BoundLookupBox.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/KeyIndex.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>

namespace widgets {

BoundLookupBox::BoundLookupBox(QWidget* parent)
    : BoundComboBox(parent)
{
    // Lists of thousands of places: no measuring of every item, no sizing of every row.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    // The item view would search the model's first column, the hidden key.
    view()->installEventFilter(this);
}

void BoundLookupBox::setList(db::DataSet& list, const QString& keyField, const QString& listField)
{
    // Cuts the old list's signals so they no longer reach this box.
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    // The previous model is deleted before the new one replaces it; on the first call it is
    // nullptr and nothing happens.
    delete model_;
    list_ = &list;
    keyField_ = keyField;
    listField_ = listField;
    model_ = new db::DataSetModel(list, this);
    setModel(model_);
    connect(&list, &db::DataSet::dataSetChanged, this, &BoundLookupBox::listChanged);
    connect(&list, &db::DataSet::rowInserted, this, &BoundLookupBox::listChanged);
    connect(&list, &db::DataSet::rowRemoved, this, &BoundLookupBox::listChanged);
    connect(&list, &db::DataSet::rowChanged, this, &BoundLookupBox::listChanged);
    listChanged();
}

void BoundLookupBox::listChanged()
{
    const db::Field* shown = list_ && list_->isActive() ? list_->findField(listField_) : nullptr;
    // Without an open set or without the list field, column 0 is shown.
    setModelColumn(shown ? shown->index() : 0);
    // revert selects the item for the stored key again, since its row may have moved.
    revert();
}

QVariant BoundLookupBox::keyOf(int item) const
{
    const db::Field* key = list_ && list_->isActive() ? list_->findField(keyField_) : nullptr;
    // An item out of range, -1 included, gives a null QVariant.
    if (!key || item < 0 || item >= list_->shownRowCount())
        return {};
    return list_->shownValue(item, *key);
}

int BoundLookupBox::itemOf(const db::Field& field) const
{
    const db::Field* key = list_ && list_->isActive() ? list_->findField(keyField_) : nullptr;
    // A null field, or a list without the key field, shows no item.
    if (!key || field.isNull())
        return -1;
    return list_->shownRowOf(*key, db::KeyValue::of(field.value()));
}

void BoundLookupBox::writeItem(db::Field& field, int item)
{
    field.setValue(keyOf(item));
}

void BoundLookupBox::showPopup()
{
    // Opening or closing the list starts a new search.
    typed_.clear();
    BoundComboBox::showPopup();
}

void BoundLookupBox::hidePopup()
{
    typed_.clear();
    BoundComboBox::hidePopup();
}

bool BoundLookupBox::isTypedText(const QKeyEvent& event) const
{
    // Only printable text without Control, Alt or Meta is a search key, and only while the field
    // may change.
    if (!canModify() || event.text().isEmpty() || !event.text().at(0).isPrint() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // A blank opens the list, unless it goes on a text being typed ("SAN MARINO").
    return event.key() != Qt::Key_Space ||
           (!typed_.isEmpty() && !sinceLastKey_.hasExpired(QApplication::keyboardInputInterval()));
}

void BoundLookupBox::keyPressEvent(QKeyEvent* event)
{
    if (!isTypedText(*event)) {
        BoundComboBox::keyPressEvent(event);
        return;
    }
    const int found = findTyped(event->text(), currentIndex());
    // A found item that is already current is not chosen again; chosen writes the found item at
    // once.
    if (found >= 0 && found != currentIndex())
        chosen(found);
}

bool BoundLookupBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the list view that count as typed text are handled here; everything else
    // keeps its usual handling.
    if (watched != view() || event->type() != QEvent::KeyPress || !isTypedText(*static_cast<QKeyEvent*>(event)))
        return BoundComboBox::eventFilter(watched, event);
    // The view makes its first row current, unselected, when it takes the focus: not an entry.
    const QModelIndex highlighted = view()->currentIndex();
    const int from = view()->selectionModel()->isSelected(highlighted) ? highlighted.row() : -1;
    const int found = findTyped(static_cast<QKeyEvent*>(event)->text(), from);
    if (found >= 0)
        view()->setCurrentIndex(model()->index(found, modelColumn()));
    // The key is consumed even when nothing matches, so the view never runs its own search.
    return true;
}

int BoundLookupBox::findTyped(const QString& key, int from)
{
    // goesOn: a key within the keyboard input interval of the previous one extends the text;
    // otherwise a new text starts.
    const bool goesOn = !typed_.isEmpty() && !sinceLastKey_.hasExpired(QApplication::keyboardInputInterval());
    sinceLastKey_.start();
    typed_ = goesOn ? typed_ + key : key;
    const int rows = count();
    if (rows == 0)
        return -1;
    // One key pressed again and again steps through the entries it begins, as does a new text.
    const bool oneKeyRepeated = typed_.count(typed_.back()) == typed_.size();
    const QString sought = oneKeyRepeated ? key : typed_;
    int start = std::max(from, 0);
    // A new text or a repeated key starts one past the current item, wrapping; an extended text
    // starts at the current item, which can still match. Current item 5 of 6 rows with a new key:
    // start is (5 + 1) % 6 = 0.
    if (from >= 0 && (!goesOn || oneKeyRepeated))
        start = (from + 1) % rows;
    // MatchWrap goes from the start row to the end and then on from the top; without
    // MatchCaseSensitive the match ignores case.
    const QModelIndexList found = model()->match(model()->index(start, modelColumn()), Qt::DisplayRole, sought, 1,
                                                 Qt::MatchStartsWith | Qt::MatchWrap);
    return found.isEmpty() ? -1 : found.first().row();
}

} // namespace widgets
