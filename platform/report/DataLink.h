#pragma once

#include "db/DataSet.h"

#include <QPointer>
#include <QString>

namespace report {

// A data set of the program offered to layouts under a user name.
class DataLink {
public:
    explicit DataLink(QString userName)
        : userName_(std::move(userName))
    {
    }

    const QString& userName() const { return userName_; }
    db::DataSet* dataSet() const { return dataSet_; }
    // nullptr unbinds.
    void setDataSet(db::DataSet* dataSet) { dataSet_ = dataSet; }

private:
    QString userName_;
    QPointer<db::DataSet> dataSet_;
};

} // namespace report
