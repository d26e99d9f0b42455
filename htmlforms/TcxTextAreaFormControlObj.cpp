/*
 * Shows a textarea in a plain text editor. It reads cols, rows and wrap from the tag's attributes,
 * and the initial text is built up by AddStr(). The page side uses CR LF line breaks and the
 * editor uses LF, so Text() and SetText() convert between them. With hard wrap, the submission
 * uses the lines as the editor wraps them on screen, which displayedLines() reads from the
 * editor's layout. Draw() prints those same lines.
 */
#include "TcxTextAreaFormControlObj.h"

#include "EditorLook.h"
#include "htmlview/ControlDrawing.h"
#include "htmlview/ThtDocument.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

using namespace htmlview;

namespace {

// The memo holds line breaks as LF; the page and the saved values hold CR LF.
QString toMemoText(QString text)
{
    // CR LF is replaced before any lone CR, so "a\r\nb\rc" becomes "a\nb\nc" and not a double
    // break.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QString fromMemoText(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

TcxTextAreaFormControlObj::TcxTextAreaFormControlObj(ThtDocument* AMasterList, const AttributeList& L,
                                                     const TProperties& Prop)
    : TTextAreaFormControlAbsObj(AMasterList, L)
    , FControl(std::make_unique<QPlainTextEdit>(AMasterList->PPanel))
{
    for (const auto& [name, value] : L.items()) {
        // Attribute names are matched without regard to case. A wrap value other than "off" or
        // "hard" leaves Wrap as it was.
        if (name.compare(u"cols", Qt::CaseInsensitive) == 0)
            Cols = leadingNumber(value);
        else if (name.compare(u"rows", Qt::CaseInsensitive) == 0)
            Rows = leadingNumber(value);
        else if (name.compare(u"wrap", Qt::CaseInsensitive) == 0 && value.compare(u"off", Qt::CaseInsensitive) == 0)
            Wrap = wrOff;
        else if (name.compare(u"wrap", Qt::CaseInsensitive) == 0 && value.compare(u"hard", Qt::CaseInsensitive) == 0)
            Wrap = wrHard;
    }
    FControl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A horizontal scroll bar appears only when lines do not wrap.
    FControl->setHorizontalScrollBarPolicy(Wrap == wrOff ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FControl->setLineWrapMode(Wrap == wrOff ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    // Tab goes on to the next control, as in every other field of the page.
    FControl->setTabChangesFocus(true);
    ApplyTagStyle(FControl.get(), Prop);
    FControl->setGeometry(-4000, 0, 120, 60);
    WireEditorEvents(FControl.get(), true);
    FControl->setEnabled(!Disabled);
    FControl->setReadOnly(Readonly);
}

TcxTextAreaFormControlObj::~TcxTextAreaFormControlObj() = default;

void TcxTextAreaFormControlObj::AddStr(const QString& S)
{
    // Text content arrives in pieces and is joined into TheText, which ResetToValue restores.
    TheText += S;
}

QWidget* TcxTextAreaFormControlObj::TheControl() const
{
    return FControl.get();
}

void TcxTextAreaFormControlObj::CheckChangedOnExit()
{
    if (Text() != EnterContents)
        NotifyChange();
}

void TcxTextAreaFormControlObj::KeepEnterState()
{
    EnterContents = Text();
}

bool TcxTextAreaFormControlObj::GetSubmission(int Index, QString& S)
{
    S.clear();
    if (Index != 0)
        return false;
    // With hard wrap, each screen line break becomes a CR LF in the submission; otherwise the text
    // goes with its own breaks as CR LF.
    S = FName + u'=' + (Wrap == wrHard ? displayedLines().join(QStringLiteral("\r\n")) : Text());
    return true;
}

QStringList TcxTextAreaFormControlObj::displayedLines() const
{
    QStringList lines;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(FControl->document()->documentLayout());
    for (QTextBlock block = FControl->document()->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->blockBoundingRect(block); // lays the block out for the memo's width
        const QTextLayout* blockLayout = block.layout();
        if (!blockLayout || blockLayout->lineCount() == 0) {
            // A block without layout lines counts as one line.
            lines << block.text();
            continue;
        }
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            // Each screen line is the part of the block's text it covers.
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

void TcxTextAreaFormControlObj::Draw(QPainter& Canvas, int X1, int Y1)
{
    const int width = Width();
    const int height = Height();
    const bool framed = HasFrame(FControl.get());
    const int inset = framed ? 4 : 2;
    const QRect rect(X1, Y1, width, height);
    if (framed)
        DrawSunkenFrame(Canvas, rect, EditorColor(FControl.get()), Disabled, MasterList->IsMonochrome(Canvas.device()));
    else
        DrawPlainBox(Canvas, rect, EditorColor(FControl.get()));
    Canvas.setFont(FControl->font());
    const int lineHeight = QFontMetrics(FControl->font()).height();
    // The clip keeps text inside the frame inset.
    const QRect clip(QPoint(X1 + inset, Y1 + inset), QPoint(X1 + width - 2 * inset - 1, Y1 + height - 2 * inset - 1));
    // The lines as the memo wraps them on screen.
    const QStringList lines = displayedLines();
    // Only the first Rows lines are printed, always from the top whatever the editor's scroll
    // position.
    for (int i = 0; i < lines.size() && i < Rows; ++i)
        WriteText(Canvas, X1 + inset, Y1 + inset + i * lineHeight, lines[i], clip);
}

void TcxTextAreaFormControlObj::ProcessProperties(const TProperties& Prop)
{
    TTextAreaFormControlAbsObj::ProcessProperties(Prop);
    if (BkColor.isValid())
        SetEditorColor(FControl.get(), BkColor);
}

void TcxTextAreaFormControlObj::ResetToValue()
{
    // The cursor goes to the start before the text is replaced.
    FControl->moveCursor(QTextCursor::Start);
    SetText(TheText);
}

void TcxTextAreaFormControlObj::SetData(int, const QString& V)
{
    SetText(V);
}

void TcxTextAreaFormControlObj::SetHeightWidth()
{
    const QFontMetrics metrics(FControl->font());
    const int frame = 2 * FControl->frameWidth();
    const int height =
        FHeight >= 10
            ? FHeight
            : BoundedExtent(qint64(metrics.height()) * Rows + 5 + frame + (Wrap == wrOff ? ScrollBarWidth() : 0));
    const int width = StartWidth(*this, FControl.get(), 50, [&] {
        // The width is measured in "s" advances per column, plus padding, frame and the vertical
        // scroll bar, which is always shown.
        return qint64(metrics.horizontalAdvance(u's')) * Cols + 5 + frame + ScrollBarWidth();
    });
    FControl->resize(width, BoundedExtent(height));
}

QString TcxTextAreaFormControlObj::Text() const
{
    return fromMemoText(FControl->toPlainText());
}

void TcxTextAreaFormControlObj::SetText(const QString& value)
{
    FControl->setPlainText(toMemoText(value));
}

QString TcxTextAreaFormControlObj::Lines(int Index) const
{
    // Lines are split on the editor's LF breaks, not on screen wrapping. An index out of range
    // gives an empty string.
    const QStringList lines = FControl->toPlainText().split(u'\n');
    return Index >= 0 && Index < lines.size() ? lines[Index] : QString();
}
