#include "Dodovozor/ScriptHtmlImport.h"

#include "htmlview/TIDObject.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

void DeclareHtmlTypes(pascalscript::Registrar& r)
{
    r.addType(QStringLiteral("WhichType"), QStringLiteral("(Submit, ResetB, Button, Browse)"));
    r.addType(QStringLiteral("JustifyType"), QStringLiteral("(NoJustify, Left, Centered, Right, FullJustify)"));
    r.addType(QStringLiteral("AlignmentType"),
              QStringLiteral("(ANone, ATop, AMiddle, ABaseline, ABottom, ALeft, ARight, AJustify, ASub, ASuper)"));
    r.addType(QStringLiteral("TWidthType"), QStringLiteral("(wtNone, wtAbsolute, wtPercent, wtRelative)"));
    r.addType(QStringLiteral("TSpecWidth"), QStringLiteral("record Value: Integer; VType: TWidthType; end;"));
}

QString ScriptClassName(const htmlview::TIDObject& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           std::free);
    const QString name = QString::fromLatin1(status == 0 ? demangled.get() : mangled);
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}
