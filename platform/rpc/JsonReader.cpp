/*
 * Parses JSON text into rpc::Value trees with a recursive reader that moves one pointer from the
 * start of the text to its end. Before parsing, countItems makes one pass that estimates how many
 * items each array and object holds; takeItemCount hands these out in the order the brackets open,
 * so the readers can reserve room and charge budget_ ahead. With recogniseDataSets on, an object
 * whose first member is "\/dsfields" or "\/dsrows" is read as a DataSet, whose size bounds_
 * checks. Every syntax error raises rpc::Error, nesting is bounded by maxDepth through enter and
 * leave, and readJson wants nothing but blanks after the one value.
 */
#include "rpc/JsonReader.h"

#include "rpc/Array.h"
#include "rpc/DataSet.h"
#include "rpc/Error.h"
#include "rpc/FieldDefRecord.h"
#include "rpc/NumberText.h"
#include "rpc/Record.h"

#include <algorithm>

namespace rpc {

namespace {

// Raw text with the slash escaped: only objects written this way are taken as data sets, and
// "/dsfields" without the backslash reads as a plain record.
constexpr std::string_view fieldsMember = R"("\/dsfields")";
constexpr std::string_view rowsMember = R"("\/dsrows")";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A piece of the text for a message, cut short when long.
QString shown(const char* begin, const char* end)
{
    constexpr qsizetype longest = 40;
    const qsizetype size = end - begin;
    if (size <= longest)
        return QString::fromUtf8(begin, size);
    return QString::fromUtf8(begin, longest) + QStringLiteral("...");
}

// The number of bytes of the UTF-8 sequence that starts with the byte.
int sequenceLength(unsigned char lead)
{
    // Continuation bytes (0x80 to 0xBF) count as one.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The items of each array and object, in the order their brackets open: made at their size at
// once, containers take no room to grow, and no copy of the values while they grow. Text that
// turns out to be malformed only gives wrong counts, read as hints.
std::vector<quint32> countItems(QByteArrayView text)
{
    std::vector<quint32> counts;
    // Every bracket in the text, strings included, bounds the number of containers from above.
    counts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '[') +
                                            std::count(text.begin(), text.end(), '{')));
    std::vector<std::size_t> open;
    bool opened = false;
    for (const char* p = text.begin(); p != text.end(); ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        // The first item after an opening bracket makes the count 1 and each comma adds one:
        // "[1,2,3]" gives 3, "[]" stays 0.
        if (opened && c != ']' && c != '}')
            counts[open.back()] = 1;
        opened = false;
        switch (c) {
        case '"':
            // Strings are skipped so their brackets and commas do not count; a backslash skips the
            // next byte so \" does not end the string.
            while (++p != text.end() && *p != '"')
                if (*p == '\\' && p + 1 != text.end())
                    ++p;
            // An unterminated string ends counting; the parser reports it.
            if (p == text.end())
                return counts;
            break;
        case '[':
        case '{':
            // Text nested deeper is refused: no need to count further.
            if (open.size() == std::size_t(JsonReader::maxDepth))
                return counts;
            open.push_back(counts.size());
            counts.push_back(0);
            opened = true;
            break;
        case ']':
        case '}':
            // A stray closing bracket is passed over.
            if (!open.empty())
                open.pop_back();
            break;
        case ',':
            if (!open.empty())
                ++counts[open.back()];
            break;
        default:
            break;
        }
    }
    return counts;
}

// Member names up to this many bytes are shared through memberNames_.
constexpr std::size_t longestSharedName = 64;

} // namespace

JsonReader::JsonReader(QByteArrayView text, bool recogniseDataSets)
    : pos_(text.data())
    , end_(text.data() + text.size())
    , recogniseDataSets_(recogniseDataSets)
    , bounds_(text.size())
    , budget_(text.size())
    , itemCounts_(countItems(text))
{
}

int JsonReader::takeItemCount()
{
    if (nextContainer_ >= itemCounts_.size())
        return 0;
    // The count is capped by the bytes left, so a wrong hint cannot reserve more than the text
    // could hold: a hint of 1000 with 10 bytes left gives 10. Past the list, as for containers
    // beyond maxDepth, it gives 0.
    return static_cast<int>(std::min<quint32>(itemCounts_[nextContainer_++], static_cast<quint32>(end_ - pos_)));
}

