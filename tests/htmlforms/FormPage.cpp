/*
 * Wraps a viewer that uses the program's form controls. The viewer's OnFormSubmit handler stores
 * each submission's lines in delivered_, and deliveredSubmission clears that store, runs pending
 * events, then reads it, so a submission posted for later delivery is still seen.
 */
#include "FormPage.h"

#include "FormControlFactory.h"
#include "htmlview/ThtmlForm.h"

#include <QCoreApplication>
#include <QFile>

FormPage::FormPage(const QString& html, QSize size)
    : viewer_(std::make_unique<htmlview::THtmlViewer>())
{
    viewer_->ControlFactory = AddFormControl;
    // Only the result lines are kept; the other submit arguments are ignored.
    viewer_->OnFormSubmit = [this](const QString&, const QString&, const QString&, const QString&,
                                   const QStringList& results) { delivered_ = results; };
    viewer_->resize(size);
    viewer_->show();
    viewer_->LoadFromString(html);
}

QStringList FormPage::submitFirstForm()
{
    // The page must hold at least one form, because front() is taken without a check.
    viewer_->htmlFormList().front()->SubmitTheForm(QString());
    return deliveredSubmission();
}

QStringList FormPage::deliveredSubmission()
{
    // Cleared first so an earlier submission is never answered again; when nothing arrives, the
    // placeholder line is what the tests compare against.
    delivered_.reset();
    QCoreApplication::processEvents();
    return delivered_.value_or(QStringList{QStringLiteral("(nothing delivered)")});
}

void FormPage::restore(const QStringList& lines)
{
    viewer_->SetFormData({lines});
}

QString fixturePath(const QString& name)
{
    return qEnvironmentVariable("ORVEL_SOURCE_DIR") + QStringLiteral("/tests/fixtures/htmlforms/") + name;
}

QString readFixture(const QString& name)
{
    QFile file(fixturePath(name));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}
