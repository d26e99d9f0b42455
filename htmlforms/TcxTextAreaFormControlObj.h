#pragma once

#include "htmlview/TFormControlObj.h"

#include <memory>

class QPlainTextEdit;

enum TWrapType { wrOff, wrSoft, wrHard };

// A textarea: a memo of Rows lines of Cols characters (5 and 30 unless the tag says), wrapping
// its words unless wrap is "off". It submits name= followed by its text, with hard wrap as the
// lines show on screen, joined by CR LF.
class TcxTextAreaFormControlObj : public htmlview::TTextAreaFormControlAbsObj {
public:
    TcxTextAreaFormControlObj(htmlview::ThtDocument* AMasterList, const htmlview::AttributeList& L,
                              const htmlview::TProperties& Prop);
    ~TcxTextAreaFormControlObj() override;

    // Appends a piece of the text between the tags to the initial text.
    void AddStr(const QString& S) override;
    QWidget* TheControl() const override;
    void CheckChangedOnExit() override;
    void KeepEnterState() override;
    bool GetSubmission(int Index, QString& S) override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;
    void ProcessProperties(const htmlview::TProperties& Prop) override;
    void ResetToValue() override;
    void SetData(int Index, const QString& V) override;
    void SetHeightWidth() override;

    // The whole text, lines joined by CR LF.
    QString Text() const;
    void SetText(const QString& value);
    // A line of the text; empty outside it.
    QString Lines(int Index) const;

    QString EnterContents;
    TWrapType Wrap = wrSoft;
    int Rows = 5;
    int Cols = 30;
    QString TheText;

private:
    // The text as the memo shows it, one entry per screen line.
    QStringList displayedLines() const;

    std::unique_ptr<QPlainTextEdit> FControl;
};
