/*
 * Shows a parsed page in a scroll area as one panel, sized to the laid-out page. Loading clears
 * the previous page, parses the HTML, and builds its controls, object panels and scripts through
 * hooks. It then applies the tab order and lays the page out at the viewport's width. Painting and
 * clicks on the panel come back through the callbacks given to it. Printing lays the page out
 * again through a PagePrinter, and form submissions reach OnFormSubmit through the event loop.
 */
#include "htmlview/THtmlViewer.h"

#include "htmlview/PageBuilder.h"
#include "htmlview/PagePanel.h"
#include "htmlview/PagePrinter.h"
#include "htmlview/ThtmlForm.h"
#include "htmlview/ViewerControls.h"

#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <exception>

namespace htmlview {

namespace {

// Size of an object tag's panel from its style or attributes.
QSize panelSize(ObjectElement& element)
{
    const TProperties prop = element.properties();
    const AttributeList attributes = attributesOf(element);
    // A percent width is ignored and the width attribute used instead. Values below 1 fall back to
    // 100 by 20, and larger ones are capped at MaxControlExtent.
    const int width = prop.Width > 0 && !prop.PercentWidth ? prop.Width : attributes.number(QStringLiteral("width"));
    const int height = prop.Height > 0 ? prop.Height : attributes.number(QStringLiteral("height"));
    return QSize(width >= 1 ? std::min(width, MaxControlExtent) : 100,
                 height >= 1 ? std::min(height, MaxControlExtent) : 20);
}

} // namespace

THtmlViewer::THtmlViewer(QWidget* parent)
    : QScrollArea(parent)
    , panel_(new PagePanel([this](QPainter& painter, const QRect& exposed) { paintPage(painter, exposed); },
                           [this](const QPoint& position) { pageClicked(position); }))
{
    setWidget(panel_);
    // Not resizable, because Layout sets the panel's size itself to the page's extent.
    setWidgetResizable(false);
    document_ = std::make_unique<ThtDocument>(this, panel_);
}

THtmlViewer::~THtmlViewer()
{
    // Frees the document's controls and the object panels while the page panel still exists.
    Clear();
}

QWidget* THtmlViewer::PagePanelWidget() const
{
    return panel_;
}

void THtmlViewer::LoadFromString(const QString& html)
{
    Clear();
    // Any failure clears the partly built page and rethrows, leaving the viewer empty.
    try {
        page_.parse(html, DefFontName, DefPreFontName);
        PageBuilderHooks hooks;
        hooks.makeControls = ControlFactory;
        hooks.objectTag = [this](ObjectElement& element) { objectTag(element); };
        hooks.scriptTag = [this](ScriptElement& element) { scriptTag(element); };
        BuildPage(page_.root(), *document_, hooks);
        // Tab order is applied once the whole page is built, so every tabindex is known.
        // OnParseEnd runs before the first layout.
        document_->ApplyTabOrder();
        if (OnParseEnd)
            OnParseEnd();
        Layout();
    } catch (...) {
        Clear();
        throw;
    }
}

void THtmlViewer::Clear()
{
    document_->Clear();
    objectPanels_.clear();
    page_.clear();
    // -1 matches no viewport width, so the next resize always lays the page out.
    laidOutWidth_ = -1;
    panel_->resize(viewport()->size());
    panel_->update();
}

void THtmlViewer::Layout()
{
    const QSize client = viewport()->size();
    laidOutWidth_ = client.width();
    if (page_.isEmpty()) {
        panel_->resize(client);
        return;
    }
    for (const auto& form : document_->htmlFormList)
        form->SetSizes();
    page_.setClientSize(client);
    page_.render(client.width());
    const QSize size = page_.size().boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // The panel never becomes smaller than the viewport, and its size is capped at
    // QWIDGETSIZE_MAX. Widgets are placed after rendering, once their positions are known.
    panel_->resize(std::max(client.width(), size.width()), std::max(client.height(), size.height()));
    page_.placeWidgets();
    panel_->update();
}

void THtmlViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A resize that changes only the height keeps the current layout.
    if (viewport()->width() != laidOutWidth_)
        Layout();
}

void THtmlViewer::paintPage(QPainter& painter, const QRect& exposed)
{
    // Fills with DefBackground when the page gives no background, then draws for the screen rather
    // than for printing.
    painter.fillRect(exposed, page_.background().value_or(DefBackground));
    page_.draw(painter, exposed, false);
}

