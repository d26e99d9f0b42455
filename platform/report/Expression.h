#pragma once

#include "sysutils/Exception.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace report {

// A fault of an expression: its text, or an operation on values it does not apply to.
class ExpressionError : public sysutils::Exception {
public:
    using sysutils::Exception::Exception;
};

// What expressions read while a report is prepared.
class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    virtual QVariant variable(const QString& name) = 0;
    virtual QVariant field(const QString& dataSet, const QString& field) = 0;
};

// An expression of the layouts' small language, parsed once and evaluated for every row:
// numbers (12, 1.5), texts in single quotes ('it''s'), True and False, variables (ADay),
// data-set fields (frxGuestData.Cognome, or frxGuestData."Field name"), parentheses, unary
// minus, * /, + - (+ joins texts when either side is a text), = <> < <= > >=, not, and, or.
// Names are matched without regard to case.
//
// Values are QVariants: null (invalid), bool, integers, double, QString, sysutils::DateTime.
// Arithmetic with null gives null; a date counts as its day number.
class Expression {
public:
    // The empty expression, whose value is null.
    Expression() = default;
    // Raises ExpressionError describing the fault.
    static Expression parse(const QString& text);

    bool isEmpty() const { return !root_; }
    const QString& text() const { return text_; }
    // The data-set names the expression reads fields of.
    QStringList dataSetNames() const;
    // Raises ExpressionError for an operation on values it does not apply to, and passes on
    // the failures of the context (such as a field that does not exist).
    QVariant evaluate(ExpressionContext& context) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
    QString text_;
};

} // namespace report
