#pragma once

#include "report/Expression.h"
#include "report/Layout.h"
#include "report/PreparedReport.h"
#include "report/Script.h"

#include <QHash>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
class DataSet;
class Query;
} // namespace db

namespace report {

// Lays one layout out into pages. The report title prints at the very top of a layout page's
// first sheet, the page header under it and at the top of every other sheet, the page footer
// at the foot of each sheet. The other bands print in the order of the template: a master data
// band once for every row of its data set, after its header and before its footer (both only
// when there are rows); the rest once. A band that does not fit starts a new page, unless it
// prints nothing. A band holding sub-reports grows with them; a sub-report that reaches the foot
// of the page goes on at the top of the next one.
class ReportBuilder : private ExpressionContext, private ScriptContext {
public:
    // Where the layout's queries run, and how long and how much they may read.
    struct QueryDatabase {
        db::Connection* connection = nullptr;
        std::chrono::milliseconds timeLimit{0};
        qint64 memoryLimit = 0;
    };

    ReportBuilder(const Layout& layout, const QHash<QString, db::DataSet*>& links,
                  const QHash<QString, QVariant>& variables, QueryDatabase database,
                  std::chrono::milliseconds scriptTimeLimit, std::function<void(int page)> pageStarted);
    ~ReportBuilder() override;

    PreparedReport build();

private:
    // Objects of a band, in millimetres from the band's top-left corner.
    struct PreparedBand {
        double height = 0;
        std::vector<PreparedItem> items;
    };
    struct PageLimits {
        double contentTop = 0;
        double footerTop = 0;
    };
    using BandSink = std::function<void(const Band&)>;

    // ExpressionContext and ScriptContext.
    QVariant variable(const QString& name) override;
    QVariant field(const QString& dataSet, const QString& field) override;
    QVariant evaluate(const QString& expression) override;
    void setVariable(const QString& name, const QVariant& value) override;
    bool isVisible(const QString& name) const override;
    void setVisible(const QString& name, bool visible) override;
    QStringList objectNames() const override { return objectNames_; }

    void bindDataSets(const QHash<QString, db::DataSet*>& links);
    void openQueries();
    void collectNames(const std::vector<Band>& bands);
    db::DataSet& dataSetNamed(const QString& name) const;

    void buildPage(const Page& page);
    void startPage(bool withHeader = true);
    void placePageHeader();
    void ensurePage(int index);
    void traverse(const std::vector<Band>& bands, const BandSink& sink);
    void printData(const Band& band, const Band* header, const Band* footer, const BandSink& sink);
    void placeBand(const Band& band);
    bool fits(const PreparedBand& band, int page, double top) const;
    void flowSubReport(const SubReport& subReport, int page, double top, int& endPage, double& endY);
    bool beforePrint(const QString& name, bool visible, const QString& handler);
    PreparedBand renderBand(const Band& band);
    std::vector<PreparedBand> renderSubReport(const SubReport& subReport);
    PreparedItem renderObject(const ReportObject& object);
    void place(const PreparedBand& band, int page, QPointF origin);
    int lastPage() const { return static_cast<int>(result_.pages.size()) - 1; }

    const Layout& layout_;
    QHash<QString, db::DataSet*> dataSets_;
    std::vector<std::unique_ptr<db::Query>> queries_;
    QHash<QString, QVariant> variables_;
    QHash<QString, const Variable*> layoutVariables_;
    QHash<QString, bool> visibility_;
    QStringList objectNames_;
    QueryDatabase database_;
    std::chrono::milliseconds scriptTimeLimit_;
    std::function<void(int page)> pageStarted_;
    std::unique_ptr<ReportScript> script_;
    int variableDepth_ = 0;

    const Page* page_ = nullptr;
    const Band* pageHeader_ = nullptr;
    const Band* pageFooter_ = nullptr;
    std::vector<PageLimits> limits_;
    double y_ = 0;
    PreparedReport result_;
};

} // namespace report
