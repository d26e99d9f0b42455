/*
 * Reads an XML report template into a Layout, checking every element and attribute strictly and
 * throwing TemplateError with the source name and line at the first fault. Reader walks the
 * document depth-first, one method per element. Each method first wraps the start tag in
 * Attributes, which refuses unlisted attributes and converts values, and then steps through the
 * children with nextChild. Names are claimed case-insensitively in per-kind sets: pages, bands and
 * objects share one set, and queries and data sets share another. Data set references are gathered
 * while reading and checked only once the whole document is read.
 */
#include "report/TemplateReader.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace report {

namespace {

// Ten metres: no page or object is larger.
constexpr double maxLength = 10000;
// Upper bound that number() applies to a font size as written, before any pt scaling.
constexpr double maxFontPixels = 1000;

// Accepts ASCII letters, digits and underscores, with no leading digit: "total_2" passes, while
// "2total", "" and "tot-al" fail.
bool isIdentifier(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(text).hasMatch();
}

// Pairs an attribute word with its enum value; the static tables of these are searched in order
// and compared case-sensitively.
template <typename T> struct Choice {
    const char* word;
    T value;
};

class Reader;

// The attributes of the element being read; any not listed as allowed is refused.
class Attributes {
public:
    // Copies the attributes and the element name of the reader's current start tag, so it must be
    // built before nextChild or elementText moves the reader on.
    Attributes(Reader& reader, std::initializer_list<const char*> allowed);

    bool has(const char* name) const { return attributes_.hasAttribute(QLatin1StringView(name)); }
    QString text(const char* name, const QString& fallback = {}) const
    {
        // The fallback is used only when the attribute is absent; a present but empty attribute
        // yields an empty string.
        return has(name) ? attributes_.value(QLatin1StringView(name)).toString() : fallback;
    }
    QString requiredText(const char* name) const;
    // An identifier (letters, digits, underscores); empty when absent and not required.
    QString identifier(const char* name, bool required) const;
    double length(const char* name, double fallback) const;
    double requiredLength(const char* name) const;
    double fontPixels(const char* name, double fallback) const;
    bool boolean(const char* name, bool fallback) const;
    QColor color(const char* name, const QColor& fallback) const;
    template <typename T, std::size_t N> T choice(const char* name, const Choice<T> (&choices)[N], T fallback) const
    {
        // Words must match exactly, so align="Left" fails. The failure message lists every allowed
        // word in table order.
        if (!has(name))
            return fallback;
        const QString value = text(name);
        for (const auto& choice : choices) {
            if (value == QLatin1StringView(choice.word))
                return choice.value;
        }
        QStringList words;
        for (const auto& choice : choices)
            words << QLatin1StringView(choice.word);
        failValue(name, value, QStringLiteral("valori ammessi: %1").arg(words.join(QStringLiteral(", "))));
    }
    // Raises through the Reader, so the message carries the element's name and the reader's
    // current line.
    [[noreturn]] void failValue(const char* name, const QString& value, const QString& why) const;

private:
    // Parses value with the C locale and keeps it within 0..max; name is used only for the error
    // message.
    double number(const char* name, const QString& value, double max) const;

    // reader_ supplies fail() and line numbers, attributes_ is the copy taken at construction, and
    // element_ names the tag in messages.
    Reader& reader_;
    QXmlStreamAttributes attributes_;
    QString element_;
};

// Holds the parser, the Layout being filled and the name sets. Its read methods return with the
// reader on the end tag of the element they consumed, so the caller's nextChild loop continues
// with the next sibling.
class Reader {
public:
    Reader(const QByteArray& text, const QString& sourceName)
        : xml_(text)
        , source_(sourceName)
    {
    }

    // The root must be <report>. After it, only whitespace, comments and similar tokens may
    // follow; an element or real text fails. Parser errors are checked before references so that
    // malformed XML is reported as such.
    Layout read()
    {
        if (!nextChild())
            fail(QStringLiteral("manca l'elemento <report>"));
        if (xml_.name() != u"report")
            fail(QStringLiteral("elemento sconosciuto <%1>, atteso <report>").arg(xml_.name()));
        readReport();
        while (!xml_.atEnd()) {
            xml_.readNext();
            // Reading on to the end of the document also lets the parser detect any malformed
            // tail.
            if (xml_.isStartElement() || (xml_.isCharacters() && !xml_.isWhitespace()))
                fail(QStringLiteral("contenuto dopo la fine di <report>"));
        }
        failOnXmlError();
        // Runs last because data sets may be declared after the pages that use them.
        checkReferences();
        return std::move(layout_);
    }

