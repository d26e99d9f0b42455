#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace htmlview {

// The saved values of one control name, in the order of their lines.
class SavedValues {
public:
    void append(const QString& value) { values_ << value; }
    const QStringList& list() const { return values_; }
    // Whether one of the values equals the text without regard to case; quick however many
    // controls of the name ask.
    bool contains(const QString& text) const;

private:
    QStringList values_;
    mutable std::optional<QSet<QString>> folded_;
};

} // namespace htmlview