QString JsonReader::readMemberName()
{
    const char* start = pos_ + 1;
    const char* end = start;
    while (end != end_ && *end != '"' && *end != '\\')
        ++end;
    // Escaped, long or unterminated names are decoded normally and not shared.
    if (end == end_ || *end != '"' || std::size_t(end - start) > longestSharedName)
        return readString();
    const std::string_view raw(start, static_cast<std::size_t>(end - start));
    pos_ = end + 1;
    // The keys are views into the input text. A repeated name, as in the records of a long array,
    // gives the same QString and is charged to the budget only once.
    if (const auto known = memberNames_.find(raw); known != memberNames_.end())
        return known->second;
    const QString name = QString::fromUtf8(start, end - start);
    budget_.spendText(name.size());
    // Once full, the cache still answers known names but takes no new ones.
    if (memberNames_.size() < std::size_t(ReadBudget::maxSharedNames))
        memberNames_.emplace(raw, name);
    return name;
}

bool JsonReader::atEnd()
{
    skipWhiteSpace();
    return pos_ == end_;
}

Value JsonReader::read()
{
    return readValue();
}

void JsonReader::skipWhiteSpace()
{
    while (pos_ != end_ && (*pos_ == ' ' || *pos_ == '\t' || *pos_ == '\n' || *pos_ == '\r'))
        ++pos_;
}

char JsonReader::peek()
{
    skipWhiteSpace();
    // Every caller of peek thus treats a missing byte as broken text.
    if (pos_ == end_)
        failEnd();
    return *pos_;
}

void JsonReader::expect(char wanted, const char* expected)
{
    if (peek() != wanted)
        failFound(expected);
    ++pos_;
}

void JsonReader::enter()
{
    // Each container counts one level for as long as it is read; the matching leave comes on
    // return.
    if (++depth_ > maxDepth)
        fail(QStringLiteral("annidamento troppo profondo"));
}

void JsonReader::fail(const QString& detail) const
{
    throw Error(QStringLiteral("I dati ricevuti non sono in formato JSON valido. Dettaglio tecnico: %1").arg(detail));
}

// The two failures whose texts callers and servers know stay in the remote-call layer's words.
void JsonReader::failEnd() const
{
    throw Error(QStringLiteral("JSON Error: End of Data (JSON broken)."));
}

void JsonReader::failNoValue() const
{
    throw Error(QStringLiteral("JSON Error: Type identifier expected, %1 found.").arg(found()));
}

void JsonReader::failFound(const char* expected) const
{
    fail(QStringLiteral("atteso %1, trovato %2").arg(QLatin1StringView(expected), found()));
}

QString JsonReader::found() const
{
    // Shows the whole UTF-8 character at the position, limited to the bytes left.
    const qsizetype length = std::min<qsizetype>(sequenceLength(static_cast<unsigned char>(*pos_)), end_ - pos_);
    return QString::fromUtf8(pos_, length);
}

Value JsonReader::readValue()
{
    switch (peek()) {
    case '{':
        return readObject();
    case '[':
        return readArray();
    case '"': {
        QString text = readString();
        // Member names are charged in readMemberName; string values here.
        budget_.spendText(text.size());
        return Value(std::move(text));
    }
    case 't':
        return readLiteral("true", Value(true));
    case 'f':
        return readLiteral("false", Value(false));
    case 'n':
        return readLiteral("null", Value());
    default:
        if (*pos_ == '-' || isDigit(*pos_))
            return readNumber();
        failNoValue();
    }
}

Value JsonReader::readLiteral(std::string_view word, Value value)
{
    const std::size_t available = static_cast<std::size_t>(end_ - pos_);
    const std::string_view text(pos_, std::min(available, word.size()));
    // The available part is compared first: "tru" at the end of the text reports end of data,
    // "trux" reports no value. Text run on after the word, as in "truex", is refused by the
    // caller's next check.
    if (text != word.substr(0, text.size()))
        failNoValue();
    if (text.size() < word.size())
        failEnd();
    pos_ += word.size();
    return value;
}

