/*
 * Lays a Layout out into a PreparedReport. The constructor binds the linked data sets, indexes the
 * layout's variables and records the visibility of every named band and object. build opens the
 * queries, compiles the script and calls buildPage for each layout page. traverse walks a page's
 * bands and expands each master-data band over the rows of its data set, with the adjacent header
 * and footer bands around it. placeBand renders a band, starts a new sheet when it does not fit
 * and flows its sub-reports. Each sheet in result_ has a matching entry in limits_, and y_ is the
 * next free position on the last sheet. The builder is also the context in which expressions and
 * the script evaluate variables, fields and visibility.
 */
#include "report/ReportBuilder.h"

#include "db/Query.h"
#include "db/TimeLimit.h"
#include "report/ValueText.h"
#include "sysutils/DateTime.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Tolerance for comparing positions in millimetres, so that rounding does not push a band that
// fits exactly onto a new sheet.
constexpr double epsilon = 1e-6;
// Variables whose values name each other must not recurse for ever.
constexpr int maxVariableDepth = 32;

[[noreturn]] void fail(const QString& message)
{
    throw sysutils::Exception(message);
}

QString folded(const QString& name)
{
    return name.toCaseFolded();
}

// Converts a parameter expression's result to the parameter's type; an invalid or null value
// becomes a null parameter. For example, Integer gets 3 from 2.6 (llround) and 42 from "42", and
// fails on "abc".
QVariant parameterValue(const QueryDefinition& query, const QueryParameter& parameter, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    // Declared to return QVariant so that it can sit in the ternaries below; fail always throws.
    const auto failConversion = [&]() -> QVariant {
        fail(QStringLiteral("Il valore \"%1\" non è adatto al parametro \"%2\" della query \"%3\"")
                 .arg(valueText(value), parameter.name, query.name));
    };
    const bool numeric = isNumber(value) || isDateTime(value);
    // Dates become their day count, so an Integer parameter given a date gets the rounded day
    // number.
    const double number = isDateTime(value) ? value.value<sysutils::DateTime>().days() : value.toDouble();
    switch (parameter.type) {
    case ParameterType::String:
        return valueText(value);
    case ParameterType::Integer: {
        bool ok = numeric;
        const qlonglong integer = numeric ? std::llround(number) : value.toString().toLongLong(&ok);
        return ok ? QVariant(integer) : failConversion();
    }
    case ParameterType::Float: {
        bool ok = numeric;
        const double result = numeric ? number : value.toString().toDouble(&ok);
        return ok ? QVariant(result) : failConversion();
    }
    case ParameterType::Boolean:
        // A bool passes as it is; other numbers or dates give true when nonzero; anything else
        // fails.
        if (value.typeId() == QMetaType::Bool)
            return value;
        return numeric ? QVariant(number != 0) : failConversion();
    case ParameterType::Date:
        // Date drops the fraction of the day; for example, 45000.75 becomes 45000.
        return numeric ? QVariant::fromValue(sysutils::DateTime(std::floor(number))) : failConversion();
    case ParameterType::DateTime:
        return numeric ? QVariant::fromValue(sysutils::DateTime(number)) : failConversion();
    }
    return value;
}

} // namespace

ReportBuilder::ReportBuilder(const Layout& layout, const QHash<QString, db::DataSet*>& links,
                             const QHash<QString, QVariant>& variables, QueryDatabase database,
                             std::chrono::milliseconds scriptTimeLimit, std::function<void(int page)> pageStarted)
    : layout_(layout)
    , variables_(variables)
    , database_(database)
    , scriptTimeLimit_(scriptTimeLimit)
    , pageStarted_(std::move(pageStarted))
{
    // A data set the layout names but the caller did not link fails construction, before any query
    // is opened.
    bindDataSets(links);
    for (const Variable& variable : layout_.variables)
        layoutVariables_.insert(folded(variable.name), &variable);
    // Names from every page and every sub-report are collected up front, so a script handler can
    // query or change an object that has not been printed yet.
    for (const Page& page : layout_.pages)
        collectNames(page.bands);
}

ReportBuilder::~ReportBuilder() = default;

