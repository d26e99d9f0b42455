#include "widgets/Look.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QProxyStyle>

namespace widgets {

namespace {

class LookStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        switch (hint) {
        case SH_ToolTip_WakeUpDelay:
            return 1000;
        case SH_LineEdit_PasswordCharacter:
            return u'*';
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

bool themeInstalled(const QString& theme)
{
    for (const QString& folder : QIcon::themeSearchPaths()) {
        if (QFileInfo::exists(QDir(folder).filePath(theme + QStringLiteral("/index.theme"))))
            return true;
    }
    return false;
}

void substituteMissingFont(const QString& family, const QString& standIn)
{
    if (!QFontDatabase::hasFamily(family))
        QFont::insertSubstitution(family, standIn);
}

} // namespace

void applyLook()
{
    if (themeInstalled(QStringLiteral("breeze")))
        QIcon::setThemeName(QStringLiteral("breeze"));
    substituteMissingFont(QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"));
    substituteMissingFont(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    substituteMissingFont(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"));
    QApplication::setStyle(new LookStyle);
}

QFont windowFont()
{
    return QFont(QStringLiteral("Segoe UI"), 8);
}

QIcon themeIcon(const QString& name)
{
    // Made once per name: a new QIcon on every window opening would fill Qt's pixmap cache with new keys.
    static QHash<QString, QIcon> icons;
    auto found = icons.find(name);
    if (found == icons.end())
        found = icons.insert(name, QIcon::fromTheme(name, QIcon(QStringLiteral(":/widgets/icons/%1.svg").arg(name))));
    return *found;
}

ImageList::ImageList(std::initializer_list<std::pair<const int, QString>> names)
    : names_(names)
{
}

QString ImageList::iconName(int index) const
{
    const auto found = names_.find(index);
    return found == names_.end() ? QString() : found->second;
}

QIcon ImageList::icon(int index) const
{
    const QString name = iconName(index);
    return name.isEmpty() ? QIcon() : themeIcon(name);
}

} // namespace widgets