Value JsonReader::readNumber()
{
    const char* start = pos_;
    bool integral = true;
    // Moves over one or more digits; text that ends first is broken, anything else is no number.
    auto digits = [&] {
        if (pos_ == end_)
            failEnd();
        if (!isDigit(*pos_))
            fail(QStringLiteral("numero non valido %1").arg(shown(start, pos_ + 1)));
        while (pos_ != end_ && isDigit(*pos_))
            ++pos_;
    };
    if (*pos_ == '-')
        ++pos_;
    // A leading zero may not be followed by digits: "01" and "-01" are refused, while "0.5" goes
    // on.
    if (pos_ != end_ && *pos_ == '0') {
        ++pos_;
        if (pos_ != end_ && isDigit(*pos_))
            fail(QStringLiteral("numero non valido %1").arg(shown(start, pos_ + 1)));
    } else {
        digits();
    }
    if (pos_ != end_ && *pos_ == '.') {
        integral = false;
        ++pos_;
        digits();
    }
    if (pos_ != end_ && (*pos_ == 'e' || *pos_ == 'E')) {
        integral = false;
        ++pos_;
        if (pos_ != end_ && (*pos_ == '+' || *pos_ == '-'))
            ++pos_;
        digits();
    }
    const QByteArrayView text(start, pos_ - start);
    // Integers too long or too large for 64 bits are kept as floating point.
    if (integral && text.size() < 22) {
        if (const auto value = parseInteger(text))
            return Value(*value);
    }
    if (const auto value = parseFloat(text))
        return Value(*value);
    fail(QStringLiteral("numero fuori dall'intervallo ammesso %1").arg(shown(start, pos_)));
}

QString JsonReader::readString()
{
    // At the opening quote. Text without escapes is decoded in one piece.
    const char* start = ++pos_;
    // Bytes are taken as they stand up to the closing quote; a backslash hands over to
    // readEscapedString with the start, so the prefix is not scanned again.
    while (pos_ != end_) {
        if (*pos_ == '"') {
            const QString text = QString::fromUtf8(start, pos_ - start);
            ++pos_;
            return text;
        }
        if (*pos_ == '\\')
            return readEscapedString(start);
        ++pos_;
    }
    failEnd();
}

QString JsonReader::readEscapedString(const char* start)
{
    QString text = QString::fromUtf8(start, pos_ - start);
    // plain marks the start of the run of unescaped bytes, which is decoded in one piece at the
    // next escape or the closing quote.
    const char* plain = pos_;
    while (pos_ != end_) {
        const char c = *pos_;
        if (c == '"') {
            text += QString::fromUtf8(plain, pos_ - plain);
            ++pos_;
            return text;
        }
        if (c != '\\') {
            ++pos_;
            continue;
        }
        text += QString::fromUtf8(plain, pos_ - plain);
        const char* escapeStart = pos_;
        if (++pos_ == end_)
            failEnd();
        switch (*pos_++) {
        case '"':
            text += u'"';
            break;
        case '\\':
            text += u'\\';
            break;
        case '/':
            text += u'/';
            break;
        case 'b':
            text += u'\b';
            break;
        case 'f':
            text += u'\f';
            break;
        case 'n':
            text += u'\n';
            break;
        case 'r':
            text += u'\r';
            break;
        case 't':
            text += u'\t';
            break;
        case 'u': {
            const char32_t unit = readHexEscape();
            if (QChar::isLowSurrogate(unit))
                fail(QStringLiteral("surrogato UTF-16 spaiato %1").arg(shown(escapeStart, pos_)));
            if (!QChar::isHighSurrogate(unit)) {
                text += QChar(static_cast<char16_t>(unit));
                break;
            }
            // Text that ends after the high unit, or with only a backslash left, is broken rather
            // than unpaired.
            if (end_ - pos_ < 2 && (pos_ == end_ || *pos_ == '\\'))
                failEnd();
            if (pos_[0] != '\\' || pos_[1] != 'u')
                fail(QStringLiteral("surrogato UTF-16 spaiato %1").arg(shown(escapeStart, pos_)));
            pos_ += 2;
            const char32_t low = readHexEscape();
            if (!QChar::isLowSurrogate(low))
                fail(QStringLiteral("surrogato UTF-16 spaiato %1").arg(shown(escapeStart, pos_)));
            text += QChar(static_cast<char16_t>(unit));
            text += QChar(static_cast<char16_t>(low));
            break;
        }
        default:
            fail(QStringLiteral("sequenza di escape non valida %1").arg(shown(escapeStart, pos_)));
        }
        plain = pos_;
    }
    failEnd();
}