PreparedReport ReportBuilder::build()
{
    openQueries();
    // Compiled only after the queries are open, and only when both an engine and a non-blank
    // script exist.
    if (ScriptEngine* engine = scriptEngine(); engine && !layout_.script.trimmed().isEmpty())
        script_ = engine->compile(layout_.scriptLanguage, layout_.script, *this, scriptTimeLimit_);
    for (const Page& page : layout_.pages)
        buildPage(page);
    return std::move(result_);
}

void ReportBuilder::bindDataSets(const QHash<QString, db::DataSet*>& links)
{
    for (const QString& name : layout_.dataSets) {
        db::DataSet* dataSet = links.value(folded(name));
        if (!dataSet)
            fail(QStringLiteral("Il data set \"%1\" del modello non è collegato a dati").arg(name));
        dataSets_.insert(folded(name), dataSet);
    }
}

void ReportBuilder::openQueries()
{
    for (const QueryDefinition& definition : layout_.queries) {
        // Checked per query, so a layout without queries needs no connection.
        if (!database_.connection)
            fail(QStringLiteral("La query \"%1\" non ha un database su cui essere eseguita").arg(definition.name));
        auto query = std::make_unique<db::Query>(*database_.connection);
        query->setReadOnly(true);
        query->setTimeLimit(database_.timeLimit);
        query->setMemoryLimit(database_.memoryLimit);
        query->setSql(definition.sql);
        // Each query is registered only once it is open, so a parameter expression can read fields
        // of queries earlier in the list.
        for (const QueryParameter& parameter : definition.parameters)
            query->setParameter(parameter.name, parameterValue(definition, parameter, parameter.value.evaluate(*this)));
        // Only timeout and memory-limit errors are rewrapped with the query's name; other errors
        // propagate unchanged.
        try {
            query->open();
        } catch (const db::TimeoutError& error) {
            fail(QStringLiteral("Query \"%1\": %2").arg(definition.name, error.message()));
        } catch (const db::MemoryLimitError& error) {
            fail(QStringLiteral("Query \"%1\": %2").arg(definition.name, error.message()));
        }
        // A query replaces a linked data set whose name folds to the same key.
        dataSets_.insert(folded(definition.name), query.get());
        // queries_ owns the queries; dataSets_ holds only raw pointers to them.
        queries_.push_back(std::move(query));
    }
}

void ReportBuilder::collectNames(const std::vector<Band>& bands)
{
    for (const Band& band : bands) {
        if (!band.name.isEmpty()) {
            // For duplicate names the later visibility replaces the earlier one, while
            // objectNames_ keeps every occurrence.
            visibility_.insert(folded(band.name), band.visible);
            objectNames_ << band.name;
        }
        for (const ReportObject& object : band.objects) {
            const ObjectCommon& common = commonOf(object);
            if (!common.name.isEmpty()) {
                visibility_.insert(folded(common.name), common.visible);
                objectNames_ << common.name;
            }
            if (const auto* subReport = std::get_if<SubReport>(&object))
                collectNames(subReport->bands);
        }
    }
}

db::DataSet& ReportBuilder::dataSetNamed(const QString& name) const
{
    db::DataSet* dataSet = dataSets_.value(folded(name));
    if (!dataSet)
        throw ExpressionError(QStringLiteral("data set \"%1\" sconosciuto").arg(name));
    if (!dataSet->isActive())
        throw ExpressionError(QStringLiteral("il data set \"%1\" non è aperto").arg(name));
    return *dataSet;
}

QVariant ReportBuilder::variable(const QString& name)
{
    const QString key = folded(name);
    // Values from the caller or set by the script take precedence over the layout's expression.
    if (const auto value = variables_.constFind(key); value != variables_.cend())
        return *value;
    const Variable* variable = layoutVariables_.value(key);
    if (!variable)
        throw ExpressionError(QStringLiteral("variabile \"%1\" sconosciuta").arg(name));
    // A cycle such as A using B and B using A is stopped at depth 32 and reported as a
    // self-reference.
    if (variableDepth_ >= maxVariableDepth)
        throw ExpressionError(QStringLiteral("la variabile \"%1\" rimanda a se stessa").arg(name));
    ++variableDepth_;
    try {
        const QVariant value = variable->value.evaluate(*this);
        --variableDepth_;
        return value;
    } catch (...) {
        // Restores the depth on any exception, so later evaluations start from the right count.
        --variableDepth_;
        throw;
    }
}

