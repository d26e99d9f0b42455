/*
 * Parses the layouts' expression language into a tree of Nodes by recursive descent and evaluates
 * that tree against an ExpressionContext. Parser has one method per precedence level, from or down
 * to primary, and keeps a position in the text and a count of open nesting. Each node records the
 * height of its subtree, so deep nesting and long left-leaning chains are both rejected while
 * parsing, before evaluation recurses. Evaluation short-circuits and/or, compares numeric values
 * as numbers and others as text, and keeps integer arithmetic exact until it overflows. Every
 * fault is raised as ExpressionError through fail.
 */
#include "report/Expression.h"

#include "report/ValueText.h"
#include "sysutils/DateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace report {

namespace {

// symbolOf indexes its table by the enumerator's value, so the order here and that table must stay
// in step.
enum class Operator {
    Or,
    And,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Add,
    Subtract,
    Multiply,
    Divide
};

// Hostile templates must not exhaust the stack, neither while parsing nor while evaluating.
constexpr int maxNesting = 64;
// maxNesting counts open parentheses, nots and unary minuses during parsing. maxTreeDepth caps the
// height of the built tree, which chains such as a+b+c+… grow without any nesting.
constexpr int maxTreeDepth = 256;

[[noreturn]] void fail(const QString& message)
{
    throw ExpressionError(message);
}

} // namespace

// depth is the height of the subtree rooted here, 1 for a leaf. Literal uses literal; Variable
// uses name; Field uses name and field; Negate and Not use only left; Binary uses op, left and
// right.
struct Expression::Node {
    enum class Kind { Literal, Variable, Field, Negate, Not, Binary };
    Kind kind = Kind::Literal;
    QVariant literal;
    QString name;  // variable or data set
    QString field; // field of the data set
    Operator op = Operator::Add;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    int depth = 1;
};

namespace {

using Node = Expression::Node;

// Holds a reference to the text, which must outlive the parser; Expression::parse passes its own
// argument, which lives for the whole call.
class Parser {
public:
    explicit Parser(const QString& text)
        : text_(text)
    {
    }

    std::unique_ptr<Node> parseAll()
    {
        auto node = parseOr();
        skipBlanks();
        // Whatever is left apart from blanks is an error, quoting up to ten characters of it.
        if (pos_ < text_.size())
            fail(QStringLiteral("\"%1\" inatteso").arg(text_.mid(pos_, 10)));
        return node;
    }

private:
    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        // Builds a left-associative chain: "a or b or c" becomes (a or b) or c, and each link
        // raises the depth by one.
        while (takeWord(u"or"))
            left = binary(Operator::Or, std::move(left), parseAnd());
        return left;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (takeWord(u"and"))
            left = binary(Operator::And, std::move(left), parseNot());
        return left;
    }

    std::unique_ptr<Node> parseNot()
    {
        // not binds looser than comparisons, so "not a = b" negates the whole comparison. It
        // recurses, so "not not x" works, with each level counted by Nesting.
        if (!takeWord(u"not"))
            return parseComparison();
        Nesting nesting(*this);
        return withOperand(Node::Kind::Not, parseNot());
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto left = parseAdditive();
        // Two-character symbols are tried first so that "<=" is not read as "<" followed by "=".
        // Only one comparison is taken, so in "a < b < c" the "< c" is left over and parseAll
        // fails.
        static const std::pair<const char16_t*, Operator> comparisons[] = {
            {u"<>", Operator::NotEqual}, {u"<=", Operator::LessEqual}, {u">=", Operator::GreaterEqual},
            {u"=", Operator::Equal},     {u"<", Operator::Less},       {u">", Operator::Greater},
        };
        for (const auto& [symbol, op] : comparisons) {
            if (takeSymbol(symbol))
                return binary(op, std::move(left), parseAdditive());
        }
        return left;
    }

    std::unique_ptr<Node> parseAdditive()
    {
        auto left = parseTerm();
        for (;;) {
            if (takeSymbol(u"+"))
                left = binary(Operator::Add, std::move(left), parseTerm());
            else if (takeSymbol(u"-"))
                left = binary(Operator::Subtract, std::move(left), parseTerm());
            else
                return left;
        }
    }

    std::unique_ptr<Node> parseTerm()
    {
        auto left = parseUnary();
        for (;;) {
            if (takeSymbol(u"*"))
                left = binary(Operator::Multiply, std::move(left), parseUnary());
            else if (takeSymbol(u"/"))
                left = binary(Operator::Divide, std::move(left), parseUnary());
            else
                return left;
        }
    }

