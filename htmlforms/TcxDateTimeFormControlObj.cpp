#include "TcxDateTimeFormControlObj.h"

#include "DateEdit.h"
#include "EditorLook.h"
#include "htmlview/ControlDrawing.h"
#include "htmlview/ThtDocument.h"
#include "sysutils/DateTime.h"
#include "sysutils/DateTimeText.h"
#include "sysutils/Exception.h"

#include <QPainter>

using namespace htmlview;

namespace {

// A date in the order year, month, day, split by "-".
std::optional<QDate> readIsoDate(const QString& text)
{
    if (text.simplified().contains(u' '))
        return std::nullopt;
    sysutils::FormatSettings settings;
    settings.dateSeparator = u'-';
    settings.shortDateFormat = QStringLiteral("yyyy/mm/dd");
    const auto value = sysutils::tryStrToDateTime(text, settings);
    if (!value || value->time() != QTime(0, 0))
        return std::nullopt;
    return value->date();
}

} // namespace

TcxDateTimeFormControlObj::TcxDateTimeFormControlObj(ThtDocument* AMasterList, const AttributeList& L,
                                                     const TProperties& Prop)
    : TFormControlObj(AMasterList, L)
    , FControl(std::make_unique<DateEdit>(AMasterList->PPanel))
{
    ApplyTagStyle(FControl.get(), Prop);
    FControl->setGeometry(-4000, 0, 120, FControl->sizeHint().height());
    // The value attribute as typed: a "yyyy-mm-dd" date or one in the short date format.
    std::optional<QDate> initial = readIsoDate(FValue);
    if (!initial)
        if (const auto typed = sysutils::tryStrToDateTime(FValue))
            initial = typed->date();
    if (initial && *initial > FControl->minimumDate())
        FControl->setDate(*initial);
    WireEditorEvents(FControl.get(), true);
    FControl->setEnabled(!Disabled);
    FControl->setReadOnly(Readonly);
}

TcxDateTimeFormControlObj::~TcxDateTimeFormControlObj() = default;

QWidget* TcxDateTimeFormControlObj::TheControl() const
{
    return FControl.get();
}

bool TcxDateTimeFormControlObj::GetSubmission(int Index, QString& S)
{
    S = Index == 0 ? FName + u'=' + Text() : QString();
    return Index == 0;
}

void TcxDateTimeFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    DrawTextBox(Canvas, QRect(X1, Y1, Width(), Height()), FControl->hasFrame(),
                MasterList->IsMonochrome(Canvas.device()), FControl->font(),
                FControl->isEmpty() ? QString() : FControl->text());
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
    return FControl->isEmpty() ? QString() : FControl->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void TcxDateTimeFormControlObj::SetText(const QString& value)
{
    if (value.isEmpty()) {
        FControl->clearDate();
        return;
    }
    const std::optional<QDate> date = readIsoDate(value);
    if (!date || *date <= FControl->minimumDate() || *date > FControl->maximumDate())
        throw sysutils::ConvertError(QStringLiteral("''%1'' is not a valid date").arg(value));
    FControl->setDate(*date);
}

QVariant TcxDateTimeFormControlObj::AsVariant() const
{
    if (FControl->isEmpty())
        return QVariant();
    return QVariant::fromValue(sysutils::DateTime::fromDate(FControl->date()));
}

void TcxDateTimeFormControlObj::SetAsVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        FControl->clearDate();
    else if (value.metaType() == QMetaType::fromType<sysutils::DateTime>())
        FControl->setDate(value.value<sysutils::DateTime>().date());
    else if (value.metaType() == QMetaType::fromType<QDate>() || value.metaType() == QMetaType::fromType<QDateTime>())
        FControl->setDate(value.toDate());
    else
        SetText(value.toString());
    FValue = Text();
}