QVariant ReportBuilder::field(const QString& dataSet, const QString& field)
{
    db::DataSet& rows = dataSetNamed(dataSet);
    try {
        // Data set errors, such as an unknown field, become ExpressionError so that renderObject
        // reports them with the object's name.
        return rows.fieldByName(field).value();
    } catch (const db::Error& error) {
        // A field the data set lacks is a fault of the expression that names it.
        throw ExpressionError(error.message());
    }
}

QVariant ReportBuilder::evaluate(const QString& expression)
{
    // The expression is parsed again on every call.
    return Expression::parse(expression).evaluate(*this);
}

void ReportBuilder::setVariable(const QString& name, const QVariant& value)
{
    // Changes only the builder's copy, so the Report's own variables are unaffected.
    variables_.insert(folded(name), value);
}

bool ReportBuilder::isVisible(const QString& name) const
{
    const auto found = visibility_.constFind(folded(name));
    // An unknown name fails instead of reporting a default.
    if (found == visibility_.cend())
        fail(QStringLiteral("Oggetto \"%1\" sconosciuto").arg(name));
    return *found;
}

void ReportBuilder::setVisible(const QString& name, bool visible)
{
    const auto found = visibility_.find(folded(name));
    if (found == visibility_.end())
        fail(QStringLiteral("Oggetto \"%1\" sconosciuto").arg(name));
    *found = visible;
}

void ReportBuilder::buildPage(const Page& page)
{
    // The header and footer pointers are reset per layout page, so a page without them uses none.
    page_ = &page;
    pageHeader_ = nullptr;
    pageFooter_ = nullptr;
    for (const Band& band : page.bands) {
        if (band.type == BandType::PageHeader)
            pageHeader_ = &band;
        else if (band.type == BandType::PageFooter)
            pageFooter_ = &band;
    }
    const bool hasTitle = std::any_of(page.bands.begin(), page.bands.end(),
                                      [](const Band& band) { return band.type == BandType::ReportTitle; });
    // The report title opens the first sheet, above the page header.
    startPage(!hasTitle);
    if (hasTitle) {
        // Recorded so that a sub-report running onto later sheets can be detected below.
        const int firstSheet = lastPage();
        for (const Band& band : page.bands) {
            if (band.type == BandType::ReportTitle)
                placeBand(band);
        }
        // A title whose sub-reports ran on to further sheets leaves no room for the header.
        if (lastPage() == firstSheet)
            placePageHeader();
    }
    // Title bands are skipped here because they were placed above.
    traverse(page.bands, [this](const Band& band) {
        if (band.type != BandType::ReportTitle)
            placeBand(band);
    });
}

void ReportBuilder::startPage(bool withHeader)
{
    const Page& page = *page_;
    // The sheet and its limits_ entry are pushed together, so both can be indexed by lastPage().
    result_.pages.push_back({QSizeF(page.width, page.height), {}});
    const int index = lastPage();
    // The callback receives a sheet number counted from 1.
    if (pageStarted_)
        pageStarted_(index + 1);
    // For example, a height of 297, a bottom margin of 10 and a 15 mm footer give footerTop 272.
    const double footerTop = page.height - page.bottomMargin - (pageFooter_ ? pageFooter_->height : 0);
    limits_.push_back({page.topMargin, footerTop});
    y_ = page.topMargin;
    if (withHeader)
        placePageHeader();
    // The footer is rendered as soon as the sheet starts, at footerTop, so its expressions see the
    // state at that moment.
    if (pageFooter_ && beforePrint(pageFooter_->name, pageFooter_->visible, pageFooter_->onBeforePrint))
        place(renderBand(*pageFooter_), index, {page.leftMargin, footerTop});
}

