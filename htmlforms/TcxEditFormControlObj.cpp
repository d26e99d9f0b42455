/*
 * Puts a single-line editor on the page for text-like inputs. It sizes, draws and submits that
 * editor, and reports a change when its text on leaving differs from its text on entering. The
 * constructor styles the editor and measures its font. It fills in the value attribute, then adds
 * the maxlength limit and password echo. KeepEnterState() must run before CheckChangedOnExit() for
 * the comparison to mean anything.
 */
#include "TcxEditFormControlObj.h"

#include "EditorLook.h"
#include "TypingLimit.h"
#include "htmlview/ControlDrawing.h"
#include "htmlview/ThtDocument.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

using namespace htmlview;

int EditSizeOf(const AttributeList& L)
{
    // Without a size attribute the width is 15 characters.
    const QString* size = L.find(QStringLiteral("size"));
    if (!size)
        return 15;
    const int number = leadingNumber(*size);
    if (number >= 1)
        return number;
    const qsizetype comma = size->indexOf(u',');
    const qsizetype blank = size->indexOf(u' ');
    // Both a comma and a blank are needed. For example, with a comma at 1 and a blank at 2, the
    // first character is trimmed and read, and text such as "x" that is no number gives 20.
    if (comma < 0 || blank < 0)
        return 15;
    const qsizetype earlier = std::min(comma, blank);
    // A separator at position 0 leaves nothing before it.
    if (earlier == 0)
        return 15;
    bool isNumber = false;
    const int before = size->left(earlier).trimmed().toInt(&isNumber);
    return isNumber ? before : 20;
}

TcxEditFormControlObj::TcxEditFormControlObj(ThtDocument* AMasterList, const AttributeList& L, const QString& Typ,
                                             const TProperties& Prop)
    : TFormControlObj(AMasterList, L)
    , EditSize(EditSizeOf(L))
    , FControl(std::make_unique<QLineEdit>(AMasterList->PPanel))
{
    FControl->setGeometry(-4000, 0, 120, FControl->sizeHint().height());
    // The style is applied before the height and average character width are measured, since it
    // may change the font.
    ApplyTagStyle(FControl.get(), Prop);
    FHeight = FControl->sizeHint().height();
    tmAveCharWidth = QFontMetrics(FControl->font()).averageCharWidth();
    // The limit is lifted before SetText, so a long value attribute is not cut to the editor's
    // default length.
    LiftLengthLimit(FControl.get());
    SetText(FValue);
    if (L.has(QStringLiteral("maxlength"))) {
        const int maxLength = L.number(QStringLiteral("maxlength"));
        // A maxlength of 0 or less adds no limit.
        if (maxLength > 0)
            FControl->setValidator(new TypingLimit(FControl.get(), maxLength));
    }
    if (Typ == u"password") {
        FControl->setEchoMode(QLineEdit::Password);
        // Character 42 is "*", the same mark that Draw prints for each hidden character.
        FControl->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    WireEditorEvents(FControl.get(), true);
    FControl->setEnabled(!Disabled);
    FControl->setReadOnly(Readonly);
}

TcxEditFormControlObj::~TcxEditFormControlObj() = default;

QWidget* TcxEditFormControlObj::TheControl() const
{
    return FControl.get();
}

void TcxEditFormControlObj::CheckChangedOnExit()
{
    // EnterContents holds the text that KeepEnterState saved when the editor was entered.
    if (FControl->text() != EnterContents)
        NotifyChange();
}

void TcxEditFormControlObj::KeepEnterState()
{
    EnterContents = FControl->text();
}

bool TcxEditFormControlObj::GetSubmission(int Index, QString& S)
{
    S = Index == 0 ? FName + u'=' + FControl->text() : QString();
    return Index == 0;
}

void TcxEditFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    // A password prints as it shows: one mark per character.
    const QString text =
        FControl->echoMode() == QLineEdit::Password ? QString(FControl->text().size(), u'*') : FControl->text();
    DrawTextBox(Canvas, QRect(X1, Y1, Width(), Height()), FControl->hasFrame(),
                MasterList->IsMonochrome(Canvas.device()), FControl->font(), text);
}

void TcxEditFormControlObj::ProcessProperties(const TProperties& Prop)
{
    TFormControlObj::ProcessProperties(Prop);
    if (BkColor.isValid())
        SetEditorColor(FControl.get(), BkColor);
}

void TcxEditFormControlObj::ResetToValue()
{
    SetText(FValue);
}

void TcxEditFormControlObj::SetData(int, const QString& V)
{
    SetText(V);
}

void TcxEditFormControlObj::SetHeightWidth()
{
    const QFontMetrics metrics(FControl->font());
    // When StartWidth falls back to the computed width, a 7-pixel average character and a size of
    // 15 give 7 × 15 + 23 = 128. The product is taken in 64 bits before any bounding.
    const int width = StartWidth(*this, FControl.get(), 10, [this] { return qint64(tmAveCharWidth) * EditSize + 23; });
    // The height is never below 10 or the editor's own hinted height.
    const int height = std::max({metrics.height(), 10, FHeight});
    FControl->resize(width, BoundedExtent(height));
}

QString TcxEditFormControlObj::Text() const
{
    return FControl->text();
}

void TcxEditFormControlObj::SetText(const QString& value)
{
    SetWholeText(FControl.get(), value);
}
