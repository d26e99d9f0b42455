#include "fonts/DesignFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <array>

namespace fonts {

namespace {

const QString dejaVuSans = QStringLiteral("DejaVu Sans");

// Wine's Tahoma is not in the system's font folders; the program loads it itself.
QString tahoma()
{
    // Both files are tried. Tahoma is chosen only when a loaded file reports that family; a file
    // that fails to load adds no families, and without Tahoma DejaVu Sans is used.
    static const QString family = [] {
        QString loaded;
        for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
            const int id =
                QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (families.contains(QStringLiteral("Tahoma")))
                loaded = QStringLiteral("Tahoma");
        }
        return loaded.isEmpty() ? dejaVuSans : loaded;
    }();
    return family;
}

struct Mapping {
    const char* design;
    QString (*standIn)();
};

const std::array<Mapping, 6> mappings{{
    {"Arial", [] { return QStringLiteral("Liberation Sans"); }},
    {"Times New Roman", [] { return QStringLiteral("Liberation Serif"); }},
    {"Courier New", [] { return QStringLiteral("Liberation Mono"); }},
    {"Tahoma", tahoma},
    {"Segoe UI", [] { return dejaVuSans; }},
    {"Candara", [] { return dejaVuSans; }},
}};

} // namespace

QString standIn(const QString& family)
{
    // For example, " arial " gives Liberation Sans; a name that matches no entry is returned
    // untrimmed.
    const QString name = family.trimmed();
    for (const Mapping& mapping : mappings) {
        if (name.compare(QLatin1String(mapping.design), Qt::CaseInsensitive) == 0)
            return mapping.standIn();
    }
    return family;
}

void mapDesignFonts()
{
    for (const Mapping& mapping : mappings) {
        const QString design = QLatin1String(mapping.design);
        const QString family = mapping.standIn();
        QFont::removeSubstitutions(design);
        if (family != design)
            QFont::insertSubstitution(design, family);
    }
}

} // namespace fonts
