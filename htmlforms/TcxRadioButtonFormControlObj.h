#pragma once

#include "htmlview/TFormControlObj.h"

#include <QPointer>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <vector>

// The radio editor: it keeps its own checked flag and never unchecks other radio buttons by
// itself (grouping is the form's, by name). A click checks it, never unchecks it; checking it
// from code fires its click, unless clicks are disabled.
class TcxFormRadioButton : public QRadioButton {
public:
    explicit TcxFormRadioButton(QWidget* parent);

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    // Sets the flag without firing the click.
    void SetCheckedQuietly(bool value);

    QString IDName;
    std::function<void()> OnClick;

protected:
    void nextCheckState() override;

private:
    void store(bool value);

    bool FChecked = false;
};

// A radio input: submits name=value while checked. Radios of one form with equal names (without
// regard to case) form a group: of those marked checked the last one on the page stays checked,
// and a click, or restoring saved data that names a radio's value, unchecks the others.
class TcxRadioButtonFormControlObj : public htmlview::TRadioButtonFormControlAbsObj {
public:
    TcxRadioButtonFormControlObj(htmlview::ThtDocument* AMasterList, const htmlview::AttributeList& L);
    ~TcxRadioButtonFormControlObj() override;

    QWidget* TheControl() const override;
    void CheckChangedOnExit() override;
    void KeepEnterState() override;
    bool GetSubmission(int Index, QString& S) override;
    void Draw(QPainter& Canvas, int X1, int Y1) override;
    void ResetToValue() override;
    void SetData(int Index, const QString& V) override;
    // Checks the button when one of the values is its own: quick for many buttons of one name.
    QStringList SetSavedValues(const htmlview::SavedValues& values) override;
    bool GetChecked() const override;
    void SetChecked(bool value) override;

    QColor Color() const;
    void SetColor(const QColor& value);
    void RadioClick();

    bool WasChecked = false;
    bool IsChecked = false; // the checked attribute

private:
    static TcxRadioButtonFormControlObj* groupMember(TRadioButtonFormControlAbsObj* member);
    // Unchecks the other radios of the group, which lose their tab stop; answers them.
    std::vector<QPointer<TcxRadioButtonFormControlObj>> UncheckOthersOfGroup();
    // Checks this radio alone in its group, without change notifications.
    void RestoreChecked();

    std::unique_ptr<TcxFormRadioButton> FControl;
};
