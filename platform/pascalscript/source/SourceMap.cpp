/*
 * Maps offsets in the preprocessed output back to rows and columns of the files it came from.
 * SourceMap keeps one TextRows per file and segments in output order, each saying that output from
 * outputOffset on comes from a file at fileOffset.
 */
#include "pascalscript/source/SourceMap.h"

#include <algorithm>

namespace pascalscript {

TextRows::TextRows(const std::string& text, const std::vector<int>& commentEnds)
{
    lineStarts_.push_back(0);
    auto nextEnd = commentEnds.begin();
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        while (nextEnd != commentEnds.end() && *nextEnd < i)
            ++nextEnd;
        // A line break at offset 0 or exactly where a recorded comment ends starts no new row; the
        // CR of a CR LF pair there is listed as silent and left out of later columns on that row.
        const bool afterComment = i == 0 || (nextEnd != commentEnds.end() && *nextEnd == i);
        const char c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        const bool pair = c == '\r' && i + 1 < n && text[i + 1] == '\n';
        if (afterComment) {
            if (pair)
                silentCRs_.push_back(i);
        } else {
            lineStarts_.push_back(i + (pair ? 2 : 1));
        }
        if (pair)
            ++i;
    }
}

SourcePosition TextRows::position(int offset) const
{
    // The row starts at the last start not after the offset: with starts 0 and 12, offset 15 is
    // row 2, column 4, less any silent CRs from 12 to 15.
    const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - 1;
    const int silent = static_cast<int>(std::lower_bound(silentCRs_.begin(), silentCRs_.end(), offset)
                                        - std::lower_bound(silentCRs_.begin(), silentCRs_.end(), *line));
    return {static_cast<int>(line - lineStarts_.begin()) + 1, offset - *line + 1 - silent};
}

int SourceMap::addFile(TextRows rows)
{
    files_.push_back(std::move(rows));
    return static_cast<int>(files_.size() - 1);
}

void SourceMap::setRows(int file, TextRows rows)
{
    files_[file] = std::move(rows);
}

void SourceMap::addSegment(int outputOffset, int file, int fileOffset)
{
    // A second segment at the same output offset, as when an included file adds no text, replaces
    // the first.
    if (!segments_.empty() && segments_.back().outputOffset == outputOffset)
        segments_.pop_back();
    segments_.push_back({outputOffset, file, fileOffset});
}

SourcePosition SourceMap::position(int outputOffset) const
{
    if (segments_.empty())
        return {};
    auto after = std::upper_bound(segments_.begin(), segments_.end(), outputOffset,
                                  [](int offset, const Segment& s) { return offset < s.outputOffset; });
    // Offsets before the first segment use the first segment, with the distance clamped to zero.
    const Segment& segment = after == segments_.begin() ? segments_.front() : *(after - 1);
    const int offset = segment.fileOffset + std::max(0, outputOffset - segment.outputOffset);
    return files_[segment.file].position(offset);
}

} // namespace pascalscript