void THtmlViewer::pageClicked(const QPoint& position)
{
    QPoint inside;
    // Only image controls react to a click on the panel, and they get the point relative to the
    // image.
    if (TImageFormControlObj* image = page_.imageAt(position, inside))
        image->ImageClick(inside);
}

void THtmlViewer::objectTag(ObjectElement& element)
{
    auto panel = std::make_unique<ObjectPanel>(panel_);
    panel->resize(panelSize(element));
    // The panel stays hidden until the layout places it. Without a handler, or when the handler
    // declines, it is destroyed at return.
    panel->hide();
    bool wantPanel = false;
    if (OnObjectTag)
        OnObjectTag(panel.get(), element.attributes(), element.params(), wantPanel);
    if (!wantPanel) {
        element.setPanel(nullptr, {});
        return;
    }
    element.setPanel(panel.get(), [this](QPainter& painter, QWidget* shown, const QRect& rect) {
        printPanel(painter, shown, rect);
    });
    objectPanels_.push_back(std::move(panel));
}

void THtmlViewer::scriptTag(ScriptElement& element)
{
    if (!OnScript)
        return;
    const AttributeList attributes = attributesOf(element);
    OnScript(attributes.value(QStringLiteral("name")), attributes.value(QStringLiteral("type")),
             attributes.value(QStringLiteral("src")), element.content());
}

void THtmlViewer::printPanel(QPainter& painter, QWidget* panel, const QRect& rect)
{
    // A handler replaces the default. The default renders the panel onto a white image and scales
    // that image into the rectangle.
    if (OnPanelPrint) {
        OnPanelPrint(static_cast<ObjectPanel*>(panel), painter, rect);
        return;
    }
    QImage bitmap(panel->size(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::white);
    panel->render(&bitmap);
    painter.drawImage(rect, bitmap);
}

void THtmlViewer::PostFormSubmit(const ThtmlForm& form, const QStringList& results)
{
    // The form's fields are copied, so the queued call does not depend on the form. Qt drops the
    // call if the viewer is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, action = form.Action, target = form.Target, encType = form.EncType, method = form.Method, results] {
            if (OnFormSubmit)
                OnFormSubmit(action, target, encType, method, results);
        },
        Qt::QueuedConnection);
}

QStringList THtmlViewer::SetFormData(const std::vector<QStringList>& FormData)
{
    QStringList refused;
    const auto& forms = document_->htmlFormList;
    // Lists are matched to forms by index, extras on either side are ignored, and the refused
    // values of all forms are gathered.
    for (size_t i = 0; i < FormData.size() && i < forms.size(); ++i)
        refused << forms[i]->SetFormData(FormData[i]);
    return refused;
}

int THtmlViewer::PrintPages(QPainter& painter, const QSize& paperSize, double dpi, const std::function<bool()>& newPage)
{
    PagePrinter printer(
        page_, [this] { Layout(); }, paperSize, dpi, PrintScale);
    int printed = 0;
    for (int index = 0; index < printer.pageCount(); ++index) {
        // Printing stops at the first page for which newPage fails. If that happens on the second
        // page, the count returned is 1.
        if (index > 0 && !newPage())
            break;
        printer.paintPage(painter, index);
        ++printed;
    }
    return printed;
}

void THtmlViewer::Print(QPrinter& printer)
{
    // The margins are multiplied by 10 and passed in millimetres, so they are kept in centimetres.
    // If the painter cannot begin, nothing prints.
    printer.setPageMargins(QMarginsF(PrintMarginLeft, PrintMarginTop, PrintMarginRight, PrintMarginBottom) * 10,
                           QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    PrintPages(painter, area.size(), printer.resolution(), [&printer] { return printer.newPage(); });
}

std::unique_ptr<QPrintPreviewDialog> THtmlViewer::CreatePrintPreview(QWidget* parent)
{
    // One high-resolution printer is kept and reused by every preview. Each preview prints into
    // the printer it is handed.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    auto dialog = std::make_unique<QPrintPreviewDialog>(printer_.get(), parent);
    connect(dialog.get(), &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { Print(*printer); });
    return dialog;
}

} // namespace htmlview
