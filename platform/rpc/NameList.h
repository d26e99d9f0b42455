#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace rpc {

// Names in the order they were added, found without regard to case. A look-up first tries
// the name after the last one found, so names read in their own order are found at once;
// long lists are indexed by their case-folded names.
class NameList {
public:
    int count() const { return static_cast<int>(names_.size()); }
    const QString& at(int index) const { return names_[static_cast<std::size_t>(index)]; }
    // -1 when absent.
    int indexOf(QStringView name) const;
    // The new name's index; the caller makes sure it is not in the list yet.
    int append(const QString& name);
    void reserve(int count) { names_.reserve(static_cast<std::size_t>(count)); }
    void clear();

    // Lists this long or longer keep an index besides the names.
    static constexpr int indexedFrom = 16;

private:
    std::vector<QString> names_;
    QHash<QString, int> folded_;
    mutable int next_ = 0;
};

} // namespace rpc
