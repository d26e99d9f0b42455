#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace htmlview {

// The attributes of one tag in the parser's order; names are matched without regard to case.
class AttributeList {
public:
    void add(const QString& name, const QString& value) { items_.emplace_back(name, value); }
    bool has(const QString& name) const { return find(name) != nullptr; }
    // The value as written; empty when the tag lacks the attribute.
    QString value(const QString& name) const;
    const QString* find(const QString& name) const;
    // The number the attribute starts with (blanks and a sign allowed before it); 0 when it
    // starts with none or lacks the attribute. Values beyond the integer range stop at its ends.
    int number(const QString& name) const;
    const std::vector<std::pair<QString, QString>>& items() const { return items_; }

private:
    std::vector<std::pair<QString, QString>> items_;
};

// The number a text starts with, as a tag's numeric attribute is read.
int leadingNumber(const QString& text);

} // namespace htmlview
