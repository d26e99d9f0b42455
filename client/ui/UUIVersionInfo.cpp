/*
 * Fills a TUIVersionInfo from a file: first the file's type name, then, for a program file with a
 * version block, the string values of the block's first translation table, and last the flags and
 * file function from its fixed part. Each step that finds nothing returns early. The fields after
 * that point keep the defaults from the reset at the start. The flag constants below test bits of
 * the fixed part's flags.
 */
#include "ui/UUI.h"

#include "sysutils/ProgramFile.h"
#include "sysutils/VersionBlock.h"

#include <array>

namespace {

// The flags of a version block's fixed part.
constexpr quint32 flagDebug = 0x01;
constexpr quint32 flagPreRelease = 0x02;
constexpr quint32 flagPatched = 0x04;
constexpr quint32 flagPrivateBuild = 0x08;
constexpr quint32 flagInfoInferred = 0x10;
constexpr quint32 flagSpecialBuild = 0x20;

// Types 0, 1, 2 and 7 have fixed names, and types 3 and 4 pick a name from a table by subtype.
// Type 5 shows the subtype as eight upper-case hex digits, so subtype 0x1a gives "0000001A". Any
// other type, or a subtype past the end of its table, gives an empty string.
QString fileFunction(quint32 fileType, quint32 subtype)
{
    static const std::array<const char*, 11> drivers = {"Unknown Driver",  "Printer Driver",       "Keyboard Driver",
                                                        "Language Driver", "Display Driver",       "Mouse Driver",
                                                        "Network Driver",  "System Driver",        "InstallableDriver",
                                                        "Sound Driver",    "Communications Driver"};
    static const std::array<const char*, 4> fonts = {"Unknown Font", "Raster Font", "Vector Font", "Truetype Font"};
    switch (fileType) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("Application");
    case 2:
        return QStringLiteral("DLL");
    case 3:
        return subtype < drivers.size() ? QString::fromLatin1(drivers[subtype]) : QString();
    case 4:
        return subtype < fonts.size() ? QString::fromLatin1(fonts[subtype]) : QString();
    case 5:
        return QStringLiteral("Virtual Defice Identifier = ") +
               QString::number(subtype, 16).toUpper().rightJustified(8, QLatin1Char('0'));
    case 7:
        return QStringLiteral("Static-link Library");
    default:
        return QString();
    }
}

} // namespace

void ReadVersionInfo(const QString& fileName, TUIVersionInfo& info)
{
    // The reset comes first so nothing from an earlier call survives an early return.
    info = TUIVersionInfo();
    // The type name is cut to 80 characters.
    info.FileType = sysutils::fileTypeName(fileName).left(80);
    if (!sysutils::isProgramFile(fileName))
        return;
    const std::optional<QByteArray> bytes = sysutils::readVersionBlock(fileName);
    if (!bytes)
        return;
    const sysutils::VersionBlock block = sysutils::VersionBlock::parse(*bytes);

    const std::pair<const char*, QString*> keys[] = {
        {"CompanyName", &info.CompanyName},           {"FileDescription", &info.FileDescription},
        {"FileVersion", &info.FileVersion},           {"InternalName", &info.InternalName},
        {"LegalCopyRight", &info.LegalCopyRight},     {"LegalTradeMarks", &info.LegalTradeMarks},
        {"OriginalFileName", &info.OriginalFileName}, {"ProductName", &info.ProductName},
        {"ProductVersion", &info.ProductVersion},     {"Comments", &info.Comments},
        {"SpecialBuild", &info.SpecialBuildStr},      {"PrivateBuild", &info.PrivateBuildStr},
    };
    if (!block.translations.empty()) {
        const auto& first = block.translations.front();
        // Language, then code page, each as four lower-case hex digits: language 0x1 and code page
        // 0x2a make "0001002a".
        const QString table = QStringLiteral("%1%2")
                                  .arg(first.language, 4, 16, QLatin1Char('0'))
                                  .arg(first.codePage, 4, 16, QLatin1Char('0'));
        // Only the first translation is read; a key that query cannot find leaves its field empty.
        for (const auto& [key, field] : keys)
            *field = block.query(table, QLatin1String(key)).value_or(QString());
    }

    if (!block.fixed)
        return;
    // A flag counts only when the mask also has its bit: flags 0x05 with mask 0x01 set DebugBuild
    // alone.
    const quint32 flags = block.fixed->flagsMask & block.fixed->flags;
    info.DebugBuild = flags & flagDebug;
    info.PreRelease = flags & flagPreRelease;
    info.SpecialBuild = flags & flagSpecialBuild;
    info.PrivateBuild = flags & flagPrivateBuild;
    info.Patched = flags & flagPatched;
    info.InfoInferred = flags & flagInfoInferred;
    info.FileFunction = fileFunction(block.fixed->fileType, block.fixed->fileSubtype);
}