    std::unique_ptr<Node> parseUnary()
    {
        // Unary minus binds tightest, so "-a*b" is (-a)*b.
        if (!takeSymbol(u"-"))
            return parsePrimary();
        Nesting nesting(*this);
        return withOperand(Node::Kind::Negate, parseUnary());
    }

    std::unique_ptr<Node> parsePrimary()
    {
        skipBlanks();
        if (pos_ >= text_.size())
            fail(QStringLiteral("espressione incompleta"));
        const QChar c = text_[pos_];
        // A parenthesised expression counts as one nesting level but makes no node of its own, so
        // it adds nothing to the tree depth.
        if (c == u'(') {
            Nesting nesting(*this);
            ++pos_;
            auto node = parseOr();
            if (!takeSymbol(u")"))
                fail(QStringLiteral("manca \")\""));
            return node;
        }
        if (c == u'\'')
            return literal(readString(u'\''));
        if (c.isDigit())
            return literal(readNumber());
        if (isNameStart(c))
            return readName();
        fail(QStringLiteral("\"%1\" inatteso").arg(c));
    }

    std::unique_ptr<Node> readName()
    {
        const QString name = readIdentifier();
        // "True" and "False", in any case, become literals before any dot is looked at.
        if (name.compare(u"true", Qt::CaseInsensitive) == 0)
            return literal(true);
        if (name.compare(u"false", Qt::CaseInsensitive) == 0)
            return literal(false);
        auto node = std::make_unique<Node>();
        node->name = name;
        // The dot must follow the name immediately: in "a . b" the name becomes a variable and ".
        // b" is left unparsed.
        if (pos_ < text_.size() && text_[pos_] == u'.') {
            ++pos_;
            node->kind = Node::Kind::Field;
            if (pos_ < text_.size() && text_[pos_] == u'"')
                node->field = readString(u'"');
            else if (pos_ < text_.size() && isNameStart(text_[pos_]))
                node->field = readIdentifier();
            else
                fail(QStringLiteral("manca il nome del campo dopo \"%1.\"").arg(name));
            // A quoted field that is empty, as in frxGuestData."", is rejected here.
            if (node->field.isEmpty())
                fail(QStringLiteral("manca il nome del campo dopo \"%1.\"").arg(name));
        } else {
            node->kind = Node::Kind::Variable;
        }
        return node;
    }

