/*
 * Sets the application's look and hands out icons. applyLook picks the icon theme only when its
 * index.theme is found on a theme search path, then maps the design fonts. Last it installs a
 * proxy style that overrides three style hints and passes every other hint to the base style.
 * themeIcon caches one icon per name, falling back to an SVG in the resources, and ImageList maps
 * image indexes to such names.
 */
#include "widgets/Look.h"

#include "fonts/DesignFonts.h"

#include <QApplication>
#include <QDir>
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
            // Milliseconds before a hint appears.
            return 1000;
        case SH_LineEdit_PasswordCharacter:
            return u'*';
        // Lists drop down under their box, a few rows high, rather than covering the screen.
        case SH_ComboBox_Popup:
            return 0;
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

} // namespace

void applyLook()
{
    if (themeInstalled(QStringLiteral("breeze")))
        QIcon::setThemeName(QStringLiteral("breeze"));
    fonts::mapDesignFonts();
    // QApplication takes ownership of the style; built with no base style, the proxy wraps the
    // default one.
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
    // An index not in the map gives an empty name, which icon() turns into an empty icon.
    return found == names_.end() ? QString() : found->second;
}

QIcon ImageList::icon(int index) const
{
    const QString name = iconName(index);
    return name.isEmpty() ? QIcon() : themeIcon(name);
}

} // namespace widgets