    // The line defaults to the reader's current line. Callers pass an explicit line when the fault
    // belongs to an element the reader has already moved past.
    [[noreturn]] void fail(const QString& what, qint64 line = -1) const
    {
        throw TemplateError(QStringLiteral("Errore nel modello \"%1\" alla riga %2: %3")
                                .arg(source_)
                                .arg(line < 0 ? xml_.lineNumber() : line)
                                .arg(what));
    }

    // Lets Attributes read the current tag's attributes and name.
    QXmlStreamReader& xml() { return xml_; }

private:
    void failOnXmlError() const
    {
        if (xml_.hasError())
            fail(xml_.errorString());
    }

    // Moves to the next child element of the element being read; false at its end.
    bool nextChild()
    {
        // Skips comments, processing instructions and whitespace-only text. Text that is not
        // whitespace fails, quoting at most its first 20 characters.
        for (;;) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
                return false;
            case QXmlStreamReader::Characters:
                if (!xml_.isWhitespace())
                    fail(QStringLiteral("testo inatteso \"%1\"").arg(xml_.text().left(20)));
                break;
            case QXmlStreamReader::Invalid:
                // An Invalid token means the parser recorded an error, which is raised here.
                failOnXmlError();
                return false;
            default:
                break;
            }
        }
    }

    [[noreturn]] void failUnknownElement(const QString& parent) const
    {
        fail(QStringLiteral("elemento sconosciuto <%1> in <%2>").arg(xml_.name(), parent));
    }

    QString elementText()
    {
        // ErrorOnUnexpectedElement turns a child element inside a text-only element into a parser
        // error, which failOnXmlError then raises. The reader ends on the element's end tag.
        const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        failOnXmlError();
        return text;
    }

    // Names of bands, objects, variables, queries and data sets, each once in its kind.
    void claimName(QSet<QString>& names, const QString& name, const char* kind)
    {
        // Unnamed items are allowed and claim nothing.
        if (name.isEmpty())
            return;
        // Comparison is on the case-folded form, so "Total" and "total" collide within the same
        // set.
        if (names.contains(name.toCaseFolded()))
            fail(QStringLiteral("il nome %1 \"%2\" è già usato").arg(QLatin1StringView(kind), name));
        names.insert(name.toCaseFolded());
    }

    Expression expression(const QString& text)
    {
        // Converts an ExpressionError into a TemplateError at the reader's current line, quoting
        // the expression text.
        try {
            return Expression::parse(text);
        } catch (const ExpressionError& error) {
            fail(QStringLiteral("espressione non valida \"%1\": %2").arg(text, error.message()));
        }
    }

    void readReport()
    {
        // Without attributes the layout font defaults to Arial at 13 pixels; text objects inherit
        // these.
        Attributes attributes(*this, {"font", "fontSize"});
        layout_.font.family = attributes.text("font", QStringLiteral("Arial"));
        layout_.font.pixelSize = attributes.fontPixels("fontSize", 13);
        // <page> may repeat; each of dataSets, variables, queries and script may appear at most
        // once, in any order.
        QSet<QString> seen;
        while (nextChild()) {
            const QString name = xml_.name().toString();
            if (name == u"page") {
                readPage();
                continue;
            }
            if (name != u"dataSets" && name != u"variables" && name != u"queries" && name != u"script")
                failUnknownElement(QStringLiteral("report"));
            if (seen.contains(name))
                fail(QStringLiteral("l'elemento <%1> compare due volte").arg(name));
            seen.insert(name);
            if (name == u"dataSets")
                readDataSets();
            else if (name == u"variables")
                readVariables();
            else if (name == u"queries")
                readQueries();
            else
                readScript();
        }
        // A layout needs at least one page.
        if (layout_.pages.empty())
            fail(QStringLiteral("il modello non ha pagine"));
    }

    void readDataSets()
    {
        // Built only to refuse any attribute on the container element itself.
        Attributes none(*this, {});
        while (nextChild()) {
            if (xml_.name() != u"dataSet")
                failUnknownElement(QStringLiteral("dataSets"));
            Attributes attributes(*this, {"name"});
            const QString name = attributes.identifier("name", true);
            claimName(dataSetNames_, name, "di data set");
            // Only the names are kept; their rows are bound when the report is built.
            layout_.dataSets << name;
            noContent();
        }
    }

    void readVariables()
    {
        Attributes none(*this, {});
        // An empty category marks variables that sit directly under <variables>.
        readVariableList(QString(), false);
    }

    void readVariableList(const QString& category, bool inCategory)
    {
        while (nextChild()) {
            // Categories are allowed only one level deep; a <category> inside a category fails as
            // an unknown element.
            if (!inCategory && xml_.name() == u"category") {
                Attributes attributes(*this, {"name"});
                // The category name needs only to be present; unlike other names it is not checked
                // as an identifier.
                readVariableList(attributes.requiredText("name"), true);
            } else if (xml_.name() == u"variable") {
                Attributes attributes(*this, {"name"});
                Variable variable;
                variable.name = attributes.identifier("name", true);
                variable.category = category;
                claimName(variableNames_, variable.name, "di variabile");
                // The element text is parsed as an expression, so a syntax fault is reported here,
                // while the template is read.
                variable.value = expression(elementText());
                layout_.variables.push_back(std::move(variable));
            } else {
                failUnknownElement(inCategory ? QStringLiteral("category") : QStringLiteral("variables"));
            }
        }
    }

    void readQueries()
    {
        Attributes none(*this, {});
        while (nextChild()) {
            if (xml_.name() != u"query")
                failUnknownElement(QStringLiteral("queries"));
            Attributes attributes(*this, {"name"});
            QueryDefinition query;
            query.name = attributes.identifier("name", true);
            // Query names go into the data set set, so a query and a declared data set cannot
            // share a name, and either one satisfies a dataSet reference.
            claimName(dataSetNames_, query.name, "di data set");
            bool hasSql = false;
            while (nextChild()) {
                // <sql> must appear exactly once; a second one fails as an unknown element.
                // Parameters may come before or after it.
                if (xml_.name() == u"sql" && !hasSql) {
                    Attributes noAttributes(*this, {});
                    query.sql = elementText();
                    hasSql = true;
                } else if (xml_.name() == u"parameter") {
                    query.parameters.push_back(readParameter());
                } else {
                    failUnknownElement(QStringLiteral("query"));
                }
            }
            if (!hasSql)
                fail(QStringLiteral("la query \"%1\" non ha <sql>").arg(query.name));
            layout_.queries.push_back(std::move(query));
        }
    }

    QueryParameter readParameter()
    {
        static const Choice<ParameterType> types[] = {
            {"string", ParameterType::String}, {"integer", ParameterType::Integer},
            {"float", ParameterType::Float},   {"boolean", ParameterType::Boolean},
            {"date", ParameterType::Date},     {"dateTime", ParameterType::DateTime},
        };
        Attributes attributes(*this, {"name", "type"});
        QueryParameter parameter;
        parameter.name = attributes.identifier("name", true);
        // A missing type means string; any word outside the table fails.
        parameter.type = attributes.choice("type", types, ParameterType::String);
        const qint64 line = xml_.lineNumber();
        parameter.value = expression(elementText());
        noteDataSets(parameter.value.dataSetNames(), line);
        return parameter;
    }

    void readScript()
    {
        Attributes attributes(*this, {"language"});
        // The language is empty when absent; the script text is stored as written.
        layout_.scriptLanguage = attributes.text("language");
        layout_.script = elementText();
    }

    void readPage()
    {
        Attributes attributes(*this,
                              {"name", "width", "height", "leftMargin", "topMargin", "rightMargin", "bottomMargin"});
        Page page;
        page.name = attributes.identifier("name", false);
        claimName(objectNames_, page.name, "di pagina o oggetto");
        // Lengths are in millimetres; the defaults give an A4 portrait sheet with 10 mm margins.
        page.width = attributes.length("width", 210);
        page.height = attributes.length("height", 297);
        page.leftMargin = attributes.length("leftMargin", 10);
        page.topMargin = attributes.length("topMargin", 10);
        page.rightMargin = attributes.length("rightMargin", 10);
        page.bottomMargin = attributes.length("bottomMargin", 10);
        // For example, a width of 20 with left and right margins of 10 each leaves no room and
        // fails.
        if (page.width <= page.leftMargin + page.rightMargin || page.height <= page.topMargin + page.bottomMargin)
            fail(QStringLiteral("i margini non lasciano spazio nella pagina"));
        readBands(page.bands, QStringLiteral("page"), false);
        layout_.pages.push_back(std::move(page));
    }

    void readBands(std::vector<Band>& bands, const QString& parent, bool inSubReport)
    {
        static const Choice<BandType> bandTypes[] = {
            {"reportTitle", BandType::ReportTitle}, {"pageHeader", BandType::PageHeader},
            {"header", BandType::Header},           {"masterData", BandType::MasterData},
            {"footer", BandType::Footer},           {"reportSummary", BandType::ReportSummary},
            {"pageFooter", BandType::PageFooter},
        };
        while (nextChild()) {
            std::optional<BandType> type;
            for (const auto& choice : bandTypes) {
                if (xml_.name() == QLatin1StringView(choice.word))
                    type = choice.value;
            }
            if (!type)
                failUnknownElement(parent);
            // Page header and footer bands may appear only directly in a page, and at most once
            // each.
            const bool pageBand = *type == BandType::PageHeader || *type == BandType::PageFooter;
            if (pageBand && inSubReport)
                fail(QStringLiteral("<%1> non è ammesso in un sotto-report").arg(xml_.name()));
            if (pageBand &&
                std::any_of(bands.begin(), bands.end(), [&](const Band& band) { return band.type == *type; }))
                fail(QStringLiteral("la pagina ha già un <%1>").arg(xml_.name()));
            // A <header> must be followed immediately by <masterData>, so header then
            // reportSummary fails, reported at the header's line.
            if (!bands.empty() && bands.back().type == BandType::Header && *type != BandType::MasterData)
                fail(QStringLiteral("<header> deve precedere un <masterData>"), bands.back().line);
            // A <footer> must follow a <masterData> directly. This means header, masterData,
            // footer is accepted, but a second footer in a row fails.
            if (*type == BandType::Footer && (bands.empty() || bands.back().type != BandType::MasterData))
                fail(QStringLiteral("<footer> deve seguire un <masterData>"));
            // Sub-reports cannot nest, and page header and footer bands cannot hold sub-reports.
            bands.push_back(readBand(*type, inSubReport || pageBand));
        }
        // Catches a <header> that is the last band, which the loop never sees followed.
        if (!bands.empty() && bands.back().type == BandType::Header)
            fail(QStringLiteral("<header> deve precedere un <masterData>"), bands.back().line);
    }

    Band readBand(BandType type, bool subReportsRefused)
    {
        Band band;
        band.type = type;
        // Recorded before the children are read, so later checks such as the header rule can point
        // back at the band's start tag.
        band.line = static_cast<int>(xml_.lineNumber());
        // Kept because the reader moves to the children and the name is still needed for error
        // messages.
        const QString element = xml_.name().toString();
        if (type == BandType::MasterData) {
            Attributes attributes(*this, {"name", "height", "visible", "onBeforePrint", "dataSet"});
            readBandAttributes(attributes, band);
            // Only masterData bands take a data set; it is optional and, when given, is checked
            // once the whole template is read.
            band.dataSet = attributes.identifier("dataSet", false);
            if (!band.dataSet.isEmpty())
                noteDataSets({band.dataSet}, band.line);
        } else {
            Attributes attributes(*this, {"name", "height", "visible", "onBeforePrint"});
            readBandAttributes(attributes, band);
        }
        while (nextChild())
            band.objects.push_back(readObject(element, subReportsRefused));
        return band;
    }

    void readBandAttributes(const Attributes& attributes, Band& band)
    {
        band.name = attributes.identifier("name", false);
        claimName(objectNames_, band.name, "di banda o oggetto");
        // A band's height is required, while visible defaults to true and onBeforePrint, when
        // given, must be an identifier.
        band.height = attributes.requiredLength("height");
        band.visible = attributes.boolean("visible", true);
        band.onBeforePrint = attributes.identifier("onBeforePrint", false);
    }

    ReportObject readObject(const QString& parent, bool subReportsRefused)
    {
        const auto name = xml_.name();
        if (name == u"text")
            return readText();
        if (name == u"line")
            return readLine();
        if (name == u"shape")
            return readShape();
        if (name == u"picture")
            return readPicture();
        // Refused inside sub-reports and inside page header and footer bands.
        if (name == u"subReport") {
            if (subReportsRefused)
                fail(QStringLiteral("<subReport> non è ammesso qui"));
            return readSubReport();
        }
        failUnknownElement(parent);
    }

    void readCommon(const Attributes& attributes, ObjectCommon& common, bool heightRequired = true)
    {
        common.name = attributes.identifier("name", false);
        claimName(objectNames_, common.name, "di banda o oggetto");
        // Left and top default to 0 and width is always required. Sub-reports have no height
        // attribute and get a zero-height rect.
        common.rect =
            QRectF(attributes.length("left", 0), attributes.length("top", 0), attributes.requiredLength("width"),
                   heightRequired ? attributes.requiredLength("height") : 0);
        common.visible = attributes.boolean("visible", true);
        common.onBeforePrint = attributes.identifier("onBeforePrint", false);
    }

    TextObject readText()
    {
        static const Choice<HorizontalAlignment> alignments[] = {
            {"left", HorizontalAlignment::Left},
            {"center", HorizontalAlignment::Center},
            {"right", HorizontalAlignment::Right},
            {"justify", HorizontalAlignment::Justify},
        };
        static const Choice<VerticalAlignment> verticalAlignments[] = {
            {"top", VerticalAlignment::Top},
            {"center", VerticalAlignment::Center},
            {"bottom", VerticalAlignment::Bottom},
        };
        Attributes attributes(*this,
                              {"name",   "left",     "top",  "width",  "height",     "visible",    "onBeforePrint",
                               "font",   "fontSize", "bold", "italic", "underline",  "color",      "align",
                               "valign", "wrap",     "clip", "frame",  "frameWidth", "frameColor", "format"});
        TextObject text;
        readCommon(attributes, text.common);
        // Font family and size fall back to the report's font; bold, italic and underline default
        // to off, and the colour defaults to black.
        text.style.font.family = attributes.text("font", layout_.font.family);
        text.style.font.pixelSize = attributes.fontPixels("fontSize", layout_.font.pixelSize);
        text.style.font.bold = attributes.boolean("bold", false);
        text.style.font.italic = attributes.boolean("italic", false);
        text.style.font.underline = attributes.boolean("underline", false);
        text.style.font.color = attributes.color("color", Qt::black);
        text.style.align = attributes.choice("align", alignments, HorizontalAlignment::Left);
        text.style.valign = attributes.choice("valign", verticalAlignments, VerticalAlignment::Top);
        // Wrapping and clipping are on unless set to false.
        text.style.wrap = attributes.boolean("wrap", true);
        text.style.clip = attributes.boolean("clip", true);
        readFrame(attributes, text.style.frame);
        text.format = attributes.text("format");
        // Taken before elementText so that a reference fault points at the <text> start tag.
        const qint64 line = xml_.lineNumber();
        text.content = TextTemplate::parse(elementText());
        noteDataSets(text.content.dataSetNames(), line);
        return text;
    }

    void readFrame(const Attributes& attributes, FrameSpec& frame)
    {
        const QString sides = attributes.text("frame", QStringLiteral("none"));
        // Takes a space-separated list of words. "all" sets all four sides, "none" adds nothing,
        // and any other word fails while quoting the whole attribute value.
        for (const QString& side : sides.split(u' ', Qt::SkipEmptyParts)) {
            if (side == u"all")
                frame.left = frame.top = frame.right = frame.bottom = true;
            else if (side == u"left")
                frame.left = true;
            else if (side == u"top")
                frame.top = true;
            else if (side == u"right")
                frame.right = true;
            else if (side == u"bottom")
                frame.bottom = true;
            else if (side != u"none")
                attributes.failValue("frame", sides,
                                     QStringLiteral("valori ammessi: all, none, left, top, right, bottom"));
        }
        // The fallbacks are the FrameSpec's own initial width and colour.
        frame.width = attributes.length("frameWidth", frame.width);
        frame.color = attributes.color("frameColor", frame.color);
    }

    LineObject readLine()
    {
        Attributes attributes(
            *this, {"name", "left", "top", "width", "height", "visible", "onBeforePrint", "lineWidth", "color"});
        LineObject line;
        readCommon(attributes, line.common);
        // Falls back to LineObject's own defaults when the attribute is absent.
        line.lineWidth = attributes.length("lineWidth", line.lineWidth);
        line.color = attributes.color("color", line.color);
        noContent();
        return line;
    }

    ShapeObject readShape()
    {
        static const Choice<ShapeKind> kinds[] = {
            {"rectangle", ShapeKind::Rectangle},
            {"roundRectangle", ShapeKind::RoundRectangle},
            {"ellipse", ShapeKind::Ellipse},
        };
        Attributes attributes(*this, {"name", "left", "top", "width", "height", "visible", "onBeforePrint", "kind",
                                      "lineWidth", "color", "fill"});
        ShapeObject shape;
        readCommon(attributes, shape.common);
        shape.kind = attributes.choice("kind", kinds, ShapeKind::Rectangle);
        shape.lineWidth = attributes.length("lineWidth", shape.lineWidth);
        shape.color = attributes.color("color", shape.color);
        // Without a fill attribute the fill is an invalid QColor, which no accepted attribute
        // value can produce, because invalid colours are refused.
        shape.fill = attributes.color("fill", QColor());
        noContent();
        return shape;
    }

    PictureObject readPicture()
    {
        Attributes attributes(*this,
                              {"name", "left", "top", "width", "height", "visible", "onBeforePrint", "keepAspect"});
        PictureObject picture;
        readCommon(attributes, picture.common);
        picture.keepAspect = attributes.boolean("keepAspect", true);
        const qint64 line = xml_.lineNumber();
        // Base64 text is ASCII, so Latin-1 conversion keeps it intact.
        QByteArray data = elementText().toLatin1();
        // Removes whitespace so that base64 wrapped over several lines decodes.
        data.erase(std::remove_if(data.begin(), data.end(), [](char c) { return std::isspace(uchar(c)); }), data.end());
        // Any non-base64 character aborts decoding instead of being skipped.
        const auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
        // Fails on bad base64, on empty data, or on bytes the image cannot load, reporting the
        // line of the <picture> tag.
        if (!decoded || decoded.decoded.isEmpty() || !picture.image.loadFromData(decoded.decoded))
            fail(QStringLiteral("l'immagine non è leggibile (serve un'immagine PNG o JPEG in base64)"), line);
        return picture;
    }

    SubReport readSubReport()
    {
        Attributes attributes(*this, {"name", "left", "top", "width", "visible", "onBeforePrint"});
        SubReport subReport;
        // No height is read because a sub-report's extent comes from its bands.
        readCommon(attributes, subReport.common, false);
        // Sub-report bands may not include page header or footer bands or further sub-reports.
        readBands(subReport.bands, QStringLiteral("subReport"), true);
        return subReport;
    }

    void noContent()
    {
        // Captured first because nextChild moves the reader; any child element fails and names
        // this element.
        const QString element = xml_.name().toString();
        if (nextChild())
            failUnknownElement(element);
    }

    void noteDataSets(const QStringList& names, qint64 line)
    {
        // Stores each name with its line for checkReferences.
        for (const QString& name : names)
            dataSetReferences_.push_back({name, line});
    }

    // Data sets may be declared after the pages that use them.
    void checkReferences() const
    {
        // The match is case-insensitive against both data set and query names.
        for (const auto& [name, line] : dataSetReferences_) {
            if (!dataSetNames_.contains(name.toCaseFolded()))
                fail(QStringLiteral("il data set \"%1\" non è dichiarato nel modello").arg(name), line);
        }
    }

    QXmlStreamReader xml_;
    QString source_;
    Layout layout_;
    QSet<QString> objectNames_;
    QSet<QString> dataSetNames_;
    QSet<QString> variableNames_;
    // Pairs each referenced data set name with the line that referenced it.
    std::vector<std::pair<QString, qint64>> dataSetReferences_;
};