    // Reads letters, underscores and digits from the current position. The callers have already
    // checked that the first character is a name start.
    QString readIdentifier()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && (isNameStart(text_[pos_]) || text_[pos_].isDigit()))
            ++pos_;
        return text_.mid(start, pos_ - start);
    }

    // Starts on the opening quote. A doubled quote inside stands for one quote, so 'it''s' gives
    // it's. Reaching the end before the closing quote fails.
    QString readString(QChar quote)
    {
        QString value;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size())
                fail(QStringLiteral("testo non chiuso"));
            const QChar c = text_[pos_++];
            if (c != quote) {
                value += c;
            } else if (pos_ < text_.size() && text_[pos_] == quote) {
                value += c;
                ++pos_;
            } else {
                return value;
            }
        }
    }

    QVariant readNumber()
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_].isDigit())
            ++pos_;
        bool fraction = false;
        // A dot counts as a decimal point only when a digit follows it, so in "1." the dot is left
        // unparsed.
        if (pos_ + 1 < text_.size() && text_[pos_] == u'.' && text_[pos_ + 1].isDigit()) {
            fraction = true;
            ++pos_;
            while (pos_ < text_.size() && text_[pos_].isDigit())
                ++pos_;
        }
        const QString digits = text_.mid(start, pos_ - start);
        bool ok = false;
        // Plain digits become a qlonglong. Digits too many for 64 bits, such as twenty nines, fall
        // through to a double.
        if (!fraction) {
            const qlonglong value = digits.toLongLong(&ok);
            if (ok)
                return value;
        }
        const double value = digits.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            fail(QStringLiteral("numero non valido \"%1\"").arg(digits));
        return value;
    }

    // Only ASCII letters start a name, so an accented letter fails in parsePrimary as unexpected.
    static bool isNameStart(QChar c) { return c == u'_' || (c.isLetter() && c.unicode() < 128); }

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }

    bool takeSymbol(std::u16string_view symbol)
    {
        skipBlanks();
        const QStringView rest = QStringView(text_).mid(pos_);
        if (!rest.startsWith(QStringView(symbol.data(), static_cast<qsizetype>(symbol.size()))))
            return false;
        pos_ += static_cast<qsizetype>(symbol.size());
        return true;
    }

    // Matches without regard to case, and only when no name character follows, so "order" is not
    // read as "or" followed by "der".
    bool takeWord(std::u16string_view word)
    {
        skipBlanks();
        const qsizetype length = static_cast<qsizetype>(word.size());
        const QStringView rest = QStringView(text_).mid(pos_);
        if (!rest.startsWith(QStringView(word.data(), length), Qt::CaseInsensitive))
            return false;
        if (rest.size() > length && (isNameStart(rest[length]) || rest[length].isDigit()))
            return false;
        pos_ += length;
        return true;
    }

    static std::unique_ptr<Node> withOperand(Node::Kind kind, std::unique_ptr<Node> operand)
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        // The node is one deeper than its operand; checkDepth raises the error before the node is
        // returned.
        node->depth = operand->depth + 1;
        node->left = std::move(operand);
        checkDepth(*node);
        return node;
    }

    static std::unique_ptr<Node> binary(Operator op, std::unique_ptr<Node> left, std::unique_ptr<Node> right)
    {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Binary;
        node->op = op;
        node->depth = std::max(left->depth, right->depth) + 1;
        node->left = std::move(left);
        node->right = std::move(right);
        checkDepth(*node);
        return node;
    }

    static void checkDepth(const Node& node)
    {
        if (node.depth > maxTreeDepth)
            fail(QStringLiteral("espressione troppo lunga"));
    }

    static std::unique_ptr<Node> literal(QVariant value)
    {
        auto node = std::make_unique<Node>();
        node->literal = std::move(value);
        return node;
    }

    // Raises the parser's nesting count while the guarded parse runs; the destructor lowers it
    // again when that parse returns or throws past it.
    struct Nesting {
        explicit Nesting(Parser& parser)
            : parser(parser)
        {
            if (++parser.depth_ > maxNesting)
                fail(QStringLiteral("espressione annidata troppo profondamente"));
        }
        ~Nesting() { --parser.depth_; }
        Parser& parser;
    };

    const QString& text_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

double numberOf(const QVariant& value)
{
    if (isDateTime(value))
        return value.value<sysutils::DateTime>().days();
    return value.toDouble();
}

[[noreturn]] void failOperands(const char* operation)
{
    fail(QStringLiteral("operazione \"%1\" non valida per questi valori").arg(QLatin1StringView(operation)));
}

const char* symbolOf(Operator op)
{
    static const char* const symbols[] = {"or", "and", "=", "<>", "<", "<=", ">", ">=", "+", "-", "*", "/"};
    return symbols[static_cast<int>(op)];
}

bool truthOf(const QVariant& value, Operator op)
{
    // Null counts as false and a number counts as true when it is not zero. Other values, texts
    // included, raise an error that names the operator.
    if (!value.isValid())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return numberOf(value) != 0;
    failOperands(symbolOf(op));
}

QVariant arithmetic(Operator op, const QVariant& left, const QVariant& right)
{
    // + joins texts as soon as either side is a text, and this is checked before the null check,
    // so a text plus null still gives a text.
    if (op == Operator::Add && (isText(left) || isText(right)))
        return QVariant(valueText(left) + valueText(right));
    if (!left.isValid() || !right.isValid())
        return QVariant();
    if (!(isNumber(left) || isDateTime(left)) || !(isNumber(right) || isDateTime(right)))
        failOperands(symbolOf(op));
    // Addition, subtraction and multiplication of two integers stay in 64 bits. On overflow they
    // fall through to double, so 9223372036854775807 + 1 gives about 9.22e18. Division always
    // gives a double: 7/2 is 3.5.
    if (op != Operator::Divide && isIntegral(left) && isIntegral(right)) {
        const qlonglong a = left.toLongLong();
        const qlonglong b = right.toLongLong();
        qlonglong result = 0;
        bool overflow = false;
        if (op == Operator::Add)
            overflow = __builtin_add_overflow(a, b, &result);
        else if (op == Operator::Subtract)
            overflow = __builtin_sub_overflow(a, b, &result);
        else
            overflow = __builtin_mul_overflow(a, b, &result);
        if (!overflow)
            return result;
    }
    const double a = numberOf(left);
    const double b = numberOf(right);
    switch (op) {
    case Operator::Add:
        return a + b;
    case Operator::Subtract:
        return a - b;
    case Operator::Multiply:
        return a * b;
    default:
        if (b == 0)
            fail(QStringLiteral("divisione per zero"));
        return a / b;
    }
}