void ReportBuilder::placePageHeader()
{
    if (!pageHeader_ || !beforePrint(pageHeader_->name, pageHeader_->visible, pageHeader_->onBeforePrint))
        return;
    const PreparedBand header = renderBand(*pageHeader_);
    place(header, lastPage(), {page_->leftMargin, y_});
    y_ += header.height;
    // Raising contentTop makes fits treat the spot just under the header as the top of the sheet.
    limits_.back().contentTop = y_;
}

void ReportBuilder::ensurePage(int index)
{
    // Sub-reports can run past the last sheet; this appends sheets until the index exists.
    while (lastPage() < index)
        startPage();
}

void ReportBuilder::traverse(const std::vector<Band>& bands, const BandSink& sink)
{
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Band& band = bands[i];
        switch (band.type) {
        // Page bands are placed by startPage, and Header and Footer only through printData beside
        // a MasterData. A Header not directly before a MasterData is never printed.
        case BandType::PageHeader:
        case BandType::PageFooter:
        case BandType::Header:
        case BandType::Footer:
            break;
        case BandType::MasterData: {
            // Only the bands directly before and after count as this band's header and footer.
            const Band* header = i > 0 && bands[i - 1].type == BandType::Header ? &bands[i - 1] : nullptr;
            const Band* footer =
                i + 1 < bands.size() && bands[i + 1].type == BandType::Footer ? &bands[i + 1] : nullptr;
            printData(band, header, footer, sink);
            break;
        }
        default:
            sink(band);
        }
    }
}

void ReportBuilder::printData(const Band& band, const Band* header, const Band* footer, const BandSink& sink)
{
    db::DataSet* dataSet = nullptr;
    if (!band.dataSet.isEmpty()) {
        try {
            dataSet = &dataSetNamed(band.dataSet);
        } catch (const ExpressionError& error) {
            fail(QStringLiteral("%1: %2").arg(band.name.isEmpty() ? QStringLiteral("masterData") : band.name,
                                              error.message()));
        }
        // Rewinds to the first row; an empty data set prints neither its header nor its footer.
        dataSet->first();
        if (dataSet->isEof())
            return;
    }
    if (header)
        sink(*header);
    // A master-data band without a data set prints once.
    if (!dataSet) {
        sink(band);
    } else {
        // The cursor is left at the end of the data set afterwards.
        for (; !dataSet->isEof(); dataSet->next())
            sink(band);
    }
    if (footer)
        sink(*footer);
}

bool ReportBuilder::beforePrint(const QString& name, bool visible, const QString& handler)
{
    // The handler runs before visibility is read, so it can hide or show the object through
    // setVisible.
    if (script_ && !handler.isEmpty())
        script_->call(handler, name);
    // An unnamed object uses its own flag; a named one uses visibility_, which handlers may have
    // changed.
    return name.isEmpty() ? visible : visibility_.value(folded(name), visible);
}

void ReportBuilder::placeBand(const Band& band)
{
    if (!beforePrint(band.name, band.visible, band.onBeforePrint))
        return;
    const PreparedBand rendered = renderBand(band);
    // Sub-report handlers run now, before placement, and decide which sub-reports flow.
    std::vector<const SubReport*> subReports;
    for (const ReportObject& object : band.objects) {
        const auto* subReport = std::get_if<SubReport>(&object);
        if (subReport &&
            beforePrint(subReport->common.name, subReport->common.visible, subReport->common.onBeforePrint))
            subReports.push_back(subReport);
    }
    // Only the band's own height is checked; sub-reports are fitted chunk by chunk in
    // flowSubReport.
    if (!fits(rendered, lastPage(), y_)) {
        // A band that prints nothing starts no page of its own.
        if (rendered.items.empty() && subReports.empty())
            return;
        startPage();
    }
    const int startPage = lastPage();
    const double top = y_;
    place(rendered, startPage, {page_->leftMargin, top});
    int endPage = startPage;
    double endY = top + rendered.height;
    for (const SubReport* subReport : subReports)
        flowSubReport(*subReport, startPage, top, endPage, endY);
    // endPage and endY hold the furthest sheet any sub-report reached and the lowest point on it.
    y_ = endY;
}

