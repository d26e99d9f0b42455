/*
 * Links the viewer's object tags to label controls. AddLabelTag builds a LabelControl inside the
 * tag's panel, sets it up through a TLabelObj from the tag's attributes, and marks the panel with
 * the "label" hint. PrintLabelPanel later looks for that hint to find such panels and repaint
 * their label onto the print canvas. The hint string is the only thing the two functions share.
 */
#include "LabelTag.h"

#include "LabelControl.h"
#include "TLabelObj.h"
#include "htmlview/PagePanel.h"
#include "htmlview/THtmlViewer.h"
#include "sysutils/Exception.h"
#include "sysutils/StrToInt.h"

#include <QPainter>

#include <memory>
#include <optional>

namespace {

// The mark that printing looks for.
const QString labelHint = QStringLiteral("label");

} // namespace

void AddLabelTag(htmlview::THtmlViewer& viewer, htmlview::ObjectPanel* panel, const htmlview::AttributeList& attributes,
                 bool& wantPanel)
{
    if (attributes.value(QStringLiteral("type")) != u"label")
        return;
    wantPanel = true;
    panel->setFrameShape(QFrame::NoFrame);
    // Printing recognises the panel by this hint alone.
    panel->Hint = labelHint;
    auto* label = new LabelControl(panel);
    // The label takes the panel's contents area as it is at this moment.
    label->setGeometry(panel->contentsRect());
    // Until it is released into the ID list, the object is freed on leaving, including when the
    // name or the Angle raises; the label control stays a child of the panel either way.
    auto object = std::make_unique<TLabelObj>();
    object->FLabel = label;
    object->SetName(attributes.value(QStringLiteral("name")));
    object->SetHAlign(attributes.value(QStringLiteral("HAlign")));
    object->SetVAlign(attributes.value(QStringLiteral("VAlign")));
    object->Setcaption(attributes.value(QStringLiteral("caption")));
    // Example: Angle="90" turns the text by 90 degrees. No Angle leaves it at 0. Angle="9x" raises
    // before any ID is entered.
    if (const QString angle = attributes.value(QStringLiteral("Angle")); !angle.isEmpty()) {
        const std::optional<int> degrees = sysutils::strToInt(angle);
        if (!degrees)
            throw sysutils::ConvertError(QStringLiteral("'%1' non è un numero intero valido").arg(angle));
        object->SetAngle(*degrees);
    }
    // Without an ID the label is shown and printed, but no script sees it.
    if (const QString id = attributes.value(QStringLiteral("ID")); !id.isEmpty())
        viewer.SectionList().IDNameList.AddObject(id, object.release());
}

void PrintLabelPanel(htmlview::ObjectPanel* panel, QPainter& canvas, const QRect& rect)
{
    if (panel->Hint != labelHint)
        return;
    // Only a direct child of the panel counts.
    const auto* label = panel->findChild<LabelControl*>(QString(), Qt::FindDirectChildrenOnly);
    // A zero-sized panel is skipped, which also keeps the scale below from dividing by zero.
    if (!label || panel->width() <= 0 || panel->height() <= 0)
        return;
    canvas.translate(rect.topLeft());
    // Example: a 200x50 panel printed into an 800x200 rect scales by 4 both ways, so the label's
    // screen coordinates land on the printer page.
    canvas.scale(double(rect.width()) / panel->width(), double(rect.height()) / panel->height());
    // The clip is set in the scaled panel coordinates, so the unclipped caption still stays within
    // the label's own area.
    canvas.setClipRect(label->geometry(), Qt::IntersectClip);
    canvas.translate(label->pos());
    label->paintCaption(canvas);
}
