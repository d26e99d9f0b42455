/*
 * Gives scripts the Delphi-style TFont, TColor, TControl and TWinControl classes, backed by Qt
 * widgets. A widget reaches a script through wrapWidget, which reuses or creates one ControlObject
 * living as a child QObject of that widget, so the handle dies with the widget. Property and
 * method callbacks recover the widget from the call's Self and read or change it through Qt. TFont
 * is a separate FontObject holding a guarded pointer to its widget. controlsPlugin registers the
 * font types before the controls, because TControl's Font and Color properties name them.
 */
#include "pascalscript/controls/ControlsPlugin.h"

#include "pascalscript/classes/ComponentObject.h"
#include "pascalscript/classes/ObjectAccess.h"

#include <QPointer>
#include <QTextDocument>
#include <QWidget>

namespace pascalscript {

namespace {

// A script's handle on a widget: a component (so TComponent's members work on it) that
// lives as a child of its widget and so goes with it.
class ControlObject : public QObject, public ComponentObject {
public:
    // Making the widget the QObject parent has Qt delete this handle along with the widget. The
    // component name is copied from objectName only here.
    explicit ControlObject(QWidget* widget)
        : QObject(widget)
        , ComponentObject(nullptr)
    {
        name = ansiFromQString(widget->objectName());
    }
    // Valid because the constructor set the widget as parent and nothing here re-parents the
    // handle.
    QWidget& widget() const { return *static_cast<QWidget*>(parent()); }
};

// A page's hint is shown as typed: Qt would render a tooltip that looks like markup as rich
// text, so such a hint becomes the rich text of its escaped words. The script reads back what
// it wrote.
const char* const hintProperty = "scriptHint";

// The exact text goes into a dynamic property. The tooltip receives an escaped rich-text version
// when Qt would otherwise treat the hint as markup; for example "<b>" is then shown literally.
void setHint(QWidget& widget, const QString& hint)
{
    widget.setProperty(hintProperty, hint);
    widget.setToolTip(Qt::mightBeRichText(hint) ? Qt::convertFromPlainText(hint) : hint);
}

QString hintOf(const QWidget& widget)
{
    const QVariant hint = widget.property(hintProperty);
    // Falls back to the tooltip when no script has set a hint, so a tooltip set by the host is
    // still readable.
    return hint.isValid() ? hint.toString() : widget.toolTip();
}

// TFont of a control: reads and writes the widget's font and text colour.
class FontObject : public ScriptObject {
public:
    explicit FontObject(QWidget* widget)
        : widget(widget)
    {
    }
    // QPointer becomes null once the widget is destroyed; using a font kept after that raises
    // Access violation instead of touching freed memory.
    QWidget& target() const
    {
        if (!widget)
            raiseException("Access violation");
        return *widget;
    }
    QPointer<QWidget> widget;
};

// These positions must match the order of the TFontStyle enumerators registered below, since set
// bit n is enumerator n.
enum FontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// TColor is $00BBGGRR.
int64_t colorOf(const QColor& color)
{
    // For example QColor(255, 128, 0) gives 0xFF | 0x8000 | 0 = 0x0080FF, red in the lowest byte.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor colorFrom(int64_t value)
{
    // The inverse of colorOf. Bits above the low 24 are masked off, so only red, green and blue
    // survive.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QWidget& widgetOf(CallContext& c)
{
    return selfOf<ControlObject>(c).widget();
}

// A null widget becomes a nil object. Otherwise an existing ControlObject child is reused, so
// repeated reads of the same widget share one handle.
Value wrapWidget(CallContext& c, ClassInfo* cls, QWidget* widget)
{
    if (!widget)
        return Value::shared(BaseType::Class, nullptr);
    ControlObject* handle = nullptr;
    for (QObject* child : widget->children())
        if (auto* h = dynamic_cast<ControlObject*>(child))
            handle = h;
    if (!handle)
        handle = new ControlObject(widget);
    return c.objects().wrap(cls, static_cast<ScriptObject*>(handle), false, handle);
}

void registerFont(Registrar& r)
{
    // TColor is an Integer alias, so colour constants and plain integers mix freely.
    r.addType(QStringLiteral("TColor"), QStringLiteral("Integer"));
    const std::pair<const char*, int64_t> colors[] = {
        {"clBlack", 0x000000},   {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},    {"clPurple", 0x800080}, {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},  {"clRed", 0x0000FF},    {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    };
    // The sixteen constants use the $00BBGGRR layout: clRed is $0000FF and clBlue is $FF0000.
    for (const auto& [name, value] : colors)
        r.addConstant(QString::fromLatin1(name), QStringLiteral("TColor"), Value::ordinal(BaseType::S32, value));
    r.addType(QStringLiteral("TFontStyle"), QStringLiteral("(fsBold, fsItalic, fsUnderline, fsStrikeOut)"));
    r.addType(QStringLiteral("TFontStyles"), QStringLiteral("set of TFontStyle"));

    r.addClass(QStringLiteral("TGraphicsObject"), QStringLiteral("TPersistent"));
    ClassBuilder font = r.addClass(QStringLiteral("TFont"), QStringLiteral("TGraphicsObject"));
    auto target = [](CallContext& c) -> QWidget& { return selfOf<FontObject>(c).target(); };
    // Edits a copy of the widget's font and sets it back, because changing the returned font would
    // not alter the widget.
    auto changeFont = [target](CallContext& c, const std::function<void(QFont&)>& change) {
        QWidget& w = target(c);
        QFont f = w.font();
        change(f);
        w.setFont(f);
    };
    font.addProperty(
        QStringLiteral("Name"), QStringLiteral("string"),
        [target](CallContext& c) { c.returnString(target(c).font().family()); },
        [changeFont](CallContext& c) { changeFont(c, [&](QFont& f) { f.setFamily(c.keptStringArg(0)); }); });
    font.addProperty(
        QStringLiteral("Size"), QStringLiteral("Integer"),
        [target](CallContext& c) { c.returnInt(target(c).font().pointSize()); },
        [changeFont](CallContext& c) {
            // Point sizes are clamped to 1..1000, so 0 becomes 1.
            changeFont(c, [&](QFont& f) { f.setPointSize(std::clamp<int>(static_cast<int>(c.intArg(0)), 1, 1000)); });
        });
    // Height follows the negative-pixel convention: reading gives minus the actual pixel size, and
    // writing takes the magnitude, so -12 and 12 both set 12 pixels.
    font.addProperty(
        QStringLiteral("Height"), QStringLiteral("Integer"),
        [target](CallContext& c) { c.returnInt(-target(c).fontInfo().pixelSize()); },
        [changeFont](CallContext& c) {
            changeFont(c, [&](QFont& f) { f.setPixelSize(std::clamp<int>(std::abs(static_cast<int>(c.intArg(0))), 1, 1000)); });
        });
    // Writing sets both WindowText and Text, so label-like and editor-like widgets both change.
    // Reading uses WindowText.
    font.addProperty(
        QStringLiteral("Color"), QStringLiteral("TColor"),
        [target](CallContext& c) { c.returnInt(colorOf(target(c).palette().color(QPalette::WindowText))); },
        [target](CallContext& c) {
            QWidget& w = target(c);
            QPalette palette = w.palette();
            palette.setColor(QPalette::WindowText, colorFrom(c.intArg(0)));
            palette.setColor(QPalette::Text, colorFrom(c.intArg(0)));
            w.setPalette(palette);
        });
    font.addProperty(
        QStringLiteral("Style"), QStringLiteral("TFontStyles"),
        [target](CallContext& c) {
            const QFont f = target(c).font();
            // Each read builds a fresh set; the bit order follows FontStyle.
            auto* bits = new SetBits;
            bits->bits.set(fsBold, f.bold());
            bits->bits.set(fsItalic, f.italic());
            bits->bits.set(fsUnderline, f.underline());
            bits->bits.set(fsStrikeOut, f.strikeOut());
            c.returnValue(Value::shared(BaseType::Set, bits));
        },
        [changeFont](CallContext& c) {
            const SetBits* bits = c.arg(0).setBits();
            // A null set (the empty set) clears every style.
            auto has = [bits](FontStyle s) { return bits && bits->bits.test(s); };
            changeFont(c, [&](QFont& f) {
                f.setBold(has(fsBold));
                f.setItalic(has(fsItalic));
                f.setUnderline(has(fsUnderline));
                f.setStrikeOut(has(fsStrikeOut));
            });
        });
}

void registerControls(Registrar& r)
{
    ClassBuilder control = r.addClass(QStringLiteral("TControl"), QStringLiteral("TComponent"));
    ClassBuilder winControl = r.addClass(QStringLiteral("TWinControl"), QStringLiteral("TControl"));
    ClassInfo* winClass = winControl.info();
    control.addProperty(
        QStringLiteral("Left"), QStringLiteral("Integer"), [](CallContext& c) { c.returnInt(widgetOf(c).x()); },
        [](CallContext& c) {
            QWidget& w = widgetOf(c);
            w.move(static_cast<int>(c.intArg(0)), w.y());
        });
    control.addProperty(
        QStringLiteral("Top"), QStringLiteral("Integer"), [](CallContext& c) { c.returnInt(widgetOf(c).y()); },
        [](CallContext& c) {
            QWidget& w = widgetOf(c);
            w.move(w.x(), static_cast<int>(c.intArg(0)));
        });
    control.addProperty(
        QStringLiteral("Width"), QStringLiteral("Integer"), [](CallContext& c) { c.returnInt(widgetOf(c).width()); },
        [](CallContext& c) {
            QWidget& w = widgetOf(c);
            // Negative sizes are clamped to 0; the same applies to Height and SetBounds.
            w.resize(std::max(0, static_cast<int>(c.intArg(0))), w.height());
        });
    control.addProperty(
        QStringLiteral("Height"), QStringLiteral("Integer"), [](CallContext& c) { c.returnInt(widgetOf(c).height()); },
        [](CallContext& c) {
            QWidget& w = widgetOf(c);
            w.resize(w.width(), std::max(0, static_cast<int>(c.intArg(0))));
        });
    // ClientWidth and ClientHeight are read-only and exclude the widget's contents margins.
    control.addProperty(QStringLiteral("ClientWidth"), QStringLiteral("Integer"),
                        [](CallContext& c) { c.returnInt(widgetOf(c).contentsRect().width()); });
    control.addProperty(QStringLiteral("ClientHeight"), QStringLiteral("Integer"),
                        [](CallContext& c) { c.returnInt(widgetOf(c).contentsRect().height()); });
    control.addProperty(
        QStringLiteral("Visible"), QStringLiteral("Boolean"),
        [](CallContext& c) { c.returnBool(!widgetOf(c).isHidden()); },
        [](CallContext& c) { widgetOf(c).setVisible(c.boolArg(0)); });
    control.addProperty(
        QStringLiteral("Enabled"), QStringLiteral("Boolean"),
        [](CallContext& c) { c.returnBool(widgetOf(c).isEnabled()); },
        [](CallContext& c) { widgetOf(c).setEnabled(c.boolArg(0)); });
    control.addProperty(
        QStringLiteral("Hint"), QStringLiteral("string"), [](CallContext& c) { c.returnString(hintOf(widgetOf(c))); },
        [](CallContext& c) { setHint(widgetOf(c), c.keptStringArg(0)); });
    control.addProperty(QStringLiteral("Font"), QStringLiteral("TFont"), [](CallContext& c) {
        auto* font = new FontObject(&widgetOf(c));
        // Each read of Font makes a new FontObject; they share the widget, so changes through any
        // of them act on the same widget.
        c.returnValue(c.objects().wrap(c.exec().program.findClass("TFONT"), static_cast<ScriptObject*>(font), true));
    });
    control.addProperty(
        QStringLiteral("Color"), QStringLiteral("TColor"),
        [](CallContext& c) { c.returnInt(colorOf(widgetOf(c).palette().color(QPalette::Window))); },
        [](CallContext& c) {
            QWidget& w = widgetOf(c);
            QPalette palette = w.palette();
            palette.setColor(QPalette::Window, colorFrom(c.intArg(0)));
            palette.setColor(QPalette::Base, colorFrom(c.intArg(0)));
            w.setPalette(palette);
            // Without automatic background fill, the Window colour would not be painted behind the
            // widget.
            w.setAutoFillBackground(true);
        });
    control.addProperty(QStringLiteral("Parent"), QStringLiteral("TWinControl"), [winClass](CallContext& c) {
        // The parent is always wrapped as TWinControl; a top-level widget gives nil.
        c.returnValue(wrapWidget(c, winClass, widgetOf(c).parentWidget()));
    });
    control.addMethod(QStringLiteral("procedure Show;"), [](CallContext& c) { widgetOf(c).show(); });
    control.addMethod(QStringLiteral("procedure Hide;"), [](CallContext& c) { widgetOf(c).hide(); });
    control.addMethod(QStringLiteral("procedure BringToFront;"), [](CallContext& c) { widgetOf(c).raise(); });
    control.addMethod(QStringLiteral("procedure SendToBack;"), [](CallContext& c) { widgetOf(c).lower(); });
    // Invalidate, Refresh, Repaint and Update all call update(), which schedules a repaint instead
    // of painting immediately.
    control.addMethod(QStringLiteral("procedure Invalidate;"), [](CallContext& c) { widgetOf(c).update(); });
    control.addMethod(QStringLiteral("procedure Refresh;"), [](CallContext& c) { widgetOf(c).update(); });
    control.addMethod(QStringLiteral("procedure Repaint;"), [](CallContext& c) { widgetOf(c).update(); });
    control.addMethod(QStringLiteral("procedure Update;"), [](CallContext& c) { widgetOf(c).update(); });
    control.addMethod(QStringLiteral("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer);"),
                      [](CallContext& c) {
                          widgetOf(c).setGeometry(static_cast<int>(c.intArg(0)), static_cast<int>(c.intArg(1)),
                                                  std::max(0, static_cast<int>(c.intArg(2))),
                                                  std::max(0, static_cast<int>(c.intArg(3))));
                      });

    // Reading tests the Tab bit. Setting true gives StrongFocus, and false gives NoFocus, which
    // also blocks focus by mouse click.
    winControl.addProperty(
        QStringLiteral("TabStop"), QStringLiteral("Boolean"),
        [](CallContext& c) { c.returnBool(widgetOf(c).focusPolicy() & Qt::TabFocus); },
        [](CallContext& c) { widgetOf(c).setFocusPolicy(c.boolArg(0) ? Qt::StrongFocus : Qt::NoFocus); });
    winControl.addProperty(QStringLiteral("Showing"), QStringLiteral("Boolean"),
                           [](CallContext& c) { c.returnBool(widgetOf(c).isVisible()); });
    winControl.addProperty(QStringLiteral("Focused"), QStringLiteral("Boolean"),
                           [](CallContext& c) { c.returnBool(widgetOf(c).hasFocus()); });
    winControl.addMethod(QStringLiteral("function CanFocus: Boolean;"), [](CallContext& c) {
        const QWidget& w = widgetOf(c);
        c.returnBool(w.isEnabled() && w.isVisible() && w.focusPolicy() != Qt::NoFocus);
    });
    winControl.addMethod(QStringLiteral("procedure SetFocus;"), [](CallContext& c) { widgetOf(c).setFocus(); });
    // Only direct child widgets count, including any the host created, not just those a script
    // made.
    auto children = [](QWidget& w) { return w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly); };
    winControl.addProperty(QStringLiteral("ControlCount"), QStringLiteral("Integer"), [children](CallContext& c) {
        c.returnInt(children(widgetOf(c)).size());
    });
    winControl.addProperty(QStringLiteral("Controls"), QStringLiteral("TControl Integer"),
                           [children, winClass](CallContext& c) {
                               const QList<QWidget*> list = children(widgetOf(c));
                               const int64_t index = c.intArg(0);
                               // For example, index 5 with three children raises "List index (5)
                               // out of bounds".
                               if (index < 0 || index >= list.size())
                                   raiseException("List index (" + std::to_string(index) + ") out of bounds");
                               c.returnValue(wrapWidget(c, winClass, list[index]));
                           });
    // These two classes add no members of their own here, only a place in the hierarchy.
    r.addClass(QStringLiteral("TGraphicControl"), QStringLiteral("TControl"));
    r.addClass(QStringLiteral("TCustomControl"), QStringLiteral("TWinControl"));
}

} // namespace

Plugin controlsPlugin()
{
    return [](Registrar& r) {
        // Font first: TColor and TFont must exist before TControl's properties name them.
        registerFont(r);
        registerControls(r);
    };
}

Value controlValue(CallContext& context, QWidget* widget)
{
    // The host hands a widget to a script as a TWinControl, looked up by its upper-cased key.
    return wrapWidget(context, context.exec().program.findClass("TWINCONTROL"), widget);
}

} // namespace pascalscript
