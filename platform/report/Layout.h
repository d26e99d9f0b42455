#pragma once

#include "report/Expression.h"
#include "report/TextTemplate.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

namespace report {

// A layout as its template describes it. Lengths are millimetres, positions are relative to
// the band (or the page for pages); font sizes are pixels of a 96-per-inch screen.

struct FontSpec {
    QString family;
    double pixelSize = 13;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct FrameSpec {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.26;
    QColor color = Qt::black;

    bool any() const { return left || top || right || bottom; }
};

enum class HorizontalAlignment { Left, Center, Right, Justify };
enum class VerticalAlignment { Top, Center, Bottom };

// Common to every object: where it lies and whether it prints.
struct ObjectCommon {
    QString name;
    QRectF rect;
    bool visible = true;
    // Procedure of the layout's script run before the object prints.
    QString onBeforePrint;
};

// How a text prints in its rectangle.
struct TextStyle {
    FontSpec font;
    FrameSpec frame;
    HorizontalAlignment align = HorizontalAlignment::Left;
    VerticalAlignment valign = VerticalAlignment::Top;
    bool wrap = true;
    bool clip = true;
};

struct TextObject {
    ObjectCommon common;
    TextTemplate content;
    TextStyle style;
    // Pattern for the dates and numbers of its expressions; empty for their plain text.
    QString format;
};

// From the top-left corner of its rectangle to the bottom-right one.
struct LineObject {
    ObjectCommon common;
    double lineWidth = 0.26;
    QColor color = Qt::black;
};

enum class ShapeKind { Rectangle, RoundRectangle, Ellipse };

struct ShapeObject {
    ObjectCommon common;
    ShapeKind kind = ShapeKind::Rectangle;
    double lineWidth = 0.26;
    QColor color = Qt::black;
    QColor fill; // invalid: not filled
};

struct PictureObject {
    ObjectCommon common;
    QImage image;
    bool keepAspect = true;
};

struct Band;

// A layout of its own inside a band: its bands flow down from its top, in its width, and the
// band holding it grows with them.
struct SubReport {
    ObjectCommon common;
    std::vector<Band> bands;
};

using ReportObject = std::variant<TextObject, LineObject, ShapeObject, PictureObject, SubReport>;

const ObjectCommon& commonOf(const ReportObject& object);

enum class BandType { ReportTitle, PageHeader, Header, MasterData, Footer, ReportSummary, PageFooter };

struct Band {
    BandType type = BandType::MasterData;
    QString name;
    double height = 0;
    bool visible = true;
    QString onBeforePrint;
    // Master data: the data set whose rows it prints, one band each; empty prints it once.
    QString dataSet;
    std::vector<ReportObject> objects;
    // Line of the template where the band starts, for messages.
    int line = 0;
};

struct Page {
    QString name;
    double width = 210;
    double height = 297;
    double leftMargin = 10;
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;
    std::vector<Band> bands;
};

struct Variable {
    QString name;
    QString category;
    // Its value when the program sets none; no expression is null.
    Expression value;
};

enum class ParameterType { String, Integer, Float, Boolean, Date, DateTime };

struct QueryParameter {
    QString name;
    ParameterType type = ParameterType::String;
    Expression value;
};

struct QueryDefinition {
    QString name;
    QString sql;
    std::vector<QueryParameter> parameters;
};

struct Layout {
    FontSpec font;
    // User names of the program's data sets that the layout prints.
    QStringList dataSets;
    std::vector<Variable> variables;
    std::vector<QueryDefinition> queries;
    QString scriptLanguage;
    QString script;
    std::vector<Page> pages;
};

} // namespace report
