#pragma once

#include "htmlview/AttributeList.h"
#include "htmlview/ControlPlace.h"
#include "htmlview/Page.h"
#include "htmlview/ThtDocument.h"

#include <QColor>
#include <QScrollArea>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QPrintPreviewDialog;

namespace htmlview {

class ObjectPanel;
class PagePanel;

// Shows an HTML page in a scrollable panel, with form controls whose editors are real widgets
// on the page panel. The controls come from a factory that the host installs; hidden and image
// inputs and the Browse button of a file input are the viewer's own.
//
// Loading a page parses it, builds its forms, controls, object tags (offered to OnObjectTag) and
// script tags (handed to OnScript) in page order, calls OnParseEnd, and then lays the page out:
// every form sizes its controls, and the editors go where the layout puts them. A submission
// reaches OnFormSubmit through a posted event.
class THtmlViewer : public QScrollArea {
    Q_OBJECT

public:
    // Panel: the panel offered for the tag; the handler sets WantPanel to keep it.
    using ObjectTagEvent = std::function<void(ObjectPanel* Panel, const AttributeList& Attributes,
                                              const AttributeList& Params, bool& WantPanel)>;
    using ScriptEvent =
        std::function<void(const QString& Name, const QString& ContentType, const QString& Src, const QString& Script)>;
    using FormSubmitEvent = std::function<void(const QString& Action, const QString& Target, const QString& EncType,
                                               const QString& Method, const QStringList& Results)>;
    // Paints the panel on a printed page: Canvas draws in page pixels, scaled to the printer's
    // resolution; Rect is the panel's place there. Without a handler the panel prints as a
    // picture of its own at screen size, on white.
    using PanelPrintEvent = std::function<void(ObjectPanel* Panel, QPainter& Canvas, const QRect& Rect)>;

    explicit THtmlViewer(QWidget* parent = nullptr);
    ~THtmlViewer() override;

    // Raises an Exception for a page beyond the viewer's bounds, and passes on what the handlers
    // raise; the viewer is then empty.
    void LoadFromString(const QString& html);
    void Clear();
    // Lays the page out again, as after a change of the controls' sizes.
    void Layout();

    ThtDocument& SectionList() { return *document_; }
    const std::vector<std::unique_ptr<ThtmlForm>>& htmlFormList() const { return document_->htmlFormList; }
    QWidget* PagePanelWidget() const;
    // The page's size as last laid out.
    QSize PageSize() const { return page_.size(); }

    // Saved name=value lines per form, the first list for the page's first form. Answers the
    // lines that controls refused; every other line is restored.
    QStringList SetFormData(const std::vector<QStringList>& FormData);

    // Prints the page at PrintScale within the print margins.
    void Print(QPrinter& printer);
    // A preview window of the print, on a printer the viewer keeps.
    std::unique_ptr<QPrintPreviewDialog> CreatePrintPreview(QWidget* parent);
    // Prints through the painter, whose origin is the printable area's top-left corner: paperSize
    // is that area in device pixels of dpi; newPage starts the next paper page, or stops the
    // print by answering false. Answers the number of pages printed.
    int PrintPages(QPainter& painter, const QSize& paperSize, double dpi, const std::function<bool()>& newPage);

    FormControlFactory ControlFactory;
    ObjectTagEvent OnObjectTag;
    ScriptEvent OnScript;
    std::function<void()> OnParseEnd;
    FormSubmitEvent OnFormSubmit;
    PanelPrintEvent OnPanelPrint;

    QString DefFontName = QStringLiteral("Times New Roman");
    QString DefPreFontName = QStringLiteral("Courier New");
    QColor DefBackground = Qt::white;
    // In centimetres.
    double PrintMarginLeft = 2.0;
    double PrintMarginTop = 2.0;
    double PrintMarginRight = 2.0;
    double PrintMarginBottom = 2.0;
    double PrintScale = 1.0;

    // Called by the document: posts the form's submission to OnFormSubmit.
    void PostFormSubmit(const ThtmlForm& form, const QStringList& results);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintPage(QPainter& painter, const QRect& exposed);
    void pageClicked(const QPoint& position);
    void objectTag(ObjectElement& element);
    void scriptTag(ScriptElement& element);
    void printPanel(QPainter& painter, QWidget* panel, const QRect& rect);

    PagePanel* panel_;
    std::unique_ptr<ThtDocument> document_;
    Page page_;
    std::vector<std::unique_ptr<ObjectPanel>> objectPanels_;
    std::unique_ptr<QPrinter> printer_;
    int laidOutWidth_ = -1;
};

} // namespace htmlview
