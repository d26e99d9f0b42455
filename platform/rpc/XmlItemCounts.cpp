/*
 * Scans raw XML-RPC text once, tag by tag, to learn how many values each array holds and how many
 * members each struct holds, before the stream reader decodes anything. It tracks the element
 * level and a stack of the arrays and structs still open. A start tag counts toward the innermost
 * open container only at the level where that container's items sit. Comments, CDATA, processing
 * instructions and declarations are skipped whole, and the scan stops quietly at the first tag or
 * skipped section that the text leaves unfinished.
 */
#include "rpc/XmlItemCounts.h"

#include <cstring>
#include <string_view>

namespace rpc {

namespace {

// True for the characters that end a tag name: whitespace, the end of the tag, or the slash of an
// empty tag.
bool endsName(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>' || c == '/';
}

// An array or struct whose start tag has been passed: its place among the counts and how many
// elements deep it is.
struct OpenContainer {
    // Index of this container's slot in counts.
    std::size_t count;
    // The element level of its start tag; its items sit one level deeper (struct members) or two
    // levels deeper (array values, under data).
    int level;
    bool array;
};

} // namespace

std::vector<quint32> countXmlItems(QByteArrayView text, int maxDepth)
{
    std::vector<quint32> counts;
    std::vector<OpenContainer> open;
    int level = 0;
    const char* p = text.begin();
    const char* const end = text.end();
    // Moves past the closing text; false when the text ends first.
    const auto skipPast = [&](std::string_view closing) {
        const std::string_view rest(p, static_cast<std::size_t>(end - p));
        // The search starts one character in, past the '<'.
        const std::size_t found = rest.find(closing, 1);
        if (found == std::string_view::npos)
            return false;
        p += found + closing.size();
        return true;
    };
    // memchr gives null once no '<' is left, which ends the scan.
    while (p != end && (p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p))))) {
        const std::string_view rest(p, static_cast<std::size_t>(end - p));
        if (rest.starts_with("<!") || rest.starts_with("<?")) {
            const bool skipped = rest.starts_with("<!--")        ? skipPast("-->")
                                 : rest.starts_with("<![CDATA[") ? skipPast("]]>")
                                 : rest.starts_with("<?")        ? skipPast("?>")
                                                                 : skipPast(">");
            if (!skipped)
                break;
            continue;
        }
        const bool closing = rest.starts_with("</");
        const char* const nameStart = p + (closing ? 2 : 1);
        const char* nameEnd = nameStart;
        while (nameEnd != end && !endsName(*nameEnd))
            ++nameEnd;
        // The end of the tag, past attribute values that may hold '>'.
        const char* tagEnd = nameEnd;
        char quote = 0;
        for (; tagEnd != end; ++tagEnd) {
            if (quote) {
                if (*tagEnd == quote)
                    quote = 0;
            } else if (*tagEnd == '"' || *tagEnd == '\'') {
                quote = *tagEnd;
            } else if (*tagEnd == '>') {
                break;
            }
        }
        // An unterminated tag ends the scan with the counts gathered so far.
        if (tagEnd == end)
            break;
        // For "<struct/>" the character before '>' is '/', so the container gets a zero slot but
        // is never pushed.
        const bool empty = !closing && tagEnd[-1] == '/';
        p = tagEnd + 1;
        if (closing) {
            // Only the close of the innermost container's own element pops it: that container's
            // level equals the current level before the decrement.
            if (!open.empty() && open.back().level == level)
                open.pop_back();
            --level;
            continue;
        }
        ++level;
        const std::string_view name(nameStart, static_cast<std::size_t>(nameEnd - nameStart));
        if (!open.empty()) {
            const OpenContainer& container = open.back();
            // Example: in <array><data><value>1</value><value>2</value></data></array> the array
            // opens at level 1 and each value at level 3, giving a count of 2; values nested
            // deeper fall to inner containers.
            if (container.array ? name == "value" && level == container.level + 2
                                : name == "member" && level == container.level + 1)
                ++counts[container.count];
        }
        if (name == "array" || name == "struct") {
            if (!empty) {
                // Text nested deeper is refused: no need to count further.
                if (open.size() == static_cast<std::size_t>(maxDepth))
                    return counts;
                open.push_back({counts.size(), level, name == "array"});
            }
            // Every array and struct start tag takes a slot, empty or not, so the slots follow
            // start-tag order, the order in which the reader asks for them.
            counts.push_back(0);
        }
        if (empty)
            --level;
    }
    return counts;
}

} // namespace rpc
