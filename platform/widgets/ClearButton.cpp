/*
 * Makes a button empty one named field of a data source on click, and only while the source's row
 * is being edited or inserted.
 */
#include "widgets/ClearButton.h"

#include "db/Field.h"
#include "widgets/DataSource.h"
#include "widgets/Failure.h"

#include <QAbstractButton>

namespace widgets {

void bindClearButton(QAbstractButton* button, DataSource& source, const QString& fieldName)
{
    // Taking no focus leaves the bound control's focus alone, so the click triggers no commit of
    // its typing.
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QAbstractButton::clicked, &source, [&source, fieldName] {
        db::Field* field = source.field(fieldName);
        if (field && source.isEditing())
            runGuarded([field] { field->clear(); });
    });
}

} // namespace widgets
