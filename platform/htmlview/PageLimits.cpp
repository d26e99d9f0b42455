/*
 * Enforces the bounds declared in PageLimits.h in two passes. CheckPageSource first refuses
 * oversized text, then runs TagScanner, a light tokenizer that finds start and end tags while
 * skipping comments, declarations and raw text. It feeds them to NestingEstimate, which imitates
 * the parser's implied closings (siblingRules) and its list of text styles to reopen, and throws
 * once open elements plus reopenable styles exceed maxOpenElements. CheckPageTree later walks the
 * parsed tree with an explicit stack, refusing a tree deeper than maxTreeDepth or one whose summed
 * layout weight exceeds maxLayoutWeight. Every refusal goes through refuse, which throws.
 */
#include "htmlview/PageLimits.h"

#include "sysutils/Exception.h"

#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace htmlview {

namespace {

constexpr qsizetype maxPageBytes = 2 * 1024 * 1024;
constexpr qsizetype maxTags = 50000;
// Elements open at once, as estimated from the tags; the parsed page may hold a few more.
constexpr int maxOpenElements = 200;
constexpr int maxTreeDepth = 256;
// Layout work: every element weighs the product of the factors of the boxes around it that
// are laid out more than once (3 for a table, 2 for an inline block or a float).
constexpr double maxLayoutWeight = 4e6;

[[noreturn]] void refuse(const QString& reason)
{
    // Every reason is set into one fixed, user-facing message.
    throw sysutils::Exception(QStringLiteral("Impossibile mostrare la pagina: %1.").arg(reason));
}

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isVoid(std::string_view name)
{
    // These tags never stay open, so start ignores them entirely.
    return isOneOf(name, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image", "img",
                          "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

bool isRawText(std::string_view name)
{
    // Text after these tags, up to their end tag, holds no tags, so the scanner skips it.
    return isOneOf(name, {"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title"});
}

bool isFormatting(std::string_view name)
{
    return isOneOf(name,
                   {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
}

// Elements that put a marker in the list of text styles to reopen, clearing it when they close.
bool isMarker(std::string_view name)
{
    return isOneOf(name, {"td", "th", "caption", "object", "applet", "marquee", "template"});
}

// Tags that close an open tag of their group (up to a boundary) before they open.
struct SiblingRule {
    std::string_view tag;
    std::initializer_list<std::string_view> group;
    std::initializer_list<std::string_view> boundary;
};

// Example: a "td" start closes the outermost open td or th found inside the nearest open table or
// tr, as a new cell ends the one before it.
const std::array<SiblingRule, 11> siblingRules{{
    {"li", {"li"}, {"ul", "ol", "table", "td", "th"}},
    {"dt", {"dt", "dd"}, {"dl", "table", "td", "th"}},
    {"dd", {"dt", "dd"}, {"dl", "table", "td", "th"}},
    {"p", {"p"}, {"table", "td", "th", "button"}},
    {"option", {"option"}, {"select", "datalist"}},
    {"optgroup", {"option", "optgroup"}, {"select"}},
    {"td", {"td", "th"}, {"table", "tr"}},
    {"th", {"td", "th"}, {"table", "tr"}},
    {"tr", {"tr", "td", "th"}, {"table", "tbody", "thead", "tfoot"}},
    {"tbody", {"tbody", "thead", "tfoot", "tr", "td", "th"}, {"table"}},
    {"thead", {"tbody", "thead", "tfoot", "tr", "td", "th"}, {"table"}},
}};

// Follows the tags of a page the way the parser opens and closes elements, closely enough to
// know an upper bound of its nesting.
class NestingEstimate {
public:
    void start(std::string_view name, std::string_view attributes)
    {
        if (isVoid(name))
            return;
        for (const SiblingRule& rule : siblingRules)
            if (rule.tag == name)
                closeGroup(rule);
        // The element is pushed only after the sibling rules have closed what it ends, so the
        // count in check reflects the parser's tree.
        open_.emplace_back(name);
        if (isMarker(name))
            styles_.push_back({});
        if (isFormatting(name))
            addStyle(name, attributes);
        check();
    }

    void end(std::string_view name)
    {
        // An end tag closes the innermost open element of its name, with everything inside it; an
        // end tag with no open match closes nothing.
        const auto found = std::find(open_.rbegin(), open_.rend(), name);
        // found - rbegin is the distance from the back. Example: open_ {html, body, b, i} and end
        // "b" gives distance 1 and index 2, so i and b are popped.
        if (found != open_.rend())
            popTo(open_.size() - 1 - (found - open_.rbegin()));
        // The latest matching style since the last marker is dropped too, even when no open
        // element matched, so it is no longer counted as reopenable.
        if (isFormatting(name))
            for (auto style = styles_.rbegin(); style != styles_.rend() && !style->marker(); ++style)
                if (style->name == name) {
                    // std::next(style).base() is the forward iterator to the same element the
                    // reverse iterator points at.
                    styles_.erase(std::next(style).base());
                    break;
                }
    }

    bool inForeignContent() const
    {
        // Inside svg or math, raw-text and plaintext tags are ordinary markup, so run does not
        // skip their content.
        return std::any_of(open_.begin(), open_.end(), [](const std::string& n) { return n == "svg" || n == "math"; });
    }

private:
    struct Style {
        std::string name; // empty for a marker
        std::string attributes;
        bool marker() const { return name.empty(); }
    };

    // Closes the outermost open element of the group inside the nearest boundary, with all
    // elements inside it.
    void closeGroup(const SiblingRule& rule)
    {
        std::optional<size_t> outermost;
        // Walks from the innermost element outward and stops at the first boundary; the last group
        // match seen is the outermost. Example: open_ {table, tr, td, p} and rule td: p no match,
        // td sets 2, tr stops, so p and td close.
        for (size_t i = open_.size(); i-- > 0 && !isOneOf(open_[i], rule.boundary);)
            if (isOneOf(open_[i], rule.group))
                outermost = i;
        if (outermost)
            popTo(*outermost);
    }

    void popTo(size_t index)
    {
        while (open_.size() > index) {
            // Closing a marker element also drops every style back to and including its marker.
            if (isMarker(open_.back()))
                clearToMarker();
            open_.pop_back();
        }
    }

    void clearToMarker()
    {
        // Pops styles until a marker is popped, or until none are left when there is no marker.
        while (!styles_.empty()) {
            const bool marker = styles_.back().marker();
            styles_.pop_back();
            if (marker)
                return;
        }
    }

    // At most three equal styles since the last marker are kept.
    void addStyle(std::string_view name, std::string_view attributes)
    {
        // Counts styles equal by name and by raw attribute text since the last marker; with three
        // already present, the earliest of them is removed before the new one is added.
        int equal = 0;
        auto earliest = styles_.end();
        for (auto style = styles_.rbegin(); style != styles_.rend() && !style->marker(); ++style)
            if (style->name == name && style->attributes == attributes) {
                ++equal;
                // Scanning backwards, the last match found is the earliest one in the list.
                earliest = std::next(style).base();
            }
        if (equal >= 3)
            styles_.erase(earliest);
        styles_.push_back({std::string(name), std::string(attributes)});
    }

    void check() const
    {
        // Every non-marker style may be reopened as an element, so it counts toward the nesting
        // along with the open elements.
        const auto reopened = std::count_if(styles_.begin(), styles_.end(), [](const Style& s) { return !s.marker(); });
        if (open_.size() + reopened > maxOpenElements)
            refuse(QStringLiteral("gli elementi sono annidati troppo in profondità"));
    }

    std::vector<std::string> open_;
    std::vector<Style> styles_;
};

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

class TagScanner {
public:
    explicit TagScanner(std::string_view text)
        : text_(text)
    {
    }

    void run()
    {
        qsizetype tags = 0;
        // Each '<' is looked at once; pos_ is moved past whatever that construct covers.
        while ((pos_ = text_.find('<', pos_)) != std::string_view::npos) {
            ++pos_;
            // Tested before the '!' branch, so a comment is not treated as a declaration ending at
            // the first '>'.
            if (startsWith("!--")) {
                skipComment();
            } else if (at('!') || at('?')) {
                skipPast('>');
            } else if (at('/')) {
                ++pos_;
                // "</" not followed by a letter is not an end tag and is skipped up to the next
                // '>'.
                if (pos_ < text_.size() && isAsciiLetter(text_[pos_])) {
                    const std::string name = readName();
                    skipAttributes();
                    nesting_.end(name);
                } else {
                    skipPast('>');
                }
            } else if (pos_ < text_.size() && isAsciiLetter(text_[pos_])) {
                // Only start tags count; the page is refused at tag maxTags + 1.
                if (++tags > maxTags)
                    refuse(QStringLiteral("contiene troppi elementi"));
                const std::string name = readName();
                const size_t attributesStart = pos_;
                skipAttributes();
                // The attributes are passed as raw source text, so styles match only on identical
                // text.
                nesting_.start(name, text_.substr(attributesStart, pos_ - attributesStart));
                // After plaintext, everything to the end is text, so scanning stops.
                if (name == "plaintext" && !nesting_.inForeignContent())
                    return;
                if (isRawText(name) && !nesting_.inForeignContent())
                    skipRawText(name);
            }
        }
    }

private:
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool startsWith(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }

    void skipPast(char c)
    {
        const size_t found = text_.find(c, pos_);
        pos_ = found == std::string_view::npos ? text_.size() : found + 1;
    }

    // A comment ends at the earliest of its possible ends, so that no tag after it is missed.
    void skipComment()
    {
        // "<!-->" ends at its '>' and "<!--->" at "->"; otherwise the comment ends after the
        // earlier of "-->" and "--!>", or at the end of the text.
        pos_ += 3;
        size_t end = text_.size();
        for (std::string_view close : {"-->", "--!>"}) {
            const size_t found = text_.find(close, pos_);
            if (found != std::string_view::npos)
                end = std::min(end, found + close.size());
        }
        if (startsWith(">"))
            end = pos_ + 1;
        else if (startsWith("->"))
            end = pos_ + 2;
        pos_ = end;
    }

    std::string readName()
    {
        std::string name;
        // The name ends at a blank, '/' or '>'; only ASCII capitals are lowered.
        while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != '/' && text_[pos_] != '>') {
            const char c = text_[pos_++];
            name += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        return name;
    }

    // Up to and past the '>' that ends the tag; quoted values may hold '>'.
    void skipAttributes()
    {
        // A quote opens a value only after '=' (blanks may lie between), so a="x>y" keeps its '>'
        // inside the tag. An unclosed quote runs to the end of the text.
        bool afterEquals = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '>') {
                ++pos_;
                return;
            }
            if (afterEquals && (c == '"' || c == '\'')) {
                const size_t close = text_.find(c, pos_ + 1);
                pos_ = close == std::string_view::npos ? text_.size() : close + 1;
                afterEquals = false;
                continue;
            }
            if (c == '=')
                afterEquals = true;
            else if (!isBlank(c))
                afterEquals = false;
            ++pos_;
        }
    }

    // Raw text runs to the earliest end tag of its element.
    void skipRawText(const std::string& name)
    {
        // Every "</" is tried, and the characters after it are compared case-insensitively with
        // the lower-case name. pos_ stops at the "</", so run reads that end tag next and closes
        // the element.
        for (size_t at = pos_; (at = text_.find("</", at)) != std::string_view::npos; at += 2) {
            const std::string_view candidate = text_.substr(at + 2, name.size());
            if (candidate.size() == name.size() &&
                std::equal(candidate.begin(), candidate.end(), name.begin(),
                           [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; })) {
                pos_ = at;
                return;
            }
        }
        pos_ = text_.size();
    }

    std::string_view text_;
    size_t pos_ = 0;
    NestingEstimate nesting_;
};

double layoutFactor(const litehtml::element& element)
{
    // An element with no children weighs only its parents' product: nothing inside it is laid out
    // again.
    if (element.get_children_count() == 0)
        return 1;
    switch (element.get_display()) {
    case litehtml::display_table:
    case litehtml::display_inline_table:
        return 3;
    case litehtml::display_inline_block:
        return 2;
    default:
        // Elements of any other display weigh 2 when floated and 1 otherwise.
        return element.get_float() != litehtml::float_none ? 2 : 1;
    }
}

} // namespace

void CheckPageSource(const QByteArray& utf8)
{
    // The size is checked first, so an oversized page is never scanned.
    if (utf8.size() > maxPageBytes)
        refuse(QStringLiteral("è troppo grande"));
    // The scanner reads the bytes in place through a string_view.
    TagScanner(std::string_view(utf8.constData(), size_t(utf8.size()))).run();
}

void CheckPageTree(const litehtml::element::ptr& root)
{
    if (!root)
        return;
    // An explicit stack replaces recursion, so a deep tree cannot overflow the stack while it is
    // checked. nextChild is the index of the next child to visit.
    struct Frame {
        litehtml::element* element;
        double weight;
        size_t nextChild;
    };
    // A node's weight is its own factor times its parent's weight. Example: a table (3) inside an
    // inline block (2) weighs 6, and each row and cell below it weighs 6, all added to total.
    std::vector<Frame> path{{root.get(), layoutFactor(*root), 0}};
    double total = path.back().weight;
    while (!path.empty()) {
        // The reference is not used after push_back, which may reallocate path.
        Frame& frame = path.back();
        if (frame.nextChild >= frame.element->get_children_count()) {
            path.pop_back();
            continue;
        }
        litehtml::element* child = frame.element->get_child(int(frame.nextChild++)).get();
        if (!child)
            continue;
        const double weight = frame.weight * layoutFactor(*child);
        total += weight;
        // path holds the child's ancestors, so a child at depth maxTreeDepth + 1 is refused before
        // it is pushed.
        if (path.size() >= maxTreeDepth)
            refuse(QStringLiteral("gli elementi sono annidati troppo in profondità"));
        if (total > maxLayoutWeight)
            refuse(QStringLiteral("le tabelle sono annidate troppo in profondità"));
        path.push_back({child, weight, 0});
    }
}

} // namespace htmlview