// Negative, zero or positive as left is below, equal to or above right; nulls are equal to
// each other and below everything else.
int compare(const QVariant& left, const QVariant& right)
{
    // Yields 0 when both are null, -1 when only left is null, and 1 when only right is null.
    if (!left.isValid() || !right.isValid())
        return int(left.isValid()) - int(right.isValid());
    // Bools count as numbers here, so True = 1 holds.
    const bool leftNumeric = isNumber(left) || isDateTime(left) || left.typeId() == QMetaType::Bool;
    const bool rightNumeric = isNumber(right) || isDateTime(right) || right.typeId() == QMetaType::Bool;
    if (leftNumeric && rightNumeric) {
        const double a = numberOf(left);
        const double b = numberOf(right);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // A number against a text is compared as texts, with case-sensitive QString::compare, so 'a'
    // <> 'A' is true.
    return valueText(left).compare(valueText(right));
}

QVariant evaluateNode(const Node& node, ExpressionContext& context)
{
    // Recursion here follows the tree, whose height maxTreeDepth bounds.
    switch (node.kind) {
    case Node::Kind::Literal:
        return node.literal;
    case Node::Kind::Variable:
        return context.variable(node.name);
    case Node::Kind::Field:
        return context.field(node.name, node.field);
    case Node::Kind::Negate: {
        const QVariant value = evaluateNode(*node.left, context);
        // Null stays null when negated.
        if (!value.isValid())
            return value;
        // The lowest qlonglong has no positive counterpart in 64 bits, so it is negated as a
        // double instead.
        if (isIntegral(value) && value.toLongLong() != std::numeric_limits<qlonglong>::min())
            return -value.toLongLong();
        if (!isNumber(value) && !isDateTime(value))
            failOperands("-");
        return -numberOf(value);
    }
    case Node::Kind::Not:
        // Null is falsy, so "not" of a null gives true.
        return !truthOf(evaluateNode(*node.left, context), Operator::Or);
    case Node::Kind::Binary:
        break;
    }
    const QVariant left = evaluateNode(*node.left, context);
    switch (node.op) {
    case Operator::Or:
        // The right operand is evaluated only when the left does not decide the result, so its
        // context reads and its errors are skipped then.
        return truthOf(left, node.op) || truthOf(evaluateNode(*node.right, context), node.op);
    case Operator::And:
        return truthOf(left, node.op) && truthOf(evaluateNode(*node.right, context), node.op);
    default:
        break;
    }
    const QVariant right = evaluateNode(*node.right, context);
    switch (node.op) {
    case Operator::Equal:
        return compare(left, right) == 0;
    case Operator::NotEqual:
        return compare(left, right) != 0;
    case Operator::Less:
        return compare(left, right) < 0;
    case Operator::LessEqual:
        return compare(left, right) <= 0;
    case Operator::Greater:
        return compare(left, right) > 0;
    case Operator::GreaterEqual:
        return compare(left, right) >= 0;
    default:
        return arithmetic(node.op, left, right);
    }
}

void collectDataSets(const Node& node, QStringList& names)
{
    // Each data-set name is listed once, keeping the spelling it first appears with and ignoring
    // case.
    if (node.kind == Node::Kind::Field && !names.contains(node.name, Qt::CaseInsensitive))
        names << node.name;
    if (node.left)
        collectDataSets(*node.left, names);
    if (node.right)
        collectDataSets(*node.right, names);
}

} // namespace

Expression Expression::parse(const QString& text)
{
    Expression expression;
    expression.text_ = text;
    // Blank text gives an empty expression whose text is kept. Otherwise the parsed tree moves
    // into a shared_ptr, which copies of the Expression share.
    if (!text.trimmed().isEmpty())
        expression.root_ = Parser(text).parseAll();
    return expression;
}

QStringList Expression::dataSetNames() const
{
    QStringList names;
    if (root_)
        collectDataSets(*root_, names);
    return names;
}

QVariant Expression::evaluate(ExpressionContext& context) const
{
    return root_ ? evaluateNode(*root_, context) : QVariant();
}

} // namespace report
