/*
 * Implements TLabelObj's properties as pass-throughs to its LabelControl. Name, caption and angle
 * live in the control. The two alignments share the control's single alignment value, and each
 * setter replaces only its own half. Every accessor dereferences FLabel, so FLabel must be set
 * before any property is used, as AddLabelTag does right after construction.
 */
#include "TLabelObj.h"

#include "LabelControl.h"
#include "sysutils/Exception.h"

namespace {

// Accepts ASCII letters and underscore anywhere, and digits after the first character. Example:
// "a1_" passes, while "1a", "a-b" and "é" fail.
bool isIdentifier(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9'))
            return false;
    }
    // The loop accepts an empty name, so emptiness is rejected here.
    return !name.isEmpty();
}

} // namespace

QString TLabelObj::Name() const
{
    return FLabel->objectName();
}

void TLabelObj::SetName(const QString& value)
{
    // An empty name skips the check and clears the control's name.
    if (!value.isEmpty() && !isIdentifier(value))
        throw sysutils::Exception(QStringLiteral("''%1'' is not a valid component name").arg(value));
    FLabel->setObjectName(value);
}

QString TLabelObj::caption() const
{
    return FLabel->caption();
}

void TLabelObj::Setcaption(const QString& value)
{
    FLabel->setCaption(value);
}

QString TLabelObj::HAlign() const
{
    const Qt::Alignment alignment = FLabel->alignment();
    // With no horizontal flag set, the result falls through to "left".
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

void TLabelObj::SetHAlign(const QString& value)
{
    // Example: "CENTER" becomes "center"; "middle" returns early and leaves the alignment
    // unchanged.
    const QString word = value.isEmpty() ? QStringLiteral("left") : value.toLower();
    Qt::Alignment horizontal;
    if (word == u"left")
        horizontal = Qt::AlignLeft;
    else if (word == u"center")
        horizontal = Qt::AlignHCenter;
    else if (word == u"right")
        horizontal = Qt::AlignRight;
    else
        return;
    // Keeping the vertical bits lets SetHAlign and SetVAlign be called in either order.
    FLabel->setAlignment((FLabel->alignment() & Qt::AlignVertical_Mask) | horizontal);
}

QString TLabelObj::VAlign() const
{
    const Qt::Alignment alignment = FLabel->alignment();
    if (alignment & Qt::AlignVCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignBottom)
        return QStringLiteral("bottom");
    return QStringLiteral("top");
}

void TLabelObj::SetVAlign(const QString& value)
{
    const QString word = value.isEmpty() ? QStringLiteral("top") : value.toLower();
    Qt::Alignment vertical;
    if (word == u"top")
        vertical = Qt::AlignTop;
    else if (word == u"center")
        vertical = Qt::AlignVCenter;
    else if (word == u"bottom")
        vertical = Qt::AlignBottom;
    else
        return;
    FLabel->setAlignment((FLabel->alignment() & Qt::AlignHorizontal_Mask) | vertical);
}

int TLabelObj::Angle() const
{
    return FLabel->angle();
}

void TLabelObj::SetAngle(int value)
{
    FLabel->setAngle(value);
}
