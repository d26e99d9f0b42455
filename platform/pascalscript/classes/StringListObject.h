#pragma once

#include "pascalscript/classes/ScriptObject.h"
#include "pascalscript/runtime/Value.h"

#include <string>
#include <vector>

namespace pascalscript {

class LibraryRandom;

enum class Duplicates { Ignore, Accept, Error };

// TStrings and TStringList: texts with an object each, as the runtime library keeps them.
class StringListObject : public ScriptObject {
public:
    struct Item {
        AnsiText text;
        Value object; // a TObject, or nil
    };

    int count() const { return static_cast<int>(items_.size()); }
    // Raise "List index (N) out of bounds".
    const Item& at(int64_t index) const;
    Item& at(int64_t index);
    void set(int64_t index, const AnsiText& text);

    int add(const AnsiText& text, Value object = {});
    void insert(int64_t index, const AnsiText& text, Value object = {});
    void remove(int64_t index);
    void clear()
    {
        items_.clear();
        capacity_ = 0;
    }
    // The room the runtime library would hold: it grows as items come and drops with clear.
    int64_t capacity() const { return capacity_; }
    // Items past a smaller capacity go; a negative one is a run error.
    void setCapacity(int64_t capacity);
    void move(int64_t from, int64_t to);
    void exchange(int64_t a, int64_t b);

    int indexOf(const AnsiText& text) const;
    int indexOfName(const AnsiText& name) const;
    int indexOfObject(const Value& object) const;
    AnsiText name(int64_t index) const;
    AnsiText valueFromIndex(int64_t index) const;
    AnsiText value(const AnsiText& name) const;
    void setValue(const AnsiText& name, const AnsiText& value);

    AnsiText text() const;
    void setText(const AnsiText& text);
    AnsiText delimitedText(char delimiter, char quote) const;
    void setDelimitedText(const AnsiText& text, char delimiter, char quote);

    bool sorted() const { return sorted_; }
    // Sorting draws pivots from the script's generator. A sorted list is sorted again when
    // its case sensitivity changes; Sort leaves it as it is.
    void setSorted(bool sorted, LibraryRandom& random);
    void sort(LibraryRandom& random);
    bool caseSensitive() const { return caseSensitive_; }
    void setCaseSensitive(bool caseSensitive, LibraryRandom& random);
    // Binary search of a sorted list: true when found; `index` where it is or would go.
    bool find(const AnsiText& text, int& index) const;
    Duplicates duplicates = Duplicates::Ignore;
    char delimiter = ',';
    char quoteChar = '"';
    char nameValueSeparator = '=';
    // Kept for the script to read back; the reference's lists never call them.
    Value onChange;
    Value onChanging;

private:
    int compare(const AnsiText& a, const AnsiText& b) const;
    // Room for one more item, or a run error.
    void makeRoom();
    // The items from `index` on move by one place: that counts towards the run's time.
    void spendShift(int64_t index) const;
    void quickSort(LibraryRandom& random);

    std::vector<Item> items_;
    int64_t capacity_ = 0;
    ChargedBytes charged_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
};

} // namespace pascalscript