bool ReportBuilder::fits(const PreparedBand& band, int page, double top) const
{
    const PageLimits& limits = limits_[static_cast<std::size_t>(page)];
    // At the top of a page a band is placed even when it is taller than the page.
    return top + band.height <= limits.footerTop + epsilon || top <= limits.contentTop + epsilon;
}

void ReportBuilder::flowSubReport(const SubReport& subReport, int page, double top, int& endPage, double& endY)
{
    // All chunks are rendered before any is placed, so their expressions and data cursors advance
    // first.
    const std::vector<PreparedBand> chunks = renderSubReport(subReport);
    const double left = page_->leftMargin + subReport.common.rect.left();
    double y = top + subReport.common.rect.top();
    for (const PreparedBand& chunk : chunks) {
        if (!fits(chunk, page, y)) {
            // An empty chunk that does not fit is dropped rather than opening a sheet.
            if (chunk.items.empty())
                continue;
            ++page;
            ensurePage(page);
            // On a new sheet the sub-report continues from contentTop; its rectangle's top offset
            // applies only on the first sheet, while its left offset is kept.
            y = limits_[page].contentTop;
        }
        place(chunk, page, {left, y});
        y += chunk.height;
    }
    // A sub-report that ended earlier than another one leaves endPage and endY unchanged.
    if (page > endPage) {
        endPage = page;
        endY = y;
    } else if (page == endPage) {
        endY = std::max(endY, y);
    }
}

ReportBuilder::PreparedBand ReportBuilder::renderBand(const Band& band)
{
    PreparedBand rendered;
    rendered.height = band.height;
    for (const ReportObject& object : band.objects) {
        // Sub-reports are left out here; placeBand flows them separately.
        if (std::holds_alternative<SubReport>(object))
            continue;
        const ObjectCommon& common = commonOf(object);
        // Each object's handler runs when it is rendered, so it can hide that object alone.
        if (beforePrint(common.name, common.visible, common.onBeforePrint))
            rendered.items.push_back(renderObject(object));
    }
    return rendered;
}

std::vector<ReportBuilder::PreparedBand> ReportBuilder::renderSubReport(const SubReport& subReport)
{
    std::vector<PreparedBand> chunks;
    traverse(subReport.bands, [&](const Band& band) {
        if (beforePrint(band.name, band.visible, band.onBeforePrint))
            chunks.push_back(renderBand(band));
    });
    return chunks;
}

PreparedItem ReportBuilder::renderObject(const ReportObject& object)
{
    if (const auto* text = std::get_if<TextObject>(&object)) {
        PreparedText item;
        item.rect = text->common.rect;
        try {
            item.text = text->content.evaluate(*this, text->format);
        } catch (const ExpressionError& error) {
            fail(QStringLiteral("oggetto \"%1\": errore nell'espressione %2")
                     .arg(text->common.name.isEmpty() ? QStringLiteral("text") : text->common.name, error.message()));
        }
        item.style = text->style;
        return item;
    }
    if (const auto* line = std::get_if<LineObject>(&object))
        return PreparedLine{QLineF(line->common.rect.topLeft(), line->common.rect.bottomRight()), line->lineWidth,
                            line->color};
    if (const auto* shape = std::get_if<ShapeObject>(&object))
        return PreparedShape{shape->common.rect, shape->kind, shape->lineWidth, shape->color, shape->fill};
    // Any other alternative must be a PictureObject; otherwise std::get throws bad_variant_access.
    const auto& picture = std::get<PictureObject>(object);
    return PreparedPicture{picture.common.rect, picture.image, picture.keepAspect};
}

void ReportBuilder::place(const PreparedBand& band, int page, QPointF origin)
{
    auto& items = result_.pages[static_cast<std::size_t>(page)].items;
    // Each item is copied, so the rendered band keeps its band-relative coordinates while the copy
    // is moved to page coordinates.
    for (PreparedItem item : band.items) {
        std::visit(
            [origin](auto& placed) {
                // A line has no rectangle, so both of its endpoints are translated.
                if constexpr (std::is_same_v<std::decay_t<decltype(placed)>, PreparedLine>)
                    placed.line.translate(origin);
                else
                    placed.rect.translate(origin);
            },
            item);
        items.push_back(std::move(item));
    }
}

} // namespace report