// Every attribute of the current tag must be in allowed, and one carrying a namespace fails even
// if its local name is listed. Callers therefore create an instance on each element, even with an
// empty list, so that stray attributes are refused.
Attributes::Attributes(Reader& reader, std::initializer_list<const char*> allowed)
    : reader_(reader)
    , attributes_(reader.xml().attributes())
    , element_(reader.xml().name().toString())
{
    for (const QXmlStreamAttribute& attribute : attributes_) {
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const char* name) { return attribute.name() == QLatin1StringView(name); });
        if (!known || !attribute.namespaceUri().isEmpty())
            reader_.fail(
                QStringLiteral("attributo sconosciuto \"%1\" in <%2>").arg(attribute.qualifiedName(), element_));
    }
}

QString Attributes::requiredText(const char* name) const
{
    if (!has(name))
        reader_.fail(QStringLiteral("manca l'attributo \"%1\" in <%2>").arg(QLatin1StringView(name), element_));
    return text(name);
}

QString Attributes::identifier(const char* name, bool required) const
{
    // A missing required attribute fails with the missing-attribute message. A present value that
    // is not an identifier fails next, and a present but empty required value fails last.
    const QString value = required ? requiredText(name) : text(name);
    if (!value.isEmpty() && !isIdentifier(value))
        failValue(name, value, QStringLiteral("serve un nome di lettere, cifre e \"_\""));
    if (required && value.isEmpty())
        failValue(name, value, QStringLiteral("serve un nome"));
    return value;
}