char32_t JsonReader::readHexEscape()
{
    // After "\u": four hexadecimal digits.
    const char* escapeStart = pos_ - 2;
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i, ++pos_) {
        if (pos_ == end_)
            failEnd();
        const char c = *pos_;
        int digit = -1;
        if (isDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            fail(QStringLiteral("sequenza di escape non valida %1").arg(shown(escapeStart, pos_ + 1)));
        // Four digits give a unit below 0x10000: "00e9" gives 14 × 16 + 9 = 233.
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return unit;
}

bool JsonReader::startsDataSet() const
{
    // Raw comparison at the opening quote of the first member name.
    const std::string_view rest(pos_, static_cast<std::size_t>(end_ - pos_));
    return rest.starts_with(fieldsMember) || rest.starts_with(rowsMember);
}

Value JsonReader::readObject()
{
    enter();
    ++pos_;
    // Taken before the empty and data set checks, so even "{}" and data sets use up their count
    // and later containers keep theirs.
    const int members = takeItemCount();
    budget_.spend(qsizetype(sizeof(Record)) + ReadBudget::blockOverhead);
    if (peek() == '}') {
        ++pos_;
        leave();
        return Value(Record());
    }
    if (*pos_ != '"')
        failFound("'\"'");
    if (recogniseDataSets_ && startsDataSet()) {
        Value dataSet = readDataSet();
        leave();
        return dataSet;
    }
    // Per-member blocks are charged from the hint; from NameList::indexedFrom members on, index
    // entries are charged too.
    budget_.spendBlock(members, qsizetype(sizeof(QString)));
    budget_.spendBlock(members, qsizetype(sizeof(Value)));
    if (members >= NameList::indexedFrom)
        budget_.spendBlock(members, ReadBudget::indexEntryBytes);
    Record record;
    record.reserve(members);
    while (true) {
        const QString name = readMemberName();
        expect(':', "':'");
        record.set(name, readValue());
        if (peek() == '}')
            break;
        expect(',', "',' o '}'");
        // After a comma only a name may follow, so "{\"a\":1,}" is refused.
        if (peek() != '"')
            failFound("'\"'");
    }
    ++pos_;
    leave();
    return Value(std::move(record));
}

Value JsonReader::readArray()
{
    enter();
    ++pos_;
    const int items = takeItemCount();
    budget_.spend(qsizetype(sizeof(Array)) + ReadBudget::blockOverhead);
    budget_.spendBlock(items, qsizetype(sizeof(Value)));
    Array array;
    array.reserve(items);
    if (peek() != ']') {
        while (true) {
            // A trailing comma, as in "[1,]", reaches readValue at "]" and fails there.
            array.append(readValue());
            if (peek() == ']')
                break;
            expect(',', "',' o ']'");
        }
    }
    ++pos_;
    leave();
    return Value(std::move(array));
}

Value JsonReader::readDataSet()
{
    // Each of the two members is accepted once; an unknown or repeated member fails. Names are
    // decoded, so the comparison is with unescaped text.
    budget_.spend(qsizetype(sizeof(DataSet)) + ReadBudget::blockOverhead);
    DataSet dataSet;
    bool fieldsRead = false;
    bool rowsRead = false;
    while (true) {
        const char* nameStart = pos_;
        const QString name = readString();
        expect(':', "':'");
        if (name == u"/dsfields" && !fieldsRead) {
            readFieldDefinitions(dataSet);
            fieldsRead = true;
        } else if (name == u"/dsrows" && !rowsRead) {
            readRows(dataSet);
            rowsRead = true;
        } else {
            fail(QStringLiteral("membro inatteso della tabella di dati %1").arg(shown(nameStart, pos_ - 1)));
        }
        if (peek() == '}')
            break;
        expect(',', "',' o '}'");
        if (peek() != '"')
            failFound("'\"'");
    }
    ++pos_;
    // The whole data set is charged to its bounds once read.
    bounds_.spend(dataSet);
    return Value(std::move(dataSet));
}

void JsonReader::readFieldDefinitions(DataSet& dataSet)
{
    expect('[', "'['");
    // Unused, but taken so that the counts stay in order.
    takeItemCount();
    if (peek() == ']') {
        ++pos_;
        return;
    }
    while (true) {
        // A definition is read as any JSON value and then converted; anything that gives no field
        // fails.
        const auto field = fieldDefOfRecord(readValue());
        if (!field)
            fail(QStringLiteral("definizione di campo non valida"));
        dataSet.defineField(*field);
        // Checked after each field, so oversized definitions stop early.
        bounds_.check(dataSet);
        if (peek() == ']')
            break;
        expect(',', "',' o ']'");
    }
    ++pos_;
}

void JsonReader::readRows(DataSet& dataSet)
{
    expect('[', "'['");
    const int rows = takeItemCount();
    // The cells of the rows are the data set bounds' to count; their blocks are the budget's.
    budget_.spendBlock(rows, qsizetype(sizeof(std::vector<Value>)) + ReadBudget::blockOverhead);
    // Adds to the rows already there.
    dataSet.reserveRows(dataSet.rowCount() + rows);
    if (peek() == ']') {
        ++pos_;
        return;
    }
    // One level is counted for the rows, so values inside them are nested one deeper.
    enter();
    // UTF-8 forms of the field names, kept across rows so each is encoded once.
    std::vector<QByteArray> rawNames;
    while (true) {
        expect('{', "'{'");
        // Taken only to keep the counts in order.
        takeItemCount();
        dataSet.appendRow();
        // Checked after each new row, so a long table stops as soon as it is too large.
        bounds_.check(dataSet);
        // The field expected next, guessed as the one after the last matched.
        int nextField = 0;
        if (peek() != '}') {
            while (true) {
                if (*pos_ != '"')
                    failFound("'\"'");
                QString name;
                const int field = readFieldName(dataSet, rawNames, nextField, name);
                expect(':', "':'");
                if (field >= 0) {
                    dataSet.setValue(field, readValue());
                    nextField = field + 1;
                } else {
                    // A row can name a field that no definition gave; it then defines it.
                    if (name.isEmpty())
                        fail(QStringLiteral("campo senza nome"));
                    dataSet.setValue(name, readValue());
                    bounds_.check(dataSet);
                }
                if (peek() == '}')
                    break;
                expect(',', "',' o '}'");
                // Text that ends after the comma is reported as broken; anything but a quote is
                // refused at the top of the loop.
                peek();
            }
        }
        ++pos_;
        if (peek() == ']')
            break;
        expect(',', "',' o ']'");
    }
    ++pos_;
    leave();
}

int JsonReader::readFieldName(const DataSet& dataSet, std::vector<QByteArray>& rawNames, int guess, QString& name)
{
    // Fields are only ever added, so the names known so far stay valid.
    for (auto i = static_cast<int>(rawNames.size()); i < dataSet.fieldCount(); ++i)
        rawNames.push_back(dataSet.field(i).name.toUtf8());
    // Members usually come in field order and without escapes: compared as they stand, they
    // need not be decoded.
    const char* start = pos_ + 1;
    const char* end = start;
    while (end != end_ && *end != '"' && *end != '\\')
        ++end;
    // When members come in field order, a row with fields a, b, c matches each guess in turn and
    // needs no decoding or lookup. On this path name stays empty, but the index returned is not
    // negative, so name is not read.
    if (end != end_ && *end == '"' && guess < dataSet.fieldCount() &&
        QByteArrayView(start, end - start) == rawNames[static_cast<std::size_t>(guess)]) {
        pos_ = end + 1;
        return guess;
    }
    // Otherwise the name is decoded and looked up; a negative index means no field has it, and
    // name holds it for defining one.
    name = readString();
    return dataSet.fieldIndex(name);
}

Value readJson(QByteArrayView text, bool recogniseDataSets)
{
    JsonReader reader(text, recogniseDataSets);
    Value value = reader.read();
    // Only blanks may follow the one value.
    if (!reader.atEnd())
        throw Error(QStringLiteral("String contains more data than expected."));
    return value;
}

} // namespace rpc
