#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QDialog;
class QFileDialog;
class QPainter;

namespace Ui {
class TFrmHtmlView;
}
namespace htmlview {
class AttributeList;
class ObjectPanel;
} // namespace htmlview

// Receives the capacity form values text that "Invia Provincia" posts.
using TSendPostDataEvent = std::function<void(const QString& aValues)>;

// The capacity form in one frame: a page built from a server-page template, shown with its
// form controls and label objects, run by the page's own script ("DesktopLoad" once the page
// is parsed), and its values saved to and loaded from ".ohd" data files, printed, or posted
// to OnPostData by "Invia Provincia", which then closes the window holding the frame.
class TFrmHtmlView : public QWidget {
    Q_OBJECT

public:
    // The window holding a new frame over its whole client area, 1000 x 600; the caller sets
    // its caption, binds OnPostData, loads the template and shows it modally.
    static std::unique_ptr<QDialog> CreateForm(TFrmHtmlView*& aFrame);

    explicit TFrmHtmlView(QWidget* parent = nullptr);
    ~TFrmHtmlView() override;

    // Builds the page from the template, shows it and runs its script's "DesktopLoad". Raises
    // what the page's parse end raises: a page script without "DesktopLoad", or its run error.
    void LoadTemplate(const QString& aText);
    // Puts saved name=value lines back into the page's first form; the further lines of a text
    // area's value go back into it. Raises the list of the lines the controls refused, once
    // every other line is restored.
    void RestorePostData(const QStringList& aValues);

    const TSendPostDataEvent& OnPostData() const { return FOnPostData; }
    // Shows "Invia Provincia", whatever the handler.
    void SetOnPostData(TSendPostDataEvent handler);

private:
    void dxBarButton1Click();
    void dxBarButton2Click();
    void dxBarButton4Click();
    void dxBarButton5Click();
    void HtmlViewer1FormSubmit(const QStringList& Results);
    void HtmlViewer1ObjectTag(htmlview::ObjectPanel* Panel, const htmlview::AttributeList& Attributes, bool& WantPanel);
    void HtmlViewer1PanelPrint(htmlview::ObjectPanel* Panel, QPainter& Canvas, const QRect& Rect);
    void HtmlViewer1ParseEnd();
    void HtmlViewer1Script(const QString& Script);

    // Submits the page's first form without a button into FSubmitData.
    void SubmitFirstForm();
    void ShowTextWindow(const QString& aCaption, const QString& aText);

    std::unique_ptr<Ui::TFrmHtmlView> ui;
    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    // The values text of the last submission.
    QString FSubmitData;
    // The content of the last script element of the page being parsed.
    QString FScript;
    TSendPostDataEvent FOnPostData;
};
