/*
 * Puts a date editor on the page for a datetime input and keeps its text, its submission and its
 * script value in step. The editor starts from the value attribute. When typing ends, text that
 * reads as a date is shown again in the widget's own form. Every change to the text recolours it,
 * so unreadable text turns red. Text(), AsVariant() and GetSubmission() all read the editor's
 * typed date. SetText() accepts only empty or "yyyy-mm-dd", and SetAsVariant() also moves the
 * reset value.
 */
#include "TcxDateTimeFormControlObj.h"

#include "EditorLook.h"
#include "WheelScrollsPage.h"
#include "htmlview/ControlDrawing.h"
#include "htmlview/ThtDocument.h"
#include "sysutils/DateTime.h"
#include "sysutils/DateTimeText.h"
#include "sysutils/Exception.h"
#include "widgets/DateLineEdit.h"

#include <QLineEdit>
#include <QPainter>

using namespace htmlview;

namespace {

// A date in the order year, month, day, split by "-".
std::optional<QDate> readIsoDate(const QString& text)
{
    // simplified() trims and collapses blanks, so any blank left is inside the text: "2024-03-05
    // 10:00" is refused here before it can be read with a time.
    if (text.simplified().contains(u' '))
        return std::nullopt;
    // These settings read year, month and day with "-" between them, so "2024-03-05" reads as 5
    // March 2024.
    sysutils::FormatSettings settings;
    settings.dateSeparator = u'-';
    settings.shortDateFormat = QStringLiteral("yyyy/mm/dd");
    const auto value = sysutils::tryStrToDateTime(text, settings);
    // A reading that carries a time of day other than midnight is not a plain date and is refused.
    if (!value || value->time() != QTime(0, 0))
        return std::nullopt;
    return value->date();
}

} // namespace

TcxDateTimeFormControlObj::TcxDateTimeFormControlObj(ThtDocument* AMasterList, const AttributeList& L,
                                                     const TProperties& Prop)
    : TFormControlObj(AMasterList, L)
    , FControl(std::make_unique<widgets::DateLineEdit>(AMasterList->PPanel))
{
    QLineEdit* edit = FControl->lineEdit();
    FControl->setFont(Prop.Font);
    ApplyTagStyle(edit, Prop);
    // The editor starts out of view at x -4000. It is 120 wide and as tall as its size hint.
    FControl->setGeometry(-4000, 0, 120, FControl->sizeHint().height());
    // The value attribute as typed: a "yyyy-mm-dd" date, or a date as a person types it.
    if (const std::optional<QDate> initial = readIsoDate(FValue))
        FControl->setDate(*initial);
    else
        edit->setText(FValue);
    // Both run once here because the connections below only react to later edits.
    tidyTypedText();
    markUnreadableText();
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { tidyTypedText(); });
    QObject::connect(edit, &QLineEdit::textChanged, this, [this] { markUnreadableText(); });
    WireEditorEvents(edit, true);
    ScrollPageUnlessFocused(edit);
    FControl->setEnabled(!Disabled);
    FControl->setReadOnly(Readonly);
}

TcxDateTimeFormControlObj::~TcxDateTimeFormControlObj() = default;

QWidget* TcxDateTimeFormControlObj::TheControl() const
{
    return FControl.get();
}

void TcxDateTimeFormControlObj::tidyTypedText()
{
    if (const std::optional<QDate> date = FControl->typedDate())
        FControl->setDate(*date);
}

void TcxDateTimeFormControlObj::markUnreadableText()
{
    QLineEdit* edit = FControl->lineEdit();
    // A fresh default palette is applied on every call, so text that becomes readable again loses
    // its red.
    QPalette palette; // the control's own colours, greyed when disabled
    // Blank text counts as readable. Red goes only into the active and inactive groups, so a
    // disabled editor keeps its grey.
    if (!edit->text().trimmed().isEmpty() && !FControl->typedDate())
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Text, Qt::red);
    edit->setPalette(palette);
}

bool TcxDateTimeFormControlObj::GetSubmission(int Index, QString& S)
{
    // Text() is empty when the editor holds no readable date, so unreadable text submits "name=".
    S = Index == 0 ? FName + u'=' + Text() : QString();
    return Index == 0;
}

void TcxDateTimeFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    // Prints the editor's text as shown, not the normalised date.
    DrawTextBox(Canvas, QRect(X1, Y1, Width(), Height()), FControl->lineEdit()->hasFrame(),
                MasterList->IsMonochrome(Canvas.device()), FControl->font(), FControl->text());
}

void TcxDateTimeFormControlObj::ResetToValue()
{
    SetText(FValue);
}

void TcxDateTimeFormControlObj::SetData(int, const QString& V)
{
    SetText(V);
}

QString TcxDateTimeFormControlObj::Text() const
{
    const std::optional<QDate> date = FControl->typedDate();
    // For example, 5 March 2024 gives "2024-03-05".
    return date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

void TcxDateTimeFormControlObj::SetText(const QString& value)
{
    if (value.isEmpty()) {
        FControl->setDate(std::nullopt);
        return;
    }
    const std::optional<QDate> date = readIsoDate(value);
    // The throw happens before setDate, so the editor keeps its old date.
    if (!date)
        throw sysutils::ConvertError(QStringLiteral("''%1'' is not a valid date").arg(value));
    FControl->setDate(*date);
}

QVariant TcxDateTimeFormControlObj::AsVariant() const
{
    const std::optional<QDate> date = FControl->typedDate();
    return date ? QVariant::fromValue(sysutils::DateTime::fromDate(*date)) : QVariant();
}

void TcxDateTimeFormControlObj::SetAsVariant(const QVariant& value)
{
    // DateTime is tested before QDate and QDateTime, and its time of day is dropped. Any other
    // type goes through SetText as a string.
    if (!value.isValid() || value.isNull())
        FControl->setDate(std::nullopt);
    else if (value.metaType() == QMetaType::fromType<sysutils::DateTime>())
        FControl->setDate(value.value<sysutils::DateTime>().date());
    else if (value.metaType() == QMetaType::fromType<QDate>() || value.metaType() == QMetaType::fromType<QDateTime>())
        FControl->setDate(value.toDate());
    else
        SetText(value.toString());
    // Runs only when no exception was raised above. Text() stores the normalised date, so a later
    // reset returns to it.
    FValue = Text();
}