double Attributes::number(const char* name, const QString& value, double max) const
{
    bool ok = false;
    // The C locale makes "12.5" valid and "12,5" invalid regardless of system settings;
    // surrounding whitespace is trimmed.
    const double result = QLocale::c().toDouble(value.trimmed(), &ok);
    if (!ok || !std::isfinite(result))
        failValue(name, value, QStringLiteral("numero non valido"));
    // Both limits are inclusive, so 0 and max are accepted while negative values fail.
    if (result < 0 || result > max)
        failValue(name, value, QStringLiteral("fuori dai limiti da 0 a %1").arg(max));
    return result;
}

double Attributes::length(const char* name, double fallback) const
{
    return has(name) ? number(name, text(name), maxLength) : fallback;
}

double Attributes::requiredLength(const char* name) const
{
    return number(name, requiredText(name), maxLength);
}

double Attributes::fontPixels(const char* name, double fallback) const
{
    if (!has(name))
        return fallback;
    QString value = text(name).trimmed();
    double scale = 1;
    // A "pt" suffix converts points at 96/72 pixels per point, so "9pt" gives 12 pixels. A "px"
    // suffix or no suffix is taken as pixels.
    if (value.endsWith(u"pt")) {
        scale = 96.0 / 72.0;
        value.chop(2);
    } else if (value.endsWith(u"px")) {
        value.chop(2);
    }
    const double pixels = number(name, value, maxFontPixels) * scale;
    // Zero passes number() but is refused here, so a font size must be positive.
    if (pixels <= 0)
        failValue(name, text(name), QStringLiteral("la dimensione deve essere maggiore di zero"));
    return pixels;
}

bool Attributes::boolean(const char* name, bool fallback) const
{
    if (!has(name))
        return fallback;
    const QString value = text(name);
    // Only the exact lowercase words are accepted; "True" or "1" fails.
    if (value == u"true")
        return true;
    if (value == u"false")
        return false;
    failValue(name, value, QStringLiteral("valori ammessi: true, false"));
}

QColor Attributes::color(const char* name, const QColor& fallback) const
{
    if (!has(name))
        return fallback;
    // Accepts the colour names and hex forms that QColor::fromString understands.
    const QColor color = QColor::fromString(text(name));
    if (!color.isValid())
        failValue(name, text(name), QStringLiteral("colore non valido"));
    return color;
}

void Attributes::failValue(const char* name, const QString& value, const QString& why) const
{
    reader_.fail(QStringLiteral("valore \"%1\" non valido per \"%2\" in <%3>: %4")
                     .arg(value, QLatin1StringView(name), element_, why));
}

} // namespace

Layout readTemplate(const QByteArray& text, const QString& sourceName)
{
    // Each call uses a fresh Reader, so no state carries over between templates; any fault
    // surfaces as TemplateError.
    return Reader(text, sourceName).read();
}

} // namespace report
