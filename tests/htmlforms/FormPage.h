#pragma once

#include "htmlview/THtmlViewer.h"

#include <QStringList>
#include <memory>

// A viewer with the program's form controls, shown offscreen at a fixed size.
class FormPage {
public:
    explicit FormPage(const QString& html, QSize size = QSize(800, 600));

    htmlview::THtmlViewer& viewer() { return *viewer_; }
    htmlview::ThtDocument& document() { return viewer_->SectionList(); }
    // The control under an id, as the given class.
    template <class Control> Control* control(const QString& id)
    {
        return dynamic_cast<Control*>(document().IDNameList.Find(id));
    }
    // Submits the page's first form without a button and answers the lines it delivered.
    QStringList submitFirstForm();
    // Waits for the posted submission and answers its lines.
    QStringList deliveredSubmission();
    void restore(const QStringList& lines);

private:
    std::unique_ptr<htmlview::THtmlViewer> viewer_;
    std::optional<QStringList> delivered_;
};

QString fixturePath(const QString& name);
QString readFixture(const QString& name);
